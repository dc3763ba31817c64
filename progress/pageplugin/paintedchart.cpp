// The page's chart drawn with QPainter, laid out as Qt Charts lays out a bar
// series in its light theme: the counts axis on the left, the levels below
// with their title, the legend at the bottom, and in each level a group of
// the two bars taking half the level's width.
#include "paintedchart.h"

#include "words.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Qt Charts' light theme.
constexpr QRgb Background = 0xffffff;
constexpr QRgb LabelColour = 0x404044;
constexpr QRgb GridColour = 0xe2e2e2;
constexpr QRgb AxisColour = 0xd6d6d6;
constexpr std::array<QRgb, TPaintedChart::SetsCount> SetColours{0x209fdf, 0x99ca53};

constexpr int Frame = 9;        // the window's colour round the chart's rounded background
constexpr int Margin = 20;      // inside the background, round the axes and the legend
constexpr int Radius = 5;       // the background's corners
constexpr int TickLength = 5;   // beyond the axes
constexpr int LabelGap = 5;     // between labels and the title of the levels
constexpr int LegendAbove = 16; // between that title and the legend
constexpr int LegendBelow = 13; // between the legend and the margin
constexpr qreal GroupShare = 0.5; // of a level's width, for its two bars
constexpr int Sets = TPaintedChart::SetsCount;

// A one-pixel line along a pixel's middle, so that it is drawn sharp.
qreal sharp(qreal at)
{
    return std::floor(at) + 0.5;
}

} // namespace

TPaintedChart::TPaintedChart(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ProgressChart"));
    setAccessibleName(words::ProgressChartName.Text());
    setAutoFillBackground(false);
}

void TPaintedChart::SetCounts(const TLevelCounts &firstTry, const TLevelCounts &tries)
{
    m_counts = {firstTry, tries};
    m_most = std::max(*std::max_element(tries.begin(), tries.end()), 1);
    update();
}

QColor TPaintedChart::SetColour(int set)
{
    return QColor(SetColours[size_t(set)]);
}

QString TPaintedChart::SetName(int set) const
{
    return set == SetFirstTry ? words::ProgressFirstTry.Text() : words::ProgressTries.Text();
}

// As Qt Charts writes them with the format "%d": each tick's value cut to a
// whole number.
QStringList TPaintedChart::CountLabels() const
{
    QStringList labels;
    for (int tick = 0; tick < tickCount(); ++tick)
        labels << QString::number(qint64(tickValue(tick)));
    return labels;
}

QRectF TPaintedChart::contents() const
{
    return QRectF(rect()).adjusted(Frame + Margin, Frame + Margin, -Frame - Margin, -Frame - Margin);
}

qreal TPaintedChart::legendTop() const
{
    return contents().bottom() - LegendBelow - QFontMetricsF(font()).height();
}

// The counts' labels on the left, the levels' labels and their title below,
// each a line of the widget's font; half a line above for the top label.
QRectF TPaintedChart::PlotArea() const
{
    const QFontMetricsF metrics(font());
    qreal labelsWidth = 0;
    for (const QString &label : CountLabels())
        labelsWidth = std::max(labelsWidth, metrics.horizontalAdvance(label));
    const QRectF inside = contents();
    const qreal left = inside.left() + 4 + labelsWidth + 1 + TickLength;
    const qreal top = inside.top() + metrics.height() / 2;
    const qreal bottom = legendTop() - LegendAbove - 2 * metrics.height() - LabelGap - TickLength;
    return QRectF(QPointF(left, top), QPointF(inside.right(), std::max(bottom, top + 1)));
}

QRectF TPaintedChart::BarRect(int set, int level) const
{
    const QRectF plot = PlotArea();
    const qreal levelWidth = plot.width() / LevelsCount;
    const qreal barWidth = levelWidth * GroupShare / Sets;
    const qreal left = plot.left() + levelWidth * (level + (1 - GroupShare) / 2) + barWidth * set;
    const qreal barHeight = plot.height() * m_counts[size_t(set)][size_t(level)] / m_most;
    return QRectF(left, plot.bottom() - barHeight, barWidth, barHeight);
}

// The legend's items in a row in the middle: a square of the set's colour,
// then its name.
QRectF TPaintedChart::MarkerRect(int set) const
{
    const QFontMetricsF metrics(font());
    const qreal side = std::round(metrics.height() / 2) - 1;
    const qreal toName = side + 7;
    const qreal gap = 14;
    qreal total = 0;
    for (int s = 0; s < Sets; ++s)
        total += toName + metrics.horizontalAdvance(SetName(s)) + (s + 1 < Sets ? gap : 0);
    qreal left = std::round((width() - total) / 2);
    for (int s = 0; s < set; ++s)
        left += toName + metrics.horizontalAdvance(SetName(s)) + gap;
    return QRectF(left, std::round(legendTop() + (metrics.height() - side) / 2), side, side);
}

void TPaintedChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().window());
    QPainterPath background;
    background.addRoundedRect(QRectF(rect()).adjusted(Frame, Frame, -Frame, -Frame), Radius, Radius);
    painter.fillPath(background, QColor(Background));
    paintAxes(painter);
    paintBars(painter);
    paintLegend(painter);
}

// The grid with the axes and their ticks, the labels of the counts and the
// levels, and the levels' title.
void TPaintedChart::paintAxes(QPainter &painter) const
{
    const QRectF plot = PlotArea();
    const QFontMetricsF metrics(font());
    const QStringList labels = CountLabels();
    const qreal left = sharp(plot.left());
    const qreal bottom = sharp(plot.bottom());
    for (int tick = 0; tick < tickCount(); ++tick) {
        const qreal y = sharp(plot.bottom() - plot.height() * tickValue(tick) / m_most);
        painter.setPen(QPen(QColor(GridColour), 1));
        painter.drawLine(QPointF(left, y), QPointF(plot.right(), y));
        painter.setPen(QPen(QColor(AxisColour), 1));
        painter.drawLine(QPointF(left - TickLength, y), QPointF(left, y));
        painter.setPen(QColor(LabelColour));
        const qreal labelsRight = plot.left() - TickLength - 1;
        painter.drawText(QRectF(QPointF(contents().left(), y - metrics.height() / 2),
                                QPointF(labelsRight, y + metrics.height() / 2)),
                         Qt::AlignRight | Qt::AlignVCenter, labels[tick]);
    }
    const qreal levelWidth = plot.width() / LevelsCount;
    painter.setPen(QPen(QColor(GridColour), 1));
    for (int level = 1; level <= LevelsCount; ++level) {
        const qreal x = sharp(plot.left() + levelWidth * level);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, bottom + TickLength));
    }
    painter.setPen(QPen(QColor(AxisColour), 1));
    painter.drawLine(QPointF(left, plot.top()), QPointF(left, bottom + TickLength));
    painter.drawLine(QPointF(left, bottom), QPointF(plot.right(), bottom));

    painter.setPen(QColor(LabelColour));
    const qreal labelsTop = plot.bottom() + TickLength;
    for (int level = 0; level < LevelsCount; ++level)
        painter.drawText(QRectF(plot.left() + levelWidth * level, labelsTop, levelWidth, metrics.height()),
                         Qt::AlignCenter, QString::number(level + 1));
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(QRectF(plot.left(), labelsTop + metrics.height() + LabelGap, plot.width(), metrics.height()),
                     Qt::AlignCenter, words::ProgressLevel.Text());
    painter.setFont(font());
}

// Each bar edged in white, as Qt Charts edges them, which parts the two of
// a level; a level without tries has no bars.
void TPaintedChart::paintBars(QPainter &painter) const
{
    painter.setPen(QPen(Qt::white, 1));
    for (int set = 0; set < Sets; ++set) {
        painter.setBrush(SetColour(set));
        for (int level = 0; level < LevelsCount; ++level) {
            const QRectF bar = BarRect(set, level);
            if (bar.height() > 0)
                painter.drawRect(bar);
        }
    }
}

void TPaintedChart::paintLegend(QPainter &painter) const
{
    const QFontMetricsF metrics(font());
    for (int set = 0; set < Sets; ++set) {
        const QRectF marker = MarkerRect(set);
        painter.setPen(Qt::NoPen);
        painter.setBrush(SetColour(set));
        painter.drawRect(marker);
        painter.setPen(QColor(LabelColour));
        const qreal nameLeft = marker.left() + marker.width() + 7;
        painter.drawText(QRectF(nameLeft, legendTop(), metrics.horizontalAdvance(SetName(set)) + 1, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, SetName(set));
    }
}

namespace levelchart {

QWidget *New(QWidget *parent)
{
    return new TPaintedChart(parent);
}

void Show(QWidget *chart, const TLevelCounts &firstTry, const TLevelCounts &tries)
{
    if (auto *painted = qobject_cast<TPaintedChart *>(chart))
        painted->SetCounts(firstTry, tries);
}

} // namespace levelchart
