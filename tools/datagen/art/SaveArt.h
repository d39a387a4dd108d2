#pragma once
#include <string>

namespace art {

// The save and load screens' sheets, slot panel, dim, badge frame and ending
// seal, and the options screen's three sheets.
bool writeSaveArt(const std::string& outDir, std::string& error);

} // namespace art
