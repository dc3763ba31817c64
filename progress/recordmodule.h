// What the program asks of its record module (trimbola-record.so): the
// record of how the child did, one row a verdict, kept in an SQLite database
// at ${XDG_DATA_HOME:-~/.local/share}/trimbola/progress.sqlite. The module is
// a Qt plugin whose root object implements this interface; the program loads
// it at the first verdict (progress/record.h), so nothing of Qt SQL is loaded
// before that.
//
// Record returns at once: the module writes on a thread of its own, and the
// game never waits for the disk. Everything else is for the grown-ups'
// corner and may wait for the verdicts handed over before it to be written.
// Calls come from the GUI thread. No fault stops the game: a verdict that
// cannot be written is kept in memory and written with the next one, and
// Problem says in Russian what is wrong.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <QtPlugin>

// One verdict on a full board.
struct TVerdictRow
{
    QDateTime Time;           // when it was judged, in local time
    int Level = 0;            // 1 to 8
    QString Property;         // what was sorted by: "colour" or "size"
    bool Correct = false;     // right or wrong
    double Seconds = 0;       // from the deal to the last drop
    QStringList WrongFiles;   // the pictures marked as in a wrong grid (file names); empty when right
    QString Input;            // how the child played: "mouse", "touch" or "keys"
};

// How one level went on one day (the local date the verdicts were recorded
// with). A try is a verdict. A pass is a right verdict; it is a pass at the
// first try unless the verdict just before it in the record is a wrong one
// at the same level (after a wrong sorting the level is dealt anew, so the
// verdicts up to the next right one are tries at the same task).
struct TLevelDay
{
    QDate Day;
    int Level = 0;
    int Tries = 0;          // verdicts
    int Passes = 0;         // right verdicts
    int FirstTryPasses = 0; // right at the first try
};

class TRecordModule
{
public:
    virtual ~TRecordModule() = default;

    // Hands one verdict over to be written and returns at once. The database
    // is opened at the first call; each verdict is written in a transaction
    // of its own, and only the newest 100,000 rows are kept.
    virtual void Record(const TVerdictRow &row) = 0;

    // Every row, oldest first.
    virtual QList<TVerdictRow> Rows() = 0;
    // The last `days` days up to today, per day (newest first) and level
    // (ascending); a level without a verdict on a day has no entry.
    virtual QList<TLevelDay> Summary(int days) = 0;
    // Writes every row to the file as CSV (UTF-8, a header line, RFC 4180
    // quoting); returns an empty string, or what went wrong in Russian.
    virtual QString ExportCsv(const QString &path) = 0;
    // Deletes every row; returns an empty string, or what went wrong.
    virtual QString Clear() = 0;
    // Empty while all is well; otherwise one Russian sentence for a grown-up
    // saying what is wrong with the record.
    virtual QString Problem() = 0;
    // Writes what is still waiting (for a few seconds at most) and closes
    // the database; called once, as the program ends. Nothing is recorded
    // after it.
    virtual void Close() = 0;

    // Test seams.
    // The database file to use instead of the user's (empty: the user's);
    // the record is closed, and opened again at the next call.
    virtual void SetFile(const QString &path) = 0;
    // Caps the database's pages (PRAGMA max_page_count), which makes SQLite
    // report a full disk when the file would grow past them, from the next
    // write on; 0 for no cap.
    virtual void SetMaxPageCount(int pages) = 0;
    // Waits until every verdict handed over has been tried; false when that
    // takes longer than the time given.
    virtual bool Flush(int timeoutMs) = 0;
};

#define TRecordModule_iid "org.trimbola.RecordModule/1.0"
Q_DECLARE_INTERFACE(TRecordModule, TRecordModule_iid)
