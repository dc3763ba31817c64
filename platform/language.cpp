#include "language.h"

#include "qttranslation.h"
#include "settings.h"
#include "sound.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTranslator>

#include <cstdlib>

namespace platform {

namespace {

TLanguage current = TLanguage::Russian;
// The English translation of the game's words while it is in use; made on
// the first switch to English, so a Russian run never reads it.
QTranslator *english = nullptr;

// A locale or language name is English: "en", "en_US.UTF-8", "en@quot".
bool isEnglish(const QByteArray &name)
{
    return name == "en" || name.startsWith("en_") || name.startsWith("en.") || name.startsWith("en@");
}

bool isCLocale(const QByteArray &name)
{
    return name.isEmpty() || name == "C" || name == "POSIX" || name.startsWith("C.")
           || name.startsWith("C@");
}

} // namespace

TLanguage SystemLanguage(const std::function<QByteArray(const char *)> &environment)
{
    QByteArray locale;
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = environment(name);
        if (!locale.isEmpty())
            break;
    }
    if (isCLocale(locale))
        return TLanguage::Russian;
    QByteArray first = environment("LANGUAGE").split(':').value(0);
    if (first.isEmpty())
        first = locale;
    return isEnglish(first) ? TLanguage::English : TLanguage::Russian;
}

TLanguage SystemLanguage()
{
    return SystemLanguage([](const char *name) { return QByteArray(std::getenv(name)); });
}

TLanguage ChosenLanguage()
{
    switch (settings::Program().Get(settings::Language)) {
    case 1:
        return TLanguage::Russian;
    case 2:
        return TLanguage::English;
    default:
        return SystemLanguage();
    }
}

TLanguage CurrentLanguage()
{
    return current;
}

void UseLanguage(TLanguage language)
{
    if (language == current || !QCoreApplication::instance())
        return;
    current = language;
    SetVoiceSet(language == TLanguage::English ? QStringLiteral("en") : QString());
    UseQtTextsOf(language == TLanguage::English ? QString() : QStringLiteral("ru"));
    if (language == TLanguage::English) {
        if (!english) {
            english = new QTranslator(QCoreApplication::instance());
            if (!english->load(QStringLiteral(":/i18n/trimbola_en.qm"))) {
                delete english;
                english = nullptr;
            }
        }
        if (english)
            QCoreApplication::installTranslator(english);
    } else if (english) {
        QCoreApplication::removeTranslator(english);
    }
    // Qt posts the windows their LanguageChange; they get it now, so the
    // change is shown before the caller goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

void FollowLanguageSetting()
{
    UseLanguage(ChosenLanguage());
    static bool following = false;
    if (following)
        return;
    following = true;
    QObject::connect(&settings::Program(), &settings::TSettings::Changed, QCoreApplication::instance(),
                     [](const QString &key) {
                         if (settings::Language.Is(key))
                             UseLanguage(ChosenLanguage());
                     });
}

} // namespace platform
