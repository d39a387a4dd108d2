// The court window: its success rule and its draws, the commands its menu
// offers, the appliers, and the commands played through the panel.
#include "strategy/TurnFixture.h"

#include "app/GDebugLog.h"
#include "app/GSceneBase.h"
#include "platform/SjLiteral.h"
#include "politics/GStrategyCourt.h"
#include "support/DebugLogFolder.h"

using namespace turntest;

// Fixture whose helpers write straight into the game's tables, so that a test sets the standing it
// needs and then calls the rule or opens the window. quietWorld is set in the constructor because
// googletest runs SetUp after it.
class Court : public PlayersTurn {
protected:
    Court() { quietWorld = true; }
    GStrategyCourt& court() { return *main().strategyCourt; }

    void setPrestige(int house, int base, int temp)
    {
        setHouse(house, [&](TouryouData& t) {
            t.basePrestige = base;
            t.tempPrestige = temp;
        });
    }

    // The province numbers in table order.
    std::vector<int> provinces()
    {
        std::vector<int> v;
        for (int i = 1; i < game().getCountryNum(); ++i) v.push_back(game().getCountryDataByIndex(i).countryNo);
        return v;
    }

    // Exactly `n` provinces held as fiefs by the player.
    void holdFiefs(int n)
    {
        // Every fief is cleared first, since holders left by the scenario or an earlier case would
        // add to the count. The first n provinces in table order then go to the player.
        for (int no : provinces()) game().setCountryFiefTouryou(no, 0);
        for (int no : provinces())
            if (n-- > 0) game().setCountryFiefTouryou(no, kPlayer);
    }

    // The rule's answer with the draw it took, checked against the generator.
    int judged(int cmd, int target, int& draw, bool expectDraw = true)
    {
        // The copy starts from the state before the call, so its first draw is the number the rule
        // got. With expectDraw false the generator must be left as it was, and draw holds only
        // what would have come next.
        Lcg lcg{plat::randState()};
        const int before = static_cast<int>(plat::randState());
        const int r = game().calcCourtResult(kPlayer, cmd, target);
        draw = lcg.draw() % 100 + 1;
        if (expectDraw)
            EXPECT_EQ(plat::randState(), lcg.state);
        else
            EXPECT_EQ(static_cast<int>(plat::randState()), before);
        return r;
    }

    // The player holds the capital and dominates exactly `n` provinces, the
    // capital among them: his own band alone carries his shares, in the
    // first n - 1 other provinces. Those provinces are the ones a fief may go to.
    std::vector<int> dominate(int n)
    {
        // The capital counts through its holder, the other n - 1 provinces through shares, so n
        // must be at least 1. The check at the end catches a setting that does not give the asked
        // count.
        gameState.yamashiroHoldTouryou = kPlayer;
        strip(kPlayer);
        const int own = game().getTouryouBushidanNo(kPlayer);
        BushidanData b = game().getBushidanData(own);
        b.supportTouryou = kPlayer;
        b.status = 1;
        b.latent = 0;
        game().setBushidanData(own, b);
        const int capital = game().getYamashiroCountryNo();
        std::vector<int> held;
        for (int no : provinces()) {
            CountryData c = game().getCountryData(no);
            // The band's old shares go in every province, the capital included; a share from an
            // earlier call with a larger n could otherwise keep a province dominated.
            for (CountryBushidanSlotData& s : c.bushidanSlot)
                if (s.bushidanNo == own) s.share = 0;
            if (no != capital && static_cast<int>(held.size()) < n - 1) {
                c.bushidanSlot[0].bushidanNo = static_cast<std::int16_t>(own);
                c.bushidanSlot[0].share = 30000;
                held.push_back(no);
            }
            game().setCountryData(no, c);
        }
        EXPECT_EQ(game().getTouryouDominantCountryNum(kPlayer), n);
        return held;
    }

    std::vector<int> menuStates()
    {
        // The states are read right after open(), so everything a case sets must be in place
        // before the call. They come in button order; entry 0 is the fief button.
        court().open();
        std::vector<int> v;
        for (GButton& b : court().menuButton) v.push_back(b.getState());
        return v;
    }
};

// Success below the value, then the grades of the miss by the value.
static int graded(int value, int draw)
{
    // A draw equal to the value already misses. The grade hangs on the value, not on how far the
    // draw was off: value 10 with draw 52 gives 4, value 99 with draw 99 gives 2. Draws start at
    // 1, so a value of 1 or less cannot succeed.
    if (draw < value) return 1;
    return value > 60 ? 2 : value >= 31 ? 3 : 4;
}

TEST_F(Court, FiefAndPursuitFollowTheirValuesWithOneDrawEach)
{
    const int dominant = game().getTouryouDominantCountryNum(kPlayer);
    const int other = 3;
    struct Case {
        const char* name;
        int prestige, fiefs, otherPrestige;
        bool recognised;
    };
    // The pursuit values come to 5, 99, -89 and 40, so their misses are graded 4, 2, 4 and 3, and
    // -89 cannot succeed.
    const Case cases[] = {
        {"prestige 45, two fiefs", 45, 2, 40, false},
        {"prestige 100, no fief", 100, 0, 1, false},
        {"prestige 1, nine fiefs", 1, 9, 90, false},
        {"a recognised target costs 20", 90, 0, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setPrestige(kPlayer, c.prestige, 0);
        setPrestige(other, c.otherPrestige, 0);
        setHouse(other, [&](TouryouData& t) { t.recognised = c.recognised ? 1 : 0; });
        holdFiefs(c.fiefs);
        const int fiefValue = dominant + c.prestige / 10 - 2 * c.fiefs + 20;
        const int pursuitValue = c.prestige - c.otherPrestige - (c.recognised ? 20 : 0);
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            plat::randSeed(seed * 7919u);
            int d = 0;
            const int fief = judged(GStrategyCourt::kFief, 0, d);
            EXPECT_EQ(fief, graded(fiefValue, d)) << "draw " << d;
            const int pursuit = judged(GStrategyCourt::kPursuit, other, d);
            EXPECT_EQ(pursuit, graded(pursuitValue, d)) << "draw " << d;
        }
    }
    // The grade boundaries of a value: 30 fails greatly, 31 is borderline, 61 a close miss.
    EXPECT_EQ(graded(30, 30), 4);
    EXPECT_EQ(graded(31, 31), 3);
    EXPECT_EQ(graded(61, 61), 2);
}

TEST_F(Court, APursuitRequestIsTracedLineByLine)
{
    const int other = 3;
    setPrestige(kPlayer, 60, 0);
    setPrestige(other, 30, 0);
    setHouse(other, [](TouryouData& t) { t.recognised = 1; });
    // Value 60 - 30 - 20 = 10: seed 4 draws 52, a great failure.
    constexpr std::uint32_t kSeed4 = 4;
    ASSERT_EQ(Lcg{kSeed4}.draw() % 100 + 1, 52);
    const testenv::DebugLogFolder logs(game(), "court");
    game().outputEventInfo = 1;
    {
        // The log has its own block so that it is gone before the file is read. The global pointer
        // is put back before the block ends, else it would point to a dead object. The check
        // between is an EXPECT because a failed ASSERT would return without restoring it.
        GDebugLog log(&game());
        GDebugLog* kept = pDebugLog;
        pDebugLog = &log;
        plat::randSeed(kSeed4);
        EXPECT_EQ(game().calcCourtResult(kPlayer, GStrategyCourt::kPursuit, other), 4);
        pDebugLog = kept;
    }
    game().outputEventInfo = 0;
    const std::vector<std::string> want = {
        "■朝廷"_sj,
        "　●追討"_sj,
        "　　○乱数(1～100) = 52"_sj,
        "　　○追討目標勢力の総威信 = 30"_sj,
        "　　○自勢力の総威信 = 60"_sj,
        "　　○公認ボーナス = 20"_sj,
        "　　【失敗】大失敗"_sj,
    };
    EXPECT_EQ(logs.lines("★debugLog.txt"), want);
}

TEST_F(Court, RecognitionFailsWhileHeikeOrThePlayerHolds)
{
    for (int holder : {game().getHeikeTouryouNo(), kPlayer}) {
        gameState.yamashiroHoldTouryou = holder;
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            plat::randSeed(seed);
            int d = 0;
            // The draw is taken even where it cannot matter.
            EXPECT_EQ(judged(GStrategyCourt::kRecognition, 0, d), 4) << "holder " << holder;
        }
    }
    // These two commands are no gamble: the answer is 0 and the generator stays untouched.
    for (int cmd : {GStrategyCourt::kImprison, GStrategyCourt::kRelease}) {
        int d = 0;
        EXPECT_EQ(judged(cmd, 0, d, false), 0);
    }
    int d = 0;
    // Codes 3 and 9 answer -1, which keeps them apart from the 0 of the commands above, and take
    // no draw either.
    EXPECT_EQ(judged(3, 0, d, false), -1);
    EXPECT_EQ(judged(9, 0, d, false), -1);
}

TEST_F(Court, TheMenuOffersWhatTheStandingAllows)
{
    const int heike = game().getHeikeTouryouNo();
    const int dominant = game().getTouryouDominantCountryNum(kPlayer);
    const int quota = static_cast<int>(static_cast<float>(dominant) * 0.3f);
    constexpr int N = BTN_NORMAL, I = BTN_INACTIVE, H = BTN_HIDDEN;
    struct Case {
        const char* name;
        int holder, fiefs;
        bool jailed, recognised;
        std::vector<int> want;
    };
    // With a quota of 0 the button is inactive even without a fief, so the expected state depends
    // on how many provinces the scenario lets the player dominate.
    const int fiefOk = quota > 0 ? N : I;
    // With the emperor jailed the fourth button is hidden and the fifth shown, but the fifth is
    // active only for a player who holds the capital. The last is normal in each case.
    const std::vector<Case> cases = {
        {"平 holds", heike, 0, false, false, {I, N, I, I, H, N}},
        {"平 holds, recognised", heike, 0, false, true, {I, I, I, I, H, N}},
        {"平 holds, emperor jailed", heike, 0, true, false, {I, I, I, H, I, N}},
        {"the player holds", kPlayer, 0, false, false, {fiefOk, N, N, N, H, N}},
        {"the player holds his quota", kPlayer, quota, false, false, {I, N, N, N, H, N}},
        {"the player holds, emperor jailed", kPlayer, 0, true, false, {I, I, I, H, N, N}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameState.yamashiroHoldTouryou = c.holder;
        gameState.emperorImprisoned = c.jailed ? 1 : 0;
        holdFiefs(c.fiefs);
        setHouse(kPlayer, [&](TouryouData& t) { t.recognised = c.recognised ? 1 : 0; });
        EXPECT_EQ(menuStates(), c.want);
    }
}

// The three appliers run on one game in this order, and the last part depends on it: the pursuit
// order given in the second is the one the imprisonment must end.
TEST_F(Court, TheAppliers)
{
    // Recognition: its own +10 / +20 and the record's, within the clamps.
    setPrestige(kPlayer, 85, 70);
    setHouse(kPlayer, [](TouryouData& t) {
        t.recognised = 0;
        t.courtEnemy = 1;
    });
    game().setRecognition(kPlayer);
    TouryouData p = game().getTouryouData(kPlayer);
    // Its own part gives 85 + 10 = 95 and 70 + 20 = 90, so 100 and 99 are reached only with the
    // record's addition, cut at the clamps.
    EXPECT_EQ(+p.basePrestige, 100);
    EXPECT_EQ(+p.tempPrestige, 99);
    EXPECT_EQ(+p.recognised, 1);
    EXPECT_EQ(+p.courtEnemy, 0);

    // Pursuit: ±20, 18 turns, the target an enemy of the court.
    const int other = 3;
    setPrestige(kPlayer, 50, 0);
    setPrestige(other, 50, 0);
    game().setPursuitOrder(kPlayer, other);
    p = game().getTouryouData(kPlayer);
    const TouryouData o = game().getTouryouData(other);
    EXPECT_EQ(+p.tempPrestige, 20);
    EXPECT_EQ(+o.tempPrestige, -20);
    EXPECT_EQ(+p.pursuitTarget, other);
    EXPECT_EQ(+p.pursuitTurns, 18);
    EXPECT_EQ(+o.courtEnemy, 1);

    // Imprisonment: goodwill strictly inside 10..90 falls by value190 / 5,
    // never below 10; a negative value counts as 0; every order and summons ends.
    std::vector<int> bands;
    for (int i = 1; i < game().getBushidanNum() && bands.size() < 6; ++i) {
        const BushidanData b = game().getBushidanDataByIndex(i);
        if (b.bushidanNo > 0 && b.status == 1 && !b.latent) bands.push_back(b.bushidanNo);
    }
    ASSERT_EQ(bands.size(), 6u);
    // With 25 / 5 = 5 the 11 would drop to 6 and is held at 10, while 50 and 89 become 45 and 84.
    // The 10 and the 90 lie on the edges and do not move; the last band keeps 50 because of its
    // negative value.
    const int before[6] = {10, 11, 50, 89, 90, 50};
    const int value[6] = {25, 25, 25, 25, 25, -50};
    const int want[6] = {10, 10, 45, 84, 90, 50};
    for (int k = 0; k < 6; ++k) {
        BushidanData b = game().getBushidanData(bands[k]);
        b.goodwill[kPlayer - 1] = static_cast<std::int16_t>(before[k]);
        b.value190 = static_cast<std::int16_t>(value[k]);
        game().setBushidanData(bands[k], b);
    }
    game().setTouryouSummons(other);
    setPrestige(kPlayer, 50, 0);
    game().setImprisonment(kPlayer);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(+game().getBushidanData(bands[k]).goodwill[kPlayer - 1], want[k]) << k;
    EXPECT_EQ(+gameState.emperorImprisoned, 1);
    EXPECT_EQ(gameState.emperorJailer, kPlayer);
    EXPECT_EQ(+game().getTouryouData(kPlayer).basePrestige, 30);
    EXPECT_FALSE(game().chkTouryouPursuitOrder(kPlayer));
    EXPECT_FALSE(game().chkTouryouSummons(other));
}

TEST_F(Court, TheFiefQuotaFollowsTheDominantCount)
{
    // int(dominant * 0.3f): 10 allows 3 fiefs, 9 allows 2, 3 none.
    struct Case {
        int dominant, fiefs, fiefButton;
    };
    // 10 and 9 are tried one fief below the quota and at it. 3 and 4 lie on either side of the
    // first fief: int(0.9) is 0, int(1.2) is 1.
    const Case cases[] = {
        {10, 2, BTN_NORMAL},  {10, 3, BTN_INACTIVE}, {9, 1, BTN_NORMAL},
        {9, 2, BTN_INACTIVE}, {3, 0, BTN_INACTIVE},  {4, 0, BTN_NORMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dominant " << c.dominant << ", fiefs " << c.fiefs);
        dominate(c.dominant);
        holdFiefs(c.fiefs);
        EXPECT_EQ(menuStates()[0], c.fiefButton);
    }
}

TEST_F(Court, FiefOfTenDominantProvincesWithTwoFiefs)
{
    // 10 + 45 / 10 - 2 * 2 + 20 = 30: success below 30, else a great failure;
    // 55 prestige makes it 31, a borderline miss.
    dominate(10);
    holdFiefs(2);
    struct Case {
        int prestige, miss;
    };
    for (const Case c : {Case{45, 4}, Case{55, 3}}) {
        SCOPED_TRACE(c.prestige);
        setPrestige(kPlayer, c.prestige, 0);
        const int value = c.prestige == 45 ? 30 : 31;
        bool below = false, above = false;
        // The search stops once both sides of the value have been seen, and the check after the
        // loop fails if 200 seeds show only one, so neither branch goes untested unnoticed.
        for (std::uint32_t seed = 1; seed <= 200 && !(below && above); ++seed) {
            plat::randSeed(seed);
            int d = 0;
            const int r = judged(GStrategyCourt::kFief, 0, d);
            EXPECT_EQ(r, d < value ? 1 : c.miss) << "draw " << d;
            (d < value ? below : above) = true;
        }
        EXPECT_TRUE(below && above);
    }
}
