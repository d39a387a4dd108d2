#pragma once
// Loading of the province pictures of the three map scales and of the lord
// marker sheet into the province table. Each set is loaded once per process:
// the pictures of the placements present at the first call serve every later
// scenario. A missing file leaves its picture empty.
class GCountryTable;
class GSprite;

// Picture sets of the province table, indexed by province number.
inline constexpr int kZoomMaskSet = 0;      // main map: hit mask, then c01, c03..c05 in sets 1, 3..5
inline constexpr int kWideMaskSet = 8;      // overview map: hit mask, then c01..c04 in sets 9..12
inline constexpr int kHqColourSetBase = 12; // mini-map: colour c (1..16) in set 12 + c

void loadZoomImagesOnce(GCountryTable& table);
void loadWideImagesOnce(GCountryTable& table);
void loadHqImagesOnce(GCountryTable& table);
// The lord marker sheet "GRP\MapLord.kds", loaded when missing.
GSprite* getMapLordSprite(GCountryTable& table);
