// The battle event messages of the free data set, with the event variables
// and flags they set: the files the sources make (message m at position m),
// what every scenario offers, and the validator's rules on them.
#include "Build.h"
#include "DatagenFixture.h"
#include "Generate.h"
#include "Sjis.h"
#include "Sources.h"
#include "Validate.h"
#include "data/BushidanData.h"
#include "data/EventTables.h"
#include "data/MessData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace datagen;
using namespace datagentest;

namespace {

// The tests read the real tables under data-src, not a made-up set, so an edit there can change
// the counts, the picked messages and the line number that the tests below rely on.
const std::string kDataSrc = std::string(KADREL_SOURCE_DIR) + "/data-src";
const std::string kMess1 = "DAT/SCEN_01/EventMess0101.dat";

void setLine(MessData& m, int k, const std::string& utf8) { setText(m.text[k], utf8); }

// The 0-based position of the first message of scenario 1 matching.
std::size_t message(const Sources& s, const std::function<bool(const BattleMess&)>& pick)
{
    // Since message m is built at position m, the index found in the source table also serves as
    // the record index in the built file. Only the first match counts, so the condition has to be
    // narrow enough to single out the message a case wants.
    return firstIndex(s.scenarios[0].battleMess, pick, "message");
}

// Checks the built bytes against the sources at fixed offsets as well as through parseEventMess,
// so a layout mistake shared by the builder and the parser would still show.
TEST(BattleMessData, MessageMStandsAtPositionMAndTheVariablesAndFlagsStartAtZero)
{
    const Sources s = loadSources(kDataSrc);
    const FileSet files = buildDataFiles(s);
    for (const auto& sc : s.scenarios) {
        SCOPED_TRACE("scenario " + std::to_string(sc.no));
        const Bytes& b = files.at(eventMessFile(sc.no));
        // A record takes 176 bytes, so three messages make 528. This has to stop the test on
        // failure, because the loop below reads at offsets worked out from the number of messages.
        ASSERT_EQ(b.size(), sc.battleMess.size() * 176);
        std::vector<MessData> read;
        parseEventMess(b, read);
        ASSERT_EQ(read.size(), sc.battleMess.size());
        for (std::size_t i = 0; i < sc.battleMess.size(); ++i) {
            const BattleMess& m = sc.battleMess[i];
            // The third message (i = 2) starts at byte 352, which puts its morale at byte 513.
            const std::size_t at = i * 176;
            // The fields at their offsets, from the raw bytes.
            EXPECT_EQ(s16At(b, at + 0), m.header ? 2 : 1);
            EXPECT_EQ(s16At(b, at + 2), m.kind);
            EXPECT_EQ(s16At(b, at + 4), m.band);
            EXPECT_EQ(s16At(b, at + 10), m.btlCountry);
            EXPECT_EQ(s16At(b, at + 12), m.turn);
            EXPECT_EQ(s16At(b, at + 14), m.threshold);
            EXPECT_EQ(s16At(b, at + 18), m.percent);
            EXPECT_EQ(s16At(b, at + 20), m.varIndex);
            EXPECT_EQ(s16At(b, at + 26), m.flagIndex);
            // The fields are packed without alignment: this 16-bit value starts at the odd offset
            // 29 and fills bytes 29 and 30, leaving byte 31 to be checked by itself before next at
            // 32.
            EXPECT_EQ(s16At(b, at + 29), m.once);
            EXPECT_EQ(b[at + 31], 0);
            EXPECT_EQ(s16At(b, at + 32), m.next);
            // The sources hold UTF-8 and the game file CP932, so the source line is converted
            // before the two are compared.
            EXPECT_EQ(std::string(messLine(read[i].text[0])), toCp932(m.lines[0]).value());
            EXPECT_EQ(s16At(b, at + 161), m.morale);
            for (std::size_t k = 169; k < 176; ++k) EXPECT_EQ(b[at + k], 0) << k;
            // A chain names the record it fires by its 1-based position.
            if (m.next > 0) {
                // The chain comes back as 0-based indices while next counts from 1: a next of 5
                // must give 4 as its first entry. A next of 0 means no chain and is skipped.
                EXPECT_EQ(getEventMessChain(read, m.next).front(), m.next - 1);
            }
        }
        // Variables 0..15 share 32 bytes, two for each, while the 16 flags take one byte each.
        EXPECT_EQ(files.at(eventVariableFile(sc.no)), Bytes(32, 0));
        EXPECT_EQ(files.at(eventFlagFile(sc.no)), Bytes(16, 0));
    }
}

TEST(BattleMessData, EveryScenarioHasAMessageOfEachTriggerForEachSide)
{
    const Sources s = loadSources(kDataSrc);
    for (const auto& sc : s.scenarios) {
        SCOPED_TRACE("scenario " + std::to_string(sc.no));
        const auto& v = sc.battleMess;
        // Takes a std::function so that one helper serves the plain conditions and the one that
        // captures kind and side.
        auto count = [&](const std::function<bool(const BattleMess&)>& pick) {
            return std::count_if(v.begin(), v.end(), pick);
        };
        EXPECT_GE(count([](auto& m) { return m.kind == 1 && m.threshold == 1; }), 1);
        EXPECT_GE(count([](auto& m) { return m.kind == 1 && m.threshold == 2; }), 1);
        EXPECT_GE(count([](auto& m) { return m.kind == 2 && m.band > 0; }), 1);
        // A negative band stands for a side instead of a single band. Six kinds for two sides make
        // twelve checks, and one message cannot meet two of them, since it has one kind and one
        // band.
        for (int kind : {4, 6, 7, 10, 12, 13})
            for (int side : {-1, -2})
                EXPECT_GE(count([&](auto& m) { return m.kind == kind && m.band == side; }), 1)
                    << "kind " << kind << " side " << side;
        EXPECT_GE(count([](auto& m) { return m.kind == 8 && m.threshold == 20 && m.header; }), 1);
        EXPECT_GE(count([](auto& m) { return m.kind == 9 && m.threshold == 200; }), 1);
        // From here the counts are exact, unlike the minimums above: a second message with once
        // set, or with 50 percent, fails the test for that scenario.
        EXPECT_EQ(count([](auto& m) { return m.once == 1; }), 1);
        EXPECT_EQ(count([](auto& m) { return m.percent == 50; }), 1);
        EXPECT_EQ(count([](auto& m) { return m.varIndex == 1 && m.flagIndex == 1; }), 1);
        // Only headers number 2; follow-ups are of kind 0.
        for (const auto& m : v) EXPECT_EQ(m.header, m.kind == 8) << m.row.line;
        // The capital's message at the battle start and its +5 follow-up.
        const auto capital = std::find_if(v.begin(), v.end(), [](auto& m) { return m.kind == 2 && m.btlCountry == 1; });
        // Both assertions guard what follows: without them a missing message would dereference
        // end(), and a next of 0 would turn into a huge index after the cast.
        ASSERT_NE(capital, v.end());
        ASSERT_GT(capital->next, 0);
        const BattleMess& follow = v[static_cast<std::size_t>(capital->next - 1)];
        EXPECT_EQ(follow.kind, 0);
        EXPECT_EQ(follow.morale, 5);
    }
}

// Shows first that the unedited set passes, then makes one mistake at a time and expects the issue
// at the right file, record and field, and last tries lines that just fit.
TEST(BattleMessData, ValidatorFindsMistakesInBattleMessages)
{
    const Sources s = loadSources(kDataSrc);
    const FileSet base = buildDataFiles(s);
    ValidateOptions options;
    options.requireArt = false;
    options.requirePlacement = false;
    // The unedited set must give no issue at all, or a case below could be met by an issue its own
    // edit did not cause.
    for (const auto& i : validateGame(memorySource(base), options)) ADD_FAILURE() << i.text();

    const std::size_t stronger = message(s, [](auto& m) { return m.kind == 1; });
    const std::size_t named = message(s, [](auto& m) { return m.kind == 2 && m.band > 0; });
    const std::size_t capital = message(s, [](auto& m) { return m.kind == 2 && m.band == 0; });
    // The case of the chain that comes back points this message at the capital's one. That closes
    // a loop only if the capital's message leads here, so the first kind 0 row has to be its
    // follow-up.
    const std::size_t follow = message(s, [](auto& m) { return m.kind == 0; });
    const std::size_t rout = message(s, [](auto& m) { return m.kind == 4; });
    const std::size_t flank = message(s, [](auto& m) { return m.kind == 6; });
    const std::size_t flankUnit = message(s, [](auto& m) { return m.kind == 12; });
    const std::size_t morale = message(s, [](auto& m) { return m.kind == 8; });
    // Chains count from 1, so 1..n are the numbers in the file and n + 1 is the first one past it.
    const int n = static_cast<int>(s.scenarios[0].battleMess.size());
    auto edited = [&](std::size_t i, std::function<void(MessData&)> f) {
        // Captures by value because the edit runs later, when the loop over the cases calls it,
        // and i and f are gone by then.
        return [=](FileSet& files) { edit<MessData>(files, kMess1, i, f); };
    };
    auto line = [&](std::size_t i, int k, std::string text) {
        return edited(i, [=](MessData& m) { setLine(m, k, text); });
    };

    // Band 16 (源 鷹丸) given the longest names a record holds: 20 bytes.
    auto longNames = [](FileSet& files) {
        const std::string bf = "DAT/SCEN_01/Character_01.dat";
        // The number of records comes from the file size, so the loop follows the table if bands
        // are added.
        const std::size_t count = files.at(bf).size() / sizeof(BushidanFileData);
        for (std::size_t i = 1; i < count; ++i)
            edit<BushidanFileData>(files, bf, i, [](BushidanFileData& b) {
                // The band is found by its number, not its position: every record from 1 on is
                // visited and the others are left as they are.
                if (b.bushidanNo != 16) return;
                // Copies ten letters and the terminator. With ten more in the given name, @v武士氏名#
                // comes to 20 bytes when filled.
                std::memcpy(b.familyName, "AAAAAAAAAA", 11);
                std::memcpy(b.givenName, "BBBBBBBBBB", 11);
            });
    };
    const std::string vf = "DAT/SCEN_01/EventVariable0101.dat", ff = "DAT/SCEN_01/EventFlag0101.dat";
    struct Case {
        const char* name;
        std::function<void(FileSet&)> seed;
        // Counts from 0 like the indices above, and is signed so that -1 can stand for the file.
        int record; // -1: the file as a whole
        std::string field;
        // A part of the issue's text is enough, as in "only for".
        std::string message;
        // Only the cases about the variable and flag files name another one.
        std::string file = kMess1;
    };
    const int routNo = static_cast<int>(rout), namedNo = static_cast<int>(named), capitalNo = static_cast<int>(capital);
    const int followNo = static_cast<int>(follow), flankNo = static_cast<int>(flank);
    const int flankUnitNo = static_cast<int>(flankUnit), moraleNo = static_cast<int>(morale);
    const int strongerNo = static_cast<int>(stronger);
    const Case cases[] = {
        {"a kind no check fires", edited(rout, [](auto& m) { m.kind = 5; }), routNo, "kind", "no check fires kind 5"},
        {"messNo 3", edited(rout, [](auto& m) { m.messNo = 3; }), routNo, "messNo", "outside 1..2"},
        {"a header at the battle start", edited(named, [](auto& m) { m.messNo = 2; }), namedNo, "messNo", "only for"},
        {"a header over a first line", edited(morale, [](auto& m) { setLine(m, 0, "消える"); }), moraleNo, "text[0]",
         "keep it empty"},
        {"a band that is not there", edited(named, [](auto& m) { m.bushidanNo = 999; }), namedNo, "bushidanNo",
         "no band 999"},
        {"a rout naming a band", edited(rout, [](auto& m) { m.bushidanNo = 16; }), routNo, "bushidanNo", "never fires"},
        {"a flanking message without band or army", edited(flank, [](auto& m) { m.bushidanNo = 0; }), flankNo,
         "bushidanNo", "needs a band"},
        {"a battlefield that is not there", edited(capital, [](auto& m) { m.btlCountryFilter = 99; }), capitalNo,
         "btlCountryFilter", "no province 99"},
        {"a house that is not there", edited(rout, [](auto& m) { m.touryouFilter = 19; }), routNo, "touryouFilter",
         "no house 19"},
        {"variable 16", edited(named, [](auto& m) { m.varIndex = 16; }), namedNo, "varIndex", "outside 0..15"},
        {"an unknown operation", edited(named, [](auto& m) { m.varOp = 3; }), namedNo, "varOp", "outside 0..2"},
        {"flag 16", edited(named, [](auto& m) { m.flagIndex = 16; }), namedNo, "flagIndex", "outside 0..15"},
        {"fired in the file", edited(rout, [](auto& m) { m.fired = 1; }), routNo, "fired", "outside 0..0"},
        {"a chain past the file", edited(rout, [=](auto& m) { m.nextMessNo = static_cast<std::int16_t>(n + 1); }),
         routNo, "nextMessNo", "not another message"},
        {"a chain to itself", edited(rout, [=](auto& m) { m.nextMessNo = static_cast<std::int16_t>(rout + 1); }),
         routNo, "nextMessNo", "not another message"},
        {"a chain that comes back",
         edited(follow, [=](auto& m) { m.nextMessNo = static_cast<std::int16_t>(capital + 1); }), followNo,
         "nextMessNo", "never ends"},
        {"no terminator", edited(rout, [](auto& m) { std::memset(m.text[1], 'A', kMessLineSize); }), routNo, "text[1]",
         "not terminated within 41 bytes"},
        {"a name of conversations", line(rout, 1, "@v相手棟梁氏名#殿"), routNo, "text[1]",
         "not a name of battle event messages"},
        {"a name where kinds 6 and 7 show the text as stored", line(flank, 1, "@v武士氏名#"), flankNo, "text[1]",
         "as stored"},
        {"a name where the unit's message names no band", line(flankUnit, 1, "@v武士氏名#隊、回り込め"), flankUnitNo,
         "text[1]", "names no band"},
        {"a name at the battle start without a band", line(capital, 1, "@v武士氏名#隊、前へ"), capitalNo, "text[1]",
         "names no band"},
        {"a name in a follow-up without a band", line(follow, 1, "@v武士氏名#隊、前へ"), followNo, "text[1]",
         "names no band"},
        // Filled within the length the line is stored with (12 bytes, so 11
        // and the terminator): any band's names, 20 bytes at the longest, do not fit.
        {"a rout line that the longest names overfill",
         [&](FileSet& f) {
             longNames(f);
             // The line is stored in 12 bytes: 2 for @v, 8 for the four characters, 1 for # and 1
             // for the mark. Filled, it is 20 + 1 = 21.
             line(rout, 2, "@v武士氏名#!")(f);
         },
         routNo, "text[2]", "21 bytes with its placeholders at their longest; at most 11 fit"},
        // Filled within a whole line and its terminator.
        {"an arrangement line over 39 bytes with the longest names",
         [&](FileSet& f) {
             longNames(f);
             // Stored, the line is 11 + 26 = 37 bytes and would pass. Only filling it brings it to
             // 20 + 26 = 46, which is why the long names are needed.
             line(stronger, 1, "@v武士氏名#、数では我らが勝る、かかれ")(f);
         },
         strongerNo, "text[1]", "46 bytes with its placeholders at their longest; at most 39 fit"},
        {"a partial record", [](FileSet& f) { f.at(kMess1).pop_back(); }, -1, "", "whole number"},
        {"the variables missing", [=](FileSet& f) { f.erase(vf); }, -1, "", "missing", vf},
        {"15 flags", [=](FileSet& f) { f.at(ff).pop_back(); }, -1, "", "size 15", ff},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so no mistake carries over into the next.
        FileSet files = base;
        c.seed(files);
        std::string all;
        // Kept apart from the expectation below so that the issues are gathered in all before they
        // are printed.
        const bool found =
            hasIssue(validateGame(memorySource(files), options), c.file, c.record, c.field, c.message, all);
        EXPECT_TRUE(found) << c.name << ": expected record " << c.record << " field " << c.field << "; got:" << all;
    }

    // Lines that fit: a 40-byte line without a name (never filled, never
    // cut), a rout line whose names shrink when filled.
    FileSet files = base;
    // Twenty characters of two bytes make 40, which with the terminator fills the 41 bytes of the
    // line. The limit of 39 applies to lines with names to fill in.
    line(stronger, 2, "数では我らが勝る一気に押し潰せ！かかれ！")(files);
    // Stored in 11 bytes, so at most 10 fit when filled. This copy has the original names, such as
    // 源 鷹丸 with 6 bytes, and not the long ones.
    line(rout, 2, "@v武士氏名#")(files);
    for (const auto& i : validateGame(memorySource(files), options)) ADD_FAILURE() << i.text();
}

// Here the mistakes are made in the source table and go through generateGame, so both the reading
// of the sources and the validator must name the row at fault.
TEST(BattleMessData, RefusesBrokenBattleMessageSourcesNamingTheLine)
{
    struct Case {
        const char* from;
        const char* to;
    };
    // The capital's message is line 25 of scenario 1's table.
    const Case cases[] = {
        {"\t山城\t-1\t0\t0\t0\t0\t0\t-\t-\t0\tcapital", "\t山城\t-1\t0\t0\t0\t0\t0\t-\t-\t0\tnowhere"},
        {"\t山城\t-1\t0\t0\t0\t0\t0\t-\t-\t0\tcapital", "\t京\t-1\t0\t0\t0\t0\t0\t-\t-\t0\tcapital"},
        {"\t山城\t-1\t0\t0\t0\t0\t0\t-\t-\t0\tcapital", "\t山城\t-1\t0\t0\t0\t0\t0\t1 0\t-\t0\tcapital"},
        {"\t山城\t-1\t0\t0\t0\t0\t0\t-\t-\t0\tcapital", "\t山城\t-1\t0\t0\t0\t0\t0\t-\t1 256\t0\tcapital"},
        {"都を戦火にさらすとは…", "都を戦火にさらすとは、まことに許しがたき所業"},
        // A band filter the band table does not hold: the validator's, named by its line.
        {"-\t2\t0\t0\t-\t山城", "-\t2\t999\t0\t-\t山城"},
    };
    for (const Case& c : cases) {
        // A new directory for each case keeps the edited sources and the output of one from
        // reaching the next.
        TempDir t;
        const std::filesystem::path src = editedSources(t, kDataSrc, "scen01/battlemess.tsv", c.from, c.to);
        const std::string e = refusalOf([&] { generateGame(src.string(), (t.path / "game").string()); });
        EXPECT_NE(e.find("battlemess.tsv:25:"), std::string::npos) << c.to << ": " << e;
    }
}

} // namespace
