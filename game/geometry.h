// Where the grids and their cells lie, for a given window width and level
// layout. All board arithmetic of the game is here: painting, the cell
// under a picture and the place of a dropped picture all ask these.
#pragma once

#include "types.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

struct TBoardLayout
{
    std::int32_t Width = 0;       // the main window's width
    std::int32_t GridsCount = 0;  // grids in use; 0 before the first deal
    std::int32_t GridColsNum = 0; // columns in use in every grid
};

namespace board {

// The width of one grid frame; needs GridsCount >= 1.
constexpr std::int32_t GridWidth(const TBoardLayout &l)
{
    return (l.Width - 2 * GamePanelDX - (l.GridsCount - 1) * GridsDistance) / l.GridsCount;
}

// The width of one column; needs GridsCount >= 1 and GridColsNum >= 1.
constexpr std::int32_t CellWidth(const TBoardLayout &l)
{
    return GridWidth(l) / l.GridColsNum;
}

// The left edge of grid g (from 1).
constexpr std::int32_t GridLeft(const TBoardLayout &l, std::int32_t g)
{
    return GamePanelDX + (g - 1) * (GridWidth(l) + GridsDistance);
}

// The frame of grid g as the corners passed to Rectangle: (left, 70) to
// (left + GridWidth, 370).
constexpr QRect GridFrame(const TBoardLayout &l, std::int32_t g)
{
    return QRect(QPoint(GridLeft(l, g), GamePanelDY),
                 QPoint(GridLeft(l, g) + GridWidth(l), GamePanelDY + GridHeight));
}

// The x of column line c (0 to GridColsNum) of grid g.
constexpr std::int32_t ColumnLineX(const TBoardLayout &l, std::int32_t g, std::int32_t c)
{
    return GridLeft(l, g) + c * CellWidth(l);
}

// The y of row line r (0 to GridRowsNum).
constexpr std::int32_t RowLineY(std::int32_t r)
{
    return GamePanelDY + r * CellHeight;
}

// The pixels of cell (c, r) of grid g.
constexpr QRect CellRect(const TBoardLayout &l, std::int32_t g, std::int32_t c, std::int32_t r)
{
    return QRect(ColumnLineX(l, g, c), RowLineY(r), CellWidth(l), CellHeight);
}
constexpr QRect CellRect(const TBoardLayout &l, const TItemCoord &cell)
{
    return CellRect(l, cell.GridNum, cell.Col, cell.Row);
}

// The centre of a picture at (left, top) of the given size, as the board
// judges it: Left + Width div 2, Top + Height div 2.
constexpr QPoint PictureCentre(const QRect &picture)
{
    return QPoint(picture.left() + picture.width() / 2, picture.top() + picture.height() / 2);
}

// The cell whose range holds the point; (-1, -1, -1) outside every grid.
// Lower bounds are inclusive and upper bounds exclusive, so the last column
// line, the bottom line and the gaps between grids lie outside.
constexpr TItemCoord CellAt(const TBoardLayout &l, QPoint p)
{
    for (std::int32_t g = 1; g <= l.GridsCount; ++g) {
        const std::int32_t gx = GridLeft(l, g);
        if (gx <= p.x() && p.x() < gx + l.GridColsNum * CellWidth(l) && GamePanelDY <= p.y()
            && p.y() < GamePanelDY + GridHeight) {
            return {g, (p.x() - gx) / CellWidth(l), (p.y() - GamePanelDY) / CellHeight};
        }
    }
    return {-1, -1, -1};
}

// Where a picture of the given size goes to be centred in the cell: the
// offsets truncate toward zero, so a picture larger than the cell
// overhangs it on both sides.
constexpr QPoint CentredPosition(const TBoardLayout &l, const TItemCoord &cell, QSize picture)
{
    const std::int32_t ImgDX = (CellWidth(l) - picture.width()) / 2;
    const std::int32_t ImgDY = (CellHeight - picture.height()) / 2;
    return QPoint(GridLeft(l, cell.GridNum) + CellWidth(l) * cell.Col + ImgDX,
                  RowLineY(cell.Row) + ImgDY);
}

// The fill that shows, while a picture is dragged, the cell that would
// take it: inset from the cell's edges so that it stays clear of the frames
// (3 pixels wide, centred on their lines) and the 1-pixel lines between
// cells, and inside the band of the keyboard's cell cursor.
inline constexpr std::int32_t HighlightInset = 6;

// A pale periwinkle that stands out from the white cell also on a
// washed-out screen (1.9 : 1 by relative luminance, for colour-blind eyes
// too), far lighter than the keyboard's blue ring and apart from it, the
// orange held mark and the pictures' black, green and yellow for every
// vision. A paler blue would pass for the watermelon's light green where
// blue and yellow are hard to tell apart.
inline const QColor DropTargetColour{188, 176, 255}; // #BCB0FF

constexpr QRect CellHighlightRect(const TBoardLayout &l, const TItemCoord &cell)
{
    return CellRect(l, cell).adjusted(HighlightInset, HighlightInset, -HighlightInset,
                                      -HighlightInset);
}

// What a release would do with a dragged picture whose centre is at the
// point: the cell under it (as CellAt, (-1, -1, -1) outside every grid) and
// whether the drop takes it there, which it does in an empty cell only.
struct TDropTarget
{
    TItemCoord Cell;
    bool Accepts = false;
    friend bool operator==(const TDropTarget &, const TDropTarget &) = default;
};

// The drop's rule: a picture is taken by an empty cell of a grid, by
// nothing else (Cell is (-1, -1, -1) outside every grid).
inline bool TakesPicture(const TGrids &Grids, const TItemCoord &Cell)
{
    return Cell.GridNum != -1 && Grids.Cell(Cell) == EmptyCell;
}

inline TDropTarget DropTargetAt(const TBoardLayout &l, const TGrids &Grids, QPoint centre)
{
    const TItemCoord cell = CellAt(l, centre);
    return {cell, TakesPicture(Grids, cell)};
}

// Every cell of the grids in use, grid by grid, column by column, row by row.
template<typename F>
constexpr void ForEachCell(const TBoardLayout &l, F &&f)
{
    for (std::int32_t g = 1; g <= l.GridsCount; ++g)
        for (std::int32_t c = 0; c < l.GridColsNum; ++c)
            for (std::int32_t r = 0; r < GridRowsNum; ++r)
                f(TItemCoord{g, c, r});
}

} // namespace board
