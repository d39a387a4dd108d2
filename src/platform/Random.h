#pragma once
// The game's one random generator, shared by the whole process:
// state = state * 214013 + 2531011 (mod 2^32); a draw is bits 16..30 of the new state.
// Game code draws only through these functions, so a fixed seed repeats a run exactly.
#include <cstdint>

namespace plat {

void randSeed(std::uint32_t seed);
// 0..32767.
int randNext();
// 1..n (1 + draw mod n); n must be above 0.
int randRange(int n);
// True when draw mod 100 is below percent.
bool randPercent(int percent);
// For each position k from 1 to n-1: swap element k with element (draw mod k).
void randShuffle(int* values, int count);
// The state itself, for tests and diagnostics.
std::uint32_t randState();

} // namespace plat
