// The program's side of the record of how the child did: the two modules
// beside the program, each loaded by its full path at its first use, so
// that neither Qt SQL nor Qt Charts is loaded at start-up.
//   trimbola-record.so        the record (progress/recordmodule.h)
//   trimbola-progresspage.so  the page «Успехи» (progress/progresspage.h)
#pragma once

#include "progresspage.h"
#include "recordmodule.h"

#include <QString>

namespace progress {

// The record module, loaded at the first call; nullptr when it cannot be
// loaded (then nothing is recorded, and the game plays on). It is closed
// as the application ends, after writing what is still waiting.
TRecordModule *Record();

// The page's module, loaded at the first call; nullptr when it cannot be.
TProgressPageModule *ProgressPage();

// Test seams: the modules to load instead of those beside the program; set
// them before the first call.
void SetRecordModulePath(const QString &path);
void SetProgressPageModulePath(const QString &path);

} // namespace progress
