#pragma once
// One generated geometry of the map, from which every province picture at the
// three scales, the map plates and the placement records are cut, so that what
// is drawn and what is hit agree.
#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct ProvinceSrc {
    int no = 0;
    std::string name; // UTF-8
    bool sea = false;
    double lon = 0, lat = 0; // centre
    std::vector<int> neighbours;
    int line = 0; // source line, for messages
};

// A further point that a province's area grows from.
struct SiteSrc {
    std::string name;
    double lon = 0, lat = 0;
    int line = 0;
};

// A province's squares at the three scales and its marker offsets.
struct Placement {
    int no = 0;
    int zoomX = 0, zoomY = 0, zoomSide = 0; // main map
    int wideX = 0, wideY = 0, wideSide = 0; // overview, from the dialog origin
    int hqX = 0, hqY = 0, hqSide = 0;       // mini-map, from its drawing area
    int markX = 0, markY = 0;               // army marks, from the main-map square
    int shareX = 0, shareY = 0;             // share icons
    int lordX = 0, lordY = 0;               // lord marker
    int centreX = 0, centreY = 0;           // label point on the main map
};

// A label map: one province number per pixel, 0 for open sea.
struct LabelMap {
    int width = 0, height = 0;
    std::vector<std::uint8_t> label;
    std::vector<std::uint8_t> land; // 1 on land
    int at(int x, int y) const { return label[static_cast<std::size_t>(y) * width + x]; }
    bool isLand(int x, int y) const { return land[static_cast<std::size_t>(y) * width + x] != 0; }
};

class MapGeometry {
public:
    static constexpr int kMainW = 1888, kMainH = 1024;
    static constexpr int kHqW = 236, kHqH = 128; // 1/8 of the main map
    // The overview map covers the inside of the 768 x 512 dialog (its 32-pixel
    // frame left clear); every province lies within the fit box (dialog
    // pixels), above the band at the dialog's foot that the cards and the
    // province panel cover, and every land province keeps at least
    // kWideMinLandArea pixels there.
    static constexpr int kWideX = 32, kWideY = 32, kWideW = 704, kWideH = 448;
    static constexpr int kWideFitLeft = 32, kWideFitTop = 76, kWideFitRight = 735, kWideFitBottom = 343;
    static constexpr int kWideMinLandArea = 64;

    bool build(const std::vector<ProvinceSrc>& provinces, const std::vector<SiteSrc>& extraSites, std::string& error);

    const LabelMap& main() const { return main_; }
    const LabelMap& wide() const { return wide_; }
    const LabelMap& hq() const { return hq_; }
    const std::vector<Placement>& placements() const { return placements_; } // in province number order
    // The overview map's scale and offset: overview x = main x * wideScale() + wideOffX() (and y).
    double wideScale() const { return wideScale_; }
    double wideOffX() const { return wideOffX_; }
    double wideOffY() const { return wideOffY_; }
    const std::vector<ProvinceSrc>& provinces() const { return provinces_; }
    // Neighbours of the province list whose areas do not touch on the main map.
    const std::vector<std::string>& mismatches() const { return mismatches_; }
    const ProvinceSrc* province(int no) const;
    // Do the areas of two provinces meet on the main map?
    bool touches(int a, int b) const
    {
        return a > 0 && b > 0 && a < 256 && b < 256 &&
               touch_[static_cast<std::size_t>(a) * 256 + static_cast<std::size_t>(b)];
    }

private:
    std::vector<ProvinceSrc> provinces_;
    LabelMap main_, wide_, hq_;
    std::vector<Placement> placements_;
    std::vector<std::string> mismatches_;
    std::vector<bool> touch_;
    double wideScale_ = 0, wideOffX_ = 0, wideOffY_ = 0;
};

} // namespace art
