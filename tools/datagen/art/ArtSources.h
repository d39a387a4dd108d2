#pragma once
// The parts of data-src/ that the pictures depend on.
#include "MapGeometry.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace art {

struct ScenarioSrc {
    int no = 0;
    std::string folder;
    std::string title; // UTF-8, shown on the start menu's scenario button
};

// A general's picture number with the name it is drawn with (the first band that uses it).
struct PictureSrc {
    std::string family, given; // UTF-8
};

struct ArtSources {
    std::vector<ProvinceSrc> provinces;
    std::vector<SiteSrc> sites; // art/sites.tsv
    std::vector<ScenarioSrc> scenarios;
    std::map<int, PictureSrc> pictures;        // by picture number
    std::set<int> headPictures;                // pictures of bands that head a house or succeed to one
    std::vector<std::string> pictureConflicts; // house heads whose picture another scenario gives another name
};

bool readArtSources(const std::string& dataSrcDir, ArtSources& out, std::string& error);

} // namespace art
