// Help for a child who is stuck, with the pauses shortened: the task said
// again after one pause of no input, a faded copy gliding into a cell after
// the next, each kind of input ending it and starting the count again, the
// board and the log left as they were, nothing while a feedback shows, three
// moves at most in a deal and what screen readers are told; the player's
// settings of the pause (off, 10, 15 or 30 s) and of the hand, followed at
// once.
#include "testsupport.h"

#include "stuckhelp.h"
#include "tfadedcopy.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QPointingDevice>

Q_DECLARE_METATYPE(TItemCoord)

namespace {

// The tests' clock: 15 s of the help's pauses take 600 ms.
constexpr int Second = 40;
constexpr int Delay = 15 * Second; // the default pause
constexpr int Glide = 400;
// The tests' clocks start a moment after the input that starts the help's
// count, so a step may come this much sooner by them.
constexpr int Late = 60;

// Counts the copy's showings and keeps the places it is shown at.
class CopyWatch : public QObject
{
public:
    explicit CopyWatch(QWidget *copy) : m_copy(copy) { copy->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        if (event->type() == QEvent::Show || event->type() == QEvent::Move)
            places << m_copy->pos();
        return false;
    }
    int shows = 0;
    QList<QPoint> places;

private:
    QWidget *m_copy;
};

enum class Input { Press, Move, Key, Touch };

} // namespace

Q_DECLARE_METATYPE(Input)

class TestStuckHelp : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ConfigHome> config;
    std::unique_ptr<WorkDir> dir;
    std::unique_ptr<BoxCatcher> boxes;
    std::unique_ptr<Game> game;
    QStringList said;

    void start(std::uint32_t seed = 17)
    {
        game.reset();
        game = std::make_unique<Game>(seed);
        game->show();
        game->form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(game->form.get()));
        // The first task, 300 ms after the showing, is not the help's.
        QTRY_VERIFY(said.contains(QStringLiteral("task_colour")));
        touch(Input::Move);
        said.clear();
    }
    QWindow *window() { return platform::InputWindow(game->form.get()); }
    TFadedCopy *copy() { return game->form->findChild<TFadedCopy *>(QStringLiteral("HintCopy")); }
    TStuckHelp *help() { return game->form->findChild<TStuckHelp *>(); }
    // A point of the board no picture lies on: the last cell of the last grid.
    QPoint emptySpot()
    {
        TForm1TestAccess a = game->access();
        return cellCentre(a, a.GridsCount(), a.GridColsNum() - 1, GridRowsNum - 1);
    }
    void touch(Input kind)
    {
        static QPointingDevice *screen = QTest::createTouchDevice();
        switch (kind) {
        case Input::Press:
            QTest::mouseClick(window(), Qt::LeftButton, {}, emptySpot());
            break;
        case Input::Move:
            QTest::mouseMove(window(), emptySpot() + QPoint(m_moves++ % 2, 0));
            break;
        case Input::Key:
            QTest::keyClick(window(), Qt::Key_Shift);
            break;
        case Input::Touch: {
            // The touch alone, without the press Qt would make of it.
            const bool synthesized =
                QCoreApplication::testAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents);
            QCoreApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, false);
            QTest::touchEvent(window(), screen).press(0, emptySpot(), window());
            QTest::touchEvent(window(), screen).release(0, emptySpot(), window());
            QCoreApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, synthesized);
            break;
        }
        }
    }
    int m_moves = 0;

private slots:
    void init()
    {
        TStuckHelp::Second = Second;
        TStuckHelp::Glide = Glide;
        said.clear();
        // Settings of the test's own: the defaults, until a test sets one.
        config = std::make_unique<ConfigHome>();
        platform::SetSpeechHook([this](const QString &phrase) { said << phrase; });
        dir = std::make_unique<WorkDir>();
        boxes = std::make_unique<BoxCatcher>();
    }
    void cleanup()
    {
        game.reset();
        platform::SetSpeechHook(nullptr);
        TStuckHelp::Second = 1000;
        TStuckHelp::Glide = HintGlideMs;
        TForm1::FeedbackPause = FeedbackPauseMs;
        boxes.reset();
        dir.reset();
        config.reset();
    }

    // The program waits 15 s, read through one function, and shows its move
    // over 2 s.
    void programDelays()
    {
        QCOMPARE(StuckHelpDelayMs, 15000);
        QCOMPARE(HintGlideMs, 2000);
        TStuckHelp::Second = 1000;
        QCOMPARE(StuckHelpDelay(), 15000);
        QVERIFY(StuckHelpHand());
    }

    // After one pause of no input the task is said again; the copy comes
    // only after the second.
    void taskAtTheFirstPauseMoveAtTheSecond()
    {
        start();
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(!said.isEmpty(), 5 * Delay);
        QVERIFY2(clock.elapsed() >= Delay - Late, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(said, QStringList{QStringLiteral("task_colour")});
        QVERIFY(!copy()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(copy()->isVisible(), 5 * Delay);
        QVERIFY2(clock.elapsed() >= 2 * Delay - Late, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(said, QStringList{QStringLiteral("task_colour")});
    }

    // The copy starts on the picture of the hint, glides to the centre of
    // its cell, fades and goes; the cells, the pictures and the log are as
    // they were.
    void theCopyGlidesAndTheBoardStays()
    {
        start();
        TForm1TestAccess a = game->access();
        const THint hint = a.GameState().Hint();
        QVERIFY(hint.Item >= 0);
        TImage *picture = a.GameObjects().at(size_t(hint.Item)).Image;
        const BoardState before = boardStateOf(a);
        const QStringList log = dir->logLines();
        CopyWatch watch(copy());
        QTRY_VERIFY_WITH_TIMEOUT(copy()->isVisible(), 5 * Delay);
        QCOMPARE(copy()->Source(), picture);
        QVERIFY(copy()->Opacity() > 0 && copy()->Opacity() < 1);
        QTRY_VERIFY_WITH_TIMEOUT(!copy()->isVisible(), 3 * Glide);
        QVERIFY(watch.places.size() > 3);
        QCOMPARE(watch.places.first(), picture->BoundsRect().topLeft());
        QCOMPARE(watch.places.last(),
                 board::CentredPosition(a.Layout(), hint.Cell, picture->BoundsRect().size()));
        QCOMPARE(boardStateOf(a), before);
        QCOMPARE(dir->logLines(), log);
        QCOMPARE(a.GameState().Hint(), hint);
    }

    // Any input ends the move at once and counts the pause again: the next
    // step is the task, a pause later.
    void anyInputEndsIt_data()
    {
        QTest::addColumn<Input>("input");
        QTest::addRow("press") << Input::Press;
        QTest::addRow("move") << Input::Move;
        QTest::addRow("key") << Input::Key;
        QTest::addRow("touch") << Input::Touch;
    }
    void anyInputEndsIt()
    {
        QFETCH(Input, input);
        TStuckHelp::Glide = 4 * Delay; // still gliding when the input comes
        start();
        TForm1TestAccess a = game->access();
        const BoardState before = boardStateOf(a);
        QTRY_VERIFY_WITH_TIMEOUT(copy()->isVisible(), 5 * Delay);
        QTest::qWait(Glide / 2);
        QVERIFY(copy()->isVisible());
        const QStringList log = dir->logLines();
        QElapsedTimer clock;
        clock.start();
        touch(input);
        QTRY_VERIFY_WITH_TIMEOUT(!copy()->isVisible(), 100);
        QVERIFY(clock.elapsed() < 100);
        QVERIFY(game->form->accessibleDescription().isEmpty());
        QCOMPARE(boardStateOf(a), before);
        QCOMPARE(dir->logLines(), log);
        said.clear();
        clock.restart();
        QTRY_VERIFY_WITH_TIMEOUT(!said.isEmpty(), 5 * Delay);
        QVERIFY2(clock.elapsed() >= Delay - Late, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(said, QStringList{QStringLiteral("task_colour")});
        QVERIFY(!copy()->isVisible());
    }

    // A deal shows three moves at most, a pause apart, with the task said
    // once before them; input afterwards brings the task again but no move.
    void threeMovesADealAtMost()
    {
        start();
        CopyWatch watch(copy());
        QTest::qWait(7 * Delay);
        QCOMPARE(watch.shows, HintsPerDeal);
        QCOMPARE(help()->HintsShown(), HintsPerDeal);
        QCOMPARE(said, QStringList{QStringLiteral("task_colour")});
        touch(Input::Move);
        QTest::qWait(4 * Delay);
        QCOMPARE(watch.shows, HintsPerDeal);
        QCOMPARE(said, QStringList(2, QStringLiteral("task_colour")));
        // A new deal counts afresh.
        game->access().StartLevel(1);
        QTRY_VERIFY_WITH_TIMEOUT(watch.shows == HintsPerDeal + 1, 5 * Delay);
    }

    // While a feedback shows nothing of the help comes; once the next deal
    // plays, it counts from there.
    void nothingDuringTheFeedback()
    {
        TForm1::FeedbackPause = 6 * Delay;
        start();
        TForm1TestAccess a = game->access();
        CopyWatch watch(copy());
        const TDealtPictures &objects = a.GameObjects();
        for (size_t i = 0; i + 1 < objects.size(); ++i) {
            const THint hint = a.GameState().Hint();
            dropPictureAt(*game->form, objects.at(size_t(hint.Item)).Image,
                          cellCentre(a, hint.Cell.GridNum, hint.Cell.Col, hint.Cell.Row));
        }
        const THint last = a.GameState().Hint();
        TImage *picture = objects.at(size_t(last.Item)).Image;
        const QPoint from = picture->BoundsRect().center();
        const QPoint to = cellCentre(a, last.Cell.GridNum, last.Cell.Col, last.Cell.Row);
        QTest::mousePress(window(), Qt::LeftButton, {}, from);
        QTest::mouseMove(window(), to);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, to);
        QCOMPARE(game->form->Phase(), TGamePhase::Feedback);
        said.clear();
        QTest::qWait(5 * Delay);
        QCOMPARE(game->form->Phase(), TGamePhase::Feedback);
        QCOMPARE(said, QStringList{});
        QCOMPARE(watch.shows, 0);
        waitWhileFeedback(*game->form);
        said.clear();
        QTRY_VERIFY_WITH_TIMEOUT(watch.shows == 1, 5 * Delay);
        QCOMPARE(said, QStringList{QStringLiteral("task_colour")});
    }

    // While the About window is open over the game, nothing of the help
    // comes; it comes again once the window is closed.
    void nothingWhileTheAboutWindowIsOpen()
    {
        start();
        CopyWatch watch(copy());
        QStringList saidMeanwhile;
        int showsMeanwhile = -1;
        QTimer::singleShot(0, this, [&] {
            QTest::qWait(4 * Delay);
            saidMeanwhile = said;
            showsMeanwhile = watch.shows;
            game->about->done(0);
        });
        game->about->ShowModal(game->form.get());
        QCOMPARE(saidMeanwhile, QStringList{});
        QCOMPARE(showsMeanwhile, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!said.isEmpty(), 5 * Delay);
        QCOMPARE(said, QStringList{QStringLiteral("task_colour")});
    }

    // Screen readers are told the move: the picture by the name they know
    // it by, in the accusative after "перетащи", and the grid. The deals
    // of these seeds start with a cat, a hat, a frog and a key.
    void screenReadersHearTheMove_data()
    {
        QTest::addColumn<std::uint32_t>("seed");
        QTest::addColumn<QString>("said");
        QTest::newRow("cat") << 17u << QStringLiteral("Подсказка: перетащи маленького черного кота в сетку 1");
        QTest::newRow("hat") << 6u << QStringLiteral("Подсказка: перетащи среднюю зеленую шляпу в сетку 1");
        QTest::newRow("frog") << 3u << QStringLiteral("Подсказка: перетащи большую зеленую лягушку в сетку 1");
        QTest::newRow("key") << 9u << QStringLiteral("Подсказка: перетащи большой черный ключ в сетку 1");
    }
    void screenReadersHearTheMove()
    {
        QFETCH(std::uint32_t, seed);
        QFETCH(QString, said);
        start(seed);
        TForm1TestAccess a = game->access();
        const THint hint = a.GameState().Hint();
        const std::int32_t index = a.GameObjects().at(size_t(hint.Item)).Index;
        const QString name = words::PictureAccusatives.at(size_t(index - 1)).Text();
        QTRY_VERIFY_WITH_TIMEOUT(copy()->isVisible(), 5 * Delay);
        const QString expected = QStringLiteral("Подсказка: перетащи %1 в сетку %2").arg(name).arg(hint.Cell.GridNum);
        QCOMPARE(expected, said);
        QCOMPARE(game->form->accessibleDescription(), expected);
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(game->form.get());
        QVERIFY(window);
        QCOMPARE(window->text(QAccessible::Description), expected);
    }

    // The settings: the pause in whole seconds, 15 without the file, one of
    // the four choices; the hand on without the file. A value that is not a
    // choice gives the 15 s.
    void theSettings_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("delay");
        QTest::addColumn<bool>("hand");
        QTest::newRow("no file") << QByteArray() << 15000 << true;
        QTest::newRow("off") << QByteArray("[Help]\nDelaySeconds=0\n") << 0 << true;
        QTest::newRow("10 s") << QByteArray("[Help]\nDelaySeconds=10\n") << 10000 << true;
        QTest::newRow("15 s") << QByteArray("[Help]\nDelaySeconds=15\n") << 15000 << true;
        QTest::newRow("30 s") << QByteArray("[Help]\nDelaySeconds=30\n") << 30000 << true;
        QTest::newRow("7 s") << QByteArray("[Help]\nDelaySeconds=7\n") << 15000 << true;
        QTest::newRow("-10 s") << QByteArray("[Help]\nDelaySeconds=-10\n") << 15000 << true;
        QTest::newRow("no number") << QByteArray("[Help]\nDelaySeconds=soon\n") << 15000 << true;
        QTest::newRow("hand off") << QByteArray("[Help]\nHand=false\n") << 15000 << false;
        QTest::newRow("hand on") << QByteArray("[Help]\nHand=true\n") << 15000 << true;
        QTest::newRow("both") << QByteArray("[Help]\nDelaySeconds=30\nHand=false\n") << 30000 << false;
    }
    void theSettings()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, delay);
        QFETCH(bool, hand);
        QCOMPARE(QLatin1String(settings::HelpDelay.key), QLatin1String("Help/DelaySeconds"));
        QCOMPARE(settings::HelpDelay.fallback, 15);
        QCOMPARE(settings::HelpDelayChoices, (std::array<int, 4>{0, 10, 15, 30}));
        QCOMPARE(QLatin1String(settings::HelpHand.key), QLatin1String("Help/Hand"));
        QCOMPARE(settings::HelpHand.fallback, true);
        if (!file.isEmpty())
            config->write(file);
        settings::Program().Reload();
        TStuckHelp::Second = 1000;
        QCOMPARE(StuckHelpDelay(), delay);
        QCOMPARE(StuckHelpHand(), hand);
    }

    // With the help off, nothing of it comes at all: no task, no move, no
    // description, however long no input comes.
    void offShowsNothing()
    {
        settings::Program().Set(settings::HelpDelay, 0);
        start();
        CopyWatch watch(copy());
        QTest::qWait(3 * 30 * Second);
        QCOMPARE(said, QStringList{});
        QCOMPARE(watch.shows, 0);
        QCOMPARE(help()->HintsShown(), 0);
        QVERIFY(game->form->accessibleDescription().isEmpty());
        // Nor after input, nor in a new deal.
        touch(Input::Move);
        game->access().StartLevel(1);
        QTest::qWait(3 * 30 * Second);
        QCOMPARE(said, QStringList{});
        QCOMPARE(watch.shows, 0);
    }

    // Each pause the settings offer: the task after one pause, the move
    // after the second, not sooner and not as late as the next longer
    // choice would bring them.
    void eachPause_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::newRow("10 s") << 10;
        QTest::newRow("15 s") << 15;
        QTest::newRow("30 s") << 30;
    }
    void eachPause()
    {
        QFETCH(int, seconds);
        // A slower clock here, so that the choices lie well apart: 10 s
        // take 800 ms.
        constexpr int second = 80;
        TStuckHelp::Second = second;
        settings::Program().Set(settings::HelpDelay, seconds);
        start();
        CopyWatch watch(copy());
        QElapsedTimer clock;
        clock.start();
        const int pause = seconds * second;
        const auto within = [&](int from) {
            const qint64 at = clock.elapsed();
            return at >= from - Late && at < from + 5 * second;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!said.isEmpty(), 3 * pause);
        QVERIFY2(within(pause), qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(said, QStringList{QStringLiteral("task_colour")});
        QCOMPARE(watch.shows, 0);
        QTRY_VERIFY_WITH_TIMEOUT(copy()->isVisible(), 3 * pause);
        QVERIFY2(within(2 * pause), qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(said, QStringList{QStringLiteral("task_colour")});
        QTRY_VERIFY_WITH_TIMEOUT(watch.shows == 2, 3 * pause);
        QVERIFY2(within(3 * pause), qPrintable(QString::number(clock.elapsed())));
    }

    // Without the hand the task is said again, and then nothing glides:
    // no copy, no move for screen readers.
    void withoutTheHandOnlyTheTask()
    {
        settings::Program().Set(settings::HelpHand, false);
        start();
        CopyWatch watch(copy());
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(!said.isEmpty(), 5 * Delay);
        QVERIFY2(clock.elapsed() >= Delay - Late, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(said, QStringList{QStringLiteral("task_colour")});
        QTest::qWait(5 * Delay);
        QCOMPARE(watch.shows, 0);
        QCOMPARE(help()->HintsShown(), 0);
        QCOMPARE(said, QStringList{QStringLiteral("task_colour")});
        QVERIFY(game->form->accessibleDescription().isEmpty());
        // Input brings the task once more, still without a move.
        touch(Input::Move);
        QTRY_VERIFY_WITH_TIMEOUT(said.size() == 2, 5 * Delay);
        QTest::qWait(3 * Delay);
        QCOMPARE(watch.shows, 0);
        QCOMPARE(said, QStringList(2, QStringLiteral("task_colour")));
    }

    // A change of the settings holds at once: the hand turned off ends a
    // glide; the help turned off brings nothing more; a new pause is
    // counted from the change. The board stays as it was.
    void aChangeHoldsAtOnce()
    {
        TStuckHelp::Glide = 4 * Delay; // still gliding when the change comes
        start();
        TForm1TestAccess a = game->access();
        const BoardState before = boardStateOf(a);
        CopyWatch watch(copy());
        QTRY_VERIFY_WITH_TIMEOUT(copy()->isVisible(), 5 * Delay);
        QVERIFY(!game->form->accessibleDescription().isEmpty());
        settings::Program().Set(settings::HelpHand, false);
        QVERIFY(!copy()->isVisible());
        QVERIFY(game->form->accessibleDescription().isEmpty());
        QCOMPARE(boardStateOf(a), before);

        settings::Program().Set(settings::HelpDelay, 0);
        said.clear();
        QTest::qWait(3 * Delay);
        QCOMPARE(said, QStringList{});
        QCOMPARE(watch.shows, 1);

        settings::Program().Set(settings::HelpHand, true);
        QTest::qWait(2 * Delay);
        QCOMPARE(said, QStringList{});
        QCOMPARE(watch.shows, 1);

        QElapsedTimer clock;
        clock.start();
        settings::Program().Set(settings::HelpDelay, 10);
        QTRY_VERIFY_WITH_TIMEOUT(!said.isEmpty(), 5 * Delay);
        QVERIFY2(clock.elapsed() >= 10 * Second - Late && clock.elapsed() < Delay,
                 qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(said, QStringList{QStringLiteral("task_colour")});
        QTRY_VERIFY_WITH_TIMEOUT(watch.shows == 2, 5 * Delay);
        QCOMPARE(boardStateOf(a), before);
    }
};

QTEST_MAIN(TestStuckHelp)
#include "tst_stuckhelp.moc"
