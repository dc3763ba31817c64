#include "switchplay.h"

#include "umain.h"

#include "accessibility.h"
#include "runtime.h"
#include "settings.h"
#include "sound.h"
#include "tfadedcopy.h"
#include "tmarkframe.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace {

// The ring round a whole grid lies clear of the grid's frame (three pixels
// wide, centred on its line) and of the next grid's, ten pixels away.
constexpr int GridRingReach = 6;
// The way back is a band of the ring's colour outside the held ring, clear
// of the pictures beside it, ten pixels away.
constexpr int BackThickness = 3;
static_assert(keys::RingReach + BackThickness < GameItemsDistance);

bool isSwitchesKey(const QString &key)
{
    return settings::SwitchesMode.Is(key) || settings::SwitchesStepMs.Is(key)
        || settings::SwitchesRepeatMs.Is(key) || settings::SwitchesChooseCell.Is(key);
}

} // namespace

TSwitchPlay::TSwitchPlay(TForm1 &form)
    : QObject(&form)
    , m_form(form)
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, [this] { platform::RunHandler([this] { Tick(); }); });
    readSettings();
    connect(&settings::Program(), &settings::TSettings::Changed, this, [this](const QString &key) {
        if (!isSwitchesKey(key))
            return;
        platform::RunHandler([this] {
            const bool wasOn = On();
            readSettings();
            if (On()) {
                if (!wasOn) {
                    // The keyboard's hold ends as a mouse press ends it.
                    m_form.KeysMouseDown();
                    m_held = -1;
                }
                start(false);
            } else if (wasOn) {
                m_held = -1;
                stop();
            }
        });
    });
}

void TSwitchPlay::readSettings()
{
    settings::TSettings &kept = settings::Program();
    m_scanner.Configure(scan::ModeOf(kept.Get(settings::SwitchesMode)),
                        kept.Get(settings::SwitchesStepMs), kept.Get(settings::SwitchesRepeatMs));
    m_chooseCell = kept.Get(settings::SwitchesChooseCell);
}

std::int64_t TSwitchPlay::now() const
{
    if (Clock)
        return Clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool TSwitchPlay::Filter(QEvent *event)
{
    if (!On())
        return false;
    scan::TSwitch which = scan::TSwitch::None;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<const QKeyEvent *>(event);
        which = scan::SwitchOfKey(key->key(), key->modifiers());
        if (which == scan::TSwitch::None) {
            // The keyboard's own keys rest while the switches play.
            return keys::KeyOf(key->key(), key->modifiers(), false) != keys::TKey::None;
        }
        // A held key's repeats are the one press it made.
        if (key->isAutoRepeat())
            return true;
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        which = scan::SwitchOfButton(static_cast<const QMouseEvent *>(event)->button());
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return true;
    case QEvent::TouchBegin:
        // A touch anywhere is the first switch, as the left button is.
        which = scan::TSwitch::One;
        break;
    default:
        return false;
    }
    // Presses made during the feedback come only after the next deal: the
    // scan rested meanwhile, and they take nothing.
    if (!m_afterHold && which != scan::TSwitch::None)
        platform::RunHandler([this, which] { press(which); });
    return true;
}

void TSwitchPlay::NewDeal()
{
    m_held = -1;
    if (!On())
        return;
    if (m_form.m_game.Phase() == TGamePhase::Playing)
        start(false);
    else
        stop();
}

void TSwitchPlay::PhaseChanged(TGamePhase phase)
{
    if (!On())
        return;
    if (phase != TGamePhase::Playing) {
        stop();
        return;
    }
    // The input held during the feedback has just been posted to the
    // window; this comes after it.
    m_afterHold = true;
    QMetaObject::invokeMethod(this, [this] { m_afterHold = false; }, Qt::QueuedConnection);
    start(false);
}

const scan::TTarget *TSwitchPlay::Highlighted() const
{
    if (!m_scanner.Running() || m_scanner.Index() >= std::int32_t(m_targets.size()))
        return nullptr;
    return &m_targets[size_t(m_scanner.Index())];
}

void TSwitchPlay::Tick()
{
    if (m_scanner.Advance(now()))
        show();
    schedule();
}

void TSwitchPlay::start(bool afterTake)
{
    if (!On())
        return;
    if (m_form.m_game.Phase() != TGamePhase::Playing || m_form.m_game.GridsCount < 1) {
        stop();
        return;
    }
    m_targets = scan::Targets(m_form.m_game, m_held, m_chooseCell);
    m_scanner.Start(now(), std::int32_t(m_targets.size()), afterTake);
    show();
    schedule();
}

void TSwitchPlay::stop()
{
    m_scanner.Stop();
    m_targets.clear();
    m_timer->stop();
    show();
}

void TSwitchPlay::press(scan::TSwitch which)
{
    if (m_form.m_game.Phase() != TGamePhase::Playing)
        return;
    switch (m_scanner.Press(which, now())) {
    case scan::TPress::Ignored:
        return;
    case scan::TPress::Woke:
    case scan::TPress::Moved:
        show();
        schedule();
        return;
    case scan::TPress::Take:
        if (const scan::TTarget *target = Highlighted())
            take(*target);
        return;
    }
}

// A take does what the keyboard's keys do: a picture is picked up with a
// tick, put down as a drop in the cell (its sound, its log, the verdict on
// a full board) or put back with the slide back.
void TSwitchPlay::take(const scan::TTarget &target)
{
    keys::TKeyState &keys = m_form.m_game.KeyState;
    TImage *picture = target.Item >= 0 && target.Item < std::int32_t(m_form.m_pictures.size())
        ? m_form.m_pictures[size_t(target.Item)]
        : nullptr;
    if (!picture)
        return;
    switch (target.Kind) {
    case scan::TTargetKind::Picture:
        m_held = target.Item;
        m_form.PickUpPicture(picture);
        platform::PlaySound(platform::TSound::tick);
        break;
    case scan::TTargetKind::Grid:
    case scan::TTargetKind::Cell:
        m_held = -1;
        m_scanner.Stop();
        show();
        keys::Reset(keys);
        m_form.DropPicture(picture, target.Cell);
        break;
    case scan::TTargetKind::PutBack:
        m_held = -1;
        keys.Ring = target.Item;
        m_form.PutBackPicture();
        break;
    }
    if (m_form.m_game.Phase() == TGamePhase::Playing)
        start(true);
}

void TSwitchPlay::schedule()
{
    const std::optional<std::int64_t> due = m_scanner.NextStepAt();
    if (!due) {
        m_timer->stop();
        return;
    }
    m_timer->start(int(std::clamp<std::int64_t>(*due - now(), 0, scan::StepMaxMs * 2)));
}

// The highlight with the keyboard's marks: the ring round a picture of the
// row, or the held ring with the faded copy where the picture would go, and
// the cell cursor on a cell, a ring round a grid, or a band outside the held
// ring for the way back. The mark highlighted has the focus under the
// target's name, and the voice says a picture's name, a grid's ("grid_2")
// or the way back; a cell has no recording and is not said.
void TSwitchPlay::show()
{
    keys::TKeyState &keys = m_form.m_game.KeyState;
    const scan::TTarget *target = Highlighted();
    const auto hideRing = [this] {
        if (!m_gridRing)
            return;
        if (m_form.focusWidget() == m_gridRing)
            m_form.setFocus(Qt::OtherFocusReason);
        m_gridRing->setVisible(false);
    };
    if (!target) {
        hideRing();
        keys::Reset(keys);
        m_form.HideKeyMarks();
        return;
    }
    const bool picture = target->Kind == scan::TTargetKind::Picture;
    keys = keys::TKeyState{};
    keys.Shown = true;
    keys.Ring = target->Item;
    keys.Holding = !picture;
    keys.Cursor = target->Kind == scan::TTargetKind::PutBack ? scan::FirstFreeCell(m_form.m_game, 1)
                                                             : target->Cell;
    if (target->Kind == scan::TTargetKind::PutBack && keys.Cursor.GridNum == -1)
        keys.Cursor = keys::CursorFrom(m_form.Layout(), m_form.m_game.Grids, keys::CursorStart);
    if (picture || target->Kind == scan::TTargetKind::Cell) {
        hideRing();
        m_form.ShowKeyMarks();
        if (picture)
            platform::Say(ItemPhrase(m_form.m_pictures[size_t(target->Item)]->Tag));
        return;
    }
    m_form.ShowKeyMarks();
    if (!m_gridRing) {
        m_gridRing = new TMarkFrame(&m_form);
        m_gridRing->setObjectName(QStringLiteral("ScanRing"));
        m_gridRing->setFocusPolicy(Qt::TabFocus);
        platform::SetAccessible(m_gridRing, QAccessible::Grouping);
    }
    const TBoardLayout layout = m_form.Layout();
    if (target->Kind == scan::TTargetKind::Grid) {
        const QRect frame = board::GridFrame(layout, target->Cell.GridNum);
        m_gridRing->SetFrame(frame.adjusted(-GridRingReach, -GridRingReach, GridRingReach, GridRingReach),
                             keys::RingThickness, keys::RingColour);
    } else {
        m_form.HeldCopy->hide();
        const QRect held = keys::RingRect(m_form.m_pictures[size_t(target->Item)]->BoundsRect());
        m_gridRing->SetFrame(held.adjusted(-BackThickness, -BackThickness, BackThickness, BackThickness),
                             BackThickness, keys::RingColour);
    }
    platform::Say(target->Kind == scan::TTargetKind::Grid
                      ? QStringLiteral("grid_%1").arg(target->Cell.GridNum)
                      : QStringLiteral("putback"));
    m_gridRing->setAccessibleName(scan::SpokenName(m_form.m_game, *target));
    m_gridRing->setVisible(true);
    // The held ring stays whole where the ring round grid 1 or 2 passes
    // above the row.
    m_form.PictureRing->raise();
    m_form.CellCursor->setVisible(false);
    m_gridRing->setFocus(Qt::OtherFocusReason);
}
