// bench_longplay: the resident memory of the game over a long play.
//
//   bench_longplay [--deals N] [--sound MODULE] [--every K] [--wrong K] [--pause MS]
//                  [--exit-holding] [--smaps DIR] [--settle MS]
//
// Plays N deals (default 200) in the real main window: every board is
// sorted with the tests' sortBoard (a press, two moves and a release per
// picture, through the window), every K-th board wrongly (default 5; 0 for
// none), with the feedback pause shortened to MS (default 1 ms) through
// TForm1::FeedbackPause. After deal 1, 10, 30, 50, 100, 150 and 200 (and
// every K-th deal with --every K, and after the last) it prints VmRSS and VmHWM from
// /proc/self/status and the heap in use and held by malloc (mallinfo2), once
// the events have settled.
//
// Without --sound the settings say muted, so no sound module, no Qt
// Multimedia and no sound thread is loaded. With --sound the settings say
// unmuted and the given module (trimbola-sound.so) is loaded at the first
// sound; bench/longplay.sh runs it with a private PulseAudio server with a
// null sink (PULSE_SERVER), so the sounds and phrases are really played.
//
// The working directory is a fresh one holding a copy of images/, the
// settings folder (XDG_CONFIG_HOME) an empty one of its own; the platform
// is QT_QPA_PLATFORM's, offscreen when it is unset. The seed is fixed, so
// every run plays the same deals. The fixtures are the tests' own, from
// tests/testsupport.h.
#include "testsupport.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

int g_deals = 200;
int g_every = 0;
int g_wrongEvery = 5;
int g_pause = 1;
int g_settleMs = -1; // how long to let the sound thread finish before a report
bool g_exitHolding = false;
QString g_smapsDir;
QString g_module;

long statusKb(const char *field, const char *file = "/proc/self/status")
{
    QFile f(QString::fromLatin1(file));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

bool loaded(const char *name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Lets what is pending run: posted events, deferred deletes, paints, and
// the sound thread's work of the last deal.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QTest::qWait(g_settleMs >= 0 ? g_settleMs / 3 : g_module.isEmpty() ? 5 : 100);
    }
}

// malloc's figures over all its arenas (mallinfo2 gives the main arena
// only): what it holds from the system and what of it is free, from
// malloc_info's totals.
struct Arenas
{
    long long held = -1;
    long long free = -1;
};

Arenas allArenas()
{
    char *text = nullptr;
    size_t size = 0;
    FILE *f = open_memstream(&text, &size);
    if (!f)
        return {};
    malloc_info(0, f);
    std::fclose(f);
    const QByteArray xml(text, qsizetype(size));
    std::free(text);
    // The totals follow the last </heap>.
    const QByteArray tail = xml.mid(xml.lastIndexOf("</heap>"));
    const auto attribute = [&](const char *tag) -> long long {
        const qsizetype at = tail.indexOf(tag);
        if (at < 0)
            return 0;
        const qsizetype from = tail.indexOf("size=\"", at) + 6;
        return tail.mid(from, tail.indexOf('"', from) - from).toLongLong();
    };
    Arenas a;
    a.held = attribute("<system type=\"current\"");
    a.free = attribute("<total type=\"fast\"") + attribute("<total type=\"rest\"");
    return a;
}

void report(int deal)
{
    if (!g_smapsDir.isEmpty()) {
        QFile in(QStringLiteral("/proc/self/smaps"));
        QFile out(QStringLiteral("%1/smaps-%2-%3.txt")
                      .arg(g_smapsDir, g_module.isEmpty() ? QStringLiteral("muted") : QStringLiteral("sound"))
                      .arg(deal, 3, 10, QLatin1Char('0')));
        if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
            out.write(in.readAll());
    }
    const struct mallinfo2 m = mallinfo2();
    const Arenas all = allArenas();
    // smaps_rollup counts the pages themselves; VmRSS is the kernel's
    // running count, which may lag by a few pages per CPU.
    const char *rollup = "/proc/self/smaps_rollup";
    std::printf("deal %4d  VmRSS %7ld kB  VmHWM %7ld kB  heap-in-use %9zu B  heap-held %9zu B"
                "  all-arenas-in-use %9lld B  all-arenas-held %9lld B  mmapped %8zu B"
                "  Rss %7ld kB  anon %7ld kB  shmem %6ld kB  threads %d%s\n",
                deal, statusKb("VmRSS"), statusKb("VmHWM"), m.uordblks, m.arena,
                all.held - all.free, all.held, m.hblkhd, statusKb("Rss", rollup),
                statusKb("Anonymous", rollup), statusKb("Pss_Shmem", rollup),
                threadCount(), loaded("libQt6Multimedia") ? "  (Qt Multimedia loaded)" : "");
    std::fflush(stdout);
}

} // namespace

class LongPlay : public QObject
{
    Q_OBJECT

private slots:
    void play()
    {
        ConfigHome home;
        if (g_module.isEmpty()) {
            home.write("[Sound]\nMuted=true\n");
        } else {
            platform::SetSoundModulePath(g_module);
        }
        settings::Program().Reload();
        WorkDir dir;
        BoxCatcher boxes;
        TForm1::FeedbackPause = g_pause;
        {
            Game game(1);
            auto a = game.access();
            game.show();
            const std::set<int> marks{1, 10, 30, 50, 100, 150, 200};
            settle();
            report(1);
            for (int deal = 2; deal <= g_deals; ++deal) {
                const bool correct = g_wrongEvery == 0 || (deal - 1) % g_wrongEvery != 0;
                sortBoard(*game.form, correct);
                if (QTest::currentTestFailed())
                    return;
                // The last deal is always reported, so the sounds have
                // settled before the module is let go.
                if (marks.count(deal) || deal == g_deals || (g_every > 0 && deal % g_every == 0)) {
                    settle();
                    report(deal);
                }
            }
            QVERIFY2(boxes.messages.isEmpty() && boxes.errors.isEmpty(),
                     qPrintable((boxes.errors + boxes.messages).join(QStringLiteral(" | "))));
            std::printf("level at the end %d\n", a.LevelNum());
            std::fflush(stdout);
            if (g_exitHolding)
                std::_Exit(0);
        }
        if (!g_module.isEmpty())
            platform::SetSoundModulePath(QString()); // the module lets go, the thread ends
        TForm1::FeedbackPause = FeedbackPauseMs;
    }
};

int main(int argc, char *argv[])
{
    int qtArgc = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--deals" && i + 1 < argc) {
            g_deals = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--every" && i + 1 < argc) {
            g_every = std::atoi(argv[++i]);
        } else if (arg == "--wrong" && i + 1 < argc) {
            g_wrongEvery = std::atoi(argv[++i]);
        } else if (arg == "--smaps" && i + 1 < argc) {
            g_smapsDir = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == "--settle" && i + 1 < argc) {
            g_settleMs = std::max(0, std::atoi(argv[++i]));
        } else if (arg == "--exit-holding") {
            g_exitHolding = true;
        } else if (arg == "--pause" && i + 1 < argc) {
            g_pause = std::max(0, std::atoi(argv[++i]));
        } else if (arg == "--sound" && i + 1 < argc) {
            g_module = QString::fromLocal8Bit(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--deals N] [--sound MODULE] [--every K] [--wrong K] [--pause MS] [--exit-holding] [--smaps DIR] [--settle MS]\n",
                         argv[0]);
            return 2;
        }
    }
    platform::KeepLargeBlocksOffTheHeap(); // as main() does
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("trimbola"));
    QGuiApplication::setDesktopFileName(QStringLiteral("trimbola"));
    LongPlay play;
    // Only the figures and failures: Qt Test's own lines go to stderr.
    const char *testArgs[] = {argv[0], "-silent"};
    return QTest::qExec(&play, 2, const_cast<char **>(testArgs));
}

#include "bench_longplay.moc"
