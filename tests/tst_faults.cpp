// Faults met during play: pictures that are not there or cannot be decoded,
// and a log that cannot be written. The game reports each one, keeps what
// it had and goes on.
#include "testsupport.h"

#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

const QString SourceImages = QStringLiteral(TRIMBOLA_SOURCE_DIR "/images/");

QString fileName(int index)
{
    return GameObjectsBase[index].FileName;
}

QString picturePath(int index)
{
    return QStringLiteral("images/") + fileName(index);
}

QString notFound(const QString &name)
{
    return QStringLiteral("File ./images/%1 not found!").arg(name);
}

QString addingLine(int index)
{
    return QStringLiteral("Adding Object %1 from base (FileName=%2)").arg(index).arg(fileName(index));
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Puts one shipped picture back in place of whatever stands there.
bool restorePicture(int index)
{
    const QString path = picturePath(index);
    const QFileInfo info(path);
    if (info.isSymLink() || info.isFile())
        QFile::remove(path);
    else if (info.isDir())
        QDir(path).removeRecursively();
    return QFile::copy(SourceImages + fileName(index), path);
}

// Puts the whole images/ folder back.
bool restorePictures()
{
    const QFileInfo info(QStringLiteral("images"));
    if (info.isSymLink() || info.isFile())
        QFile::remove(QStringLiteral("images"));
    else if (info.isDir())
        QDir(QStringLiteral("images")).removeRecursively();
    if (!QDir().mkdir(QStringLiteral("images")))
        return false;
    for (int n = 1; n <= ItemsInBaseCount; ++n) {
        if (!restorePicture(n))
            return false;
    }
    return true;
}

// --- PNG files made by hand -----------------------------------------------

quint32 crc32(const QByteArray &bytes)
{
    quint32 c = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        c ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

QByteArray bigEndian(quint32 value)
{
    QByteArray out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = char(value >> (24 - 8 * i));
    return out;
}

quint32 readBigEndian(const QByteArray &bytes, qsizetype at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | quint8(bytes.at(at + i));
    return value;
}

const QByteArray PngSignature("\x89PNG\r\n\x1a\n", 8);

QByteArray chunk(const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type, 4) + data;
    return bigEndian(quint32(data.size())) + typed + bigEndian(crc32(typed));
}

// A PNG whose header claims the given size, RGBA 8 bits, with a little
// compressed data after it; every checksum is right.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    QByteArray header = bigEndian(width) + bigEndian(height);
    header += QByteArray("\x08\x06\x00\x00\x00", 5);
    const QByteArray zlib = qCompress(QByteArray(4096, '\0')).mid(4); // without Qt's length prefix
    return PngSignature + chunk("IHDR", header) + chunk("IDAT", zlib) + chunk("IEND", {});
}

// Where the first IDAT chunk's data begins, and its length.
std::pair<qsizetype, quint32> firstIdat(const QByteArray &png)
{
    const qsizetype type = png.indexOf("IDAT");
    return {type + 4, readBigEndian(png, type - 4)};
}

// A broken copy of a sound PNG.
QByteArray damaged(const QString &kind, const QByteArray &png)
{
    QByteArray bytes = png;
    if (kind == "empty")
        return {};
    if (kind == "half")
        return png.left(png.size() / 2);
    if (kind == "header only")
        return png.left(8 + 25); // signature and IHDR
    if (kind == "no end")
        return png.left(png.size() - 20);
    if (kind == "text")
        return "this is not a picture\n";
    if (kind == "header checksum") {
        bytes[29] = char(bytes[29] ^ 0x5A); // IHDR's CRC
        return bytes;
    }
    const auto [data, length] = firstIdat(png);
    if (kind == "data checksum") {
        bytes[data + length] = char(bytes[data + length] ^ 0x5A);
        return bytes;
    }
    if (kind == "data damaged") {
        // Deflate garbage with a checksum that matches it.
        for (qsizetype i = data + 2; i < data + length; i += 3)
            bytes[i] = char(bytes[i] ^ 0xA5);
        const QByteArray typed = bytes.mid(data - 4, length + 4);
        bytes.replace(data + length, 4, bigEndian(crc32(typed)));
        return bytes;
    }
    if (kind == "huge")
        return pngClaiming(100000, 100000);
    if (kind == "zero size")
        return pngClaiming(0, 0);
    return png;
}

// --- The boxes, with the kind of error behind each error box ---------------

QString errorKind(std::exception_ptr error)
{
    if (!error)
        return QStringLiteral("none");
    try {
        std::rethrow_exception(error);
    } catch (const platform::EInvalidGraphic &) {
        return QStringLiteral("EInvalidGraphic");
    } catch (const platform::EInOutError &) {
        return QStringLiteral("EInOutError");
    } catch (const platform::Exception &) {
        return QStringLiteral("Exception");
    } catch (...) {
        return QStringLiteral("other");
    }
}

class Boxes : public BoxCatcher
{
public:
    Boxes()
    {
        // The error box is shown from inside the handler that caught the
        // error, so the error itself can still be looked at.
        platform::SetErrorBoxHook([this](const QString &text) {
            errors << text;
            errorKinds << errorKind(std::current_exception());
            return platform::ErrorChoice::GoOn;
        });
    }
    QStringList errorKinds;
};

// --- File permissions that hold for root too --------------------------------

// While it lives, the calling thread obeys file permissions even as root:
// the capabilities that override them leave its effective set and come back
// at the end. Other threads and processes are not touched.
class ObeyFilePermissions
{
public:
    ObeyFilePermissions()
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2];
        std::memcpy(lowered, m_saved, sizeof lowered);
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            lowered[cap / 32].effective &= ~(1u << (cap % 32));
        m_lowered = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~ObeyFilePermissions()
    {
        if (m_lowered)
            syscall(SYS_capset, &m_header, m_saved);
    }
    ObeyFilePermissions(const ObeyFilePermissions &) = delete;
    ObeyFilePermissions &operator=(const ObeyFilePermissions &) = delete;

    // True when a file without write permission really cannot be opened
    // for writing here.
    static bool hold()
    {
        const QByteArray probe = "permission-probe";
        const int created = ::open(probe.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0444);
        if (created < 0)
            return false;
        ::close(created);
        const int fd = ::open(probe.constData(), O_WRONLY);
        const bool refused = fd < 0 && errno == EACCES;
        if (fd >= 0)
            ::close(fd);
        ::unlink(probe.constData());
        return refused;
    }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
};

// --- Ways the log can fail ---------------------------------------------------

// One way of getting in the log's way, undone by clear(). debug.txt is moved
// aside while something else takes its name, and moved back afterwards.
class LogFault
{
public:
    explicit LogFault(const WorkDir &dir, QString kind)
        : m_dir(dir)
        , m_kind(std::move(kind))
    {
    }
    ~LogFault() { clear(); }
    LogFault(const LogFault &) = delete;
    LogFault &operator=(const LogFault &) = delete;

    static bool needsPermissions(const QString &kind)
    {
        return kind == "readonly" || kind.startsWith("lockedfolder");
    }

    bool apply()
    {
        m_applied = true;
        const QByteArray log = logPath();
        if (m_kind == "readonly")
            return ::chmod(log.constData(), 0444) == 0;
        if (m_kind == "lockedfolder")
            return ::chmod(folder().constData(), 0555) == 0;
        if (m_kind == "lockedfolder deleted")
            return QFile::remove(m_dir.file("debug.txt")) && ::chmod(folder().constData(), 0555) == 0;
        if (m_kind == "deleted")
            return QFile::remove(m_dir.file("debug.txt"));
        if (m_kind == "held")
            return hold();
        // The rest take the log's name.
        if (QFileInfo::exists(m_dir.file("debug.txt"))) {
            if (!QFile::rename(m_dir.file("debug.txt"), m_dir.file("debug.aside")))
                return false;
            m_movedAside = true;
        }
        if (m_kind == "folder")
            return QDir(m_dir.path()).mkdir("debug.txt");
        if (m_kind == "full")
            return ::symlink("/dev/full", log.constData()) == 0;
        if (m_kind == "nowhere")
            return ::symlink(QFile::encodeName(m_dir.file("missing/debug.txt")).constData(),
                             log.constData()) == 0;
        return false;
    }

    void clear()
    {
        if (!m_applied)
            return;
        m_applied = false;
        const QByteArray log = logPath();
        if (m_kind == "readonly")
            ::chmod(log.constData(), 0644);
        if (m_kind.startsWith("lockedfolder"))
            ::chmod(folder().constData(), 0755);
        if (m_kind == "held")
            release();
        if (m_kind == "folder")
            QDir(m_dir.path()).rmdir("debug.txt");
        if (m_kind == "full" || m_kind == "nowhere")
            ::unlink(log.constData());
        if (m_movedAside)
            QFile::rename(m_dir.file("debug.aside"), m_dir.file("debug.txt"));
        m_movedAside = false;
    }

private:
    QByteArray logPath() const { return QFile::encodeName(m_dir.file("debug.txt")); }
    QByteArray folder() const { return QFile::encodeName(m_dir.path()); }

    // Another program opens the log for writing and reading and takes an
    // exclusive lock on it until told to stop.
    bool hold()
    {
        m_holder.setWorkingDirectory(m_dir.path());
        m_holder.start(QStringLiteral("sh"),
                       {QStringLiteral("-c"),
                        QStringLiteral("exec 3>>debug.txt 4<debug.txt || exit 1\n"
                                       "if command -v flock >/dev/null 2>&1; then flock -x 3 || exit 1; fi\n"
                                       "echo held\n"
                                       "read -r line\n")});
        if (!m_holder.waitForStarted())
            return false;
        while (!m_holder.canReadLine()) {
            if (m_holder.state() != QProcess::Running || !m_holder.waitForReadyRead())
                return false;
        }
        return m_holder.readLine() == "held\n";
    }

    void release()
    {
        if (m_holder.state() == QProcess::NotRunning)
            return;
        m_holder.write("\n");
        m_holder.closeWriteChannel();
        if (!m_holder.waitForFinished()) {
            m_holder.kill();
            m_holder.waitForFinished();
        }
    }

    const WorkDir &m_dir;
    QString m_kind;
    bool m_applied = false;
    bool m_movedAside = false;
    QProcess m_holder;
};

// Peak resident memory of this process so far, in KiB.
qint64 peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

} // namespace

class TestFaults : public QObject
{
    Q_OBJECT

    // Deals level after level until a picture fault stops a deal, each deal
    // a handler of its own as in play. Every deal before that one must be
    // whole. Leaves the log as it was before the stopped deal in `before`
    // and that deal's level in `level`.
    void dealUntilStopped(Game &game, Boxes &boxes, const WorkDir &dir, QStringList &before,
                          int &level)
    {
        auto a = game.access();
        const auto stopped = [&] { return !boxes.messages.isEmpty() || !boxes.errors.isEmpty(); };
        before.clear();
        level = 1;
        game.show(); // start-up deals level 1
        for (int deals = 1; !stopped(); ++deals) {
            QVERIFY2(deals < 400, "the broken picture was never dealt");
            QCOMPARE(int(a.GameObjects().size()), ItemsInMenuCount);
            before = dir.logMessages();
            level = deals % LastLevelNum + 1;
            platform::RunHandler([&] { a.StartLevel(level); });
        }
    }

    // The deal stopped at item `index`: the pictures dealt before it lie in
    // the row, the failed one is nowhere, every log line written before is
    // kept and the deal's own lines follow them.
    void checkStoppedDeal(Game &game, const WorkDir &dir, const QStringList &before, int level,
                          int index)
    {
        auto a = game.access();
        const TDealtPictures &objects = a.GameObjects();
        QVERIFY(!objects.empty() && int(objects.size()) <= ItemsInMenuCount);
        const TDealtPicture &failed = objects.back();
        QCOMPARE(failed.Index, index);
        QVERIFY(!failed.Image->HasPicture());
        QVERIFY(!failed.Image->isVisible());
        QCOMPARE(failed.Image->Parent(), nullptr);
        int left = GamePanelDX;
        for (size_t i = 0; i + 1 < objects.size(); ++i) {
            const TImage *image = objects[i].Image;
            QVERIFY(image->HasPicture());
            QVERIFY(image->isVisibleTo(game.form.get()));
            QCOMPARE(image->Left(), left);
            QCOMPARE(image->Top(), ItemsMenuTop);
            left += image->Width() + GameItemsDistance;
        }
        QCOMPARE(a.LevelNum(), level);

        const QStringList log = dir.logMessages();
        QCOMPARE(log.mid(0, before.size()), before);
        QCOMPARE(log.value(before.size()), QStringLiteral("StartLevel %1").arg(level));
        for (qsizetype i = before.size() + 1; i < log.size(); ++i)
            QVERIFY2(log[i].startsWith("Adding Object "), qPrintable(log[i]));
        QCOMPARE(log.last(), addingLine(index));
    }

    // After a stopped deal the game goes on: a picture dealt before the
    // fault can be put into a cell, and with the picture back in place the
    // next deal is whole.
    void checkGameGoesOn(Game &game, Boxes &boxes, const WorkDir &dir, int level, int index)
    {
        auto a = game.access();
        const QStringList messages = boxes.messages;
        const QStringList errors = boxes.errors;
        const TDealtPictures &objects = a.GameObjects();
        if (objects.size() >= 2) {
            const TDealtPicture &first = objects.front();
            dropPictureAt(*game.form, first.Image, cellCentre(a, 1, 0, 0));
            QCOMPARE(a.Grids().Cell(1, 0, 0), first.Index);
            QCOMPARE(a.GetItemCoord(first.Image), (TItemCoord{1, 0, 0}));
        }
        const QStringList logBefore = dir.logMessages();
        QVERIFY(restorePicture(index));
        platform::RunHandler([&] { a.StartLevel(level); });
        QCOMPARE(boxes.messages, messages);
        QCOMPARE(boxes.errors, errors);
        QCOMPARE(int(a.GameObjects().size()), ItemsInMenuCount);
        for (const TDealtPicture &o : a.GameObjects())
            QVERIFY(o.Image->HasPicture() && o.Image->isVisibleTo(game.form.get()));
        const QStringList log = dir.logMessages();
        QCOMPARE(log.mid(0, logBefore.size()), logBefore);
        QCOMPARE(log.value(logBefore.size()), QStringLiteral("StartLevel %1").arg(level));
    }

    // The game dealt `level` whole after the log could be written again:
    // the log holds `kept` and then that deal's lines.
    void checkWholeDeal(Game &game, const WorkDir &dir, const QStringList &kept, int level)
    {
        auto a = game.access();
        QCOMPARE(a.LevelNum(), level);
        QCOMPARE(int(a.GameObjects().size()), ItemsInMenuCount);
        QCOMPARE(a.ItemsInGrids(), 0);
        for (const TDealtPicture &o : a.GameObjects())
            QVERIFY(o.Image->HasPicture() && o.Image->isVisibleTo(game.form.get()));
        const QStringList log = dir.logMessages();
        QCOMPARE(log.mid(0, kept.size()), kept);
        QCOMPARE(log.value(kept.size()), QStringLiteral("StartLevel %1").arg(level));
        const qsizetype added = log.size() - kept.size() - 1;
        QVERIFY2(added >= ItemsInMenuCount && added % ItemsInMenuCount == 0,
                 qPrintable(log.join('\n')));
        for (int i = 0; i < ItemsInMenuCount; ++i)
            QCOMPARE(log[log.size() - ItemsInMenuCount + i], addingLine(a.GameObjects()[size_t(i)].Index));
    }

private slots:
    void init() { TForm1::FeedbackPause = 1; }
    void cleanup() { TForm1::FeedbackPause = FeedbackPauseMs; }

    // --- Pictures -----------------------------------------------------------

    void pictureNotThere_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("how");
        for (int n = 1; n <= ItemsInBaseCount; ++n)
            QTest::addRow("%s removed", qPrintable(fileName(n))) << n << "removed";
        QTest::addRow("folder named %s", qPrintable(fileName(7))) << 7 << "folder";
        QTest::addRow("%s links to nothing", qPrintable(fileName(12))) << 12 << "dangling";
        QTest::addRow("%s links to a folder", qPrintable(fileName(19))) << 19 << "folder link";
    }

    // A picture that is not there as a file is reported with its relative
    // path in a message box; the deal stops with the pictures dealt before
    // it and the game goes on.
    void pictureNotThere()
    {
        QFETCH(int, index);
        QFETCH(QString, how);
        WorkDir dir;
        Boxes boxes;
        const QString path = picturePath(index);
        QVERIFY(QFile::remove(path));
        if (how == "folder")
            QVERIFY(QDir().mkdir(path));
        else if (how == "dangling")
            QVERIFY(::symlink("gone.png", QFile::encodeName(path).constData()) == 0);
        else if (how == "folder link")
            QVERIFY(::symlink(".", QFile::encodeName(path).constData()) == 0);

        Game game{std::uint32_t(index)};
        QStringList before;
        int level = 0;
        dealUntilStopped(game, boxes, dir, before, level);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(boxes.messages, QStringList{notFound(fileName(index))});
        QCOMPARE(boxes.errors, QStringList{});
        checkStoppedDeal(game, dir, before, level, index);
        if (QTest::currentTestFailed())
            return;
        checkGameGoesOn(game, boxes, dir, level, index);
    }

    void picturesFolderUnusable_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("no images folder") << "missing";
        QTest::newRow("images is a file") << "file";
        QTest::newRow("images is an empty folder") << "empty";
        QTest::newRow("images links to nothing") << "dangling";
    }

    // Without a usable images/ every picture is missing: each deal stops
    // at its first picture with a message box, and the game goes on.
    void picturesFolderUnusable()
    {
        QFETCH(QString, how);
        WorkDir dir;
        Boxes boxes;
        QVERIFY(QDir(QStringLiteral("images")).removeRecursively());
        if (how == "file")
            QVERIFY(writeAll(QStringLiteral("images"), readAll(SourceImages + fileName(1))));
        else if (how == "empty")
            QVERIFY(QDir().mkdir(QStringLiteral("images")));
        else if (how == "dangling")
            QVERIFY(::symlink("nowhere", "images") == 0);

        Game game(8);
        auto a = game.access();
        game.show(); // deals level 1
        for (int level = 1; level <= LastLevelNum; ++level) {
            if (level > 1)
                platform::RunHandler([&] { a.StartLevel(level); });
            QCOMPARE(int(a.GameObjects().size()), 1);
            const TDealtPicture &failed = a.GameObjects().front();
            QVERIFY(!failed.Image->HasPicture());
            QCOMPARE(boxes.messages.size(), level);
            QCOMPARE(boxes.messages.last(), notFound(failed.FileName));
            QCOMPARE(a.LevelNum(), level);
            const QStringList log = dir.logMessages();
            QCOMPARE(log.size(), 2 * level);
            QCOMPARE(log[2 * level - 2], QStringLiteral("StartLevel %1").arg(level));
            QCOMPARE(log[2 * level - 1], addingLine(failed.Index));
        }
        QCOMPARE(boxes.errors, QStringList{});

        // With the pictures back the next deal is whole.
        const QStringList kept = dir.logMessages();
        QVERIFY(restorePictures());
        platform::RunHandler([&] { a.StartLevel(1); });
        QCOMPARE(boxes.messages.size(), LastLevelNum);
        QCOMPARE(boxes.errors, QStringList{});
        checkWholeDeal(game, dir, kept, 1);
    }

    void undecodablePicture_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("cause"); // Qt's own words, in Russian
        const QString unsupported = QStringLiteral("Неподдерживаемый формат изображения");
        const QString unreadable = QStringLiteral("Не удалось прочитать данные изображения");
        const struct { const char *name; const char *kind; QString cause; } kinds[] = {
            {"empty file", "empty", unsupported},
            {"cut to half", "half", unreadable},
            {"cut after the header", "header only", unreadable},
            {"cut before the end", "no end", unreadable},
            {"text, not a PNG", "text", unsupported},
            {"broken header checksum", "header checksum", unreadable},
            {"broken data checksum", "data checksum", unreadable},
            {"damaged data, right checksum", "data damaged", unreadable},
            {"header claims 100000x100000", "huge", unreadable},
            {"header claims 0x0", "zero size", unreadable},
            {"link to /dev/null", "devnull", unsupported},
            {"no read permission", "unreadable", QStringLiteral("Файл не найден")},
        };
        int row = 0;
        for (const auto &[name, kind, cause] : kinds) {
            const int index = 1 + (row++ * 8) % ItemsInBaseCount;
            QTest::addRow("%s (%s)", name, qPrintable(fileName(index))) << QString::fromLatin1(kind)
                                                                       << index << cause;
        }
    }

    // A picture file that is there but cannot be decoded raises the picture
    // error, reported by the error box; the deal stops with the pictures
    // dealt before it and the game goes on.
    void undecodablePicture()
    {
        QFETCH(QString, kind);
        QFETCH(int, index);
        WorkDir dir;
        ObeyFilePermissions obey;
        Boxes boxes;
        const QString path = picturePath(index);
        if (kind == "devnull") {
            QVERIFY(QFile::remove(path));
            QVERIFY(::symlink("/dev/null", QFile::encodeName(path).constData()) == 0);
        } else if (kind == "unreadable") {
            if (!ObeyFilePermissions::hold()) {
                if (geteuid() == 0)
                    QSKIP("root here ignores file permissions and cannot be made to obey them");
                QFAIL("file permissions do not hold");
            }
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0) == 0);
        } else {
            const QByteArray sound = readAll(path);
            QVERIFY(sound.startsWith(PngSignature));
            const QByteArray bad = damaged(kind, sound);
            QVERIFY(bad != sound);
            QVERIFY(writeAll(path, bad));
        }
        if (kind == "huge")
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("exceeds the current allocation limit"));

        Game game{std::uint32_t(100 + index)};
        QStringList before;
        int level = 0;
        dealUntilStopped(game, boxes, dir, before, level);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(boxes.messages, QStringList{});
        QCOMPARE(boxes.errorKinds, QStringList{"EInvalidGraphic"});
        QVERIFY2(boxes.errors.first().contains(QStringLiteral("\"./images/%1\"").arg(fileName(index))),
                 qPrintable(boxes.errors.first()));
        // The whole message: the program's words, the file, and why in the
        // box's language.
        QFETCH(QString, cause);
        const QString whole =
            QStringLiteral("Не удалось загрузить картинку \"./images/%1\": %2").arg(fileName(index), cause);
        QVERIFY2(boxes.errors.first() == whole,
                 qPrintable(QStringLiteral("%1\n   instead of %2").arg(boxes.errors.first(), whole)));
        checkStoppedDeal(game, dir, before, level, index);
        if (QTest::currentTestFailed())
            return;
        checkGameGoesOn(game, boxes, dir, level, index);
    }

    // A header claiming 100000 x 100000 pixels (40 GB as RGBA) is refused
    // by the reader's allocation limit before any pixel memory is taken.
    void hugePictureIsRefusedWithoutBigAllocation()
    {
        // The checksum is computed as the PNG format has it: it matches the
        // one of a shipped picture's header.
        const QByteArray shipped = readAll(SourceImages + fileName(1));
        QCOMPARE(crc32(shipped.mid(12, 17)), readBigEndian(shipped, 29));

        WorkDir dir;
        Boxes boxes;
        Game game(3);
        auto a = game.access();
        game.show(); // a whole first deal, so that start-up costs are paid
        QCOMPARE(int(a.GameObjects().size()), ItemsInMenuCount);

        const QByteArray huge = pngClaiming(100000, 100000);
        QVERIFY(writeAll(QStringLiteral("huge.png"), huge));
        QImageReader header(QStringLiteral("huge.png"));
        QCOMPARE(header.size(), QSize(100000, 100000)); // a sound header
        for (int n = 1; n <= ItemsInBaseCount; ++n)
            QVERIFY(writeAll(picturePath(n), huge));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("exceeds the current allocation limit"));
        const qint64 peakBefore = peakResidentKiB();
        QVERIFY(peakBefore > 0);
        platform::RunHandler([&] { a.StartLevel(2); });
        const qint64 growth = peakResidentKiB() - peakBefore;
        QVERIFY2(growth < 100 * 1024, qPrintable(QStringLiteral("peak memory grew by %1 KiB").arg(growth)));

        QCOMPARE(boxes.errorKinds, QStringList{"EInvalidGraphic"});
        QCOMPARE(boxes.messages, QStringList{});
        QCOMPARE(int(a.GameObjects().size()), 1);
        QVERIFY(!a.GameObjects().front().Image->HasPicture());

        const QStringList kept = dir.logMessages();
        QVERIFY(restorePictures());
        platform::RunHandler([&] { a.StartLevel(2); });
        QCOMPARE(boxes.errors.size(), 1);
        checkWholeDeal(game, dir, kept, 2);
    }

    // --- The log ----------------------------------------------------------

    void logFaultAtStart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cause");
        QTest::newRow("working folder not writable") << "lockedfolder" << "Permission denied";
        QTest::newRow("read-only log of an earlier run") << "readonly" << "Permission denied";
        QTest::newRow("log is a folder") << "folder" << "Is a directory";
        QTest::newRow("log links to a full disk") << "full" << "No space left on device";
        QTest::newRow("log links into a missing folder") << "nowhere" << "No such file or directory";
    }

    // A log that cannot be written at start-up is reported by the error box
    // as a file error; nothing is dealt, the window stays, and once the log
    // can be written the game deals and logs, after any lines kept.
    void logFaultAtStart()
    {
        QFETCH(QString, kind);
        QFETCH(QString, cause);
        WorkDir dir;
        ObeyFilePermissions obey;
        if (LogFault::needsPermissions(kind) && !ObeyFilePermissions::hold()) {
            if (geteuid() == 0)
                QSKIP("root here ignores file permissions and cannot be made to obey them");
            QFAIL("file permissions do not hold");
        }
        QStringList kept;
        if (kind == "readonly") {
            QVERIFY(writeAll(dir.file("debug.txt"), "9:59:59: earlier run\r\n"));
            kept << "earlier run";
        }
        LogFault fault(dir, kind);
        QVERIFY(fault.apply());
        Boxes boxes;
        Game game(5);
        auto a = game.access();
        game.show();

        QCOMPARE(boxes.errorKinds, QStringList{"EInOutError"});
        const QString error = boxes.errors.first();
        QVERIFY2(error.contains("\"debug.txt\"") && error.contains(cause), qPrintable(error));
        QCOMPARE(boxes.messages, QStringList{});
        QVERIFY(a.GameObjects().empty());
        QCOMPARE(a.LevelNum(), 0);
        QVERIFY(game.form->isVisible());

        // Still unwritable: the next try is reported the same way.
        platform::RunHandler([&] { a.StartLevel(1); });
        QCOMPARE(boxes.errorKinds, (QStringList{"EInOutError", "EInOutError"}));
        QVERIFY2(boxes.errors.last().contains("\"debug.txt\"") && boxes.errors.last().contains(cause),
                 qPrintable(boxes.errors.last()));
        QVERIFY(a.GameObjects().empty());
        QCOMPARE(a.LevelNum(), 0);

        fault.clear();
        QCOMPARE(dir.logMessages(), kept);
        platform::RunHandler([&] { a.StartLevel(1); });
        QCOMPARE(boxes.errors.size(), 2);
        QCOMPARE(boxes.messages, QStringList{});
        checkWholeDeal(game, dir, kept, 1);
    }

    void logFaultDuringPlay_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cause"); // empty: the log can be written
        QTest::addColumn<bool>("keeps");    // the lines before stay in the file
        QTest::newRow("read-only log") << "readonly" << "Permission denied" << true;
        QTest::newRow("log is a folder") << "folder" << "Is a directory" << true;
        QTest::newRow("log links to a full disk") << "full" << "No space left on device" << true;
        QTest::newRow("log links into a missing folder") << "nowhere" << "No such file or directory"
                                                         << true;
        QTest::newRow("working folder not writable, log deleted")
            << "lockedfolder deleted" << "Permission denied" << false;
        QTest::newRow("working folder not writable") << "lockedfolder" << "" << true;
        QTest::newRow("log deleted between two deals") << "deleted" << "" << false;
        QTest::newRow("log held open and locked by another program") << "held" << "" << true;
    }

    // The log fails between two deals; the child completes the board. The
    // failed line is reported by the error box as a file error naming the
    // log and the cause, the lines before stay, the user can go on, and
    // once the log can be written the next deal and its lines follow.
    void logFaultDuringPlay()
    {
        QFETCH(QString, kind);
        QFETCH(QString, cause);
        QFETCH(bool, keeps);
        WorkDir dir;
        ObeyFilePermissions obey;
        if (LogFault::needsPermissions(kind) && !ObeyFilePermissions::hold()) {
            if (geteuid() == 0)
                QSKIP("root here ignores file permissions and cannot be made to obey them");
            QFAIL("file permissions do not hold");
        }
        LogFault fault(dir, kind);
        Boxes boxes;
        Game game(23);
        auto a = game.access();
        game.show();
        QCOMPARE(a.LevelNum(), 1);
        QCOMPARE(int(a.GameObjects().size()), ItemsInMenuCount);
        const QStringList before = dir.logMessages();
        QCOMPARE(before.value(0), QStringLiteral("StartLevel 1"));

        QVERIFY(fault.apply());
        sortBoard(*game.form, true); // the verdict then deals level 2
        QCOMPARE(boxes.messages, QStringList{});
        const QStringList kept = keeps ? before : QStringList{};

        if (cause.isEmpty()) {
            QCOMPARE(boxes.errors, QStringList{});
            fault.clear();
            checkWholeDeal(game, dir, kept, 2);
            return;
        }

        QCOMPARE(boxes.errorKinds, QStringList{"EInOutError"});
        const QString error = boxes.errors.first();
        QVERIFY2(error.contains("\"debug.txt\"") && error.contains(cause), qPrintable(error));
        // The handler ended at the level's first line: the feedback was
        // over, nothing was dealt, the full board stays.
        QCOMPARE(a.LevelNum(), 1);
        QCOMPARE(a.ItemsInGrids(), ItemsInMenuCount);
        QVERIFY(!a.MessagePanel()->isVisible());
        QCOMPARE(a.Memo1()->Text(), QString());
        if (kind == "readonly")
            QCOMPARE(dir.logMessages(), before);

        // The user goes on; a deal while the log is still unwritable is
        // reported the same way and changes nothing.
        platform::RunHandler([&] { a.StartLevel(3); });
        QCOMPARE(boxes.errors, (QStringList{error, error}));
        QCOMPARE(a.LevelNum(), 1);
        QCOMPARE(a.ItemsInGrids(), ItemsInMenuCount);

        fault.clear();
        platform::RunHandler([&] { a.StartLevel(2); });
        QCOMPARE(boxes.errors.size(), 2);
        QCOMPARE(boxes.messages, QStringList{});
        checkWholeDeal(game, dir, kept, 2);
    }
};

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
