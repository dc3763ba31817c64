// The page's chart with Qt Charts: a bar series of two sets over the levels.
#include "levelchart.h"

#include "words.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QValueAxis>

#include <algorithm>

namespace levelchart {

QWidget *New(QWidget *parent)
{
    auto *firstTry = new QBarSet(words::ProgressFirstTry.Text());
    auto *tries = new QBarSet(words::ProgressTries.Text());
    auto *series = new QBarSeries;
    // The order of the two appends fixes which bar stands left in a level, and Show relies on it
    // when it takes set 0 for the first tries and set 1 for all tries.
    series->append(firstTry);
    series->append(tries);
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);
    auto *levels = new QBarCategoryAxis;
    for (int level = 1; level <= LevelsCount; ++level)
        levels->append(QString::number(level));
    levels->setTitleText(words::ProgressLevel.Text());
    chart->addAxis(levels, Qt::AlignBottom);
    // An axis is attached to the series only after both have been added to the chart, which is
    // what ties the bars to its scale.
    series->attachAxis(levels);
    auto *counts = new QValueAxis;
    counts->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(counts, Qt::AlignLeft);
    series->attachAxis(counts);
    auto *view = new QChartView(chart, parent);
    view->setObjectName(QStringLiteral("ProgressChart"));
    view->setAccessibleName(words::ProgressChartName.Text());
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

void Show(QWidget *chart, const TLevelCounts &firstTry, const TLevelCounts &tries)
{
    auto *view = qobject_cast<QChartView *>(chart);
    if (!view)
        return;
    // On an empty list value(0) gives null, the cast then gives null too, and the check below
    // leaves the chart as it was.
    auto *series = qobject_cast<QBarSeries *>(view->chart()->series().value(0));
    auto *counts = qobject_cast<QValueAxis *>(view->chart()->axes(Qt::Vertical).value(0));
    if (!series || series->count() != 2 || !counts)
        return;
    const std::array<QBarSet *, 2> sets{series->barSets()[0], series->barSets()[1]};
    const std::array<const TLevelCounts *, 2> values{&firstTry, &tries};
    for (size_t s = 0; s < sets.size(); ++s) {
        sets[s]->remove(0, sets[s]->count());
        for (const int value : *values[s])
            sets[s]->append(value);
    }
    // The top comes from `tries` alone, so the first-try bars fit while they do not exceed the
    // tallest tries bar. With 3 tries the axis runs 0 to 3 with 4 ticks; with 12 it has 6 ticks,
    // 2.4 apart; with none it still runs 0 to 1.
    const int most = *std::max_element(tries.begin(), tries.end());
    counts->setRange(0, std::max(most, 1));
    counts->setTickCount(std::min(std::max(most, 1), 5) + 1);
}

} // namespace levelchart
