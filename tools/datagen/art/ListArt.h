#pragma once
#include "Image.h"

#include <string>

namespace art {

// The band list's sheet: the dark list frame with its rows, column rules and
// page strip, the eight column headers and four page buttons (four frames
// each, rightwards) and the translucent bar of the hovered row.
Image organizedSelectList();

// The pictures of the band lists.
bool writeLists(const std::string& outDir, std::string& error);

} // namespace art
