#include "mutekey.h"

#include "accessibility.h"
#include "sound.h"

#include <QKeySequence>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QWidget>

namespace {

constexpr QRect SpeakerPlace{2, 2, 26, 26};
const QColor SpeakerInk{64, 64, 64};
const QColor SpeakerHover{0, 0, 0, 24};

// Mutes or unmutes, and every speaker button of the window shows it.
void toggleMute(QWidget *window)
{
    platform::ToggleMute();
    for (TSpeakerButton *button : window->findChildren<TSpeakerButton *>())
        button->ShowState();
}

} // namespace

TSpeakerButton::TSpeakerButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("SpeakerButton"));
    setFocusPolicy(Qt::NoFocus); // the keys belong to the game
    setCursor(Qt::PointingHandCursor);
    setGeometry(SpeakerPlace);
    platform::SetAccessible(this, QAccessible::Button);
    ShowState();
}

void TSpeakerButton::ShowState()
{
    const QString text = platform::SoundMuted() ? QStringLiteral("Звук: выкл. (Ctrl+M)")
                                                : QStringLiteral("Звук: вкл. (Ctrl+M)");
    setToolTip(text);
    setAccessibleName(text);
    update();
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
    p.scale(width() / 26.0, height() / 26.0);
    if (underMouse() || isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(SpeakerHover);
        p.drawRoundedRect(QRectF(0, 0, 26, 26), 5, 5);
    }
    QPainterPath speaker;
    speaker.moveTo(4, 10);
    speaker.lineTo(8, 10);
    speaker.lineTo(13, 5);
    speaker.lineTo(13, 21);
    speaker.lineTo(8, 16);
    speaker.lineTo(4, 16);
    speaker.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(SpeakerInk);
    p.drawPath(speaker);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(SpeakerInk, 2, Qt::SolidLine, Qt::RoundCap));
    if (platform::SoundMuted()) {
        p.drawLine(QPointF(16, 9), QPointF(23, 17));
        p.drawLine(QPointF(23, 9), QPointF(16, 17));
    } else {
        p.drawArc(QRectF(9, 8, 8, 10), -50 * 16, 100 * 16);
        p.drawArc(QRectF(8, 4, 14, 18), -50 * 16, 100 * 16);
    }
}

void AddMuteShortcut(QWidget *window)
{
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), window);
    shortcut->setObjectName(QStringLiteral("MuteShortcut"));
    shortcut->setContext(Qt::ApplicationShortcut);
    shortcut->setAutoRepeat(false); // a held key switches once
    QObject::connect(shortcut, &QShortcut::activated, window, [window] { toggleMute(window); });
}

TSpeakerButton *AddSpeakerButton(QWidget *window)
{
    auto *button = new TSpeakerButton(window);
    QObject::connect(button, &QAbstractButton::clicked, window, [window] { toggleMute(window); });
    return button;
}
