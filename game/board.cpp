// The grids: their geometry, their painting and the cell under a picture.
#include "umain.h"

#include "tcanvas.h"

// The division rounds down, so up to GridsCount - 1 pixels stay unused right of the last grid.
// GridsCount must not be 0 here; the loops in FormPaint and GetItemCoord do not run for 0 and so
// never divide by it.
std::int32_t TForm1::GridWidth() const
{
    return (width() - 2 * GamePanelDX - (GridsCount - 1) * GridsDistance) / GridsCount;
}

std::int32_t TForm1::CellWidth() const
{
    return GridWidth() / GridColsNum;
}

void TForm1::FormPaint(QObject *)
{
    platform::TCanvas Canvas(this);
    const auto DrawGrid = [&](std::int32_t gx) {
        Canvas.Pen.Width = 3;
        Canvas.Rectangle(gx, GamePanelDY, gx + GridWidth(), GamePanelDY + GridHeight);
        Canvas.Pen.Width = 1;
        // One line more than there are columns, to close the last one. As CellWidth rounds down,
        // that line can fall short of the frame's right edge.
        for (std::int32_t c = 0; c <= GridColsNum; ++c) {
            const std::int32_t x = gx + c * CellWidth();
            Canvas.Line(x, GamePanelDY, x, GamePanelDY + GridHeight);
        }
        for (std::int32_t r = 0; r <= GridRowsNum; ++r) {
            const std::int32_t y = GamePanelDY + r * CellHeight;
            Canvas.Line(gx, y, gx + GridWidth(), y);
        }
    };

    std::int32_t GridDX = GamePanelDX;
    for (std::int32_t GridNum = 1; GridNum <= GridsCount; ++GridNum) {
        DrawGrid(GridDX);
        GridDX += GridWidth() + GridsDistance;
    }
}

TItemCoord TForm1::GetItemCoord(const TImage *Img) const
{
    const std::int32_t ImgCX = Img->Left() + Img->Width() / 2;
    const std::int32_t ImgCY = Img->Top() + Img->Height() / 2;
    std::int32_t gx = GamePanelDX;
    const std::int32_t gy = GamePanelDY;
    for (std::int32_t gNum = 1; gNum <= GridsCount; ++gNum) {
        // The right bound is GridColsNum * CellWidth(), not GridWidth(). With a grid 200 wide and
        // 3 columns a cell is 66, and offset 198 would otherwise give column 3, past the last one.
        if (gx <= ImgCX && ImgCX < gx + GridColsNum * CellWidth() && gy <= ImgCY
            && ImgCY < gy + GridHeight) {
            return {gNum, (ImgCX - gx) / CellWidth(), (ImgCY - gy) / CellHeight};
        }
        gx += GridWidth() + GridsDistance;
    }
    return {-1, -1, -1};
}
