// The game's rules over plain data: the check of a sorting, the count of
// filled cells, the selections level setup makes from the catalogue and
// the level that follows a verdict. No window takes part.
#pragma once

#include "types.h"

#include <vector>

namespace rules {

// True when every grid in use holds items of one single value of the sort
// property; empty cells and the cells outside the level are not read.
bool CheckResult(const TGrids &Grids, std::int32_t GridsCount, std::int32_t GridColsNum,
                 std::int32_t SortPropertyNum);

// The cells whose pictures are marked as out of place while a wrong
// sorting's feedback shows, grid by grid, column by column, row by row;
// empty when CheckResult holds. The inputs and the cells read are those of
// CheckResult. Each grid in use is judged by the count of each value of the
// sort property among its pictures:
// - one value (or none): nothing of that grid is marked;
// - one value more than every other: the pictures of the other values are
//   marked (two against one, three against one against one, ...);
// - two values tie for most: the one of them that is the "own" value of
//   another grid in use is marked, for it belongs there, together with any
//   less frequent values; a grid's own value is the value it holds more of
//   than any other, so a grid with a tie of its own has none. When neither
//   or both of the tied values are another grid's own, nothing decides and
//   every picture of the grid is marked;
// - three or more values tie for most: every picture of the grid is marked.
// The own values are taken from the board as the child left it, not from
// the board after some marks; the grids never decide each other in turn.
// The verdict comes only once every dealt picture lies in a cell, so all
// six are judged; empty cells count for nothing.
std::vector<TItemCoord> WrongCells(const TGrids &Grids, std::int32_t GridsCount,
                                   std::int32_t GridColsNum, std::int32_t SortPropertyNum);

// The number of filled cells in the first GridColsNum columns of all three
// grids.
std::int32_t ItemsInGrids(const TGrids &Grids, std::int32_t GridColsNum);

// The slot's different values over the catalogue, in catalogue order.
TStrings SelectPropValuesDistinct(std::int32_t PropIndex);

// The catalogue numbers, ascending, whose value of the slot is one of
// PropValues.
TIndexes SelectByPropValues(std::int32_t PropNum, const TStrings &PropValues);

// The number of different values of the slot among the dealt items.
std::int32_t DifPropValues(const TGameObjects &GameObjects, std::int32_t PropertyNum);

// The position of the item in the dealt list, or -1.
std::int32_t MenuItemIndex(const TGameObjects &GameObjects, std::int32_t bi);

// What follows a verdict: the level to deal and whether the final
// congratulation comes first.
struct TNextLevel
{
    std::int32_t LevelNum;
    bool GameCompleted;
    friend bool operator==(const TNextLevel &, const TNextLevel &) = default;
};
TNextLevel NextLevel(std::int32_t LevelNum, bool Correct);

} // namespace rules

// Permutes the list in place with the program's random generator.
void RandomStrings(TStrings &TheArray);
