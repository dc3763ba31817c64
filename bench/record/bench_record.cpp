// The record of how the child did, measured: loading its module, a
// verdict's write (from Record to the row in the file), and the page
// «Успехи» made and shown over 100,000 rows (time and memory). Run by
// bench/record.sh on the offscreen platform:
//   bench_record FOLDER [VERDICTS]
// FOLDER holds the databases (on the disk the user's data would be on).
#include "record.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A field of /proc/self/status, in KiB.
long statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLong();
    }
    return -1;
}

double ms(qint64 ns)
{
    return ns / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[std::min(values.size() - 1, size_t(p * values.size()))];
}

TVerdictRow verdict(int i, const QDateTime &time)
{
    TVerdictRow row;
    row.Time = time;
    row.Level = 1 + i % 8;
    row.Property = row.Level <= 4 ? QStringLiteral("colour") : QStringLiteral("size");
    row.Correct = i % 3 != 0;
    row.Seconds = 5 + i % 40;
    if (!row.Correct)
        row.WrongFiles = {QStringLiteral("cat_60_black.png"), QStringLiteral("key_40_yellow.png")};
    row.Input = i % 5 == 0 ? QStringLiteral("keys") : QStringLiteral("mouse");
    return row;
}

// Rows over the last six days, written by the sqlite3 program in one
// transaction (the benchmark itself does not load Qt SQL, so that loading
// the module is measured with it).
bool fill(const QString &file, int rows)
{
    const QDateTime now = QDateTime::currentDateTime();
    const int offset = now.offsetFromUtc() / 60;
    const QString zone = QString::asprintf("%c%02d:%02d", offset < 0 ? '-' : '+', std::abs(offset) / 60,
                                           std::abs(offset) % 60);
    const QString sql = QStringLiteral(
        "BEGIN;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
        " INSERT INTO verdicts SELECT"
        "  strftime('%Y-%m-%dT%H:%M:%S', 'now', 'localtime', printf('-%d seconds', (%1 - i) * 518400 / %1)) || '%2',"
        "  1 + i % 8, CASE WHEN i % 8 < 4 THEN 'colour' ELSE 'size' END, i % 3 != 0, 5 + i % 40,"
        "  CASE WHEN i % 3 = 0 THEN 2 ELSE 0 END,"
        "  CASE WHEN i % 3 = 0 THEN 'cat_60_black.png,key_40_yellow.png' ELSE '' END,"
        "  CASE WHEN i % 5 = 0 THEN 'keys' ELSE 'mouse' END FROM n;"
        "COMMIT;\n").arg(rows).arg(zone);
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {file});
    sqlite.write(sql.toUtf8());
    sqlite.closeWriteChannel();
    return sqlite.waitForFinished(120000) && sqlite.exitStatus() == QProcess::NormalExit
        && sqlite.exitCode() == 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_record FOLDER [VERDICTS]\n");
        return 2;
    }
    const QDir folder(args[1]);
    const int verdicts = args.size() > 2 ? args[2].toInt() : 200;
    QFile::remove(folder.filePath(QStringLiteral("writes.sqlite")));
    QFile::remove(folder.filePath(QStringLiteral("page.sqlite")));

    progress::SetRecordModulePath(QStringLiteral(TRIMBOLA_RECORD_MODULE));
    progress::SetProgressPageModulePath(QStringLiteral(TRIMBOLA_PAGE_MODULE));
    std::printf("rss before the modules: %.1f MiB\n", statusKiB("VmRSS:") / 1024.0);

    // Loading the record's module (Qt SQL) on the GUI thread, at the first
    // verdict.
    QElapsedTimer clock;
    clock.start();
    TRecordModule *record = progress::Record();
    const qint64 loadNs = clock.nsecsElapsed();
    if (!record) {
        std::fprintf(stderr, "bench_record: the record module did not load\n");
        return 1;
    }
    record->SetFile(folder.filePath(QStringLiteral("writes.sqlite")));
    std::printf("record module load (GUI thread): %.2f ms\n", ms(loadNs));

    // The first verdict opens the database and makes the table.
    const QDateTime now = QDateTime::currentDateTime();
    clock.restart();
    record->Record(verdict(0, now));
    const qint64 firstCallNs = clock.nsecsElapsed();
    record->Flush(60000);
    std::printf("first verdict: Record returns in %.3f ms, written (file opened, table made) in %.2f ms\n",
                ms(firstCallNs), ms(clock.nsecsElapsed()));

    // Each further verdict: the call, and the write until it is in the file
    // (one transaction, WAL, synchronous FULL).
    std::vector<double> calls;
    std::vector<double> writes;
    for (int i = 1; i <= verdicts; ++i) {
        clock.restart();
        record->Record(verdict(i, now));
        calls.push_back(ms(clock.nsecsElapsed()));
        record->Flush(60000);
        writes.push_back(ms(clock.nsecsElapsed()));
    }
    std::printf("verdicts: %d; Record returns in median %.4f ms (p90 %.4f ms) on the GUI thread\n", verdicts,
                median(calls), percentile(calls, 0.9));
    std::printf("RESULT write_ms median %.2f p90 %.2f max %.2f\n", median(writes), percentile(writes, 0.9),
                *std::max_element(writes.begin(), writes.end()));
    std::printf("rss with the record module: %.1f MiB\n", statusKiB("VmRSS:") / 1024.0);

    // The page over 100,000 rows.
    const QString pageFile = folder.filePath(QStringLiteral("page.sqlite"));
    record->SetFile(pageFile);
    record->Record(verdict(0, now));
    record->Flush(60000);
    clock.restart();
    if (!fill(pageFile, 100000 - 1)) {
        std::fprintf(stderr, "bench_record: could not fill %s\n", qPrintable(pageFile));
        return 1;
    }
    std::printf("filled 100,000 rows in %.0f ms\n", ms(clock.nsecsElapsed()));
    record->SetFile(pageFile); // opened again, as by a new run of the game
    const long rssBeforePage = statusKiB("VmRSS:");

    std::vector<double> pages;
    for (int round = 0; round < 6; ++round) {
        clock.restart();
        TProgressPageModule *pageModule = progress::ProgressPage();
        const qint64 pageLoadNs = clock.nsecsElapsed();
        if (!pageModule) {
            std::fprintf(stderr, "bench_record: the page module did not load\n");
            return 1;
        }
        std::unique_ptr<QWidget> page(pageModule->NewPage(record, nullptr));
        const qint64 madeNs = clock.nsecsElapsed();
        page->resize(900, 700);
        page->show();
        if (!QTest::qWaitForWindowExposed(page.get()))
            return 1;
        const QPixmap shot = page->grab(); // painted once, chart and table
        const qint64 shownNs = clock.nsecsElapsed();
        if (round == 0)
            shot.save(folder.filePath(QStringLiteral("page.png"))); // for a look
        if (round == 0) {
            std::printf("page, first (module with Qt Charts loaded %.2f ms, record opened): made %.1f ms, shown "
                        "and painted %.1f ms\n",
                        ms(pageLoadNs), ms(madeNs), ms(shownNs));
            std::printf("rss: before the page %.1f MiB, with it %.1f MiB (+%.1f MiB); peak (VmHWM) %.1f MiB\n",
                        rssBeforePage / 1024.0, statusKiB("VmRSS:") / 1024.0,
                        (statusKiB("VmRSS:") - rssBeforePage) / 1024.0, statusKiB("VmHWM:") / 1024.0);
        } else {
            pages.push_back(ms(shownNs));
        }
    }
    std::printf("RESULT page_ms first-excluded median %.1f over %zu\n", median(pages), pages.size());
    clock.restart();
    const QList<TLevelDay> summary = record->Summary(7);
    std::printf("Summary(7) over 100,000 rows: %.1f ms (%lld entries)\n", ms(clock.nsecsElapsed()),
                qint64(summary.size()));
    std::printf("peak (VmHWM) at the end: %.1f MiB\n", statusKiB("VmHWM:") / 1024.0);
    record->Close();
    return 0;
}
