/*
 * A linear congruential generator with one shared state; seed 1 gives 41 first.
 */
#include "platform/Random.h"

#include <utility>

namespace plat {
namespace {
std::uint32_t state = 1;
}

void randSeed(std::uint32_t seed) { state = seed; }

int randNext()
{
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

// Gives 1 to n; when n is zero or negative, the state does not advance.
int randRange(int n) { return n > 0 ? 1 + randNext() % n : 1; }

bool randPercent(int percent) { return randNext() % 100 < percent; }

void randShuffle(int* values, int count)
{
    for (int k = 1; k < count; ++k) std::swap(values[k], values[randNext() % k]);
}

std::uint32_t randState() { return state; }

} // namespace plat
