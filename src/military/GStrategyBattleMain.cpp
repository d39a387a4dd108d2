// The battle object's pictures, the set-up of one battle (strengths, the
// first placement, the player's arrangement, the opening messages) and the
// work done every call before the stage.
#include "military/GStrategyBattleMain.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "data/CountryData.h"
#include "data/DataText.h"
#include "data/GameState.h"
#include "data/TouryouData.h"
#include "gfx/GSprite.h"
#include "platform/Cp932.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"

namespace {

constexpr int kDecideLayout = 100;
constexpr int kPicNameSize = 64;

// The first placement: unit u stands in slot kFirstSlot[u - 1].
constexpr int kFirstSlot[kCorpsUnitNum] = {4, 5, 3, 6, 2, 7, 1};

// The computer makes its seventh unit a side or rear unit from this 機略 on.
constexpr int kFlankStrategy = 3;

// A band's abilities; a band without a record counts with none.
struct Abilities {
    int leadership = 0, strategy = 0;
};
// All zeros for an empty slot or a missing record, so callers can add the values up without
// testing first.
Abilities abilitiesOf(int bushidanNo)
{
    if (bushidanNo <= 0) return {};
    const BushidanData b = pGame->getBushidanData(bushidanNo);
    if (b.bushidanNo <= 0) return {};
    return {b.leadership, b.strategy};
}
bool hasRecord(int bushidanNo) { return bushidanNo > 0 && pGame->getBushidanData(bushidanNo).bushidanNo > 0; }

// A picture of one battle: the old one released, the new one loaded from a
// name formatted from record values (bounded; a missing file draws nothing).
void replacePicture(GSprite*& slot, const char* name)
{
    delete slot;
    slot = name ? new GSprite(pGame, name) : nullptr;
}

// 1 to 4 from spring on, as the background's file name needs it. December to February, and any
// number that is no month, give 4.
int seasonOfMonth(int month)
{
    if (month >= 3 && month <= 5) return 1;
    if (month >= 6 && month <= 8) return 2;
    if (month >= 9 && month <= 11) return 3;
    return 4;
}

// The house pictures exist for house heads 1..16.
bool hasHousePicture(int bossNo) { return bossNo >= 1 && bossNo <= 16; }

} // namespace

// Loads the pictures that stay for the object's whole life; those that depend on the battle come
// and go in loadBattleImages.
GStrategyBattleMain::GStrategyBattleMain(GGame* game) : GSceneBase(game)
{
    char name[kPicNameSize];
    arrangeMaskImage = new GSprite(game, "GRP\\BattleArrangeMask.kds");
    arrangeMaskImage->makeHitMask("GRP\\BattleArrangeMask.kds", kSlotW, kSlotH);
    selectFrameImage = new GSprite(game, "GRP\\BattleSelectFrame.kds");
    selectPositionImage = new GSprite(game, "GRP\\BattleSelectPosition.kds");
    for (int set = 0; set < kPictureSetNum; ++set) {
        std::snprintf(name, sizeof name, "GRP\\BattleComanderLand%02d.kds", set + 1);
        setCommanderLandImage[set] = new GSprite(game, name);
        std::snprintf(name, sizeof name, "GRP\\BattleComanderSeal%02d.kds", set + 1);
        setCommanderSeaImage[set] = new GSprite(game, name);
        std::snprintf(name, sizeof name, "GRP\\BattleWarriorSeal%02d.kds", set + 1);
        warriorSeaImage[set] = new GSprite(game, name);
        for (int k = 0; k < kLandFigureNum; ++k) {
            std::snprintf(name, sizeof name, "GRP\\BattleWarriorLand%02d%02d.kds", set + 1, k + 1);
            warriorLandImage[set][k] = new GSprite(game, name);
        }
    }
    decideImage = new GSprite(game, "GRP\\BattleDecide.kds");
    messBoardImage = new GSprite(game, "GRP\\BattleMessBoard01.kds");
    turnMarkImage = new GSprite(game, "GRP\\BattleTurnMark.kds");
    damageMarkImage = new GSprite(game, "GRP\\DamageMark.kds");
    // The scene is first entered from the load screen with a loaded value:
    // it is kept, as the raise keeps the loaded army table.
    if (!game || game->prevSceneNo != SCENE_LOAD) gameState.fuyutsuguAttackedFujiwara = 0;
}

GStrategyBattleMain::~GStrategyBattleMain() { releaseImages(); }

void GStrategyBattleMain::releaseImages()
{
    auto drop = [](GSprite*& s) {
        delete s;
        s = nullptr;
    };
    for (GSprite** s : {&arrangeMaskImage, &selectFrameImage, &selectPositionImage, &decideImage, &messBoardImage,
                        &turnMarkImage, &damageMarkImage, &backImage, &decideMaskImage, &countryNameImage})
        drop(*s);
    for (int set = 0; set < kPictureSetNum; ++set) {
        drop(setCommanderLandImage[set]);
        drop(setCommanderSeaImage[set]);
        drop(warriorSeaImage[set]);
        for (GSprite*& s : warriorLandImage[set]) drop(s);
    }
    for (int a = 0; a < 2; ++a) {
        drop(commanderNameImage[a]);
        drop(paraBoardImage[a]);
        drop(houseCommanderImage[a]);
    }
}

// One picture is enough for true, since a battle may lack some: a house head above 16 has no
// board.
bool GStrategyBattleMain::battlePicturesLoaded() const
{
    if (backImage || decideMaskImage || countryNameImage) return true;
    for (int a = 0; a < 2; ++a)
        if (commanderNameImage[a] || paraBoardImage[a] || houseCommanderImage[a]) return true;
    return false;
}

// Morale picks the figure on land: 81 and up the first, 61 to 80 the second, 31 to 60 the third,
// 30 and below the fourth. At sea one picture serves for all morale. A set out of range gives
// null.
GSprite* GStrategyBattleMain::getWarriorImage(bool sea, int morale, int set)
{
    if (set < 0 || set >= kPictureSetNum) return nullptr;
    if (sea) return warriorSeaImage[set];
    const int figure = morale > 80 ? 0 : morale > 60 ? 1 : morale > 30 ? 2 : 3;
    return warriorLandImage[set][figure];
}

// Readies the object for the battle described by gameState.btlCorps and btlCountryNo. noPlayerBtl
// is settled first because the pictures, the button, the screen position and the music all hang on
// it. Strengths and placement follow in stageStart, which calc runs at btlStage 0; that stage is
// not set here.
int GStrategyBattleMain::init()
{
    BtlCorpsData& btl = gameState.btlCorps;
    calcSteps = 0;
    noPlayerBtl = 1;
    for (const CorpsData& c : btl.corps)
        if (c.ownerTouryou == gameState.playerBossNo) noPlayerBtl = 0;

    // The battlefield decides the sea battle; the test switches may show
    // another province's background and season.
    const CountryData field = pGame->getCountryData(btlCountryNo);
    navalBtl = field.btlBackNo == 4 ? 1 : 0;
    int shownCountry = btlCountryNo, backNo = field.btlBackNo;
    int season = seasonOfMonth(gameState.nowMonth);
    if (pGame->BtlBackCountryFix > 0) {
        shownCountry = pGame->BtlBackCountryFix;
        backNo = pGame->getCountryData(shownCountry).btlBackNo;
        season = pGame->BattleSeasonFix;
    }

    loadBattleImages(shownCountry, backNo, season);
    if (!noPlayerBtl) setButton(&decideButton, decideImage, kDecideLayout, true);

    for (int a = 0; a < 2; ++a)
        for (int s = 0; s < kSlotNum; ++s) {
            figureFrame[a][s] = chargeCount[a][s] = 0;
            // Negative means still waiting: calc counts it up to 0 before the figure starts to
            // move. stageStart draws a wait of its own for placed units.
            startDelay[a][s] = -1;
            chargeDir[a][s] = chargeFlag[a][s] = shiftFlag[a][s] = 0;
        }
    dispMessList.clear();
    deadGeneList.clear();

    for (CorpsData& c : btl.corps) {
        int n = 0;
        for (const UnitData& u : c.unit)
            if (u.commander > 0)
                for (const UnitBushidanData& b : u.bandSlot)
                    if (b.bushidanNo > 0) ++n;
        c.bandNum = n;
    }

    placeScreen();
    hoverSlot = firstSlot = secondSlot = 0;
    animCount = 0;
    // 0 is an empty slot. stageStart fills only the slots of units that exist, so the last
    // battle's entries have to go first.
    std::memset(arrangeSlot, 0, sizeof arrangeSlot);
    // The music call gives nothing back here: there is nothing to report.
    if (!noPlayerBtl) playBattleBgm();
    supportGainCount = supportLossCount = latentReturnCount = 0;
    supportChanged = 0;
    return 0;
}

// The pictures of one battle, each replacing the last battle's. Without the
// player nothing is shown, so nothing is loaded.
void GStrategyBattleMain::loadBattleImages(int shownCountry, int backNo, int season)
{
    // All are released first, before the test for the player, so that a house without a picture,
    // or a battle nobody watches, does not keep the last battle's.
    for (GSprite** s : {&backImage, &decideMaskImage, &countryNameImage}) replacePicture(*s, nullptr);
    for (int a = 0; a < 2; ++a) {
        replacePicture(commanderNameImage[a], nullptr);
        replacePicture(paraBoardImage[a], nullptr);
        replacePicture(houseCommanderImage[a], nullptr);
    }
    if (noPlayerBtl) return;

    char name[kPicNameSize];
    std::snprintf(name, sizeof name, "GRP\\BattleBack%02d%02d.kds", backNo, season);
    replacePicture(backImage, name);
    // The decide button is hit only where its mask is: clear of slot 4.
    replacePicture(decideMaskImage, "GRP\\BattleDecideMask.kds");
    if (decideImage) decideImage->makeHitMask("GRP\\BattleDecideMask.kds", kDecideSheetW, kDecideSheetH);
    // This picture outlives the battle, so it is reloaded each time; a land battle after a sea
    // battle would otherwise show the sea positions.
    if (selectPositionImage)
        selectPositionImage->reload(navalBtl ? "GRP\\BattleSelectPosition2.kds" : "GRP\\BattleSelectPosition.kds");
    std::snprintf(name, sizeof name, "GRP\\PCName\\PopCountryName%03d.kds", shownCountry);
    replacePicture(countryNameImage, name);
    for (int a = 0; a < 2; ++a) {
        const int owner = gameState.btlCorps.corps[a].ownerTouryou;
        const TouryouData house = pGame->getTouryouData(owner);
        const BushidanData own = pGame->getBushidanData(house.ownBushidanNo);
        if (own.bushidanNo > 0) {
            std::snprintf(name, sizeof name, "GRP\\BattleComanderName%04d.kds", own.pictureNo);
            replacePicture(commanderNameImage[a], name);
        }
        if (!hasHousePicture(owner)) continue;
        std::snprintf(name, sizeof name, "GRP\\BattleCorpsParaBoard%02d.kds", owner);
        replacePicture(paraBoardImage[a], name);
        std::snprintf(name, sizeof name,
                      navalBtl ? "GRP\\BattleComanderSeal%02d.kds" : "GRP\\BattleComanderLand%02d.kds", owner);
        replacePicture(houseCommanderImage[a], name);
    }
}

// Centres the field across the window and moves the button along with it, as the button keeps its
// own offset. Runs again whenever calc sees the window change size.
void GStrategyBattleMain::placeScreen()
{
    screenX = (pGame->clientW - kScreenW) / 2;
    screenY = kScreenY;
    if (!noPlayerBtl) {
        decideButton.offsetX = screenX;
        decideButton.offsetY = screenY;
        decideButton.dirty = 1;
    }
}

bool GStrategyBattleMain::chkOutputBattleInfo() const { return pGame && pGame->outputBattleInfo; }

// One step of the battle: figures, then message ages, then the stage. Messages age first so that a
// stage waiting for an empty queue moves on in the same call that removes the last one. Stage 0
// sets up, the arrangement switches between two stages until the decide button is clicked, 4 and 5
// play the opening messages, and calcTurn has the rest.
void GStrategyBattleMain::calc(bool click)
{
    ++calcSteps;
    // Figures: the start delay counts up first; a set charge runs two sweeps.
    for (int a = 0; a < 2; ++a)
        for (int s = 0; s < kSlotNum; ++s) {
            if (startDelay[a][s] < 0)
                ++startDelay[a][s];
            else
                ++figureFrame[a][s];
            if (!chargeFlag[a][s]) continue;
            if (++chargeCount[a][s] >= kChargeCalls) {
                chargeCount[a][s] = 0;
                chargeFlag[a][s] = 0;
            }
        }
    ageMessages();
    // Runs from 0 to 29; drawing leaves wavering bands out from 15 on, which makes them blink.
    animCount = (animCount + 1) % 30;
    if (pGame->sizeChanged) placeScreen();

    switch (btlStage) {
    case 0:
        stageStart();
        return;
    case kArrange:
        stageArrange(click, false);
        return;
    case 3:
        stageArrange(click, true);
        return;
    case 4:
        // Waits until the arrangement's messages have been shown, then looks for messages of the
        // battle's start. If none fires, stage 5 finds the queue empty and goes on at the next
        // call.
        if (!dispMessList.empty()) return;
        if (chkEvMessBtlStart() > 0) appendFired();
        btlStage = 5;
        return;
    case 5:
        if (dispMessList.empty()) btlStage = kFirstTurn;
        return;
    default:
        if (btlStage >= kFirstTurn && btlStage < kDone) calcTurn(click);
        return;
    }
}

// From the last entry to the first: a drawn entry ages one frame and leaves
// past its time. An entry no slot can show would never be drawn and would
// hold the queue for ever: it leaves at once.
void GStrategyBattleMain::ageMessages()
{
    const int limit = (btlStage == 4 || btlStage == 5) ? kOpeningMessFrames : kMessFrames;
    // Counting down keeps the indexes of the entries still to visit valid when one is erased, and
    // i-- > 0 ends properly with an unsigned index, even on an empty list.
    for (std::size_t i = dispMessList.size(); i-- > 0;) {
        MessData& m = dispMessList[i];
        if (messUnshowable(m)) {
            dispMessList.erase(dispMessList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Drawing sets dispActive. A chain link waiting behind another has not been drawn, so its
        // time does not start until its turn.
        if (!m.dispActive) continue;
        if (++m.dispFrames > limit) dispMessList.erase(dispMessList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void GStrategyBattleMain::appendFired()
{
    dispMessList.insert(dispMessList.end(), firedMessList.begin(), firedMessList.end());
}

// Works out troops, morale and effective strength for both armies, then places the units, draws
// the start delays and may send a computer's unit round the flank. init must have run before, for
// bandNum and the emptied arrangeSlot.
void GStrategyBattleMain::stageStart()
{
    BtlCorpsData& btl = gameState.btlCorps;
    btlTurn = 0;
    msgBoxOpen = 0;
    placeScreen();
    ownBandList.clear();
    oppBandList.clear();
    routedList.clear();
    activeUnitList[0].clear();
    activeUnitList[1].clear();
    flankedUnitList.clear();

    const bool log = chkOutputBattleInfo();
    if (log)
        for (int a = 0; a < 2; ++a) {
            const TouryouData house = pGame->getTouryouData(btl.corps[a].ownerTouryou);
            const std::string full = fieldFullName(pGame->getBushidanData(house.ownBushidanNo));
            plat::sjisCopy(armyNameText[a], sizeof armyNameText[a], full.c_str(), full.size());
        }
    const int heike = pGame->getHeikeTouryouNo();
    for (int a = 0; a < 2; ++a) {
        CorpsData& corps = btl.corps[a];
        const Abilities chief = abilitiesOf(corps.commander);
        long long moraleSum = 0, effSum = 0;
        int bands = 0;
        for (UnitData& unit : corps.unit) {
            // Cleared before the commander test, so an empty unit does not keep an earlier total.
            unit.troopTotal = 0;
            if (unit.commander <= 0) continue;
            // Every unit starts at the front; a flanking move of an earlier
            // battle is not this battle's.
            unit.position = 0;
            unit.flanked = 0;
            const Abilities leader = abilitiesOf(unit.commander);
            for (UnitBushidanData& slot : unit.bandSlot) {
                if (slot.bushidanNo <= 0 || slot.orgTroops <= 0 || !hasRecord(slot.bushidanNo)) continue;
                const Abilities band = abilitiesOf(slot.bushidanNo);
                // A band with no call-up entry keeps the baseMorale it came with. Otherwise
                // goodwill 60, with leadership 5 for the army's commander and 4 for the unit's,
                // gives 69.
                for (const CallUpData& e : corps.callUp)
                    if (e.bushidanNo == slot.bushidanNo)
                        slot.baseMorale = e.goodwill + chief.leadership + leader.leadership;
                slot.morale = slot.turnMorale = slot.baseMorale;

                const long long t = slot.orgTroops;
                // Tenths of the troops, worked in 64 bits. Leadership 5 of the army's commander
                // counts half, rounded down to 2; with 4 for the band and 3 for the unit's
                // commander, 1000 men count as 900. A sum above 10 is cut back to the full number
                // by the next line.
                long long eff = (chief.leadership / 2 + band.leadership + leader.leadership) * t / 10;
                eff = std::min(eff, t);
                if (navalBtl && corps.ownerTouryou != heike) {
                    const int n = pGame->getTouryouBushidanNum(corps.ownerTouryou);
                    // The sea correction can only lower: with n = 3, 900 effective men and 10
                    // bands in the army, 3 * 900 * 2 / 10 leaves 540. Once n reaches half of
                    // bandNum nothing is lost. The Heike are exempt.
                    const long long c = corps.bandNum > 0 ? n * eff * 2 / corps.bandNum : 0;
                    const long long before = eff;
                    if (c < eff) eff = c;
                    if (log) {
                        char line[256];
                        std::snprintf(
                            line, sizeof line,
                            "■■水軍補正■■ %s : 水軍数=%d, 水軍補正値=%lld, 有効兵力【補正前=%lld, 補正後=%lld】"_sj,
                            armyNameText[a], n, c, before, eff);
                        pDebugLog->write(line);
                    }
                }
                slot.effTroops = static_cast<std::int32_t>(eff);
                slot.troops = slot.turnTroops = slot.orgTroops;
                unit.troopTotal = static_cast<std::int32_t>(std::min<long long>(t + unit.troopTotal, INT32_MAX));
                moraleSum += slot.baseMorale;
                effSum += eff;
                ++bands;
            }
        }
        corps.avgMorale = bands > 0 ? static_cast<std::int32_t>(moraleSum / bands) : 0;
        corps.effTotal = static_cast<std::int32_t>(std::min<long long>(effSum, INT32_MAX));
    }

    // arrangeSlot is indexed from 0 but holds unit numbers from 1: unit 1 goes to slot 4, so index
    // 3 holds 1, and the others fan out to both sides down to unit 7 in slot 1.
    for (int a = 0; a < 2; ++a)
        for (int u = 1; u <= kCorpsUnitNum; ++u)
            if (btl.corps[a].unit[u - 1].commander > 0) arrangeSlot[a][kFirstSlot[u - 1] - 1] = u;

    const int fuyutsugu = pGame->getFuyutsuguTouryouNo(), fujiwara = pGame->getFujiwaraTouryouNo();
    for (int a = 0; a < 2; ++a) {
        const CorpsData& c = btl.corps[a];
        if (c.ownerTouryou == fuyutsugu && c.attacker && btl.corps[1 - a].ownerTouryou == fujiwara)
            gameState.fuyutsuguAttackedFujiwara = 1;
    }

    if (log) {
        const CountryData field = pGame->getCountryData(btlCountryNo);
        const std::string place = fieldString(field.name);
        char line[256];
        std::snprintf(line, sizeof line, "【合戦発生国：(%d)%s, %s軍 vs %s軍】"_sj, btlCountryNo, place.c_str(),
                      armyNameText[0], armyNameText[1]);
        pDebugLog->write(line);
    }

    // Each figure starts after a delay of its own, longer for a cunning commander.
    for (int a = 0; a < 2; ++a)
        for (int s = 0; s < kSlotNum; ++s) {
            const int u = arrangeSlot[a][s];
            if (u <= 0) continue;
            const int commander = btl.corps[a].unit[u - 1].commander;
            if (!hasRecord(commander)) continue;
            // At least 1, or the remainder below would divide by 0. Strategy 3 gives a wait of 0
            // to 59 calls.
            const int strategy = std::max(1, abilitiesOf(commander).strategy);
            startDelay[a][s] = -(plat::randNext() % (20 * strategy));
            figureFrame[a][s] = 0;
        }

    // The computer may send its seventh unit round the side or the rear.
    for (int a = 0; a < 2; ++a) {
        // With a player, only army 1 can be the computer's here, as stageArrange gives army 0 to
        // the player.
        const bool computer = noPlayerBtl || (a == 1 && btl.corps[0].ownerTouryou == gameState.playerBossNo);
        if (!computer) continue;
        UnitData& seventh = btl.corps[a].unit[kCorpsUnitNum - 1];
        if (seventh.commander <= 0 || abilitiesOf(seventh.commander).strategy < kFlankStrategy) continue;
        if (plat::randNext() % 100 < 50) {
            seventh.position = 1;
            arrangeSlot[a][kSideSlot - 1] = kCorpsUnitNum;
        } else {
            seventh.position = 2;
            arrangeSlot[a][kRearSlot - 1] = kCorpsUnitNum;
        }
        // The first placement put unit 7 in slot 1; unless that is emptied, the unit would stand
        // in two slots.
        arrangeSlot[a][0] = 0;
        seventh.flanked = 0;
    }

    // Without a player there is nobody to arrange units or read the opening messages, so those
    // stages are skipped.
    btlStage = noPlayerBtl ? kFirstTurn : kArrange;
}

// The number of the slot under the point, from 1, or 0 for none; where slots overlap, the lowest
// number wins. At sea only the front slots answer, so the player cannot send a unit to the side or
// the rear.
int GStrategyBattleMain::slotAt(int px, int py) const
{
    const int slots = navalBtl ? kFrontSlotNum : kSlotNum;
    for (int s = 1; s <= slots; ++s) {
        const int x = screenX + kSlotX[s - 1], y = screenY + kSlotY[s - 1];
        const bool hit = arrangeMaskImage ? arrangeMaskImage->chkHit(px, py, x, y, 0, 0, kSlotW, kSlotH)
                                          : (px >= x && py >= y && px < x + kSlotW && py < y + kSlotH);
        if (hit) return s;
    }
    return 0;
}

// Stage 2 (the first pick, or the decide button) and stage 3 (the second
// pick: the two slots exchange their units).
void GStrategyBattleMain::stageArrange(bool click, bool second)
{
    hoverSlot = 0;
    if (!second) firstSlot = secondSlot = 0;
    if (const int s = slotAt(mouseX, mouseY)) {
        hoverSlot = s;
        if (click && !second) {
            firstSlot = s;
            btlStage = 3;
        } else if (click) {
            secondSlot = s;
            int* own = arrangeSlot[0];
            // An empty slot takes part like any other, so this also moves a unit to a free place.
            // Picking the same slot twice changes nothing and cancels the first pick.
            std::swap(own[firstSlot - 1], own[secondSlot - 1]);
            // Only units in the two touched slots can have changed position: 1 at the side, 2 at
            // the rear, 0 in front.
            for (int slot : {firstSlot, secondSlot}) {
                const int u = own[slot - 1];
                if (u <= 0) continue;
                gameState.btlCorps.corps[0].unit[u - 1].position = slot == kSideSlot ? 1 : slot == kRearSlot ? 2 : 0;
            }
            btlStage = kArrange;
        }
    }
    // The decide button is out of reach until the second pick is made.
    if (second) return;
    const bool hit = decideButton.calc(mouseX, mouseY, mouseMove, click);
    (void)hit;
    // A slot hit by the same click has already set stage 3; a button hit overrides that with 4, so
    // the button's mask has to stay clear of the slots.
    if (click && decideButton.getState() == BTN_CLICKED) {
        if (chkEvMessUnitPostAfter() > 0) appendFired();
        btlStage = 4;
    }
}
