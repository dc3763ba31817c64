#include "textfile.h"
#include "runtime.h"
#include "words.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

TextFile::TextFile(QString path)
    : m_path(std::move(path))
{
}

TextFile::~TextFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// The step's words, then the file and the system's own words for the cause.
void TextFile::fail(const QString &step, int error) const
{
    throw EInOutError(QStringLiteral("%1 \"%2\": %3")
                          .arg(step, m_path, QString::fromLocal8Bit(std::strerror(error))));
}

void TextFile::Rewrite()
{
    const QByteArray name = m_path.toLocal8Bit();
    m_fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (m_fd < 0)
        fail(words::CannotCreateFile.Text(), errno);
}

void TextFile::Append()
{
    const QByteArray name = m_path.toLocal8Bit();
    m_fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (m_fd < 0)
        fail(words::CannotAppendFile.Text(), errno);
}

void TextFile::Write(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail(words::CannotWriteFile.Text(), errno);
        }
        data += written;
        left -= written;
    }
}

void TextFile::Close()
{
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        fail(words::CannotCloseFile.Text(), errno);
}

} // namespace platform
