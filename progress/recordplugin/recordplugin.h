// The record module: keeps the verdicts in SQLite through Qt SQL, on a
// thread of its own.
#pragma once

#include "recordmodule.h"

#include <QMutex>
#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>

class TRecordWriter;

// The verdicts as CSV: a header line and one line a row, RFC 4180 (fields
// with a comma, a quote or a line break quoted, quotes doubled, lines ended
// with CR LF).
QByteArray CsvOf(const QList<TVerdictRow> &rows);
// The time as the record keeps it: local ISO 8601 with the offset,
// "2027-01-02T10:15:00+03:00".
QString RecordedTime(const QDateTime &time);

class TSqlRecordModule : public QObject, public TRecordModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TRecordModule_iid)
    Q_INTERFACES(TRecordModule)

public:
    ~TSqlRecordModule() override;

    void Record(const TVerdictRow &row) override;
    QList<TVerdictRow> Rows() override;
    QList<TLevelDay> Summary(int days) override;
    QString ExportCsv(const QString &path) override;
    QString Clear() override;
    QString Problem() override;
    void Close() override;
    void SetFile(const QString &path) override;
    void SetMaxPageCount(int pages) override;
    bool Flush(int timeoutMs) override;

private:
    // The writer on its thread, started at the first call; nullptr once
    // closed.
    TRecordWriter *writer();
    // Writes what is waiting, closes the database and ends the thread.
    void stop();
    template<typename Call>
    auto onThread(Call call);

    QString m_file;
    std::shared_ptr<std::atomic<int>> m_maxPages = std::make_shared<std::atomic<int>>(0);
    QThread m_thread;
    TRecordWriter *m_writer = nullptr;
    bool m_closed = false;
};
