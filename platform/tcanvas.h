// Drawing on a window the way the board is drawn: a pen of settable width in
// black and a solid white brush.
#pragma once

#include <QColor>
#include <QPainter>

namespace platform {

class TCanvas
{
public:
    explicit TCanvas(QPaintDevice *device);

    struct
    {
        int Width = 1;
        QColor Color = Qt::black;
    } Pen;
    struct
    {
        QColor Color = Qt::white;
    } Brush;

    // The outline lies on the edges x1, x2, y1, y2, as wide as the pen and
    // centred on them; the inside is filled with the brush.
    void Rectangle(int x1, int y1, int x2, int y2);
    // A straight line from (x1, y1) to (x2, y2), both ends drawn.
    void Line(int x1, int y1, int x2, int y2);
    // Fills the rectangle with the colour, without an outline.
    void FillRect(const QRect &rect, const QColor &colour);

private:
    QPainter m_painter;
};

} // namespace platform
