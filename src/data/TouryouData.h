/*
 * Lays out one house head as it lies on disk and in memory, with 1-based house numbers leading to
 * 0-based relation entries. TouryouData opens with the same 176 bytes as TouryouFileData, so a
 * file record can be copied byte for byte onto its front. The static_asserts tie the offsets to
 * the stored format: a field that is added, resized or moved stops the build. relationToward is
 * the checked way from a house number to its entry.
 */
#pragma once
// House-head records: the house-head file record, the relation entry and the
// run-time house-head record. Byte-packed, little-endian, as stored in the
// scenario and save files.
#include <cstddef>
#include <cstdint>

// Relation codes of a relation entry of house a toward house b.
enum TouryouRelationCode : int {
    // Zero means no relation, so a zero-filled entry reads as unrelated.
    kRelationNone = 0,
    kRelationAlly = 1,   // written on both sides
    // Codes 2 and 3 mirror each other: if house 4's entry toward house 7 is 2, then by the same
    // definition house 7's entry toward house 4 is 3.
    kRelationLord = 2,   // b is a's lord (a is b's vassal)
    kRelationVassal = 3, // b is a's vassal
};

// House-head numbers index the relation entries and per-house tables: 1..20.
inline constexpr int kTouryouMax = 20;

#pragma pack(push, 1)

// One record of "DAT\SCEN_nn\Master_nn.dat" (176 bytes).
struct TouryouFileData {
    std::int16_t touryouNo; // 1..20; record 0 is a placeholder
    // The reserved blocks are named after their byte offset, so reserved28 starts at byte 28. They
    // keep the fields behind them in place and must not be dropped or resized.
    std::uint8_t reserved2[2];
    // Eleven bytes hold five double-byte characters and the terminator.
    char familyName[11]; // Shift-JIS, NUL-terminated (read bounded)
    char givenName[11];
    // The ending counts in SysInfo02Data run from 0 to 10, so 99 lies beyond any count that can be
    // reached.
    std::int16_t unlockCount; // 0 selectable from the start, 99 never, n at ending count n
    std::uint8_t reserved28[2];
    std::int16_t initHomeCountry;
    std::uint8_t reserved32[2];
    std::int16_t initRank;
    std::uint8_t reserved36[2];
    std::int16_t initPrestige;
    std::uint8_t reserved40[8];
    std::int16_t initBushidanNo;
    std::int16_t initAlly[3];
    std::int16_t initVassal;
    // One value per house number, as many as kTouryouMax; at 2 bytes each they fill bytes 58 to
    // 97.
    std::int16_t initFriendly[20];
    std::int16_t initThinkType;
    // Six rows of four values, 48 bytes from 100 to 147. goalFlag in TouryouData has six entries
    // as well.
    std::int16_t goalRank[6][4];
    std::uint8_t reserved148[28];
};
// Where records lie back to back, a size wrong by one byte would shift each record after the
// first.
static_assert(sizeof(TouryouFileData) == 176);
static_assert(offsetof(TouryouFileData, touryouNo) == 0);
static_assert(offsetof(TouryouFileData, reserved2) == 2);
static_assert(offsetof(TouryouFileData, familyName) == 4);
static_assert(offsetof(TouryouFileData, givenName) == 15);
static_assert(offsetof(TouryouFileData, unlockCount) == 26);
static_assert(offsetof(TouryouFileData, reserved28) == 28);
static_assert(offsetof(TouryouFileData, initHomeCountry) == 30);
static_assert(offsetof(TouryouFileData, reserved32) == 32);
static_assert(offsetof(TouryouFileData, initRank) == 34);
static_assert(offsetof(TouryouFileData, reserved36) == 36);
static_assert(offsetof(TouryouFileData, initPrestige) == 38);
static_assert(offsetof(TouryouFileData, reserved40) == 40);
static_assert(offsetof(TouryouFileData, initBushidanNo) == 48);
static_assert(offsetof(TouryouFileData, initAlly) == 50);
static_assert(offsetof(TouryouFileData, initVassal) == 56);
static_assert(offsetof(TouryouFileData, initFriendly) == 58);
static_assert(offsetof(TouryouFileData, initThinkType) == 98);
static_assert(offsetof(TouryouFileData, goalRank) == 100);
static_assert(offsetof(TouryouFileData, reserved148) == 148);

// Relation entry of a house toward one other house (16 bytes).
struct TouryouRelation {
    // Stored in 16 bits although the enum is an int, so a new code has to fit into int16_t.
    std::int16_t relation; // TouryouRelationCode
    std::int16_t friendly; // friendliness
    std::uint8_t reserved4[12];
};
// Twenty entries of 16 bytes make the 320 bytes between relation at 204 and thinkType at 524 in
// TouryouData.
static_assert(sizeof(TouryouRelation) == 16);
static_assert(offsetof(TouryouRelation, relation) == 0);
static_assert(offsetof(TouryouRelation, friendly) == 2);
static_assert(offsetof(TouryouRelation, reserved4) == 4);

// Run-time house-head record (573 bytes): the file record, then the state.
struct TouryouData {
    // ---- the file record (bytes 0..175)
    std::int16_t touryouNo;
    // Down to reserved148 the fields repeat TouryouFileData name for name. A change to one struct
    // has to be made in the other too, or the paired checks below fail.
    std::uint8_t reserved2[2];
    char familyName[11];
    char givenName[11];
    std::int16_t unlockCount;
    std::uint8_t reserved28[2];
    std::int16_t initHomeCountry;
    std::uint8_t reserved32[2];
    std::int16_t initRank;
    std::uint8_t reserved36[2];
    std::int16_t initPrestige;
    std::uint8_t reserved40[8];
    std::int16_t initBushidanNo;
    std::int16_t initAlly[3];
    std::int16_t initVassal;
    std::int16_t initFriendly[20];
    std::int16_t initThinkType;
    std::int16_t goalRank[6][4];
    std::uint8_t reserved148[28];
    // ---- run-time state
    std::int16_t ownBushidanNo;
    std::uint8_t selectable;
    std::uint8_t unlocked;
    std::int16_t homeCountry;
    // Offset 182 is not a multiple of 4, because packing puts 32-bit fields on unaligned
    // addresses. Access it through the struct; a plain int32_t pointer or reference to it would
    // promise an alignment it does not have.
    std::int32_t status; // below 2 alive, 2 destroyed
    std::uint8_t reserved186[4];
    std::int32_t basePrestige; // 1..100
    std::int32_t tempPrestige; // -30..99
    std::uint8_t courtEnemy;
    std::uint8_t recognised;
    std::int16_t courtEnemyCount;
    std::int16_t recognitionCount;
    // The entry toward house 5 is relation[4], at byte 204 + 4 * 16 = 268. The house's own number
    // has a slot too, since 1..20 includes it.
    TouryouRelation relation[20]; // entry k-1 toward house head k
    std::int32_t thinkType;
    std::int32_t officialRank;
    std::int32_t pursuitTarget;
    std::int32_t pursuitTurns;
    std::int32_t summonsTurns;
    std::uint8_t restFlag;
    std::uint8_t goalFlag[6];
    std::uint8_t fallMessage;
    std::int32_t capitalCaptureCount;
    std::int32_t heikePrestigeSnapshot;
    std::int16_t capitalTurns;
    std::uint8_t reserved562[11];
};
// The size is odd, so in an array of records every second one starts at an odd distance from the
// first.
static_assert(sizeof(TouryouData) == 573);
// Compared field by field with the file struct, so that a drift between the two shows at the field
// where it begins.
static_assert(offsetof(TouryouData, touryouNo) == offsetof(TouryouFileData, touryouNo));
static_assert(offsetof(TouryouData, reserved2) == offsetof(TouryouFileData, reserved2));
static_assert(offsetof(TouryouData, familyName) == offsetof(TouryouFileData, familyName));
static_assert(offsetof(TouryouData, givenName) == offsetof(TouryouFileData, givenName));
static_assert(offsetof(TouryouData, unlockCount) == offsetof(TouryouFileData, unlockCount));
static_assert(offsetof(TouryouData, reserved28) == offsetof(TouryouFileData, reserved28));
static_assert(offsetof(TouryouData, initHomeCountry) == offsetof(TouryouFileData, initHomeCountry));
static_assert(offsetof(TouryouData, reserved32) == offsetof(TouryouFileData, reserved32));
static_assert(offsetof(TouryouData, initRank) == offsetof(TouryouFileData, initRank));
static_assert(offsetof(TouryouData, reserved36) == offsetof(TouryouFileData, reserved36));
static_assert(offsetof(TouryouData, initPrestige) == offsetof(TouryouFileData, initPrestige));
static_assert(offsetof(TouryouData, reserved40) == offsetof(TouryouFileData, reserved40));
static_assert(offsetof(TouryouData, initBushidanNo) == offsetof(TouryouFileData, initBushidanNo));
static_assert(offsetof(TouryouData, initAlly) == offsetof(TouryouFileData, initAlly));
static_assert(offsetof(TouryouData, initVassal) == offsetof(TouryouFileData, initVassal));
static_assert(offsetof(TouryouData, initFriendly) == offsetof(TouryouFileData, initFriendly));
static_assert(offsetof(TouryouData, initThinkType) == offsetof(TouryouFileData, initThinkType));
static_assert(offsetof(TouryouData, goalRank) == offsetof(TouryouFileData, goalRank));
static_assert(offsetof(TouryouData, reserved148) == offsetof(TouryouFileData, reserved148));
// The state has no second struct to compare with, so from here on the offsets are checked as plain
// numbers.
static_assert(offsetof(TouryouData, ownBushidanNo) == 176);
static_assert(offsetof(TouryouData, selectable) == 178);
static_assert(offsetof(TouryouData, unlocked) == 179);
static_assert(offsetof(TouryouData, homeCountry) == 180);
static_assert(offsetof(TouryouData, status) == 182);
static_assert(offsetof(TouryouData, reserved186) == 186);
static_assert(offsetof(TouryouData, basePrestige) == 190);
static_assert(offsetof(TouryouData, tempPrestige) == 194);
static_assert(offsetof(TouryouData, courtEnemy) == 198);
static_assert(offsetof(TouryouData, recognised) == 199);
static_assert(offsetof(TouryouData, courtEnemyCount) == 200);
static_assert(offsetof(TouryouData, recognitionCount) == 202);
static_assert(offsetof(TouryouData, relation) == 204);
static_assert(offsetof(TouryouData, thinkType) == 524);
static_assert(offsetof(TouryouData, officialRank) == 528);
static_assert(offsetof(TouryouData, pursuitTarget) == 532);
static_assert(offsetof(TouryouData, pursuitTurns) == 536);
static_assert(offsetof(TouryouData, summonsTurns) == 540);
static_assert(offsetof(TouryouData, restFlag) == 544);
static_assert(offsetof(TouryouData, goalFlag) == 545);
static_assert(offsetof(TouryouData, fallMessage) == 551);
static_assert(offsetof(TouryouData, capitalCaptureCount) == 552);
static_assert(offsetof(TouryouData, heikePrestigeSnapshot) == 556);
static_assert(offsetof(TouryouData, capitalTurns) == 560);
static_assert(offsetof(TouryouData, reserved562) == 562);

#pragma pack(pop)

// The relation entry of house head `head` toward house head bossNo; nullptr
// for a number outside 1..20, so that no entry is read or written.
inline TouryouRelation* relationToward(TouryouData& head, int bossNo)
{
    // Number 1 gives relation[0] and 20 gives relation[19], while 0 and 21 give nullptr, so
    // callers have to test the result. The pointer leads into head and is valid only as long as
    // head is. TouryouRelation is itself packed, so such a pointer may stand at any address.
    return bossNo >= 1 && bossNo <= kTouryouMax ? &head.relation[bossNo - 1] : nullptr;
}
inline const TouryouRelation* relationToward(const TouryouData& head, int bossNo)
{
    // The range test has to stay the same as in the non-const form, or reading and writing would
    // accept different house numbers.
    return bossNo >= 1 && bossNo <= kTouryouMax ? &head.relation[bossNo - 1] : nullptr;
}
