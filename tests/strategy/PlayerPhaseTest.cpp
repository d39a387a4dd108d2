// The player's turn: which commands the panel offers, the buttons and their
// keys, the battle's aftermath and the army picked on the map.
#include "strategy/TurnFixture.h"

#include <map>
#include <utility>

using namespace turntest;

namespace {

// Centre of phase-command button i (layouts 41..46).
std::pair<int, int> buttonCentre(int i)
{
    static const int x[6] = {144, 240, 336, 432, 528, 632};
    return {x[i] + 48, 48};
}

} // namespace

class PlayerPhase : public PlayersTurn {
protected:
    // A quiet world: the player's phases are pinned on the world as the scenario starts it.
    PlayerPhase() { quietWorld = true; }
    std::vector<int> buttonStates()
    {
        main().setPhaseCommandState();
        std::vector<int> v;
        for (GButton& b : main().phaseCommandButton) v.push_back(b.getState() == BTN_INACTIVE ? 0 : 1);
        return v;
    }

    // A point over each province in view, clear of the panel and the mini-map.
    std::map<int, std::pair<int, int>> provincesInView()
    {
        const int sx = GSceneBase::mouseX, sy = GSceneBase::mouseY;
        std::map<int, std::pair<int, int>> found;
        for (int y = 150; y < 390; y += 4)
            for (int x = 10; x < 790; x += 4) {
                GSceneBase::mouseX = x;
                GSceneBase::mouseY = y;
                const int no = main().getMouseCountryNo();
                if (no > 0) found.emplace(no, std::pair{x, y});
            }
        GSceneBase::mouseX = sx;
        GSceneBase::mouseY = sy;
        return found;
    }

    void pressF(int n)
    {
        h->key(plat::VK_F1 + n - 1);
        h->frames();
    }
};

TEST_F(PlayerPhase, TheCommandsThePanelOffers)
{
    const int heike = game().getHeikeTouryouNo();
    struct Case {
        const char* name;
        std::function<void()> setup;
        std::vector<int> active; // 動員 進軍 外交 朝廷 ターン終了 システム
    };
    const std::vector<Case> cases = {
        {"no army, 平 holds the capital", [] {}, {1, 0, 1, 0, 1, 1}},
        {"an army that has not moved", [this] { game().addCorps(makeArmy(kPlayer, 1)); }, {1, 1, 1, 0, 1, 1}},
        {"only a moved army",
         [this] {
             CorpsData c = makeArmy(kPlayer, 1);
             c.moved = 1;
             game().addCorps(c);
         },
         {1, 0, 1, 0, 1, 1}},
        {"another house holds the capital", [] { gameState.yamashiroHoldTouryou = kPlayer; }, {1, 0, 1, 1, 1, 1}},
        {"the debug holder of the capital",
         [this, heike] {
             gameState.yamashiroHoldTouryou = kPlayer;
             game().eventControlMode = 1;
             game().evControlYamashiroHold = heike;
         },
         {1, 0, 1, 0, 1, 1}},
        {"resting", [this] { game().setTouryouRestFlag(kPlayer); }, {0, 0, 0, 0, 1, 1}},
        {"the march phase", [] { gameState.phaseNo = 1; }, {0, 0, 0, 0, 0, 0}},
        {"another house's turn", [] { gameState.nowBossNo = 3; }, {0, 0, 0, 0, 0, 0}},
        // The turn is the house head's in every turn state, from its first frame to its clean-up.
        {"the frame the player's turn begins", [] { gameState.turnState = 3; }, {1, 0, 1, 0, 1, 1}},
        {"the clean-up after the player's turn", [] { gameState.turnState = 5; }, {1, 0, 1, 0, 1, 1}},
        {"another house's turn while it rests",
         [this] {
             gameState.nowBossNo = 3;
             game().setTouryouRestFlag(3);
         },
         {0, 0, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game().clearCorpsList();
        game().clearTouryouRestFlag(kPlayer);
        game().clearTouryouRestFlag(3);
        game().eventControlMode = 0;
        gameState.yamashiroHoldTouryou = heike;
        gameState.phaseNo = -1;
        gameState.turnState = 4;
        gameState.nowBossNo = kPlayer;
        c.setup();
        EXPECT_EQ(buttonStates(), c.active);
    }
}

TEST_F(PlayerPhase, TheButtonsAreReadyInTheFrameThePlayersTurnBegins)
{
    // The fixture stopped in the frame that made the player's house head the
    // one at hand: the buttons as that frame drew them.
    std::vector<int> drawn;
    for (GButton& b : main().phaseCommandButton) drawn.push_back(b.getState() == BTN_INACTIVE ? 0 : 1);
    EXPECT_EQ(drawn, (std::vector<int>{1, 0, 1, 0, 1, 1}));
}

TEST_F(PlayerPhase, KeysFireOnlyActiveCommands)
{
    pressF(2); // 進軍 without an army
    EXPECT_EQ(gameState.phaseNo, -1);
    EXPECT_EQ(gameState.turnState, 4);
    pressF(4); // 朝廷 while 平 holds the capital
    EXPECT_EQ(gameState.phaseNo, -1);

    // 動員 and 外交, cancelled, come back to the panel with the turn unspent.
    pressF(1);
    EXPECT_EQ(gameState.phaseNo, 0);
    h->key(plat::VK_ESCAPE);
    h->frames();
    h->key(plat::VK_RETURN);
    h->frames();
    EXPECT_EQ(gameState.phaseNo, -1);
    pressF(3);
    EXPECT_EQ(gameState.phaseNo, 4);
    h->frames();
    EXPECT_EQ(gameState.phaseNo, 4);
    h->key(plat::VK_ESCAPE);
    h->frames();
    EXPECT_EQ(gameState.phaseNo, -1);
    EXPECT_EQ(gameState.turnState, 4);

    game().addCorps(makeArmy(kPlayer, 1));
    pressF(2);
    EXPECT_EQ(gameState.phaseNo, 1);
    EXPECT_EQ(GSceneBase::idleWait, 60);
    // The march cancelled comes back to the panel with the turn unspent.
    h->key(plat::VK_ESCAPE);
    h->frames();
    h->key(plat::VK_RETURN);
    h->frames();
    EXPECT_EQ(gameState.phaseNo, -1);
    EXPECT_EQ(gameState.turnState, 4);

    pressF(6);
    EXPECT_EQ(gameState.menuMode, 2);
    h->key(plat::VK_ESCAPE);
    h->frames();
    EXPECT_EQ(gameState.menuMode, 0);

    // Resting, the end of the turn still works.
    game().setTouryouRestFlag(kPlayer);
    h->frames();
    pressF(1);
    EXPECT_EQ(gameState.phaseNo, -1);
    pressF(5);
    EXPECT_EQ(gameState.turnState, 5);
}

TEST_F(PlayerPhase, AClickReleasedWithoutAMoveEndsTheTurn)
{
    const auto [x, y] = buttonCentre(4);
    h->mouse(x, y); // the pointer arrives
    h->frames(3);   // and rests there
    h->mouse(x, y, true);
    h->frames(2);
    h->mouse(x, y);
    h->frames();
    EXPECT_EQ(gameState.turnState, 5);

    // The pointer stays on the button through the other houses' turns.
    ASSERT_TRUE(runUntil([this] { return !playersTurn(); }, 10, false));
    ASSERT_TRUE(runUntil([this] { return playersTurn(); }, 300, false));
    h->mouse(x, y, true);
    h->frames();
    h->mouse(x, y);
    h->frames();
    EXPECT_EQ(gameState.turnState, 5);
}

TEST_F(PlayerPhase, TheBattleAftermath)
{
    const int p = game().getTouryouData(3).homeCountry; // the battlefield
    const int elsewhere = game().getYamashiroCountryNo();
    struct Side {
        int targetType, targetCorps, targetCountry;
        bool failed, attacker;
    };
    struct Case {
        const char* name;
        Side player, other; // armies 1 and 2
        bool lost1, lost2;
        int prestige1, prestige2; // temporary prestige change
        bool noTroops = false;    // the armies bring no call-up: a winning attacker fails to take the seat
    };
    const Case cases[] = {
        {"the loser is flagged", {0, 0, 0, false, true}, {0, 0, 0, true, false}, false, true, 0, 0},
        {"an attacker that reached its province", {1, 0, p, false, true}, {0, 0, 0, true, false}, true, true, 0, 0},
        {"an attacker aimed further on", {4, 0, elsewhere, false, true}, {0, 0, 0, true, false}, false, true, 0, 0},
        {"a loser aimed elsewhere loses face",
         {1, 0, elsewhere, true, true},
         {0, 0, 0, false, false},
         true,
         false,
         -10,
         0},
        {"a loser aimed here does not", {4, 0, p, true, true}, {0, 0, 0, false, false}, true, false, 0, 0},
        {"a defender that met its target army, won or lost",
         {0, 0, 0, true, true},
         {2, 1, 0, false, false},
         true,
         true,
         0,
         0},
        {"a defender aimed at a third army", {0, 0, 0, true, true}, {5, 3, 0, false, false}, true, false, 0, 0},
        {"a capital defence army", {0, 0, 0, true, true}, {3, 0, 0, false, false}, true, true, 0, 0},
        {"an army by sea that met its target", {6, 2, 0, false, true}, {0, 0, 0, true, false}, true, true, 0, 0},
        {"a winner that fails to take the seat, aimed elsewhere",
         {1, 0, elsewhere, false, true},
         {0, 0, 0, true, false},
         true,
         true,
         -10,
         0,
         true},
        {"a winner that fails to take the seat, aimed here",
         {4, 0, p, false, true},
         {0, 0, 0, true, false},
         true,
         true,
         0,
         0,
         true},
    };
    const std::vector<BushidanData> bands = game().characterData->bushidanList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game().setBushidanList(bands); // the province's generals back from hiding
        game().clearCorpsList();
        BtlCorpsData btl = zeroed<BtlCorpsData>();
        const Side sides[2] = {c.player, c.other};
        for (int s = 0; s < 2; ++s) {
            CorpsData a = makeArmy(s == 0 ? kPlayer : 3, p);
            a.targetType = sides[s].targetType;
            a.targetCorpsNo = sides[s].targetCorps;
            a.targetCountryNo = sides[s].targetCountry;
            a.failed = sides[s].failed;
            a.attacker = sides[s].attacker;
            // Troops enough to take the seat in the first round.
            for (int i = 0; i < 8 && !c.noTroops; ++i) a.callUp[i] = {20, 0, 30000, 1, 50};
            game().addCorps(a);
            btl.corps[s] = a;
            btl.armyNo[s] = s + 1;
        }
        game().addCorps(makeArmy(4, 1)); // a third army, untouched
        const int before1 = game().getTouryouData(kPlayer).tempPrestige,
                  before2 = game().getTouryouData(3).tempPrestige;
        gameState.btlCorps = btl;
        gameState.turnState = 4;
        gameState.nowBossNo = kPlayer;
        gameState.phaseNo = 3;
        gameState.actionDone = 0;
        // A battle just over with these flags.
        main().strategyBattle->btlCountryNo = p;
        main().strategyBattle->btlStage = GStrategyBattleMain::kDone;
        h->frames();
        EXPECT_EQ(+game().getCorpsDataByIndex(0).targetLost, c.lost1);
        EXPECT_EQ(+game().getCorpsDataByIndex(1).targetLost, c.lost2);
        EXPECT_EQ(+game().getCorpsDataByIndex(2).targetLost, 0);
        EXPECT_EQ(game().getTouryouData(kPlayer).tempPrestige - before1, c.prestige1);
        EXPECT_EQ(game().getTouryouData(3).tempPrestige - before2, c.prestige2);
        EXPECT_EQ(gameState.phaseNo, -1);
        EXPECT_EQ(gameState.actionDone, 1);
    }
    // The spent action ends the turn, and the clean-up removes the flagged armies.
    h->frames();
    EXPECT_EQ(gameState.turnState, 5);
    h->frames();
    EXPECT_EQ(armyOwners(), (std::vector<int>{4}));
}

TEST_F(PlayerPhase, OneBattleSettlesOnePursuitOrderWhoeverWins)
{
    game().setTouryouPursuitOrder(kPlayer, 3);
    game().setTouryouPursuitOrder(3, kPlayer);
    game().setTouryouCourtEnemy(3, true);
    game().setTouryouCourtEnemy(kPlayer, true);
    BtlCorpsData btl = zeroed<BtlCorpsData>();
    for (int s = 0; s < 2; ++s) {
        CorpsData a = makeArmy(s == 0 ? kPlayer : 3, 1);
        a.failed = s == 0; // the pursuer loses
        a.attacker = s == 0;
        game().addCorps(a);
        btl.corps[s] = a;
        btl.armyNo[s] = s + 1;
    }
    gameState.btlCorps = btl;
    gameState.phaseNo = 3;
    main().strategyBattle->btlStage = GStrategyBattleMain::kDone;
    h->frames();
    EXPECT_FALSE(game().chkTouryouPursuitOrder(kPlayer));
    EXPECT_EQ(+game().getTouryouData(3).courtEnemy, 0);
    EXPECT_TRUE(game().chkTouryouPursuitOrder(3));
    EXPECT_EQ(+game().getTouryouData(kPlayer).courtEnemy, 1);
}

TEST_F(PlayerPhase, AMarchIntoABattleRunsTheArrangementAndTheBattle)
{
    const int field = game().getTouryouData(3).homeCountry;
    for (bool withPlayer : {false, true}) {
        SCOPED_TRACE(withPlayer);
        game().clearCorpsList();
        BtlCorpsData pair = zeroed<BtlCorpsData>();
        for (int s = 0; s < 2; ++s) {
            // The second army wins by its troops.
            CorpsData a =
                withTroops(arranged(makeArmy(s == 1 && withPlayer ? kPlayer : 3 + s, field, {20 + s})), s ? 30000 : 10);
            a.attacker = s == 1;
            game().addCorps(a);
            pair.corps[s] = a;
            pair.armyNo[s] = s + 1;
        }
        gameState.phaseNo = 1;
        gameState.actionDone = 0;
        GStrategyMarch& march = *main().strategyMarch;
        march.marchState = GStrategyMarch::kBattle;
        march.btlPair = pair;
        march.marchBtlCountryNo = field;
        h->frames();
        if (!withPlayer) {
            // Neither army is the player's: nothing to arrange.
            EXPECT_EQ(gameState.phaseNo, -1);
            EXPECT_EQ(gameState.actionDone, 0);
            continue;
        }
        EXPECT_EQ(gameState.phaseNo, 2);
        EXPECT_EQ(main().strategyBattle->btlCountryNo, field);
        EXPECT_EQ(gameState.menuMode, 12);
        // The arrangement stores the army organised: the battle takes it from the table.
        finishOrganisation();
        EXPECT_EQ(gameState.phaseNo, 3);
        EXPECT_EQ(+gameState.btlCorps.corps[1].organised, 1);
        EXPECT_EQ(gameState.actionDone, 0) << "the arrangement spends nothing";
        ASSERT_TRUE(startBattle());
        ASSERT_TRUE(finishBattle());
        EXPECT_EQ(gameState.phaseNo, -1);
        EXPECT_EQ(gameState.actionDone, 1);
        EXPECT_EQ(+game().getCorpsDataByIndex(0).targetLost, 1); // the beaten army
    }
}

TEST_F(PlayerPhase, PickingAnArmyOnTheMap)
{
    const auto inView = provincesInView();
    ASSERT_GE(inView.size(), 2u);
    const int x = inView.begin()->first, y = std::next(inView.begin())->first;
    game().addCorps(makeArmy(3, y));
    game().addCorps(makeArmy(kPlayer, y));
    game().addCorps(makeArmy(3, x)); // the first army in x: its owner's second
    game().addCorps(makeArmy(kPlayer, x));
    const auto [px, py] = inView.at(x);
    h->click(px, py);
    EXPECT_EQ(main().selCorpsNo, 3);
    EXPECT_EQ(main().selCorpsOrdinal, 2);
    EXPECT_EQ(main().selCountryNo, x);
    EXPECT_EQ(main().corpsCardShown, 1);

    // Picked again, the army's organisation opens to be looked at, until Esc.
    h->click(px, py);
    EXPECT_EQ(main().corpsCardShown, 0);
    EXPECT_EQ(main().corpsViewOpen, 1);
    EXPECT_EQ(main().strategyRaise->viewOnly, 1);
    EXPECT_EQ(gameState.menuMode, 12);
    h->frames(3);
    EXPECT_EQ(main().corpsViewOpen, 1);
    h->key(plat::VK_ESCAPE);
    h->frames();
    EXPECT_EQ(gameState.menuMode, 0);
    EXPECT_EQ(main().corpsCardShown, 1);
    EXPECT_EQ(main().corpsViewOpen, 0);
    EXPECT_EQ(main().strategyRaise->viewOnly, 0);

    // Another province drops the card; a click where no army stands picks nothing.
    const auto [qx, qy] = inView.at(y);
    h->mouse(qx, qy);
    h->frames();
    EXPECT_EQ(main().selCorpsNo, 0);
    EXPECT_EQ(main().corpsCardShown, 0);
    game().clearCorpsList();
    h->click(px, py);
    EXPECT_EQ(main().selCorpsNo, 0);
    EXPECT_EQ(main().corpsCardShown, 0);
}
