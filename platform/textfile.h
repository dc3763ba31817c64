// Text files as the log uses them: every step reports its failure by raising
// EInOutError with a text that names the file and the cause.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

class TextFile
{
public:
    explicit TextFile(QString path);
    ~TextFile();
    TextFile(const TextFile &) = delete;
    TextFile &operator=(const TextFile &) = delete;

    void Rewrite();   // create, or cut to length 0
    void Append();    // open for writing after the last byte
    void Write(const QByteArray &bytes);
    void Close();

private:
    [[noreturn]] void fail(const QString &step, int error) const;

    QString m_path;
    int m_fd = -1;
};

} // namespace platform
