// The turn events' triggers on a started scenario: each rule's edges with a
// fixed seed, the draws counted against the game's generator worked out
// apart; then whole event phases and the queue they build.
#include "strategy/TurnFixture.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/GDebugLog.h"
#include "app/WinMain.h"
#include "data/DataText.h"
#include "platform/SjLiteral.h"
#include "support/DebugLogFolder.h"
#include "support/RandomSteps.h"

using namespace turntest;

namespace {

// Draws the generator made since `from`, counted up to 64.
int drawsSince(std::uint32_t from) { return testenv::drawsSince(from, 64); }

// The last seed is above 2147483647, so a generator that treated its state as signed would show up
// here.
constexpr std::uint32_t kSeeds[] = {1, 7, 99, 2024, 31337, 4000000000u};

} // namespace

// The tests seed the game's generator and a separate Lcg alike, call a trigger, and work out the
// expected answer from the Lcg. The Lcg must be drawn from in the same order and as often as the
// trigger draws, or the later expectations of that seed shift. drawsSince then counts the draws
// from the seed itself, which also catches a draw that does not change the answer.
class TurnEventTriggers : public TurnGame {
protected:
    TurnEventTriggers() { quietWorld = true; }
    void SetUp() override
    {
        TurnGame::SetUp();
        // A skip in the base SetUp only returns from that function. Without this check start()
        // would run on a game that was never set up.
        if (IsSkipped()) return;
        start();
        heike = game().getHeikeTouryouNo();
        ASSERT_GT(heike, 0);
    }

    GStrategyEvent& ev() { return *main().strategyEvent; }

    // A house's total prestige set through its base value.
    void prestige(int house, int value)
    {
        setHouse(house, [value](TouryouData& t) {
            t.basePrestige = value;
            t.tempPrestige = 0;
        });
    }
    void ownBand(int house, const std::function<void(BushidanData&)>& change)
    {
        // The change works on a copy that is written back under the number it then holds, so a
        // change must leave bushidanNo alone.
        BushidanData b = game().getTouryouBushidanData(house);
        change(b);
        game().setBushidanData(b.bushidanNo, b);
    }

    // No court event can come of itself: no goal reached, no order out, no
    // relations, every living house of status 0, nobody imprisoned.
    void quietCourt()
    {
        gameState.endingFileNo = 0;
        gameState.emperorImprisoned = 0;
        gameState.emperorJailer = 0;
        for (int i = 0; i < game().getTouryouNum(); ++i) {
            TouryouData t = game().getTouryouDataByIndex(i);
            if (t.touryouNo <= 0) continue;
            for (auto& f : t.goalFlag) f = 0;
            t.pursuitTarget = t.pursuitTurns = t.summonsTurns = 0;
            t.courtEnemy = 0;
            for (TouryouRelation& r : t.relation) r.relation = kRelationNone;
            // Houses of status 2 have fallen and stay so; raising them would bring new candidates
            // into the court events.
            if (t.status < 2) t.status = 0;
            game().setTouryouDataByIndex(i, t);
        }
    }

    // No random event can draw: no general due, no head near his end, no
    // fall of 平's prestige, 鷹丸 for nobody.
    void calmRandom()
    {
        for (int i = 0; i < game().getBushidanNum(); ++i) {
            BushidanData b = game().getBushidanDataByIndex(i);
            if (b.bushidanNo <= 0) continue;
            if (b.status == 0) b.appearYear = 0;
            // Born this year, a head has his end year a whole lifespan ahead. A test that moves
            // nowYear after this call must stay within that span, or deaths start to draw again.
            b.birthYear = gameState.nowYear;
            if (b.bushidanNo == game().getTakamaruBushidanNo()) b.supportTouryou = 0;
            game().setBushidanDataByIndex(i, b);
        }
        // Turn 1 and not 0, since on the scenario's first turn the drop is 0 whatever the snapshot
        // says. Here it is 0 because snapshot and prestige agree, so a test that changes either
        // afterwards gets a real drop.
        gameState.turnInMonth = 1;
        setHouse(heike, [this](TouryouData& t) { t.heikePrestigeSnapshot = game().getTouryouPrestige(heike); });
    }

    // The provinces on land other than the capital, in table order.
    std::vector<int> landProvinces()
    {
        std::vector<int> v;
        for (int i = 0; i < game().getCountryNum(); ++i) {
            const CountryData c = game().getCountryDataByIndex(i);
            if (c.countryNo > 0 && !c.seaArea && c.countryNo != game().getYamashiroCountryNo())
                v.push_back(c.countryNo);
        }
        return v;
    }

    // Every province's band slots emptied; then each house's own band holds
    // its share in a land province of its own. The provinces used, in order.
    std::vector<int> landscape(const std::vector<std::pair<int, int>>& shares)
    {
        // Emptying the slots first makes each listed house's share sum exactly the number given,
        // and leaves unlisted houses with none. An empty list just clears the map.
        for (int i = 0; i < game().getCountryNum(); ++i) {
            CountryData c = game().getCountryDataByIndex(i);
            for (CountryBushidanSlotData& s : c.bushidanSlot) s = CountryBushidanSlotData{};
            game().setCountryDataByIndex(i, c);
        }
        const std::vector<int> land = landProvinces();
        std::vector<int> used;
        for (auto [house, share] : shares) {
            // The count of provinces used so far is the index of the next one: {{5, 90}, {6, 10}}
            // puts house 5 in land[0] and house 6 in land[1]. at() throws if more houses are
            // listed than there are land provinces.
            const int p = land.at(used.size());
            // A band counts for its house only on stage, not latent and in its support, so these
            // three are set whatever the scenario gave it.
            ownBand(house, [house](BushidanData& b) {
                b.status = 1;
                b.latent = 0;
                b.supportTouryou = static_cast<std::int16_t>(house);
            });
            CountryData c = game().getCountryData(p);
            c.bushidanSlot[0].bushidanNo = static_cast<std::int16_t>(game().getTouryouData(house).ownBushidanNo);
            c.bushidanSlot[0].share = static_cast<std::int16_t>(share);
            game().setCountryData(p, c);
            used.push_back(p);
        }
        return used;
    }

    int heike = 0;
};

TEST_F(TurnEventTriggers, ADeathComesFromTheEndYearOnOneInAHundredMoreEachYear)
{
    const int house = 5;
    ownBand(house, [](BushidanData& b) {
        b.birthYear = 1130;
        b.lifespan = 50; // the end year is 1180
    });
    struct Case {
        int year;
        int draws;
        int below; // fires when the draw mod 100 + 1 is below this
    };
    // The limit is the years past 1180 plus 2. In 1180 the roll from 1 to 100 must be below 2, so
    // one value in a hundred fires; in 1185 it must be below 7, which gives six. In 1179 no draw
    // is made.
    for (const Case c : {Case{1179, 0, 0}, Case{1180, 1, 2}, Case{1185, 1, 7}}) {
        gameState.nowYear = static_cast<std::int16_t>(c.year);
        for (std::uint32_t seed : kSeeds) {
            plat::randSeed(seed);
            Lcg lcg{seed};
            const bool fired = ev().chkEvTouryouDeath(house);
            EXPECT_EQ(drawsSince(seed), c.draws) << c.year;
            EXPECT_EQ(fired, c.draws > 0 && lcg.draw() % 100 + 1 < c.below) << c.year << " " << seed;
        }
    }
    // No birth year, no lifespan, a band off the stage: no draw.
    for (int k = 0; k < 3; ++k) {
        // Each round spoils one field and puts the other two back. The year is still 1185 from the
        // loop above, so the end year has passed and the missing draw is due to the spoiled field.
        ownBand(house, [k](BushidanData& b) {
            b.birthYear = k == 0 ? 0 : 1130;
            b.lifespan = k == 1 ? 0 : 50;
            b.status = k == 2 ? 2 : 1;
        });
        plat::randSeed(1);
        EXPECT_FALSE(ev().chkEvTouryouDeath(house)) << k;
        EXPECT_EQ(drawsSince(1), 0) << k;
    }
}

TEST_F(TurnEventTriggers, TheHeikeDropIsZeroOnTheFirstTurnAndRebellionNeedsTwenty)
{
    prestige(heike, 50);
    setHouse(heike, [](TouryouData& t) { t.heikePrestigeSnapshot = 70; });
    gameState.nowYear = gameState.startDate[0];
    gameState.nowMonth = gameState.startDate[1];
    gameState.turnInMonth = 0;
    // The snapshot of 70 against a prestige of 50 would be a drop of 20. On the start date with
    // turnInMonth 0 it is reported as 0, and the same numbers count one turn later.
    EXPECT_EQ(ev().getHeikePrestigeDrop(), 0);
    gameState.turnInMonth = 1;
    EXPECT_EQ(ev().getHeikePrestigeDrop(), 20);

    // Drop 19: no province is tested, so the draws are those of the other
    // random events alone; drop 20 tests the provinces.
    std::uint32_t seed = 77;
    std::vector<int> draws;
    // With the prestige at 50 these snapshots give drops of 19 and 20. Both rounds use the same
    // seed, so the additional draws of the second come from the provinces. Their number depends on
    // the scenario, so only the order of the two counts is checked.
    for (int snapshot : {69, 70}) {
        setHouse(heike, [snapshot](TouryouData& t) { t.heikePrestigeSnapshot = snapshot; });
        ev().clearEventList();
        plat::randSeed(seed);
        ev().chkRandomEvent();
        draws.push_back(drawsSince(seed));
    }
    EXPECT_LT(draws[0], draws[1]);
}

TEST_F(TurnEventTriggers, ARevoltIsTestedOnlyInAHeikeProvinceOffTheCapitalAndTheSea)
{
    // A snapshot of 0 cannot lie above the prestige, so there is no drop to make a revolt likelier
    // and the share percentage stands alone in the check below.
    setHouse(heike, [](TouryouData& t) { t.heikePrestigeSnapshot = 0; });
    gameState.turnInMonth = 1;
    int heikeLand = 0, other = 0;
    for (int i = 0; i < game().getCountryNum(); ++i) {
        const CountryData c = game().getCountryDataByIndex(i);
        if (c.countryNo <= 0 || c.seaArea || c.countryNo == game().getYamashiroCountryNo()) continue;
        const int d = game().getCountryDominantTouryou(c.countryNo);
        if (d == heike && !heikeLand) heikeLand = c.countryNo;
        if (d != heike && !other) other = c.countryNo;
    }
    ASSERT_GT(heikeLand, 0);
    ASSERT_GT(other, 0);
    // No province, one that 平 does not dominate, and the capital are refused before the generator
    // is touched, so the draws of later events do not shift.
    for (int p : {0, other, game().getYamashiroCountryNo()}) {
        plat::randSeed(5);
        EXPECT_FALSE(ev().chkEvRevolt(p, 50)) << p;
        EXPECT_EQ(drawsSince(5), 0) << p;
    }
    for (std::uint32_t seed : kSeeds) {
        plat::randSeed(seed);
        Lcg lcg{seed};
        const bool fired = ev().chkEvRevolt(heikeLand, 50);
        EXPECT_EQ(drawsSince(seed), 1);
        // 平's shares against every counted share; a drop of 0 now.
        const CountryData c = game().getCountryData(heikeLand);
        // Bands off the stage or latent count neither for 平 nor in the total. The percentage is
        // rounded down and must lie below a roll from 1 to 50: 30 of 70 gives 42, so 43 to 50
        // fire, and a province at least half his never rises at a drop of 0.
        int total = 0, own = 0;
        for (const CountryBushidanSlotData& s : c.bushidanSlot) {
            const BushidanData b = game().getBushidanData(s.bushidanNo);
            if (s.bushidanNo <= 0 || b.status != 1 || b.latent) continue;
            total += s.share;
            if (b.supportTouryou == heike) own += s.share;
        }
        ASSERT_GT(total, 0);
        EXPECT_EQ(fired, own * 100 / total < lcg.draw() % 50 + 1) << seed;
    }
}

TEST_F(TurnEventTriggers, KumanoAndEscortOfferedToTheHolderTheHeikeThreeInAHundred)
{
    gameState.endingFileNo = 0;
    for (int holder : {heike, 3}) {
        gameState.yamashiroHoldTouryou = holder;
        // A roll from 1 to 100 above 97 leaves 98, 99 and 100 for 平; above 90 leaves ten values
        // for another holder. Kumano takes the first draw and the escort the second, so the two
        // checks below cannot change places.
        const int over = holder == heike ? 97 : 90;
        for (std::uint32_t seed : kSeeds) {
            plat::randSeed(seed);
            Lcg lcg{seed};
            EXPECT_EQ(ev().chkEvKumano(holder), lcg.draw() % 100 + 1 > over) << holder << " " << seed;
            EXPECT_EQ(ev().chkEvEscort(holder), lcg.draw() % 100 + 1 > over) << holder << " " << seed;
            EXPECT_EQ(drawsSince(seed), 2);
        }
        // Another house, or an ending pending: no draw.
        plat::randSeed(3);
        // A house that does not hold the capital is asked first, with no ending pending. Then the
        // holder is asked with one pending, so each refusal has a single cause.
        EXPECT_FALSE(ev().chkEvKumano(holder == heike ? 3 : heike));
        gameState.endingFileNo = 4;
        EXPECT_FALSE(ev().chkEvEscort(holder));
        gameState.endingFileNo = 0;
        EXPECT_EQ(drawsSince(3), 0);
    }
}

TEST_F(TurnEventTriggers, APursuitOrderFiresWhenTheTargetsPrestigeAndThirtyStayBelowTheDraw)
{
    const int holder = 3, target = 4;
    gameState.yamashiroHoldTouryou = holder;
    prestige(holder, 100);
    // A target prestige of 20 gives a limit of 50, so rolls from 51 fire. At 69 the limit is 99
    // and only 100 fires. At 70 nothing can fire, yet the draw is still made.
    for (int pb : {20, 69, 70}) {
        prestige(target, pb);
        for (std::uint32_t seed : kSeeds) {
            plat::randSeed(seed);
            Lcg lcg{seed};
            EXPECT_EQ(ev().chkEvPursuitOrder(holder, target), pb + 30 < lcg.draw() % 100 + 1) << pb << " " << seed;
            EXPECT_EQ(drawsSince(seed), 1);
        }
    }
    // An order already out, a target that fell, a house not the holder: no draw.
    plat::randSeed(9);
    EXPECT_FALSE(ev().chkEvPursuitOrder(5, target));
    setHouse(target, [](TouryouData& t) { t.status = 2; });
    EXPECT_FALSE(ev().chkEvPursuitOrder(holder, target));
    // The target is put back so that the last refusal comes from the order of house 7 against
    // house 8 alone: one pursuit order out anywhere blocks a new one.
    setHouse(target, [](TouryouData& t) { t.status = 0; });
    game().setTouryouPursuitOrder(7, 8);
    EXPECT_FALSE(ev().chkEvPursuitOrder(holder, target));
    EXPECT_EQ(drawsSince(9), 0);
}

TEST_F(TurnEventTriggers, RankAwards)
{
    const int house = 6;
    gameState.yamashiroHoldTouryou = house;
    game().setTouryouPursuitOrder(7, 8); // the holder's pursuit order cannot fire
    struct Case {
        const char* what;
        int goal;     // highest goal reached, -1 none
        int held;     // rank held
        int ranks[4]; // ranks of that goal
        bool award;
    };
    // The award and the choice of rank are separate questions. With rank 4 held from {3, 4} no
    // award is due, yet getNewOfficialRank still draws a rank. With ranks all at most 0 an award
    // is due, but the rank comes back as 0 without a draw.
    for (const Case c : {Case{"no goal", -1, 0, {3, 4, 0, 0}, false}, Case{"none held", 2, 0, {3, 4, 0, 0}, true},
                         Case{"one held", 2, 4, {3, 4, 0, 0}, false}, Case{"other held", 2, 12, {3, 4, 0, 0}, true},
                         Case{"all at most 0", 2, 0, {0, -1, 0, 0}, true}}) {
        SCOPED_TRACE(c.what);
        setHouse(house, [&c](TouryouData& t) {
            for (auto& f : t.goalFlag) f = 0;
            if (c.goal >= 0) t.goalFlag[c.goal] = 1;
            // The lowest goal is flagged along with the case's own, so goal 2 has to be picked as
            // the highest of two. Without a goal the ranks still go into row 0, which shows that
            // the flag and not the row decides.
            t.goalFlag[0] = c.goal >= 0;
            t.officialRank = c.held;
            for (int k = 0; k < 4; ++k) t.goalRank[c.goal < 0 ? 0 : c.goal][k] = static_cast<std::int16_t>(c.ranks[k]);
        });
        EXPECT_EQ(ev().chkEvOfficialRank(house), c.award);
        plat::randSeed(11);
        Lcg lcg{11};
        const int rank = ev().getNewOfficialRank(house);
        // Ranks of 0 or less are no candidates, so {3, 4, 0, 0} is drawn from with a remainder of
        // 2 and not 4.
        const bool candidates = c.goal >= 0 && c.ranks[0] > 0;
        EXPECT_EQ(drawsSince(11), candidates ? 1 : 0);
        EXPECT_EQ(rank, candidates ? c.ranks[lcg.draw() % 2] : 0);
    }
    // Ranks all at most 0: nothing is queued and no Kumano is tried, so the
    // holder's target pick is the only draw.
    ev().clearEventList();
    // This part runs on the house as the last case of the table left it, so that case must stay
    // last.
    plat::randSeed(13);
    EXPECT_FALSE(ev().chkCourtEventTouryou(house));
    EXPECT_TRUE(ev().queue.empty());
    EXPECT_EQ(drawsSince(13), 1);
}

TEST_F(TurnEventTriggers, ComputerAnswers)
{
    const int house = 3;
    prestige(house, 40);
    const int share = GSceneBase::getTouryouShareSum(house);
    for (std::uint32_t seed : kSeeds) {
        plat::randSeed(seed);
        Lcg lcg{seed};
        // The answers are drawn in this order and none may be left out. With a share sum of 60 the
        // pursuit limit is 60 / 5 = 12, so rolls 1 to 11 accept, while the summons accepts 1 to
        // 59. At prestige 40, Kumano and the escort accept 41 to 100. A rank is accepted without a
        // draw.
        EXPECT_EQ(ev().chkComPursuitOrder(house), lcg.draw() % 100 + 1 < share / 5) << seed;
        EXPECT_EQ(ev().chkComSummons(house), lcg.draw() % 100 + 1 < share) << seed;
        EXPECT_EQ(ev().chkComKumano(house), 40 < lcg.draw() % 100 + 1) << seed;
        EXPECT_EQ(ev().chkComEscort(house), 40 < lcg.draw() % 100 + 1) << seed;
        EXPECT_TRUE(ev().chkComOfficialRank(house));
        EXPECT_EQ(drawsSince(seed), 4);
    }
}

TEST_F(TurnEventTriggers, AnEscapeNeedsAJailerWeakerThanTheDraw)
{
    gameState.emperorImprisoned = 1;
    gameState.emperorJailer = 3;
    prestige(3, 20);
    for (std::uint32_t seed : kSeeds) {
        plat::randSeed(seed);
        Lcg lcg{seed};
        // The roll runs from 1 to 40, so a jailer of prestige 20 loses the emperor on 21 to 40,
        // half the time, and one of 40 or more never does.
        EXPECT_EQ(ev().chkEvEscape(), 20 < lcg.draw() % 40 + 1) << seed;
    }
    // The emperor still counts as imprisoned here; the missing jailer alone stops the draw.
    gameState.emperorJailer = 0;
    plat::randSeed(1);
    EXPECT_FALSE(ev().chkEvEscape());
    EXPECT_EQ(drawsSince(1), 0);
}

// ---- whole event phases

TEST_F(TurnEventTriggers, OrdersRunOutAtThe18thAnd36thTurnStart)
{
    game().setTouryouPursuitOrder(3, 4);
    game().setTouryouSummons(5);
    std::vector<int> kinds0, kinds1;
    for (int turn = 1; turn <= 36; ++turn) {
        ev().clearEventList();
        ev().chkPreEvent();
        for (const EventQueueData& e : ev().queue) {
            // Turn and house are packed into one number: 1803 is turn 18, house 3, and 3605 is
            // turn 36, house 5. Comparing whole lists also shows that an order that has run out is
            // not reported again on a later turn.
            if (e.type == GStrategyEvent::kPursuitOverdue) kinds0.push_back(turn * 100 + e.leader);
            if (e.type == GStrategyEvent::kSummonsOverdue) kinds1.push_back(turn * 100 + e.leader);
        }
    }
    EXPECT_EQ(kinds0, std::vector<int>{1803});
    EXPECT_EQ(kinds1, std::vector<int>{3605});
}

TEST_F(TurnEventTriggers, WithAnEndingPendingOnlyRanksAndTheSummonsCanCome)
{
    game().setTouryouPursuitOrder(3, 4);
    game().setTouryouRestFlag(6);
    gameState.endingFileNo = 5;
    gameState.emperorImprisoned = 1; // not applied while an ending is pending
    ev().clearEventList();
    ev().chkPreEvent();
    ev().chkRandomEvent();
    EXPECT_TRUE(ev().queue.empty());
    // The count still at its starting 18 and the house still resting show that the turn start's
    // bookkeeping was held back, not just its events.
    EXPECT_EQ(+game().getTouryouData(3).pursuitTurns, 18);
    EXPECT_FALSE(game().chkTouryouActionable(6));
    // Court events come by chance, so the check is repeated while the generator runs on from round
    // to round. The queue is emptied after each round so that an entry is judged once.
    for (int i = 0; i < 40; ++i) {
        ev().chkCourtEvent();
        for (const EventQueueData& e : ev().queue)
            EXPECT_TRUE(e.type == GStrategyEvent::kSummons || e.type == GStrategyEvent::kOfficialRank) << e.type;
        ev().clearEventList();
    }
}

TEST_F(TurnEventTriggers, APhaseEndsInTheFrameAfterItsBuildAndStoresTheHeikeSnapshot)
{
    // The next turn start: built in one frame, over in the next.
    ASSERT_TRUE(runUntil([] { return gameState.turnState == 0; }, 400));
    // The turn start has been reached but its phase has not run: state 1 waits for the build, and
    // done still holds the 1 of the phase before. The build below clears it, so done tells of this
    // phase only after that frame.
    EXPECT_EQ(ev().state, 1);
    EXPECT_EQ(+ev().done, 1); // the last phase's
    h->frames();
    ASSERT_EQ(gameState.turnState, 0);
    EXPECT_EQ(ev().state, 3);
    EXPECT_EQ(+ev().done, 0);
    // Changed between the build and the end of the phase. The snapshot matches this new value, so
    // it is taken when the phase ends and not when the queue is built.
    prestige(heike, 33);
    h->frames();
    EXPECT_EQ(+ev().done, 1);
    EXPECT_EQ(ev().state, 1);
    EXPECT_TRUE(ev().queue.empty());
    EXPECT_EQ(game().getTouryouData(heike).heikePrestigeSnapshot, game().getTouryouPrestige(heike));
    EXPECT_NE(gameState.turnState, 0);
}

TEST_F(TurnEventTriggers, QueueOrderPreRandomThenCourt)
{
    // A pursuit order running out, a general due on stage, a summons candidate.
    game().setTouryouPursuitOrder(3, 4);
    // One turn left, so the next chkPreEvent brings the order to its end and queues the overdue
    // entry.
    setHouse(3, [](TouryouData& t) { t.pursuitTurns = 1; });
    int general = 0;
    for (int i = 0; i < game().getBushidanNum() && !general; ++i) {
        const BushidanData b = game().getBushidanDataByIndex(i);
        if (b.bushidanNo > 0 && b.status == 0 && b.homeCountry <= 0 && b.supportTouryou > 0 && b.appearYear > 0)
            general = b.bushidanNo;
    }
    ASSERT_GT(general, 0);
    gameState.nowYear = 1200;
    gameState.yamashiroHoldTouryou = 0;
    for (std::uint32_t seed = 1; seed < 400; ++seed) {
        plat::randSeed(seed);
        // chkPreEvent uses up the order, so it is given back for each seed; otherwise only the
        // first round would have an overdue entry in front.
        setHouse(3, [](TouryouData& t) {
            t.pursuitTurns = 1;
            t.pursuitTarget = 4;
        });
        ev().clearEventList();
        ev().chkPreEvent();
        ev().chkRandomEvent();
        ev().chkCourtEvent();
        std::vector<int> types;
        for (const EventQueueData& e : ev().queue) types.push_back(e.type);
        // The order can be judged only from two entries on.
        if (types.size() < 2) continue;
        EXPECT_EQ(types.front(), GStrategyEvent::kPursuitOverdue);
        for (std::size_t k = 1; k < types.size(); ++k) {
            // The type numbers do not follow the queue order: 0 and 1 come from the pre events, 8
            // and above from the random ones, and 2 to 7 from the court. Types 0, 9, 5 map to
            // groups 0, 1, 2 and pass; 0, 5, 9 would map to 0, 2, 1 and fail.
            const auto group = [](int t) { return t <= 1 ? 0 : t >= 8 ? 1 : 2; };
            EXPECT_LE(group(types[k - 1]), group(types[k])) << seed;
        }
    }
}

TEST_F(TurnEventTriggers, NoFuyutsuguHouseNoRevoltEvenWithTheDebugKey)
{
    const int heroNo = game().getTakamaruBushidanNo();
    ASSERT_GT(heroNo, 0);
    BushidanData hero = game().getBushidanData(heroNo);
    hero.status = 1;
    hero.supportTouryou = 0;
    hero.latent = 0;
    game().setBushidanData(heroNo, hero);
    game().clearCorpsList();
    game().outbreakRevoltOfTakamaru = 1;
    game().revoltKeyHit = 1;
    const int fuyutsugu = game().getFuyutsuguTouryouNo();
    // 鷹丸 supports house 0 at this point, so a bare comparison with a 冬継 number of 0 would match.
    // The number itself has to be tested, even with the key hit.
    game().setFuyutsuguTouryouNo(0);
    EXPECT_EQ(ev().chkEvRevoltOfTakamaru(), 0);
    // With the house, a supporting 鷹丸 revolts at the key; a save's 鷹丸
    // column 0 changes nothing here.
    game().setFuyutsuguTouryouNo(fuyutsugu);
    hero.supportTouryou = static_cast<std::int16_t>(fuyutsugu);
    game().setBushidanData(heroNo, hero);
    game().setTakamaruTouryouNo(0);
    EXPECT_EQ(ev().chkEvRevoltOfTakamaru(), 2);
    ev().clearEventList();
    ev().chkRandomEvent();
    ASSERT_FALSE(ev().queue.empty());
    // Other random events may be queued in the same phase, so the last entry is looked at: the
    // revolt stands behind them.
    EXPECT_EQ(ev().queue.back().type, GStrategyEvent::kTakamaruRevolt);
}

TEST_F(TurnEventTriggers, TracesOfUnterminatedNamesStayInTheirFields)
{
    const testenv::DebugLogFolder logs(game(), "events");
    game().outputEventInfo = 1;
    ownBand(5, [](BushidanData& b) {
        // Both name fields are filled to their last byte, with no terminating zero. A trace that
        // printed them as plain strings would run on into the next field; the text expected below
        // stops after eleven letters of each.
        std::memset(b.familyName, 'A', sizeof b.familyName);
        std::memset(b.givenName, 'B', sizeof b.givenName);
        b.birthYear = 0;
        b.successorBushidanNo = 0;
    });
    {
        GDebugLog log(&game());
        // The global log pointer is lent to a local log and given back before the block ends, or
        // it would point at a destroyed object. The file is read after the block, once the log is
        // gone.
        GDebugLog* kept = pDebugLog;
        pDebugLog = &log;
        ev().chkRandomEvent();
        pDebugLog = kept;
    }
    game().outputEventInfo = 0;
    const std::string text = logs.text("★debugLog.txt");
    EXPECT_NE(text.find("武士団名:"_sj + std::string(11, 'A') + std::string(11, 'B') + "\r\n"), std::string::npos);
}

// ---- the summons

TEST_F(TurnEventTriggers, TheSummonsCandidate)
{
    // The table below names these houses by the literal numbers 3 and 2, so a change of the
    // scenario data stops the test here instead of failing in odd cases.
    const int fujiwara = game().getFujiwaraTouryouNo(), player = gameState.playerBossNo;
    ASSERT_EQ(fujiwara, 3);
    ASSERT_EQ(player, 2);
    struct Case {
        const char* what;
        int holder, holderShare;
        std::vector<std::pair<int, int>> candidates; // house, share sum
        int first, second;                           // sorted; second 0: one left; first 0: none
        std::pair<int, int> relation = {0, 0};       // a relation from -> to
    };
    // 藤原 is dropped when three candidates are found: of 3, 6 and 7 with 50, 10 and 20, houses 7
    // and 6 remain. The player must be below a third of the holder's share, rounded down: 32 / 3
    // is 10 and a share of 10 is out, 33 / 3 is 11 and 10 stays. The tie case shows a sort by
    // exchange: 6, 7, 8 with 10, 10, 20 becomes 8, 7, 6, where a stable sort would put 6 second.
    const Case cases[] = {
        {"two: 藤原 stays", 5, 90, {{3, 30}, {6, 10}}, 3, 6},
        {"three: 藤原 out", 5, 90, {{3, 50}, {6, 10}, {7, 20}}, 7, 6},
        {"ties in the exchange order", 5, 90, {{6, 10}, {7, 10}, {8, 20}}, 8, 7},
        {"the player at a third of 32 out", 5, 32, {{2, 10}, {6, 5}}, 6, 0},
        {"the player below a third of 33 stays", 5, 33, {{2, 10}, {6, 5}}, 2, 6},
        {"藤原 and the player out of three", 5, 30, {{3, 5}, {2, 20}, {6, 1}}, 6, 0},
        {"藤原 stays when the player leaves two", 5, 30, {{3, 5}, {2, 20}}, 3, 0},
        {"the player alone and strong: none", 5, 30, {{2, 20}}, 0, 0},
        {"the holder's ally is none", 5, 30, {{6, 10}, {7, 5}}, 7, 0, {5, 6}},
        {"平's ally is none", 5, 30, {{6, 10}, {7, 5}}, 6, 0, {1, 7}},
        {"the player holds", 2, 30, {{6, 10}}, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        quietCourt();
        gameState.yamashiroHoldTouryou = c.holder;
        // Only the listed houses are of status 0; status 1 keeps a house out.
        for (int i = 0; i < game().getTouryouNum(); ++i) {
            const int no = game().getTouryouDataByIndex(i).touryouNo;
            if (no <= 0 || no == heike || no == c.holder) continue;
            const bool listed = std::any_of(c.candidates.begin(), c.candidates.end(),
                                            [no](const std::pair<int, int>& k) { return k.first == no; });
            setHouse(no, [listed](TouryouData& t) { t.status = listed ? 0 : 1; });
            prestige(no, 45);
        }
        prestige(c.holder, 50);
        // Three turns of holding the capital are enough for a summons; the block after the table
        // shows that two are not.
        setHouse(c.holder, [](TouryouData& t) { t.capitalTurns = 3; });
        if (c.relation.first > 0)
            setHouse(c.relation.first,
                     [&c](TouryouData& t) { relationToward(t, c.relation.second)->relation = kRelationAlly; });
        // Candidates and holder get their shares through the map, which also takes away the land
        // of the unlisted houses, so the comparison rests on the table's numbers alone.
        std::vector<std::pair<int, int>> shares = c.candidates;
        shares.emplace_back(c.holder, c.holderShare);
        landscape(shares);
        const int correction = c.holder == player ? -20 : 0;
        for (std::uint32_t seed : kSeeds) {
            plat::randSeed(seed);
            Lcg lcg{seed};
            int candidate = -1;
            const bool fired = ev().chkEvSummons(candidate);
            if (c.first == 0) {
                EXPECT_FALSE(fired);
                EXPECT_EQ(drawsSince(seed), 0);
                continue;
            }
            // Two candidates cost one draw, whose lower half takes the second. A single candidate
            // is taken without a draw, so the Lcg is left alone in that case and its next value
            // belongs to the test below.
            const int pick = c.second == 0 ? c.first : lcg.draw() % 100 < 50 ? c.second : c.first;
            EXPECT_EQ(candidate, pick) << seed;
            // The right side is the candidate's prestige of 45. Without a correction the remainder
            // may be at most 23, which is 24 of 50 values; with the player's -20 it may be at most
            // 43, which is 44 of 50. The candidate is set even when the summons does not fire.
            EXPECT_EQ(fired, lcg.draw() % 50 + correction + 21 < 45) << seed;
            EXPECT_EQ(drawsSince(seed), c.second == 0 ? 1 : 2) << seed;
        }
    }

    // 平 holding, two turns held, a summons already out: no draw.
    quietCourt();
    landscape({{6, 10}, {5, 30}});
    // Round 0 lets 平 hold, round 1 shortens the holding to two turns, and round 2 leaves a summons
    // out at house 9. Each round puts back what the one before changed, while house 6 remains a
    // candidate throughout.
    for (int k = 0; k < 3; ++k) {
        gameState.yamashiroHoldTouryou = k == 0 ? heike : 5;
        setHouse(5, [k](TouryouData& t) { t.capitalTurns = k == 1 ? 2 : 3; });
        setHouse(9, [k](TouryouData& t) { t.summonsTurns = k == 2 ? 4 : 0; });
        plat::randSeed(3);
        int candidate = 0;
        EXPECT_FALSE(ev().chkEvSummons(candidate)) << k;
        EXPECT_EQ(drawsSince(3), 0) << k;
    }
}

TEST_F(TurnEventTriggers, TheSummonsComesOnlyWhenNoHouseGotACourtEvent)
{
    const int holder = 5;
    // Houses 6 and 7 have land and can be summoned. The holder meets the three turns, so the
    // court's own draws decide which events come.
    const auto world = [&] {
        quietCourt();
        gameState.yamashiroHoldTouryou = holder;
        for (int i = 0; i < game().getTouryouNum(); ++i) {
            const int no = game().getTouryouDataByIndex(i).touryouNo;
            if (no > 0) prestige(no, 40);
        }
        prestige(holder, 100);
        setHouse(holder, [](TouryouData& t) { t.capitalTurns = 3; });
        landscape({{holder, 30}, {6, 10}, {7, 10}});
    };
    // The holder's pursuit order, Kumano and escort come by chance; the
    // summons never with them.
    world();
    std::vector<int> seen(13, 0);
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        plat::randSeed(seed);
        ev().clearEventList();
        ev().chkCourtEvent();
        bool court = false, summons = false;
        for (const EventQueueData& e : ev().queue) {
            ++seen[e.type];
            court = court || e.type == GStrategyEvent::kPursuitOrder || e.type == GStrategyEvent::kKumano ||
                    e.type == GStrategyEvent::kEscort;
            summons = summons || e.type == GStrategyEvent::kSummons;
        }
        EXPECT_FALSE(court && summons) << seed;
    }
    // If one of these types never came, the check that they exclude the summons would pass without
    // having tested anything.
    for (int type : {2, 3, 5, 6}) EXPECT_GT(seen[type], 0) << type;

    // A rank award due every turn: never a summons.
    setHouse(7, [](TouryouData& t) { t.goalFlag[0] = 1; });
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        plat::randSeed(seed);
        ev().clearEventList();
        ev().chkCourtEvent();
        bool rank = false;
        for (const EventQueueData& e : ev().queue) {
            rank = rank || e.type == GStrategyEvent::kOfficialRank;
            EXPECT_NE(e.type, GStrategyEvent::kSummons) << seed;
        }
        EXPECT_TRUE(rank) << seed;
    }

    // The emperor imprisoned: no house's court events, so the summons is
    // considered, the rank award's house among its candidates.
    gameState.emperorImprisoned = 1;
    // House 7 still has its goal flag from the part before. That it can be summoned now shows that
    // its rank award was not looked at while the emperor is imprisoned.
    std::vector<int> summoned;
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        plat::randSeed(seed);
        ev().clearEventList();
        ev().chkCourtEvent();
        for (const EventQueueData& e : ev().queue) {
            EXPECT_EQ(e.type, GStrategyEvent::kSummons) << seed;
            EXPECT_EQ(e.otherLeader, holder);
            summoned.push_back(e.leader);
        }
    }
    EXPECT_FALSE(summoned.empty());
    EXPECT_NE(std::find(summoned.begin(), summoned.end(), 7), summoned.end());
}

// ---- the revolt of 鷹丸

class TakamaruRevolt : public TurnEventTriggers {
protected:
    void SetUp() override
    {
        TurnEventTriggers::SetUp();
        if (IsSkipped()) return;
        fuyutsugu = game().getFuyutsuguTouryouNo();
        heroNo = game().getTakamaruBushidanNo();
        ASSERT_EQ(fuyutsugu, 2);
        ASSERT_GT(heroNo, 0);
        // Kept before the first baseWorld(), which writes them back: a later case sets the own
        // band of a house to 0. Houses 3 and 4 are stored at indexes 0 and 1.
        for (int k : {3, 4}) ownBands[k - 3] = game().getTouryouData(k).ownBushidanNo;
        baseWorld();
    }
    // Every rule met: 平 fallen, after 1184, 冬継 holding the capital and
    // the largest power, 鷹丸 on stage for him and in no army; 藤原 and
    // 緒方 alive and nobody's vassals.
    void baseWorld()
    {
        // The own bands are restored first because landscape() finds the band to place by that
        // number. quietCourt() then clears the lord relations that the vassal cases leave behind.
        for (int k : {3, 4})
            setHouse(k, [this, k](TouryouData& t) {
                t.status = 0;
                t.ownBushidanNo = ownBands[k - 3];
            });
        quietCourt();
        calmRandom();
        gameState.nowYear = 1185;
        gameState.fuyutsuguAttackedFujiwara = 0;
        game().outbreakRevoltOfTakamaru = 0;
        game().revoltKeyHit = 0;
        setHouse(heike, [](TouryouData& t) { t.status = 2; });
        gameState.yamashiroHoldTouryou = fuyutsugu;
        landscape({{fuyutsugu, 50}, {3, 10}, {4, 10}});
        // This must come after calmRandom(), which takes 鷹丸 away from the house he supports.
        hero([this](BushidanData& b) {
            b.status = 1;
            b.latent = 0;
            b.supportTouryou = static_cast<std::int16_t>(fuyutsugu);
        });
        game().setCorpsList({});
    }
    void hero(const std::function<void(BushidanData&)>& change)
    {
        BushidanData b = game().getBushidanData(heroNo);
        change(b);
        game().setBushidanData(heroNo, b);
    }
    // The random events of one phase from this seed: 鷹丸's entry alone.
    EventQueueData revoltEntry(std::uint32_t seed)
    {
        plat::randSeed(seed);
        ev().clearEventList();
        ev().chkRandomEvent();
        // These checks do not stop the test, since an ASSERT cannot be used in a function that
        // returns a value. On a wrong queue size the caller gets an empty entry. The single entry
        // depends on baseWorld() having silenced the other random events.
        EXPECT_EQ(ev().queue.size(), 1u);
        if (ev().queue.size() != 1) return EventQueueData{};
        EXPECT_EQ(ev().queue[0].type, GStrategyEvent::kTakamaruRevolt);
        return ev().queue[0];
    }
    int fuyutsugu = 0, heroNo = 0;
    int ownBands[2] = {};
};

TEST_F(TakamaruRevolt, Preconditions)
{
    struct Case {
        const char* what;
        std::function<void()> change;
        int expected;
    };
    // The answer is 0 for no revolt, 1 when it follows from the attack on 藤原 and 2 otherwise. The
    // attack lifts the tests on the emperor, 平 and the year but not the one on the capital. The
    // debug key lifts the capital too, but not that 鷹丸 must not be latent.
    const Case cases[] = {
        {"every rule met", [] {}, 2},
        {"鷹丸 off the stage", [this] { hero([](BushidanData& b) { b.status = 0; }); }, 0},
        {"鷹丸 for another house", [this] { hero([](BushidanData& b) { b.supportTouryou = 3; }); }, 0},
        {"鷹丸 latent", [this] { hero([](BushidanData& b) { b.latent = 1; }); }, 0},
        {"鷹丸 leads an army",
         [this] {
             CorpsData c = makeArmy(fuyutsugu, 1);
             c.commander = heroNo;
             game().setCorpsList({c});
         },
         0},
        {"鷹丸 leads a unit",
         [this] {
             CorpsData c = makeArmy(fuyutsugu, 1);
             c.unit[3].commander = heroNo;
             game().setCorpsList({c});
         },
         0},
        {"鷹丸 in a band slot",
         [this] {
             game().setCorpsList({makeArmy(fuyutsugu, 1, {20, 21, heroNo})});
         },
         0},
        {"the emperor imprisoned", [] { gameState.emperorImprisoned = 1; }, 0},
        {"平 alive", [this] { setHouse(heike, [](TouryouData& t) { t.status = 0; }); }, 0},
        {"1184", [] { gameState.nowYear = 1184; }, 0},
        {"冬継 not holding", [] { gameState.yamashiroHoldTouryou = 3; }, 0},
        {"冬継 not the largest",
         [this] {
             landscape({{fuyutsugu, 10}, {3, 50}});
         },
         0},
        {"冬継 attacked 藤原: holding and largest",
         [this] {
             gameState.fuyutsuguAttackedFujiwara = 1;
             gameState.emperorImprisoned = 1;
             gameState.nowYear = 1181;
             setHouse(heike, [](TouryouData& t) { t.status = 0; });
         },
         1},
        {"冬継 attacked 藤原: not holding",
         [] {
             gameState.fuyutsuguAttackedFujiwara = 1;
             gameState.yamashiroHoldTouryou = 3;
         },
         0},
        {"the debug key",
         [this] {
             game().outbreakRevoltOfTakamaru = 1;
             game().revoltKeyHit = 1;
             gameState.nowYear = 1181;
             gameState.yamashiroHoldTouryou = 3;
             setHouse(heike, [](TouryouData& t) { t.status = 0; });
         },
         2},
        {"the debug key, 鷹丸 latent",
         [this] {
             game().outbreakRevoltOfTakamaru = 1;
             game().revoltKeyHit = 1;
             hero([](BushidanData& b) { b.latent = 1; });
         },
         0},
        {"the debug key not hit",
         [this] {
             game().outbreakRevoltOfTakamaru = 1;
             gameState.nowYear = 1181;
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        plat::randSeed(5);
        EXPECT_EQ(ev().chkEvRevoltOfTakamaru(), c.expected);
        EXPECT_EQ(drawsSince(5), 0);
        // Each case changes one world in place, so it is rebuilt before the next; otherwise the
        // refusals would pile up and hide each other.
        baseWorld();
    }
}

TEST_F(TakamaruRevolt, TheHouseAskedDrawsOnlyWhenBothCanBe)
{
    const int fujiwara = game().getFujiwaraTouryouNo(), ogata = game().getOgataTouryouNo();
    ASSERT_EQ(fujiwara, 3);
    ASSERT_EQ(ogata, 4);
    struct Case {
        const char* what;
        bool attacked; // 1 from the attack on 藤原, else 2
        std::function<void()> change;
        int host; // -1 drawn between the two
    };
    // After the attack 藤原 is the only house asked: once it is a vassal the host is 0, although 緒方
    // is free. Without the attack the house that is left is taken directly.
    const Case cases[] = {
        {"both", false, [] {}, -1},
        {"緒方 fallen", false, [this] { setHouse(4, [](TouryouData& t) { t.status = 2; }); }, 3},
        {"緒方 a vassal", false,
         [this] { setHouse(4, [](TouryouData& t) { relationToward(t, 9)->relation = kRelationLord; }); }, 3},
        {"藤原 without its own band", false, [this] { setHouse(3, [](TouryouData& t) { t.ownBushidanNo = 0; }); }, 4},
        {"neither", false,
         [this] {
             setHouse(3, [](TouryouData& t) { t.status = 2; });
             setHouse(4, [](TouryouData& t) { t.status = 2; });
         },
         0},
        {"attacked: both", true, [] {}, 3},
        {"attacked: 藤原 a vassal", true,
         [this] { setHouse(3, [](TouryouData& t) { relationToward(t, 20)->relation = kRelationLord; }); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        gameState.fuyutsuguAttackedFujiwara = c.attacked;
        ASSERT_EQ(ev().chkEvRevoltOfTakamaru(), c.attacked ? 1 : 2);
        for (std::uint32_t seed : kSeeds) {
            Lcg lcg{seed};
            const EventQueueData e = revoltEntry(seed);
            // An odd draw asks 藤原 and an even one 緒方. With a fixed host the Lcg is left alone, so
            // its first value serves the success roll.
            const int host = c.host >= 0 ? c.host : lcg.draw() % 2 ? fujiwara : ogata;
            EXPECT_EQ(e.leader, host) << seed;
            // One draw chooses between two possible houses and one decides the success. That makes
            // 2 draws with both, 1 with a single house and 0 when nobody can be asked.
            EXPECT_EQ(drawsSince(seed), (c.host < 0) + (host > 0)) << seed;
            if (host <= 0) {
                EXPECT_EQ(+e.revoltSuccess, 0);
                continue;
            }
            const int goodwill = goodwillToward(game().getTouryouBushidanData(host), fuyutsugu);
            // The host's own band is asked for its goodwill toward 冬継, and the roll from 1 to 100
            // must be above it: at 30, the values 31 to 100 succeed.
            const bool success = lcg.draw() % 100 + 1 > goodwill;
            EXPECT_EQ(+e.revoltSuccess, success) << seed;
            EXPECT_EQ(+e.accepted, success) << seed;
            EXPECT_EQ(+e.becomesHead, success && host == ogata) << seed;
            EXPECT_EQ(+e.playerConcerned, 0);
        }
        baseWorld();
    }
}

TEST_F(TakamaruRevolt, ThePlayersDrawRunsFrom31AComputersFrom1)
{
    const int fujiwara = game().getFujiwaraTouryouNo();
    gameState.fuyutsuguAttackedFujiwara = 1; // 藤原 alone is asked
    for (const bool player : {false, true}) {
        gameState.playerBossNo = player ? fujiwara : fuyutsugu;
        for (const int goodwill : {0, 30, 31, 70, 99, 100}) {
            ownBand(fujiwara, [this, goodwill](BushidanData& b) {
                // The goodwill table is indexed by house number less one, so house 2 is at index
                // 1.
                b.goodwill[fuyutsugu - 1] = static_cast<std::int16_t>(goodwill);
            });
            int successes = 0;
            for (std::uint32_t seed = 1; seed <= 60; ++seed) {
                Lcg lcg{seed};
                const EventQueueData e = revoltEntry(seed);
                ASSERT_EQ(e.leader, fujiwara);
                // The player's roll has 70 values, 31 to 100. At a goodwill of 30 he therefore
                // cannot fail, while a computer house fails on 1 to 30. At 99 both succeed on 100
                // alone.
                const int roll = player ? lcg.draw() % 70 + 31 : lcg.draw() % 100 + 1;
                EXPECT_EQ(+e.revoltSuccess, roll > goodwill) << player << " " << goodwill << " " << seed;
                EXPECT_EQ(+e.playerConcerned, player);
                // The player answers in the dialogue.
                EXPECT_EQ(+e.accepted, !player && roll > goodwill);
                EXPECT_EQ(+e.becomesHead, 0);
                EXPECT_EQ(drawsSince(seed), 1);
                successes += e.revoltSuccess;
            }
            // Past 30 the player always succeeds; past 100 nobody does.
            EXPECT_TRUE(goodwill != 0 || successes == 60);
            // Read as "when the goodwill is 30": the player must succeed for all 60 seeds and a
            // computer house must fail at least once. For the other goodwill values the line holds
            // by itself.
            EXPECT_TRUE(goodwill != 30 || (successes == 60) == player) << player;
            EXPECT_TRUE(goodwill != 100 || successes == 0);
        }
    }
}

// ---- landless generals

TEST_F(TurnEventTriggers, ALandlessGeneralIsDrawnForOnlyPastTheSixTests)
{
    const int heroNo = game().getTakamaruBushidanNo();
    gameState.nowYear = 1180;
    gameState.nowMonth = 1;
    BushidanData base = zeroed<BushidanData>();
    base.bushidanNo = 40;
    base.supportTouryou = 3;
    base.appearYear = 1180;
    base.appearMonth = 12; // later in the year: the month is not compared
    struct Case {
        const char* what;
        std::function<void(BushidanData&)> change;
        bool key, hit;
        int result;            // -1: one draw decides
        bool takamaru = false; // the band is 鷹丸's
    };
    // A due general takes one draw and comes on three values in a hundred. The debug key gives 鷹丸
    // a sure entry without a draw or a date, but being latent, having land or supporting nobody
    // still keeps him out.
    const Case cases[] = {
        {"due", [](BushidanData&) {}, false, false, -1},
        {"no number", [](BushidanData& b) { b.bushidanNo = 0; }, false, false, 0},
        {"latent", [](BushidanData& b) { b.latent = 1; }, false, false, 0},
        {"with land", [](BushidanData& b) { b.homeCountry = 7; }, false, false, 0},
        {"for nobody", [](BushidanData& b) { b.supportTouryou = 0; }, false, false, 0},
        {"no year", [](BushidanData& b) { b.appearYear = 0; }, false, false, 0},
        {"month 0", [](BushidanData& b) { b.appearMonth = 0; }, false, false, 0},
        {"month 13", [](BushidanData& b) { b.appearMonth = 13; }, false, false, 0},
        {"next year", [](BushidanData& b) { b.appearYear = 1181; }, false, false, 0},
        {"鷹丸 at the key, without a year", [](BushidanData& b) { b.appearYear = 0; }, true, true, 1, true},
        {"鷹丸 with the key not hit", [](BushidanData& b) { b.appearYear = 0; }, true, false, 0, true},
        {"鷹丸 at the key, latent", [](BushidanData& b) { b.latent = 1; }, true, true, 0, true},
        {"鷹丸 at the key, with land", [](BushidanData& b) { b.homeCountry = 7; }, true, true, 0, true},
        {"鷹丸 at the key, for nobody", [](BushidanData& b) { b.supportTouryou = 0; }, true, true, 0, true},
        {"another band at the key, without a year", [](BushidanData& b) { b.appearYear = 0; }, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BushidanData b = base;
        // The number is set before the case's change, so a case can still overwrite it. The band
        // is handed to the trigger directly and never stored in the table.
        if (c.takamaru) b.bushidanNo = static_cast<std::int16_t>(heroNo);
        c.change(b);
        game().outbreakRevoltOfTakamaru = c.key;
        game().revoltKeyHit = c.hit;
        for (std::uint32_t seed : kSeeds) {
            plat::randSeed(seed);
            Lcg lcg{seed};
            const bool fired = ev().chkEvGeneAppear(b);
            EXPECT_EQ(drawsSince(seed), c.result < 0 ? 1 : 0);
            EXPECT_EQ(fired, c.result < 0 ? lcg.draw() % 100 < 3 : c.result == 1) << seed;
        }
    }
}

TEST_F(TurnEventTriggers, GeneralsComeInBandOrderFromThoseNotOnStage)
{
    calmRandom();
    gameState.nowYear = 1180;
    // The first two bands off the stage become due, one for the player; a
    // band on stage and one without a given name with the same data are
    // passed over without a draw.
    std::vector<int> off, on; // table indexes
    // The indexes are gathered in table order, so off[0] is the band whose draw must come first in
    // the expectations below.
    for (int i = 0; i < game().getBushidanNum(); ++i) {
        const BushidanData b = game().getBushidanDataByIndex(i);
        if (b.bushidanNo <= 0 || b.bushidanNo == game().getTakamaruBushidanNo() || !b.familyName[0] || !b.givenName[0])
            continue;
        if (b.status == 0 && off.size() < 3) off.push_back(i);
        if (b.status == 1 && on.empty()) on.push_back(i);
    }
    ASSERT_EQ(off.size(), 3u);
    ASSERT_EQ(on.size(), 1u);
    std::vector<int> due;
    for (int i : {off[0], off[1], off[2], on[0]}) {
        BushidanData b = game().getBushidanDataByIndex(i);
        b.homeCountry = 0;
        b.latent = 0;
        // The first band goes to the player so that the two entries differ in playerConcerned as
        // well as in their number.
        b.supportTouryou = static_cast<std::int16_t>(i == off[0] ? kPlayer : 5);
        b.appearYear = 1180;
        b.appearMonth = 3;
        if (i == off[2]) std::memset(b.givenName, 0, sizeof b.givenName);
        game().setBushidanDataByIndex(i, b);
        if (i == off[0] || i == off[1]) due.push_back(b.bushidanNo);
    }
    // A seed whose first two draws both bring a general on.
    std::uint32_t seed = 1;
    for (;; ++seed) {
        Lcg lcg{seed};
        // Both draws must fall in the lowest three of a hundred. Stopping after a failed first
        // draw is harmless here, as each seed starts a new Lcg.
        if (lcg.draw() % 100 < 3 && lcg.draw() % 100 < 3) break;
    }
    for (std::uint32_t s : {seed, 1u, 7u}) {
        plat::randSeed(s);
        Lcg lcg{s};
        // Both values are drawn before either is used: the second band takes the second draw
        // whether or not the first one came.
        const bool first = lcg.draw() % 100 < 3, second = lcg.draw() % 100 < 3;
        ev().clearEventList();
        ev().chkRandomEvent();
        // Four bands carry the due data but only two draws are made, so the nameless band and the
        // one on stage are passed over before the draw.
        EXPECT_EQ(drawsSince(s), 2) << s;
        std::vector<std::pair<int, int>> expected, got;
        if (first) expected.emplace_back(due[0], 1);
        if (second) expected.emplace_back(due[1], 0);
        for (const EventQueueData& e : ev().queue) {
            EXPECT_EQ(e.type, GStrategyEvent::kGeneAppear);
            got.emplace_back(e.geneBushidanNo, e.playerConcerned);
        }
        EXPECT_EQ(got, expected) << s;
    }
}

// ---- rebellions against 平

class Rebellion : public TurnEventTriggers {
protected:
    void SetUp() override
    {
        TurnEventTriggers::SetUp();
        if (IsSkipped()) return;
        calmRandom();
        // Another house holds the capital and the map is emptied, so 平 has just the provinces that
        // shares() gives him and no other one can add a draw.
        gameState.yamashiroHoldTouryou = 5;
        landscape({});
        land = landProvinces();
        for (int i = 0; i < game().getBushidanNum() && !neutral; ++i) {
            BushidanData b = game().getBushidanDataByIndex(i);
            // A number past the houses' range, on stage and with a full name. Supporting nobody,
            // the band adds to a province's total without dominating it, so 平 keeps a province
            // where he has 1 share of 10.
            if (b.bushidanNo <= kTouryouMax || b.status != 1 || !b.familyName[0] || !b.givenName[0]) continue;
            b.supportTouryou = 0;
            b.latent = 0;
            game().setBushidanDataByIndex(i, b);
            neutral = b.bushidanNo;
        }
        ASSERT_GT(neutral, 0);
        heikeBand = game().getTouryouData(heike).ownBushidanNo;
    }
    // 平's fall since the last phase.
    void drop(int amount)
    {
        // The snapshot is placed above the current prestige, so the prestige itself does not
        // change. A test that alters it afterwards has to call this again.
        setHouse(heike, [this, amount](TouryouData& t) {
            t.heikePrestigeSnapshot = game().getTouryouPrestige(heike) + amount;
        });
    }
    // The province's slots: 平's own band and a neutral band with these shares.
    void shares(int p, int heikeShare, int neutralShare)
    {
        CountryData c = game().getCountryData(p);
        for (CountryBushidanSlotData& s : c.bushidanSlot) s = CountryBushidanSlotData{};
        c.bushidanSlot[0] = {static_cast<std::int16_t>(heikeBand), static_cast<std::int16_t>(heikeShare), {}};
        c.bushidanSlot[1] = {static_cast<std::int16_t>(neutral), static_cast<std::int16_t>(neutralShare), {}};
        game().setCountryData(p, c);
    }
    void neighbours(int p, std::initializer_list<int> list)
    {
        CountryData c = game().getCountryData(p);
        // Old neighbours are cleared first. The link is written on this province's side only, so a
        // test that wants it both ways must call this for both.
        for (CountryNeighborData& n : c.neighbor) n.countryNo = 0;
        int k = 0;
        for (int n : list) c.neighbor[k++].countryNo = static_cast<std::int16_t>(n);
        game().setCountryData(p, c);
    }
    std::vector<int> land;
    int neutral = 0, heikeBand = 0;
};

TEST_F(Rebellion, AProvinceIsDrawnForOnlyPastTheFourTests)
{
    const int p = land[0], other = land[1], yamashiro = game().getYamashiroCountryNo();
    shares(p, 1, 9);
    drop(21);
    struct Case {
        const char* what;
        std::function<void()> change;
        int province, base;
        int m; // -1 no draw
    };
    // m is 平's percentage, and half the drop is taken from it. At 10 percent 0 is left and any
    // roll fires. A third at base 30 leaves 23, so 24 to 30 fire; a half at base 50 leaves 40, so
    // 41 to 50 do. With the other band latent 平 has 100 percent: the draw is made, but 90 is out
    // of reach.
    const Case cases[] = {
        {"no province", [] {}, 0, 50, -1},
        {"not 平's", [] {}, other, 50, -1},
        {"the capital, 平 holding", [this] { gameState.yamashiroHoldTouryou = heike; }, yamashiro, 50, -1},
        {"the sea",
         [this, p] {
             CountryData c = game().getCountryData(p);
             c.seaArea = 1;
             game().setCountryData(p, c);
         },
         p, 50, -1},
        {"a tenth 平's, base 50", [] {}, p, 50, 10},
        {"a tenth 平's, base 30", [] {}, p, 30, 10},
        {"a third 平's", [this, p] { shares(p, 1, 2); }, p, 30, 33},
        {"half 平's", [this, p] { shares(p, 5, 5); }, p, 50, 50},
        {"a latent band not counted",
         [this, p] {
             BushidanData b = game().getBushidanData(neutral);
             b.latent = 1;
             game().setBushidanData(neutral, b);
         },
         p, 50, 100},
        {"no 平 house and no counted shares",
         [this, p] {
             // With no counted shares there is no total to divide by, so the province must be
             // refused before the percentage is worked out.
             game().setHeikeTouryouNo(0);
             CountryData c = game().getCountryData(p);
             for (CountryBushidanSlotData& s : c.bushidanSlot) s = CountryBushidanSlotData{};
             game().setCountryData(p, c);
         },
         p, 50, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        for (std::uint32_t seed : kSeeds) {
            plat::randSeed(seed);
            Lcg lcg{seed};
            const bool fired = ev().chkEvRevolt(c.province, c.base);
            EXPECT_EQ(drawsSince(seed), c.m < 0 ? 0 : 1) << seed;
            // The drop of 21 counts 10.
            EXPECT_EQ(fired, c.m >= 0 && c.m - 10 < lcg.draw() % c.base + 1) << seed;
        }
        // Each case may have changed the house number, the holder, the sea flag, the latent band
        // or the shares, so these are put back before the next one.
        game().setHeikeTouryouNo(heike);
        gameState.yamashiroHoldTouryou = 5;
        CountryData sea = game().getCountryData(p);
        sea.seaArea = 0;
        game().setCountryData(p, sea);
        BushidanData b = game().getBushidanData(neutral);
        b.latent = 0;
        game().setBushidanData(neutral, b);
        shares(p, 1, 9);
    }
}

TEST_F(Rebellion, TheRebellionNeedsADropOfTwentyAndADrawAfterTheFourTests)
{
    // Two provinces of 平's: the first, all his, never rises; the second,
    // a tenth his, always does. Each tested one draws once.
    shares(land[0], 10, 0);
    shares(land[1], 1, 9);
    // Without neighbours the revolt cannot spread, so the two draws counted below are those of the
    // two provinces.
    neighbours(land[1], {});
    for (int amount : {19, 20}) {
        drop(amount);
        plat::randSeed(4);
        ev().clearEventList();
        ev().chkRandomEvent();
        // Each province draws once. The first has 100 percent less 10, which no roll up to 50
        // passes; the second has 10 less 10 and rises at any roll.
        EXPECT_EQ(drawsSince(4), amount > 19 ? 2 : 0) << amount;
        ASSERT_EQ(ev().queue.size(), amount > 19 ? 1u : 0u) << amount;
        if (amount > 19) {
            EXPECT_EQ(ev().queue[0].type, GStrategyEvent::kRevolt);
            EXPECT_EQ(ev().queue[0].countryNo, land[1]);
        }
    }
}

TEST_F(Rebellion, SpreadsInWavesNeverBackAndRetestsFromEachSource)
{
    // R, X, Y, Z in table order, W not 平's:
    //   R - X, Y, W;  X - R, Z;  Y - R, Z;  Z - X, Y.
    const int r = land[0], x = land[1], y = land[2], z = land[3], w = land[4];
    // W and the capital are neighbours of R but may not be tested, so a draw spent on either would
    // show in the counts.
    neighbours(r, {x, y, w, game().getYamashiroCountryNo()});
    neighbours(x, {r, z});
    neighbours(y, {r, z});
    neighbours(z, {x, y});
    neighbours(w, {r});
    drop(20);
    // A province all 平's never rises; a tenth his always does.
    struct Case {
        const char* what;
        bool xRises, zRises;
        std::vector<int> queued; // kind 10, then 11
        int draws;
    };
    // The draws are traced wave by wave. "Z holds": R, X, Y, then Z from X and again from Y, 5. "Z
    // rises": R, X, Y and Z once, 4. "X holds": R, X, Y, Z from Y, then X again from Z, 5. A
    // province that has risen is never drawn for again.
    const Case cases[] = {
        // Z fails from X and is tested again from Y.
        {"Z holds", true, false, {r, x, y}, 5},
        // Z found from X: Y's test skips it; Z's wave tests nothing.
        {"Z rises", true, true, {r, x, y, z}, 4},
        // X fails in the first wave and is tested again from Z in the third.
        {"X holds", false, true, {r, y, z}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shares(r, 1, 9);
        shares(x, c.xRises ? 1 : 10, c.xRises ? 9 : 0);
        shares(y, 1, 9);
        shares(z, c.zRises ? 1 : 10, c.zRises ? 9 : 0);
        plat::randSeed(8);
        ev().clearEventList();
        ev().chkRandomEvent();
        EXPECT_EQ(drawsSince(8), c.draws);
        std::vector<int> queued;
        for (const EventQueueData& e : ev().queue) {
            // The first entry is the rebellion itself and those after it are the spread, queued in
            // the order in which the provinces rose.
            EXPECT_EQ(e.type, queued.empty() ? GStrategyEvent::kRevolt : GStrategyEvent::kRevoltSpread);
            queued.push_back(e.countryNo);
        }
        EXPECT_EQ(queued, c.queued);
    }
}

TEST_F(TurnEventTriggers, HeikeFallsToARebellionThenItsNoticeAndASecondEventPhase)
{
    // 平 dominates one province, a tenth his by his own band, which leaves
    // him at any draw; the capital is nobody's, so no court event comes.
    quietCourt();
    calmRandom();
    gameState.yamashiroHoldTouryou = 0;
    strip(heike);
    const int r = landProvinces().front();
    const int ownNo = game().getTouryouData(heike).ownBushidanNo;
    ownBand(heike, [this](BushidanData& b) {
        b.supportTouryou = static_cast<std::int16_t>(heike);
        b.status = 1;
        b.latent = 0;
        b.goodwill[heike - 1] = 0;
    });
    CountryData c = game().getCountryData(r);
    // The neutral band is taken from the province's own slots, so this search must run before they
    // are emptied below.
    int neutral = 0;
    for (const CountryBushidanSlotData& s : c.bushidanSlot)
        if (s.bushidanNo > 0 && s.bushidanNo != ownNo && game().getBushidanData(s.bushidanNo).status == 1)
            neutral = s.bushidanNo;
    ASSERT_GT(neutral, 0);
    ASSERT_EQ(game().getBushidanData(neutral).supportTouryou, 0); // stripped or never his
    for (CountryBushidanSlotData& s : c.bushidanSlot) s = CountryBushidanSlotData{};
    c.bushidanSlot[0] = {static_cast<std::int16_t>(ownNo), 1, {}};
    c.bushidanSlot[1] = {static_cast<std::int16_t>(neutral), 9, {}};
    game().setCountryData(r, c);
    ASSERT_EQ(game().getTouryouDominantCountryNum(heike), 1);
    prestige(heike, 40);
    // The drop is 60, and half of it is more than the 10 percent 平 has in the province, so the
    // rebellion comes at any roll.
    setHouse(heike, [](TouryouData& t) { t.heikePrestigeSnapshot = 100; });
    game().setTouryouPursuitOrder(7, 8);

    // The next turn start: the rebellion's box, then 平's notice.
    std::vector<std::string> boxes;
    for (int i = 0; i < 800 && !(gameState.turnState == 0 && gameState.menuMode == 10); ++i) {
        // The box is read before passiveFrame() answers it. It may stay open for several frames,
        // so a first line equal to the last one noted is not added again.
        if (GMessageBox::isOpen() && (boxes.empty() || boxes.back() != boxLine(0))) boxes.push_back(boxLine(0));
        passiveFrame();
    }
    ASSERT_EQ(gameState.menuMode, 10);
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), "平氏への反乱が"_sj), boxes.end());
    const BushidanData own = game().getBushidanData(ownNo);
    EXPECT_EQ(boxLine(0), fieldString(own.familyName) + fieldString(own.givenName) + "勢力の"_sj);
    EXPECT_EQ(boxLine(2), "滅亡しました。"_sj);
    EXPECT_EQ(+game().getTouryouData(heike).status, 2);
    // The order began at 18, so 17 shows that one event phase has counted it so far; 16 further
    // down shows the second.
    EXPECT_EQ(+game().getTouryouData(7).pursuitTurns, 17);
    // Set between the two phases, so that finding it cleared later can only be the work of the
    // second one.
    game().setTouryouRestFlag(6);

    // Closed, the turn start runs its event phase again: the order counts
    // once more, the rest flag is cleared, 平 does not rise twice.
    h->key(plat::VK_RETURN);
    h->frames();
    EXPECT_EQ(gameState.menuMode, 0);
    // Closing the notice only makes the event phase ready again; it is built in the next frame,
    // which is why the count is checked after that.
    EXPECT_EQ(ev().state, 1);
    h->frames();
    EXPECT_EQ(gameState.turnState, 0);
    EXPECT_EQ(ev().state, 3); // nothing queued
    EXPECT_EQ(+game().getTouryouData(7).pursuitTurns, 16);
    EXPECT_TRUE(game().chkTouryouActionable(6));
    h->frames();
    EXPECT_EQ(+ev().done, 1);
    EXPECT_EQ(gameState.turnState, 1);
}
