/*
 * Mutes and unmutes the game from a painted button and a shortcut. Both routes end in ToggleMute,
 * which only flips the stored setting; the settings' Changed signal then brings the button to
 * ShowState, and painting reads the setting again. The button thus keeps no copy of the state that
 * could differ from the setting, whichever route changed it.
 */
#include "mutekey.h"

#include "accessibility.h"
#include "settings.h"
#include "words.h"

#include <QKeySequence>
#include <QEvent>
#include <QPainter>
#include <QShortcut>
#include <QWidget>

#include <iterator>

namespace {

// Ends at y 28 (2 + 26); the repeat button in repeatkey.cpp starts at y 30, so a larger speaker
// needs that one moved too.
constexpr QRect SpeakerPlace{2, 2, 26, 26};
const QColor SpeakerInk{64, 64, 64};
const QColor SpeakerHover{0, 0, 0, 24};

// The speaker, its waves and the cross that silences it, as outlines in the
// button's 26 x 26 units: filled shapes only, so that drawing them needs no
// curve or line stroking at start-up. The waves are bands 2 wide round
// (13, 13) and (15, 13) from -50 to 50 degrees, the cross two bars 2 wide.
constexpr QPointF SpeakerBody[] = {{4, 10}, {8, 10}, {13, 5}, {13, 21}, {8, 16}, {4, 16}};
// The outer arc runs from bottom to top, the inner one back down, so the outline closes without
// crossing itself. On the axis the radii show: 18 - 13 = 5 and 16 - 13 = 3.
constexpr QPointF NearWave[] = {
    {16.21, 17.60}, {16.83, 16.86}, {17.33, 16.00}, {17.70, 15.05}, {17.92, 14.04},
    {18.00, 13.00}, {17.92, 11.96}, {17.70, 10.95}, {17.33, 10.00}, {16.83, 9.14},
    {16.21, 8.40},  {14.93, 9.94},  {15.30, 10.43}, {15.60, 11.00}, {15.82, 11.63},
    {15.95, 12.31}, {16.00, 13.00}, {15.95, 13.69}, {15.82, 14.37}, {15.60, 15.00},
    {15.30, 15.57}, {14.93, 16.06}};
constexpr QPointF FarWave[] = {
    {20.14, 20.66}, {21.13, 19.43}, {21.93, 18.00}, {22.52, 16.42}, {22.88, 14.74},
    {23.00, 13.00}, {22.88, 11.26}, {22.52, 9.58},  {21.93, 8.00},  {21.13, 6.57},
    {20.14, 5.34},  {18.86, 6.87},  {19.60, 7.86},  {20.20, 9.00},  {20.64, 10.26},
    {20.91, 11.61}, {21.00, 13.00}, {20.91, 14.39}, {20.64, 15.74}, {20.20, 17.00},
    {19.60, 18.14}, {18.86, 19.13}};
constexpr QPointF CrossDown[] = {{14.85, 9.21}, {22.64, 18.11}, {24.15, 16.79}, {16.36, 7.89}};
constexpr QPointF CrossUp[] = {{22.64, 7.89}, {14.85, 16.79}, {16.36, 18.11}, {24.15, 9.21}};

bool muted()
{
    return settings::Program().Get(settings::Muted);
}

} // namespace

void ToggleMute()
{
    settings::Program().Set(settings::Muted, !muted());
}

TSpeakerButton::TSpeakerButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("SpeakerButton"));
    setFocusPolicy(Qt::NoFocus); // the keys belong to the game
    setCursor(Qt::PointingHandCursor);
    setGeometry(SpeakerPlace);
    platform::SetAccessible(this, QAccessible::Button);
    ShowState();
    // With the button as context, the connection ends when the button is destroyed.
    connect(&settings::Program(), &settings::TSettings::Changed, this, [this](const QString &key) {
        if (settings::Muted.Is(key))
            ShowState();
    });
}

void TSpeakerButton::ShowState()
{
    const QString text = (muted() ? words::SoundOff : words::SoundOn).Text();
    setToolTip(text);
    setAccessibleName(text);
    update();
}

void TSpeakerButton::changeEvent(QEvent *event)
{
    // The texts were fetched in the old language and do not change by themselves.
    if (event->type() == QEvent::LanguageChange)
        ShowState();
    QAbstractButton::changeEvent(event);
}

QSize TSpeakerButton::sizeHint() const
{
    return SpeakerPlace.size();
}

// Drawn in the button's own 26 x 26 units, so it is sharp at every scale.
void TSpeakerButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The divisor is a double: a width of 39 gives 1.5, where whole numbers would give 1.
    p.scale(width() / 26.0, height() / 26.0);
    if (underMouse() || isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(SpeakerHover);
        p.drawRoundedRect(QRectF(0, 0, 26, 26), 5, 5);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(SpeakerInk);
    p.drawPolygon(SpeakerBody, int(std::size(SpeakerBody)));
    if (muted()) {
        // Two polygons, as the bars overlap: in one outline the default odd-even fill could leave
        // a hole where they cross.
        p.drawPolygon(CrossDown, int(std::size(CrossDown)));
        p.drawPolygon(CrossUp, int(std::size(CrossUp)));
    } else {
        p.drawPolygon(NearWave, int(std::size(NearWave)));
        p.drawPolygon(FarWave, int(std::size(FarWave)));
    }
}

void AddMuteShortcut(QWidget *window)
{
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), window);
    shortcut->setObjectName(QStringLiteral("MuteShortcut"));
    // Add it to one window only: a second application-wide Ctrl+M would make the key ambiguous,
    // and Qt then does not emit activated.
    shortcut->setContext(Qt::ApplicationShortcut);
    shortcut->setAutoRepeat(false); // a held key switches once
    QObject::connect(shortcut, &QShortcut::activated, window, ToggleMute);
}

TSpeakerButton *AddSpeakerButton(QWidget *window)
{
    // The window owns the button and deletes it.
    auto *button = new TSpeakerButton(window);
    QObject::connect(button, &QAbstractButton::clicked, window, ToggleMute);
    return button;
}
