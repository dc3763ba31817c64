// Levels 1 to 4 sort by colour, so the three colours must stay apart for
// every child, also for the one boy in twelve or so with red-green colour
// blindness. The committed pictures' main fill colours are compared group
// against group (black, green, yellow) under normal vision and under
// protanopia, deuteranopia and tritanopia simulated at full severity
// (Machado, Oliveira and Fernandes 2009); CIEDE2000 must be at least 20
// between any main fill of one group and any of another.
//
// Main fills of a picture (the 100-pixel one): the colours of its fully
// opaque pixels, counted exactly, that each cover at least 5 % of those
// pixels. In the green and yellow pictures the near-black outline (CIELAB
// L* below 20) is drawn, not filled, and is left out; in the black pictures
// the near-black colours are the fills. Antialiased edges and small
// highlights stay well under 5 %.
//
// The fill of the cell that would take a dragged picture is checked against
// the same fills and the keyboard's marks, and against the white cell by
// WCAG 2 contrast, under every vision.

#include "geometry.h"
#include "keyboard.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Vec = std::array<double, 3>;

constexpr double MainFillShare = 0.05;
constexpr double OutlineLightness = 20.0;
constexpr double MinimumDeltaE = 20.0;
// The drop highlight against the white cell, as WCAG 2 counts contrast.
constexpr double MinimumHighlightContrast = 1.6;

struct Vision
{
    const char *name;
    bool simulated;
    Matrix m;
};

// Machado et al. 2009, severity 1.0, applied to linear RGB.
const Vision Visions[] = {
    {"normal", false, {}},
    {"protanopia", true,
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", true,
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", true,
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

struct Group
{
    const char *name;
    bool darkFills; // near-black colours are this group's fills, not outline
    QStringList files;
};

const QList<Group> &groups()
{
    static const QList<Group> g = {
        {"black", true, {"cat_100_black.png", "key_100_black.png"}},
        {"green", false, {"hat_100_green.png", "frog_100_green.png", "watermelon_100_green.png"}},
        {"yellow", false, {"key_100_yellow.png", "banana_100.png"}},
    };
    return g;
}

double toLinear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Vec linearRgb(QRgb rgb)
{
    return {toLinear(qRed(rgb)), toLinear(qGreen(rgb)), toLinear(qBlue(rgb))};
}

Vec simulate(const Vision &vision, const Vec &lin)
{
    if (!vision.simulated)
        return lin;
    Vec out{};
    for (int i = 0; i < 3; ++i) {
        double v = 0;
        for (int j = 0; j < 3; ++j)
            v += vision.m[i][j] * lin[j];
        out[i] = std::clamp(v, 0.0, 1.0);
    }
    return out;
}

// Linear sRGB to CIELAB under D65. The white point is the sRGB matrix's row
// sums, so sRGB white is exactly L* 100, a* 0, b* 0.
Vec lab(const Vec &lin)
{
    constexpr Matrix toXyz = {{{0.4124, 0.3576, 0.1805},
                               {0.2126, 0.7152, 0.0722},
                               {0.0193, 0.1192, 0.9505}}};
    constexpr Vec white = {0.9505, 1.0, 1.0890};
    Vec f{};
    for (int i = 0; i < 3; ++i) {
        const double t = (toXyz[i][0] * lin[0] + toXyz[i][1] * lin[1] + toXyz[i][2] * lin[2]) / white[i];
        f[i] = t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    }
    return {116.0 * f[1] - 16.0, 500.0 * (f[0] - f[1]), 200.0 * (f[1] - f[2])};
}

// WCAG 2 relative luminance of linear sRGB, and the contrast of two.
double luminance(const Vec &lin)
{
    return 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2];
}

double contrast(const Vec &a, const Vec &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// CIEDE2000 with kL = kC = kH = 1 (Sharma, Wu and Dalal 2005).
double deltaE2000(const Vec &lab1, const Vec &lab2)
{
    const auto [L1, a1, b1] = lab1;
    const auto [L2, a2, b2] = lab2;
    const double pow25_7 = std::pow(25.0, 7);
    const double Cbar = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2;
    const double G = 0.5 * (1 - std::sqrt(std::pow(Cbar, 7) / (std::pow(Cbar, 7) + pow25_7)));
    const double a1p = (1 + G) * a1, a2p = (1 + G) * a2;
    const double C1p = std::hypot(a1p, b1), C2p = std::hypot(a2p, b2);
    auto hue = [](double b, double ap) {
        if (b == 0 && ap == 0)
            return 0.0;
        const double h = degrees(std::atan2(b, ap));
        return h < 0 ? h + 360 : h;
    };
    const double h1p = hue(b1, a1p), h2p = hue(b2, a2p);

    const double dLp = L2 - L1;
    const double dCp = C2p - C1p;
    double dhp = 0;
    if (C1p * C2p != 0) {
        dhp = h2p - h1p;
        if (dhp > 180)
            dhp -= 360;
        else if (dhp < -180)
            dhp += 360;
    }
    const double dHp = 2 * std::sqrt(C1p * C2p) * std::sin(radians(dhp / 2));

    const double Lbarp = (L1 + L2) / 2;
    const double Cbarp = (C1p + C2p) / 2;
    double hbarp = h1p + h2p;
    if (C1p * C2p != 0) {
        if (std::abs(h1p - h2p) <= 180)
            hbarp = (h1p + h2p) / 2;
        else if (h1p + h2p < 360)
            hbarp = (h1p + h2p + 360) / 2;
        else
            hbarp = (h1p + h2p - 360) / 2;
    }
    const double T = 1 - 0.17 * std::cos(radians(hbarp - 30)) + 0.24 * std::cos(radians(2 * hbarp))
                     + 0.32 * std::cos(radians(3 * hbarp + 6)) - 0.20 * std::cos(radians(4 * hbarp - 63));
    const double dTheta = 30 * std::exp(-std::pow((hbarp - 275) / 25, 2));
    const double RC = 2 * std::sqrt(std::pow(Cbarp, 7) / (std::pow(Cbarp, 7) + pow25_7));
    const double SL = 1 + 0.015 * std::pow(Lbarp - 50, 2) / std::sqrt(20 + std::pow(Lbarp - 50, 2));
    const double SC = 1 + 0.045 * Cbarp;
    const double SH = 1 + 0.015 * Cbarp * T;
    const double RT = -std::sin(radians(2 * dTheta)) * RC;
    const double l = dLp / SL, c = dCp / SC, h = dHp / SH;
    return std::sqrt(l * l + c * c + h * h + RT * c * h);
}

struct Fill
{
    QRgb rgb;
    double share;
};

QList<Fill> mainFills(const QImage &picture, bool darkFills)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    QMap<QRgb, int> counts;
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                continue;
            ++opaque;
            ++counts[line[x] | 0xff000000u];
        }
    }
    QList<Fill> fills;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double share = double(it.value()) / opaque;
        if (share < MainFillShare)
            continue;
        if (!darkFills && lab(linearRgb(it.key()))[0] < OutlineLightness)
            continue;
        fills.append({it.key(), share});
    }
    std::sort(fills.begin(), fills.end(), [](const Fill &a, const Fill &b) { return a.share > b.share; });
    return fills;
}

double hslHue(QRgb rgb)
{
    return QColor(rgb).hslHueF() * 360.0;
}

} // namespace

class TestColours : public QObject
{
    Q_OBJECT

    // Main fills of each group, by group name.
    QMap<QString, QList<QRgb>> m_fills;

private slots:
    void initTestCase()
    {
        const QString dir = QStringLiteral(TRIMBOLA_SOURCE_DIR "/images/");
        for (const Group &group : groups()) {
            for (const QString &file : group.files) {
                const QImage image(dir + file);
                QVERIFY2(!image.isNull(), qPrintable(dir + file));
                const QList<Fill> fills = mainFills(image, group.darkFills);
                QVERIFY2(!fills.isEmpty(), qPrintable(file + QStringLiteral(" has no main fill")));
                QStringList text;
                for (const Fill &fill : fills) {
                    text << QStringLiteral("%1 %2 %").arg(QColor(fill.rgb).name()).arg(100 * fill.share, 0, 'f', 1);
                    if (!m_fills[group.name].contains(fill.rgb))
                        m_fills[group.name].append(fill.rgb);
                }
                qInfo("%-8s %-26s %s", group.name, qPrintable(file), qPrintable(text.join(QStringLiteral(", "))));
            }
        }
        // The table: least CIEDE2000 between the groups' main fills.
        QString header = QStringLiteral("%1").arg(QString(), -13);
        for (int a = 0; a < groups().size(); ++a)
            for (int b = a + 1; b < groups().size(); ++b)
                header += QStringLiteral("%1").arg(QStringLiteral("%1-%2").arg(groups()[a].name, groups()[b].name), 14);
        qInfo("%s", qPrintable(header));
        for (const Vision &vision : Visions) {
            QString row = QStringLiteral("%1").arg(QString::fromLatin1(vision.name), -13);
            for (int a = 0; a < groups().size(); ++a)
                for (int b = a + 1; b < groups().size(); ++b)
                    row += QStringLiteral("%1").arg(least(vision, groups()[a].name, groups()[b].name), 14, 'f', 1);
            qInfo("%s", qPrintable(row));
        }
    }

    // The formula against published pairs (Sharma, Wu and Dalal 2005).
    void deltaE2000KnownPairs_data()
    {
        QTest::addColumn<double>("L1");
        QTest::addColumn<double>("a1");
        QTest::addColumn<double>("b1");
        QTest::addColumn<double>("L2");
        QTest::addColumn<double>("a2");
        QTest::addColumn<double>("b2");
        QTest::addColumn<double>("expected");
        QTest::newRow("1") << 50.0 << 2.6772 << -79.7751 << 50.0 << 0.0 << -82.7485 << 2.0425;
        QTest::newRow("2") << 50.0 << 3.1571 << -77.2803 << 50.0 << 0.0 << -82.7485 << 2.8615;
        QTest::newRow("7") << 50.0 << 0.0 << 0.0 << 50.0 << -1.0 << 2.0 << 2.3669;
        QTest::newRow("grey-blue") << 50.0 << 2.5 << 0.0 << 50.0 << 0.0 << -2.5 << 4.3065;
        QTest::newRow("large") << 50.0 << 2.5 << 0.0 << 73.0 << 25.0 << -18.0 << 27.1492;
        QTest::newRow("green") << 60.2574 << -34.0099 << 36.2677 << 60.4626 << -34.1751 << 39.4387 << 1.2644;
        QTest::newRow("dark blue") << 22.7233 << 20.0904 << -46.6940 << 23.0331 << 14.9730 << -42.5619 << 2.0373;
        QTest::newRow("light") << 90.8027 << -2.0831 << 1.4410 << 91.1528 << -1.6435 << 0.0447 << 1.4441;
    }

    void deltaE2000KnownPairs()
    {
        QFETCH(double, L1);
        QFETCH(double, a1);
        QFETCH(double, b1);
        QFETCH(double, L2);
        QFETCH(double, a2);
        QFETCH(double, b2);
        QFETCH(double, expected);
        QVERIFY(std::abs(deltaE2000({L1, a1, b1}, {L2, a2, b2}) - expected) < 1e-4);
        QVERIFY(std::abs(deltaE2000({L2, a2, b2}, {L1, a1, b1}) - expected) < 1e-4);
    }

    void labOfKnownColours()
    {
        const Vec white = lab(linearRgb(qRgb(255, 255, 255)));
        QVERIFY(std::abs(white[0] - 100) < 1e-9 && std::abs(white[1]) < 1e-9 && std::abs(white[2]) < 1e-9);
        const Vec black = lab(linearRgb(qRgb(0, 0, 0)));
        QVERIFY(std::abs(black[0]) < 1e-9);
        // sRGB red is L* 53.2, a* 80.1, b* 67.2.
        const Vec red = lab(linearRgb(qRgb(255, 0, 0)));
        QVERIFY(std::abs(red[0] - 53.24) < 0.05 && std::abs(red[1] - 80.09) < 0.1 && std::abs(red[2] - 67.20) < 0.1);
        // Greys stay grey for every vision: the simulation's rows add up to 1.
        for (const Vision &vision : Visions) {
            const Vec grey = simulate(vision, linearRgb(qRgb(128, 128, 128)));
            for (double channel : grey)
                QVERIFY(std::abs(channel - toLinear(128)) < 1e-5);
        }
    }

    void groupsApart_data()
    {
        QTest::addColumn<int>("vision");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        for (int v = 0; v < int(std::size(Visions)); ++v)
            for (int a = 0; a < groups().size(); ++a)
                for (int b = a + 1; b < groups().size(); ++b)
                    QTest::addRow("%s %s-%s", Visions[v].name, groups()[a].name, groups()[b].name)
                        << v << QString::fromLatin1(groups()[a].name) << QString::fromLatin1(groups()[b].name);
    }

    void groupsApart()
    {
        QFETCH(int, vision);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QRgb x = 0, y = 0;
        const double d = least(Visions[vision], first, second, &x, &y);
        QVERIFY2(d >= MinimumDeltaE,
                 qPrintable(QStringLiteral("%1 %2 and %3 %4 are only %5 apart")
                                .arg(first, QColor(x).name(), second, QColor(y).name())
                                .arg(d, 0, 'f', 1)));
    }

    // The greens stay a green a child calls green: a bluish green, not teal
    // or blue (HSL hue 150 to 170 degrees).
    void greensAreGreen()
    {
        for (QRgb rgb : m_fills.value(QStringLiteral("green"))) {
            const double hue = hslHue(rgb);
            QVERIFY2(hue >= 150 && hue <= 170,
                     qPrintable(QStringLiteral("%1 has hue %2").arg(QColor(rgb).name()).arg(hue, 0, 'f', 1)));
        }
    }

    // The cell that would take a dragged picture is plainly lighter blue
    // than white, for every vision, and is not taken for a keyboard mark or
    // a picture's colour: its fill stands apart from the blue ring, the
    // orange held mark and every main fill of the pictures.
    void dropHighlightPlain_data()
    {
        QTest::addColumn<int>("vision");
        for (int v = 0; v < int(std::size(Visions)); ++v)
            QTest::addRow("%s", Visions[v].name) << v;
    }

    void dropHighlightPlain()
    {
        QFETCH(int, vision);
        const Vision &eyes = Visions[vision];
        const auto seen = [&](QRgb rgb) { return simulate(eyes, linearRgb(rgb)); };
        const QRgb fill = board::DropTargetColour.rgb();
        const double c = contrast(seen(fill), seen(qRgb(255, 255, 255)));
        qInfo("%s: %s against white %.2f : 1", eyes.name, qPrintable(QColor(fill).name()), c);
        QVERIFY2(c >= MinimumHighlightContrast, qPrintable(QString::number(c, 'f', 2)));
        QList<QRgb> others{keys::RingColour.rgb(), keys::HeldColour.rgb()};
        for (const QList<QRgb> &fills : std::as_const(m_fills))
            others += fills;
        for (QRgb other : std::as_const(others)) {
            const double d = deltaE2000(lab(seen(fill)), lab(seen(other)));
            qInfo("%s: %s to %s %.1f", eyes.name, qPrintable(QColor(fill).name()),
                  qPrintable(QColor(other).name()), d);
            QVERIFY2(d >= MinimumDeltaE, qPrintable(QStringLiteral("%1 and %2 are only %3 apart")
                                                        .arg(QColor(fill).name(), QColor(other).name())
                                                        .arg(d, 0, 'f', 1)));
        }
    }

private:
    double least(const Vision &vision, const QString &first, const QString &second, QRgb *x = nullptr,
                 QRgb *y = nullptr) const
    {
        double best = 1e9;
        for (QRgb a : m_fills.value(first)) {
            for (QRgb b : m_fills.value(second)) {
                const double d = deltaE2000(lab(simulate(vision, linearRgb(a))), lab(simulate(vision, linearRgb(b))));
                if (d < best) {
                    best = d;
                    if (x)
                        *x = a;
                    if (y)
                        *y = b;
                }
            }
        }
        return best;
    }
};

QTEST_GUILESS_MAIN(TestColours)
#include "tst_colours.moc"
