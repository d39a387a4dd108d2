#pragma once
// Points of the save and load screens (at the client area's corner) where
// nothing but their own pictures is drawn, and the pixel those pictures
// leave there: what the tests of those screens compare a frame with.
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/BackBuffer.h"
#include "platform/Texture.h"

namespace testsupport {

// One texel of a picture drawn at a screen point.
struct TexelLayer {
    const plat::Texture* tex;
    int srcX, srcY;
};

// The pixel the texels leave drawn in turn. The first one must be opaque,
// so that nothing beneath shows; otherwise (or without a picture) the result
// is 0, which no frame holds, as the buffer's alpha is always 255.
inline std::uint32_t composite(std::initializer_list<TexelLayer> layers)
{
    plat::BackBuffer one(1, 1);
    bool first = true;
    for (const TexelLayer& l : layers) {
        if (!l.tex || (first && l.tex->row(l.srcY)[l.srcX] >> 24 != 0xFFu)) return 0;
        first = false;
        one.blit(*l.tex, plat::Rect{l.srcX, l.srcY, l.srcX + 1, l.srcY + 1}, 0, 0);
    }
    return one.pixel(0, 0);
}

struct ScreenSample {
    int x, y;
    std::uint32_t argb;
    const char* what;
};

// Background tiles below the panels beside the close button, both pieces of
// the title bar, and each slot panel's paper (dimmed but for the panel under
// the pointer) and its foot, which the dim overlay leaves out. The pictures:
// the parts sheet, "GRP\SaveSlot.kds" and "GRP\NoSelectSaveSlot.kds".
inline std::vector<ScreenSample> saveScreenSamples(const plat::Texture* parts, const plat::Texture* slot,
                                                   const plat::Texture* dim, int litPanel)
{
    std::vector<ScreenSample> v;
    for (auto [x, y] : {std::pair{40, 500}, {250, 480}, {700, 510}})
        v.push_back({x, y, composite({{parts, x % 160, y % 132}}), "background tile"});
    v.push_back({200, 40, composite({{parts, 200, 132 + 40}}), "title bar, left"});
    v.push_back({600, 30, composite({{parts, 600 - 512, 188 + 30}}), "title bar, right"});
    for (int k = 0; k < 5; ++k) {
        const int px = 4 + 160 * k, py = 48;
        const std::uint32_t paper =
            k == litPanel ? composite({{slot, 10, 20}}) : composite({{slot, 10, 20}, {dim, 10, 20}});
        v.push_back({px + 10, py + 20, paper, k == litPanel ? "slot panel under the pointer" : "dimmed slot panel"});
        v.push_back({px + 146, py + 422, composite({{slot, 146, 422}}), "slot panel's foot"});
    }
    return v;
}

} // namespace testsupport
