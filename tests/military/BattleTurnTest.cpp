// The battle turns of two computer armies in the generated scenario 1, driven
// call by call: the first turn worked out by hand, variants of one blow, a
// battle to its end, the matching of units, the flank rolls, battles set up
// to show one rule each, and a battle through the root's forwarders.
#include <array>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/DataText.h"
#include "platform/SjLiteral.h"
#include "strategy/TurnFixture.h"
#include "support/RandomSteps.h"

using namespace turntest;

namespace {

using B = GStrategyBattleMain;

// The game's generator, stepped here to foresee draws.
std::uint32_t step(std::uint32_t s) { return testenv::nextRandState(s); }
// Takes bits 16 to 30 of the state, so a draw lies between 0 and 32767 and is never negative. The
// modulo sums in the tests rely on that.
int drawAt(std::uint32_t s) { return static_cast<int>((s >> 16) & 0x7fff); }
// Foresees n draws without using them up: s is a copy, and the game's own generator stays where it
// is. The state is stepped before it is read, so pass the current state to get the very next draw
// first.
std::vector<int> nextDraws(std::uint32_t s, int n)
{
    std::vector<int> d;
    for (int i = 0; i < n; ++i) {
        s = step(s);
        d.push_back(drawAt(s));
    }
    return d;
}
using testenv::drawsBetween;

// Fixture for battles driven by hand. The battle works on its own pair of armies in
// gameState.btlCorps, while the corps table keeps a separate record at indexes 0 and 1. A change
// made through side() or slot() after begin() is therefore not in the table until the battle
// writes it back.
class BattleTurn : public PlayersTurn {
protected:
    BattleTurn() { quietWorld = true; }
    static constexpr int kHouseA = 3, kHouseB = 4; // two computer houses

    void SetUp() override
    {
        PlayersTurn::SetUp();
        // A skip or a fatal failure in the base SetUp leaves only that function, so it has to be
        // asked for here. Otherwise the searches below would run on a game that may not have been
        // set up.
        if (IsSkipped() || HasFatalFailure()) return;
        // Bands returned for houses 1 to 20 are kept out of the pool, so no test army is led by
        // one of them by accident.
        std::set<int> own;
        for (int h = 1; h <= 20; ++h) own.insert(game().getTouryouBushidanNo(h));
        for (int i = 1; i < game().getBushidanNum() && bands.size() < 10; ++i) {
            const BushidanData b = game().getBushidanDataByIndex(i);
            if (b.bushidanNo > 0 && b.status == 1 && b.homeCountry > 0 && !own.count(b.bushidanNo) && b.familyName[0] &&
                b.givenName[0])
                bands.push_back(b.bushidanNo);
        }
        ASSERT_EQ(+bands.size(), 10u);
        // The common baseline: 武威 1, 統率 2, 機略 0. The expected numbers, such as morale 54 and 500
        // effective troops, hold only for these values; a test that needs others sets them again
        // before begin().
        for (int b : bands) setAbilities(b, 1, 2, 0);
        const int capital = game().getYamashiroCountryNo();
        // Stops at the first suitable province. The capital is excluded because a victory there
        // also changes the houses' records, which one of the tests below checks separately.
        for (int i = 1; i < game().getCountryNum() && field == 0; ++i) {
            const CountryData c = game().getCountryDataByIndex(i);
            if (c.countryNo > 0 && c.countryNo != capital && c.btlBackNo != 4) field = c.countryNo;
        }
        ASSERT_GT(field, 0);
        game().clearCorpsList();
    }

    // An army with one band in each unit listed (0: no unit there), troops
    // each, called up with goodwill 50; its first band commands it.
    CorpsData army(int owner, std::vector<int> unitBands, int troops = 1000)
    {
        CorpsData c = zeroed<CorpsData>();
        c.ownerTouryou = owner;
        c.countryNo = field;
        int k = 0;
        // The place in the list decides the unit: {bands[0], 0, 0, 0, 0, 0, bands[2]} fills units
        // 1 and 7 and leaves the five between them empty. The call-up table has its own counter k,
        // so its entries stay without gaps.
        for (std::size_t u = 0; u < unitBands.size(); ++u) {
            const int b = unitBands[u];
            if (b <= 0) continue;
            // The first band is commander-in-chief and also commands its own unit, so its 統率
            // counts twice in the starting morale: 50 + 2 + 2 = 54.
            if (c.commander == 0) c.commander = c.commanderSlot.bushidanNo = b;
            UnitData& unit = c.unit[u];
            unit.inUse = 1;
            unit.commander = b;
            unit.bandSlot[0].bushidanNo = b;
            // Only the organised strength is given here. The tests read troops, effTroops and
            // morale after the battle's opening stage has run.
            unit.bandSlot[0].orgTroops = troops;
            unit.bandSlot[0].unitNo = static_cast<std::int32_t>(u + 1);
            // The call-up entry holds 16-bit numbers, so troops are capped at 32767 before the
            // cast; a larger count would not fit.
            c.callUp[k++] = {static_cast<std::int16_t>(b), static_cast<std::int16_t>(u + 1),
                             static_cast<std::int16_t>(std::min(troops, 32767)), static_cast<std::int16_t>(field), 50};
        }
        c.callUpCount = k;
        c.organised = 1;
        return c;
    }

    // The two armies into the table and the battle set up (stage 0 still to come).
    void begin(CorpsData a, CorpsData b, int country = 0)
    {
        // Clearing first gives the two armies table indexes 0 and 1, which the tests use to read
        // the results back. The pair is built with the matching corps numbers 1 and 2.
        game().clearCorpsList();
        game().addCorps(a);
        game().addCorps(b);
        gameState.btlCorps = battlePair(a, b, 1, 2);
        // Country 0 stands for the fixture's field. Province and stage are set before init();
        // callers seed the generator before begin() when they depend on the draws.
        battle().btlCountryNo = country ? country : field;
        battle().btlStage = 0;
        battle().init();
    }
    // Calls until the battle is over; how many were made.
    int runToEnd(int limit = 100)
    {
        // The limit keeps a battle that never finishes from hanging the test. In that case the
        // limit itself is returned, so a caller that expects an exact count fails.
        int n = 0;
        while (battle().btlStage != B::kDone && n < limit) {
            battle().calc(false);
            ++n;
        }
        return n;
    }

    B& battle() { return *main().strategyBattle; }
    static CorpsData& side(int a) { return gameState.btlCorps.corps[a]; }
    // Mixed counting: the army a is 0 or 1, as in the arrays, while unit u and band slot j count
    // from 1, as in the game's own fields. The defaults give the first band of unit 1.
    static UnitBushidanData& slot(int a, int u = 1, int j = 1) { return side(a).unit[u - 1].bandSlot[j - 1]; }

    std::vector<int> bands;
    // 0 means that no province has been found; it ends the search in SetUp and is refused by the
    // assertion after it.
    int field = 0;
};

TEST_F(BattleTurn, TheFirstTurnWorkedOutByHand)
{
    plat::randSeed(kSeed);
    begin(army(kHouseA, {bands[0]}), army(kHouseB, {bands[1]}));
    // Taken after begin(), so the eight draws counted at the end belong to the two calc() calls
    // alone: 2 + 2 + 2 x 2.
    const std::uint32_t s0 = plat::randState();
    battle().calc(false);
    ASSERT_EQ(battle().btlStage, B::kFirstTurn);
    for (int a = 0; a < 2; ++a) {
        SCOPED_TRACE(a);
        EXPECT_EQ(+slot(a).morale, 54) << "goodwill 50, the commander-in-chief's 統率 2, the unit commander's 2";
        EXPECT_EQ(+slot(a).effTroops, 500) << "(1 + 2 + 2) x 1000 / 10";
        // Index 3 is slot 4, the middle of the seven front slots, and the value is the number of
        // the unit standing there. A lone unit 1 is placed there by the opening stage.
        EXPECT_EQ(battle().arrangeSlot[a][3], 1);
    }
    battle().calc(false);
    EXPECT_EQ(battle().btlStage, 10) << "6, 7, 8 and 9 in one call without the player";
    for (int a = 0; a < 2; ++a) {
        SCOPED_TRACE(a);
        EXPECT_EQ(+side(a).unit[0].targetSlotNo, 4) << "slot 4 faces slot 4";
        EXPECT_EQ(+side(a).unit[0].matchKind, 0);
        EXPECT_EQ(+slot(a).oppSlotNo, 1);
        EXPECT_EQ(+slot(a).troopDamage, 50) << "(500 / 10) x 10 / 10";
        // Integer division cuts at each step: 50 x 300 / 1000 = 15, then 15 x 6 / 10 = 9, and 100
        // % of that is 9. Morale so falls from 54 to 45.
        EXPECT_EQ(+slot(a).moraleDamage, 9) << "((50 x 300 / 1000) x 6 / 10) x 100 / 100";
        EXPECT_EQ(+slot(a).troops, 950);
        EXPECT_EQ(+slot(a).morale, 45);
        // The turn fields keep the strength and morale from before the blows, while troops and
        // morale already carry the losses.
        EXPECT_EQ(+slot(a).turnTroops, 1000);
        EXPECT_EQ(+slot(a).turnMorale, 54);
        EXPECT_EQ(+slot(a).critical, 0);
    }
    EXPECT_EQ(drawsBetween(s0, plat::randState()), 8) << "2 start delays, 2 charges, a critical and a factor a band";
}

TEST_F(BattleTurn, VariantsOfTheFirstArmysBlow)
{
    struct Case {
        const char* name;
        int prestige, strategy;   // of army 0's band, in all three roles
        std::vector<int> enemyAt; // army 1's units by number: unit 1 slot 4, 2 slot 5, 3 slot 3, 4 slot 6
        int troopDamage, moraleDamage;
        bool shifted;
    };
    // The same sum as in the first turn gives each row. Displaced: 50 x 15 / 10 = 75, then 75 x
    // 300 / 1000 = 22 and 22 x 6 / 10 = 13. Two neighbours: the troop damage stays 50, but the
    // morale damage 9 is cut to 40 %, which leaves 3.
    const std::vector<Case> cases = {
        {"facing", 1, 0, {1}, 50, 9, false},
        {"機略 34: always critical", 1, 34, {1}, 100, 18, false},
        {"the enemy only in slot 5: 90 % of 500", 1, 0, {2}, 45, 7, false},
        {"only in slot 6: displaced, factor 15", 1, 0, {4}, 75, 13, true},
        {"enemies in 3 to 5: two neighbours, 40 %", 1, 0, {1, 2, 3}, 50, 3, false},
        {"武威 5: the divisor stays 1", 5, 0, {1}, 500, 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setAbilities(bands[0], c.prestige, 2, c.strategy);
        // Units that are not listed stay 0, so army() skips them and the others keep their
        // numbers. The number decides the slot: {2} alone leaves slot 4 empty and puts the enemy
        // in slot 5.
        std::vector<int> enemy(4, 0);
        for (std::size_t i = 0; i < c.enemyAt.size(); ++i) enemy[c.enemyAt[i] - 1] = bands[1 + i];
        // Seeded anew for each case, so the rows start from the same state and differ only by what
        // the table changes.
        plat::randSeed(kSeed);
        begin(army(kHouseA, {bands[0]}), army(kHouseB, enemy));
        // The first call is the opening stage, the second the whole exchange of blows.
        battle().calc(false);
        battle().calc(false);
        EXPECT_EQ(+slot(0).troopDamage, +c.troopDamage);
        EXPECT_EQ(+slot(0).moraleDamage, +c.moraleDamage);
        EXPECT_EQ(+battle().shiftFlag[0][3], +c.shifted ? 1 : 0);
    }
}

// Facing each other turn after turn until army 0's blow of the sixth turn
// routs army 1's band: the victor's bonus v lifts army 0's band before army
// 1 strikes back, so army 0 wins unless v is 5.
TEST_F(BattleTurn, ABattleToItsEnd)
{
    // Morale after turns 0 to 4, starting from 54. The loss grows from 9 to 10 as the battle goes
    // on, and the sixth blow costs 12.
    const int morale[] = {45, 36, 27, 17, 7};
    std::set<int> results;
    // v is 5 for one remainder in eleven, so army 1's victory is rare. Seeds are tried until both
    // outcomes have been seen, 60 at most.
    for (std::uint32_t seed = 1; seed <= 60 && results.size() < 2; ++seed) {
        SCOPED_TRACE(seed);
        plat::randSeed(seed);
        begin(army(kHouseA, {bands[0]}), army(kHouseB, {bands[1]}));
        side(0).attacker = 1;
        // attacker is set after begin(), so the working copy is stored again to keep the table in
        // step with it.
        game().setCorpsDataByIndex(0, side(0));
        int calls = 0, v = 0;
        bool everSet[2] = {};
        BtlCorpsData beforeEnd = gameState.btlCorps; // the armies before the last call writes them back
        while (battle().btlStage != B::kDone && calls < 60) {
            // A fresh snapshot before each later call. The last call sets morale back to goodwill,
            // so the morale the bands fought with can be read only from here.
            if (calls > 0) beforeEnd = gameState.btlCorps;
            // Stage and turn are noted before calc(), which moves both on.
            const bool turnCall = battle().btlStage == B::kFirstTurn;
            const int turn = battle().btlTurn;
            int clear = 0;
            // Counts the armies whose unit in slot 4 still has to roll for its charge. Each costs
            // one draw, and the draws expected from the turn are built on this count.
            for (int a = 0; a < 2; ++a) clear += battle().chargeFlag[a][3] == 0 && side(a).unit[0].commander > 0;
            const std::uint32_t before = plat::randState();
            // The bonus is the draw after the charge rolls and the four draws of the two blows,
            // hence clear + 5 and the last of them. It lies between 5 and 15. It has to be
            // foreseen before calc() uses it up.
            if (turnCall && turn == 5) v = nextDraws(before, clear + 5).back() % 11 + 5;
            battle().calc(false);
            ++calls;
            const int draws = drawsBetween(before, plat::randState());
            // A set charge outlasts the battle: no later roll for it.
            for (int a = 0; a < 2; ++a) {
                if (everSet[a]) {
                    EXPECT_EQ(+battle().chargeFlag[a][3], 1);
                }
                everSet[a] = everSet[a] || battle().chargeFlag[a][3];
            }
            if (turnCall && turn < 5) {
                for (int a = 0; a < 2; ++a) {
                    // 950 after the first turn and 750 after the fifth; the blow of the sixth
                    // leaves the 700 checked below.
                    EXPECT_EQ(+slot(a).troops, 950 - 50 * turn) << turn;
                    EXPECT_EQ(+slot(a).morale, morale[turn]) << turn;
                }
                EXPECT_EQ(draws, clear + 4) << turn;
            } else if (turnCall && turn == 5) {
                EXPECT_EQ(draws, clear + 4 + (v == 5 ? 6 : 3)) << "one bonus, or two";
            } else if (calls == 1) {
                EXPECT_EQ(draws, 2) << "the start delays";
            } else if (calls != 24 && calls != 26) {
                EXPECT_EQ(draws, 0) << calls; // 24 (the fall) and 26 (the end) belong to the aftermath
            }
        }
        // One opening call, six turns of four calls, and one more call in which the next turn's
        // start finds a front empty: 1 + 24 + 1.
        EXPECT_EQ(calls, 26);
        EXPECT_EQ(battle().btlTurn, 6);
        // Army 0 stands at 7, gains v and then loses 12. With v = 5 that is 0 and it routs as
        // well; with v = 6 it keeps 1 and wins.
        const int winner = v == 5 ? 1 : 0;
        results.insert(winner + 1);
        EXPECT_EQ(+side(winner).failed, 0);
        EXPECT_EQ(+side(1 - winner).failed, 1);
        const auto fought = [&beforeEnd](int a) -> const UnitBushidanData& {
            return beforeEnd.corps[a].unit[0].bandSlot[0];
        };
        EXPECT_EQ(+fought(1 - winner).morale, 0);
        EXPECT_EQ(+slot(1 - winner).bandState, 3);
        EXPECT_EQ(+side(1 - winner).unit[0].commander, 0) << "the unit broke";
        EXPECT_EQ(+side(1 - winner).unit[0].brokenCommander, bands[1 - winner]);
        if (winner == 0) {
            EXPECT_EQ(+fought(0).morale, 7 + v - 12);
        } else {
            // Its morale was already down to 0 when army 0's band routed, so what it ends with is
            // its own bonus alone, 5 to 15.
            EXPECT_GE(+fought(1).morale, 5) << "army 1's own bonus";
            EXPECT_LE(+fought(1).morale, 15);
        }
        // The call-up tables take the troops back; morale starts again from goodwill.
        for (int a = 0; a < 2; ++a) EXPECT_EQ(+slot(a).morale, +side(a).callUp[0].goodwill);
        EXPECT_EQ(+slot(winner).troops, 700);
        EXPECT_FALSE(GMessageBox::isOpen()) << "no box without the player";
        // Both armies are stored back; only standing units take the battle's values.
        const CorpsData won = game().getCorpsDataByIndex(winner), lost = game().getCorpsDataByIndex(1 - winner);
        EXPECT_EQ(+won.unit[0].bandSlot[0].orgTroops, 700);
        EXPECT_EQ(+won.unit[0].bandSlot[0].turnTroops, 700);
        // The next battle's starting values come from the reset morale, not from what was left at
        // the end of the fighting.
        EXPECT_EQ(+won.unit[0].bandSlot[0].baseMorale, +slot(winner).morale);
        EXPECT_EQ(+won.unit[0].bandSlot[0].turnMorale, +slot(winner).morale);
        EXPECT_EQ(+won.failed, 0);
        EXPECT_EQ(+lost.unit[0].commander, 0);
        EXPECT_EQ(+lost.unit[0].bandSlot[0].orgTroops, 1000) << "a broken unit keeps what it was organised with";
        EXPECT_EQ(+lost.unit[0].bandSlot[0].troops, 700);
        EXPECT_EQ(+lost.failed, 1);
        EXPECT_EQ(+won.countryNo, field);
    }
    // Without this, a run of seeds that never drew v = 5 would pass and leave the second outcome
    // untested.
    EXPECT_EQ(results, (std::set<int>{1, 2})) << "both outcomes among the seeds";
}

// The unit a unit of army 0 attacks, for every slot it may stand in and
// every set of army 1's front slots, against the rule written out afresh.
TEST_F(BattleTurn, UnitMatchingAgainstAnOracle)
{
    // Own front slot k facing 8 - k, ties broken as the table says.
    const std::map<std::pair<int, int>, int> tie = {{{2, 1}, 7}, {{3, 1}, 4}, {{3, 2}, 3}, {{4, 1}, 3}, {{4, 2}, 2},
                                                    {{4, 3}, 1}, {{5, 1}, 4}, {{5, 2}, 1}, {{6, 1}, 3}};
    // What the battle should write for the attacking unit: the slot it goes for, the kind of match
    // (0 straight, 4 to a neighbour) and how far it has to shift.
    struct Target {
        int slot, kind, distance;
    };
    // Bit s - 1 of mask stands for an enemy unit in slot s. The masks start at 1, so there is a
    // target for each own slot from 1 to 9.
    auto oracle = [&](int k, unsigned mask) -> Target {
        auto has = [mask](int s) { return s >= 1 && s <= 7 && (mask >> (s - 1) & 1u); };
        // From slot 8 the unit takes the enemy in the highest occupied slot, as a straight match
        // without any shift.
        if (k == 8) {
            for (int s = 7; s >= 1; --s)
                if (has(s)) return {s, 0, 0};
        }
        // From slot 9 the search starts in the middle and goes outwards, the lower slot first:
        // with enemies in 3 and 5 it takes 3, at distance 1.
        if (k == 9) {
            if (has(4)) return {4, 0, 0};
            for (int d = 1; d <= 3; ++d) {
                if (has(4 - d)) return {4 - d, 4, d};
                if (has(4 + d)) return {4 + d, 4, d};
            }
        }
        if (k <= 7) {
            const int f = 8 - k;
            if (has(f)) return {f, 0, 0};
            int best = 99;
            std::vector<int> at;
            for (int s = 1; s <= 7; ++s) {
                if (!has(s)) continue;
                const int d = std::abs(s - f);
                // A nearer slot throws out those collected before; an equally near one joins them.
                // One slot on either side of the facing one is the most that can remain.
                if (d < best) at.clear();
                if (d <= best) {
                    best = d;
                    at.push_back(s);
                }
            }
            // Two slots at the same distance need the table: own slot 3 faces 5, and with enemies
            // in 4 and 6 it takes 4. Slots 1 and 7 have no entry, because what they face is at the
            // edge and has neighbours on one side only.
            if (at.size() == 2) return {tie.at({k, best}), 4, best};
            return {at.front(), 4, best};
        }
        return {0, 0, 0};
    };
    std::vector<int> units(7);
    for (int u = 0; u < 7; ++u) units[u] = bands[u];
    for (int k = 1; k <= 9; ++k)
        for (unsigned mask = 1; mask < 128; ++mask) {
            SCOPED_TRACE(testing::Message() << "own slot " << k << ", enemy mask " << mask);
            begin(army(kHouseA, {bands[7], bands[8]}), army(kHouseB, units));
            B& b = battle();
            // The arrangement is written by hand after begin(). The opening stage is not run, so
            // nothing places the units again.
            std::memset(b.arrangeSlot, 0, sizeof b.arrangeSlot);
            b.arrangeSlot[0][k - 1] = 1;
            if (k > 7) {
                // Unit 2 in front slot 1 is needed here, since an army with nobody in front has
                // lost. Unit 1 is marked as having succeeded on the flank, so that it takes part
                // in the attack.
                b.arrangeSlot[0][0] = 2; // a front unit keeps the army in the field
                side(0).unit[0].position = k == 8 ? 1 : 2;
                side(0).unit[0].flanked = 1;
            } else {
                // The second unit is taken out by clearing its commander, so the unit under test
                // stands alone.
                side(0).unit[1].commander = 0;
            }
            // Unit s stands in slot s, which lets the last check use the target slot as a unit
            // number.
            for (int s = 1; s <= 7; ++s)
                if (mask >> (s - 1) & 1u) b.arrangeSlot[1][s - 1] = s;
            // The bands get the same strength by hand, because the opening stage that would work
            // it out is skipped.
            for (int a = 0; a < 2; ++a)
                for (UnitData& u : side(a).unit)
                    for (UnitBushidanData& x : u.bandSlot)
                        x.morale = x.troops = x.effTroops = x.bushidanNo > 0 ? 500 : 0;
            b.btlTurn = 0;
            // Entering at stage 7 goes straight to the matching; the same call then deals the
            // blows, which is how the target's loss can be checked.
            b.btlStage = 7;
            b.calc(false);
            const Target want = oracle(k, mask);
            const UnitData& u = side(0).unit[0];
            EXPECT_EQ(+u.targetSlotNo, +want.slot);
            EXPECT_EQ(+u.matchKind, +want.kind);
            EXPECT_EQ(+u.shiftDistance, +want.distance);
            // A shift counts from distance 2 on, and for front slots only. Facing 4, an enemy in
            // slot 5 sets no flag, one in slot 6 does.
            EXPECT_EQ(+b.shiftFlag[0][k - 1], +k <= 7 && want.distance >= 2 ? 1 : 0);
            // Its band meets the target's band: the target's unit is hit.
            EXPECT_LT(+side(1).unit[want.slot - 1].bandSlot[0].troops, 500);
        }
}

// The flank roll of army 0's side or rear unit, its factor and the shock on
// army 1's band, foreseen from the generator's state.
TEST_F(BattleTurn, FlankRolls)
{
    const int capital = game().getYamashiroCountryNo();
    // A province with a dominant house, and one without.
    int ruled = 0, open = 0;
    for (int i = 1; i < game().getCountryNum(); ++i) {
        const CountryData c = game().getCountryDataByIndex(i);
        if (c.countryNo <= 0 || c.countryNo == capital || c.btlBackNo == 4) continue;
        const int dom = game().getCountryDominantTouryou(c.countryNo);
        const int maj = game().getCountryMajorityTouryou(c.countryNo);
        // kHouseA must not hold the majority in either province, or its rolls would get the + 2
        // that only the last case is meant to show.
        if (!ruled && dom > 0 && maj > 0 && maj != kHouseA) ruled = c.countryNo;
        if (!open && dom <= 0 && maj != kHouseA) open = c.countryNo;
    }
    ASSERT_GT(ruled, 0);
    ASSERT_GT(open, 0);
    enum Field { kRuled, kOpen, kOwnMajority };
    struct Case {
        const char* name;
        int position, strategy, turn;
        Field where;
        int x;             // the roll is draw modulo x
        std::set<int> win; // the rolls that succeed
    };
    // In these rows x is 機略 + turn + 1 plus the bonus for the province, and a side unit needs a
    // roll of 3 or more, a rear unit 5 or more. Rear, 機略 3, turn 2: x is 6, so only 5 succeeds.
    const std::vector<Case> cases = {
        {"side 機略 1 on turn 1: never", 1, 1, 1, kRuled, 3, {}},
        {"side 機略 1 on turn 2: only 3", 1, 1, 2, kRuled, 4, {3}},
        {"rear 機略 2 on turn 2: x 5, never", 2, 2, 2, kRuled, 5, {}},
        {"rear 機略 3 on turn 2: x 6, only 5", 2, 3, 2, kRuled, 6, {5}},
        {"no dominant house: + 1", 1, 1, 1, kOpen, 4, {3}},
        {"the majority is the army's house: + 2", 1, 1, 1, kOwnMajority, 5, {3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int country = c.where == kOpen ? open : ruled;
        const int owner = c.where == kOwnMajority ? game().getCountryMajorityTouryou(ruled) : kHouseA;
        // The majority house may be kHouseB itself; the enemy is then kHouseA, so that the two
        // armies belong to different houses.
        const int enemy = owner != kHouseB ? kHouseB : kHouseA;
        setAbilities(bands[2], 1, 2, c.strategy);
        std::set<int> seen, won;
        for (std::uint32_t seed = 1; seed <= 120; ++seed) {
            plat::randSeed(seed);
            CorpsData mine = army(owner, {bands[0], 0, 0, 0, 0, 0, bands[2]});
            begin(mine, army(enemy, {bands[1]}), country);
            B& b = battle();
            b.arrangeSlot[0][3] = b.arrangeSlot[1][3] = 1;
            // Index 7 is the side slot 8 and index 8 the rear slot 9; the value 7 is the unit that
            // bands[2] commands.
            b.arrangeSlot[0][c.position == 1 ? 7 : 8] = 7;
            side(0).unit[6].position = c.position;
            // A charge that is already set costs no draw, so the first draw of the call is the
            // flank roll.
            for (int a = 0; a < 2; ++a)
                for (int s = 0; s < B::kSlotNum; ++s) b.chargeFlag[a][s] = 1; // no charge rolls
            for (int a = 0; a < 2; ++a)
                for (UnitData& u : side(a).unit) {
                    UnitBushidanData& x = u.bandSlot[0];
                    if (x.bushidanNo > 0) x.morale = x.turnMorale = 50, x.troops = x.turnTroops = x.effTroops = 1000;
                }
            b.btlTurn = c.turn;
            b.btlStage = B::kFirstTurn;
            // The first draw is the roll, the second the factor, which is looked at only after a
            // success.
            const std::vector<int> d = nextDraws(plat::randState(), 2);
            b.calc(false);
            const int r = d[0] % c.x;
            seen.insert(r);
            const bool success = c.win.count(r) > 0;
            ASSERT_EQ(+side(0).unit[6].flanked, success ? 1 : 0) << "roll " << r;
            if (!success) continue;
            won.insert(r);
            // A side attack has a factor of 10 to 15, a rear attack 15 to 25. With a factor of 13
            // the shock is 13 - 2 - 2 = 9, and turnMorale goes from 50 to 41.
            const int f = c.position == 1 ? d[1] % 6 + 10 : d[1] % 11 + 15;
            EXPECT_EQ(+slot(1).turnMorale, 50 - (f - 2 - 2)) << "the shock, before the blows";
        }
        // The seeds must bring up each possible roll; otherwise the cases that never succeed would
        // prove nothing.
        EXPECT_EQ(+static_cast<int>(seen.size()), +c.x) << "every roll came up";
        EXPECT_EQ(won, c.win);
    }
}

// Battles set up after their first stage to show one rule each.
TEST_F(BattleTurn, BattlesThatShowOneRuleEach)
{
    const int capital = game().getYamashiroCountryNo();
    // Needs only to differ from field, so that a move of the winning attacker shows in countryNo.
    const int kElsewhere = field + 1; // where army 0 came from
    // Stage 0 of a battle of army 0 {bands 0} against army 1 {bands 1; band 2 in
    // the second slot when asked}; army 0 attacks from elsewhere.
    auto facing = [&](bool second = false, int country = 0) {
        CorpsData mine = army(kHouseA, {bands[0]}), theirs = army(kHouseB, {bands[1]});
        mine.attacker = 1;
        mine.countryNo = kElsewhere;
        if (second) {
            UnitBushidanData& d = theirs.unit[0].bandSlot[1];
            d.bushidanNo = bands[2];
            d.orgTroops = 500;
        }
        begin(mine, theirs, country);
        battle().calc(false);
        ASSERT_EQ(battle().btlStage, B::kFirstTurn);
    };
    // Plays one call and returns how many draws it used. Most rules below show in that number,
    // because a bonus or a chain that does not happen draws nothing.
    auto turnDraws = [&] {
        const std::uint32_t before = plat::randState();
        battle().calc(false);
        return drawsBetween(before, plat::randState());
    };
    // A band routed in an earlier turn, its beater army 0's band.
    auto routed = [&](int beaterArmy, int beaterUnit, int beaterSlot) {
        UnitBushidanData& d = slot(1, 1, 2);
        d.morale = 0;
        d.troops = 500;
        d.bandState = 3;
        d.beaterArmy = static_cast<std::int16_t>(beaterArmy);
        d.beaterUnit = static_cast<std::int16_t>(beaterUnit);
        d.beaterSlot = static_cast<std::int16_t>(beaterSlot);
        d.oppSlotNo = 1;
        d.troopDamage = d.moraleDamage = 999; // last turn's blow, never dealt again
    };

    {
        SCOPED_TRACE("a routed band deals nothing, yet is taken again every turn");
        plat::randSeed(kSeed);
        facing(true);
        routed(0, 1, 1);
        EXPECT_EQ(turnDraws(), 2 + 4 + 3 + 1) << "charges, two blows, the bonus, the chain on its comrade";
        EXPECT_EQ(+slot(0).troops, 950) << "only the standing band struck";
        const int first = slot(0).morale;
        EXPECT_GE(first, 54 - 9 + 5);
        EXPECT_LE(first, 54 - 9 + 15);
        EXPECT_EQ(+slot(1, 1, 2).troops, 500);
        // A turn takes four calls: these three finish the current one, and the fourth strikes
        // again.
        battle().calc(false);
        battle().calc(false);
        battle().calc(false);
        ASSERT_EQ(battle().btlStage, B::kFirstTurn);
        battle().calc(false);
        EXPECT_GE(+slot(0).morale, first - 9 + 5) << "the bonus again";
        EXPECT_EQ(+slot(1, 1, 2).bandState, 3);
    }
    // Each row puts one of the three numbers outside its range and keeps the other two valid. The
    // three draws of the bonus disappear, while the one for the comrade stays: 2 + 4 + 1.
    for (auto [army, unit, at] :
         std::vector<std::array<int, 3>>{{2, 1, 1}, {-1, 1, 1}, {0, 0, 1}, {0, 8, 1}, {0, 1, 0}, {0, 1, 11}}) {
        SCOPED_TRACE(testing::Message() << "a beater out of range: " << army << ", " << unit << ", " << at);
        plat::randSeed(kSeed);
        facing(true);
        routed(army, unit, at);
        EXPECT_EQ(turnDraws(), 2 + 4 + 1) << "no bonus, no draws";
        EXPECT_EQ(+slot(0).morale, 54 - 9);
    }
    {
        SCOPED_TRACE("a band routed by a flank shock has no beater");
        // With 機略 30 on turn 1 the roll is modulo 32 or more and succeeds from 3 on, so a few
        // seeds are enough to get a flank attack.
        setAbilities(bands[4], 1, 2, 30);
        bool flanked = false;
        for (std::uint32_t seed = 1; seed <= 20 && !flanked; ++seed) {
            plat::randSeed(seed);
            facing(true);
            UnitData& flank = side(0).unit[6];
            flank = side(0).unit[0];
            flank.commander = flank.bandSlot[0].bushidanNo = bands[4];
            flank.position = 1;
            battle().arrangeSlot[0][B::kSideSlot - 1] = 7;
            battle().btlTurn = 1;
            // The weakest side shock is 10 - 2 - 2 = 6, so morale 5 is certain to fall to 0 before
            // a blow is struck.
            slot(1, 1, 2).morale = 5;
            battle().calc(false);
            flanked = side(0).unit[6].flanked;
        }
        ASSERT_TRUE(flanked);
        EXPECT_EQ(+slot(1, 1, 2).morale, 0);
        EXPECT_EQ(+slot(1, 1, 2).beaterUnit, 0);
        EXPECT_EQ(+slot(0).morale, 54 - 9) << "no bonus for anybody";
    }
    {
        SCOPED_TRACE("a band pushed to -100 routs at the next check");
        plat::randSeed(kSeed);
        facing(true);
        UnitBushidanData& d = slot(1, 1, 2);
        d.morale = -100;
        for (int i = 0; i < 3; ++i) battle().calc(false);
        EXPECT_EQ(+slot(1, 1, 2).bandState, 3);
        EXPECT_EQ(+slot(1, 1, 2).morale, -100) << "nobody hit it or lifted it";
        EXPECT_EQ(+slot(1, 1, 2).troops, 500);
    }
    {
        SCOPED_TRACE("both fronts gone");
        plat::randSeed(kSeed);
        facing();
        slot(0).morale = slot(1).morale = 0;
        // The empty fronts are noticed only at a turn's start, so the four calls of the current
        // turn still run and the fifth ends the battle.
        EXPECT_EQ(runToEnd(), 5) << "the rest of the turn and the next turn's start";
        EXPECT_EQ(+side(0).failed, 1);
        EXPECT_EQ(+side(1).failed, 1);
        EXPECT_EQ(+side(0).countryNo, kElsewhere) << "no winner, no move";
        EXPECT_EQ(+battle().supportChanged, 0);
        EXPECT_FALSE(GMessageBox::isOpen());
    }
    {
        SCOPED_TRACE("an army whose only unit stands on the side");
        plat::randSeed(kSeed);
        facing();
        // The opening stage has put the unit in slot 4; moving it to the side leaves the front
        // empty, and the first call ends the battle.
        battle().arrangeSlot[1][3] = 0;
        battle().arrangeSlot[1][B::kSideSlot - 1] = 1;
        side(1).unit[0].position = 1;
        EXPECT_EQ(runToEnd(), 1);
        EXPECT_EQ(+side(0).failed, 0);
        EXPECT_EQ(+side(1).failed, 1);
        EXPECT_EQ(+side(0).countryNo, field) << "the winning attacker holds the field";
        EXPECT_EQ(+game().getCorpsDataByIndex(0).countryNo, field);
    }
    for (bool attacker : {true, false}) {
        SCOPED_TRACE(attacker ? "the time limit fails the attacker" : "the time limit without an attacker");
        plat::randSeed(kSeed);
        facing();
        side(0).attacker = attacker ? 1 : 0;
        // So high that no band can rout within ten turns, which leaves the time limit as the only
        // way out: 10 x 4 calls and one more.
        slot(0).morale = slot(1).morale = 100000;
        EXPECT_EQ(runToEnd(), 41);
        EXPECT_EQ(battle().btlTurn, 10);
        EXPECT_EQ(+side(0).failed, attacker ? 1 : 0);
        EXPECT_EQ(+side(1).failed, 0);
        EXPECT_EQ(+side(0).countryNo, kElsewhere) << "no capture, no move";
        EXPECT_EQ(+slot(0).troops, 500) << "ten turns of 50";
    }
    for (bool attackerWins : {true, false}) {
        SCOPED_TRACE(attackerWins ? "the attacker takes the capital" : "the defender holds the capital");
        const int holder = gameState.yamashiroHoldTouryou;
        ASSERT_NE(holder, kHouseA);
        // Known starting values, with different capitalTurns for the two houses, so that a reset
        // to 0 can be told from a count left alone.
        setHouse(kHouseA, [](TouryouData& t) {
            t.capitalCaptureCount = 0;
            t.goalFlag[0] = 0;
            t.recognised = 0;
            t.capitalTurns = 4;
        });
        setHouse(holder, [](TouryouData& t) { t.capitalTurns = 6; });
        plat::randSeed(kSeed);
        facing(false, capital);
        // The loser is given an empty front, so the outcome is settled in one call and does not
        // depend on the draws.
        const int loser = attackerWins ? 1 : 0;
        battle().arrangeSlot[loser][3] = 0;
        battle().arrangeSlot[loser][B::kSideSlot - 1] = 1;
        side(loser).unit[0].position = 1;
        EXPECT_EQ(runToEnd(), 1);
        const TouryouData w = game().getTouryouData(kHouseA), h = game().getTouryouData(holder);
        EXPECT_EQ(+gameState.yamashiroHoldTouryou, attackerWins ? kHouseA : holder);
        EXPECT_EQ(+w.recognised, attackerWins ? 1 : 0);
        EXPECT_EQ(+w.goalFlag[0], attackerWins ? 1 : 0);
        EXPECT_EQ(+w.capitalCaptureCount, attackerWins ? 1 : 0);
        EXPECT_EQ(+w.capitalTurns, attackerWins ? 0 : 4);
        EXPECT_EQ(+h.capitalTurns, attackerWins ? 0 : 6);
        EXPECT_EQ(+side(0).countryNo, attackerWins ? capital : kElsewhere);
        // The holder is global state. Without putting it back, the second round would find kHouseA
        // as holder and stop at the assertion above.
        gameState.yamashiroHoldTouryou = holder;
    }
    {
        SCOPED_TRACE("an army without a commander-in-chief");
        plat::randSeed(kSeed);
        CorpsData mine = army(kHouseA, {bands[0]});
        // Both fields are cleared, while the unit keeps its own commander. Morale loses the 2 of
        // the commander-in-chief, and effTroops drops from 500 to 400.
        mine.commander = mine.commanderSlot.bushidanNo = 0;
        begin(mine, army(kHouseB, {bands[1]}));
        battle().calc(false);
        EXPECT_EQ(+slot(0).morale, 50 + 2) << "goodwill and the unit commander's 統率";
        EXPECT_EQ(+slot(0).effTroops, 400);
        EXPECT_LE(runToEnd(), 41);
        EXPECT_EQ(battle().btlStage, B::kDone);
    }
    for (int target : {99, -5, 8}) {
        SCOPED_TRACE(testing::Message() << "a unit outside the slots with target slot " << target);
        plat::randSeed(kSeed);
        facing();
        // A copy of unit 1 with another band, never entered in arrangeSlot. It is marked as
        // flanking, so that only its place and target keep it out of the fight; a second blow
        // would leave fewer than 950.
        UnitData& stray = side(0).unit[1];
        stray = side(0).unit[0];
        stray.bandSlot[0].bushidanNo = bands[3];
        stray.commander = bands[3];
        stray.position = 1;
        stray.flanked = 1;
        stray.targetSlotNo = target;
        battle().calc(false);
        EXPECT_EQ(+slot(1).troops, 950) << "only the unit in the field struck";
    }
}

// A battle of two computer houses run as the computer runs it: no picture,
// no box, no message, at most 42 calls.
TEST_F(BattleTurn, AComputerBattleThroughTheRoot)
{
    plat::randSeed(kSeed);
    CorpsData mine = army(kHouseA, {bands[0], bands[1]}), theirs = army(kHouseB, {bands[2], bands[3]});
    mine.attacker = 1;
    game().clearCorpsList();
    game().addCorps(mine);
    game().addCorps(theirs);
    gameState.btlCorps = battlePair(mine, theirs, 1, 2);
    // The same order as in begin(), through the root: province, stage 0, then init.
    game().setBtlCountryNo(field);
    game().setBtlStage(0);
    game().initBtl();
    int calls = 0;
    while (game().getBtlStage() != B::kDone && calls < 100) {
        game().calcBtl(false);
        ++calls;
        // The long battle: nobody breaks.
        for (int a = 0; a < 2; ++a)
            for (UnitData& u : side(a).unit)
                if (u.bandSlot[0].bushidanNo > 0 && u.bandSlot[0].morale < 1000) u.bandSlot[0].morale = 1000;
        ASSERT_FALSE(GMessageBox::isOpen());
        ASSERT_TRUE(battle().dispMessList.empty());
    }
    // The longest battle there is: one opening call, ten turns of four and the call that applies
    // the limit. It fails the attacker, army 0.
    EXPECT_EQ(calls, 42);
    EXPECT_FALSE(battle().battlePicturesLoaded());
    EXPECT_EQ(+side(0).failed, 1);
}

} // namespace
