/*
 * Installs Qt's Russian texts on the application, trying at most once per process.
 */
#include "qttranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

void UseRussianQtTexts()
{
    static bool tried = false;
    if (tried || !QCoreApplication::instance())
        return;
    // Set only once an application exists, so an earlier call does not use up the attempt.
    tried = true;
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator; // without it Qt's texts stay English
}

} // namespace platform
