// The record of how the child did (trimbola-record.so), loaded as the program
// loads it: the rows and columns read back with SQLite, the CSV against a
// fixture, the newest 100,000 rows kept, and the faults that must stop no
// game: a folder that cannot be written, a second game holding the
// database, a full disk, a file that is not a database or is damaged.
#include "record.h"
#include "words.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <unistd.h>

namespace {

constexpr int FlushMs = 20000;

TVerdictRow row(int minute, int level, bool correct, QStringList wrong = {}, QString input = "mouse")
{
    TVerdictRow r;
    r.Time = QDateTime(QDate(2027, 1, 2), QTime(10, minute), QTimeZone(3 * 3600));
    r.Level = level;
    r.Property = level <= 4 ? QStringLiteral("colour") : QStringLiteral("size");
    r.Correct = correct;
    r.Seconds = 12.5 + minute;
    r.WrongFiles = std::move(wrong);
    r.Input = std::move(input);
    return r;
}

// A connection of the test's own to a database file.
class TSqlite
{
public:
    explicit TSqlite(const QString &file) : m_name(QStringLiteral("test-%1").arg(++count))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        m_ok = db.open();
    }
    ~TSqlite()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool ok() const { return m_ok; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    // The first column of every row the statement gives.
    QVariantList column(const QString &statement) const
    {
        QSqlQuery query(db());
        QVariantList values;
        if (!query.exec(statement))
            values << QStringLiteral("error: ") + query.lastError().text();
        while (query.next())
            values << query.value(0);
        return values;
    }
    QVariant value(const QString &statement) const
    {
        const QVariantList values = column(statement);
        return values.isEmpty() ? QVariant() : values.first();
    }

private:
    static inline int count = 0;
    QString m_name;
    bool m_ok = false;
};

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList damagedFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("progress-damaged-*.sqlite")}, QDir::Files);
}

} // namespace

class TestRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        progress::SetRecordModulePath(QStringLiteral(TRIMBOLA_RECORD_MODULE));
        m_record = progress::Record();
        QVERIFY(m_record);
    }

    void init()
    {
        QVERIFY(m_dir.emplace().isValid());
        m_file = m_dir->filePath(QStringLiteral("trimbola/progress.sqlite"));
        m_record->SetFile(m_file);
    }

    void cleanup()
    {
        m_record->SetMaxPageCount(0);
        m_record->SetFile(QString());
    }

    // The file is ${XDG_DATA_HOME}/trimbola/progress.sqlite, made at the
    // first verdict and not before.
    void fileIsMadeAtTheFirstVerdict()
    {
        qputenv("XDG_DATA_HOME", m_dir->path().toUtf8());
        m_record->SetFile(QString());
        QVERIFY(!QFileInfo::exists(m_file));
        QVERIFY(m_record->Problem().isEmpty());
        QVERIFY(!QFileInfo::exists(m_file));
        m_record->Record(row(1, 1, true));
        QVERIFY(m_record->Flush(FlushMs));
        QVERIFY(QFileInfo::exists(m_file));
        QCOMPARE(m_record->Rows().size(), 1);
    }

    // Every verdict is a row of the table verdicts with exactly its eight
    // columns; the schema version is 1 and the journal is WAL.
    void verdictsAreReadBackWithSqlite()
    {
        m_record->Record(row(15, 1, true));
        m_record->Record(row(16, 2, false, {"cat_60_black.png", "key_40_yellow.png"}, "keys"));
        m_record->Record(row(17, 6, false, {"banana_40.png"}, "touch"));
        QVERIFY(m_record->Flush(FlushMs));
        QVERIFY(m_record->Problem().isEmpty());

        TSqlite sql(m_file);
        QVERIFY(sql.ok());
        QCOMPARE(sql.value("PRAGMA user_version").toInt(), 1);
        QCOMPARE(sql.value("PRAGMA journal_mode").toString(), QStringLiteral("wal"));
        QSqlQuery info(sql.db());
        QVERIFY(info.exec(QStringLiteral("PRAGMA table_info(verdicts)")));
        QStringList columns;
        while (info.next())
            columns << info.value(1).toString() + QLatin1Char(' ') + info.value(2).toString();
        QCOMPARE(columns, (QStringList{"time TEXT", "level INTEGER", "property TEXT", "correct INTEGER",
                                       "seconds REAL", "wrong_pictures INTEGER", "wrong_files TEXT",
                                       "input TEXT"}));
        QCOMPARE(sql.column("SELECT name FROM sqlite_master WHERE type = 'table'"),
                 QVariantList{QStringLiteral("verdicts")});

        QSqlQuery rows(sql.db());
        QVERIFY(rows.exec(QStringLiteral("SELECT time, level, property, correct, seconds, wrong_pictures,"
                                         " wrong_files, input, typeof(seconds), typeof(correct)"
                                         " FROM verdicts ORDER BY rowid")));
        const QList<QStringList> expected{
            {"2027-01-02T10:15:00+03:00", "1", "colour", "1", "27.5", "0", "", "mouse", "real", "integer"},
            {"2027-01-02T10:16:00+03:00", "2", "colour", "0", "28.5", "2",
             "cat_60_black.png,key_40_yellow.png", "keys", "real", "integer"},
            {"2027-01-02T10:17:00+03:00", "6", "size", "0", "29.5", "1", "banana_40.png", "touch", "real",
             "integer"},
        };
        QList<QStringList> actual;
        while (rows.next()) {
            QStringList fields;
            for (int i = 0; i < 10; ++i)
                fields << rows.value(i).toString();
            actual << fields;
        }
        QCOMPARE(actual, expected);
    }

    // The rows come back through the module as they went in.
    void rowsComeBack()
    {
        const TVerdictRow wrong = row(20, 3, false, {"hat_40_green.png", "frog_60_green.png"}, "keys");
        m_record->Record(wrong);
        const QList<TVerdictRow> rows = m_record->Rows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].Time, wrong.Time);
        QCOMPARE(rows[0].Time.offsetFromUtc(), 3 * 3600);
        QCOMPARE(rows[0].Level, 3);
        QCOMPARE(rows[0].Property, QStringLiteral("colour"));
        QCOMPARE(rows[0].Correct, false);
        QCOMPARE(rows[0].Seconds, 32.5);
        QCOMPARE(rows[0].WrongFiles, wrong.WrongFiles);
        QCOMPARE(rows[0].Input, QStringLiteral("keys"));
    }

    // The time is kept as local time with its offset, also west of Greenwich
    // and with a half-hour offset.
    void timeKeepsItsOffset()
    {
        TVerdictRow west = row(0, 1, true);
        west.Time = QDateTime(QDate(2027, 7, 1), QTime(23, 59, 30), QTimeZone(-(4 * 3600 + 30 * 60)));
        m_record->Record(west);
        QVERIFY(m_record->Flush(FlushMs));
        TSqlite sql(m_file);
        QCOMPARE(sql.value("SELECT time FROM verdicts").toString(),
                 QStringLiteral("2027-07-01T23:59:30-04:30"));
    }

    // "Сохранить в CSV…": every row, UTF-8, a header line, RFC 4180 quoting
    // (a field with a comma, a quote or a line break in quotes, quotes
    // doubled, CR LF after each line), byte for byte as the fixture.
    void csvIsTheFixture()
    {
        m_record->Record(row(15, 1, true));
        m_record->Record(row(16, 2, false, {"cat_60_black.png", "key_40_yellow.png"}, "keys"));
        m_record->Record(row(17, 6, false, {"banana_40.png"}, "touch"));
        m_record->Record(row(18, 7, false, {"кот \"большой\".png"}, "mouse"));
        m_record->Record(row(19, 8, false, {"line\nbreak.png", "b.png"}, "mouse"));
        const QString csv = m_dir->filePath(QStringLiteral("успехи.csv"));
        QCOMPARE(m_record->ExportCsv(csv), QString());
        const QByteArray expected = bytesOf(QStringLiteral(TRIMBOLA_SOURCE_DIR "/tests/fixtures/record.csv"));
        QVERIFY(!expected.isEmpty());
        QCOMPARE(bytesOf(csv), expected);
    }

    void csvThatCannotBeWrittenSaysWhy()
    {
        m_record->Record(row(15, 1, true));
        const QString csv = m_dir->filePath(QStringLiteral("no-folder/успехи.csv"));
        const QString error = m_record->ExportCsv(csv);
        QVERIFY2(error.startsWith(QStringLiteral("Не удалось записать файл «%1»: ").arg(csv)), qPrintable(error));
    }

    // Only the newest 100,000 rows are kept.
    void keepsTheNewest100000Rows()
    {
        m_record->Record(row(1, 1, true));
        QVERIFY(m_record->Flush(FlushMs));
        {
            TSqlite sql(m_file);
            QSqlQuery query(sql.db());
            QVERIFY(query.exec(QStringLiteral("BEGIN")));
            QVERIFY(query.prepare(QStringLiteral(
                "INSERT INTO verdicts VALUES ('2027-01-01T09:00:00+03:00', ?, 'colour', 1, 3.5, 0, '', 'mouse')")));
            for (int i = 0; i < 100000 - 1; ++i) {
                query.addBindValue(1 + i % 8);
                QVERIFY(query.exec());
            }
            QVERIFY(query.exec(QStringLiteral("COMMIT")));
            QCOMPARE(sql.value("SELECT count(*) FROM verdicts").toInt(), 100000);
        }
        m_record->Record(row(2, 5, false, {"cat_40_black.png"}));
        m_record->Record(row(3, 5, true));
        QVERIFY(m_record->Flush(FlushMs));
        QVERIFY(m_record->Problem().isEmpty());
        TSqlite sql(m_file);
        QCOMPARE(sql.value("SELECT count(*) FROM verdicts").toInt(), 100000);
        // The first row and the first prefilled one went; the newest two are there.
        QCOMPARE(sql.value("SELECT min(rowid) FROM verdicts").toInt(), 3);
        QCOMPARE(sql.column("SELECT time FROM verdicts ORDER BY rowid DESC LIMIT 2"),
                 (QVariantList{QStringLiteral("2027-01-02T10:03:00+03:00"),
                               QStringLiteral("2027-01-02T10:02:00+03:00")}));
    }

    // The summary: per day and level, the tries (verdicts), the passes
    // (right ones) and the passes at the first try (not just after a wrong
    // verdict at the same level).
    void summaryCountsFirstTries()
    {
        const QDateTime now = QDateTime::currentDateTime();
        const auto at = [&](int daysAgo, int level, bool correct) {
            TVerdictRow r = row(0, level, correct, correct ? QStringList() : QStringList{"x.png"});
            r.Time = now.addDays(-daysAgo);
            m_record->Record(r);
        };
        at(9, 1, true); // before the days asked for
        at(1, 1, false);
        at(1, 1, true);
        at(1, 2, true);
        at(0, 1, true);
        at(0, 2, false);
        at(0, 2, false);
        at(0, 2, true);
        at(0, 3, true);
        const QList<TLevelDay> summary = m_record->Summary(7);
        QStringList actual;
        for (const TLevelDay &d : summary)
            actual << QStringLiteral("%1 L%2 tries %3 passes %4 first %5")
                          .arg(now.date().daysTo(d.Day))
                          .arg(d.Level)
                          .arg(d.Tries)
                          .arg(d.Passes)
                          .arg(d.FirstTryPasses);
        QCOMPARE(actual, (QStringList{
                             "0 L1 tries 1 passes 1 first 1",
                             "0 L2 tries 3 passes 1 first 0",
                             "0 L3 tries 1 passes 1 first 1",
                             "-1 L1 tries 2 passes 1 first 0",
                             "-1 L2 tries 1 passes 1 first 1",
                         }));
        QCOMPARE(m_record->Summary(1).size(), 3);
    }

    // "Очистить…" deletes every row; the record goes on afterwards.
    void clearDeletesTheRecord()
    {
        m_record->Record(row(1, 1, true));
        m_record->Record(row(2, 2, true));
        QCOMPARE(m_record->Clear(), QString());
        QCOMPARE(m_record->Rows().size(), 0);
        m_record->Record(row(3, 3, true));
        QCOMPARE(m_record->Rows().size(), 1);
        TSqlite sql(m_file);
        QCOMPARE(sql.value("SELECT count(*) FROM verdicts").toInt(), 1);
    }

    // A folder that cannot be made: the game goes on, the record says so in
    // Russian, and the verdicts wait in memory until it can be written.
    void folderThatCannotBeMade()
    {
        QFile blocker(m_dir->filePath(QStringLiteral("trimbola")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        m_record->Record(row(1, 1, true));
        QVERIFY(m_record->Flush(FlushMs));
        QCOMPARE(m_record->Problem(), QStringLiteral("Успехи не записываются: в папку «%1» нельзя записать файл.")
                                          .arg(m_dir->filePath(QStringLiteral("trimbola"))));
        QVERIFY(QFile::remove(blocker.fileName()));
        m_record->Record(row(2, 2, false, {"a.png"}));
        QVERIFY(m_record->Flush(FlushMs));
        QVERIFY(m_record->Problem().isEmpty());
        TSqlite sql(m_file);
        QCOMPARE(sql.column("SELECT level FROM verdicts ORDER BY rowid"), (QVariantList{1, 2}));
    }

    // The same for a folder without write permission (not for root, whom
    // permissions do not stop).
    void folderWithoutPermission()
    {
        if (geteuid() == 0)
            QSKIP("root may write anywhere");
        const QString folder = m_dir->filePath(QStringLiteral("trimbola"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        m_record->Record(row(1, 1, true));
        QVERIFY(m_record->Flush(FlushMs));
        QCOMPARE(m_record->Problem(),
                 QStringLiteral("Успехи не записываются: в папку «%1» нельзя записать файл.").arg(folder));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        m_record->Record(row(2, 2, true));
        QVERIFY(m_record->Flush(FlushMs));
        QVERIFY(m_record->Problem().isEmpty());
        QCOMPARE(m_record->Rows().size(), 2);
    }

    // A second game writing holds the database for a moment: the record
    // waits for it (a busy timeout of 5 s) and both rows are written.
    void waitsForASecondWriter()
    {
        m_record->Record(row(1, 1, true));
        QVERIFY(m_record->Flush(FlushMs));
        TSqlite other(m_file);
        QSqlQuery query(other.db());
        QVERIFY(query.exec(QStringLiteral("BEGIN IMMEDIATE")));
        QVERIFY(query.exec(QStringLiteral(
            "INSERT INTO verdicts VALUES ('2027-01-02T11:00:00+03:00', 4, 'colour', 1, 9, 0, '', 'keys')")));
        m_record->Record(row(2, 2, true));
        QTest::qWait(1500);
        QVERIFY(query.exec(QStringLiteral("COMMIT")));
        QVERIFY(m_record->Flush(FlushMs));
        QVERIFY(m_record->Problem().isEmpty());
        QCOMPARE(other.column("SELECT level FROM verdicts ORDER BY rowid"), (QVariantList{1, 4, 2}));
    }

    // Held longer than the busy timeout: the record says the file is busy,
    // and writes the waiting verdict with the next one.
    void lockedLongerThanTheTimeout()
    {
        m_record->Record(row(1, 1, true));
        QVERIFY(m_record->Flush(FlushMs));
        TSqlite other(m_file);
        QSqlQuery query(other.db());
        QVERIFY(query.exec(QStringLiteral("BEGIN IMMEDIATE")));
        m_record->Record(row(2, 2, true));
        QVERIFY(m_record->Flush(FlushMs));
        QCOMPARE(m_record->Problem(),
                 QStringLiteral("Успехи пока не записаны: файл «%1» занят другой программой, например второй "
                                "запущенной игрой. Они будут записаны позже.")
                     .arg(m_file));
        QVERIFY(query.exec(QStringLiteral("ROLLBACK")));
        m_record->Record(row(3, 3, true));
        QVERIFY(m_record->Flush(FlushMs));
        QVERIFY(m_record->Problem().isEmpty());
        QCOMPARE(other.column("SELECT level FROM verdicts ORDER BY rowid"), (QVariantList{1, 2, 3}));
    }

    // Two games at once, each a process recording as fast as it can: every
    // verdict of both is there and the file is whole.
    void twoGamesAtOnce()
    {
        constexpr int Each = 150;
        QList<QProcess *> games;
        for (const char *input : {"mouse", "keys"}) {
            auto *game = new QProcess(this);
            game->setProcessChannelMode(QProcess::ForwardedChannels);
            game->start(QStringLiteral(TRIMBOLA_RECORD_WRITER),
                        {QStringLiteral(TRIMBOLA_RECORD_MODULE), m_file, QString::number(Each),
                         QString::fromLatin1(input)});
            games << game;
        }
        for (QProcess *game : games) {
            QVERIFY(game->waitForFinished(120000));
            QCOMPARE(game->exitStatus(), QProcess::NormalExit);
            QCOMPARE(game->exitCode(), 0);
        }
        TSqlite sql(m_file);
        QCOMPARE(sql.value("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        QCOMPARE(sql.value("SELECT count(*) FROM verdicts WHERE input = 'mouse'").toInt(), Each);
        QCOMPARE(sql.value("SELECT count(*) FROM verdicts WHERE input = 'keys'").toInt(), Each);
    }

    // A full disk (the database capped at a few pages): the rows written so
    // far stay, the record says the disk is full, the game goes on.
    void fullDisk()
    {
        m_record->SetFile(m_file);
        m_record->SetMaxPageCount(4);
        QStringList many;
        for (int i = 0; i < 60; ++i)
            many << QStringLiteral("watermelon_100_green_%1.png").arg(i);
        for (int i = 0; i < 20; ++i)
            m_record->Record(row(i, 1, false, many));
        QVERIFY(m_record->Flush(FlushMs));
        QCOMPARE(m_record->Problem(),
                 QStringLiteral("Успехи пока не записаны: на диске нет места. Они будут записаны, когда место "
                                "появится."));
        m_record->SetMaxPageCount(0);
        TSqlite sql(m_file);
        const int written = sql.value("SELECT count(*) FROM verdicts").toInt();
        QVERIFY2(written > 0 && written < 20, qPrintable(QString::number(written)));
        QCOMPARE(sql.value("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        // Room again: the verdicts that waited are written with the next one.
        m_record->Record(row(30, 2, true));
        QVERIFY(m_record->Flush(FlushMs));
        QVERIFY(m_record->Problem().isEmpty());
        QCOMPARE(sql.value("SELECT count(*) FROM verdicts").toInt(), 21);
    }

    // A file that is not a database, or a damaged one: renamed in the same
    // folder with its bytes unchanged, and a new one started.
    void damagedFileIsPutAside_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray text;
        for (int i = 0; i < 200; ++i)
            text += "Это не база данных, а заметки родителя.\n";
        QTest::newRow("not a database") << text;
        QTest::newRow("damaged") << damagedDatabase();
    }

    void damagedFileIsPutAside()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(QDir().mkpath(QFileInfo(m_file).path()));
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();

        m_record->Record(row(1, 1, true));
        QVERIFY(m_record->Flush(FlushMs));
        const QStringList aside = damagedFiles(QFileInfo(m_file).path());
        QCOMPARE(aside.size(), 1);
        const QString asidePath = QFileInfo(m_file).dir().filePath(aside[0]);
        QCOMPARE(bytesOf(asidePath), bytes);
        QCOMPARE(m_record->Problem(),
                 QStringLiteral("Файл успехов был повреждён или не был базой данных. Он сохранён как «%1», "
                                "успехи записываются в новый файл.")
                     .arg(asidePath));
        TSqlite sql(m_file);
        QCOMPARE(sql.value("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        QCOMPARE(sql.column("SELECT level FROM verdicts"), QVariantList{1});
    }

private:
    // A database of the record's layout, with rows over several pages, and
    // the root page of its table overwritten.
    QByteArray damagedDatabase()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("whole.sqlite"));
        {
            TSqlite sql(path);
            QSqlQuery query(sql.db());
            query.exec(QStringLiteral("CREATE TABLE verdicts (time TEXT, level INTEGER, property TEXT, correct "
                                      "INTEGER, seconds REAL, wrong_pictures INTEGER, wrong_files TEXT, input TEXT)"));
            query.exec(QStringLiteral("PRAGMA user_version = 1"));
            query.exec(QStringLiteral("BEGIN"));
            for (int i = 0; i < 300; ++i)
                query.exec(QStringLiteral("INSERT INTO verdicts VALUES ('2027-01-01T09:00:00+03:00', 1, "
                                          "'colour', 0, 3.5, 2, 'cat_60_black.png,key_40_yellow.png', 'mouse')"));
            query.exec(QStringLiteral("COMMIT"));
        }
        QByteArray bytes = bytesOf(path);
        const int pageSize = 4096;
        if (bytes.size() < 4 * pageSize)
            return {};
        for (int i = pageSize; i < pageSize + 200; ++i)
            bytes[i] = char(0xA5);
        return bytes;
    }

    TRecordModule *m_record = nullptr;
    std::optional<QTemporaryDir> m_dir;
    QString m_file;
};

QTEST_GUILESS_MAIN(TestRecord)
#include "tst_record.moc"
