#include "textfile.h"
#include "runtime.h"
#include "words.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#endif

namespace platform {

namespace {

// Opens the file at `path` for writing with `flags` besides. The bytes go
// out as they are: on Windows a file opened in text mode would turn every
// LF of the CR LF line ends into CR LF once more.
int openForWriting(const QString &path, int flags)
{
#ifdef _WIN32
    return ::_wopen(reinterpret_cast<const wchar_t *>(path.utf16()),
                    O_WRONLY | O_BINARY | O_NOINHERIT | flags, 0666);
#else
    const QByteArray name = path.toLocal8Bit();
    return ::open(name.constData(), O_WRONLY | O_CLOEXEC | flags, 0666);
#endif
}

} // namespace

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
    m_fd = openForWriting(m_path, O_CREAT | O_TRUNC);
    if (m_fd < 0)
        fail(words::CannotCreateFile.Text(), errno);
}

void TextFile::Append()
{
    m_fd = openForWriting(m_path, O_APPEND);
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
