// Whole pictures of text and sprites compared with stored PNGs.
// KADREL_UPDATE_GOLDEN=1 rewrites them; a mismatch writes "<name>.actual.png"
// beside the stored picture.
#include <gtest/gtest.h>

#include <cmath>

#include "gfx/GSprite.h"
#include "gfx/GTextCanvas.h"
#include "gfx/GfxTestUtil.h"
#include "harness/Golden.h"
#include "platform/Font.h"
#include "platform/SjLiteral.h"

namespace {

// Draws fixed scenes on a headless GGraphics and passes the finished back buffer to the golden
// comparison. One test covers text sizes and alignments, one sprites, lines and translucent fills,
// and one text canvases. Each test clears the whole buffer before drawing, so the picture depends
// only on its own calls. The sprite test takes its source picture from sheet(), written to a
// temporary folder and loaded back through GSprite.
void expectGolden(const std::string& name, const plat::BackBuffer& bb)
{
    testenv::expectGoldenScreen(KADREL_TEST_DATA, name, bb);
}

// A 64 x 64 sheet: an opaque gradient on the left half, a soft-edged disc
// on a transparent right half.
std::vector<std::uint32_t> sheet()
{
    std::vector<std::uint32_t> px(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint32_t p;
            if (x < 32) {
                // Red reaches 31 * 8 = 248 and green 63 * 4 = 252, so neither spills into the next
                // channel.
                p = 0xFF000000u | (std::uint32_t(x * 8) << 16) | (std::uint32_t(y * 4) << 8) | 0x40u;
            } else {
                double d = std::hypot(x - 47.5, y - 31.5);
                // Alpha is 0.6 inside radius 8 (stored as 153), 1 from there to 13, then falls to
                // 0 at 14; a distance of 13.5 gives 0.5, stored as 128.
                double a = std::clamp(14.0 - d, 0.0, 1.0) * (d < 8 ? 0.6 : 1.0);
                p = (std::uint32_t(a * 255 + 0.5) << 24) | 0x00F0C020u;
            }
            px[y * 64 + x] = p;
        }
    return px;
}

} // namespace

TEST(Golden, TextInTheGameFonts)
{
    auto g = gfxtest::headlessGraphics(480, 200);
    ASSERT_TRUE(g);
    gfxtest::clear(*g, 0xFF202838);
    g->drawText(8, 8, "カドレル綺譚 Ver1.20"_sj, GTEXT_LEFT, 32, 255, 255, 255);
    g->drawText(8, 48, "ゲームを終了します。"_sj, GTEXT_LEFT, 25, 253, 198, 137);
    g->drawText(8, 80, "よろしいですか？"_sj, GTEXT_CENTER, 25, 253, 198, 137);
    g->drawText(8, 112, "侵攻目標国を選択してください。"_sj, GTEXT_LEFT, 16, 250, 200, 160);
    g->drawText(8, 136, "源鷹丸 武威 統率 機略 123"_sj, GTEXT_RIGHT, 14, 200, 255, 200);
    g->drawText(8, 156, "20px: 32 font"_sj, GTEXT_LEFT, 20, 160, 200, 255);
    expectGolden("text", g->backBuffer());
}

TEST(Golden, SpritesLinesAndFade)
{
    testutil::TempDir dir;
    gfxtest::PublishedGraphics pg;
    GGraphics& g = *pg.g;
    // Must come before the clear, which fills the back buffer's current size.
    g.resize(256, 160);
    std::string path = gfxtest::writePicture(dir, "sheet.kds", 64, 64, sheet());
    GSprite s(nullptr, path.c_str());
    ASSERT_NE(s.texture, nullptr);
    gfxtest::clear(g, 0xFF305030);
    // Stripes 8 pixels wide, so blended and transparent sprite pixels show what lies behind them.
    for (int x = 0; x < 256; x += 16) g.fillRect(x, 0, x + 8, 160, 0xFF406040);
    g.beginScene();
    g.beginSprite();
    s.draw(4, 4, 0, 0, 64, 64);
    s.drawAlpha(72, 4, 0, 0, 64, 64, 50);
    s.drawColor(140, 4, 0, 0, 64, 64, 0xFF80FFFF);
    s.draw(190, 4, 32, 0, 32, 64);
    g.drawTextureRotate(s.texture, 72, 80, nullptr, 90);
    g.drawTextureRotate(s.texture, 120, 90, nullptr, 30);
    g.endSprite();
    for (int i = 0; i < 4; ++i) g.drawLine(190.0f, 80.0f + 18 * i, 250.0f, 90.0f + 18 * i, i, 0xFFFFE080);
    // Drawn last at about half opacity, so it also darkens the end of the lowest line, which
    // reaches y = 144.
    g.fillRect(0, 140, 256, 160, 0x80000000);
    g.endScene();
    expectGolden("sprites", g.backBuffer());
}

TEST(Golden, TextCanvasGlyphAndLineRenderers)
{
    gfxtest::PublishedGraphics pg;
    GGraphics& g = *pg.g;
    g.resize(320, 240);
    auto vertical = plat::Font::create("@ＭＳ 明朝"_sj, 26, 600);
    auto small = plat::Font::create("@ＭＳ 明朝"_sj, 16, 700);
    auto gothic = plat::Font::create("ＭＳ ゴシック"_sj, 16, 600);
    ASSERT_TRUE(vertical && small && gothic);
    GTextCanvas canvas(nullptr, 512, 512);
    canvas.drawGlyphText("元暦二年、平家は壇ノ浦に滅ぶ。"_sj, vertical.get(), 0xFF361D0B, 0, 0, 512, 32, false, 32);
    // The GDI colour has red in its low byte: 0x000B1D36 is the same ink as 0xFF361D0B above.
    canvas.drawGdiText("「都」を目指せ－１１８５年"_sj, small.get(), 0x000B1D36, 0, 40, 512, 60, false);
    canvas.drawGdiText("セーブ 001  1185/03"_sj, gothic.get(), 0x000B1D36, 0, 80, 512, 100, true);
    gfxtest::clear(g, 0xFFE8DCC0);
    GRect line0{0, 0, 512, 32}, line1{0, 40, 512, 60}, line2{0, 80, 512, 100};
    // Turned by 90 degrees, a strip runs downwards and its height extends left of x: this one
    // covers columns 28 to 59, the next 80 to 99.
    canvas.draw(60, 4, &line0, 90);
    canvas.draw(100, 4, &line1, 90);
    canvas.draw(110, 200, &line2, 0);
    expectGolden("canvas", g.backBuffer());
}
