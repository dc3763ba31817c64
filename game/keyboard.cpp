/*
 * Translates key presses into moves of a ring over the row and a cursor over the cells, all kept
 * in one TKeyState. KeyOf reduces a Qt key to the scheme, and KeyDown then acts on the state in
 * three stages: a held picture, no usable ring, or a ring to move or pick up from. The returned
 * action is for the caller to carry out; the grids are read here but not changed. After a PutDown
 * the caller updates the row and calls RingToFirst to show the ring again.
 */
#include "keyboard.h"

#include "words.h"

#include <algorithm>

namespace keys {

TKey KeyOf(int Key, Qt::KeyboardModifiers Modifiers, bool AutoRepeat)
{
    // The keypad modifier is not in this mask, so Enter on the numeric keypad still counts as
    // Take.
    if (Modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return TKey::None;
    const bool shift = Modifiers & Qt::ShiftModifier;
    switch (Key) {
    case Qt::Key_Tab:
        return shift ? TKey::BackTab : TKey::Tab;
    case Qt::Key_Backtab:
        return TKey::BackTab;
    case Qt::Key_Left:
        return TKey::Left;
    case Qt::Key_Right:
        return TKey::Right;
    case Qt::Key_Up:
        return TKey::Up;
    case Qt::Key_Down:
        return TKey::Down;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Auto-repeat is dropped for Take and Cancel alone; Tab and the arrows keep repeating, so
        // a held arrow runs on over the pictures or cells.
        return AutoRepeat ? TKey::None : TKey::Take;
    case Qt::Key_Escape:
        return AutoRepeat ? TKey::None : TKey::Cancel;
    default:
        return TKey::None;
    }
}

namespace {

bool inRow(const TIndexes &InRow, std::int32_t position)
{
    return std::find(InRow.begin(), InRow.end(), position) != InRow.end();
}

// While a picture is held only the cursor moves, and the picture goes down
// or back.
TKeyAction holdingKey(TKeyState &State, TKey Key, const TBoardLayout &Layout)
{
    switch (Key) {
    case TKey::Left:
    case TKey::Right:
    case TKey::Up:
    case TKey::Down:
        State.Cursor = CursorMove(Layout, State.Cursor, Key);
        return TKeyAction::None;
    case TKey::Take:
        State.Holding = false;
        State.Shown = false;
        // Remembered for the next pick-up, where CursorAtPickUp starts its search from this cell.
        State.LastCell = State.Cursor;
        return TKeyAction::PutDown;
    case TKey::Cancel:
        // The picture goes back to the row, and the ring stays round it.
        State.Holding = false;
        return TKeyAction::PutBack;
    default:
        return TKeyAction::None;
    }
}

} // namespace

TKeyAction KeyDown(TKeyState &State, TKey Key, const TIndexes &InRow, const TBoardLayout &Layout,
                   const TGrids &Grids)
{
    // A key outside the scheme leaves the whole state untouched, KeyWasLast included.
    if (Key == TKey::None)
        return TKeyAction::None;
    State.KeyWasLast = true;
    // Holding is tested before the ring, since the arrows mean cells and not pictures while one is
    // held.
    if (State.Holding)
        return holdingKey(State, Key, Layout);
    // The ring may also name a picture that has left the row: with Ring 2 and a row of 0 and 3,
    // Right puts the ring on 0 rather than stepping on to 3.
    if (!State.Shown || !inRow(InRow, State.Ring)) {
        // The first press only shows the ring.
        if (Key == TKey::Tab || Key == TKey::Left || Key == TKey::Right || Key == TKey::Take)
            RingToFirst(State, InRow);
        return TKeyAction::None;
    }
    switch (Key) {
    case TKey::Tab:
    case TKey::Right:
        State.Ring = RingNext(InRow, State.Ring, true);
        return TKeyAction::None;
    case TKey::BackTab:
    case TKey::Left:
        State.Ring = RingNext(InRow, State.Ring, false);
        return TKeyAction::None;
    case TKey::Take:
        State.Holding = true;
        // Shown stays true from the ring, and from here on stands for the cursor.
        State.Cursor = CursorAtPickUp(State, Layout, Grids);
        return TKeyAction::PickUp;
    default:
        return TKeyAction::None;
    }
}

// A LastCell still at its default of -1 fails the range test and gives CursorStart. The test also
// guarantees CursorFrom a cell inside the layout, from which it can count.
TItemCoord CursorAtPickUp(const TKeyState &State, const TBoardLayout &Layout, const TGrids &Grids)
{
    const TItemCoord &last = State.LastCell;
    const bool inUse = last.GridNum >= 1 && last.GridNum <= Layout.GridsCount && last.Col >= 0
        && last.Col < Layout.GridColsNum && last.Row >= 0 && last.Row < GridRowsNum;
    return inUse ? CursorFrom(Layout, Grids, last) : CursorStart;
}

TItemCoord CursorFrom(const TBoardLayout &Layout, const TGrids &Grids, const TItemCoord &Cell)
{
    // The cells numbered in that order: grid by grid, row by row.
    const std::int32_t perGrid = Layout.GridColsNum * GridRowsNum;
    const std::int32_t cells = Layout.GridsCount * perGrid;
    // Undoes the numbering used for `from`: with 2 columns, number 3 is column 1, row 1 of grid 1,
    // and that cell gives 1 * 2 + 1 = 3 again.
    const auto cellAt = [&](std::int32_t n) {
        const std::int32_t inGrid = n % perGrid;
        return TItemCoord{n / perGrid + 1, inGrid % Layout.GridColsNum, inGrid / Layout.GridColsNum};
    };
    const std::int32_t from = (Cell.GridNum - 1) * perGrid + Cell.Row * Layout.GridColsNum + Cell.Col;
    // Starting at k = 0 tests the cell itself first, and the modulo carries the search from the
    // last cell round to the first. With no cells in use the loop does not run, so nothing is
    // divided by zero.
    for (std::int32_t k = 0; k < cells; ++k) {
        const TItemCoord cell = cellAt((from + k) % cells);
        if (Grids.Cell(cell) == EmptyCell)
            return cell;
    }
    return Cell;
}

// Ring is -1 for an empty row, which also turns Shown off. LastCell and KeyWasLast are kept for
// the next pick-up of the deal.
void RingToFirst(TKeyState &State, const TIndexes &InRow)
{
    State.Holding = false;
    State.Ring = RingFirst(InRow);
    State.Shown = State.Ring >= 0;
    State.Cursor = TItemCoord{};
}

// Resets the state and restores the one field to keep, so a field added to TKeyState is cleared
// here, and in Reset, unless it is saved as well.
void EndHold(TKeyState &State)
{
    const bool keyWasLast = State.KeyWasLast;
    State = TKeyState{};
    State.KeyWasLast = keyWasLast;
}

void Reset(TKeyState &State)
{
    const TItemCoord lastCell = State.LastCell;
    State = TKeyState{};
    State.LastCell = lastCell;
}

std::int32_t RingFirst(const TIndexes &InRow)
{
    return InRow.empty() ? -1 : InRow.front();
}

// Relies on the row being ascending: the first position beyond Current is the nearest. For a row
// of 0, 2, 5 and Current 3, forward gives 5 and back gives 2; from 5, forward wraps to 0. A lone
// picture is its own neighbour.
std::int32_t RingNext(const TIndexes &InRow, std::int32_t Current, bool Forward)
{
    if (InRow.empty())
        return -1;
    if (Forward) {
        const auto next = std::find_if(InRow.begin(), InRow.end(),
                                       [&](std::int32_t p) { return p > Current; });
        return next != InRow.end() ? *next : InRow.front();
    }
    const auto previous = std::find_if(InRow.rbegin(), InRow.rend(),
                                       [&](std::int32_t p) { return p < Current; });
    return previous != InRow.rend() ? *previous : InRow.back();
}

// With 2 columns, Right from grid 1, column 1 goes to grid 2, column 0, and Left from there comes
// back. Taken cells are not skipped, so the cursor can stand on a picture.
TItemCoord CursorMove(const TBoardLayout &Layout, const TItemCoord &Cell, TKey Key)
{
    TItemCoord next = Cell;
    switch (Key) {
    case TKey::Right:
        if (next.Col + 1 < Layout.GridColsNum) {
            ++next.Col;
        } else if (next.GridNum < Layout.GridsCount) {
            ++next.GridNum;
            next.Col = 0;
        }
        break;
    case TKey::Left:
        if (next.Col > 0) {
            --next.Col;
        } else if (next.GridNum > 1) {
            --next.GridNum;
            next.Col = Layout.GridColsNum - 1;
        }
        break;
    case TKey::Up:
        if (next.Row > 0)
            --next.Row;
        break;
    case TKey::Down:
        if (next.Row + 1 < GridRowsNum)
            ++next.Row;
        break;
    default:
        break;
    }
    return next;
}

// Grids already count from 1, while columns and rows count from 0 and need the + 1: {1, 1, 2} is
// spoken as 1, 2, 3.
QString CellSpokenName(const TItemCoord &Cell)
{
    return words::CellName.Text()
        .arg(Cell.GridNum)
        .arg(Cell.Col + 1)
        .arg(Cell.Row + 1);
}

// A picture 50 pixels wide gets a ring 62 wide, RingReach (6) more on each side.
QRect RingRect(const QRect &Picture)
{
    return Picture.adjusted(-RingReach, -RingReach, RingReach, RingReach);
}

// The right and bottom offsets are negative to shrink the cell: one 100 pixels wide gives a cursor
// 94 wide.
QRect CursorRect(const TBoardLayout &Layout, const TItemCoord &Cell)
{
    return board::CellRect(Layout, Cell).adjusted(CursorInset, CursorInset, -CursorInset,
                                                   -CursorInset);
}

} // namespace keys
