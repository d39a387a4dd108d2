// What a battle or an unopposed move leaves behind, on the world of
// scenario 1 with hand-set bands and provinces: generals who fall and their
// heirs, prestige, the call-up tables written back, bands changing sides and
// the capture of a province's seat.
#include "strategy/TurnFixture.h"

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "data/DataText.h"
#include "platform/SjLiteral.h"
#include "support/RandomSteps.h"

using namespace turntest;

namespace {

constexpr int kCapital = 1; // 山城
constexpr int kOmi = 2;     // 近江
constexpr int kField = 15;  // 相模, the province the tables fill
constexpr int kSea = 74;
// House numbers from here to kAllysVassal count from 1, so a band's goodwill toward house h stands
// at goodwill[h - 1].
constexpr int kEnemy = 3;
constexpr int kAlly = 15;       // the player's ally
constexpr int kVassal = 14;     // made the player's vassal
constexpr int kAllysVassal = 5; // made the ally's vassal
constexpr int kTaniyama = 17;   // 谷山 盛忠 of 山城, 平's
constexpr int kLandless = 224;  // 源 冬重, on stage without a home
constexpr int kOffStage = 200;  // 源 冬範, waiting off stage
// The capture test numbers its bands kHolder + i by slot order and expects 121 and 122 by value,
// so these three must stay consecutive and start at 121.
constexpr int kHolder = 121;    // the bands the tables place
constexpr int kBand = 122;
constexpr int kSecond = 123;

// Province, army and house numbers that name nothing.
constexpr std::tuple<int, int, int> kBadArguments[] = {
    {0, 1, kPlayer}, {kField, 0, kPlayer}, {kField, 1, 0}, {999, 1, kPlayer}};

// Steps from state `from` to the generator's state now (-1: not within 1000).
int drawsSince(std::uint32_t from) { return testenv::drawsSince(from, 1000); }

// The first seed from 1 whose first draws give these values of draw % mod + add.
std::uint32_t seedFor(std::vector<int> values, int mod, int add)
{
    // Tries seeds one by one and has no upper limit: a value outside add .. add + mod - 1 would
    // never be found and the loop would not end. With mod 6 and add 5 the values must lie in
    // 5..10. The search itself moves the generator, so a caller has to seed again with the result
    // before the code under test draws.
    for (std::uint32_t s = 1;; ++s) {
        plat::randSeed(s);
        bool ok = true;
        for (int v : values) ok = ok && plat::randNext() % mod + add == v;
        if (ok) return s;
    }
}

} // namespace

// Fixture for a battle's consequences. It keeps one copy of the bands as the scenario began;
// setBand builds its changes on that copy while band() reads the live game, so table rows can
// reuse the same band without inheriting what the row before did to it. Provinces have no such
// copy: place() rewrites the slots, and a test that needs the old ones saves them itself.
class Aftermath : public PlayersTurn {
protected:
    // Set in the constructor because gtest calls SetUp after construction, so the flag is already
    // in place when PlayersTurn::SetUp runs.
    Aftermath() { quietWorld = true; }
    void SetUp() override
    {
        PlayersTurn::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one has to stop by
        // itself before it touches a game that may not be there.
        if (IsSkipped()) return;
        // With no armies left, the first army a test adds is number 1 and index 0, which the calls
        // and the lookups below count on.
        game().clearCorpsList();
        bands = game().characterData->bushidanList();
    }

    GStrategyBattleMain& battle() { return *main().strategyBattle; }

    // The band as the scenario began, changed.
    void setBand(int no, const std::function<void(BushidanData&)>& change)
    {
        // Starts from the scenario's record, not the current one: a second call for the same band
        // drops what the first one changed.
        BushidanData b = original(no);
        change(b);
        game().setBushidanData(no, b);
    }
    BushidanData original(int no)
    {
        // Searches the copy taken in SetUp. A number that isn't in it gives a default record,
        // which setBand would then change and store under that number.
        for (const BushidanData& b : bands)
            if (b.bushidanNo == no) return b;
        return BushidanData{};
    }
    BushidanData band(int no) { return game().getBushidanData(no); }

    // The province's slots: these bands with these shares, and no other.
    void place(int p, std::vector<std::pair<int, int>> slots, int divideNum = 12)
    {
        CountryData c = game().getCountryData(p);
        // Clears the slots first, so those beyond the list end up empty. The list must not be
        // longer than the province's slot array; nothing here checks it.
        for (CountryBushidanSlotData& s : c.bushidanSlot) s.bushidanNo = s.share = 0;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            c.bushidanSlot[i].bushidanNo = static_cast<std::int16_t>(slots[i].first);
            c.bushidanSlot[i].share = static_cast<std::int16_t>(slots[i].second);
        }
        // The number the shares are measured against: with the usual 12, a band of 7 shares has
        // the majority and one of 5 does not.
        c.divideNum = static_cast<std::int16_t>(divideNum);
        game().setCountryData(p, c);
    }

    // A plain band on stage, not latent, supporting `house`, with goodwill g
    // toward every house head.
    static void plain(BushidanData& b, int house, int share, int g)
    {
        b.status = 1;
        b.latent = 0;
        b.noCallUp = 0;
        b.supportTouryou = static_cast<std::int16_t>(house);
        // Both shares are set alike, so a test gets the same figure whichever of the two the code
        // under test reads.
        b.share = b.initShare = static_cast<std::int16_t>(share);
        // Fills the whole goodwill table, so a test that wants one house to differ must set that
        // entry after calling plain().
        for (auto& v : b.goodwill) v = static_cast<std::int16_t>(g);
    }

    std::vector<BushidanData> bands;
};

// ---- generals who fall

TEST_F(Aftermath, AGeneralFallsByTheDrawOfHisRout)
{
    struct Case {
        const char* name;
        int morale, troops, r;
        bool dies;
    };
    // The draw is 0..99 and the general dies when it is below the limit: 2 without morale, 5
    // without troops. Morale is looked at first and the limits do not add up, which is why a draw
    // of 3 spares a general who has neither. With both left even a draw of 0 spares him.
    const Case cases[] = {
        {"no morale: under 2", 0, 500, 1, true}, {"no morale: 2 lives", 0, 500, 2, false},
        {"morale below 0", -4, 500, 0, true},    {"no morale and no troops: still 2", 0, 0, 3, false},
        {"no troops: under 5", 10, 0, 4, true},  {"no troops: 5 lives", 10, 0, 5, false},
        {"troops below 0", 10, -20, 4, true},    {"both left", 10, 100, 0, false},
    };
    // The battle counts as one with the player in it; otherwise the dead would not enter
    // deadGeneList, whose size is checked for each row.
    battle().noPlayerBtl = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a successor a death shows in the given name, which turns into 一門. Starting from
        // the scenario's record also brings back 盛忠 after a row in which he died.
        setBand(kTaniyama, [](BushidanData& b) { b.successorBushidanNo = 0; });
        battle().deadGeneList.clear();
        UnitBushidanData slot{};
        slot.bushidanNo = kTaniyama;
        slot.morale = c.morale;
        slot.troops = c.troops;
        const std::uint32_t seed = seedFor({c.r}, 100, 0);
        // seedFor has left the generator past its draws, so it is set back to let procGeneDeath
        // get c.r as its first one.
        plat::randSeed(seed);
        battle().procGeneDeath(slot);
        // One draw is spent whether he dies or not, even when both morale and troops are left. A
        // draw skipped for a unit in good order would shift the random sequence of everything
        // after it.
        EXPECT_EQ(drawsSince(seed), 1);
        EXPECT_EQ(battle().deadGeneList.size(), c.dies ? 1u : 0u);
        EXPECT_EQ(fieldString(band(kTaniyama).givenName), c.dies ? "一門"_sj : "盛忠"_sj);
    }

    // A house's own band never falls, and draws nothing.
    for (int own : {1, kPlayer}) {
        // The slot is zeroed, so morale and troops are both 0. Any other general would have to
        // draw here, which makes the absence of a draw a real check of the exception.
        UnitBushidanData slot{};
        slot.bushidanNo = own;
        plat::randSeed(1);
        battle().procGeneDeath(slot);
        EXPECT_EQ(drawsSince(1), 0);
        // The unary plus hands gtest a promoted int value instead of a reference to the record's
        // field; the other checks on narrow fields do the same.
        EXPECT_EQ(+band(own).status, 1);
    }
    // Nor does a slot whose band has no record.
    UnitBushidanData slot{};
    slot.bushidanNo = 9999;
    plat::randSeed(1);
    battle().procGeneDeath(slot);
    EXPECT_EQ(drawsSince(1), 0);
    // The list was last cleared for the row "both left", where nobody dies, so this covers that
    // row, the two house bands and the missing record together.
    EXPECT_TRUE(battle().deadGeneList.empty());
}

TEST_F(Aftermath, TheFamilyOrTheHeirCarriesTheBandOn)
{
    // Makes a death certain: the zeroed slot has no morale and the first draw is 0, below the
    // limit of 2. The flag player decides whether the fall is announced in deadGeneList.
    const auto fall = [this](int no, bool player) {
        battle().noPlayerBtl = player ? 0 : 1;
        battle().deadGeneList.clear();
        UnitBushidanData slot{};
        slot.bushidanNo = no;
        plat::randSeed(seedFor({0}, 100, 0));
        battle().procGeneDeath(slot);
    };

    // Without an heir: 一門, each value down by one but never below 1; the
    // announcement names the fallen general.
    setBand(kTaniyama, [](BushidanData& b) {
        // The two values already at 1 try the lower bound, since 1 - 1 would give 0; the others
        // simply drop, 2 to 1, 5 to 4 and 3 to 2.
        b.successorBushidanNo = 0;
        b.bandPrestige = 1, b.grade = 2, b.martialPrestige = 1, b.leadership = 5, b.strategy = 3;
    });
    fall(kTaniyama, true);
    BushidanData b = band(kTaniyama);
    EXPECT_EQ(fieldString(b.givenName), "一門"_sj);
    EXPECT_EQ(fieldString(b.familyName), "谷山"_sj);
    EXPECT_EQ(std::vector<int>({b.bandPrestige, b.grade, b.martialPrestige, b.leadership, b.strategy}),
              std::vector<int>({1, 1, 1, 4, 2}));
    EXPECT_EQ(+b.status, 1);
    ASSERT_EQ(battle().deadGeneList.size(), 1u);
    EXPECT_EQ(fieldFullName(battle().deadGeneList[0]), "谷山盛忠"_sj);
    // The announced record is a copy that still shows the dead man, status 2 and his own name,
    // while the live band is back at status 1 under the family's name. It has to be taken before
    // the band is rewritten.
    EXPECT_EQ(+battle().deadGeneList[0].status, 2);
    // Without the player nobody is announced; a general without a home stays dead.
    fall(kLandless, false);
    EXPECT_EQ(+band(kLandless).status, 2);
    EXPECT_EQ(fieldString(band(kLandless).givenName), "冬重"_sj);
    EXPECT_TRUE(battle().deadGeneList.empty());

    // Successors: only another band waiting off stage takes over.
    struct Case {
        const char* name;
        int successor;
        std::function<void(BushidanData&)> heir;
        int home; // the fallen general's home
        bool takesOver;
    };
    // Saved once before the table, because a takeover rewrites the slots of the home province and
    // a later row would find the heir where the fallen general should stand.
    const CountryData capital = game().getCountryData(kCapital), omi = game().getCountryData(kOmi);
    const Case cases[] = {
        {"an heir off stage", kOffStage, [](BushidanData&) {}, kCapital, true},
        {"an heir whose home holds no slot of the fallen", kOffStage, [](BushidanData&) {}, kOmi, true},
        {"a successor without a record", 9999, [](BushidanData&) {}, kCapital, false},
        {"the band itself", kTaniyama, [](BushidanData&) {}, kCapital, false},
        {"a successor on stage", kOffStage, [](BushidanData& h) { h.status = 1; }, kCapital, false},
        {"a successor dead", kOffStage, [](BushidanData& h) { h.status = 2; }, kCapital, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bands and both provinces go back to their first state before a row makes its changes;
        // the order matters, as setBand writes into the list restored here.
        game().setBushidanList(bands);
        game().setCountryData(kCapital, capital);
        game().setCountryData(kOmi, omi);
        setBand(kTaniyama, [&](BushidanData& d) {
            d.successorBushidanNo = static_cast<std::int16_t>(c.successor);
            d.homeCountry = static_cast<std::int16_t>(c.home);
            // Share 3 and house 1 are marks to look for in the heir's record afterwards, as both
            // must pass to him from the fallen general.
            d.share = 3;
            d.supportTouryou = 1;
        });
        setBand(kOffStage, [&](BushidanData& h) {
            // Gives each house its own value, 30 to 49, so that goodwill[0] at 30 and goodwill[19]
            // at 49 show the heir starting from his own initial goodwill and not from the dead
            // man's.
            for (int k = 0; k < 20; ++k) h.initGoodwill[k] = static_cast<std::int16_t>(30 + k);
            h.fileValue106 = 7;
            // The row's change comes last, so the status it sets is the one that stands.
            c.heir(h);
        });
        // Read back from the game after the setup, so the byte comparison below sets one stored
        // record against another.
        const BushidanData heirBefore = band(kOffStage);
        const CountryData home = game().getCountryData(c.home);
        fall(kTaniyama, true);
        const BushidanData dead = band(kTaniyama);
        const BushidanData heir = band(kOffStage);
        const CountryData after = game().getCountryData(c.home);
        if (c.takesOver) {
            EXPECT_EQ(+dead.status, 2);
            EXPECT_EQ(fieldString(dead.givenName), "盛忠"_sj);
            EXPECT_EQ(+heir.status, 1);
            EXPECT_EQ(+heir.share, 3);
            EXPECT_EQ(+heir.supportTouryou, 1);
            EXPECT_EQ(+heir.homeCountry, c.home);
            EXPECT_EQ(+heir.goodwill[0], 30);
            EXPECT_EQ(+heir.goodwill[19], 49);
            EXPECT_EQ(+heir.value190, 7);
        } else {
            // A refused successor counts as none at all: the family carries the band on, and the
            // would-be heir must not change by a single byte.
            EXPECT_EQ(+dead.status, 1);
            EXPECT_EQ(fieldString(dead.givenName), "一門"_sj);
            EXPECT_EQ(std::memcmp(&heir, &heirBefore, sizeof heir), 0);
        }
        // In the home province the fallen general's slot passes to the heir, shares and all.
        for (int i = 0; i < 10; ++i) {
            // With 近江 as home the fallen general has no slot there, so nothing in the province may
            // move, although the heir still takes 近江 as his home.
            const bool passed = c.takesOver && home.bushidanSlot[i].bushidanNo == kTaniyama;
            EXPECT_EQ(+after.bushidanSlot[i].bushidanNo, passed ? kOffStage : home.bushidanSlot[i].bushidanNo) << i;
            EXPECT_EQ(+after.bushidanSlot[i].share, +home.bushidanSlot[i].share) << i;
        }
    }
}

// ---- prestige

TEST_F(Aftermath, PrestigeAfterADecidedBattle)
{
    const auto d = [this](int h) { return game().getTouryouDominantCountryNum(h); };
    const int dHeike = d(1), dPlayer = d(kPlayer);
    // The first row expects a swing of dHeike - dPlayer. A gap above 5 keeps it apart from the
    // fixed 5 of the rows where the larger or an equal house wins.
    ASSERT_GT(dHeike, dPlayer + 5);
    int e1 = 0, e2 = 0;
    // Looks for two houses from 3 to 15 that dominate equally many provinces. The row "equals"
    // needs such a pair, so the test stops if the scenario has none.
    for (int a = 3; a <= 15 && !e1; ++a)
        for (int b = a + 1; b <= 15 && !e1; ++b)
            if (d(a) == d(b)) e1 = a, e2 = b;
    ASSERT_GT(e1, 0);
    // result 1 means side 0 won, 2 side 1, and 0 or less nobody. When the smaller house wins, the
    // temporary prestige moves by the difference in provinces: with 12 against 2 it would be +10
    // and -10. The last row shows that failed decides the loser's temporary loss alone; the
    // winner's gain and both base changes stay.
    struct Case {
        const char* name;
        int owner0, owner1, result;
        bool failed0, failed1;
        int base0, base1, temp0, temp1;
    };
    const Case cases[] = {
        {"the smaller wins", kPlayer, 1, 1, false, true, 2, -2, dHeike - dPlayer, dPlayer - dHeike},
        {"the larger wins", kPlayer, 1, 2, true, false, -1, 1, -5, 5},
        {"equals", e1, e2, 2, true, false, -2, 1, -5, 5},
        {"no result", kPlayer, 1, 0, true, true, 0, 0, 0, 0},
        {"no result, below 0", kPlayer, 1, -1, true, true, 0, 0, 0, 0},
        {"a winner nobody beat", kPlayer, 1, 1, false, false, 2, -2, dHeike - dPlayer, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int h : {c.owner0, c.owner1})
            setHouse(h, [](TouryouData& t) {
                // Starting at 50 leaves room to move up and down, and the checks below subtract it
                // again.
                t.basePrestige = 50;
                t.tempPrestige = 0;
            });
        gameState.btlCorps = zeroed<BtlCorpsData>();
        gameState.btlCorps.corps[0].ownerTouryou = c.owner0;
        gameState.btlCorps.corps[1].ownerTouryou = c.owner1;
        gameState.btlCorps.corps[0].failed = c.failed0;
        gameState.btlCorps.corps[1].failed = c.failed1;
        // Both functions run on the same setup, so the expected figures are their combined effect;
        // running one of them twice or leaving one out would show in a row with a winner.
        battle().addPrestigeByBtl(c.result);
        battle().addPrestige2ByBtl(c.result);
        const TouryouData t0 = game().getTouryouData(c.owner0), t1 = game().getTouryouData(c.owner1);
        EXPECT_EQ(+t0.basePrestige - 50, c.base0);
        EXPECT_EQ(+t1.basePrestige - 50, c.base1);
        EXPECT_EQ(+t0.tempPrestige, c.temp0);
        EXPECT_EQ(+t1.tempPrestige, c.temp1);
    }
}

// ---- the call-up tables

TEST_F(Aftermath, WhatIsLeftGoesBackIntoTheCallUpTables)
{
    // One band for each outcome: kKept fights on, kGone has no troops left, kOut is kept out of
    // call-ups and kNoEntry sits in a slot without having a call-up entry.
    constexpr int kKept = kHolder, kGone = kBand, kOut = kSecond, kNoEntry = 124;
    setBand(kOut, [](BushidanData& b) { b.noCallUp = 1; });
    CorpsData a = makeArmy(kPlayer, kField, {kOut, kKept, kGone, kLandless, kNoEntry});
    a.commander = kOut;
    // Troops by slot, in the order of the bands above. They differ from the troops of the call-up
    // entries, so a figure found later tells which side it came from.
    const int troops[] = {300, 700, 0, 200, 400};
    for (int k = 0; k < 5; ++k) a.unit[0].bandSlot[k].troops = troops[k];
    // A broken unit still writes back; a unit that never stood does not.
    a.unit[0].commander = 0;
    a.unit[0].brokenCommander = kOut;
    a.unit[1].bandSlot[0].bushidanNo = kKept;
    a.unit[1].bandSlot[0].troops = 5;
    // Placed in entries 1 to 5 with closing values 60 to 64. kKept appears twice: only its first
    // entry may take the 700 men left, and the 61 that goes with that entry comes back below as
    // his morale.
    const int entries[][2] = {{kOut, 900}, {kKept, 1000}, {kGone, 800}, {kLandless, 600}, {kKept, 111}};
    for (int i = 0; i < 5; ++i)
        a.callUp[i + 1] = {static_cast<std::int16_t>(entries[i][0]), 1, static_cast<std::int16_t>(entries[i][1]),
                           kField, static_cast<std::int16_t>(60 + i)};
    // An enemy army goes in first, so the player's army is number 2 while it fights as side 1. A
    // write-back that mixed up side, index and number would land in the wrong army.
    game().addCorps(makeArmy(kEnemy, kField));
    game().addCorps(a);
    gameState.btlCorps = zeroed<BtlCorpsData>();
    gameState.btlCorps.corps[0] = game().getCorpsDataByIndex(0);
    gameState.btlCorps.corps[1] = a;
    gameState.btlCorps.armyNo[0] = 1;
    gameState.btlCorps.armyNo[1] = 2;

    battle().procCallUpTableAfterBtl();
    const CorpsData c = game().getCorpsDataByIndex(1);
    // The battle's copy and the stored army must agree byte for byte, so both have to receive the
    // same changes.
    EXPECT_EQ(std::memcmp(&c, &gameState.btlCorps.corps[1], sizeof c), 0) << "stored at its number";
    EXPECT_EQ(+c.commander, 0) << "a band kept out of call-ups leaves, commander or not";
    EXPECT_EQ(+c.unit[0].brokenCommander, kOut);
    std::vector<int> slots, entryBands, entryTroops;
    for (int k = 0; k < 5; ++k) slots.push_back(+c.unit[0].bandSlot[k].bushidanNo);
    for (int i = 1; i <= 5; ++i) {
        entryBands.push_back(+c.callUp[i].bushidanNo);
        entryTroops.push_back(+c.callUp[i].troops);
    }
    // The band kept out of call-ups and the one without troops leave their slots. A missing
    // call-up entry is no reason to leave, as kNoEntry shows.
    EXPECT_EQ(slots, (std::vector<int>{0, kKept, 0, kLandless, kNoEntry}));
    EXPECT_EQ(entryBands, (std::vector<int>{0, kKept, 0, kLandless, kKept}));
    // Leaving clears the entry's band number but not its troops, hence the 900 still there for
    // kOut. kGone has had its 0 written back, and the landless general's 600 are not replaced by
    // his 200.
    EXPECT_EQ(entryTroops, (std::vector<int>{900, 700, 0, 600, 111}))
        << "the first entry of a band; none for the landless";
    const UnitBushidanData kept = c.unit[0].bandSlot[1];
    EXPECT_EQ(std::vector<int>({kept.baseMorale, kept.morale, kept.turnMorale}), std::vector<int>({61, 61, 61}));
    EXPECT_EQ(+c.unit[0].bandSlot[3].morale, 0) << "a general without a home keeps his slot as it was";
    EXPECT_EQ(+c.unit[1].bandSlot[0].bushidanNo, kKept);
    EXPECT_EQ(+c.unit[1].bandSlot[0].morale, 0);
}

// ---- side changes

TEST_F(Aftermath, BandsOfTheProvinceChangeSides)
{
    // House 14's tie to house 1 is cut before it is made the player's vassal. The two ASSERTs
    // after this confirm the relations the table relies on, so a failed setup is not mistaken for
    // bands behaving wrongly.
    game().clearTouryouRelation(1, kVassal);
    game().setTouryouVassal(kPlayer, kVassal);
    game().setTouryouVassal(kAlly, kAllysVassal);
    ASSERT_EQ(game().getTouryouRelation(kVassal, kPlayer), kRelationLord);
    ASSERT_EQ(game().getTouryouRelation(kPlayer, kAlly), kRelationAlly);

    // draws is 0 where the band is ruled out before chance comes in, and 1 where it drew, changed
    // or not. A band can change sides without joining the army, so changed and joined are separate
    // columns.
    struct Case {
        const char* name;
        int holderHouse; // the holder's 4 shares of 12 dominate, or not
        int share;       // the band's
        int strength;    // the army's troops
        std::function<void(BushidanData&)> band;
        std::function<void(CorpsData&, std::vector<CorpsData>&)> army; // the army, and others after it
        int draws;
        bool changed;
        int joined; // the troops of the new call-up entry, 0 none
        bool taken; // the dominance passed to the player
    };
    const auto none = [](CorpsData&, std::vector<CorpsData>&) {};
    // Keeps the share the band already has, so the row's share must be set before this runs. The
    // inner lambda holds g by value because it is called long after neutral() has returned.
    const auto neutral = [](int g) { return [g](BushidanData& b) { plain(b, 0, b.share, g); }; };
    // The new entry's troops are the band's shares times a rate: 150 while the holder's 4 shares
    // still dominate, 200 once the player dominates, 360 once he has the majority of the 12. So 5
    // shares give 1000 and 7 give 2520, while 100 shares would give 36000 and stop at 32767, the
    // most the 16-bit field holds.
    const Case cases[] = {
        {"a neutral band, pulled by the army", kEnemy, 1, 360, neutral(100), none, 1, true, 150, false},
        {"a neutral band of goodwill 1 without pull", kEnemy, 1, 0, neutral(1), none, 1, false, 0, false},
        {"the army's pull alone", kEnemy, 1, 36000, neutral(-90), none, 1, true, 150, false},
        {"an enemy's band below 90", kEnemy, 1, 360,
         [](BushidanData& b) {
             plain(b, kEnemy, 1, 100);
             b.goodwill[kEnemy - 1] = 89;
         },
         none, 1, true, 150, false},
        {"an enemy's band at 90", kEnemy, 1, 360,
         [](BushidanData& b) {
             plain(b, kEnemy, 1, 100);
             b.goodwill[kEnemy - 1] = 90;
         },
         none, 0, false, 0, false},
        {"an ally's band", kEnemy, 1, 360, [](BushidanData& b) { plain(b, kAlly, 1, 0); }, none, 0, false, 0, false},
        {"a vassal's band", kEnemy, 1, 360, [](BushidanData& b) { plain(b, kVassal, 1, 0); }, none, 0, false, 0, false},
        {"the band of an ally's vassal", kEnemy, 1, 360, [](BushidanData& b) { plain(b, kAllysVassal, 1, 0); }, none, 0,
         false, 0, false},
        {"a latent band", kEnemy, 1, 360,
         [](BushidanData& b) {
             plain(b, 0, 1, 100);
             b.latent = 1;
         },
         none, 0, false, 0, false},
        {"kept out of call-ups: changes, joins nobody", kEnemy, 1, 360,
         [](BushidanData& b) {
             plain(b, 0, 1, 100);
             b.noCallUp = 1;
         },
         none, 1, true, 0, false},
        {"already in an army", kEnemy, 1, 360, neutral(100),
         [](CorpsData&, std::vector<CorpsData>& others) {
             CorpsData other = makeArmy(kEnemy, kCapital);
             other.callUp[5].bushidanNo = kBand;
             others.push_back(other);
         },
         1, true, 0, false},
        {"no free call-up entry", kEnemy, 1, 360, neutral(100),
         [](CorpsData& a, std::vector<CorpsData>&) {
             for (CallUpData& e : a.callUp) e.bushidanNo = kPlayer;
         },
         1, true, 0, false},
        {"the player dominates", kEnemy, 5, 360 * 5, neutral(100), none, 1, true, 5 * 200, true},
        {"the player holds the majority", kEnemy, 7, 360 * 7, neutral(100), none, 1, true, 7 * 360, true},
        {"saturated", kEnemy, 100, 36000, neutral(100), none, 1, true, 32767, true},
        {"an allied holder: nobody changes", kAlly, 1, 360, neutral(100), none, 0, false, 0, false},
        {"the holder an ally's vassal: nobody changes", kAllysVassal, 1, 360, neutral(100), none, 0, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game().setBushidanList(bands);
        game().clearCorpsList();
        // Goodwill 95 toward its own house keeps an enemy holder loyal without a draw, since the
        // limit is 90. The draws counted below are therefore those of kBand.
        setBand(kHolder, [&](BushidanData& b) { plain(b, c.holderHouse, 4, 95); });
        setBand(kBand, [&](BushidanData& b) {
            b.share = static_cast<std::int16_t>(c.share);
            c.band(b);
        });
        place(kField, {{kHolder, 4}, {kBand, c.share}});
        // Added before the others, so it is army 1, the number passed to procChangeSide. Entry 0
        // is already in use, which makes entry 1 the first free place for a band that joins.
        CorpsData a = makeArmy(kPlayer, kField, {kPlayer});
        a.unit[0].bandSlot[0].troops = c.strength;
        a.callUp[0] = {kPlayer, 1, 100, 13, 50};
        a.callUpCount = 1;
        std::vector<CorpsData> others;
        c.army(a, others);
        game().addCorps(a);
        for (const CorpsData& o : others) game().addCorps(o);
        const int before = game().getCorpsNum();
        plat::randSeed(kSeed);
        main().procChangeSide(kField, 1, kPlayer);
        EXPECT_EQ(drawsSince(kSeed), c.draws);
        EXPECT_EQ(band(kBand).supportTouryou == kPlayer, c.changed);
        EXPECT_EQ(+band(kHolder).supportTouryou, c.holderHouse);
        // The list names a band that changed sides even when it found no place in the army or may
        // not be called up.
        ASSERT_EQ(gameState.joinBushidanList.size(), c.changed ? 1u : 0u);
        if (c.changed) {
            EXPECT_EQ(+gameState.joinBushidanList[0].bushidanNo, kBand);
        }
        const CorpsData after = game().getCorpsDataByIndex(0);
        EXPECT_EQ(game().getCorpsNum(), before);
        if (c.joined) {
            EXPECT_EQ(+after.callUp[1].bushidanNo, kBand);
            EXPECT_EQ(+after.callUp[1].troops, c.joined);
            EXPECT_EQ(+after.callUp[1].countryNo, kField);
            EXPECT_EQ(+after.callUp[1].unitNo, 0);
            // The entry records the band's goodwill toward the player as it stands after the
            // change.
            EXPECT_EQ(+after.callUp[1].goodwill, +band(kBand).goodwill[kPlayer - 1]);
            EXPECT_EQ(+after.callUpCount, 2);
        } else if (after.callUp[1].bushidanNo != kPlayer) {
            EXPECT_EQ(+after.callUp[1].bushidanNo, 0);
            EXPECT_EQ(+after.callUpCount, 1);
        }
        // Province and former holder are noted only when the player comes to dominate, as with 5
        // shares against 4; a band that merely joins leaves both at 0.
        EXPECT_EQ(+after.lastCaptureCountry, c.taken ? kField : 0);
        EXPECT_EQ(+after.lastCaptureLoser, c.taken ? kEnemy : 0);
    }
}

TEST_F(Aftermath, TheHousesLatentBandsComeOutFirst)
{
    // A latent band of the player's comes out; another house's stays hidden.
    setBand(kHolder, [](BushidanData& b) { plain(b, kEnemy, 4, 95); });
    setBand(kBand, [](BushidanData& b) {
        plain(b, kPlayer, 2, 50);
        b.latent = 1;
        b.latentAux = 1;
    });
    setBand(kSecond, [](BushidanData& b) {
        plain(b, kEnemy, 2, 95);
        b.latent = 1;
    });
    place(kField, {{kHolder, 4}, {kBand, 2}, {kSecond, 2}});
    game().addCorps(makeArmy(kPlayer, kField, {kPlayer}));
    plat::randSeed(kSeed);
    main().procChangeSide(kField, 1, kPlayer);
    // Nobody has to draw: the holder's goodwill is above the limit, kBand already supports the
    // player, and the other house's latent band is not asked.
    EXPECT_EQ(drawsSince(kSeed), 0);
    EXPECT_EQ(+band(kBand).latent, 0);
    EXPECT_EQ(+band(kBand).latentAux, 0);
    EXPECT_EQ(+band(kSecond).latent, 1);

    // Bad arguments: nothing at all, the list emptied.
    for (auto [p, m, h] : kBadArguments) {
        // A leftover entry is put in first, so an empty list afterwards proves that the call
        // cleared it before turning the arguments down.
        gameState.joinBushidanList = {band(kBand)};
        setBand(kBand, [](BushidanData& b) {
            plain(b, kPlayer, 2, 50);
            b.latent = 1;
        });
        plat::randSeed(kSeed);
        main().procChangeSide(p, m, h);
        EXPECT_TRUE(gameState.joinBushidanList.empty());
        EXPECT_EQ(+band(kBand).latent, 1);
        EXPECT_EQ(drawsSince(kSeed), 0);
    }
}

// ---- the capture of the seat

TEST_F(Aftermath, TheSeatTakenInUpToThreeRounds)
{
    game().clearTouryouRelation(1, kVassal);
    game().setTouryouVassal(kPlayer, kVassal);
    game().setTouryouVassal(kAlly, kAllysVassal);
    // A side has 360 men a share here, so 9 shares make 3240, and a round takes the invaders'
    // troops divided by the draw. With 10000 men, three tens leave 3240 - 3000 = 240 and the seat
    // holds; nines take 1111 a round and finish in the third. Result 1 is a capture, -1 an attack
    // that fell short, 0 no fight at all.
    struct Case {
        const char* name;
        int p;
        std::vector<std::pair<int, int>> slots; // band (house, initShare) set below, by slot order
        int invaders;                           // call-up troops
        std::vector<int> divisors;              // the rounds' draws
        int result, attack, before, after;
        std::vector<int> taken;
    };
    // Bands 121.. support these houses, one share each unless noted.
    const Case cases[] = {
        {"the capital", kCapital, {{kEnemy, 9}}, 10000, {}, 0, 0, 0, 0, {}},
        {"a sea area", kSea, {{kEnemy, 9}}, 10000, {}, 0, 0, 0, 0, {}},
        {"an allied holder", kField, {{kAlly, 9}}, 10000, {}, 0, 0, 0, 0, {}},
        {"nobody hostile", kField, {{0, 9}, {kPlayer, 1}}, 10000, {}, 0, 10000, 0, 0, {}},
        {"the vassal's bands are not counted", kField, {{kVassal, 9}}, 10000, {}, 0, 10000, 0, 0, {}},
        {"no troops: three rounds, nothing taken", kField, {{kEnemy, 9}}, 0, {5, 5, 5}, -1, 0, 3240, 3240, {}},
        {"three rounds fall short", kField, {{kEnemy, 9}}, 10000, {10, 10, 10}, -1, 10000, 3240, 240, {}},
        {"taken in the second round", kField, {{kEnemy, 9}}, 10000, {5, 5}, 1, 10000, 3240, 0, {121}},
        {"taken in the third round", kField, {{kEnemy, 9}}, 10000, {9, 9, 9}, 1, 10000, 3240, 0, {121}},
        {"an ally's band counts against the house",
         kField,
         {{kEnemy, 8}, {kAlly, 1}},
         10000,
         {5, 5},
         1,
         10000,
         3240,
         0,
         {121, 122}},
        {"the house's bands outside call-ups join the invaders",
         kField,
         {{kEnemy, 9}, {-kPlayer, 4}},
         7800,
         {5, 5},
         1,
         8160,
         3240,
         0,
         {121}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game().setBushidanList(bands);
        game().clearCorpsList();
        gameState.lostBushidanList.clear();
        std::vector<std::pair<int, int>> slots;
        for (std::size_t i = 0; i < c.slots.size(); ++i) {
            const int no = kHolder + static_cast<int>(i);
            const auto [house, share] = c.slots[i];
            setBand(no, [&](BushidanData& b) {
                // A negative house in the table means a band of that house kept out of call-ups.
                // plain() resets noCallUp and goodwill, so both are set after it.
                plain(b, house < 0 ? -house : house, share, 50);
                b.noCallUp = house < 0 ? 1 : 0;
                b.goodwill[kEnemy - 1] = i == 0 ? 81 : 80; // above 80: the first loses its land
            });
            slots.push_back({no, share});
        }
        // The capital keeps its own slots, as it is refused whoever stands there; the sea area is
        // refused even with an enemy band placed in it.
        if (c.p != kCapital) place(c.p, slots, 12);
        CorpsData a = makeArmy(kPlayer, c.p, {kPlayer});
        // Spreads the invaders over entries of at most 1000 men: 7800 fill seven entries and put
        // 800 in the eighth. In the last row the house's 4 shares add 360, and they decide it: two
        // rounds of 7800 / 5 take 3120 and fall short of 3240, while two of 8160 / 5 take 3264.
        for (int i = 0, left = c.invaders; left > 0; ++i, left -= 1000)
            a.callUp[i] = {kPlayer, 1, static_cast<std::int16_t>(std::min(left, 1000)), 1, 50};
        game().addCorps(a);
        // A divisor is draw % 6 + 5, so it lies in 5..10. Rows without divisors expect no draw,
        // and the seed does not matter there.
        const std::uint32_t seed = c.divisors.empty() ? kSeed : seedFor(c.divisors, 6, 5);
        plat::randSeed(seed);
        EXPECT_EQ(main().procCountryCapture(c.p, 1, kPlayer, 1), c.result);
        EXPECT_EQ(drawsSince(seed), static_cast<int>(c.divisors.size()));
        EXPECT_EQ(game().getCaptureAttackTroops(), c.attack);
        EXPECT_EQ(game().getCaptureEnemyTroopsBefore(), c.before);
        EXPECT_EQ(game().getCaptureEnemyTroopsAfter(), c.after);
        std::vector<int> taken, latent;
        for (const BushidanData& b : gameState.captureGeneList) taken.push_back(b.bushidanNo);
        EXPECT_EQ(taken, c.taken);
        for (std::size_t i = 0; i < c.slots.size(); ++i)
            if (band(kHolder + static_cast<int>(i)).latent) latent.push_back(kHolder + static_cast<int>(i));
        // Being taken means going into hiding, also for an ally's band that stood against the
        // house.
        EXPECT_EQ(latent, c.taken) << "the generals taken go into hiding";
        const CorpsData after = game().getCorpsDataByIndex(0);
        EXPECT_EQ(+after.lastCaptureCountry, c.result == 1 ? kField : 0);
        EXPECT_EQ(+after.lastCaptureLoser, c.result == 1 ? kEnemy : 0);
        // Losing the land is narrower than being taken: where 121 and 122 are both taken, the
        // second one's goodwill of exactly 80 keeps it off this list.
        ASSERT_EQ(gameState.lostBushidanList.size(), c.result == 1 ? 1u : 0u);
        if (c.result == 1) {
            EXPECT_EQ(+gameState.lostBushidanList[0].bushidanNo, kHolder);
        }
    }

    // Bad arguments: -1, counters and the list cleared.
    for (auto [p, m, h] : kBadArguments) {
        // List and counter start out filled, so the empty list and the 0 below show that they are
        // cleared even when the arguments are turned down.
        gameState.captureGeneList = {band(kHolder)};
        battle().captureAttackTroops = 5;
        plat::randSeed(kSeed);
        EXPECT_EQ(main().procCountryCapture(p, m, h, 0), -1);
        EXPECT_TRUE(gameState.captureGeneList.empty());
        EXPECT_EQ(game().getCaptureAttackTroops(), 0);
        EXPECT_EQ(drawsSince(kSeed), 0);
    }
}

TEST_F(Aftermath, ASeatTheHouseAlreadyDominatesMarksNoLoser)
{
    setBand(kHolder, [](BushidanData& b) { plain(b, kPlayer, 5, 50); });
    setBand(kBand, [](BushidanData& b) { plain(b, kEnemy, 1, 50); });
    place(kField, {{kHolder, 5}, {kBand, 1}});
    CorpsData a = makeArmy(kPlayer, kField, {kPlayer});
    a.callUp[0] = {kPlayer, 1, 10000, 1, 50};
    game().addCorps(a);
    // No seed is needed: 10000 men take at least 1000 a round, and the enemy's single share is 360
    // at the table's rate.
    EXPECT_EQ(main().procCountryCapture(kField, 1, kPlayer, 0), 1);
    EXPECT_EQ(+band(kBand).latent, 1);
    // The enemy's band goes into hiding as in other captures, but the player already led by 5
    // shares to 1, so no change of hands is recorded.
    EXPECT_EQ(+game().getCorpsDataByIndex(0).lastCaptureCountry, 0);
}

// A commander kept out of call-ups leaves the army after the battle: the
// army card and the organisation screen take an army commanded by nobody.
TEST_F(Aftermath, AnArmyLeftWithoutACommanderIsShownAndReorganised)
{
    setBand(kSecond, [](BushidanData& b) { b.noCallUp = 1; });
    CorpsData a = arranged(makeArmy(kPlayer, 13, {kSecond, kHolder}));
    a.unit[0].bandSlot[1].troops = 300;
    a.callUp[0] = {kHolder, 1, 500, 13, 60};
    game().addCorps(a);
    // Side 1 stays zeroed with army number 0, so the write-back also has to cope with a side that
    // has no army.
    gameState.btlCorps = zeroed<BtlCorpsData>();
    gameState.btlCorps.corps[0] = a;
    gameState.btlCorps.armyNo[0] = 1;
    battle().procCallUpTableAfterBtl();
    const CorpsData c = game().getCorpsDataByIndex(0);
    // The rest of the test is about an army without a commander, so it stops here if the
    // write-back left one.
    ASSERT_EQ(+c.commander, 0);
    ASSERT_EQ(+c.unit[0].commander, 0);
    // The commander's number is cleared but his slot still names him. Code that asks whether the
    // army has a commander must read the number, not the slot.
    EXPECT_EQ(+c.commanderSlot.bushidanNo, kSecond) << "the slot is left as it was";

    main().selCorpsNo = 1;
    main().selCorpsOrdinal = 1;
    main().selCountryNo = 13;
    main().corpsCardShown = 1;
    // No check follows: the card for this army merely has to get through two frames.
    h->frames(2);

    GStrategyRaise& raise = *main().strategyRaise;
    game().setBtlCountryNo(13);
    raise.viewOnly = 0;
    raise.initReorganize(1, c);
    EXPECT_EQ(+raise.workCorps.commander, 0);
    EXPECT_EQ(raise.finishButton.getState(), BTN_INACTIVE) << "a commander must be chosen first";
    h->frames(2);
    // After two more frames the screen is still at the organising step, waiting for a commander to
    // be picked.
    EXPECT_EQ(+raise.raiseState, GStrategyRaise::kOrganize);
}
