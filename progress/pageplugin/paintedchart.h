// The page's chart where the Qt has no Qt Charts (the Windows build): the
// same bars, legend and axes as the Qt Charts one, drawn with QPainter.
#pragma once

#include "levelchart.h"

#include <QColor>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <array>

class TPaintedChart : public QWidget
{
    Q_OBJECT

public:
    // The two bar sets, left to right in each level's group.
    enum TSet { SetFirstTry, SetTries, SetsCount };

    explicit TPaintedChart(QWidget *parent);

    void SetCounts(const TLevelCounts &firstTry, const TLevelCounts &tries);

    // What the bars are drawn from, for the paint handler and the tests.
    static QColor SetColour(int set);
    QString SetName(int set) const;
    // The counts axis: its top and its labels, bottom up.
    int Most() const { return m_most; }
    QStringList CountLabels() const;
    // Where the plot, a bar (level counted from 0) and a legend marker are.
    QRectF PlotArea() const;
    QRectF BarRect(int set, int level) const;
    QRectF MarkerRect(int set) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int tickCount() const { return std::min(m_most, 5) + 1; }
    qreal tickValue(int tick) const { return qreal(m_most) * tick / (tickCount() - 1); }
    QRectF contents() const;
    qreal legendTop() const;
    void paintAxes(QPainter &painter) const;
    void paintBars(QPainter &painter) const;
    void paintLegend(QPainter &painter) const;

    std::array<TLevelCounts, SetsCount> m_counts{};
    int m_most = 1;
};
