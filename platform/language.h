// The language the game shows and speaks: Russian, the language its words
// are written in, or English, through Qt's translations (words/*.ts) and
// the English recordings of the voice. The player chooses it in the
// settings (settings::Language); "as the system" is English where the
// system's first language is English and Russian otherwise.
#pragma once

#include <QByteArray>

#include <functional>

namespace platform {

enum class TLanguage { Russian, English };

// The system's language as the environment names it, in glibc's order: the
// first of LANGUAGE's list, then LC_ALL, LC_MESSAGES, LANG. LANGUAGE counts
// only where the locale is not C or POSIX, as in glibc; a C, POSIX or unset
// locale is Russian. `environment` reads a variable (tests pass their own).
TLanguage SystemLanguage(const std::function<QByteArray(const char *)> &environment);
TLanguage SystemLanguage();

// The language of the settings' choice.
TLanguage ChosenLanguage();

// The language in use.
TLanguage CurrentLanguage();

// Shows and says everything in `language` from now on: installs or removes
// the English translation (Qt then sends every widget a LanguageChange, on
// which the open windows set their texts again), keeps Qt's own texts in
// Russian only for Russian, and switches the voice's recordings. Russian is
// the game without any translation of its own loaded.
void UseLanguage(TLanguage language);

// Uses the chosen language now, and again whenever settings::Language
// changes (the grown-ups' corner sets it), without a restart.
void FollowLanguageSetting();

} // namespace platform
