// What follows a house head's turn (armies that lost their target, falls,
// the notices) and the upkeep of a turn's start and end.
#include "strategy/TurnFixture.h"

#include "data/DataText.h"
#include "platform/SjLiteral.h"

using namespace turntest;

class TurnCleanup : public TurnGame {
protected:
    // A quiet world: the clean-up pinned is of armies and houses the test sets up.
    TurnCleanup() { quietWorld = true; }
    void SetUp() override
    {
        TurnGame::SetUp();
        if (IsSkipped()) return;
        start();
    }

    // The clean-up after house head `boss`'s turn, run in the next frame.
    void afterTurnOf(int boss)
    {
        gameState.nowBossNo = boss;
        gameState.turnState = 5;
        h->frames();
    }

    CorpsData armyAimedAt(int owner, int targetType, int targetCorps, int targetCountry = 0)
    {
        CorpsData c = makeArmy(owner, game().getTouryouData(owner).homeCountry);
        c.targetType = targetType;
        c.targetCorpsNo = targetCorps;
        c.targetCountryNo = targetCountry;
        return c;
    }

    std::string name(int house)
    {
        return fieldString(game().getTouryouBushidanData(house).familyName) +
               fieldString(game().getTouryouBushidanData(house).givenName);
    }
};

TEST_F(TurnCleanup, TargetLossSpreadsAndTheLostArmiesGoFromTheTop)
{
    const int capital = game().getYamashiroCountryNo();
    for (bool all : {false, true}) {
        SCOPED_TRACE(all);
        game().targetLostCorpsMessAll = all;
        game().clearCorpsList();
        std::vector<CorpsData> armies = {
            armyAimedAt(5, kTargetCorps, 2),            // 1: its target falls later in the walk: lost, not told
            armyAimedAt(kPlayer, kTargetCorps, 3),      // 2: aimed at the lost army: lost and told
            armyAimedAt(6, 0, 0),                       // 3: lost its target already
            armyAimedAt(kPlayer, kTargetCorps, 2),      // 4: lost, not told
            armyAimedAt(7, kTargetCountry, 0, capital), // 5: aimed at the 平 capital: stays
            armyAimedAt(kPlayer, kTargetCorps, 4),      // 6: lost, not told
            armyAimedAt(8, kTargetCorps, 3),            // 7: lost and told (another house)
        };
        armies[2].targetLost = 1;
        for (const CorpsData& c : armies) game().addCorps(c);

        afterTurnOf(3);
        EXPECT_EQ(armyOwners(), (std::vector<int>{7}));
        ASSERT_EQ(+gameState.lostCorpsList.size(), 2u);
        EXPECT_EQ(+gameState.lostCorpsList[0].ownerTouryou, kPlayer);
        EXPECT_EQ(+gameState.lostCorpsList[1].ownerTouryou, 8);
        EXPECT_EQ(gameState.turnState, 6);

        // The player's army is told of, the other house's only with the switch.
        std::vector<std::string> told;
        for (int guard = 0; guard < 10 && gameState.turnState != 3; ++guard) {
            h->frames();
            if (gameState.turnState == 7) {
                told.push_back(boxLine(0) + "|" + boxLine(1) + "|" + boxLine(2));
                EXPECT_EQ(GMessageBox::kind, MSGBOX_NO_BUTTON);
                h->click(10, 500);
                EXPECT_FALSE(GMessageBox::isOpen()); // closed on its answer
            }
        }
        std::vector<std::string> expected = {"対象の軍が"_sj + std::string("|") + "いなくなったので"_sj + "|" +
                                             name(kPlayer) + "の軍を解散しました"_sj};
        if (all)
            expected.push_back("対象の軍が"_sj + std::string("|") + "いなくなったので"_sj + "|" + name(8) +
                               "の軍を解散しました"_sj);
        EXPECT_EQ(told, expected);
        EXPECT_EQ(gameState.turnState, 3);
        EXPECT_TRUE(gameState.lostCorpsList.empty());
        gameState.turnState = 1;
    }
}

TEST_F(TurnCleanup, NoticesOfProvinceTargetsNameTheProvince)
{
    const int capital = game().getYamashiroCountryNo();
    const std::string province = fieldString(game().getCountryData(capital).name);
    for (int type : {kTargetCountry, kTargetCapitalDefence, kTargetCountryShortest}) {
        SCOPED_TRACE(type);
        gameState.lostCorpsList = {armyAimedAt(kPlayer, type, 0, capital)};
        main().lostCorpsMessPos = 0;
        gameState.turnState = 6;
        h->frames();
        ASSERT_EQ(gameState.turnState, 7);
        EXPECT_EQ(boxLine(0), province + "の"_sj);
        EXPECT_EQ(boxLine(1), "敵勢力がいなくなったので"_sj);
        EXPECT_EQ(boxLine(2), name(kPlayer) + "の軍を解散しました"_sj);
        GMessageBox::close();
    }
}

TEST_F(TurnCleanup, FallsAfterATurn)
{
    // Two houses fall in another's turn: their notices wait for the next turn
    // start, one per pass, in table order.
    strip(9);
    strip(5);
    afterTurnOf(3);
    for (int house : {5, 9}) {
        const TouryouData t = game().getTouryouData(house);
        EXPECT_EQ(+t.status, 2) << house;
        EXPECT_EQ(+t.fallMessage, 1) << house;
    }
    EXPECT_EQ(gameState.menuMode, 0);
    EXPECT_EQ(gameState.turnState, 3);

    // A pursuit order runs through the turn start: each event phase counts it.
    game().setTouryouPursuitOrder(7, 8);
    ASSERT_TRUE(runUntil([] { return gameState.turnState == 0 && gameState.menuMode == 10; }, 300));
    EXPECT_EQ(+game().getTouryouData(7).pursuitTurns, 17);
    game().setTouryouRestFlag(6); // as after a pilgrimage accepted in the first phase
    EXPECT_EQ(boxLine(0), name(5) + "勢力の"_sj);
    EXPECT_EQ(boxLine(1), "優勢な国がなくなり"_sj);
    EXPECT_EQ(boxLine(2), "滅亡しました。"_sj);
    EXPECT_EQ(GMessageBox::kind, MSGBOX_NO_BUTTON);
    EXPECT_EQ(+game().getTouryouData(5).fallMessage, 0);
    h->frames(3);
    EXPECT_EQ(gameState.menuMode, 10); // waits for its answer
    h->key(plat::VK_RETURN);
    h->frames();
    EXPECT_EQ(gameState.menuMode, 0);
    EXPECT_FALSE(GMessageBox::isOpen());

    // The turn start runs again: a second event phase comes before the next
    // notice, and the order is counted once more.
    EXPECT_EQ(main().strategyEvent->state, 1);
    h->frames();
    EXPECT_EQ(gameState.menuMode, 0);
    EXPECT_EQ(gameState.turnState, 0);
    EXPECT_EQ(main().strategyEvent->state, 3);
    EXPECT_EQ(+game().getTouryouData(7).pursuitTurns, 16);
    EXPECT_TRUE(game().chkTouryouActionable(6));
    h->frames();
    EXPECT_EQ(gameState.menuMode, 10);
    EXPECT_EQ(boxLine(0), name(9) + "勢力の"_sj);
    h->key(plat::VK_RETURN);
    h->frames();
    EXPECT_EQ(gameState.menuMode, 0);
    h->frames(2); // a third event phase, then the turn begins
    EXPECT_EQ(gameState.turnState, 1);
}

TEST_F(TurnCleanup, ThePlayerFallingInAnotherHousesTurnIsToldAtOnce)
{
    strip(kPlayer);
    afterTurnOf(3);
    EXPECT_EQ(gameState.menuMode, 9);
    EXPECT_EQ(boxLine(0), name(kPlayer) + "勢力の"_sj);
    EXPECT_EQ(boxLine(1), "優勢な国がなくなり"_sj);
    EXPECT_EQ(boxLine(2), "敗北しました。"_sj);
    EXPECT_EQ(GMessageBox::kind, MSGBOX_ONE_BUTTON);
    EXPECT_EQ(+game().getTouryouData(kPlayer).fallMessage, 0);
    EXPECT_EQ(game().sizePinned, 1);
    h->key(plat::VK_RETURN);
    h->frames();
    EXPECT_EQ(game().sceneNo, SCENE_START_MENU);
}

TEST_F(TurnCleanup, WhoeverActsWhileTheHeikeHouseLivesWithoutAProvinceReachesGoal2)
{
    const int heike = game().getHeikeTouryouNo();
    gameState.yamashiroHoldTouryou = 3; // the capital is not his either
    strip(heike);
    setHouse(heike, [](TouryouData& t) { t.status = 0; });
    // chkTouryouFall would destroy him; he is tested before the falls.
    afterTurnOf(3);
    EXPECT_EQ(+game().getTouryouData(3).goalFlag[2], 1);
    EXPECT_EQ(+game().getTouryouData(kPlayer).goalFlag[2], 0);
}

TEST_F(TurnCleanup, AHouseThatMustRestSkipsItsCleanUp)
{
    ASSERT_TRUE(runUntil([] { return gameState.turnState == 3; }, 10));
    // The next house to act rests; a lost army waits past its turn.
    int resting = 0;
    for (std::size_t k = static_cast<std::size_t>(gameState.bossOrderPos); k < gameState.bossOrder.size() && !resting;
         ++k) {
        const int b = gameState.bossOrder[k];
        if (b != kPlayer && !game().chkTouryouIsVassal(b)) resting = b;
    }
    ASSERT_GT(resting, 0);
    game().setTouryouRestFlag(resting);
    // The houses before it (vassals among them) clean up as usual: the lost
    // army comes once the resting house is the one acting.
    ASSERT_TRUE(runUntil([&] { return gameState.nowBossNo == resting; }, 100));
    CorpsData lost = makeArmy(3, 1);
    lost.targetLost = 1;
    game().addCorps(lost);
    ASSERT_TRUE(runUntil([&] { return gameState.nowBossNo == resting && gameState.turnState == 4; }, 100));
    h->frames();
    EXPECT_EQ(gameState.turnState, 3);
    EXPECT_EQ(game().getCorpsNum(), 1);
    ASSERT_TRUE(runUntil([] { return gameState.turnState == 5; }, 10));
    h->frames();
    EXPECT_EQ(game().getCorpsNum(), 0);
}

TEST_F(TurnCleanup, UpkeepOfTheTurnStartAndEnd)
{
    ASSERT_TRUE(runUntil([] { return gameState.turnState == 4 && gameState.nowBossNo == kPlayer; }, 100));
    // An army standing still all turn, and one that marched.
    CorpsData idle = makeArmy(kPlayer, 1, {11, 12, 13});
    const int moraleBefore[5] = {30, 12, 40, 5, 0};
    for (int u = 0; u < 5; ++u) {
        idle.unit[u].commander = 11;
        idle.unit[u].unitMorale = moraleBefore[u];
    }
    idle.unit[0].bandSlot[0].morale = 0;
    idle.unit[0].bandSlot[1].morale = 57;
    idle.unit[0].bandSlot[2].morale = 57;
    idle.unit[0].bandSlot[2].bandState = 4; // out of the march: kept
    idle.commanderSlot.bushidanNo = 11;
    idle.commanderSlot.morale = 30;
    idle.callUp[0] = {11, 1, 100, 1, 57};
    idle.callUp[1] = {12, 1, 100, 1, 0};
    idle.callUp[2] = {0, 0, 0, 0, 40}; // a free entry
    CorpsData marched = idle;
    marched.moved = 1;
    game().addCorps(idle);
    game().addCorps(marched);

    // Call-up timers and goodwill, seen at the next turn start.
    const int capital = game().getYamashiroCountryNo();
    CountryData c = game().getCountryData(3);
    c.callUp[0] = {1, 14, {}};
    c.callUp[1] = {1, 15, {}};
    c.callUp[2] = {0, 7, {}};
    game().setCountryData(3, c);
    BushidanData band = game().getBushidanData(20);
    band.initGoodwill[0] = 60;
    band.goodwill[0] = 57;
    band.initGoodwill[1] = 60;
    band.goodwill[1] = 63;
    band.initGoodwill[2] = 60;
    band.goodwill[2] = 60;
    game().setBushidanData(20, band);
    const int heldTurns = game().getTouryouData(gameState.yamashiroHoldTouryou).capitalTurns;

    ASSERT_TRUE(runUntil([] { return gameState.turnState == 0; }, 300));
    const CorpsData a = game().getCorpsDataByIndex(0), b = game().getCorpsDataByIndex(1);
    const int moraleAfter[5] = {29, 11, 39, 10, 0};
    for (int u = 0; u < 5; ++u) {
        EXPECT_EQ(+a.unit[u].unitMorale, moraleAfter[u]) << u;
        EXPECT_EQ(+b.unit[u].unitMorale, moraleBefore[u]) << u;
    }
    EXPECT_EQ(+a.unit[0].bandSlot[0].morale, 10);
    EXPECT_EQ(+a.unit[0].bandSlot[1].morale, 56);
    EXPECT_EQ(+a.unit[0].bandSlot[2].morale, 57);
    EXPECT_EQ(+a.commanderSlot.morale, 29);
    EXPECT_EQ(+a.commanderSlot.turnMorale, 29);
    EXPECT_EQ(+a.callUp[0].goodwill, 56);
    EXPECT_EQ(+a.callUp[1].goodwill, 10);
    EXPECT_EQ(+a.callUp[2].goodwill, 40);
    EXPECT_EQ(+b.callUp[0].goodwill, 57);

    h->frames(2); // the turn start: its event phase, then the upkeep
    ASSERT_EQ(gameState.turnState, 1);
    c = game().getCountryData(3);
    EXPECT_EQ(+c.callUp[0].done, 1);
    EXPECT_EQ(+c.callUp[0].turns, 15);
    EXPECT_EQ(+c.callUp[1].done, 0);
    EXPECT_EQ(+c.callUp[1].turns, 0);
    EXPECT_EQ(+c.callUp[2].turns, 7);
    band = game().getBushidanData(20);
    EXPECT_EQ(+band.goodwill[0], 58);
    EXPECT_EQ(+band.goodwill[1], 62);
    EXPECT_EQ(+band.goodwill[2], 60);
    EXPECT_EQ(+game().getTouryouData(gameState.yamashiroHoldTouryou).capitalTurns, heldTurns + 1);
    (void)capital;
}

TEST_F(TurnCleanup, TheArmyRefreshOfATurnFreesRoutedBands)
{
    CorpsData army = makeArmy(kPlayer, 1, {11, 12, 13});
    UnitData& u = army.unit[0];
    u.flanked = 1;
    u.bandSlot[0].troops = 300;
    u.bandSlot[0].morale = 44;
    u.bandSlot[0].bandState = 2;
    u.bandSlot[1].troops = 200;
    u.bandSlot[1].bandState = 3; // routed
    u.bandSlot[2].troops = 100;
    u.bandSlot[2].morale = 20;
    army.moved = 1;
    army.unit[1].bandSlot[0] = u.bandSlot[1]; // a unit without commander is left as it is
    game().addCorps(army);
    ASSERT_TRUE(runToNextTurn());
    h->frames(); // state 1
    h->frames(); // the refresh
    const CorpsData a = game().getCorpsDataByIndex(0);
    EXPECT_EQ(+a.moved, 0);
    EXPECT_EQ(+a.unit[0].troopTotal, 400);
    EXPECT_EQ(+a.unit[0].flanked, 0);
    EXPECT_EQ(+a.unit[0].bandSlot[1].bushidanNo, 0);
    for (int s : {0, 2}) {
        const UnitBushidanData& slot = a.unit[0].bandSlot[s];
        EXPECT_EQ(+slot.bandState, 0) << s;
        EXPECT_EQ(+slot.orgTroops, +slot.troops) << s;
        EXPECT_EQ(+slot.turnTroops, +slot.troops) << s;
        EXPECT_EQ(+slot.baseMorale, +slot.morale) << s;
        EXPECT_EQ(+slot.turnMorale, +slot.morale) << s;
    }
    EXPECT_EQ(+a.unit[1].bandSlot[0].bushidanNo, 12);
}
