#pragma once
// Records of a save file "SAV\saveDatNNN.sav": the 301-byte header with the
// game state outside the tables, the twelve record counts, and the summary of
// a slot that the save and load screens show. Byte-packed, little-endian.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// The header (301 bytes); every byte not named is 0.
struct SaveHeader {
    char version[7]; // "1.20", NUL-terminated, zero-padded
    std::int32_t capitalCountryNo;
    std::int32_t playerShareTotal; // written, not read back
    std::uint8_t reserved15[19];
    std::int32_t nowScenarioNo;
    std::int16_t saveTime[6]; // local time of the save: year, month, day, hour, minute, second
    std::int16_t nowYear;
    std::int16_t nowMonth;
    std::int16_t nowDay;
    std::int16_t startDate[3];
    std::int32_t mapScrollX;
    std::int32_t mapScrollY;
    std::int32_t menuMode; // always written as 0
    std::int32_t turnState;
    std::int32_t phaseNo;
    std::int32_t turnInMonth;
    std::int32_t playerBossNo;
    std::int32_t nowBossNo;
    std::int32_t bossOrderPos;
    std::uint8_t emperorImprisoned;
    std::int32_t emperorJailer;
    std::uint8_t fuyutsuguAttackedFujiwara;
    std::int32_t reserved104; // 0; read back into a value nothing uses
    std::int16_t reserved108; // the same
    std::int32_t reserved110; // the same
    std::int32_t fuyutsuguTouryouNo;
    std::int32_t heikeTouryouNo;
    std::int32_t fujiwaraTouryouNo;
    std::int32_t akitsuraTouryouNo;
    std::int32_t takedaTouryouNo;
    std::int32_t nittaTouryouNo;
    std::int32_t reserved138; // 0, not read
    std::int32_t satakeTouryouNo;
    std::int32_t kasumitsunaTouryouNo;
    std::int32_t shinguTouryouNo;
    std::int32_t yamamotoTouryouNo;
    std::int32_t shidaTouryouNo;
    std::int32_t tadaTouryouNo;
    std::int32_t joTouryouNo;
    std::int32_t ogataTouryouNo;
    std::int32_t takamaruTouryouNo;
    std::int32_t takamaruBushidanNo;
    std::int32_t yamashiroHoldTouryou;
    std::int32_t endingFileNo;
    std::int32_t endingTouryouNo;
    std::int16_t endDate[3];
    std::int32_t randSeed;
    std::uint8_t reserved204[97];
};

// The record counts of the twelve blocks, in block order (48 bytes).
struct SaveCountsData {
    std::int32_t count[12];
};

#pragma pack(pop)

static_assert(sizeof(SaveHeader) == 301);
static_assert(offsetof(SaveHeader, capitalCountryNo) == 7);
static_assert(offsetof(SaveHeader, playerShareTotal) == 11);
static_assert(offsetof(SaveHeader, reserved15) == 15);
static_assert(offsetof(SaveHeader, nowScenarioNo) == 34);
static_assert(offsetof(SaveHeader, saveTime) == 38);
static_assert(offsetof(SaveHeader, nowYear) == 50);
static_assert(offsetof(SaveHeader, nowMonth) == 52);
static_assert(offsetof(SaveHeader, nowDay) == 54);
static_assert(offsetof(SaveHeader, startDate) == 56);
static_assert(offsetof(SaveHeader, mapScrollX) == 62);
static_assert(offsetof(SaveHeader, mapScrollY) == 66);
static_assert(offsetof(SaveHeader, menuMode) == 70);
static_assert(offsetof(SaveHeader, turnState) == 74);
static_assert(offsetof(SaveHeader, phaseNo) == 78);
static_assert(offsetof(SaveHeader, turnInMonth) == 82);
static_assert(offsetof(SaveHeader, playerBossNo) == 86);
static_assert(offsetof(SaveHeader, nowBossNo) == 90);
static_assert(offsetof(SaveHeader, bossOrderPos) == 94);
static_assert(offsetof(SaveHeader, emperorImprisoned) == 98);
static_assert(offsetof(SaveHeader, emperorJailer) == 99);
static_assert(offsetof(SaveHeader, fuyutsuguAttackedFujiwara) == 103);
static_assert(offsetof(SaveHeader, reserved104) == 104);
static_assert(offsetof(SaveHeader, reserved108) == 108);
static_assert(offsetof(SaveHeader, reserved110) == 110);
static_assert(offsetof(SaveHeader, fuyutsuguTouryouNo) == 114);
static_assert(offsetof(SaveHeader, nittaTouryouNo) == 134);
static_assert(offsetof(SaveHeader, reserved138) == 138);
static_assert(offsetof(SaveHeader, satakeTouryouNo) == 142);
static_assert(offsetof(SaveHeader, takamaruBushidanNo) == 178);
static_assert(offsetof(SaveHeader, yamashiroHoldTouryou) == 182);
static_assert(offsetof(SaveHeader, endingFileNo) == 186);
static_assert(offsetof(SaveHeader, endingTouryouNo) == 190);
static_assert(offsetof(SaveHeader, endDate) == 194);
static_assert(offsetof(SaveHeader, randSeed) == 200);
static_assert(offsetof(SaveHeader, reserved204) == 204);
static_assert(sizeof(SaveCountsData) == 48);

// The blocks of a save file, in file order.
enum SaveBlock : int {
    SAVE_BLOCK_BUSHIDAN = 0,
    SAVE_BLOCK_TOURYOU = 1,
    SAVE_BLOCK_COUNTRY = 2,
    SAVE_BLOCK_COUNTRY_PICT = 3,
    SAVE_BLOCK_CORPS = 4,
    SAVE_BLOCK_EVENT_MESS = 5,
    SAVE_BLOCK_EVENT_VARIABLE = 6,
    SAVE_BLOCK_EVENT_FLAG = 7,
    SAVE_BLOCK_ACCEPT_MESS = 8,
    SAVE_BLOCK_TALK_MESS = 9,
    SAVE_BLOCK_RES_CONDITION = 10,
    SAVE_BLOCK_BOSS_ORDER = 11,
    SAVE_BLOCK_NUM = 12,
};

// What a slot panel shows of a save: the first bytes of its header (the
// version text first; empty when the first byte is 0), the save time, the game
// date and the player's house head with his own band.
struct SaveSummaryData {
    char headBytes[34];
    std::int16_t saveTime[6];
    std::int16_t nowYear, nowMonth, nowDay;
    std::int32_t turnInMonth;
    std::int32_t endingFileNo;
    std::int32_t playerBossNo;
    std::int32_t playerShareTotal;
    std::uint8_t noFace; // always 0
    std::int16_t pictureNo;
    char familyName[11]; // bounded copies of the band's fields
    char givenName[11];
    std::int32_t nowScenarioNo;
};
