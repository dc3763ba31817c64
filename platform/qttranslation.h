// Qt's own texts (standard buttons, its error messages) in Russian.
#pragma once

namespace platform {

// Loads Qt's Russian translation of its standard dialogs where the system
// has it (Debian: qt6-translations-l10n), once. Called when a box is about
// to be shown, so that a run without one never pays for it.
void UseRussianQtTexts();

} // namespace platform
