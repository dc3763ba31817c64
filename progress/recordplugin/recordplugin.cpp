#include "recordplugin.h"

#include "words.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSaveFile>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <atomic>

#include <cmath>
#include <deque>
#include <map>
#include <memory>

namespace {

// The table's layout; PRAGMA user_version names it.
constexpr int SchemaVersion = 1;
constexpr qint64 KeptRows = 100000;
// Two games at once wait for each other this long before a write gives up
// (and is tried again with the next verdict).
constexpr int BusyTimeoutMs = 5000;
// What the program's end waits for the verdicts still to be written: past
// one busy timeout.
constexpr int CloseWaitMs = BusyTimeoutMs + 1000;

// SQLite's primary result codes, as Qt's driver gives them.
enum : int {
    SqliteBusy = 5,
    SqliteLocked = 6,
    SqliteReadOnly = 8,
    SqliteIoErr = 10,
    SqliteCorrupt = 11,
    SqliteFull = 13,
    SqliteConstraint = 19,
    SqliteCantOpen = 14,
    SqliteNotADb = 26,
};

const char *const CreateTable =
    "CREATE TABLE IF NOT EXISTS verdicts ("
    " time TEXT NOT NULL,"
    " level INTEGER NOT NULL,"
    " property TEXT NOT NULL,"
    " correct INTEGER NOT NULL CHECK (correct IN (0, 1)),"
    " seconds REAL NOT NULL,"
    " wrong_pictures INTEGER NOT NULL,"
    " wrong_files TEXT NOT NULL,"
    " input TEXT NOT NULL)";

const char *const Columns = "time, level, property, correct, seconds, wrong_pictures, wrong_files, input";

QString userFile()
{
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        data = QDir::homePath() + QLatin1String("/.local/share");
    return data + QLatin1String("/trimbola/progress.sqlite");
}

int codeOf(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : -1;
}

// Qt's driver binds a null string as NULL; the columns hold text.
QString text(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

QString csvField(const QString &field)
{
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"'))
        && !field.contains(QLatin1Char('\n')) && !field.contains(QLatin1Char('\r')))
        return field;
    QString quoted = field;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString RecordedTime(const QDateTime &time)
{
    const int offset = time.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
        + QString::asprintf("%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

QByteArray CsvOf(const QList<TVerdictRow> &rows)
{
    QString csv = QString::fromLatin1(Columns).split(QLatin1String(", ")).join(QLatin1Char(','))
        + QLatin1String("\r\n");
    for (const TVerdictRow &row : rows) {
        const QStringList fields{
            RecordedTime(row.Time),
            QString::number(row.Level),
            row.Property,
            QString::number(row.Correct ? 1 : 0),
            QString::number(row.Seconds, 'g', 15),
            QString::number(row.WrongFiles.size()),
            row.WrongFiles.join(QLatin1Char(',')),
            row.Input,
        };
        QStringList quoted;
        for (const QString &field : fields)
            quoted << csvField(field);
        csv += quoted.join(QLatin1Char(',')) + QLatin1String("\r\n");
    }
    return csv.toUtf8();
}

// Lives on the module's thread and does all of its work with the database
// there: Qt SQL's connections belong to the thread that made them.
class TRecordWriter : public QObject
{
public:
    TRecordWriter(QString file, std::shared_ptr<std::atomic<int>> maxPages)
        : m_file(file.isEmpty() ? userFile() : std::move(file)), m_maxPages(std::move(maxPages)),
          m_connection(QStringLiteral("trimbola-record-%1").arg(quintptr(this)))
    {
    }

    // A verdict to write, after those still waiting.
    void write(const TVerdictRow &row)
    {
        m_waiting.push_back(row);
        while (m_waiting.size() > size_t(KeptRows))
            m_waiting.pop_front();
        writeWaiting();
    }

    QList<TVerdictRow> rows()
    {
        QList<TVerdictRow> all;
        if (!ready())
            return all;
        QSqlQuery query(db());
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT %1 FROM verdicts ORDER BY rowid").arg(QLatin1String(Columns)))) {
            failed(query.lastError());
            return all;
        }
        while (query.next()) {
            TVerdictRow row;
            row.Time = QDateTime::fromString(query.value(0).toString(), Qt::ISODate);
            row.Level = query.value(1).toInt();
            row.Property = query.value(2).toString();
            row.Correct = query.value(3).toInt() != 0;
            row.Seconds = query.value(4).toDouble();
            const QString files = query.value(6).toString();
            if (!files.isEmpty())
                row.WrongFiles = files.split(QLatin1Char(','));
            row.Input = query.value(7).toString();
            all.push_back(row);
        }
        return all;
    }

    QList<TLevelDay> summary(int days)
    {
        QList<TLevelDay> result;
        writeWaiting(); // what waited is shown too, once it can be written
        if (!ready() || days <= 0)
            return result;
        const QString from = QDate::currentDate().addDays(1 - days).toString(Qt::ISODate);
        // One integer a row, yyyymmdd * 32 + level * 2 + correct: Qt hands
        // integers over far faster than text. The rows before the days asked
        // for are left out but the one just before them, for its verdict.
        QSqlQuery query(db());
        query.setForwardOnly(true);
        query.prepare(QStringLiteral(
            "SELECT (CAST(substr(time, 1, 4) AS INTEGER) * 10000 + CAST(substr(time, 6, 2) AS INTEGER) * 100"
            " + CAST(substr(time, 9, 2) AS INTEGER)) * 32 + level * 2 + (correct != 0)"
            " FROM verdicts WHERE rowid >= (SELECT coalesce(min(rowid), 1 << 62) FROM verdicts WHERE time >= ?) - 1"
            " ORDER BY rowid"));
        query.addBindValue(from);
        if (!query.exec()) {
            failed(query.lastError());
            return result;
        }
        const qint64 fromDay = QDate::fromString(from, Qt::ISODate).toString(QStringLiteral("yyyyMMdd")).toLongLong();
        // Newest day first, then by level.
        std::map<std::pair<qint64, int>, TLevelDay, std::greater<>> byDay;
        int wrongBefore = 0; // the level of the verdict before, if it was wrong
        while (query.next()) {
            const qint64 packed = query.value(0).toLongLong();
            const qint64 day = packed / 32;
            const int level = int(packed % 32) / 2;
            const bool correct = packed % 2 != 0;
            if (day >= fromDay) {
                TLevelDay &entry = byDay[{day, -level}];
                if (entry.Tries == 0) {
                    entry.Day = QDate(int(day / 10000), int(day / 100 % 100), int(day % 100));
                    entry.Level = level;
                }
                ++entry.Tries;
                if (correct) {
                    ++entry.Passes;
                    if (wrongBefore != level)
                        ++entry.FirstTryPasses;
                }
            }
            wrongBefore = correct ? 0 : level;
        }
        for (const auto &[key, entry] : byDay)
            result.push_back(entry);
        return result;
    }

    QString exportCsv(const QString &path)
    {
        writeWaiting();
        if (!ready())
            return problem();
        const QByteArray csv = CsvOf(rows());
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit())
            return words::RecordCsvFailed.Text().arg(QDir::toNativeSeparators(path), file.errorString());
        return QString();
    }

    QString clear()
    {
        m_waiting.clear();
        if (!ready())
            return problem();
        QSqlQuery query(db());
        if (!exec(query, "BEGIN IMMEDIATE") || !exec(query, "DELETE FROM verdicts")
            || !exec(query, "COMMIT")) {
            const QSqlError error = query.lastError();
            QSqlQuery(db()).exec(QStringLiteral("ROLLBACK"));
            failed(error);
            return problem();
        }
        // Nothing of the rows stays in the file or its journal.
        exec(query, "VACUUM");
        exec(query, "PRAGMA wal_checkpoint(TRUNCATE)");
        setProblem(QString());
        return QString();
    }

    // Writes what is waiting, once more, and closes the database.
    void close()
    {
        writeWaiting();
        closeDb();
    }

    QString problem() const
    {
        const QMutexLocker lock(&m_problemMutex);
        return m_problem.isEmpty() ? m_note : m_problem;
    }

private:
    QSqlDatabase db() const { return QSqlDatabase::database(m_connection, false); }

    static bool exec(QSqlQuery &query, const char *statement)
    {
        return query.exec(QLatin1String(statement));
    }

    void setProblem(const QString &text)
    {
        const QMutexLocker lock(&m_problemMutex);
        m_problem = text;
    }

    void writeWaiting()
    {
        while (!m_waiting.empty() && ready()) {
            switch (writeOne(m_waiting.front())) {
            case TWrite::Written:
                m_waiting.pop_front();
                setProblem(QString());
                break;
            case TWrite::Refused: // it never will be written
                m_waiting.pop_front();
                break;
            case TWrite::Later:
                // A damaged file put aside is followed by a new one at once.
                if (!std::exchange(m_startAnew, false))
                    return;
                break;
            }
        }
    }

    // One verdict in one transaction, with the oldest rows past the kept
    // number deleted.
    enum class TWrite { Written, Later, Refused };

    TWrite writeOne(const TVerdictRow &row)
    {
        QSqlQuery query(db());
        if (const int cap = *m_maxPages; cap != m_pagesCapped) {
            // SQLite's own largest page count lifts the cap.
            query.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(cap > 0 ? qint64(cap) : 0xfffffffeLL));
            m_pagesCapped = cap;
        }
        if (!exec(query, "BEGIN IMMEDIATE")) {
            failed(query.lastError());
            return TWrite::Later;
        }
        query.prepare(QStringLiteral("INSERT INTO verdicts (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                          .arg(QLatin1String(Columns)));
        query.addBindValue(RecordedTime(row.Time));
        query.addBindValue(row.Level);
        query.addBindValue(text(row.Property));
        query.addBindValue(row.Correct ? 1 : 0);
        query.addBindValue(std::round(row.Seconds * 1000) / 1000);
        query.addBindValue(int(row.WrongFiles.size()));
        query.addBindValue(text(row.WrongFiles.join(QLatin1Char(','))));
        query.addBindValue(text(row.Input));
        bool ok = query.exec();
        if (ok) {
            // The rows' ids run on without gaps: rows are only added at the
            // end and deleted from the start (or all at once).
            query.prepare(QStringLiteral(
                "DELETE FROM verdicts WHERE rowid <= (SELECT max(rowid) FROM verdicts) - ?"));
            query.addBindValue(KeptRows);
            ok = query.exec() && exec(query, "COMMIT");
        }
        if (ok)
            return TWrite::Written;
        const QSqlError error = query.lastError();
        QSqlQuery(db()).exec(QStringLiteral("ROLLBACK"));
        if (codeOf(error) == SqliteConstraint)
            return TWrite::Refused;
        failed(error);
        return TWrite::Later;
    }

    // Opens the database when it is not open: true when it can be used.
    bool ready()
    {
        if (m_open)
            return true;
        for (int attempt = 0; attempt < 2; ++attempt) {
            const TOpened opened = open();
            if (opened == TOpened::Open) {
                m_startAnew = false;
                return m_open = true;
            }
            closeDb();
            if (opened != TOpened::Damaged || !putAside())
                return false;
        }
        return false;
    }

    enum class TOpened { Open, Failed, Damaged };

    TOpened open()
    {
        const QString folder = QFileInfo(m_file).absolutePath();
        if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable()) {
            setProblem(words::RecordFolderNotWritable.Text().arg(QDir::toNativeSeparators(folder)));
            return TOpened::Failed;
        }
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        if (!database.isValid()) {
            setProblem(words::RecordNoDriver.Text());
            return TOpened::Failed;
        }
        database.setDatabaseName(m_file);
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
        if (!database.open())
            return classify(database.lastError());
        QSqlQuery query(database);
        if (!query.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(BusyTimeoutMs)))
            return classify(query.lastError());
        // Read only, before anything is written to a file that may be
        // damaged.
        if (!exec(query, "PRAGMA quick_check") || !query.next())
            return classify(query.lastError());
        if (query.value(0).toString() != QLatin1String("ok"))
            return TOpened::Damaged;
        if (!exec(query, "PRAGMA journal_mode = WAL") || !query.next())
            return classify(query.lastError());
        if (!exec(query, "PRAGMA user_version") || !query.next())
            return classify(query.lastError());
        const int version = query.value(0).toInt();
        if (version > SchemaVersion) {
            setProblem(words::RecordNewerVersion.Text().arg(QDir::toNativeSeparators(m_file)));
            return TOpened::Failed;
        }
        if (version < SchemaVersion) {
            const bool made = exec(query, "BEGIN IMMEDIATE") && exec(query, CreateTable)
                && query.exec(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion))
                && exec(query, "COMMIT");
            if (!made) {
                const QSqlError error = query.lastError();
                QSqlQuery(database).exec(QStringLiteral("ROLLBACK"));
                return classify(error);
            }
        }
        m_pagesCapped = 0;
        return TOpened::Open;
    }

    TOpened classify(const QSqlError &error)
    {
        const int code = codeOf(error);
        if (code == SqliteCorrupt || code == SqliteNotADb)
            return TOpened::Damaged;
        failed(error);
        return TOpened::Failed;
    }

    // Says what went wrong; a damaged file is put aside and a new one
    // started at the next verdict.
    void failed(const QSqlError &error)
    {
        const QString file = QDir::toNativeSeparators(m_file);
        switch (codeOf(error)) {
        case SqliteBusy:
        case SqliteLocked:
            setProblem(words::RecordBusy.Text().arg(file));
            return;
        case SqliteFull:
            setProblem(words::RecordDiskFull.Text());
            return;
        case SqliteReadOnly:
        case SqliteCantOpen:
            setProblem(words::RecordFolderNotWritable.Text().arg(
                QDir::toNativeSeparators(QFileInfo(m_file).absolutePath())));
            break;
        case SqliteCorrupt:
        case SqliteNotADb:
            closeDb();
            putAside();
            return;
        case SqliteIoErr:
        default:
            setProblem(words::RecordFailed.Text().arg(error.text()));
            break;
        }
        // The next verdict opens the database again.
        closeDb();
    }

    void closeDb()
    {
        m_open = false;
        if (QSqlDatabase::contains(m_connection)) {
            db().close();
            QSqlDatabase::removeDatabase(m_connection);
        }
    }

    // Renames a damaged file, and its journal, in the same folder, bytes
    // unchanged: "progress-damaged-20270102-101500.sqlite".
    bool putAside()
    {
        const QFileInfo info(m_file);
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QString aside;
        for (int n = 1;; ++n) {
            aside = info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
                + QLatin1String("-damaged-") + stamp
                + (n > 1 ? QStringLiteral("-%1").arg(n) : QString()) + QLatin1Char('.') + info.suffix();
            if (!QFileInfo::exists(aside))
                break;
        }
        if (!QFile::rename(m_file, aside)) {
            setProblem(words::RecordFolderNotWritable.Text().arg(QDir::toNativeSeparators(info.absolutePath())));
            return false;
        }
        for (const char *journal : {"-wal", "-shm"}) {
            if (QFileInfo::exists(m_file + QLatin1String(journal)))
                QFile::rename(m_file + QLatin1String(journal), aside + QLatin1String(journal));
        }
        m_startAnew = true;
        const QMutexLocker lock(&m_problemMutex);
        m_note = words::RecordDamaged.Text().arg(QDir::toNativeSeparators(aside));
        m_problem.clear();
        return true;
    }

    const QString m_file;
    const std::shared_ptr<std::atomic<int>> m_maxPages; // the tests' cap, 0 for none
    int m_pagesCapped = 0;                              // the cap set on the connection
    const QString m_connection;
    bool m_open = false;
    bool m_startAnew = false; // a damaged file has just been put aside
    std::deque<TVerdictRow> m_waiting; // handed over, not yet written
    mutable QMutex m_problemMutex;
    QString m_problem; // what keeps the record from being written now
    QString m_note;    // a damaged file put aside
};

// --- The module --------------------------------------------------------------

TSqlRecordModule::~TSqlRecordModule()
{
    Close();
}

TRecordWriter *TSqlRecordModule::writer()
{
    if (!m_writer && !m_closed) {
        m_writer = new TRecordWriter(m_file, m_maxPages);
        m_thread.setObjectName(QStringLiteral("record"));
        m_writer->moveToThread(&m_thread);
        m_thread.start(QThread::LowPriority);
    }
    return m_writer;
}

// Runs the call on the module's thread and waits for its result.
template<typename Call>
auto TSqlRecordModule::onThread(Call call)
{
    using Result = decltype(call(*m_writer));
    Result result{};
    if (TRecordWriter *w = writer())
        QMetaObject::invokeMethod(w, [w, &call, &result] { result = call(*w); },
                                  Qt::BlockingQueuedConnection);
    return result;
}

void TSqlRecordModule::Record(const TVerdictRow &row)
{
    if (TRecordWriter *w = writer())
        QMetaObject::invokeMethod(w, [w, row] { w->write(row); }, Qt::QueuedConnection);
}

QList<TVerdictRow> TSqlRecordModule::Rows()
{
    return onThread([](TRecordWriter &w) { return w.rows(); });
}

QList<TLevelDay> TSqlRecordModule::Summary(int days)
{
    return onThread([days](TRecordWriter &w) { return w.summary(days); });
}

QString TSqlRecordModule::ExportCsv(const QString &path)
{
    return onThread([&path](TRecordWriter &w) { return w.exportCsv(path); });
}

QString TSqlRecordModule::Clear()
{
    return onThread([](TRecordWriter &w) { return w.clear(); });
}

QString TSqlRecordModule::Problem()
{
    return m_writer ? m_writer->problem() : QString();
}

void TSqlRecordModule::Close()
{
    if (m_closed)
        return;
    m_closed = true;
    stop();
}

void TSqlRecordModule::stop()
{
    TRecordWriter *w = std::exchange(m_writer, nullptr);
    if (!w)
        return;
    QMetaObject::invokeMethod(w, [w] {
        w->close();
        QThread::currentThread()->quit();
    }, Qt::QueuedConnection);
    // A thread stuck in the disk is left behind: the process is ending.
    if (m_thread.wait(QDeadlineTimer(CloseWaitMs)))
        delete w;
}

// The tests' seams start the record anew with the next call.
void TSqlRecordModule::SetFile(const QString &path)
{
    stop();
    m_closed = false;
    m_file = path;
}

void TSqlRecordModule::SetMaxPageCount(int pages)
{
    *m_maxPages = pages;
}

bool TSqlRecordModule::Flush(int timeoutMs)
{
    TRecordWriter *w = writer();
    if (!w)
        return true;
    auto done = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(w, [done] { done->release(); }, Qt::QueuedConnection);
    return done->tryAcquire(1, timeoutMs);
}
