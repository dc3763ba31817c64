// bench_ops: performs one operation of the game in isolation, for counting
// its instructions under callgrind or timing it with the wall clock.
//
//   bench_ops OP          one operation; the instructions of the operation
//                         alone are counted when run under
//                         valgrind --tool=callgrind --instr-atstart=no
//   bench_ops --wall [N]  wall time of every operation (N repetitions)
//   bench_ops --regions   what a drag move and a drop repaint
//   bench_ops --list      the operations
//
// The working directory must hold images/ (the game reads ./images and
// writes ./debug.txt there). Runs on the platform named by QT_QPA_PLATFORM,
// offscreen when it is unset. The game's seed is fixed, so every run deals
// the same pictures. The fixtures (the friend that reaches the main window's
// state, the boxes' catcher, the seeding, the cells' centres) are the tests'
// own, from tests/testsupport.h.
#include "barewindow.h"
#include "testsupport.h"

#include "longtime.h"
#include "question.h"
#include "ucorner.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPaintEvent>
#include <QProcess>
#include <QPushButton>
#include <QWindow>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define RUNNING_ON_VALGRIND 0
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The measured stretch: callgrind instruments (and so counts) only between
// begin() and end(); the wall clock is read at both ends.
struct Meter
{
    // One set of figures serves the whole process, so end() measures from the latest begin().
    static inline Clock::time_point started;
    // Stays at -1 until a stretch has ended.
    static inline std::int64_t lastNs = -1;
    // Tells runOp whether a stretch was left open, in which case lastNs would not belong to the
    // operation.
    static inline bool running = false;

    static void begin()
    {
        running = true;
        CALLGRIND_START_INSTRUMENTATION;
        // The clock is read after instrumentation goes on, and end() reads it before
        // instrumentation goes off, so the cost of switching stays out of the wall time.
        started = Clock::now();
    }
    static void end()
    {
        const auto stopped = Clock::now();
        CALLGRIND_STOP_INSTRUMENTATION;
        running = false;
        lastNs = std::chrono::duration_cast<std::chrono::nanoseconds>(stopped - started).count();
    }
};

// The main window with a hook around its own painting: FormPaint alone can
// be measured inside a whole-window repaint.
class BenchForm : public TForm1
{
public:
    // A request for one measurement: the next paint clears it. Set it again before each repaint to
    // be measured.
    bool measureFormPaint = false;
    // Negative until a paint has been measured, which is how runOp notices that the hook did not
    // run.
    std::int64_t formPaintNs = -1;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (!measureFormPaint) {
            TForm1::paintEvent(event);
            return;
        }
        // Cleared before painting, so that later paints take the plain path and leave the figure
        // alone.
        measureFormPaint = false;
        Meter::begin();
        TForm1::paintEvent(event);
        Meter::end();
        formPaintNs = Meter::lastNs;
    }
};

// Calls back once a window has painted a frame and shown it: after the
// paint pass in which the window itself got a paint event (its children
// are painted and the frame flushed in the same pass) has returned.
class FrameWatcher : public QObject
{
public:
    FrameWatcher(QWidget *target, std::function<void()> onFrame)
        : m_target(target)
        , m_onFrame(std::move(onFrame))
    {
        target->installEventFilter(this);
    }
    void arm() { m_armed = true; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // An event filter runs before the widget handles the event, so at this point nothing is
        // painted yet. The posted event is delivered after the paint pass has returned to the
        // event loop. m_posted folds several paints in one pass into one check.
        if (watched == m_target && event->type() == QEvent::Paint && m_armed && !m_posted) {
            m_posted = true;
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        }
        return false;
    }
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        // Reset even when the window turns out not to be exposed: the watcher then stays armed and
        // the next paint posts a new check.
        m_posted = false;
        QWindow *window = m_target->windowHandle();
        if (m_armed && window && window->isExposed()) {
            // Disarmed before the callback, which may close the window or run further events, so
            // one arming gives one call.
            m_armed = false;
            m_onFrame();
        }
        return true;
    }

private:
    QWidget *m_target;
    std::function<void()> m_onFrame;
    bool m_armed = true;
    bool m_posted = false;
};

// Answers the corner's question and closes the corner, each at its first
// frame: the question's opening, or the corner's from the right digit, is
// measured.
class CornerFrames : public QObject
{
public:
    enum class Measured { Question, Corner };
    explicit CornerFrames(Measured measured)
        : m_measured(measured)
    {
        // The caller has no pointer to the question or the corner before they open, so the filter
        // sits on the whole application and recognises the two windows by type when they are
        // shown.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (auto *question = qobject_cast<TAdultQuestion *>(watched)) {
            // The Show event comes before the first paint, and a new watcher starts armed, so it
            // catches the first frame. Showing the window again replaces the watcher.
            m_watch = std::make_unique<FrameWatcher>(question, [this, question] {
                // When the question is measured, the stretch begun in openCorner ends here. When
                // the corner is measured, it begins here, just before the click on the right
                // digit, and ends at the corner's first frame. Both windows are opened and closed
                // either way.
                if (m_measured == Measured::Question)
                    Meter::end();
                else
                    Meter::begin();
                question->Button(question->Digit())->click();
            });
        } else if (auto *corner = qobject_cast<TCornerForm *>(watched)) {
            m_cornerWatch = std::make_unique<FrameWatcher>(corner, [corner, this] {
                if (m_measured == Measured::Corner)
                    Meter::end();
                corner->reject();
            });
        }
        return false;
    }

private:
    Measured m_measured;
    std::unique_ptr<FrameWatcher> m_watch;
    std::unique_ptr<FrameWatcher> m_cornerWatch;
};

// Handles everything pending, paints included.
void settle()
{
    // Widget updates are posted, not painted at once. Calling this inside a measured stretch
    // brings the repaint into the figure; calling it before the stretch keeps leftover work out.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Counts occurrences of the text, so two on one line count as two. A log that cannot be opened
// gives 0.
int countLogLines(const char *containing)
{
    QFile f(QStringLiteral("debug.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return int(f.readAll().count(containing));
}

// Keep the words "wall ns " in the start-up notes: runWall starts this program again and finds the
// figure in its standard output by them.
void note(const std::string &text)
{
    std::printf("note: %s\n", text.c_str());
    std::fflush(stdout);
}

// Ends the process without unwinding, so the destructors of local objects, Session's among them,
// do not run. The exit code 1 is what tells runWall that a start-up run failed.
[[noreturn]] void fail(const std::string &text)
{
    std::fprintf(stderr, "bench_ops: %s\n", text.c_str());
    std::exit(1);
}

long regionArea(const QRegion &region)
{
    // The rectangles of a QRegion do not overlap, so their areas can simply be added.
    long area = 0;
    for (const QRect &r : region)
        area += long(r.width()) * r.height();
    return area;
}

// Gives size, then position: a picture 60 wide and 40 high at (10, 380) reads "60x40+10+380".
std::string rectText(const QRect &r)
{
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x())
        + "+" + std::to_string(r.y());
}

// The game as shell/main.cpp starts it, with the main window shown and its
// first frame painted.
class Session
{
public:
    // QApplication keeps the reference to argc, so the caller's variable must outlive the session;
    // main() passes a local of its own.
    Session(int &argc, char **argv, bool measureStartup)
    {
        if (measureStartup)
            Meter::begin();
        platform::KeepLargeBlocksOffTheHeap();
        app = std::make_unique<QApplication>(argc, argv);
        QApplication::setApplicationName(QStringLiteral("trimbola"));
        QGuiApplication::setDesktopFileName(QStringLiteral("trimbola"));
        platform::ReloadLongTimeSettings();
        // The seed has to be set before the windows are made: TAboutForm's constructor already
        // calls platform::Randomize() through FormCreate.
        platform::SetRandomizeSeed(1);
        form = std::make_unique<BenchForm>();
        Form1 = form.get();
        about = std::make_unique<TAboutForm>();
        AboutForm = about.get();

        QEventLoop loop;
        // The watcher is in place before the window is shown, so the first paint cannot slip past
        // it. Its callback stops the clock and then quits the loop, which is what lets the
        // constructor go on.
        FrameWatcher watcher(form.get(), [&] {
            if (measureStartup)
                Meter::end();
            loop.quit();
        });
        form->ShowAsChosen(); // as main() shows it
        loop.exec();
        if (measureStartup)
            startupNs = Meter::lastNs;
    }
    ~Session()
    {
        // Any box the game raised during the session turns the run into a failure, even when its
        // figures are already printed.
        if (!boxes.errors.isEmpty() || !boxes.messages.isEmpty())
            fail("the game reported: " + (boxes.errors + boxes.messages).join(QStringLiteral(" | ")).toStdString());
        // Each global pointer is cleared before its window is deleted, so code running during the
        // deletion does not find a dying window through it.
        AboutForm = nullptr;
        about.reset();
        Form1 = nullptr;
        form.reset();
    }

    TForm1TestAccess access() { return TForm1TestAccess(*form); }
    TImage *picture(int i) { return access().GameObjects().at(size_t(i)).Image; }

    // Presses the left button on a picture, at its centre.
    void press(TImage *img)
    {
        // Calls the handler directly, so the delivery of a mouse event is not part of what is
        // measured. The check stops the run if the press was refused, since the moves after it
        // would then measure nothing useful.
        form->Image1MouseDown(img, Qt::LeftButton, {}, img->Width() / 2, img->Height() / 2);
        if (!access().MPressed())
            fail("the picture did not take the press");
    }
    // Moves a pressed picture by (dx, dy) as Image1MouseMove sees it.
    void moveBy(TImage *img, int dx, int dy)
    {
        auto a = access();
        // The position is the pressed point plus the wanted shift. With MPX() 30 and MPY() 20, a
        // move by (+6,-4) is passed as (36, 16).
        form->Image1MouseMove(img, {Qt::LeftButton}, a.MPX() + dx, a.MPY() + dy);
    }
    // Presses a picture and drags its centre to `target`, still held.
    void holdOver(TImage *img, QPoint target)
    {
        press(img);
        // The shift is target minus centre: from (40, 400) to (580, 120) the picture is moved by
        // (+540, -280) in one step.
        const QPoint centre = img->BoundsRect().center();
        moveBy(img, target.x() - centre.x(), target.y() - centre.y());
    }
    void release(TImage *img)
    {
        auto a = access();
        // The released button is no longer among the pressed ones, as in a real Qt release event.
        // Passing the pressed point itself adds no further movement.
        form->Image1MouseUp(img, Qt::LeftButton, {Qt::NoButton}, a.MPX(), a.MPY());
    }
    // Opens the About window and closes it after its first frame; the
    // opening is measured when `measure` is set.
    void openAbout(bool measure)
    {
        // The watcher is a local, so this relies on Label2Click returning after the window has
        // closed. The clock stops before reject(), which keeps the closing out of the figure.
        FrameWatcher watcher(about.get(), [&] {
            if (measure)
                Meter::end();
            about->reject();
        });
        if (measure)
            Meter::begin();
        form->Label2Click();
    }

    // Opens the question and the corner, each closed after its first frame;
    // the question's opening or the corner's is measured.
    void openCorner(CornerFrames::Measured measured)
    {
        // The filter must exist before OpenCorner shows the question, and must last until both
        // windows are closed. For the corner's figure, the stretch is begun by the filter and not
        // here.
        CornerFrames frames(measured);
        if (measured == CornerFrames::Measured::Question)
            Meter::begin();
        form->OpenCorner();
    }

    BoxCatcher boxes;
    // Members are destroyed in reverse order, so the application, declared before the windows,
    // outlives them.
    std::unique_ptr<QApplication> app;
    std::unique_ptr<BenchForm> form;
    std::unique_ptr<TAboutForm> about;
    std::int64_t startupNs = -1;
};

// The reference window, started the same way.
struct BareSession
{
    BareSession(int &argc, char **argv)
    {
        // The stretch covers the same span as Session's: from before QApplication is made until
        // the first frame is shown, so the two start-up figures can be compared.
        Meter::begin();
        QApplication app(argc, argv);
        BareWindow window;
        QEventLoop loop;
        FrameWatcher watcher(&window, [&] {
            Meter::end();
            loop.quit();
        });
        window.show();
        loop.exec();
        startupNs = Meter::lastNs;
    }
    std::int64_t startupNs = -1;
};

constexpr int MoveDX = 6;
constexpr int MoveDY = -4;

struct OpInfo
{
    const char *name;
    const char *what;
};

// main() accepts the names listed here, and runOp needs a branch for each. runOp also matches by
// prefix and ending: "formpaint" and "drag-move" choose a branch, and "3grids" switches to level
// 3, so a new name must not fall into a branch by accident.
const std::vector<OpInfo> Ops = {
    {"startup", "start-up: QApplication, both windows, first deal, until the first frame is shown"},
    {"startup-bare", "start-up of the bare reference window until its first frame"},
    {"deal", "one deal: StartLevel(1) with its picture loads and the repaint"},
    {"formpaint-2grids", "FormPaint alone, two grids of three columns (level 1)"},
    {"formpaint-3grids", "FormPaint alone, three grids of two columns (level 3)"},
    {"repaint-2grids", "whole-window repaint(), two grids with six pictures"},
    {"repaint-3grids", "whole-window repaint(), three grids with six pictures"},
    {"drag-move", "one drag move: Image1MouseMove by (+6,-4) and the repaint it causes"},
    {"drag-move-x10", "ten drag moves by (+6,-4), each with its repaint"},
    {"drag-move-event", "one drag move delivered as a mouse event to the window, with its repaint"},
    {"drag-move-onestep", "the same move done with one move() call, with its repaint"},
    {"drop", "one drop into a free cell: Image1MouseUp and the repaint"},
    {"about-1", "first opening of the About window until its first frame"},
    {"about-2", "second opening of the About window until its first frame"},
    {"question-1", "first opening of the grown-ups' question until its first frame"},
    {"corner-1", "first opening of the grown-ups' corner, from the right digit to its first frame"},
    {"corner-2", "second opening of the corner, from the right digit to its first frame"},
};

int runOp(const std::string &op, int &argc, char **argv)
{
    if (op == "startup") {
        Session s(argc, argv, true);
        note("main-to-frame wall ns " + std::to_string(s.startupNs)
             + ", deal picture loads " + std::to_string(countLogLines("Adding Object")));
        return 0;
    }
    if (op == "startup-bare") {
        BareSession s(argc, argv);
        note("main-to-frame wall ns " + std::to_string(s.startupNs));
        return 0;
    }

    // The start-up operations have returned by now, because they make their own QApplication and a
    // process can hold one at a time. For the rest, the start-up here is not measured.
    Session s(argc, argv, false);
    auto a = s.access();
    if (op == "deal") {
        // Entries already in the log are subtracted, so the note counts this deal alone.
        const int before = countLogLines("Adding Object");
        Meter::begin();
        a.StartLevel(1);
        settle();
        Meter::end();
        note("picture loads in the deal: " + std::to_string(countLogLines("Adding Object") - before));
    } else if (op == "formpaint-2grids" || op == "formpaint-3grids" || op == "repaint-2grids"
               || op == "repaint-3grids") {
        if (op.ends_with("3grids")) {
            a.StartLevel(3);
            settle();
        }
        note("grids " + std::to_string(a.GridsCount()) + " of " + std::to_string(a.GridColsNum())
             + " columns");
        if (op.starts_with("formpaint")) {
            // Here the stretch is opened and closed by BenchForm::paintEvent, around the window's
            // own painting, and not around repaint().
            s.form->measureFormPaint = true;
            s.form->repaint();
            if (s.form->formPaintNs < 0)
                fail("FormPaint did not run");
        } else {
            // repaint() paints before it returns, so no settle() is needed inside the stretch.
            Meter::begin();
            s.form->repaint();
            Meter::end();
        }
    } else if (op.starts_with("drag-move")) {
        TImage *img = s.picture(0);
        const bool viaEvent = op == "drag-move-event";
        QWindow *window = s.form->windowHandle();
        QPoint pointer = img->BoundsRect().center();
        if (viaEvent)
            QTest::mousePress(window, Qt::LeftButton, {}, pointer);
        else
            s.press(img);
        const auto step = [&] {
            if (viaEvent) {
                // Mouse events carry absolute window positions, so the pointer is carried along
                // from step to step; moveBy takes a shift instead.
                pointer += QPoint(MoveDX, MoveDY);
                QTest::mouseMove(window, pointer);
            } else if (op == "drag-move-onestep") {
                // Moves the picture without the game's mouse handler, to compare with the
                // handler's way of doing the same move.
                img->SetPosition(img->Left() + MoveDX, img->Top() + MoveDY);
            } else {
                s.moveBy(img, MoveDX, MoveDY);
            }
            settle();
        };
        // Two steps outside the stretch take up the one-off work of the first moves. The start
        // position is read after them.
        for (int i = 0; i < 2; ++i)
            step(); // warm-up
        const QPoint from = img->BoundsRect().topLeft();
        const int moves = op == "drag-move-x10" ? 10 : 1;
        Meter::begin();
        for (int i = 0; i < moves; ++i)
            step();
        Meter::end();
        const QPoint by = img->BoundsRect().topLeft() - from;
        // Confirms that the moves really happened before their figure is reported: ten moves by
        // (+6,-4) must add up to (+60,-40).
        if (by != QPoint(MoveDX * moves, MoveDY * moves))
            fail("the picture moved by " + std::to_string(by.x()) + "," + std::to_string(by.y()));
        note("moves " + std::to_string(moves));
    } else if (op == "drop") {
        TImage *img = s.picture(0);
        // Held 7 to the right of the cell's centre and 5 below it, so the drop includes the snap
        // to the middle.
        s.holdOver(img, cellCentre(a, 1, 0, 0) + QPoint(7, 5));
        settle();
        Meter::begin();
        s.release(img);
        settle();
        Meter::end();
        if (a.Grids().Cell(1, 0, 0) != img->Tag)
            fail("the picture did not land in cell 1/0/0");
        note("dropped into grid 1, column 0, row 0 at " + rectText(img->BoundsRect()));
    } else if (op == "about-1") {
        s.openAbout(true);
    } else if (op == "about-2") {
        // The first opening builds the controls in TAboutForm::ensureBuilt, so it is done
        // unmeasured and the second shows the cost of opening a window already built.
        s.openAbout(false);
        s.openAbout(true);
    } else if (op == "question-1") {
        s.openCorner(CornerFrames::Measured::Question);
    } else if (op == "corner-1") {
        s.openCorner(CornerFrames::Measured::Corner);
    } else if (op == "corner-2") {
        // Measures the question but opens the corner too, which makes the next opening of the
        // corner the second. The figure kept in Meter::lastNs is then overwritten by the corner's.
        s.openCorner(CornerFrames::Measured::Question);
        s.openCorner(CornerFrames::Measured::Corner);
    } else {
        fail("unknown operation: " + op);
    }
    // A stretch still open means that the awaited frame did not come.
    if (Meter::running)
        fail("the measured stretch did not end");
    note("wall ns " + std::to_string(op.starts_with("formpaint") ? s.form->formPaintNs : Meter::lastNs));
    return 0;
}

// --- wall clock ---------------------------------------------------------------

struct Stats
{
    std::vector<double> us;
    void add(std::int64_t ns) { us.push_back(double(ns) / 1000.0); }
    std::string text() const
    {
        if (us.empty())
            return "-";
        // Sorts a copy, so the samples stay in the order they were taken. The median of {3, 1, 2}
        // is 2; of {4, 1, 3, 2} it is the mean of the middle two, 2.5.
        std::vector<double> v = us;
        std::sort(v.begin(), v.end());
        const double median = v.size() % 2 ? v[v.size() / 2]
                                           : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, "%10.1f %10.1f %10.1f %4zu", median, v.front(),
                      v.back(), v.size());
        return buffer;
    }
};

int runWall(int reps, int &argc, char **argv)
{
    std::map<std::string, Stats> stats;
    std::vector<std::string> order;
    // The map sorts by name, so the order of first recording is kept apart for the printed table.
    const auto record = [&](const std::string &name, std::int64_t ns) {
        if (!stats.count(name))
            order.push_back(name);
        stats[name].add(ns);
    };

    // Start-up: one per process, in fresh processes of this program.
    const QString self = QString::fromLocal8Bit(argv[0]);
    // Limited to 9 runs of each program, whatever the repetitions asked for, since each run starts
    // a whole process.
    for (int i = 0; i < std::min(reps, 9); ++i) {
        for (const char *op : {"startup", "startup-bare"}) {
            QProcess p;
            p.start(self, {QString::fromLatin1(op)});
            if (!p.waitForFinished(60000) || p.exitCode() != 0)
                fail(std::string("the ") + op + " run failed");
            const QString out = QString::fromUtf8(p.readAllStandardOutput());
            const qsizetype at = out.indexOf(QStringLiteral("wall ns "));
            // Skips the 8 characters of "wall ns " and reads up to a comma: "wall ns 812345, deal
            // picture loads 6" gives 812345. The bare window's note has no comma, so the rest of
            // the output is taken and trimmed.
            record(std::string(op) + " (main to frame)",
                   out.mid(at + 8).section(QLatin1Char(','), 0, 0).trimmed().toLongLong());
        }
    }

    Session s(argc, argv, false);
    auto a = s.access();
    for (int i = 0; i < reps; ++i) {
        Meter::begin();
        a.StartLevel(1);
        settle();
        Meter::end();
        record("deal", Meter::lastNs);
    }
    for (int level : {1, 3}) {
        a.StartLevel(level);
        settle();
        const std::string layout = level == 1 ? "2grids" : "3grids";
        for (int i = 0; i < reps; ++i) {
            s.form->measureFormPaint = true;
            Meter::begin();
            s.form->repaint();
            Meter::end();
            record("repaint-" + layout, Meter::lastNs);
            record("formpaint-" + layout, s.form->formPaintNs);
        }
    }
    a.StartLevel(1);
    settle();
    {
        TImage *img = s.picture(0);
        s.press(img);
        for (int i = 0; i < reps; ++i) {
            // The direction alternates, so the picture goes to and fro between two places and does
            // not wander off, however many repetitions there are.
            const int sign = i % 2 ? -1 : 1;
            Meter::begin();
            s.moveBy(img, sign * MoveDX, sign * MoveDY);
            settle();
            Meter::end();
            record("drag-move", Meter::lastNs);
        }
        for (int i = 0; i < reps; ++i) {
            const int sign = i % 2 ? -1 : 1;
            Meter::begin();
            img->SetPosition(img->Left() + sign * MoveDX, img->Top() + sign * MoveDY);
            settle();
            Meter::end();
            record("drag-move-onestep", Meter::lastNs);
        }
        s.release(img);
        settle();
    }
    for (int i = 0; i < reps; ++i) {
        // A drop leaves the picture in the cell, so each repetition needs a fresh deal. Dealing
        // and dragging stay outside the stretch.
        a.StartLevel(1);
        settle();
        TImage *img = s.picture(0);
        s.holdOver(img, cellCentre(a, 1, 0, 0));
        settle();
        Meter::begin();
        s.release(img);
        settle();
        Meter::end();
        record("drop", Meter::lastNs);
    }
    for (int i = 0; i < reps; ++i) {
        s.openAbout(true);
        // The first opening has its own row, because it also builds the window's controls.
        record(i == 0 ? "about-1" : "about-2+", Meter::lastNs);
    }
    for (int i = 0; i < reps; ++i) {
        s.openCorner(CornerFrames::Measured::Question);
        record(i == 0 ? "question-1" : "question-2+", Meter::lastNs);
        s.openCorner(CornerFrames::Measured::Corner);
        record(i == 0 ? "corner-1" : "corner-2+", Meter::lastNs);
    }

    std::printf("%-34s %10s %10s %10s %4s\n", "operation (wall, microseconds)", "median", "min",
                "max", "n");
    for (const std::string &name : order)
        std::printf("%-34s %s\n", name.c_str(), stats[name].text().c_str());
    return 0;
}

// --- repaint regions -----------------------------------------------------------

// Collects what every widget of one window paints, in window coordinates.
class PaintRecorder : public QObject
{
public:
    explicit PaintRecorder(QWidget *window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    void clear()
    {
        painted = QRegion();
        formRegion = QRegion();
        widgets.clear();
    }
    QRegion painted;
    QRegion formRegion;
    std::vector<std::string> widgets;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (w->window() != m_window)
            return false;
        // A paint event's region is in the widget's own coordinates. A picture at (10, 380) that
        // repaints its whole 60x60 area is recorded as 60x60 at (10, 380) in the window.
        const QRegion r = static_cast<QPaintEvent *>(event)->region().translated(
            w->mapTo(m_window, QPoint(0, 0)));
        // A union, so a spot painted by several widgets counts once. formRegion holds just what
        // the window itself was asked to paint.
        painted += r;
        if (w == m_window)
            formRegion += r;
        widgets.push_back(w->objectName().isEmpty() ? w->metaObject()->className()
                                                    : w->objectName().toStdString());
        return false;
    }

private:
    QWidget *m_window;
};

int runRegions(int &argc, char **argv)
{
    Session s(argc, argv, false);
    auto a = s.access();
    PaintRecorder rec(s.form.get());
    const long full = long(s.form->width()) * s.form->height();
    std::printf("window %dx%d = %ld pixels\n", s.form->width(), s.form->height(), full);
    std::printf("%-40s %8s %8s %8s %8s %8s %6s  %s\n", "step", "old+new", "painted", "FormPaint",
                "excess", "missing", "%win", "widgets painted");
    int excessTotal = 0;
    // What a step may repaint: the picture's old and new place, and the
    // soft fill of the cell that would take it where that changed.
    QRect fillBefore;
    const auto report = [&](const std::string &what, const QRect &before, const QRect &after,
                            bool counts) {
        QRegion expected = QRegion(before) + QRegion(after);
        // The cell's fill is expected to repaint only when the target cell changed; both the old
        // cell and the new one are then allowed for.
        if (a.DropTarget() != fillBefore)
            expected += QRegion(fillBefore) + QRegion(a.DropTarget());
        fillBefore = a.DropTarget();
        // Excess is what was painted outside the expected region, missing is what was expected and
        // not painted. A 60x60 picture moved by (+8,0) gives an expected area of 68x60, or 4080;
        // painting exactly that leaves both at 0.
        const long excess = regionArea(rec.painted - expected);
        const long missing = regionArea(expected - rec.painted);
        std::string names;
        for (const std::string &n : rec.widgets)
            names += (names.empty() ? "" : ",") + n;
        std::printf("%-40s %8ld %8ld %8ld %8ld %8ld %6.2f  %s\n", what.c_str(), regionArea(expected),
                    regionArea(rec.painted), regionArea(rec.formRegion), excess, missing,
                    100.0 * double(regionArea(rec.painted)) / double(full), names.c_str());
        std::fflush(stdout);
        // Only the moves through Image1MouseMove are counted, so the total printed at the end is
        // out of one pass over the moves.
        if (counts && excess > 0)
            ++excessTotal;
        rec.clear();
    };

    struct Move
    {
        const char *name;
        int dx, dy;
    };
    const Move moves[] = {
        {"right (+8,0)", 8, 0},
        {"up (0,-8)", 0, -8},
        {"diagonal (+6,-4)", 6, -4},
        {"diagonal (-5,-5)", -5, -5},
        {"fast diagonal (+60,-40)", 60, -40},
        {"jump (+150,-200)", 150, -200},
    };
    for (const bool oneStep : {false, true}) {
        seedGenerator(7); // both passes drag the same picture
        a.StartLevel(1);
        settle();
        TImage *img = s.picture(0);
        s.press(img);
        rec.clear();
        std::printf("dragged picture: %s\n", rectText(img->BoundsRect()).c_str());
        fillBefore = a.DropTarget();
        for (const Move &m : moves) {
            const QRect before = img->BoundsRect();
            if (oneStep)
                img->SetPosition(img->Left() + m.dx, img->Top() + m.dy);
            else
                s.moveBy(img, m.dx, m.dy);
            settle();
            report(std::string(oneStep ? "one move() " : "Image1MouseMove ") + m.name, before,
                   img->BoundsRect(), !oneStep);
        }
        s.release(img); // not over a cell: back to its place
        settle();
        rec.clear();
    }

    // A drop into a cell: the picture snaps to the cell's middle.
    seedGenerator(7);
    a.StartLevel(1);
    settle();
    TImage *img = s.picture(0);
    s.holdOver(img, cellCentre(a, 1, 0, 0) + QPoint(7, 5));
    settle();
    rec.clear();
    fillBefore = a.DropTarget();
    QRect before = img->BoundsRect();
    s.release(img);
    settle();
    report("drop into a cell (snap)", before, img->BoundsRect(), false);

    // A drop outside the grids: back to where the drag started.
    img = s.picture(1);
    s.press(img);
    // Taken before the drag and passed to report() as the place after the drop, so the expected
    // region is where the picture was let go plus where it started.
    const QRect home = img->BoundsRect();
    s.moveBy(img, 30, 150);
    settle();
    rec.clear();
    fillBefore = a.DropTarget();
    before = img->BoundsRect();
    s.release(img);
    settle();
    report("drop outside the grids (back home)", before, home, false);

    std::printf("drag moves painting outside old+new: %d of %zu\n", excessTotal, std::size(moves));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::string op = argc > 1 ? argv[1] : "--list";
    // The list needs no pictures, so it works from any folder.
    if (op != "--list" && !QFileInfo(QStringLiteral("images")).isDir())
        fail("no images/ folder in the working directory");
    int qtArgc = 1; // Qt sees the program name only
    if (op == "--list") {
        for (const OpInfo &o : Ops)
            std::printf("%-20s %s\n", o.name, o.what);
        return 0;
    }
    // A count below 1, or one that is not a number, becomes 1; without a count there are 31
    // repetitions.
    if (op == "--wall")
        return runWall(argc > 2 ? std::max(1, std::atoi(argv[2])) : 31, qtArgc, argv);
    if (op == "--regions")
        return runRegions(qtArgc, argv);
    // Checked before runOp, so a mistyped name is reported without starting Qt and the game.
    const bool known = std::any_of(Ops.begin(), Ops.end(), [&](const OpInfo &o) { return op == o.name; });
    if (!known)
        fail("unknown operation: " + op + " (see --list)");
    return runOp(op, qtArgc, argv);
}
