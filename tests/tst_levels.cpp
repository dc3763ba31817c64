// The levels played, the level a run starts with and the pause after a
// verdict, under every choice of the grown-ups' corner.
#include "levels.h"
#include "settings.h"

#include <QtTest>

using levels::TLevelRange;
using levels::TLevelSet;

namespace {

// The levels a child who sorts every board right plays from `start`, until
// the congratulation and one level after it.
QList<int> playedRight(int start, const TLevelRange &set)
{
    QList<int> played{start};
    int level = start;
    for (int i = 0; i < 20; ++i) {
        const rules::TNextLevel next = levels::NextLevel(level, true, set);
        if (next.GameCompleted) {
            played << 0 << next.LevelNum; // 0: the congratulation
            return played;
        }
        level = next.LevelNum;
        played << level;
    }
    return played;
}

} // namespace

class TestLevels : public QObject
{
    Q_OBJECT

private slots:
    void sets_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("all") << int(TLevelSet::All) << 1 << 8;
        QTest::newRow("colour only") << int(TLevelSet::Colour) << 1 << 4;
        QTest::newRow("size only") << int(TLevelSet::Size) << 5 << 8;
        // A number of no set, as a hand-edited file may hold.
        QTest::newRow("unknown 3") << 3 << 1 << 8;
        QTest::newRow("unknown -1") << -1 << 1 << 8;
    }
    void sets()
    {
        QFETCH(int, set);
        QFETCH(int, first);
        QFETCH(int, last);
        QCOMPARE(levels::RangeOf(set), (TLevelRange{first, last}));
    }

    // A right sorting goes up to the set's last level, the congratulation
    // follows, then the set's first; a wrong one deals its level anew.
    void sequence_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("played");
        QTest::newRow("all from 1") << 0 << 1 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 0, 1};
        QTest::newRow("all from 6") << 0 << 6 << QList<int>{6, 7, 8, 0, 1};
        QTest::newRow("colour from 1") << 1 << 1 << QList<int>{1, 2, 3, 4, 0, 1};
        QTest::newRow("colour from 3") << 1 << 3 << QList<int>{3, 4, 0, 1};
        QTest::newRow("size from 5") << 2 << 5 << QList<int>{5, 6, 7, 8, 0, 5};
        // The set changed during play: a level outside it goes on with the
        // set's first, with no congratulation.
        QTest::newRow("size, level 2 in play") << 2 << 2 << QList<int>{2, 5, 6, 7, 8, 0, 5};
        QTest::newRow("colour, level 7 in play") << 1 << 7 << QList<int>{7, 1, 2, 3, 4, 0, 1};
    }
    void sequence()
    {
        QFETCH(int, set);
        QFETCH(int, start);
        QFETCH(QList<int>, played);
        QCOMPARE(playedRight(start, levels::RangeOf(set)), played);
        for (int level = 1; level <= LastLevelNum; ++level)
            QCOMPARE(levels::NextLevel(level, false, levels::RangeOf(set)),
                     (rules::TNextLevel{level, false}));
    }

    // Every level: the game as designed.
    void allLevelsAsDesigned()
    {
        for (int level = 1; level <= LastLevelNum; ++level)
            for (const bool correct : {true, false})
                QCOMPARE(levels::NextLevel(level, correct, levels::RangeOf(0)),
                         rules::NextLevel(level, correct));
    }

    void startLevel_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("lastDealt");
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("start");
        QTest::newRow("designed") << 1 << 1 << 0 << 1;
        QTest::newRow("level 5") << 5 << 1 << 0 << 5;
        QTest::newRow("level 8") << 8 << 3 << 0 << 8;
        QTest::newRow("where left, 6") << settings::StartWhereLeft << 6 << 0 << 6;
        QTest::newRow("where left, nothing dealt yet") << settings::StartWhereLeft << 1 << 0 << 1;
        QTest::newRow("where left, a broken 12") << settings::StartWhereLeft << 12 << 0 << 1;
        QTest::newRow("where left, a broken -3") << settings::StartWhereLeft << -3 << 0 << 1;
        QTest::newRow("a broken 9") << 9 << 4 << 0 << 1;
        QTest::newRow("level 5, colour only") << 5 << 1 << 1 << 1;
        QTest::newRow("level 2, size only") << 2 << 1 << 2 << 5;
        QTest::newRow("level 7, size only") << 7 << 1 << 2 << 7;
        QTest::newRow("where left 3, size only") << settings::StartWhereLeft << 3 << 2 << 5;
        QTest::newRow("where left 4, colour only") << settings::StartWhereLeft << 4 << 1 << 4;
    }
    void startLevel()
    {
        QFETCH(int, chosen);
        QFETCH(int, lastDealt);
        QFETCH(int, set);
        QFETCH(int, start);
        QCOMPARE(levels::StartLevel(chosen, lastDealt, levels::RangeOf(set)), start);
    }

    void pause_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("designedMs");
        QTest::addColumn<int>("ms");
        QTest::newRow("designed") << 10 << 10000 << 10000;
        QTest::newRow("5 s") << 5 << 10000 << 5000;
        QTest::newRow("3 s") << 3 << 10000 << 3000;
        QTest::newRow("a broken 0") << 0 << 10000 << 10000;
        QTest::newRow("a broken 7") << 7 << 10000 << 10000;
        // The tests' shorter pause keeps its proportion.
        QTest::newRow("3 s of a 2.5-s test pause") << 3 << 2500 << 750;
    }
    void pause()
    {
        QFETCH(int, seconds);
        QFETCH(int, designedMs);
        QFETCH(int, ms);
        QCOMPARE(levels::PauseMs(designedMs, seconds), ms);
    }
};

QTEST_APPLESS_MAIN(TestLevels)
#include "tst_levels.moc"
