// The shared drawing helpers without a root: digit-sheet numbers, the map
// dialog and its frame, the margin pattern and the start background, drawn
// from coordinate sheets so every pixel tells which part was drawn there.
#include <gtest/gtest.h>

#include <string>

#include "UiRig.h"
#include "app/GSceneBase.h"
#include "gfx/GGraphics.h"
#include "gfx/GSprite.h"
#include "platform/Texture.h"
#include "ui/DrawHelpers.h"
#include "ui/UiContext.h"

using uitest::coord;

namespace {

// Read as a sheet position in the way cells unpacks pixels, this is column 0x123 and row 0x456,
// which is 1110. The sheets used here are at most 1024 rows high, so no drawn sheet pixel can be
// taken for background.
constexpr std::uint32_t kBlank = 0xFF123456;

// The client size, the helper pictures and titlePicture are globals that outlive a test, so
// TearDown puts them back. Tests that swap pGraphics restore it themselves.
class DrawHelpersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pGame = nullptr;
        setClient(800, 528, false);
        rig.fill(kBlank);
    }
    void TearDown() override
    {
        // The registered pictures are raw pointers to sheets local to a test body, which are gone
        // by now. Without this the next test could draw from a destroyed sprite.
        clearDrawHelperPictures();
        setClient(800, 528, false);
        GSceneBase::titlePicture = nullptr;
    }
    // This changes only the size the helpers read, not the surface they draw on. A test that needs
    // a larger surface makes its own GGraphics.
    static void setClient(int w, int h, bool changed)
    {
        uiContext().clientW = w;
        uiContext().clientH = h;
        uiContext().sizeChanged = changed;
    }
    // What a row of digit cells shows: the digit of each cell, or a space
    // for a cell left blank; '?' for a cell from another row or place.
    std::string cells(int style, int x, int y, int count)
    {
        // One pixel is read per cell, its top left. Bits 12 to 23 hold the sheet column and bits 0
        // to 11 the row, so a pixel from column 3 * st.w in row st.srcY reads as '3'.
        NumberStyleData st{};
        EXPECT_TRUE(getNumberStyle(style, st));
        std::string out;
        for (int i = 0; i < count; ++i) {
            const std::uint32_t p = rig.at(x + i * st.w, y);
            if (p == kBlank) {
                out += ' ';
                continue;
            }
            const int sx = int(p >> 12 & 0xFFF), sy = int(p & 0xFFF);
            const bool cellStart = sx % st.w == 0 && sx / st.w <= 9 && sy == st.srcY;
            out += cellStart ? char('0' + sx / st.w) : '?';
        }
        // Nothing is drawn past the last cell.
        if (rig.at(x + count * st.w, y) != kBlank) out += '+';
        return out;
    }

    uitest::Rig rig;
};

TEST_F(DrawHelpersTest, DrawNumberCases)
{
    auto sheet = rig.coordSheet(512, 512);
    setDrawHelperPicture("GRP\\numberParts.kds", sheet.get());
    struct Case {
        int style, value, digits;
        bool zeroFill;
        const char* shows;
    };
    // The value is right-aligned and keeps its lowest digits: 1234 in three places leaves 234. A
    // negative value draws no digits even with zero fill. Twelve places need place values up to
    // 10^11, which do not fit in a 32-bit int.
    const Case cases[] = {
        {0, 7, 3, false, "  7"},
        {0, 7, 3, true, "007"},
        {7, 1234, 3, false, "234"},
        {7, 1000, 3, false, "000"}, // cut to its last digits: zero-filled
        {7, 999, 3, false, "999"},
        {5, 0, 3, false, "  0"},
        {5, 0, 1, false, "0"},
        {5, 105, 4, false, " 105"},
        {11, 42, 1, false, "2"},
        {1, 1234567890, 10, false, "1234567890"},
        {2, 2147483647, 12, false, "  2147483647"},
        {3, 42, 12, true, "000000000042"},
        {4, 2147483647, 9, false, "147483647"},
        {9, 1000000000, 9, false, "000000000"},
        {0, -1, 3, true, "   "},
        {0, 5, 0, true, ""},
        {0, 5, -2, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " in " + std::to_string(c.digits) + " digits, style " +
                     std::to_string(c.style));
        rig.fill(kBlank);
        GSceneBase::drawNumber(c.style, 8, 300, c.value, c.digits, c.zeroFill);
        // A negative count would make the check past the last cell look to the left of x, so it is
        // raised to 0.
        EXPECT_EQ(cells(c.style, 8, 300, std::max(c.digits, 0)), c.shows);
    }
    // A style outside the twelve draws nothing.
    for (int style : {-1, 12}) {
        rig.fill(kBlank);
        // Zero fill would put a digit in each of the three places for a valid style, so a wrongly
        // accepted style would show at the first pixel.
        GSceneBase::drawNumber(style, 8, 300, 5, 3, true);
        EXPECT_EQ(rig.at(8 + 48, 300), kBlank);
        EXPECT_EQ(rig.at(8, 300), kBlank);
    }
}

TEST_F(DrawHelpersTest, DigitStylesCoverTheSheetRows)
{
    // Every style's ten digits lie on the 512 x 512 sheet, one row each, rows
    // not overlapping.
    int bottom = 0;
    // The styles must be in order of their sheet row: each one starts at or below the bottom of
    // the one before, which rules out overlaps.
    for (int s = 0; s < GSceneBase::kNumberStyleNum; ++s) {
        NumberStyleData st{};
        ASSERT_TRUE(getNumberStyle(s, st));
        EXPECT_LE(10 * st.w, 512) << s;
        EXPECT_GE(st.srcY, bottom) << s;
        bottom = st.srcY + st.h;
    }
    EXPECT_LE(bottom, 512);
}

TEST_F(DrawHelpersTest, DrawNumber2BesideOrBelow)
{
    auto sheet = rig.coordSheet(512, 512);
    setDrawHelperPicture("GRP\\numberParts.kds", sheet.get());
    NumberStyleData st{};
    ASSERT_TRUE(getNumberStyle(1, st));
    // 5 beside: no tens digit, the units one cell to the right.
    GSceneBase::drawNumber2(1, 100, 100, 5, true);
    EXPECT_EQ(rig.at(100, 100), kBlank);
    // A digit's source column is the digit times the cell width, so 5 comes from 5 * st.w. The
    // skipped tens digit still takes up its cell.
    EXPECT_EQ(rig.at(100 + st.w, 100), coord(5 * st.w, st.srcY));
    // 5 below: the units under the empty tens place.
    rig.fill(kBlank);
    GSceneBase::drawNumber2(1, 100, 100, 5, false);
    EXPECT_EQ(rig.at(100, 100), kBlank);
    EXPECT_EQ(rig.at(100, 100 + st.h), coord(5 * st.w, st.srcY));
    // 42 beside: both digits.
    rig.fill(kBlank);
    GSceneBase::drawNumber2(1, 100, 100, 42, true);
    EXPECT_EQ(rig.at(100, 100), coord(4 * st.w, st.srcY));
    EXPECT_EQ(rig.at(100 + st.w, 100), coord(2 * st.w, st.srcY));
    // Outside 0..99, or a style past 4: nothing.
    for (auto [style, v] : {std::pair{1, 100}, {1, -1}, {5, 42}, {-1, 42}}) {
        rig.fill(kBlank);
        GSceneBase::drawNumber2(style, 100, 100, v, true);
        EXPECT_EQ(rig.at(100, 100), kBlank) << style << " " << v;
        // These offsets are fixed because st holds the cell size of style 1 only, and two of the
        // cases use other styles.
        EXPECT_EQ(rig.at(100 + 12, 100), kBlank) << style << " " << v;
        EXPECT_EQ(rig.at(100 + 32, 100), kBlank) << style << " " << v;
    }
}

TEST_F(DrawHelpersTest, DialogPositionAndFrame)
{
    EXPECT_EQ(GSceneBase::getDialogWidth(), 768);
    EXPECT_EQ(GSceneBase::getDialogHeight(), 512);
    // The position is half the space left by the 768 x 512 dialog, rounded down: (800 - 768) / 2 =
    // 16 and (528 - 512) / 2 = 8. The odd size 801 x 529 leaves 33 and 17, which give the same 16
    // and 8.
    const struct {
        int w, h, x, y;
    } sizes[] = {{800, 528, 16, 8}, {1024, 768, 128, 128}, {801, 529, 16, 8}, {1888, 1024, 560, 256}};
    for (const auto& s : sizes) {
        setClient(s.w, s.h, true);
        GSceneBase::calcDialogPos();
        EXPECT_EQ(GSceneBase::dialogX, s.x) << s.w << "x" << s.h;
        EXPECT_EQ(GSceneBase::dialogY, s.y) << s.w << "x" << s.h;
    }

    // The nine-slice frame: first and last tile of each piece.
    auto sheet = rig.coordSheet(512, 64);
    setDrawHelperPicture("GRP\\DialogWin.kds", sheet.get());
    const int x = 16, y = 8;
    GSceneBase::drawDialogFrame(x, y);
    // Offsets in the dialog with the sheet position expected there. The top edge is a 32-pixel
    // corner, ten 32-pixel tiles, a 64-pixel centre piece, ten more tiles and a corner. Offset 351
    // is the last pixel of the tenth tile, 32 + 9 * 32 + 31, so it shows source column 32 + 31 =
    // 63.
    const struct {
        int dx, dy, srcX, srcY;
    } pixels[] = {
        {0, 0, 0, 0},       {32, 0, 32, 0},    {351, 31, 63, 31},   {352, 0, 64, 0},    {415, 31, 127, 31},
        {416, 0, 32, 0},    {735, 0, 63, 0},   {736, 0, 128, 0},    {767, 31, 159, 31}, {0, 32, 160, 0},
        {31, 479, 191, 31}, {32, 32, 192, 0},  {735, 479, 223, 31}, {736, 32, 224, 0},  {767, 479, 255, 31},
        {0, 480, 256, 0},   {32, 480, 288, 0}, {352, 480, 320, 0},  {416, 480, 288, 0}, {767, 511, 415, 31},
    };
    for (const auto& p : pixels) EXPECT_EQ(rig.at(x + p.dx, y + p.dy), coord(p.srcX, p.srcY)) << p.dx << "," << p.dy;
    EXPECT_EQ(rig.at(x + 768, y), kBlank);
    EXPECT_EQ(rig.at(x, y + 512), kBlank);

    // Then the overview map's two background halves over it.
    auto left = rig.coordSheet(512, 512), right = rig.coordSheet(256, 512);
    // The halves are 512 and 256 wide, together the full 768, and they cover the frame, so they
    // have to be drawn after it. The first call above had no plates registered and showed the
    // frame alone.
    setDrawHelperPicture("MAP\\WIDE\\BgAllMapPlate00.kds", left.get());
    setDrawHelperPicture("MAP\\WIDE\\BgAllMapPlate01.kds", right.get());
    GSceneBase::drawDialogFrame(x, y);
    EXPECT_EQ(rig.at(x + 511, y + 511), coord(511, 511));
    EXPECT_EQ(rig.at(x + 512, y), coord(0, 0));
    EXPECT_EQ(rig.at(x + 767, y + 511), coord(255, 511));
}

TEST_F(DrawHelpersTest, MarginPatternOnlyAfterTheSizeChanged)
{
    GGraphics big{nullptr, 802, 530, true};
    // The helper draws through this global. It must point back at the rig before big goes out of
    // scope, and TearDown does not do that.
    pGraphics = &big;
    auto& bb = big.backBuffer();
    auto fill = [&] {
        for (int i = 0; i < bb.width() * bb.height(); ++i) bb.pixels()[i] = kBlank;
    };
    auto emblem = rig.coordSheet(256, 256);
    // The sheet was made by the rig, so its own graphics pointer has to follow to the new surface
    // too.
    emblem->graphics = &big;

    fill();
    setClient(802, 530, false);
    GSceneBase::drawMarginPattern(emblem.get());
    EXPECT_EQ(bb.pixel(0, 0), kBlank);
    EXPECT_EQ(bb.pixel(801, 529), kBlank);

    // A client of 802 x 530 takes 4 x 3 tiles from the top-left corner.
    setClient(802, 530, true);
    GSceneBase::drawMarginPattern(emblem.get());
    EXPECT_EQ(bb.pixel(0, 0), coord(0, 0));
    EXPECT_EQ(bb.pixel(255, 255), coord(255, 255));
    EXPECT_EQ(bb.pixel(256, 256), coord(0, 0));
    // The last tile starts at (768, 512) and is cut off by the surface edge, so the corner pixel
    // shows sheet position (33, 17).
    EXPECT_EQ(bb.pixel(801, 529), coord(801 - 768, 529 - 512));

    fill();
    // The size still counts as changed here, so only the missing picture keeps the surface blank.
    GSceneBase::drawMarginPattern(nullptr);
    EXPECT_EQ(bb.pixel(0, 0), kBlank);
    pGraphics = &rig.graphics;
}

TEST_F(DrawHelpersTest, StartBackCentresTheTitleOnTheMarginPattern)
{
    GGraphics big{nullptr, 1024, 768, true};
    pGraphics = &big;
    auto title = rig.coordSheet(1024, 1024);
    title->graphics = &big;
    auto emblem = std::make_unique<GSprite>(nullptr, "");
    emblem->graphics = &big;
    // One flat colour for the margin tile, so the edge of the title shows wherever the pixel
    // changes from it to a coordinate.
    auto tex = plat::Texture::create(256, 256, plat::PixelFormat::A8R8G8B8);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) tex->row(y)[x] = 0xFF00C000;
    tex->updateOpaque();
    emblem->texture = tex.release();
    GSceneBase::titlePicture = title.get();
    setDrawHelperPicture("GRP\\geneEmblem.kds", emblem.get());

    // The margin is drawn only with the changed flag set. The title takes 800 x 528 pixels of its
    // larger sheet and starts at ((1024 - 800) / 2, (768 - 528) / 2) = (112, 120), so its last
    // pixel is (911, 647).
    setClient(1024, 768, true);
    GSceneBase::drawStartBack();
    const auto& bb = big.backBuffer();
    EXPECT_EQ(bb.pixel(0, 0), 0xFF00C000u);
    EXPECT_EQ(bb.pixel(111, 119), 0xFF00C000u);
    EXPECT_EQ(bb.pixel(112, 120), coord(0, 0));
    EXPECT_EQ(bb.pixel(911, 647), coord(799, 527));
    EXPECT_EQ(bb.pixel(912, 648), 0xFF00C000u);
    EXPECT_EQ(bb.pixel(1023, 767), 0xFF00C000u);
    GSceneBase::titlePicture = nullptr;
    pGraphics = &rig.graphics;
}

} // namespace
