/*
 * Paints everything through one QPainter, opened on the device by the constructor and held as long
 * as the canvas, reading Pen and Brush afresh at each call. Upright outlines and lines are filled
 * as whole-pixel rectangles, and only slanted lines go through the painter's own pen.
 */
#include "tcanvas.h"

#include <algorithm>

namespace platform {

TCanvas::TCanvas(QPaintDevice *device)
    : m_painter(device)
{
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    const int left = std::min(x1, x2);
    const int right = std::max(x1, x2);
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2);
    const int w = std::max(Pen.Width, 1);
    // An even width puts its spare pixel right or below: width 4 gives 1, so an edge at 10 covers
    // 9 to 12.
    const int before = (w - 1) / 2; // pixels of the outline before its edge
    // Filled first, edges included, so that the bands then cover the rim.
    m_painter.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), Brush.Color);
    const auto band = [&](int bx1, int by1, int bx2, int by2) {
        m_painter.fillRect(QRect(QPoint(bx1, by1), QPoint(bx2, by2)), Pen.Color);
    };
    const int outerLeft = left - before, outerRight = right - before + w - 1;
    const int outerTop = top - before, outerBottom = bottom - before + w - 1;
    band(outerLeft, outerTop, outerRight, top - before + w - 1);       // top
    band(outerLeft, bottom - before, outerRight, outerBottom);          // bottom
    band(outerLeft, outerTop, left - before + w - 1, outerBottom);      // left
    band(right - before, outerTop, outerRight, outerBottom);            // right
}

void TCanvas::Line(int x1, int y1, int x2, int y2)
{
    QPen pen(Pen.Color);
    pen.setWidth(Pen.Width);
    // Affects slanted lines only, reaching half the width past each end; the runs below stop
    // exactly at the end points.
    pen.setCapStyle(Qt::SquareCap);
    m_painter.setPen(pen);
    if (x1 == x2 || y1 == y2) {
        // Axis-aligned lines as exact pixel runs.
        const int w = std::max(Pen.Width, 1);
        const int before = (w - 1) / 2;
        // A single point lands here too, as a run one pixel high.
        if (x1 == x2)
            m_painter.fillRect(QRect(QPoint(x1 - before, std::min(y1, y2)),
                                     QPoint(x1 - before + w - 1, std::max(y1, y2))),
                               Pen.Color);
        else
            m_painter.fillRect(QRect(QPoint(std::min(x1, x2), y1 - before),
                                     QPoint(std::max(x1, x2), y1 - before + w - 1)),
                               Pen.Color);
        return;
    }
    m_painter.drawLine(x1, y1, x2, y2);
}

void TCanvas::FillRect(const QRect &rect, const QColor &colour)
{
    m_painter.fillRect(rect, colour);
}

} // namespace platform
