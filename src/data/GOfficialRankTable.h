#pragma once
// The court ranks: filled once at start-up from the rank file of scenario 1,
// which serves every scenario and every loaded game. Never changed, never saved.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "app/GSceneBase.h"
#include "platform/MemoryAccount.h"

#pragma pack(push, 1)
struct OfficialRankData {
    std::int16_t rankNo;         // above 0
    char rankName[50];           // Shift-JIS; the terminator may be missing
    std::int16_t prestigeGain;   // added to the base prestige on appointment
    std::uint8_t reserved54[10]; // carried unchanged

    // The name up to its terminator, never past the field.
    std::string_view nameText() const;
};
#pragma pack(pop)

static_assert(sizeof(OfficialRankData) == 64);
static_assert(offsetof(OfficialRankData, rankName) == 2);
static_assert(offsetof(OfficialRankData, prestigeGain) == 52);
static_assert(offsetof(OfficialRankData, reserved54) == 54);

class GOfficialRankTable : public GSceneBase {
public:
    // An empty table, then the ranks of scenario 1.
    explicit GOfficialRankTable(GGame* game);
    ~GOfficialRankTable() override;

    // Empties the table and reads "DAT\SCEN_%02d\OfficialRank_%02d.dat";
    // false when the file is missing (the table stays empty) or ends in a
    // partial record (the whole records stay).
    bool loadOfficialRankData(int scenarioNo);
    // Empties the table and reads the records from a rank file's bytes.
    bool parseOfficialRankData(std::span<const std::uint8_t> bytes);
    // Copy of the first record with that number; all zero when absent or below 1.
    OfficialRankData getOfficialRankData(int rankNo) const;
    void clear();

    const std::vector<OfficialRankData>& records() const { return ranks_; }
    std::int64_t heldBytes() const { return plat::vectorBytes(ranks_); }

private:
    std::vector<OfficialRankData> ranks_;
};
