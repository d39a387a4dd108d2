// The whole game run for as long as asked, nobody at the controls:
//   whole_game_run [--scenario N] [--years N] [--seed N] [--no-checks]
// One line a year (frames, armies, computer turns and their cost, resident
// set, save digest), then the commands carried out and any fault the checks
// found. Exit 0 when the years ran without a fault, 1 otherwise, 2 when the
// game could not start.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "harness/WholeGameRun.h"

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("KADREL_HEADLESS", "1", 0);

    testenv::WholeGameOptions opt;
    opt.years = 10;
    opt.keepSaves = false;
    opt.sampleMemory = true;
    int scenario = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--scenario" && v) {
            scenario = std::atoi(v);
            ++i;
        } else if (a == "--years" && v) {
            opt.years = std::atoi(v);
            ++i;
        } else if (a == "--seed" && v) {
            opt.seed = static_cast<std::uint32_t>(std::strtoul(v, nullptr, 10));
            ++i;
        } else if (a == "--no-checks") {
            opt.checkMonthly = false;
        } else {
            std::fprintf(stderr, "usage: %s [--scenario N] [--years N] [--seed N] [--no-checks]\n", argv[0]);
            return 2;
        }
    }
    if (scenario < 1 || opt.years < 1) {
        std::fprintf(stderr, "the scenario and the years count from 1\n");
        return 2;
    }
    opt.scenarioIndex = scenario - 1;

    testenv::WholeGameRun run(opt);
    if (!run.start()) {
        std::fprintf(stderr, "the game did not start (is the game folder at %s generated?)\n", KADREL_GAME_DIR);
        return 2;
    }
    const bool ran = run.run();
    for (const testenv::WholeGameYear& y : run.years())
        std::printf("year %d: frames %ld, armies %d, RSS %lld KiB, save %016llx\n", y.year, y.frames, y.corpsNum,
                    static_cast<long long>(y.rss / 1024), static_cast<unsigned long long>(y.saveDigest));
    std::printf("computer turns %ld: mean %.3f ms, worst %.3f ms; peak RSS %lld KiB\n", run.comTurns(),
                run.comTurnMeanMs(), run.comTurnWorstMs(),
                static_cast<long long>(testenv::processMemoryBytes("VmHWM:") / 1024));
    std::printf("commands:");
    for (int c = 1; c <= 18; ++c) std::printf(" %d:%d", c, run.commandCount()[static_cast<std::size_t>(c)]);
    std::printf("\n");
    for (const std::string& f : run.faults()) std::printf("fault: %s\n", f.c_str());
    if (run.faultCount() > static_cast<long>(run.faults().size()))
        std::printf("... %ld faults in all\n", run.faultCount());
    return ran && run.faultCount() == 0 ? 0 : 1;
}
