// 100 years of the free scenario 1 with nobody at the controls: the main
// scene's update alone, Enter answering every box (the driver of the
// whole-game test).
//
// whole_game/scenario1_100_years: the time of the whole run, and as counters
// the computer turns (turns), the milliseconds of one computer turn, its
// battles included (turn_mean_ms, turn_worst_ms), the process's peak resident
// set (peak_RSS) and its resident set at the ends of years 5 and 100
// (RSS_year5, RSS_year100) and their difference (RSS_growth), in units of
// 1024 bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TabularMain.h"
#include "harness/WholeGameRun.h"

namespace {

constexpr int kYears = 100;

void WholeGameHundredYears(benchmark::State& state)
{
    for (auto _ : state) {
        testenv::WholeGameOptions opt;
        opt.seed = 20260101;
        opt.years = kYears;
        opt.checkMonthly = false;
        opt.keepSaves = false;
        opt.sampleMemory = true;
        testenv::WholeGameRun run(opt);
        if (!run.start()) {
            state.SkipWithError("the game did not start (no generated game folder?)");
            return;
        }
        if (!run.run()) {
            const std::string why = run.faults().empty() ? "the run stopped" : run.faults().front();
            state.SkipWithError(why.c_str());
            return;
        }
        state.PauseTiming();
        const auto bytes = [](std::int64_t b) {
            return benchmark::Counter(double(b), benchmark::Counter::kDefaults, benchmark::Counter::OneK::kIs1024);
        };
        const std::vector<testenv::WholeGameYear>& years = run.years();
        state.counters["turns"] = double(run.comTurns());
        state.counters["turn_mean_ms"] = run.comTurnMeanMs();
        state.counters["turn_worst_ms"] = run.comTurnWorstMs();
        state.counters["peak_RSS"] = bytes(testenv::processMemoryBytes("VmHWM:"));
        state.counters["RSS_year5"] = bytes(years.at(4).rss);
        state.counters["RSS_year100"] = bytes(years.at(kYears - 1).rss);
        state.counters["RSS_growth"] = bytes(years.at(kYears - 1).rss - years.at(4).rss);
        state.ResumeTiming();
    }
}
BENCHMARK(WholeGameHundredYears)->Name("whole_game/scenario1_100_years")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runTabularBenchmarks(argc, argv); }
