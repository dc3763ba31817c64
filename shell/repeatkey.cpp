#include "repeatkey.h"

#include "accessibility.h"
#include "words.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include <iterator>

namespace {

// Under the speaker (2, 2, 26 x 26), left of the title (from x 30) and above
// the grids (from y 70).
constexpr QRect RepeatPlace{1, 30, 28, 38};
const QColor RepeatInk{64, 64, 64};
const QColor RepeatHover{0, 0, 0, 24};

// The head and its two waves as outlines in the button's 28 x 38 units,
// filled only, as the speaker is, so that no stroking is drawn at start-up.
// The head faces right with its mouth open: the skull is an arc of radius
// 8.5 round (10.5, 14.5), then the nape, the shoulders, the chin, the lips
// and the nose. The waves are bands 2 wide round the mouth (19, 21.2),
// from -40 to 40 and from -42 to 42 degrees.
constexpr QPointF Head[] = {
    {15.96, 7.99},  {14.61, 7.06},  {13.11, 6.41},  {11.50, 6.06},  {9.86, 6.02},
    {8.25, 6.30},   {6.72, 6.89},   {5.33, 7.76},   {4.13, 8.88},   {3.17, 10.20},
    {2.48, 11.69},  {2.09, 13.29},  {2.01, 14.92},  {2.25, 16.55},  {2.80, 18.09},
    {4.20, 23.40},  {6.80, 26.60},  {7.20, 29.80},  {3.60, 31.20},  {1.40, 33.40},
    {1.00, 37.00},  {22.20, 37.00}, {21.40, 33.40}, {18.80, 31.20}, {14.20, 29.80},
    {14.40, 27.00}, {17.20, 26.60}, {18.60, 25.60}, {19.20, 23.20}, {16.60, 21.40},
    {19.30, 19.90}, {19.00, 19.30}, {20.80, 18.40}, {18.50, 15.20}, {18.00, 12.60},
    {17.00, 9.80}};
constexpr QPointF NearWave[] = {
    {22.98, 17.86}, {23.50, 18.60}, {23.89, 19.42}, {24.12, 20.30}, {24.20, 21.20},
    {24.12, 22.10}, {23.89, 22.98}, {23.50, 23.80}, {22.98, 24.54}, {21.45, 23.26},
    {21.77, 22.80}, {22.01, 22.29}, {22.15, 21.76}, {22.20, 21.20}, {22.15, 20.64},
    {22.01, 20.11}, {21.77, 19.60}, {21.45, 19.14}};
constexpr QPointF FarWave[] = {
    {25.39, 15.45}, {26.16, 16.44}, {26.78, 17.54}, {27.23, 18.71}, {27.51, 19.94},
    {27.60, 21.20}, {27.51, 22.46}, {27.23, 23.69}, {26.78, 24.86}, {26.16, 25.96},
    {25.39, 26.95}, {23.90, 25.62}, {24.50, 24.85}, {24.97, 24.01}, {25.32, 23.11},
    {25.53, 22.16}, {25.60, 21.20}, {25.53, 20.24}, {25.32, 19.29}, {24.97, 18.39},
    {24.50, 17.55}, {23.90, 16.78}};

} // namespace

TRepeatTaskButton::TRepeatTaskButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("RepeatTaskButton"));
    setFocusPolicy(Qt::NoFocus); // the keys belong to the game
    setCursor(Qt::PointingHandCursor);
    setGeometry(RepeatPlace);
    showNames();
}

void TRepeatTaskButton::showNames()
{
    setToolTip(words::RepeatTask.Text());
    platform::SetAccessible(this, QAccessible::Button, words::RepeatTask.Text());
}

void TRepeatTaskButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        showNames();
    QAbstractButton::changeEvent(event);
}

QSize TRepeatTaskButton::sizeHint() const
{
    return RepeatPlace.size();
}

// Drawn in the button's own 28 x 38 units, so it is sharp at every scale.
void TRepeatTaskButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(width() / 28.0, height() / 38.0);
    p.setPen(Qt::NoPen);
    if (underMouse() || isDown()) {
        p.setBrush(RepeatHover);
        p.drawRoundedRect(QRectF(0, 0, 28, 38), 5, 5);
    }
    p.setBrush(RepeatInk);
    p.drawPolygon(Head, int(std::size(Head)));
    p.drawPolygon(NearWave, int(std::size(NearWave)));
    p.drawPolygon(FarWave, int(std::size(FarWave)));
}

TRepeatTaskButton *AddRepeatTaskButton(QWidget *window, std::function<void()> sayTask)
{
    auto *button = new TRepeatTaskButton(window);
    QObject::connect(button, &QAbstractButton::clicked, window, std::move(sayTask));
    return button;
}
