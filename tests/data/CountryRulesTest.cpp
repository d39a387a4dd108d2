// Who holds a province, the hop list, the new-game placement and the
// province file loader.
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "data/DataLog.h"

namespace {

struct BandSpec {
    int support;
    int share;
    bool latent = false;
    int status = 1;
};

struct HoldCase {
    const char* name;
    std::vector<BandSpec> bands; // all in province 1
    int divideNum;
    int player;
    int heike;
    std::vector<std::pair<int, int>> prestige; // {house, base + temp as base} overrides, others 50
    int dominant;
    int majority;
};

// The test library finds this through the type's namespace and prints the case name instead of the
// raw bytes.
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class Holding : public World, public ::testing::WithParamInterface<HoldCase> {};

} // namespace

// Builds province 1 from the row: band i + 1 sits in slot i. Player and Heike are set before the
// checks because ties depend on them. Computing from a record and looking up by number must agree.
TEST_P(Holding, DominantAndMajorityHouse)
{
    const HoldCase& hc = GetParam();
    std::vector<TouryouData> houses;
    for (int k = 1; k <= 5; ++k) houses.push_back(makeHouse(k));
    for (auto [house, base] : hc.prestige) houses[house - 1].basePrestige = base;
    setHouses(houses);
    std::vector<BushidanData> bands;
    std::initializer_list<std::pair<int, int>> none;
    CountryData c = makeCountry(1, hc.divideNum, none);
    for (std::size_t i = 0; i < hc.bands.size(); ++i) {
        BushidanData b =
            makeBand(static_cast<int>(i) + 1, hc.bands[i].support, hc.bands[i].share, 1, hc.bands[i].status);
        b.latent = hc.bands[i].latent;
        bands.push_back(b);
        c.bushidanSlot[i].bushidanNo = b.bushidanNo;
        c.bushidanSlot[i].share = static_cast<std::int16_t>(hc.bands[i].share);
    }
    setBands(bands);
    setCountries({c});
    gameState.playerBossNo = hc.player;
    chara.heikeTouryouNo = hc.heike;

    EXPECT_EQ(+countries.calcCountryDominantTouryou(c), hc.dominant);
    EXPECT_EQ(+countries.getCountryDominantTouryou(1), hc.dominant);
    EXPECT_EQ(+countries.calcCountryMajorityTouryou(c), hc.majority);
    EXPECT_EQ(+countries.getCountryMajorityTouryou(1), hc.majority);
}

// Ties are settled in steps: the player's house wins even with prestige 50 against 90, the Heike
// house loses even with 90 against 50, then higher prestige wins, then the lower number. Majority
// takes half of the non-latent shares plus one: 10 - 2 = 8 gives 5, which 5 shares meet; 10 gives
// 6, which 5 miss. Bands off stage don't lower it. With 0 - 3 = -3 the threshold is not above 0,
// and house 1 passes without shares. The names become part of the test names, so they must be
// unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, Holding,
    ::testing::Values(HoldCase{"TieGoesToHigherPrestige", {{1, 3}, {4, 3}}, 6, 0, 0, {{4, 60}}, 4, 0},
                      HoldCase{"TieWithEqualPrestigeKeepsLowerNumber", {{1, 3}, {4, 3}}, 6, 0, 0, {}, 1, 0},
                      HoldCase{"TieUsesUnclampedPrestigeSum", {{1, 3}, {4, 3}}, 6, 0, 0, {{1, 100}, {4, 105}}, 4, 0},
                      HoldCase{"HeikeLosesTieAsFirst", {{1, 3}, {4, 3}}, 6, 0, 1, {{1, 90}}, 4, 0},
                      HoldCase{"HeikeLosesTieAsSecond", {{1, 3}, {4, 3}}, 6, 0, 4, {{4, 90}}, 1, 0},
                      HoldCase{"PlayerTakesTieAsSecond", {{1, 3}, {4, 3}}, 6, 4, 0, {{1, 90}}, 4, 0},
                      HoldCase{"PlayerKeepsTieAsFirst", {{1, 3}, {4, 3}}, 6, 1, 0, {{4, 90}}, 1, 0},
                      HoldCase{"PlayerBeatsHeike", {{1, 3}, {4, 3}}, 6, 4, 1, {}, 4, 0},
                      HoldCase{"MoreSharesWin", {{1, 2}, {2, 1}, {2, 2}}, 5, 0, 0, {{1, 99}}, 2, 2},
                      HoldCase{"LatentExcludedAndLowersThreshold", {{1, 5, true}, {2, 3}}, 10, 0, 0, {}, 2, 2},
                      HoldCase{"TenSharesTwoLatentThresholdFive", {{1, 5}, {2, 2, true}, {3, 3}}, 10, 0, 0, {}, 1, 1},
                      HoldCase{"JustBelowThreshold", {{1, 5}, {3, 5}}, 10, 0, 0, {}, 1, 0},
                      HoldCase{"NeutralCountsForNobody", {{0, 5}, {1, 1}}, 6, 0, 0, {}, 1, 0},
                      HoldCase{"NobodySupported", {{0, 5}}, 5, 0, 0, {}, 0, 0},
                      HoldCase{"BandOffStageNotCounted", {{1, 5, false, 0}, {2, 1}}, 6, 0, 0, {}, 2, 0},
                      HoldCase{"ThresholdAtOrBelowZeroGivesHouseOne", {{2, 3, true}}, 0, 0, 0, {}, 0, 1},
                      HoldCase{"SupportOutsideHouseRangeIgnored", {{25, 5}, {-3, 5}, {2, 1}}, 11, 0, 0, {}, 2, 0}),
    [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

TEST_F(World, CapitalBelongsToItsHolderButItsMajorityComesFromShares)
{
    setHouses({makeHouse(1), makeHouse(2)});
    setBands({makeBand(1, 1, 6, 3)});
    CountryData capital = makeCountry(3, 10, {{1, 6}});
    setText(capital.name, "山城"_sj);
    setCountries({makeCountry(1, 4), capital});
    countries.setYamashiroCountryNo(3);
    // The holder, house 2, has no band here, while house 1 has 6 of 10 shares. Dominance and
    // majority therefore give different houses for the capital.
    gameState.yamashiroHoldTouryou = 2;

    EXPECT_EQ(+countries.getCountryDominantTouryou(3), 2);
    EXPECT_EQ(+countries.getCountryMajorityTouryou(3), 1);
    // An empty capital still has its holder.
    EXPECT_EQ(+countries.calcCountryDominantTouryou(makeCountry(3, 10)), 2);
    // Numbers no record has.
    EXPECT_EQ(+countries.getCountryDominantTouryou(9), -1);
    EXPECT_EQ(+countries.getCountryMajorityTouryou(0), -1);
    // A record with number 0 gives 0, unlike the -1 for a number that isn't found.
    EXPECT_EQ(+countries.calcCountryDominantTouryou(makeCountry(0, 4)), 0);
}

TEST_F(World, ShareSumsCountOnlyCountingBands)
{
    BushidanData latent = makeBand(3, 1, 4, 1);
    latent.latent = 1;
    BushidanData nameless = makeBand(4, 1, 4, 1);
    // An empty given name is enough to stop a band from counting.
    nameless.givenName[0] = 0;
    setBands({makeBand(1, 1, 2, 1), makeBand(2, 0, 3, 1), latent, nameless, makeBand(5, 2, 1, 1)});
    const CountryData c = makeCountry(1, 20, {{1, 2}, {2, 3}, {3, 4}, {4, 4}, {5, 1}, {99, 7}});
    setCountries({c});

    // 2 + 3 + 1 = 6 from bands 1, 2 and 5. The latent band, the nameless one and number 99, which
    // has no band record, add nothing.
    EXPECT_EQ(+countries.getCountryShareSum(c), 6); // neutral band included
    EXPECT_EQ(+countries.getCountryShareSum(makeCountry(0, 20, {{1, 2}})), 0);
    EXPECT_EQ(+countries.getCountryTouryouShareSum(c, 1), 2);
    EXPECT_EQ(+countries.getCountryTouryouBushidanNum(c, 1), 1);
    // Asked for house 0, the count gives the neutral bands.
    EXPECT_EQ(+countries.getCountryTouryouBushidanNum(c, 0), 1);
    EXPECT_TRUE(countries.chkCountryTouryouBushidan(1, 2));
    EXPECT_FALSE(countries.chkCountryTouryouBushidan(1, 3));
    EXPECT_FALSE(countries.chkCountryTouryouBushidan(7, 1));
}

TEST_F(World, HopListIsBreadthFirstWithSmallestHops)
{
    // 3 is two hops away through 2 and three through 4 and 5.
    CountryData c2 = makeCountry(2, 1, {}, {1, 3});
    c2.fiefTouryou = 7;
    setCountries({makeCountry(1, 1, {}, {2, 4}), c2, makeCountry(3, 1, {}, {2, 5}), makeCountry(4, 1, {}, {1, 5}),
                  makeCountry(5, 1, {}, {4, 3}), makeCountry(6, 1)});

    // The first argument becomes the start's fief; the other nodes take theirs from the province,
    // such as 7 for province 2.
    countries.makeHopNodeList(9, 1, 0);
    // Province 6 has no neighbours and isn't reached, which leaves 5 of 6. Looking it up gives a
    // record with number 0.
    ASSERT_EQ(+countries.getHopNodeNum(), 5);
    EXPECT_EQ(+countries.getHopNodeByCountry(3).hopNum, 2);
    EXPECT_EQ(+countries.getHopNodeByCountry(5).hopNum, 2);
    const HopNodeData start = countries.getHopNodeByIndex(0);
    EXPECT_EQ(+start.countryNo, 1);
    EXPECT_EQ(+start.fiefTouryou, 9);
    EXPECT_EQ(+start.hopNum, 0);
    EXPECT_EQ(+start.notStart, 0);
    const HopNodeData two = countries.getHopNodeByCountry(2);
    EXPECT_EQ(+two.fiefTouryou, 7);
    EXPECT_EQ(+two.notStart, 1);
    EXPECT_EQ(+countries.getHopNodeByCountry(6).countryNo, 0);
    EXPECT_EQ(+countries.getHopNodeCountryNo(5), 0);
    EXPECT_EQ(+countries.getHopNodeCountryNo(-1), 0);

    // A new call replaces the old list: 1 node, not 6.
    countries.makeHopNodeList(9, 6, 0); // no neighbours
    ASSERT_EQ(+countries.getHopNodeNum(), 1);
    EXPECT_EQ(+countries.getHopNodeCountryNo(0), 6);
}

TEST_F(World, HopListStopsAfterFifteenHops)
{
    std::vector<CountryData> chain;
    // Both ends name 0 as the missing neighbour. Province n is n - 1 hops from the start, so 17 is
    // the first one beyond 15 hops.
    for (int n = 1; n <= 17; ++n) chain.push_back(makeCountry(n, 1, {}, {n - 1, n + 1 <= 17 ? n + 1 : 0}));
    setCountries(chain);

    countries.makeHopNodeList(1, 1, 0);
    ASSERT_EQ(+countries.getHopNodeNum(), 16);
    EXPECT_EQ(+countries.getHopNodeByCountry(16).hopNum, 15);
    EXPECT_EQ(+countries.getHopNodeByCountry(17).countryNo, 0);
}

TEST_F(World, PlacementFillsTenSlotsInTableOrderAndGivesHomes)
{
    std::vector<BushidanData> bands;
    // Shares 1 to 11 add up to 66, the size of province 2, so band 11 is left out for want of a
    // slot and not for want of shares.
    for (int n = 1; n <= 11; ++n) bands.push_back(makeBand(n, 1, n, 2));
    bands.push_back(makeBand(12, 1, 4, 2, 0)); // not on stage
    bands.push_back(makeBand(13, 1, 4, 9));    // no such province
    setBands(bands);
    TouryouData first = makeHouse(3);
    first.homeCountry = 2;
    TouryouData second = makeHouse(1);
    second.homeCountry = 2;
    setHouses({first, second});
    setCountries({makeCountry(1, 1), makeCountry(2, 66)});

    countries.initCountryPlacement();
    const CountryData c = countries.getCountryData(2);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(+c.bushidanSlot[i].bushidanNo, i + 1);
        EXPECT_EQ(+c.bushidanSlot[i].share, i + 1);
    }
    // The house that comes first in the table gets the home, not the one with the lower number.
    EXPECT_EQ(+c.homeTouryou, 3);
    EXPECT_EQ(+countries.getCountryData(1).homeTouryou, 0);
}

TEST(CountryLoader, BoundariesOfTheProvinceFile)
{
    auto record = [](int no, const char* name) {
        CountryFileData f = zeroed<CountryFileData>();
        f.countryNo = static_cast<std::int16_t>(no);
        setText(f.name, name);
        f.initFiefTouryou = 4;
        return f;
    };
    std::vector<std::uint8_t> file;
    auto append = [&](const CountryFileData& f) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&f);
        file.insert(file.end(), p, p + sizeof f);
    };
    append(record(0, ""));
    append(record(1, "山城"_sj));
    append(record(75, "遠国"_sj)); // outside the picture arrays
    append(record(74, "端国"_sj));
    // The first 4 bytes are the capital's name and the rest of the field is filled up, so the
    // comparison has to stop at the field's end and must not match.
    CountryFileData unterminated = record(6, "山城"_sj); // a name filling its field, no terminator
    std::memset(unterminated.name + 4, 'x', sizeof unterminated.name - 4);
    append(unterminated);
    file.resize(file.size() + 100, 0x33); // a partial last record
    // Lines left by earlier tests would spoil the count of 1 below.
    clearDataLogLines();

    GCountryTable t(nullptr);
    t.loadCountryFiles(&file, nullptr);
    // Loaded are 0, 1, 74 and 6. The record numbered 75 is dropped with one log line, the
    // incomplete tail without one, and no gap is left: 74 takes index 2.
    ASSERT_EQ(t.getCountryNum(), 4);
    EXPECT_EQ(+t.getCountryDataByIndex(2).countryNo, 74);
    EXPECT_EQ(+t.getCountryData(1).fiefTouryou, 4);
    EXPECT_EQ(+t.getYamashiroCountryNo(), 1);
    // The placeholder with number 0 is not counted as valid.
    EXPECT_EQ(t.getValidCountryNum(), 3);
    EXPECT_EQ(+t.getCountryPictNum(), 0);
    ASSERT_EQ(dataLogLines().size(), 1u);
    EXPECT_NE(dataLogLines()[0].find("75"), std::string::npos);
    // The placeholder's number 0 is never found.
    EXPECT_EQ(+t.getCountryData(0).countryNo, 0);
    EXPECT_EQ(+t.getCountryData(0).value210, 0);
    EXPECT_EQ(+t.getCountryDataByIndex(4).countryNo, 0);

    // A file without the capital keeps the capital's number; missing files empty the tables.
    file.resize(208);
    // Cutting the file to 208 bytes has left just the placeholder record. The new name begins like
    // the capital's but is longer, so it isn't taken for the capital and the number stays 1.
    append(record(5, "山城国"_sj));
    t.loadCountryFiles(&file, nullptr);
    EXPECT_EQ(t.getCountryNum(), 2);
    EXPECT_EQ(+t.getYamashiroCountryNo(), 1);
    t.loadCountryFiles(nullptr, nullptr);
    EXPECT_EQ(+t.getCountryNum(), 0);
    EXPECT_EQ(+t.getYamashiroCountryNo(), 1);
}

TEST_F(World, ProvinceSettersByNumberOnlyOverwrite)
{
    setCountries({makeCountry(1, 4), makeCountry(2, 5)});
    countries.setCountryData(3, makeCountry(3, 9)); // no province 3: nothing
    // Two provinces plus the placeholder at index 0 make 3. Neither setter appends: number 3 isn't
    // found, and index 3 is one past the end.
    EXPECT_EQ(+countries.getCountryNum(), 3);
    countries.setCountryData(0, makeCountry(0, 9)); // the placeholder is never found
    EXPECT_EQ(+countries.getCountryDataByIndex(0).divideNum, 0);
    countries.setCountryData(2, makeCountry(2, 8));
    EXPECT_EQ(+countries.getCountryData(2).divideNum, 8);
    countries.setCountryDataByIndex(3, makeCountry(3, 9));
    EXPECT_EQ(+countries.getCountryNum(), 3);

    countries.setCountryFiefTouryou(1, 5);
    countries.setCountryFiefTouryou(1, 6);
    // Setting the fief keeps the value it replaces: after 5 and then 6 the previous one is 5.
    EXPECT_EQ(+countries.getCountryData(1).fiefTouryou, 6);
    EXPECT_EQ(+countries.getCountryData(1).prevFiefTouryou, 5);
}

TEST(CountryPictures, GettersGiveNoPictureOutsideTheArrays)
{
    GCountryTable t(nullptr);
    EXPECT_EQ(+t.getCountryImage(0, 75), nullptr);
    EXPECT_EQ(+t.getCountryImage(0, -1), nullptr);
    EXPECT_EQ(+t.getCountryImage(29, 1), nullptr);
    // This pair is one step below the two upper limits tried above. It gives no picture because
    // nothing has been loaded into this table.
    EXPECT_EQ(+t.getCountryImage(28, 74), nullptr);
}
