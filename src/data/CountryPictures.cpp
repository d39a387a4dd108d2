/*
 * Walks the placement list of the province table, builds file names from each province number and
 * stores the resulting sprites in the table under a set and that number. The three set loaders
 * share one helper and keep their done flags in the table, while the lord sheet uses its own
 * pointer as the flag. Sprites come from the load hook, so a null result is possible and is stored
 * as it is.
 */
#include "data/CountryPictures.h"

#include "data/DataSprites.h"
#include "data/GCountryTable.h"
#include "gfx/GSprite.h"

#include <cstdio>

namespace {

// A picture of a placement's province, with its hit mask of side x side when side is above 0.
void loadPicture(GCountryTable& table, int set, int countryNo, const char* path, int side = 0)
{
    GSprite* sprite = dataLoadSprite(path);
    // Only the "_m" pictures pass a side length; the colour pictures keep the default 0 and get no
    // mask.
    if (sprite && side > 0) sprite->makeHitMask(path, side, side);
    table.setCountryImage(set, countryNo, sprite);
}

} // namespace

void loadZoomImagesOnce(GCountryTable& table)
{
    if (table.zoomImagesLoaded) return;
    // Set before the walk, so a first call with an empty placement list also uses up the load: the
    // placements must be in the table by then.
    table.zoomImagesLoaded = 1;
    char path[64];
    for (const CountryPictData& p : table.countryPictList()) {
        const int n = p.countryNo;
        if (n <= 0) continue;
        std::snprintf(path, sizeof path, "MAP\\ZOOM\\country_zoom_%03d_m.kds", n);
        loadPicture(table, kZoomMaskSet, n, path, p.zoomPos[2]);
    }
    // Only the pictures something draws: c01 the hovered province, c03 to c05
    // the marks of the march and raise screens; c02, c06 and c07 have no use.
    for (const CountryPictData& p : table.countryPictList()) {
        const int n = p.countryNo;
        if (n <= 0) continue;
        for (int c : {1, 3, 4, 5}) {
            // Province 7 with c = 3 gives "country_zoom_007_c03.kds", stored in set 0 + 3 = 3.
            std::snprintf(path, sizeof path, "MAP\\ZOOM\\country_zoom_%03d_c%02d.kds", n, c);
            loadPicture(table, kZoomMaskSet + c, n, path);
        }
    }
}

void loadWideImagesOnce(GCountryTable& table)
{
    if (table.wideImagesLoaded) return;
    table.wideImagesLoaded = 1;
    char path[64];
    for (const CountryPictData& p : table.countryPictList()) {
        const int n = p.countryNo;
        if (n <= 0) continue;
        std::snprintf(path, sizeof path, "MAP\\WIDE\\country_wide_%03d_m.kds", n);
        loadPicture(table, kWideMaskSet, n, path, p.widePos[2]);
        for (int c = 1; c <= 4; ++c) {
            std::snprintf(path, sizeof path, "MAP\\WIDE\\country_wide_%03d_c%02d.kds", n, c);
            loadPicture(table, kWideMaskSet + c, n, path);
        }
    }
}

void loadHqImagesOnce(GCountryTable& table)
{
    if (table.hqImagesLoaded) return;
    table.hqImagesLoaded = 1;
    char path[64];
    for (const CountryPictData& p : table.countryPictList()) {
        const int n = p.countryNo;
        if (n <= 0) continue;
        for (int c = 1; c <= 16; ++c) {
            std::snprintf(path, sizeof path, "MAP\\HQ\\country_hq_%03d_c%02d.kds", n, c);
            // Colour 1 goes to set 13, just after the last overview set 8 + 4 = 12, so the two
            // ranges do not overlap.
            loadPicture(table, kHqColourSetBase + c, n, path);
        }
    }
}

GSprite* getMapLordSprite(GCountryTable& table)
{
    // A null result is not remembered, so the next call tries the load again.
    if (!table.mapLordSprite) table.mapLordSprite = dataLoadSprite("GRP\\MapLord.kds");
    return table.mapLordSprite;
}
