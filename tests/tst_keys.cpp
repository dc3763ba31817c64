// The keyboard scheme over plain data: which key does what, where the
// picture ring and the cell cursor go, and where their frames lie. No
// window is built here.
#include "geometry.h"
#include "keyboard.h"

#include <QtTest>

using keys::TKey;
using keys::TKeyAction;
using keys::TKeyState;

// Checks the free functions of keys, and the board geometry they rest on, mostly against tables of
// expected results. A slot ending in _data fills a table, and Qt Test runs the slot of the same
// name once for each row. The tests climb from single steps (translating a key, the next picture,
// one cursor move) to KeyDown, which changes a TKeyState press by press and answers each press
// with an action. The last ones compare rectangles pixel by pixel with the grid lines. These
// declarations let the types travel through the table columns, which store their values as
// QVariant.
Q_DECLARE_METATYPE(TItemCoord)
Q_DECLARE_METATYPE(TBoardLayout)
Q_DECLARE_METATYPE(TKey)
Q_DECLARE_METATYPE(TKeyAction)

namespace {

// Goes into both layouts as their first field, so they differ only in how the same number of
// columns is split into grids.
constexpr std::int32_t WindowWidth = 999;
// After the width come GridsCount and GridColsNum: two grids of three columns here, three grids of
// two below. Both make six columns across the window.
const TBoardLayout TwoGrids{WindowWidth, 2, 3};
const TBoardLayout ThreeGrids{WindowWidth, 3, 2};

// The row before any picture has left it. The numbers name pictures, not offsets in the list: when
// 0, 2 and 5 leave, the row is {1, 3, 4} and the others keep their numbers. The rows in these
// tests are in ascending order.
TIndexes fullRow()
{
    return {0, 1, 2, 3, 4, 5};
}

} // namespace

class TestKeys : public QObject
{
    Q_OBJECT

private slots:
    // Each key press means one key of the scheme, or none; shortcuts with
    // Ctrl, Alt or Meta are left alone, and Space, Enter and Esc held down
    // do not repeat.
    void keyOf_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<TKey>("expected");
        // Default-constructed flags mean that no modifier is held.
        const Qt::KeyboardModifiers none;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << none << false << TKey::Tab;
        // Shift+Tab can arrive in two forms, as Key_Backtab or as Key_Tab with the Shift flag.
        // Both must give BackTab, or going left would depend on how the platform reports the
        // press.
        QTest::newRow("Shift+Tab as Backtab") << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << TKey::BackTab;
        QTest::newRow("Shift+Tab as Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << TKey::BackTab;
        QTest::newRow("Left") << int(Qt::Key_Left) << none << false << TKey::Left;
        QTest::newRow("Right") << int(Qt::Key_Right) << none << false << TKey::Right;
        QTest::newRow("Up") << int(Qt::Key_Up) << none << false << TKey::Up;
        QTest::newRow("Down") << int(Qt::Key_Down) << none << false << TKey::Down;
        // KeypadModifier tells where the key sits and is no shortcut, so it must not be refused
        // along with Ctrl, Alt and Meta.
        QTest::newRow("keypad Left") << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::KeypadModifier) << false << TKey::Left;
        QTest::newRow("Space") << int(Qt::Key_Space) << none << false << TKey::Take;
        QTest::newRow("Return") << int(Qt::Key_Return) << none << false << TKey::Take;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << false << TKey::Take;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << none << false << TKey::Cancel;
        // Repeats pass for keys that only move something, so holding an arrow keeps the ring or
        // the cursor moving.
        QTest::newRow("Right held down") << int(Qt::Key_Right) << none << true << TKey::Right;
        QTest::newRow("Tab held down") << int(Qt::Key_Tab) << none << true << TKey::Tab;
        // Take alternates between picking up and putting down, so a repeat let through would lift
        // a picture and drop it again while Space is still held.
        QTest::newRow("Space held down") << int(Qt::Key_Space) << none << true << TKey::None;
        QTest::newRow("Return held down") << int(Qt::Key_Return) << none << true << TKey::None;
        QTest::newRow("Esc held down") << int(Qt::Key_Escape) << none << true << TKey::None;
        QTest::newRow("Ctrl+M") << int(Qt::Key_M) << Qt::KeyboardModifiers(Qt::ControlModifier) << false << TKey::None;
        // Space alone is Take, so this row and the next three show that the modifier overrules a
        // key the scheme otherwise knows.
        QTest::newRow("Ctrl+Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers(Qt::ControlModifier) << false << TKey::None;
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ControlModifier) << false << TKey::None;
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::AltModifier) << false << TKey::None;
        QTest::newRow("Meta+Right") << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::MetaModifier) << false << TKey::None;
        QTest::newRow("M") << int(Qt::Key_M) << none << false << TKey::None;
        QTest::newRow("Home") << int(Qt::Key_Home) << none << false << TKey::None;
    }

    void keyOf()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, autoRepeat);
        QFETCH(TKey, expected);
        QCOMPARE(keys::KeyOf(key, modifiers, autoRepeat), expected);
    }

    // The ring goes to the next picture still in the row, to the right or
    // to the left, wrapping round; from a picture that has left the row it
    // goes to its nearest neighbour that way.
    void ringNext_data()
    {
        QTest::addColumn<TIndexes>("row");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("expected");
        // With no gaps the ring steps by one and wraps at both ends: 5 goes right to 0, and 0 goes
        // left to 5.
        QTest::newRow("full row, right") << fullRow() << 0 << true << 1;
        QTest::newRow("full row, right from the last") << fullRow() << 5 << true << 0;
        QTest::newRow("full row, left") << fullRow() << 3 << false << 2;
        QTest::newRow("full row, left from the first") << fullRow() << 0 << false << 5;
        // The step is to the next number present, not to current + 1: from 1 in {1, 3, 4} the ring
        // skips the missing 2 and lands on 3.
        QTest::newRow("gaps, right over them") << TIndexes{1, 3, 4} << 1 << true << 3;
        QTest::newRow("gaps, right from the last") << TIndexes{1, 3, 4} << 4 << true << 1;
        QTest::newRow("gaps, left over them") << TIndexes{1, 3, 4} << 3 << false << 1;
        QTest::newRow("gaps, left from the first") << TIndexes{1, 3, 4} << 1 << false << 4;
        // The current picture need not be in the row. From 2 in {1, 3, 4}, right takes the
        // smallest greater number, 3, and left the greatest smaller one, 1.
        QTest::newRow("left the row, right") << TIndexes{1, 3, 4} << 2 << true << 3;
        QTest::newRow("left the row, left") << TIndexes{1, 3, 4} << 2 << false << 1;
        // Nothing in {1, 3} is greater than 5, so the search wraps to the leftmost, 1. The next
        // row is the mirror case: nothing is smaller than 0, so it wraps to the rightmost, 3.
        QTest::newRow("last one left the row, right") << TIndexes{1, 3} << 5 << true << 1;
        QTest::newRow("first one left the row, left") << TIndexes{2, 3} << 0 << false << 3;
        // A lone picture is its own neighbour both ways, so the ring stays on it.
        QTest::newRow("one picture, right") << TIndexes{2} << 2 << true << 2;
        QTest::newRow("one picture, left") << TIndexes{2} << 2 << false << 2;
        // An empty row has no picture to name; the answer is -1, the value TKeyState.Ring also has
        // when nothing is ringed.
        QTest::newRow("empty row") << TIndexes{} << 2 << true << -1;
    }

    void ringNext()
    {
        QFETCH(TIndexes, row);
        QFETCH(int, current);
        QFETCH(bool, forward);
        QFETCH(int, expected);
        QCOMPARE(keys::RingNext(row, current, forward), expected);
    }

    // The leftmost picture still in the row.
    void ringFirst()
    {
        QCOMPARE(keys::RingFirst(fullRow()), 0);
        QCOMPARE(keys::RingFirst({2, 5}), 2);
        // The empty row must be asked about without reading a first element, and gives -1 as
        // RingNext does.
        QCOMPARE(keys::RingFirst({}), -1);
    }

    // One step of the cursor at every edge of both layouts: across the gap
    // to the next grid in the same row, and staying at the outer edges.
    void cursorMove_data()
    {
        // A TItemCoord is written as grid, column, row. Grids count from 1, columns and rows from
        // 0, so {1, 0, 0} is the top left cell of the first grid.
        QTest::addColumn<TBoardLayout>("layout");
        QTest::addColumn<TItemCoord>("from");
        QTest::addColumn<TKey>("key");
        QTest::addColumn<TItemCoord>("expected");
        // Spells out the types of one table line, so that the coordinates below can be written as
        // bare braces.
        struct Row
        {
            const char *name;
            TBoardLayout layout;
            TItemCoord from;
            TKey key;
            TItemCoord expected;
        };
        // Crossing a gap changes the grid and the column but keeps the row: from {1, 2, 2} with
        // three columns a grid, Right gives {2, 0, 2}, and from {3, 0, 1} with two columns, Left
        // gives {2, 1, 1}. At an outer edge the cell comes back unchanged, since the cursor,
        // unlike the ring, does not wrap. A key that is no arrow also returns the cell as it was.
        const Row rows[] = {
            {"2x3 inside, right", TwoGrids, {1, 0, 1}, TKey::Right, {1, 1, 1}},
            {"2x3 inside, left", TwoGrids, {1, 2, 1}, TKey::Left, {1, 1, 1}},
            {"2x3 inside, up", TwoGrids, {2, 1, 1}, TKey::Up, {2, 1, 0}},
            {"2x3 inside, down", TwoGrids, {2, 1, 1}, TKey::Down, {2, 1, 2}},
            {"2x3 grid 1 last column, right", TwoGrids, {1, 2, 2}, TKey::Right, {2, 0, 2}},
            {"2x3 grid 2 first column, left", TwoGrids, {2, 0, 0}, TKey::Left, {1, 2, 0}},
            {"2x3 outer left edge", TwoGrids, {1, 0, 1}, TKey::Left, {1, 0, 1}},
            {"2x3 outer right edge", TwoGrids, {2, 2, 1}, TKey::Right, {2, 2, 1}},
            {"2x3 top edge", TwoGrids, {2, 2, 0}, TKey::Up, {2, 2, 0}},
            {"2x3 bottom edge", TwoGrids, {1, 0, 2}, TKey::Down, {1, 0, 2}},
            {"3x2 inside, right", ThreeGrids, {2, 0, 1}, TKey::Right, {2, 1, 1}},
            {"3x2 grid 1 last column, right", ThreeGrids, {1, 1, 0}, TKey::Right, {2, 0, 0}},
            {"3x2 grid 2 last column, right", ThreeGrids, {2, 1, 2}, TKey::Right, {3, 0, 2}},
            {"3x2 grid 3 first column, left", ThreeGrids, {3, 0, 1}, TKey::Left, {2, 1, 1}},
            {"3x2 grid 2 first column, left", ThreeGrids, {2, 0, 2}, TKey::Left, {1, 1, 2}},
            {"3x2 outer left edge", ThreeGrids, {1, 0, 2}, TKey::Left, {1, 0, 2}},
            {"3x2 outer right edge", ThreeGrids, {3, 1, 0}, TKey::Right, {3, 1, 0}},
            {"3x2 top edge", ThreeGrids, {3, 1, 0}, TKey::Up, {3, 1, 0}},
            {"3x2 bottom edge", ThreeGrids, {2, 1, 2}, TKey::Down, {2, 1, 2}},
            {"3x2 up", ThreeGrids, {3, 0, 2}, TKey::Up, {3, 0, 1}},
            {"Tab moves nothing", ThreeGrids, {2, 0, 1}, TKey::Tab, {2, 0, 1}},
        };
        for (const Row &r : rows)
            QTest::newRow(r.name) << r.layout << r.from << r.key << r.expected;
    }

    void cursorMove()
    {
        QFETCH(TBoardLayout, layout);
        QFETCH(TItemCoord, from);
        QFETCH(TKey, key);
        QFETCH(TItemCoord, expected);
        QCOMPARE(keys::CursorMove(layout, from, key), expected);
    }

    // Right from column 0 of grid 1 walks every cell of a row from left to
    // right as they lie on the screen and stops at the last; Left walks
    // them back. Down and Up walk the rows of a column.
    void cursorWalksTheRows_data()
    {
        QTest::addColumn<TBoardLayout>("layout");
        QTest::newRow("two grids") << TwoGrids;
        QTest::newRow("three grids") << ThreeGrids;
    }

    void cursorWalksTheRows()
    {
        QFETCH(TBoardLayout, layout);
        // Cells in one row across all the grids: 2 * 3 or 3 * 2, so 6 in both layouts.
        const int cells = layout.GridsCount * layout.GridColsNum;
        for (int row = 0; row < GridRowsNum; ++row) {
            TItemCoord cell{1, 0, row};
            // Lies left of any cell inside the window, so the first cell passes the comparison
            // too.
            int lastLeft = -1;
            // Five moves reach the last of six cells; the loop makes eight, so the last three push
            // against the outer edge and must change nothing.
            for (int step = 0; step < cells + 2; ++step) {
                const QRect rect = board::CellRect(layout, cell);
                // From step 6 on the cursor stands still and its left edge no longer grows, so the
                // comparison has to stop there.
                if (step < cells) {
                    QVERIFY(rect.left() > lastLeft);
                    // Ties the two directions of the geometry together: the centre of a cell's
                    // rectangle must lead back to that same cell.
                    QCOMPARE(board::CellAt(layout, rect.center()), cell);
                    lastLeft = rect.left();
                }
                cell = keys::CursorMove(layout, cell, TKey::Right);
            }
            // The extra parentheses keep the commas inside the braces from being read as
            // separators of the macro's arguments.
            QCOMPARE(cell, (TItemCoord{layout.GridsCount, layout.GridColsNum - 1, row}));
            for (int step = 0; step < cells + 2; ++step)
                cell = keys::CursorMove(layout, cell, TKey::Left);
            QCOMPARE(cell, (TItemCoord{1, 0, row}));
        }
        TItemCoord cell{2, 1, 0};
        cell = keys::CursorMove(layout, cell, TKey::Down);
        cell = keys::CursorMove(layout, cell, TKey::Down);
        // Two presses already reach row 2, the last one; the third shows that the cursor stays
        // there.
        cell = keys::CursorMove(layout, cell, TKey::Down);
        QCOMPARE(cell, (TItemCoord{2, 1, 2}));
        cell = keys::CursorMove(layout, cell, TKey::Up);
        QCOMPARE(cell, (TItemCoord{2, 1, 1}));
    }

    // The cell as a screen reader says it, counting from 1.
    void cellSpokenName_data()
    {
        QTest::addColumn<TItemCoord>("cell");
        QTest::addColumn<QString>("expected");
        // The grid number is spoken as stored, while column and row get 1 added: {2, 1, 0} is grid
        // 2, column 2, row 1.
        QTest::newRow("first") << TItemCoord{1, 0, 0} << QStringLiteral("сетка 1, столбец 1, строка 1");
        QTest::newRow("middle") << TItemCoord{2, 1, 0} << QStringLiteral("сетка 2, столбец 2, строка 1");
        QTest::newRow("last of three grids") << TItemCoord{3, 1, 2} << QStringLiteral("сетка 3, столбец 2, строка 3");
    }

    void cellSpokenName()
    {
        QFETCH(TItemCoord, cell);
        QFETCH(QString, expected);
        QCOMPARE(keys::CellSpokenName(cell), expected);
    }

    // Keys in a row from a fresh start: what each asks of the window and
    // where the keyboard stands at the end.
    void scheme_data()
    {
        QTest::addColumn<TBoardLayout>("layout");
        QTest::addColumn<TIndexes>("row");
        QTest::addColumn<QList<TKey>>("presses");
        QTest::addColumn<QList<TKeyAction>>("actions");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("ring");
        QTest::addColumn<bool>("holding");
        QTest::addColumn<TItemCoord>("cursor");
        const auto N = TKeyAction::None;
        const TItemCoord none;
        const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name) << TwoGrids; };
        row("first Tab only rings the leftmost")
            << fullRow() << QList{TKey::Tab} << QList{N} << true << 0 << false << none;
        row("first Right only rings the leftmost")
            << TIndexes{2, 4} << QList{TKey::Right} << QList{N} << true << 2 << false << none;
        row("first Left only rings the leftmost")
            << fullRow() << QList{TKey::Left} << QList{N} << true << 0 << false << none;
        row("first Space only rings the leftmost")
            << fullRow() << QList{TKey::Take} << QList{N} << true << 0 << false << none;
        row("Shift+Tab, Up, Down and Esc do not ring")
            << fullRow() << QList{TKey::BackTab, TKey::Up, TKey::Down, TKey::Cancel}
            << QList{N, N, N, N} << false << -1 << false << none;
        row("Tab and Right go right round the row")
            << fullRow()
            << QList{TKey::Tab, TKey::Tab, TKey::Right, TKey::Tab, TKey::Right, TKey::Tab, TKey::Right}
            << QList{N, N, N, N, N, N, N} << true << 0 << false << none;
        row("Left from the leftmost wraps to the rightmost")
            << fullRow() << QList{TKey::Tab, TKey::Left} << QList{N, N} << true << 5 << false << none;
        row("Shift+Tab goes left")
            << fullRow() << QList{TKey::Tab, TKey::BackTab, TKey::BackTab} << QList{N, N, N}
            << true << 4 << false << none;
        row("only pictures still in the row")
            << TIndexes{1, 4} << QList{TKey::Tab, TKey::Right, TKey::Right, TKey::Right}
            << QList{N, N, N, N} << true << 4 << false << none;
        row("Up, Down and Esc move no ring")
            << fullRow() << QList{TKey::Tab, TKey::Right, TKey::Up, TKey::Down, TKey::Cancel}
            << QList{N, N, N, N, N} << true << 1 << false << none;
        row("Space picks up; the cursor starts in grid 1")
            << fullRow() << QList{TKey::Right, TKey::Right, TKey::Take}
            << QList{N, N, TKeyAction::PickUp} << true << 1 << true << keys::CursorStart;
        row("arrows move the cursor, not the ring")
            << fullRow()
            << QList{TKey::Tab, TKey::Take, TKey::Right, TKey::Right, TKey::Right, TKey::Down, TKey::Left}
            << QList{N, TKeyAction::PickUp, N, N, N, N, N} << true << 0 << true << TItemCoord{1, 2, 1};
        row("Tab and Shift+Tab do nothing while holding")
            << fullRow() << QList{TKey::Tab, TKey::Take, TKey::Tab, TKey::BackTab}
            << QList{N, TKeyAction::PickUp, N, N} << true << 0 << true << keys::CursorStart;
        row("Space puts down in the cursor's cell")
            << fullRow() << QList{TKey::Tab, TKey::Right, TKey::Take, TKey::Down, TKey::Take}
            << QList{N, N, TKeyAction::PickUp, N, TKeyAction::PutDown} << false << 1 << false
            << TItemCoord{1, 0, 1};
        row("Esc puts back; the ring stays on the picture")
            << fullRow() << QList{TKey::Right, TKey::Right, TKey::Take, TKey::Right, TKey::Cancel}
            << QList{N, N, TKeyAction::PickUp, N, TKeyAction::PutBack} << true << 1 << false
            << TItemCoord{1, 1, 0};
        row("after Esc the ring moves on from the picture put back")
            << fullRow() << QList{TKey::Tab, TKey::Right, TKey::Right, TKey::Take, TKey::Cancel, TKey::Right}
            << QList{N, N, N, TKeyAction::PickUp, TKeyAction::PutBack, N} << true << 3 << false
            << TItemCoord{1, 0, 0};
        row("after Esc Space picks the same picture up again")
            << fullRow() << QList{TKey::Tab, TKey::Right, TKey::Take, TKey::Cancel, TKey::Take}
            << QList{N, N, TKeyAction::PickUp, TKeyAction::PutBack, TKeyAction::PickUp} << true << 1
            << true << keys::CursorStart;
        row("an empty row rings nothing")
            << TIndexes{} << QList{TKey::Tab, TKey::Take, TKey::Right} << QList{N, N, N} << false
            << -1 << false << none;
        QTest::newRow("three grids: the cursor crosses two gaps")
            << ThreeGrids << fullRow()
            << QList{TKey::Tab, TKey::Take, TKey::Down, TKey::Right, TKey::Right, TKey::Right,
                     TKey::Right, TKey::Right, TKey::Right}
            << QList{N, TKeyAction::PickUp, N, N, N, N, N, N, N} << true << 0 << true
            << TItemCoord{3, 1, 1};
    }

    void scheme()
    {
        QFETCH(TBoardLayout, layout);
        QFETCH(TIndexes, row);
        QFETCH(QList<TKey>, presses);
        QFETCH(QList<TKeyAction>, actions);
        QFETCH(bool, shown);
        QFETCH(int, ring);
        QFETCH(bool, holding);
        QFETCH(TItemCoord, cursor);
        TKeyState state;
        QList<TKeyAction> got;
        for (TKey key : presses)
            got << keys::KeyDown(state, key, row, layout, TGrids{});
        QCOMPARE(got, actions);
        QCOMPARE(state.Shown, shown);
        QCOMPARE(state.Ring, ring);
        QCOMPARE(state.Holding, holding);
        if (holding || actions.contains(TKeyAction::PutDown) || actions.contains(TKeyAction::PutBack))
            QCOMPARE(state.Cursor, cursor);
        QCOMPARE(state.KeyWasLast, !presses.isEmpty());
    }

    // A ringed picture that is no longer in the row (it left it behind the
    // keyboard's back): the next key rings the leftmost afresh.
    void ringOnAPictureThatLeftTheRow()
    {
        TKeyState state;
        state.Shown = true;
        state.Ring = 2;
        QCOMPARE(keys::KeyDown(state, TKey::Right, {0, 1, 3}, TwoGrids, TGrids{}), TKeyAction::None);
        QCOMPARE(state.Ring, 0);
        state.Ring = 2;
        QCOMPARE(keys::KeyDown(state, TKey::Take, {1, 3}, TwoGrids, TGrids{}), TKeyAction::None);
        QCOMPARE(state.Ring, 1);
        QVERIFY(!state.Holding);
    }

    // After a put-down the ring returns to the leftmost picture and the
    // cell is kept as the last used; a deal hides everything and forgets
    // the cell but remembers that the last action was a key; a mouse press
    // forgets that.
    void afterwards()
    {
        TKeyState state;
        keys::KeyDown(state, TKey::Tab, fullRow(), TwoGrids, TGrids{});
        keys::KeyDown(state, TKey::Right, fullRow(), TwoGrids, TGrids{});
        keys::KeyDown(state, TKey::Take, fullRow(), TwoGrids, TGrids{});
        QCOMPARE(keys::KeyDown(state, TKey::Take, fullRow(), TwoGrids, TGrids{}), TKeyAction::PutDown);
        keys::RingToFirst(state, {0, 2, 3});
        QCOMPARE(state, (TKeyState{true, 0, false, {}, true, keys::CursorStart}));
        keys::RingToFirst(state, {});
        QCOMPARE(state, (TKeyState{false, -1, false, {}, true, keys::CursorStart}));

        keys::KeyDown(state, TKey::Tab, fullRow(), TwoGrids, TGrids{});
        keys::KeyDown(state, TKey::Take, fullRow(), TwoGrids, TGrids{});
        keys::EndHold(state);
        QCOMPARE(state, (TKeyState{false, -1, false, {}, true, {}}));
        keys::KeyDown(state, TKey::Tab, fullRow(), TwoGrids, TGrids{});
        keys::Reset(state);
        QCOMPARE(state, TKeyState{});
        // A key outside the scheme is no action of the keyboard.
        keys::KeyDown(state, TKey::None, fullRow(), TwoGrids, TGrids{});
        QVERIFY(!state.KeyWasLast);
    }

    // The first free cell from a cell: itself when empty, else the next in
    // the order a grid is read, on into the next grid and round from the
    // last grid to the first; itself on a full board.
    void cursorFrom_data()
    {
        QTest::addColumn<TBoardLayout>("layout");
        QTest::addColumn<QList<TItemCoord>>("taken");
        QTest::addColumn<TItemCoord>("from");
        QTest::addColumn<TItemCoord>("expected");
        using Cells = QList<TItemCoord>;
        QTest::newRow("empty stays") << TwoGrids << Cells{} << TItemCoord{2, 1, 2} << TItemCoord{2, 1, 2};
        QTest::newRow("taken, its right-hand neighbour")
            << TwoGrids << Cells{{1, 0, 0}} << TItemCoord{1, 0, 0} << TItemCoord{1, 1, 0};
        QTest::newRow("over taken ones")
            << TwoGrids << Cells{{1, 1, 1}, {1, 2, 1}} << TItemCoord{1, 1, 1} << TItemCoord{1, 0, 2};
        QTest::newRow("end of a row, the next row of the grid")
            << TwoGrids << Cells{{1, 2, 0}} << TItemCoord{1, 2, 0} << TItemCoord{1, 0, 1};
        QTest::newRow("end of a grid, the next grid")
            << TwoGrids << Cells{{1, 2, 2}} << TItemCoord{1, 2, 2} << TItemCoord{2, 0, 0};
        QTest::newRow("end of the last grid, round to grid 1")
            << TwoGrids << Cells{{2, 2, 2}, {1, 0, 0}} << TItemCoord{2, 2, 2} << TItemCoord{1, 1, 0};
        QTest::newRow("3x2 end of a row") << ThreeGrids << Cells{{2, 1, 0}} << TItemCoord{2, 1, 0}
                                          << TItemCoord{2, 0, 1};
        QTest::newRow("3x2 end of grid 2, grid 3") << ThreeGrids << Cells{{2, 1, 2}} << TItemCoord{2, 1, 2}
                                                   << TItemCoord{3, 0, 0};
        Cells all;
        board::ForEachCell(ThreeGrids, [&](const TItemCoord &cell) { all << cell; });
        QTest::newRow("full board, itself") << ThreeGrids << all << TItemCoord{2, 0, 1} << TItemCoord{2, 0, 1};
        all.removeOne(TItemCoord{1, 1, 2});
        QTest::newRow("one free cell, that one") << ThreeGrids << all << TItemCoord{2, 0, 1} << TItemCoord{1, 1, 2};
    }

    void cursorFrom()
    {
        QFETCH(TBoardLayout, layout);
        QFETCH(QList<TItemCoord>, taken);
        QFETCH(TItemCoord, from);
        QFETCH(TItemCoord, expected);
        TGrids grids;
        for (const TItemCoord &cell : taken)
            grids.Cell(cell) = 7;
        QCOMPARE(keys::CursorFrom(layout, grids, from), expected);
    }

    // After a put-down, the next pick-up shows the cursor in the cell last
    // used, or, where that is taken now, in the first free cell from it;
    // the cell is kept over Esc and mouse presses and forgotten at a deal.
    void cursorKeepsItsPlace()
    {
        TKeyState state;
        TGrids grids;
        const auto keysDown = [&](const QList<TKey> &presses) {
            TKeyAction last = TKeyAction::None;
            for (TKey key : presses)
                last = keys::KeyDown(state, key, fullRow(), TwoGrids, grids);
            return last;
        };
        QCOMPARE(keysDown({TKey::Tab, TKey::Take}), TKeyAction::PickUp);
        QCOMPARE(state.Cursor, keys::CursorStart);
        // Put down in grid 2, column 1, row 1, and taken there.
        QCOMPARE(keysDown({TKey::Down, TKey::Right, TKey::Right, TKey::Right, TKey::Right, TKey::Take}),
                 TKeyAction::PutDown);
        QCOMPARE(state.LastCell, (TItemCoord{2, 1, 1}));
        grids.Cell(2, 1, 1) = 7;
        keys::RingToFirst(state, fullRow());
        QCOMPARE(keysDown({TKey::Take}), TKeyAction::PickUp);
        QCOMPARE(state.Cursor, (TItemCoord{2, 2, 1}));
        // Esc keeps the cell of the last put-down, not the cursor's.
        QCOMPARE(keysDown({TKey::Up, TKey::Cancel}), TKeyAction::PutBack);
        QCOMPARE(keysDown({TKey::Take}), TKeyAction::PickUp);
        QCOMPARE(state.Cursor, (TItemCoord{2, 2, 1}));
        // A put-down refused in a taken cell: that cell is the last used.
        QCOMPARE(keysDown({TKey::Left, TKey::Take}), TKeyAction::PutDown);
        QCOMPARE(state.LastCell, (TItemCoord{2, 1, 1}));
        keys::RingToFirst(state, fullRow());
        // The mouse fills the next cell meanwhile, and takes over for a while.
        grids.Cell(2, 2, 1) = 8;
        keys::Reset(state);
        QCOMPARE(keysDown({TKey::Tab, TKey::Take}), TKeyAction::PickUp);
        QCOMPARE(state.Cursor, (TItemCoord{2, 0, 2}));
        // A deal starts afresh.
        keys::EndHold(state);
        QCOMPARE(state.LastCell, TItemCoord{});
        QCOMPARE(keysDown({TKey::Tab, TKey::Take}), TKeyAction::PickUp);
        QCOMPARE(state.Cursor, keys::CursorStart);
    }

    // The cursor, and the fill that shows where a dragged picture would go,
    // lie inside their cell on no pixel of a frame or a line (frames are
    // three pixels wide, centred on their lines), in every cell of both
    // layouts; the fill lies within the cursor's band.
    void cellMarksClearOfTheLines_data()
    {
        QTest::addColumn<TBoardLayout>("layout");
        QTest::newRow("two grids") << TwoGrids;
        QTest::newRow("three grids") << ThreeGrids;
    }

    void cellMarksClearOfTheLines()
    {
        QFETCH(TBoardLayout, layout);
        // Gather every x and y that a frame or a line covers, so that each mark can be tested
        // against plain numbers.
        QList<int> lineX;
        QList<int> lineY;
        for (int g = 1; g <= layout.GridsCount; ++g) {
            const QRect frame = board::GridFrame(layout, g);
            // Each side of a frame covers its own coordinate and one pixel either way: a side at x
            // = 10 takes 9, 10 and 11.
            for (int d = -1; d <= 1; ++d)
                lineX << frame.left() + d << frame.right() + d;
            // The bound is inclusive because n columns are enclosed by n + 1 lines.
            for (int c = 0; c <= layout.GridColsNum; ++c)
                lineX << board::ColumnLineX(layout, g, c);
        }
        // Collected once, outside the loop over grids, since the grids share their top, their
        // bottom and their row lines.
        for (int d = -1; d <= 1; ++d)
            lineY << GamePanelDY + d << GamePanelDY + GridHeight + d;
        for (int r = 0; r <= GridRowsNum; ++r)
            lineY << board::RowLineY(r);
        // A failing check returns from this lambda only, so it ends the checks of that one cell
        // and not the test function directly.
        board::ForEachCell(layout, [&](const TItemCoord &cell) {
            const QRect cursor = keys::CursorRect(layout, cell);
            const QRect fill = board::CellHighlightRect(layout, cell);
            QVERIFY(board::CellRect(layout, cell).contains(cursor));
            // More than two thicknesses must remain each way, or opposite sides of the cursor's
            // band would meet and leave no opening.
            QVERIFY(cursor.width() > 2 * keys::CursorThickness);
            QVERIFY(cursor.height() > 2 * keys::CursorThickness);
            QVERIFY(cursor.contains(fill));
            QVERIFY(!fill.isEmpty());
            for (const QRect &mark : {cursor, fill}) {
                // The whole span of the mark is tested, not just its border, so no line may run
                // through its middle either. The message gives the coordinate that collided.
                for (int x : lineX)
                    QVERIFY2(x < mark.left() || x > mark.right(), qPrintable(QString::number(x)));
                for (int y : lineY)
                    QVERIFY2(y < mark.top() || y > mark.bottom(), qPrintable(QString::number(y)));
            }
        });
    }

    // The ring lies round the picture, clear of its pixels, of the grids'
    // bottom frame above the row and of the neighbouring pictures.
    void ringAroundThePicture()
    {
        const QRect picture(10, ItemsMenuTop, 129, 100);
        const QRect ring = keys::RingRect(picture);
        QVERIFY(ring.contains(picture));
        // Taking RingThickness off each side must leave the picture grown by RingGap, so the ring
        // reaches RingThickness + RingGap beyond the picture.
        QCOMPARE(ring.adjusted(keys::RingThickness, keys::RingThickness, -keys::RingThickness,
                               -keys::RingThickness),
                 picture.adjusted(-keys::RingGap, -keys::RingGap, keys::RingGap, keys::RingGap));
        // The same outer rectangle less HeldThickness is exactly the picture. HeldThickness
        // therefore equals RingThickness + RingGap: the held frame grows inwards over the gap, and
        // its outer edge does not move.
        QCOMPARE(ring.adjusted(keys::HeldThickness, keys::HeldThickness, -keys::HeldThickness,
                               -keys::HeldThickness),
                 picture);
        // The bottom frame is centred on its line and so covers one pixel below it, hence the + 1.
        QVERIFY(ring.top() > GamePanelDY + GridHeight + 1);
        QVERIFY(ring.left() >= 0);
        // right() is the last column inside a QRect. This picture spans 10 to 138, so the next one
        // would start at 139 + GameItemsDistance, and the ring must end before that.
        QVERIFY(ring.right() < picture.right() + 1 + GameItemsDistance);
        QVERIFY(keys::RingThickness >= 3 && keys::HeldThickness >= 3 && keys::CursorThickness >= 3);
    }
};

// Runs the tests without creating an application object, which is enough for code that handles
// only values and rectangles. A test that builds a widget would need QTEST_MAIN instead.
QTEST_APPLESS_MAIN(TestKeys)
#include "tst_keys.moc"
