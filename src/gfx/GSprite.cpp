#include "gfx/GSprite.h"

#include <algorithm>
#include <memory>

#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "platform/ImageDecode.h"
#include "platform/MemoryAccount.h"

GSprite::GSprite(GGame* root_, const char* file, std::uint32_t usage, std::uint32_t pool)
    : root(root_), graphics(root_ && root_->graphics ? root_->graphics : pGraphics)
{
    if (graphics) graphics->loadTexture(file, &texture, usage, pool);
}

GSprite::~GSprite()
{
    GGraphics::releaseTexture(texture);
    freeMask();
}

bool GSprite::reload(const char* file, std::uint32_t usage, std::uint32_t pool)
{
    GGraphics::releaseTexture(texture);
    return graphics && graphics->loadTexture(file, &texture, usage, pool);
}

void GSprite::freeMask()
{
    plat::memoryAccount(plat::MemoryKind::HitMasks).remove(maskBitsCounted_);
    maskBitsCounted_ = 0;
    maskBits.clear();
    maskBits.shrink_to_fit();
    maskWidth = 0;
    maskHeight = 0;
}

bool GSprite::makeHitMask(const char* maskFile, int width, int height, std::uint32_t, std::uint32_t)
{
    freeMask();
    if (!graphics || !maskFile) return false;
    // The mask picture is read for its bits and released at once: nothing draws it.
    const std::unique_ptr<GTexture> maskTexture = plat::loadTextureFile(maskFile, plat::TextureEdges::Whole);
    if (!maskTexture) return false;
    if (width / 8 <= 0 || height <= 0) return false;
    // The asked size comes from a data file: bits beyond the mask picture
    // (at most 4096 a side) would all be 0, so no more than the picture (and
    // at least one byte a row) is kept; a hit test beyond it is false as before.
    const int keptW = std::min(width, std::max(maskTexture->width(), 8));
    const int keptH = std::min(height, maskTexture->height());
    const int rowBytes = keptW / 8;
    maskBits.assign(static_cast<std::size_t>(rowBytes) * keptH, 0);
    maskBitsCounted_ = static_cast<std::int64_t>(maskBits.capacity());
    plat::memoryAccount(plat::MemoryKind::HitMasks).add(maskBitsCounted_);
    maskWidth = keptW;
    maskHeight = keptH;
    const int cols = std::min(rowBytes * 8, maskTexture->width());
    for (int r = 0; r < keptH; ++r) {
        const std::uint32_t* src = maskTexture->row(r);
        std::uint8_t* dst = maskBits.data() + static_cast<std::size_t>(r) * rowBytes;
        for (int c = 0; c < cols; ++c)
            if (src[c] == 0xFFFFFFFFu) dst[c / 8] |= static_cast<std::uint8_t>(0x80u >> (c % 8));
    }
    return true;
}

bool GSprite::draw(float x, float y, int srcX, int srcY, int w, int h)
{
    GRect r{srcX, srcY, srcX + w, srcY + h};
    return graphics && graphics->drawTexture(texture, x, y, &r);
}

bool GSprite::drawColor(float x, float y, int srcX, int srcY, int w, int h, std::uint32_t colour)
{
    GRect r{srcX, srcY, srcX + w, srcY + h};
    return graphics && graphics->drawTextureColor(texture, x, y, &r, colour);
}

bool GSprite::drawAlpha(float x, float y, int srcX, int srcY, int w, int h, int percent)
{
    GRect r{srcX, srcY, srcX + w, srcY + h};
    return graphics && graphics->drawTextureAlpha(texture, x, y, &r, percent);
}

bool GSprite::maskBit(int column, int row) const
{
    // Only whole bytes of a row were recorded: later columns are clear.
    const int rowBytes = maskWidth / 8;
    if (column < 0 || row < 0 || column >= rowBytes * 8 || row >= maskHeight) return false;
    return (maskBits[static_cast<std::size_t>(row) * rowBytes + column / 8] >> (7 - column % 8)) & 1;
}

bool GSprite::chkHit(int px, int py, int x, int y, int srcX, int srcY, int w, int h) const
{
    const bool inside = x <= px && px < x + w && y <= py && py < y + h;
    if (maskBits.empty()) return inside;
    if (!inside) return false;
    return maskBit(srcX + (px - x), srcY + (py - y));
}
