// The battle event messages: which message each check fires, at which army
// and unit, with which draws; their effects on morale, variables and flags;
// chains; the names filled into their lines; and a battle without the player,
// where nothing fires. Small armies on a bare root.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/AccessorFixture.h"
#include "data/EventTables.h"
#include "data/MessData.h"
#include "military/GStrategyBattleMain.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"
#include "support/RandomSteps.h"

namespace {

// Draw counts are measured from this seed. The shuffle cases also lean on it: they expect its
// first draw to put unit 2 ahead of unit 1, so another seed can change the unit they must name.
constexpr std::uint32_t kSeed = 20260124;

// Army 0 (house 1): unit 1 at the front (bands 11, the commander-in-chief,
// and 12), unit 2 on the side (band 15). Army 1 (house 2): unit 1 (band 13,
// the commander-in-chief) and unit 2 (band 16) at the front, unit 3 at the
// rear (band 14). Strengths 1200 and 1050.
constexpr int kChief0 = 11, kSecond = 12, kChief1 = 13, kRear1 = 14, kSide0 = 15, kFront1 = 16;
constexpr int kLongName = 17; // names that fill their fields

using testenv::stateAfter;

// Draws taken since the generator was seeded with kSeed (-1: more than 8).
int drawsSinceSeed()
{
    // The state is read before the search, so each candidate n is compared with what the check
    // under test left behind. If n = 0 matches, nothing was drawn; -1 equals no expected count, so
    // a check that draws too often fails its case.
    const std::uint32_t now = plat::randState();
    for (int n = 0; n <= 8; ++n)
        if (stateAfter(kSeed, n) == now) {
            stateAfter(kSeed, n); // leave the generator where it was
            return n;
        }
    return -1;
}

// The generator's first draw from the seed, as a percent roll sees it.
int firstPercentRoll()
{
    // Seeding here throws away the caller's position and leaves the generator one draw on. Whoever
    // counts draws afterwards must seed again first, as the case loop does.
    plat::randSeed(kSeed);
    return plat::randNext() % 100;
}

// Builds a record that fires as freely as its kind allows: the fields left at zero mean any turn,
// no percent roll, no house, province or battlefield filter, not limited to once, no chain. A test
// then sets just the field it is about.
MessData mess(int kind, int band = 0, std::initializer_list<const char*> lines = {})
{
    auto m = zeroRecord<MessData>();
    // Number 1 leaves the first line as written; the header cases set 2, which has a name put
    // there. Records in one table may share this number, because chains find their follow-up by
    // its place in the table.
    m.messNo = 1;
    m.kind = static_cast<std::int16_t>(kind);
    // A positive value names a band, 0 names none, -1 stands for army 0 and -2 for army 1. What 0
    // does depends on the kind: kind 4 fires for any army, kind 6 never fires.
    m.bushidanNo = static_cast<std::int16_t>(band);
    int k = 0;
    // The index is not checked against the text array, so a caller may pass at most as many
    // strings as a record has lines.
    for (const char* l : lines) putText(m.text[k++], l);
    return m;
}

std::vector<std::string> lines(const MessData& m)
{
    // Each line goes through messLine rather than straight into a string, since some cases fill
    // all 41 bytes and leave no zero to stop at.
    std::vector<std::string> v;
    for (const auto& l : m.text) v.emplace_back(messLine(l));
    return v;
}

// A band at full strength: current, turn and original values agree, and bandState stays 0. Tests
// put a band out of action by setting bandState to 3, or its morale or troops to 0.
UnitBushidanData slot(int band, int unitNo, int troops, int morale)
{
    auto s = zeroRecord<UnitBushidanData>();
    s.bushidanNo = band;
    s.unitNo = unitNo;
    s.troops = s.turnTroops = s.orgTroops = troops;
    s.morale = s.turnMorale = s.baseMorale = morale;
    return s;
}

// Fixture with one prepared battle. The corps and the event lists are globals that the checks read
// and change, so the constructor fills them afresh and a test can alter them freely; the battle
// object itself belongs to the fixture.
class BattleMess : public RootWorld {
protected:
    BattleMess()
    {
        setHouses({house(1, kChief0), house(2, kChief1)});
        // The names must be known here because the line tests expect them in the text. Band 17
        // belongs to house 2 but stands in no unit; it is handed to a check directly as a routed
        // band.
        setBands({band(kChief0, "源"_sj, "義家"_sj, 1), band(kSecond, "源"_sj, "為朝"_sj, 1),
                  band(kChief1, "平"_sj, "重盛"_sj, 2), band(kRear1, "平"_sj, "知盛"_sj, 2),
                  band(kSide0, "佐々木"_sj, "高綱"_sj, 1), band(kFront1, "平"_sj, "忠度"_sj, 2),
                  band(kLongName, "長長長長長"_sj, "名名名名名"_sj, 2)});
        battle = std::make_unique<GStrategyBattleMain>(game.get());
        CorpsData& a = corps(0);
        a.ownerTouryou = 1;
        a.commander = kChief0;
        // The commander-in-chief has this slot besides his place in unit 1. Both start with the
        // same morale, and a morale effect has to reach both, which the chain test checks.
        a.commanderSlot = slot(kChief0, 0, 0, 50);
        // 600 + 400 here and 200 in unit 2 give army 0 its 1200; army 1 has 800 + 100 + 150 =
        // 1050. Band 12's morale of 15 and its 400 troops are the values the threshold cases of
        // kinds 8 and 9 sit on.
        unit(0, 1, 0, {slot(kChief0, 1, 600, 50), slot(kSecond, 1, 400, 15)});
        unit(0, 2, 1, {slot(kSide0, 2, 200, 40)});
        CorpsData& b = corps(1);
        b.ownerTouryou = 2;
        b.commander = kChief1;
        b.commanderSlot = slot(kChief1, 0, 0, 60);
        unit(1, 1, 0, {slot(kChief1, 1, 800, 60)});
        unit(1, 2, 0, {slot(kFront1, 2, 100, 45)});
        unit(1, 3, 2, {slot(kRear1, 3, 150, 30)});
        // The first index is the army, the second the slot; the value is a unit number counted
        // from 1, with 0 for an empty slot. Slots 3 and 4 hold front units, 7 a side unit and 8 a
        // rear unit, matching the positions 0, 1 and 2 given above.
        battle->arrangeSlot[0][3] = 1;
        battle->arrangeSlot[0][7] = 2;
        battle->arrangeSlot[1][3] = 1;
        battle->arrangeSlot[1][4] = 2;
        battle->arrangeSlot[1][8] = 3;
        // 0 means the player takes part. With 1 the checks return 0 at once, which the last test
        // relies on.
        battle->noPlayerBtl = 0;
        // The battlefield cases filter on 5, which must match, and on 6, which must not.
        battle->btlCountryNo = 5;
        battle->btlTurn = 0;
        // Sixteen entries make 0 to 15 the valid indexes; the test of bad indexes uses 16 as the
        // first one past the end.
        eventVariableList.assign(16, 0);
        eventFlagList.assign(16, 0);
    }
    ~BattleMess() override
    {
        // These lists outlive the fixture, so they are emptied to keep one test's messages and
        // values out of the next.
        eventMessList.clear();
        eventVariableList.clear();
        eventFlagList.clear();
    }

    static CorpsData& corps(int a) { return gameState.btlCorps.corps[a]; }
    // Armies count from 0 but units from 1, the same numbering the checks take and the fired
    // messages report.
    static UnitData& unitOf(int a, int u) { return corps(a).unit[u - 1]; }

    // Unit u of army a with these bands; its commander is the first.
    static void unit(int a, int u, int position, std::initializer_list<UnitBushidanData> bands)
    {
        // Writes into the existing record and leaves the slots after the given bands as they were.
        // At least one band is needed, since commander and unit morale are taken from slot 0.
        UnitData& x = unitOf(a, u);
        x.inUse = 1;
        x.position = position;
        int k = 0, troops = 0;
        for (const UnitBushidanData& s : bands) {
            x.bandSlot[k++] = s;
            troops += s.troops;
        }
        x.commander = x.bandSlot[0].bushidanNo;
        // The total is stored, not worked out again when a band changes. A test that wants another
        // army strength must therefore set troopTotal itself.
        x.troopTotal = troops;
        x.unitMorale = x.bandSlot[0].morale;
    }

    std::unique_ptr<GStrategyBattleMain> battle;
};

// ---- which message fires, where, with which draws

TEST_F(BattleMess, EachCheckFiresByKindFilterThresholdTurnAndChance)
{
    // The checks below are wrapped as functions without arguments and look up their units when
    // called, so they see what a case's setup has just changed.
    GStrategyBattleMain& b = *battle;
    using Check = std::function<int()>;
    const Check postAfter = [&] { return b.chkEvMessUnitPostAfter(); };
    const Check btlStart = [&] { return b.chkEvMessBtlStart(); };
    // Band 12 of army 0 routs; army 0's unit 2 has nobody left who can fight.
    const Check escape = [&] { return b.chkEvMessEscapeBushidan(0, unitOf(0, 1).bandSlot[1]); };
    // Neither band can fight: the first is routed (state 3), the second has no morale. The change
    // is made on a copy, so the unit in the game state stays whole.
    const Check escapeUnit = [&] {
        UnitData u = unitOf(0, 1);
        u.bandSlot[0].bandState = 3;
        u.bandSlot[1].morale = 0;
        return b.chkEvMessEscapeUnit(0, 1, u);
    };
    // The first argument is the way of flanking, 1 for the side (kind 6) and 2 for the rear (kind
    // 7); the second is the army being flanked.
    const Check flankSide = [&] { return b.chkEvMessFlankBushidan(1, 1); };
    const Check flankRear = [&] { return b.chkEvMessFlankBushidan(2, 1); };
    // Here the army, slot and unit are those of the flanking side. The message is shown at the
    // slot, so these cases expect 7 or 8 where others expect a unit number. Way 1 looks for kind
    // 12, way 2 for kind 13.
    const Check flankUnitSide = [&] { return b.chkEvMessFlankUnit(1, 0, 7, unitOf(0, 2)); };
    const Check flankUnitRear = [&] { return b.chkEvMessFlankUnit(2, 1, 8, unitOf(1, 3)); };
    const Check morale = [&] { return b.chkEvMessMoraleBushidan(0, 1, 2); }; // band 12, morale 15
    const Check troops = [&] { return b.chkEvMessTroopsBushidan(0, 1, 2); }; // band 12, 400 troops

    // The record comes in by value, so the change lands on a copy and the builders can be nested.
    auto with = [](MessData m, const std::function<void(MessData&)>& f) {
        f(m);
        return m;
    };
    // The threshold means different things by kind. For kind 1 it picks a comparison: 0 none, 1
    // the stronger army, 2 the weaker. For kinds 8 and 9 it is the highest morale or troop count
    // that still fires, so 15 passes at 15 and fails at 14.
    auto threshold = [&](int kind, int band, int t) {
        return with(mess(kind, band), [t](MessData& m) { m.threshold = static_cast<std::int16_t>(t); });
    };
    auto turn = [&](int kind, int band, int t) {
        return with(mess(kind, band), [t](MessData& m) { m.turn = static_cast<std::int16_t>(t); });
    };
    auto percent = [&](int kind, int band, int p) {
        return with(mess(kind, band), [p](MessData& m) { m.percent = static_cast<std::int16_t>(p); });
    };
    // Taken from the generator itself, so the percent 50 cases need no fixed outcome. In those
    // cases it serves both as the fired count and as the unit number, giving 1 and unit 1 on a
    // pass and 0 and 0 on a miss.
    const bool fiftyPasses = firstPercentRoll() < 50;

    struct Case {
        const char* name;
        MessData record;
        Check check;
        int fired; // 0: nothing; then the army and unit it shows at
        int army, unitPos;
        // Compared for cases that fire and for those that do not, because a draw taken at the
        // wrong moment would shift the random numbers that follow it.
        int draws;
        int btlTurn = 0;
        // Runs after the battle has been restored and before seeding, so its changes last for one
        // case and cost no draws.
        std::function<void()> setup = nullptr;
    };
    // The draw counts pin the order of the tests. A record that fails its strength or threshold
    // test ends with 0 draws even at percent 50, so the roll comes later. In kind 6 the front
    // units are shuffled before the turn is tested, so a record for turn 5 costs one draw without
    // firing; with a single front unit there is nothing to swap and no draw.
    const std::vector<Case> cases = {
        // kind 1: the arrangement confirmed; strengths 1200 and 1050
        {"1: threshold 0 is army 0's", threshold(1, -2, 0), postAfter, 1, 0, 1, 0},
        {"1: the stronger of any army", threshold(1, 0, 1), postAfter, 1, 0, 1, 0},
        {"1: the weaker of any army", threshold(1, 0, 2), postAfter, 1, 1, 1, 0},
        {"1: army 1 when stronger: it is not", threshold(1, -2, 1), postAfter, 0, 0, 0, 0},
        {"1: army 1 when weaker", threshold(1, -2, 2), postAfter, 1, 1, 1, 0},
        {"1: army 0 when stronger", threshold(1, -1, 1), postAfter, 1, 0, 1, 0},
        {"1: army 0 when weaker: it is not", threshold(1, -1, 2), postAfter, 0, 0, 0, 0},
        {"1: band 13's army when weaker", threshold(1, kChief1, 2), postAfter, 1, 1, 1, 0},
        {"1: band 13's army when stronger: it is not", threshold(1, kChief1, 1), postAfter, 0, 0, 0, 0},
        {"1: a band outside the battle", threshold(1, 99, 0), postAfter, 0, 0, 0, 0},
        {"1: threshold 3", threshold(1, 0, 3), postAfter, 0, 0, 0, 0},
        {"1: equal strengths: army 0 is the stronger without a condition", threshold(1, 0, 1), postAfter, 1, 0, 1, 0, 0,
         [] { unitOf(1, 1).troopTotal = 950; }},
        {"1: shown at the chief's unit, the second unit", threshold(1, -2, 2), postAfter, 1, 1, 2, 0, 0,
         [] { corps(1).commander = kFront1; }},
        {"1: the chief's unit on the side: not shown", threshold(1, 0, 0), postAfter, 0, 0, 0, 0, 0,
         [] { corps(0).commander = kSide0; }},
        {"1: a chief in no unit: the first unit", threshold(1, 0, 0), postAfter, 1, 0, 1, 0, 0,
         [] { corps(0).commander = 0; }},
        {"1: -1 fires before the turns", turn(1, 0, -1), postAfter, 1, 0, 1, 0},
        {"1: -1 not from the second turn", turn(1, 0, -1), postAfter, 0, 0, 0, 0, 1},
        {"1: turn 2 in turn 2", turn(1, 0, 2), postAfter, 1, 0, 1, 0, 2},
        {"1: turn 2 in turn 3", turn(1, 0, 2), postAfter, 0, 0, 0, 0, 3},
        {"1: turn 0 in any turn", turn(1, 0, 0), postAfter, 1, 0, 1, 0, 7},
        {"1: percent 0: no draw", percent(1, 0, 0), postAfter, 1, 0, 1, 0},
        {"1: percent 100: no draw", percent(1, 0, 100), postAfter, 1, 0, 1, 0},
        {"1: percent 50: one draw", percent(1, 0, 50), postAfter, fiftyPasses, 0, fiftyPasses, 1},
        {"1: a failed strength test draws nothing", with(threshold(1, -2, 1), [](auto& m) { m.percent = 50; }),
         postAfter, 0, 0, 0, 0},
        // kind 2: the battle start
        {"2: no band: the first unit holding one", mess(2), btlStart, 1, 0, 1, 0},
        {"2: band 13", mess(2, kChief1), btlStart, 1, 1, 1, 0},
        {"2: band 16, army 1's second unit", mess(2, kFront1), btlStart, 1, 1, 2, 0},
        {"2: band 14 stands at the rear", mess(2, kRear1), btlStart, 0, 0, 0, 0},
        {"2: the second band replaces the first", with(mess(2, kChief0), [](auto& m) { m.bushidanNo2 = kChief1; }),
         btlStart, 1, 1, 1, 0},
        {"2: a second band outside the battle", with(mess(2, kChief0), [](auto& m) { m.bushidanNo2 = 99; }), btlStart,
         0, 0, 0, 0},
        {"2: a band called up from province 7", with(mess(2), [](auto& m) { m.callUpCountryFilter = 7; }), btlStart, 1,
         1, 2, 0, 0, [] { unitOf(1, 2).bandSlot[0].callUpCountry = 7; }},
        {"2: nobody called up from province 8", with(mess(2), [](auto& m) { m.callUpCountryFilter = 8; }), btlStart, 0,
         0, 0, 0},
        {"2: on battlefield 5", with(mess(2), [](auto& m) { m.btlCountryFilter = 5; }), btlStart, 1, 0, 1, 0},
        {"2: on battlefield 6", with(mess(2), [](auto& m) { m.btlCountryFilter = 6; }), btlStart, 0, 0, 0, 0},
        // kind 4: a band routs
        {"4: any army", mess(4), escape, 1, 0, 1, 0},
        {"4: army 0's", mess(4, -1), escape, 1, 0, 1, 0},
        {"4: army 1's", mess(4, -2), escape, 0, 0, 0, 0},
        {"4: naming a band never fires", mess(4, kSecond), escape, 0, 0, 0, 0},
        {"4: percent 50", percent(4, 0, 50), escape, fiftyPasses, 0, fiftyPasses, 1},
        // kind 10: a unit with nobody left who can fight
        {"10: army 0's", mess(10, -1), escapeUnit, 1, 0, 1, 0},
        {"10: a band of the unit", mess(10, kSecond), escapeUnit, 1, 0, 1, 0},
        {"10: a band of another unit", mess(10, kChief1), escapeUnit, 0, 0, 0, 0},
        {"10: army 1's", mess(10, -2), escapeUnit, 0, 0, 0, 0},
        // kinds 6 and 7: army 1 flanked; its front units 1 and 2 shuffled (one draw swaps them)
        {"6: army 1's front unit, drawn", mess(6, -2), flankSide, 1, 1, 2, 1},
        {"6: army 0's: no draw", mess(6, -1), flankSide, 0, 0, 0, 0},
        {"6: no band never fires", mess(6, 0), flankSide, 0, 0, 0, 0},
        {"6: band 16 fighting in unit 2", mess(6, kFront1), flankSide, 1, 1, 2, 0},
        {"6: band 16 routed", mess(6, kFront1), flankSide, 0, 0, 0, 0, 0,
         [] { unitOf(1, 2).bandSlot[0].bandState = 3; }},
        {"6: the shuffle comes before the turn test", turn(6, -2, 5), flankSide, 0, 0, 0, 1},
        {"6: one front unit: nothing to swap", mess(6, -2), flankSide, 1, 1, 1, 0, 0, [&] { b.arrangeSlot[1][4] = 0; }},
        {"6: no front unit", mess(6, -2), flankSide, 0, 0, 0, 0, 0,
         [&] { b.arrangeSlot[1][3] = b.arrangeSlot[1][4] = 0; }},
        {"7 at a side move", mess(7, -2), flankSide, 0, 0, 0, 0},
        {"7: at a rear move", mess(7, -2), flankRear, 1, 1, 2, 1},
        // kinds 12 and 13: at the flanking unit's slot
        {"12: army 0's side unit", mess(12, -1), flankUnitSide, 1, 0, 7, 0},
        {"12: its band", mess(12, kSide0), flankUnitSide, 1, 0, 7, 0},
        {"12: a band of another unit", mess(12, kChief0), flankUnitSide, 0, 0, 0, 0},
        {"13: army 1's rear unit", mess(13, -2), flankUnitRear, 1, 1, 8, 0},
        {"13 at a side move", mess(13, -1), flankUnitSide, 0, 0, 0, 0},
        // kinds 8 and 9: band 12 with morale 15 and 400 troops
        {"8: morale at the threshold", threshold(8, 0, 15), morale, 1, 0, 1, 0},
        {"8: morale above it", threshold(8, 0, 14), morale, 0, 0, 0, 0},
        {"8: another band", threshold(8, kChief0, 99), morale, 0, 0, 0, 0},
        {"8: army 1's", threshold(8, -2, 99), morale, 0, 0, 0, 0},
        {"8: percent 50 after the threshold", with(threshold(8, 0, 14), [](auto& m) { m.percent = 50; }), morale, 0, 0,
         0, 0},
        {"8: a routed band", threshold(8, 0, 99), morale, 0, 0, 0, 0, 0,
         [] { unitOf(0, 1).bandSlot[1].bandState = 3; }},
        {"9: troops at the threshold", threshold(9, -1, 400), troops, 1, 0, 1, 0},
        {"9: troops above it", threshold(9, kSecond, 399), troops, 0, 0, 0, 0},
        // the filters of every kind
        {"house 2 takes part", with(mess(4), [](auto& m) { m.touryouFilter = 2; }), escape, 1, 0, 1, 0},
        {"house 3 does not", with(mess(4), [](auto& m) { m.touryouFilter = 3; }), escape, 0, 0, 0, 0},
        {"once, not fired yet", with(mess(4), [](auto& m) { m.once = 1; }), escape, 1, 0, 1, 0},
        {"once and fired", with(mess(4), [](auto& m) { m.once = 1, m.fired = 1; }), escape, 0, 0, 0, 0},
        {"fired without once fires again", with(mess(4), [](auto& m) { m.fired = 1; }), escape, 1, 0, 1, 0},
        {"a chained copy's kind", mess(999), escape, 0, 0, 0, 0},
    };
    const BtlCorpsData keptCorps = gameState.btlCorps;
    // Repeats the arrangement set in the constructor; the two must be changed together, or the
    // cases run on a different formation from the one their names describe.
    const std::int32_t keptSlots[2][GStrategyBattleMain::kSlotNum] = {{0, 0, 0, 1, 0, 0, 0, 2, 0},
                                                                      {0, 0, 0, 1, 2, 0, 0, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameState.btlCorps = keptCorps;
        // A check that returns early leaves the list alone, so without this a case that fires
        // nothing could find the previous case's message and fail on the size.
        b.firedMessList.clear();
        std::memcpy(b.arrangeSlot, keptSlots, sizeof keptSlots);
        b.btlTurn = c.btlTurn;
        if (c.setup) c.setup();
        // The record under test stands second, behind one of kind 0 that none of the checks picks
        // up. The fired mark is therefore looked for at index 1.
        eventMessList = {mess(0), c.record};
        // Seeded last, so that the count covers the check alone.
        plat::randSeed(kSeed);
        const int n = c.check();
        // Compared before the assertions, so a wrong count is still reported when the firing is
        // wrong too. A failed assertion ends the whole test, not just this case.
        EXPECT_EQ(drawsSinceSeed(), c.draws);
        ASSERT_EQ(n, c.fired);
        ASSERT_EQ(b.firedMessList.size(), std::size_t(c.fired));
        // The army and unit in such a case are fillers, and there is no list entry to read.
        if (c.fired == 0) continue;
        const MessData& f = b.firedMessList[0];
        EXPECT_EQ(int(f.armyIndex), c.army);
        EXPECT_EQ(int(f.unitPos), c.unitPos);
        EXPECT_EQ(int(f.dispFrames), 0);
        // 0 marks a message fired by the check itself; a follow-up carries its own place in the
        // table instead.
        EXPECT_EQ(int(f.chainMessNo), 0);
        EXPECT_EQ(int(eventMessList[1].fired), 1);
    }
}

TEST_F(BattleMess, OneCheckFiresEveryMatchingMessageAndAOnceMessageOnlyOnce)
{
    auto once = mess(4, 0, {"一"_sj});
    once.once = 1;
    // Three records of kind 4 match and the kind 8 one between them does not. The result must keep
    // table order, and the record for army 0 (-1) fires beside those for any army.
    eventMessList = {mess(4, 0, {"二"_sj}), once, mess(8, 0, {"他"_sj}), mess(4, -1, {"三"_sj})};
    const UnitBushidanData routed = unitOf(0, 1).bandSlot[1];
    ASSERT_EQ(battle->chkEvMessEscapeBushidan(0, routed), 3);
    std::vector<std::string> first;
    for (const MessData& m : battle->firedMessList) first.push_back(lines(m)[0]);
    EXPECT_EQ(first, (std::vector<std::string>{"二"_sj, "一"_sj, "三"_sj}));
    // The once message's record carries its fired mark; the others are marked too.
    EXPECT_EQ(int(eventMessList[1].fired), 1);
    EXPECT_EQ(int(eventMessList[0].fired), 1);
    EXPECT_EQ(int(eventMessList[2].fired), 0);
    // Again: only the two that may fire again; the list holds the last check's.
    ASSERT_EQ(battle->chkEvMessEscapeBushidan(0, routed), 2);
    // The once message has dropped out, so the third record has moved up from place 2 to place 1.
    EXPECT_EQ(lines(battle->firedMessList[1])[0], "三"_sj);
    // A check that returns early leaves the last list as it was.
    EXPECT_EQ(battle->chkEvMessEscapeUnit(0, 1, unitOf(0, 1)), 0);
    // A way of 0 is neither side nor rear, so the check ends before it touches the list. The call
    // above ends early as well, because that unit can still fight.
    EXPECT_EQ(battle->chkEvMessFlankUnit(0, 0, 7, unitOf(0, 2)), 0);
    EXPECT_EQ(battle->chkEvMessMoraleBushidan(0, 3, 1), 0); // army 0 has no unit 3
    EXPECT_EQ(battle->firedMessList.size(), 2u);
    // One that walks the table empties it.
    EXPECT_EQ(battle->chkEvMessBtlStart(), 0);
    // The table holds no kind 2 record, so nothing fires, but the list was cleared before the
    // walk.
    EXPECT_TRUE(battle->firedMessList.empty());
}

// ---- effects and chains

TEST_F(BattleMess, AFiredMessageChangesItsArmysMoraleVariablesAndFlagsAndPullsItsChain)
{
    // 1: the head (army 1's rout), 2 and 3 its follow-ups, 4 a message that
    // chains back to itself through 5.
    auto head = mess(4, -2, {"先"_sj});
    // Follow-ups are given by place in the table counted from 1: 2 is the record at index 1. All
    // five records here have messNo 1, so that number plays no part.
    head.nextMessNo = 2;
    head.moraleDelta = -100;
    // Operation 2 subtracts and operation 0, used by the third record, sets. Variable 1 starts at
    // 3 and ends at 3 - 5 = -2, so it may go below zero.
    head.varIndex = 1, head.varOp = 2, head.varValue = 5;
    auto second = mess(8, kChief0, {"@v武士氏名#続く"_sj}); // its own kind and filters do not count
    second.nextMessNo = 3;
    second.moraleDelta = 7;
    second.flagIndex = 2, second.flagValue = 9;
    // Already fired and limited to once, which would stop it in a direct check; as a follow-up it
    // must come all the same.
    second.once = 1, second.fired = 1;
    auto third = mess(0, 0, {"終"_sj});
    third.varIndex = 3, third.varOp = 0, third.varValue = 4;
    auto loopA = mess(12, -1, {"甲"_sj});
    loopA.nextMessNo = 5;
    auto loopB = mess(0, 0, {"乙"_sj});
    loopB.nextMessNo = 4;
    eventMessList = {head, second, third, loopA, loopB};
    eventVariableList[1] = 3;

    // Band 16 stands in unit 2 of army 1. The follow-ups inherit that army and unit, even the
    // second one, whose own band belongs to army 0.
    const UnitBushidanData routed = unitOf(1, 2).bandSlot[0];
    ASSERT_EQ(battle->chkEvMessEscapeBushidan(1, routed), 3);
    // A reference, not a copy: after the second check further down, it shows that check's
    // messages.
    const auto& fired = battle->firedMessList;
    EXPECT_EQ(lines(fired[0])[0], "先"_sj);
    EXPECT_EQ(lines(fired[1])[0], "源義家続く"_sj); // filled from its own band
    EXPECT_EQ(lines(fired[2])[0], "終"_sj);
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(int(fired[k].armyIndex), 1);
        EXPECT_EQ(int(fired[k].unitPos), 2);
        EXPECT_EQ(int(fired[k].chainMessNo), int(k == 0 ? 0 : k + 1));
        // Follow-ups are listed under kind 999, while the head keeps its own kind. A table record
        // of kind 999 fires in no case above.
        EXPECT_EQ(int(fired[k].kind), k == 0 ? 4 : 999);
        EXPECT_EQ(int(eventMessList[k].fired), 1);
    }
    // -100 + 7 for the whole of army 1, unbounded; army 0 unchanged.
    EXPECT_EQ(int(corps(1).commanderSlot.morale), 60 - 93);
    EXPECT_EQ(int(corps(1).commanderSlot.turnMorale), 60 - 93);
    EXPECT_EQ(int(unitOf(1, 1).unitMorale), 60 - 93);
    EXPECT_EQ(int(unitOf(1, 1).bandSlot[0].morale), 60 - 93);
    EXPECT_EQ(int(unitOf(1, 2).bandSlot[0].turnMorale), 45 - 93);
    EXPECT_EQ(int(unitOf(1, 3).bandSlot[0].morale), 30 - 93);
    EXPECT_EQ(int(unitOf(1, 1).bandSlot[1].morale), 0); // a free slot
    // The second record names army 0's commander, yet its +7 went to army 1: the effect follows
    // the army the message fired for, not the band it names.
    EXPECT_EQ(int(corps(0).commanderSlot.morale), 50);
    EXPECT_EQ(int(unitOf(0, 1).bandSlot[1].morale), 15);
    // 3 - 5, flag 2, variable 3 set.
    EXPECT_EQ(eventVariableList[1], -2);
    EXPECT_EQ(eventFlagList[2], 9);
    EXPECT_EQ(eventVariableList[3], 4);

    // A chain that comes back to its head ends there: 4, 5, and not 4 again.
    ASSERT_EQ(battle->chkEvMessFlankUnit(1, 0, 7, unitOf(0, 2)), 2);
    EXPECT_EQ(lines(fired[1])[0], "乙"_sj);
    EXPECT_EQ(int(fired[1].chainMessNo), 5);
    // The link back to 4 is still in the copy, so the chain ended because its head was reached
    // again, not because the link was removed.
    EXPECT_EQ(int(fired[1].nextMessNo), 4);
}

TEST_F(BattleMess, ChainsReachingPastTheTableAndBadIndexesChangeNothing)
{
    auto head = mess(4, 0, {"先"_sj});
    // The table has two records, so place 3 is the first one beyond it. The head must still fire
    // by itself, which is why the check below expects 1.
    head.nextMessNo = 3; // past the table
    head.varIndex = 16;  // past the variables
    head.flagIndex = -1;
    eventMessList = {head, mess(0)};
    const std::vector<std::int16_t> vars = eventVariableList;
    const std::vector<std::uint8_t> flags = eventFlagList;
    ASSERT_EQ(battle->chkEvMessEscapeBushidan(0, unitOf(0, 1).bandSlot[1]), 1);
    EXPECT_EQ(eventVariableList, vars);
    EXPECT_EQ(eventFlagList, flags);
}

// ---- the lines

TEST_F(BattleMess, NamesAndHeadersFilledAsEachKindFillsThem)
{
    // One single-byte letter and twenty two-byte characters make 1 + 40 = 41 bytes, filling a
    // line's field with no room for a zero.
    std::string full = "x";
    for (int i = 0; i < 20; ++i) full += "あ"_sj;
    ASSERT_EQ(full.size(), kMessLineSize);
    // With number 2, kinds 1, 4, 8 and 12 replace the first line by a name in brackets, even if it
    // held text. Kinds 2 and 6 leave it alone, which their cases check.
    auto header = [](MessData m) {
        m.messNo = 2;
        return m;
    };

    auto threshold = [](int kind, int band, int t, std::initializer_list<const char*> text) {
        MessData m = mess(kind, band, text);
        m.threshold = static_cast<std::int16_t>(t);
        return m;
    };
    GStrategyBattleMain& b = *battle;
    // Five two-byte characters in each name make 20 bytes together, far more than the 11-byte
    // marker they replace, so lines have to be cut.
    const UnitBushidanData longRouted = slot(kLongName, 1, 10, 0);
    struct Case {
        const char* name;
        MessData record;
        std::function<int()> check;
        std::vector<std::string> expected;
    };
    auto unterminated = mess(4, 0);
    // Copied as raw bytes so that no zero ends up in the field.
    std::memcpy(unterminated.text[1], full.data(), kMessLineSize);
    // A name and 30 bytes without a zero: 41 bytes.
    auto unterminatedName = mess(4, 0);
    const std::string named = "@v武士氏名#"_sj + std::string(30, 'x');
    ASSERT_EQ(named.size(), kMessLineSize);
    std::memcpy(unterminatedName.text[0], named.data(), kMessLineSize);
    // In the first cut case the stored line is 19 bytes, an 11-byte marker and 8 bytes of text.
    // The 20-byte name is cut to 18, leaving nine whole characters. In the 41-byte line a short
    // name gives 6 + 30 = 36 bytes and fits; the long one would need 20 + 30 = 50 and keeps 39
    // plus the zero.
    const std::vector<Case> cases = {
        {"4: the routed band's names",
         mess(4, 0, {"@v武士氏名#隊、総崩れ！"_sj, "@v武士名のみ#殿！"_sj}),
         [&] { return b.chkEvMessEscapeBushidan(0, unitOf(0, 1).bandSlot[1]); },
         {"源為朝隊、総崩れ！"_sj, "為朝殿！"_sj, ""}},
        {"4: cut to the length the line was stored with",
         mess(4, 0, {"@v武士氏名#隊、崩れ"_sj}),
         [&] { return b.chkEvMessEscapeBushidan(1, longRouted); },
         {"長長長長長名名名名"_sj, "", ""}},
        {"4: a header of the routed band",
         header(mess(4, 0, {"消"_sj, "退け"_sj})),
         [&] { return b.chkEvMessEscapeBushidan(0, unitOf(0, 1).bandSlot[1]); },
         {"【源為朝】"_sj, "退け"_sj, ""}},
        {"4: a line of 41 bytes without its zero, read within its field",
         unterminated,
         [&] { return b.chkEvMessEscapeBushidan(0, unitOf(0, 1).bandSlot[1]); },
         {"", full, ""}},
        {"4: a name in a line of 41 bytes, read within its field",
         unterminatedName,
         [&] { return b.chkEvMessEscapeBushidan(0, unitOf(0, 1).bandSlot[1]); },
         {"源為朝"_sj + std::string(30, 'x'), "", ""}},
        {"4: the same with the longest names: cut to 40 bytes with the zero",
         unterminatedName,
         [&] { return b.chkEvMessEscapeBushidan(1, longRouted); },
         {"長長長長長名名名名名"_sj + std::string(19, 'x'), "", ""}},
        {"1: the commander-in-chief of the message's army",
         header(mess(1, 0, {"", "@v武士氏名#、かかれ！"_sj})),
         [&] { return b.chkEvMessUnitPostAfter(); },
         {"【源義家】"_sj, "源義家、かかれ！"_sj, ""}},
        {"1: a house head's own band named by the band he leads",
         mess(1, 0, {"@v支持棟梁氏名#の軍"_sj, "@v相手棟梁氏名#"_sj}),
         [&] { return b.chkEvMessUnitPostAfter(); },
         {"源義家の軍"_sj, "", ""}},
        {"2: the message's own band; no header",
         header(mess(2, kFront1, {"@v武士氏名#見参"_sj})),
         [&] { return b.chkEvMessBtlStart(); },
         {"平忠度見参"_sj, "", ""}},
        {"2: no band: the names vanish",
         mess(2, 0, {"@v武士氏名#見参"_sj}),
         [&] { return b.chkEvMessBtlStart(); },
         {"見参"_sj, "", ""}},
        {"6: kept as stored",
         header(mess(6, -2, {"@v武士氏名#横"_sj})),
         [&] { return b.chkEvMessFlankBushidan(1, 1); },
         {"@v武士氏名#横"_sj, "", ""}},
        {"12: no band: the names vanish; the header names the unit's commander",
         header(mess(12, 0, {"", "@v武士氏名#回り込め"_sj})),
         [&] { return b.chkEvMessFlankUnit(1, 0, 7, unitOf(0, 2)); },
         {"【佐々木高綱】"_sj, "回り込め"_sj, ""}},
        {"10: the unit's commander",
         mess(10, 0, {"@v武士氏名#隊、壊滅"_sj}),
         [&] {
             UnitData u = unitOf(0, 1);
             // No troops is the third way a band can be unable to fight, beside the routed state
             // and zero morale used in the firing test.
             for (auto& s : u.bandSlot) s.troops = 0;
             return b.chkEvMessEscapeUnit(0, 1, u);
         },
         {"源義家隊、壊滅"_sj, "", ""}},
        {"8: the band whose morale fell",
         header(threshold(8, 0, 99, {"", "@v武士氏のみ#の意地"_sj})),
         [&] { return b.chkEvMessMoraleBushidan(0, 1, 2); },
         {"【源為朝】"_sj, "源の意地"_sj, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Kept apart from the table, so the comparison at the end has the text as it was before
        // the check.
        const MessData record = c.record;
        eventMessList = {record};
        ASSERT_EQ(c.check(), 1);
        EXPECT_EQ(lines(b.firedMessList[0]), c.expected);
        // The table keeps the text as stored.
        EXPECT_EQ(std::memcmp(eventMessList[0].text, record.text, sizeof record.text), 0);
    }
}

// ---- without the player

TEST_F(BattleMess, WithoutThePlayerNothingFiresDrawsOrChanges)
{
    // Each record would leave a trace if it were reached: a draw from the percent roll, a morale
    // change, a variable and a flag. The threshold of 9999 lets kinds 8 and 9 pass with any morale
    // or troop count used here.
    auto m = [](int kind, int band) {
        auto r = mess(kind, band, {"@v武士氏名#"_sj});
        r.percent = 50;
        r.moraleDelta = 10;
        r.varIndex = 1, r.varOp = 0, r.varValue = 5;
        r.flagIndex = 1, r.flagValue = 1;
        r.threshold = 9999;
        return r;
    };
    // Kinds 6 and 7 name army 1 by -2 because they never fire with 0.
    eventMessList = {m(1, 0), m(2, 0), m(4, 0), m(6, -2), m(7, -2), m(8, 0), m(9, 0), m(10, 0), m(12, 0), m(13, 0)};
    const std::vector<MessData> table = eventMessList;
    battle->noPlayerBtl = 1;
    // A planted entry: its survival shows that the checks return before they even clear the list.
    battle->firedMessList = {mess(4)};
    const BtlCorpsData corpsBefore = gameState.btlCorps;
    // A unit that cannot fight, so the check for broken units has no other reason to return 0.
    UnitData broken = unitOf(0, 1);
    for (auto& s : broken.bandSlot) s.troops = 0;
    plat::randSeed(kSeed);
    EXPECT_EQ(battle->chkEvMessUnitPostAfter(), 0);
    EXPECT_EQ(battle->chkEvMessBtlStart(), 0);
    EXPECT_EQ(battle->chkEvMessEscapeBushidan(0, unitOf(0, 1).bandSlot[1]), 0);
    EXPECT_EQ(battle->chkEvMessEscapeUnit(0, 1, broken), 0);
    EXPECT_EQ(battle->chkEvMessFlankBushidan(1, 1), 0);
    EXPECT_EQ(battle->chkEvMessFlankBushidan(2, 1), 0);
    EXPECT_EQ(battle->chkEvMessFlankUnit(1, 0, 7, unitOf(0, 2)), 0);
    EXPECT_EQ(battle->chkEvMessFlankUnit(2, 0, 8, unitOf(0, 2)), 0);
    EXPECT_EQ(battle->chkEvMessMoraleBushidan(0, 1, 2), 0);
    EXPECT_EQ(battle->chkEvMessTroopsBushidan(0, 1, 2), 0);
    EXPECT_EQ(drawsSinceSeed(), 0);
    EXPECT_EQ(battle->firedMessList.size(), 1u);
    // The bytes are compared as a whole, so a changed fired mark would show as well as changed
    // text.
    EXPECT_EQ(std::memcmp(eventMessList.data(), table.data(), table.size() * sizeof(MessData)), 0);
    EXPECT_EQ(std::memcmp(&gameState.btlCorps, &corpsBefore, sizeof corpsBefore), 0);
    EXPECT_EQ(eventVariableList, std::vector<std::int16_t>(16, 0));
    EXPECT_EQ(eventFlagList, std::vector<std::uint8_t>(16, 0));

    // With the player the same table fires.
    battle->noPlayerBtl = 0;
    // Index 2 is the kind 4 record. Without its percent roll it fires for certain, so the last
    // expectation does not hang on the generator.
    eventMessList[2].percent = 0;
    battle->chkEvMessEscapeBushidan(0, unitOf(0, 1).bandSlot[1]);
    // The value the record sets, which shows that the silence above came from noPlayerBtl and not
    // from records that could not fire.
    EXPECT_EQ(eventVariableList[1], 5);
}

} // namespace
