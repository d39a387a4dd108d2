// The free data set generator: the data half in memory (read, build, validate)
// and the whole folder written and swapped in.
#include "Build.h"
#include "Generate.h"
#include "Sources.h"
#include "Validate.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The sources beside this file's folder (CMake compiles it by its full path).
const std::string kDataSrc = (std::filesystem::path(__FILE__).parent_path().parent_path() / "data-src").string();

void BM_DataFilesInMemory(benchmark::State& state)
{
    for (auto _ : state) {
        const datagen::Sources s = datagen::loadSources(kDataSrc);
        const datagen::FileSet files = datagen::buildDataFiles(s);
        datagen::ValidateOptions o;
        o.requirePlacement = o.requireArt = false;
        benchmark::DoNotOptimize(datagen::validateGame(datagen::memorySource(files), o));
    }
}
BENCHMARK(BM_DataFilesInMemory)->Unit(benchmark::kMillisecond);

void BM_WholeGameFolder(benchmark::State& state)
{
    std::string dir = (std::filesystem::temp_directory_path() / "kadrel-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    for (auto _ : state) datagen::generateGame(kDataSrc, dir + "/game");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WholeGameFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
