// The conversation table: loading the file, the lookup, and the repeat counts.
#include "strategy/TalkFixture.h"

#include <filesystem>

namespace {

using talktest::Rec;
using talktest::record;
using testenv::Bytes;

// Drives a talk object whose records live in a list with an all-zero placeholder at index 0, so
// that file records count from 1 and a lookup result of 0 means nothing was found. Tables are
// filled from raw bytes through the loader or directly from records, then queried by keys, kind
// and variant. The index found is passed to startTalk, and playing a record to its end can use it
// up, which changes what the next lookup returns. Where no file could be loaded, the same path
// ends at once.
class TalkTable : public talktest::TalkTest {};

// Copies each record's object representation, so the file layout is taken to be the in-memory
// struct, one after another with no header or separators.
Bytes bytesOf(const std::vector<TalkMessData>& recs)
{
    Bytes b;
    for (const TalkMessData& r : recs) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&r);
        b.insert(b.end(), p, p + sizeof r);
    }
    return b;
}

TEST_F(TalkTable, LoaderAddsThePlaceholderIgnoresAPartialRecordAndKeepsEveryByte)
{
    TalkMessData a = record({.kind = 3, .variant = 2, .key1 = 7, .lines = {"\x82\xA0", "", ""}});
    // Bytes the game does not read, and an unterminated line, come back as they were.
    std::memset(a.reserved145, 0x5A, sizeof a.reserved145);
    std::memset(a.speech.reserved107, 0xA5, sizeof a.speech.reserved107);
    // Fills the whole line including its last byte, so no terminator remains; the loader must
    // neither cut nor repair it.
    std::memset(a.speech.line[1], 'x', kTalkLineSize);
    const TalkMessData b = record({.kind = 4, .next = 1});

    struct Case {
        const char* name;
        Bytes file; // empty: no file
        bool result;
        std::size_t size; // the table afterwards, placeholder included
    };
    Bytes partial = bytesOf({a});
    // A record is 176 bytes, so 180 gives one whole record plus four 0xEE bytes; the placeholder
    // and that record make a table of 2.
    partial.resize(180, 0xEE); // one record and four bytes of another
    const Case cases[] = {
        {"two records", bytesOf({a, b}), true, 3},
        {"a 180-byte file", partial, true, 2},
        {"empty file", Bytes{}, true, 1},
        {"no file", Bytes{}, false, 0},
    };
    const auto dir = harness->env().root();
    for (const Case& c : cases) {
        const auto path = dir / "talk.dat";
        // All cases share one path; without the removal the "no file" case would find the file of
        // the case before it.
        std::filesystem::remove(path);
        // The expected result doubles as the sign that a file exists: "empty file" is written with
        // zero bytes, "no file" is not written at all.
        if (c.result) testenv::TempEnv::write(path, c.file);
        talk->setTalkMessList({TalkMessData{}, TalkMessData{}}); // something to replace
        EXPECT_EQ(talk->loadTalkMessData(path.c_str()), c.result) << c.name;
        ASSERT_EQ(talk->talkMessList.size(), c.size) << c.name;
        // After a failed open the table is wholly empty, without even the placeholder, so there is
        // no element 0 to compare.
        if (c.size == 0) continue;
        const TalkMessData zero{};
        EXPECT_EQ(std::memcmp(&talk->talkMessList[0], &zero, sizeof zero), 0) << c.name;
        if (c.size >= 2) {
            EXPECT_EQ(std::memcmp(&talk->talkMessList[1], &a, sizeof a), 0) << c.name;
        }
        if (c.size >= 3) {
            EXPECT_EQ(std::memcmp(&talk->talkMessList[2], &b, sizeof b), 0) << c.name;
        }
    }

    // A file that opens but cannot be read (a folder): false, the placeholder kept.
    std::filesystem::create_directory(dir / "folder.dat");
    EXPECT_FALSE(talk->loadTalkMessData((dir / "folder.dat").c_str()));
    // A null path changes nothing.
    talk->setTalkMessList({TalkMessData{}, a});
    EXPECT_FALSE(talk->loadTalkMessData(nullptr));
    EXPECT_EQ(talk->talkMessList.size(), 2u);
}

TEST_F(TalkTable, TheRootCopiesRecordsOutAndReplacesTheTable)
{
    const TalkMessData a = record({.kind = 9, .key2 = 2000});
    EXPECT_TRUE(game().setTalkMessList({TalkMessData{}, a}));
    EXPECT_EQ(game().getTalkMessCount(), 2);
    const TalkMessData got = game().getTalkMess(1);
    EXPECT_EQ(std::memcmp(&got, &a, sizeof a), 0);
    // With two entries the valid indices are 0 and 1; one step outside either end gives a record
    // of kind 0, not the neighbouring kind 9.
    for (int outside : {-1, 2}) EXPECT_EQ(int(game().getTalkMess(outside).kind), 0);
}

TEST_F(TalkTable, LookupTakesTheFirstMatchInFileOrderUnderTheFourKeyRules)
{
    setTable({
        {.kind = 1, .variant = 1, .key1 = 5, .key2 = 6}, // 1 both keys
        {.kind = 1, .variant = 1, .key1 = 5},            // 2 first key only
        {.kind = 1, .variant = 1, .key2 = 6},            // 3 second key only
        {.kind = 1, .variant = 1},                       // 4 any keys
        {.kind = 2, .variant = 0, .key1 = -3},           // 5 a key of 0 or less is any
        {.kind = 1, .variant = 3},                       // 6 exhausted below
        {.kind = 1, .variant = 3, .key2 = 9},            // 7
    });
    // Set by hand after the table is built, so the lookup's skipping is tested apart from the
    // playing that normally uses a record up.
    talk->talkMessList[6].exhausted = 1;
    struct Case {
        int key1, key2, kind, variant, expected;
    };
    // Keys 5 and 7 fail record 1 on its second key 6, and record 2 leaves that key open, so 2 is
    // returned. Keys 6 and 5 show that the order of the keys counts: swapped, they fit only the
    // open record 4.
    const Case cases[] = {
        {5, 6, 1, 1, 1}, {5, 7, 1, 1, 2}, {4, 6, 1, 1, 3}, {4, 7, 1, 1, 4},
        {6, 5, 1, 1, 4}, {1, 1, 2, 0, 5}, {1, 1, 2, 1, 0}, // wrong variant
        {1, 1, 7, 0, 0},                                   // wrong kind
        {1, 9, 1, 3, 7},                                   // the exhausted record is skipped
        {1, 8, 1, 3, 0}, {0, 0, 0, 0, 0},                  // only the placeholder matches: never a conversation
    };
    for (const Case& c : cases)
        EXPECT_EQ(talk->findTalkMess(c.key1, c.key2, c.kind, c.variant), c.expected)
            << c.key1 << "," << c.key2 << " kind " << c.kind << " variant " << c.variant;
}

TEST_F(TalkTable, LookupFailureIsLoggedWithTheDebugSwitchFile)
{
    debugLogOn();
    setTable({{.kind = 1}});
    // The successful lookup comes first: the log must still lack the message here, so that its
    // later presence can only come from the failed one.
    EXPECT_EQ(talk->findTalkMess(1, 2, 1, 0), 1);
    EXPECT_EQ(debugLog().find("★会話データが見つかりませんでした"_sj), std::string::npos);
    EXPECT_EQ(talk->findTalkMess(1, 2, 5, 0), 0);
    EXPECT_NE(debugLog().find("★会話データが見つかりませんでした"_sj), std::string::npos);
}

TEST_F(TalkTable, RepeatCountTwoPlaysTwiceThenTheNextMatchWhileZeroNeverRunsOut)
{
    setTable({
        {.kind = 4, .variant = 1, .key1 = 3, .repeat = 2, .lines = {"a", "", ""}},
        {.kind = 4, .variant = 1, .lines = {"b", "", ""}},
    });
    // Both records fit these keys, and file order prefers the first. Its count reads 1 after round
    // one and 0 after round two, and only then is it marked exhausted.
    for (int round = 1; round <= 2; ++round) {
        const int index = talk->findTalkMess(3, 2000, 4, 1);
        ASSERT_EQ(index, 1) << "round " << round;
        talk->startTalk(index, 3, 2000);
        ASSERT_GT(playOut(), 0);
        talk->closeTalk();
        EXPECT_EQ(int(talk->talkMessList[1].repeatCount), 2 - round);
        EXPECT_EQ(int(talk->talkMessList[1].exhausted), round == 2 ? 1 : 0);
    }
    // The same query now falls through to record 2, whose unset key accepts 3. Its repeat of 0
    // means no limit, so three plays leave both the count and the mark at 0.
    for (int round = 0; round < 3; ++round) {
        const int index = talk->findTalkMess(3, 2000, 4, 1);
        ASSERT_EQ(index, 2);
        talk->startTalk(index, 3, 2000);
        ASSERT_GT(playOut(), 0);
        talk->closeTalk();
    }
    EXPECT_EQ(int(talk->talkMessList[2].exhausted), 0);
    EXPECT_EQ(int(talk->talkMessList[2].repeatCount), 0);
}

TEST_F(TalkTable, MissingFileLeavesEveryStartOverAtOnce)
{
    EXPECT_FALSE(talk->loadTalkMessData((harness->env().root() / "none.dat").c_str()));
    EXPECT_EQ(talk->findTalkMess(1, 2, 1, 1), 0);
    // Index 0 is what the failed lookup returns, and callers may pass it straight on: the talk is
    // over before any frame runs, and calc reports so.
    talk->startTalk(0, 1, 2);
    EXPECT_TRUE(talk->over);
    EXPECT_TRUE(talk->calc());
}

} // namespace
