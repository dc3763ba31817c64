// The board geometry and the game's rules over plain data: no window is
// built here.
#include "catalogue.h"
#include "geometry.h"
#include "rules.h"
#include "runtime.h"

#include <QtTest>

#include <map>
#include <set>

namespace {

using Cells = QList<QList<int>>; // per grid: catalogue numbers, -1 for empty, column by column

constexpr std::int32_t WindowWidth = 999;

TBoardLayout layoutOf(int grids, int cols)
{
    return {WindowWidth, grids, cols};
}

// The layout a level of the table uses.
TBoardLayout levelLayout(int level)
{
    const TLevelInfo *info = LevelInfo(level);
    return layoutOf(info->GridsCount, info->GridColsNum);
}

void seedGenerator(std::uint32_t seed)
{
    platform::SetRandomizeSeed(seed);
    platform::Randomize();
    platform::SetRandomizeSeed(std::nullopt);
}

TGameObject dealt(std::int32_t catalogueNumber)
{
    TGameObject o = GameObjectsBase[catalogueNumber];
    o.Index = catalogueNumber;
    return o;
}

} // namespace

class TestRules : public QObject
{
    Q_OBJECT

private slots:
    // --- Geometry --------------------------------------------------------

    void widths_data()
    {
        QTest::addColumn<int>("grids");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("gridWidth");
        QTest::addColumn<int>("cellWidth");
        QTest::addColumn<QList<int>>("gridLefts");
        QTest::newRow("two grids") << 2 << 3 << 484 << 161 << QList<int>{10, 504};
        QTest::newRow("three grids") << 3 << 2 << 319 << 159 << QList<int>{10, 339, 668};
    }

    // Grid and cell widths and the grids' left edges of both layouts.
    void widths()
    {
        QFETCH(int, grids);
        QFETCH(int, cols);
        QFETCH(int, gridWidth);
        QFETCH(int, cellWidth);
        QFETCH(QList<int>, gridLefts);
        const TBoardLayout l = layoutOf(grids, cols);
        QCOMPARE(board::GridWidth(l), gridWidth);
        QCOMPARE(board::CellWidth(l), cellWidth);
        for (int g = 1; g <= grids; ++g)
            QCOMPARE(board::GridLeft(l, g), gridLefts[g - 1]);
    }

    // The frames and the lines the painting draws, and the cells' pixels.
    void linesAndCells()
    {
        const TBoardLayout two = layoutOf(2, 3);
        QCOMPARE(board::GridFrame(two, 1), QRect(QPoint(10, 70), QPoint(494, 370)));
        QCOMPARE(board::GridFrame(two, 2), QRect(QPoint(504, 70), QPoint(988, 370)));
        const QList<int> twoLines{10, 171, 332, 493, 504, 665, 826, 987};
        for (int i = 0; i < twoLines.size(); ++i)
            QCOMPARE(board::ColumnLineX(two, 1 + i / 4, i % 4), twoLines[i]);
        const TBoardLayout three = layoutOf(3, 2);
        QCOMPARE(board::GridFrame(three, 3), QRect(QPoint(668, 70), QPoint(987, 370)));
        const QList<int> threeLines{10, 169, 328, 339, 498, 657, 668, 827, 986};
        for (int i = 0; i < threeLines.size(); ++i)
            QCOMPARE(board::ColumnLineX(three, 1 + i / 3, i % 3), threeLines[i]);
        for (int r = 0; r <= GridRowsNum; ++r)
            QCOMPARE(board::RowLineY(r), 70 + 100 * r);
        // Cell x ranges: grid 2 column 2 is 826-986, grid 3 column 1 827-985.
        QCOMPARE(board::CellRect(two, 2, 2, 1), QRect(QPoint(826, 170), QPoint(986, 269)));
        QCOMPARE(board::CellRect(three, 3, 1, 2), QRect(QPoint(827, 270), QPoint(985, 369)));
        int cells = 0;
        board::ForEachCell(three, [&](const TItemCoord &c) {
            QCOMPARE(board::CellAt(three, board::CellRect(three, c).topLeft()), c);
            QCOMPARE(board::CellAt(three, board::CellRect(three, c).bottomRight()), c);
            ++cells;
        });
        QCOMPARE(cells, 18);
    }

    // The cell under a picture's centre: lower edges inclusive, upper
    // edges exclusive, the last column line and the bottom line outside.
    void cellUnderCentre_data()
    {
        QTest::addColumn<int>("grids");
        QTest::addColumn<int>("cols");
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        const auto two = [](const char *name, QPoint p, int g, int c, int r) {
            QTest::newRow(name) << 2 << 3 << p << g << c << r;
        };
        const auto three = [](const char *name, QPoint p, int g, int c, int r) {
            QTest::newRow(name) << 3 << 2 << p << g << c << r;
        };
        two("2: top-left corner", {10, 70}, 1, 0, 0);
        two("2: last pixel of grid 1", {492, 369}, 1, 2, 2);
        two("2: left edge of grid 2", {504, 200}, 2, 0, 1);
        two("2: left of grid 1", {9, 100}, -1, -1, -1);
        two("2: last column line", {493, 100}, -1, -1, -1);
        two("2: frame right edge", {494, 100}, -1, -1, -1);
        two("2: gap", {500, 100}, -1, -1, -1);
        two("2: above", {100, 69}, -1, -1, -1);
        two("2: bottom line", {100, 370}, -1, -1, -1);
        two("2: inner column line", {171, 100}, 1, 1, 0);
        two("2: inner row line", {100, 170}, 1, 0, 1);
        two("2: grid 2 last cell", {986, 369}, 2, 2, 2);
        two("2: grid 2 last column line", {987, 200}, -1, -1, -1);
        two("2: item row", {100, 430}, -1, -1, -1);
        two("2: outside the window", {-50, -50}, -1, -1, -1);
        three("3: grid 1 column 1", {327, 100}, 1, 1, 0);
        three("3: grid 1 last column line", {328, 100}, -1, -1, -1);
        three("3: grid 2 left edge", {339, 100}, 2, 0, 0);
        three("3: grid 3 last cell", {985, 369}, 3, 1, 2);
        three("3: grid 3 last column line", {986, 369}, -1, -1, -1);
        three("3: gap 1-2", {334, 100}, -1, -1, -1);
        three("3: gap 2-3", {660, 100}, -1, -1, -1);
        three("3: inner column line grid 2", {498, 269}, 2, 1, 1);
        three("3: row 2 top", {700, 270}, 3, 0, 2);
        QTest::newRow("before the first deal") << 0 << 0 << QPoint(100, 100) << -1 << -1 << -1;
    }

    void cellUnderCentre()
    {
        QFETCH(int, grids);
        QFETCH(int, cols);
        QFETCH(QPoint, centre);
        QFETCH(int, grid);
        QFETCH(int, col);
        QFETCH(int, row);
        const TBoardLayout l = layoutOf(grids, cols);
        // Pictures of odd and even sizes whose centre is that point.
        for (QSize size : {QSize(100, 80), QSize(57, 41), QSize(1, 1)}) {
            const QRect picture(centre.x() - size.width() / 2, centre.y() - size.height() / 2,
                                size.width(), size.height());
            QCOMPARE(board::PictureCentre(picture), centre);
            QCOMPARE(board::CellAt(l, board::PictureCentre(picture)), (TItemCoord{grid, col, row}));
        }
    }

    // The place of a dropped picture: a 100 x 80 picture in grid 2,
    // column 1, row 2 lands at 695, 280; a 125-high one 12 above its row.
    void centredPosition_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("100x80, two grids") << 1 << QSize(100, 80) << 2 << 1 << 2 << QPoint(695, 280);
        QTest::newRow("125 high") << 1 << QSize(40, 125) << 1 << 0 << 0 << QPoint(10 + 60, 70 - 12);
        QTest::newRow("wider than a cell") << 3 << QSize(170, 100) << 3 << 1 << 1 << QPoint(827 - 5, 170);
        QTest::newRow("three grids, small") << 3 << QSize(41, 40) << 2 << 0 << 0 << QPoint(339 + 59, 100);
        QTest::newRow("grid 2 column 2") << 5 << QSize(60, 60) << 2 << 2 << 0 << QPoint(826 + 50, 90);
    }

    void centredPosition()
    {
        QFETCH(int, level);
        QFETCH(QSize, size);
        QFETCH(int, grid);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QPoint, expected);
        const TBoardLayout l = levelLayout(level);
        const TItemCoord cell{grid, col, row};
        const QPoint place = board::CentredPosition(l, cell, size);
        QCOMPARE(place, expected);
        // A centred picture's centre lies in its own cell, whatever its size.
        QCOMPARE(board::CellAt(l, board::PictureCentre(QRect(place, size))), cell);
    }

    // --- The grids' cells --------------------------------------------------

    void cellsAreChecked()
    {
        TGrids grids;
        for (int g = 1; g <= MaxGridsCount; ++g)
            for (int c = 0; c < MaxGridColsNum; ++c)
                for (int r = 0; r < GridRowsNum; ++r)
                    QCOMPARE(grids.Cell(g, c, r), EmptyCell);
        grids.Cell(3, 2, 2) = 21;
        QCOMPARE(grids.Cell(TItemCoord{3, 2, 2}), 21);
        for (TItemCoord bad : {TItemCoord{0, 0, 0}, TItemCoord{4, 0, 0}, TItemCoord{1, -1, 0},
                               TItemCoord{1, 3, 0}, TItemCoord{1, 0, 3}, TItemCoord{-1, -1, -1}})
            QVERIFY_THROWS_EXCEPTION(std::out_of_range, grids.Cell(bad));
        grids.Clear();
        QCOMPARE(grids.Cell(3, 2, 2), EmptyCell);
    }

    // ItemsInGrids counts filled cells only, in all three grids, in the
    // columns in use.
    void itemsInGrids()
    {
        TGrids grids;
        QCOMPARE(rules::ItemsInGrids(grids, 2), 0);
        grids.Cell(1, 0, 0) = 4;
        grids.Cell(3, 1, 2) = 0; // zero counts as filled
        QCOMPARE(rules::ItemsInGrids(grids, 2), 2);
        grids.Cell(1, 2, 0) = 7; // column 2 is not in use with two columns
        QCOMPARE(rules::ItemsInGrids(grids, 2), 2);
        QCOMPARE(rules::ItemsInGrids(grids, 3), 3);
    }

    // --- The sorting check ------------------------------------------------

    void checkResult_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<Cells>("cells");
        QTest::addColumn<bool>("correct");
        // Catalogue: 1 big black cat, 4 big green hat, 10 big yellow key,
        // 3 small black cat, 21 small green frog, 18 small yellow banana.
        QTest::newRow("one colour per grid") << 1 << Cells{{1, 7, 3}, {4, 13, 21}} << true;
        QTest::newRow("two colours in grid 2") << 1 << Cells{{1, 7, 3}, {4, 10, 21}} << false;
        QTest::newRow("colours, sizes mixed") << 2 << Cells{{1, 2, 3}, {4, 5, 6}} << true;
        QTest::newRow("empty grid passes") << 1 << Cells{{1, 2, 3, 7, 8, 9}, {}} << true;
        QTest::newRow("same value in two grids") << 1 << Cells{{1, 2, 3}, {7, 8, 9}} << true;
        QTest::newRow("three grids") << 3 << Cells{{1, 3}, {4, 21}, {10, 18}} << true;
        QTest::newRow("three grids, grid 3 mixed") << 4 << Cells{{1, 3}, {4, 21}, {10, 21}} << false;
        QTest::newRow("sizes, colours mixed") << 5 << Cells{{1, 4, 10}, {3, 21, 18}} << true;
        QTest::newRow("sizes, two in grid 1") << 6 << Cells{{1, 4, 3}, {21, 18, 6}} << false;
        QTest::newRow("sizes, three grids") << 8 << Cells{{1, 4}, {2, 5}, {3, 21}} << true;
        QTest::newRow("empty cells between") << 1 << Cells{{-1, 1, -1, 7}, {-1, -1, 4}} << true;
        QTest::newRow("mix after a gap") << 1 << Cells{{1, -1, -1, -1, 4}, {}} << false;
        // Only the grids and columns in use are read.
        QTest::newRow("grid 3 unused on level 1") << 1 << Cells{{1}, {}, {4}} << true;
        QTest::newRow("column 2 unused on level 3") << 3 << Cells{{1, -1, -1, -1, -1, -1, 4}} << true;
    }

    // Each grid in use holds one value of the sort property; values come
    // from the catalogue by the cell's number.
    void checkResult()
    {
        QFETCH(int, level);
        QFETCH(Cells, cells);
        QFETCH(bool, correct);
        const TLevelInfo *info = LevelInfo(level);
        TGrids grids;
        for (int g = 0; g < cells.size(); ++g)
            for (int i = 0; i < cells[g].size(); ++i)
                grids.Cell(g + 1, i / 3, i % 3) = cells[g][i];
        QCOMPARE(rules::CheckResult(grids, info->GridsCount, info->GridColsNum,
                                    info->SortPropertyNum),
                 correct);
    }

    // --- Level setup's selections ---------------------------------------

    void selections()
    {
        QCOMPARE(rules::SelectPropValuesDistinct(ptSize),
                 (TStrings{"большой", "средний", "маленький"}));
        QCOMPARE(rules::SelectPropValuesDistinct(ptColor),
                 (TStrings{"черный", "зеленый", "желтый"}));
        QCOMPARE(rules::SelectPropValuesDistinct(ptForm), (TStrings{QString()}));
        QCOMPARE(rules::SelectByPropValues(ptColor, {"желтый", "черный"}),
                 (TIndexes{1, 2, 3, 7, 8, 9, 10, 11, 12, 16, 17, 18}));
        QCOMPARE(rules::SelectByPropValues(ptColor, {"черный", "желтый"}),
                 (TIndexes{1, 2, 3, 7, 8, 9, 10, 11, 12, 16, 17, 18}));
        QCOMPARE(rules::SelectByPropValues(ptSize, {"маленький"}),
                 (TIndexes{3, 6, 9, 12, 15, 18, 21}));
        QCOMPARE(rules::SelectByPropValues(ptSize, {"Маленький"}), TIndexes{});
        QCOMPARE(rules::SelectByPropValues(ptSize, {}), TIndexes{});

        const TGameObjects objects{dealt(1), dealt(5)};
        QCOMPARE(rules::MenuItemIndex(objects, 5), 1);
        QCOMPARE(rules::MenuItemIndex(objects, 1), 0);
        QCOMPARE(rules::MenuItemIndex(objects, 2), -1);
        QCOMPARE(rules::MenuItemIndex({}, 1), -1);
        QCOMPARE(rules::DifPropValues(objects, ptColor), 2);
        QCOMPARE(rules::DifPropValues(objects, ptSize), 2);
        QCOMPARE(rules::DifPropValues(objects, ptForm), 1);
        QCOMPARE(rules::DifPropValues({}, ptColor), 0);
    }

    // Every permutation comes up; an empty list draws nothing, a list of one
    // draws once.
    void randomStrings()
    {
        seedGenerator(3);
        std::set<TStrings> seen;
        for (int i = 0; i < 600; ++i) {
            TStrings values{"a", "b", "c"};
            RandomStrings(values);
            TStrings sorted = values;
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(sorted, (TStrings{"a", "b", "c"}));
            seen.insert(values);
        }
        QCOMPARE(int(seen.size()), 6);

        const auto next = [](std::uint32_t seed, int skip) {
            seedGenerator(seed);
            for (int i = 0; i < skip; ++i)
                platform::Random(2);
            return platform::Random(1000000000);
        };
        seedGenerator(11);
        TStrings empty;
        RandomStrings(empty);
        QVERIFY(empty.empty());
        const auto afterEmpty = platform::Random(1000000000);
        QCOMPARE(afterEmpty, next(11, 0));
        seedGenerator(11);
        TStrings one{"x"};
        RandomStrings(one);
        QCOMPARE(one, TStrings{"x"});
        const auto afterOne = platform::Random(1000000000);
        QCOMPARE(afterOne, next(11, 1));
    }

    // --- What follows a verdict -------------------------------------------

    void nextLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<int>("next");
        QTest::addColumn<bool>("completed");
        for (int level = 1; level <= LastLevelNum; ++level) {
            QTest::addRow("level %d right", level)
                << level << true << (level == LastLevelNum ? 1 : level + 1)
                << (level == LastLevelNum);
            QTest::addRow("level %d wrong", level) << level << false << level << false;
        }
    }

    // Right goes on, wrong deals the same level, right at level 8 ends the
    // game with the final message and starts again at level 1.
    void nextLevel()
    {
        QFETCH(int, level);
        QFETCH(bool, correct);
        QFETCH(int, next);
        QFETCH(bool, completed);
        QCOMPARE(rules::NextLevel(level, correct), (rules::TNextLevel{next, completed}));
    }

    // --- The recorded phrases --------------------------------------------

    // art/voice/phrases.txt speaks every picture's name and both tasks as
    // the game writes them, with ё where the game writes е.
    void voicePhrases()
    {
        QFile file(QStringLiteral(TRIMBOLA_SOURCE_DIR "/art/voice/phrases.txt"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        std::map<QString, QString> spoken;
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split('\t');
            if (fields.size() == 2)
                spoken[QString::fromUtf8(fields[0])] = QString::fromUtf8(fields[1]);
        }
        const auto written = [&](const QString &id) {
            const auto it = spoken.find(id);
            return it == spoken.end() ? QStringLiteral("(no %1)").arg(id)
                                      : QString(it->second).replace(QChar(u'ё'), QChar(u'е'));
        };
        for (std::int32_t index = 1; index <= ItemsInBaseCount; ++index)
            QCOMPARE(written(QStringLiteral("item_%1").arg(index)), ItemSpokenName(index));
        QCOMPARE(spoken.count(QStringLiteral("item_%1").arg(ItemsInBaseCount + 1)), size_t(0));
        for (std::int32_t level = 1; level <= LastLevelNum; ++level) {
            const TLevelInfo *info = LevelInfo(level);
            const QString id = info->SortPropertyNum == ptColor ? QStringLiteral("task_colour")
                                                                 : QStringLiteral("task_size");
            QCOMPARE(QStringLiteral(". ") + written(id), QString::fromUtf8(info->TitleSuffix));
        }
    }
};

QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
