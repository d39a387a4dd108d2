// The court ranks: read once from scenario 1's file, looked up by number.
#include <gtest/gtest.h>

#include <cstring>

#include "data/GOfficialRankTable.h"
#include "harness/TempEnv.h"

namespace {

using testenv::Bytes;
using testenv::TempEnv;

// Builds one 64-byte record: the number at 0, a 50-byte name at 2, the gain at 52. Bytes 54 to 63
// keep a pattern that depends on the number.
Bytes rank(int no, const char* name, int gain)
{
    Bytes r = testenv::pattern(64, static_cast<std::uint8_t>(no));
    testenv::putLe(r, 0, no, 2);
    // Clears the pattern from the name field first, so a name shorter than 50 bytes ends in zeros.
    std::memset(r.data() + 2, 0, 50);
    std::memcpy(r.data() + 2, name, std::strlen(name));
    testenv::putLe(r, 52, gain, 2);
    return r;
}

// Writes the records back to back; cut drops that many bytes from the end to make a partial last
// record.
void writeRanks(const TempEnv& env, int scenario, const std::vector<Bytes>& ranks, std::size_t cut = 0)
{
    Bytes file;
    for (const Bytes& r : ranks) file.insert(file.end(), r.begin(), r.end());
    file.resize(file.size() - cut);
    char name[64];
    std::snprintf(name, sizeof name, "DAT/SCEN_%02d/OfficialRank_%02d.dat", scenario, scenario);
    TempEnv::write(env.game() / name, file);
}

TEST(OfficialRankTable, ReadsScenarioOneOnly)
{
    TempEnv env;
    writeRanks(env, 1, {rank(0, "", 0), rank(1, "rank one", 5), rank(2, "rank two", 12)});
    // A second scenario with a different rank 1: had it been read, the name check at the end would
    // find "other".
    writeRanks(env, 3, {rank(1, "other", 99)});
    GOfficialRankTable table(nullptr);
    ASSERT_EQ(table.records().size(), 3u);
    OfficialRankData r = table.getOfficialRankData(2);
    EXPECT_EQ(r.prestigeGain, 12);
    EXPECT_EQ(r.nameText(), "rank two");
    // The tail depends on the number alone, so a record built with another name and gain serves
    // for comparison.
    EXPECT_EQ(0, std::memcmp(r.reserved54, rank(2, "", 0).data() + 54, 10)); // carried unchanged
    EXPECT_EQ(table.getOfficialRankData(1).nameText(), "rank one");
}

TEST(OfficialRankTable, AbsentNumbersGiveZeroRecords)
{
    TempEnv env;
    // The file does hold a record numbered 0 with a gain of 3, yet looking up 0 must still give
    // zeros.
    writeRanks(env, 1, {rank(0, "placeholder", 3), rank(1, "a", 5)});
    GOfficialRankTable table(nullptr);
    const OfficialRankData zero{};
    for (int no : {0, -1, 2, 1000}) {
        OfficialRankData r = table.getOfficialRankData(no);
        EXPECT_EQ(0, std::memcmp(&r, &zero, sizeof r)) << no;
    }
}

TEST(OfficialRankTable, MissingAndCutFiles)
{
    TempEnv env;
    GOfficialRankTable table(nullptr);
    EXPECT_TRUE(table.records().empty());
    EXPECT_EQ(table.getOfficialRankData(1).prestigeGain, 0);
    EXPECT_FALSE(table.loadOfficialRankData(1));

    // Two records less 10 bytes leave 118: one whole record and 54 bytes. The load returns false
    // but keeps the whole one.
    writeRanks(env, 2, {rank(1, "a", 5), rank(2, "b", 6)}, 10);
    EXPECT_FALSE(table.loadOfficialRankData(2));
    ASSERT_EQ(table.records().size(), 1u);
    EXPECT_EQ(table.getOfficialRankData(1).prestigeGain, 5);

    // Two records, not three: a load replaces what the one before left.
    writeRanks(env, 2, {rank(1, "a", 5), rank(2, "b", 6)});
    EXPECT_TRUE(table.loadOfficialRankData(2));
    EXPECT_EQ(table.records().size(), 2u);
    table.clear();
    EXPECT_TRUE(table.records().empty());
}

TEST(OfficialRankTable, NameWithoutTerminatorIsReadBounded)
{
    TempEnv env;
    Bytes r = rank(1, "", 5);
    // Fills the name up to the byte before the gain, so reading on would run into the next field.
    std::memset(r.data() + 2, 'N', 50);
    writeRanks(env, 1, {r});
    GOfficialRankTable table(nullptr);
    EXPECT_EQ(table.getOfficialRankData(1).nameText(), std::string(50, 'N'));
}

} // namespace
