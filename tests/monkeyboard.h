// The board as the monkey test's player sees it: where the grids and cells
// lie, where a dropped picture must come to rest, and each level's title,
// written from the game's description and kept apart from the game's code
// on purpose. The catalogue is the tests' model of it (cataloguemodel.h);
// what the rules make of a drop is asked of the game's state (TGame),
// played alongside.
#pragma once

#include "cataloguemodel.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <optional>

namespace {

constexpr int CatalogueSize = testmodel::CatalogueSize;
constexpr int SizeSlot = 0;
constexpr int ColourSlot = 1;

// The value of a catalogue number (from 1) in the size or colour slot.
QString valueOf(int number, int slot)
{
    const testmodel::CatalogueItem &item = testmodel::catalogueItem(number);
    return QString::fromUtf8(slot == SizeSlot ? item.size : item.colour);
}

QString fileNameOf(int number)
{
    return QString::fromUtf8(testmodel::catalogueItem(number).file);
}

// --- The board as the player sees it ----------------------------------------

constexpr int GridTopY = 70;
constexpr int RowHeight = 100;
constexpr int GridBottomY = 370;
constexpr int ItemRowTop = 380;
constexpr int ItemRowLeft = 10;
constexpr int ItemGap = 10;
constexpr QSize ClientArea(999, 742);

struct Board
{
    int grids = 0;
    int cols = 0;
    int cellWidth = 0;
    std::array<int, 3> lefts{};
    int sortSlot = ColourSlot;
    QString title;
};

// Levels 1, 2, 5, 6: two grids of 3 x 3 cells 161 wide; 3, 4, 7, 8: three
// grids of 2 x 3 cells 159 wide. Colour on 1 to 4, size on 5 to 8.
Board boardOf(int level)
{
    Board b;
    const bool three = level == 3 || level == 4 || level == 7 || level == 8;
    b.grids = three ? 3 : 2;
    b.cols = three ? 2 : 3;
    b.cellWidth = three ? 159 : 161;
    b.lefts = three ? std::array<int, 3>{10, 339, 668} : std::array<int, 3>{10, 504, 0};
    b.sortSlot = level <= 4 ? ColourSlot : SizeSlot;
    b.title = QString::number(level)
        + (level <= 4 ? QStringLiteral(". Отсортируй предметы по цвету")
                      : QStringLiteral(". Отсортируй предметы по размеру"));
    return b;
}

struct Cell
{
    int g = 0;
    int c = 0;
    int r = 0;
};

QString cellName(const Cell &c)
{
    return QStringLiteral("grid %1 column %2 row %3").arg(c.g).arg(c.c).arg(c.r);
}

std::optional<Cell> cellAt(const Board &b, QPoint p)
{
    if (p.y() < GridTopY || p.y() >= GridBottomY)
        return std::nullopt;
    for (int g = 1; g <= b.grids; ++g) {
        const int left = b.lefts[size_t(g - 1)];
        if (p.x() >= left && p.x() < left + b.cols * b.cellWidth)
            return Cell{g, (p.x() - left) / b.cellWidth, (p.y() - GridTopY) / RowHeight};
    }
    return std::nullopt;
}

// Where a picture of the given size lies once dropped into the cell.
QPoint centredIn(const Board &b, const Cell &c, QSize size)
{
    return {b.lefts[size_t(c.g - 1)] + c.c * b.cellWidth + (b.cellWidth - size.width()) / 2,
            GridTopY + c.r * RowHeight + (RowHeight - size.height()) / 2};
}

QPoint middleOf(const Board &b, const Cell &c)
{
    return {b.lefts[size_t(c.g - 1)] + c.c * b.cellWidth + b.cellWidth / 2,
            GridTopY + c.r * RowHeight + RowHeight / 2};
}

} // namespace
