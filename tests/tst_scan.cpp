// The switches' scan over plain data: the targets and their order, the
// step by a clock the test passes in, the rest after three rounds, a press
// with one switch and with two, the repeat time. No window.
#include "game.h"
#include "random.h"
#include "scan.h"

#include <QtTest>

using namespace scan;

namespace {

// Level 1 dealt with a fixed seed: two grids of three columns.
TGame dealtGame()
{
    platform::SetRandomizeSeed(5);
    platform::Randomize();
    platform::SetRandomizeSeed(std::nullopt);
    TGame game;
    game.Deal(1);
    return game;
}

} // namespace

class TestScan : public QObject
{
    Q_OBJECT

private slots:
    void modesAsKept()
    {
        QCOMPARE(ModeOf(0), TMode::Off);
        QCOMPARE(ModeOf(1), TMode::OneSwitch);
        QCOMPARE(ModeOf(2), TMode::TwoSwitches);
        QCOMPARE(ModeOf(3), TMode::Off);
        QCOMPARE(ModeOf(-1), TMode::Off);
    }

    // The pictures of the row from the left; placed ones are no targets.
    void picturesInRowOrder()
    {
        TGame game = dealtGame();
        TTargets t = Targets(game, -1, false);
        QCOMPARE(t.size(), size_t(6));
        for (int i = 0; i < 6; ++i)
            QCOMPARE(t[size_t(i)], (TTarget{TTargetKind::Picture, i, {}}));
        QVERIFY(game.Drop(2, {1, 0, 0}) == TDropResult::Placed);
        t = Targets(game, -1, false);
        QCOMPARE(t.size(), size_t(5));
        QCOMPARE(t[2].Item, 3);
    }

    // Held: the grids with a free cell, each with its first free cell in
    // reading order, then the way back; a full grid is passed over.
    void gridsThenWayBack()
    {
        TGame game = dealtGame();
        QCOMPARE(Targets(game, 0, false),
                 (TTargets{{TTargetKind::Grid, 0, {1, 0, 0}}, {TTargetKind::Grid, 0, {2, 0, 0}},
                           {TTargetKind::PutBack, 0, {}}}));
        game.Grids.Cell(1, 0, 0) = 7;
        game.Grids.Cell(1, 1, 0) = 8;
        QCOMPARE(Targets(game, 0, false)[0].Cell, (TItemCoord{1, 2, 0}));
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < GridRowsNum; ++r)
                game.Grids.Cell(1, c, r) = 7;
        QCOMPARE(Targets(game, 0, false),
                 (TTargets{{TTargetKind::Grid, 0, {2, 0, 0}}, {TTargetKind::PutBack, 0, {}}}));
    }

    // Choosing cells: every free cell in reading order, grid by grid.
    void cellsInReadingOrder()
    {
        TGame game = dealtGame();
        game.Grids.Cell(1, 1, 0) = 7;
        const TTargets t = Targets(game, 3, true);
        QCOMPARE(t.size(), size_t(2 * 9 - 1 + 1));
        QCOMPARE(t[0].Cell, (TItemCoord{1, 0, 0}));
        QCOMPARE(t[1].Cell, (TItemCoord{1, 2, 0}));
        QCOMPARE(t[2].Cell, (TItemCoord{1, 0, 1}));
        QCOMPARE(t[8].Cell, (TItemCoord{2, 0, 0}));
        QCOMPARE(t.back().Kind, TTargetKind::PutBack);
    }

    void names()
    {
        TGame game = dealtGame();
        QCOMPARE(SpokenName(game, {TTargetKind::Grid, 0, {2, 0, 0}}), QStringLiteral("сетка 2"));
        QCOMPARE(SpokenName(game, {TTargetKind::PutBack, 0, {}}), QStringLiteral("положить обратно"));
        QCOMPARE(SpokenName(game, {TTargetKind::Cell, 0, {1, 2, 1}}),
                 QStringLiteral("сетка 1, столбец 3, строка 2"));
        QVERIFY(!SpokenName(game, {TTargetKind::Picture, 0, {}}).isEmpty());
    }

    void switchesOfKeysAndButtons()
    {
        QCOMPARE(SwitchOfKey(Qt::Key_Space, {}), TSwitch::One);
        QCOMPARE(SwitchOfKey(Qt::Key_1, {}), TSwitch::One);
        QCOMPARE(SwitchOfKey(Qt::Key_1, Qt::KeypadModifier), TSwitch::One);
        QCOMPARE(SwitchOfKey(Qt::Key_Return, {}), TSwitch::Two);
        QCOMPARE(SwitchOfKey(Qt::Key_Enter, Qt::KeypadModifier), TSwitch::Two);
        QCOMPARE(SwitchOfKey(Qt::Key_2, {}), TSwitch::Two);
        QCOMPARE(SwitchOfKey(Qt::Key_Space, Qt::ControlModifier), TSwitch::None);
        QCOMPARE(SwitchOfKey(Qt::Key_3, {}), TSwitch::None);
        QCOMPARE(SwitchOfButton(Qt::LeftButton), TSwitch::One);
        QCOMPARE(SwitchOfButton(Qt::RightButton), TSwitch::Two);
        QCOMPARE(SwitchOfButton(Qt::MiddleButton), TSwitch::None);
    }

    // One switch: a step every 2 s, a step and a half on the first target
    // after a take, rest after three rounds on the first target.
    void oneSwitchSteps()
    {
        TScanner s;
        s.Configure(TMode::OneSwitch, 2000, 500);
        s.Start(1000, 3, false);
        QCOMPARE(*s.NextStepAt(), 3000);
        QVERIFY(!s.Advance(2999));
        QVERIFY(s.Advance(3000));
        QCOMPARE(s.Index(), 1);
        // A late look makes the steps due, each from when it was due.
        QVERIFY(s.Advance(7100));
        QCOMPARE(s.Index(), 0);
        QCOMPARE(*s.NextStepAt(), 9000);
        s.Advance(1000 + 8 * 2000 - 1);
        QCOMPARE(s.Index(), 1);
        QVERIFY(!s.Resting());
        s.Advance(1000 + 9 * 2000);
        QVERIFY(s.Resting());
        QCOMPARE(s.Index(), 0);
        QVERIFY(!s.NextStepAt());
        QVERIFY(!s.Advance(100000));
        // A press wakes it on the first target, which stays a step and a half.
        QCOMPARE(s.Press(TSwitch::One, 100000), TPress::Woke);
        QCOMPARE(s.Index(), 0);
        QCOMPARE(*s.NextStepAt(), 103000);
        QCOMPARE(s.Press(TSwitch::Two, 100600), TPress::Take);
        s.Start(100600, 4, true);
        QCOMPARE(*s.NextStepAt(), 103600);
    }

    void twoSwitches()
    {
        TScanner s;
        s.Configure(TMode::TwoSwitches, 2000, 0);
        s.Start(0, 3, false);
        QVERIFY(!s.NextStepAt());
        QVERIFY(!s.Advance(1000000));
        QCOMPARE(s.Press(TSwitch::One, 10), TPress::Moved);
        QCOMPARE(s.Press(TSwitch::One, 20), TPress::Moved);
        QCOMPARE(s.Index(), 2);
        QCOMPARE(s.Press(TSwitch::One, 30), TPress::Moved);
        QCOMPARE(s.Index(), 0);
        QCOMPARE(s.Press(TSwitch::Two, 40), TPress::Take);
    }

    // Within the repeat time of an accepted press, a press of either switch
    // does nothing and does not lengthen the time.
    void repeatTime()
    {
        TScanner s;
        s.Configure(TMode::TwoSwitches, 2000, 500);
        s.Start(0, 3, false);
        QCOMPARE(s.Press(TSwitch::One, 1000), TPress::Moved);
        QCOMPARE(s.Press(TSwitch::One, 1200), TPress::Ignored);
        QCOMPARE(s.Press(TSwitch::Two, 1499), TPress::Ignored);
        QCOMPARE(s.Index(), 1);
        QCOMPARE(s.Press(TSwitch::One, 1500), TPress::Moved);
    }

    void boundsAndOff()
    {
        TScanner s;
        s.Configure(TMode::OneSwitch, 100, 5000);
        QCOMPARE(s.StepMs(), StepMinMs);
        s.Configure(TMode::Off, 2000, 500);
        s.Start(0, 3, false);
        QVERIFY(!s.Running());
        QCOMPARE(s.Press(TSwitch::One, 0), TPress::Ignored);
    }
};

QTEST_APPLESS_MAIN(TestScan)
#include "tst_scan.moc"
