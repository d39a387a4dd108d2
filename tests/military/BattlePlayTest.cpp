// A battle played as the player plays it in scenario 1: his army marches
// from 伊豆 on an enemy army in 相模, is organised, sent out with 出陣 and
// clicked through to the command panel. Played twice from the same start,
// it leaves the same tables; two screens are compared with stored pictures.
#include <cstring>
#include <vector>

#include "gfx/GGraphics.h"
#include "harness/Golden.h"
#include "strategy/TurnFixture.h"

using namespace turntest;

namespace {

constexpr int kIzu = 13;    // the player's
constexpr int kSagami = 15; // 伊豆's neighbour
constexpr int kEnemy = 3;
constexpr int kPlayerBand = 2, kEnemyBand = 21;

template <typename T> void append(std::vector<std::uint8_t>& out, const T& record)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&record);
    out.insert(out.end(), p, p + sizeof record);
}

class BattlePlay : public PlayersTurn {
protected:
    // A quiet world: the player's battle is pinned on the world as the scenario starts it.
    BattlePlay() { quietWorld = true; }
    // The two armies written into the game, the march, the organisation,
    // 出陣 and clicks until the command panel is back; the army, band and
    // house tables afterwards. With shots, the two screens are compared.
    std::vector<std::uint8_t> play(bool shots)
    {
        std::vector<std::uint8_t> tables;
        setAbilities(kPlayerBand, 1, 3, 34); // every blow of his is a critical hit
        setAbilities(kEnemyBand, 1, 2, 0);
        game().clearCorpsList();
        game().addCorps(withTroops(arranged(makeArmy(kPlayer, kIzu, {kPlayerBand})), 1000));
        CorpsData enemy = withTroops(arranged(makeArmy(kEnemy, kSagami, {kEnemyBand})), 1000);
        enemy.targetType = kTargetCorps;
        enemy.targetCorpsNo = 1;
        game().addCorps(enemy);

        press(plat::VK_F1 + 1);
        EXPECT_EQ(+gameState.phaseNo, 1);
        clickProvince(kIzu);
        clickProvince(kSagami);
        enter();
        h->frames();
        EXPECT_EQ(+gameState.phaseNo, 2) << "the organisation before the battle";
        finishOrganisation();
        EXPECT_EQ(+gameState.phaseNo, 3);
        EXPECT_TRUE(startBattle());
        GStrategyBattleMain& b = *main().strategyBattle;

        // The first blows land: the enemy's band carries the damage mark.
        EXPECT_TRUE(runUntil([&b] { return b.btlStage == 10; }, 200, false));
        EXPECT_EQ(+gameState.btlCorps.corps[1].unit[0].bandSlot[0].hitByCritical, 1);
        if (shots) testenv::expectGoldenScreen(KADREL_TEST_DATA, "battle_blow_800x528", game().graphics->backBuffer());

        int clicks = 0;
        while (gameState.phaseNo == 3 && clicks < 200) {
            if (b.btlStage == 21 && shots) {
                h->frames();
                testenv::expectGoldenScreen(KADREL_TEST_DATA, "battle_end_800x528", game().graphics->backBuffer());
                shots = false;
            }
            h->click(400, 300);
            ++clicks;
        }
        EXPECT_EQ(+gameState.phaseNo, -1) << "back at the command panel";
        EXPECT_EQ(+b.btlStage, GStrategyBattleMain::kDone);
        EXPECT_EQ(+gameState.btlCorps.corps[1].failed, 1) << "his critical blows win";
        EXPECT_EQ(+gameState.actionDone, 1);
        for (int i = 0; i < game().getCorpsNum(); ++i) append(tables, game().getCorpsDataByIndex(i));
        for (int i = 0; i < game().getBushidanNum(); ++i) append(tables, game().getBushidanDataByIndex(i));
        for (int i = 0; i < game().getTouryouNum(); ++i) append(tables, game().getTouryouDataByIndex(i));
        append(tables, plat::randState());
        return tables;
    }
};

TEST_F(BattlePlay, MarchedIntoTwiceLeavesTheSameTables)
{
    const std::vector<std::uint8_t> first = play(true);
    ASSERT_FALSE(HasFailure());

    // The same game once more from its start.
    h.reset();
    gameState = GameState{};
    resConditionList.clear();
    h = std::make_unique<testenv::GameHarness>(clientW, clientH, testenv::generatedGameDir());
    ASSERT_TRUE(h->hasRoot());
    h->setQuietWorld(quietWorld);
    GMessageBox::close();
    start();
    ASSERT_TRUE(runUntil([this] { return playersTurn(); }, 200, false));
    const std::vector<std::uint8_t> second = play(false);
    ASSERT_EQ(+first.size(), +second.size());
    EXPECT_TRUE(first == second) << "byte-identical tables";
}

} // namespace
