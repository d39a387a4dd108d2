#include "gfx/GSprite.h"

#include <gtest/gtest.h>

#include "gfx/GfxTestUtil.h"

namespace {

constexpr std::uint32_t W = 0xFFFFFFFFu; // opaque white: in the mask
constexpr std::uint32_t K = 0xFF000000u;

// A w x h picture, white where on(x, y).
template <class F> std::vector<std::uint32_t> pattern(int w, int h, F on)
{
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[y * w + x] = on(x, y) ? W : K;
    return px;
}

struct SpriteTest : ::testing::Test {
    gfxtest::PublishedGraphics graphics;
    testutil::TempDir dir;
    std::string picture = gfxtest::writePicture(dir, "pic.kds", 16, 16, std::vector<std::uint32_t>(256, 0xFF00FF00));
};

} // namespace

TEST_F(SpriteTest, MaskBytesComeFromOpaqueWhitePixels)
{
    // Row 0: white in columns 0..7; row 1: white only in column 9, and a
    // white pixel with alpha 254 in column 10.
    auto px = pattern(16, 2, [](int x, int y) { return y == 0 ? x < 8 : x == 9; });
    px[16 + 10] = 0xFEFFFFFF;
    std::string mask = gfxtest::writePicture(dir, "mask_m.kds", 16, 2, px);
    GSprite s(nullptr, picture.c_str());
    ASSERT_TRUE(s.makeHitMask(mask.c_str(), 16, 2));
    ASSERT_EQ(s.maskBits.size(), 4u);
    EXPECT_EQ(s.maskBits[0], 0xFF);
    EXPECT_EQ(s.maskBits[1], 0x00);
    EXPECT_EQ(s.maskBits[2], 0x00);
    EXPECT_EQ(s.maskBits[3], 0x40) << "column 9 only; alpha 254 is not in the mask";
    EXPECT_EQ(s.maskWidth, 16);
    EXPECT_EQ(s.maskHeight, 2);
}

TEST_F(SpriteTest, ChkHitTestsTheMaskBitInsideTheRectangle)
{
    // Mask 16 x 16, white on the diagonal band x == y.
    std::string mask =
        gfxtest::writePicture(dir, "diag.kds", 16, 16, pattern(16, 16, [](int x, int y) { return x == y; }));
    GSprite s(nullptr, picture.c_str());
    ASSERT_TRUE(s.makeHitMask(mask.c_str(), 16, 16));
    // The part (4, 4)..(12, 12) drawn at (100, 200).
    EXPECT_TRUE(s.chkHit(100, 200, 100, 200, 4, 4, 8, 8)) << "top-left corner is mask bit (4, 4)";
    EXPECT_FALSE(s.chkHit(101, 200, 100, 200, 4, 4, 8, 8));
    EXPECT_TRUE(s.chkHit(107, 207, 100, 200, 4, 4, 8, 8));
    EXPECT_FALSE(s.chkHit(108, 208, 100, 200, 4, 4, 8, 8)) << "right and bottom edges are outside";
    EXPECT_FALSE(s.chkHit(99, 199, 100, 200, 4, 4, 8, 8));
    // A part reaching beyond the mask: the columns outside are not hit.
    EXPECT_FALSE(s.chkHit(110, 210, 100, 200, 10, 10, 20, 20));
    EXPECT_TRUE(s.chkHit(105, 205, 100, 200, 10, 10, 20, 20));
}

TEST_F(SpriteTest, MissingPicturesAndMasks)
{
    GSprite s(nullptr, (dir / "none.kds").c_str());
    EXPECT_EQ(s.texture, nullptr);
    EXPECT_FALSE(s.draw(0, 0, 0, 0, 8, 8));
    // Without a mask the test is the rectangle.
    EXPECT_TRUE(s.chkHit(5, 5, 0, 0, 0, 0, 8, 8));
    EXPECT_FALSE(s.chkHit(8, 5, 0, 0, 0, 0, 8, 8));

    // A mask that fails to load leaves no old mask behind.
    std::string mask = gfxtest::writePicture(dir, "m.kds", 8, 1, pattern(8, 1, [](int, int) { return false; }));
    ASSERT_TRUE(s.makeHitMask(mask.c_str(), 8, 1));
    EXPECT_FALSE(s.chkHit(0, 0, 0, 0, 0, 0, 8, 1));
    EXPECT_FALSE(s.makeHitMask((dir / "gone_m.kds").c_str(), 8, 1));
    EXPECT_TRUE(s.maskBits.empty());
    EXPECT_EQ(s.maskWidth, 0);
    EXPECT_TRUE(s.chkHit(0, 0, 0, 0, 0, 0, 8, 1));

    // Sizes that give no whole byte give no mask.
    for (auto [w, h] : {std::pair{7, 4}, std::pair{16, 0}, std::pair{16, -3}, std::pair{-8, 2}}) {
        EXPECT_FALSE(s.makeHitMask(mask.c_str(), w, h)) << w << "x" << h;
        EXPECT_TRUE(s.maskBits.empty());
    }
}

TEST_F(SpriteTest, MaskSizesBeyondThePictureOrNotWholeBytes)
{
    // An 8 x 2 all-white mask picture asked for as 16 x 4, or as the largest
    // sides a placement record can hold: only the picture's bits are kept,
    // and every point beyond it misses as it would with the asked size.
    std::string white = gfxtest::writePicture(dir, "w.kds", 8, 2, pattern(8, 2, [](int, int) { return true; }));
    GSprite s(nullptr, picture.c_str());
    for (auto [w, h] : {std::pair{16, 4}, std::pair{32767, 32767}, std::pair{65535, 65535}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        ASSERT_TRUE(s.makeHitMask(white.c_str(), w, h));
        EXPECT_EQ(s.maskBits, (std::vector<std::uint8_t>{0xFF, 0xFF}));
        EXPECT_EQ(s.maskWidth, 8);
        EXPECT_EQ(s.maskHeight, 2);
        EXPECT_TRUE(s.chkHit(7, 1, 0, 0, 0, 0, w, h));
        EXPECT_FALSE(s.chkHit(8, 1, 0, 0, 0, 0, w, h));
        EXPECT_FALSE(s.chkHit(7, 2, 0, 0, 0, 0, w, h));
        EXPECT_FALSE(s.chkHit(w - 1, h - 1, 0, 0, 0, 0, w, h));
    }
    // A picture narrower than a byte still gives a mask of one byte a row (its
    // columns hit, the rest of the byte misses), not the plain rectangle.
    std::string narrow = gfxtest::writePicture(dir, "n.kds", 4, 2, pattern(4, 2, [](int, int) { return true; }));
    ASSERT_TRUE(s.makeHitMask(narrow.c_str(), 16, 2));
    EXPECT_EQ(s.maskBits.size(), 2u);
    EXPECT_TRUE(s.chkHit(3, 0, 0, 0, 0, 0, 16, 2));
    EXPECT_FALSE(s.chkHit(4, 0, 0, 0, 0, 0, 16, 2));

    // Width 12 from the data: one byte per row; columns 8..11 read as clear,
    // never as the next row's bits.
    std::string wide = gfxtest::writePicture(dir, "x.kds", 16, 2, pattern(16, 2, [](int, int y) { return y == 1; }));
    ASSERT_TRUE(s.makeHitMask(wide.c_str(), 12, 2));
    ASSERT_EQ(s.maskBits.size(), 2u);
    EXPECT_FALSE(s.chkHit(8, 0, 0, 0, 0, 0, 12, 2));
    EXPECT_FALSE(s.chkHit(11, 0, 0, 0, 0, 0, 12, 2));
    EXPECT_FALSE(s.chkHit(9, 1, 0, 0, 0, 0, 12, 2));
    EXPECT_TRUE(s.chkHit(7, 1, 0, 0, 0, 0, 12, 2));
}

TEST_F(SpriteTest, FailedReloadLeavesNoPicture)
{
    GSprite s(nullptr, picture.c_str());
    ASSERT_NE(s.texture, nullptr);
    EXPECT_TRUE(s.draw(0, 0, 0, 0, 16, 16));
    EXPECT_FALSE(s.reload((dir / "missing.kds").c_str()));
    EXPECT_EQ(s.texture, nullptr);
    EXPECT_FALSE(s.draw(0, 0, 0, 0, 16, 16));
    EXPECT_TRUE(s.reload(picture.c_str()));
    EXPECT_NE(s.texture, nullptr);
}

TEST_F(SpriteTest, DrawsItsSourceRectangle)
{
    auto px = pattern(16, 16, [](int x, int) { return x >= 8; });
    std::string half = gfxtest::writePicture(dir, "half.kds", 16, 16, px);
    GSprite s(nullptr, half.c_str());
    GGraphics& g = *graphics.g;
    gfxtest::clear(g, 0xFF404040);
    EXPECT_TRUE(s.draw(10, 10, 8, 0, 8, 8));
    EXPECT_EQ(g.backBuffer().pixel(10, 10), W);
    EXPECT_EQ(g.backBuffer().pixel(17, 17), W);
    EXPECT_EQ(g.backBuffer().pixel(18, 10), 0xFF404040u);
    s.drawAlpha(30, 10, 8, 0, 8, 8, 50);
    EXPECT_EQ(g.backBuffer().pixel(30, 10), 0xFF9F9F9Fu);
    s.drawColor(50, 10, 8, 0, 8, 8, 0xFF00FF00);
    EXPECT_EQ(g.backBuffer().pixel(50, 10), 0xFF00FF00u);
}

TEST_F(SpriteTest, APictureKeepsItsVisiblePartAndAMaskFromItsFileEveryColumn)
{
    // Visible in the top-left 4 x 2 only: white, the rest transparent.
    auto px = pattern(16, 4, [](int x, int y) { return x < 4 && y < 2; });
    for (std::uint32_t& p : px)
        if (p == K) p = 0x00FF00FFu;
    std::string path = gfxtest::writePicture(dir, "corner_m.kds", 16, 4, px);
    GSprite s(nullptr, path.c_str());
    ASSERT_TRUE(s.texture);
    EXPECT_EQ(s.texture->width(), 4);
    EXPECT_EQ(s.texture->height(), 2);
    GGraphics& g = *graphics.g;
    gfxtest::clear(g, 0xFF404040);
    EXPECT_TRUE(s.draw(10, 10, 0, 0, 16, 4));
    EXPECT_EQ(g.backBuffer().pixel(13, 11), W);
    EXPECT_EQ(g.backBuffer().pixel(14, 11), 0xFF404040u);
    EXPECT_EQ(g.backBuffer().pixel(13, 12), 0xFF404040u);
    // The mask is built from the whole picture: every asked column is recorded.
    ASSERT_TRUE(s.makeHitMask(path.c_str(), 16, 4));
    EXPECT_EQ(s.maskWidth, 16);
    EXPECT_EQ(s.maskHeight, 4);
    EXPECT_EQ(s.maskBits, (std::vector<std::uint8_t>{0xF0, 0, 0xF0, 0, 0, 0, 0, 0}));
}
