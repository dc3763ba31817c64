#include "stuckhelp.h"

#include "umain.h"

#include "runtime.h"
#include "settings.h"
#include "tfadedcopy.h"
#include "words.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {
// The copy glides for the first part of its time, then fades where it lies.
constexpr double GlidePart = 0.7;

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
        return true;
    default:
        return false;
    }
}
} // namespace

static_assert(settings::HelpDelay.fallback * 1000 == StuckHelpDelayMs, "the pause without a setting");

int StuckHelpDelay()
{
    const int seconds = settings::Program().Get(settings::HelpDelay);
    const auto &choices = settings::HelpDelayChoices;
    const bool offered = std::find(choices.begin(), choices.end(), seconds) != choices.end();
    return (offered ? seconds : settings::HelpDelay.fallback) * TStuckHelp::Second;
}

bool StuckHelpHand()
{
    return settings::Program().Get(settings::HelpHand);
}

TStuckHelp::TStuckHelp(TForm1 &form)
    : QObject(&form)
    , m_form(form)
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, [this] { platform::RunHandler([this] { step(); }); });
    m_glide = new QVariantAnimation(this);
    m_glide->setStartValue(0.0);
    m_glide->setEndValue(1.0);
    connect(m_glide, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &t) { glideTo(t.toDouble()); });
    connect(m_glide, &QVariantAnimation::finished, this, [this] { m_copy->hide(); });
    m_copy = new TFadedCopy(&form);
    m_copy->setObjectName(QStringLiteral("HintCopy"));
    connect(&settings::Program(), &settings::TSettings::Changed, this, &TStuckHelp::settingChanged);
}

// A new pause or hand holds at once: what shows ends and the pause is
// counted afresh, as after input.
void TStuckHelp::settingChanged(const QString &key)
{
    if (settings::HelpDelay.Is(key) || settings::HelpHand.Is(key))
        restart();
}

void TStuckHelp::Input(const QEvent *event)
{
    if (IsInput(event->type()))
        restart();
}

void TStuckHelp::NewDeal()
{
    m_hints = 0;
    restart();
}

void TStuckHelp::PhaseChanged(TGamePhase phase)
{
    if (phase == TGamePhase::Playing)
        restart();
    else
        stop();
}

// Ends what the help shows and counts the pause from now.
void TStuckHelp::restart()
{
    stop();
    m_taskSaid = false;
    if (StuckHelpDelay() > 0 && m_form.m_game.Phase() == TGamePhase::Playing)
        m_timer->start(StuckHelpDelay());
}

void TStuckHelp::stop()
{
    m_timer->stop();
    m_glide->stop();
    m_copy->hide();
    if (!m_form.accessibleDescription().isEmpty())
        m_form.setAccessibleDescription(QString());
}

// One pause of no input has passed: first the task, then, with the hand
// on, a move each time while the deal has moves left to show. While a box
// or the About window is open over the game, its input does not reach the
// game's window; the help waits for it to close.
void TStuckHelp::step()
{
    const int delay = StuckHelpDelay();
    if (m_form.m_game.Phase() != TGamePhase::Playing || delay <= 0)
        return;
    if (QApplication::activeModalWidget()) {
        m_timer->start(delay);
        return;
    }
    if (!m_taskSaid) {
        m_taskSaid = true;
        m_form.SayTask();
    } else if (StuckHelpHand()) {
        showHint();
    }
    if (StuckHelpHand() && m_hints < HintsPerDeal)
        m_timer->start(delay);
}

// The copy starts over the picture in the row and lies above every other
// picture while it glides, so that the whole way is seen. Screen readers
// are told the move through the window's description.
void TStuckHelp::showHint()
{
    const THint hint = m_form.m_game.Hint();
    if (hint.Item < 0 || size_t(hint.Item) >= m_form.m_pictures.size())
        return;
    ++m_hints;
    TImage *picture = m_form.m_pictures[size_t(hint.Item)];
    m_from = picture->BoundsRect().topLeft();
    m_to = board::CentredPosition(m_form.Layout(), hint.Cell, picture->BoundsRect().size());
    m_copy->ShowCopy(picture, m_from, keys::HeldCopyOpacity);
    m_copy->raise();
    const QString said = words::HintSpoken.Text()
                             .arg(ItemAccusativeName(m_form.m_game.GameObjects[size_t(hint.Item)].Index))
                             .arg(hint.Cell.GridNum);
    m_form.setAccessibleDescription(said);
    QAccessibleEvent described(&m_form, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announced(&m_form, said);
    QAccessible::updateAccessibility(&announced);
#endif
    m_glide->setDuration(std::max(1, TStuckHelp::Glide));
    m_glide->start();
}

// t from 0 to 1: the copy eases from the row to the cell, then fades there.
void TStuckHelp::glideTo(double t)
{
    const double along = std::min(1.0, t / GlidePart);
    const double eased = along < 0.5 ? 2 * along * along : 1 - std::pow(-2 * along + 2, 2) / 2;
    const QPoint at = m_from + (m_to - m_from) * eased;
    const double fade = t <= GlidePart ? 1.0 : (1.0 - t) / (1.0 - GlidePart);
    if (TImage *picture = qobject_cast<TImage *>(m_copy->Source())) {
        m_copy->ShowCopy(picture, at, keys::HeldCopyOpacity * fade);
        m_copy->raise();
    }
}
