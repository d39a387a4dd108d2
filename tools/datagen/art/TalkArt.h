#pragma once
#include "ArtSources.h"

#include <string>

namespace art {

// The pictures of the talk windows: the two text boxes, the six effects and
// the speakers' portraits "GRP/TChar/geneTalk%04d{L,R}%02d.kds" (expressions
// 1..3) of every band that heads or may come to head a house, 鷹丸 and the
// court (2000).
bool writeTalk(const ArtSources& src, const std::string& outDir, std::string& error);

// The court's face number and the expressions every portrait is drawn in.
inline constexpr int kCourtFace = 2000;
inline constexpr int kTalkExpressions = 3;

} // namespace art
