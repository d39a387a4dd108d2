// The call-up answers of the free data set: the file the sources make, read
// back by the game's own reader, and the validator's rules on it.
#include "Build.h"
#include "DatagenFixture.h"
#include "Generate.h"
#include "Sjis.h"
#include "Sources.h"
#include "Validate.h"
#include "data/EventTables.h"
#include "data/MessData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>

using namespace datagen;
using namespace datagentest;

namespace {

const std::string kDataSrc = std::string(KADREL_SOURCE_DIR) + "/data-src";
const std::string kAnswers1 = "DAT/SCEN_01/AcceptMess01.dat";

void setLine(AcceptMessData& a, int k, const std::string& utf8) { setText(a.text[k], utf8); }

// The 1-based record of the first answer of scenario 1 matching.
std::size_t answer(const Sources& s, const std::function<bool(const Answer&)>& pick)
{
    return firstIndex(s.scenarios[0].answers, pick, "answer") + 1;
}

TEST(AnswerData, TheGameReadsThePlaceholderThenTheAnswersInSourceOrder)
{
    const Sources s = loadSources(kDataSrc);
    const FileSet files = buildDataFiles(s);
    for (const auto& sc : s.scenarios) {
        SCOPED_TRACE("scenario " + std::to_string(sc.no));
        const Bytes& b = files.at(acceptMessFile(sc.no));
        ASSERT_EQ(b.size(), (sc.answers.size() + 1) * sizeof(AcceptMessData));
        std::vector<AcceptMessData> read;
        parseAcceptMess(b, read);
        ASSERT_EQ(read.size(), sc.answers.size() + 1);
        const AcceptMessData zero{};
        EXPECT_EQ(std::memcmp(&read[0], &zero, sizeof zero), 0);
        for (std::size_t i = 0; i < sc.answers.size(); ++i) {
            const AcceptMessData& r = read[i + 1];
            const Answer& a = sc.answers[i];
            EXPECT_EQ(int(r.kind), a.kind);
            EXPECT_EQ(int(r.bushidanNo), a.band);
            for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(std::string(messLine(r.text[k])), *toCp932(a.lines[k]));
        }
    }

    // One record in raw bytes: band 18's answer of kind 2, "待ちかねたぞ！" / "腕が鳴るわ。".
    const std::size_t rec = answer(s, [](const Answer& a) { return a.band == 18 && a.kind == 2; });
    const Bytes& b = files.at(kAnswers1);
    const std::uint8_t* r = b.data() + rec * 176;
    EXPECT_EQ(Bytes(r, r + 6), (Bytes{0x02, 0x00, 0x00, 0x00, 0x12, 0x00})); // kind, carried bytes, band
    EXPECT_EQ(Bytes(r + 6, r + 29), Bytes(23, 0)) << "carried bytes, then an empty first line";
    const std::string second = "\x91\xD2\x82\xBF\x82\xA9\x82\xCB\x82\xBD\x82\xBC\x81\x49"; // 待ちかねたぞ！
    const std::string third = "\x98\x72\x82\xAA\x96\xC2\x82\xE9\x82\xED\x81\x42";          // 腕が鳴るわ。
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 69), second.size() + 1), second + '\0');
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 110), third.size() + 1), third + '\0');
    EXPECT_EQ(Bytes(r + 151, r + 176), Bytes(25, 0));
}

// The set offers what the raise draws from: answers for any band (some with
// the name header), and bands with none, one and three answers of their own.
TEST(AnswerData, EveryScenarioOffersGenericAnswersAndBandsWithNoneOneAndThreeOwn)
{
    const Sources s = loadSources(kDataSrc);
    for (const auto& sc : s.scenarios) {
        SCOPED_TRACE("scenario " + std::to_string(sc.no));
        std::map<int, int> own;
        int generic = 0, genericHeader = 0, ownHeader = 0;
        for (const Answer& a : sc.answers) {
            if (a.band == 0) {
                ++generic;
                genericHeader += a.kind == 2;
            } else {
                ++own[a.band];
                ownHeader += a.kind == 2;
            }
        }
        EXPECT_GE(generic, 10);
        EXPECT_GT(genericHeader, 0);
        EXPECT_GT(ownHeader, 0);
        for (const House& h : sc.houses) EXPECT_EQ(own[h.ownBand], 1) << "house " << h.no;
        EXPECT_EQ(own[17], 1);
        EXPECT_EQ(own[18], 3);
        EXPECT_EQ(own.count(19), 0u);
    }
}

TEST(AnswerData, ValidatorFindsMistakesInAnswers)
{
    const Sources s = loadSources(kDataSrc);
    const FileSet base = buildDataFiles(s);
    ValidateOptions options;
    options.requireArt = false;
    options.requirePlacement = false;
    for (const auto& i : validateGame(memorySource(base), options)) ADD_FAILURE() << i.text();

    const std::size_t generic = answer(s, [](const Answer& a) { return a.band == 0 && a.kind == 1; });
    const std::size_t header = answer(s, [](const Answer& a) { return a.band == 0 && a.kind == 2; });
    const std::size_t takamaru = answer(s, [](const Answer& a) { return a.band == 16; }); // 源 鷹丸: 6 bytes of names
    auto edited = [&](std::size_t i, std::function<void(AcceptMessData&)> f) {
        return [=](FileSet& files) { edit<AcceptMessData>(files, kAnswers1, i, f); };
    };
    auto line = [&](std::size_t i, int k, std::string text) {
        return edited(i, [=](AcceptMessData& a) { setLine(a, k, text); });
    };

    struct Case {
        const char* name;
        std::function<void(FileSet&)> seed;
        int record; // -1: the file as a whole
        std::string field;
        std::string message;
    };
    const Case cases[] = {
        {"kind 3", edited(generic, [](auto& a) { a.kind = 3; }), int(generic), "kind", "outside 1..2"},
        {"kind 0", edited(generic, [](auto& a) { a.kind = 0; }), int(generic), "kind", "outside 1..2"},
        {"a band that is not there", edited(generic, [](auto& a) { a.bushidanNo = 999; }), int(generic), "bushidanNo",
         "no band 999"},
        {"a negative band", edited(generic, [](auto& a) { a.bushidanNo = -1; }), int(generic), "bushidanNo", ""},
        {"kind 2 with a first line", line(header, 0, "ここに"), int(header), "text[0]", "keep it empty"},
        {"a name of conversations", line(generic, 1, "@v相手棟梁氏名#殿"), int(generic), "text[1]",
         "not a name of call-up answers"},
        {"no closing #", line(generic, 2, "@v武士氏名"), int(generic), "text[2]", "without its closing #"},
        {"no terminator", edited(generic, [](auto& a) { std::memset(a.text[0], 'A', kMessLineSize); }), int(generic),
         "text[0]", "not terminated within 41 bytes"},
        {"half a character", edited(generic, [](auto& a) { std::strcpy(a.text[1], "\x82"); }), int(generic), "text[1]",
         "splits a double-byte character"},
        {"25 bytes without placeholders", line(generic, 1, "ただいま参上仕りました！!"), int(generic), "text[1]",
         "25 bytes"},
        // Any band's longest names (10 bytes) pass the frame where 鷹丸's own do not.
        {"a line any band's names overfill", line(generic, 0, "@v武士氏名#、ただいま参上！"), int(generic), "text[0]",
         "at most 24 fit"},
        // The house head served may be any house's: his names are the longest of the heads.
        {"the served house head's names overfill", line(takamaru, 0, "@v支持棟梁氏名#殿の御為にこそ参る"),
         int(takamaru), "text[0]", "at most 24 fit"},
        {"placeholder record not empty", edited(0, [](auto& a) { a.kind = 1; }), 0, "", "placeholder"},
        {"a partial record", [](FileSet& f) { f.at(kAnswers1).pop_back(); }, -1, "", "whole number"},
        {"the file missing", [](FileSet& f) { f.erase(kAnswers1); }, -1, "", "missing"},
    };
    for (const Case& c : cases) {
        FileSet files = base;
        c.seed(files);
        std::string all;
        const bool found =
            hasIssue(validateGame(memorySource(files), options), kAnswers1, c.record, c.field, c.message, all);
        EXPECT_TRUE(found) << c.name << ": expected record " << c.record << " field " << c.field << "; got:" << all;
    }

    // The same line fits 鷹丸's own answer: his names are 6 bytes.
    FileSet files = base;
    line(takamaru, 0, "@v武士氏名#、ただいま参上！")(files);
    for (const auto& i : validateGame(memorySource(files), options)) ADD_FAILURE() << i.text();
}

TEST(AnswerData, RefusesBrokenAnswerSourcesNamingTheLine)
{
    struct Case {
        const char* from;
        const char* to;
        const char* where;
    };
    // The first answer of scenario 1 is line 10 of its table.
    const Case cases[] = {
        {"1\t0\tお召しにより、", "3\t0\tお召しにより、", "answers.tsv:10:"},
        {"1\t0\tお召しにより、", "1\tx\tお召しにより、", "answers.tsv:10:"},
        {"お召しにより、\t@v武士氏名#、", "お召しにより、遠路はるばる参りました次第です\t@v武士氏名#、",
         "answers.tsv:10:"},
        {"1\t0\tお召しにより、", "1\t0\tお召し😀", "answers.tsv:10:"},
        {"1\t0\tお召しにより、\t@v武士氏名#、\tただいま参上！", "1\t0\tお召しにより、\t@v武士氏名#、",
         "answers.tsv:10:"},
        // A band the band table does not hold: the validator's, named by its line.
        {"1\t0\tお召しにより、", "1\t999\tお召しにより、", "answers.tsv:10:"},
    };
    for (const Case& c : cases) {
        TempDir t;
        const std::filesystem::path src = editedSources(t, kDataSrc, "scen01/answers.tsv", c.from, c.to);
        const std::string e = refusalOf([&] { generateGame(src.string(), (t.path / "game").string()); });
        EXPECT_NE(e.find(c.where), std::string::npos) << c.to << ": " << e;
    }
}

} // namespace
