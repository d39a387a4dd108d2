// Bands and house heads: upserts, the two loaders, relations, court flags,
// prestige, the fall of a house and the face cache.
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "data/DataLog.h"
#include "data/DataSprites.h"

namespace {

// Lays the records' memory end to end, which is the form the loaders take as file contents.
template <typename T> std::vector<std::uint8_t> fileOf(const std::vector<T>& records)
{
    std::vector<std::uint8_t> out;
    for (const T& r : records) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&r);
        out.insert(out.end(), p, p + sizeof r);
    }
    return out;
}

// By default the band is on stage (status 1) with 3 shares; fields without a parameter stay zero
// until a test sets them.
BushidanFileData bandRecord(int no, const char* family, const char* given, int status = 1, int share = 3)
{
    auto f = zeroed<BushidanFileData>();
    f.bushidanNo = static_cast<std::int16_t>(no);
    setText(f.familyName, family);
    setText(f.givenName, given);
    f.initStatus = static_cast<std::int16_t>(status);
    f.initShare = static_cast<std::int16_t>(share);
    return f;
}

// The unlock count stays 0 here, which the loader treats as selectable from the start, so tests of
// locked houses set it themselves.
TouryouFileData houseRecord(int no, const char* family, const char* given = "某"_sj)
{
    auto f = zeroed<TouryouFileData>();
    f.touryouNo = static_cast<std::int16_t>(no);
    setText(f.familyName, family);
    setText(f.givenName, given);
    f.initPrestige = 40;
    return f;
}

} // namespace

TEST_F(World, UpsertOverwritesSameNumberThenPlaceholderThenAppends)
{
    // The list now holds a placeholder numbered 0 at index 0 and band 5 at index 1, hence the
    // count of 2 after the next write.
    setBands({makeBand(5, 0, 1)});
    // The placeholder is never found by number, but it is the first free record.
    EXPECT_EQ(+chara.getBushidanData(0).bushidanNo, 0);
    // No band 7 exists yet, so it takes over the placeholder and the count does not change.
    chara.setBushidanData(7, makeBand(7, 0, 2));
    EXPECT_EQ(+chara.getBushidanDataByIndex(0).bushidanNo, 7);
    EXPECT_EQ(+chara.getBushidanNum(), 2);
    // With the placeholder used up, a new number is appended.
    chara.setBushidanData(9, makeBand(9, 0, 3));
    EXPECT_EQ(+chara.getBushidanNum(), 3);
    // Band 5 is already there and is overwritten in place at index 1.
    chara.setBushidanData(5, makeBand(5, 0, 8));
    EXPECT_EQ(+chara.getBushidanDataByIndex(1).share, 8);
    // Numbers of 0 and below are refused, so neither a new placeholder nor a negative number gets
    // in.
    chara.setBushidanData(0, makeBand(0, 0, 4));
    chara.setBushidanData(-1, makeBand(-1, 0, 4));
    EXPECT_EQ(+chara.getBushidanNum(), 3);
    EXPECT_EQ(+chara.getBushidanData(-1).bushidanNo, 0);
    // Index 3 is one past the last record: the write is dropped, and reading there gives a zero
    // record.
    chara.setBushidanDataByIndex(3, makeBand(3, 0, 1));
    EXPECT_EQ(+chara.getBushidanNum(), 3);
    EXPECT_EQ(+chara.getBushidanDataByIndex(3).bushidanNo, 0);
    // A record given another number by index is found by its new number only.
    chara.setBushidanDataByIndex(1, makeBand(11, 0, 6));
    EXPECT_EQ(+chara.getBushidanData(5).bushidanNo, 0);
    EXPECT_EQ(+chara.getBushidanData(11).share, 6);
    // With two records of one number the first is found.
    chara.setBushidanDataByIndex(2, makeBand(11, 0, 9));
    EXPECT_EQ(+chara.getBushidanData(11).share, 6);

    // House heads follow the same rule.
    setHouses({makeHouse(2)});
    // House 4 takes the placeholder at index 0, house 2 stays at index 1 and house 6 is appended
    // at index 2.
    chara.setTouryouData(4, makeHouse(4));
    EXPECT_EQ(+chara.getTouryouNoByIndex(0), 4);
    chara.setTouryouData(6, makeHouse(6));
    EXPECT_EQ(+chara.getTouryouNoByIndex(2), 6);
    EXPECT_EQ(+chara.getTouryouNoByIndex(3), 0);
    chara.setTouryouData(0, makeHouse(0));
    EXPECT_EQ(+chara.getTouryouNum(), 3);
    EXPECT_EQ(+chara.getTouryouData(0).touryouNo, 0);
}

TEST(BandLoader, RecordsStateAndTheNotableBand)
{
    GCharacterData chara(nullptr);
    // Status 0 with 5 shares in the file, to show that the shares of a band off stage are not
    // taken over.
    auto waiting = bandRecord(2, "某"_sj, "甲"_sj, 0, 5);
    // The notable band is found by its full name. The later file has the same family name with a
    // shorter given name, and that one does not match.
    auto takamaru = bandRecord(3, "源"_sj, "鷹丸"_sj);
    takamaru.initSupport = 4;
    takamaru.initGoodwill[3] = 70;
    takamaru.fileValue106 = 12;
    auto stray = bandRecord(4, "某"_sj, "乙"_sj);
    stray.initSupport = 21; // outside the house range
    // Empties the log so that the count below covers this load alone.
    clearDataLogLines();
    auto file = fileOf(std::vector<BushidanFileData>{bandRecord(0, "", ""), waiting, takamaru, stray});

    ASSERT_TRUE(chara.loadBushidanFile(file));
    ASSERT_EQ(+chara.getBushidanNum(), 4);
    const BushidanData w = chara.getBushidanData(2);
    EXPECT_EQ(+w.status, 0);
    EXPECT_EQ(+w.share, 0); // not on stage: no shares
    const BushidanData t = chara.getBushidanData(3);
    EXPECT_EQ(+t.status, 1);
    EXPECT_EQ(+t.share, 3);
    EXPECT_EQ(+t.supportTouryou, 4);
    EXPECT_EQ(+t.goodwill[3], 70);
    EXPECT_EQ(+t.value190, 12);
    EXPECT_EQ(+chara.takamaruBushidanNo, 3);
    // The band itself is kept; just its house number 21 is replaced by 0, meaning no house.
    EXPECT_EQ(+chara.getBushidanData(4).supportTouryou, 0);
    EXPECT_EQ(dataLogLines().size(), 1u);

    // A partial last record: the whole ones stay, false. A file without the
    // notable band keeps the number found before.
    auto other = fileOf(std::vector<BushidanFileData>{bandRecord(0, "", ""), bandRecord(8, "源"_sj, "鷹")});
    // The 143 extra bytes do not complete a third record.
    other.resize(other.size() + 143);
    EXPECT_FALSE(chara.loadBushidanFile(other));
    EXPECT_EQ(+chara.getBushidanNum(), 2);
    EXPECT_EQ(+chara.takamaruBushidanNo, 3);
    // An empty file counts as a success and leaves no records, unlike a file with a partial one.
    EXPECT_TRUE(chara.loadBushidanFile({}));
    EXPECT_EQ(+chara.getBushidanNum(), 0);
}

TEST(HouseLoader, NotableHousesRelationsAndBounds)
{
    GCharacterData chara(nullptr);
    // No record below matches this house, so the loader must leave the number as it is.
    chara.ogataTouryouNo = 9; // from an earlier scenario
    auto heike = houseRecord(1, "平"_sj);
    // The entries of initAlly are house numbers. House 3 comes later in the file, so the alliance
    // can be judged only against the complete list.
    heike.initAlly[0] = 3;
    heike.initAlly[1] = 5; // no such house
    heike.initVassal = 2;
    heike.initFriendly[2] = 33;
    heike.initBushidanNo = 40;
    // A count of 0 makes the house selectable at once; the counts of 3 and 99 below do not.
    heike.unlockCount = 0;
    auto fuyu = houseRecord(2, "源"_sj, "冬継"_sj);
    fuyu.unlockCount = 3;
    auto kasumi = houseRecord(3, "源"_sj, "霞綱"_sj);
    kasumi.unlockCount = 99;
    auto later = houseRecord(4, "平"_sj); // a later Heike overwrites
    later.initAlly[2] = 30;               // no such house can exist
    // Its family name is that of a notable house, but number 21 is outside the range, so the
    // record is skipped and takedaTouryouNo stays 0.
    auto outside = houseRecord(21, "武田"_sj);
    clearDataLogLines();
    auto file = fileOf(std::vector<TouryouFileData>{houseRecord(0, ""), heike, fuyu, kasumi, later, outside});

    ASSERT_TRUE(chara.loadTouryouFile(file, nullptr));
    EXPECT_EQ(+chara.getTouryouNum(), 5); // house 21 skipped
    EXPECT_EQ(dataLogLines().size(), 2u);
    EXPECT_EQ(chara.getTouryouRelation(4, 20), 0);
    EXPECT_EQ(+chara.takedaTouryouNo, 0);
    // Houses 1 and 4 both bear the Heike name; the later record wins.
    EXPECT_EQ(+chara.heikeTouryouNo, 4);
    EXPECT_EQ(+chara.fuyutsuguTouryouNo, 2);
    EXPECT_EQ(+chara.kasumitsunaTouryouNo, 3);
    EXPECT_EQ(+chara.ogataTouryouNo, 9);
    // This is 16 although the file holds no house 16.
    EXPECT_EQ(+chara.takamaruTouryouNo, 16);

    EXPECT_EQ(+chara.getTouryouRelation(1, 3), kRelationAlly);
    // Only house 1's record names the alliance, but it is entered for house 3 as well.
    EXPECT_EQ(+chara.getTouryouRelation(3, 1), kRelationAlly);
    EXPECT_EQ(+chara.getTouryouRelation(1, 5), 0);
    // The code tells what the second house is to the first: house 2 is the vassal of house 1, and
    // seen from house 2, house 1 is the lord.
    EXPECT_EQ(+chara.getTouryouRelation(1, 2), kRelationVassal);
    EXPECT_EQ(+chara.getTouryouRelation(2, 1), kRelationLord);
    EXPECT_TRUE(chara.chkTouryouIsVassal(2));
    EXPECT_FALSE(chara.chkTouryouIsVassal(1));
    const TouryouData h = chara.getTouryouData(1);
    EXPECT_EQ(+h.relation[2].friendly, 33);
    EXPECT_EQ(+h.ownBushidanNo, 40);
    EXPECT_EQ(+h.basePrestige, 40);
    EXPECT_EQ(+h.selectable, 1);
    EXPECT_EQ(+chara.getTouryouData(2).selectable, 0);

    // A partial last record is reported, the rest still runs.
    file.resize(file.size() - 10);
    // The cut falls in the last record, house 21, which was skipped before too. That is why the
    // count is still 5 while the result turns false.
    EXPECT_FALSE(chara.loadTouryouFile(file, nullptr));
    EXPECT_EQ(+chara.getTouryouNum(), 5);
}

// Houses 1, 2 and 3 have unlock counts 0, 2 and 4, and house n uses entry n - 1 of the progress
// row. An empty row is filled from the unlock counts; a row with entries is applied to the houses
// instead.
TEST(HouseLoader, ProgressRowFilledWhenEmptyElseApplied)
{
    auto a = houseRecord(1, "甲"_sj);
    auto b = houseRecord(2, "乙"_sj);
    b.unlockCount = 2;
    auto c = houseRecord(3, "丙"_sj);
    c.unlockCount = 4;
    const auto file = fileOf(std::vector<TouryouFileData>{houseRecord(0, ""), a, b, c});

    GCharacterData chara(nullptr);
    std::int32_t row[20] = {};
    // If entry 19 counted, the row would not be empty and the filling checked below would not take
    // place.
    row[19] = -1; // not an entry, and not touched
    ASSERT_TRUE(chara.loadTouryouFile(file, row));
    // House 1 needs no unlocking and gets a 1; the other two are still locked and stay 0.
    EXPECT_EQ(row[0], 1);
    EXPECT_EQ(row[1], 0);
    EXPECT_EQ(row[2], 0);
    EXPECT_EQ(row[19], -1);

    std::int32_t filled[20] = {};
    // Entry 1 belongs to house 2, where 1 makes it selectable. Entry 2 belongs to house 3, where 2
    // marks it unlocked but not yet selectable.
    filled[1] = 1;
    filled[2] = 2;
    ASSERT_TRUE(chara.loadTouryouFile(file, filled));
    // Its entry in the row is 0, so the row does not take away what the unlock count of 0 grants.
    EXPECT_EQ(+chara.getTouryouData(1).selectable, 1); // from its unlock count
    EXPECT_EQ(+chara.getTouryouData(2).selectable, 1);
    EXPECT_EQ(+chara.getTouryouData(3).selectable, 0);
    EXPECT_EQ(+chara.getTouryouData(3).unlocked, 1);
}

TEST_F(World, RelationsAreWrittenOnBothSidesWithinTheHouseRange)
{
    setHouses({makeHouse(1), makeHouse(2), makeHouse(3)});
    // Setting one side writes the mirrored code on the other, so the two records cannot disagree.
    chara.setTouryouRelation(1, 2, kRelationLord); // 2 is 1's lord
    EXPECT_EQ(+chara.getTouryouRelation(1, 2), kRelationLord);
    EXPECT_EQ(+chara.getTouryouRelation(2, 1), kRelationVassal);
    // The lord comes first and the vassal second.
    chara.setTouryouVassal(3, 1);
    EXPECT_EQ(+chara.getTouryouRelation(3, 1), kRelationVassal);
    EXPECT_EQ(+chara.getTouryouRelation(1, 3), kRelationLord);
    chara.setTouryouAlly(2, 3);
    EXPECT_EQ(+chara.getTouryouRelation(3, 2), kRelationAlly);
    chara.setTouryouRelation(2, 3, 7); // unknown code: nothing
    EXPECT_EQ(+chara.getTouryouRelation(2, 3), kRelationAlly);
    // The alliance was made as 2 with 3 and is cleared as 3 with 2: the order does not matter, as
    // both sides are reset.
    chara.clearTouryouRelation(3, 2);
    EXPECT_EQ(+chara.getTouryouRelation(2, 3), 0);
    chara.setTouryouAlly(1, 4); // house 4 has no record
    EXPECT_EQ(+chara.getTouryouRelation(1, 4), 0);

    // A table handed in whole may hold numbers outside 1..20: they index nothing.
    TouryouData big = makeHouse(25);
    // Index 3 was house 3, since the placeholder holds index 0. House 25 now has a record, so it
    // is the number range, not a missing record, that stops the two alliances below.
    chara.setTouryouDataByIndex(3, big);
    chara.setTouryouAlly(1, 25);
    chara.setTouryouAlly(25, 1);
    EXPECT_EQ(+chara.getTouryouRelation(1, 25), 0);
    EXPECT_EQ(+chara.getTouryouRelation(25, 1), 0);
    // Reads outside 1 to 20 give 0, which means no relation.
    EXPECT_EQ(+chara.getTouryouRelation(1, 21), 0);
    EXPECT_EQ(+chara.getTouryouRelation(1, 0), 0);
}

TEST_F(World, PrestigeClampsAndTotals)
{
    TouryouData dead = makeHouse(3, 50, 10);
    // Status 2 marks a fallen house.
    dead.status = 2;
    setHouses({makeHouse(1, 95), makeHouse(2, 5), dead});
    // The base stays within 1 to 100: 95 + 10 is cut to 100, and 5 - 10 is raised to 1.
    chara.addTouryouBasePrestige(1, 10);
    chara.addTouryouBasePrestige(2, -10);
    EXPECT_EQ(+chara.getTouryouData(1).basePrestige, 100);
    EXPECT_EQ(+chara.getTouryouData(2).basePrestige, 1);
    // The temporary part has its own limits, -30 and 99.
    chara.addTouryouTempPrestige(1, 200);
    chara.addTouryouTempPrestige(2, -200);
    EXPECT_EQ(+chara.getTouryouData(1).tempPrestige, 99);
    EXPECT_EQ(+chara.getTouryouData(2).tempPrestige, -30);
    // The total is base plus temporary, again held within 1 to 100: 100 + 99 gives 100, and 1 - 30
    // gives 1.
    EXPECT_EQ(+chara.getTouryouPrestige(1), 100);
    EXPECT_EQ(+chara.getTouryouPrestige(2), 1);
    // A house without a record gives 0, below the minimum of an existing house.
    EXPECT_EQ(+chara.getTouryouPrestige(9), 0);
    EXPECT_EQ(GCharacterData::calcTouryouPrestige(makeHouse(1, 100, 30)), 100);
    EXPECT_EQ(GCharacterData::calcTouryouPrestige(makeHouse(1, 1, -30)), 1);
    // Changes apply to living houses only.
    chara.addTouryouBasePrestige(3, 10);
    chara.addTouryouTempPrestige(3, 10);
    chara.calcTempPrestigeDecay();
    EXPECT_EQ(+chara.getTouryouData(3).basePrestige, 50);
    EXPECT_EQ(+chara.getTouryouData(3).tempPrestige, 10);
}

// The values shrink by a fifth, rounded to the nearest whole number and at least 1, toward zero
// from either side. From 8 the step is 1.6, rounded to 2, giving 6; from 6 it is 1.2, rounded to
// 1, giving 5; from 2 it is the minimum of 1. At 0 the value stays.
TEST_F(World, TemporaryPrestigeDecaysTowardZero)
{
    struct Seq {
        int start;
        std::vector<int> after;
    };
    const std::vector<Seq> seqs = {
        {8, {6, 5, 4, 3, 2, 1, 0, 0}}, {-8, {-6, -5, -4}}, {20, {16, 13}}, {99, {79}}, {-30, {-24}}, {12, {10, 8, 6}},
    };
    for (const Seq& s : seqs) {
        SCOPED_TRACE(s.start);
        // The house is set up anew for each start value; within a row the decay builds on its own
        // last result.
        setHouses({makeHouse(1, 50, s.start)});
        for (int want : s.after) {
            chara.calcTempPrestigeDecay();
            EXPECT_EQ(+chara.getTouryouData(1).tempPrestige, want);
        }
    }
}

TEST_F(World, CourtEnemyAndRecognitionApplyEachChangeOnce)
{
    // House 1 starts at base 50 and temporary 0, from which the sums below are counted.
    setHouses({makeHouse(1, 50, 0), makeHouse(2)});
    CountryData held = makeCountry(1, 4);
    held.fiefTouryou = 1;
    CountryData other = makeCountry(2, 4);
    other.fiefTouryou = 2;
    setCountries({held, other});

    // Recognition adds 10 to the base and 20 to the temporary prestige, raises the counter and
    // sets the first goal flag.
    chara.setTouryouRecognition(1, true);
    TouryouData t = chara.getTouryouData(1);
    EXPECT_EQ(+t.recognised, 1);
    EXPECT_EQ(+t.recognitionCount, 1);
    EXPECT_EQ(+t.goalFlag[0], 1);
    EXPECT_EQ(+t.basePrestige, 60);
    EXPECT_EQ(+t.tempPrestige, 20);
    chara.setTouryouRecognition(1, true); // already: nothing
    EXPECT_EQ(+chara.getTouryouData(1).basePrestige, 60);

    // Made an enemy of the court: recognition withdrawn once, fiefs in abeyance.
    chara.setTouryouCourtEnemy(1, true);
    // Losing recognition takes the 10 off the base again, but the 20 temporary points remain.
    t = chara.getTouryouData(1);
    EXPECT_EQ(+t.courtEnemy, 1);
    EXPECT_EQ(+t.courtEnemyCount, 1);
    EXPECT_EQ(+t.recognised, 0);
    EXPECT_EQ(+t.basePrestige, 50);
    EXPECT_EQ(+t.tempPrestige, 20);
    // The fief holder moves to prevFiefTouryou, which is what lets a later recognition give the
    // province back.
    EXPECT_EQ(+countries.getCountryData(1).fiefTouryou, 0);
    EXPECT_EQ(+countries.getCountryData(1).prevFiefTouryou, 1);
    EXPECT_EQ(+countries.getCountryData(2).fiefTouryou, 2);
    chara.setTouryouCourtEnemy(1, true);
    EXPECT_EQ(+chara.getTouryouData(1).courtEnemyCount, 1);

    // Recognised again: the enemy flag goes, the fiefs come back, no new goal.
    chara.setTouryouData(1, [&] {
        TouryouData r = chara.getTouryouData(1);
        // Cleared by hand, so that a 0 after the second recognition shows the goal is not granted
        // again.
        r.goalFlag[0] = 0;
        return r;
    }());
    chara.setTouryouRecognition(1, true);
    t = chara.getTouryouData(1);
    EXPECT_EQ(+t.courtEnemy, 0);
    EXPECT_EQ(+t.recognised, 1);
    EXPECT_EQ(+t.recognitionCount, 2);
    EXPECT_EQ(+t.goalFlag[0], 0);
    EXPECT_EQ(+t.basePrestige, 60);
    // The temporary bonus comes on top of the 20 left from the first time, while the base returns
    // from 50 to 60.
    EXPECT_EQ(+t.tempPrestige, 40);
    EXPECT_EQ(+countries.getCountryData(1).fiefTouryou, 1);
    EXPECT_EQ(+countries.getCountryData(1).prevFiefTouryou, 0);

    // Withdrawn directly this time; the second call finds nothing to withdraw and takes no further
    // 10 points.
    chara.setTouryouRecognition(1, false);
    EXPECT_EQ(+chara.getTouryouData(1).basePrestige, 50);
    chara.setTouryouRecognition(1, false);
    EXPECT_EQ(+chara.getTouryouData(1).basePrestige, 50);
}

TEST_F(World, AliveAndProvinceCounts)
{
    TouryouData dead = makeHouse(3);
    dead.status = 2;
    setHouses({makeHouse(1), makeHouse(2), dead});
    EXPECT_TRUE(chara.chkTouryouAlive(1));
    EXPECT_FALSE(chara.chkTouryouAlive(3));
    EXPECT_TRUE(chara.chkTouryouAlive(12)); // no record: the zero copy counts as alive

    // Province 1: house 1 dominates, house 2's vassal; 2: house 2; capital 3: held by 2, shares of 1.
    setBands({makeBand(1, 1, 3, 1), makeBand(2, 2, 6, 2), makeBand(3, 1, 6, 3)});
    // Band 3 of house 1 has the shares in province 3, so counting by shares alone would give the
    // capital to house 1. The holder set below decides instead.
    setCountries({makeCountry(1, 4, {{1, 3}}), makeCountry(2, 6, {{2, 6}}), makeCountry(3, 6, {{3, 6}})});
    countries.setYamashiroCountryNo(3);
    gameState.yamashiroHoldTouryou = 2;
    chara.setTouryouVassal(2, 1);

    // House 1 counts province 1 and not the capital; house 2 counts province 2 and the capital.
    EXPECT_EQ(+chara.getTouryouDominantCountryNum(1), 1);
    EXPECT_EQ(+chara.getTouryouDominantCountryNum(2), 2);
    EXPECT_EQ(+chara.calcTouryouDominantCountryNum(2), 2);
    // House 2's own two provinces plus the one of its vassal, house 1. House 1 has no vassal and
    // keeps its own count of 1.
    EXPECT_EQ(+chara.getTouryouVassalDominantCountryNum(2), 3);
    EXPECT_EQ(+chara.getTouryouVassalDominantCountryNum(1), 1);
    // The majority count gives the capital to its holder.
    EXPECT_EQ(+chara.getTouryouMajorityCountryNum(2), 2);
    EXPECT_EQ(+chara.getTouryouMajorityCountryNum(1), 1);
}

// A house falls when it no longer dominates a province. The setup surrounds house 1 with an ally,
// a lord, pursuers, bands and armies, to show which of their links are undone and which stay.
TEST_F(World, TouryouFallEffects)
{
    TouryouData fallen = makeHouse(1);
    fallen.courtEnemy = 1;
    fallen.summonsTurns = 20;
    fallen.pursuitTarget = 2;
    fallen.pursuitTurns = 5;
    // House 2 pursues house 1 with turns left, while house 3 has the same target with its turns
    // used up; the two are treated differently at the end.
    TouryouData hunter = makeHouse(2);
    hunter.pursuitTarget = 1;
    hunter.pursuitTurns = 4;
    TouryouData finished = makeHouse(3);
    finished.pursuitTarget = 1;
    finished.pursuitTurns = 0;
    setHouses({fallen, hunter, finished, makeHouse(4)});
    // The relations come after setHouses, because they are written into existing records.
    chara.setTouryouAlly(1, 2);
    chara.setTouryouVassal(3, 1);
    BushidanData latent = makeBand(2, 1, 2, 5);
    latent.latent = 1;
    latent.latentAux = 1;
    setBands({makeBand(1, 1, 4, 5), latent, makeBand(3, 4, 4, 6), makeBand(4, 1, 0, 0, 0)});
    setCountries({makeCountry(5, 4, {{1, 4}}), makeCountry(6, 4, {{3, 4}})});
    // Armies: 1 of house 1, 2 of house 4 aimed at army 3, 3 of house 1, 4 of house 4 aimed at army 1.
    chara.addCorps(makeCorps(1));
    // The last argument names the target army by its 1-based place in the list, so the order of
    // these four calls matters. Both targets belong to house 1 and will vanish with it.
    chara.addCorps(makeCorps(4, kTargetCorps, 3));
    chara.addCorps(makeCorps(1));
    chara.addCorps(makeCorps(4, kTargetCorpsShortest, 1));

    chara.chkTouryouFall(1); // still dominates province 5
    EXPECT_EQ(+chara.getTouryouData(1).status, 0);

    CountryData five = countries.getCountryData(5);
    // Takes band 1 out of the province, so that house 1 dominates nothing and the next call lets
    // it fall.
    five.bushidanSlot[0].bushidanNo = 0;
    countries.setCountryData(5, five);
    chara.chkTouryouFall(1);
    const TouryouData t = chara.getTouryouData(1);
    EXPECT_EQ(+t.status, 2);
    EXPECT_EQ(+t.fallMessage, 1);
    // The summons ends with the house, unlike its own pursuit order.
    EXPECT_EQ(+t.summonsTurns, 0);
    EXPECT_EQ(+t.pursuitTarget, 2); // keeps its own pursuit order
    EXPECT_EQ(+t.pursuitTurns, 5);
    // The alliance and the bond with its lord are removed, in the other houses' records too.
    EXPECT_EQ(+chara.getTouryouRelation(2, 1), 0);
    EXPECT_EQ(+chara.getTouryouRelation(1, 2), 0);
    EXPECT_EQ(+chara.getTouryouRelation(3, 1), 0);
    // Bands on stage lose their house, and band 2 its latent state as well; band 3 serves house 4
    // and is not affected.
    EXPECT_EQ(+chara.getBushidanData(1).supportTouryou, 0);
    EXPECT_EQ(+chara.getBushidanData(2).supportTouryou, 0);
    EXPECT_EQ(+chara.getBushidanData(2).latent, 0);
    EXPECT_EQ(+chara.getBushidanData(2).latentAux, 0);
    EXPECT_EQ(+chara.getBushidanData(3).supportTouryou, 4);
    EXPECT_EQ(+chara.getBushidanData(4).supportTouryou, 1); // off stage: untouched
    // House 1's armies are gone, and the two of house 4 move up to indexes 0 and 1. Each had aimed
    // at a removed army and is marked as having lost its target.
    ASSERT_EQ(+chara.getCorpsNum(), 2);
    EXPECT_EQ(+chara.getCorpsDataByIndex(0).targetLost, 1);
    EXPECT_EQ(+chara.getCorpsDataByIndex(1).targetLost, 1);
    // House 2's order against the fallen house is cancelled, both target and turns.
    EXPECT_EQ(+chara.getTouryouPursuitTarget(2), 0);
    EXPECT_EQ(+chara.getTouryouPursuitTurn(2), 0);
    EXPECT_EQ(+chara.getTouryouPursuitTarget(3), 1); // no turns left: left alone

    // The first fall set this to 0, so a 5 that survives shows the second call returns without
    // doing the work again.
    chara.setTouryouSummonsTurn(1, 5);
    chara.chkTouryouFall(1); // already fallen: nothing
    EXPECT_EQ(+chara.getTouryouSummonsTurn(1), 5);
}

TEST_F(World, CourtStateSettersByNumberAndIndex)
{
    setHouses({makeHouse(3), makeHouse(4)});
    chara.setTouryouPursuitTarget(3, 4);
    chara.setTouryouPursuitTurn(3, 18);
    // Index 2 is house 4, as the placeholder takes index 0 and house 3 index 1.
    chara.setTouryouSummonsTurnByIndex(2, 36);
    // Index 9 lies past the end, and house 8 below has no record. Both writes are dropped, and the
    // count of 3 at the end shows that no record was added.
    chara.setTouryouPursuitTurnByIndex(9, 1);
    chara.setTouryouRestFlag(4, 1);
    chara.setTouryouRestFlag(8, 1);
    EXPECT_EQ(+chara.getTouryouPursuitTarget(3), 4);
    EXPECT_EQ(+chara.getTouryouPursuitTurn(3), 18);
    EXPECT_EQ(+chara.getTouryouSummonsTurn(4), 36);
    EXPECT_EQ(+chara.getTouryouRestFlag(4), 1);
    EXPECT_EQ(+chara.getTouryouRestFlag(8), 0);
    EXPECT_EQ(+chara.getTouryouNum(), 3);
}

TEST_F(World, OwnBandsAndNavalBands)
{
    TouryouData h = makeHouse(2);
    h.ownBushidanNo = 6;
    setHouses({h});
    BushidanData navy = makeBand(6, 2, 1);
    navy.navy = 1;
    // Naval but off stage, while band 8 is on stage but not naval; so house 2 has one naval band
    // that counts.
    BushidanData offStage = makeBand(7, 2, 1, 0, 0);
    offStage.navy = 1;
    setBands({navy, offStage, makeBand(8, 2, 1)});
    EXPECT_EQ(+chara.getTouryouBushidanNo(2), 6);
    EXPECT_EQ(+chara.getTouryouBushidanData(2).bushidanNo, 6);
    // Without a house record there is no own band number, and the result is a zero record.
    EXPECT_EQ(+chara.getTouryouBushidanData(5).bushidanNo, 0);
    EXPECT_EQ(+chara.getTouryouBushidanNum(2), 1);
}

namespace {

std::vector<std::string> spriteLoads;
int spriteFrees = 0;
GSprite* fakeLoad(const char* path)
{
    spriteLoads.push_back(path);
    // The number of loads so far serves as the pointer, so each load gives a different, non-null
    // value. No sprite stands behind it, so it may be compared but not used.
    return reinterpret_cast<GSprite*>(static_cast<std::uintptr_t>(spriteLoads.size()));
}
void fakeFree(GSprite*) { ++spriteFrees; }

// Replaces the process-wide sprite hooks with the fakes for one test, so paths and frees can be
// counted without picture files.
class Pictures : public World {
protected:
    Pictures()
    {
        saved = dataSpriteHooks;
        dataSpriteHooks = {fakeLoad, fakeFree};
        // The counters are shared by the tests of this file and must start at zero for each.
        spriteLoads.clear();
        spriteFrees = 0;
    }
    ~Pictures() override
    {
        // The cached sprites must be released while the fakes are still installed; otherwise the
        // real free function would get the made-up pointers.
        chara.release();
        dataSpriteHooks = saved;
    }
    DataSpriteHooks saved;
};

} // namespace

TEST_F(Pictures, FaceCacheLoadsOncePerNumber)
{
    GSprite* first = chara.getGeneFaceSprite(12);
    // The second request for face 12 returns the same pointer and leaves the load count at 1.
    EXPECT_EQ(+chara.getGeneFaceSprite(12), first);
    ASSERT_EQ(spriteLoads.size(), 1u);
    EXPECT_EQ(spriteLoads[0], "GRP\\GFace\\geneFace0012.kds");
    chara.getGeneFaceSprite(3);
    ASSERT_EQ(spriteLoads.size(), 2u);
    EXPECT_EQ(spriteLoads[1], "GRP\\GFace\\geneFace0003.kds");
    // The cache holds a single face: loading face 3 frees face 12, so a pointer from an earlier
    // call does not outlast a request for another number.
    EXPECT_EQ(spriteFrees, 1);
    EXPECT_EQ(+chara.cachedFaceNo, 3);
}

TEST_F(Pictures, PlayerPicturesFromTheOwnBand)
{
    TouryouData h = makeHouse(2);
    h.ownBushidanNo = 6;
    setHouses({h});
    BushidanData own = makeBand(6, 2, 1);
    own.pictureNo = 45;
    setBands({own});
    // The picture number is found in three steps: the player's house 2, its own band 6, that
    // band's picture 45.
    gameState.playerBossNo = 2;
    chara.loadPlayerTouryouImages();
    ASSERT_EQ(spriteLoads.size(), 2u);
    EXPECT_EQ(spriteLoads[0], "GRP\\GFace\\geneFace0045.kds");
    EXPECT_EQ(spriteLoads[1], "GRP\\LName\\lordNamePanel0045.kds");
    EXPECT_NE(+chara.getPlayerFaceSprite(), nullptr);

    // No picture number: no face, but the name panel is still loaded.
    gameState.playerBossNo = 9;
    chara.loadPlayerTouryouImages();
    // The reload first frees the face and the name panel of the previous player. House 9 has no
    // record, so its picture number is 0 and one more load follows, not two.
    EXPECT_EQ(spriteFrees, 2);
    EXPECT_EQ(+chara.getPlayerFaceSprite(), nullptr);
    ASSERT_EQ(spriteLoads.size(), 3u);
    EXPECT_EQ(spriteLoads[2], "GRP\\LName\\lordNamePanel0000.kds");
}
