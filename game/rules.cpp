/*
 * Judges a sorting and picks catalogue items for level setup by comparing property texts, keeping
 * no state of its own. CheckResult gives the plain yes or no. WrongCells tallies each grid with
 * countValues, takes the leading values from mostValues and lets rightValue settle a tie by
 * looking at the other grids. The distinct-value searches are linear and keep first-seen order.
 * RandomStrings differs from the rest in drawing on the shared generator.
 */
#include "rules.h"

#include "catalogue.h"
#include "random.h"

#include <algorithm>
#include <optional>

namespace {

// Returns a reference into the catalogue, so no text is copied. Code that reads a cell must rule
// out EmptyCell before calling this. A slot outside the three properties makes at() throw, a
// negative one too, since the cast turns it into a huge index.
const QString &valueOf(std::int32_t catalogueNumber, std::int32_t slot)
{
    return GameObjectsBase[catalogueNumber].Properties.at(size_t(slot)).Value;
}

// The values of one grid's pictures with how many of each, in the order
// they first come.
struct TValueCount
{
    QString Value;
    std::int32_t Count = 0;
};
using TValueCounts = std::vector<TValueCount>;

TValueCounts countValues(const TGrids &Grids, std::int32_t gNum, std::int32_t GridColsNum,
                         std::int32_t SortPropertyNum)
{
    TValueCounts counts;
    for (std::int32_t cNum = 0; cNum < GridColsNum; ++cNum) {
        for (std::int32_t rNum = 0; rNum < GridRowsNum; ++rNum) {
            const std::int32_t ItemIndex = Grids.Cell(gNum, cNum, rNum);
            if (ItemIndex == EmptyCell)
                continue;
            const QString &value = valueOf(ItemIndex, SortPropertyNum);
            const auto it = std::find_if(counts.begin(), counts.end(),
                                         [&](const TValueCount &v) { return v.Value == value; });
            if (it == counts.end())
                counts.push_back({value, 1});
            else
                ++it->Count;
        }
    }
    return counts;
}

// The values that tie for the largest count; empty for an empty grid.
TStrings mostValues(const TValueCounts &counts)
{
    // Counts of 2, 2 and 1 give the first two values; an empty tally leaves 0 here and nothing to
    // collect.
    std::int32_t most = 0;
    for (const TValueCount &v : counts)
        most = std::max(most, v.Count);
    TStrings values;
    for (const TValueCount &v : counts) {
        if (v.Count == most)
            values.push_back(v.Value);
    }
    return values;
}

// The value that is right in a grid, or none when every picture of the
// grid is wrong. `others` are the own values of the other grids.
std::optional<QString> rightValue(const TValueCounts &counts, const TStrings &others)
{
    // A single leader wins even when another grid leads with the same value; `others` matters only
    // for a two-way tie.
    const TStrings most = mostValues(counts);
    if (most.size() == 1)
        return most.front();
    if (most.size() != 2)
        return std::nullopt;
    const auto ownElsewhere = [&](const QString &value) {
        return std::find(others.begin(), others.end(), value) != others.end();
    };
    const bool first = ownElsewhere(most[0]);
    const bool second = ownElsewhere(most[1]);
    // With red and blue tied and red the own value of another grid, first is true and second
    // false, so blue is right here. Equal answers settle nothing.
    if (first == second)
        return std::nullopt;
    return first ? most[1] : most[0];
}

} // namespace

namespace rules {

// Stops at the first mismatch. The value to match starts afresh for each grid, so grids are not
// compared with each other and a grid without pictures passes. Whether every dealt picture has
// been placed is not checked here.
bool CheckResult(const TGrids &Grids, std::int32_t GridsCount, std::int32_t GridColsNum,
                 std::int32_t SortPropertyNum)
{
    for (std::int32_t gNum = 1; gNum <= GridsCount; ++gNum) {
        QString PropValue;
        for (std::int32_t cNum = 0; cNum < GridColsNum; ++cNum) {
            for (std::int32_t rNum = 0; rNum < GridRowsNum; ++rNum) {
                const std::int32_t ItemIndex = Grids.Cell(gNum, cNum, rNum);
                if (ItemIndex == EmptyCell)
                    continue;
                const QString &value = valueOf(ItemIndex, SortPropertyNum);
                if (PropValue.isEmpty())
                    PropValue = value;
                else if (value != PropValue)
                    return false;
            }
        }
    }
    return true;
}

// Works in two passes, because a tie can depend on a grid with a higher number, whose own value
// must be known first. Say grid 1 holds two red and two blue pictures and grid 2 two red ones:
// grid 2 owns red, grid 1 owns nothing, so blue is right in grid 1 and its two red pictures are
// marked.
std::vector<TItemCoord> WrongCells(const TGrids &Grids, std::int32_t GridsCount,
                                   std::int32_t GridColsNum, std::int32_t SortPropertyNum)
{
    std::vector<TValueCounts> counts;
    std::vector<std::optional<QString>> own; // each grid's own value, if it has one
    for (std::int32_t gNum = 1; gNum <= GridsCount; ++gNum) {
        counts.push_back(countValues(Grids, gNum, GridColsNum, SortPropertyNum));
        const TStrings most = mostValues(counts.back());
        own.push_back(most.size() == 1 ? std::optional(most.front()) : std::nullopt);
    }
    std::vector<TItemCoord> wrong;
    for (std::int32_t gNum = 1; gNum <= GridsCount; ++gNum) {
        const TValueCounts &grid = counts[size_t(gNum - 1)];
        if (grid.size() <= 1)
            continue;
        TStrings others;
        for (std::int32_t other = 1; other <= GridsCount; ++other) {
            if (other != gNum && own[size_t(other - 1)])
                others.push_back(*own[size_t(other - 1)]);
        }
        const std::optional<QString> right = rightValue(grid, others);
        for (std::int32_t cNum = 0; cNum < GridColsNum; ++cNum) {
            for (std::int32_t rNum = 0; rNum < GridRowsNum; ++rNum) {
                const std::int32_t ItemIndex = Grids.Cell(gNum, cNum, rNum);
                if (ItemIndex == EmptyCell)
                    continue;
                if (!right || valueOf(ItemIndex, SortPropertyNum) != *right)
                    wrong.push_back({gNum, cNum, rNum});
            }
        }
    }
    return wrong;
}

std::int32_t ItemsInGrids(const TGrids &Grids, std::int32_t GridColsNum)
{
    std::int32_t count = 0;
    for (std::int32_t g = 1; g <= MaxGridsCount; ++g) {
        for (std::int32_t c = 0; c < GridColsNum; ++c) {
            for (std::int32_t r = 0; r < GridRowsNum; ++r) {
                if (Grids.Cell(g, c, r) >= 0)
                    ++count;
            }
        }
    }
    return count;
}

TStrings SelectPropValuesDistinct(std::int32_t PropIndex)
{
    TStrings Values;
    for (std::int32_t n = 1; n <= ItemsInBaseCount; ++n) {
        const QString &AddingValue = valueOf(n, PropIndex);
        if (std::find(Values.begin(), Values.end(), AddingValue) == Values.end())
            Values.push_back(AddingValue);
    }
    return Values;
}

// A value listed twice would add its items twice, so PropValues should hold distinct values, as
// SelectPropValuesDistinct returns them.
TIndexes SelectByPropValues(std::int32_t PropNum, const TStrings &PropValues)
{
    TIndexes Indexes;
    for (std::int32_t n = 1; n <= ItemsInBaseCount; ++n) {
        for (const QString &value : PropValues) {
            if (valueOf(n, PropNum) == value)
                Indexes.push_back(n);
        }
    }
    return Indexes;
}

std::int32_t DifPropValues(const TGameObjects &GameObjects, std::int32_t PropertyNum)
{
    TStrings Values;
    for (const TGameObject &object : GameObjects) {
        const QString &value = object.Properties.at(size_t(PropertyNum)).Value;
        if (std::find(Values.begin(), Values.end(), value) == Values.end())
            Values.push_back(value);
    }
    return static_cast<std::int32_t>(Values.size());
}

std::int32_t MenuItemIndex(const TGameObjects &GameObjects, std::int32_t bi)
{
    for (size_t i = 0; i < GameObjects.size(); ++i) {
        if (GameObjects[i].Index == bi)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

// A wrong sorting repeats the level, even the last. Solving level 7 leads to 8; solving level 8
// leads back to 1 with GameCompleted set.
TNextLevel NextLevel(std::int32_t LevelNum, bool Correct)
{
    if (!Correct)
        return {LevelNum, false};
    if (LevelNum >= LastLevelNum)
        return {1, true};
    return {LevelNum + 1, false};
}

} // namespace rules

// Draws a new position for each string and draws again while that position is taken, so the number
// of draws varies. With three strings and the draws 2, 2, 0, 1, the first goes to 2, the second to
// 0 after one rejected draw, and the third to 1. The copy is needed because the list is
// overwritten during the loop.
void RandomStrings(TStrings &TheArray)
{
    const auto length = static_cast<std::uint32_t>(TheArray.size());
    const TStrings OldArray = TheArray;
    std::vector<bool> Flags(length, false);
    for (std::uint32_t k = 0; k < length; ++k) {
        std::uint32_t NewIndex;
        do {
            NewIndex = platform::Random(length);
        } while (Flags[NewIndex]);
        TheArray[NewIndex] = OldArray[k];
        Flags[NewIndex] = true;
    }
}
