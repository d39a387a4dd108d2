// Where a condition stands decides how its item is evaluated: a new list or
// a narrowed one, an appended army list, cells that always fail, the pass of
// the major condition over every other house head. One row per case on the
// six-province world, with the candidate lists the row leaves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SearchWorld.h"
#include "com/ComPrediction.h"
#include "military/GStrategyRaise.h"
#include "platform/Random.h"
#include "strategy/GStrategyMain.h"
#include "support/RandomSteps.h"

namespace {

using namespace searchworld;

constexpr int kFired = 4; // the command of every case row

// Own prestige 50 at least 1: holds and lists nothing.
const Cond kPrestige{1, 0, 9, 2, 1};

struct Case {
    const char* name;
    Cond major;
    std::vector<Cond> filters;
    bool fires;
    std::vector<int> provinces, houses, armies;
    std::function<void(GGame&)> setUp = nullptr;
};

class ThinkBlockTable : public SearchWorld {
protected:
    void run(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            resetWorld();
            if (c.setUp) c.setUp(*game);
            ComPtnData row = thinkRow(kThinkType, c.major, {}, kFired);
            for (std::size_t i = 0; i < c.filters.size(); ++i) row.filter[i] = condition(c.filters[i]);
            think->comPtnList = {row};
            plat::randSeed(1);
            int pos = 0;
            EXPECT_EQ(think->getThinkCommand(kOwn, &pos), c.fires ? kFired : 0);
            EXPECT_EQ(provinces(), c.provinces);
            EXPECT_EQ(houseHeads(), c.houses);
            EXPECT_EQ(armies(), c.armies);
        }
    }
    // The state a case may change, as the world starts.
    void resetWorld()
    {
        for (int no = 1; no <= 3; ++no) {
            TouryouData t = game->getTouryouData(no);
            t.summonsTurns = 0;
            t.recognised = 0;
            t.courtEnemy = 0;
            game->setTouryouData(no, t);
        }
        chara->setCorpsList({army(2, 4, 2, 20, 60), army(1, 2, 4, 11, 80)});
        gameState.yamashiroHoldTouryou = 2;
    }
};

TEST_F(ThinkBlockTable, ProvinceListsNewAndNarrowed)
{
    run({
        // Major 17 lists own rate >= 50: 1 (100), 2 (60), 3 (50); filter 1's
        // item 3 narrows to own dominant provinces.
        {"narrowing", {1, 0, 17, 2, 50}, {{1, 0, 3, 0, 0}}, true, {1, 2}, {}, {}},
        {"new on an empty list", kPrestige, {{1, 0, 3, 0, 0}}, true, {1, 2}, {}, {}},
        {"major 3 without a province lists", {1, 0, 3, 0, 0}, {}, true, {1, 2}, {}, {}},
        // Item 15 in a filter only narrows: nothing to narrow fails.
        {"15 on an empty list", kPrestige, {{1, 0, 15, 0, 1}}, false, {}, {}, {}},
        {"15 in the major", {1, 0, 15, 0, 1}, {}, true, {3}, {}, {}},
        // Item 17 in a filter removes the provinces whose rate fails.
        {"17 narrowing", {1, 0, 3, 0, 0}, {{1, 0, 17, 2, 70}}, true, {1}, {}, {}},
        {"17 new in a filter", kPrestige, {{1, 0, 17, 2, 70}}, true, {1}, {}, {}},
    });
}

TEST_F(ThinkBlockTable, ArmyListsAppendedOrNew)
{
    run({
        // Item 16 always starts a new army list.
        {"16 always new", {1, 0, 19, 0, 0}, {{1, 0, 16, 2, 50}}, true, {}, {}, {2}},
        // Items 19 and 22 in filters append to a non-empty list.
        {"19 appending", {1, 0, 16, 2, 50}, {{1, 0, 19, 0, 0}}, true, {}, {}, {2, 1}},
        {"22 appending", {1, 0, 16, 2, 50}, {{1, 0, 22, 0, 2}}, true, {}, {}, {2, 1}},
        {"19 holds with the list it had", {1, 0, 16, 2, 50}, {{1, 0, 19, 0, 6}}, true, {}, {}, {2}},
        {"19 on an empty list", kPrestige, {{1, 0, 19, 0, 6}}, false, {}, {}, {}},
    });
}

TEST_F(ThinkBlockTable, CellsThatFailAndProvinceTests)
{
    run({
        {"3 in filter 1 specific", kPrestige, {{2, 2, 3, 0, 0}}, false, {}, {}, {}},
        {"4 in filter 1 specific", kPrestige, {{2, 3, 4, 0, 5}}, false, {}, {}, {}},
        {"5 in filter 1 specific", kPrestige, {{2, 1, 5, 0, 1}}, false, {}, {}, {}},
        {"3 in filter 2 own", kPrestige, {{0}, {1, 0, 3, 0, 0}}, false, {}, {}, {}},
        {"4 in filter 3 specific", kPrestige, {{0}, {0}, {2, 2, 4, 0, 0}}, false, {}, {}, {}},
        {"5 in filter 2 neutral", kPrestige, {{0}, {3, 0, 5, 0, 0}}, false, {}, {}, {}},
        {"3 in filter 1 any measures own", kPrestige, {{2, 0, 3, 3, 0}}, true, {}, {}, {}},
        // Province tests of the major condition.
        {"fief of province 1", {1, 0, 5, 0, 1}, {}, true, {}, {}, {}},
        {"no province 9", {1, 0, 3, 0, 9}, {}, false, {}, {}, {}},
        {"capital majority for its holder", {2, 2, 4, 0, kCapital}, {}, true, {}, {}, {}},
        {"23: province 4 is not own", {1, 0, 23, 0, 4}, {}, true, {}, {}, {}},
        {"23: province 1 is own", {1, 0, 23, 0, 1}, {}, false, {}, {}, {}},
        {"23: no province", {1, 0, 23, 0, 0}, {}, false, {}, {}, {}},
        {"23: no province 9", {1, 0, 23, 0, 9}, {}, false, {}, {}, {}},
        {"23: the capital held by own",
         {1, 0, 23, 0, kCapital},
         {},
         false,
         {},
         {},
         {},
         [](GGame&) { gameState.yamashiroHoldTouryou = kOwn; }},
        {"23 in the major specific", {2, 2, 23, 0, 4}, {}, false, {}, {}, {}},
    });
}

TEST_F(ThinkBlockTable, HouseHeadListsAndRelations)
{
    run({
        // 29 and 30 with a house number test the relation and list nobody.
        {"29 allied with 3, 30 not with 2", {1, 0, 29, 0, 3}, {{1, 0, 30, 0, 2}}, true, {}, {}, {}},
        {"29 not allied with 2", {1, 0, 29, 0, 2}, {}, false, {}, {}, {}},
        {"29 lists allies", {1, 0, 29, 0, 0}, {}, true, {}, {3}, {}},
        // Item 18 in filters 2 and 3.
        {"18 filter 2 own lists", kPrestige, {{0}, {1, 0, 18, 2, 50}}, true, {}, {3}, {}},
        {"18 filter 3 own compares 0", kPrestige, {{0}, {0}, {1, 0, 18, 1, 0}}, true, {}, {}, {}},
        {"18 filter 3 own: friendliness unread", kPrestige, {{0}, {0}, {1, 0, 18, 2, 50}}, false, {}, {}, {}},
        {"18 filter 2 any starts anew", {1, 0, 29, 0, 0}, {{0}, {2, 0, 18, 3, 40}}, true, {}, {2}, {}},
        {"18 filter 3 any narrows", {1, 0, 29, 0, 0}, {{0}, {0}, {2, 0, 18, 3, 40}}, false, {}, {}, {}},
        {"18 filter 2 specific lists for the house meant", kPrestige, {{0}, {2, 3, 18, 4, -1}}, true, {}, {1, 2}, {}},
    });
}

TEST_F(ThinkBlockTable, TheMajorConditionForAnyHouseHead)
{
    run({
        {"houses with a dominant province", {2, 0, 1, 2, 1}, {}, true, {}, {2, 3}, {}},
        {"houses with two", {2, 0, 1, 2, 2}, {}, true, {}, {2}, {}},
        {"the flag of a summons",
         {2, 0, 25, 0, 0},
         {},
         true,
         {},
         {},
         {},
         [](GGame& g) {
             TouryouData t = g.getTouryouData(3);
             t.summonsTurns = 5;
             g.setTouryouData(3, t);
         }},
        {"nobody under a summons", {2, 0, 25, 0, 0}, {}, false, {}, {}, {}},
        // 17 appends per house: provinces where 2, then 3, has no share.
        {"17 keeps duplicates", {2, 0, 17, 3, 0}, {}, true, {1, 5, 6, 1, 2, 3, 4, 6}, {}, {}},
        // 20 rebuilds per house: house 3, the last, finds none.
        {"20 holds with an empty list",
         {2, 0, 20, 0, 0},
         {},
         true,
         {},
         {},
         {},
         [](GGame& g) {
             CorpsData c = g.getCorpsDataByIndex(1);
             c.lastCaptureLoser = 2;
             g.setCorpsDataByIndex(1, c);
         }},
        {"20 without captures", {2, 0, 20, 0, 0}, {}, false, {}, {}, {}},
        {"18 decides alone", {2, 0, 18, 2, 50}, {}, true, {}, {3}, {}},
        {"23 does nothing", {2, 0, 23, 0, 4}, {}, false, {}, {}, {}},
        {"3 with the holder of province 5", {2, 0, 3, 0, 5}, {}, true, {}, {3}, {}},
    });
}

// The candidate ratio: the raise object predicts the call-ups; bands 10 and
// 11 of house 1 answer with shares of their own.
class ThinkCandidateRatio : public ThinkBlockTable {
protected:
    ThinkCandidateRatio() : main(std::make_unique<GStrategyMain>(game.get()))
    {
        main->strategyRaise = new GStrategyRaise(game.get());
        game->strategyMain = main.get();
        for (int no : {10, 11}) {
            BushidanData b = game->getBushidanData(no);
            b.initShare = static_cast<std::int16_t>(no == 10 ? 4 : 6);
            b.goodwill[kOwn - 1] = 60;
            game->setBushidanData(no, b);
        }
    }
    ~ThinkCandidateRatio() override { game->strategyMain = nullptr; }

    // Runs one row from a seed: its result, the generator's state after it.
    int search(const ComPtnData& row, std::uint32_t& state)
    {
        think->comPtnList = {row};
        plat::randSeed(kSeed);
        int pos = 0;
        const int result = think->getThinkCommand(kOwn, &pos);
        state = plat::randState();
        return result;
    }

    static constexpr std::uint32_t kSeed = 777;
    std::unique_ptr<GStrategyMain> main;
};

TEST_F(ThinkCandidateRatio, FilterOneAnySortsTheCandidatesAndComparesTheRatio)
{
    for (int param1 : {0, -1, -2, -3}) {
        SCOPED_TRACE(param1);
        // What the ratio must be: the provinces the major condition lists (1
        // and 2) in the order of the exchange sort, the predictions and ideals
        // of the best of them, then the rate roll.
        plat::randSeed(kSeed);
        std::vector<CountryData> list = {game->getCountryData(1), game->getCountryData(2)};
        sortByPrediction(kOwn, list);
        const int take = predictionTakeCount(2, param1);
        int predicted = 0, ideal = 0;
        for (int k = 0; k < take; ++k) {
            predicted += game->calcCallUp(kOwn, list[k]);
            ideal += game->calcCallUpIdeal(kOwn, list[k]);
        }
        const int ratio = ideal > 0 ? predicted * 100 / ideal : 0;
        if (take > 0) {
            EXPECT_GT(ratio, 0);
        }
        plat::randNext();
        const std::uint32_t expectedState = plat::randState();

        for (int delta : {0, 1}) {
            ComPtnData row = thinkRow(kThinkType, {1, 0, 3, 0, 0}, {{2, 0, 24, 1, ratio + delta}}, kFired, param1);
            std::uint32_t state = 0;
            EXPECT_EQ(search(row, state), delta == 0 ? kFired : 0);
            const std::vector<int> order = {list[0].countryNo, list[1].countryNo};
            EXPECT_EQ(provinces(), order);
            if (delta == 0) {
                EXPECT_EQ(state, expectedState);
            }
        }
    }
}

TEST_F(ThinkCandidateRatio, NoCandidatesNoPrediction)
{
    struct Case {
        const char* name;
        Cond major;
        std::vector<Cond> filters;
        bool fires;
    };
    const Case cases[] = {
        {"filter 1 any on an empty list", kPrestige, {{2, 0, 24, 2, 0}}, false},
        {"the any pass: 24 without candidates", {2, 0, 24, 2, 0}, {}, false},
        {"the any pass: 41 sums no province", {2, 0, 41, 1, 0}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComPtnData row = thinkRow(kThinkType, c.major, {}, kFired);
        for (std::size_t i = 0; i < c.filters.size(); ++i) row.filter[i] = condition(c.filters[i]);
        std::uint32_t state = 0;
        EXPECT_EQ(search(row, state), c.fires ? kFired : 0);
        // Only a row that holds rolls its rate.
        EXPECT_EQ(testenv::drawsBetween(kSeed, state), c.fires ? 1 : 0);
    }
}

} // namespace
