// The board geometry and the game's rules over plain data: no window is
// built here.
#include "catalogue.h"
#include "geometry.h"
#include "rules.h"
#include "random.h"

#include <QtTest>

#include <map>
#include <random>
#include <set>

namespace {

using Cells = QList<QList<int>>; // per grid: catalogue numbers, -1 for empty, column by column

// The expected pixels below follow from this width and gaps of 10. Two grids leave 999 - 30 = 969,
// so 484 a grid; three leave 999 - 40 = 959, so 319 a grid. Changing it moves nearly every x in
// the geometry tables.
constexpr std::int32_t WindowWidth = 999;

// Zero grids and zero columns are allowed here: the "before the first deal" rows use them to stand
// for a board that has no cells yet.
TBoardLayout layoutOf(int grids, int cols)
{
    return {WindowWidth, grids, cols};
}

// The layout a level of the table uses.
TBoardLayout levelLayout(int level)
{
    // The result is dereferenced without a check, so the callers pass only levels from the table,
    // 1 to LastLevelNum.
    const TLevelInfo *info = LevelInfo(level);
    return layoutOf(info->GridsCount, info->GridColsNum);
}

// Puts the program's own random generator into a known state, so that two calls with one seed are
// followed by the same draws.
void seedGenerator(std::uint32_t seed)
{
    // The seed has to be set before Randomize, which takes it up. It is withdrawn straight after,
    // so that it does not stay in force for a later Randomize.
    platform::SetRandomizeSeed(seed);
    platform::Randomize();
    platform::SetRandomizeSeed(std::nullopt);
}

// The board the table describes: per grid, catalogue numbers column by
// column (three rows to a column), -1 for an empty cell.
TGrids gridsOf(const Cells &cells)
{
    // Cells that a list does not reach keep the empty value of a new TGrids, so a short list or {}
    // describes a partly filled or empty grid.
    TGrids grids;
    // Grids are numbered from 1 but the lists from 0, hence g + 1. Index 7 of a list goes to
    // column 7 / 3 = 2, row 7 % 3 = 1.
    for (int g = 0; g < cells.size(); ++g)
        for (int i = 0; i < cells[g].size(); ++i)
            grids.Cell(g + 1, i / 3, i % 3) = cells[g][i];
    return grids;
}

// Builds an object as the rules expect it after a deal: a copy of the catalogue entry whose Index
// holds its catalogue number. MenuItemIndex finds objects by that number.
TGameObject dealt(std::int32_t catalogueNumber)
{
    // The catalogue is indexed by the number itself, with no shift: the items start at 1.
    TGameObject o = GameObjectsBase[catalogueNumber];
    o.Index = catalogueNumber;
    return o;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table, and the
// slot of the same name without the ending then runs once for each row. The slots keep no members;
// what outlives a slot is the state of the program's random generator, which randomStrings
// therefore seeds itself before it draws.
class TestRules : public QObject
{
    Q_OBJECT

private slots:
    // --- Geometry --------------------------------------------------------

    void widths_data()
    {
        // QFETCH finds a column by this name and type, and the values of a row are streamed in the
        // order of these calls, so a column added in the middle means changing the rows too.
        QTest::addColumn<int>("grids");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("gridWidth");
        QTest::addColumn<int>("cellWidth");
        QTest::addColumn<QList<int>>("gridLefts");
        // A grid of 484 pixels holds three columns of 484 / 3 = 161, with one pixel left over. The
        // second grid starts at 10 + 484 + 10 = 504.
        QTest::newRow("two grids") << 2 << 3 << 484 << 161 << QList<int>{10, 504};
        // Here 319 / 2 = 159, again with one pixel over, and the grids start 319 + 10 = 329 apart.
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
        // GridLeft counts grids from 1, the expected list from 0.
        for (int g = 1; g <= grids; ++g)
            QCOMPARE(board::GridLeft(l, g), gridLefts[g - 1]);
    }

    // The frames and the lines the painting draws, and the cells' pixels.
    void linesAndCells()
    {
        const TBoardLayout two = layoutOf(2, 3);
        // QRect built from two points includes both corners, so these are the first and last
        // pixels of the frame: 10 + 484 = 494 across and 70 + 300 = 370 down.
        QCOMPARE(board::GridFrame(two, 1), QRect(QPoint(10, 70), QPoint(494, 370)));
        QCOMPARE(board::GridFrame(two, 2), QRect(QPoint(504, 70), QPoint(988, 370)));
        // Lines are 161 apart, so the last one of grid 1 is at 10 + 3 * 161 = 493, one pixel short
        // of the frame's edge at 494. That is the pixel lost in dividing 484 by 3.
        const QList<int> twoLines{10, 171, 332, 493, 504, 665, 826, 987};
        for (int i = 0; i < twoLines.size(); ++i)
            QCOMPARE(board::ColumnLineX(two, 1 + i / 4, i % 4), twoLines[i]);
        const TBoardLayout three = layoutOf(3, 2);
        QCOMPARE(board::GridFrame(three, 3), QRect(QPoint(668, 70), QPoint(987, 370)));
        // Two columns have three lines, so the divisor below is 3. The last line of grid 1 is at
        // 10 + 2 * 159 = 328, and its frame ends at 329.
        const QList<int> threeLines{10, 169, 328, 339, 498, 657, 668, 827, 986};
        for (int i = 0; i < threeLines.size(); ++i)
            QCOMPARE(board::ColumnLineX(three, 1 + i / 3, i % 3), threeLines[i]);
        // The bound is inclusive: three rows have four lines, at 70, 170, 270 and 370.
        for (int r = 0; r <= GridRowsNum; ++r)
            QCOMPARE(board::RowLineY(r), 70 + 100 * r);
        // Cell x ranges: grid 2 column 2 is 826-986, grid 3 column 1 827-985.
        QCOMPARE(board::CellRect(two, 2, 2, 1), QRect(QPoint(826, 170), QPoint(986, 269)));
        // A cell starts on its own left and top line and stops one pixel before the next: x from
        // 668 + 159 = 827 to 985, where the next line is at 986.
        QCOMPARE(board::CellRect(three, 3, 1, 2), QRect(QPoint(827, 270), QPoint(985, 369)));
        // The count shows that ForEachCell visits 3 * 2 * 3 = 18 cells. Without it, a loop that
        // visited none would pass the checks inside it.
        int cells = 0;
        board::ForEachCell(three, [&](const TItemCoord &c) {
            // CellRect and CellAt must be inverses. Testing the two opposite corners catches an
            // edge that is off by one on any of the four sides.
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
        // Fills in the 2 and 3 that the rows of the two-grid layout share; the lambda after it
        // does the same for three grids of two columns.
        const auto two = [](const char *name, QPoint p, int g, int c, int r) {
            QTest::newRow(name) << 2 << 3 << p << g << c << r;
        };
        const auto three = [](const char *name, QPoint p, int g, int c, int r) {
            QTest::newRow(name) << 3 << 2 << p << g << c << r;
        };
        two("2: top-left corner", {10, 70}, 1, 0, 0);
        // The last pixel before the lines at x 493 and y 370, so still column 2, row 2.
        two("2: last pixel of grid 1", {492, 369}, 1, 2, 2);
        two("2: left edge of grid 2", {504, 200}, 2, 0, 1);
        two("2: left of grid 1", {9, 100}, -1, -1, -1);
        // The strip between the last column line and the frame's edge belongs to no cell, although
        // it lies inside the frame. A plain division, (493 - 10) / 161 = 3, would give a column
        // that does not exist.
        two("2: last column line", {493, 100}, -1, -1, -1);
        two("2: frame right edge", {494, 100}, -1, -1, -1);
        two("2: gap", {500, 100}, -1, -1, -1);
        two("2: above", {100, 69}, -1, -1, -1);
        two("2: bottom line", {100, 370}, -1, -1, -1);
        // A line between two columns belongs to the column on its right: (171 - 10) / 161 = 1.
        two("2: inner column line", {171, 100}, 1, 1, 0);
        two("2: inner row line", {100, 170}, 1, 0, 1);
        two("2: grid 2 last cell", {986, 369}, 2, 2, 2);
        two("2: grid 2 last column line", {987, 200}, -1, -1, -1);
        two("2: item row", {100, 430}, -1, -1, -1);
        // Negative coordinates must give no cell. Integer division rounds towards zero, so a point
        // just left of a grid could otherwise pass for column 0.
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
        // A layout with no grids must answer "no cell" for a point that lies inside a grid of
        // either real layout.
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
            // The rectangle is placed so that its left edge plus half its width, rounded down, is
            // the centre. For a width of 100, PictureCentre must give left + 50, while
            // QRect::center would give left + 49. Such a pixel decides the cell when a picture is
            // dropped on a line.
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
        // The cell starts at 504 + 161 = 665, and (161 - 100) / 2 = 30 gives 695. Down, 270 + (100
        // - 80) / 2 = 280.
        QTest::newRow("100x80, two grids") << 1 << QSize(100, 80) << 2 << 1 << 2 << QPoint(695, 280);
        // A picture taller than the row sticks out above it: (100 - 125) / 2 is -12, as integer
        // division rounds towards zero.
        QTest::newRow("125 high") << 1 << QSize(40, 125) << 1 << 0 << 0 << QPoint(10 + 60, 70 - 12);
        // The spare width is 159 - 170 = -11, and half of it is -5. Halving cell and picture apart
        // would give 79 - 85 = -6, one pixel further left.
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
        // If this place were off by more than the spare room, the check after it would fail too: a
        // picture put in a cell has to be found there again from its centre.
        QCOMPARE(place, expected);
        // A centred picture's centre lies in its own cell, whatever its size.
        QCOMPARE(board::CellAt(l, board::PictureCentre(QRect(place, size))), cell);
    }

    // The fill that shows the cell a dragged picture would go to lies 6
    // pixels inside the cell, within the keyboard cursor's band; tst_keys
    // checks that it covers no pixel of a frame or a line.
    void highlightRect()
    {
        const TBoardLayout two = layoutOf(2, 3);
        // The cell spans 826 to 986 and 170 to 269; taking 6 from each side gives 832 to 980 and
        // 176 to 263.
        QCOMPARE(board::CellHighlightRect(two, {2, 2, 1}), QRect(QPoint(832, 176), QPoint(980, 263)));
        const TBoardLayout three = layoutOf(3, 2);
        QCOMPARE(board::CellHighlightRect(three, {1, 0, 0}), QRect(QPoint(16, 76), QPoint(162, 163)));
        board::ForEachCell(three, [&](const TItemCoord &c) {
            const QRect fill = board::CellHighlightRect(three, c);
            QVERIFY(board::CellRect(three, c).contains(fill));
            // The fill follows the centre as the drop maps it: every pixel
            // of it lies in its own cell.
            QCOMPARE(board::CellAt(three, fill.topLeft()), c);
            // With two opposite corners in the cell, the whole rectangle between them is in it.
            QCOMPARE(board::CellAt(three, fill.bottomRight()), c);
        });
    }

    // What a release with the picture's centre at the point would do: the
    // cell under the centre as the drop finds it, taken when it is empty;
    // a line, the gaps and the outside take nothing.
    void dropTarget_data()
    {
        QTest::addColumn<int>("grids");
        QTest::addColumn<int>("cols");
        // One flat list carries the cells, three numbers to a cell, so its length has to be a
        // multiple of three.
        QTest::addColumn<QList<int>>("filled"); // grid, column, row of each filled cell
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("accepts");
        const QList<int> none;
        // Takes three cells: grid 1 column 0 row 0, grid 1 column 1 row 1, and grid 2 column 2 row
        // 2.
        const QList<int> some{1, 0, 0, 1, 1, 1, 2, 2, 2};
        const auto two = [](const char *name, const QList<int> &filled, QPoint p, int g, int c,
                            int r, bool accepts) {
            QTest::newRow(name) << 2 << 3 << filled << p << g << c << r << accepts;
        };
        const auto three = [](const char *name, const QList<int> &filled, QPoint p, int g, int c,
                              int r, bool accepts) {
            QTest::newRow(name) << 3 << 2 << filled << p << g << c << r << accepts;
        };
        two("2: empty board", none, {100, 100}, 1, 0, 0, true);
        // An occupied cell is still reported as the target and only the acceptance is false. This
        // tells it apart from a line or a gap, where the cell itself is -1, -1, -1.
        two("2: occupied cell", some, {100, 100}, 1, 0, 0, false);
        // Cell 0, 0 covers x 10 to 170 and y 70 to 169. One pixel lower, in the next row, the
        // answer changes to the empty cell 0, 1.
        two("2: occupied cell, its last pixel", some, {170, 169}, 1, 0, 0, false);
        two("2: empty cell beside one taken", some, {170, 170}, 1, 0, 1, true);
        two("2: top-left pixel of a cell", none, {10, 70}, 1, 0, 0, true);
        // The point where two inner lines cross belongs to column 1, row 1, which is taken in this
        // board.
        two("2: inner lines belong to the cell after", some, {171, 170}, 1, 1, 1, false);
        two("2: inner column line, empty cell", some, {171, 100}, 1, 1, 0, true);
        two("2: last cell of grid 2, taken", some, {986, 369}, 2, 2, 2, false);
        two("2: last cell of grid 1, empty", some, {492, 369}, 1, 2, 2, true);
        two("2: last column line", none, {493, 100}, -1, -1, -1, false);
        two("2: frame right edge", none, {494, 100}, -1, -1, -1, false);
        two("2: gap between grids", none, {500, 100}, -1, -1, -1, false);
        two("2: above the grids", none, {100, 69}, -1, -1, -1, false);
        two("2: bottom line", none, {100, 370}, -1, -1, -1, false);
        two("2: item row", none, {100, 430}, -1, -1, -1, false);
        two("2: outside the window", none, {-50, -50}, -1, -1, -1, false);
        three("3: grid 3 last cell, empty", none, {985, 369}, 3, 1, 2, true);
        three("3: grid 3 last cell, taken", {3, 1, 2}, {985, 369}, 3, 1, 2, false);
        // The neighbouring cell is filled, but the point is on the outer line, so the answer has
        // to be "no cell" and not "occupied".
        three("3: grid 3 last column line", {3, 1, 2}, {986, 369}, -1, -1, -1, false);
        three("3: gap 2-3", none, {660, 100}, -1, -1, -1, false);
        three("3: grid 1 last column line", none, {328, 100}, -1, -1, -1, false);
        QTest::newRow("before the first deal") << 0 << 0 << none << QPoint(100, 100) << -1 << -1
                                               << -1 << false;
    }

    void dropTarget()
    {
        QFETCH(int, grids);
        QFETCH(int, cols);
        QFETCH(QList<int>, filled);
        QFETCH(QPoint, centre);
        QFETCH(int, grid);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(bool, accepts);
        const TBoardLayout l = layoutOf(grids, cols);
        TGrids taken;
        // Reads the list in threes and numbers the pictures 1, 2, 3. Which number a cell holds
        // does not matter here, only that it is not empty.
        for (int i = 0; i + 2 < filled.size(); i += 3)
            taken.Cell(filled[i], filled[i + 1], filled[i + 2]) = 1 + i / 3;
        const board::TDropTarget target = board::DropTargetAt(l, taken, centre);
        QCOMPARE(target.Cell, (TItemCoord{grid, col, row}));
        // Ties the preview during a drag to the drop: both have to name one cell for the same
        // point, or the highlighted cell would not be the one that gets the picture.
        QCOMPARE(target.Cell, board::CellAt(l, centre));
        QCOMPARE(target.Accepts, accepts);
    }

    // --- The grids' cells --------------------------------------------------

    void cellsAreChecked()
    {
        TGrids grids;
        // Covers the largest board rather than the one of some level, because the storage has one
        // size and a layout uses part of it.
        for (int g = 1; g <= MaxGridsCount; ++g)
            for (int c = 0; c < MaxGridColsNum; ++c)
                for (int r = 0; r < GridRowsNum; ++r)
                    QCOMPARE(grids.Cell(g, c, r), EmptyCell);
        // Writes through the overload with three numbers and reads through the one with a
        // coordinate, to show that both reach the same cell.
        grids.Cell(3, 2, 2) = 21;
        QCOMPARE(grids.Cell(TItemCoord{3, 2, 2}), 21);
        // One index at a time is just out of range: grid 0 and 4, column -1 and 3, row 3. The last
        // one is the value CellAt gives for "no cell", so a caller must test for it before using
        // it as an index.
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
        // The second argument is the number of columns in use. There is none for grids: a picture
        // in grid 3 counts even with the two-grid layout.
        QCOMPARE(rules::ItemsInGrids(grids, 2), 0);
        grids.Cell(1, 0, 0) = 4;
        grids.Cell(3, 1, 2) = 0; // zero counts as filled
        QCOMPARE(rules::ItemsInGrids(grids, 2), 2);
        // The picture is stored but not counted with two columns, and it is counted with three. So
        // the column count has to match the layout, or pictures go missing from the total.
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
        // Grid 2 holds green, yellow, green: the first and last pictures agree, so comparing only
        // those would pass the board.
        QTest::newRow("two colours in grid 2") << 1 << Cells{{1, 7, 3}, {4, 10, 21}} << false;
        QTest::newRow("colours, sizes mixed") << 2 << Cells{{1, 2, 3}, {4, 5, 6}} << true;
        // A grid without pictures holds no two values that differ. All six pictures may therefore
        // lie in one grid and still be right.
        QTest::newRow("empty grid passes") << 1 << Cells{{1, 2, 3, 7, 8, 9}, {}} << true;
        // Grids are judged one by one: black in both is right, as nothing requires the grids to
        // differ.
        QTest::newRow("same value in two grids") << 1 << Cells{{1, 2, 3}, {7, 8, 9}} << true;
        QTest::newRow("three grids") << 3 << Cells{{1, 3}, {4, 21}, {10, 18}} << true;
        QTest::newRow("three grids, grid 3 mixed") << 4 << Cells{{1, 3}, {4, 21}, {10, 21}} << false;
        QTest::newRow("sizes, colours mixed") << 5 << Cells{{1, 4, 10}, {3, 21, 18}} << true;
        QTest::newRow("sizes, two in grid 1") << 6 << Cells{{1, 4, 3}, {21, 18, 6}} << false;
        QTest::newRow("sizes, three grids") << 8 << Cells{{1, 4}, {2, 5}, {3, 21}} << true;
        QTest::newRow("empty cells between") << 1 << Cells{{-1, 1, -1, 7}, {-1, -1, 4}} << true;
        // The two pictures are in column 0 row 0 and column 1 row 1. The three empty cells between
        // them must not make the check forget the first colour.
        QTest::newRow("mix after a gap") << 1 << Cells{{1, -1, -1, -1, 4}, {}} << false;
        // Only the grids and columns in use are read.
        QTest::newRow("grid 3 unused on level 1") << 1 << Cells{{1}, {}, {4}} << true;
        // Index 6 is column 2, row 0, and level 3 has only columns 0 and 1, so the green picture
        // there is not seen.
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
        const TGrids grids = gridsOf(cells);
        QCOMPARE(rules::CheckResult(grids, info->GridsCount, info->GridColsNum,
                                    info->SortPropertyNum),
                 correct);
    }

    // --- The pictures marked after a wrong sorting ------------------------

    void wrongCells_data()
    {
        // The rows fix these rules for a mixed grid. The value held most stays unmarked and the
        // others are marked. If two values tie, one that another grid already stands for is ruled
        // out. If that does not leave exactly one, the whole grid is marked.
        QTest::addColumn<int>("level");
        QTest::addColumn<Cells>("cells");
        QTest::addColumn<QList<int>>("marked"); // catalogue numbers, in board order
        // Colours: black 1 2 3 7 8 9, green 4 5 6 13 14 15 19 20 21,
        // yellow 10 11 12 16 17 18.
        QTest::newRow("right board") << 1 << Cells{{1, 7, 3}, {4, 13, 21}} << QList<int>{};
        QTest::newRow("right board, five and one") << 2 << Cells{{1, 2, 3, 7, 8}, {4}} << QList<int>{};
        QTest::newRow("one odd picture") << 1 << Cells{{1, 7, 4}, {13, 21, 5}} << QList<int>{4};
        QTest::newRow("one odd in each grid") << 1 << Cells{{1, 7, 4}, {13, 21, 3}} << QList<int>{4, 3};
        // Black leads in both grids and stays unmarked in both: a clear majority is not overruled
        // by the other grid having the same value.
        QTest::newRow("the same value most in both grids")
            << 2 << Cells{{1, 7, 4}, {3, 8, 13}} << QList<int>{4, 13};
        // Grid 1 has two black and two green. Grid 2 is all green, so grid 1 is taken as the black
        // one and its greens, 4 and 13, are marked.
        QTest::newRow("two against two, the other grid decides")
            << 1 << Cells{{1, 7, 4, 13}, {21, 5}} << QList<int>{4, 13};
        QTest::newRow("one against one, the other grid decides")
            << 2 << Cells{{1, 2, 3, 7}, {8, 4}} << QList<int>{8};
        // Grid 1 settles on black by three to one, and this then breaks the tie in grid 2: black
        // is taken, so green stays and the black 3 is marked. Majorities have to be found before
        // ties are decided.
        QTest::newRow("a majority decides the other grid's tie")
            << 1 << Cells{{1, 7, 8, 4}, {13, 3}} << QList<int>{4, 3};
        // Neither grid has a value of its own to rule one out for the other, so all six are
        // marked.
        QTest::newRow("two against two, the other grid tied too")
            << 1 << Cells{{1, 7, 4, 13}, {3, 21}} << QList<int>{1, 7, 4, 13, 3, 21};
        QTest::newRow("three against three, the other grid empty")
            << 2 << Cells{{1, 7, 4, 13, 2, 14}, {}} << QList<int>{1, 7, 4, 13, 2, 14};
        QTest::newRow("empty cells between")
            << 1 << Cells{{-1, 1, -1, 4, -1, 13, 7}, {-1, -1, -1, -1, -1, -1, -1, 5, 21}}
            << QList<int>{4, 13};
        // Three grids, three values.
        QTest::newRow("three grids right") << 3 << Cells{{1, 3}, {4, 21}, {10, 18}} << QList<int>{};
        QTest::newRow("three grids, one odd") << 3 << Cells{{1, 3, 10}, {4, 21}, {18}} << QList<int>{10};
        QTest::newRow("three values, a majority")
            << 4 << Cells{{1, 7, 4, 10}, {21}, {18}} << QList<int>{4, 10};
        // With three values level nothing is ruled out, though the other grids are black and green
        // and only yellow would be left. Other grids are asked only when two values tie.
        QTest::newRow("three values tie")
            << 3 << Cells{{1, 4, 10}, {3, 9}, {21}} << QList<int>{1, 4, 10};
        // Black and green have two each and yellow one. Grid 2 is green, so black stays. Yellow is
        // marked in any case, as it is not among the leaders.
        QTest::newRow("two of three values tie, another grid decides")
            << 4 << Cells{{1, 7, 4, 13, 10}, {21}, {}} << QList<int>{4, 13, 10};
        // The other grid is yellow, which is neither of the two tied colours, so it rules out
        // nothing.
        QTest::newRow("two of three values tie, nothing decides")
            << 4 << Cells{{1, 7, 4, 13, 10}, {18}, {}} << QList<int>{1, 7, 4, 13, 10};
        // Black is taken by grid 2 and green by the majority in grid 3. With both tied values
        // ruled out none is left, so 1 and 4 are both marked.
        QTest::newRow("two tie, both other grids' values")
            << 3 << Cells{{1, 4}, {7}, {13, 21, 10}} << QList<int>{1, 4, 10};
        QTest::newRow("all three grids mixed")
            << 3 << Cells{{1, 4}, {13, 10}, {18, 7}} << QList<int>{1, 4, 13, 10, 18, 7};
        // Sizes: big 1 4 7 10 13 16 19, medium 2 5 8 11 14 17 20, small 3 6 9
        // 12 15 18 21.
        QTest::newRow("sizes right") << 5 << Cells{{1, 4, 10}, {3, 21, 18}} << QList<int>{};
        QTest::newRow("sizes, one odd") << 5 << Cells{{1, 4, 18}, {3, 21, 6}} << QList<int>{18};
        QTest::newRow("sizes, two against two, the other grid decides")
            << 6 << Cells{{1, 4, 3, 6}, {21, 18}} << QList<int>{3, 6};
        QTest::newRow("sizes, all grids mixed, nothing decides")
            << 6 << Cells{{1, 3}, {4, 6, 10, 18}} << QList<int>{1, 3, 4, 6, 10, 18};
        QTest::newRow("sizes, three grids, one odd") << 7 << Cells{{1, 4}, {2, 5, 3}, {21}} << QList<int>{3};
        // Grid 1 has one picture of each size and is marked whole, though big and small are taken
        // elsewhere. In grid 3 small leads by two to one, so only 5 is marked.
        QTest::newRow("sizes, three values tie")
            << 8 << Cells{{1, 2, 3}, {4}, {5, 6, 9}} << QList<int>{1, 2, 3, 5};
        QTest::newRow("sizes, two of three tie, another grid decides")
            << 8 << Cells{{1, 4, 2, 5, 3}, {20}} << QList<int>{2, 5, 3};
        // Only the grids and columns in use are read, as by CheckResult.
        QTest::newRow("grid 3 unused on level 1")
            << 1 << Cells{{1, 7, 4, 13}, {}, {21, 5}} << QList<int>{1, 7, 4, 13};
        // Picture 19, in column 2, would make green lead by three to two and get 1 and 7 marked.
        // Without it the tie stands, and green in grid 2 decides it.
        QTest::newRow("column 2 unused on level 3")
            << 3 << Cells{{1, 7, 4, 13, -1, -1, 19}, {21}} << QList<int>{4, 13};
    }

    // The marked pictures of a wrong board, grid by grid, column by column,
    // row by row; none exactly when the sorting is right.
    void wrongCells()
    {
        QFETCH(int, level);
        QFETCH(Cells, cells);
        QFETCH(QList<int>, marked);
        const TLevelInfo *info = LevelInfo(level);
        const TGrids grids = gridsOf(cells);
        const std::vector<TItemCoord> wrong = rules::WrongCells(
            grids, info->GridsCount, info->GridColsNum, info->SortPropertyNum);
        // Cells are turned into catalogue numbers so that a row reads like its board. A number
        // occurs once in a board here, so no mark is lost by this.
        QList<int> pictures;
        for (const TItemCoord &cell : wrong)
            pictures << grids.Cell(cell);
        QCOMPARE(pictures, marked);
        // The two functions work out the same question separately: a wrong verdict without a mark,
        // or a mark on a right board, fails here.
        QCOMPARE(wrong.empty(), rules::CheckResult(grids, info->GridsCount, info->GridColsNum,
                                                   info->SortPropertyNum));
    }

    // Over many dealt and placed boards of every level: the marks are
    // filled cells in board order, none exactly on a right board; in every
    // grid the unmarked pictures share one value, which is the grid's value
    // held more than any other when there is one, and a mixed grid always
    // has a mark.
    void wrongCellsOnRandomBoards()
    {
        // A fixed seed repeats the run with the same library. The standard leaves the results of
        // the distribution and of shuffle to the implementation, so another library may give other
        // boards.
        std::mt19937 generator(20240611);
        // Gives 0 to n - 1, both included. n must not be 0, as n - 1 would wrap round to the
        // largest size_t.
        const auto below = [&](std::size_t n) {
            return std::uniform_int_distribution<std::size_t>(0, n - 1)(generator);
        };
        for (int level = 1; level <= LastLevelNum; ++level) {
            const TLevelInfo *info = LevelInfo(level);
            const TBoardLayout layout = levelLayout(level);
            const auto slot = size_t(info->SortPropertyNum);
            // Only for filled cells: the cell's number is used directly as an index into the
            // catalogue.
            const auto valueAt = [&](const TGrids &grids, const TItemCoord &cell) {
                return GameObjectsBase[grids.Cell(cell)].Properties[slot].Value;
            };
            // Both layouts have 18 cells, 2 * 3 * 3 and 3 * 2 * 3. Only cells of the level's own
            // layout are listed, so no picture lands where the rules do not look.
            std::vector<TItemCoord> allCells;
            board::ForEachCell(layout, [&](const TItemCoord &c) { allCells.push_back(c); });
            for (int round = 0; round < 1000; ++round) {
                // Six different items of GridsCount values, as a deal has them.
                TIndexes items;
                // Draws whole sets again until one has as many values as the level has grids. With
                // two grids, a set showing all three colours, or just one, is thrown away.
                do {
                    items.clear();
                    while (items.size() < size_t(ItemsInMenuCount)) {
                        // Numbers run from 1 to ItemsInBaseCount; the find after it rejects
                        // repeats, as a picture is dealt once.
                        const auto n = std::int32_t(1 + below(ItemsInBaseCount));
                        if (std::find(items.begin(), items.end(), n) == items.end())
                            items.push_back(n);
                    }
                    TGameObjects objects;
                    for (std::int32_t n : items)
                        objects.push_back(dealt(n));
                    if (rules::DifPropValues(objects, info->SortPropertyNum) == info->GridsCount)
                        break;
                } while (true);
                // The first cells of the shuffled list take the pictures. They are different
                // cells, so none overwrites another. The list stays shuffled for the next round,
                // which does no harm, as it is shuffled again.
                std::shuffle(allCells.begin(), allCells.end(), generator);
                TGrids grids;
                for (size_t i = 0; i < items.size(); ++i)
                    grids.Cell(allCells[i]) = items[i];

                const std::vector<TItemCoord> wrong = rules::WrongCells(
                    grids, info->GridsCount, info->GridColsNum, info->SortPropertyNum);
                QCOMPARE(wrong.empty(), rules::CheckResult(grids, info->GridsCount,
                                                           info->GridColsNum,
                                                           info->SortPropertyNum));
                // Walks the board in its own order and keeps the marked cells. Equality with the
                // result proves the order and also rules out repeated cells and cells outside the
                // layout.
                std::vector<TItemCoord> inOrder;
                board::ForEachCell(layout, [&](const TItemCoord &c) {
                    if (std::find(wrong.begin(), wrong.end(), c) != wrong.end())
                        inOrder.push_back(c);
                });
                QVERIFY(inOrder == wrong);
                for (int g = 1; g <= info->GridsCount; ++g) {
                    // Counts the values of one grid from scratch, independently of how WrongCells
                    // counted them, and collects those of the pictures left unmarked.
                    std::map<QString, int> counts;
                    std::set<QString> unmarked;
                    bool anyMarked = false;
                    board::ForEachCell(layout, [&](const TItemCoord &c) {
                        if (c.GridNum != g || grids.Cell(c) == EmptyCell)
                            return;
                        ++counts[valueAt(grids, c)];
                        if (std::find(wrong.begin(), wrong.end(), c) == wrong.end())
                            unmarked.insert(valueAt(grids, c));
                        else
                            anyMarked = true;
                    });
                    // The set may be empty, when the grid has no pictures or is marked whole, but
                    // two different values must never both go unmarked.
                    QVERIFY(unmarked.size() <= 1);
                    // For an empty grid or one of a single value, both sides are false.
                    QCOMPARE(anyMarked, counts.size() > 1);
                    int most = 0;
                    for (const auto &[value, count] : counts)
                        most = std::max(most, count);
                    // Gathers the values that share the highest count. An empty grid leaves the
                    // list empty, and then neither branch below has anything to check.
                    QStringList top;
                    for (const auto &[value, count] : counts)
                        if (count == most)
                            top << value;
                    // With one leader the unmarked set has to be exactly that value. In a tie,
                    // pictures may go unmarked only if two values lead, and only those of one of
                    // the two; which of them is left to the table of wrongCells.
                    if (top.size() == 1)
                        QCOMPARE(unmarked, std::set<QString>{top.front()});
                    else if (!unmarked.empty())
                        QVERIFY(top.size() == 2 && top.contains(*unmarked.begin()));
                }
                for (const TItemCoord &c : wrong)
                    QVERIFY(grids.Cell(c) != EmptyCell);
            }
        }
    }

    // --- Level setup's selections ---------------------------------------

    void selections()
    {
        // The values come in the order in which the catalogue first shows them: black at 1, green
        // at 4, yellow at 10. QCOMPARE on the lists checks the order too.
        QCOMPARE(rules::SelectPropValuesDistinct(ptSize),
                 (TStrings{"большой", "средний", "маленький"}));
        QCOMPARE(rules::SelectPropValuesDistinct(ptColor),
                 (TStrings{"черный", "зеленый", "желтый"}));
        // The catalogue's entries share one value for this property, so the result has one element
        // and not none. DifPropValues below likewise gives 1.
        QCOMPARE(rules::SelectPropValuesDistinct(ptForm), (TStrings{QString()}));
        QCOMPARE(rules::SelectByPropValues(ptColor, {"желтый", "черный"}),
                 (TIndexes{1, 2, 3, 7, 8, 9, 10, 11, 12, 16, 17, 18}));
        // The same request with the values swapped: the result follows the catalogue, not the
        // order of asking.
        QCOMPARE(rules::SelectByPropValues(ptColor, {"черный", "желтый"}),
                 (TIndexes{1, 2, 3, 7, 8, 9, 10, 11, 12, 16, 17, 18}));
        QCOMPARE(rules::SelectByPropValues(ptSize, {"маленький"}),
                 (TIndexes{3, 6, 9, 12, 15, 18, 21}));
        // The comparison is case-sensitive, so a capital letter finds nothing, and that is an
        // empty list rather than an error.
        QCOMPARE(rules::SelectByPropValues(ptSize, {"Маленький"}), TIndexes{});
        QCOMPARE(rules::SelectByPropValues(ptSize, {}), TIndexes{});

        // A big black picture and a medium green one, so they differ in both colour and size.
        const TGameObjects objects{dealt(1), dealt(5)};
        // The result is a position in the list, from 0, not a catalogue number. A number that is
        // not in the list gives -1, as does an empty list.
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
        // Three strings have six orders. In 600 shuffles each should come up about 100 times, so a
        // missing one points to a biased shuffle and not to chance.
        for (int i = 0; i < 600; ++i) {
            TStrings values{"a", "b", "c"};
            RandomStrings(values);
            // Sorts a copy, because the order in values is what goes into the set of orders seen.
            TStrings sorted = values;
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(sorted, (TStrings{"a", "b", "c"}));
            seen.insert(values);
        }
        QCOMPARE(int(seen.size()), 6);

        // Measures how far the generator has moved: it starts again from the seed, skips the given
        // number of draws and returns the next one. This works as long as a draw moves the
        // generator by one step whatever its limit, since the skipped draws use 2.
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
        // Has to be read before next is called, which seeds the generator anew.
        const auto afterEmpty = platform::Random(1000000000);
        QCOMPARE(afterEmpty, next(11, 0));
        seedGenerator(11);
        TStrings one{"x"};
        RandomStrings(one);
        QCOMPARE(one, TStrings{"x"});
        const auto afterOne = platform::Random(1000000000);
        // A shuffle of one string changes nothing but still uses up a draw. Leaving it out would
        // shift the draws that follow for a given seed.
        QCOMPARE(afterOne, next(11, 1));
    }

    // --- What follows a verdict -------------------------------------------

    void nextLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<int>("next");
        QTest::addColumn<bool>("completed");
        // Builds two rows a level from LastLevelNum. Level 3 gives 4 when right and 3 when wrong;
        // the last level gives 1 and is the only one marked completed.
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
        // Compares level and completion together, so returning to level 1 without reporting the
        // end of the game fails.
        QCOMPARE(rules::NextLevel(level, correct), (rules::TNextLevel{next, completed}));
    }

    // --- The recorded phrases --------------------------------------------

    // A picture's name as screen readers and the voice say it: size and
    // colour agreeing with the thing's gender.
    void spokenNames_data()
    {
        // The rows cover both genders: кот, ключ, арбуз and банан take "большой", "маленький" or
        // "средний", while шляпа and лягушка take "средняя" and "маленькая".
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::newRow("1") << 1 << "большой черный кот";
        QTest::newRow("5") << 5 << "средняя зеленая шляпа";
        QTest::newRow("9") << 9 << "маленький черный ключ";
        QTest::newRow("10") << 10 << "большой желтый ключ";
        QTest::newRow("15") << 15 << "маленький зеленый арбуз";
        QTest::newRow("17") << 17 << "средний желтый банан";
        QTest::newRow("21") << 21 << "маленькая зеленая лягушка";
    }

    void spokenNames()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QCOMPARE(ItemSpokenName(index), name);
    }

    // art/voice/phrases.txt speaks every picture's name and both tasks as
    // the game writes them, with ё where the game writes е.
    void voicePhrases()
    {
        QFile file(QStringLiteral(TRIMBOLA_SOURCE_DIR "/art/voice/phrases.txt"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        std::map<QString, QString> spoken;
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split('\t');
            // A line counts only if one tab splits it into an id and a text; blank lines and
            // others are passed over. If an id comes twice, the later line wins.
            if (fields.size() == 2)
                spoken[QString::fromUtf8(fields[0])] = QString::fromUtf8(fields[1]);
        }
        // An id that is not in the file gives a text naming it, so the failed comparison shows
        // which phrase is absent. The replacement works on a copy, since QString::replace changes
        // the string it is called on.
        const auto written = [&](const QString &id) {
            const auto it = spoken.find(id);
            return it == spoken.end() ? QStringLiteral("(no %1)").arg(id)
                                      : QString(it->second).replace(QChar(u'ё'), QChar(u'е'));
        };
        for (std::int32_t index = 1; index <= ItemsInBaseCount; ++index)
            QCOMPARE(written(QStringLiteral("item_%1").arg(index)), ItemSpokenName(index));
        // The file must stop where the catalogue does: a phrase numbered one past the last picture
        // would belong to nothing.
        QCOMPARE(spoken.count(QStringLiteral("item_%1").arg(ItemsInBaseCount + 1)), size_t(0));
        for (std::int32_t level = 1; level <= LastLevelNum; ++level) {
            const TLevelInfo *info = LevelInfo(level);
            // Levels that sort by colour share one phrase and the others share the size phrase, so
            // the titles of those levels must agree as well.
            const QString id = info->SortPropertyNum == ptColor ? QStringLiteral("task_colour")
                                                                 : QStringLiteral("task_size");
            // The title's suffix starts with a full stop and a space, to follow the text before
            // it. The spoken phrase has neither, so they are put in front here.
            QCOMPARE(QStringLiteral(". ") + written(id), info->TitleSuffix.Text());
        }
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
