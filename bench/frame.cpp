// The frame of a busy scene: a full-window background, 300 alpha-blended
// 64 x 64 sprites (every third also at 70 % opacity), 40 strings of 20
// characters and 4 lines, drawn through the graphics wrapper's back buffer
// and, for comparison, through SDL's own software renderer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "gfx/GGraphics.h"
#include "platform/Font.h"
#include "platform/SdlSoftwareCanvas.h"
#include "platform/SjLiteral.h"

namespace {

constexpr int spriteCount = 300, textCount = 40;

// Rounds each side up to a power of two, so 800 x 528 gives a 1024 x 1024 texture of which the
// frame draws only the top left. Every pixel is opaque; red follows x and green follows y, both
// wrapping every 256 pixels.
std::unique_ptr<GTexture> background(int w, int h)
{
    auto t = GTexture::create(plat::nextPowerOfTwo(w), plat::nextPowerOfTwo(h), GFMT_A8R8G8B8);
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) t->row(y)[x] = 0xFF000000u | ((x & 0xFF) << 16) | ((y & 0xFF) << 8) | 0x40;
    t->updateOpaque();
    return t;
}

// Four 64 x 64 parts with soft alpha: discs and rounded panels.
std::unique_ptr<GTexture> sprites()
{
    auto t = GTexture::create(256, 64, GFMT_A8R8G8B8);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x) {
            int part = x / 64;
            // Distance from the part's centre, which lies between pixels 31 and 32. Odd parts are
            // discs, solid up to 29 pixels out and gone at 30. Even parts are panels whose alpha
            // climbs by a quarter a pixel from the border and stops at 0.8: columns 0 to 4 of a
            // middle row give 0, 0.25, 0.5, 0.75 and 0.8.
            double d = std::hypot((x % 64) - 31.5, y - 31.5);
            double a = part % 2
                           ? std::clamp(30.0 - d, 0.0, 1.0)
                           : std::clamp((31.5 - std::max(std::abs(x % 64 - 31.5), std::abs(y - 31.5))) / 4, 0.0, 0.8);
            t->row(y)[x] = (std::uint32_t(a * 255) << 24) | (std::uint32_t(part * 60 + 40) << 16) | 0x8020u;
        }
    t->updateOpaque();
    return t;
}

struct Placement {
    int x, y, part;
    bool faded;
};

// The same list on every call, so both renderers draw identical sprites. The remainders keep each
// one wholly inside the window, which needs w and h above 64. At 800 x 528, i = 9 gives x = 873 %
// 736 = 137, y = 477 % 464 = 13, part 1, faded.
std::vector<Placement> placements(int w, int h)
{
    std::vector<Placement> p;
    for (int i = 0; i < spriteCount; ++i) p.push_back({(i * 97) % (w - 64), (i * 53) % (h - 64), i % 4, i % 3 == 0});
    return p;
}

const char* texts[4] = {"ゲームを終了します。よろしいですか？"_sj, "侵攻目標国を選択してください。ＯＫ"_sj,
                        "源鷹丸 武威 統率 機略 一二三四五"_sj, "動員する国を選択してください。１２"_sj};
// Paired with texts by index; both renderers pick text and size with i % 4.
const int textSizes[4] = {16, 25, 14, 16};

// Textures and placements are made before the loop, so only drawing is timed. Any change to what
// is drawn here must be repeated in sdl(), or the two figures stop being comparable.
void ours(benchmark::State& state)
{
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    GGraphics g(nullptr, w, h, true);
    if (g.create() != 0) {
        state.SkipWithError(g.errorText().c_str());
        return;
    }
    auto bg = background(w, h);
    auto sp = sprites();
    auto place = placements(w, h);
    GRect whole{0, 0, w, h};
    for (auto _ : state) {
        g.beginScene();
        g.setRenderStates();
        g.beginSprite();
        g.drawTexture(bg.get(), 0, 0, &whole);
        for (const Placement& p : place) {
            GRect src{p.part * 64, 0, p.part * 64 + 64, 64};
            if (p.faded)
                g.drawTextureAlpha(sp.get(), p.x, p.y, &src, 70);
            else
                g.drawTexture(sp.get(), p.x, p.y, &src);
        }
        g.endSprite();
        // Two columns, at x 10 and 310. Multiplying before dividing spreads the rows evenly: at
        // height 528 the last string has y = 10 + 39 * 488 / 40 = 485.
        for (int i = 0; i < textCount; ++i)
            g.drawText(10 + (i % 2) * 300, 10 + i * (h - 40) / textCount, texts[i % 4], GTEXT_LEFT, textSizes[i % 4],
                       250, 200, 160);
        g.beginSprite();
        for (int i = 0; i < 4; ++i) g.drawLine(20.0f, 30.0f + 100 * i, w - 20.0f, 80.0f + 100 * i, i, 0xFFFFFF80);
        g.endSprite();
        g.endScene();
        benchmark::DoNotOptimize(g.backBuffer().pixels());
        benchmark::ClobberMemory();
    }
}

void sdl(benchmark::State& state)
{
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    auto canvas = plat::SdlSoftwareCanvas::create(w, h);
    std::unique_ptr<plat::Font> fonts[4];
    // The 25 size gets weight 400, the others 700.
    for (int i = 0; i < 4; ++i)
        fonts[i] = plat::Font::create("ＭＳ ゴシック"_sj, textSizes[i] == 25 ? 25 : textSizes[i],
                                      textSizes[i] == 25 ? 400 : 700);
    if (!canvas || !fonts[0]) {
        state.SkipWithError("no SDL software renderer or font");
        return;
    }
    auto bg = background(w, h);
    auto sp = sprites();
    int bgId = canvas->addTexture(*bg), spId = canvas->addTexture(*sp);
    auto place = placements(w, h);
    plat::Rect whole{0, 0, w, h};
    for (auto _ : state) {
        canvas->copy(bgId, whole, 0, 0);
        // 0xB2 is 178, the 70 % of 255 that ours() passes as 70.
        for (const Placement& p : place)
            canvas->copy(spId, plat::Rect{p.part * 64, 0, p.part * 64 + 64, 64}, p.x, p.y,
                         p.faded ? 0xB2FFFFFFu : 0xFFFFFFFFu);
        for (int i = 0; i < textCount; ++i)
            canvas->text(*fonts[i % 4], texts[i % 4], 10 + (i % 2) * 300, 10 + i * (h - 40) / textCount, 0xFFFAC8A0);
        // Widths in pixels for the lines that ours() draws by index 0 to 3.
        const int widths[4] = {1, 2, 3, 5};
        for (int i = 0; i < 4; ++i) canvas->line(20, 30 + 100 * i, w - 20, 80 + 100 * i, widths[i], 0xFFFFFF80);
        // Kept inside the loop so that drawing still queued is finished within the timed
        // iteration.
        canvas->flush();
    }
}

// The full-screen fade as the scenes draw it: one blended rectangle.
void fade(benchmark::State& state)
{
    GGraphics g(nullptr, 800, 528, true);
    g.create();
    for (auto _ : state) {
        // Black at alpha 127, about half.
        g.fillRect(0, 0, 800, 528, 0x7F000000u);
        benchmark::ClobberMemory();
    }
}

// Ten 512 x 32 text strips turned a quarter turn, as the chronicle draws them.
void stripsTurned(benchmark::State& state)
{
    GGraphics g(nullptr, 800, 528, true);
    g.create();
    auto strip = GTexture::create(512, 512, GFMT_A8R8G8B8);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) strip->row(y)[x] = ((x ^ y) & 8) ? 0xFF361D0Bu : 0u;
    strip->updateOpaque();
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            // Each strip takes its own 32 rows, so ten use the top 320 of the 512.
            GRect src{0, i * 32, 512, i * 32 + 32};
            g.drawTextureRotate(strip.get(), 760 - 40 * i, 8, &src, 90);
        }
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(stripsTurned)->Name("strips/quarter_turn")->Unit(benchmark::kMicrosecond);
// The arguments arrive as range(0) and range(1), width then height; the SDL benchmark takes the
// same pairs.
BENCHMARK(ours)->Name("frame/ours")->Args({800, 528})->Args({1888, 1024})->Unit(benchmark::kMillisecond);
BENCHMARK(sdl)->Name("frame/sdl_software")->Args({800, 528})->Args({1888, 1024})->Unit(benchmark::kMillisecond);
BENCHMARK(fade)->Name("fade/800x528")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
