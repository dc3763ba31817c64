// Qt's own texts (standard buttons, its error messages) in the game's
// language: Russian from Qt's translation, English as Qt writes them.
#pragma once

#include <QString>

namespace platform {

// Loads Qt's Russian translation of its standard dialogs where the system
// has it (Debian: qt6-translations-l10n), once, unless the game is in
// English. Called when a box is about to be shown, so that a run without
// one never pays for it.
void UseRussianQtTexts();

// The language of Qt's own texts from now on: "ru", or "" for Qt's English
// (Qt's Russian translation removed). Called when the game's language
// changes; Russian is loaded only when a box is next shown.
void UseQtTextsOf(const QString &language);

} // namespace platform
