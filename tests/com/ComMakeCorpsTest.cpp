// The organisation of a computer army: what is gathered into the table and
// how it is dealt into the commander-in-chief, the units and their slots.
// House 1 organises; bands 101.. are his landed bands, answering a call-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GDebugLog.h"
#include "com/GStrategyComThink.h"
#include "data/AccessorFixture.h"
#include "data/GameState.h"
#include "platform/SjLiteral.h"
#include "support/DebugLogFolder.h"

namespace {

constexpr int kOwn = 1;
constexpr int kVassal = 2;
constexpr int kOther = 3;
constexpr int kBandBase = 100; // band kBandBase + i answers entry i - 1
// More than the 70 entries the largest tests can place, so the full-table test has bands left
// over.
constexpr int kBandCount = 80;
constexpr int kGeneral = 300;   // landless, supports kOwn
constexpr int kHomeGuard = 310; // home band of province 2, kept out of call-ups

// Fixture shared by the tests: house 1 with its vassal house 2 and an unrelated house 3, two
// provinces, eighty equal landed bands, two landless generals and one home guard. A test changes
// bands through setBand, builds an army record, runs the think object on it and inspects the
// record it filled in.
class ComMakeCorps : public RootWorld {
protected:
    ComMakeCorps()
    {
        think = std::make_unique<GStrategyComThink>(game.get());
        setHouses({house(kOwn, kBandBase + 1), house(kVassal), house(kOther)});
        // Makes the difference between kVassal and kOther: a general supporting the vassal may
        // serve kOwn, one supporting kOther may not.
        game->setTouryouVassal(kOwn, kVassal);
        std::vector<BushidanData> bands;
        for (int i = 1; i <= kBandCount; ++i) {
            BushidanData b = band(kBandBase + i, "武"_sj, "士"_sj, kOwn, 1);
            // All four abilities tie at 1, a four-sum of 4, so a band stands out for command just
            // where a test raises it.
            b.grade = b.martialPrestige = b.leadership = b.strategy = 1;
            // Goodwill arrays are indexed by house number less one.
            b.initGoodwill[kOwn - 1] = 60;
            bands.push_back(b);
        }
        // Supports no house yet, so the generals stay out of the army until a test sets
        // supportTouryou.
        BushidanData general = band(kGeneral, "無"_sj, "領"_sj, 0, 0);
        general.initGoodwill[kOwn - 1] = 70;
        bands.push_back(general);
        bands.push_back(band(kGeneral + 1, "無"_sj, "二"_sj, 0, 0));
        BushidanData guard = band(kHomeGuard, "守"_sj, "備"_sj, kOwn, 2);
        guard.noCallUp = 1;
        guard.initGoodwill[kOwn - 1] = 55;
        bands.push_back(guard);
        setBands(bands);
        CountryData c1 = country(1, "甲"_sj), c2 = country(2, "乙"_sj);
        // Puts the guard in a slot of province 2, where the home-band test expects him to be
        // found; province 1 gets no such entry.
        c2.bushidanSlot[0].bushidanNo = kHomeGuard;
        setCountries({c1, c2});
    }
    // think was built on the raw game pointer, so it is released before the base class tears the
    // game down.
    ~ComMakeCorps() override { think.reset(); }

    // Edits a copy of the band's record and writes it back; without the second call the change
    // would not reach the game state.
    void setBand(int no, auto&& change)
    {
        BushidanData b = game->getBushidanData(no);
        change(b);
        game->setBushidanData(no, b);
    }
    // Abilities of band kBandBase + i.
    void abilities(int i, int grade, int martial, int leadership, int strategy)
    {
        setBand(kBandBase + i, [&](BushidanData& b) {
            b.grade = static_cast<std::int16_t>(grade);
            b.martialPrestige = static_cast<std::int16_t>(martial);
            b.leadership = static_cast<std::int16_t>(leadership);
            b.strategy = static_cast<std::int16_t>(strategy);
        });
    }

    // An army of kOwn whose call-up table holds bands kBandBase + 1 .. + entries,
    // troops 100 + i, goodwill 60; callUpCount n.
    static CorpsData army(int entries, int n)
    {
        // Starts from zeroes so that unset slots read as empty and whole records can be compared
        // with memcmp.
        auto c = zeroRecord<CorpsData>();
        c.ownerTouryou = kOwn;
        c.countryNo = 1;
        c.targetType = 1;
        c.targetCountryNo = 2;
        // entries is how many table rows are really filled, n merely the count the army claims;
        // tests let them differ. Row i holds band kBandBase + 1 + i, so band 103 sits in row 2
        // with 102 troops.
        for (int i = 0; i < entries; ++i)
            c.callUp[i] = {static_cast<std::int16_t>(kBandBase + 1 + i), 0, static_cast<std::int16_t>(100 + i), 1, 60};
        c.callUpCount = n;
        return c;
    }

    // The unit commanders, 0 for a unit without one.
    static std::vector<int> commanders(const CorpsData& c)
    {
        std::vector<int> v;
        // Unary plus yields a plain int value, so no reference is bound to the record's field.
        for (const UnitData& u : c.unit) v.push_back(+u.commander);
        return v;
    }
    static int unitsFormed(const CorpsData& c)
    {
        int n = 0;
        for (const UnitData& u : c.unit) n += u.commander > 0;
        return n;
    }
    // Every band in some unit slot (commanders included).
    static std::set<int> slotted(const CorpsData& c)
    {
        std::set<int> s;
        for (const UnitData& u : c.unit)
            for (const UnitBushidanData& b : u.bandSlot)
                if (const int no = b.bushidanNo; no > 0) s.insert(no);
        return s;
    }

    std::unique_ptr<GStrategyComThink> think;
};

// The expected units are callUpCount / 4, held between 1 and 7. Below seven units the planned
// bands per unit are the smaller of 4 and the count; at seven they are count / 7, so 32 gives 4
// and 70 gives 10. The plan is no cap: with 7 entries it says 4, yet all 7 find a slot in the
// single unit.
TEST_F(ComMakeCorps, UnitsAndBandsPerUnitFollowCallUpCount)
{
    struct Case {
        int n, units, k;
    };
    const testenv::DebugLogFolder logs(*game, "makecorps");
    game->AIDspBossThinkInfo = 1;
    for (const Case& t : {Case{3, 1, 3}, Case{4, 1, 4}, Case{7, 1, 4}, Case{8, 2, 4}, Case{28, 7, 4}, Case{31, 7, 4},
                          Case{32, 7, 4}, Case{70, 7, 10}}) {
        SCOPED_TRACE(t.n);
        // Empties the army list so that each case stores its army at index 0.
        chara->setCorpsList({});
        CorpsData c = army(t.n, t.n);
        {
            GDebugLog log(game.get());
            // The global pointer is set just for this call and cleared before log goes out of
            // scope, so it never dangles.
            pDebugLog = &log;
            // The third argument is the one-based number of the army to replace, 0 to add a new
            // one; the fourth is the battlefield province, 0 for none.
            think->makeOrganizeTable(kOwn, &c, 0, 0);
            pDebugLog = nullptr;
        }
        ASSERT_EQ(game->getCorpsNum(), 1);
        const CorpsData stored = game->getCorpsDataByIndex(0);
        EXPECT_EQ(unitsFormed(stored), t.units);
        EXPECT_EQ(std::memcmp(&stored, &c, sizeof c), 0) << "the army passed in is the one stored";
        EXPECT_EQ(static_cast<int>(slotted(stored).size()), t.n) << "every entry serves once";
        const std::vector<std::string> lines = logs.lines("★debugLog.txt");
        char want[96];
        std::snprintf(want, sizeof want, "　□予定軍勢数=%d, 軍勢内予定武士団数=%d"_sj, t.units, t.k);
        EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(want)), lines.end());
        EXPECT_TRUE(gameState.comOrganizeTable.empty());
        // Counts 4 and 7 expect the same text, so a line left from the earlier case would satisfy
        // the later one.
        std::filesystem::remove(logs.dir() / "★debugLog.txt");
    }
    game->AIDspBossThinkInfo = 0;
}

// Twenty-eight entries give seven units. The order of choice is commander-in-chief by grade, unit
// 1 by martialPrestige, unit 7 by strategy, then units 2 onward by the sum of all four abilities.
TEST_F(ComMakeCorps, SevenUnitsTakeTheirCommandersByAbility)
{
    // Band 3 has the best 格, 5 the best 武威, 9 the best 機略; 3, 12 and 20
    // the best four-sums after them; the rest are dealt by troops.
    abilities(3, 9, 1, 1, 1);
    abilities(5, 1, 9, 1, 1);
    abilities(9, 1, 1, 1, 9);
    // Four-sum 1+1+5+4 = 11, just below band 3's 9+1+1+1 = 12 and above band 20's 10. Bands 5 and
    // 9 also sum to 12, but they are already leading units 1 and 7 when the sums are compared.
    abilities(12, 1, 1, 5, 4);
    abilities(20, 1, 1, 4, 4);
    CorpsData c = army(28, 28);
    think->makeOrganizeTable(kOwn, &c, 0, 0);
    EXPECT_EQ(+c.commander, kBandBase + 3);
    EXPECT_EQ(+c.commanderSlot.bushidanNo, kBandBase + 3);
    // Band 103 is row 2 of the table, hence 100 + 2 troops.
    EXPECT_EQ(+c.commanderSlot.orgTroops, 102);
    EXPECT_EQ(+c.commanderSlot.baseMorale, 60);
    EXPECT_EQ(+c.commanderSlot.callUpCountry, 1);
    const std::vector<int> cmd = commanders(c);
    EXPECT_EQ(cmd[0], kBandBase + 5);
    EXPECT_EQ(cmd[6], kBandBase + 9);
    EXPECT_EQ(cmd[1], kBandBase + 3) << "the best four-sum left: the commander-in-chief's entry stayed";
    EXPECT_EQ(cmd[2], kBandBase + 12);
    EXPECT_EQ(cmd[3], kBandBase + 20);
    const UnitBushidanData& lead = c.unit[0].bandSlot[0];
    EXPECT_EQ(+lead.unitNo, 1);
    EXPECT_EQ(+lead.orgTroops, 104);
    EXPECT_EQ(+lead.troops, 104);
    // Both morale and troops start from the call-up row: its goodwill 60 and its 104 men.
    EXPECT_EQ(+lead.turnMorale, 60);
    EXPECT_EQ(+lead.callUpCountry, 1);
    EXPECT_EQ(+c.unit[0].inUse, 1);
    // Step by step each call-up entry learns its unit.
    EXPECT_EQ(+c.callUp[4].unitNo, 1);
    // unitNo is one-based while the arrays are zero-based: unit 7 is unit[6], and row 8 is band
    // 109.
    EXPECT_EQ(+c.callUp[8].unitNo, 7);
}

// Choosing the commander-in-chief leaves his entry in the table, so band 102, best in both grade
// and martialPrestige, is picked again for unit 1.
TEST_F(ComMakeCorps, TheCommanderInChiefMayAlsoLeadUnitOne)
{
    abilities(2, 9, 9, 1, 1);
    CorpsData c = army(8, 8);
    think->makeOrganizeTable(kOwn, &c, 0, 0);
    EXPECT_EQ(+c.commander, kBandBase + 2);
    EXPECT_EQ(+c.unit[0].commander, kBandBase + 2);
}

TEST_F(ComMakeCorps, TwoUnitsDealFiveBandsSlotMajorStrongestFirst)
{
    // Seven entries: the commanders are taken by 武威 and the four-sum, the
    // five left go by troops.
    abilities(1, 1, 9, 1, 1);
    abilities(2, 1, 1, 9, 9);
    // makeCorps is called directly here, so the test fills the shared table that makeOrganizeTable
    // would otherwise gather.
    gameState.comOrganizeTable.clear();
    const int troops[7] = {500, 400, 110, 150, 130, 120, 140};
    for (int i = 0; i < 7; ++i)
        gameState.comOrganizeTable.push_back(
            {static_cast<std::int16_t>(kBandBase + 1 + i), 0, static_cast<std::int16_t>(troops[i]), 1, 60});
    // The army's own call-up rows are empty; the count of 8 just sets the plan at two units, while
    // the table supplies seven entries.
    CorpsData c = army(0, 8);
    think->makeCorps(kOwn, &c, 0);
    EXPECT_EQ(+c.unit[0].commander, kBandBase + 1);
    EXPECT_EQ(+c.unit[1].commander, kBandBase + 2);
    // Dealing goes across the units before going down the slots: 150 to unit 1, 140 to unit 2, 130
    // to unit 1, 120 to unit 2, and the fifth, 110, to unit 1. Unit 2's slot 3 therefore stays
    // empty.
    EXPECT_EQ(+c.unit[0].bandSlot[1].bushidanNo, kBandBase + 4); // 150
    EXPECT_EQ(+c.unit[1].bandSlot[1].bushidanNo, kBandBase + 7); // 140
    EXPECT_EQ(+c.unit[0].bandSlot[2].bushidanNo, kBandBase + 5); // 130
    EXPECT_EQ(+c.unit[1].bandSlot[2].bushidanNo, kBandBase + 6); // 120
    EXPECT_EQ(+c.unit[0].bandSlot[3].bushidanNo, kBandBase + 3); // 110
    EXPECT_EQ(+c.unit[1].bandSlot[3].bushidanNo, 0);
    EXPECT_EQ(+c.unit[1].bandSlot[2].unitNo, 2);
    EXPECT_EQ(+c.unit[1].bandSlot[2].orgTroops, 120);
    EXPECT_EQ(game->getCorpsNum(), 1);
}

// Of ten entries, two weak ones are exactly a fifth and are dropped, leaving 8; three are more
// than a fifth, so nobody is dropped.
TEST_F(ComMakeCorps, WeakBandsLeaveOnlyWhenAFifthOrLess)
{
    for (int weak : {2, 3}) {
        SCOPED_TRACE(weak);
        chara->setCorpsList({});
        CorpsData c = army(10, 10);
        // The last entries bring 50 troops; their abilities keep them from command.
        for (int i = 10 - weak; i < 10; ++i) c.callUp[i].troops = 50;
        think->makeOrganizeTable(kOwn, &c, 0, 0);
        const std::set<int> in = slotted(c);
        EXPECT_EQ(static_cast<int>(in.size()), weak == 2 ? 8 : 10);
        // Band 110 is the last row and weak in both cases, so its presence alone shows whether the
        // removal took place.
        EXPECT_EQ(in.count(kBandBase + 10), weak == 2 ? 0u : 1u);
    }
    // Goodwill of 20 or less counts toward the fifth but is never removed.
    chara->setCorpsList({});
    CorpsData c = army(10, 10);
    // One band with few troops plus two with low goodwill make three weak out of ten, above the
    // fifth, so all stay. Were goodwill not counted, band 110 alone would be weak and would leave,
    // giving 9.
    c.callUp[9].troops = 50;
    c.callUp[8].goodwill = 20;
    c.callUp[7].goodwill = 15;
    think->makeOrganizeTable(kOwn, &c, 0, 0);
    EXPECT_EQ(static_cast<int>(slotted(c).size()), 10);
}

TEST_F(ComMakeCorps, GeneralsCommandButFillNoSlot)
{
    // The landless general has the best 武威 and so leads unit 1; a second
    // general with poor abilities commands nothing and fills no slot.
    setBand(kGeneral, [](BushidanData& b) {
        b.supportTouryou = kOwn;
        b.martialPrestige = 9;
    });
    setBand(kGeneral + 1, [](BushidanData& b) { // a vassal's general
        b.supportTouryou = kVassal;
        // Keeps him from being the best by grade, so he is gathered as a candidate but gets no
        // post.
        b.grade = -5;
    });
    CorpsData c = army(5, 5);
    think->makeOrganizeTable(kOwn, &c, 0, 0);
    // The number of generals gathered remains readable after the call, although the list itself
    // has been emptied.
    EXPECT_EQ(+think->comGeneralNum, 2);
    EXPECT_TRUE(think->comGeneralList.empty());
    EXPECT_EQ(+c.unit[0].commander, kGeneral);
    EXPECT_EQ(+c.unit[0].bandSlot[0].orgTroops, 0);
    EXPECT_EQ(+c.unit[0].bandSlot[0].baseMorale, 70) << "a general's entry carries his file goodwill";
    EXPECT_EQ(+c.unit[0].bandSlot[0].callUpCountry, 0);
    const std::set<int> in = slotted(c);
    EXPECT_EQ(in.count(kGeneral + 1), 0u);
    // The five called-up bands plus the general, who sits in slot 0 of the unit he leads.
    EXPECT_EQ(static_cast<int>(in.size()), 6);
}

// Each case alters one admissible landless general. The army has no call-up rows, so he is the
// sole possible commander, and whether an army gets stored at all depends on him.
TEST_F(ComMakeCorps, WhoMayCommand)
{
    struct Case {
        const char* what;
        void (*change)(BushidanData&);
        bool admitted;
    };
    const Case cases[] = {
        {"landless, own", [](BushidanData&) {}, true},
        {"no command", [](BushidanData& b) { b.noCommand = 1; }, false},
        {"not on stage", [](BushidanData& b) { b.status = 0; }, false},
        {"landed", [](BushidanData& b) { b.homeCountry = 1; }, false},
        {"landed, latent, goodwill 80",
         [](BushidanData& b) {
             b.homeCountry = 1;
             b.latent = 1;
             // With its twin below this fixes the limit: a landed band that is latent is admitted
             // at goodwill 80 and refused at 79.
             b.goodwill[kOwn - 1] = 80;
         },
         true},
        {"landed, latent, goodwill 79",
         [](BushidanData& b) {
             b.homeCountry = 1;
             b.latent = 1;
             b.goodwill[kOwn - 1] = 79;
         },
         false},
        {"a vassal's", [](BushidanData& b) { b.supportTouryou = kVassal; }, true},
        {"another house's", [](BushidanData& b) { b.supportTouryou = kOther; }, false},
        {"no given name", [](BushidanData& b) { std::memset(b.givenName, 0, sizeof b.givenName); }, false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        setBand(kGeneral, [&](BushidanData& b) {
            // Rebuilds the whole record, so that changes made by the previous case do not carry
            // over.
            b = band(kGeneral, "無"_sj, "領"_sj, kOwn, 0);
            t.change(b);
        });
        chara->setCorpsList({});
        CorpsData c = army(0, 0);
        think->makeOrganizeTable(kOwn, &c, 0, 0);
        EXPECT_EQ(+think->comGeneralNum, t.admitted ? 1 : 0);
        EXPECT_EQ(+c.commander, t.admitted ? kGeneral : 0);
        EXPECT_EQ(game->getCorpsNum(), t.admitted ? 1 : 0) << "nothing to organise makes nothing";
    }
}

// Leading a unit in another army bars a general, even when that army belongs to the vassal.
// Leading the army now being re-organised does not.
TEST_F(ComMakeCorps, AGeneralLeadingAnyOtherArmyIsNotTaken)
{
    CorpsData vassalArmy = army(0, 0);
    vassalArmy.ownerTouryou = kVassal;
    vassalArmy.unit[2].commander = kGeneral;
    CorpsData own = army(0, 0);
    own.commander = kGeneral; // the army being re-organised: its own leader may stay
    for (bool othersToo : {true, false}) {
        SCOPED_TRACE(othersToo);
        // own must come first: the call below names it as army 1.
        std::vector<CorpsData> armies{own};
        if (othersToo) armies.push_back(vassalArmy);
        chara->setCorpsList(armies);
        setBand(kGeneral, [](BushidanData& b) { b.supportTouryou = kOwn; });
        CorpsData c = own;
        think->makeOrganizeTable(kOwn, &c, 1, 0);
        EXPECT_EQ(+think->comGeneralNum, othersToo ? 0 : 1);
    }
}

TEST_F(ComMakeCorps, TheBattlefieldsHomeBandsJoinAndTheArmyIsStoredInPlace)
{
    // Two armies are in place, and number 2 means index 1. The count must stay at 2 and the first
    // army must remain untouched.
    chara->setCorpsList({army(0, 0), army(0, 0)});
    CorpsData c = army(3, 3);
    think->makeOrganizeTable(kOwn, &c, 2, 2);
    ASSERT_EQ(game->getCorpsNum(), 2);
    const CorpsData stored = game->getCorpsDataByIndex(1);
    EXPECT_EQ(std::memcmp(&stored, &c, sizeof c), 0);
    EXPECT_EQ(+game->getCorpsDataByIndex(0).commander, 0);
    // The home guard brings 360 and is the strongest band of the only unit.
    const UnitBushidanData& s1 = stored.unit[0].bandSlot[1];
    // He is absent from the call-up rows; he joins because the fourth argument names province 2.
    // Slot 0 belongs to the unit's commander, so the strongest of the rest lands in slot 1.
    EXPECT_EQ(+s1.bushidanNo, kHomeGuard);
    EXPECT_EQ(+s1.orgTroops, 360);
    EXPECT_EQ(+s1.baseMorale, 55);
    EXPECT_EQ(+s1.callUpCountry, 2);
    // Not a home guard any more once latent.
    setBand(kHomeGuard, [](BushidanData& b) { b.latent = 1; });
    // A fresh army is needed because the first call has already filled c with units.
    CorpsData again = army(3, 3);
    think->makeOrganizeTable(kOwn, &again, 2, 2);
    EXPECT_EQ(slotted(again).count(kHomeGuard), 0u);
}

// Rows numbered 0 or -1 are passed over, though callUpCount still says 4. The gaps are not closed
// up: band 104 remains in row 3 and its unitNo is written back there.
TEST_F(ComMakeCorps, FreedEntriesAreNotGathered)
{
    // The aftermath freed two entries among the first callUpCount.
    CorpsData c = army(4, 4);
    c.callUp[1] = {};
    c.callUp[2].bushidanNo = -1;
    think->makeOrganizeTable(kOwn, &c, 0, 0);
    EXPECT_EQ(slotted(c), (std::set<int>{kBandBase + 1, kBandBase + 4}));
    for (const UnitData& u : c.unit) {
        if (u.inUse) {
            EXPECT_GT(+u.commander, 0);
        }
    }
    EXPECT_EQ(+c.callUp[0].unitNo, 1);
    EXPECT_EQ(+c.callUp[3].unitNo, 1);
    EXPECT_EQ(+c.callUp[1].unitNo, 0);
}

TEST_F(ComMakeCorps, RunningOutOfEntriesStopsForming)
{
    // Seven units planned, three entries: units 1, 7 and 2 are formed.
    gameState.comOrganizeTable.clear();
    for (int i = 0; i < 3; ++i)
        gameState.comOrganizeTable.push_back({static_cast<std::int16_t>(kBandBase + 1 + i), 0, 100, 1, 60});
    // A count of 28 plans seven units. Commanders are taken for units 1, 7 and 2 in that order,
    // which uses up the three entries and leaves none for the other slots.
    CorpsData c = army(0, 28);
    c.unit[4].commander = 999; // left from an earlier organisation
    c.unit[4].bandSlot[3].bushidanNo = 998;
    think->makeCorps(kOwn, &c, 0);
    EXPECT_EQ(unitsFormed(c), 3);
    EXPECT_GT(+c.unit[0].commander, 0);
    EXPECT_GT(+c.unit[1].commander, 0);
    EXPECT_GT(+c.unit[6].commander, 0);
    // Units are wiped before forming, so the old 999 and 998 do not survive in a unit that was not
    // reached.
    EXPECT_EQ(+c.unit[4].commander, 0);
    EXPECT_EQ(+c.unit[4].bandSlot[3].bushidanNo, 0);
    EXPECT_EQ(game->getCorpsNum(), 1);

    // An empty table makes nothing and leaves the army as it was.
    gameState.comOrganizeTable.clear();
    // With nothing in the table the call returns before that wipe, so even the old commander 777
    // is kept. The army count stays 1 from the call above.
    CorpsData before = army(0, 8);
    before.commander = 777;
    CorpsData d = before;
    think->makeCorps(kOwn, &d, 0);
    EXPECT_EQ(std::memcmp(&d, &before, sizeof d), 0);
    EXPECT_EQ(game->getCorpsNum(), 1);
}

// Counts outside the table must not lead to reading beyond it. A negative count gathers nothing
// although eighty rows are filled; a count too large still gathers those rows and passes over the
// empty ones.
TEST_F(ComMakeCorps, CallUpCountIsKeptWithinTheTable)
{
    for (int n : {-7, 721, 30000}) {
        SCOPED_TRACE(n);
        chara->setCorpsList({});
        CorpsData c = army(kBandCount, n);
        think->makeOrganizeTable(kOwn, &c, 0, 0);
        if (n < 0) {
            EXPECT_EQ(game->getCorpsNum(), 0) << "no entries, no generals: nothing";
        } else {
            EXPECT_EQ(unitsFormed(c), 7);
            // Seven commanders and nine further bands for each unit make 70, so ten of the eighty
            // bands find no slot.
            EXPECT_EQ(static_cast<int>(slotted(c).size()), 7 + 7 * 9);
        }
    }
}

} // namespace
