// The chart of the page «Успехи» that the page draws itself where the Qt has
// no Qt Charts (the Windows build), built here from its source: each bar
// stands for its count on the counts axis Qt Charts would show, and the
// drawing has the bars where the counts are, in Qt Charts' colours.
#include "paintedchart.h"

#include <QtTest>

#include <algorithm>

namespace {

TLevelCounts counts(const QList<int> &list)
{
    TLevelCounts all{};
    std::copy(list.begin(), list.end(), all.begin());
    return all;
}

} // namespace

class TestPaintedChart : public QObject
{
    Q_OBJECT

private slots:
    // Named as the page names its chart, with the two sets of Qt Charts'
    // light theme.
    void isTheChartOfThePage()
    {
        TPaintedChart chart(nullptr);
        QCOMPARE(chart.objectName(), QStringLiteral("ProgressChart"));
        QCOMPARE(chart.accessibleName(), QStringLiteral("Диаграмма успехов по уровням"));
        QCOMPARE(chart.SetName(TPaintedChart::SetFirstTry), QStringLiteral("Правильно с первой попытки"));
        QCOMPARE(chart.SetName(TPaintedChart::SetTries), QStringLiteral("Попыток"));
        QCOMPARE(TPaintedChart::SetColour(TPaintedChart::SetFirstTry), QColor(0x209fdf));
        QCOMPARE(TPaintedChart::SetColour(TPaintedChart::SetTries), QColor(0x99ca53));
    }

    // The counts axis runs from 0 to the most tries (at least 1) in at most
    // five steps, labelled as Qt Charts labels them with "%d"; each bar is
    // as high as its count on it, and a level's two bars stand side by
    // side in the middle of its slot, first tries left.
    void barsStandForTheCounts_data()
    {
        QTest::addColumn<QList<int>>("firstTry");
        QTest::addColumn<QList<int>>("tries");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("nothing yet") << QList<int>(8, 0) << QList<int>(8, 0) << QStringList{"0", "1"};
        QTest::newRow("a few") << QList<int>{1, 0, 0, 0, 1, 0, 0, 0} << QList<int>{3, 3, 0, 0, 2, 0, 0, 0}
                               << QStringList{"0", "1", "2", "3"};
        QTest::newRow("seven at most") << QList<int>{2, 1, 0, 3, 0, 0, 1, 0} << QList<int>{7, 2, 0, 5, 1, 0, 4, 0}
                                       << QStringList{"0", "1", "2", "4", "5", "7"};
        QTest::newRow("every level") << QList<int>{10, 9, 8, 7, 6, 5, 4, 3} << QList<int>{10, 10, 10, 10, 10, 10, 10, 10}
                                     << QStringList{"0", "2", "4", "6", "8", "10"};
    }

    void barsStandForTheCounts()
    {
        QFETCH(QList<int>, firstTry);
        QFETCH(QList<int>, tries);
        QFETCH(QStringList, labels);
        TPaintedChart chart(nullptr);
        chart.resize(640, 300);
        chart.SetCounts(counts(firstTry), counts(tries));
        QCOMPARE(chart.CountLabels(), labels);
        QCOMPARE(chart.Most(), labels.last().toInt());
        const QRectF plot = chart.PlotArea();
        QVERIFY(plot.width() > 400 && plot.height() > 100);
        const std::array<QList<int>, 2> sets{firstTry, tries};
        const qreal slot = plot.width() / LevelsCount;
        for (int level = 0; level < LevelsCount; ++level) {
            const QRectF left = chart.BarRect(TPaintedChart::SetFirstTry, level);
            const QRectF right = chart.BarRect(TPaintedChart::SetTries, level);
            QCOMPARE(left.right(), right.left());
            QCOMPARE(left.width(), right.width());
            QCOMPARE(left.left() - (plot.left() + slot * level), plot.left() + slot * (level + 1) - right.right());
            for (int set = 0; set < 2; ++set) {
                const QRectF bar = chart.BarRect(set, level);
                QCOMPARE(bar.bottom(), plot.bottom());
                QVERIFY2(qAbs(bar.height() - plot.height() * sets[size_t(set)][level] / chart.Most()) < 0.01,
                         qPrintable(QStringLiteral("set %1 level %2: %3").arg(set).arg(level + 1).arg(bar.height())));
            }
        }
    }

    // Drawn, a bar of a nonzero count shows its set's colour, the place of
    // a zero count shows neither, and the legend's squares show both.
    void drawsTheBarsWhereTheCountsAre()
    {
        TPaintedChart chart(nullptr);
        chart.resize(640, 300);
        const std::array<TLevelCounts, 2> sets{counts({1, 0, 0, 0, 1, 0, 0, 0}), counts({3, 3, 0, 0, 2, 0, 0, 0})};
        chart.SetCounts(sets[0], sets[1]);
        const QImage shot = chart.grab().toImage();
        // At any scale: the chart's points are the picture's pixels times
        // its device pixel ratio.
        QCOMPARE(shot.deviceIndependentSize().toSize(), QSize(640, 300));
        const qreal ratio = shot.devicePixelRatio();
        const auto pixel = [&](QPointF p) { return shot.pixelColor((p * ratio).toPoint()); };
        const QRectF plot = chart.PlotArea();
        const QList<QColor> colours{TPaintedChart::SetColour(0), TPaintedChart::SetColour(1)};
        for (int set = 0; set < 2; ++set) {
            for (int level = 0; level < LevelsCount; ++level) {
                const QRectF bar = chart.BarRect(set, level);
                const QPointF at = sets[size_t(set)][size_t(level)] > 0
                                       ? bar.center()
                                       : QPointF(bar.center().x(), plot.bottom() - plot.height() / 4);
                const QColor seen = pixel(at);
                if (sets[size_t(set)][size_t(level)] > 0)
                    QCOMPARE(seen, colours[set]);
                else
                    QVERIFY2(!colours.contains(seen), qPrintable(QStringLiteral("level %1").arg(level + 1)));
            }
            QCOMPARE(pixel(chart.MarkerRect(set).center()), colours[set]);
        }
    }
};

QTEST_MAIN(TestPaintedChart)
#include "tst_paintedchart.moc"
