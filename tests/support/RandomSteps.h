#pragma once
// The game's generator stepped by hand in tests: its state after n draws,
// and how many draws lie between two states.
#include <cstdint>

#include "platform/Random.h"

namespace testenv {

// The state one draw on.
constexpr std::uint32_t nextRandState(std::uint32_t state) { return state * 214013u + 2531011u; }

// The generator seeded and drawn n times; its state then (it is left there).
inline std::uint32_t stateAfter(std::uint32_t seed, int n)
{
    plat::randSeed(seed);
    for (int i = 0; i < n; ++i) plat::randNext();
    return plat::randState();
}

// Draws from state `from` to state `to`; -1 when not within `limit`.
inline int drawsBetween(std::uint32_t from, std::uint32_t to, int limit = 100000)
{
    for (int n = 0; n <= limit; ++n, from = nextRandState(from))
        if (from == to) return n;
    return -1;
}

// Draws the generator has made since it stood at `from`.
inline int drawsSince(std::uint32_t from, int limit = 100000) { return drawsBetween(from, plat::randState(), limit); }

} // namespace testenv
