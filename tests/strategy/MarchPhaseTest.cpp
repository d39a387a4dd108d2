// The march command played on the map of scenario 1 as 源冬継 (house 2),
// armies added by hand: the march move's wear, the destinations offered, the
// court's request and its draw, the pick, the questions and the move, the
// cancel and the disband, a province target reached, meeting an enemy army
// through the arrangement to the battle, and the capital taken.
#include "strategy/TurnFixture.h"

#include <vector>

#include "data/DataText.h"
#include "gfx/GGraphics.h"
#include "harness/Golden.h"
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
    for (const UnitData& u : c.unit) units.push_back(+u.unitMorale);
    EXPECT_EQ(units, (std::vector<int>{27, 10, 10, 10, 0, -5, 30}));
    std::vector<int> bands;
    for (int k = 0; k < 6; ++k) bands.push_back(+c.unit[0].bandSlot[k].morale);
    EXPECT_EQ(bands, (std::vector<int>{11, 10, 10, 10, 50, 50}));
    EXPECT_EQ(+c.commanderSlot.morale, 10);
    EXPECT_EQ(+c.commanderSlot.turnMorale, 10);
    EXPECT_EQ(+c.unit[0].bandSlot[0].turnMorale, 0) << "only the commander slot's turn morale follows";
    EXPECT_EQ(+c.callUp[0].goodwill, 47);
    EXPECT_EQ(+c.callUp[1].goodwill, 10);
    EXPECT_EQ(+c.callUp[2].goodwill, 50);
    EXPECT_EQ(+c.callUp[kCorpsCallUpNum - 1].goodwill, 47);
    EXPECT_EQ(+c.moved, 1);
}

class MarchPhase : public PlayersTurn {
protected:
    // A quiet world: the player's marches are pinned on the world as the scenario starts it.
    MarchPhase() { quietWorld = true; }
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

    // Every band of the province.
    void eachBandIn(int countryNo, const std::function<void(BushidanData&)>& change)
    {
        for (const CountryBushidanSlotData& s : game().getCountryData(countryNo).bushidanSlot) {
            if (s.bushidanNo <= 0) continue;
            BushidanData b = game().getBushidanData(s.bushidanNo);
            change(b);
            game().setBushidanData(b.bushidanNo, b);
        }
    }
    // The player holds every share of the province: a move there takes nothing.
    void hold(int countryNo)
    {
        eachBandIn(countryNo, [](BushidanData& b) { b.supportTouryou = kPlayer; });
    }
    // No band of the province changes sides to the player.
    void unmoved(int countryNo)
    {
        eachBandIn(countryNo, [](BushidanData& b) { b.goodwill[kPlayer - 1] = 0; });
    }
    // Call-up troops that take any seat in the first round.
    static CorpsData strong(CorpsData c)
    {
        for (int i = 0; i < 8; ++i) c.callUp[i] = {2, 0, 30000, kIzu, 50};
        c.callUpCount = 8;
        return c;
    }

    int tempPrestige() { return game().getTouryouData(kPlayer).tempPrestige; }
    // The boxes and panels after a move, answered until the march is done.
    void throughPanels()
    {
        for (int i = 0; i < 400 && gameState.phaseNo == 1; ++i) {
            if (GMessageBox::isOpen())
                enter();
            else
                h->click(0, 0);
        }
        EXPECT_EQ(gameState.phaseNo, -1);
    }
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
        EXPECT_EQ(+march().contactFlag, c.contact ? 1 : 0);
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

TEST_F(MarchPhase, PickAskAndMove)
{
    hold(kSagami); // nothing to take there
    game().addCorps(playersArmy(kIzu));
    press(plat::VK_F1 + 1);
    ASSERT_EQ(march().marchState, 0);
    EXPECT_EQ(march().disbandButton.getState(), BTN_INACTIVE);
    const auto [x, y] = pointOver(kIzu);
    h->mouse(x, y);
    h->frames();
    EXPECT_EQ(+march().hoverCountryNo, kIzu);
    EXPECT_EQ(+march().marchCorpsNo, 1);
    h->click(x, y);
    ASSERT_EQ(march().marchState, 1);
    EXPECT_EQ(+march().originCountryNo, kIzu);
    EXPECT_NE(march().disbandButton.getState(), BTN_INACTIVE);
    EXPECT_EQ(numbers(march().destList), (std::vector<int>{kSuruga, kSagami, kIzuSea, kIzu}));
    EXPECT_EQ(GSceneBase::idleWait, 60);

    // The three questions: another province, the origin on land, the origin at sea.
    clickProvince(kSagami);
    ASSERT_EQ(march().marchState, 2);
    EXPECT_EQ(boxLine(0), name(kSagami) + "に移動します"_sj);
    EXPECT_EQ(boxLine(1), "よろしいですか？"_sj);
    esc();
    EXPECT_EQ(+march().marchState, 1);
    EXPECT_EQ(+march().destCountryNo, 0);
    clickProvince(kIzu);
    ASSERT_EQ(march().marchState, 2);
    EXPECT_EQ(boxLine(0), name(kIzu) + "の制圧を開始します。"_sj);
    esc();
    march().originCountryNo = kIzuSea; // as if the army stood at sea
    march().destList.push_back(game().getCountryData(kIzuSea));
    clickProvince(kIzuSea);
    ASSERT_EQ(march().marchState, 2);
    EXPECT_EQ(boxLine(0), name(kIzuSea) + "に留まる移動となりますが"_sj);
    esc();
    march().originCountryNo = kIzu;

    clickProvince(kSagami);
    enter();
    EXPECT_EQ(+march().marchState, 7);
    h->frames();
    EXPECT_EQ(+march().marchState, 18);
    EXPECT_EQ(+gameState.phaseNo, -1);
    const CorpsData c = game().getCorpsDataByIndex(0);
    EXPECT_EQ(+c.countryNo, kSagami);
    EXPECT_EQ(+c.moved, 1);
    EXPECT_EQ(+c.unit[0].bandSlot[0].morale, 10);
    EXPECT_EQ(+gameState.actionDone, 1);
    // The player holds every share there: no side change, no capture.
    EXPECT_EQ(game().getCaptureAttackTroops(), 0);
    EXPECT_EQ(game().getCaptureEnemyTroopsBefore(), 0);
}

TEST_F(MarchPhase, CancelledFromEitherPick)
{
    game().addCorps(playersArmy(kIzu));
    press(plat::VK_F1 + 1);
    esc();
    ASSERT_EQ(march().marchState, 8);
    EXPECT_EQ(boxLine(0), "進軍コマンドを中止します。"_sj);
    esc();
    EXPECT_EQ(+march().marchState, 0);
    esc();
    enter();
    EXPECT_EQ(+gameState.phaseNo, -1);
    EXPECT_EQ(+gameState.actionDone, 0);

    pick(kIzu);
    clickButton(march().cancelButton);
    ASSERT_EQ(march().marchState, 8);
    esc();
    EXPECT_EQ(+march().marchState, 1);
    clickButton(march().cancelButton);
    enter();
    EXPECT_EQ(+gameState.phaseNo, -1);
    EXPECT_EQ(+gameState.actionDone, 0);
    EXPECT_EQ(+game().getCorpsDataByIndex(0).countryNo, kIzu);
    EXPECT_EQ(+game().getCorpsDataByIndex(0).moved, 0);
}

// 中止 with a destination beneath it: the button acts, the province is not picked.
TEST_F(MarchPhase, TheCancelButtonOverADestinationActsAlone)
{
    auto scrollUnderCancel = [this] { return scrollUnder(march().cancelButton, march().destList); };
    // An army where one of its destinations can be scrolled under the button
    // (the map's limits keep the south and east away from the top left).
    game().addCorps(playersArmy(kIzu));
    press(plat::VK_F1 + 1); // the march's buttons are placed
    ASSERT_EQ(march().marchState, 0);
    int origin = 0;
    for (int p = 1; p < game().getCountryNum() && !origin; ++p) {
        if (game().getCountryPictData(p).countryNo != p) continue;
        game().clearCorpsList();
        game().addCorps(playersArmy(p));
        offered(p);
        if (scrollUnderCancel() > 0) origin = p;
    }
    ASSERT_GT(origin, 0) << "no destination can lie under the button";
    game().clearCorpsList();
    game().addCorps(playersArmy(origin));
    march().destList.clear();
    clickProvince(origin);
    ASSERT_EQ(march().marchState, 1);
    ASSERT_GT(scrollUnderCancel(), 0);
    h->mouse(0, 0);
    h->frames();
    clickButton(march().cancelButton);
    EXPECT_EQ(+march().marchState, 8);
    EXPECT_EQ(boxLine(0), "進軍コマンドを中止します。"_sj);
    EXPECT_EQ(+march().destCountryNo, 0);
    esc();
    EXPECT_EQ(+march().marchState, 1);
}

TEST_F(MarchPhase, DisbandedTwoHopsFromItsTarget)
{
    game().makeHopNodeList(kPlayer, kIzu);
    ASSERT_EQ(+game().getHopNodeByCountry(kAwa).hopNum, 2);
    CorpsData a = playersArmy(kIzu);
    a.raiseCountry = kIzu;
    a.raiseTargetCountry = kAwa;
    game().addCorps(a);
    const int before = tempPrestige();
    pick(kIzu);
    clickButton(march().disbandButton);
    ASSERT_EQ(march().marchState, 9);
    EXPECT_EQ(boxLine(0), "この軍を解散します。"_sj);
    esc();
    EXPECT_EQ(+march().marchState, 1);
    clickButton(march().disbandButton);
    enter();
    EXPECT_EQ(+gameState.phaseNo, -1);
    EXPECT_EQ(game().getCorpsNum(), 0);
    EXPECT_EQ(tempPrestige(), before - 6);
    EXPECT_EQ(+gameState.actionDone, 0);
}

// 相模's seat taken: 平's generals 薗田 and 岡崎 (two shares each) go into
// hiding and lose their land; the player's and the neutral band stay.
TEST_F(MarchPhase, ATargetProvinceReached)
{
    constexpr int kSonoda = 57, kOkazaki = 58;
    unmoved(kSagami);
    CorpsData a = strong(playersArmy(kIzu));
    a.targetType = kTargetCountry;
    a.targetCountryNo = kSagami;
    game().addCorps(a);
    marchTo(kIzu, kSagami);
    h->frames();
    ASSERT_EQ(march().marchState, 11);
    EXPECT_EQ(boxLine(0), "目標の"_sj + name(kSagami) + "を平定。"_sj);
    EXPECT_EQ(boxLine(1), "軍は解散されます。"_sj);
    EXPECT_EQ(game().getCaptureAttackTroops(), 240000);
    EXPECT_EQ(game().getCaptureEnemyTroopsBefore(), 4 * 360);
    EXPECT_EQ(game().getCaptureEnemyTroopsAfter(), 0);
    std::vector<int> taken, lost;
    for (const BushidanData& b : gameState.captureGeneList) taken.push_back(b.bushidanNo);
    for (const BushidanData& b : gameState.lostBushidanList) lost.push_back(b.bushidanNo);
    EXPECT_EQ(taken, (std::vector<int>{kSonoda, kOkazaki}));
    EXPECT_EQ(lost, taken) << "both stood above 80 with 平";
    EXPECT_TRUE(gameState.joinBushidanList.empty());
    EXPECT_EQ(+game().getBushidanData(kSonoda).latent, 1);
    EXPECT_EQ(+game().getBushidanData(60).latent, 0);
    EXPECT_EQ(game().getCountryDominantTouryou(kSagami), kPlayer);
    enter();
    EXPECT_EQ(game().getCorpsNum(), 0);
    EXPECT_FALSE(GMessageBox::isOpen());
    h->frames();
    EXPECT_EQ(+march().marchState, 14);
    h->click(0, 0);
    EXPECT_EQ(+march().marchState, 15);
    h->frames();
    EXPECT_EQ(boxLine(1), fieldFullName(game().getBushidanData(kSonoda)) + "が領地を失い"_sj);
    enter();
    EXPECT_EQ(boxLine(1), fieldFullName(game().getBushidanData(kOkazaki)) + "が領地を失い"_sj);
    enter();
    h->frames();
    EXPECT_EQ(+march().marchState, 18);
    EXPECT_EQ(+gameState.phaseNo, -1);
}

// An army without call-up troops against 相模's 1440: three rounds take
// nothing; the army is disbanded, at a cost when it was sent elsewhere.
TEST_F(MarchPhase, AFailedCaptureDisbandsTheArmy)
{
    struct Case {
        const char* name;
        int targetType, targetCountry, prestige;
    };
    const Case cases[] = {
        {"a province elsewhere", kTargetCountry, kSuruga, -10},
        {"a province elsewhere by the shortest way", kTargetCountryShortest, kAwa, -10},
        {"this province", kTargetCountry, kSagami, 0},
        {"this province by the shortest way", kTargetCountryShortest, kSagami, 0},
        {"an army", kTargetCorps, kSuruga, 0},
    };
    unmoved(kSagami);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game().clearCorpsList();
        CorpsData a = playersArmy(kIzu);
        a.targetType = c.targetType;
        a.targetCountryNo = c.targetCountry;
        game().addCorps(a);
        const int before = tempPrestige();
        plat::randSeed(kSeed);
        marchTo(kIzu, kSagami);
        h->frames();
        ASSERT_EQ(march().marchState, 12);
        EXPECT_EQ(boxLine(0), name(kSagami) + "の制圧に失敗しました。"_sj);
        EXPECT_EQ(boxLine(1), "軍は解散されます。"_sj);
        EXPECT_EQ(boxLine(2), "");
        EXPECT_EQ(tempPrestige() - before, c.prestige);
        EXPECT_EQ(game().getCaptureAttackTroops(), 0);
        EXPECT_EQ(game().getCaptureEnemyTroopsBefore(), 4 * 360);
        EXPECT_EQ(game().getCaptureEnemyTroopsAfter(), 4 * 360);
        EXPECT_TRUE(gameState.captureGeneList.empty());
        EXPECT_EQ(+game().getBushidanData(57).latent, 0);
        enter();
        EXPECT_EQ(game().getCorpsNum(), 0);
        throughPanels();
        gameState.actionDone = 0; // the next case in the same turn
    }
}

TEST_F(MarchPhase, MeetingAnEnemyArmyLeadsToTheBattle)
{
    game().addCorps(withTroops(playersArmy(kIzu), 10));
    game().addCorps(arranged(makeArmy(kAlly, kSagami, {20}))); // a friend first in the table
    CorpsData enemy = withTroops(arranged(makeArmy(kEnemy, kSagami, {21})), 30000);
    enemy.targetType = kTargetCorps; // it comes for the player's army and beats it
    enemy.targetCorpsNo = 1;
    game().addCorps(enemy);
    marchTo(kIzu, kSagami);
    h->frames();
    ASSERT_EQ(gameState.phaseNo, 2) << "the arrangement screen";
    EXPECT_EQ(+march().marchState, 10);
    EXPECT_EQ(+march().marchBtlCountryNo, kSagami);
    const BtlCorpsData& pair = march().btlPair;
    EXPECT_EQ(+pair.armyNo[0], 1);
    EXPECT_EQ(+pair.armyNo[1], 3);
    EXPECT_EQ(+pair.corps[0].countryNo, kIzu) << "the pair holds the army from its origin";
    EXPECT_EQ(+pair.corps[0].attacker, 1);
    EXPECT_EQ(+pair.corps[0].moved, 1);
    EXPECT_EQ(+pair.corps[1].attacker, 0);
    EXPECT_EQ(+game().getCorpsDataByIndex(0).countryNo, kSagami);
    EXPECT_EQ(main().strategyRaise->raiseState, GStrategyRaise::kOrganize);
    finishOrganisation();
    EXPECT_EQ(+gameState.phaseNo, 3) << "the battle";
    h->frames();
    EXPECT_EQ(main().strategyBattle->btlStage, GStrategyBattleMain::kArrange);
    EXPECT_EQ(+gameState.btlCorps.corps[0].attacker, 1);
    ASSERT_TRUE(startBattle());
    ASSERT_TRUE(finishBattle());
    EXPECT_EQ(+gameState.btlCorps.corps[0].failed, 1);
    EXPECT_EQ(+gameState.phaseNo, -1);
    EXPECT_EQ(+gameState.actionDone, 1);
}

TEST_F(MarchPhase, AFriendOnlyContactIsAnOrdinaryMove)
{
    hold(kSuruga);
    game().addCorps(playersArmy(kIzu));
    CorpsData b = makeArmy(kAlly, kSuruga, {20});
    b.targetType = kTargetCorps;
    b.targetCorpsNo = 1;
    game().addCorps(b);
    pick(kIzu);
    EXPECT_EQ(numbers(march().destList), (std::vector<int>{kSuruga}));
    EXPECT_EQ(+march().contactFlag, 1);
    clickProvince(kSuruga);
    enter();
    h->frames();
    EXPECT_EQ(+march().marchState, 18);
    EXPECT_EQ(+gameState.phaseNo, -1);
    EXPECT_EQ(+game().getCorpsDataByIndex(0).countryNo, kSuruga);
    EXPECT_EQ(+gameState.actionDone, 1);
}

TEST_F(MarchPhase, MarchingIntoTheCapitalTakesIt)
{
    ASSERT_EQ(game().getCapitalHolder(), kHeike);
    ASSERT_EQ(game().getTouryouRelation(kPlayer, kHeike), 0);
    game().addCorps(playersArmy(kOmi));
    setHouse(kPlayer, [](TouryouData& t) {
        t.capitalCaptureCount = 0;
        t.goalFlag[0] = 0;
        t.capitalTurns = 5;
    });
    setHouse(kHeike, [](TouryouData& t) {
        t.capitalTurns = 7;
        t.courtEnemy = 1;
    });
    game().setTouryouSummons(kEnemy);
    marchTo(kOmi, kCapital);
    h->frames();
    throughPanels(); // bands of the capital may join
    EXPECT_EQ(+march().marchState, 18);
    EXPECT_EQ(+gameState.yamashiroHoldTouryou, kPlayer);
    const TouryouData p = game().getTouryouData(kPlayer);
    EXPECT_EQ(+p.recognised, 1);
    EXPECT_EQ(+p.goalFlag[0], 1);
    EXPECT_EQ(+p.capitalCaptureCount, 1);
    EXPECT_EQ(+p.capitalTurns, 0);
    const TouryouData heike = game().getTouryouData(kHeike);
    EXPECT_EQ(+heike.capitalTurns, 0);
    EXPECT_EQ(+heike.courtEnemy, 0);
    EXPECT_EQ(+heike.recognised, 0);
    EXPECT_FALSE(game().chkTouryouSummons(kEnemy));
}

class MarchCourt : public MarchPhase {
protected:
    void SetUp() override
    {
        MarchPhase::SetUp();
        if (IsSkipped()) return;
        // The player holds the capital; 平, who holds 相模, stands high with the court.
        gameState.yamashiroHoldTouryou = kPlayer;
        setHouse(kHeike, [](TouryouData& t) { t.basePrestige = 100; });
        game().addCorps(playersArmy(kIzu));
    }
    // The march on 相模: the court's talk read through to its question.
    void askedByTheCourt()
    {
        marchTo(kIzu, kSagami);
        ASSERT_EQ(march().marchState, 3);
        for (int i = 0; i < 300 && march().marchState == 3; ++i) enter();
        ASSERT_EQ(march().marchState, 4);
        EXPECT_EQ(boxLine(0), "朧川法皇の要請を"_sj);
        EXPECT_EQ(boxLine(2), "ただし軍は解散させられます。"_sj);
        EXPECT_FALSE(game().talk->over) << "the talk is closed once over";
    }
};

TEST_F(MarchCourt, AcceptedTheArmyGoesAndTheHouseRests)
{
    askedByTheCourt();
    enter();
    EXPECT_EQ(+march().marchState, 5);
    h->frames();
    EXPECT_EQ(+gameState.phaseNo, -1);
    EXPECT_EQ(game().getCorpsNum(), 0);
    EXPECT_FALSE(game().chkTouryouActionable(kPlayer));
    EXPECT_EQ(+gameState.actionDone, 0);
}

TEST_F(MarchCourt, RefusedItCostsTenAndTheMoveGoesOn)
{
    const int before = tempPrestige();
    plat::randSeed(kSeed); // the side change's draws, whatever the turn start drew
    askedByTheCourt();
    esc();
    EXPECT_EQ(+march().marchState, 6);
    EXPECT_EQ(tempPrestige(), before - 10);
    EXPECT_EQ(boxLine(0), fieldFullName(game().getTouryouBushidanData(kPlayer)) + "は"_sj);
    EXPECT_EQ(boxLine(1), "威信が１０下がりました。"_sj);
    enter();
    EXPECT_EQ(+march().marchState, 7);
    h->frames();
    EXPECT_EQ(+game().getCorpsDataByIndex(0).countryNo, kSagami);
    EXPECT_EQ(+march().marchState, 12) << "an army without troops fails to take the seat";

    // A second request, in the next turn, plays its talk again.
    throughPanels();
    ASSERT_TRUE(runToNextTurn());
    ASSERT_TRUE(runUntil([this] { return playersTurn(); }, 400, false));
    gameState.yamashiroHoldTouryou = kPlayer;
    game().clearCorpsList();
    game().addCorps(playersArmy(kIzu));
    marchTo(kIzu, kSagami);
    ASSERT_EQ(march().marchState, 3);
    h->frames();
    EXPECT_EQ(+march().marchState, 3);
    EXPECT_FALSE(game().talk->over);
    EXPECT_GT(game().talk->currentIndex, 0);
}

TEST_F(MarchCourt, WithoutItsTalkTheCourtStillDrawsAndTheMoveGoesOn)
{
    // The request is drawn for before its talk is looked up: with no talk
    // of the court the draw is spent and the army marches on.
    ASSERT_TRUE(game().setTalkMessList({}));
    pick(kIzu);
    clickProvince(kSagami);
    ASSERT_EQ(march().marchState, 2);
    plat::randSeed(3);
    const std::uint32_t seeded = plat::randState();
    const bool requested = march().chkCourtRequest(kSagami);
    const std::uint32_t afterDraw = plat::randState();
    ASSERT_NE(afterDraw, seeded);
    ASSERT_TRUE(requested) << "the court would ask";
    plat::randSeed(3);
    enter();
    EXPECT_EQ(plat::randState(), afterDraw) << "the one draw of the request";
    EXPECT_EQ(+march().marchState, 7);
    h->frames();
    EXPECT_EQ(+game().getCorpsDataByIndex(0).countryNo, kSagami);
}

TEST_F(MarchPhase, TheCapturePanelThenTheBandsThatLostTheirLand)
{
    game().addCorps(playersArmy(kIzu));
    press(plat::VK_F1 + 1);
    // The capture panel stands 150 frames; bands of a house that dominates
    // nothing pass unannounced.
    BushidanData announced = game().getBushidanData(2);
    ASSERT_GT(game().getTouryouVassalDominantCountryNum(announced.supportTouryou), 0);
    strip(kEnemy);
    ASSERT_EQ(game().getTouryouVassalDominantCountryNum(kEnemy), 0);
    BushidanData silent = announced;
    silent.supportTouryou = kEnemy;
    gameState.lostBushidanList = {silent, announced, silent};
    march().marchState = 14;
    march().showCount = 0;
    h->frames(149);
    EXPECT_EQ(march().marchState, 14);
    h->frames();
    EXPECT_EQ(march().marchState, 15);
    h->frames();
    ASSERT_EQ(march().marchState, 16);
    EXPECT_EQ(march().showCount, 1);
    EXPECT_EQ(boxLine(0), name(announced.homeCountry) + "国の"_sj);
    EXPECT_EQ(boxLine(1), fieldFullName(announced) + "が領地を失い"_sj);
    EXPECT_EQ(boxLine(2), "無領武士となりました。"_sj);
    enter();
    EXPECT_EQ(march().marchState, 17);
    h->frames();
    EXPECT_TRUE(gameState.lostBushidanList.empty());
    EXPECT_EQ(gameState.phaseNo, -1);
}

// The capture panel as the player reads it: the troop counts in its head,
// the generals taken wrapped beneath.
TEST_F(MarchPhase, TheCapturePanelOnTheMap)
{
    game().addCorps(playersArmy(kIzu));
    press(plat::VK_F1 + 1);
    GStrategyBattleMain& b = *main().strategyBattle;
    b.captureAttackTroops = 1200;
    b.captureEnemyTroopsBefore = 800;
    b.captureEnemyTroopsAfter = 0;
    gameState.captureGeneList.clear();
    for (int no = 20; no < 28; ++no) gameState.captureGeneList.push_back(game().getBushidanData(no));
    march().marchState = 14;
    march().showCount = 0;
    h->frames();
    testenv::expectGoldenScreen(KADREL_TEST_DATA, "march_capture_panel_800x528", game().graphics->backBuffer());
}

// The destinations as the player sees them: the origin, the one pointed at
// and the others offered, with the cancel and disband buttons.
TEST_F(MarchPhase, TheDestinationsOnTheMap)
{
    game().addCorps(playersArmy(kIzu));
    pick(kIzu);
    const auto [x, y] = pointOver(kSagami);
    h->mouse(x, y);
    h->frames(2);
    ASSERT_EQ(march().hoverCountryNo, kSagami);
    testenv::expectGoldenScreen(KADREL_TEST_DATA, "march_destinations_800x528", game().graphics->backBuffer());
}

TEST_F(MarchPhase, AnArmyInAProvinceWithoutARecordIsPassedOver)
{
    game().addCorps(makeArmy(kPlayer, 999, {2})); // a saved army standing nowhere
    game().addCorps(playersArmy(kIzu));
    pick(kIzu); // state 0's marks drew over both armies
    EXPECT_EQ(march().marchCorpsNo, 2);
    EXPECT_EQ(numbers(march().destList), (std::vector<int>{kSuruga, kSagami, kIzuSea, kIzu}));
    march().marchCorpsNo = 1;
    march().originCountryNo = 999;
    march().makeDestList();
    EXPECT_TRUE(march().destList.empty());
}
