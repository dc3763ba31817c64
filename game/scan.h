// Playing with one or two switches, over plain data: the targets a scan
// passes over, in their order, what a switch's press does and when the
// highlight moves, by a clock the caller passes in (milliseconds). No
// window takes part.
//
// The scheme: the highlight passes over the pictures still in the row,
// left to right; once one is taken, over the grids that still have a free
// cell (or, choosing cells, over the free cells in reading order) and then
// over the way back to the picture's own place in the row. A grid taken
// puts the picture into its first free cell in reading order.
//
// One switch: the highlight moves by itself every step, and a press of
// either switch takes the highlighted target; the first target after a
// take stays a step and a half. After three rounds over the targets
// without a press the scan rests on the first target; a press wakes it
// there. Two switches: switch 1 moves the highlight, switch 2 takes it. A
// press within the repeat time of an accepted press does nothing.
#pragma once

#include "game.h"
#include "types.h"

#include <QString>
#include <Qt>

#include <cstdint>
#include <optional>
#include <vector>

namespace scan {

// How the switches play; kept as an int in the settings.
enum class TMode { Off = 0, OneSwitch = 1, TwoSwitches = 2 };

// The bounds of the choices: the step and the repeat time, in ms.
inline constexpr int StepMinMs = 500;
inline constexpr int StepMaxMs = 10000;
inline constexpr int RepeatMaxMs = 2000;
// Rounds over the targets without a press before the scan rests.
inline constexpr int RestRounds = 3;

// A mode as the settings keep it; anything else is off.
TMode ModeOf(int kept);

// What a highlighted target is.
enum class TTargetKind {
    Picture, // a picture of the row, to take up
    Grid,    // a grid with a free cell, for the held picture
    Cell,    // a free cell, for the held picture (choosing cells)
    PutBack, // the held picture's own place in the row
};

struct TTarget
{
    TTargetKind Kind = TTargetKind::Picture;
    std::int32_t Item = -1; // Picture and PutBack: the position in the dealt list
    TItemCoord Cell;        // Grid: the first free cell, Cell: the cell itself
    friend bool operator==(const TTarget &, const TTarget &) = default;
};
using TTargets = std::vector<TTarget>;

// The targets in the order of the scan. `Held` is the position in the dealt
// list of the picture taken, or -1 while none is.
TTargets Targets(const TGame &Game, std::int32_t Held, bool ChooseCell);

// The first free cell of a grid, each row from the left, the rows from the
// top; (-1, -1, -1) for a full grid.
TItemCoord FirstFreeCell(const TGame &Game, std::int32_t Grid);

// A target as screen readers say it: a picture by its name, a grid as
// "сетка 2", a cell as the keyboard's cursor names it, the way back as
// "положить обратно".
QString SpokenName(const TGame &Game, const TTarget &Target);

// The two switches; None for input that is neither.
enum class TSwitch { None, One, Two };

// The switch a key press means: Space and 1 are switch 1, Enter and 2
// switch 2; presses with Ctrl, Alt or Meta are shortcuts.
TSwitch SwitchOfKey(int Key, Qt::KeyboardModifiers Modifiers);
// The switch a mouse button means: the left button is switch 1, the right
// one switch 2.
TSwitch SwitchOfButton(Qt::MouseButton Button);

// What a press did.
enum class TPress {
    Ignored, // too soon after an accepted press, or no scan
    Woke,    // the resting scan goes on, on the first target
    Moved,   // two switches: the highlight went to the next target
    Take,    // the highlighted target is taken
};

// The scan's clock and highlight over the targets of the moment.
class TScanner
{
public:
    void Configure(TMode Mode, int StepMs, int RepeatMs);
    TMode Mode() const { return m_mode; }
    int StepMs() const { return m_stepMs; }

    // A new list of `Count` targets, the highlight on the first, at `Now`;
    // after a take the first stays a step and a half.
    void Start(std::int64_t Now, std::int32_t Count, bool AfterTake);
    // No highlight until the next Start: the feedback, the scan turned off.
    void Stop();

    // A press of a switch at `Now`.
    TPress Press(TSwitch Switch, std::int64_t Now);
    // The steps due by `Now` are made; true when the highlight moved or the
    // scan came to rest.
    bool Advance(std::int64_t Now);
    // When the next step is due; none while resting, stopped or with two
    // switches.
    std::optional<std::int64_t> NextStepAt() const;

    bool Running() const { return m_running; }
    bool Resting() const { return m_resting; }
    std::int32_t Index() const { return m_index; }

private:
    TMode m_mode = TMode::Off;
    int m_stepMs = 2000;
    int m_repeatMs = 500;
    bool m_running = false;
    bool m_resting = false;
    std::int32_t m_count = 0;
    std::int32_t m_index = 0;
    std::int64_t m_shownAt = 0; // the highlight came onto the target
    int m_dwellMs = 0;          // ... and stays this long
    std::int32_t m_steps = 0;   // since the list began or the last press
    std::optional<std::int64_t> m_accepted; // the last accepted press
};

} // namespace scan
