// Playing the board from the keyboard, over plain data: which key does
// what, where the picture ring and the cell cursor go, and where their
// frames are drawn. No window takes part.
//
// The scheme: the first press of Tab, Left, Right, Space or Enter rings
// the leftmost picture still in the item row. Right or Tab move the ring
// to the next picture of the row, Left or Shift+Tab to the previous one,
// wrapping at the ends. Space or Enter picks the ringed picture up and
// shows the cell cursor on grid 1, column 0, row 0, or, after a put-down of
// the same deal, in the first free cell from the one last used; the arrows
// move the cursor over the cells, Space or Enter puts the picture down
// there, Esc puts it back and the ring stays on it.
#pragma once

#include "geometry.h"
#include "types.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <cstdint>

namespace keys {

// The keys of the scheme; every other key is None.
enum class TKey { None, Tab, BackTab, Left, Right, Up, Down, Take, Cancel };

// The key of the scheme that a key press means. Presses with Ctrl, Alt or
// Meta belong to others (shortcuts); Shift only turns Tab into BackTab.
// Space, Enter and Esc held down do not repeat: a long press picks a
// picture up and does not put it down at once.
TKey KeyOf(int Key, Qt::KeyboardModifiers Modifiers, bool AutoRepeat);

// Where the keyboard stands.
struct TKeyState
{
    bool Shown = false;      // the ring (or, while holding, the cursor) is shown
    std::int32_t Ring = -1;  // the ringed picture's position in the dealt list
    bool Holding = false;    // the ringed picture is picked up
    TItemCoord Cursor;       // the cell cursor while holding
    bool KeyWasLast = false; // the last action was a key of the scheme, not a mouse press
    TItemCoord LastCell;     // the cell of the deal's last put-down, taken or refused
    friend bool operator==(const TKeyState &, const TKeyState &) = default;
};

// What the window has to do after a key.
enum class TKeyAction {
    None,    // nothing, or only the marks moved
    PickUp,  // the ringed picture is picked up where it lies
    PutDown, // the held picture is dropped with its centre in the cursor's cell
    PutBack, // the held picture goes back where it was picked up
};

// The cell the cursor shows on when the first picture of a deal is picked up.
inline constexpr TItemCoord CursorStart{1, 0, 0};

// One key; it becomes the last action. `InRow` holds the positions in the
// dealt list of the pictures still in the item row, ascending (the dealt
// order is the row's order from left to right); `Grids` what the cells
// hold. After PutDown nothing is shown and nothing is held, but Ring and
// Cursor still name the picture and the cell; the window calls RingToFirst
// once the picture has gone its way. After PutBack the ring stays on the
// picture put back.
TKeyAction KeyDown(TKeyState &State, TKey Key, const TIndexes &InRow, const TBoardLayout &Layout,
                   const TGrids &Grids);

// Where the cursor shows when a picture is picked up: CursorStart until the
// deal's first put-down, then the first free cell from the one last used
// (CursorFrom).
TItemCoord CursorAtPickUp(const TKeyState &State, const TBoardLayout &Layout, const TGrids &Grids);

// The first empty cell of the level's grids from `Cell` on, in the order a
// grid is read (each row from left to right, the rows from the top), the
// grids one after another and round from the last to the first: a taken
// cell gives way to its right-hand neighbour, so the next picture of a
// kind lands beside the last. `Cell` itself when it is empty or the board
// is full.
TItemCoord CursorFrom(const TBoardLayout &Layout, const TGrids &Grids, const TItemCoord &Cell);

// The ring on the leftmost picture still in the row; nothing is shown when
// the row is empty.
void RingToFirst(TKeyState &State, const TIndexes &InRow);

// A deal: the ring and the cursor are hidden, a held picture is let go and
// the cell last used is forgotten, as the layout may differ; whether the
// last action was a key is kept.
void EndHold(TKeyState &State);

// A mouse press: the ring and the cursor are hidden, a held picture is let
// go, and the mouse is now the last action; the deal goes on, so the cell
// last used is kept.
void Reset(TKeyState &State);

// The leftmost picture of the row, or -1 for an empty row.
std::int32_t RingFirst(const TIndexes &InRow);

// From the picture at `Current` (which need not be in the row) the next
// picture of the row to the right (Forward) or to the left, wrapping round
// at the ends; -1 for an empty row.
std::int32_t RingNext(const TIndexes &InRow, std::int32_t Current, bool Forward);

// One step of the cell cursor over the cells of the grids in use as they
// lie on the screen: Right from the last column of a grid goes to column 0
// of the next grid in the same row, Left the other way; Up and Down change
// the row. At the outer edges the cursor stays.
TItemCoord CursorMove(const TBoardLayout &Layout, const TItemCoord &Cell, TKey Key);

// The cell as a screen reader says it, counting from 1:
// "сетка 1, столбец 2, строка 3" (words::CellName).
QString CellSpokenName(const TItemCoord &Cell);

// --- The marks ---------------------------------------------------------------
//
// Bands of one colour that a child sees at once: blue where the keyboard
// stands (the ring round a picture, the cursor in a cell), orange round the
// picture that is held. Blue and orange stand apart from the white cells,
// the grey background and the black, green, grey and yellow pictures, and
// from each other also for most colour-blind eyes.

inline const QColor RingColour{0, 90, 255};  // #005AFF
inline const QColor HeldColour{255, 106, 0}; // #FF6A00

inline constexpr std::int32_t RingThickness = 4;
inline constexpr std::int32_t HeldThickness = 6;
inline constexpr std::int32_t CursorThickness = 5;

// While a picture is held, a copy of it shows in the cursor's cell, where a
// put-down would centre it, faded so that it reads as a preview and not as
// a picture placed.
inline constexpr double HeldCopyOpacity = 0.45;

// The ring lies outside the picture's bounds, clear of its pixels: the held
// ring fills the gap the ring leaves. Pictures in the row stand
// GameItemsDistance (10) apart and 10 below the grids' bottom line, so a
// ring touches neither its neighbours nor the grids.
inline constexpr std::int32_t RingGap = 2;
inline constexpr std::int32_t RingReach = RingGap + RingThickness; // 6
static_assert(HeldThickness == RingReach && RingReach < GameItemsDistance
              && RingReach < ItemsMenuDY - 1);

// The cursor lies inside its cell, clear of the frames and lines (a frame
// is 3 pixels wide, centred on its line).
inline constexpr std::int32_t CursorInset = 3;

// The outer edge of the ring round a picture; the held ring has the same.
QRect RingRect(const QRect &Picture);

// The outer edge of the cursor in a cell.
QRect CursorRect(const TBoardLayout &Layout, const TItemCoord &Cell);

} // namespace keys
