// The reference window for the start-up benchmarks: what a plain Qt 6
// Widgets program of the game's size shows — a fixed 999x742 window with a
// status bar, one picture in a label and two rectangles painted in
// paintEvent. bare_window runs it as a program; bench_ops builds the same
// window in-process to count its instructions.
#pragma once

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QWidget>

class BareWindow : public QWidget
{
public:
    explicit BareWindow(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setWindowTitle(QStringLiteral("bare"));
        setFixedSize(999, 742);

        auto *status = new QStatusBar(this);
        status->setSizeGripEnabled(false);
        auto *panel = new QLabel(status);
        panel->setFixedWidth(350);
        status->addWidget(panel);
        status->setGeometry(0, 713, 999, 29);

        // One 100-high picture, as it is.
        auto *picture = new QLabel(this);
        picture->setPixmap(QPixmap(QStringLiteral("./images/frog_100_green.png")));
        picture->setGeometry(10, 380, picture->pixmap().width(), picture->pixmap().height());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 3));
        painter.setBrush(Qt::white);
        painter.drawRect(10, 70, 484, 300);
        painter.drawRect(504, 70, 484, 300);
    }
};
