// The state of one game as plain data: the level and its layout, the grids,
// the dealt items and where each lies, the phase and the keyboard's state;
// and the moves that change it: a deal, a drop, the end of a feedback. No
// window takes part: the main window shows what this says and turns what
// its moves return into pictures, sounds and marks.
#pragma once

#include "geometry.h"
#include "keyboard.h"
#include "levels.h"
#include "rules.h"
#include "types.h"

#include <cstdint>
#include <functional>
#include <vector>

// What the game is doing. While a feedback is shown, input to the window is
// held, and handed on once the game plays again.
enum class TGamePhase {
    Playing,       // the child sorts
    Feedback,      // the verdict's praise or try-again is shown
    FinalFeedback, // the congratulation after the last level is shown
};

// One item of a draw: its catalogue number and the position among the
// candidates at which the generator drew it (the status line shows these).
struct TDrawnItem
{
    std::int32_t ONum = 0;
    std::uint32_t Position = 0;
    friend bool operator==(const TDrawnItem &, const TDrawnItem &) = default;
};
using TDraw = std::vector<TDrawnItem>;

// A deal: six items are drawn again and again until they hold exactly one
// value of the sort property per grid; the last draw is the one dealt.
struct TDeal
{
    bool Dealt = false;       // false for a level before the first of the table
    std::vector<TDraw> Draws; // every draw, in order
};

// What a drop did.
enum class TDropResult {
    Refused,   // not an empty cell of the level's grids: the item stays in the row
    Placed,    // the item lies in the cell
    BoardFull, // ... and it was the last one: the board is judged
};

// The verdict on a full board and what follows it.
struct TVerdict
{
    bool Correct = false;
    std::vector<TItemCoord> WrongCells; // the pictures marked as out of place
    rules::TNextLevel Next{};           // the level dealt after the feedback
};

// What the end of a feedback pause brings.
struct TFeedbackEnd
{
    bool FinalFeedback = false; // the congratulation follows for another pause
    std::int32_t LevelNum = 0;  // otherwise this level is dealt ...
    bool AfterCorrect = false;  // ... after a right sorting (not anew)
};

// The move the help for a stuck child shows: an item of the row and a free
// cell it may go to; Item is -1 when there is none.
struct THint
{
    std::int32_t Item = -1;
    TItemCoord Cell;
    friend bool operator==(const THint &, const THint &) = default;
};

class TGame
{
public:
    // The level and its row of the level table.
    std::int32_t LevelNum = 0;
    std::int32_t GridsCount = 0;
    std::int32_t GridColsNum = 0;
    std::int32_t SortPropertyNum = 0;
    // What the cells hold (catalogue numbers).
    TGrids Grids;
    // The dealt items in the order of the item row, from the left.
    TGameObjects GameObjects;
    // Where the keyboard stands.
    keys::TKeyState KeyState;
    // The levels played: after the last of them, the congratulation and the
    // first again.
    levels::TLevelRange Levels;

    // Deals a level: the level's row of the table is taken (a level outside
    // the table keeps the layout it had), the grids are emptied and the
    // items are drawn by the program's generator; GameObjects holds the
    // last draw. Before the first level of the table nothing is drawn.
    TDeal Deal(std::int32_t levelNum);
    // Adds the catalogue's item to the end of the dealt list.
    void AddObject(std::int32_t ONum);

    // The board as a window of the given width shows it.
    TBoardLayout Layout(std::int32_t width) const { return {width, GridsCount, GridColsNum}; }

    // The cell the item at `item` of the dealt list lies in, or
    // (-1, -1, -1) while it is in the row.
    TItemCoord PlaceOf(std::int32_t item) const;
    bool Placed(std::int32_t item) const { return PlaceOf(item).GridNum != -1; }
    // The positions in the dealt list of the items in the row, ascending.
    TIndexes InRow() const;
    // The number of items in cells.
    std::int32_t ItemsInGrids() const;

    // Whether a drop of the item at `item` into the cell would be taken:
    // only while the game is playing, of an item in the row, into an empty
    // cell of the level's grids.
    bool Takes(std::int32_t item, const TItemCoord &cell) const;
    // Drops the item into the cell, where Takes allows it. The drop that
    // places the last item judges the board, keeps the verdict and starts
    // the feedback.
    TDropResult Drop(std::int32_t item, const TItemCoord &cell);
    // The verdict of the last full board.
    const TVerdict &Verdict() const { return m_verdict; }

    // The end of a feedback pause: after the last level's praise the
    // congratulation follows; otherwise the next level is due, and the game
    // plays again once Resume is called (after that level is dealt).
    TFeedbackEnd EndFeedback();
    void Resume();

    // The move to show a child who is stuck, while the game plays: the
    // leftmost item of the row that has a grid to go to, and the first free
    // cell of that grid (column by column, row by row). Its grid is the
    // first that already holds a picture of its value of the sort property;
    // failing that, the first grid with no picture yet (grid 1 on an empty
    // board). An item whose grids are full is passed over.
    THint Hint() const;

    TGamePhase Phase() const { return m_phase; }
    // Told of every change of the phase, once it has changed.
    std::function<void(TGamePhase)> PhaseChanged;

private:
    void setPhase(TGamePhase phase);

    TGamePhase m_phase = TGamePhase::Playing;
    TVerdict m_verdict;
};
