#pragma once
// Army records: the call-up entry, the band slot of a unit, the unit and the
// army. Byte-packed, little-endian, as stored in the save files and used as
// the battle's working copies.
#include <cstddef>
#include <cstdint>

inline constexpr int kCorpsUnitNum = 7;     // units of an army
inline constexpr int kUnitBushidanNum = 10; // band slots of a unit
inline constexpr int kCorpsCallUpNum = 720; // entries of an army's call-up table

// CorpsTargetType
enum CorpsTargetType : int {
    kTargetCountry = 1,        // a province
    kTargetCorps = 2,          // an army
    kTargetCapitalDefence = 3, // defence of the capital
    kTargetCountryShortest = 4,
    kTargetCorpsShortest = 5,
    kTargetCorpsBySea = 6,
};

#pragma pack(push, 1)

// One answering band of a call-up (10 bytes).
struct CallUpData {
    std::int16_t bushidanNo; // 0 or below = free
    std::int16_t unitNo;     // unit 1..7 the organisation puts the band in, 0 none
    std::int16_t troops;
    std::int16_t countryNo; // province of the call-up
    std::int16_t goodwill;  // the band's morale in the army, at least 10
};
static_assert(sizeof(CallUpData) == 10);
static_assert(offsetof(CallUpData, bushidanNo) == 0);
static_assert(offsetof(CallUpData, unitNo) == 2);
static_assert(offsetof(CallUpData, troops) == 4);
static_assert(offsetof(CallUpData, countryNo) == 6);
static_assert(offsetof(CallUpData, goodwill) == 8);

// One band in a unit, or the army's commander slot (96 bytes).
struct UnitBushidanData {
    std::int32_t bushidanNo; // 0 or below = free slot
    std::int32_t orgTroops;
    std::int32_t callUpCountry;
    std::int32_t unitNo; // 1..7, 0 in the commander slot
    std::int32_t baseMorale;
    std::int32_t morale;
    std::int32_t turnMorale;
    std::int32_t troops;
    std::int32_t turnTroops;
    std::int32_t bandState; // below 3 fighting, 3 routed, 4 and above out of the march
    std::int32_t effTroops;
    std::int32_t ownSlotNo;
    std::int32_t oppSlotNo;
    std::int32_t oppBushidanNo;
    std::int32_t troopDamage;
    std::int32_t moraleDamage;
    std::uint8_t critical;
    std::uint8_t hitByCritical;
    std::int16_t beaterArmy;
    std::int16_t beaterUnit;
    std::int16_t beaterSlot;
    std::uint8_t reserved72[24];
};
static_assert(sizeof(UnitBushidanData) == 96);
static_assert(offsetof(UnitBushidanData, bushidanNo) == 0);
static_assert(offsetof(UnitBushidanData, orgTroops) == 4);
static_assert(offsetof(UnitBushidanData, callUpCountry) == 8);
static_assert(offsetof(UnitBushidanData, unitNo) == 12);
static_assert(offsetof(UnitBushidanData, baseMorale) == 16);
static_assert(offsetof(UnitBushidanData, morale) == 20);
static_assert(offsetof(UnitBushidanData, turnMorale) == 24);
static_assert(offsetof(UnitBushidanData, troops) == 28);
static_assert(offsetof(UnitBushidanData, turnTroops) == 32);
static_assert(offsetof(UnitBushidanData, bandState) == 36);
static_assert(offsetof(UnitBushidanData, effTroops) == 40);
static_assert(offsetof(UnitBushidanData, ownSlotNo) == 44);
static_assert(offsetof(UnitBushidanData, oppSlotNo) == 48);
static_assert(offsetof(UnitBushidanData, oppBushidanNo) == 52);
static_assert(offsetof(UnitBushidanData, troopDamage) == 56);
static_assert(offsetof(UnitBushidanData, moraleDamage) == 60);
static_assert(offsetof(UnitBushidanData, critical) == 64);
static_assert(offsetof(UnitBushidanData, hitByCritical) == 65);
static_assert(offsetof(UnitBushidanData, beaterArmy) == 66);
static_assert(offsetof(UnitBushidanData, beaterUnit) == 68);
static_assert(offsetof(UnitBushidanData, beaterSlot) == 70);
static_assert(offsetof(UnitBushidanData, reserved72) == 72);

// One unit of an army (1014 bytes).
struct UnitData {
    std::uint8_t inUse;
    std::int32_t commander; // above 0: the unit exists and is not broken
    std::int32_t troopTotal;
    std::int32_t position; // UnitPos: 0 front, 1 side, 2 rear
    std::uint8_t flanked;
    UnitBushidanData bandSlot[kUnitBushidanNum];
    std::int32_t targetSlotNo;
    std::int32_t matchKind;
    std::int32_t shiftDistance;
    std::int32_t brokenCommander;
    std::int32_t unitMorale;
    std::uint8_t reserved994[20];
};
static_assert(sizeof(UnitData) == 1014);
static_assert(offsetof(UnitData, inUse) == 0);
static_assert(offsetof(UnitData, commander) == 1);
static_assert(offsetof(UnitData, troopTotal) == 5);
static_assert(offsetof(UnitData, position) == 9);
static_assert(offsetof(UnitData, flanked) == 13);
static_assert(offsetof(UnitData, bandSlot) == 14);
static_assert(offsetof(UnitData, targetSlotNo) == 974);
static_assert(offsetof(UnitData, matchKind) == 978);
static_assert(offsetof(UnitData, shiftDistance) == 982);
static_assert(offsetof(UnitData, brokenCommander) == 986);
static_assert(offsetof(UnitData, unitMorale) == 990);
static_assert(offsetof(UnitData, reserved994) == 994);

// One army (14477 bytes).
struct CorpsData {
    std::int32_t ownerTouryou; // 0 or below = no army
    std::int32_t commander;    // band of the commander-in-chief
    std::uint8_t reserved8[8];
    UnitBushidanData commanderSlot;
    UnitData unit[kCorpsUnitNum]; // units 1..7
    std::uint8_t reserved7210;
    std::int32_t callUpCountryNum;
    std::int32_t countryNo;
    std::int32_t targetType; // CorpsTargetType
    std::int32_t targetCorpsNo;
    std::int32_t targetCountryNo;
    std::int32_t reserved7231;
    std::uint8_t moved;
    std::uint8_t organised;
    CallUpData callUp[kCorpsCallUpNum];
    std::int32_t callUpCount;
    std::uint8_t capitalDefence;
    std::int32_t avgMorale;
    std::int32_t effTotal;
    std::int32_t bandNum;
    std::uint8_t failed;
    std::uint8_t attacker;
    std::uint8_t targetLost;
    std::int32_t lastCaptureCountry;
    std::int16_t lastCaptureLoser;
    std::int32_t bushidanNum;
    std::int16_t raiseCountry;
    std::int16_t raiseTargetCountry;
    std::uint8_t reserved14471[6];
};
static_assert(sizeof(CorpsData) == 14477);
static_assert(offsetof(CorpsData, ownerTouryou) == 0);
static_assert(offsetof(CorpsData, commander) == 4);
static_assert(offsetof(CorpsData, reserved8) == 8);
static_assert(offsetof(CorpsData, commanderSlot) == 16);
static_assert(offsetof(CorpsData, unit) == 112);
static_assert(offsetof(CorpsData, reserved7210) == 7210);
static_assert(offsetof(CorpsData, callUpCountryNum) == 7211);
static_assert(offsetof(CorpsData, countryNo) == 7215);
static_assert(offsetof(CorpsData, targetType) == 7219);
static_assert(offsetof(CorpsData, targetCorpsNo) == 7223);
static_assert(offsetof(CorpsData, targetCountryNo) == 7227);
static_assert(offsetof(CorpsData, reserved7231) == 7231);
static_assert(offsetof(CorpsData, moved) == 7235);
static_assert(offsetof(CorpsData, organised) == 7236);
static_assert(offsetof(CorpsData, callUp) == 7237);
static_assert(offsetof(CorpsData, callUpCount) == 14437);
static_assert(offsetof(CorpsData, capitalDefence) == 14441);
static_assert(offsetof(CorpsData, avgMorale) == 14442);
static_assert(offsetof(CorpsData, effTotal) == 14446);
static_assert(offsetof(CorpsData, bandNum) == 14450);
static_assert(offsetof(CorpsData, failed) == 14454);
static_assert(offsetof(CorpsData, attacker) == 14455);
static_assert(offsetof(CorpsData, targetLost) == 14456);
static_assert(offsetof(CorpsData, lastCaptureCountry) == 14457);
static_assert(offsetof(CorpsData, lastCaptureLoser) == 14461);
static_assert(offsetof(CorpsData, bushidanNum) == 14463);
static_assert(offsetof(CorpsData, raiseCountry) == 14467);
static_assert(offsetof(CorpsData, raiseTargetCountry) == 14469);
static_assert(offsetof(CorpsData, reserved14471) == 14471);

#pragma pack(pop)

#pragma pack(push, 1)

// The two armies of one battle, followed by their 1-based army numbers.
struct BtlCorpsData {
    CorpsData corps[2];
    std::int32_t armyNo[2];
};
static_assert(sizeof(BtlCorpsData) == 2 * 14477 + 8);
static_assert(offsetof(BtlCorpsData, corps) == 0);
static_assert(offsetof(BtlCorpsData, armyNo) == 2 * 14477);

#pragma pack(pop)
