// The game's records, constants and the grids' cells: plain data, no window.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

// Holds the data the rules and the scan work on: items with their properties, the fixed sizes of
// the board, and the grids' cells. The cells store numbers, not items, so a picture's properties
// have to be looked up elsewhere. A TItemCoord names one cell, with the grid counted from 1 but
// the column and row from 0, and TGrids::Cell checks it before touching the array.
struct TProperty
{
    QString Name;
    QString Value;
};

enum TPropertySlot : std::int32_t { ptSize = 0, ptColor = 1, ptForm = 2 };

// The highest slot number, not the count: the array below has 2 + 1 = 3 entries, one for each
// TPropertySlot value.
inline constexpr std::int32_t MaxPropertieNum = 2;
using TProperties = std::array<TProperty, MaxPropertieNum + 1>;

struct TGameObject
{
    // Not the position in TGameObjects: scan::SpokenName finds an item by position and then passes
    // this number on for its name.
    std::int32_t Index = 0;
    QString FileName;
    TProperties Properties;
};

using TGameObjects = std::vector<TGameObject>;
using TStrings = std::vector<QString>;
using TIndexes = std::vector<std::int32_t>;

struct TItemCoord
{
    // The defaults mean no cell; TGrids::Cell throws on them, so a result such as FirstFreeCell's
    // has to be tested first.
    std::int32_t GridNum = -1;
    std::int32_t Col = -1;
    std::int32_t Row = -1;
    friend bool operator==(const TItemCoord &, const TItemCoord &) = default;
};

// --- Constants --------------------------------------------------------------

inline constexpr std::int32_t ItemsInBaseCount = 21;
inline constexpr std::int32_t ItemsInMenuCount = 6;
inline constexpr std::int32_t LastLevelNum = 8;
inline constexpr std::int32_t GamePanelDX = 10;
inline constexpr std::int32_t GamePanelDY = 70;
inline constexpr std::int32_t GameItemsDistance = 10;
// Equals GridRowsNum rows of CellHeight, 3 * 100, but is written out, so the three have to change
// together.
inline constexpr std::int32_t GridHeight = 300;
inline constexpr std::int32_t ItemsMenuDY = 10;
inline constexpr std::int32_t ItemsMenuTop = GamePanelDY + GridHeight + ItemsMenuDY; // 380
inline constexpr std::int32_t CellHeight = 100;
inline constexpr std::int32_t GridsDistance = 10;
inline constexpr std::int32_t MaxGridsCount = 3;
inline constexpr std::int32_t GridRowsNum = 3;
inline constexpr std::int32_t MaxGridColsNum = 3;
inline constexpr std::int32_t EmptyCell = -1;

// --- The grids ----------------------------------------------------------------

// Cells of one grid, by column and then row: a catalogue number or -1.
using TGrid = std::array<std::array<std::int32_t, GridRowsNum>, MaxGridColsNum>;

// The three grids, numbered from 1. Every cell is reached through Cell(),
// which refuses a grid, column or row outside the grids.
class TGrids
{
public:
    // The array starts as zeros, which are not EmptyCell; without Clear a new board would read as
    // full.
    TGrids() { Clear(); }

    std::int32_t &Cell(std::int32_t gridNum, std::int32_t col, std::int32_t row)
    {
        check(gridNum, col, row);
        // Only the grid number is shifted: Cell(2, 0, 1) is m_grids[1][0][1].
        return m_grids[size_t(gridNum - 1)][size_t(col)][size_t(row)];
    }
    std::int32_t Cell(std::int32_t gridNum, std::int32_t col, std::int32_t row) const
    {
        check(gridNum, col, row);
        return m_grids[size_t(gridNum - 1)][size_t(col)][size_t(row)];
    }
    std::int32_t &Cell(const TItemCoord &c) { return Cell(c.GridNum, c.Col, c.Row); }
    std::int32_t Cell(const TItemCoord &c) const { return Cell(c.GridNum, c.Col, c.Row); }

    // Empties every cell of all three grids.
    void Clear()
    {
        for (TGrid &grid : m_grids) {
            for (auto &column : grid)
                column.fill(EmptyCell);
        }
    }

private:
    static void check(std::int32_t gridNum, std::int32_t col, std::int32_t row)
    {
        // The bounds are those of the whole board, not of the level, so cells of unused grids and
        // columns pass as well.
        if (gridNum < 1 || gridNum > MaxGridsCount || col < 0 || col >= MaxGridColsNum || row < 0
            || row >= GridRowsNum)
            throw std::out_of_range("no such grid cell");
    }

    std::array<TGrid, MaxGridsCount> m_grids{};
};
