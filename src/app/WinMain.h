#pragma once
// Process-wide values of the start-up and the main loop.
#include <cstdint>
#include <string>

class GGame;

// The environment folder (CP932 game path): "カドレル綺譚1.0環境ファイル" inside
// "Mo-ralk" in the user's documents folder.
extern std::string envPath;
// The frame period in milliseconds.
inline constexpr std::int32_t frameWait = 33;
