// The full-window fade: one blended rectangle, against the tile-by-tile
// draws it stands for.
#include "app/GSceneBase.h"
#include "gfx/GGraphics.h"
#include "platform/Texture.h"
#include "ui/UiContext.h"

#include <benchmark/benchmark.h>

namespace {

// Points the global graphics, fade texture and fade count at a small opaque black tile and an 800
// x 528 back buffer; because these are globals, only one rig may live at a time.
struct FadeRig {
    GGraphics graphics{nullptr, 800, 528, true};
    std::unique_ptr<plat::Texture> tile = plat::Texture::create(4, 4, plat::PixelFormat::A8R8G8B8);
    FadeRig()
    {
        for (int i = 0; i < 16; ++i) tile->pixels()[i] = 0xFF000000u;
        tile->updateOpaque();
        pGraphics = &graphics;
        uiContext().fadeTexture = tile.get();
        GSceneBase::fadeCount = 30;
    }
    // Runs before the members are destroyed, so the globals never point at a freed tile or
    // graphics object.
    ~FadeRig()
    {
        uiContext().fadeTexture = nullptr;
        pGraphics = nullptr;
    }
};

void BM_FadeOverlay(benchmark::State& state)
{
    FadeRig rig;
    for (auto _ : state) {
        GSceneBase::drawFadeOverlay();
        benchmark::DoNotOptimize(rig.graphics.backBuffer().pixels()[0]);
    }
}
BENCHMARK(BM_FadeOverlay);

void BM_FadeByTiles(benchmark::State& state)
{
    FadeRig rig;
    const GRect src{0, 0, 4, 4};
    for (auto _ : state) {
        // The tiles cover the window exactly: 132 rows of 200 make 26400 blended draws an
        // iteration, each at 50.
        for (int i = 0; i < 528 / 4; ++i)
            for (int j = 0; j < 800 / 4; ++j)
                rig.graphics.drawTextureAlpha(rig.tile.get(), float(4 * j), float(4 * i), &src, 50);
        benchmark::DoNotOptimize(rig.graphics.backBuffer().pixels()[0]);
    }
}
BENCHMARK(BM_FadeByTiles);

} // namespace

BENCHMARK_MAIN();
