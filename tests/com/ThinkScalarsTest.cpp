// The scalar values of the think conditions: the major condition counts the
// whole map with the capital for its holder; the filters count the candidate
// provinces (or the whole map), the capital like any province.
#include <gtest/gtest.h>

#include <vector>

#include "SearchWorld.h"

namespace {

using namespace searchworld;

struct Case {
    int evaluator, bossNo, item;
    std::vector<int> list;
    int expected;
};

class ThinkScalars : public SearchWorld {
protected:
    // 1 major, 2 filter 1, 3 filters 2 and 3.
    int value(int evaluator, int bossNo, int item, const std::vector<int>& list)
    {
        think->countryList.clear();
        for (int no : list) think->countryList.push_back(game->getCountryData(no));
        switch (evaluator) {
        case 1:
            return think->chk1stConditionFallUnderDat(bossNo, item);
        case 2:
            return think->chk2ndConditionFallUnderDat(bossNo, item);
        default:
            return think->chk3rdConditionFallUnderDat(bossNo, item);
        }
    }
    void check(const std::vector<Case>& cases)
    {
        for (const Case& c : cases)
            EXPECT_EQ(value(c.evaluator, c.bossNo, c.item, c.list), c.expected)
                << "evaluator " << c.evaluator << " house " << c.bossNo << " item " << c.item << " list "
                << c.list.size();
    }
};

TEST_F(ThinkScalars, TheCapitalCountsForItsHolderOnlyInTheMajor)
{
    // The capital (3) is held by house 2; its shares are 5 and 5 of 10, so by
    // the ordinary rule it has no majority.
    const std::vector<Case> cases = {
        {1, 2, 1, {}, 2},
        {2, 2, 1, {}, 2},
        {3, 2, 1, {}, 2}, // dominant: the holder everywhere
        {1, 2, 2, {}, 2},
        {2, 2, 2, {}, 1},
        {3, 2, 2, {}, 1}, // majority: the holder only in the major
        {1, 1, 11, {}, 3},
        {2, 1, 11, {}, 4},
        {3, 1, 11, {}, 4}, // the capital's bands only in filters
        {1, 1, 6, {}, 1},
        {2, 2, 6, {}, 1},
        {3, 3, 6, {}, 1}, // fiefs
        // A filter measures the candidate provinces when there are any.
        {2, 1, 1, {4, 5}, 0},
        {3, 2, 2, {3, 4}, 1},
        {2, 1, 11, {3}, 1},
    };
    check(cases);
}

TEST_F(ThinkScalars, ForcedCapitalHolderCountsInTheMajorWhenAbove0)
{
    game->eventControlMode = 1;
    game->evControlYamashiroHold = 3;
    check({{1, 3, 1, {}, 2}, {1, 2, 1, {}, 1}, {1, 3, 2, {}, 2}, {2, 3, 1, {}, 1}, {3, 2, 1, {}, 2}});
    game->evControlYamashiroHold = 0;
    check({{1, 3, 1, {}, 1}, {1, 2, 1, {}, 2}});
}

TEST_F(ThinkScalars, PercentagesOfTheValidProvincesOrOfTheCandidates)
{
    // An unnamed province numbered 7, dominated by house 1, counts for the
    // house but not in the base of the whole map.
    std::vector<CountryData> list(countries->countryList().begin() + 1, countries->countryList().end());
    CountryData unnamed = country(7, "");
    unnamed.divideNum = 10;
    unnamed.bushidanSlot[0].bushidanNo = 10;
    unnamed.bushidanSlot[0].share = 10;
    list.push_back(unnamed);
    setCountries(list);
    countries->setYamashiroCountryNo(kCapital);
    check({
        {1, 1, 7, {}, 50},           // 3 of the 6 named provinces
        {2, 1, 7, {}, 50},           // filters without candidates: the same base
        {2, 1, 7, {1, 2, 4, 5}, 50}, // 2 of 4 candidates
        {3, 1, 7, {1, 4, 5}, 33},    // 1 of 3
        {3, 2, 8, {3, 4}, 50},       // majority: province 4 of 2 candidates
        {1, 2, 8, {}, 33},           // 3 and 4 of 6
        {2, 3, 7, {1, 2}, 0},        // none: 0
    });
}

TEST_F(ThinkScalars, StandingPrestigeArmiesAndUnmeasuredItems)
{
    TouryouData t = game->getTouryouData(1);
    t.courtEnemy = 1;
    game->setTouryouData(1, t);
    t = game->getTouryouData(2);
    t.recognised = 1;
    t.tempPrestige = 70; // 50 + 70, at most 100
    game->setTouryouData(2, t);
    check({
        {1, 1, 13, {}, 2},   {3, 1, 13, {}, 2},  {1, 2, 13, {}, 1},   {3, 3, 13, {}, 0},
        {2, 1, 13, {}, 0},   {2, 2, 13, {}, 0}, // filter 1 has no court standing
        {1, 2, 9, {}, 100},  {2, 3, 9, {}, 50},  {1, 2, 12, {}, 1},   {3, 1, 12, {}, 1},
        {1, 1, 14, {}, 0},   {2, 1, 14, {}, 0},  {3, 1, 14, {}, 0}, // never measured
        {2, 1, 41, {}, 0},   {3, 1, 41, {}, 0},                     // only in the major
        {1, 1, 0, {}, 0},    {1, 1, -5, {}, 0},  {1, 1, 44, {}, 0},   {2, 1, 32767, {}, 0},
        {1, 100, 1, {}, 0},  {1, 100, 6, {}, 0}, {1, 100, 9, {}, 0},  {1, 100, 12, {}, 0}, // the neutral forces
        {1, 100, 13, {}, 0}, {1, 100, 7, {}, 0}, {1, 100, 41, {}, 0}, {1, 9, 9, {}, 0},
        {2, 0, 1, {}, 0},    {3, -1, 12, {}, 0}, // no record
    });
}

} // namespace
