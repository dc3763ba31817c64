/*
 * Cuts a widget down to a band with a mask, then fills its whole rectangle and lets the mask drop
 * the rest.
 */
#include "tmarkframe.h"

#include <QPainter>
#include <QRegion>

TMarkFrame::TMarkFrame(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void TMarkFrame::SetFrame(const QRect &outer, int thickness, const QColor &colour,
                          const QRect &clear)
{
    m_thickness = thickness;
    m_colour = colour;
    setGeometry(outer);
    const QRect all(QPoint(0, 0), outer.size());
    // The mask counts from the widget's corner: with `outer` at (10, 20), a `clear` at (15, 25)
    // moves to (5, 5).
    setMask(QRegion(all) - QRegion(all.adjusted(thickness, thickness, -thickness, -thickness))
            - QRegion(clear.translated(-outer.topLeft())));
    update();
}

void TMarkFrame::setVisible(bool visible)
{
    if (visible)
        raise();
    QWidget::setVisible(visible);
}

void TMarkFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_colour);
}
