// The think search over fixture rows: which rows are looked at, where the
// search stops and resumes, when the rate is rolled, what a firing row leaves,
// and the trace of a search.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "SearchWorld.h"
#include "app/GDebugLog.h"
#include "platform/Random.h"
#include "support/DebugLogFolder.h"
#include "support/RandomSteps.h"

namespace {

using namespace searchworld;

constexpr std::uint32_t kSeed = 20261219;

// Own prestige (50) at least 1 holds; at least 101 fails.
const Cond kHolds{1, 0, 9, 2, 1};
// The fields are target, house, item, comparison sign and value. Item 9 is prestige and sign 2 is
// "at least", so this row asks whether 50 >= 101.
const Cond kFails{1, 0, 9, 2, 101};

// The debug log written for the scope.
struct LogWriter {
    explicit LogWriter(GGame* game) : log(game) { pDebugLog = &log; }
    // The destructor body runs before the member log is destroyed, so the global pointer never
    // refers to a dead log.
    ~LogWriter() { pDebugLog = nullptr; }
    GDebugLog log;
};

// Checks the search through its side effects as well as its result: the position, the parameters
// left behind, the random draws taken and the candidate lists.
class ThinkSearch : public SearchWorld {
protected:
    // One entry on each candidate list, as an earlier search left them.
    void fillLists()
    {
        think->countryList.assign(1, game->getCountryData(1));
        think->touryouList.assign(1, game->getTouryouData(2));
        think->corpsList.assign(1, ComCorpsEntry{1, game->getCorpsDataByIndex(0)});
    }
    // With fillLists run first, 3 means the search left the lists alone and 0 means it emptied
    // them all.
    std::size_t listSizes() const
    {
        return think->countryList.size() + think->touryouList.size() + think->corpsList.size();
    }
};

TEST_F(ThinkSearch, RowsFireInOrderAndLeaveTheirParameters)
{
    struct Case {
        const char* name;
        std::vector<ComPtnData> rows;
        int startPos;
        // pos is where the next search would resume: just after the row that ended this one, or
        // the row count if none did. A start already past the rows stays as it is.
        int result, pos, p1, p2, rate;
        // A row takes one draw once its major condition and filters hold, even at rate 0 or 100.
        // Two rows that both hold, the first with command 0, therefore take 2.
        int draws;
        // The lists survive only when no row passes the checks of think type and row kind. A major
        // target of 0 comes after those checks, so such a row empties them although it cannot
        // fire.
        bool listsKept; // the lists an earlier search left are still there
    };
    // Arguments left out of thinkRow give parameters 0 and rate 100. In the resume case the search
    // starts at index 1, passes over the row of type 3, fires the one at index 2 and leaves pos at
    // 3.
    const Case cases[] = {
        {"another think type", {thinkRow(3, kHolds, {}, 4)}, 0, 0, 1, 0, 0, 0, 0, true},
        {"type 0", {thinkRow(0, kHolds, {}, 4)}, 0, 0, 1, 0, 0, 0, 0, true},
        {"row kind 2", {thinkRow(kThinkType, kHolds, {}, 4, 1, 1, 100, 2)}, 0, 0, 1, 0, 0, 0, 0, true},
        {"major target 0 empties the lists",
         {thinkRow(kThinkType, {0, 0, 9, 2, 1}, {}, 4)},
         0,
         0,
         1,
         0,
         0,
         0,
         0,
         false},
        {"failing major: no draw", {thinkRow(kThinkType, kFails, {}, 4)}, 0, 0, 1, 0, 0, 0, 0, false},
        {"rate 0 never fires", {thinkRow(kThinkType, kHolds, {}, 4, 7, 8, 0)}, 0, 0, 1, 0, 0, 0, 1, false},
        {"rate 100 fires", {thinkRow(kThinkType, kHolds, {}, 4, 7, 8, 100)}, 0, 4, 1, 7, 8, 100, 1, false},
        {"rate above 100 fires", {thinkRow(kThinkType, kHolds, {}, 18, -3, 9, 250)}, 0, 18, 1, -3, 9, 250, 1, false},
        {"command 0 goes on",
         {thinkRow(kThinkType, kHolds, {}, 0, 1, 2, 100), thinkRow(kThinkType, kHolds, {}, 5, 3, 4, 100)},
         0,
         5,
         2,
         3,
         4,
         100,
         2,
         false},
        {"command 19 ends with 0, parameters kept",
         {thinkRow(kThinkType, kHolds, {}, 19, 5, 6, 100), thinkRow(kThinkType, kHolds, {}, 5)},
         0,
         0,
         1,
         5,
         6,
         100,
         1,
         false},
        {"filter target 0 and 4 hold",
         {thinkRow(kThinkType, kHolds, {{0, 0, 9, 2, 101}, {4, 0, 9, 2, 101}, {-1, 0, 9, 2, 101}}, 6)},
         0,
         6,
         1,
         0,
         0,
         100,
         1,
         false},
        {"filter 1 neutral fails", {thinkRow(kThinkType, kHolds, {{3, 0, 9, 2, 1}}, 6)}, 0, 0, 1, 0, 0, 0, 0, false},
        {"filters 2 and 3 neutral measure own",
         {thinkRow(kThinkType, kHolds, {{0}, {3, 0, 9, 2, 50}, {3, 0, 9, 3, 50}}, 6)},
         0,
         6,
         1,
         0,
         0,
         100,
         1,
         false},
        {"a failing filter: no draw",
         {thinkRow(kThinkType, kHolds, {{1}, {1, 0, 9, 2, 101}}, 6)},
         0,
         0,
         1,
         0,
         0,
         0,
         0,
         false},
        {"resume after the row that fired",
         {thinkRow(kThinkType, kHolds, {}, 4), thinkRow(3, kHolds, {}, 8), thinkRow(kThinkType, kHolds, {}, 6, 2)},
         1,
         6,
         3,
         2,
         0,
         100,
         1,
         false},
        {"pos at the row count", {thinkRow(kThinkType, kHolds, {}, 4)}, 1, 0, 1, 0, 0, 0, 0, true},
        {"pos past the row count", {thinkRow(kThinkType, kHolds, {}, 4)}, 5, 0, 5, 0, 0, 0, 0, true},
        {"no rows", {}, 0, 0, 0, 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        think->comPtnList = c.rows;
        fillLists();
        // No case expects 99, so a 0 afterwards proves that the search itself reset the value.
        think->param1 = think->param2 = think->rate = 99;
        // Seeding directly before the search makes the roll repeatable and gives drawsSince its
        // starting point.
        plat::randSeed(kSeed);
        int pos = c.startPos;
        EXPECT_EQ(think->getThinkCommand(kOwn, &pos), c.result);
        EXPECT_EQ(pos, c.pos);
        EXPECT_EQ(think->param1, c.p1);
        EXPECT_EQ(think->param2, c.p2);
        EXPECT_EQ(think->rate, c.rate);
        EXPECT_EQ(testenv::drawsSince(kSeed), c.draws);
        EXPECT_EQ(listSizes(), c.listsKept ? 3u : 0u);
        // The trace is off: the row position is not written.
        EXPECT_EQ(think->thinkRowPos, 0);
    }
}

TEST_F(ThinkSearch, TheRateRollComparesTheDrawModulo100)
{
    // The first draw of the seed, modulo 100, fires exactly the rates above it.
    plat::randSeed(kSeed);
    // A row fires when the remainder is below its rate. If r were 37, rate 37 would fail and rate
    // 38 would fire.
    const int r = plat::randNext() % 100;
    for (int rate : {r, r + 1}) {
        think->comPtnList = {thinkRow(kThinkType, kHolds, {}, 4, 0, 0, rate)};
        // Seeds again so that the search's roll takes the very draw that r was computed from.
        plat::randSeed(kSeed);
        int pos = 0;
        EXPECT_EQ(think->getThinkCommand(kOwn, &pos), rate > r ? 4 : 0) << rate;
    }
}

TEST_F(ThinkSearch, AHouseWithoutRecordFindsNoRow)
{
    // The second row has think type 0, which a house without a record would match if its missing
    // type were read as 0. Both rows must be passed over, leaving pos at 2 with no draw.
    think->comPtnList = {thinkRow(kThinkType, kHolds, {}, 4), thinkRow(0, kHolds, {}, 4)};
    for (int bossNo : {0, 9, -1, 32767}) {
        plat::randSeed(kSeed);
        int pos = 0;
        EXPECT_EQ(think->getThinkCommand(bossNo, &pos), 0) << bossNo;
        EXPECT_EQ(pos, 2);
        EXPECT_EQ(testenv::drawsSince(kSeed), 0);
    }
    // A negative start reads from the first row.
    int pos = -4;
    // The start of -4 is taken as 0, so the first row fires and pos becomes 1, not -3.
    EXPECT_EQ(think->getThinkCommand(kOwn, &pos), 4);
    EXPECT_EQ(pos, 1);
}

TEST_F(ThinkSearch, RelationTestsReadTheRecordAsTheSearchStarted)
{
    // 29: allied with house 3; 30: not allied with house 2; a number outside
    // the houses has no relation.
    struct Case {
        int item, value;
        bool fires;
    };
    // 25 and 32767 name no house, so "allied" (29) fails for 25 and "not allied" (30) holds for
    // both.
    const Case cases[] = {{29, 3, true},   {29, 2, false}, {30, 2, true},    {30, 3, false},
                          {29, 25, false}, {30, 25, true}, {30, 32767, true}};
    for (const Case& c : cases) {
        // For these items the value field carries the number of the other house, not an amount to
        // compare with.
        think->comPtnList = {thinkRow(kThinkType, {1, 0, c.item, 0, c.value}, {}, 4)};
        int pos = 0;
        EXPECT_EQ(think->getThinkCommand(kOwn, &pos), c.fires ? 4 : 0) << c.item << " " << c.value;
        // The house list ends up empty whether or not the row fires, so the relation cannot be
        // read from the list after the search.
        EXPECT_TRUE(think->touryouList.empty());
    }
    // Item 18 toward a specific house: the own record's friendliness.
    for (auto [value, fires] : {std::pair{70, true}, std::pair{71, false}}) {
        think->comPtnList = {thinkRow(kThinkType, {2, 3, 18, 2, value}, {}, 4)};
        int pos = 0;
        EXPECT_EQ(think->getThinkCommand(kOwn, &pos), fires ? 4 : 0) << value;
    }
    think->comPtnList = {thinkRow(kThinkType, {2, 21, 18, 1, 0}, {}, 4)};
    int pos = 0;
    EXPECT_EQ(think->getThinkCommand(kOwn, &pos), 4);
}

TEST_F(ThinkSearch, RowsOfExtremeValuesReadNothingOutsideATable)
{
    // With the trace on, so the texts of codes outside the tables are taken too.
    testenv::DebugLogFolder log(*game, "think-extremes");
    // An optional lets the log be ended by hand before its text is read, while the log folder
    // stays in place.
    std::optional<LogWriter> writer(game.get());
    game->AIDspBossThinkInfo = 1;
    game->AIDspThinkPredictionRatio = 1;
    // Every field at the value; then rows of the house's type whose every
    // item, target and house meant is tried with the other fields at it.
    for (int v : {-32768, 0, 32767}) {
        SCOPED_TRACE(v);
        std::vector<ComPtnData> rows;
        std::int16_t fields[32] = {};
        // 26 fields of two bytes fill offsets 0 to 51, from the think type to the rate. The other
        // six stay 0 and only bring the array to the 64 bytes that memcpy takes.
        for (int i = 0; i < 26; ++i) fields[i] = static_cast<std::int16_t>(v);
        ComPtnData all{};
        std::memcpy(&all, fields, sizeof all);
        rows.push_back(all);
        for (int item = -1; item <= 44; ++item) {
            // The items run from 0 to 43. The two steps outside that range, -1 and 44, are
            // replaced by the extreme value itself.
            const int it = item < 0 || item > 43 ? v : item;
            for (auto [target, house] : {std::pair{1, v}, std::pair{2, v}, std::pair{2, 0}, std::pair{2, 3},
                                         std::pair{3, v}, std::pair{v, v}}) {
                const Cond c{target, house, it, v, v};
                rows.push_back(thinkRow(kThinkType, c, {c, c, c}, v, v, v, 100));
                // The major condition here is one that holds, so the search gets as far as the
                // filters, which an extreme major could prevent. Filter 2 takes an item 17 further
                // on, wrapping at 44: item 30 becomes 3. A negative extreme keeps its sign, so
                // -32768 gives -15.
                rows.push_back(
                    thinkRow(kThinkType, {1, 0, 9, 2, 1}, {c, {target, house, (it + 17) % 44, v, v}, c}, v, v, v, 100));
            }
        }
        think->comPtnList = rows;
        for (int bossNo : {1, 2, 3}) {
            int pos = 0;
            // Searches again from where the last one stopped until the rows run out, so a row that
            // fires does not hide those after it.
            while (pos < static_cast<int>(rows.size())) {
                const int before = pos;
                const int command = think->getThinkCommand(bossNo, &pos);
                // Commands outside 1 to 18, such as the extreme values, must come back as 0.
                ASSERT_GE(command, 0);
                ASSERT_LE(command, 18);
                // Also guards the loop: a search that did not move pos forward would repeat
                // forever.
                ASSERT_GT(pos, before);
            }
        }
    }
    // Destroys the log and clears the global pointer before the text is read.
    writer.reset();
    EXPECT_NE(log.text("★debugLog.txt").find("　　【項目】??:32767,【式記号】??:32767,【値】32767"_sj),
              std::string::npos);
}

TEST_F(ThinkSearch, TheTraceNamesEachStepAndTheRowThatFired)
{
    testenv::DebugLogFolder log(*game, "think-trace");
    game->AIDspBossThinkInfo = 1;
    // The first row stops at its major condition, and the second passes both its filters and
    // fires. Filter 1 names house 0, which stands for the searching house: the expected trace
    // shows it measured with bossNo = 1.
    think->comPtnList = {thinkRow(kThinkType, kFails, {}, 4),
                         thinkRow(kThinkType, {2, 2, 9, 2, 1}, {{2, 0, 1, 4, 0}, {3, 0, 2, 2, 1}}, 7, 0, 0, 100)};
    plat::randSeed(kSeed);
    int pos = 0;
    {
        // The inner block ends the log before its text is read below.
        const LogWriter writer(game.get());
        EXPECT_EQ(think->getThinkCommand(kOwn, &pos), 7);
    }
    // With the trace on, the position is written: 2, counted from 1 like the row numbers in the
    // trace.
    EXPECT_EQ(think->thinkRowPos, 2);
    // No trace line takes a draw: only the rate roll did.
    EXPECT_EQ(testenv::drawsSince(kSeed), 1);
    const std::string text = log.text("★debugLog.txt");
    // These are pieces of the trace, not whole lines. The last one stops before the drawn number,
    // so it does not depend on the seed.
    const char* lines[] = {
        "　≪大条件≫思考テーブル番号(1～)：   1/   2, 【対象】自勢棟梁"_sj,
        "　　【項目】09:威信,【式記号】02:以上( >= ),【値】101"_sj,
        "　　chk1stConditionFallUnderDat() = 50"_sj,
        "　≪大条件≫思考テーブル番号(1～)：   2/   2, 【対象】特定棟梁(棟梁番号=2)"_sj,
        "　　【取得したチェック用の値】50 ： 結果=成立"_sj,
        "　≪絞り込み１≫【対象】特定棟梁(棟梁番号=0)"_sj,
        "●●chk2ndConditionFallUnderDat(bossNo = 1, itemCode = 1)"_sj,
        "　　【優勢国数 = 2】"_sj,
        "　　chk2ndConditionFallUnderDat(bossNo, wcon.item) = 2"_sj,
        "　≪絞り込み２≫【対象】中立勢力"_sj,
        "　　【項目】02:過半数国数,【式記号】02:以上( >= ),【値】1"_sj,
        "　　chk3rdConditionFallUnderDat(bossNo, wcon.item) = 2"_sj,
        "　　【発生率 = 100%】乱数値 = "_sj,
    };
    std::size_t at = 0;
    for (const char* line : lines) {
        const std::size_t found = text.find(line, at);
        EXPECT_NE(found, std::string::npos) << line;
        // Each search starts at the previous match, so the pieces must appear in this order. A
        // missing piece leaves the start where it was, and the later ones are still checked.
        if (found != std::string::npos) at = found;
    }
}

} // namespace
