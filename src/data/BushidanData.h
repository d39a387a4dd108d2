/*
 * Lays out one warrior band in two forms: the record as a scenario file holds it, and the larger
 * record used while the game runs. The run-time struct repeats the file record's fields at the
 * same offsets and puts its state after them, so the 144 file bytes can be laid over its head as
 * one block. The static_asserts tie both layouts to fixed byte positions and turn any drift into a
 * compile error. At the end, a bounds-checked lookup reads the run-time goodwill by 1-based house
 * head number.
 */
#pragma once
// Warrior band records: the band file record and the run-time band record.
// Byte-packed, little-endian, as stored in the scenario and save files.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// One record of "DAT\SCEN_nn\Character_nn.dat" (144 bytes).
struct BushidanFileData {
    std::int16_t bushidanNo; // above 0 for a real band; record 0 is a placeholder
    // The number in a reserved field's name is its byte offset, here 2. These bytes hold the later
    // fields in place, so they can't be dropped even where no code reads them.
    std::uint8_t reserved2[2];
    // Eleven bytes hold five double-byte characters and the terminator (5 * 2 + 1). The two names
    // fill bytes 4 to 25, which puts pictureNo at 26.
    char familyName[11]; // Shift-JIS, NUL-terminated (read bounded)
    char givenName[11];
    std::int16_t pictureNo;
    std::int16_t initStatus; // 1 = on stage at the scenario start
    std::int16_t homeCountry;
    std::int16_t initShare;
    std::uint8_t reserved34[2];
    std::int16_t initSupport; // 0 neutral
    std::int16_t birthYear;
    std::uint8_t reserved40[4];
    std::int16_t lifespan;
    std::int16_t appearYear;
    std::int16_t appearMonth;
    std::uint8_t reserved50[2];
    std::int16_t bandPrestige;
    std::int16_t grade;           // 格
    std::int16_t martialPrestige; // 武威
    std::int16_t leadership;      // 統率
    std::int16_t strategy;        // 機略
    std::uint8_t reserved62[4];
    // Twenty 2-byte entries fill bytes 66 to 105: house head 1 is at 66, house head 20 at 104.
    std::int16_t initGoodwill[20]; // entry k-1 for house head k
    std::int16_t fileValue106;
    std::uint8_t reserved108[4];
    std::int16_t successorBushidanNo;
    std::int16_t navy;
    std::int16_t noCallUp;
    std::int16_t noCommand;
    std::uint8_t reserved120[24];
};
// The size is also the step between elements of an array of these records, so one byte more or
// less would shift each record after the first.
static_assert(sizeof(BushidanFileData) == 144);
// The size check alone would miss two fields of equal width changing places, such as navy and
// noCallUp. The offset checks pin each name to its own position.
static_assert(offsetof(BushidanFileData, bushidanNo) == 0);
static_assert(offsetof(BushidanFileData, reserved2) == 2);
static_assert(offsetof(BushidanFileData, familyName) == 4);
static_assert(offsetof(BushidanFileData, givenName) == 15);
static_assert(offsetof(BushidanFileData, pictureNo) == 26);
static_assert(offsetof(BushidanFileData, initStatus) == 28);
static_assert(offsetof(BushidanFileData, homeCountry) == 30);
static_assert(offsetof(BushidanFileData, initShare) == 32);
static_assert(offsetof(BushidanFileData, reserved34) == 34);
static_assert(offsetof(BushidanFileData, initSupport) == 36);
static_assert(offsetof(BushidanFileData, birthYear) == 38);
static_assert(offsetof(BushidanFileData, reserved40) == 40);
static_assert(offsetof(BushidanFileData, lifespan) == 44);
static_assert(offsetof(BushidanFileData, appearYear) == 46);
static_assert(offsetof(BushidanFileData, appearMonth) == 48);
static_assert(offsetof(BushidanFileData, reserved50) == 50);
static_assert(offsetof(BushidanFileData, bandPrestige) == 52);
static_assert(offsetof(BushidanFileData, grade) == 54);
static_assert(offsetof(BushidanFileData, martialPrestige) == 56);
static_assert(offsetof(BushidanFileData, leadership) == 58);
static_assert(offsetof(BushidanFileData, strategy) == 60);
static_assert(offsetof(BushidanFileData, reserved62) == 62);
static_assert(offsetof(BushidanFileData, initGoodwill) == 66);
static_assert(offsetof(BushidanFileData, fileValue106) == 106);
static_assert(offsetof(BushidanFileData, reserved108) == 108);
static_assert(offsetof(BushidanFileData, successorBushidanNo) == 112);
static_assert(offsetof(BushidanFileData, navy) == 114);
static_assert(offsetof(BushidanFileData, noCallUp) == 116);
static_assert(offsetof(BushidanFileData, noCommand) == 118);
static_assert(offsetof(BushidanFileData, reserved120) == 120);

// Run-time band record (240 bytes): the file record, then the state.
struct BushidanData {
    // ---- the file record (bytes 0..143)
    std::int16_t bushidanNo;
    // The shared fields are written out again instead of being held as a BushidanFileData member,
    // so an edit to the layout of one struct has to be made in the other as well.
    std::uint8_t reserved2[2];
    char familyName[11];
    char givenName[11];
    std::int16_t pictureNo;
    std::int16_t initStatus;
    std::int16_t homeCountry;
    std::int16_t initShare;
    std::uint8_t reserved34[2];
    std::int16_t initSupport;
    std::int16_t birthYear;
    std::uint8_t reserved40[4];
    std::int16_t lifespan;
    std::int16_t appearYear;
    std::int16_t appearMonth;
    std::uint8_t reserved50[2];
    std::int16_t bandPrestige;
    std::int16_t grade;
    std::int16_t martialPrestige;
    std::int16_t leadership;
    std::int16_t strategy;
    std::uint8_t reserved62[4];
    std::int16_t initGoodwill[20];
    std::int16_t fileValue106;
    std::uint8_t reserved108[4];
    std::int16_t successorBushidanNo;
    std::int16_t navy;
    std::int16_t noCallUp;
    std::int16_t noCommand;
    std::uint8_t reserved120[24];
    // ---- run-time state
    std::int16_t status;         // 1 on stage, 0 not yet, other values off the stage
    // Held apart from initSupport, so writing it leaves the scenario's starting value intact in
    // the first 144 bytes.
    std::int16_t supportTouryou; // 0 neutral
    std::int16_t share;
    // Separate from initGoodwill, and the array that goodwillToward reads. Its 40 bytes run from
    // 150 to 189.
    std::int16_t goodwill[20]; // entry k-1 for house head k
    std::int16_t value190;     // copy of fileValue106
    std::uint8_t latent;       // a latent band counts for nobody
    std::uint8_t latentAux;
    // Fills the record up to 240 bytes (194 + 46). A new state field has to take its bytes from
    // here, or the size check fails.
    std::uint8_t reserved194[46];
};
static_assert(sizeof(BushidanData) == 240);
// Compared with the file struct instead of a literal, so the two layouts can only move together.
// Only positions are compared: a change of type that keeps the width, such as signed to unsigned,
// still compiles.
static_assert(offsetof(BushidanData, bushidanNo) == offsetof(BushidanFileData, bushidanNo));
static_assert(offsetof(BushidanData, reserved2) == offsetof(BushidanFileData, reserved2));
static_assert(offsetof(BushidanData, familyName) == offsetof(BushidanFileData, familyName));
static_assert(offsetof(BushidanData, givenName) == offsetof(BushidanFileData, givenName));
static_assert(offsetof(BushidanData, pictureNo) == offsetof(BushidanFileData, pictureNo));
static_assert(offsetof(BushidanData, initStatus) == offsetof(BushidanFileData, initStatus));
static_assert(offsetof(BushidanData, homeCountry) == offsetof(BushidanFileData, homeCountry));
static_assert(offsetof(BushidanData, initShare) == offsetof(BushidanFileData, initShare));
static_assert(offsetof(BushidanData, reserved34) == offsetof(BushidanFileData, reserved34));
static_assert(offsetof(BushidanData, initSupport) == offsetof(BushidanFileData, initSupport));
static_assert(offsetof(BushidanData, birthYear) == offsetof(BushidanFileData, birthYear));
static_assert(offsetof(BushidanData, reserved40) == offsetof(BushidanFileData, reserved40));
static_assert(offsetof(BushidanData, lifespan) == offsetof(BushidanFileData, lifespan));
static_assert(offsetof(BushidanData, appearYear) == offsetof(BushidanFileData, appearYear));
static_assert(offsetof(BushidanData, appearMonth) == offsetof(BushidanFileData, appearMonth));
static_assert(offsetof(BushidanData, reserved50) == offsetof(BushidanFileData, reserved50));
static_assert(offsetof(BushidanData, bandPrestige) == offsetof(BushidanFileData, bandPrestige));
static_assert(offsetof(BushidanData, grade) == offsetof(BushidanFileData, grade));
static_assert(offsetof(BushidanData, martialPrestige) == offsetof(BushidanFileData, martialPrestige));
static_assert(offsetof(BushidanData, leadership) == offsetof(BushidanFileData, leadership));
static_assert(offsetof(BushidanData, strategy) == offsetof(BushidanFileData, strategy));
static_assert(offsetof(BushidanData, reserved62) == offsetof(BushidanFileData, reserved62));
static_assert(offsetof(BushidanData, initGoodwill) == offsetof(BushidanFileData, initGoodwill));
static_assert(offsetof(BushidanData, fileValue106) == offsetof(BushidanFileData, fileValue106));
static_assert(offsetof(BushidanData, reserved108) == offsetof(BushidanFileData, reserved108));
static_assert(offsetof(BushidanData, successorBushidanNo) == offsetof(BushidanFileData, successorBushidanNo));
static_assert(offsetof(BushidanData, navy) == offsetof(BushidanFileData, navy));
static_assert(offsetof(BushidanData, noCallUp) == offsetof(BushidanFileData, noCallUp));
static_assert(offsetof(BushidanData, noCommand) == offsetof(BushidanFileData, noCommand));
static_assert(offsetof(BushidanData, reserved120) == offsetof(BushidanFileData, reserved120));
// 144 is also sizeof(BushidanFileData), so a block copy of one file record stops just short of
// status. Such a copy leaves the run-time state as it was, and that state has to be set
// separately.
static_assert(offsetof(BushidanData, status) == 144);
static_assert(offsetof(BushidanData, supportTouryou) == 146);
static_assert(offsetof(BushidanData, share) == 148);
static_assert(offsetof(BushidanData, goodwill) == 150);
static_assert(offsetof(BushidanData, value190) == 190);
static_assert(offsetof(BushidanData, latent) == 192);
static_assert(offsetof(BushidanData, latentAux) == 193);
static_assert(offsetof(BushidanData, reserved194) == 194);

#pragma pack(pop)

// A band's goodwill toward house head bossNo; 0 for a number outside 1..20.
inline int goodwillToward(const BushidanData& band, int bossNo)
{
    // Takes the count from the array's declaration: 40 bytes / 2 = 20. The cast to int keeps the
    // comparison with bossNo signed.
    constexpr int kHouses = static_cast<int>(sizeof band.goodwill / sizeof band.goodwill[0]);
    // The range test comes before the subscript, so a bad number never reaches the array: 1 reads
    // entry 0, 20 reads entry 19, while 0, -1 and 21 give 0. A stored goodwill of 0 looks the same
    // to the caller as a number out of range.
    return bossNo >= 1 && bossNo <= kHouses ? band.goodwill[bossNo - 1] : 0;
}
