#pragma once
// Procedural pictures, sounds and map placements of the free data set.
#include <string>
#include <vector>

namespace art {

// Writes into the game folder outDir (created when missing):
//   GRP/*.kds, GRP/GFace/, GRP/LName/  pictures (PNG with alpha)
//   GRP/HandCursor.cur                  the hand cursor
//   MAP/ZOOM, MAP/WIDE, MAP/HQ          map plates and the province pictures
//   DAT/SCEN_%02d/CountryPict_%02d.dat  the province placements, for each scenario number given
//   SOUND/*.kav                         music loops and effects (RIFF WAVE)
// Reads dataSrcDir's provinces.tsv, art/sites.tsv (further points of the map
// geometry), scenarios.tsv (the scenario buttons' titles) and each scenario's
// bands.tsv and houses.tsv (picture numbers, names of the name panels). The
// output depends only on those sources. On failure error names the cause and the source line.
// Neighbours of provinces.tsv whose areas cannot meet on the map (across a
// strait) are drawn as sea lanes and listed in notes, as are name panels
// that two scenarios would want with different names.
bool generateArt(const std::string& dataSrcDir, const std::string& outDir, const std::vector<int>& scenarioNos,
                 std::string& error);
bool generateArt(const std::string& dataSrcDir, const std::string& outDir, const std::vector<int>& scenarioNos,
                 std::string& error, std::string& notes);

} // namespace art
