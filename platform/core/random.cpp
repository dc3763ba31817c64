/*
 * Keeps one generator for the whole program, created on first use; a fixed seed takes effect at
 * the next Randomize, not when it is set.
 */
#include "random.h"

#include <chrono>
#include <random>

namespace platform {

namespace {

std::mt19937 &generator()
{
    static std::mt19937 g; // default seed until Randomize runs
    return g;
}

std::optional<std::uint32_t> fixedSeed;

} // namespace

void Randomize()
{
    if (fixedSeed) {
        generator().seed(*fixedSeed);
        return;
    }
    using namespace std::chrono;
    const auto ticks = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    generator().seed(static_cast<std::uint32_t>(ticks));
}

std::uint32_t Random(std::uint32_t n)
{
    // Scales a 32-bit draw by a 64-bit product: with n = 6, a draw of 2^31 gives 3 and the largest
    // gives 5.
    const std::uint64_t r = generator()();
    return static_cast<std::uint32_t>((r * n) >> 32);
}

void SetRandomizeSeed(std::optional<std::uint32_t> seed)
{
    fixedSeed = seed;
}

} // namespace platform
