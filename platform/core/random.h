// The program's one random generator (MT19937), on the standard library
// alone, so that the rules can draw without a window system.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

void Randomize();                      // seeds it from the millisecond tick count
std::uint32_t Random(std::uint32_t n); // uniform in 0 .. n - 1, n >= 1
// Test seam: with a seed set, Randomize uses it instead of the tick count.
void SetRandomizeSeed(std::optional<std::uint32_t> seed);

} // namespace platform
