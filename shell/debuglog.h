// The diagnostic log, debug.txt in the working directory.
#pragma once

#include <QString>

inline constexpr bool UseDebug = true;

// Creates the log or cuts it to length 0.
void StartDebugging();
// Appends one line: the local long time, ": ", the message, CR LF.
void DebugMsg(const QString &Str);
