// A faded copy of a control, drawn elsewhere on the same parent: a preview
// of where the control would go. It takes no input and never the focus,
// and assistive technology does not see it: it is a QFocusFrame, the kind
// of drawn decoration Qt leaves out of what screen readers are shown, so
// the copy is not read as a second control. (It follows no widget, as a
// focus frame would; only the kind is borrowed.)
#pragma once

#include <QFocusFrame>
#include <QPointer>

class TFadedCopy : public QFocusFrame
{
    Q_OBJECT

public:
    explicit TFadedCopy(QWidget *parent);

    // Shows `source`'s pixels at `opacity` over `place` (the parent's
    // coordinates, the source's size), beneath the parent's other controls,
    // as if painted on the parent itself.
    void ShowCopy(QWidget *source, const QPoint &place, double opacity);
    QWidget *Source() const { return m_source; }
    double Opacity() const { return m_opacity; }
    QRect BoundsRect() const { return geometry(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QWidget> m_source;
    double m_opacity = 1.0;
};
