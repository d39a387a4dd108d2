// The seeds of the save fuzz targets are real saves of the free data set: a
// new game in the player's first turn, the same game half a year on, and
// that turn with two armies in the field. The
// reader must take them, or the fuzzers never get past it to the frame that
// plays on. KADREL_UPDATE_FUZZ_SEEDS=1 writes them anew into fuzz/corpus/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/GGame.h"
#include "data/CorpsData.h"
#include "data/SaveFile.h"
#include "harness/GameHarness.h"
#include "strategy/GStrategyMain.h"

namespace {

struct Seed {
    std::string name;
    testenv::Bytes bytes;
};

const char* const kTargets[] = {"save_reader", "save_summary"};

bool playersTurn() { return gameState.turnState == 4 && gameState.nowBossNo == gameState.playerBossNo; }

// The saves a player makes from the system menu in his own turn.
std::vector<Seed> makeSeeds(testenv::GameHarness& h)
{
    std::vector<Seed> seeds;
    constexpr int kPlayer = 2; // 源 冬継 of scenario 1
    if (!h.startGame(0, kPlayer, 20260101)) return seeds;
    // Boxes of the turn start (the turn events) are answered on the way.
    auto toPlayersTurn = [&] {
        for (int i = 0; i < 200 && !playersTurn(); ++i) h.playFrame();
        return playersTurn();
    };
    if (!toPlayersTurn()) return seeds;
    seeds.push_back({"newgame.sav", makeSaveBytes()});
    for (int turn = 0; turn < 18; ++turn)
        if (!h.playTurn(200)) return seeds;
    if (!toPlayersTurn()) return seeds;
    seeds.push_back({"halfyear.sav", makeSaveBytes()});

    // The same turn with an army of the player's in the province at the
    // middle of the view (where the fuzz targets click) and one of a
    // computer house's marching on it, so the army records' fields reach
    // the map, the army card and the turn.
    GGame& game = h.game();
    h.mouse(400, 264);
    h.frames();
    const int middle = game.strategyMain->hoveredCountryNo;
    if (middle <= 0) return seeds;
    const int other = gameState.bossOrder[0] != kPlayer ? gameState.bossOrder[0] : gameState.bossOrder[1];
    for (int owner : {kPlayer, other}) {
        const int band = game.getTouryouBushidanNo(owner);
        const int home = owner == kPlayer ? middle : game.getTouryouData(owner).homeCountry;
        CorpsData c{};
        c.ownerTouryou = owner;
        c.commander = band;
        c.countryNo = home;
        c.targetType = owner == kPlayer ? 3 : 1; // the player's defends, the other marches on it
        c.targetCountryNo = middle;
        c.commanderSlot.bushidanNo = band;
        UnitBushidanData& slot = c.unit[0].bandSlot[0];
        c.unit[0].commander = band;
        slot.bushidanNo = band;
        slot.unitNo = 1;
        slot.callUpCountry = home;
        slot.orgTroops = slot.troops = slot.turnTroops = 720;
        slot.baseMorale = slot.morale = slot.turnMorale = 60;
        c.unit[0].troopTotal = 720;
        c.unit[0].unitMorale = 60;
        c.callUp[0] = {static_cast<std::int16_t>(band), 1, 720, static_cast<std::int16_t>(home), 60};
        c.callUpCount = 1;
        c.callUpCountryNum = 1;
        c.bandNum = c.bushidanNum = 1;
        c.raiseCountry = static_cast<std::int16_t>(home);
        c.organised = 1;
        game.addCorps(c);
    }
    seeds.push_back({"armies.sav", makeSaveBytes()});
    return seeds;
}

TEST(FuzzSeeds, AreRealSavesTheReaderTakes)
{
    KADREL_REQUIRE_GAME_DATA();
    plat::FakeClock clock;
    clock.seconds = 1700000000;
    plat::setClock(&clock);
    // The reader checks a save's scenario against the root's scenario list,
    // so the root stays while the seeds are read.
    testenv::GameHarness h(800, 528, testenv::generatedGameDir());
    ASSERT_TRUE(h.hasRoot());
    h.setQuietWorld(true);
    const std::vector<Seed> seeds = makeSeeds(h);
    plat::setClock(nullptr);
    ASSERT_EQ(seeds.size(), 3u) << "the game did not reach the player's turns";

    const std::string corpus = std::string(KADREL_SOURCE_DIR) + "/fuzz/corpus/";
    const char* update = std::getenv("KADREL_UPDATE_FUZZ_SEEDS");
    for (const Seed& s : seeds) {
        SCOPED_TRACE(s.name);
        // A save of the whole game, small enough for a seed.
        EXPECT_LT(s.bytes.size(), 512u * 1024u);
        SaveStaging staged;
        EXPECT_TRUE(stageSave(s.bytes, staged));
        for (const char* target : kTargets) {
            const std::string path = corpus + target + "/" + s.name;
            if (update && std::string(update) == "1") testenv::TempEnv::write(path, s.bytes);
            // The stored seed is such a save too.
            const testenv::Bytes stored = testenv::TempEnv::read(path);
            SaveSummaryData summary;
            EXPECT_TRUE(parseSaveSummary(stored, summary)) << path << " (KADREL_UPDATE_FUZZ_SEEDS=1 rewrites)";
            EXPECT_TRUE(stageSave(stored, staged)) << path << " (KADREL_UPDATE_FUZZ_SEEDS=1 rewrites)";
        }
    }
}

} // namespace
