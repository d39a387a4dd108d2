/*
 * Draws pictures, lines and text through SDL's software renderer into a 32-bit surface in memory.
 * create makes the surface and a renderer bound to it; addTexture then gives the handles that copy
 * takes, while text builds its glyph textures on first use. Impl owns these SDL objects until the
 * destructor frees them. SDL may queue the drawing, so the surface is up to date only after flush.
 */
#include "platform/SdlSoftwareCanvas.h"

#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/Font.h"
#include "platform/Texture.h"

namespace plat {

struct SdlSoftwareCanvas::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> textures;
    // Keyed by the font's address and the character code; colour is left out because it is applied
    // at draw time.
    std::map<std::pair<const Font*, unsigned>, SDL_Texture*> glyphs;
};

std::unique_ptr<SdlSoftwareCanvas> SdlSoftwareCanvas::create(int width, int height)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        // Nothing owns the surface yet, so it is freed by hand.
        SDL_FreeSurface(s);
        return nullptr;
    }
    std::unique_ptr<SdlSoftwareCanvas> c(new SdlSoftwareCanvas);
    c->impl_ = new Impl;
    c->impl_->surface = s;
    c->impl_->renderer = r;
    return c;
}

SdlSoftwareCanvas::~SdlSoftwareCanvas()
{
    if (!impl_) return;
    // Textures go before their renderer, which would otherwise free them itself and leave these
    // pointers dangling; the surface it draws into goes last.
    for (SDL_Texture* t : impl_->textures) SDL_DestroyTexture(t);
    for (auto& [k, t] : impl_->glyphs) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(impl_->renderer);
    SDL_FreeSurface(impl_->surface);
    delete impl_;
}

int SdlSoftwareCanvas::addTexture(const Texture& tex)
{
    SDL_Texture* t = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tex.width(),
                                       tex.height());
    if (!t) return -1;
    SDL_UpdateTexture(t, nullptr, tex.pixels(), tex.width() * 4);
    SDL_SetTextureBlendMode(t, tex.opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    impl_->textures.push_back(t);
    return static_cast<int>(impl_->textures.size()) - 1;
}

void SdlSoftwareCanvas::copy(int handle, const Rect& src, int x, int y, std::uint32_t colour)
{
    if (handle < 0 || handle >= static_cast<int>(impl_->textures.size())) return;
    SDL_Texture* t = impl_->textures[handle];
    // Modulation stays with the texture between calls, so it is set afresh for this draw:
    // 0x80FFFFFF gives alpha 128 and unchanged colours.
    SDL_SetTextureAlphaMod(t, colour >> 24);
    SDL_SetTextureColorMod(t, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
    if ((colour >> 24) != 255) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_Rect s{src.left, src.top, src.right - src.left, src.bottom - src.top};
    SDL_Rect d{x, y, s.w, s.h};
    SDL_RenderCopy(impl_->renderer, t, &s, &d);
}

void SdlSoftwareCanvas::line(int x1, int y1, int x2, int y2, int width, std::uint32_t colour)
{
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(impl_->renderer, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, colour >> 24);
    // Comparing squares avoids the signs. A steep line is thickened sideways, others (45 degrees
    // included) vertically; width 3 gives offsets -1, 0 and 1.
    bool steep = (y2 - y1) * (y2 - y1) > (x2 - x1) * (x2 - x1);
    for (int k = 0; k < width; ++k) {
        int o = k - width / 2;
        if (steep)
            SDL_RenderDrawLine(impl_->renderer, x1 + o, y1, x2 + o, y2);
        else
            SDL_RenderDrawLine(impl_->renderer, x1, y1 + o, x2, y2 + o);
    }
}

void SdlSoftwareCanvas::text(Font& font, const char* sjis, int x, int y, std::uint32_t colour)
{
    // In 1/64 pixels, rounded only when a glyph is placed so that errors do not add up: pen 100
    // lands at pixel 2.
    long pen = 0;
    const int baseline = y + font.textMetrics().ascent;
    forEachSjisChar(sjis, std::strlen(sjis), [&](unsigned code) {
        const Font::Glyph& g = font.glyph(code);
        // A glyph without width draws nothing but still moves the pen.
        if (g.width) {
            auto key = std::make_pair(static_cast<const Font*>(&font), code);
            SDL_Texture*& t = impl_->glyphs[key];
            if (!t) {
                std::vector<std::uint32_t> px(g.coverage.size());
                // White texels with the coverage as alpha let one cached texture take on any text
                // colour.
                for (std::size_t i = 0; i < px.size(); ++i) px[i] = (std::uint32_t(g.coverage[i]) << 24) | 0xFFFFFFu;
                t = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, g.width,
                                      g.rows);
                SDL_UpdateTexture(t, nullptr, px.data(), g.width * 4);
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            }
            SDL_SetTextureColorMod(t, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
            SDL_Rect d{x + static_cast<int>((pen + 32) >> 6) + g.left, baseline - g.top, g.width, g.rows};
            SDL_RenderCopy(impl_->renderer, t, nullptr, &d);
        }
        pen += font.advance64(code);
    });
}

void SdlSoftwareCanvas::flush() { SDL_RenderFlush(impl_->renderer); }

} // namespace plat
