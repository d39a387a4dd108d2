/*
 * Checks two overlays painted over the game screen. For the command help, it looks up the text
 * lines by group, sub-command and kind, then samples the board drawn beneath them. For the fade,
 * it compares the overlay pixel by pixel with a reference made of many small tile draws. Both
 * drawing tests lend local textures to the shared UI context and take them back before those
 * textures are destroyed.
 */
#include "UiRig.h"
#include "app/GSceneBase.h"
#include "platform/SjLiteral.h"
#include "ui/CommandHelp.h"
#include "ui/UiContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using uitest::coord;

namespace {

// Building a std::string from null is undefined, so null becomes empty here. That makes null and
// "" compare equal, which is why the test also counts the non-null lines.
std::string str(const char* s) { return s ? s : ""; }

TEST(CommandHelp, TextsByGroupSubCommandAndKind)
{
    struct Case {
        int group, sub, kind;
        const char* first; // null: no text
        int lines;
    };
    const Case cases[] = {
        {0, 100, 7, "受けると追討相手は朝敵となり朝敵への動員効果が上がります。"_sj, 3},
        {0, 103, 0, "受けると「公認」になり、威信が上昇します。"_sj, 3},
        {0, 109, 3, "受けると１回行動が休みになります。"_sj, 2},
        {0, 112, 0, "受けると１回行動が休みになります。"_sj, 2},
        {0, 101, 0, nullptr, 0},
        {1, 0, 1, "侵攻目標国を選択してください。"_sj, 1},
        {3, 0, 9, "軍編成する国を選択してください。"_sj, 2},
        {4, 0, 11, "動員する国を選択してください。自勢力がいる国が選択できます。"_sj, 3},
        {1, 1, 0, "進軍させたい軍団のいる国を選択してください。"_sj, 1},
        {4, 1, 1, "進軍先の国を選択してください。"_sj, 3},
        {1, 0, 2, nullptr, 0},
        {2, 0, 1, nullptr, 0}, // the board without text
        {5, 1, 1, nullptr, 0},
        {1, 2, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        // Left uninitialised on purpose of the check: all three entries are read afterwards even
        // when the result is false, so the function must set unused ones to null.
        const char* lines[3];
        EXPECT_EQ(commandHelpLines(c.group, c.sub, c.kind, lines), c.first != nullptr) << c.group << "/" << c.sub;
        EXPECT_EQ(str(lines[0]), str(c.first)) << c.group << "/" << c.sub << "/" << c.kind;
        int n = 0;
        for (const char* l : lines) n += l ? 1 : 0;
        EXPECT_EQ(n, c.lines) << c.group << "/" << c.sub << "/" << c.kind;
    }
    const char* lines[3];
    commandHelpLines(1, 0, 11, lines);
    EXPECT_EQ(str(lines[2]), str("短期間に何度も動員した国は友好度が低下します(顔アイコンで表示)。"_sj));
    commandHelpLines(0, 100, 0, lines);
    EXPECT_EQ(str(lines[1]), str("ただし、半年内に追討相手と合戦しないと威信が低下します。"_sj));
}

// The 672-pixel strip is wider than the 512-pixel sheet, so it comes from two places: x 128 to 639
// from the sheet's rows 0 to 63, and x 640 to 799 from the first 160 columns of rows 64 to 127.
TEST(CommandHelp, DrawsTheBoardInTwoParts)
{
    uitest::Rig rig;
    auto board = rig.coordSheet(512, 128);
    uiContext().helpBoard = board.get();
    rig.fill(0);
    // Group 2 has no text, so nothing covers the sampled board pixels.
    GSceneBase::drawCommandHelp(2, 0, 0);
    EXPECT_EQ(rig.at(128, 64), coord(0, 0));
    EXPECT_EQ(rig.at(639, 127), coord(511, 63));
    EXPECT_EQ(rig.at(640, 64), coord(0, 64));
    EXPECT_EQ(rig.at(799, 127), coord(159, 127));
    EXPECT_EQ(rig.at(127, 64), 0u);
    EXPECT_EQ(rig.at(640, 128), 0u);
    uiContext().helpBoard = nullptr;
}

// The fade as many tile draws: the reference for the one blended rectangle.
void fadeByTiles(GGraphics& g, GTexture* tile, int count, int w, int h)
{
    // Integer division cuts the percentage down: count 59 gives 5900 / 60 = 98, and count 1 gives
    // 1.
    const int percent = count * 100 / 60;
    const GRect src{0, 0, 4, 4};
    // Tile counts round up so that the edges are covered: a width of 802 needs 201 tiles, which
    // reach 804 and overhang the target by 2.
    for (int i = 0; i < (h + 3) / 4; ++i)
        for (int j = 0; j < (w + 3) / 4; ++j) g.drawTextureAlpha(tile, float(4 * j), float(4 * i), &src, percent);
}

TEST(Fade, OneRectangleGivesThePixelsOfTheTiles)
{
    // The second size is not a multiple of the 4-pixel tile, which brings the partly overhanging
    // tiles into the comparison.
    for (auto [w, h] : {std::pair{800, 528}, std::pair{802, 530}}) {
        uiContext().clientW = w;
        uiContext().clientH = h;
        GGraphics a(nullptr, w, h, true), b(nullptr, w, h, true);
        a.create();
        b.create();
        auto tile = plat::Texture::create(4, 4, plat::PixelFormat::A8R8G8B8);
        for (int i = 0; i < 16; ++i) tile->pixels()[i] = 0xFF000000u;
        tile->updateOpaque();
        uiContext().fadeTexture = tile.get();
        // Both pictures are repainted for each count, because a fade blends into what is already
        // there and would otherwise build up.
        for (int count : {0, 1, 30, 45, 59, 60}) {
            // A picture underneath with every channel value.
            for (GGraphics* g : {&a, &b})
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        g->backBuffer().pixels()[y * w + x] = 0xFF000000u | std::uint32_t(x * 7919 + y * 104729);
            // The overlay draws through this global, while the reference is handed its target
            // directly.
            pGraphics = &a;
            GSceneBase::fadeCount = count;
            GSceneBase::drawFadeOverlay();
            fadeByTiles(b, tile.get(), count, w, h);
            bool same = true;
            // Stops at the first difference, so a mismatch is reported once and not for every
            // pixel.
            for (int i = 0; i < w * h && same; ++i) same = a.backBuffer().pixels()[i] == b.backBuffer().pixels()[i];
            EXPECT_TRUE(same) << w << "x" << h << " count " << count;
        }
        // 30 is half: 50 percent, alpha 127, so white becomes 128.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) a.backBuffer().pixels()[y * w + x] = 0xFFFFFFFFu;
        GSceneBase::fadeCount = 30;
        GSceneBase::drawFadeOverlay();
        EXPECT_EQ(a.backBuffer().pixel(w - 1, h - 1) & 0xFF, 128u);
        // Full count is 100 percent, so the grey left by the half fade turns black.
        GSceneBase::fadeCount = 60;
        GSceneBase::drawFadeOverlay();
        EXPECT_EQ(a.backBuffer().pixel(0, 0) & 0x00FFFFFF, 0u);
        // The tile and both targets end with this pass of the loop, so the globals must let go of
        // them here.
        uiContext().fadeTexture = nullptr;
        GSceneBase::fadeCount = 0;
        pGraphics = nullptr;
        uiContext().clientW = 800;
        uiContext().clientH = 528;
    }
}

} // namespace
