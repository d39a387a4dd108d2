#include "platform/BackBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

using plat::BackBuffer;
using plat::PixelFormat;
using plat::Rect;
using plat::Texture;

namespace {

std::unique_ptr<Texture> solid(int w, int h, std::uint32_t argb, PixelFormat f = PixelFormat::A8R8G8B8)
{
    auto t = Texture::create(w, h, f);
    int pitch = 0;
    std::uint32_t* p = t->lock(pitch);
    for (int i = 0; i < w * h; ++i) p[i] = argb;
    t->unlock();
    return t;
}

BackBuffer filled(int w, int h, std::uint32_t argb)
{
    BackBuffer bb(w, h);
    bb.fillRect(0, 0, w, h, argb);
    return bb;
}

} // namespace

// Texel, modulation colour and the pixel beneath, and what the blit leaves.
TEST(BackBuffer, BlitModulatesAndBlendsOver)
{
    struct Case {
        std::uint32_t texel, colour, below, want;
    } cases[] = {
        {0xFF123456, 0xFFFFFFFF, 0xFF000000, 0xFF123456}, // opaque copy
        {0x00FF00FF, 0xFFFFFFFF, 0xFF102030, 0xFF102030}, // transparent texel leaves the pixel
        {0xFFFFFFFF, 0x7FFFFFFF, 0xFF000000, 0xFF7F7F7F}, // opacity 127 of white over black
        {0xFF808080, 0xFFFF0000, 0xFF000000, 0xFF800000}, // colour modulation keeps red only
        {0x80FF0000, 0xFFFFFFFF, 0xFF0000FF, 0xFF80007F}, // half red over blue
        {0xFFFFFFFF, 0x00FFFFFF, 0xFF445566, 0xFF445566}, // alpha 0 draws nothing
        {0xFF00FF00, 0x80FFFFFF, 0xFFFF0000, 0xFF7F8000}, // alpha-only modulation
    };
    for (const Case& c : cases) {
        auto tex = solid(4, 4, c.texel);
        BackBuffer bb = filled(8, 8, c.below);
        EXPECT_TRUE(bb.blit(*tex, Rect{0, 0, 4, 4}, 2, 2, c.colour));
        EXPECT_EQ(bb.pixel(3, 3), c.want) << std::hex << c.texel << " x " << c.colour << " over " << c.below;
        EXPECT_EQ(bb.pixel(0, 0), c.below) << "outside the rectangle";
    }
}

TEST(BackBuffer, X8TexturesIgnoreTheirAlphaByte)
{
    auto tex = solid(2, 2, 0x00336699, PixelFormat::X8R8G8B8);
    BackBuffer bb = filled(4, 4, 0xFF000000);
    bb.blit(*tex, Rect{0, 0, 2, 2}, 0, 0);
    EXPECT_EQ(bb.pixel(1, 1), 0xFF336699u);
    bb.blit(*tex, Rect{0, 0, 2, 2}, 2, 2, 0xFFFF00FF);
    EXPECT_EQ(bb.pixel(3, 3), 0xFF330099u);
}

TEST(BackBuffer, BlitClipsToBufferAndTexture)
{
    // A 4x4 texture with a distinct value per texel.
    auto tex = Texture::create(4, 4, PixelFormat::A8R8G8B8);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) tex->row(y)[x] = 0xFF000000u | (y << 8) | x;
    tex->updateOpaque();
    BackBuffer bb = filled(6, 6, 0xFF111111);
    // Partly off the top-left corner: texel (1, 2) lands at (0, 0).
    bb.blit(*tex, Rect{0, 0, 4, 4}, -1, -2);
    EXPECT_EQ(bb.pixel(0, 0), 0xFF000201u);
    EXPECT_EQ(bb.pixel(2, 1), 0xFF000303u);
    EXPECT_EQ(bb.pixel(3, 0), 0xFF111111u);
    // A source rectangle beyond the texture draws only the texels it has, in place.
    BackBuffer b2 = filled(6, 6, 0xFF111111);
    b2.blit(*tex, Rect{2, 2, 8, 8}, 1, 1);
    EXPECT_EQ(b2.pixel(1, 1), 0xFF000202u);
    EXPECT_EQ(b2.pixel(2, 2), 0xFF000303u);
    EXPECT_EQ(b2.pixel(3, 3), 0xFF111111u);
    // Off the bottom-right edge: no write past the buffer.
    b2.blit(*tex, Rect{0, 0, 4, 4}, 4, 4);
    EXPECT_EQ(b2.pixel(5, 5), 0xFF000101u);
    // Far outside: nothing.
    b2.blit(*tex, Rect{0, 0, 4, 4}, 100, -100);
}

TEST(BackBuffer, QuarterTurnLandsLeftOfAndBelowThePoint)
{
    auto tex = Texture::create(4, 2, PixelFormat::A8R8G8B8);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) tex->row(y)[x] = 0xFF000000u | (y << 8) | x;
    tex->updateOpaque();
    BackBuffer bb = filled(20, 20, 0xFF777777);
    bb.blitRotated(*tex, Rect{0, 0, 4, 2}, 10, 5, 3.14159265358979 / 2);
    // The top edge (row 0) runs downwards in the column just left of x.
    for (int u = 0; u < 4; ++u) {
        EXPECT_EQ(bb.pixel(9, 5 + u), 0xFF000000u | u) << u;
        EXPECT_EQ(bb.pixel(8, 5 + u), 0xFF000100u | u) << u;
    }
    EXPECT_EQ(bb.pixel(10, 5), 0xFF777777u);
    EXPECT_EQ(bb.pixel(7, 5), 0xFF777777u);
    EXPECT_EQ(bb.pixel(9, 4), 0xFF777777u);
    EXPECT_EQ(bb.pixel(9, 9), 0xFF777777u);
}

TEST(BackBuffer, LinesHaveTheirWidth)
{
    for (float width : {1.0f, 2.0f, 3.0f, 5.0f}) {
        BackBuffer bb = filled(40, 40, 0xFF000000);
        bb.drawLine(5, 20, 35, 20, width, 0xFFFFFFFF);
        // Odd widths cover whole rows; even ones have half-covered edge rows.
        int full = 0, ink = 0;
        for (int y = 0; y < 40; ++y) {
            full += bb.pixel(20, y) == 0xFFFFFFFFu;
            ink += bb.pixel(20, y) & 0xFF;
        }
        EXPECT_NEAR(ink / 255.0, width, 0.05) << width;
        if (static_cast<int>(width) % 2) {
            EXPECT_EQ(full, static_cast<int>(width)) << width;
        }
        EXPECT_EQ(bb.pixel(20, 20), 0xFFFFFFFFu);
        EXPECT_EQ(bb.pixel(2, 20), 0xFF000000u) << "nothing before the first point";
    }
    BackBuffer bb = filled(40, 40, 0xFF000000);
    bb.drawLine(20, 2, 20, 30, 5.0f, 0xFF00FF00);
    for (int x = 18; x <= 22; ++x) EXPECT_EQ(bb.pixel(x, 10), 0xFF00FF00u) << x;
    EXPECT_EQ(bb.pixel(17, 10), 0xFF000000u);
    EXPECT_EQ(bb.pixel(23, 10), 0xFF000000u);
    // A line leaving the buffer is clipped.
    bb.drawLine(-50, -50, 100, 100, 3.0f, 0xFFFFFFFF);
    EXPECT_EQ(bb.pixel(10, 10), 0xFFFFFFFFu);
}

TEST(BackBuffer, FillRectBlendsAndResizeKeepsPixels)
{
    BackBuffer bb = filled(10, 10, 0xFFFFFFFF);
    bb.fillRect(-5, -5, 5, 5, 0x80000000);
    EXPECT_EQ(bb.pixel(0, 0), 0xFF7F7F7Fu);
    EXPECT_EQ(bb.pixel(4, 4), 0xFF7F7F7Fu);
    EXPECT_EQ(bb.pixel(5, 5), 0xFFFFFFFFu);
    bb.resize(20, 4);
    EXPECT_EQ(bb.width(), 20);
    EXPECT_EQ(bb.pixel(0, 0), 0xFF7F7F7Fu);
    EXPECT_EQ(bb.pixel(9, 3), 0xFFFFFFFFu);
    EXPECT_EQ(bb.pixel(15, 3), 0xFF000000u);
}

// Quarter turns map every texel to exactly one pixel, also where the picture
// hangs over any edge of the buffer.
TEST(BackBuffer, QuarterTurnsMapTexelsExactlyAndClip)
{
    const int tw = 6, th = 3, bw = 10, bh = 8;
    auto tex = Texture::create(8, 4, PixelFormat::A8R8G8B8);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) tex->row(y)[x] = 0xFF000000u | (y << 8) | x;
    tex->updateOpaque();
    struct Turn {
        double radians;
        int (*px)(int x, int u, int v);
        int (*py)(int y, int u, int v);
    } turns[] = {
        {3.14159265358979 / 2, [](int x, int, int v) { return x - 1 - v; }, [](int y, int u, int) { return y + u; }},
        {3.14159265358979, [](int x, int u, int) { return x - 1 - u; }, [](int y, int, int v) { return y - 1 - v; }},
        {3 * 3.14159265358979 / 2, [](int x, int, int v) { return x + v; },
         [](int y, int u, int) { return y - 1 - u; }},
    };
    const int points[][2] = {{5, 4}, {1, 1}, {9, 7}, {0, 0}, {12, -2}, {-3, 9}, {2, 6}};
    for (const Turn& t : turns)
        for (const auto& p : points) {
            BackBuffer bb = filled(bw, bh, 0xFF777777);
            // A source rectangle that is clipped by the texture too (its top row is -1).
            bb.blitRotated(*tex, Rect{1, -1, 1 + tw, -1 + th}, float(p[0]), float(p[1]), t.radians);
            std::vector<std::uint32_t> want(bw * bh, 0xFF777777u);
            for (int v = 1; v < th; ++v)
                for (int u = 0; u < tw; ++u) {
                    int x = t.px(p[0], u, v), y = t.py(p[1], u, v);
                    if (x >= 0 && y >= 0 && x < bw && y < bh) want[y * bw + x] = 0xFF000000u | ((v - 1) << 8) | (u + 1);
                }
            for (int y = 0; y < bh; ++y)
                for (int x = 0; x < bw; ++x)
                    ASSERT_EQ(bb.pixel(x, y), want[y * bw + x]) << "turn " << t.radians << " at (" << p[0] << ", "
                                                                << p[1] << "), pixel (" << x << ", " << y << ")";
        }
}

// Coordinates no caller should pass (a corrupt file's numbers, a division by
// zero upstream): nothing is drawn off the buffer, nothing is converted out of
// int range, and whatever part lies on the buffer is still drawn.
TEST(BackBuffer, HostileCoordinatesDrawNothingOffTheBuffer)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float far[] = {nan, inf, -inf, 1e30f, -1e30f, 3e9f, -3e9f};
    auto tex = solid(4, 4, 0xFFFFFFFF);
    for (float v : far) {
        SCOPED_TRACE(v);
        BackBuffer bb = filled(16, 16, 0xFF000000);
        bb.drawLine(v, 5, 10, 5, 1.0f, 0xFFFFFFFF);
        bb.drawLine(5, 5, 5, v, 3.0f, 0xFFFFFFFF);
        bb.drawLine(v, v, v, v, 1.0f, 0xFFFFFFFF);
        bb.drawLine(2, 2, 12, 12, v, 0xFFFFFFFF);
        for (double angle : {0.5, 3.14159265358979 / 2})
            EXPECT_TRUE(bb.blitRotated(*tex, Rect{0, 0, 4, 4}, v, v, angle));
        EXPECT_TRUE(bb.blitRotated(*tex, Rect{0, 0, 4, 4}, 8, 8, v));
        if (std::isnan(v)) {
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) EXPECT_EQ(bb.pixel(x, y), 0xFF000000u) << x << "," << y;
        }
    }
    // A line from far away still draws its part on the buffer.
    BackBuffer bb = filled(16, 16, 0xFF000000);
    bb.drawLine(-1e30f, 5, 10, 5, 1.0f, 0xFFFFFFFF);
    EXPECT_EQ(bb.pixel(3, 5), 0xFFFFFFFFu);
    EXPECT_EQ(bb.pixel(3, 7), 0xFF000000u);
}

TEST(Texture, NextPowerOfTwoStaysAnInt)
{
    const std::pair<int, int> cases[] = {{-5, 1},
                                         {0, 1},
                                         {1, 1},
                                         {3, 4},
                                         {4096, 4096},
                                         {4097, 8192},
                                         {1 << 30, 1 << 30},
                                         {(1 << 30) + 1, 1 << 30},
                                         {INT_MAX, 1 << 30}};
    for (auto [n, p] : cases) EXPECT_EQ(plat::nextPowerOfTwo(n), p) << n;
}

// A sheet that is opaque in places: rectangles within a row's opaque run are
// copied, anything reaching a transparent texel is blended, with the same pixels.
TEST(BackBuffer, PartlyOpaqueSheetsDrawLikeBlends)
{
    // Row 0: opaque in columns 1..5 and 7; row 1: half-transparent at 3.
    auto tex = solid(8, 2, 0xFF102030);
    tex->row(0)[0] = 0x00000000u;
    tex->row(0)[6] = 0x00FFFFFFu;
    tex->row(1)[3] = 0x80FFFFFFu;
    tex->updateOpaque();
    EXPECT_FALSE(tex->opaque());
    const Rect rects[] = {{1, 0, 6, 1}, {0, 0, 8, 2}, {5, 0, 8, 1}, {1, 0, 6, 2}, {4, 1, 8, 2}};
    for (const Rect& r : rects) {
        BackBuffer bb = filled(10, 3, 0xFF808080);
        bb.blit(*tex, r, 1, 1);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const std::uint32_t t = tex->row(y)[x], a = t >> 24;
                const std::uint32_t want = a == 0xFF ? t : a == 0 ? 0xFF808080u : 0xFFC0C0C0u;
                EXPECT_EQ(bb.pixel(1 + x - r.left, 1 + y - r.top), want) << x << "," << y;
            }
    }
}

// A sheet whose parts fill 21 x 11 texels of 64 x 32: the rest (transparent
// texels of any colour) is cut, and every way of drawing the whole sheet
// leaves the same pixels as before the cut.
TEST(Texture, CroppingToTheVisiblePartChangesNoDrawnPixel)
{
    auto sheet = [] {
        auto t = Texture::create(64, 32, PixelFormat::A8R8G8B8);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) t->row(y)[x] = (x * 7 + y) & 1 ? 0x00FF00FFu : 0x00123456u;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) t->row(y)[x] = 0x80000000u | std::uint32_t(x * 16 + y * 1024);
        t->row(10)[3] = 0x01FFFFFFu; // the lowest visible texel: alpha 1
        t->row(2)[20] = 0xFF00FF00u; // the rightmost one
        t->unlock();
        return t;
    };
    auto whole = sheet(), cropped = sheet();
    cropped->cropToVisible();
    EXPECT_EQ(cropped->width(), 21);
    EXPECT_EQ(cropped->height(), 11);
    EXPECT_EQ(cropped->heldBytes(), 21 * 11 * 4 + 11 * 4);
    EXPECT_EQ(cropped->row(10)[3], 0x01FFFFFFu);

    struct Draw {
        std::uint32_t colour;
        double radians;
    } draws[] = {
        {0xFFFFFFFF, 0}, {0x80FFFFFF, 0}, {0xFF40C080, 0}, {0xFFFFFFFF, 1.5707963267948966}, {0xC0FFFFFF, 0.5}};
    for (const Draw& d : draws) {
        for (const Rect& src : {Rect{0, 0, 64, 32}, Rect{2, 1, 40, 30}, Rect{30, 20, 64, 32}}) {
            BackBuffer a(96, 96), b(96, 96);
            for (BackBuffer* bb : {&a, &b})
                for (int y = 0; y < 96; ++y)
                    for (int x = 0; x < 96; ++x) bb->row(y)[x] = 0xFF000000u | std::uint32_t(x * 2 + y * 512);
            if (d.radians == 0) {
                a.blit(*whole, src, 5, 7, d.colour);
                b.blit(*cropped, src, 5, 7, d.colour);
            } else {
                a.blitRotated(*whole, src, 60, 8, d.radians, d.colour);
                b.blitRotated(*cropped, src, 60, 8, d.radians, d.colour);
            }
            EXPECT_TRUE(std::equal(a.pixels(), a.pixels() + 96 * 96, b.pixels()))
                << std::hex << d.colour << " turned " << d.radians << " from " << src.left << "," << src.top;
        }
    }

    // Nothing visible leaves one texel; X8 textures draw every texel and keep them all.
    auto empty = Texture::create(16, 8, PixelFormat::A8R8G8B8);
    empty->cropToVisible();
    EXPECT_EQ(empty->width(), 1);
    EXPECT_EQ(empty->height(), 1);
    auto x8 = Texture::create(16, 8, PixelFormat::X8R8G8B8);
    x8->cropToVisible();
    EXPECT_EQ(x8->width(), 16);
    EXPECT_EQ(x8->height(), 8);
}
