/*
 * Lists what can be chosen on the board and moves a highlight over that list by the caller's
 * clock. Targets builds the list, while TScanner knows only its length, so Index() fits only the
 * list whose size went to Start, and a changed list needs a new Start. SwitchOfKey and
 * SwitchOfButton turn input into the switch that Press expects. Press makes no due steps itself;
 * it acts on the highlight as the last Advance left it.
 */
#include "scan.h"

#include "catalogue.h"
#include "keyboard.h"
#include "words.h"

#include <algorithm>

namespace scan {

TMode ModeOf(int kept)
{
    switch (kept) {
    case int(TMode::OneSwitch):
        return TMode::OneSwitch;
    case int(TMode::TwoSwitches):
        return TMode::TwoSwitches;
    default:
        return TMode::Off;
    }
}

TItemCoord FirstFreeCell(const TGame &Game, std::int32_t Grid)
{
    for (std::int32_t r = 0; r < GridRowsNum; ++r)
        for (std::int32_t c = 0; c < Game.GridColsNum; ++c)
            if (Game.Grids.Cell(Grid, c, r) == EmptyCell)
                return {Grid, c, r};
    return {};
}

TTargets Targets(const TGame &Game, std::int32_t Held, bool ChooseCell)
{
    TTargets targets;
    if (Held < 0) {
        for (const std::int32_t item : Game.InRow())
            targets.push_back({TTargetKind::Picture, item, {}});
        return targets;
    }
    for (std::int32_t g = 1; g <= Game.GridsCount; ++g) {
        if (!ChooseCell) {
            if (const TItemCoord cell = FirstFreeCell(Game, g); cell.GridNum != -1)
                targets.push_back({TTargetKind::Grid, Held, cell});
            continue;
        }
        for (std::int32_t r = 0; r < GridRowsNum; ++r)
            for (std::int32_t c = 0; c < Game.GridColsNum; ++c)
                if (Game.Grids.Cell(g, c, r) == EmptyCell)
                    targets.push_back({TTargetKind::Cell, Held, {g, c, r}});
    }
    // Added even when no grid has room, so the list for a held picture is never empty.
    targets.push_back({TTargetKind::PutBack, Held, {}});
    return targets;
}

QString SpokenName(const TGame &Game, const TTarget &Target)
{
    switch (Target.Kind) {
    case TTargetKind::Picture:
        if (Target.Item < 0 || Target.Item >= std::int32_t(Game.GameObjects.size()))
            return {};
        return ItemSpokenName(Game.GameObjects[size_t(Target.Item)].Index);
    case TTargetKind::Grid:
        return words::GridName.Text().arg(Target.Cell.GridNum);
    case TTargetKind::Cell:
        return keys::CellSpokenName(Target.Cell);
    case TTargetKind::PutBack:
        break;
    }
    return words::PutBackName.Text();
}

TSwitch SwitchOfKey(int Key, Qt::KeyboardModifiers Modifiers)
{
    // Shift and the keypad flag are not in the mask, so the number pad's 1, 2 and Enter count as
    // well.
    if (Modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return TSwitch::None;
    switch (Key) {
    case Qt::Key_Space:
    case Qt::Key_1:
        return TSwitch::One;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_2:
        return TSwitch::Two;
    default:
        return TSwitch::None;
    }
}

TSwitch SwitchOfButton(Qt::MouseButton Button)
{
    switch (Button) {
    case Qt::LeftButton:
        return TSwitch::One;
    case Qt::RightButton:
        return TSwitch::Two;
    default:
        return TSwitch::None;
    }
}

void TScanner::Configure(TMode Mode, int StepMs, int RepeatMs)
{
    m_mode = Mode;
    m_stepMs = std::clamp(StepMs, StepMinMs, StepMaxMs);
    m_repeatMs = std::clamp(RepeatMs, 0, RepeatMaxMs);
    // A new step time does not change how long the current target stays, as m_dwellMs is set only
    // in Start and Advance.
    if (m_mode == TMode::Off)
        Stop();
}

void TScanner::Start(std::int64_t Now, std::int32_t Count, bool AfterTake)
{
    // A running scan has at least one target; Press and Advance rely on this when they take the
    // remainder by m_count.
    m_running = m_mode != TMode::Off && Count > 0;
    m_resting = false;
    m_count = Count;
    m_index = 0;
    m_shownAt = Now;
    // Half a step more to move the hand again after a press.
    m_dwellMs = AfterTake ? m_stepMs + m_stepMs / 2 : m_stepMs;
    m_steps = 0;
}

void TScanner::Stop()
{
    m_running = false;
    m_resting = false;
    m_count = 0;
    m_index = 0;
}

TPress TScanner::Press(TSwitch Switch, std::int64_t Now)
{
    if (!m_running || Switch == TSwitch::None)
        return TPress::Ignored;
    // Start and Stop keep m_accepted, so a bounce just after a take is ignored on the new list
    // too. With 500 ms and a press accepted at 1000, one at 1499 is ignored and one at 1500
    // counts.
    if (m_accepted && Now - *m_accepted < m_repeatMs)
        return TPress::Ignored;
    m_accepted = Now;
    if (m_resting) {
        Start(Now, m_count, true);
        return TPress::Woke;
    }
    if (m_mode == TMode::TwoSwitches && Switch == TSwitch::One) {
        m_index = (m_index + 1) % m_count;
        return TPress::Moved;
    }
    // The highlight and the clock stay as they are; the caller acts on Index() and then calls
    // Start with the new list.
    return TPress::Take;
}

bool TScanner::Advance(std::int64_t Now)
{
    bool changed = false;
    // Makes up for late calls: with 2000 ms steps from 0, Advance(5000) makes the steps due at
    // 2000 and 4000 and leaves the next at 6000. Resting ends the loop, since NextStepAt then
    // gives nothing.
    while (const std::optional<std::int64_t> due = NextStepAt()) {
        if (Now < *due)
            break;
        // From when the step was due, not when it was seen: late timers
        // do not push the later steps back.
        m_shownAt = *due;
        m_dwellMs = m_stepMs;
        m_index = (m_index + 1) % m_count;
        changed = true;
        // Four targets rest at the twelfth step, which is also the one that comes back to the
        // first target.
        if (++m_steps >= RestRounds * m_count) {
            m_index = 0;
            m_resting = true;
        }
    }
    return changed;
}

std::optional<std::int64_t> TScanner::NextStepAt() const
{
    if (!m_running || m_resting || m_mode != TMode::OneSwitch)
        return std::nullopt;
    return m_shownAt + m_dwellMs;
}

} // namespace scan
