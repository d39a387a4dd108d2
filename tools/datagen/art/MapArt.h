#pragma once
#include "ArtSources.h"
#include "MapGeometry.h"

#include <string>

namespace art {

// The map plates of the three scales, the 29 pictures of every province and
// the placement file of every scenario.
bool writeMap(const MapGeometry& geo, const std::vector<int>& scenarioNos, const std::string& outDir,
              std::string& error);

// The placement records of the geometry, placeholder record 0 first.
std::vector<std::uint8_t> countryPictFile(const MapGeometry& geo);

} // namespace art
