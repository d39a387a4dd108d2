// The answers of the bands that answer a call-up: which record a band
// speaks, the draws that choose it, the name header of kind 2, the names
// filled into the lines and lines stored without their terminator. Small
// tables on a bare root; the raise object hangs on a main scene of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/GDebugLog.h"
#include "app/WinMain.h"
#include "data/AccessorFixture.h"
#include "data/EventTables.h"
#include "data/MessData.h"
#include "military/GStrategyRaise.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"
#include "strategy/GStrategyMain.h"
#include "support/DebugLogFolder.h"
#include "support/RandomSteps.h"

namespace {

constexpr int kBand = 11;     // 源義家, who answers
constexpr int kOther = 12;    // another band with answers of its own
constexpr int kLongName = 14; // a band whose names fill their fields
constexpr std::uint32_t kSeed = 20260107;

using testenv::stateAfter;

// The generator's first draw from the seed.
int firstDraw()
{
    // Seeding just before drawing makes this the same value that makeCallUpAnswer meets first,
    // because answerOf seeds with kSeed too. Expected picks can therefore be worked out in
    // advance.
    plat::randSeed(kSeed);
    return plat::randNext();
}

AcceptMessData answer(int kind, int band, const char* a, const char* b = "", const char* c = "")
{
    auto m = zeroRecord<AcceptMessData>();
    m.kind = static_cast<std::int16_t>(kind);
    m.bushidanNo = static_cast<std::int16_t>(band);
    putText(m.text[0], a);
    putText(m.text[1], b);
    putText(m.text[2], c);
    return m;
}

// Each line is read through messLine, so a line without a terminator is compared by the text
// messLine yields and not by its raw bytes.
std::vector<std::string> lines(const AcceptMessData& m)
{
    std::vector<std::string> v;
    for (const auto& l : m.text) v.emplace_back(messLine(l));
    return v;
}

class RaiseAnswer : public RootWorld {
protected:
    RaiseAnswer()
    {
        // The fixture owns the scene, while game gets only a plain pointer to it. The raise object
        // has to hang on that scene because raise() reaches it there.
        main = std::make_unique<GStrategyMain>(game.get());
        main->strategyRaise = new GStrategyRaise(game.get());
        game->strategyMain = main.get();
        setHouses({house(1)});
        setBands({band(kBand, "源"_sj, "義家"_sj, 1), band(kOther, "平"_sj, "重"_sj, 1),
                  band(kLongName, "長長長長長"_sj, "名名名名名"_sj, 1)});
    }
    ~RaiseAnswer() override
    {
        // This body runs before the member main is destroyed, so game lets go of the scene while
        // it still exists. The record list outlives the fixture and is emptied so that no later
        // test sees these records.
        game->strategyMain = nullptr;
        acceptMessList.clear();
    }

    GStrategyRaise& raise() { return *main->strategyRaise; }

    // The answer of a band from these records, and the draws it took.
    AcceptMessData answerOf(int bushidanNo, std::vector<AcceptMessData> records, int& draws)
    {
        acceptMessList = std::move(records);
        // The list of answers for any band is derived from acceptMessList, so it must be rebuilt
        // each time the records are replaced.
        raise().makeAnyMessList();
        // The seed is set after the list is built, so the state read below reflects only what
        // makeCallUpAnswer drew.
        plat::randSeed(kSeed);
        const AcceptMessData m = raise().makeCallUpAnswer(bushidanNo);
        const std::uint32_t after = plat::randState();
        // The draw count is found by comparing the generator's state with the states after 0 to 3
        // draws. If none matches, -1 stays and fails any expected count.
        draws = -1;
        for (int n = 0; n <= 3; ++n)
            if (stateAfter(kSeed, n) == after) draws = n;
        return m;
    }

    std::unique_ptr<GStrategyMain> main;
};

TEST_F(RaiseAnswer, TheRaiseObjectEmptiesTheArmyTableUnlessAGameWasJustLoaded)
{
    for (int previous : {int(SCENE_TOURYOU_SELECT), int(SCENE_LOAD), -1}) {
        SCOPED_TRACE(previous);
        // The pass for SCENE_LOAD leaves its army in the table, so without this the next pass
        // would not start from one army.
        chara->clearCorpsList();
        auto c = zeroRecord<CorpsData>();
        c.ownerTouryou = 1;
        game->addCorps(c);
        // The constructor looks at the previous scene, so this must be set before the raise object
        // is made.
        game->prevSceneNo = previous;
        GStrategyRaise made(game.get());
        EXPECT_EQ(game->getCorpsNum(), previous == SCENE_LOAD ? 1 : 0);
    }
}

TEST_F(RaiseAnswer, WhichRecordABandSpeaks)
{
    const AcceptMessData placeholder = zeroRecord<AcceptMessData>();
    // Both 0 and -1 as band number mean any band, which is why these three records give an anyNum
    // of 3.
    const std::vector<AcceptMessData> generic = {answer(1, 0, "一"_sj), answer(1, 0, "二"_sj), answer(1, -1, "三"_sj)};
    // Records that never answer for band 11: another band's, and unusable ones.
    const std::vector<AcceptMessData> others = {answer(1, kOther, "他"_sj), answer(0, kBand, "零"_sj),
                                                answer(-1, 0, "負"_sj)};
    auto with = [&](std::initializer_list<std::vector<AcceptMessData>> parts) {
        // The zeroed record put first has kind 0, so it is neither drawn nor counted among the
        // answers for any band.
        std::vector<AcceptMessData> v{placeholder};
        for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
        return v;
    };
    const std::vector<AcceptMessData> ownThree = {answer(1, kBand, "甲"_sj), answer(1, kBand, "乙"_sj),
                                                  answer(1, kBand, "丙"_sj)};
    // The pick is the first draw modulo the number of candidates, in record order: a remainder of
    // 2 gives the third record. The index counts candidates, not raw records, so unusable records
    // placed before them must not shift it.
    const std::string genericDrawn = std::string(messLine(generic[static_cast<std::size_t>(firstDraw() % 3)].text[0]));
    const std::string ownDrawn = std::string(messLine(ownThree[static_cast<std::size_t>(firstDraw() % 3)].text[0]));
    struct Case {
        const char* name;
        std::vector<AcceptMessData> records;
        std::string first;
        int draws;
        std::size_t anyNum; // answers for any band
    };
    // The any-band count stays 3 even where the band's own record wins, since that list does not
    // depend on who is asked. The last case has no records at all, not even the zeroed one.
    const std::vector<Case> cases = {
        {"no record of its own: one for any band, drawn", with({others, generic}), genericDrawn, 1, 3},
        {"one of its own: that one, without a draw", with({generic, {answer(1, kBand, "己"_sj)}, others}), "己"_sj, 0,
         3},
        {"three of its own: one of them, drawn", with({generic, ownThree, others}), ownDrawn, 1, 3},
        {"only answers for any band", with({generic}), genericDrawn, 1, 3},
        {"none: an empty answer, no draw", with({others}), "", 0, 0},
        {"an empty file: an empty answer", {}, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int draws = 0;
        const AcceptMessData m = answerOf(kBand, c.records, draws);
        EXPECT_EQ(lines(m)[0], c.first);
        EXPECT_EQ(draws, c.draws);
        EXPECT_EQ(raise().anyMessList.size(), c.anyNum);
    }
    // A band without a record answers nothing and draws nothing.
    int draws = 0;
    // Band 99 is not among the bands set up by the fixture. Answers for any band are present here,
    // so it is the missing band that leaves all three lines empty.
    EXPECT_EQ(lines(answerOf(99, with({generic}), draws)), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(draws, 0);
}

TEST_F(RaiseAnswer, TheLinesOfAnAnswer)
{
    // 'x' then twenty double-byte characters: 41 bytes without a terminator.
    auto unterminated = answer(1, kBand, "");
    std::string full = "x";
    for (int i = 0; i < 20; ++i) full += "あ"_sj;
    // The copy below takes kMessLineSize bytes from this string, so the test stops here if the
    // sizes differ. The sum is 1 + 20 * 2 = 41.
    ASSERT_EQ(full.size(), kMessLineSize);
    std::memcpy(unterminated.text[0], full.data(), kMessLineSize);
    // The expected text is 1 + 19 * 2 = 39 bytes. The twentieth character would need bytes 40 and
    // 41, and the last byte is not available to a line, so the whole character is dropped.
    std::string cut = "x";
    for (int i = 0; i < 19; ++i) cut += "あ"_sj;

    struct Case {
        const char* name;
        AcceptMessData record;
        std::vector<std::string> expected;
    };
    // Kind 2 replaces the first line, whatever it held, and leaves the other two. In the fill-in
    // case one tag gives the full name 源義家 and the other only 義家.
    const std::vector<Case> cases = {
        {"kind 2: the band's names head the first line",
         answer(2, kBand, "", "参上"_sj, "いざ"_sj),
         {"【源義家】"_sj, "参上"_sj, "いざ"_sj}},
        {"kind 2 over a first line that has text",
         answer(2, kBand, "消える"_sj, "参上"_sj),
         {"【源義家】"_sj, "参上"_sj, ""}},
        {"kind 1 keeps its first line", answer(1, kBand, "応じよう"_sj), {"応じよう"_sj, "", ""}},
        {"the band's names filled in",
         answer(1, kBand, "@v武士氏名#参る"_sj, "@v武士名のみ#じゃ"_sj),
         {"源義家参る"_sj, "義家じゃ"_sj, ""}},
        {"a line of 41 bytes without its zero, cut on a character boundary", unterminated, {cut, "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int draws = 0;
        // The band has a single record of its own, so no draw can change which one is spoken.
        EXPECT_EQ(lines(answerOf(kBand, {zeroRecord<AcceptMessData>(), c.record}, draws)), c.expected);
    }
}

TEST_F(RaiseAnswer, ALineCutWhenFilledIsLogged)
{
    const testenv::DebugLogFolder logs(*game, "answer");
    AcceptMessData m{};
    {
        GDebugLog log(game.get());
        // The global pointer refers to a local log, so it is set back to null before the block
        // ends and the log is destroyed.
        pDebugLog = &log;
        int draws = 0;
        // Three names of 20 bytes do not fit: the line keeps 19 characters.
        m = answerOf(kLongName,
                     {zeroRecord<AcceptMessData>(), answer(1, kLongName, "@v武士氏名#@v武士氏名#@v武士氏名#"_sj)},
                     draws);
        pDebugLog = nullptr;
    }
    const std::string text = logs.text("★debugLog.txt");
    // The first name fits whole with 20 bytes, the second gives nine of its ten characters, 18
    // bytes, and the third is lost: 38 bytes in all.
    EXPECT_EQ(lines(m)[0], "長長長長長名名名名名長長長長長名名名名"_sj);
    EXPECT_NE(text.find("GStrategyRaise::calc() -> chkEvMessUnitPostAfter() 置換文字列のサイズオーバー！！"_sj),
              std::string::npos);
}

} // namespace
