// Allegiance shifts of the bands over a chain of 20 provinces: the chance
// values at their edges, the preconditions that draw nothing, and the house
// range.
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/GDebugLog.h"
#include "app/WinMain.h"
#include "data/AccessorFixture.h"
#include "data/WorldFixture.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"
#include "support/DebugLogFolder.h"
#include "support/RandomSteps.h"

namespace {

constexpr int kHouse = 1; // prestige 100: 25 points
constexpr int kRival = 2;
// The number must stay clear of 101 to 107, used by the background bands, because run adds this
// band to their table and reads it back by number.
constexpr int kTested = 50; // the band under test

// Neutral and NeutralHalved call the same method and differ in its last argument, 0 or 1. With 1
// the chance is halved in whole numbers: 85 gives 42.
enum class Op { Neutral, NeutralHalved, Defect, Latent };
// Where the tested band stands in an army of its house.
enum class Command { None, Army, Unit, UnitSlotOnly, ArmyWithoutOwner };

struct Case {
    const char* name;
    Op op;
    int home;
    int reference;
    int goodwill;
    int draw;    // the first draw forced to this value; 0: any
    int changed; // bands changed
    int draws;
    bool latent = false;
    int support = -1; // -1: the operation's own choice
    Command command = Command::None;
    bool ownBand = false;
    bool heike = false;
};

// The first seed from 1 whose draws make pred true.
std::uint32_t seedWhere(int n, const std::function<bool(const std::vector<int>&)>& pred)
{
    // The search has no upper limit, so pred must be possible: a wanted draw of 101 would never be
    // found. The generator is left where the last trial ended, so callers seed it again with the
    // result.
    for (std::uint32_t s = 1;; ++s) {
        plat::randSeed(s);
        std::vector<int> d;
        // Gives 1 to 100. The found seed is of use only while the operations turn a random number
        // into a draw in the same way.
        for (int i = 0; i < n; ++i) d.push_back(plat::randNext() % 100 + 1);
        if (pred(d)) return s;
    }
}

using testenv::stateAfter;

// Provinces 1..20 in a chain, 10 shares each.
std::vector<CountryData> chain()
{
    std::vector<CountryData> list;
    // Provinces a and b are |a - b| hops apart, so a row sets its distance by the reference number
    // alone. The ends name 0 and 21 as neighbours, numbers with no record in this list.
    for (int n = 1; n <= 20; ++n) list.push_back(makeCountry(n, 10, {}, {n - 1, n + 1}));
    return list;
}

class BandShift : public RootWorld {
protected:
    BandShift()
    {
        // Provinces 1..20 in a chain; 4 is the capital.
        // 2: the house dominates without majority (4 of 10 against 3).
        // 3: majority and dominance. 4: majority, but the rival holds the
        // capital. 5: one band of the house beside a rival's. 6: the rival only.
        const std::vector<std::vector<std::pair<int, int>>> slots = {
            {}, {}, {{101, 4}, {102, 3}}, {{103, 6}}, {{104, 6}}, {{105, 1}, {106, 5}}, {{107, 5}}};
        std::vector<CountryData> list = chain();
        // The index into slots is the province number, so entry 0 is skipped, while list holds
        // province 1 at index 0: hence n - 1.
        for (std::size_t n = 1; n < slots.size(); ++n)
            for (std::size_t i = 0; i < slots[n].size(); ++i) {
                list[n - 1].bushidanSlot[i].bushidanNo = static_cast<std::int16_t>(slots[n][i].first);
                list[n - 1].bushidanSlot[i].share = static_cast<std::int16_t>(slots[n][i].second);
            }
        setCountries(std::move(list));
        countries->setYamashiroCountryNo(4);
        // The capital goes to its holder whatever the shares say. The house has 6 of 10 shares in
        // province 4 and still stands at 10 there, against 20 in province 3 with the same shares.
        gameState.yamashiroHoldTouryou = kRival;
        setHouses({makeHouse(kHouse, 100), makeHouse(kRival, 50)});
        // The province bands have no home: they count shares, never take a test.
        background = {makeBand(101, kHouse, 4), makeBand(102, kRival, 3), makeBand(103, kHouse, 6),
                      makeBand(104, kHouse, 6), makeBand(105, kHouse, 1), makeBand(106, kRival, 5),
                      makeBand(107, kRival, 5)};
    }

    // Bands, houses, the Heike number and the army list are set again on each call, so a case
    // doesn't see what the one before it changed.
    void run(const Case& c, std::uint32_t seed, int& changed, BushidanData& after)
    {
        // Neutral cases start from support 0, the others from the house. The test repeats this
        // choice for its expected value, so both places must change together.
        const int support =
            c.support >= 0 ? c.support : (c.op == Op::Neutral || c.op == Op::NeutralHalved ? 0 : kHouse);
        BushidanData b = makeBand(kTested, support, 0, c.home);
        b.goodwill[kHouse - 1] = static_cast<std::int16_t>(c.goodwill);
        b.latent = b.latentAux = c.latent ? 1 : 0;
        std::vector<BushidanData> bands = background;
        bands.push_back(b);
        setBands(bands);
        TouryouData h = makeHouse(kHouse, 100);
        h.ownBushidanNo = static_cast<std::int16_t>(c.ownBand ? kTested : 101);
        setHouses({h, makeHouse(kRival, 50)});
        chara->heikeTouryouNo = c.heike ? kHouse : 0;
        chara->clearCorpsList();
        if (c.command != Command::None) {
            CorpsData army = makeCorps(c.command == Command::ArmyWithoutOwner ? 0 : kHouse);
            // For the two unit commands the army itself goes to 101, so the tested band appears in
            // no place but the one the case is about.
            army.commander = c.command == Command::Army || c.command == Command::ArmyWithoutOwner ? kTested : 101;
            army.unit[2].commander = c.command == Command::Unit ? kTested : 0;
            if (c.command == Command::UnitSlotOnly) army.unit[2].bandSlot[1].bushidanNo = kTested;
            chara->addCorps(army);
        }
        // Seeding comes last, directly before the operation, so that nothing in the set-up can
        // shift the first draw.
        plat::randSeed(seed);
        switch (c.op) {
        case Op::Neutral:
            changed = chara->procNeutralBushidanSupport(kHouse, c.reference, 0);
            break;
        case Op::NeutralHalved:
            changed = chara->procNeutralBushidanSupport(kHouse, c.reference, 1);
            break;
        case Op::Defect:
            changed = chara->procBushidanDefect(kHouse, c.reference);
            break;
        case Op::Latent:
            changed = chara->procLatentBushidanActivate(kHouse, c.reference);
            break;
        }
        after = chara->getBushidanData(kTested);
    }

    std::vector<BushidanData> background;
};

// With goodwill 100 a neutral band in province 2 has 10 + 25 + 50 = 85 and joins on a lower draw;
// with reference 7 the 5 hops take off 25, leaving 60. Sixteen hops count as none because the hop
// list ends at 15. Defection with goodwill 50 gives 10 + 25 + 25 = 60, and a draw of 60 itself
// still keeps the band. A latent band with goodwill 79 in province 3 has 20 + 25 + 39 = 84. At 80,
// commanding an army or a unit exempts it; a band slot or an army without owner does not.
TEST_F(BandShift, ChanceValuesAndPreconditions)
{
    // Values with prestige 100 (25 points): neutral place + 25 + gw/2 - hop²;
    // defection keeps below hop² + place + 25 + gw/2 (+20 for the Heike house);
    // latent standing + 25 + gw/2 - hop². Each edge by its last winning draw
    // and its first losing one.
    const Case cases[] = {
        {"neutral 85 wins at 84", Op::Neutral, 2, 2, 100, 84, 1, 1},
        {"neutral 85 fails at 85", Op::Neutral, 2, 2, 100, 85, 0, 1},
        {"halved 42 wins at 41", Op::NeutralHalved, 2, 2, 100, 41, 1, 1},
        {"halved 42 fails at 42", Op::NeutralHalved, 2, 2, 100, 42, 0, 1},
        {"neutral 5 hops: 60", Op::Neutral, 2, 7, 100, 59, 1, 1},
        {"neutral 5 hops fails at 60", Op::Neutral, 2, 7, 100, 60, 0, 1},
        {"neutral 16 hops count 0", Op::Neutral, 2, 18, 100, 84, 1, 1},
        {"reference 0 is the capital, 2 hops: 81", Op::Neutral, 2, 0, 100, 80, 1, 1},
        {"reference 0 fails at 81", Op::Neutral, 2, -3, 100, 81, 0, 1},
        {"neutral beside a dominated neighbour: 75", Op::Neutral, 1, 1, 100, 74, 1, 1},
        {"neutral far from the house: no draw", Op::Neutral, 8, 8, 100, 0, 0, 0},
        {"a supporting band is not neutral", Op::Neutral, 2, 2, 100, 0, 0, 0, false, kRival},
        {"a latent band is not neutral", Op::Neutral, 2, 2, 100, 0, 0, 0, true},
        {"defect keeps 60, leaves at 61", Op::Defect, 2, 2, 50, 61, 1, 1},
        {"defect keeps at 60", Op::Defect, 2, 2, 50, 60, 0, 1},
        {"defect 5 hops keeps 85", Op::Defect, 2, 7, 50, 85, 0, 1},
        {"defect 5 hops leaves at 86", Op::Defect, 2, 7, 50, 86, 1, 1},
        {"defect 16 hops keeps 60 only", Op::Defect, 2, 18, 50, 61, 1, 1},
        {"Heike keeps 80", Op::Defect, 2, 2, 50, 80, 0, 1, false, -1, Command::None, false, true},
        {"Heike leaves at 81", Op::Defect, 2, 2, 50, 81, 1, 1, false, -1, Command::None, false, true},
        {"goodwill 89 is tested", Op::Defect, 2, 2, 89, 100, 1, 1},
        {"goodwill 90 never leaves", Op::Defect, 2, 2, 90, 0, 0, 0},
        {"the own band never leaves", Op::Defect, 2, 2, 0, 0, 0, 0, false, -1, Command::None, true},
        {"a latent band does not defect", Op::Defect, 2, 2, 0, 0, 0, 0, true},
        {"standing 20: 45", Op::Latent, 3, 3, 0, 44, 1, 1, true},
        {"standing 20 fails at 45", Op::Latent, 3, 3, 0, 45, 0, 1, true},
        {"standing 10: 35", Op::Latent, 4, 4, 0, 34, 1, 1, true},
        {"standing 10 fails at 35", Op::Latent, 4, 4, 0, 35, 0, 1, true},
        {"standing -10: 15", Op::Latent, 2, 2, 0, 14, 1, 1, true},
        {"standing -10 fails at 15", Op::Latent, 2, 2, 0, 15, 0, 1, true},
        {"standing -17: 8", Op::Latent, 5, 5, 0, 7, 1, 1, true},
        {"standing -17 fails at 8", Op::Latent, 5, 5, 0, 8, 0, 1, true},
        {"standing -20: 5", Op::Latent, 6, 6, 0, 4, 1, 1, true},
        {"standing -20 fails at 5", Op::Latent, 6, 6, 0, 5, 0, 1, true},
        {"latent 5 hops: 20", Op::Latent, 3, 8, 0, 19, 1, 1, true},
        {"latent 5 hops fails at 20", Op::Latent, 3, 8, 0, 20, 0, 1, true},
        {"latent 79 commanding an army is tested", Op::Latent, 3, 3, 79, 83, 1, 1, true, -1, Command::Army},
        {"latent 79 commanding a unit is tested", Op::Latent, 3, 3, 79, 84, 0, 1, true, -1, Command::Unit},
        {"latent 80 commanding an army stays", Op::Latent, 3, 3, 80, 0, 0, 0, true, -1, Command::Army},
        {"latent 80 commanding a unit stays", Op::Latent, 3, 3, 80, 0, 0, 0, true, -1, Command::Unit},
        {"latent 80 in a unit's band slot is tested", Op::Latent, 3, 3, 80, 84, 1, 1, true, -1, Command::UnitSlotOnly},
        {"latent 80 in an army without owner is tested", Op::Latent, 3, 3, 80, 84, 1, 1, true, -1,
         Command::ArmyWithoutOwner},
        {"an active band does not come out", Op::Latent, 3, 3, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A forced draw needs a seed whose first draw is exactly that number. The rows with 0
        // expect no draw, so an arbitrary fixed seed serves them.
        const std::uint32_t seed =
            c.draw ? seedWhere(1, [&](const std::vector<int>& d) { return d[0] == c.draw; }) : 12345;
        int changed = -1;
        BushidanData after{};
        run(c, seed, changed, after);
        const std::uint32_t state = plat::randState();
        EXPECT_EQ(changed, c.changed);
        // Comparing generator states shows a missing or extra draw even when the outcome happens
        // to be right.
        EXPECT_EQ(state, stateAfter(seed, c.draws));
        EXPECT_TRUE(chara->workBushidanList.empty());
        const int support =
            c.support >= 0 ? c.support : (c.op == Op::Neutral || c.op == Op::NeutralHalved ? 0 : kHouse);
        switch (c.op) {
        case Op::Neutral:
        case Op::NeutralHalved:
            EXPECT_EQ(+after.supportTouryou, c.changed ? kHouse : support);
            break;
        case Op::Defect:
            EXPECT_EQ(+after.supportTouryou, c.changed ? 0 : support);
            break;
        case Op::Latent:
            // Coming out clears both marks and leaves the support as it was.
            EXPECT_EQ(+after.latent, c.changed || !c.latent ? 0 : 1);
            EXPECT_EQ(+after.latentAux, c.changed || !c.latent ? 0 : 1);
            EXPECT_EQ(+after.supportTouryou, kHouse);
            break;
        }
    }
}

// Shifts are decided for the whole table before they are applied. Both bands keep up to 20 + 25 +
// 0 = 45. Were 201 applied at once, the majority would be gone, 202 would keep only up to 25, and
// its draw of 26 to 45 would make it leave as well: 2 changes instead of 1.
TEST_F(BandShift, ChangesFollowTheWholeTable)
{
    // Province 11 holds the house's majority through band 201 alone. 201
    // leaves first; 202 is still judged with the majority (keep 45, not 25).
    std::vector<CountryData> list = chain();
    // Index 10 is province 11. Band 202 has no slot and no shares; its home number alone places it
    // there.
    list[10].bushidanSlot[0].bushidanNo = 201;
    list[10].bushidanSlot[0].share = 6;
    setCountries(std::move(list));
    setBands({makeBand(201, kHouse, 6, 11), makeBand(202, kHouse, 0, 11)});
    // The first draw belongs to 201 and the second to 202, in table order.
    const std::uint32_t seed =
        seedWhere(2, [](const std::vector<int>& d) { return d[0] > 45 && d[1] > 25 && d[1] <= 45; });
    plat::randSeed(seed);
    EXPECT_EQ(chara->procBushidanDefect(kHouse, 11), 1);
    const std::uint32_t state = plat::randState();
    EXPECT_EQ(state, stateAfter(seed, 2));
    EXPECT_EQ(+chara->getBushidanData(201).supportTouryou, 0);
    EXPECT_EQ(+chara->getBushidanData(202).supportTouryou, kHouse);
}

TEST_F(BandShift, HousesOutsideTheTableChangeNothingAndDrawNothing)
{
    // Every band would take part for a valid house; a leftover scratch entry
    // must not be applied.
    BushidanData neutral = makeBand(kTested, 0, 0, 2);
    BushidanData latent = makeBand(kTested + 1, 0, 0, 2);
    latent.latent = 1;
    // Goodwill is indexed by house number less one, so 0 would already mean index -1. 0 is also
    // the support that both tested bands carry, so a plain comparison of support and house would
    // match it.
    for (int house : {0, -1, 21, 999}) {
        SCOPED_TRACE(house);
        setBands({neutral, latent, makeBand(101, kHouse, 4), makeBand(102, kRival, 3)});
        chara->workBushidanList = {neutral};
        const std::vector<BushidanData> before = chara->bushidanList();
        plat::randSeed(77);
        const std::uint32_t state = plat::randState();
        EXPECT_EQ(chara->procNeutralBushidanSupport(house, 2, 0), 0);
        EXPECT_EQ(chara->procBushidanDefect(house, 2), 0);
        EXPECT_EQ(chara->procLatentBushidanActivate(house, 2), 0);
        EXPECT_EQ(plat::randState(), state);
        EXPECT_TRUE(chara->workBushidanList.empty());
        ASSERT_EQ(chara->bushidanList().size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(std::memcmp(&chara->bushidanList()[i], &before[i], sizeof(BushidanData)), 0);
    }
}

TEST_F(BandShift, NeutralBandsTakingASideAreTraced)
{
    const testenv::DebugLogFolder logs(*game, "shift");
    BushidanData b = makeBand(kTested, 0, 0, 2);
    setText(b.familyName, "北条"_sj);
    setText(b.givenName, "時家"_sj);
    b.goodwill[kHouse - 1] = 100;
    std::vector<BushidanData> bands = background;
    bands.push_back(b);
    // Below 85 the band joins, by the same sum as in the chance table: 10 + 25 + 50.
    const std::uint32_t seed = seedWhere(1, [](const std::vector<int>& d) { return d[0] < 85; });
    // The bands are set anew because the first run has already moved the tested band, and the log
    // file is removed so that the second text holds nothing of the first.
    auto traced = [&](bool on) {
        game->outputBattleInfo = on ? 1 : 0;
        setBands(bands);
        {
            // The inner block ends the log's life before the file is read.
            GDebugLog log(game.get());
            pDebugLog = &log;
            plat::randSeed(seed);
            EXPECT_EQ(chara->procNeutralBushidanSupport(kHouse, 2, 0), 1);
            const std::uint32_t state = plat::randState();
            EXPECT_EQ(state, stateAfter(seed, 1)); // the trace draws nothing
            // Cleared while the log still exists, so the global pointer is not left referring to a
            // destroyed object.
            pDebugLog = nullptr;
        }
        const std::string text = logs.text("★debugLog.txt");
        logs.remove("★debugLog.txt");
        return text;
    };
    const std::string off = traced(false);
    const std::string on = traced(true);
    EXPECT_EQ(off.find("【中立から支持に変わる武士団】"_sj), std::string::npos);
    EXPECT_NE(on.find("【中立から支持に変わる武士団】数=1"_sj), std::string::npos);
    EXPECT_NE(on.find("　　≪50:北条時家≫所在国：国, 元の支持勢力番号=0, 新しい勢力番号=1"_sj), std::string::npos);
}

} // namespace
