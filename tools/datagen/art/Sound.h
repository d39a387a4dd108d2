#pragma once
// Synthesised music loops and effects.
#include <string>

namespace art {

// SOUND/BGM01..06, BGM08 and SE01..03 (".kav", RIFF WAVE, 22,050 Hz 16-bit mono).
bool writeSounds(const std::string& outDir, std::string& error);

} // namespace art
