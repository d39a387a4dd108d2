#pragma once
// A graphics wrapper without a window (its back buffer only) and picture
// sheets whose every texel tells its own coordinates, so a drawn pixel shows
// which part of the sheet was drawn there.
#include "app/GSceneBase.h"
#include "gfx/GGraphics.h"
#include "gfx/GSprite.h"
#include "platform/Texture.h"

#include <cstdint>
#include <memory>

namespace uitest {

// Texel (x, y) of a coordinate sheet: opaque, x in bits 12..23, y in bits 0..11.
constexpr std::uint32_t coord(int x, int y) { return 0xFF000000u | (std::uint32_t(x) << 12) | std::uint32_t(y); }

// A w x h picture of coordinate texels, or of one colour, drawn by g.
inline std::unique_ptr<GSprite> sheet(GGraphics& g, int w, int h, bool coords, std::uint32_t colour = 0)
{
    auto s = std::make_unique<GSprite>(nullptr, "");
    s->graphics = &g;
    auto tex = plat::Texture::create(w, h, plat::PixelFormat::A8R8G8B8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) tex->row(y)[x] = coords ? coord(x, y) : colour;
    tex->updateOpaque();
    s->texture = tex.release();
    return s;
}

struct Rig {
    GGraphics graphics{nullptr, 800, 528, true};

    Rig()
    {
        // The back buffer exists from construction; without create() there
        // are no fonts, so text draws nothing.
        pGraphics = &graphics;
    }
    ~Rig() { pGraphics = nullptr; }

    std::unique_ptr<GSprite> coordSheet(int w = 1024, int h = 1024) { return sheet(graphics, w, h, true); }
    void fill(std::uint32_t c)
    {
        auto& b = graphics.backBuffer();
        for (int i = 0; i < b.width() * b.height(); ++i) b.pixels()[i] = c;
    }
    std::uint32_t at(int x, int y) { return graphics.backBuffer().pixel(x, y); }
};

} // namespace uitest
