#pragma once
// The battle object of the main scene. A battle is always fought between the
// two armies of gameState.btlCorps: the caller fills them, sets the
// battlefield and stage 0, calls init once and then calc every frame (the
// player's battles) or in a loop until the stage is kDone (the computer's).
//
// The work is spread over several files:
//  - GStrategyBattleMain.cpp: pictures, set-up (init, stages 0..5, the
//    arrangement), the per-frame prologue;
//  - GStrategyBattleDraw.cpp: the battle screen;
//  - GStrategyBattleTurn.cpp: the battle turns (stages 6..22);
//  - GStrategyBattleMess.cpp: the battle event messages;
//  - GStrategyBattleAftermath.cpp: deaths, prestige, call-up tables, side
//    changes and captures.
#include <cstdint>
#include <vector>

#include "app/GSceneBase.h"
#include "data/BushidanData.h"
#include "data/CorpsData.h"
#include "data/MessData.h"
#include "ui/GButton.h"

class GSprite;

class GStrategyBattleMain : public GSceneBase {
public:
    // Army picture sets: set 0 is the first army's ("...01"), set 1 the second's.
    static constexpr int kPictureSetNum = 2;
    // Land figures by morale: above 80, 61..80, 31..60, 30 or less.
    static constexpr int kLandFigureNum = 4;
    // Arrangement slots of an army: 1..7 front, 8 side, 9 rear.
    static constexpr int kSlotNum = 9;
    static constexpr int kFrontSlotNum = 7;
    static constexpr int kSideSlot = 8, kRearSlot = 9;
    // The battle screen.
    static constexpr int kScreenW = 800, kScreenH = 400, kScreenY = 128;
    static constexpr int kSlotW = 128, kSlotH = 64;
    static constexpr int kSlotX[kSlotNum] = {208, 272, 336, 400, 464, 528, 592, 16, 144};
    static constexpr int kSlotY[kSlotNum] = {296, 264, 232, 200, 168, 136, 104, 264, 72};
    // The decide button's sheet: four frames of 128 x 72.
    static constexpr int kDecideSheetW = 512, kDecideSheetH = 72;
    // Battle turns.
    static constexpr int kTurnNum = 10;

    // The stages the callers act on: the arrangement, and the battle over.
    static constexpr int kArrange = 2;
    static constexpr int kFirstTurn = 6;
    static constexpr int kDone = 22;

    // Loads the pictures every battle uses, once.
    explicit GStrategyBattleMain(GGame* game);
    ~GStrategyBattleMain() override;

    // ---- set-up, prologue and screen
    // Set-up of one battle; the music call's result.
    int init();
    // The prologue, then one step of the stage machine.
    void calc(bool click);
    void draw();
    // One unit of an army (0/1) in a slot (index 0..8) and its messages.
    void drawUnit(int army, int slotIndex);
    void releaseImages();
    // The figure picture of a band: at sea the sea picture of the set, on
    // land one of four by morale; null for a set outside 0..1.
    GSprite* getWarriorImage(bool sea, int morale, int set);
    // The battle log is written.
    bool chkOutputBattleInfo() const;
    // The slot (1..9) whose mask lies under (px, py), scanning the slots the
    // arrangement offers; 0 none.
    int slotAt(int px, int py) const;
    // The lit steps (0..5) of a unit's morale gauge: (average morale of its
    // fighting bands - 1) / 10 + 1, none without a fighting band.
    static int moraleGaugeSteps(const UnitData& unit);
    // Any picture of one battle is loaded (none without the player).
    bool battlePicturesLoaded() const;
    // The queued messages of the unit in one slot (index 0..8) on its board.
    void drawUnitMess(int army, int slotIndex, int x, int y);
    // A queued message that no slot of its army can show.
    bool messUnshowable(const MessData& mess) const;

    // ---- battle turns
    // The victor bonus for one routed band.
    void addMoraleOfVictor(int army, int unitNo, int slotNo);

private:
    // The steps of a battle turn and of the battle's end (GStrategyBattleTurn.cpp).
    void turnPrologue();                   // stage 6: charges, flanking, flank shock
    void flankShock(int army, int factor); // the flanked army's morale loss
    void turnStart();                      // stage 7: counts, an outcome or the matching
    void matchUnits();                     // each unit's target slot
    void matchBands();                     // each band's opposing band
    void calcDamage();                     // stage 8
    void applyTurn(bool click);            // stage 9
    void applyBlows(int army);             // one army's blows on the other
    void procRouts(int army);              // the army's routed bands: bonus, checks, chains
    void chainInUnit(int army, int unitNo, int slotNo, int bushidanNo);
    void chainInArmy(int army, int unitNo, int bushidanNo);
    void tallyTurn();                   // stage 15
    void endByRout(const int front[2]); // a side without front units
    void endByTimeLimit();              // the tenth turn passed
    void openEndBox(const char* l1, const char* l2, const char* l3);
    void closeBattle(int result, int winner); // write-back, prestige, support, call-up tables
    void logTurn(const char* format, ...) const;

public:
    // ---- battle event messages (each check: the number fired into firedMessList)
    int chkEvMessUnitPostAfter();
    int chkEvMessBtlStart();
    int chkEvMessEscapeBushidan(int army, const UnitBushidanData& slot);
    int chkEvMessEscapeUnit(int army, int unitNo, const UnitData& unit);
    int chkEvMessFlankBushidan(int position, int otherArmy);
    int chkEvMessFlankUnit(int position, int army, int dispSlot, const UnitData& unit);
    int chkEvMessMoraleBushidan(int army, int unitNo, int slotNo);
    int chkEvMessTroopsBushidan(int army, int unitNo, int slotNo);
    void procEvMess(MessData fired, int index);
    void btlEventMsgReplaceProc(MessData& mess);
    void setEvVariableFlag(const MessData& mess);

    // ---- the aftermath
    void procGeneDeath(UnitBushidanData slot);
    void addPrestigeByBtl(int result);
    void addPrestige2ByBtl(int result);
    void procCallUpTableAfterBtl();
    // After a battle won by the attacker, or an unopposed move: bands of the
    // province change sides, then the army takes the province's seat (1
    // captured, 0 nothing to capture, -1 not captured).
    void procChangeSide(int countryNo, int corpsNo, int owner);
    int procCountryCapture(int countryNo, int corpsNo, int owner, int mode);
    // House head w takes the capital from its holder: holder, recognition,
    // goals and capture count, capital turns, summons, pursuit orders and
    // enemies of the court. The callers decide when it applies.
    void procCapitalCapture(int w);
    // The troop counts of the last capture, cleared at each march command.
    void initCaptureResult();

    // ---- state
    char armyNameText[2][21] = {}; // family and given name of each owner's own band (battle log)
    std::int32_t screenX = 0, screenY = 0;
    std::uint8_t noPlayerBtl = 1; // neither army is the player's
    std::int32_t btlStage = 0;    // 0 start .. 22 over
    std::uint8_t msgBoxOpen = 0;
    std::int32_t btlCountryNo = 0;              // the battlefield
    std::int32_t btlTurn = 0;                   // 0..10
    std::int32_t calcSteps = 0;                 // calls of calc since init
    std::int32_t navalBtl = 0;                  // 1: a sea battle
    std::int32_t arrangeSlot[2][kSlotNum] = {}; // unit 1..7 in each slot, 0 empty
    std::int32_t hoverSlot = 0, firstSlot = 0, secondSlot = 0;
    std::int32_t animCount = 0; // 0..29
    std::vector<UnitBushidanData> ownBandList, oppBandList, routedList;
    std::vector<UnitData> activeUnitList[2], flankedUnitList;
    std::int32_t waitCount = 0;
    // Figure animation, per army and slot: a frame counter, a start delay
    // (negative: counts up to 0 before the counter runs), the charge.
    std::int32_t figureFrame[2][kSlotNum] = {};
    std::int32_t startDelay[2][kSlotNum] = {};
    std::int32_t chargeCount[2][kSlotNum] = {};
    std::uint8_t chargeDir[2][kSlotNum] = {};
    std::uint8_t chargeFlag[2][kSlotNum] = {};
    std::uint8_t shiftFlag[2][kSlotNum] = {}; // the unit stands displaced by half a slot
    GButton decideButton;
    std::vector<BushidanData> deadGeneList;
    std::int32_t deadGeneIndex = 0;
    std::int32_t captureAttackTroops = 0;
    std::int32_t captureEnemyTroopsBefore = 0;
    std::int32_t captureEnemyTroopsAfter = 0;
    std::int32_t supportGainCount = 0, supportLossCount = 0, latentReturnCount = 0;
    std::uint8_t supportChanged = 0;
    std::vector<MessData> dispMessList;  // fired messages being shown
    std::vector<MessData> firedMessList; // fired by the last check

    // Frames a drawn message stays, and while the opening messages show.
    static constexpr int kMessFrames = 150, kOpeningMessFrames = 50;
    // A set charge runs two sweeps of 32 calls.
    static constexpr int kChargeCalls = 64;

private:
    void loadBattleImages(int shownCountry, int backNo, int season);
    void stageStart();
    void stageArrange(bool click, bool second);
    void placeScreen();
    void ageMessages();
    void calcTurn(bool click);
    // The figures (or the message boards) of the unit in one slot.
    void drawUnitPart(int army, int slotIndex, bool figures);
    void drawUnitFigures(int army, int slotIndex, const UnitData& unit, int x, int y);
    void appendFired();

    // ---- battle event messages: helpers of the checks
    // Fires a message that passed its check: the effects, chain and queue
    // entry of the filled copy, then the table record replaced by the
    // checked copy, marked fired, when the message fires only once.
    void fireEvMess(MessData checked, const MessData& fired, int index);
    // The same for a copy filled from bandA and bandB, within a whole line
    // or the line's stored length, with headerBand's names in a header.
    void fireNamedEvMess(MessData checked, int index, int bandA, int bandB, bool wholeLine, const char* sizeOverLine,
                         int headerBand);
    // The morale (kind 8) and troop (kind 9) checks of one band slot (1..10).
    int chkEvMessBandLevel(int kind, int army, int unitNo, int slotNo);

    // Pictures loaded once.
    GSprite* arrangeMaskImage = nullptr;
    GSprite* selectFrameImage = nullptr;
    GSprite* selectPositionImage = nullptr;
    GSprite* setCommanderLandImage[kPictureSetNum] = {};
    GSprite* setCommanderSeaImage[kPictureSetNum] = {};
    GSprite* warriorLandImage[kPictureSetNum][kLandFigureNum] = {};
    GSprite* warriorSeaImage[kPictureSetNum] = {};
    GSprite* decideImage = nullptr;
    GSprite* messBoardImage = nullptr;
    GSprite* turnMarkImage = nullptr;
    GSprite* damageMarkImage = nullptr;
    // Pictures of one battle, replaced by init.
    GSprite* backImage = nullptr;
    GSprite* decideMaskImage = nullptr;
    GSprite* countryNameImage = nullptr;
    GSprite* commanderNameImage[2] = {};
    GSprite* paraBoardImage[2] = {};
    GSprite* houseCommanderImage[2] = {};
};
