// Playing with one or two switches on the real main window, with the scan's
// clock in the test's hand: the targets in order and their marks, the step,
// the rest after three rounds and during the feedback, the repeat time, a
// held key, the way back, full grids passed over, whole levels right and
// wrong, the mouse's buttons as switches, what screen readers are told,
// and the scan following its settings as they change.
#include "testsupport.h"

#include "scan.h"
#include "switchplay.h"
#include "tmarkframe.h"

#include <QAccessible>

#include <map>
#include <memory>

using scan::TTargetKind;

namespace {

std::int64_t fakeNow = 1000000;

// The grid each picture goes to: one per value of the sort property in the
// order the values come in the row; when not `correct`, the first picture
// of the second value joins grid 1.
std::vector<int> wantedGrids(TForm1TestAccess &a, bool correct)
{
    const int slot = a.SortPropertyNum();
    std::vector<QString> values;
    std::vector<int> grids;
    for (const TDealtPicture &o : a.GameObjects()) {
        const QString v = GameObjectsBase[o.Index].Properties[size_t(slot)].Value;
        auto it = std::find(values.begin(), values.end(), v);
        if (it == values.end())
            it = values.insert(values.end(), v);
        grids.push_back(int(it - values.begin()) + 1);
    }
    if (!correct)
        *std::find(grids.begin(), grids.end(), 2) = 1;
    return grids;
}

} // namespace

class TestSwitchPlay : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WorkDir> dir;
    std::unique_ptr<BoxCatcher> boxes;
    std::unique_ptr<ConfigHome> config;
    std::unique_ptr<Game> game;
    QStringList said;
    QList<platform::TSound> sounds;
    int presses = 0;

    void start(int mode, int stepMs = 2000, int repeatMs = 500, bool chooseCell = false)
    {
        config->write(QStringLiteral("[Switches]\nMode=%1\nStepMs=%2\nRepeatMs=%3\nChooseCell=%4\n")
                          .arg(mode)
                          .arg(stepMs)
                          .arg(repeatMs)
                          .arg(chooseCell ? "true" : "false")
                          .toUtf8());
        settings::Program().Reload();
        game = std::make_unique<Game>(17);
        game->show();
        game->form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(game->form.get()));
        presses = 0;
    }

    TSwitchPlay *play() { return game->form->findChild<TSwitchPlay *>(); }
    QWindow *window() { return platform::InputWindow(game->form.get()); }
    TImage *picture(int i) { return game->access().GameObjects().at(size_t(i)).Image; }
    TMarkFrame *mark(const char *name) { return game->form->findChild<TMarkFrame *>(name); }

    scan::TTarget highlighted()
    {
        const scan::TTarget *t = play()->Highlighted();
        return t ? *t : scan::TTarget{TTargetKind::Picture, -9, {}};
    }
    bool none() { return play()->Highlighted() == nullptr; }

    // Time passes on the scan's clock in steps of 10 ms, as its timer
    // would see it.
    void advance(int ms)
    {
        for (int t = 0; t < ms; t += 10) {
            fakeNow += 10;
            play()->Tick();
        }
    }
    void key(int k)
    {
        ++presses;
        QTest::keyClick(window(), Qt::Key(k));
    }
    // Waits on the scan's clock until the highlight stands on the target.
    void waitFor(const std::function<bool(const scan::TTarget &)> &wanted, int withinMs = 60000)
    {
        for (int t = 0; t < withinMs && !(play()->Highlighted() && wanted(highlighted())); t += 10)
            advance(10);
        QVERIFY2(play()->Highlighted() && wanted(highlighted()), "the highlight never came");
    }
    static std::function<bool(const scan::TTarget &)> grid(int g)
    {
        return [g](const scan::TTarget &t) { return t.Kind == TTargetKind::Grid && t.Cell.GridNum == g; };
    }
    QString focusedName()
    {
        QAccessibleInterface *w = QAccessible::queryAccessibleInterface(game->form.get());
        QAccessibleInterface *f = w ? w->focusChild() : nullptr;
        return f ? f->text(QAccessible::Name) : QString();
    }

    // Plays the deal to its verdict with one switch (Space alone) or two
    // (Space moves, Enter takes); the presses are counted.
    void playLevel(bool twoSwitches, bool correct)
    {
        // After a feedback, the game posts the end of holding the input as
        // it deals; a child's first press comes after that has run, and so
        // does the test's (the wait for the deal may have ended just
        // before it).
        QCoreApplication::processEvents();
        TForm1TestAccess a = game->access();
        const std::vector<int> grids = wantedGrids(a, correct);
        for (size_t i = 0; i < grids.size(); ++i) {
            advance(600); // past the repeat time
            QCOMPARE(highlighted(), (scan::TTarget{TTargetKind::Picture, int(i), {}}));
            key(twoSwitches ? Qt::Key_Return : Qt::Key_Space);
            QCOMPARE(play()->Held(), int(i));
            if (twoSwitches) {
                for (int g = 1; g < grids[i]; ++g) {
                    advance(600);
                    key(Qt::Key_Space);
                }
                advance(600);
                QVERIFY(grid(grids[i])(highlighted()));
                key(Qt::Key_Return);
            } else {
                advance(600);
                waitFor(grid(grids[i]));
                key(Qt::Key_Space);
            }
            QCOMPARE(a.GameState().PlaceOf(int(i)).GridNum, grids[i]);
        }
    }

private slots:
    void initTestCase()
    {
        TSwitchPlay::Clock = [] { return fakeNow; };
    }
    void cleanupTestCase()
    {
        TSwitchPlay::Clock = nullptr;
    }
    void init()
    {
        TForm1::FeedbackPause = 300;
        said.clear();
        sounds.clear();
        platform::SetSpeechHook([this](const QString &phrase) { said << phrase; });
        platform::SetSoundHook([this](platform::TSound s) { sounds << s; });
        dir = std::make_unique<WorkDir>();
        boxes = std::make_unique<BoxCatcher>();
        config = std::make_unique<ConfigHome>();
    }
    void cleanup()
    {
        game.reset();
        platform::SetSpeechHook(nullptr);
        platform::SetSoundHook(nullptr);
        QVERIFY(boxes->messages.isEmpty() && boxes->errors.isEmpty());
        config.reset();
        boxes.reset();
        dir.reset();
        TForm1::FeedbackPause = FeedbackPauseMs;
    }

    // With one switch the highlight goes over the row's pictures from the
    // left, a step each, with the keyboard's ring, the focus under the
    // picture's name and the name said; once one is taken, over the grids
    // with the ring round the whole grid ("сетка 1") and the held picture's
    // copy in the cell it would go to, then the way back.
    void oneSwitchTargetsInOrder()
    {
        start(1);
        TForm1TestAccess a = game->access();
        for (int i = 0; i < 8; ++i) {
            const int p = i % 6;
            QCOMPARE(highlighted(), (scan::TTarget{TTargetKind::Picture, p, {}}));
            QCOMPARE(mark("PictureRing")->BoundsRect(), keys::RingRect(picture(p)->BoundsRect()));
            QCOMPARE(mark("PictureRing")->Colour(), keys::RingColour);
            QCOMPARE(focusedName(), ItemSpokenName(a.GameObjects()[size_t(p)].Index));
            QCOMPARE(said.last(), ItemPhrase(picture(p)->Tag));
            advance(2000);
        }
        key(Qt::Key_Space); // on picture 2
        QCOMPARE(play()->Held(), 2);
        QCOMPARE(sounds.last(), platform::TSound::tick);
        QCOMPARE(highlighted().Kind, TTargetKind::Grid);
        QCOMPARE(highlighted().Cell, (TItemCoord{1, 0, 0}));
        QCOMPARE(mark("PictureRing")->Colour(), keys::HeldColour);
        TMarkFrame *ring = mark("ScanRing");
        QVERIFY(ring && ring->isVisible());
        QVERIFY(ring->BoundsRect().contains(board::GridFrame(a.Layout(), 1)));
        QVERIFY(!ring->BoundsRect().intersects(board::GridFrame(a.Layout(), 2)));
        QCOMPARE(focusedName(), QStringLiteral("сетка 1"));
        QCOMPARE(said.last(), QStringLiteral("grid_1"));
        QVERIFY(!mark("CellCursor")->isVisible());
        advance(3000); // a step and a half
        QCOMPARE(highlighted().Cell.GridNum, 2);
        QCOMPARE(focusedName(), QStringLiteral("сетка 2"));
        QCOMPARE(said.last(), QStringLiteral("grid_2"));
        advance(2000);
        QCOMPARE(highlighted().Kind, TTargetKind::PutBack);
        QCOMPARE(focusedName(), QStringLiteral("положить обратно"));
        QCOMPARE(said.last(), QStringLiteral("putback"));
        QVERIFY(ring->BoundsRect().contains(keys::RingRect(picture(2)->BoundsRect())));
        advance(2000);
        QCOMPARE(highlighted().Cell.GridNum, 1);
        // Taken, the grid puts the picture into its first free cell as a drop
        // there would, and the scan starts again on the row's first picture.
        key(Qt::Key_Space);
        QCOMPARE(a.GameState().PlaceOf(2), (TItemCoord{1, 0, 0}));
        QCOMPARE(picture(2)->BoundsRect().topLeft(),
                 board::CentredPosition(a.Layout(), {1, 0, 0}, picture(2)->BoundsRect().size()));
        QCOMPARE(sounds.last(), platform::TSound::pop);
        QCOMPARE(highlighted(), (scan::TTarget{TTargetKind::Picture, 0, {}}));
        QVERIFY(!ring->isVisible());
        QCOMPARE(play()->Targets().size(), size_t(5));
    }

    // Choosing cells: the free cells in reading order with the cell cursor
    // under the cell's name, then the way back.
    void chosenCells()
    {
        start(1, 2000, 500, true);
        key(Qt::Key_Space);
        QCOMPARE(highlighted(), (scan::TTarget{TTargetKind::Cell, 0, {1, 0, 0}}));
        QVERIFY(mark("CellCursor")->isVisible());
        QCOMPARE(focusedName(), QStringLiteral("сетка 1, столбец 1, строка 1"));
        advance(3000);
        QCOMPARE(highlighted().Cell, (TItemCoord{1, 1, 0}));
        advance(2000 * 2);
        QCOMPARE(highlighted().Cell, (TItemCoord{1, 0, 1}));
        QCOMPARE(focusedName(), QStringLiteral("сетка 1, столбец 1, строка 2"));
        key(Qt::Key_Space);
        QCOMPARE(game->access().GameState().PlaceOf(0), (TItemCoord{1, 0, 1}));
    }

    // Twenty steps, each 2 s within 50 ms, the first after a take 3 s
    // (choosing cells: nineteen targets, so no rest comes in between).
    void stepWithinFiftyMs()
    {
        start(1, 2000, 500, true);
        advance(600);
        key(Qt::Key_Space);
        std::vector<std::int64_t> changes{fakeNow};
        scan::TTarget last = highlighted();
        while (changes.size() < 22 && fakeNow - changes.back() < 10000) {
            advance(10);
            if (!(highlighted() == last)) {
                last = highlighted();
                changes.push_back(fakeNow);
            }
        }
        QCOMPARE(changes.size(), size_t(22));
        QVERIFY(std::abs(changes[1] - changes[0] - 3000) <= 50);
        for (size_t i = 2; i < changes.size(); ++i)
            QVERIFY2(std::abs(changes[i] - changes[i - 1] - 2000) <= 50,
                     qPrintable(QStringLiteral("step %1: %2 ms").arg(i).arg(changes[i] - changes[i - 1])));
    }

    // After three rounds without a press the scan rests on the first
    // target; a press wakes it there without taking.
    void restAfterThreeRounds()
    {
        start(1);
        advance(3 * 6 * 2000 - 10);
        QCOMPARE(highlighted().Item, 5);
        QVERIFY(!play()->Scanner().Resting());
        advance(10);
        QVERIFY(play()->Scanner().Resting());
        QCOMPARE(highlighted().Item, 0);
        QVERIFY(mark("PictureRing")->isVisible());
        advance(60000);
        QCOMPARE(highlighted().Item, 0);
        key(Qt::Key_Space);
        QVERIFY(!play()->Scanner().Resting());
        QCOMPARE(play()->Held(), -1);
        QCOMPARE(highlighted().Item, 0);
        advance(2990);
        QCOMPARE(highlighted().Item, 0);
        advance(10);
        QCOMPARE(highlighted().Item, 1);
    }

    // During the feedback nothing is highlighted and the clock moves
    // nothing; presses then take nothing; the new deal is scanned from its
    // first picture.
    void restDuringFeedback()
    {
        start(2);
        playLevel(true, true);
        QCOMPARE(game->form->Phase(), TGamePhase::Feedback);
        QVERIFY(none());
        QVERIFY(!mark("PictureRing")->isVisible());
        advance(20000);
        QVERIFY(none());
        QTest::keyClick(window(), Qt::Key_Return);
        QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(700, 600));
        waitWhileFeedback(*game->form);
        QCoreApplication::processEvents();
        QCOMPARE(game->access().LevelNum(), 2);
        QCOMPARE(highlighted(), (scan::TTarget{TTargetKind::Picture, 0, {}}));
        QCOMPARE(play()->Held(), -1);
        QCOMPARE(game->access().ItemsInGrids(), 0);
    }

    // A press of either switch within the repeat time of an accepted one
    // does nothing.
    void repeatTimeFiltered()
    {
        start(2, 2000, 500);
        key(Qt::Key_Space);
        QCOMPARE(highlighted().Item, 1);
        advance(200);
        key(Qt::Key_Space);
        key(Qt::Key_Return);
        key(Qt::Key_1);
        QCOMPARE(highlighted().Item, 1);
        QCOMPARE(play()->Held(), -1);
        advance(300);
        key(Qt::Key_2);
        QCOMPARE(play()->Held(), 1);
    }

    // A held key's repeats are the one press it made, however long it is
    // held.
    void autoRepeatIsOnePress()
    {
        start(2, 2000, 0);
        key(Qt::Key_Space);
        for (int i = 0; i < 20; ++i) {
            advance(100);
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
            QCoreApplication::sendEvent(window(), &repeat);
        }
        QCOMPARE(highlighted().Item, 1);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(window(), &release);
        key(Qt::Key_Space);
        QCOMPARE(highlighted().Item, 2);
    }

    // The way back: the picture stays in its place in the row, slides back
    // audibly, and the scan starts again on the row's first picture.
    void putBack()
    {
        start(2, 2000, 0);
        key(Qt::Key_Space);
        key(Qt::Key_Return);
        QCOMPARE(play()->Held(), 1);
        const QPoint place = picture(1)->BoundsRect().topLeft();
        key(Qt::Key_Space);
        key(Qt::Key_Space);
        QCOMPARE(highlighted().Kind, TTargetKind::PutBack);
        key(Qt::Key_Return);
        QCOMPARE(sounds.last(), platform::TSound::slideback);
        QCOMPARE(play()->Held(), -1);
        QCOMPARE(picture(1)->BoundsRect().topLeft(), place);
        QVERIFY(!game->access().GameState().Placed(1));
        QCOMPARE(highlighted(), (scan::TTarget{TTargetKind::Picture, 0, {}}));
        QCOMPARE(mark("PictureRing")->Colour(), keys::RingColour);
        QVERIFY(!mark("ScanRing")->isVisible());
    }

    // A full grid is no target, nor is a placed picture.
    void fullGridsPassedOver()
    {
        start(2, 2000, 0);
        TForm1TestAccess a = game->access();
        key(Qt::Key_Return);
        key(Qt::Key_Return); // picture 0 into grid 1
        QCOMPARE(a.GameState().PlaceOf(0), (TItemCoord{1, 0, 0}));
        QCOMPARE(highlighted().Item, 1);
        // The rest of grid 1 taken by others.
        for (int c = 0; c < a.GridColsNum(); ++c)
            for (int r = 0; r < GridRowsNum; ++r)
                if (a.Grids().Cell(1, c, r) == EmptyCell)
                    a.Grids().Cell(1, c, r) = 20;
        key(Qt::Key_Return);
        QCOMPARE(play()->Held(), 1);
        QCOMPARE(play()->Targets(),
                 (scan::TTargets{{TTargetKind::Grid, 1, {2, 0, 0}}, {TTargetKind::PutBack, 1, {}}}));
        QCOMPARE(focusedName(), QStringLiteral("сетка 2"));
        key(Qt::Key_Space);
        QCOMPARE(highlighted().Kind, TTargetKind::PutBack);
        key(Qt::Key_Space);
        QCOMPARE(highlighted().Cell.GridNum, 2);
    }

    // A whole level with one switch, each press while the wanted target is
    // highlighted: twelve presses, the praise, level 2; sorted wrong, the
    // try-again and level 1 dealt anew.
    void oneSwitchWholeLevels()
    {
        start(1);
        playLevel(false, true);
        QCOMPARE(presses, 12);
        QCOMPARE(game->form->Phase(), TGamePhase::Feedback);
        QVERIFY(game->access().GameState().Verdict().Correct);
        QVERIFY(sounds.contains(platform::TSound::jingle));
        waitWhileFeedback(*game->form);
        QCOMPARE(game->access().LevelNum(), 2);
        presses = 0;
        playLevel(false, false);
        QCOMPARE(presses, 12);
        QVERIFY(!game->access().GameState().Verdict().Correct);
        QVERIFY(sounds.contains(platform::TSound::tryagain));
        QVERIFY(!game->access().WrongMarks().empty());
        waitWhileFeedback(*game->form);
        QCOMPARE(game->access().LevelNum(), 2);
        QCOMPARE(highlighted(), (scan::TTarget{TTargetKind::Picture, 0, {}}));
    }

    // The same with two switches: the takes, and a move for each grid
    // passed.
    void twoSwitchesWholeLevels()
    {
        start(2);
        playLevel(true, true);
        QVERIFY(game->access().GameState().Verdict().Correct);
        QVERIFY(presses >= 12 && presses <= 18);
        waitWhileFeedback(*game->form);
        QCOMPARE(game->access().LevelNum(), 2);
        playLevel(true, false);
        QVERIFY(!game->access().GameState().Verdict().Correct);
        waitWhileFeedback(*game->form);
        QCOMPARE(game->access().LevelNum(), 2);
    }

    // Every mouse press is a switch's, anywhere in the window: the left
    // button switch 1, the right one switch 2; a press on a picture drags
    // nothing.
    void mouseButtonsAreSwitches()
    {
        start(2, 2000, 0);
        TForm1TestAccess a = game->access();
        const QPoint onPicture = picture(3)->BoundsRect().center();
        QTest::mousePress(window(), Qt::LeftButton, {}, onPicture);
        QTest::mouseMove(window(), onPicture + QPoint(0, -200));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, onPicture + QPoint(0, -200));
        QVERIFY(!a.MPressed());
        QCOMPARE(picture(3)->BoundsRect().center(), onPicture);
        QCOMPARE(highlighted().Item, 1);
        QTest::mouseClick(window(), Qt::RightButton, {}, QPoint(700, 600));
        QCOMPARE(play()->Held(), 1);
        QTest::mouseClick(window(), Qt::RightButton, {}, QPoint(10, 10));
        QCOMPARE(a.GameState().PlaceOf(1), (TItemCoord{1, 0, 0}));
        // A touch is the first switch, and takes the highlight away no more
        // than a click does.
        const std::unique_ptr<QPointingDevice> owner(QTest::createTouchDevice());
        QPointingDevice *screen = owner.get();
        QTest::touchEvent(window(), screen).press(0, QPoint(700, 600), window());
        QTest::touchEvent(window(), screen).release(0, QPoint(700, 600), window());
        QCOMPARE(highlighted().Item, 2);
        QVERIFY(mark("PictureRing")->isVisible());
    }

    // Scanning starts as soon as it is chosen, and with it off again the
    // marks go and the keys are the keyboard's again.
    void followsItsSettings()
    {
        start(0);
        QVERIFY(none());
        QVERIFY(!mark("PictureRing"));
        settings::Program().Set(settings::SwitchesMode, 1);
        QCOMPARE(highlighted(), (scan::TTarget{TTargetKind::Picture, 0, {}}));
        QVERIFY(mark("PictureRing")->isVisible());
        advance(2000);
        QCOMPARE(highlighted().Item, 1);
        settings::Program().Set(settings::SwitchesStepMs, 1000);
        QCOMPARE(highlighted().Item, 0);
        advance(1000);
        QCOMPARE(highlighted().Item, 1);
        settings::Program().Set(settings::SwitchesMode, 0);
        QVERIFY(none());
        QVERIFY(!mark("PictureRing")->isVisible());
        QTest::keyClick(window(), Qt::Key_Tab);
        QCOMPARE(game->access().GameState().KeyState.Ring, 0);
        QVERIFY(mark("PictureRing")->isVisible());
    }
};

QTEST_MAIN(TestSwitchPlay)
#include "tst_switchplay.moc"
