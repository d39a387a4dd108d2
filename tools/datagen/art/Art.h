#pragma once
// Procedural pictures, sounds and map placements of the free data set.
#include <string>
#include <vector>

namespace art {

// Writes into the game folder outDir (which must exist):
//   GRP/*.kds, GRP/GFace/, GRP/LName/  pictures (PNG with alpha)
//   GRP/HandCursor.cur                  the hand cursor
//   MAP/ZOOM, MAP/WIDE, MAP/HQ          map plates and the province pictures
//   DAT/SCEN_%02d/CountryPict_%02d.dat  the province placements, for each scenario number given
//   SOUND/*.kav                         music loops and effects (RIFF WAVE)
// The province list, the bands and the house heads are read from dataSrcDir
// (provinces.tsv, bands.tsv, houses.tsv). The output depends only on those
// sources. On failure error names the cause and the source line.
bool generateArt(const std::string& dataSrcDir, const std::string& outDir, const std::vector<int>& scenarioNos,
                 std::string& error);

} // namespace art
