#pragma once
// Process-wide values of the start-up and the main loop, and the start-up itself.
#include <cstdint>
#include <string>

class GGame;

// The environment folder (CP932 game path): "カドレル綺譚1.0環境ファイル" inside
// "Mo-ralk" in the user's documents folder.
extern std::string envPath;
// The frame period in milliseconds.
inline constexpr std::int32_t frameWait = 33;
// The stored client size: 800 x 528 until the settings file is read, then
// rewritten by every size change.
extern std::int32_t storedClientW;
extern std::int32_t storedClientH;
// The loop's and the window procedure's own pointer to the root; null before
// it exists and after it is released.
extern GGame* rootGame;
// A terminate signal arrived: the game ends in order, as after scene 7.
extern bool terminateReq;

// The whole program: start-up, the main loop, the orderly end. Returns the
// process exit code (0 in every case).
int winMain();

// Prepares the environment folder and the two settings files there (copied
// from the current folder when missing), reads both once for the window size
// (left in storedClientW/H) and moves the older selectable-house-head table
// into the progress file. On a failure shows its message and returns false.
bool prepareEnvironment();
