// floor_window: the floor of the start-up benchmarks. A plain Qt 6 Widgets
// program that shows what the game's first frame shows, and nothing else:
// the level-1 title and the "?" in the same font requests, the speaker
// button, the two grids of level 1, the six pictures of one level-1 deal
// (the deal of seed 1, the one bench_ops deals) in the item row, and the
// status line with the deal's positions. Written as any Qt developer would:
// labels for text and pictures, a status bar, paintEvent for the grids and
// the speaker. It reads ./images as the game does.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QStatusBar>
#include <QWidget>

namespace {

// The speaker in its 26 x 26 units: body and two waves, as filled outlines.
const QPolygonF SpeakerBody{{{4, 10}, {8, 10}, {13, 5}, {13, 21}, {8, 16}, {4, 16}}};
const QPolygonF NearWave{{{16.21, 17.60}, {16.83, 16.86}, {17.33, 16.00}, {17.70, 15.05},
                          {17.92, 14.04}, {18.00, 13.00}, {17.92, 11.96}, {17.70, 10.95},
                          {17.33, 10.00}, {16.83, 9.14},  {16.21, 8.40},  {14.93, 9.94},
                          {15.30, 10.43}, {15.60, 11.00}, {15.82, 11.63}, {15.95, 12.31},
                          {16.00, 13.00}, {15.95, 13.69}, {15.82, 14.37}, {15.60, 15.00},
                          {15.30, 15.57}, {14.93, 16.06}}};
const QPolygonF FarWave{{{20.14, 20.66}, {21.13, 19.43}, {21.93, 18.00}, {22.52, 16.42},
                         {22.88, 14.74}, {23.00, 13.00}, {22.88, 11.26}, {22.52, 9.58},
                         {21.93, 8.00},  {21.13, 6.57},  {20.14, 5.34},  {18.86, 6.87},
                         {19.60, 7.86},  {20.20, 9.00},  {20.64, 10.26}, {20.91, 11.61},
                         {21.00, 13.00}, {20.91, 14.39}, {20.64, 15.74}, {20.20, 17.00},
                         {19.60, 18.14}, {18.86, 19.13}}};

class Speaker : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(64, 64, 64));
        p.drawPolygon(SpeakerBody);
        p.drawPolygon(NearWave);
        p.drawPolygon(FarWave);
    }
};

class FloorWindow : public QWidget
{
public:
    FloorWindow()
    {
        setWindowTitle(QStringLiteral("Тримбола"));
        setFixedSize(999, 742);

        auto *title = new QLabel(QStringLiteral("1. Отсортируй предметы по цвету"), this);
        QFont titleFont = title->font();
        titleFont.setPixelSize(50);
        title->setFont(titleFont);
        title->move(30, 0);
        title->adjustSize();

        // The "?" at the window's top right corner, its glyph just below
        // the top edge.
        auto *about = new QLabel(QStringLiteral("?"), this);
        QFont aboutFont = about->font();
        aboutFont.setBold(true);
        aboutFont.setPixelSize(25);
        about->setFont(aboutFont);
        about->setCursor(Qt::PointingHandCursor);
        about->move(983, -5);
        about->adjustSize();

        auto *speaker = new Speaker(this);
        speaker->setGeometry(2, 2, 26, 26);

        // The pictures in a row below the grids, 10 pixels apart.
        int left = 10;
        for (const char *name : {"cat_60_black.png", "key_100_black.png", "banana_40.png",
                                 "cat_40_black.png", "key_60_black.png", "key_40_yellow.png"}) {
            auto *picture = new QLabel(this);
            picture->setPixmap(QPixmap(QStringLiteral("./images/") + QLatin1String(name)));
            picture->setGeometry(left, 380, picture->pixmap().width(), picture->pixmap().height());
            picture->setCursor(Qt::PointingHandCursor);
            left += picture->width() + 10;
        }

        auto *status = new QStatusBar(this);
        status->setSizeGripEnabled(false);
        auto *panel = new QLabel(QStringLiteral("1 3 11 2 4 8 "), status);
        panel->setFixedWidth(350);
        status->addWidget(panel);
        status->setGeometry(0, 713, 999, 29);
    }

protected:
    // Two grids of three columns and three rows, each 484 x 300 with cells
    // 161 x 100, in a 3-pixel frame.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (int left : {10, 504}) {
            painter.setPen(QPen(Qt::black, 3));
            painter.setBrush(Qt::white);
            painter.drawRect(left, 70, 484, 300);
            painter.setPen(QPen(Qt::black, 1));
            for (int c = 1; c < 3; ++c)
                painter.drawLine(left + 161 * c, 70, left + 161 * c, 370);
            for (int r = 1; r < 3; ++r)
                painter.drawLine(left, 70 + 100 * r, left + 484, 70 + 100 * r);
        }
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FloorWindow window;
    window.show();
    return QApplication::exec();
}
