// The main map after a new game of the free scenario 1 at 800 x 528.
//
// memory/...: what the game holds in memory there, by kind: the pictures of
// each folder, hit masks, text canvases, glyph caches, sounds, tables and the
// back buffer, then the process's resident set (VmRSS) and what the kinds
// leave of it ("other": code, libraries, fonts, the heap's own keeping).
// Bytes, shown in units of 1024 (M is MiB), one column a kind. Its time is
// that of the way from the start menu to the map.
//
// frame/main_map: one frame of the map, its turn running.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "TabularMain.h"
#include "app/GGame.h"
#include "data/EventTables.h"
#include "data/GCharacterData.h"
#include "data/GCountryTable.h"
#include "data/GOfficialRankTable.h"
#include "frontend/GStartMenu.h"
#include "frontend/GTouryouSelect.h"
#include "gfx/GGraphics.h"
#include "harness/GameHarness.h"
#include "platform/MemoryAccount.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"
#include "strategy/GTalk.h"
#include "ui/GMessageBox.h"

namespace {

// The process's resident set in bytes, from /proc/self/status; 0 when unknown.
std::int64_t residentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
    return 0;
}

// The first house head the selection lets the player choose.
int firstChoosable(GGame& game)
{
    for (int i = 1; i < game.getTouryouNum(); ++i) {
        const int no = game.getTouryouDataByIndex(i).touryouNo;
        if (GTouryouSelect::chkChoosable(no)) return no;
    }
    return 0;
}

// From the start menu through scenario 1 and the house-head selection to the
// main map, and two seconds of it; false (and the benchmark skipped) when the
// map is not reached.
bool reachMainMap(testenv::GameHarness& h, benchmark::State& state)
{
    GGame& game = h.game();
    if (!game.startupOk) {
        state.SkipWithError("the game did not start (no generated game folder?)");
        return false;
    }
    h.frames(2);
    game.startMenu->initScen(0);
    h.frames(2);
    // The selection's confirmation of the first house it offers, answered with Enter.
    GTouryouSelect& sel = *game.touryouSelect;
    sel.hoveredTouryouNo = firstChoosable(game);
    sel.state = 1;
    GMessageBox::open("", "", "", MSGBOX_TWO_BUTTONS_ALT);
    h.key(plat::VK_RETURN);
    h.frames(2);
    if (game.sceneNo != SCENE_STRATEGY) {
        state.SkipWithError("the main map was not reached");
        return false;
    }
    h.frames(60);
    return true;
}

void MainMapAfterNewGame(benchmark::State& state)
{
    for (auto _ : state) {
        testenv::GameHarness h(800, 528, testenv::generatedGameDir());
        if (!reachMainMap(h, state)) return;
        GGame& game = h.game();

        state.PauseTiming();
        std::int64_t counted = 0;
        auto put = [&](const std::string& name, std::int64_t bytes) {
            state.counters[name] =
                benchmark::Counter(double(bytes), benchmark::Counter::kDefaults, benchmark::Counter::OneK::kIs1024);
            counted += bytes;
        };
        for (const plat::MemoryAccount* a : plat::memoryAccounts()) put(a->name(), a->bytes());
        put("tables", game.countryTable->heldBytes() + game.characterData->heldBytes() +
                          game.officialRankTable->heldBytes() + game.talk->heldBytes() + eventTablesHeldBytes());
        put("back buffer", std::int64_t(game.graphics->backWidth()) * game.graphics->backHeight() * 4);
        const std::int64_t rss = residentBytes();
        put("other", rss - counted);
        put("RSS", rss);
        state.ResumeTiming();
    }
}
BENCHMARK(MainMapAfterNewGame)->Name("memory/main_map_after_new_game")->Iterations(1)->Unit(benchmark::kMillisecond);

void MainMapFrame(benchmark::State& state)
{
    testenv::GameHarness h(800, 528, testenv::generatedGameDir());
    if (!reachMainMap(h, state)) return;
    for (auto _ : state) h.frames();
}
BENCHMARK(MainMapFrame)->Name("frame/main_map")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The kinds that hold nothing yet are shown too.
    for (int k = 0; k < static_cast<int>(plat::MemoryKind::Count); ++k)
        plat::memoryAccount(static_cast<plat::MemoryKind>(k));
    return runTabularBenchmarks(argc, argv);
}
