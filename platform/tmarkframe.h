// A frame that marks a place on its parent window, such as the control the
// keyboard stands on: a band of one colour drawn over the parent's other
// controls, transparent to the mouse. Only the band's own pixels belong to
// it, so showing, moving and hiding it repaint those and nothing else, and
// once hidden it leaves no pixel behind. A band may leave a rectangle
// clear, so that what it marks there stays whole.
#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

class TMarkFrame : public QWidget
{
    Q_OBJECT

public:
    explicit TMarkFrame(QWidget *parent);

    // The band's outer edge in the parent's coordinates, its width and its
    // colour; no pixel of the band lies in `clear` (also in the parent's
    // coordinates). A shown frame comes in front of the parent's other
    // controls.
    void SetFrame(const QRect &outer, int thickness, const QColor &colour,
                  const QRect &clear = QRect());
    QRect BoundsRect() const { return geometry(); }
    int Thickness() const { return m_thickness; }
    QColor Colour() const { return m_colour; }

    // Qt's name, with the frame's rule: a frame that is shown comes in
    // front of the parent's other controls.
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_thickness = 0;
    QColor m_colour;
};
