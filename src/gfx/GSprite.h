#pragma once
// One picture file held as a texture, drawn by source rectangles, with an
// optional one-bit hit mask made from the opaque-white pixels of a second
// picture so that clicks on irregular shapes are tested pixel by pixel.
#include <cstdint>
#include <vector>

#include "gfx/GGraphics.h"

class GGame;

class GSprite {
public:
    // Loads the file; a file that cannot be loaded leaves no picture (its
    // draws draw nothing). The graphics wrapper is the root's (or pGraphics
    // without a root).
    GSprite(GGame* root, const char* file, std::uint32_t usage = GUSAGE_NONE, std::uint32_t pool = GPOOL_MANAGED);
    virtual ~GSprite();
    GSprite(const GSprite&) = delete;
    GSprite& operator=(const GSprite&) = delete;

    // Another file in place of the picture; on failure the sprite has none.
    bool reload(const char* file, std::uint32_t usage = GUSAGE_NONE, std::uint32_t pool = GPOOL_MANAGED);
    // The mask from the opaque-white (0xFFFFFFFF) pixels of the mask file, in
    // rows of width / 8 bytes; the mask picture itself is not kept. False, and
    // no mask, when the file cannot be loaded or the size gives no whole byte.
    bool makeHitMask(const char* maskFile, int width, int height, std::uint32_t usage = GUSAGE_NONE,
                     std::uint32_t pool = GPOOL_MANAGED);

    bool draw(float x, float y, int srcX, int srcY, int w, int h);
    bool drawColor(float x, float y, int srcX, int srcY, int w, int h, std::uint32_t colour);
    bool drawAlpha(float x, float y, int srcX, int srcY, int w, int h, int percent);
    // Is (px, py) on the w x h part from (srcX, srcY) drawn at (x, y)?
    bool chkHit(int px, int py, int x, int y, int srcX, int srcY, int w, int h) const;
    // The mask bit of mask pixel (column, row); false outside the mask.
    bool maskBit(int column, int row) const;

    GGame* root;
    GGraphics* graphics;
    GTexture* texture = nullptr;
    std::vector<std::uint8_t> maskBits;
    std::int32_t maskWidth = 0;
    std::int32_t maskHeight = 0;

private:
    void freeMask();
    std::int64_t maskBitsCounted_ = 0; // the bytes of maskBits counted as hit masks
};
