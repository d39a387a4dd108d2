// Start-up loading: the root built (settings, components, shared pictures,
// scenario list, court ranks) and released (settings written back) on a
// temporary documents folder, inside the generated game folder when there is
// one (KADREL_GAME_DIR, else build/game beside the build folder).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/GGame.h"
#include "app/WinMain.h"
#include "platform/Cp932.h"
#include "platform/MessageBox.h"

namespace {

void writeFile(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void BM_RootStartupAndRelease(benchmark::State& state)
{
    for (auto _ : state) {
        GGame game(nullptr, 800, 528);
        benchmark::DoNotOptimize(game.startupOk);
    }
}
BENCHMARK(BM_RootStartupAndRelease)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    plat::setMessageBoxQuiet(true);

    char tmpl[] = "/tmp/kadrel-bench-XXXXXX";
    std::filesystem::path root = mkdtemp(tmpl);
    std::filesystem::path env = root / "env";
    std::filesystem::create_directories(env);
    std::vector<std::uint8_t> info(480, 0);
    info[32] = 800 & 0xFF, info[33] = 800 >> 8, info[34] = 528 & 0xFF, info[35] = 528 >> 8;
    writeFile(env / "sysInfo.dat", info);
    writeFile(env / "sysInfo02.dat", std::vector<std::uint8_t>(800, 0));
    envPath = plat::utf8ToSjis(env.string());

    const char* gameDir = std::getenv("KADREL_GAME_DIR");
    std::filesystem::path game = gameDir ? gameDir : std::filesystem::path(KADREL_BENCH_BINARY_DIR) / "../game";
    std::error_code ec;
    if (std::filesystem::is_directory(game, ec)) std::filesystem::current_path(game, ec);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(root, ec);
    return 0;
}
