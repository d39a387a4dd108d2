#include "gfx/GTextCanvas.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gfx/GfxTestUtil.h"
#include "platform/SjLiteral.h"

namespace {

// Every character is a solid box of bw x bh pixels at level 64, placed
// `a` pixels after the pen with its top `originY` above the baseline. A
// blank (' ') has no bitmap. The line renderer marks the first `lineInk`
// columns of rows 0..3.
struct FakeGlyphs : plat::GlyphSource {
    int height = 10, ascent = 8, bw = 3, bh = 2, originY = 2, a = 1;
    int lineInk = 5;
    int lastExtra = 99;
    plat::TextMetrics textMetrics() override { return {height, ascent, height - ascent}; }
    std::size_t glyphGray(unsigned code, plat::GlyphMetrics& gm, std::size_t size, std::uint8_t* buf) override
    {
        if (code == ' ') return 0;
        gm.blackBoxX = bw;
        gm.blackBoxY = bh;
        gm.originX = a;
        gm.originY = originY;
        gm.cellIncX = code > 0xFF ? height : height / 2;
        std::size_t pitch = (bw + 3) & ~3, need = pitch * bh;
        if (buf && size >= need) {
            std::memset(buf, 0, need);
            for (int y = 0; y < bh; ++y)
                for (int x = 0; x < bw; ++x) buf[y * pitch + x] = x == 0 ? 32 : 64;
        }
        return need;
    }
    int abcA(unsigned) override { return a; }
    void renderLine(const char*, int extra, std::uint8_t* mask, int w, int h) override
    {
        lastExtra = extra;
        std::memset(mask, 0, static_cast<std::size_t>(w) * h);
        for (int y = 0; y < 4 && y < h; ++y)
            for (int x = 0; x < lineInk && x < w; ++x) mask[y * w + x] = 1;
    }
};

struct CanvasTest : ::testing::Test {
    gfxtest::PublishedGraphics graphics;
    FakeGlyphs font;
    std::uint32_t at(GTextCanvas& c, int x, int y) { return c.texture->row(y)[x]; }
    // The pen columns (x of each glyph's first pixel) on one canvas row.
    std::vector<int> glyphStarts(GTextCanvas& c, int y)
    {
        std::vector<int> xs;
        for (int x = 0; x < c.width; ++x)
            if (at(c, x, y) == 0x80123456u) xs.push_back(x);
        return xs;
    }
};

} // namespace

TEST_F(CanvasTest, StartsTransparentAndPlacesGlyphsInSquareCells)
{
    GTextCanvas c(nullptr, 64, 32);
    ASSERT_NE(c.texture, nullptr);
    EXPECT_EQ(at(c, 63, 31), 0u);
    // A half-width character advances as far as a full-width one.
    c.drawGlyphText("A漢B"_sj, &font, 0xFF123456, 2, 3, 64, 32, false, 12);
    // Top-left of each glyph: (x + A, y + ascent - originY) = (3 + 10k, 9).
    EXPECT_EQ(glyphStarts(c, 9), (std::vector<int>{3, 13, 23}));
    EXPECT_EQ(at(c, 4, 9), 0xFF123456u) << "level 64 gives alpha 255";
    EXPECT_EQ(at(c, 3, 10), 0x80123456u) << "level 32 gives alpha 128";
    EXPECT_EQ(at(c, 3, 11), 0u);
    EXPECT_EQ(at(c, 3, 8), 0u);
}

TEST_F(CanvasTest, LineFeedsAndTheRightEdge)
{
    GTextCanvas c(nullptr, 32, 64);
    // Without wrap the line feed is skipped and the text stops at the first
    // character whose cell reaches the right edge (x + 10 >= 32 at x = 22).
    c.drawGlyphText("AB\nCDE"_sj, &font, 0xFF123456, 0, 0, 32, 64, false, 20);
    EXPECT_EQ(glyphStarts(c, 6), (std::vector<int>{1, 11, 21}));
    EXPECT_TRUE(glyphStarts(c, 26).empty());
    // With wrap both move to a new line `pitch` lower.
    c.drawGlyphText("AB\nCDEF"_sj, &font, 0xFF123456, 0, 0, 32, 64, true, 20);
    EXPECT_EQ(glyphStarts(c, 6), (std::vector<int>{1, 11}));
    EXPECT_EQ(glyphStarts(c, 26), (std::vector<int>{1, 11, 21}));
    EXPECT_EQ(glyphStarts(c, 46), (std::vector<int>{1}));
}

TEST_F(CanvasTest, WrapStopsAfterTheLineThatStartsBelowTheCanvas)
{
    GTextCanvas c(nullptr, 512, 512);
    font.height = 32;
    font.ascent = 28;
    font.originY = 28; // the glyph's top at the line's top
    // 16 cells of 32 fill a line; 18 lines would be needed.
    std::string text(16 * 18, 'A');
    c.drawGlyphText(text.c_str(), &font, 0xFF123456, 0, 0, 512, 512, true, 32);
    // Lines start at 0, 32, ..., 480, 512: the one at 512 draws nothing
    // within the canvas and nothing is written past it.
    EXPECT_EQ(glyphStarts(c, 480).size(), 15u) << "the last cell reaches the edge";
    EXPECT_EQ(at(c, 1, 511), 0u);
}

TEST_F(CanvasTest, GlyphsAreClippedToTheCanvas)
{
    GTextCanvas c(nullptr, 16, 16);
    font.bw = 40; // wider than the canvas
    font.bh = 30; // taller than the canvas
    font.a = -5;  // starting left of it
    c.drawGlyphText("A"_sj, &font, 0xFF123456, 0, 4, 16, 16, false, 16);
    EXPECT_EQ(at(c, 0, 10), 0xFF123456u);
    EXPECT_EQ(at(c, 15, 15), 0xFF123456u);
    // A glyph that would start above the canvas starts at row 0.
    GTextCanvas d(nullptr, 16, 16);
    font.bw = 3;
    font.bh = 2;
    font.a = 1;
    font.originY = 30;
    d.drawGlyphText("A"_sj, &font, 0xFF123456, 0, 0, 16, 16, false, 16);
    EXPECT_EQ(at(d, 2, 0), 0xFF123456u);
    EXPECT_EQ(at(d, 2, 1), 0xFF123456u);
    EXPECT_EQ(at(d, 2, 2), 0u);
    // Fills beyond the canvas are clipped too.
    GTextCanvas::fillRect(d.texture, 0xFFFFFFFF, -10, 14, 100, 100);
    EXPECT_EQ(at(d, 0, 15), 0xFFFFFFFFu);
    EXPECT_EQ(at(d, 0, 13), 0u);
}

TEST_F(CanvasTest, GdiTextIsOpaqueInTheGdiColourAndClipped)
{
    GTextCanvas c(nullptr, 32, 16);
    GTextCanvas::fillRect(c.texture, 0x11111111, 0, 0, 32, 16);
    c.drawGdiText("x"_sj, &font, 0x000B1D36, 28, 2, 60, 40, true);
    EXPECT_EQ(font.lastExtra, -1);
    // The scratch canvas's corner lands at (28, 2); columns past 31 are cut.
    EXPECT_EQ(at(c, 28, 2), 0xFF361D0Bu) << "(54, 29, 11) opaque";
    EXPECT_EQ(at(c, 31, 5), 0xFF361D0Bu);
    EXPECT_EQ(at(c, 28, 6), 0u) << "the key colour becomes transparent";
    EXPECT_EQ(at(c, 27, 2), 0x11111111u) << "outside the rectangle untouched";
    c.drawGdiText("x"_sj, &font, 0x00FFFFFF, 0, 0, 4, 4, false);
    EXPECT_EQ(font.lastExtra, 0);
    EXPECT_EQ(at(c, 3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(at(c, 4, 3), 0x11111111u);
}

TEST_F(CanvasTest, DrawsTurnedAboutItsCorner)
{
    GTextCanvas c(nullptr, 32, 8);
    GTextCanvas::fillRect(c.texture, 0xFFFFFFFF, 0, 0, 32, 8);
    GGraphics& g = *graphics.g;
    gfxtest::clear(g);
    GRect src{0, 0, 32, 8};
    EXPECT_TRUE(c.draw(100, 50, &src, 90));
    EXPECT_EQ(g.backBuffer().pixel(99, 50), 0xFFFFFFFFu);
    EXPECT_EQ(g.backBuffer().pixel(92, 81), 0xFFFFFFFFu);
    EXPECT_EQ(g.backBuffer().pixel(100, 50), 0xFF000000u);
    EXPECT_EQ(g.backBuffer().pixel(91, 50), 0xFF000000u);
}
