// The grids: their geometry, their painting and the cell under a picture.
#include "umain.h"

#include "tcanvas.h"

// Worked out from the current width at each call, so painting, hit testing and dropping share one
// geometry.
TBoardLayout TForm1::Layout() const
{
    return m_game.Layout(width());
}

void TForm1::FormPaint(QObject *)
{
    const TBoardLayout layout = Layout();
    platform::TCanvas Canvas(this);
    const auto DrawGrid = [&](std::int32_t GridNum) {
        const QRect frame = board::GridFrame(layout, GridNum);
        Canvas.Pen.Width = 3;
        Canvas.Rectangle(frame.left(), frame.top(), frame.right(), frame.bottom());
        Canvas.Pen.Width = 1;
        // Both edges are drawn, so the bound is inclusive: 3 columns take 4 lines, 0 to 3.
        for (std::int32_t c = 0; c <= layout.GridColsNum; ++c) {
            const std::int32_t x = board::ColumnLineX(layout, GridNum, c);
            Canvas.Line(x, frame.top(), x, frame.bottom());
        }
        for (std::int32_t r = 0; r <= GridRowsNum; ++r) {
            const std::int32_t y = board::RowLineY(r);
            Canvas.Line(frame.left(), y, frame.right(), y);
        }
    };
    for (std::int32_t GridNum = 1; GridNum <= layout.GridsCount; ++GridNum)
        DrawGrid(GridNum);
    // Painted last, over the grid lines; empty while no cell would accept the dragged picture.
    if (!m_dropTarget.isEmpty())
        Canvas.FillRect(m_dropTarget, board::DropTargetColour);
}

// The picture's centre decides the cell, not the pointer. Outside every grid GridNum is -1, which
// Image1MouseDown needs before it lets a picture be picked up.
TItemCoord TForm1::GetItemCoord(const TImage *Img) const
{
    return board::CellAt(Layout(), board::PictureCentre(Img->BoundsRect()));
}
