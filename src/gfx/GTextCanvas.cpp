/*
 * Writes text straight into the pixels of a texture, which draw() later hands to the graphics
 * wrapper as one picture. Both renderers lock the texture, store ARGB words row by row and unlock
 * it; they overwrite what is there instead of blending with it. The asked width and height steer
 * the layout, while the texture's own sides, which may be larger, also bound the writes. Without a
 * texture the renderers return at once.
 */
#include "gfx/GTextCanvas.h"

#include <algorithm>
#include <cstring>

#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "platform/MemoryAccount.h"

GTextCanvas::GTextCanvas(GGame* root_, int w, int h, std::uint32_t usage, std::uint32_t pool)
    : root(root_), graphics(root_ && root_->graphics ? root_->graphics : pGraphics), width(w), height(h)
{
    if (graphics) graphics->createTexture(w, h, &texture, GFMT_A8R8G8B8, usage, pool);
    if (texture) texture->setAccount(plat::memoryAccount(plat::MemoryKind::TextCanvases));
    if (texture) fillRect(texture, 0, 0, 0, texture->width(), texture->height());
}

GTextCanvas::~GTextCanvas() { GGraphics::releaseTexture(texture); }

bool GTextCanvas::draw(float x, float y, const GRect* src, float angle)
{
    return graphics && graphics->drawTextureRotate(texture, x, y, src, angle);
}

std::size_t GTextCanvas::getGlyph(plat::GlyphSource* font, unsigned code, plat::GlyphMetrics& gm, std::size_t size,
                                  std::uint8_t* buffer)
{
    if (!font) return 0;
    return font->glyphGray(code, gm, size, size ? buffer : nullptr);
}

void GTextCanvas::fillRect(GTexture* tex, std::uint32_t value, int left, int top, int right, int bottom)
{
    if (!tex) return;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, tex->width());
    bottom = std::min(bottom, tex->height());
    // The pitch comes back in bytes, so a quarter of it is the row step in 32-bit pixels.
    int pitch = 0;
    std::uint32_t* px = tex->lock(pitch);
    for (int y = top; y < bottom; ++y)
        std::fill(px + static_cast<std::size_t>(y) * (pitch / 4) + left,
                  px + static_cast<std::size_t>(y) * (pitch / 4) + right, value);
    tex->unlock();
}

void GTextCanvas::drawGlyphText(const char* text, plat::GlyphSource* font, std::uint32_t colour, int x0, int y0,
                                int right, int bottom, bool wrap, int pitch)
{
    if (!texture || !font || !text) return;
    // Must come before the lock below, because fillRect locks and unlocks the texture itself. An
    // empty text therefore still erases the box.
    fillRect(texture, 0, x0, y0, right, bottom);
    const plat::TextMetrics tm = font->textMetrics();
    const int cw = std::min(width, texture->width()), ch = std::min(height, texture->height());
    int lockPitch = 0;
    std::uint32_t* px = texture->lock(lockPitch);
    const int pitchPx = lockPitch / 4;
    const std::uint32_t rgb = colour & 0x00FFFFFFu;

    int x = x0, y = y0;
    bool stop = false;
    // A return inside the lambda ends only the current character, so stop makes the remaining ones
    // fall through.
    plat::forEachSjisChar(text, std::strlen(text), [&](unsigned code) {
        if (stop) return;
        if (code == 10) {
            if (!wrap) return;
            x = x0;
            y += pitch;
            if (y > height) stop = true;
            return;
        }
        // A cell that just touches the canvas edge does not fit: with width 64, height 16 and x0
        // 0, cells start at 0, 16 and 32, and the fourth wraps. The limit is the canvas width, not
        // right.
        if (x + tm.height >= width) {
            if (!wrap) {
                stop = true;
                return;
            }
            x = x0;
            y += pitch;
            if (y > height) {
                stop = true;
                return;
            }
        }
        plat::GlyphMetrics gm;
        // The first call asks for the byte count, the second fills the buffer. A count of 0 draws
        // nothing but still advances a cell.
        std::size_t need = getGlyph(font, code, gm, 0, nullptr);
        if (need > 0) {
            if (glyphBuf_.size() < need) glyphBuf_.resize(need);
            int a = font->abcA(code);
            getGlyph(font, code, gm, glyphBuf_.size(), glyphBuf_.data());
            // Glyph rows are padded to four bytes: a box 13 wide takes 16.
            const int rowBytes = (gm.blackBoxX + 3) & ~3;
            const int gx = x + a;
            // A glyph that would start above the canvas starts at row 0.
            const int gy = std::max(0, y + tm.ascent - gm.originY);
            for (int j = 0; j < gm.blackBoxY && gy + j < ch; ++j) {
                // The buffer is reused and may hold an earlier, larger glyph, so rows are checked
                // against need.
                if (static_cast<std::size_t>(j + 1) * rowBytes > need) break;
                std::uint32_t* dst = px + static_cast<std::size_t>(gy + j) * pitchPx;
                const std::uint8_t* src = glyphBuf_.data() + static_cast<std::size_t>(j) * rowBytes;
                for (int i = 0; i < gm.blackBoxX; ++i) {
                    int cx = gx + i;
                    if (cx < 0 || cx >= cw) continue;
                    // Level 32 gives alpha 128; the top level 64 would give 256 and is held at
                    // 255.
                    std::uint32_t alpha = std::min<std::uint32_t>(255u, src[i] * 4u);
                    dst[cx] = (alpha << 24) | rgb;
                }
            }
        }
        // A fixed square cell, whatever the character's width.
        x += tm.height;
    });
    texture->unlock();
}

void GTextCanvas::drawGdiText(const char* text, plat::GlyphSource* font, std::uint32_t gdiColour, int x0, int y0,
                              int right, int bottom, bool tight)
{
    // The sizes are checked first because their product sizes the scratch buffer.
    if (!texture || !font || !text || width <= 0 || height <= 0) return;
    std::vector<std::uint8_t> scratch(static_cast<std::size_t>(width) * height);
    font->renderLine(text, tight ? -1 : 0, scratch.data(), width, height);
    // Red is the low byte: 0x00102030 becomes ink 0xFF302010.
    const std::uint32_t r = gdiColour & 0xFF, g = (gdiColour >> 8) & 0xFF, b = (gdiColour >> 16) & 0xFF;
    const std::uint32_t ink = 0xFF000000u | (r << 16) | (g << 8) | b;
    const int cw = std::min(width, texture->width()), ch = std::min(height, texture->height());
    int lockPitch = 0;
    std::uint32_t* px = texture->lock(lockPitch);
    const int pitchPx = lockPitch / 4;
    // Clipping skips scratch pixels without shifting the text: with x0 at -3, canvas column 0
    // receives scratch column 3.
    for (int j = 0; j < bottom - y0 && j < height; ++j) {
        int ty = y0 + j;
        if (ty < 0 || ty >= ch) continue;
        for (int i = 0; i < right - x0 && i < width; ++i) {
            int tx = x0 + i;
            if (tx < 0 || tx >= cw) continue;
            px[static_cast<std::size_t>(ty) * pitchPx + tx] =
                scratch[static_cast<std::size_t>(j) * width + i] ? ink : 0u;
        }
    }
    texture->unlock();
}
