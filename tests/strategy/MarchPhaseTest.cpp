// The march command played on the map of scenario 1 as 源冬継 (house 2),
// armies added by hand: the march move's wear, the destinations offered, the
// court's request and its draw, the pick, the questions and the move, the
// cancel and the disband, a province target reached, meeting an enemy army
// through the arrangement to the battle, and the capital taken.
#include "strategy/TurnFixture.h"

#include <vector>

#include "data/DataText.h"
#include "platform/SjLiteral.h"
#include "strategy/GTalk.h"

using namespace turntest;

namespace {

// Provinces of scenario 1 as the player finds them.
constexpr int kCapital = 1; // 山城, held by 平
constexpr int kOmi = 2;     // a neighbour of 山城 nobody dominates
constexpr int kSuruga = 12; // 駿河, 平's; 伊豆's first neighbour
constexpr int kIzu = 13;    // 伊豆, the player's
constexpr int kSagami = 15; // 相模, 平's
constexpr int kAwa = 17;    // 安房, the player's, two hops from 伊豆
constexpr int kIzuSea = 74; // the sea off 伊豆
constexpr int kHeike = 1;
constexpr int kEnemy = 3;
constexpr int kAlly = 15;

std::vector<int> numbers(const std::vector<CountryData>& list)
{
    std::vector<int> v;
    for (const CountryData& c : list) v.push_back(c.countryNo);
    return v;
}

} // namespace

TEST(MarchMove, MoraleAndGoodwillWearDownToTen)
{
    auto c = zeroed<CorpsData>();
    const int unitMorale[] = {30, 13, 12, 1, 0, -5};
    for (int u = 0; u < 6; ++u) {
        c.unit[u].commander = 1;
        c.unit[u].unitMorale = unitMorale[u];
    }
    c.unit[6].unitMorale = 30; // a broken unit keeps its morale
    const int bandMorale[] = {14, 13, 0, -4};
    for (int k = 0; k < 4; ++k) {
        c.unit[0].bandSlot[k].bushidanNo = k + 1;
        c.unit[0].bandSlot[k].morale = bandMorale[k];
    }
    c.unit[0].bandSlot[4] = {};
    c.unit[0].bandSlot[4].bushidanNo = 5;
    c.unit[0].bandSlot[4].morale = 50;
    c.unit[0].bandSlot[4].bandState = 4; // out of the march
    c.unit[0].bandSlot[5].morale = 50;   // an empty slot
    c.commanderSlot.bushidanNo = 9;
    c.commanderSlot.morale = 12;
    c.commanderSlot.turnMorale = 40;
    for (CallUpData& e : c.callUp) {
        e.bushidanNo = 1;
        e.goodwill = 50;
    }
    c.callUp[1].goodwill = 11;
    c.callUp[2].bushidanNo = 0;

    GStrategyMarch::procMarchMove(c);
    std::vector<int> units;
    for (const UnitData& u : c.unit) units.push_back(u.unitMorale);
    EXPECT_EQ(units, (std::vector<int>{27, 10, 10, 10, 0, -5, 30}));
    std::vector<int> bands;
    for (int k = 0; k < 6; ++k) bands.push_back(c.unit[0].bandSlot[k].morale);
    EXPECT_EQ(bands, (std::vector<int>{11, 10, 10, 10, 50, 50}));
    EXPECT_EQ(c.commanderSlot.morale, 10);
    EXPECT_EQ(c.commanderSlot.turnMorale, 10);
    EXPECT_EQ(c.unit[0].bandSlot[0].turnMorale, 0) << "only the commander slot's turn morale follows";
    EXPECT_EQ(c.callUp[0].goodwill, 47);
    EXPECT_EQ(c.callUp[1].goodwill, 10);
    EXPECT_EQ(c.callUp[2].goodwill, 50);
    EXPECT_EQ(c.callUp[kCorpsCallUpNum - 1].goodwill, 47);
    EXPECT_EQ(c.moved, 1);
}

class MarchPhase : public PlayersTurn {
protected:
    void SetUp() override
    {
        PlayersTurn::SetUp();
        if (IsSkipped()) return;
        game().clearCorpsList();
        GMessageBox::close();
    }

    GStrategyMarch& march() { return *main().strategyMarch; }

    // An army of the player's band 2 in the province, the first in the table.
    CorpsData playersArmy(int countryNo) { return arranged(makeArmy(kPlayer, countryNo, {2})); }

    int tempPrestige() { return game().getTouryouData(kPlayer).tempPrestige; }
    std::string name(int no) { return fieldString(game().getCountryData(no).name); }

    // F2, then the army in the province picked.
    void pick(int countryNo)
    {
        press(plat::VK_F1 + 1);
        ASSERT_EQ(gameState.phaseNo, 1);
        ASSERT_EQ(march().marchState, 0);
        clickProvince(countryNo);
        ASSERT_EQ(march().marchState, 1);
    }
    // ... a destination, yes.
    void marchTo(int origin, int dest)
    {
        pick(origin);
        clickProvince(dest);
        ASSERT_EQ(march().marchState, 2);
        enter();
    }

    // The destinations of the first army in origin, and the contact flag.
    std::vector<int> offered(int origin)
    {
        march().marchCorpsNo = 1;
        march().originCountryNo = origin;
        march().makeDestList();
        return numbers(march().destList);
    }
};

TEST_F(MarchPhase, TheDestinationsOffered)
{
    const int n = 2; // the number of the second army added
    struct Case {
        const char* name;
        std::function<void(CorpsData& a, CorpsData& b)> setup;
        int bAt; // where army b stands; 0 none added
        std::vector<int> dests;
        bool contact;
    };
    const std::vector<Case> cases = {
        {"nobody about: every neighbour, then the origin",
         [](CorpsData&, CorpsData&) {},
         0,
         {kSuruga, kSagami, kIzuSea, kIzu},
         false},
        {"an enemy army aiming at nobody is no contact",
         [](CorpsData&, CorpsData&) {},
         kSagami,
         {kSuruga, kSagami, kIzuSea, kIzu},
         false},
        {"the player's own army keeps its province out",
         [](CorpsData&, CorpsData& b) { b.ownerTouryou = kPlayer; },
         kSagami,
         {kSuruga, kIzuSea, kIzu},
         false},
        {"an ally's army keeps its province out",
         [](CorpsData&, CorpsData& b) { b.ownerTouryou = kAlly; },
         kSuruga,
         {kSagami, kIzuSea, kIzu},
         false},
        {"a target province held by b's house",
         [](CorpsData& a, CorpsData& b) {
             a.targetType = kTargetCountry;
             a.targetCountryNo = kSagami;
             b.ownerTouryou = kHeike;
         },
         kSuruga,
         {kSuruga},
         true},
        {"the capital as target: its holder",
         [](CorpsData& a, CorpsData& b) {
             a.targetType = kTargetCountry;
             a.targetCountryNo = kCapital;
             b.ownerTouryou = kHeike;
         },
         kSagami,
         {kSagami},
         true},
        {"b is the army aimed at",
         [n](CorpsData& a, CorpsData&) {
             a.targetType = kTargetCorps;
             a.targetCorpsNo = n;
         },
         kSuruga,
         {kSuruga},
         true},
        {"b's house owns the army aimed at",
         [](CorpsData& a, CorpsData&) {
             a.targetType = kTargetCorps;
             a.targetCorpsNo = 3; // an army of kEnemy far away
         },
         kSagami,
         {kSagami},
         true},
        {"an army aimed at outside the table is no army",
         [](CorpsData& a, CorpsData&) {
             a.targetType = kTargetCorps;
             a.targetCorpsNo = 99;
         },
         kSagami,
         {kSuruga, kSagami, kIzuSea, kIzu},
         false},
        {"b aims at a province of a's house",
         [](CorpsData&, CorpsData& b) {
             b.targetType = kTargetCountryShortest;
             b.targetCountryNo = kAwa;
         },
         kSuruga,
         {kSuruga},
         true},
        {"b aims at a",
         [](CorpsData&, CorpsData& b) {
             b.targetType = kTargetCorpsBySea;
             b.targetCorpsNo = 1;
         },
         kSagami,
         {kSagami},
         true},
        {"b aims at another army of the player",
         [](CorpsData&, CorpsData& b) {
             b.targetType = kTargetCorpsShortest;
             b.targetCorpsNo = 4;
         },
         kSagami,
         {kSagami},
         true},
        {"a going after no army looks no further at b",
         [](CorpsData& a, CorpsData& b) {
             a.targetType = kTargetCorps;
             a.targetCorpsNo = 0;
             b.targetType = kTargetCorps;
             b.targetCorpsNo = 1;
         },
         kSagami,
         {kSuruga, kSagami, kIzuSea, kIzu},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game().clearCorpsList();
        CorpsData a = playersArmy(kIzu);
        CorpsData b = makeArmy(kEnemy, c.bAt, {20});
        c.setup(a, b);
        game().addCorps(a);
        if (c.bAt > 0) game().addCorps(b);
        game().addCorps(makeArmy(kEnemy, kCapital, {21}));  // 3
        game().addCorps(makeArmy(kPlayer, kCapital, {22})); // 4
        EXPECT_EQ(offered(kIzu), c.dests);
        EXPECT_EQ(march().contactFlag, c.contact ? 1 : 0);
    }
}

TEST_F(MarchPhase, TheCapitalHolderIsTheForcedOneAboveZero)
{
    CorpsData a = playersArmy(kIzu);
    a.targetType = kTargetCountry;
    a.targetCountryNo = kCapital;
    game().addCorps(a);
    game().addCorps(makeArmy(kEnemy, kSagami, {20}));
    EXPECT_EQ(offered(kIzu), (std::vector<int>{kSuruga, kSagami, kIzuSea, kIzu}));
    game().eventControlMode = 1;
    game().evControlYamashiroHold = kEnemy;
    EXPECT_EQ(offered(kIzu), (std::vector<int>{kSagami}));
    game().evControlYamashiroHold = 0;
    EXPECT_EQ(offered(kIzu), (std::vector<int>{kSuruga, kSagami, kIzuSea, kIzu}));
    game().eventControlMode = 0;
}

TEST_F(MarchPhase, TheCourtRequestDraw)
{
    // 平 dominates 相模; its prestige against the player's threshold.
    const auto setPrestige = [this](int house, int base, bool courtEnemy) {
        setHouse(house, [=](TouryouData& t) {
            t.basePrestige = base;
            t.tempPrestige = 0;
            t.courtEnemy = courtEnemy ? 1 : 0;
        });
    };
    gameState.yamashiroHoldTouryou = kPlayer;
    struct Case {
        const char* name;
        int pd, pp;
        bool dEnemy, pEnemy;
    };
    const std::vector<Case> cases = {
        {"pP 90", 70, 90, false, false},
        {"pP 90, 平 an enemy of the court", 70, 90, true, false},
        {"pP 90, the player an enemy", 50, 90, false, true},
        {"pP 1 draws", 1, 1, false, false},
        {"pP 1 draws", 2, 1, false, false},
    };
    for (std::uint32_t seed : {1u, 7u, 12345u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            setPrestige(kHeike, c.pd, c.dEnemy);
            setPrestige(kPlayer, c.pp, c.pEnemy);
            plat::randSeed(seed);
            const unsigned r = static_cast<unsigned>(plat::randNext());
            const std::uint32_t afterOneDraw = plat::randState();
            const int span = c.pp - c.pp / 3;
            const int threshold = c.pp / 3 + static_cast<int>(r % unsigned(span)) - (c.pEnemy ? 20 : 0);
            const bool expected = c.pd - (c.dEnemy ? 20 : 0) > threshold;
            plat::randSeed(seed);
            EXPECT_EQ(march().chkCourtRequest(kSagami), expected) << seed;
            EXPECT_EQ(plat::randState(), afterOneDraw) << "one draw";
        }
    }
    // pP 90: the threshold runs over 30..89.
    setPrestige(kPlayer, 90, false);
    setPrestige(kHeike, 30, false);
    plat::randSeed(1);
    EXPECT_FALSE(march().chkCourtRequest(kSagami));
    setPrestige(kHeike, 90, false);
    plat::randSeed(1);
    EXPECT_TRUE(march().chkCourtRequest(kSagami));

    // No request, and no draw.
    setPrestige(kHeike, 100, false);
    const std::vector<std::pair<const char*, std::function<void()>>> none = {
        {"holder not the player", [] { gameState.yamashiroHoldTouryou = kHeike; }},
        {"the emperor jailed", [] { gameState.emperorImprisoned = 1; }},
        {"nobody dominates the province", [] {}},
    };
    for (std::size_t i = 0; i < none.size(); ++i) {
        SCOPED_TRACE(none[i].first);
        gameState.yamashiroHoldTouryou = kPlayer;
        gameState.emperorImprisoned = 0;
        none[i].second();
        plat::randSeed(5);
        const std::uint32_t before = plat::randState();
        EXPECT_FALSE(march().chkCourtRequest(i == 2 ? kOmi : kSagami));
        EXPECT_EQ(plat::randState(), before);
    }
}
