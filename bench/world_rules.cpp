// The rules a computer turn runs after every house head's turn, over the free
// scenario 1: every house's province count, the army re-evaluation and the
// fall check, and one hop list.
#include <benchmark/benchmark.h>

#include "FreeScenario.h"
#include "data/GCharacterData.h"
#include "data/GCountryTable.h"
#include "data/GameState.h"

namespace {

struct World {
    GCountryTable countries{nullptr};
    GCharacterData chara{nullptr};
    World()
    {
        countries.setCharacterData(&chara);
        chara.setCountryTable(&countries);
        loadFreeScenarioOne(chara, countries);
        gameState.yamashiroHoldTouryou = chara.heikeTouryouNo;
        gameState.playerBossNo = 1;
    }
};

void AfterHouseTurn(benchmark::State& state)
{
    World w;
    for (auto _ : state) {
        int sum = 0;
        for (int i = 1; i < w.chara.getTouryouNum(); ++i) {
            const int no = w.chara.getTouryouNoByIndex(i);
            sum += w.chara.getTouryouDominantCountryNum(no);
            w.chara.chkTouryouFall(no);
        }
        w.chara.chkTargetLostCorps();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(AfterHouseTurn);

void HopList(benchmark::State& state)
{
    World w;
    for (auto _ : state) {
        w.countries.makeHopNodeList(1, w.countries.getCountryDataByIndex(1).countryNo);
        benchmark::DoNotOptimize(w.countries.getHopNodeNum());
    }
}
BENCHMARK(HopList);

} // namespace

BENCHMARK_MAIN();
