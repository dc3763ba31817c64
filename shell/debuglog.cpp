// The diagnostic log, debug.txt in the working directory.
#include "debuglog.h"

#include "longtime.h"
#include "runtime.h"
#include "textfile.h"

#include <QTime>

namespace {
const QString LogFileName = QStringLiteral("debug.txt");
}

void StartDebugging()
{
    if (!UseDebug)
        return;
    platform::TextFile file(LogFileName);
    file.Rewrite();
    // Closed by hand because the destructor would drop a close error.
    file.Close();
}

void DebugMsg(const QString &Str)
{
    if (!UseDebug)
        return;
    // Opened anew for each message, so no descriptor is held between calls.
    platform::TextFile file(LogFileName);
    // Append does not create a file, so a log that is missing, even one removed during the run, is
    // started by Rewrite.
    if (platform::FileExists(LogFileName))
        file.Append();
    else
        file.Rewrite();
    const QString time = platform::FormatLongTime(QTime::currentTime(),
                                                  platform::CurrentLongTimeSettings());
    file.Write((time + QStringLiteral(": ") + Str + QStringLiteral("\r\n")).toUtf8());
    file.Close();
}
