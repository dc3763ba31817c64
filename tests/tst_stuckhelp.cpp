// Help for a child who is stuck, with the pauses shortened: the task said
// again after one pause of no input, a faded copy gliding into a cell after
// the next, each kind of input ending it and starting the count again, the
// board and the log left as they were, nothing while a feedback shows, three
// moves at most in a deal and what screen readers are told.
#include "testsupport.h"

#include "stuckhelp.h"
#include "tfadedcopy.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QPointingDevice>

Q_DECLARE_METATYPE(TItemCoord)

namespace {

constexpr int Delay = 600; // the pause the tests use instead of 15 s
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
        TStuckHelp::Delay = Delay;
        TStuckHelp::Glide = Glide;
        said.clear();
        platform::SetSpeechHook([this](const QString &phrase) { said << phrase; });
        dir = std::make_unique<WorkDir>();
        boxes = std::make_unique<BoxCatcher>();
    }
    void cleanup()
    {
        game.reset();
        platform::SetSpeechHook(nullptr);
        TStuckHelp::Delay = StuckHelpDelayMs;
        TStuckHelp::Glide = HintGlideMs;
        TForm1::FeedbackPause = FeedbackPauseMs;
        boxes.reset();
        dir.reset();
    }

    // The program waits 15 s, read through one function, and shows its move
    // over 2 s.
    void programDelays()
    {
        QCOMPARE(StuckHelpDelayMs, 15000);
        QCOMPARE(HintGlideMs, 2000);
        TStuckHelp::Delay = StuckHelpDelayMs;
        QCOMPARE(StuckHelpDelay(), 15000);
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
    // it by, and the grid.
    void screenReadersHearTheMove()
    {
        start();
        TForm1TestAccess a = game->access();
        const THint hint = a.GameState().Hint();
        const QString name = ItemSpokenName(a.GameObjects().at(size_t(hint.Item)).Index);
        QTRY_VERIFY_WITH_TIMEOUT(copy()->isVisible(), 5 * Delay);
        const QString expected = QStringLiteral("Подсказка: перетащи %1 в сетку %2").arg(name).arg(hint.Cell.GridNum);
        QCOMPARE(game->form->accessibleDescription(), expected);
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(game->form.get());
        QVERIFY(window);
        QCOMPARE(window->text(QAccessible::Description), expected);
    }
};

QTEST_MAIN(TestStuckHelp)
#include "tst_stuckhelp.moc"
