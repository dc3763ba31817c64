// A game's record as a second process sees it: loads the record module,
// records COUNT verdicts one after another as fast as it can, and ends
// once they are written (exit code 0), or with 1.
//   recordwriter MODULE FILE COUNT INPUT
#include "recordmodule.h"

#include <QCoreApplication>
#include <QPluginLoader>
#include <QTimeZone>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: recordwriter MODULE FILE COUNT INPUT\n");
        return 2;
    }
    QPluginLoader loader(args[1]);
    auto *record = qobject_cast<TRecordModule *>(loader.instance());
    if (!record) {
        std::fprintf(stderr, "%s\n", qPrintable(loader.errorString()));
        return 1;
    }
    record->SetFile(args[2]);
    const int count = args[3].toInt();
    for (int i = 0; i < count; ++i) {
        TVerdictRow row;
        row.Time = QDateTime::currentDateTime();
        row.Level = 1 + i % 8;
        row.Property = row.Level <= 4 ? QStringLiteral("colour") : QStringLiteral("size");
        row.Correct = i % 3 != 0;
        row.Seconds = 4.25;
        if (!row.Correct)
            row.WrongFiles = QStringList{QStringLiteral("cat_40_black.png"), QStringLiteral("hat_60_green.png")};
        row.Input = args[4];
        record->Record(row);
    }
    const bool written = record->Flush(60000) && record->Problem().isEmpty();
    if (!written)
        std::fprintf(stderr, "%s\n", qPrintable(record->Problem()));
    record->Close();
    return written ? 0 : 1;
}
