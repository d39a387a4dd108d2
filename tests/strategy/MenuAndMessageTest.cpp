// The system menu, the close question and the messages that hold the turn:
// boxes without buttons, the defence against an attack, bands that lost
// their land.
#include "strategy/TurnFixture.h"

#include "data/DataText.h"
#include "platform/SjLiteral.h"

using namespace turntest;

class MenuAndMessage : public PlayersTurn {
protected:
    MenuAndMessage() { quietWorld = true; }
};

TEST_F(MenuAndMessage, SystemMenuChoices)
{
    struct Case {
        int button;
        int mode;     // the overlay it opens, 0 none
        int closeKey; // the key that closes the overlay again
    };
    // The windows and screens stay over the map until the player closes them:
    // the options by Enter, the others by Esc.
    const Case cases[] = {{0, 3, plat::VK_ESCAPE}, {1, 4, plat::VK_ESCAPE}, {2, 5, plat::VK_ESCAPE},
                          {3, 6, plat::VK_ESCAPE}, {4, 7, plat::VK_RETURN}, {6, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        openMenu();
        game().sizePinned = 1;
        const auto [x, y] = menuButton(c.button);
        h->click(x, y);
        EXPECT_EQ(gameState.menuMode, c.mode);
        EXPECT_EQ(game().sizePinned, 0);
        h->frames(3);
        EXPECT_EQ(gameState.menuMode, c.mode);
        EXPECT_EQ(gameState.turnState, 4);
        if (c.mode != 0) {
            h->key(c.closeKey);
            h->frames();
            EXPECT_EQ(gameState.menuMode, 0);
            EXPECT_EQ(gameState.turnState, 4);
        }
    }

    // Right click and Esc close it.
    openMenu();
    h->mouse(400, 400, false, true);
    h->frames();
    h->mouse(400, 400);
    h->frames();
    EXPECT_EQ(gameState.menuMode, 0);
    openMenu();
    h->key(plat::VK_ESCAPE);
    h->frames();
    EXPECT_EQ(gameState.menuMode, 0);

    // Back to the title asks first: no stays, yes goes.
    openMenu();
    const auto [tx, ty] = menuButton(5);
    h->click(tx, ty);
    ASSERT_EQ(gameState.menuMode, 8);
    EXPECT_EQ(game().sizePinned, 1) << "the window's size is pinned as the question opens";
    EXPECT_EQ(boxLine(0), "終了してスタートメニュー画面に"_sj);
    EXPECT_EQ(boxLine(1), "戻ります。"_sj);
    EXPECT_EQ(boxLine(2), "よろしいですか？"_sj);
    h->key(plat::VK_ESCAPE);
    h->frames();
    EXPECT_EQ(gameState.menuMode, 0);
    EXPECT_FALSE(GMessageBox::isOpen());
    openMenu();
    h->click(tx, ty);
    h->key(plat::VK_RETURN);
    h->frames(2);
    EXPECT_EQ(game().sceneNo, SCENE_START_MENU);
}

class LargeMenu : public MenuAndMessage {
protected:
    LargeMenu()
    {
        clientW = 1024;
        clientH = 768;
    }
};

TEST_F(LargeMenu, TheMenuIsCentredAndItsButtonsKeepThePointer)
{
    openMenu();
    EXPECT_EQ(GStrategyMain::systemMenuX, (1024 - 192) / 2);
    EXPECT_EQ(GStrategyMain::systemMenuY, (768 - 256) / 2);
    const auto [x, y] = menuButton(6);
    h->mouse(x, y);
    h->frames(3);
    EXPECT_EQ(main().systemMenuButton[6].getState(), BTN_HOVER);
    h->mouse(x, y, true);
    h->frames();
    h->mouse(x, y);
    h->frames();
    EXPECT_EQ(gameState.menuMode, 0);
}

TEST_F(MenuAndMessage, TheCloseQuestionWaitsForAnOpenBox)
{
    // Over a notice the question does not open; the notice is answered first.
    gameState.lostCorpsList = {makeArmy(kPlayer, 1)};
    gameState.lostCorpsList[0].targetType = kTargetCorps;
    main().lostCorpsMessPos = 0;
    gameState.turnState = 6;
    h->frames();
    ASSERT_EQ(gameState.turnState, 7);
    h->closeBox();
    h->frames(2);
    EXPECT_EQ(boxLine(0), "対象の軍が"_sj);
    EXPECT_EQ(game().closeReqState, 1);
    h->key(plat::VK_RETURN);
    h->frames();
    EXPECT_EQ(gameState.turnState, 6);
    h->frames();
    EXPECT_EQ(boxLine(0), "ゲームを終了します。"_sj);
    EXPECT_EQ(game().closeReqState, 2);
    const int state = gameState.turnState;
    h->frames(3);
    EXPECT_EQ(gameState.turnState, state); // nothing runs under the question

    // Declined, the game goes on with no box open.
    h->key(plat::VK_ESCAPE);
    h->frames();
    EXPECT_EQ(game().closeReq, 0);
    EXPECT_FALSE(GMessageBox::isOpen());
    h->frames();
    EXPECT_EQ(gameState.turnState, 3);

    h->closeBox();
    h->frames();
    h->key(plat::VK_RETURN);
    h->frames(2);
    EXPECT_EQ(game().quitFlag, 1);
}

TEST_F(MenuAndMessage, BoxesWithoutButtonsAreClosedOnTheirAnswer)
{
    struct Case {
        const char* name;
        std::function<void()> setup;
        int stateAfter, modeAfter;
    };
    const std::vector<Case> cases = {
        {"a disbanded army", [] { gameState.turnState = 7; }, 6, 0},
        {"an attack on the player", [] { gameState.turnState = 8; }, 9, 0},
        {"a band without land",
         [this] {
             gameState.turnState = 11;
             gameState.nowBossNo = 3;
             gameState.lostBushidanList = {game().getBushidanData(30), game().getBushidanData(31)};
             main().lostBushidanMessPos = 0;
         },
         10, 0},
        {"another house fell", [] { gameState.menuMode = 10; }, 4, 0},
        {"the think's message",
         [this] {
             gameState.nowBossNo = 3;
             main().comThink->msgPending = 1;
         },
         5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameState.turnState = 4;
        gameState.nowBossNo = kPlayer;
        gameState.menuMode = 0;
        c.setup();
        GMessageBox::open("a", "b", "c", MSGBOX_NO_BUTTON);
        h->frames(2);
        EXPECT_TRUE(GMessageBox::isOpen());
        h->click(300, 300);
        EXPECT_FALSE(GMessageBox::isOpen());
        EXPECT_EQ(gameState.menuMode, c.modeAfter);
        EXPECT_EQ(gameState.turnState, c.stateAfter);
        gameState.lostBushidanList.clear();
        main().comThink->msgPending = 0;
    }
}

TEST_F(MenuAndMessage, AfterADefenceTheLoserAndAnAttackerWhoseMissionIsOverAreDeleted)
{
    const int field = game().getTouryouData(kPlayer).homeCountry;
    const int capital = game().getYamashiroCountryNo();
    ASSERT_NE(field, capital);
    // Army 1 stands by; the player's army 3 defends against army 2 of house 3,
    // so the player's army is the first one the aftermath visits.
    enum Winner { kMine, kTheirs };
    struct Case {
        const char* name;
        int myType, myTarget; // the target army or province of the player's army
        int theirTarget;      // the province the attacker marched on
        Winner winner;
        std::vector<int> owners; // the armies left
    };
    const std::vector<Case> cases = {
        {"the capital's defence wins", kTargetCapitalDefence, 0, field, kMine, {5, kPlayer}},
        {"an army in its own target province wins", kTargetCountry, field, field, kMine, {5, kPlayer}},
        {"an army hunting the attacker wins", kTargetCorps, 2, field, kMine, {5, kPlayer}},
        {"the attacker takes its target", kTargetCapitalDefence, 0, field, kTheirs, {5}},
        {"the attacker wins on its way elsewhere", kTargetCapitalDefence, 0, capital, kTheirs, {5, 3}},
    };
    game().setTouryouPursuitOrder(kPlayer, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game().clearCorpsList();
        game().addCorps(makeArmy(5, 1));
        // The troops decide the battle.
        const bool mineWins = c.winner == kMine;
        CorpsData mine = withTroops(arranged(makeArmy(kPlayer, field, {20})), mineWins ? 30000 : 10);
        mine.targetType = c.myType;
        mine.targetCorpsNo = c.myType == kTargetCorps ? c.myTarget : 0;
        mine.targetCountryNo = c.myType == kTargetCountry ? c.myTarget : 0;
        CorpsData theirs = withTroops(makeArmy(3, field, {21}), mineWins ? 10 : 30000);
        theirs.targetType = kTargetCountry;
        theirs.targetCountryNo = c.theirTarget;
        theirs.attacker = 1;
        game().addCorps(theirs);
        game().addCorps(mine);
        gameState.btlCorps = battlePair(mine, theirs, 3, 2);
        gameState.nowBossNo = 3;
        gameState.turnState = 8;
        gameState.phaseNo = -1;
        GMessageBox::open("x", "y", "", MSGBOX_NO_BUTTON);
        const int prestige = game().getTouryouData(3).tempPrestige;
        // The battle's own reckoning: the loser loses face, the winner gains.
        const int d3 = game().calcTouryouDominantCountryNum(3), dp = game().calcTouryouDominantCountryNum(kPlayer);
        const int battleDelta = mineWins ? -std::max(d3 - dp, 5) : std::max(dp - d3, 5);
        h->click(300, 300);
        ASSERT_EQ(gameState.turnState, 9);
        h->frames();
        EXPECT_EQ(gameState.phaseNo, 2);
        EXPECT_EQ(main().strategyBattle->btlCountryNo, field);
        finishOrganisation();
        EXPECT_EQ(gameState.phaseNo, 3);
        ASSERT_TRUE(startBattle());
        ASSERT_TRUE(finishBattle());
        EXPECT_EQ(+gameState.btlCorps.corps[mineWins ? 1 : 0].failed, 1);
        EXPECT_EQ(gameState.phaseNo, -1);
        EXPECT_EQ(gameState.turnState, 5);
        EXPECT_EQ(armyOwners(), c.owners);
        EXPECT_EQ(+game().getTouryouData(3).tempPrestige, prestige + battleDelta)
            << "the battle's reckoning and no loss of face after a defence";
        EXPECT_TRUE(game().chkTouryouPursuitOrder(kPlayer)) << "nor is a pursuit settled";
    }

    // Without an army of the player there is nothing to defend.
    gameState.btlCorps.corps[0].ownerTouryou = 4;
    gameState.turnState = 9;
    gameState.phaseNo = -1;
    h->frames();
    EXPECT_EQ(gameState.turnState, 5);
    EXPECT_EQ(gameState.phaseNo, -1);
}

TEST_F(MenuAndMessage, BandsThatLostTheirLandAreToldOfWhileTheirHouseStands)
{
    // A band of a standing house, and one of a house without provinces.
    strip(9);
    BushidanData told = game().getBushidanData(30), skipped = game().getBushidanData(31);
    told.supportTouryou = 3;
    skipped.supportTouryou = 9;
    gameState.lostBushidanList = {skipped, told};
    gameState.nowBossNo = 3;
    gameState.turnState = 4;
    main().comThink->msgPending = 1; // no box open: the think's report goes on at once
    h->frames();
    EXPECT_EQ(gameState.turnState, 10);
    h->frames();
    ASSERT_EQ(gameState.turnState, 11);
    EXPECT_EQ(boxLine(0), fieldString(game().getCountryData(told.homeCountry).name) + "国の"_sj);
    EXPECT_EQ(boxLine(1), fieldString(told.familyName) + fieldString(told.givenName) + "が領地を失い"_sj);
    EXPECT_EQ(boxLine(2), "無領武士となりました。"_sj);
    h->key(plat::VK_RETURN);
    h->frames();
    // Past the last entry the list is emptied and the clean-up follows in the same frame.
    EXPECT_EQ(gameState.turnState, 3);
    EXPECT_TRUE(gameState.lostBushidanList.empty());
    EXPECT_EQ(main().comThink->msgPending, 0);
}
