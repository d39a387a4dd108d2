// The battle set-up: effective strength with the naval correction, starting
// morale, the first placement and the draws of stage 0; the player's
// arrangement by real clicks at two window sizes; the opening stages and the
// display queue; the battle screen.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/CountryData.h"
#include "gfx/GGraphics.h"
#include "harness/Golden.h"
#include "platform/SjLiteral.h"
#include "strategy/TurnFixture.h"
#include "support/RandomSteps.h"

using namespace turntest;

namespace {

constexpr int kOther = 3, kThird = 4; // two computer houses of scenario 1

using testenv::drawsSince;

class BattleSetUp : public PlayersTurn {
protected:
    BattleSetUp() { quietWorld = true; }
    void SetUp() override
    {
        PlayersTurn::SetUp();
        if (IsSkipped()) return;
        game().clearCorpsList();
        GMessageBox::close();
        // Bands of the scenario taken as the armies' members, their abilities set by the tests.
        for (int i = 0; i < game().getBushidanNum() && int(pool.size()) < 40; ++i) {
            const BushidanData b = game().getBushidanDataByIndex(i);
            if (b.bushidanNo > 0) pool.push_back(b.bushidanNo);
        }
        ASSERT_GE(pool.size(), 40u);
        field = game().getTouryouData(kOther).homeCountry;
        setBackground(field, 1);
    }

    GStrategyBattleMain& battle() { return *main().strategyBattle; }

    void setAbilities(int no, int leadership, int strategy)
    {
        BushidanData b = game().getBushidanData(no);
        b.leadership = static_cast<std::int16_t>(leadership);
        b.strategy = static_cast<std::int16_t>(strategy);
        game().setBushidanData(no, b);
    }
    void setBackground(int countryNo, int backNo)
    {
        CountryData c = game().getCountryData(countryNo);
        c.btlBackNo = static_cast<std::int16_t>(backNo);
        game().setCountryData(countryNo, c);
    }

    // An army of `units` units of `perUnit` bands each, 1000 troops a band;
    // its bands are taken from the pool from `first` on. The unit's first
    // band leads it, band `first` leads the army.
    CorpsData army(int owner, int units, int perUnit, int first)
    {
        auto c = zeroed<CorpsData>();
        c.ownerTouryou = owner;
        c.countryNo = field;
        int k = first;
        for (int u = 0; u < units; ++u)
            for (int j = 0; j < perUnit; ++j) {
                UnitBushidanData& s = c.unit[u].bandSlot[j];
                s.bushidanNo = pool[k++];
                s.orgTroops = 1000;
                s.baseMorale = 70;
                if (j == 0) c.unit[u].commander = s.bushidanNo;
            }
        c.commander = pool[first];
        return c;
    }

    // The two armies into the battle, set up and stage 0 run through the root.
    void fight(const CorpsData& a, const CorpsData& b, int countryNo = 0)
    {
        gameState.btlCorps = zeroed<BtlCorpsData>();
        gameState.btlCorps.corps[0] = a;
        gameState.btlCorps.corps[1] = b;
        gameState.btlCorps.armyNo[0] = 1;
        gameState.btlCorps.armyNo[1] = 2;
        game().setBtlCountryNo(countryNo ? countryNo : field);
        game().setBtlStage(0);
        game().initBtl();
        game().calcBtl(false);
    }

    // Every band of the pool supports nobody at sea but `n` of owner's.
    void navalBands(int owner, int n)
    {
        for (int i = 0; i < game().getBushidanNum(); ++i) {
            BushidanData b = game().getBushidanDataByIndex(i);
            b.navy = 0;
            game().setBushidanDataByIndex(i, b);
        }
        for (int k = 0; k < n; ++k) {
            BushidanData b = game().getBushidanData(pool[30 + k]);
            b.navy = 1;
            b.status = 1;
            b.supportTouryou = static_cast<std::int16_t>(owner);
            game().setBushidanData(pool[30 + k], b);
        }
        ASSERT_EQ(game().getTouryouBushidanNum(owner), n);
    }

    const UnitBushidanData& slot(int a, int u, int j) const { return gameState.btlCorps.corps[a].unit[u].bandSlot[j]; }

    std::vector<int> pool;
    int field = 0;
};

TEST_F(BattleSetUp, EffectiveStrengthAndTheNavalCorrection)
{
    const int heike = game().getHeikeTouryouNo();
    ASSERT_GT(heike, 0);
    ASSERT_NE(heike, kOther);
    const int sea = game().getTouryouData(kThird).homeCountry;
    setBackground(sea, 4);
    struct Case {
        const char* what;
        int chief, band, leader; // 統率 of the commander-in-chief, the band, its unit's commander
        bool atSea, heikeOwner;
        int naval, bands; // the owner's naval bands; the army's bands
        int eff;          // of every band
    };
    const std::vector<Case> cases = {
        {"(2/2 + 2 + 2) x 1000 / 10", 2, 2, 2, false, false, 0, 1, 500},
        {"the chief's half rounds down", 3, 2, 2, false, false, 0, 1, 500},
        {"never above the troops", 5, 5, 5, false, false, 0, 1, 1000},
        {"at sea, 2 naval bands for 5 bands", 2, 2, 2, true, false, 2, 5, 400},
        {"at sea without a naval band", 2, 2, 2, true, false, 0, 1, 0},
        {"平 needs no boats", 2, 2, 2, true, true, 0, 1, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int owner = c.heikeOwner ? heike : kOther;
        navalBands(owner, c.naval);
        // One unit of c.bands bands; the chief commands from outside the unit.
        CorpsData a = army(owner, 1, c.bands, 0);
        a.commander = pool[20];
        setAbilities(pool[20], c.chief, 0);
        setAbilities(pool[0], c.leader, 0);
        for (int j = 1; j < c.bands; ++j) setAbilities(pool[j], c.band, 0);
        if (c.bands == 1) {
            // The unit's commander is its only band: band and leader alike.
            ASSERT_EQ(c.band, c.leader);
        }
        fight(a, army(kThird, 1, 1, 25), c.atSea ? sea : field);
        const CorpsData& r = gameState.btlCorps.corps[0];
        EXPECT_EQ(+r.bandNum, c.bands);
        for (int j = 0; j < c.bands; ++j) {
            EXPECT_EQ(+slot(0, 0, j).effTroops, c.eff) << "band " << j;
            EXPECT_EQ(+slot(0, 0, j).troops, 1000);
            EXPECT_EQ(+slot(0, 0, j).turnTroops, 1000);
        }
        EXPECT_EQ(+r.effTotal, c.eff * c.bands);
        EXPECT_EQ(+r.unit[0].troopTotal, 1000 * c.bands);
        EXPECT_EQ(battle().navalBtl, c.atSea ? 1 : 0);
    }
}

TEST_F(BattleSetUp, StartingMoraleFromTheCallUpTable)
{
    setAbilities(pool[0], 3, 0); // the unit's commander, and the band
    setAbilities(pool[20], 2, 0);
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> entries; // (pool index, goodwill)
        int kept;                                 // the slot's morale before
        int morale;
    };
    const std::vector<Case> cases = {
        {"goodwill 40 + 2 + 3", {{0, 40}}, 0, 45},
        {"the last matching entry decides", {{0, 40}, {5, 90}, {0, 10}}, 0, 15},
        {"no entry of the band: kept", {{5, 40}}, 77, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CorpsData a = army(kOther, 1, 1, 0);
        a.commander = pool[20];
        a.unit[0].bandSlot[0].baseMorale = c.kept;
        for (std::size_t k = 0; k < c.entries.size(); ++k) {
            a.callUp[k * 100].bushidanNo = static_cast<std::int16_t>(pool[c.entries[k].first]);
            a.callUp[k * 100].goodwill = static_cast<std::int16_t>(c.entries[k].second);
        }
        fight(a, army(kThird, 1, 1, 25));
        const UnitBushidanData& s = slot(0, 0, 0);
        EXPECT_EQ(+s.baseMorale, c.morale);
        EXPECT_EQ(+s.morale, c.morale);
        EXPECT_EQ(+s.turnMorale, c.morale);
        EXPECT_EQ(+gameState.btlCorps.corps[0].avgMorale, c.morale);
    }

    // The army's average rounds down; an army without a band has 0.
    CorpsData a = army(kOther, 2, 1, 0);
    a.unit[0].bandSlot[0].baseMorale = 45;
    a.unit[1].bandSlot[0].baseMorale = 46;
    CorpsData empty = army(kThird, 1, 1, 25);
    empty.unit[0].bandSlot[0].orgTroops = 0;
    empty.avgMorale = 33;
    fight(a, empty);
    EXPECT_EQ(+gameState.btlCorps.corps[0].avgMorale, 45);
    EXPECT_EQ(+gameState.btlCorps.corps[1].avgMorale, 0);
    EXPECT_EQ(+gameState.btlCorps.corps[1].effTotal, 0);
}

TEST_F(BattleSetUp, PlacementAndTheDrawsOfTheStart)
{
    for (int k = 0; k < 40; ++k) setAbilities(pool[k], 2, 1);
    const int sea = game().getTouryouData(kThird).homeCountry;
    setBackground(sea, 4);
    struct Case {
        const char* what;
        int owner0, units0, units1;
        int seventhStrategy; // of both armies' unit 7
        int draws;
        bool flank0, flank1; // who may move its seventh unit
        bool atSea = false;
    };
    const std::vector<Case> cases = {
        {"no player: both computers roll", kOther, 7, 7, 3, 7 + 7 + 2, true, true},
        {"no player, 機略 2: no roll", kOther, 7, 7, 2, 7 + 7, false, false},
        {"no player, 7 and 3 units", kOther, 7, 3, 3, 7 + 3 + 1, true, false},
        {"the player first: only the computer rolls", kPlayer, 7, 7, 3, 7 + 7 + 1, false, true},
        {"at sea the computer still sends its seventh unit", kOther, 7, 7, 3, 7 + 7 + 2, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CorpsData a = army(c.owner0, c.units0, 1, 0);
        CorpsData b = army(kThird, c.units1, 1, 10);
        // Left over from an earlier battle: the side unit had flanked.
        a.unit[1].position = b.unit[1].position = 1;
        a.unit[1].flanked = b.unit[1].flanked = 1;
        setAbilities(pool[6], 2, c.seventhStrategy);
        setAbilities(pool[16], 2, c.seventhStrategy);
        plat::randSeed(99);
        fight(a, b, c.atSea ? sea : field);
        EXPECT_EQ(battle().navalBtl, c.atSea ? 1 : 0);
        EXPECT_EQ(drawsSince(99), c.draws);
        EXPECT_EQ(battle().btlStage,
                  c.owner0 == kPlayer ? GStrategyBattleMain::kArrange : GStrategyBattleMain::kFirstTurn);
        for (int s = 0; s < 2; ++s) {
            SCOPED_TRACE(s);
            const int* slots = battle().arrangeSlot[s];
            const bool flank = s == 0 ? c.flank0 : c.flank1;
            const int units = s == 0 ? c.units0 : c.units1;
            if (units == 3) {
                EXPECT_EQ(std::vector<int>(slots, slots + 9), (std::vector<int>{0, 0, 3, 1, 2, 0, 0, 0, 0}));
                continue;
            }
            EXPECT_EQ(+gameState.btlCorps.corps[s].unit[1].position, 0);
            EXPECT_EQ(+gameState.btlCorps.corps[s].unit[1].flanked, 0) << "a new battle, no flank made yet";
            // Unit 1 in the middle, the others alternating outwards.
            EXPECT_EQ(std::vector<int>(slots + 1, slots + 7), (std::vector<int>{5, 3, 1, 2, 4, 6}));
            const UnitData& seventh = gameState.btlCorps.corps[s].unit[6];
            if (!flank) {
                EXPECT_EQ(slots[0], 7);
                EXPECT_EQ(slots[7] + slots[8], 0);
                EXPECT_EQ(+seventh.position, 0);
                continue;
            }
            EXPECT_EQ(slots[0], 0);
            EXPECT_EQ(slots[7] + slots[8], 7);
            EXPECT_EQ(+seventh.position, slots[7] == 7 ? 1 : 2);
        }
        // Each figure waits less than 20 x 機略 frames before it moves.
        for (int s = 0; s < 9; ++s) {
            const int u = battle().arrangeSlot[0][s];
            if (u <= 0) continue;
            const int limit = 20 * (u == 7 ? c.seventhStrategy : 1);
            EXPECT_LE(battle().startDelay[0][s], 0);
            EXPECT_GT(battle().startDelay[0][s], -limit);
        }
    }
}

TEST_F(BattleSetUp, AComputerBattleLoadsNoPictureAndFightsAtOnce)
{
    fight(army(kOther, 1, 1, 0), army(kThird, 1, 1, 10));
    EXPECT_EQ(+battle().noPlayerBtl, 1);
    EXPECT_FALSE(battle().battlePicturesLoaded());
    EXPECT_EQ(game().getBtlStage(), GStrategyBattleMain::kFirstTurn) << "after one call";
    fight(army(kPlayer, 1, 1, 0), army(kThird, 1, 1, 10));
    EXPECT_EQ(+battle().noPlayerBtl, 0);
    EXPECT_TRUE(battle().battlePicturesLoaded());
    EXPECT_EQ(game().getBtlStage(), GStrategyBattleMain::kArrange);
    // The next battle without the player releases them.
    fight(army(kOther, 1, 1, 0), army(kThird, 1, 1, 10));
    EXPECT_FALSE(battle().battlePicturesLoaded());
}

TEST_F(BattleSetUp, TheCourtRemembersFuyutsuguAttackingFujiwara)
{
    const int fuyutsugu = game().getFuyutsuguTouryouNo(), fujiwara = game().getFujiwaraTouryouNo();
    ASSERT_GT(fuyutsugu, 0);
    ASSERT_GT(fujiwara, 0);
    struct Case {
        const char* what;
        int owner0, owner1;
        int attacker; // army index
        int set;
    };
    const std::vector<Case> cases = {
        {"冬継 attacks 藤原", fuyutsugu, fujiwara, 0, 1},
        {"藤原 attacks 冬継 second", fujiwara, fuyutsugu, 1, 1},
        {"冬継 defends", fuyutsugu, fujiwara, 1, 0},
        {"冬継 attacks another", fuyutsugu, kThird, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gameState.fuyutsuguAttackedFujiwara = 0;
        CorpsData a = army(c.owner0, 1, 1, 0), b = army(c.owner1, 1, 1, 10);
        (c.attacker == 0 ? a : b).attacker = 1;
        fight(a, b);
        EXPECT_EQ(+gameState.fuyutsuguAttackedFujiwara, c.set);
    }
}

TEST_F(BattleSetUp, TwoRunsFromOneSeedAreAlike)
{
    for (int k = 0; k < 40; ++k) setAbilities(pool[k], 1 + k % 4, k % 5);
    std::vector<std::uint8_t> first;
    std::uint32_t state = 0;
    for (int run = 0; run < 2; ++run) {
        plat::randSeed(7);
        fight(army(kOther, 7, 2, 0), army(kThird, 7, 2, 14));
        std::vector<std::uint8_t> bytes(sizeof(BtlCorpsData));
        std::memcpy(bytes.data(), &gameState.btlCorps, bytes.size());
        if (run == 0) {
            first = bytes;
            state = plat::randState();
        } else {
            EXPECT_EQ(bytes, first);
            EXPECT_EQ(plat::randState(), state);
        }
    }
}

TEST(BattleGauge, TheMoraleGaugeOfAUnit)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> bands; // (morale, bandState)
        int lit;
    };
    const std::vector<Case> cases = {
        {"no band", {}, 0},
        {"every band routed", {{80, 3}, {70, 3}}, 0},
        {"morale 1", {{1, 0}}, 1},
        {"morale 11", {{11, 0}}, 2},
        {"morale 50", {{50, 0}}, 5},
        {"morale 200", {{200, 0}}, 5},
        {"negative morale", {{-20, 0}}, 1},
        {"routed bands do not count", {{11, 0}, {100, 3}}, 2},
        {"out of the march", {{11, 0}, {100, 4}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto u = zeroed<UnitData>();
        u.commander = 1;
        for (std::size_t j = 0; j < c.bands.size(); ++j) {
            u.bandSlot[j].bushidanNo = int(j) + 1;
            u.bandSlot[j].morale = c.bands[j].first;
            u.bandSlot[j].bandState = c.bands[j].second;
        }
        EXPECT_EQ(GStrategyBattleMain::moraleGaugeSteps(u), c.lit);
    }
}

// The arrangement by real clicks, at both window sizes: the player's army
// first, on land or at sea.
class Arrangement : public BattleSetUp, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override
    {
        clientW = GetParam().first;
        clientH = GetParam().second;
        BattleSetUp::SetUp();
    }

    // The battle screen of the player's army of 3 or 7 units against house 3.
    void open(int units, bool sea)
    {
        int at = field;
        if (sea) {
            at = game().getTouryouData(kThird).homeCountry;
            setBackground(at, 4);
        }
        gameState.btlCorps = zeroed<BtlCorpsData>();
        gameState.btlCorps.corps[0] = army(kPlayer, units, 1, 0);
        gameState.btlCorps.corps[1] = army(kOther, 7, 1, 10);
        gameState.btlCorps.armyNo[0] = 1;
        gameState.btlCorps.armyNo[1] = 2;
        gameState.phaseNo = 3;
        game().setBtlCountryNo(at);
        game().setBtlStage(0);
        game().initBtl();
        h->frames();
        ASSERT_EQ(battle().btlStage, GStrategyBattleMain::kArrange);
    }
    // The centre of a slot's diamond on the screen.
    std::pair<int, int> centre(int s)
    {
        return {battle().screenX + GStrategyBattleMain::kSlotX[s - 1] + 64,
                battle().screenY + GStrategyBattleMain::kSlotY[s - 1] + 32};
    }
    std::vector<int> slots()
    {
        const int* s = main().strategyBattle->arrangeSlot[0];
        return std::vector<int>(s, s + 9);
    }
    std::vector<int> positions()
    {
        std::vector<int> v;
        for (const UnitData& u : gameState.btlCorps.corps[0].unit) v.push_back(+u.position);
        return v;
    }
};

TEST_P(Arrangement, ClicksOnTheSlots)
{
    // A point: a slot's centre, or (dx, dy) from the screen's corner.
    struct Point {
        int slot, dx = 0, dy = 0;
    };
    struct Case {
        const char* what;
        int units;
        bool sea;
        std::vector<Point> clicks;
        std::vector<int> slots, positions; // after
        int stage;
    };
    const std::vector<int> start7 = {7, 5, 3, 1, 2, 4, 6, 0, 0}, front = {0, 0, 0, 0, 0, 0, 0};
    const std::vector<Case> cases = {
        {"4 to the rear", 7, false, {{4}, {9}}, {7, 5, 3, 0, 2, 4, 6, 0, 1}, {2, 0, 0, 0, 0, 0, 0}, 2},
        {"2 to the side", 7, false, {{2}, {8}}, {7, 0, 3, 1, 2, 4, 6, 5, 0}, {0, 0, 0, 0, 1, 0, 0}, 2},
        {"the rear back to the front",
         7,
         false,
         {{4}, {9}, {9}, {1}},
         {1, 5, 3, 0, 2, 4, 6, 0, 7},
         {0, 0, 0, 0, 0, 0, 2},
         2},
        {"into an empty slot", 3, false, {{1}, {4}}, {1, 0, 3, 0, 2, 0, 0, 0, 0}, front, 2},
        {"the same slot twice", 7, false, {{4}, {4}}, start7, front, 2},
        {"outside every slot first", 7, false, {{0, 780, 20}}, start7, front, 2},
        {"outside every slot second", 7, false, {{4}, {0, 780, 20}}, start7, front, 3},
        // The decide button overlaps slot 4's rectangle: a point in the
        // diamond picks the slot, a point of the button beside it decides.
        {"the diamond under the button", 7, false, {{0, 452, 226}}, start7, front, 3},
        {"the button over the rectangle", 7, false, {{0, 404, 204}}, start7, front, 4},
        {"no side slot at sea", 7, true, {{4}, {8}}, start7, front, 3},
        {"no rear slot at sea", 7, true, {{0, 144 + 64, 72 + 32}}, start7, front, 2},
        {"at sea the front still exchanges", 7, true, {{4}, {7}}, {7, 5, 3, 6, 2, 4, 1, 0, 0}, front, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.units, c.sea);
        EXPECT_EQ(battle().screenX, (clientW - 800) / 2);
        EXPECT_EQ(battle().screenY, 128);
        for (const Point& p : c.clicks) {
            const auto [x, y] = p.slot ? centre(p.slot) : std::pair{battle().screenX + p.dx, battle().screenY + p.dy};
            h->click(x, y);
        }
        EXPECT_EQ(slots(), c.slots);
        EXPECT_EQ(positions(), c.positions);
        EXPECT_EQ(battle().btlStage, c.stage);
        gameState.phaseNo = -1;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Arrangement, ::testing::Values(std::pair{800, 528}, std::pair{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

class BattleScreen : public Arrangement {};

// A queued message of army 0's unit in slot s (1..7), drawn or not.
MessData queued(int unitPos, bool drawn, int chainNo = 0, int next = 0)
{
    auto m = zeroed<MessData>();
    m.armyIndex = 0;
    m.unitPos = static_cast<std::uint8_t>(unitPos);
    m.dispActive = drawn ? 1 : 0;
    m.chainMessNo = static_cast<std::int16_t>(chainNo);
    m.nextMessNo = static_cast<std::int16_t>(next);
    std::strcpy(m.text[0], "line");
    return m;
}

TEST_P(BattleScreen, DecideThenTheOpeningStages)
{
    // Without a message to show, one stage a frame.
    const std::vector<MessData> table = eventMessList;
    eventMessList.clear();
    open(7, false);
    const GButton& d = battle().decideButton;
    h->click(d.baseX + d.offsetX + 16, d.baseY + d.offsetY + 16);
    EXPECT_EQ(battle().btlStage, 4);
    h->frames();
    EXPECT_EQ(battle().btlStage, 5);
    h->frames();
    EXPECT_EQ(battle().btlStage, 6);

    // The scenario's messages: those of the arrangement show first, drawn 50
    // frames each, then those of the battle's start, before the first turn.
    eventMessList = table;
    gameState.phaseNo = -1;
    open(7, false);
    h->mouse(0, 0); // the button lights only for a pointer that moves onto it
    h->frames();
    h->click(d.baseX + d.offsetX + 16, d.baseY + d.offsetY + 16);
    ASSERT_EQ(battle().btlStage, 4);
    ASSERT_FALSE(battle().dispMessList.empty()) << "the arrangement's messages";
    int frames = 0;
    while (battle().btlStage == 4 && frames < 1000) {
        h->frames();
        ++frames;
    }
    EXPECT_GE(frames, 51);
    EXPECT_EQ(battle().btlStage, 5);
    EXPECT_FALSE(battle().dispMessList.empty()) << "the start's messages";
    while (battle().btlStage == 5 && frames < 1000) {
        h->frames();
        ++frames;
    }
    EXPECT_EQ(battle().btlStage, 6);
}

TEST_P(BattleScreen, TheDisplayQueueAgesDrawnEntriesOnly)
{
    open(7, false);
    GStrategyBattleMain& b = battle();
    // Unit 1 stands in slot 4: its messages show there.
    struct Case {
        const char* what;
        int stage, frames; // the limit in this stage
    };
    for (const Case& c : {Case{"after the opening", 2, 150}, Case{"during the opening", 5, 50}}) {
        SCOPED_TRACE(c.what);
        b.btlStage = c.stage;
        b.dispMessList = {queued(1, true), queued(1, false)};
        for (int i = 0; i < c.frames; ++i) game().calcBtl(false);
        b.btlStage = c.stage;
        ASSERT_EQ(b.dispMessList.size(), 2u);
        EXPECT_EQ(+b.dispMessList[0].dispFrames, c.frames);
        game().calcBtl(false);
        ASSERT_EQ(b.dispMessList.size(), 1u) << "gone past its time";
        EXPECT_EQ(+b.dispMessList[0].dispFrames, 0) << "never drawn, never aged";
    }

    // A chain shows one link at a time; the link waits unaged.
    b.btlStage = 2;
    b.dispMessList = {queued(1, false, 0, 5), queued(1, false, 5, 0)};
    b.draw();
    EXPECT_EQ(+b.dispMessList[0].dispActive, 1);
    EXPECT_EQ(+b.dispMessList[1].dispActive, 0);
    for (int i = 0; i < 151; ++i) {
        game().calcBtl(false);
        b.draw();
    }
    ASSERT_EQ(b.dispMessList.size(), 1u);
    EXPECT_EQ(+b.dispMessList[0].chainMessNo, 5);
    EXPECT_EQ(+b.dispMessList[0].dispActive, 1) << "shown once the one before has gone";

    // An entry for a position no slot shows (unit 7 stands in slot 1, the
    // side slot is empty) is dropped rather than holding the queue.
    b.dispMessList = {queued(7, false), queued(8, false), queued(9, false)};
    b.dispMessList[0].unitPos = 7;
    b.arrangeSlot[0][0] = 0; // nobody shows unit 7 now
    game().calcBtl(false);
    EXPECT_TRUE(b.dispMessList.empty());
    b.btlStage = 4;
    b.dispMessList = {queued(0, false)};
    game().calcBtl(false);
    EXPECT_EQ(b.btlStage, 5) << "an unshowable entry does not hold the opening";
}

TEST_P(BattleScreen, Goldens)
{
    const std::string size = std::to_string(clientW) + "x" + std::to_string(clientH);
    // On land: unit 1 picked, the pointer over slot 2.
    open(7, false);
    h->click(centre(4).first, centre(4).second);
    h->mouse(centre(2).first, centre(2).second);
    h->frames();
    ASSERT_EQ(battle().btlStage, 3);
    testenv::expectGoldenScreen(KADREL_TEST_DATA, "battle_arrangement_land_" + size, game().graphics->backBuffer());
    // At sea, a message on the first unit.
    gameState.phaseNo = -1;
    open(7, true);
    battle().dispMessList = {queued(1, false)};
    std::strcpy(battle().dispMessList[0].text[0], "【開戦】"_sj);
    h->frames();
    testenv::expectGoldenScreen(KADREL_TEST_DATA, "battle_arrangement_sea_" + size, game().graphics->backBuffer());
}

INSTANTIATE_TEST_SUITE_P(Sizes, BattleScreen, ::testing::Values(std::pair{800, 528}, std::pair{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

} // namespace
