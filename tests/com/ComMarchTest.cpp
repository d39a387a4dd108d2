// A computer army's march step on a world of seven provinces: where it goes,
// the armies that draw it into battle, the battle fought at once or left to
// the player, and the provinces it takes or fails to take.
//
//   1 (capital, held by 2) - 2 - 3 - 4
//                            |   |
//                            5 - 6 - 7 (sea)
//
//   province  bands (shares of 10)
//   1         21:h2 10
//   2         11:h1 10 (wholly house 1's)
//   3         22:h2 10
//   4         23:h2 10
//   5         12:h1 5, 24:h2 5
//   6         25:h2 10
//
// Houses: 1 marches; 2 holds most; 3 is 1's ally; 4 is 1's lord; 5 is the
// player; 6 is 1's vassal; 7 has no ties.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GGame.h"
#include "com/GStrategyComThink.h"
#include "data/AccessorFixture.h"
#include "data/DataText.h"
#include "data/GameState.h"
#include "military/BattleSettlement.h"
#include "military/GStrategyBattleMain.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"
#include "strategy/GStrategyMain.h"
#include "support/RandomSteps.h"
#include "ui/GMessageBox.h"

namespace {

// House numbers are 1-based. army() turns them into band numbers: house h leads with bands 100 +
// (h - 1) * 5 to that plus 4, so house 2 has 105 to 109. Renumbering a house moves its generals
// too.
constexpr int kOwn = 1, kEnemy = 2, kAlly = 3, kLord = 4, kPlayer = 5, kVassal = 6, kLoner = 7;
constexpr int kCapital = 1, kOwnLand = 2, kSea = 7;

// Builds the world anew for each test, since gtest constructs a fresh fixture every time. Loops
// inside one test share that world, so they must put back whatever a case changes before the next
// one runs.
class ComMarch : public RootWorld {
protected:
    ComMarch()
    {
        std::vector<BushidanData> bands;
        // Writes one band with its current and initial share equal. The share must agree with the
        // slot() call that places the band in a province below, because both records carry the
        // number.
        auto add = [&](int no, int house, const char* given, int share) {
            BushidanData b = band(no, "姓"_sj, given, house);
            b.share = b.initShare = static_cast<std::int16_t>(share);
            for (auto& g : b.goodwill) g = 100; // loyal: nobody changes side
            b.leadership = 3;
            bands.push_back(b);
        };
        // The heads come first, numbered house * 10, which is the number house(h, h * 10) passes
        // on below. Their share is 0 and no province slot names them, so a capture in these tests
        // beats other bands.
        add(10, kOwn, "一"_sj, 0);
        add(20, kEnemy, "二"_sj, 0);
        add(30, kAlly, "三"_sj, 0);
        add(40, kLord, "四"_sj, 0);
        add(50, kPlayer, "五"_sj, 0);
        add(60, kVassal, "六"_sj, 0);
        add(70, kLoner, "七"_sj, 0);
        add(11, kOwn, "乙"_sj, 10);
        add(12, kOwn, "戊"_sj, 5);
        // Bands 21 to 25 each fill a province with 10 shares, apart from 24, which gets 5 because
        // band 12 holds the other half of province 5.
        for (int no = 21; no <= 25; ++no) add(no, kEnemy, "敵"_sj, no == 24 ? 5 : 10);
        // Integer division hands out the generals in fives: 100 to 104 give house 1, 105 to 109
        // house 2, 130 to 134 house 7. army() relies on exactly this layout.
        for (int no = 100; no < 140; ++no) add(no, 1 + (no - 100) / 5, "兵"_sj, 0); // five generals a house
        startBands = bands;
        setBands(bands);
        std::vector<TouryouData> houses;
        for (int h = 1; h <= 7; ++h) houses.push_back(house(h, h * 10));
        setHouses(houses);
        game->setTouryouAlly(kOwn, kAlly);
        // The lord is the first argument and the vassal the second: house 4 over house 1 here,
        // then house 1 over house 6.
        game->setTouryouVassal(kLord, kOwn);
        game->setTouryouVassal(kOwn, kVassal);

        const char* names[] = {"甲"_sj, "乙"_sj, "丙"_sj, "丁"_sj, "戊"_sj, "己"_sj, "庚"_sj};
        // Row n - 1 lists the neighbours of province n. Each link has to be entered in both rows:
        // 2 names 5, and 5 names 2.
        const std::vector<std::vector<int>> next = {{2}, {1, 3, 5}, {2, 4, 6}, {3}, {2, 6}, {3, 5, 7}, {6}};
        std::vector<CountryData> list;
        for (int no = 1; no <= 7; ++no) {
            CountryData c = country(no, names[no - 1]);
            c.divideNum = 10;
            for (std::size_t k = 0; k < next[no - 1].size(); ++k)
                c.neighbor[k].countryNo = static_cast<std::int16_t>(next[no - 1][k]);
            list.push_back(c);
        }
        list[kSea - 1].seaArea = 1;
        // Fills slot i of a province. With divideNum 10 the slots of a province add up to 10, as
        // in province 5 with band 12 at 5 and band 24 at 5.
        auto slot = [&](int no, int i, int bandNo, int share) {
            list[no - 1].bushidanSlot[i].bushidanNo = static_cast<std::int16_t>(bandNo);
            list[no - 1].bushidanSlot[i].share = static_cast<std::int16_t>(share);
        };
        slot(1, 0, 21, 10);
        slot(2, 0, 11, 10);
        slot(3, 0, 22, 10);
        slot(4, 0, 23, 10);
        slot(5, 0, 12, 5);
        slot(5, 1, 24, 5);
        slot(6, 0, 25, 10);
        startCountries = list;
        setCountries(list);
        countries->setYamashiroCountryNo(kCapital);
        // The holder of the capital is a field of its own, apart from band 21 in the province's
        // slot. A test can therefore change one without the other.
        gameState.yamashiroHoldTouryou = kEnemy;
        gameState.playerBossNo = kPlayer;

        game->strategyMain = new GStrategyMain(game.get());
        // The battle object hangs off strategyMain, which is where battle() reaches for it when a
        // march ends in a fight.
        game->strategyMain->strategyBattle = new GStrategyBattleMain(game.get());
        think = std::make_unique<GStrategyComThink>(game.get());
        // The message box is static and outlives a fixture, so a box left open elsewhere would
        // break the checks that none is open. The fixed seed makes each test's draws repeatable.
        GMessageBox::close();
        plat::randSeed(1);
    }
    ~ComMarch() override
    {
        think.reset();
        GMessageBox::close();
    }

    GStrategyBattleMain& battle() { return *game->strategyMain->strategyBattle; }

    // An army of `owner` standing in `standing`: its five generals, each
    // leading a unit of one band, called up with `troops` troops each.
    static CorpsData army(int owner, int standing, int type, int target, int troops = 4000)
    {
        auto c = zeroRecord<CorpsData>();
        c.ownerTouryou = owner;
        c.countryNo = standing;
        c.targetType = type;
        // The three province types store the target as a province number; anything else stores it
        // as an army number. That includes the invalid types 0 and 7: army(kOwn, kOwnLand, 7, 4)
        // has 4 in targetCorpsNo.
        if (type == kTargetCountry || type == kTargetCountryShortest || type == kTargetCapitalDefence)
            c.targetCountryNo = target;
        else
            c.targetCorpsNo = target;
        const int first = 100 + (owner - 1) * 5;
        c.commander = first;
        c.commanderSlot.bushidanNo = first;
        for (int u = 0; u < 5; ++u) {
            const int no = first + u;
            // Unit numbers in the call-up entry start at 1 while c.unit is indexed from 0, so
            // entry u names unit u + 1. The troop count is narrowed to 16 bits here and must stay
            // at or below 32767; the largest used is 20000.
            c.callUp[u] = {static_cast<std::int16_t>(no), static_cast<std::int16_t>(u + 1),
                           static_cast<std::int16_t>(troops), static_cast<std::int16_t>(standing), 80};
            UnitData& unit = c.unit[u];
            unit.inUse = 1;
            unit.commander = no;
            UnitBushidanData& s = unit.bandSlot[0];
            s.bushidanNo = no;
            s.unitNo = u + 1;
            // All three troop counts start equal, as do the three morale values, so the army looks
            // as if it has lost nothing yet. Five units of 4000 make 20000 men, and five of 20000
            // make 100000.
            s.orgTroops = s.troops = s.turnTroops = troops;
            s.baseMorale = s.morale = s.turnMorale = 80;
        }
        c.callUpCount = 5;
        return c;
    }
    // Replaces the whole table. An army's number is its position counted from 1, so the order of
    // this list decides what targetCorpsNo and armyNo refer to.
    void armies(std::vector<CorpsData> list) { chara->setCorpsList(std::move(list)); }
    // Returns a copy. Changing it leaves the table alone, and a copy taken before a march does not
    // show what the march did.
    CorpsData corps(int no) { return game->getCorpsDataByIndex(no - 1); }
    // Marches the army for its own house, with the record as it stands in the table. The number
    // must be a valid one, since corps() subtracts 1 to index; the case with army number 0
    // therefore calls procCorpsMarch directly.
    int march(int corpsNo) { return think->procCorpsMarch(corps(corpsNo).ownerTouryou, corpsNo, corps(corpsNo)); }
    static std::vector<std::string> box()
    {
        return {GMessageBox::lines[0], GMessageBox::lines[1], GMessageBox::lines[2]};
    }

    // The bands and provinces as they began (a capture changes them).
    void setUpCountryBands()
    {
        // Restores bands and provinces together, because a share is recorded in both. Houses, the
        // capital's holder and the battle record are not restored, so a test that repeats cases
        // has to reset those itself.
        setBands(startBands);
        setCountries(startCountries);
    }

    std::unique_ptr<GStrategyComThink> think;
    std::vector<BushidanData> startBands;
    std::vector<CountryData> startCountries;
};

TEST_F(ComMarch, ResultsThatNeitherMoveNorFight)
{
    struct Case {
        const char* what;
        CorpsData a;
        int corpsNo;
        int result;
    };
    // This army returns 0, the same value as a completed march. Only the unchanged province, the
    // clear moved flag and moveDestNo at 0 tell the two apart.
    CorpsData defence = army(kOwn, kOwnLand, kTargetCapitalDefence, kCapital);
    CorpsData atSea = army(kOwn, kSea, kTargetCorpsBySea, 2);
    CorpsData badType = army(kOwn, kOwnLand, 7, 4), noType = army(kOwn, kOwnLand, 0, 4);
    // The table below has three records. Number 0 names no army, 9 lies past the end, and 3 finds
    // a record that is all zero and so has no owner.
    CorpsData noTarget = army(kOwn, kOwnLand, kTargetCorps, 0), pastTable = army(kOwn, kOwnLand, kTargetCorps, 9);
    CorpsData deadTarget = army(kOwn, kOwnLand, kTargetCorps, 3);
    CorpsData nowhere = army(kOwn, 99, kTargetCountry, 4), noGoal = army(kOwn, kOwnLand, kTargetCountry, 99);
    const Case cases[] = {
        {"army number 0", army(kOwn, kOwnLand, kTargetCountry, 4), 0, -1},
        {"a defence army stays", defence, 1, 0},
        {"a sea army already at sea", atSea, 1, -2},
        {"target type 7", badType, 1, -1},
        {"target type 0", noType, 1, -1},
        {"no target army", noTarget, 1, -1},
        {"a target army past the table", pastTable, 1, -1},
        {"a target army that is gone", deadTarget, 1, -1},
        {"standing in no province", nowhere, 1, -1},
        {"a goal that is no province", noGoal, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Army 2 exists in all cases, so the sea army aimed at it gets -2 for standing at sea and
        // not for want of a target.
        armies({c.a, army(kEnemy, 4, kTargetCountry, 2), zeroRecord<CorpsData>()});
        const std::uint32_t seed = plat::randState();
        // think is shared by the cases, so a destination left by an earlier one would hide a march
        // that forgot to set its own.
        think->moveDestNo = 0;
        EXPECT_EQ(think->procCorpsMarch(kOwn, c.corpsNo, c.a), c.result);
        EXPECT_EQ(think->moveDestNo, 0);
        EXPECT_EQ(int(corps(1).countryNo), int(c.a.countryNo));
        EXPECT_EQ(+corps(1).moved, 0);
        // Comparing generator states shows that a refusal consumes no random number, which would
        // shift the results of everything drawn after it.
        EXPECT_EQ(testenv::drawsSince(seed), 0);
        EXPECT_FALSE(GMessageBox::isOpen());
    }
}

TEST_F(ComMarch, NowhereToGoSpendsTheTurnWithoutMoving)
{
    // 4's only neighbour holds the ally's army: no free way, no threat.
    armies({army(kOwn, 4, kTargetCountry, kCapital), army(kAlly, 3, kTargetCountry, 6)});
    // From 4 the only way to the capital is 3, 2, 1, and the ally's army blocks the first step. An
    // ally is no opponent either, so the result is a plain 0 and no battle.
    EXPECT_EQ(march(1), 0);
    EXPECT_EQ(think->moveDestNo, 0);
    EXPECT_EQ(int(corps(1).countryNo), 4);
    EXPECT_FALSE(GMessageBox::isOpen());
}

TEST_F(ComMarch, TakingAProvince)
{
    struct Case {
        const char* what;
        int from, goal;
        int dest;
        std::vector<std::string> lines;
        bool disbanded, captured;
    };
    // From 2 toward 4 the step goes to 3, one step short of the goal, and not to 1 or 5, which are
    // both three steps from it. An army already standing in its goal takes it where it is. The
    // third line of the box is filled when the goal itself was reached, which is also when the
    // army disbands.
    const Case cases[] = {
        {"the neighbour nearest the goal, taken",
         kOwnLand,
         4,
         3,
         {"姓一は、"_sj, "丙を平定しました。"_sj, ""},
         false,
         true},
        {"the goal itself, then disbanded",
         3,
         3,
         3,
         {"姓一は、"_sj, "目標の丙を平定し、"_sj, "軍を解散しました。"_sj},
         true,
         true},
        {"wholly the house's: no capture",
         kCapital,
         3,
         kOwnLand,
         {"姓一は、"_sj, "乙を平定しました。"_sj, ""},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The marching army is number 2, so confusing its number with its index would show. The
        // enemy in 7 touches only 6 and threatens none of these marches. 20000 troops a unit are
        // meant to carry the capture.
        armies({army(kEnemy, kSea, kTargetCountry, 5), army(kOwn, c.from, kTargetCountry, c.goal, 20000)});
        gameState.lostBushidanList.clear();
        think->msgPending = think->btlFlag = 0;
        const std::uint32_t seed = plat::randState();
        EXPECT_EQ(march(2), 0);
        EXPECT_EQ(think->moveDestNo, c.dest);
        EXPECT_EQ(box(), c.lines);
        // The box is waited on also without a capture: else it stays open.
        EXPECT_EQ(+think->msgPending, 1);
        EXPECT_EQ(+think->btlFlag, 0);
        if (c.disbanded) {
            // Only the enemy's army is left, two less one. Reading corps(2) here would index past
            // the table, which is why the position is checked in the other branch alone.
            EXPECT_EQ(game->getCorpsNum(), 1);
        } else {
            ASSERT_EQ(game->getCorpsNum(), 2);
            EXPECT_EQ(int(corps(2).countryNo), c.dest);
            EXPECT_EQ(+corps(2).moved, 1);
        }
        if (c.captured) {
            // Band 22 sits in province 3, the destination of both capturing cases, so one band
            // number serves for both.
            EXPECT_EQ(+game->getBushidanData(22).latent, 1) << "the beaten band hides";
        } else {
            EXPECT_EQ(testenv::drawsSince(seed), 0) << "no capture, no draw";
        }
        GMessageBox::close();
        // The next case may take province 3 again and needs band 22 back in its seat and no longer
        // hidden.
        setUpCountryBands();
    }
}

TEST_F(ComMarch, AFailedCaptureDisbandsTheArmy)
{
    // Both goals make the army step from 2 to 3 and fail there. Aimed at 4 the house loses 10
    // prestige; aimed at 3 itself it loses none.
    for (int goal : {4, 3}) {
        SCOPED_TRACE(goal);
        // No troops called up: the seat of 3 holds.
        armies({army(kOwn, kOwnLand, kTargetCountry, goal, 0)});
        TouryouData t = game->getTouryouData(kOwn);
        // The first round leaves -10 behind. Without this reset the second round, which expects 0,
        // would still see it.
        t.tempPrestige = 0;
        game->setTouryouData(kOwn, t);
        EXPECT_EQ(march(1), 1);
        EXPECT_EQ(game->getCorpsNum(), 0);
        EXPECT_EQ(box(), (std::vector<std::string>{"姓一は、"_sj, "丙を平定できず"_sj, "軍を解散しました。"_sj}));
        EXPECT_EQ(+think->msgPending, 1);
        EXPECT_EQ(int(game->getTouryouData(kOwn).tempPrestige), goal == 4 ? -10 : 0) << "aimed elsewhere loses face";
        GMessageBox::close();
    }
}

TEST_F(ComMarch, TakingTheCapitalResetsTheCourt)
{
    // House 1 walks into the capital, held by house 2 with whom he has no ties.
    for (int h = 1; h <= 7; ++h) {
        game->setTouryouRecognition(h, true);
        game->setTouryouCourtEnemy(h, true);
        game->setTouryouSummons(h);
        game->setTouryouPursuitOrder(h, h == 7 ? 1 : 7);
    }
    armies({army(kOwn, kOwnLand, kTargetCountry, kCapital, 20000)});
    EXPECT_EQ(march(1), 0);
    EXPECT_EQ(think->moveDestNo, kCapital);
    EXPECT_EQ(gameState.yamashiroHoldTouryou, kOwn);
    EXPECT_EQ(box(), (std::vector<std::string>{"姓一は、"_sj, "目標の甲を平定し、"_sj, "軍を解散しました。"_sj}));
    EXPECT_EQ(game->getCorpsNum(), 0);
    // Read after the march, because it is a copy: one taken earlier would still show a count of 0.
    const TouryouData own = game->getTouryouData(kOwn);
    EXPECT_EQ(int(own.capitalCaptureCount), 1);
    EXPECT_EQ(+own.goalFlag[0], 1);
    for (int h = 1; h <= 7; ++h) {
        SCOPED_TRACE(h);
        EXPECT_FALSE(game->chkTouryouSummons(h));
        EXPECT_FALSE(game->chkTouryouPursuitOrder(h));
        EXPECT_EQ(+game->getTouryouData(h).courtEnemy, 0);
        // The taker is the one house recognised afterwards; the six others lose the recognition
        // given them above.
        EXPECT_EQ(+game->getTouryouData(h).recognised, h == kOwn ? 1 : 0);
    }
}

TEST_F(ComMarch, TheCapitalStaysWithAFriendOfTheTaker)
{
    // Only the holder changes. Band 21 of house 2 still fills the province's slot, so the army has
    // an enemy seat to take, yet the title stays with house 3 because it is the taker's ally.
    gameState.yamashiroHoldTouryou = kAlly;
    armies({army(kOwn, kOwnLand, kTargetCountry, kCapital, 20000)});
    EXPECT_EQ(march(1), 0);
    EXPECT_EQ(gameState.yamashiroHoldTouryou, kAlly);
}

TEST_F(ComMarch, WhichArmiesDrawTheMarchAside)
{
    // House 1 marches from 2 toward 4 (held by 2): its way lies through 3; an
    // army in 5 that threatens it draws it there. The threat's own goal is
    // given by type and target.
    struct Case {
        const char* what;
        int owner, type, target;
        bool threat;
    };
    // Makes the lord a friend of the house that holds the goal. That tie outweighs his tie to
    // house 1, and his army counts as a threat.
    game->setTouryouAlly(kLord, kEnemy);
    // For the types aimed at armies the target is a position in the table built below: 1 is the
    // marching army, 3 another of house 1's and 4 one of house 2's. A house without ties is a
    // threat when it aims at house 1's land or armies, but not when it aims at house 2's.
    const Case cases[] = {
        {"the goal's holder", kEnemy, kTargetCountry, 6, true},
        {"an ally aimed at the goal's holder", kAlly, kTargetCountry, 6, false},
        {"a vassal", kVassal, kTargetCountry, 6, false},
        {"the lord, allied with the goal's holder", kLord, kTargetCountry, 6, true},
        {"no ties, aimed at a province of house 2", kLoner, kTargetCountry, 6, false},
        {"no ties, aimed at house 1's province", kLoner, kTargetCountryShortest, kOwnLand, true},
        {"no ties, aimed at the marching army", kLoner, kTargetCorps, 1, true},
        {"no ties, aimed at another army of house 1", kLoner, kTargetCorpsBySea, 3, true},
        {"no ties, aimed at house 2's army", kLoner, kTargetCorpsShortest, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Army 2 in province 5 is the one under test. Army 4 also belongs to house 2, but it
        // stands in 6, which does not border 2, so it cannot draw the march aside and spoil the
        // cases without a threat.
        armies({army(kOwn, kOwnLand, kTargetCountry, 4), army(c.owner, 5, c.type, c.target),
                army(kOwn, kCapital, kTargetCapitalDefence, kCapital), army(kEnemy, 6, kTargetCountry, 5)});
        think->btlFlag = 0;
        EXPECT_EQ(march(1), 0);
        EXPECT_EQ(think->moveDestNo, c.threat ? 5 : 3);
        EXPECT_EQ(+think->btlFlag, c.threat ? 1 : 0);
        GMessageBox::close();
        setUpCountryBands();
    }
}

TEST_F(ComMarch, ArmiesThatThreatenAMarchOnAnArmy)
{
    // House 1's army 1 in 2 goes after army 2 (house 2's, in 4).
    struct Case {
        const char* what;
        int owner, type, target;
        bool threat;
    };
    // The same rule as for a march on a province, with the owner of the hunted army in place of
    // the goal's holder. Without a threat the step is to 3, on the way from 2 to 4.
    const Case cases[] = {
        {"the target's house", kEnemy, kTargetCountry, 6, true},
        {"no ties, aimed at a province of house 2", kLoner, kTargetCountry, 6, false},
        {"no ties, aimed at house 1's province", kLoner, kTargetCountry, kOwnLand, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        armies({army(kOwn, kOwnLand, kTargetCorps, 2), army(kEnemy, 4, kTargetCountry, 3),
                army(c.owner, 5, c.type, c.target)});
        EXPECT_EQ(march(1), 0);
        EXPECT_EQ(think->moveDestNo, c.threat ? 5 : 3);
        GMessageBox::close();
        setUpCountryBands();
    }
    // The target army itself next door is fought there.
    armies({army(kOwn, kOwnLand, kTargetCorps, 2), army(kEnemy, 5, kTargetCountry, 3)});
    EXPECT_EQ(march(1), 0);
    EXPECT_EQ(think->moveDestNo, 5);
    EXPECT_EQ(int(gameState.btlCorps.armyNo[1]), 2);
}

TEST_F(ComMarch, OneDrawPicksAmongSeveralThreats)
{
    // The player's armies in 1 and 3 both aim at house 1's province 2.
    for (int pick : {0, 1}) {
        SCOPED_TRACE(pick);
        // Searches for the first seed whose opening draw has the wanted parity, so that the test
        // can steer the choice without knowing the generator's numbers.
        std::uint32_t seed = 1;
        for (;; ++seed) {
            plat::randSeed(seed);
            if (plat::randNext() % 2 == pick) break;
        }
        armies({army(kOwn, kOwnLand, kTargetCountry, 4), army(kPlayer, kCapital, kTargetCountry, kOwnLand),
                army(kPlayer, 3, kTargetCountry, kOwnLand)});
        // The search has used up the draw it looked at. Seeding again lets the march receive that
        // same draw: even picks the first threat in the table, in the capital, and odd the second,
        // in 3.
        plat::randSeed(seed);
        EXPECT_EQ(march(1), 2);
        EXPECT_EQ(think->moveDestNo, pick == 0 ? kCapital : 3);
        // Both threats belong to the player, so the battle is left unfought and its draws cannot
        // blur the count.
        EXPECT_EQ(testenv::drawsSince(seed), 1);
    }
}

TEST_F(ComMarch, AnAttackOnThePlayerIsLeftToTheTurnMachine)
{
    // The player's army 1 in 6 does not border province 2, which leaves army 3 as the single
    // threat. With one candidate there is nothing to choose, hence no draw at all.
    armies({army(kPlayer, 6, kTargetCountry, 5), army(kOwn, kOwnLand, kTargetCountry, 4),
            army(kPlayer, 3, kTargetCountry, kOwnLand)});
    const std::uint32_t seed = plat::randState();
    EXPECT_EQ(march(2), 2);
    EXPECT_EQ(think->moveDestNo, 3);
    EXPECT_EQ(+think->btlFlag, 0);
    EXPECT_EQ(+think->playerAttacked, 1);
    const BtlCorpsData& btl = gameState.btlCorps;
    // The player takes side 0 even though he is the one attacked, and the attacker goes to side 1.
    // In a battle between computer houses the attacker is on side 0, so code reading this record
    // must look at the attacker flag and not at the side.
    EXPECT_EQ(int(btl.armyNo[0]), 3);
    EXPECT_EQ(int(btl.armyNo[1]), 2);
    EXPECT_EQ(int(btl.corps[0].ownerTouryou), kPlayer);
    EXPECT_EQ(+btl.corps[0].attacker, 0);
    EXPECT_EQ(int(btl.corps[1].ownerTouryou), kOwn);
    EXPECT_EQ(+btl.corps[1].attacker, 1);
    // The copy in the battle record is marked as moved while the table still has the army in its
    // old province. The two differ until the battle has been dealt with.
    EXPECT_EQ(+btl.corps[1].moved, 1);
    EXPECT_EQ(testenv::drawsSince(seed), 0) << "no battle yet";
    EXPECT_EQ(int(corps(2).countryNo), kOwnLand) << "the table keeps the army where it stood";
    EXPECT_FALSE(GMessageBox::isOpen());
}

TEST_F(ComMarch, AComputerBattleIsFoughtAtOnceWithoutAScreen)
{
    armies({army(kOwn, kOwnLand, kTargetCountry, 4), army(kEnemy, 3, kTargetCountry, kOwnLand)});
    EXPECT_EQ(march(1), 0);
    EXPECT_EQ(think->moveDestNo, 3);
    EXPECT_EQ(+think->btlFlag, 1);
    EXPECT_EQ(+think->playerAttacked, 0);
    EXPECT_EQ(+think->msgPending, 1);
    // The battle has run through to its last stage inside the march call, and its steps were
    // counted on the way. No pictures are loaded and no box opens.
    EXPECT_EQ(game->getBtlStage(), GStrategyBattleMain::kDone);
    EXPECT_EQ(game->getBtlCountryNo(), 3);
    EXPECT_GT(battle().calcSteps, 0);
    EXPECT_LE(battle().calcSteps, 42);
    EXPECT_FALSE(battle().battlePicturesLoaded());
    EXPECT_FALSE(GMessageBox::isOpen());
    EXPECT_EQ(int(gameState.btlCorps.armyNo[0]), 1);
    EXPECT_EQ(int(gameState.btlCorps.armyNo[1]), 2);
    EXPECT_EQ(+gameState.btlCorps.corps[0].attacker, 1);
    // One side failed; that army is flagged for the clean-up.
    const int loser = gameState.btlCorps.corps[0].failed ? 1 : 2;
    EXPECT_EQ(+corps(loser).targetLost, 1);
}

TEST_F(ComMarch, TheDefenderIsAThreatNotTheAllyBesideIt)
{
    // The ally's army stands first in 3, beside house 2's.
    armies({army(kOwn, kOwnLand, kTargetCountry, 4), army(kAlly, 3, kTargetCountry, 6),
            army(kEnemy, 3, kTargetCountry, kOwnLand)});
    EXPECT_EQ(march(1), 0);
    // A search that took the first army found in province 3 would return 2, the ally's. The
    // expected 3 shows that the ally is passed over.
    EXPECT_EQ(int(gameState.btlCorps.armyNo[1]), 3);
}

TEST_F(ComMarch, WhatTheBattleLeavesOnTheArmies)
{
    // Army 1 (house 1) attacked army 2 (house 2) in province 3; army 1 had
    // this target, and won or failed.
    struct Case {
        const char* what;
        int type, target;
        bool failed;
        bool flagged; // army 1's record
        int prestige; // house 1's temporary prestige
        bool taken;   // 3's band beaten
    };
    // A winner is flagged when its target is done with: the field was its goal, or the beaten army
    // was its prey. A loser is flagged whatever it aimed at, and loses 10 prestige if its goal lay
    // elsewhere. In the last case targetCorpsNo is 2 but targetCountryNo stays 0, which is not the
    // field 3, so the army marches on.
    const Case cases[] = {
        {"won, aimed at the field", kTargetCountry, 3, false, true, 0, true},
        {"won, aimed beyond", kTargetCountry, 4, false, false, 0, true},
        {"failed, aimed beyond", kTargetCountryShortest, 4, true, true, -10, false},
        {"failed, aimed at the field", kTargetCountry, 3, true, true, 0, false},
        {"won, after the beaten army", kTargetCorps, 2, false, true, 0, true},
        {"won, after another army", kTargetCorps, 5, false, false, 0, true},
        {"won, by the shortest way after the beaten army: judged by province", kTargetCorpsShortest, 2, false, false, 0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setUpCountryBands();
        // Both armies already stand in the field, as after a march. The battle is not fought: its
        // outcome is written by hand, so each case has a certain winner.
        CorpsData a = army(kOwn, 3, c.type, c.target, 20000), b = army(kEnemy, 3, kTargetCountry, kOwnLand);
        armies({a, b});
        TouryouData t = game->getTouryouData(kOwn);
        t.tempPrestige = 0;
        game->setTouryouData(kOwn, t);
        gameState.btlCorps = zeroRecord<BtlCorpsData>();
        gameState.btlCorps.corps[0] = a;
        // The outcome goes into the battle record's copies alone. The armies in the table keep
        // their flags clear, so what is checked there afterwards was put there by the settlement.
        gameState.btlCorps.corps[0].attacker = 1;
        gameState.btlCorps.corps[0].failed = c.failed;
        gameState.btlCorps.corps[1] = b;
        gameState.btlCorps.corps[1].failed = !c.failed;
        gameState.btlCorps.armyNo[0] = 1;
        gameState.btlCorps.armyNo[1] = 2;
        // The field is stored apart from the two armies and has to be set as well; targets are
        // compared with it.
        game->setBtlCountryNo(3);
        settleBattleArmies(reachedOnMarch);
        EXPECT_EQ(+corps(1).targetLost, c.flagged ? 1 : 0);
        EXPECT_EQ(+corps(2).targetLost, c.failed ? 0 : 1) << "the loser is flagged";
        EXPECT_EQ(int(game->getTouryouData(kOwn).tempPrestige), c.prestige);
        EXPECT_EQ(+game->getBushidanData(22).latent, c.taken ? 1 : 0) << "only a winning attacker takes the seat";
    }
}

TEST_F(ComMarch, OnePursuitOrderIsSettledByTheBattle)
{
    // Each house has an order against the other, and each is a court enemy. The battle settles one
    // pair: the attacker's order goes, together with house 2's mark, while house 2's order and
    // house 1's mark remain.
    game->setTouryouPursuitOrder(kEnemy, kOwn);
    game->setTouryouCourtEnemy(kOwn, true);
    game->setTouryouPursuitOrder(kOwn, kEnemy);
    game->setTouryouCourtEnemy(kEnemy, true);
    armies({army(kOwn, kOwnLand, kTargetCountry, 4), army(kEnemy, 3, kTargetCountry, kOwnLand)});
    EXPECT_EQ(march(1), 0);
    EXPECT_FALSE(game->chkTouryouPursuitOrder(kOwn)) << "the attacker's first";
    EXPECT_EQ(+game->getTouryouData(kEnemy).courtEnemy, 0);
    EXPECT_TRUE(game->chkTouryouPursuitOrder(kEnemy));
    EXPECT_EQ(+game->getTouryouData(kOwn).courtEnemy, 1);
}

} // namespace
