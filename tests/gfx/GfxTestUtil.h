#pragma once
// Shared helpers of the drawing tests: a headless graphics wrapper published
// as pGraphics, and pictures written as PNG files into a temporary folder.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/GSceneBase.h"
#include "gfx/GGraphics.h"
#include "platform/ImageDecode.h"
#include "platform/TempDir.h"

namespace gfxtest {

// A created wrapper without a window, 800 x 528 unless told.
inline std::unique_ptr<GGraphics> headlessGraphics(int w = 800, int h = 528)
{
    auto g = std::make_unique<GGraphics>(nullptr, w, h, true);
    if (g->create() != 0) return nullptr;
    pGraphics = g.get();
    return g;
}

struct PublishedGraphics {
    std::unique_ptr<GGraphics> g = headlessGraphics();
    ~PublishedGraphics() { pGraphics = nullptr; }
};

// Writes a w x h PNG of the pixels (row-major) and returns its path.
inline std::string writePicture(const testutil::TempDir& dir, const std::string& name, int w, int h,
                                const std::vector<std::uint32_t>& px)
{
    std::string path = dir / name;
    plat::writePng(path.c_str(), w, h, px.data(), w);
    return path;
}

inline void clear(GGraphics& g, std::uint32_t argb = 0xFF000000u)
{
    g.fillRect(0, 0, g.backWidth(), g.backHeight(), argb);
}

} // namespace gfxtest
