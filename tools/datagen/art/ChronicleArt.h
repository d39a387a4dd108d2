#pragma once
#include "ArtSources.h"

#include <string>

namespace art {

// The pictures of the ending chronicle: the paper of the scroll
// (GRP/ChronoPicture.kds), its lacquer background and rollers
// (GRP/chronological.kds), the closing picture (GRP/ChrEnd.kds), the face of
// every band that heads or may come to head a house with its name written
// downwards (GRP/ChrFc%04d.kds, and 源 鷹丸's), and the framed scenes the
// chronicles show (GRP/ChrPic<scenario><ending>a and b).
bool writeChronicle(const ArtSources& src, const std::string& outDir, std::string& error);

} // namespace art
