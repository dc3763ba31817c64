#include "tfadedcopy.h"

#include <QPainter>

TFadedCopy::TFadedCopy(QWidget *parent)
    : QFocusFrame(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void TFadedCopy::ShowCopy(QWidget *source, const QPoint &place, double opacity)
{
    m_source = source;
    m_opacity = opacity;
    setGeometry(QRect(place, source->size()));
    lower();
    show();
    update();
}

void TFadedCopy::paintEvent(QPaintEvent *)
{
    if (!m_source)
        return;
    // The source paints itself through this painter, so its pixels come as
    // it draws them (at the screen's density and the view's scale), faded.
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    m_source->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
}
