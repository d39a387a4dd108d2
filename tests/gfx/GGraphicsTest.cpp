/*
 * Draws through the graphics object into a back buffer without a window and checks the result
 * pixel by pixel. A test typically clears the buffer, draws a small white texture, a line or text,
 * then reads single pixels or the bounding box of everything that differs from the background.
 * Other tests cover texture creation and loading, resizing, a real window where a video driver
 * exists, and startup without the needed font. Textures handed out through a raw pointer belong to
 * the caller, who releases them or wraps them in a smart pointer.
 */
#include "gfx/GGraphics.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <utility>

#include "gfx/GfxTestUtil.h"
#include "platform/Font.h"
#include "platform/SjLiteral.h"
#include "platform/Window.h"

using gfxtest::clear;

namespace {

std::unique_ptr<GTexture> whiteTexture(int w, int h)
{
    auto t = GTexture::create(w, h, GFMT_A8R8G8B8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->row(y)[x] = 0xFFFFFFFFu;
    // The rows were written directly, without lock and unlock, so the opaque flag has to be
    // brought up to date by hand.
    t->updateOpaque();
    return t;
}

// The smallest rectangle holding every pixel that differs from the background.
GRect inkBox(plat::BackBuffer& bb, std::uint32_t background)
{
    // Starts inside out, so the first differing pixel sets all four sides. Right and bottom are
    // exclusive: a lone pixel at (5, 5) gives 5..6. With no ink at all, right stays -1, which the
    // far-position test relies on.
    GRect r{1 << 20, 1 << 20, -1, -1};
    for (int y = 0; y < bb.height(); ++y)
        for (int x = 0; x < bb.width(); ++x)
            if (bb.pixel(x, y) != background) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                r.right = std::max(r.right, x + 1);
                r.bottom = std::max(r.bottom, y + 1);
            }
    return r;
}

} // namespace

TEST(GGraphics, CreatesHeadlessWithFiveFontsAndTheClientSize)
{
    GGraphics g(nullptr, 800, 528, true);
    ASSERT_EQ(g.create(), 0) << g.errorText();
    EXPECT_EQ(g.backWidth(), 800);
    EXPECT_EQ(g.backHeight(), 528);
    // Indexes 0 and 4 are both 16 pixels high; only the bold flag, set from index 3 on, tells them
    // apart.
    const int heights[] = {16, 25, 32, 14, 16};
    for (int i = 0; i < GGraphics::FONT_COUNT; ++i) {
        ASSERT_NE(g.font(i), nullptr);
        EXPECT_EQ(g.font(i)->height(), heights[i]);
        EXPECT_EQ(g.font(i)->bold(), i >= 3);
    }
    EXPECT_TRUE(g.getWindowed());
    // The frame pattern runs headless; presenting without a window does nothing.
    g.beginScene();
    g.setRenderStates();
    g.beginSprite();
    g.endSprite();
    g.endScene();
    g.present();
}

// White over black leaves the alpha value itself in the colour channels, so the expected pixels
// show the rounding: 50 gives 127.5, cut to 127 (7F), and 98 gives 249.9, cut to 249 (F9). Zero
// percent changes no pixel but still counts as a successful draw.
TEST(GGraphics, AlphaPercentGivesPercentTimes255Over100)
{
    auto g = gfxtest::headlessGraphics(16, 16);
    ASSERT_TRUE(g);
    auto tex = whiteTexture(4, 4);
    GRect src{0, 0, 4, 4};
    struct Case {
        int percent;
        std::uint32_t want;
    } cases[] = {{50, 0xFF7F7F7F}, {100, 0xFFFFFFFF}, {0, 0xFF000000}, {98, 0xFFF9F9F9}};
    for (const Case& c : cases) {
        clear(*g);
        EXPECT_TRUE(g->drawTextureAlpha(tex.get(), 0, 0, &src, c.percent));
        EXPECT_EQ(g->backBuffer().pixel(1, 1), c.want) << c.percent;
    }
    // Colour modulation takes the given colour's channels.
    clear(*g);
    // Modulating white returns the other factor unchanged, so the given colour must come out
    // exactly.
    g->drawTextureColor(tex.get(), 0, 0, &src, 0xFF336699);
    EXPECT_EQ(g->backBuffer().pixel(0, 0), 0xFF336699u);
    // A missing texture draws nothing and says so.
    EXPECT_FALSE(g->drawTexture(nullptr, 0, 0, &src));
    EXPECT_FALSE(g->drawTextureRotate(nullptr, 0, 0, &src, 90));
}

// The texture's top left corner is the pivot. With y pointing down, a turn by 90 degrees sends the
// 64-pixel width downwards and the 16-pixel height to the left, so the ink covers x 184..200 and y
// 100..164.
TEST(GGraphics, RotateBy90LiesLeftOfAndBelowThePoint)
{
    auto g = gfxtest::headlessGraphics(400, 300);
    ASSERT_TRUE(g);
    clear(*g);
    auto tex = whiteTexture(64, 16);
    GRect src{0, 0, 64, 16};
    EXPECT_TRUE(g->drawTextureRotate(tex.get(), 200, 100, &src, 90.0f));
    GRect ink = inkBox(g->backBuffer(), 0xFF000000u);
    EXPECT_EQ(ink.left, 200 - 16);
    EXPECT_EQ(ink.right, 200);
    EXPECT_EQ(ink.top, 100);
    EXPECT_EQ(ink.bottom, 100 + 64);
    // Angle 0 is a plain draw at the point.
    clear(*g);
    g->drawTextureRotate(tex.get(), 10, 20, &src, 0.0f);
    ink = inkBox(g->backBuffer(), 0xFF000000u);
    EXPECT_EQ(ink.left, 10);
    EXPECT_EQ(ink.top, 20);
    EXPECT_EQ(ink.right, 74);
}

TEST(GGraphics, MagentaStaysVisibleUnlessItIsTheTransparentKey)
{
    testutil::TempDir dir;
    auto g = gfxtest::headlessGraphics(8, 8);
    ASSERT_TRUE(g);
    // Both pixels have the same magenta channels and differ only in alpha, FF against 00, so it is
    // alpha that decides which one is drawn.
    std::string path = gfxtest::writePicture(dir, "key.png", 2, 1, {0xFFFF00FF, 0x00FF00FF});
    GTexture* tex = nullptr;
    ASSERT_TRUE(g->loadTexture(path.c_str(), &tex));
    // The loader hands over a raw pointer, and from here on this owner deletes it.
    std::unique_ptr<GTexture> own(tex);
    // A background that is neither black nor magenta shows that the second pixel was skipped and
    // not painted in some other colour.
    clear(*g, 0xFF203040);
    GRect src{0, 0, 2, 1};
    g->drawTexture(tex, 0, 0, &src);
    EXPECT_EQ(g->backBuffer().pixel(0, 0), 0xFFFF00FFu);
    EXPECT_EQ(g->backBuffer().pixel(1, 0), 0xFF203040u);

    // A missing or corrupt file leaves the out texture as it was.
    GTexture* keep = own.get();
    EXPECT_FALSE(g->loadTexture((dir / "missing.png").c_str(), &keep));
    // The file begins with a valid PNG signature, so a check of the signature alone would accept
    // it; the failure has to come from reading the rest.
    testutil::writeText(dir / "bad.kds", "\x89PNG\r\n\x1a\n truncated");
    EXPECT_FALSE(g->loadTexture((dir / "bad.kds").c_str(), &keep));
    EXPECT_EQ(keep, own.get());
}

// The fourth argument group's index is not a width: 0, 1, 2 and 3 stand for 1, 2, 3 and 5 pixels.
// Row 30 lies well inside the line, away from its ends.
TEST(GGraphics, LineIndexesDrawTheirWidths)
{
    auto g = gfxtest::headlessGraphics(64, 64);
    ASSERT_TRUE(g);
    const int widths[] = {1, 2, 3, 5};
    for (int i = 0; i < 4; ++i) {
        clear(*g);
        g->drawLine(32, 4, 32, 60, i, 0xFFFFFFFF);
        int full = 0, ink = 0;
        for (int x = 0; x < 64; ++x) {
            std::uint32_t p = g->backBuffer().pixel(x, 30);
            full += p == 0xFFFFFFFFu;
            // Sums the blue channel, so a half-covered pixel adds about half a pixel of width
            // after the division by 255.
            ink += p & 0xFF;
        }
        EXPECT_NEAR(ink / 255.0, widths[i], 0.05) << i;
        // An odd width fits whole pixels around the line's centre and must be fully white. An even
        // one may spread its edges over partly covered pixels, so only its total is checked.
        if (widths[i] % 2) {
            EXPECT_EQ(full, widths[i]) << i;
        }
    }
}

TEST(GGraphics, TextBoxIsByteLengthTimesHalfTheSize)
{
    // The size is halved as an integer before multiplying: 25 / 2 is 12, and four bytes give 48,
    // not 50. The right side is therefore 148.
    GRect box = GGraphics::textBox(100, 50, "ABCD", 25);
    EXPECT_EQ(box.left, 100);
    EXPECT_EQ(box.right, 148);
    EXPECT_EQ(box.top, 50);
    EXPECT_EQ(box.bottom, 75);
    GRect box20 = GGraphics::textBox(0, 0, "ABCD", 20);
    EXPECT_EQ(box20.right, 40);
    EXPECT_EQ(box20.bottom, 20);
    struct Case {
        int size;
        GGraphics::FontIndex font;
    } cases[] = {{16, GGraphics::FONT_16_BOLD}, {14, GGraphics::FONT_14_BOLD}, {25, GGraphics::FONT_25},
                 {20, GGraphics::FONT_32},      {32, GGraphics::FONT_32},      {0, GGraphics::FONT_32}};
    // 16 picks the bold font, not the regular one of the same height, and sizes without a font of
    // their own, here 20 and 0, fall back to the 32-pixel one.
    for (const Case& c : cases) EXPECT_EQ(GGraphics::fontIndexForSize(c.size), c.font) << c.size;
}

TEST(GGraphics, TextIsAlignedInItsBox)
{
    auto g = gfxtest::headlessGraphics(400, 200);
    ASSERT_TRUE(g);
    // "ＩＩ" is four bytes: at 25 its box is 100..148; the text is 50 wide.
    const char* text = "ＩＩ"_sj;
    const std::uint32_t bg = 0xFF000000u;
    // The text is 2 pixels wider than its box and is neither clipped nor pushed back inside.
    // Centring starts it at 100 + (48 - 50) / 2 = 99, right alignment at 148 - 50 = 98.
    struct Case {
        int align, left, right;
    } cases[] = {{GTEXT_LEFT, 100, 150}, {GTEXT_CENTER, 99, 149}, {GTEXT_RIGHT, 98, 148}};
    for (const Case& c : cases) {
        clear(*g, bg);
        g->drawText(100, 50, text, c.align, 25, 255, 255, 255);
        GRect ink = inkBox(g->backBuffer(), bg);
        // Each "Ｉ" is a centred bar in its 25-pixel cell.
        EXPECT_GE(ink.left, c.left) << c.align;
        EXPECT_LE(ink.right, c.right) << c.align;
        EXPECT_NEAR((ink.left + ink.right) / 2.0, (c.left + c.right) / 2.0, 1.5) << c.align;
        EXPECT_GE(ink.top, 50);
        EXPECT_LE(ink.bottom, 75);
    }
    // Size 20 takes the 32-pixel font: its glyphs are taller than 20 pixels.
    clear(*g, bg);
    g->drawText(10, 10, "ＩＩ"_sj, GTEXT_LEFT, 20, 255, 255, 255);
    GRect ink = inkBox(g->backBuffer(), bg);
    EXPECT_GT(ink.bottom - ink.top, 20);
    // The colour is opaque in the given bytes.
    clear(*g, bg);
    g->drawText(10, 10, "■"_sj, GTEXT_LEFT, 32, 10, 20, 30);
    // The glyph's 32-pixel cell starts at 10, so (26, 26) is its middle, well inside the solid
    // square. The bytes 10, 20, 30 are 0A, 14, 1E.
    EXPECT_EQ(g->backBuffer().pixel(26, 26), 0xFF0A141Eu);
}

TEST(GGraphics, ResizeLeavesTheBackBufferAtTheNewSize)
{
    auto g = gfxtest::headlessGraphics();
    ASSERT_TRUE(g);
    clear(*g, 0xFF112233);
    g->onLostDevice();
    g->resetDevice();
    EXPECT_EQ(g->resize(1000, 700), 0);
    EXPECT_EQ(g->backWidth(), 1000);
    EXPECT_EQ(g->backHeight(), 700);
    // The picture from before the resize is kept, through the lost-device calls as well as the
    // growth.
    EXPECT_EQ(g->backBuffer().pixel(799, 527), 0xFF112233u);
    // Drawing works at the new size, up to its far corner.
    auto tex = whiteTexture(4, 4);
    GRect src{0, 0, 4, 4};
    // 996 + 4 and 696 + 4 end exactly at 1000 and 700, so the texture's last pixel is the buffer's
    // last pixel.
    g->drawTexture(tex.get(), 996, 696, &src);
    EXPECT_EQ(g->backBuffer().pixel(999, 699), 0xFFFFFFFFu);
    g->drawText(900, 680, "end"_sj, GTEXT_LEFT, 16, 255, 255, 255);
    // A maximised window larger than the limit keeps the buffer within it.
    g->resize(2560, 1440);
    EXPECT_EQ(g->backWidth(), GGraphics::maxBackWidth);
    EXPECT_EQ(g->backHeight(), GGraphics::maxBackHeight);
    // An empty size is refused with a nonzero code, and the previous buffer stays in use.
    EXPECT_NE(g->resize(0, 0), 0);
    EXPECT_EQ(g->backWidth(), GGraphics::maxBackWidth);
}

TEST(GGraphics, CreateTextureRoundsToPowersOfTwoAndStartsEmpty)
{
    auto g = gfxtest::headlessGraphics(8, 8);
    ASSERT_TRUE(g);
    GTexture* tex = nullptr;
    ASSERT_TRUE(g->createTexture(4, 4, &tex, GFMT_A8R8G8B8));
    int pitch = 0;
    std::uint32_t* px = tex->lock(pitch);
    // The pitch is in bytes: four pixels of four bytes, with no padding, which lets the loop below
    // run over all 16 pixels in one go.
    EXPECT_EQ(pitch, 16);
    EXPECT_EQ(px[15], 0u);
    for (int i = 0; i < 16; ++i) px[i] = 0xFF000000u;
    EXPECT_TRUE(tex->unlock());
    // The texture started fully transparent; unlocking has to look at the new pixels for this to
    // become true.
    EXPECT_TRUE(tex->opaque());
    // Takes the pointer by reference and nulls it, so the variable can be used for the next
    // texture.
    GGraphics::releaseTexture(tex);
    EXPECT_EQ(tex, nullptr);
    // Each side is rounded up separately, 300 to 512 and 5 to 8.
    ASSERT_TRUE(g->createTexture(300, 5, &tex, GFMT_X8R8G8B8));
    EXPECT_EQ(tex->width(), 512);
    EXPECT_EQ(tex->height(), 8);
    GGraphics::releaseTexture(tex);
    EXPECT_FALSE(g->createTexture(0, 4, &tex));
}

TEST(GGraphics, PresentsIntoAWindowOnTheDummyDriver)
{
    // Declared before the graphics object that holds its raw pointer, so the window is destroyed
    // after it.
    auto win = plat::Window::create("kadrel"_sj, 0, 0, 640, 400);
    if (!win) GTEST_SKIP() << "no video driver";
    GGraphics g(win.get(), 640, 400, true);
    ASSERT_EQ(g.create(), 0) << g.errorText();
    EXPECT_EQ(g.backWidth(), 640);
    EXPECT_EQ(g.backHeight(), 400);
    for (int frame = 0; frame < 3; ++frame) {
        g.beginScene();
        g.fillRect(0, 0, 640, 400, 0xFF000000u | (frame * 40));
        g.drawText(10, 10, "表示"_sj, GTEXT_LEFT, 25, 255, 255, 255);
        g.endScene();
        g.present();
    }
    // A size change: the window's new client size becomes the back buffer's.
    win->setClientSize(720, 450);
    // The device is given up and reset before the buffer takes the new size, and only then is a
    // frame presented again.
    g.onLostDevice();
    g.resetDevice();
    EXPECT_EQ(g.resize(720, 450), 0);
    EXPECT_EQ(g.backWidth(), 720);
    g.present();
    EXPECT_GT(g.presentScale(), 0.0f);
}

TEST(GGraphicsDeathTest, MissingGameFontFailsWithAClearMessage)
{
    // A fresh process whose fontconfig knows no fonts at all.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testutil::TempDir dir;
    testutil::writeText(dir / "empty.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    // Both variables are set before the death test starts its child, which inherits them. The
    // threadsafe style runs the test program anew, so fonts already loaded in this process do not
    // count there.
    testutil::ScopedEnv conf("FONTCONFIG_FILE", (dir / "empty.conf").c_str());
    testutil::ScopedEnv cache("XDG_CACHE_HOME", dir.path().c_str());
    // Exit code 3 is used only when creation fails; a creation that succeeds exits with 0 and
    // fails the test. The error text goes to stderr because that is what the pattern is matched
    // against.
    EXPECT_EXIT(
        {
            GGraphics g(nullptr, 800, 528, true);
            int rc = g.create();
            std::fprintf(stderr, "%s\n", g.errorText().c_str());
            std::exit(rc == 0 ? 0 : 3);
        },
        ::testing::ExitedWithCode(3), "IPAGothic is missing \\(Debian: fonts-ipafont-gothic\\)");
}

TEST(GGraphics, FarPositionsAndHugeTexturesAreRefusedSafely)
{
    auto g = gfxtest::headlessGraphics(16, 16);
    ASSERT_TRUE(g);
    auto tex = whiteTexture(4, 4);
    // Besides NaN and infinity, the list has finite values no int can hold; 2.2e9 is just past the
    // limit of 2147483647, so converting it unchecked would be undefined.
    const float far[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         1e30f,
                         -1e30f,
                         2.2e9f,
                         -2.2e9f};
    for (float v : far) {
        clear(*g, 0xFF000000u);
        g->drawTexture(tex.get(), v, 2, nullptr);
        g->drawTextureAlpha(tex.get(), 2, v, nullptr, 50);
        g->drawTextureRotate(tex.get(), v, v, nullptr, 90.0f);
        // A full turn ends where angle 0 does, so this tries an upright result with only x out of
        // range.
        g->drawTextureRotate(tex.get(), v, 2, nullptr, 360.0f);
        EXPECT_EQ(inkBox(g->backBuffer(), 0xFF000000u).right, -1) << v;
    }
    // Sides beyond the texture limit, including those whose next power of two is no int.
    GTexture* out = nullptr;
    // 1 << 30 is already a power of two but far too large, while INT_MAX would round up to 2^31,
    // which overflows an int. The size must be checked before any rounding.
    for (auto [w, h] : {std::pair{4097, 4}, std::pair{4, 1 << 30}, std::pair{INT_MAX, INT_MAX}})
        EXPECT_FALSE(g->createTexture(w, h, &out)) << w << "x" << h;
    EXPECT_EQ(out, nullptr);
}
