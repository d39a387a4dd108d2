// The army table: removal with renumbered targets, operations outside the
// table, and the re-evaluation of armies aimed at provinces.
#include <vector>

#include "WorldFixture.h"

// Armies are removed by number, counted from 1, but read by index from 0. Removing 2 moves the
// later ones down: the army that aimed at 2 loses its target, and the one that aimed at 3 now aims
// at 2, still the same army.
TEST_F(World, RemoveCorpsRenumbersTargetsInAFiveArmyCase)
{
    chara.addCorps(makeCorps(1));
    chara.addCorps(makeCorps(2));
    chara.addCorps(makeCorps(3));
    chara.addCorps(makeCorps(4, kTargetCorps, 2));
    chara.addCorps(makeCorps(5, kTargetCorpsBySea, 3));
    chara.removeCorps(2);
    ASSERT_EQ(+chara.getCorpsNum(), 4);
    EXPECT_EQ(+chara.getCorpsDataByIndex(1).ownerTouryou, 3);
    const CorpsData former4 = chara.getCorpsDataByIndex(2);
    EXPECT_EQ(+former4.ownerTouryou, 4);
    EXPECT_EQ(+former4.targetLost, 1);
    const CorpsData former5 = chara.getCorpsDataByIndex(3);
    EXPECT_EQ(+former5.targetCorpsNo, 2);
    EXPECT_EQ(+former5.targetLost, 0);
}

TEST_F(World, RemoveCorpsTouchesOnlyArmyTargetsAndMarksNoTarget)
{
    chara.addCorps(makeCorps(1, kTargetCountry, 0, 5)); // province target, number field ignored
    chara.addCorps(makeCorps(1, kTargetCorpsShortest, 0));
    chara.addCorps(makeCorps(1, kTargetCapitalDefence, 3));
    chara.addCorps(makeCorps(1, kTargetCorps, 1));
    CorpsData a = chara.getCorpsDataByIndex(0);
    a.targetCorpsNo = 4;
    chara.setCorpsDataByIndex(0, a);
    chara.removeCorps(1);
    ASSERT_EQ(+chara.getCorpsNum(), 3);
    EXPECT_EQ(+chara.getCorpsDataByIndex(0).targetLost, 1); // target 0 or below
    // This 3 is above the removed number but stays 3: for a capital defence target the field isn't
    // treated as an army number.
    EXPECT_EQ(+chara.getCorpsDataByIndex(1).targetCorpsNo, 3);
    EXPECT_EQ(+chara.getCorpsDataByIndex(1).targetLost, 0);
    EXPECT_EQ(+chara.getCorpsDataByIndex(2).targetLost, 1);
}

// With one army in the table, numbers 0 and 2 and indexes 1 and -1 lie just outside it. The army
// aims at number 1, and its clear mark shows that refused removals don't touch targets either.
TEST_F(World, ArmyOperationsOutsideTheTableDoNothing)
{
    chara.addCorps(makeCorps(1, kTargetCorps, 1));
    chara.removeCorps(0);
    chara.removeCorps(2);
    chara.setCorpsDataByIndex(1, makeCorps(9));
    chara.setCorpsDataByIndex(-1, makeCorps(9));
    chara.setCorpsCountryNo(1, 7);
    ASSERT_EQ(+chara.getCorpsNum(), 1);
    EXPECT_EQ(+chara.getCorpsDataByIndex(0).targetLost, 0);
    EXPECT_EQ(+chara.getCorpsDataByIndex(1).ownerTouryou, 0);
    EXPECT_EQ(+chara.getCorpsDataByIndex(-1).ownerTouryou, 0);
    chara.setCorpsCountryNo(0, 7);
    EXPECT_EQ(+chara.getCorpsDataByIndex(0).countryNo, 7);
    EXPECT_EQ(chara.getCorpsList().size(), 1u);
}

TEST_F(World, ArmyCountsOfAHouse)
{
    CorpsData moved = makeCorps(2);
    moved.moved = 1;
    CorpsData nowhere = makeCorps(2);
    nowhere.countryNo = 0;
    chara.setCorpsList({makeCorps(2), moved, nowhere, makeCorps(3)});
    // The moved army counts here and the one in province 0 does not. With true the moved one drops
    // out as well, which leaves 1.
    EXPECT_EQ(+chara.getTouryouCorpsNum(2, false), 2);
    EXPECT_EQ(+chara.getTouryouCorpsNum(2, true), 1);
}

// Houses 1..5; armies of house 1 aimed at province 10.
class TargetLost : public World {
protected:
    TargetLost()
    {
        setHouses({makeHouse(1), makeHouse(2), makeHouse(3), makeHouse(4), makeHouse(5)});
        chara.addCorps(makeCorps(1, kTargetCountry, 0, 10));
    }
    // Puts the given bands into province 10, numbered from 1 in the order given. The house with
    // the most shares dominates even with 5 of 20, so {2, 5} alone makes it house 2's.
    void province(std::initializer_list<std::pair<int, int>> supportShares)
    {
        std::vector<BushidanData> bands;
        CountryData c = makeCountry(10, 20);
        int i = 0;
        for (auto [support, share] : supportShares) {
            bands.push_back(makeBand(i + 1, support, share, 10));
            c.bushidanSlot[i].bushidanNo = static_cast<std::int16_t>(i + 1);
            c.bushidanSlot[i].share = static_cast<std::int16_t>(share);
            ++i;
        }
        setBands(bands);
        setCountries({c, makeCountry(11, 4)});
    }
    // Says whether the table is empty after the check, so it fits tests with a single army. Once
    // it has returned true that army is gone, and another must be added before asking again, or
    // the answer is true whatever the rules do.
    bool disbanded()
    {
        gameState.lostCorpsList.clear();
        chara.chkTargetLostCorps();
        return chara.getCorpsNum() == 0;
    }
};

TEST_F(TargetLost, NobodyDominatesOrNoSuchProvince)
{
    province({{0, 5}});
    EXPECT_TRUE(disbanded());
    ASSERT_EQ(gameState.lostCorpsList.size(), 1u);
    EXPECT_EQ(+gameState.lostCorpsList[0].targetCountryNo, 10);

    chara.addCorps(makeCorps(1, kTargetCountryShortest, 0, 33));
    EXPECT_TRUE(disbanded());
}

TEST_F(TargetLost, OwnProvinceStaysWhileAHostileBandRemains)
{
    province({{1, 5}, {2, 1}});
    EXPECT_FALSE(disbanded());
    EXPECT_TRUE(gameState.lostCorpsList.empty());

    chara.setTouryouAlly(2, 1); // the other band's house is an ally now
    EXPECT_TRUE(disbanded());
}

TEST_F(TargetLost, OwnProvinceWithVassalAndVassalOfAnAlly)
{
    province({{1, 5}, {2, 1}, {3, 1}});
    chara.setTouryouVassal(1, 2); // 2 serves 1
    EXPECT_FALSE(disbanded());    // 3 is still hostile
    chara.setTouryouAlly(4, 1);
    chara.setTouryouVassal(4, 3); // 3 serves 1's ally 4
    EXPECT_TRUE(disbanded());

    // The ally must be alive for its vassal to count as a friend.
    chara.addCorps(makeCorps(1, kTargetCountry, 0, 10));
    TouryouData four = chara.getTouryouData(4);
    // With ally 4 out, house 3 is hostile again, and one hostile band is enough to keep the army.
    four.status = 2;
    chara.setTouryouData(4, four);
    EXPECT_FALSE(disbanded());
}

// The same army is asked about three times, as it survives the first two answers. Serving the
// province's lord keeps the target; being lord or ally of that house ends it.
TEST_F(TargetLost, ProvinceOfAnotherHouse)
{
    province({{2, 5}});
    EXPECT_FALSE(disbanded());    // a stranger's province
    chara.setTouryouVassal(2, 1); // 1 serves 2: the province of its lord
    EXPECT_FALSE(disbanded());
    chara.setTouryouVassal(1, 2); // 2 serves 1: its vassal's province
    EXPECT_TRUE(disbanded());
    chara.addCorps(makeCorps(1, kTargetCountry, 0, 10));
    chara.setTouryouAlly(1, 2);
    EXPECT_TRUE(disbanded());
}

TEST_F(TargetLost, CapitalUsesItsHolderAndOtherTargetsAreLeft)
{
    province({{2, 5}});
    countries.setYamashiroCountryNo(10);
    // The holder overrides the shares. House 2 leads by shares, and as a stranger's province this
    // would have stayed a target.
    gameState.yamashiroHoldTouryou = 0;
    chara.addCorps(makeCorps(1, kTargetCorps, 1));
    chara.addCorps(makeCorps(0, kTargetCountry, 0, 10));
    chara.addCorps(makeCorps(1, kTargetCapitalDefence, 0, 10));
    chara.chkTargetLostCorps();
    // Three armies were added to the constructor's one. Those aimed at an army, owned by house 0
    // or sent to defend the capital are not disbanded.
    ASSERT_EQ(+chara.getCorpsNum(), 3); // the province army went: the capital has no holder
    EXPECT_EQ(+chara.getCorpsDataByIndex(0).targetType, kTargetCorps);
    EXPECT_EQ(+chara.getCorpsDataByIndex(0).targetCorpsNo, 1); // its target was army 1: kept, but lost
    EXPECT_EQ(+chara.getCorpsDataByIndex(0).targetLost, 1);
}
