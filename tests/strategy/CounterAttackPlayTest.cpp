// Scenario 1 as 源冬継 with the computer houses playing: an army of the
// player's in 伊豆 aims at 駿河, which 逸見 holds by then. 逸見 raises an army
// against it and marches it into 伊豆; the turn machine tells the attack, the player
// arranges his defence, the battle is fought and its aftermath settles the
// armies and the province. Played twice from one seed, the boxes seen and the
// save made after the aftermath are the same.
#include "strategy/TurnFixture.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "data/SaveFile.h"
#include "platform/SjLiteral.h"
#include "strategy/GTalk.h"

using namespace turntest;

namespace {

constexpr int kHemi = 6;    // 逸見, who holds 駿河 by the player's first turn
constexpr int kSuruga = 12; // 駿河, 平's, a neighbour of 伊豆
constexpr int kIzu = 13;    // 伊豆, the player's home
constexpr int kTurnLimit = 24;

struct Played {
    std::vector<std::string> transcript; // every box as it opened, dated
    std::vector<std::uint8_t> save;      // the save after the aftermath, time cleared
    int attackTurn = -1;                 // the turn of the attack box, from the first
    std::string attackFirst, attackSecond;
    int attacker = 0, playerArmyNo = 0, attackerArmyNo = 0, armiesBefore = 0;
    CorpsData attackingArmy{};
    int surugaAttackerShares = 0;
    bool organised = false, battled = false, settled = false;
    bool playerFailed = false, attackerFailed = false;
    std::vector<int> ownersAfter;
    int izuPlayerShares = -1, izuAttackerShares = -1, izuSharesBefore = -1;
};

} // namespace

class CounterAttackPlay : public TurnGame {
protected:
    static std::string date()
    {
        char b[48];
        std::snprintf(b, sizeof b, "%d/%d/%d ", gameState.nowYear, gameState.nowMonth, gameState.turnInMonth);
        return b;
    }

    void note(Played& run)
    {
        std::string box;
        if (GMessageBox::isOpen())
            box = "box " + std::to_string(GMessageBox::kind) + " [" + boxLine(0) + "][" + boxLine(1) + "][" +
                  boxLine(2) + "]";
        if (!box.empty() && box != lastBox_) run.transcript.push_back(date() + box);
        lastBox_ = box;
    }

    bool talkRunning()
    {
        const GTalk& t = *game().talk;
        return t.currentIndex > 0 && !t.over;
    }

    int izuShares(int house)
    {
        const CountryData c = game().getCountryData(kIzu);
        return game().getCountryTouryouShareSum(c, house);
    }

    Played play()
    {
        Played run;
        lastBox_.clear();
        h.reset();
        gameState = GameState{};
        h = std::make_unique<testenv::GameHarness>(clientW, clientH, testenv::generatedGameDir());
        EXPECT_TRUE(h->hasRoot());
        if (!h->hasRoot()) return run;
        GMessageBox::close();
        EXPECT_TRUE(h->startGame(0, kPlayer, kSeed));
        EXPECT_TRUE(runUntil([this] { return playersTurn(); }, 600));

        // The player's army in 伊豆, aimed at 駿河: a weak one, so the
        // battle's outcome does not hang on the draws.
        // Its troops and morale as they stand, which each turn start arranges from.
        CorpsData army = withTroops(arranged(makeArmy(kPlayer, kIzu, {kPlayer})), 10);
        UnitBushidanData& band = army.unit[0].bandSlot[0];
        band.troops = band.turnTroops = band.orgTroops;
        band.morale = band.turnMorale = band.baseMorale;
        army.targetType = kTargetCountry;
        army.targetCountryNo = kSuruga;
        game().addCorps(army);
        run.playerArmyNo = game().getCorpsNum();
        run.izuSharesBefore = izuShares(kPlayer);

        int turn = 0;
        auto now = [] { return std::tuple(gameState.turnInMonth, gameState.nowMonth, gameState.nowYear); };
        auto last = now();
        for (int f = 0; f < kTurnLimit * 3000 && turn < kTurnLimit && !run.settled; ++f) {
            if (now() != last) {
                last = now();
                ++turn;
            }
            note(run);
            if (gameState.turnState == 8 && GMessageBox::isOpen() && run.attackTurn < 0) {
                run.attackTurn = turn;
                run.attackFirst = boxLine(0);
                run.attackSecond = boxLine(1);
                run.attacker = gameState.btlCorps.corps[1].ownerTouryou;
                run.attackerArmyNo = gameState.btlCorps.armyNo[1];
                run.playerArmyNo = gameState.btlCorps.armyNo[0];
                run.attackingArmy = gameState.btlCorps.corps[1];
                run.armiesBefore = game().getCorpsNum();
                run.surugaAttackerShares =
                    game().getCountryTouryouShareSum(game().getCountryData(kSuruga), run.attacker);
            }
            if (gameState.turnState == 9 && gameState.phaseNo == 2 &&
                main().strategyRaise->raiseState == GStrategyRaise::kOrganize) {
                run.organised = true;
                finishOrganisation();
                continue;
            }
            if (gameState.turnState == 9 && gameState.phaseNo == 3) {
                h->frames();
                const bool started = startBattle();
                run.battled = started && finishBattle();
                EXPECT_TRUE(run.battled);
                run.playerFailed = gameState.btlCorps.corps[0].failed != 0;
                run.attackerFailed = gameState.btlCorps.corps[1].failed != 0;
                run.settled = gameState.turnState == 5 && gameState.phaseNo == -1;
                break;
            }
            if (!GMessageBox::isOpen() && talkRunning()) {
                press(plat::VK_RETURN);
                continue;
            }
            passiveFrame();
        }
        run.ownersAfter = armyOwners();
        run.izuPlayerShares = izuShares(kPlayer);
        run.izuAttackerShares = izuShares(run.attacker);
        run.save = withoutSaveTime(makeSaveBytes());
        return run;
    }

    std::string lastBox_;
};

TEST_F(CounterAttackPlay, TheCounterArmyAttacksAndTheDefenceIsFoughtTheSameEachTime)
{
    KADREL_REQUIRE_GAME_DATA();
    const Played first = play();
    ASSERT_GE(first.attackTurn, 0) << "no army attacked the player";
    EXPECT_EQ(first.attackTurn, 2);
    // 逸見 counters from 駿河, the province aimed at, with an army aimed at the player's.
    EXPECT_EQ(first.attacker, kHemi);
    EXPECT_GT(first.surugaAttackerShares, 0);
    EXPECT_EQ(+first.attackingArmy.countryNo, kSuruga);
    EXPECT_EQ(+first.attackingArmy.targetType, kTargetCorps);
    EXPECT_EQ(+first.attackingArmy.targetCorpsNo, first.playerArmyNo);
    EXPECT_EQ(first.attackFirst, "逸見清継の軍に"_sj);
    EXPECT_EQ(first.attackSecond, "攻め込まれました。"_sj);
    const std::string told =
        "box " + std::to_string(MSGBOX_NO_BUTTON) + " [" + "逸見清継の軍に"_sj + "][" + "攻め込まれました。"_sj + "][]";
    EXPECT_EQ(std::count_if(first.transcript.begin(), first.transcript.end(),
                            [&told](const std::string& l) { return l.ends_with(told); }),
              1);
    EXPECT_TRUE(first.organised) << "the arrangement of the defence";
    ASSERT_TRUE(first.battled);
    ASSERT_TRUE(first.settled) << "the aftermath";
    // The weak defender lost and left the table; the attacker took most of
    // 伊豆 and, its target army gone, was disbanded.
    EXPECT_TRUE(first.playerFailed);
    EXPECT_FALSE(first.attackerFailed);
    EXPECT_EQ(static_cast<int>(first.ownersAfter.size()), first.armiesBefore - 2);
    EXPECT_EQ(std::count(first.ownersAfter.begin(), first.ownersAfter.end(), kPlayer), 0);
    EXPECT_EQ(first.izuSharesBefore, 12);
    EXPECT_EQ(first.izuPlayerShares, 4);
    EXPECT_EQ(first.izuAttackerShares, 8);

    const Played second = play();
    EXPECT_EQ(second.transcript, first.transcript);
    EXPECT_EQ(second.attackTurn, first.attackTurn);
    EXPECT_EQ(second.ownersAfter, first.ownersAfter);
    EXPECT_FALSE(first.save.empty());
    EXPECT_TRUE(second.save == first.save) << "the saves after the aftermath differ";
}
