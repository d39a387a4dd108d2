// The conversations of the free data set: the files the sources make, the
// validator's rules on them, the refusals of broken sources, and the talk
// pictures lying where the talk windows show them.
#include "Build.h"
#include "DatagenFixture.h"
#include "Sjis.h"
#include "Sources.h"
#include "Validate.h"
#include "art/ArtSources.h"
#include "art/Image.h"
#include "art/TalkArt.h"
#include "data/BushidanData.h"
#include "data/TalkMessData.h"
#include "platform/GenPng.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;
using namespace datagen;
using namespace datagentest;

namespace {

const std::string kDataSrc = std::string(KADREL_SOURCE_DIR) + "/data-src";
// Must equal the name talkFile(1) gives, or files.at(kTalk1) throws. The validator's issues are
// matched against it too.
const std::string kTalk1 = "DAT/SCEN_01/TalkMessData0101.dat";

// Copies the record out with memcpy, because the byte buffer promises no alignment for T; T must
// be trivially copyable. There is no bounds check: index 2 reads from byte 2 * sizeof(T), so
// callers compare the file's size first.
template <class T> T recordAt(const Bytes& b, std::size_t index)
{
    T r;
    std::memcpy(&r, b.data() + index * sizeof(T), sizeof r);
    return r;
}

// The file index of the first record of the source matching.
std::size_t speech(const Sources& s, const std::function<bool(const TalkSpeech&)>& pick)
{
    // Searches scenario 1 alone. The position in the source also addresses the record in kTalk1,
    // which holds because the file keeps the source order with no extra record in front.
    return firstIndex(s.scenarios[0].talk, pick, "speech");
}

void setLine(TalkMessData& m, int k, const std::string& utf8) { setText(m.speech.line[k], utf8); }

// Builds the files and compares them with the loaded sources record by record. The size check
// rules out a header or placeholder, since either would make the file longer than the number of
// speeches times the record size.
TEST(TalkData, TheFileHoldsTheSpeechesInSourceOrderWithoutAPlaceholder)
{
    const Sources s = loadSources(kDataSrc);
    const FileSet files = buildDataFiles(s);
    for (const auto& sc : s.scenarios) {
        const Bytes& b = files.at(talkFile(sc.no));
        // Fatal, because recordAt below would read past the end of a shorter file.
        ASSERT_EQ(b.size(), sc.talk.size() * sizeof(TalkMessData)) << sc.no;
        for (std::size_t i = 0; i < sc.talk.size(); ++i) {
            const TalkMessData m = recordAt<TalkMessData>(b, i);
            const TalkSpeech& t = sc.talk[i];
            EXPECT_EQ(int(m.kind), t.kind);
            EXPECT_EQ(int(m.key1), t.key1);
            EXPECT_EQ(int(m.speakerOrder), t.order);
            EXPECT_EQ(int(m.speech.expressionNo), t.expression);
            // Reading the field as a C string needs a terminator within the line. Both sides are
            // compared as CP932 bytes, so the source text must be convertible.
            EXPECT_EQ(std::string(m.speech.line[0]), *toCp932(t.lines[0]));
            // "+" names the next line by its 1-based position: the game's index.
            EXPECT_EQ(int(m.nextIndex), t.next);
        }
    }
    // The first speech of scenario 1 goes on with the second.
    const TalkMessData first = recordAt<TalkMessData>(files.at(kTalk1), 0);
    // A fixed number, because the loop above compares the file with what the loader itself worked
    // out. Positions count from 1, so 2 names the record at array index 1.
    EXPECT_EQ(int(first.nextIndex), 2);
}

// Runs one seeded mistake at a time. Each case copies the valid file set, changes it through its
// seed, and expects an issue that matches file, record, field and part of the message together.
TEST(TalkData, ValidatorFindsMistakesInConversations)
{
    const Sources s = loadSources(kDataSrc);
    FileSet base = buildDataFiles(s);
    ValidateOptions options;
    // The set built in memory holds no pictures, so requiring art would raise issues on the
    // unchanged files.
    options.requireArt = false;
    options.requirePlacement = false;
    // The unchanged set must give no issue; otherwise a case could pass on an issue its seed did
    // not cause.
    for (const auto& i : validateGame(memorySource(base), options)) ADD_FAILURE() << i.text();

    // Several cases also edit the neighbours of these records: pair + 1, court + 1, breakup + 1
    // and event + 1 to event + 3. They depend on the source table keeping those speeches next to
    // each other.
    const std::size_t pair = speech(s, [](const TalkSpeech& t) { return t.kind == 1 && t.key1 == 0; });
    const std::size_t court = speech(s, [](const TalkSpeech& t) { return t.kind == 4; });
    const std::size_t request = speech(s, [](const TalkSpeech& t) { return t.kind == 50; });
    const std::size_t event = speech(s, [](const TalkSpeech& t) { return t.kind == 100; });
    const std::size_t escape = speech(s, [](const TalkSpeech& t) { return t.kind == 115; });
    const std::size_t breakup = speech(s, [](const TalkSpeech& t) { return t.kind == 2; });
    // nextIndex counts from 1, so n names the last record and n + 1 is the first value past the
    // file.
    const int n = static_cast<int>(s.scenarios[0].talk.size());
    // Turns a change to one record into a seed for a whole file set. The returned function holds
    // copies of the index and the change, since it runs later, in the loop over the cases.
    auto talk = [&](std::size_t i, std::function<void(TalkMessData&)> f) {
        return [=](FileSet& files) { edit<TalkMessData>(files, kTalk1, i, f); };
    };

    struct Case {
        const char* name;
        std::function<void(FileSet&)> seed;
        int record; // -1: the file as a whole
        std::string field;
        std::string message;
    };
    const Case cases[] = {
        {"next past the file", talk(pair, [&](auto& m) { m.nextIndex = static_cast<std::int16_t>(n + 1); }),
         static_cast<int>(pair), "nextIndex", "not another record"},
        {"next naming itself", talk(pair, [&](auto& m) { m.nextIndex = static_cast<std::int16_t>(pair + 1); }),
         static_cast<int>(pair), "nextIndex", "not another record"},
        {"two records naming each other",
         talk(pair + 1, [&](auto& m) { m.nextIndex = static_cast<std::int16_t>(pair + 1); }), static_cast<int>(pair),
         "nextIndex", "never ends"},
        {"an unknown name", talk(pair, [](auto& m) { setLine(m, 0, "@v謎#殿"); }), static_cast<int>(pair), "line[0]",
         "not a name of conversations"},
        {"a name of the chronicle", talk(pair, [](auto& m) { setLine(m, 0, "@v自棟梁氏名#殿"); }),
         static_cast<int>(pair), "line[0]", "not a name of conversations"},
        {"an empty name", talk(pair, [](auto& m) { setLine(m, 1, "@v#殿"); }), static_cast<int>(pair), "line[1]",
         "not a name of conversations"},
        {"no closing #", talk(pair, [](auto& m) { setLine(m, 2, "@v武士氏名"); }), static_cast<int>(pair), "line[2]",
         "without its closing #"},
        {"no terminator", talk(pair, [](auto& m) { std::memset(m.speech.line[0], 'A', kTalkLineSize); }),
         static_cast<int>(pair), "line[0]", "not terminated"},
        {"too long once the names are filled in",
         [&](FileSet& f) {
             // A house's own band with 20-byte names.
             edit<BushidanFileData>(f, "DAT/SCEN_01/Character_01.dat", 1, [](auto& b) {
                 std::memcpy(b.familyName, "ABCDEFGHIJ", 11);
                 std::memcpy(b.givenName, "KLMNOPQRST", 11);
             });
             // The line is short as written, but family and given name fill in 10 bytes each and
             // 14 letters follow, which gives the 34 bytes the message must report.
             edit<TalkMessData>(f, kTalk1, pair, [](auto& m) { setLine(m, 0, "@v武士氏名#ABCDEFGHIJKLMN"); });
         },
         static_cast<int>(pair), "line[0]", "34 bytes"},
        {"a band's name where the speaker is a house number",
         talk(request, [](auto& m) { setLine(m, 0, "@v相手棟梁氏名#よ"); }), static_cast<int>(request), "line[0]",
         "who is no band"},
        {"the court named by a name", talk(court + 1, [](auto& m) { setLine(m, 0, "@v武士氏名#"); }),
         static_cast<int>(court + 1), "line[0]", "who is no band"},
        {"a court key that is not the court", talk(court, [](auto& m) { m.key2 = 5; }), static_cast<int>(court), "key2",
         "the court"},
        {"an event without the court", talk(event, [](auto& m) { m.key1 = 0; }), static_cast<int>(event), "key1",
         "first or the second key"},
        {"a band key that never heads a house", talk(pair, [](auto& m) { m.key1 = 100; }), static_cast<int>(pair),
         "key1", "never heads a house"},
        {"a kind no caller asks for", talk(pair, [](auto& m) { m.kind = 77; }), static_cast<int>(pair), "kind", "77"},
        {"a variant no caller asks for", talk(breakup, [](auto& m) { m.variant = 3; }), static_cast<int>(breakup),
         "variant", ""},
        {"a box past the eight pictures",
         talk(pair + 1,
              [](auto& m) {
                  m.speech.boxNo = 8;
                  m.window = 1;
              }),
         static_cast<int>(pair + 1), "boxNo", ""},
        {"the escape without a face", talk(escape, [](auto& m) { m.speech.faceNo = 0; }), static_cast<int>(escape),
         "faceNo", "must give its face"},
        {"a break that runs out",
         [&](FileSet& f) {
             // Both break records are changed. The mistake is that none is left to answer, so the
             // issue belongs to the file and is expected with record -1.
             for (std::size_t i : {breakup, breakup + 1})
                 edit<TalkMessData>(f, kTalk1, i, [](auto& m) { m.repeatCount = 1; });
         },
         -1, "kind", "kind 2 variant 0: no record"},
        {"the court's events only with the court first",
         [&](FileSet& f) {
             // The chain with the court second becomes one more with it first.
             for (std::size_t i = event; i < event + 4; ++i)
                 edit<TalkMessData>(f, kTalk1, i, [](auto& m) {
                     // The four records of the chain move the court's number 2000 from the second
                     // key to the first, which takes away the chain with the court second.
                     m.key1 = 2000;
                     m.key2 = 0;
                 });
         },
         -1, "kind", "kind 100 variant 0 (court second)"},
    };
    for (const Case& c : cases) {
        FileSet files = base;
        c.seed(files);
        std::string all;
        const bool found =
            hasIssue(validateGame(memorySource(files), options), kTalk1, c.record, c.field, c.message, all);
        EXPECT_TRUE(found) << c.name << ": expected record " << c.record << " field " << c.field << "; got:" << all;
    }

    // With the pictures required, every portrait a record can load must exist.
    options.requireArt = true;
    bool missing = false;
    for (const auto& i : validateGame(memorySource(base), options))
        missing = missing || i.file == "GRP/TChar/geneTalk0001L01.kds";
    EXPECT_TRUE(missing);
}

TEST(TalkData, RefusesBrokenTalkSourcesNamingTheLine)
{
    // `from` is replaced by `to` in a copy of the table. Where a neighbouring column is what
    // changes, `from` includes the text before it, so the edit hits the intended row. `where` is
    // the expected position; "talk.tsv:" without a number accepts any line.
    struct Case {
        const char* from;
        const char* to;
        const char* where;
    };
    // The first speech of scenario 1 is line 19 of its table.
    const Case cases[] = {
        {"我らと盟を結んでくだされ。\t+", "我らと盟を結んでくだされ。\tnowhere", "talk.tsv:19:"},
        {"必ず報いを受けさせよう。\t-", "必ず報いを受けさせよう。\t+", "talk.tsv:"},
        {"長年の誼に免じて、", "長年の誼に免じて、ずっと昔からの縁", "talk.tsv:19:"},
        {"-\t1\t1\t1\t0\t2\t15", "-\t1\t1\t3\t0\t2\t15", "talk.tsv:19:"},
    };
    for (const Case& c : cases) {
        TempDir t;
        const fs::path src = editedSources(t, kDataSrc, "scen01/talk.tsv", c.from, c.to);
        const std::string e = refusalOf([&] { loadSources(src.string()); });
        EXPECT_NE(e.find(c.where), std::string::npos) << c.to << ": " << e;
    }
}

// The talk windows at 800 x 528 show columns 152..511 of the left window's
// pictures and 0..359 of the right one's, rows 0..463; the text boxes lie
// over columns 312..511 (left) and 0..216 (right) of rows 56..200 and 264..408.
TEST(TalkData, PortraitsStandBesideTheBoxesWhereTheWindowsShowThem)
{
    art::ArtSources src;
    std::string error;
    ASSERT_TRUE(art::readArtSources(kDataSrc, src, error)) << error;
    ASSERT_TRUE(art::openFonts(error)) << error;
    TempDir t;
    fs::create_directories(t.path / "GRP" / "TChar");
    ASSERT_TRUE(art::writeTalk(src, t.path.string(), error)) << error;

    // A failed read is not fatal here. Callers start with sizes of 0 and check them before
    // indexing px, so the test ends there.
    auto load = [&](const std::string& name, int& w, int& h, std::vector<std::uint8_t>& px) {
        std::string e;
        EXPECT_TRUE(plat::readPngRgba((t.path / name).string(), w, h, px, e)) << name << ": " << e;
    };
    int portraits = 0;
    for (const auto& entry : fs::directory_iterator(t.path / "GRP" / "TChar")) {
        const std::string name = entry.path().filename().string();
        // The name is "geneTalk", four digits, then the side: in geneTalk2000R01.kds index 12 is
        // the R.
        const bool left = name[12] == 'L';
        int w = 0, h = 0;
        std::vector<std::uint8_t> px;
        load("GRP/TChar/" + name, w, h, px);
        ASSERT_EQ(w, 512);
        ASSERT_EQ(h, 512);
        ++portraits;
        int shown = 0, hidden = 0;
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x) {
                // Alpha is the fourth byte of a pixel: x 1, y 2 is at (2 * 512 + 1) * 4 + 3 =
                // 4103. Transparent pixels count as neither shown nor hidden.
                if (px[(static_cast<std::size_t>(y) * 512 + x) * 4 + 3] == 0) continue;
                // (Rows past 463 show in larger windows.)
                const bool seen = left ? x >= 152 : x <= 359;
                // For a left picture, (400, 100) lies under the upper box and counts as hidden,
                // while (400, 230) lies between the two boxes and counts as shown.
                const bool boxed = (left ? x >= 312 : x <= 216) && ((y >= 56 && y <= 200) || (y >= 264 && y <= 408));
                (seen && !boxed ? shown : hidden) += 1;
            }
        // The lower bound rules out an empty or tiny portrait; the zero after it means that no
        // visible pixel may fall under a box or outside the shown columns.
        EXPECT_GT(shown, 20000) << name;
        EXPECT_EQ(hidden, 0) << name;
    }
    // Every head of a house in both scenarios and the court, two sides, three expressions.
    EXPECT_EQ(portraits % 6, 0);
    // The remainder test would also hold for an empty folder, so two names are looked up: one of
    // the court on the right side and a third expression on the left.
    EXPECT_TRUE(fs::exists(t.path / "GRP/TChar/geneTalk2000R01.kds"));
    EXPECT_TRUE(fs::exists(t.path / "GRP/TChar/geneTalk0016L03.kds")) << "鷹丸";

    // The boxes: paper in the 496 x 144 the windows draw, nothing beside it.
    for (const char* box : {"GRP/TalkLWin.kds", "GRP/TalkRWin.kds"}) {
        int w = 0, h = 0;
        std::vector<std::uint8_t> px;
        load(box, w, h, px);
        ASSERT_EQ(w, 512);
        ASSERT_EQ(h, 256);
        auto alpha = [&](int x, int y) { return px[(static_cast<std::size_t>(y) * 512 + x) * 4 + 3]; };
        // (248, 72) is the middle of 496 x 144. The other two points lie just outside, 500 past
        // the width and 150 past the height, where the 512 x 256 texture must be transparent.
        EXPECT_EQ(alpha(248, 72), 255) << box;
        EXPECT_EQ(alpha(500, 72), 0) << box;
        EXPECT_EQ(alpha(248, 150), 0) << box;
    }
}

} // namespace
