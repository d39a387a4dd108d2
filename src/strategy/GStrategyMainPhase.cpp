// The player's turn: the command panel with its six buttons, the phases that
// carry out a command (raise, march, arrangement, battle, diplomacy, court),
// the aftermath of the player's battle and the army picked on the map.
#include "strategy/GStrategyMain.h"

#include "app/GGame.h"
#include "com/GStrategyComThink.h"
#include "data/GameState.h"
#include "military/BattleSettlement.h"
#include "military/GStrategyBattleMain.h"
#include "military/GStrategyMarch.h"
#include "military/GStrategyRaise.h"
#include "politics/GStrategyCourt.h"
#include "politics/GStrategyDiplomacy.h"

namespace {

// The phase-command buttons, in panel order.
enum PhaseCommand : int {
    kCmdRaise = 0,
    kCmdMarch = 1,
    kCmdDiplomacy = 2,
    kCmdCourt = 3,
    kCmdTurnEnd = 4,
    kCmdSystemMenu = 5,
};

constexpr int kPhasePanel = -1, kPhaseRaise = 0, kPhaseMarch = 1, kPhaseArrange = 2, kPhaseBattle = 3,
              kPhaseDiplomacy = 4, kPhaseCourt = 5;

// The side of the battle pair that the player owns, -1 none.
int playerSide(const BtlCorpsData& btl, int player)
{
    for (int s = 0; s < 2; ++s)
        if (btl.corps[s].ownerTouryou == player) return s;
    return -1;
}

} // namespace

bool GStrategyMain::missionDone(const CorpsData& corps, int otherCorpsNo, int countryNo)
{
    switch (corps.targetType) {
    case kTargetCorps:
    case kTargetCorpsShortest:
    case kTargetCorpsBySea:
        return corps.targetCorpsNo == otherCorpsNo;
    case kTargetCountry:
    case kTargetCountryShortest:
        return corps.targetCountryNo == countryNo;
    case kTargetCapitalDefence:
        return true;
    default:
        return false;
    }
}

void GStrategyMain::setPhaseCommandState()
{
    // The buttons are set up once their picture exists and afterwards only
    // made active or inactive: set up again every frame (as once described,
    // with their hover and pressed states cleared) they would miss a click
    // released without a move of the mouse. Keep it so.
    const int player = gameState.playerBossNo;
    // The player's turn lasts while his house head is the one at hand, in
    // every turn state: the buttons are ready from the frame it begins.
    const bool usable = gameState.nowBossNo == player && gameState.phaseNo != kPhaseMarch;
    const bool resting = !pGame->chkTouryouActionable(gameState.nowBossNo);
    for (int i = 0; i < kPhaseCommandButtonNum; ++i) {
        GButton& b = phaseCommandButton[i];
        if (b.layout == nullptr || b.sheet != phaseCommandPicture)
            setButton(&b, phaseCommandPicture, kPhaseCommandLayout + i, true);
        bool active = usable;
        if (active && i == kCmdMarch && pGame->getTouryouCorpsNum(player, true) <= 0) active = false;
        // The court is closed to the player while the 平 house holds the capital.
        if (active && i == kCmdCourt && pGame->getCapitalHolder() == pGame->getHeikeTouryouNo()) active = false;
        // While the house head at hand rests, only the end of the turn and the system menu are offered.
        if (resting) active = i > kCmdCourt;
        // Made active again under a pointer that rests there, it is pointed at.
        if (!active)
            b.setState(BTN_INACTIVE);
        else if (b.getState() == BTN_INACTIVE)
            b.setState(b.chkHit(mouseX, mouseY, false) ? BTN_HOVER : BTN_NORMAL);
    }
}

void GStrategyMain::backToPanel()
{
    gameState.phaseNo = kPhasePanel;
    setPhaseCommandState();
}

void GStrategyMain::calcPhase(int player, bool click)
{
    if (gameState.phaseNo != kPhaseBattle) clampMapView();

    switch (gameState.phaseNo) {
    case kPhaseRaise:
        strategyRaise->calc(click);
        hoveredCountryNo = strategyRaise->boxOpen ? 0 : strategyRaise->hoverCountryNo;
        if (strategyRaise->raiseState == GStrategyRaise::kDone) backToPanel();
        return;
    case kPhaseMarch:
        strategyMarch->calc(click);
        hoveredCountryNo = strategyMarch->msgBoxOpen ? 0 : strategyMarch->hoverCountryNo;
        if (strategyMarch->marchState == GStrategyMarch::kDone) {
            backToPanel();
        } else if (strategyMarch->marchState == GStrategyMarch::kBattle) {
            // Which side is the player's is found before the arrangement starts:
            // with neither, there is nothing to arrange.
            const BtlCorpsData& pair = strategyMarch->btlPair;
            const int d = playerSide(pair, player);
            if (d < 0) {
                backToPanel();
                return;
            }
            const int a = 1 - d;
            gameState.phaseNo = kPhaseArrange;
            gameState.btlCorps = pair;
            BtlCorpsData& btl = gameState.btlCorps;
            comThink->makeOrganizeTable(btl.corps[a].ownerTouryou, &btl.corps[a], btl.armyNo[a],
                                        strategyMarch->marchBtlCountryNo);
            strategyRaise->viewOnly = 0;
            pGame->setBtlCountryNo(strategyMarch->marchBtlCountryNo);
            strategyRaise->initReorganize(pair.armyNo[d], pair.corps[d]);
        }
        return;
    case kPhaseArrange: {
        strategyRaise->calcOrganize(click);
        if (strategyRaise->raiseState != GStrategyRaise::kDone) return;
        gameState.phaseNo = kPhaseBattle;
        BtlCorpsData& btl = gameState.btlCorps;
        btl = strategyMarch->btlPair;
        for (int s = 0; s < 2; ++s) btl.corps[s] = pGame->getCorpsDataByIndex(btl.armyNo[s] - 1);
        pGame->setBtlCountryNo(strategyMarch->marchBtlCountryNo);
        strategyBattle->btlStage = 0;
        strategyBattle->init();
        return;
    }
    case kPhaseBattle:
        strategyBattle->calc(click);
        if (strategyBattle->btlStage == GStrategyBattleMain::kDone) procBattleAftermath();
        return;
    case kPhaseDiplomacy:
        strategyDiplomacy->calc();
        if (strategyDiplomacy->done) backToPanel();
        return;
    case kPhaseCourt:
        strategyCourt->calc();
        if (strategyCourt->done) backToPanel();
        return;
    }

    // The command panel.
    if (gameState.actionDone) {
        gameState.turnState = 5;
        return;
    }
    if (!corpsViewOpen) {
        for (int i = 0; i < kPhaseCommandButtonNum; ++i) {
            GButton& b = phaseCommandButton[i];
            const bool clicked = b.calc(mouseX, mouseY, mouseMove, click) && b.getState() == BTN_CLICKED;
            if (!clicked && !(keyF[i] && b.getState() != BTN_INACTIVE)) continue;
            switch (i) {
            case kCmdRaise:
                gameState.phaseNo = kPhaseRaise;
                strategyRaise->organizeCorpsNo = 0;
                strategyRaise->init();
                strategyRaise->raiseState = 1;
                gameState.actionDone = 0;
                break; // the other buttons are still tested this frame
            case kCmdMarch:
                gameState.phaseNo = kPhaseMarch;
                strategyMarch->init();
                strategyMarch->marchState = 0;
                setPhaseCommandState();
                idleCount = 60;
                idleWait = 60;
                gameState.actionDone = 0;
                break;
            case kCmdDiplomacy:
            case kCmdCourt:
                gameState.phaseNo = i == kCmdDiplomacy ? kPhaseDiplomacy : kPhaseCourt;
                if (i == kCmdDiplomacy)
                    strategyDiplomacy->open();
                else
                    strategyCourt->open();
                setPhaseCommandState();
                gameState.actionDone = 0;
                hoveredCountryNo = 0;
                return;
            case kCmdTurnEnd:
                gameState.turnState = 5;
                hoveredCountryNo = 0;
                return;
            case kCmdSystemMenu:
                openSystemMenu();
                return;
            }
        }
    }

    if (gameState.phaseNo != kPhaseBattle && calcMapScroll()) {
        hoveredCountryNo = 0;
        return;
    }
    hoveredCountryNo = getMouseCountryNo();
    const bool pick = click || keyEnter;

    if (corpsCardShown) {
        // Moving off the army's province drops the card; picking it again opens the army.
        if (hoveredCountryNo == 0 || hoveredCountryNo != selCountryNo) {
            clearCorpsSelection();
        } else if (pick) {
            corpsCardShown = 0;
            corpsViewOpen = 1;
            hoveredCountryNo = 0;
            strategyRaise->viewOnly = 1;
            strategyRaise->initReorganize(selCorpsNo, pGame->getCorpsDataByIndex(selCorpsNo - 1));
        }
        return;
    }
    if (corpsViewOpen) {
        hoveredCountryNo = 0;
        strategyRaise->calcOrganize(click);
        if (strategyRaise->raiseState == GStrategyRaise::kDone) {
            strategyRaise->viewOnly = 0;
            corpsViewOpen = 0;
            corpsCardShown = 1;
        }
        return;
    }
    if (hoveredCountryNo != selCountryNo) clearCorpsSelection();
    if (!pick) return;
    clearCorpsSelection();
    if (hoveredCountryNo <= 0) return;
    // The first army standing there in table order; its ordinal counts its
    // owner's armies in table order.
    int seen[kTouryouMax + 1] = {};
    const int n = pGame->getCorpsNum();
    for (int i = 0; i < n; ++i) {
        const CorpsData c = pGame->getCorpsDataByIndex(i);
        if (c.ownerTouryou < 1 || c.ownerTouryou > kTouryouMax) continue;
        ++seen[c.ownerTouryou];
        if (c.countryNo != hoveredCountryNo) continue;
        selCorpsNo = i + 1;
        selCorpsOrdinal = seen[c.ownerTouryou];
        selCountryNo = hoveredCountryNo;
        corpsCardShown = 1;
        pGame->loadCommanderImage(c.ownerTouryou);
        break;
    }
}

void GStrategyMain::clearCorpsSelection()
{
    selCorpsNo = selCorpsOrdinal = selCountryNo = 0;
    corpsCardShown = 0;
}

void GStrategyMain::procBattleAftermath()
{
    settleBattleArmies(missionDone);
    gameState.actionDone = 1;
    playStrategyBgm();
    backToPanel();
}

void GStrategyMain::procChangeSide(int countryNo, int corpsNo, int owner)
{
    strategyBattle->procChangeSide(countryNo, corpsNo, owner);
}

int GStrategyMain::procCountryCapture(int countryNo, int corpsNo, int owner, int mode)
{
    return strategyBattle->procCountryCapture(countryNo, corpsNo, owner, mode);
}

void GStrategyMain::procCallUpRelease(int bossNo, std::vector<CountryData> countries)
{
    if (strategyRaise) strategyRaise->procCallUpRelease(bossNo, countries);
}
