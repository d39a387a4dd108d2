#include "platform/Font.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/SjLiteral.h"

using plat::Font;

namespace {

unsigned code(const char* sj)
{
    auto c = static_cast<unsigned char>(sj[0]);
    return sj[1] ? (unsigned(c) << 8) | static_cast<unsigned char>(sj[1]) : c;
}

} // namespace

TEST(Font, GameFacesAreTheIpaFontsWithTheCellHeightAsked)
{
    for (const char* face : {"ＭＳ ゴシック"_sj, "ＭＳ 明朝"_sj, "@ＭＳ 明朝"_sj}) {
        for (int h : {14, 16, 25, 26, 32}) {
            auto f = Font::create(face, h, 400);
            ASSERT_TRUE(f) << Font::lastError();
            plat::TextMetrics m = f->textMetrics();
            EXPECT_EQ(m.height, m.ascent + m.descent);
            EXPECT_NEAR(m.height, h, 1) << h;
            EXPECT_GT(m.ascent, m.descent);
        }
    }
}

TEST(Font, FixedPitchAdvances)
{
    auto f = Font::create("ＭＳ ゴシック"_sj, 25, 400);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->textWidth("AB"_sj, 2), 25) << "two half-width characters fill one full-width cell";
    EXPECT_EQ(f->textWidth("漢字"_sj, 4), 50);
    EXPECT_EQ(f->textWidth("i漢"_sj, 3), 38); // 12.5 + 25, rounded
    plat::GlyphMetrics gm;
    f->glyphGray(code("W"_sj), gm, 0, nullptr);
    EXPECT_EQ(gm.cellIncX, 12);
    f->glyphGray(code("漢"_sj), gm, 0, nullptr);
    EXPECT_EQ(gm.cellIncX, 25);
}

TEST(Font, GlyphBitmapsHave65LevelsAndPaddedRows)
{
    auto f = Font::create("ＭＳ ゴシック"_sj, 16, 400);
    ASSERT_TRUE(f);
    plat::GlyphMetrics gm;
    std::size_t need = f->glyphGray(code("あ"_sj), gm, 0, nullptr);
    ASSERT_GT(need, 0u);
    std::size_t pitch = (gm.blackBoxX + 3) & ~3;
    EXPECT_EQ(need, pitch * gm.blackBoxY);
    std::vector<std::uint8_t> buf(need, 0xEE);
    EXPECT_EQ(f->glyphGray(code("あ"_sj), gm, buf.size(), buf.data()), need);
    int maxLevel = 0;
    for (std::uint8_t v : buf) maxLevel = std::max<int>(maxLevel, v);
    EXPECT_EQ(maxLevel, 64);
    EXPECT_GT(gm.originY, 0);
    EXPECT_LE(gm.originY, f->textMetrics().ascent);
    // A blank has no bitmap.
    EXPECT_EQ(f->glyphGray(code(" "_sj), gm, 0, nullptr), 0u);
}

TEST(Font, BoldIsEmboldened)
{
    auto regular = Font::create("ＭＳ ゴシック"_sj, 16, 400);
    auto bold = Font::create("ＭＳ ゴシック"_sj, 16, 700);
    ASSERT_TRUE(regular && bold);
    auto ink = [](Font& f) {
        const Font::Glyph& g = f.glyph(code("田"_sj));
        int sum = 0;
        for (std::uint8_t v : g.coverage) sum += v;
        return sum;
    };
    EXPECT_GT(ink(*bold), ink(*regular) * 11 / 10);
}

TEST(Font, VerticalFaceTurnsFullWidthCharactersAndUsesVerticalForms)
{
    auto across = Font::create("ＭＳ 明朝"_sj, 26, 400);
    auto down = Font::create("@ＭＳ 明朝"_sj, 26, 400);
    ASSERT_TRUE(across && down);
    // The long-vowel mark lies along the line in both: across the cell
    // horizontally, and after the vertical form and the quarter turn, still
    // horizontally in the canvas (it reads downwards once the canvas is turned).
    const Font::Glyph& h = across->glyph(code("一"_sj));
    const Font::Glyph& v = down->glyph(code("一"_sj));
    EXPECT_GT(h.width, h.rows * 3);
    EXPECT_GT(v.rows, v.width * 3) << "turned a quarter";
    // The ideographic full stop has its own vertical form (upper right of the
    // cell), so it is not merely the turned horizontal one (lower left).
    const Font::Glyph& stopH = across->glyph(code("。"_sj));
    const Font::Glyph& stopV = down->glyph(code("。"_sj));
    EXPECT_LT(stopH.left, 26 / 2);
    int centreX = stopV.left + stopV.width / 2;
    int centreY = down->textMetrics().ascent - stopV.top + stopV.rows / 2;
    // Vertical form: upper right; turned anticlockwise: upper left of the cell.
    EXPECT_LT(centreX, 13);
    EXPECT_LT(centreY, 13);
    // Half-width characters are not turned.
    const Font::Glyph& a = down->glyph(code("l"_sj));
    EXPECT_GT(a.rows, a.width);
}

TEST(Font, RenderLineIsHardEdgedWithCharacterSpacing)
{
    auto f = Font::create("ＭＳ ゴシック"_sj, 16, 400);
    ASSERT_TRUE(f);
    const int w = 200, h = 20;
    std::vector<std::uint8_t> normal(w * h), tight(w * h);
    f->renderLine("ＩＩＩＩ"_sj, 0, normal.data(), w, h);
    f->renderLine("ＩＩＩＩ"_sj, -1, tight.data(), w, h);
    auto rightmost = [&](const std::vector<std::uint8_t>& m) {
        int r = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                EXPECT_LE(m[y * w + x], 1);
                if (m[y * w + x]) r = std::max(r, x);
            }
        return r;
    };
    EXPECT_EQ(rightmost(normal) - rightmost(tight), 3) << "one pixel less after each of three characters";
}
