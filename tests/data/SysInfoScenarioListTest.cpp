// The scenario list "DAT\SysScenario.dat": header, whole records, counting,
// lookups by number and by index, bounded titles.
#include <gtest/gtest.h>

#include <cstring>

#include "data/SysScenarioData.h"
#include "harness/TempEnv.h"

namespace {

using testenv::Bytes;
using testenv::TempEnv;

// Builds one 112-byte record: four little-endian 16-bit numbers, then the title from byte 8. The
// zero fill terminates a short title, as strlen leaves the terminator out. A title may take at
// most 104 bytes.
Bytes record(int no, int year, int month, int day, const char* title)
{
    Bytes r(112, 0);
    testenv::putLe(r, 0, no, 2);
    testenv::putLe(r, 2, year, 2);
    testenv::putLe(r, 4, month, 2);
    testenv::putLe(r, 6, day, 2);
    std::memcpy(r.data() + 8, title, std::strlen(title));
    return r;
}

class ScenarioList : public ::testing::Test {
protected:
    // Writes the header followed by the records in the given order. The cut is taken off the end
    // of the file, so a cut of 1 leaves the last record incomplete.
    void writeList(const std::vector<Bytes>& records, std::size_t cut = 0)
    {
        Bytes file = testenv::pattern(112, 40); // the header, kept as it is
        for (const Bytes& r : records) file.insert(file.end(), r.begin(), r.end());
        file.resize(file.size() - cut);
        TempEnv::write(env.game() / "DAT" / "SysScenario.dat", file);
    }
    TempEnv env;
    SysScenarioList list;
};

TEST_F(ScenarioList, RecordsInFileOrderAndTheCount)
{
    writeList({record(1, 1180, 4, 1, "first"), record(0, 0, 0, 0, ""), record(3, 1183, 7, 2, "third")});
    ASSERT_TRUE(list.load(kSysScenarioPath));
    ASSERT_EQ(list.records.size(), 3u);
    EXPECT_EQ(list.count, 2); // the record numbered 0 occupies an index but does not count
    EXPECT_EQ(0, std::memcmp(list.header.bytes, testenv::pattern(112, 40).data(), 112));
    // The lookup goes by the stored number, not the position: number 3 is at index 2.
    SysScenarioData s3 = list.byNumber(3);
    EXPECT_EQ(s3.startYear, 1183);
    EXPECT_EQ(s3.startMonth, 7);
    EXPECT_EQ(s3.startDay, 2);
    EXPECT_EQ(s3.titleText(), "third");
    EXPECT_EQ(list.byIndex(1).scenarioNo, 0);
    EXPECT_EQ(list.byIndex(2).scenarioNo, 3);
}

TEST_F(ScenarioList, LookupsOutsideTheListGiveZeroRecords)
{
    std::vector<Bytes> eight;
    for (int i = 1; i <= 8; ++i) eight.push_back(record(i, 1180, 1, 1, "s"));
    writeList(eight);
    ASSERT_TRUE(list.load(kSysScenarioPath));
    EXPECT_EQ(list.records.size(), 8u);
    // Indexes 0 to 6 are the usable range. Index 7 gives a zero record below even though the
    // eighth record was loaded.
    EXPECT_EQ(list.byIndex(6).scenarioNo, 7);
    const SysScenarioData zero{};
    for (SysScenarioData r : {list.byIndex(7), list.byIndex(-1), list.byNumber(0), list.byNumber(-3), list.byNumber(9)})
        EXPECT_EQ(0, std::memcmp(&r, &zero, sizeof r));
    EXPECT_EQ(list.byNumber(8).scenarioNo, 8); // by number the eighth is still found
}

TEST_F(ScenarioList, MissingHeaderOnlyAndCutFiles)
{
    EXPECT_TRUE(list.load(kSysScenarioPath)); // missing: empty, success
    EXPECT_TRUE(list.records.empty());

    writeList({});
    EXPECT_TRUE(list.load(kSysScenarioPath));
    EXPECT_TRUE(list.records.empty());
    EXPECT_EQ(list.count, 0);

    // The file holds 112 + 224 - 1 = 335 bytes, so the second record has only 111. Loading fails
    // but keeps the whole record before it and its count.
    writeList({record(1, 1180, 1, 1, "a"), record(2, 1181, 1, 1, "b")}, 1);
    EXPECT_FALSE(list.load(kSysScenarioPath));
    ASSERT_EQ(list.records.size(), 1u);
    EXPECT_EQ(list.count, 1);

    // Fifty bytes cannot hold the header. The same list object is reused, so this also checks that
    // a failed load drops the record kept from the previous one.
    TempEnv::write(env.game() / "DAT" / "SysScenario.dat", testenv::pattern(50, 1));
    EXPECT_FALSE(list.load(kSysScenarioPath));
    EXPECT_TRUE(list.records.empty());
}

TEST_F(ScenarioList, TitleWithoutTerminatorIsReadBounded)
{
    Bytes r = record(1, 1180, 1, 1, "");
    std::memset(r.data() + 8, 'A', 104);
    // The next record begins with the nonzero byte 2, so reading past the 104-byte title would add
    // a character to the text.
    writeList({r, record(2, 1, 1, 1, "next")});
    ASSERT_TRUE(list.load(kSysScenarioPath));
    EXPECT_EQ(list.byNumber(1).titleText(), std::string(104, 'A'));
}

} // namespace
