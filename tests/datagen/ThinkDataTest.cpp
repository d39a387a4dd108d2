// The think rows of the free data set: the file the sources make (no
// placeholder row, every field where the game reads it), the types every
// scenario needs rows for, and the validator's rules on them.
#include "Build.h"
#include "DatagenFixture.h"
#include "Generate.h"
#include "Sources.h"
#include "Think.h"
#include "Validate.h"
#include "data/ComPtnData.h"
#include "data/CountryData.h"
#include "data/TouryouData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <set>

using namespace datagen;
using namespace datagentest;

namespace {

const std::string kDataSrc = std::string(KADREL_SOURCE_DIR) + "/data-src";
const std::string kThink1 = "DAT/SCEN_01/ComPtnData01.dat";

// Looks the number up by name so that the tests need not fix it. An unknown name is recorded as a
// failure and gives 0, which stands for no province; a fatal ASSERT cannot be used in a function
// that returns a value.
int provinceNo(const Sources& s, const char* name)
{
    for (const auto& p : s.provinces)
        if (p.name == name) return p.no;
    ADD_FAILURE() << "no province " << name;
    return 0;
}

// The 0-based position of the first row of scenario 1 matching.
std::size_t thinkRow(const Sources& s, const std::function<bool(const ComPtnData&)>& pick)
{
    // The template argument is spelled out because it cannot be deduced from a lambda. The wrapper
    // hands on r.data alone, so the callers' conditions see the record as it stands in the file.
    return firstIndex<ThinkRow>(
        s.scenarios[0].think, [&](const ThinkRow& r) { return pick(r.data); }, "think row");
}

// Reads the bytes at fixed offsets instead of through ComPtnData, so a change in the struct's
// layout or in the byte order fails here. The type and row kind come first, then four conditions
// of ten bytes at 4, 14, 24 and 34, the command at 44, its parameters at 46 and 48, the rate at
// 50, and twelve reserved bytes from 52.
TEST(ThinkData, RowsStandFromTheFirstByteAsWholeLittleEndianRecords)
{
    const Sources s = loadSources(kDataSrc);
    const FileSet files = buildDataFiles(s);
    const int capital = provinceNo(s, "山城");
    for (const auto& sc : s.scenarios) {
        SCOPED_TRACE("scenario " + std::to_string(sc.no));
        const Bytes& b = files.at(comPtnFile(sc.no));
        ASSERT_EQ(b.size(), sc.think.size() * 64) << "no header and no placeholder row";
        // The size check also holds for an empty table, and row 0 is read next.
        ASSERT_FALSE(sc.think.empty());
        // The first line of each table: 1 own 19 (armies aimed at its provinces) -> 14, p1 2, rate 80.
        const std::int16_t first[26] = {1, 1, 1, 0, 19, 0, 0};
        // Covers bytes 0 to 43. The values not listed in `first` are zero, so the three filters
        // must be off and empty; k = 4 is the item number 19 at offset 8.
        for (int k = 0; k < 22; ++k) EXPECT_EQ(s16At(b, 2 * k), first[k]) << "offset " << 2 * k;
        EXPECT_EQ(s16At(b, 44), 14);
        EXPECT_EQ(s16At(b, 46), 2);
        EXPECT_EQ(s16At(b, 48), 0);
        EXPECT_EQ(s16At(b, 50), 80);
        for (std::size_t r = 0; r < sc.think.size(); ++r)
            for (std::size_t at = 52; at < 64; ++at) ASSERT_EQ(b[r * 64 + at], 0) << "row " << r + 1;

        // A row naming 山城: item 23's value and command 18's target province,
        // a filter at offset 14, the next filter off.
        std::size_t r = 0;
        while (r < sc.think.size() && sc.think[r].data.command != 18) ++r;
        // The search stops at the table's size when no row has command 18, and the reads below
        // would then leave the file.
        ASSERT_LT(r, sc.think.size());
        const std::size_t at = r * 64;
        EXPECT_EQ(s16At(b, at + 8), 23);
        EXPECT_EQ(s16At(b, at + 12), capital);
        EXPECT_EQ(s16At(b, at + 14), 1);
        EXPECT_EQ(s16At(b, at + 18), 12);
        EXPECT_EQ(s16At(b, at + 20), 5) << "<";
        EXPECT_EQ(s16At(b, at + 24), 0);
        EXPECT_EQ(s16At(b, at + 44), 18);
        EXPECT_EQ(s16At(b, at + 48), capital);
    }
}

// Sorts the types of each scenario into sets: carried by a house, needed, having rows, and having
// a march row. Needed means the carried types plus the targets of the switches. It must equal the
// types with rows, so a missing type fails as well as a superfluous one.
TEST(ThinkData, EveryTypeInPlayHasRowsAndAMarchAndTheCapitalsKeeperDefendsAndSwitches)
{
    const Sources s = loadSources(kDataSrc);
    const int capital = provinceNo(s, "山城");
    // The two scenarios differ in type 6. The lookup below throws for a scenario without an entry,
    // so a new one needs its types here.
    const std::map<int, std::set<int>> startTypes = {{1, {1, 2, 3, 4, 6, 9, 10}}, {2, {1, 2, 3, 4, 9, 10}}};
    for (const auto& sc : s.scenarios) {
        SCOPED_TRACE("scenario " + std::to_string(sc.no));
        std::set<int> carried, needed, withRows, marching;
        for (const auto& h : sc.houses)
            if (h.think > 0) carried.insert(h.think);
        EXPECT_EQ(carried, startTypes.at(sc.no));
        needed = carried;
        bool defends = false, switches = false;
        for (const auto& r : sc.think) {
            const ComPtnData& d = r.data;
            withRows.insert(d.thinkType);
            // Command 13 switches a house to type param1. Taking the switch rows of any type makes
            // one pass enough, even where one switch leads to another.
            if (d.command == 13) needed.insert(d.param1);
            // A march counts only when its major condition is item 16 for target 1, the form that
            // lists the own armies.
            if (d.command == 2 && d.major.target == 1 && d.major.item == 16) marching.insert(d.thinkType);
            defends = defends || (d.thinkType == 4 && d.command == 16 && d.major.item == 22);
            switches = switches || (d.thinkType == 4 && d.command == 13 && d.param1 == 8 && d.major.target == 1 &&
                                    d.major.item == 23 && d.major.baseVal == capital);
        }
        // Type 8 is carried by no house at the start, so it gets into the set through a switch row
        // alone.
        EXPECT_TRUE(needed.count(8)) << "京を守る becomes 京を失った平氏";
        for (int t : needed) {
            EXPECT_TRUE(withRows.count(t)) << "type " << t;
            EXPECT_TRUE(marching.count(t)) << "type " << t << " marches its armies";
        }
        EXPECT_EQ(withRows, needed) << "no rows for a type nobody plays";
        EXPECT_TRUE(defends);
        EXPECT_TRUE(switches);
    }
}

// Seeds one mistake per case into a copy of the valid set and expects the validator to name the
// think file, the row, the field and part of the message. The unchanged set has to pass first, or
// a case could match an issue it did not cause.
TEST(ThinkData, ValidatorFindsMistakesInThinkRows)
{
    const Sources s = loadSources(kDataSrc);
    const FileSet base = buildDataFiles(s);
    const ValidateOptions options = dataFilesOnly();
    for (const auto& i : validateGame(memorySource(base), options)) ADD_FAILURE() << i.text();

    const int capital = provinceNo(s, "山城");
    const std::size_t counter = thinkRow(s, [](auto& d) { return d.command == 14; });
    const std::size_t march = thinkRow(s, [](auto& d) { return d.command == 2; });
    const std::size_t wait = thinkRow(s, [](auto& d) { return d.command == 12; });
    const std::size_t raise = thinkRow(s, [](auto& d) { return d.command == 1; });
    const std::size_t toward = thinkRow(s, [](auto& d) { return d.command == 18; });
    const std::size_t change = thinkRow(s, [](auto& d) { return d.command == 13; });
    const std::size_t recognition = thinkRow(s, [](auto& d) { return d.command == 8; });
    // The returned function copies i and f because it runs after the table is built. The changes
    // themselves may refer to locals such as capital, which outlive the loop.
    auto row = [&](std::size_t i, std::function<void(ComPtnData&)> f) {
        return [=](FileSet& files) { edit<ComPtnData>(files, kThink1, i, f); };
    };
    // The arguments follow the order of the struct's fields: cond(1, 0, 23, 0, capital) is target
    // 1, house 0, item 23, no sign, and the province as the value.
    auto cond = [](std::int16_t target, std::int16_t house, std::int16_t item, std::int16_t sign, std::int16_t v) {
        return ComPtnCondition{target, house, item, sign, v};
    };
    struct Case {
        const char* name;
        std::function<void(FileSet&)> seed;
        std::size_t record; // SIZE_MAX: the file as a whole
        std::string field;
        std::string message;
    };
    constexpr std::size_t kFile = SIZE_MAX;
    // Ranges are probed just outside their ends: type 0 and 11 around 1..10, command 0 and 20
    // around 1..19, rate 0 and 101 around 1..100. The later cases set a command against what the
    // row's conditions list.
    const Case cases[] = {
        {"type 0", row(wait, [](auto& d) { d.thinkType = 0; }), wait, "thinkType", "outside 1..10"},
        {"type 11", row(wait, [](auto& d) { d.thinkType = 11; }), wait, "thinkType", "outside 1..10"},
        {"a type nobody plays", row(wait, [](auto& d) { d.thinkType = 5; }), wait, "thinkType",
         "no house carries think type 5"},
        {"row kind 2", row(wait, [](auto& d) { d.rowKind = 2; }), wait, "rowKind", "outside 1..1"},
        {"reserved bytes", row(wait, [](auto& d) { d.reserved[11] = 1; }), wait, "reserved", "must be zero"},
        {"no major condition", row(wait, [](auto& d) { d.major.target = 0; }), wait, "major.target", "outside 1..3"},
        {"filter target 4", row(wait, [&](auto& d) { d.filter[1] = cond(4, 0, 9, 2, 0); }), wait, "filter[1].target",
         "outside 0..3"},
        {"item 44", row(wait, [](auto& d) { d.major.item = 44; }), wait, "major.item", "outside 0..43"},
        {"a compared item without a sign", row(wait, [](auto& d) { d.major.compSign = 0; }), wait, "major.compSign",
         "outside 1..5"},
        {"sign 6", row(march, [](auto& d) { d.major.compSign = 6; }), march, "major.compSign", "outside 1..5"},
        {"command 0", row(wait, [](auto& d) { d.command = 0; }), wait, "command", "outside 1..19"},
        {"command 20", row(wait, [](auto& d) { d.command = 20; }), wait, "command", "outside 1..19"},
        {"rate 0", row(wait, [](auto& d) { d.rate = 0; }), wait, "rate", "outside 1..100"},
        {"rate 101", row(wait, [](auto& d) { d.rate = 101; }), wait, "rate", "outside 1..100"},
        {"a house that is not there", row(wait, [](auto& d) { d.major.target = 2, d.major.targetBossNo = 16; }), wait,
         "major.targetBossNo", "no house 16"},
        {"a province that is not there", row(wait, [&](auto& d) { d.filter[0] = cond(1, 0, 3, 0, 75); }), wait,
         "filter[0].baseVal", "no province 75"},
        {"an ally that is not there", row(wait, [&](auto& d) { d.filter[0] = cond(1, 0, 29, 0, 18); }), wait,
         "filter[0].baseVal", "no house 18"},
        {"item 23 in a filter", row(wait, [&](auto& d) { d.filter[0] = cond(1, 0, 23, 0, capital); }), wait,
         "filter[0].item", "only in the major condition"},
        {"item 23 for another house", row(wait, [&](auto& d) { d.major = cond(2, 1, 23, 0, capital); }), wait,
         "major.item", "only in the major condition"},
        {"item 23 without a province", row(wait, [&](auto& d) { d.major = cond(1, 0, 23, 0, 0); }), wait,
         "major.baseVal", "item 23 names a province"},
        {"item 13 in filter 1", row(wait, [&](auto& d) { d.filter[0] = cond(1, 0, 13, 1, 0); }), wait, "filter[0].item",
         "never measures item 13"},
        {"a raise from param1 -1", row(raise, [](auto& d) { d.param1 = -1; }), raise, "param1", "below 0"},
        {"a defence army from param1 -1", row(toward, [](auto& d) { d.param1 = -1; }), toward, "param1", "below 0"},
        {"item 41 with param1 -1",
         row(wait,
             [&](auto& d) {
                 d.filter[1] = cond(1, 0, 41, 2, 100);
                 d.param1 = -1;
             }),
         wait, "param1", "items 24 and 41"},
        {"a switch to a type without rows", row(change, [](auto& d) { d.param1 = 7; }), change, "param1",
         "which has no rows"},
        {"a raise toward no province", row(toward, [](auto& d) { d.param2 = 0; }), toward, "param2", "no province 0"},
        {"a march of armies filter 2 cannot list",
         row(march,
             [&](auto& d) {
                 // The own-army condition is saved in the second filter before the major one is
                 // overwritten; the other order would copy the new condition and lose the armies.
                 d.filter[1] = d.major;
                 d.major = cond(1, 0, 9, 2, 0);
             }),
         march, "command", "acts on the own armies"},
        {"a march over enemy armies added after its own",
         row(march, [&](auto& d) { d.filter[0] = cond(1, 0, 19, 0, 0); }), march, "command", "acts on the own armies"},
        {"a march of another house's armies", row(march, [](auto& d) { d.major.target = 2, d.major.targetBossNo = 1; }),
         march, "command", "acts on the own armies"},
        {"a disband without armies", row(wait, [](auto& d) { d.command = 3; }), wait, "command",
         "acts on the own armies"},
        {"a counter against armies of item 16", row(counter, [&](auto& d) { d.major = cond(2, 1, 16, 2, 0); }), counter,
         "command", "other than 16"},
        {"a counter without armies", row(wait, [](auto& d) { d.command = 17; }), wait, "command", "other than 16"},
        {"an alliance without house heads", row(wait, [](auto& d) { d.command = 4; }), wait, "command",
         "house heads listed"},
        {"a pursuit order from a relation test",
         row(wait,
             [&](auto& d) {
                 d.major = cond(1, 0, 30, 0, 1);
                 d.command = 9;
             }),
         wait, "command", "house heads listed"},
        {"a raise without provinces", row(raise, [&](auto& d) { d.major = cond(1, 0, 9, 2, 0); }), raise, "command",
         "provinces listed"},
        {"a fief without provinces", row(wait, [](auto& d) { d.command = 7; }), wait, "command", "provinces listed"},
        {"a recognition without item 28", row(wait, [](auto& d) { d.command = 8; }), wait, "command", "item 28"},
        {"a recognition testing another house",
         row(recognition,
             [&](auto& d) {
                 // The new major condition does not use item 28, and the filter asks it about
                 // house 1. The row still contains the item, but not for the own house.
                 d.major = cond(1, 0, 9, 2, 0);
                 d.filter[0] = cond(2, 1, 28, 0, 0);
             }),
         recognition, "command", "item 28"},
        {"an imprisonment without 山城", row(wait, [](auto& d) { d.command = 10; }), wait, "command", "holder of 山城"},
        {"a release testing another province",
         row(wait,
             [&](auto& d) {
                 // Some province other than the capital is needed: 1, or 2 when the capital itself
                 // is 1.
                 d.major = cond(1, 0, 3, 0, static_cast<std::int16_t>(capital == 1 ? 2 : 1));
                 d.command = 11;
             }),
         wait, "command", "holder of 山城"},
        {"a house whose type has no rows",
         [](FileSet&
                f) { edit<TouryouFileData>(f, "DAT/SCEN_01/Master_01.dat", 10, [](auto& h) { h.initThinkType = 7; }); },
         kFile, "thinkType", "think type 7 of house 10 has no rows"},
        {"a partial row", [](FileSet& f) { f.at(kThink1).pop_back(); }, kFile, "", "whole number of 64-byte rows"},
        {"the file missing", [](FileSet& f) { f.erase(kThink1); }, kFile, "", "missing"},
    };
    for (const Case& c : cases) {
        FileSet files = base;
        c.seed(files);
        std::string all;
        const int record = c.record == kFile ? -1 : static_cast<int>(c.record);
        // The expected file is the think file in each case, even where the seed edits a house in
        // Master_01.dat.
        const bool found =
            hasIssue(validateGame(memorySource(files), options), kThink1, record, c.field, c.message, all);
        EXPECT_TRUE(found) << c.name << ": expected record " << record << " field " << c.field << "; got:" << all;
    }

    // Rows that pass: the capital's holder imprisoning the cloistered
    // emperor, a filter switched off whatever it holds.
    FileSet files = base;
    // row returns a seed, which is applied to the files at once. Command 10 is accepted here
    // because the condition tests the holder of the capital.
    row(wait, [&](auto& d) {
        d.major = cond(1, 0, 3, 0, static_cast<std::int16_t>(capital));
        d.command = 10;
    })(files);
    // Target 0 switches the filter off, so the 99s must not be checked, although item 99 would be
    // outside 0..43 in an active one.
    row(counter, [&](auto& d) { d.filter[2] = cond(0, 99, 99, 99, 99); })(files);
    for (const auto& i : validateGame(memorySource(files), options)) ADD_FAILURE() << i.text();
}

// Checks the limit from both sides. A row of 16 provinces gives 15 hops, the longest distance
// accepted; 17 give 16 hops and a single issue, though each end is that far from the other. A map
// in two parts is a separate mistake with its own message.
TEST(ThinkData, TheMapReachesEveryProvinceWithinTheHopList)
{
    // A chain of n provinces spans n - 1 hops.
    auto chain = [](int n) {
        // Entry 0 stays empty so that province i stands at index i. Neighbours left at zero mean
        // no neighbour, which keeps the two ends of the chain open.
        std::vector<CountryFileData> v(1);
        for (int i = 1; i <= n; ++i) {
            CountryFileData c{};
            c.countryNo = static_cast<std::int16_t>(i);
            if (i > 1) c.neighbor[0].countryNo = static_cast<std::int16_t>(i - 1);
            if (i < n) c.neighbor[1].countryNo = static_cast<std::int16_t>(i + 1);
            v.push_back(c);
        }
        return v;
    };
    std::vector<Issue> out;
    validateHopDiameter("map", chain(16), out);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(out.empty()) << out.front().text();
    validateHopDiameter("map", chain(17), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NE(out[0].message.find("province 17 is 16 hops away; the hop list reaches 15"), std::string::npos)
        << out[0].text();
    auto split = chain(4);
    // Cuts the link between provinces 2 and 3 from both sides, leaving 1-2 and 3-4. Clearing one
    // side alone would leave a one-way link.
    split[2].neighbor[1].countryNo = 0;
    split[3].neighbor[0].countryNo = 0;
    out.clear();
    validateHopDiameter("map", split, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NE(out[0].message.find("cannot be reached"), std::string::npos) << out[0].text();
}

TEST(ThinkData, RefusesBrokenThinkSourcesNamingTheLine)
{
    // The 上洛 row toward 山城 in scenario 1's table.
    const std::string from = "3\t1 0 23 - 山城\t1 0 12 < 2\t-\t-\t18\t3\t山城\t50";
    const std::string lineText = "think.tsv:" + [&] {
        const std::string text = slurp(kDataSrc + "/scen01/think.tsv");
        return std::to_string(std::count(text.begin(), text.begin() + static_cast<long>(text.find(from)), '\n') + 1);
    }() + ":";
    // The first six are refused while the table is read. The last two can be read and fail in the
    // validator, whose report must still name the source line; that is why the whole generator
    // runs below and not the loader alone.
    const char* const tos[] = {
        "3\t1 0 23 - 京\t1 0 12 < 2\t-\t-\t18\t3\t山城\t50",      // no such province
        "3\t1 0 23 - 山城\t1 0 12 < 2\t-\t-\t18\t3\t京\t50",      // command 18's province
        "3\t1 0 23 - 山城\t1 0 12 => 2\t-\t-\t18\t3\t山城\t50",   // no such sign
        "3\t1 0 23 - 山城\t1 0 12 <\t-\t-\t18\t3\t山城\t50",      // four words
        "3\t1 北条 23 - 山城\t1 0 12 < 2\t-\t-\t18\t3\t山城\t50", // no such house
        "3\t1 0 29 - 北条\t1 0 12 < 2\t-\t-\t18\t3\t山城\t50",    // an ally that is no house
        "3\t1 0 23 - 山城\t1 0 12 < 2\t-\t-\t18\t3\t山城\t0",     // the validator's: rate 0
        "3\t1 0 23 - 山城\t1 0 13 < 2\t-\t-\t18\t3\t山城\t50",    // the validator's: item 13 in filter 1
    };
    for (const char* to : tos) {
        TempDir t;
        const std::filesystem::path src = editedSources(t, kDataSrc, "scen01/think.tsv", from, to);
        const std::string e = refusalOf([&] { generateGame(src.string(), (t.path / "game").string()); });
        EXPECT_NE(e.find(lineText), std::string::npos) << to << ": " << e;
    }
}

} // namespace
