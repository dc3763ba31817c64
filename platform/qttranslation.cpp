/*
 * Loads Qt's own Russian texts and takes them out again for another language. UseQtTextsOf("ru")
 * only notes the wish; a later UseRussianQtTexts call does the loading, once the application
 * object exists.
 */
#include "qttranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <utility>

namespace platform {

namespace {
bool russian = true;
bool tried = false;
QTranslator *qtRussian = nullptr; // installed while it is in use
} // namespace

void UseRussianQtTexts()
{
    if (!russian || tried || !QCoreApplication::instance())
        return;
    // Set before the load, so a failed one is not repeated at each call; only a change to another
    // language clears it.
    tried = true;
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        qtRussian = translator;
    } else {
        delete translator; // without it Qt's texts stay English
    }
}

void UseQtTextsOf(const QString &language)
{
    russian = language == u"ru";
    if (russian)
        return;
    tried = false;
    // Empties qtRussian as it is read, so a second call finds nothing to remove.
    if (QTranslator *translator = std::exchange(qtRussian, nullptr)) {
        QCoreApplication::removeTranslator(translator);
        translator->deleteLater();
    }
}

} // namespace platform
