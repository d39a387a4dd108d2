// Saving and loading a game of the free scenario 1 with thirty armies in the
// field: building the save, staging and applying it, and the summary the
// load screen reads for each of its slots.
#include <benchmark/benchmark.h>

#include "FreeScenario.h"
#include "app/GGame.h"
#include "data/GCharacterData.h"
#include "data/GCountryTable.h"
#include "data/GameState.h"
#include "data/SaveFile.h"
#include "platform/MessageBox.h"
#include "strategy/GTalk.h"

namespace {

// The root has no settings files here: its start-up message is only
// recorded, so the output holds the figures alone.
bool quietBoxes()
{
    plat::setMessageBoxQuiet(true);
    return true;
}

struct World {
    bool quiet = quietBoxes();
    GGame root{nullptr, 800, 528};
    GCountryTable countries{&root};
    GCharacterData chara{&root};
    GTalk talk{&root};
    World()
    {
        root.countryTable = &countries;
        root.characterData = &chara;
        root.talk = &talk;
        pGame = &root;
        loadFreeScenarioOne(chara, countries);
        for (int i = 0; i < 30; ++i) {
            CorpsData army{};
            army.ownerTouryou = 1 + i % 15;
            army.countryNo = 1 + i;
            chara.addCorps(army);
        }
        // The player's command panel in his first turn, where he saves.
        SysScenarioData scenario{};
        scenario.scenarioNo = 1;
        root.sysScenario.records = {scenario};
        gameState = GameState{};
        gameState.nowScenarioNo = 1;
        gameState.nowYear = gameState.startDate[0] = 1180;
        gameState.nowMonth = 4;
        gameState.turnState = 4;
        gameState.phaseNo = -1;
        gameState.playerBossNo = gameState.nowBossNo = chara.getTouryouNoByIndex(1);
        for (int i = 1; i < chara.getTouryouNum(); ++i) gameState.bossOrder.push_back(chara.getTouryouNoByIndex(i));
        gameState.bossOrderPos = 1;
    }
    ~World()
    {
        root.countryTable = nullptr;
        root.characterData = nullptr;
        root.talk = nullptr;
    }
};

void MakeSave(benchmark::State& state)
{
    World w;
    for (auto _ : state) benchmark::DoNotOptimize(makeSaveBytes());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * makeSaveBytes().size()));
}
BENCHMARK(MakeSave);

void StageAndApply(benchmark::State& state)
{
    World w;
    const std::vector<std::uint8_t> bytes = makeSaveBytes();
    SaveStaging staged;
    for (auto _ : state) {
        if (!stageSave(bytes, staged)) state.SkipWithError("the save was refused");
        applySave(staged);
    }
}
BENCHMARK(StageAndApply);

void SlotSummary(benchmark::State& state)
{
    World w;
    const std::vector<std::uint8_t> bytes = makeSaveBytes();
    SaveSummaryData summary;
    for (auto _ : state) benchmark::DoNotOptimize(parseSaveSummary(bytes, summary));
}
BENCHMARK(SlotSummary);

} // namespace

BENCHMARK_MAIN();
