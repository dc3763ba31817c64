/*
 * Finds the two plugins and hands out their root objects through Record and ProgressPage. Each
 * accessor tries to load its module once and keeps the outcome, so a failed load stays nullptr
 * until the process ends. The path setters therefore matter only before that try. The shared state
 * has no lock.
 */
#include "record.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPluginLoader>

#include <utility>

namespace progress {

namespace {

#ifdef Q_OS_WIN
constexpr const char *RecordModuleFile = "trimbola-record.dll";
constexpr const char *PageModuleFile = "trimbola-progresspage.dll";
#else
constexpr const char *RecordModuleFile = "trimbola-record.so";
constexpr const char *PageModuleFile = "trimbola-progresspage.so";
#endif

QString recordPath;
QString pagePath;
TRecordModule *record = nullptr;
bool recordLookedFor = false;
TProgressPageModule *page = nullptr;
bool pageLookedFor = false;

template<typename Module>
Module *load(const QString &path, const char *fileName)
{
    if (!QCoreApplication::instance())
        return nullptr;
    const QString file = path.isEmpty()
        ? QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(fileName)
        : path;
    if (!QFileInfo(file).isFile())
        return nullptr;
    // The module stays loaded until the process ends.
    QPluginLoader loader(file);
    // Null too when the file is no loadable plugin or its root object does not implement Module.
    return qobject_cast<Module *>(loader.instance());
}

void closeRecord()
{
    if (record)
        record->Close();
    // recordLookedFor stays true, so a later Record() returns nullptr instead of loading again.
    record = nullptr;
}

} // namespace

// Looked for once, with the application there.
TRecordModule *Record()
{
    // The application is tested first, so a call made before it exists does not use up the single
    // try.
    if (QCoreApplication::instance() && !std::exchange(recordLookedFor, true)) {
        record = load<TRecordModule>(recordPath, RecordModuleFile);
        if (record)
            qAddPostRoutine(closeRecord);
    }
    return record;
}

TProgressPageModule *ProgressPage()
{
    if (QCoreApplication::instance() && !std::exchange(pageLookedFor, true))
        page = load<TProgressPageModule>(pagePath, PageModuleFile);
    return page;
}

void SetRecordModulePath(const QString &path)
{
    recordPath = path;
}

void SetProgressPageModulePath(const QString &path)
{
    pagePath = path;
}

} // namespace progress
