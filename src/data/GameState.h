#pragma once
// The game state that lies outside the data tables. One object for the whole
// process (gameState); a scene change, a load or a new game changes it only
// where the game says so.
#include <cstdint>
#include <vector>

#include "data/BushidanData.h"
#include "data/CorpsData.h"
#include "data/OrganizeListData.h"

struct GameState {
    std::int32_t turnState = 0; // turn machine state 0..12
    std::int32_t phaseNo = 0;   // -1 command panel, 0 raise, 1 march, 2 arrangement, 3 battle, 4 diplomacy, 5 court
    std::int32_t menuMode = 0;  // overlay of the main map (never saved but as 0)
    std::int16_t nowYear = 0;
    std::int16_t nowMonth = 0; // 1..12
    std::int16_t nowDay = 0;
    std::int32_t turnInMonth = 0;   // 0, 1, 2
    std::int16_t startDate[3] = {}; // year, month, third field
    std::int16_t endDate[3] = {};   // date an ending was reached
    std::int32_t nowScenarioNo = 0;
    std::int32_t playerBossNo = 0;
    std::int32_t nowBossNo = 0; // 0 before the first house head of a turn
    std::vector<std::int32_t> bossOrder;
    std::int32_t bossOrderPos = 0; // 1-based position of nowBossNo, 0 before the first
    std::int32_t endingFileNo = 0; // 0 none, 999 time limit, else the ending text
    std::int32_t endingTouryouNo = 0;
    std::int32_t yamashiroHoldTouryou = 0; // holder of the capital province
    std::uint8_t emperorImprisoned = 0;
    std::int32_t emperorJailer = 0;
    std::uint8_t fuyutsuguAttackedFujiwara = 0;
    std::int32_t randSeed = 0;
    std::uint8_t actionDone = 0;                // not saved
    BtlCorpsData btlCorps = {};                 // not saved
    // The bands that answered the last call-up command, from entry 0; an
    // entry with band number 0 or below is free. Not saved.
    CallUpData callUpTable[kCorpsCallUpNum] = {};
    // The computer's organisation of the army it is making; not saved.
    std::vector<CallUpData> comOrganizeTable;
    // The rows of the player's organisation screen while it is open; not saved.
    std::vector<OrganizeListData> organizeList;
    std::vector<CorpsData> lostCorpsList;       // not saved
    std::vector<BushidanData> lostBushidanList; // not saved
    std::vector<BushidanData> joinBushidanList; // not saved: bands that joined in the last side change
    std::vector<BushidanData> captureGeneList;  // not saved: generals taken in the last capture
    std::int32_t mapScrollX = 0;
    std::int32_t mapScrollY = 0;
    std::int32_t playerShareTotal = 0; // written to saves, not read back
    std::uint8_t chronicleReplay = 0;  // not saved
    // The three reserved values of the save header, read back; nothing uses them.
    std::int32_t saveReserved104 = 0;
    std::int16_t saveReserved108 = 0;
    std::int32_t saveReserved110 = 0;
};

extern GameState gameState;
