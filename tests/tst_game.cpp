// Whole levels played on the game's state alone, right and wrong, with no
// window: the deal, every drop, the verdict, the feedback and the level
// that follows. The values sorted by come from the tests' own copy of the
// catalogue.
#include "cataloguemodel.h"
#include "game.h"
#include "random.h"

#include <QtTest>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

Q_DECLARE_METATYPE(TItemCoord)

namespace {

struct LevelShape
{
    int grids;
    int cols;
    bool bySize;
};

// Levels 1, 2, 5, 6: two grids of three columns; 3, 4, 7, 8: three grids
// of two. Colour on 1 to 4, size on 5 to 8.
LevelShape shapeOf(int level)
{
    const bool three = level == 3 || level == 4 || level == 7 || level == 8;
    return {three ? 3 : 2, three ? 2 : 3, level >= 5};
}

std::string valueOf(int catalogueNumber, bool bySize)
{
    const testmodel::CatalogueItem &item = testmodel::catalogueItem(catalogueNumber);
    return bySize ? item.size : item.colour;
}

void seed(std::uint32_t s)
{
    platform::SetRandomizeSeed(s);
    platform::Randomize();
    platform::SetRandomizeSeed(std::nullopt);
}

// Where each dealt item goes: one grid per value in the order the values
// first come in the row; with `wrong`, the first item of another value
// joins the first grid that holds two or more, where it alone is out of
// place (`moved`). Cells are filled column by column.
std::vector<TItemCoord> sortingOf(const TGame &game, bool bySize, bool wrong, int &moved)
{
    std::vector<std::string> values;
    std::vector<int> grids;
    for (const TGameObject &o : game.GameObjects) {
        const std::string v = valueOf(o.Index, bySize);
        auto it = std::find(values.begin(), values.end(), v);
        if (it == values.end())
            it = values.insert(values.end(), v);
        grids.push_back(int(it - values.begin()) + 1);
    }
    moved = -1;
    if (wrong) {
        int target = 1;
        while (std::count(grids.begin(), grids.end(), target) < 2)
            ++target;
        moved = int(std::find_if(grids.begin(), grids.end(), [&](int g) { return g != target; })
                    - grids.begin());
        grids[size_t(moved)] = target;
    }
    std::map<int, int> used;
    std::vector<TItemCoord> cells;
    for (int g : grids) {
        const int k = used[g]++;
        cells.push_back({g, k / GridRowsNum, k % GridRowsNum});
    }
    return cells;
}

} // namespace

class TestGame : public QObject
{
    Q_OBJECT

private slots:
    // A deal draws six different items holding exactly one value of the
    // level's property per grid, in the row; the draws before the last did
    // not, and the last draw is what is dealt.
    void dealsByTheLevelTable_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<std::uint32_t>("seedValue");
        for (int level = 1; level <= LastLevelNum; ++level)
            for (std::uint32_t s : {1u, 7u, 2024u})
                QTest::addRow("level %d, seed %u", level, s) << level << s;
    }
    void dealsByTheLevelTable()
    {
        QFETCH(int, level);
        QFETCH(std::uint32_t, seedValue);
        seed(seedValue);
        TGame game;
        game.Grids.Cell(1, 0, 0) = 5; // left over: the deal empties the grids
        const TDeal deal = game.Deal(level);
        const LevelShape shape = shapeOf(level);
        QVERIFY(deal.Dealt);
        QCOMPARE(game.LevelNum, level);
        QCOMPARE(game.GridsCount, shape.grids);
        QCOMPARE(game.GridColsNum, shape.cols);
        QCOMPARE(game.Phase(), TGamePhase::Playing);
        QCOMPARE(game.ItemsInGrids(), 0);
        QCOMPARE(game.Grids.Cell(1, 0, 0), EmptyCell);
        QVERIFY(!deal.Draws.empty());
        for (size_t d = 0; d < deal.Draws.size(); ++d) {
            const TDraw &draw = deal.Draws[d];
            QCOMPARE(int(draw.size()), ItemsInMenuCount);
            std::vector<int> numbers;
            std::vector<std::string> values;
            for (const TDrawnItem &item : draw) {
                QVERIFY(item.ONum >= 1 && item.ONum <= ItemsInBaseCount);
                numbers.push_back(item.ONum);
                const std::string v = valueOf(item.ONum, shape.bySize);
                if (std::find(values.begin(), values.end(), v) == values.end())
                    values.push_back(v);
            }
            std::sort(numbers.begin(), numbers.end());
            QVERIFY(std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end());
            const bool last = d + 1 == deal.Draws.size();
            QCOMPARE(int(values.size()) == shape.grids, last);
        }
        const TDraw &dealt = deal.Draws.back();
        QCOMPARE(game.GameObjects.size(), dealt.size());
        for (size_t i = 0; i < dealt.size(); ++i) {
            QCOMPARE(game.GameObjects[i].Index, dealt[i].ONum);
            QCOMPARE(game.GameObjects[i].FileName,
                     QString::fromUtf8(testmodel::catalogueItem(dealt[i].ONum).file));
        }
        QCOMPARE(game.InRow(), (TIndexes{0, 1, 2, 3, 4, 5}));
    }

    // A level before the first of the table deals nothing and draws
    // nothing from the generator; a level past the end keeps the layout.
    void levelsOutsideTheTable()
    {
        seed(3);
        TGame game;
        const TDeal none = game.Deal(0);
        QVERIFY(!none.Dealt);
        QVERIFY(none.Draws.empty());
        QVERIFY(game.GameObjects.empty());
        const std::uint32_t next = platform::Random(1000);
        seed(3);
        QCOMPARE(platform::Random(1000), next);

        game.Deal(3);
        const TDeal past = game.Deal(9);
        QVERIFY(past.Dealt);
        QCOMPARE(game.LevelNum, 9);
        QCOMPARE(game.GridsCount, 3);
        QCOMPARE(game.GridColsNum, 2);
        QCOMPARE(int(game.GameObjects.size()), ItemsInMenuCount);
    }

    // Every level played to its end, right and wrong: each drop is placed
    // until the last, which fills the board, judges it and enters the
    // feedback; the feedback's end names the next level, and the game plays
    // again once resumed. After the last level the congratulation comes
    // first.
    void wholeLevels_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("wrong");
        for (int level = 1; level <= LastLevelNum; ++level) {
            QTest::addRow("level %d right", level) << level << false;
            QTest::addRow("level %d wrong", level) << level << true;
        }
    }
    void wholeLevels()
    {
        QFETCH(int, level);
        QFETCH(bool, wrong);
        seed(std::uint32_t(40 + level));
        TGame game;
        std::vector<TGamePhase> phases;
        game.PhaseChanged = [&](TGamePhase p) { phases.push_back(p); };
        game.Deal(level);
        int moved = -1;
        const std::vector<TItemCoord> cells = sortingOf(game, shapeOf(level).bySize, wrong, moved);
        for (int i = 0; i < ItemsInMenuCount; ++i) {
            QVERIFY(game.Takes(i, cells[size_t(i)]));
            const TDropResult result = game.Drop(i, cells[size_t(i)]);
            QCOMPARE(result, i + 1 < ItemsInMenuCount ? TDropResult::Placed : TDropResult::BoardFull);
            QCOMPARE(game.PlaceOf(i), cells[size_t(i)]);
            QCOMPARE(game.ItemsInGrids(), i + 1);
            QCOMPARE(int(game.InRow().size()), ItemsInMenuCount - i - 1);
        }
        QCOMPARE(game.Phase(), TGamePhase::Feedback);
        QCOMPARE(phases, std::vector<TGamePhase>{TGamePhase::Feedback});
        const TVerdict &verdict = game.Verdict();
        QCOMPARE(verdict.Correct, !wrong);
        if (wrong)
            QCOMPARE(verdict.WrongCells, std::vector<TItemCoord>{cells[size_t(moved)]});
        else
            QVERIFY(verdict.WrongCells.empty());

        // Nothing is taken while the feedback shows.
        QVERIFY(!game.Takes(0, {1, 2, 2}));

        TFeedbackEnd end = game.EndFeedback();
        const bool completed = level == LastLevelNum && !wrong;
        QCOMPARE(end.FinalFeedback, completed);
        if (completed) {
            QCOMPARE(game.Phase(), TGamePhase::FinalFeedback);
            end = game.EndFeedback();
            QVERIFY(!end.FinalFeedback);
        }
        QCOMPARE(end.LevelNum, wrong ? level : level % LastLevelNum + 1);
        QCOMPARE(end.AfterCorrect, !wrong);
        // The game plays again only once resumed, after the next deal.
        QVERIFY(game.Phase() != TGamePhase::Playing);
        game.Deal(end.LevelNum);
        QVERIFY(game.Phase() != TGamePhase::Playing);
        game.Resume();
        QCOMPARE(game.Phase(), TGamePhase::Playing);
        std::vector<TGamePhase> expected{TGamePhase::Feedback};
        if (completed)
            expected.push_back(TGamePhase::FinalFeedback);
        expected.push_back(TGamePhase::Playing);
        QCOMPARE(phases, expected);
        QCOMPARE(game.LevelNum, end.LevelNum);
        QCOMPARE(game.ItemsInGrids(), 0);
    }

    // The help's move: the leftmost picture of the row that has a grid to
    // go to, into the first free cell of the first grid holding its value,
    // or else of the first grid with no picture. Catalogue numbers: 1 big
    // black cat, 2 middle black cat, 4 big green hat, 7 big black key, 10
    // big yellow key.
    void hintRule_data()
    {
        QTest::addColumn<bool>("bySize");
        QTest::addColumn<int>("grids");
        QTest::addColumn<QList<int>>("items");
        QTest::addColumn<QList<TItemCoord>>("cells"); // each item's cell, or none
        QTest::addColumn<QList<TItemCoord>>("filled"); // cells holding picture 1 besides
        QTest::addColumn<int>("item");
        QTest::addColumn<TItemCoord>("cell");
        const TItemCoord row{};
        QTest::addRow("an empty board: grid 1")
            << false << 2 << QList<int>{1, 4, 7} << QList<TItemCoord>{row, row, row}
            << QList<TItemCoord>{} << 0 << TItemCoord{1, 0, 0};
        QTest::addRow("the grid holding its value")
            << false << 2 << QList<int>{1, 7, 4} << QList<TItemCoord>{{2, 0, 0}, row, row}
            << QList<TItemCoord>{} << 1 << TItemCoord{2, 0, 1};
        QTest::addRow("its first free cell, column by column")
            << false << 2 << QList<int>{1, 7, 2}
            << QList<TItemCoord>{{1, 0, 0}, {1, 0, 2}, row} << QList<TItemCoord>{} << 2
            << TItemCoord{1, 0, 1};
        QTest::addRow("no grid holds its value: a grid with no picture")
            << false << 2 << QList<int>{1, 4} << QList<TItemCoord>{{1, 1, 1}, row}
            << QList<TItemCoord>{} << 1 << TItemCoord{2, 0, 0};
        QTest::addRow("a grid whose first cell is free is not empty")
            << false << 3 << QList<int>{1, 4, 10} << QList<TItemCoord>{{1, 1, 2}, {3, 0, 0}, row}
            << QList<TItemCoord>{} << 2 << TItemCoord{2, 0, 0};
        QTest::addRow("by size, the grid holding its size")
            << true << 2 << QList<int>{1, 10} << QList<TItemCoord>{{2, 0, 0}, row}
            << QList<TItemCoord>{} << 1 << TItemCoord{2, 0, 1};
        QTest::addRow("by colour, the same board: a grid with no picture")
            << false << 2 << QList<int>{1, 10} << QList<TItemCoord>{{2, 0, 0}, row}
            << QList<TItemCoord>{} << 1 << TItemCoord{1, 0, 0};
        QList<TItemCoord> grid1;
        for (int c = 0; c < 2; ++c)
            for (int r = 0; r < GridRowsNum; ++r)
                grid1 << TItemCoord{1, c, r};
        QTest::addRow("a picture whose grid is full is passed over")
            << false << 3 << QList<int>{2, 4} << QList<TItemCoord>{row, row} << grid1 << 1
            << TItemCoord{2, 0, 0};
        QTest::addRow("a picture with no grid to go to is passed over")
            << false << 2 << QList<int>{1, 4, 10, 2}
            << QList<TItemCoord>{{1, 0, 0}, {2, 0, 0}, row, row} << QList<TItemCoord>{} << 3
            << TItemCoord{1, 0, 1};
        QTest::addRow("no grid for the picture left")
            << false << 2 << QList<int>{1, 4, 10} << QList<TItemCoord>{{1, 0, 0}, {2, 0, 0}, row}
            << QList<TItemCoord>{} << -1 << TItemCoord{};
        QTest::addRow("every picture placed")
            << false << 2 << QList<int>{1, 4} << QList<TItemCoord>{{1, 0, 0}, {2, 0, 0}}
            << QList<TItemCoord>{} << -1 << TItemCoord{};
    }
    void hintRule()
    {
        QFETCH(bool, bySize);
        QFETCH(int, grids);
        QFETCH(QList<int>, items);
        QFETCH(QList<TItemCoord>, cells);
        QFETCH(QList<TItemCoord>, filled);
        QFETCH(int, item);
        QFETCH(TItemCoord, cell);
        TGame game;
        game.GridsCount = grids;
        game.GridColsNum = grids == 3 ? 2 : 3;
        game.SortPropertyNum = bySize ? ptSize : ptColor;
        for (qsizetype i = 0; i < items.size(); ++i) {
            game.AddObject(items[i]);
            if (cells[i].GridNum != -1)
                game.Grids.Cell(cells[i]) = items[i];
        }
        for (const TItemCoord &c : filled)
            game.Grids.Cell(c) = 1;
        const THint hint = game.Hint();
        QCOMPARE(hint.Item, item);
        QCOMPARE(hint.Cell, cell);
    }

    // Following the help's moves alone sorts every level rightly; while the
    // feedback shows there is no move to help with.
    void followingTheHintsSortsRightly_data()
    {
        QTest::addColumn<int>("level");
        for (int level = 1; level <= LastLevelNum; ++level)
            QTest::addRow("level %d", level) << level;
    }
    void followingTheHintsSortsRightly()
    {
        QFETCH(int, level);
        for (std::uint32_t s = 1; s <= 20; ++s) {
            seed(s);
            TGame game;
            game.Deal(level);
            TDropResult result = TDropResult::Placed;
            while (result == TDropResult::Placed) {
                const THint hint = game.Hint();
                QVERIFY(hint.Item != -1);
                QVERIFY(game.Takes(hint.Item, hint.Cell));
                result = game.Drop(hint.Item, hint.Cell);
            }
            QCOMPARE(result, TDropResult::BoardFull);
            QVERIFY(game.Verdict().Correct);
            QCOMPARE(game.Hint(), THint{});
        }
    }

    // Drops that are refused leave the board as it was.
    void refusedDrops_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("item");
        QTest::addColumn<TItemCoord>("cell");
        QTest::addRow("outside every grid") << 1 << 1 << TItemCoord{-1, -1, -1};
        QTest::addRow("a taken cell") << 1 << 1 << TItemCoord{1, 0, 0};
        QTest::addRow("a placed item") << 1 << 0 << TItemCoord{1, 0, 1};
        QTest::addRow("grid 3 of a two-grid level") << 1 << 1 << TItemCoord{3, 0, 0};
        QTest::addRow("column 2 of a two-column level") << 3 << 1 << TItemCoord{1, 2, 0};
        QTest::addRow("no such row") << 1 << 1 << TItemCoord{1, 0, 3};
        QTest::addRow("no such item") << 1 << 6 << TItemCoord{1, 0, 1};
        QTest::addRow("a negative item") << 1 << -1 << TItemCoord{1, 0, 1};
    }
    void refusedDrops()
    {
        QFETCH(int, level);
        QFETCH(int, item);
        QFETCH(TItemCoord, cell);
        seed(5);
        TGame game;
        game.Deal(level);
        QCOMPARE(game.Drop(0, {1, 0, 0}), TDropResult::Placed);
        const TGrids before = game.Grids;
        QVERIFY(!game.Takes(item, cell));
        QCOMPARE(game.Drop(item, cell), TDropResult::Refused);
        for (int g = 1; g <= MaxGridsCount; ++g)
            for (int c = 0; c < MaxGridColsNum; ++c)
                for (int r = 0; r < GridRowsNum; ++r)
                    QCOMPARE(game.Grids.Cell(g, c, r), before.Cell(g, c, r));
        QCOMPARE(game.ItemsInGrids(), 1);
        QCOMPARE(game.Phase(), TGamePhase::Playing);
    }
};

QTEST_APPLESS_MAIN(TestGame)
#include "tst_game.moc"
