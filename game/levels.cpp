/*
 * Turns the kept choices into a range of levels and works out the start, the next level and the
 * pause from it. Nothing is stored here, so the caller holds the level and passes the range in.
 */
#include "levels.h"

namespace levels {

namespace {
constexpr std::int32_t DesignedPauseSeconds = 10;
constexpr std::int32_t FirstSizeLevel = 5;
} // namespace

TLevelRange RangeOf(int set)
{
    switch (static_cast<TLevelSet>(set)) {
    case TLevelSet::Colour:
        return {1, FirstSizeLevel - 1};
    case TLevelSet::Size:
        return {FirstSizeLevel, LastLevelNum};
    case TLevelSet::All:
        break;
    }
    return {};
}

std::int32_t StartLevel(int chosen, int lastDealt, const TLevelRange &set)
{
    std::int32_t level = chosen == 0 ? lastDealt : chosen;
    if (level < 1 || level > LastLevelNum)
        level = 1;
    return set.Holds(level) ? level : set.First;
}

rules::TNextLevel NextLevel(std::int32_t level, bool correct, const TLevelRange &set)
{
    // Comes before the range check, so a wrongly sorted level outside the set is dealt again too.
    if (!correct)
        return {level, false};
    if (!set.Holds(level))
        return {set.First, false};
    if (level >= set.Last)
        return {set.First, true};
    return {level + 1, false};
}

int PauseMs(int designedMs, int seconds)
{
    if (seconds != 5 && seconds != 3)
        seconds = DesignedPauseSeconds;
    // Multiplies first, since 3 / 10 alone would be 0: 10000 ms at 3 seconds gives 30000 / 10 =
    // 3000.
    return static_cast<int>(static_cast<long long>(designedMs) * seconds / DesignedPauseSeconds);
}

} // namespace levels
