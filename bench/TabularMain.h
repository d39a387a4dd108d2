#pragma once
// The entry of a benchmark program whose counters read best as a table: one
// column a counter unless the command line says otherwise, headless, no
// message box shown.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/MessageBox.h"

inline int runTabularBenchmarks(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    char tabular[] = "--benchmark_counters_tabular=true";
    args.insert(args.begin() + 1, tabular);
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    plat::setMessageBoxQuiet(true);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
