// Which levels are played, where a run starts and how long the pause after
// a verdict lasts, as the grown-ups choose them (settings.h). Each choice's
// default is the game as designed: every level from 1 to 8 and back to 1, a
// start at level 1, ten seconds.
#pragma once

#include "rules.h"
#include "types.h"

#include <cstdint>

namespace levels {

// The levels played.
enum class TLevelSet { All = 0, Colour = 1, Size = 2 };

// The levels of a set, from First to Last.
struct TLevelRange
{
    std::int32_t First = 1;
    std::int32_t Last = LastLevelNum;

    bool Holds(std::int32_t level) const { return level >= First && level <= Last; }
    friend bool operator==(const TLevelRange &, const TLevelRange &) = default;
};

// The set kept as a number; a number of no set is every level.
TLevelRange RangeOf(int set);

// The level a run starts with: `chosen` (1 to 8), or the level last dealt
// where `chosen` is settings::StartWhereLeft; a level of no set is level 1,
// and a level outside the set is the set's first.
std::int32_t StartLevel(int chosen, int lastDealt, const TLevelRange &set);

// What follows a verdict within the set: a wrong sorting deals its level
// anew; a right one the next level, and after the set's last its first,
// with the final congratulation. A right sorting of a level outside the set
// (the set changed during play) goes on with the set's first.
rules::TNextLevel NextLevel(std::int32_t level, bool correct, const TLevelRange &set);

// The pause after a verdict: the designed pause (`designedMs`, ten seconds)
// scaled to the chosen seconds, 10, 5 or 3; any other number is ten.
int PauseMs(int designedMs, int seconds);

} // namespace levels
