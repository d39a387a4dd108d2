// Mobilisation: who answers a house head's call-up in a province and with how
// many troops, the prediction and the ideal call-up of the computer houses,
// and the release after a command. Small tables on a bare root; the raise
// object hangs on a main scene of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GDebugLog.h"
#include "app/WinMain.h"
#include "data/AccessorFixture.h"
#include "data/DataLog.h"
#include "data/WorldFixture.h"
#include "military/GStrategyRaise.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"
#include "platform/TempDir.h"
#include "strategy/GStrategyMain.h"
#include "support/RandomSteps.h"

namespace {

constexpr int kCaller = 1;
constexpr int kVassal = 2; // the caller's vassal
constexpr int kAlly = 3;   // allied with the caller
constexpr int kOther = 4;  // holds the target province 8
constexpr int kHolder = 5; // holds the capital
constexpr int kP = 5;      // the province called up; 6 and 7 follow it in a chain
constexpr int kTarget = 8;
constexpr int kCapital = 9;
constexpr std::uint32_t kSeed = 20260105;

using testenv::stateAfter;

void changeHouse(int no, const std::function<void(TouryouData&)>& change)
{
    TouryouData t = pGame->getTouryouData(no);
    change(t);
    pGame->setTouryouData(no, t);
}

class Mobilisation : public RootWorld {
protected:
    Mobilisation()
    {
        main = std::make_unique<GStrategyMain>(game.get());
        main->strategyRaise = new GStrategyRaise(game.get());
        game->strategyMain = main.get();
        gameState.playerBossNo = kCaller;
        gameState.yamashiroHoldTouryou = kHolder;
        clearDataLogLines();
        resetHouses();
        setCountries({makeCountry(kP, 10, {}, {6}), makeCountry(6, 10, {}, {kP, 7}), makeCountry(7, 10, {}, {6}),
                      makeCountry(kTarget, 5, {{80, 5}}), makeCountry(kCapital, 10)});
        countries->setYamashiroCountryNo(kCapital);
        setWorldBands({});
    }
    ~Mobilisation() override { game->strategyMain = nullptr; }

    GStrategyRaise& raise() { return *main->strategyRaise; }

    // Houses 1..5: the caller with prestige 40, his vassal and his ally.
    void resetHouses()
    {
        std::vector<TouryouData> list;
        for (int no = 1; no <= 5; ++no) list.push_back(house(no));
        list[0].basePrestige = 40;
        setHouses(list);
        game->setTouryouVassal(kCaller, kVassal);
        game->setTouryouAlly(kCaller, kAlly);
    }

    // The given bands, and the band of house 4 that holds the target province.
    void setWorldBands(std::vector<BushidanData> list)
    {
        list.push_back(callBand(80, kOther, 5, 0));
        setBands(std::move(list));
    }

    // A band that may be called up: its support, shares of its own, and its
    // goodwill toward the caller.
    static BushidanData callBand(int no, int support, int initShare, int goodwillToCaller)
    {
        BushidanData b = band(no, "家", "名", support, kP);
        b.initShare = static_cast<std::int16_t>(initShare);
        b.goodwill[kCaller - 1] = static_cast<std::int16_t>(goodwillToCaller);
        return b;
    }
    // A band that counts for its house in the province but is never called up.
    static BushidanData homeBand(int no, int support)
    {
        BushidanData b = band(no, "家", "名", support, kP);
        b.noCallUp = 1;
        return b;
    }
    // Province P with these slots, stored; the copy a command passes (order 1).
    CountryData setP(std::initializer_list<std::pair<int, int>> slots, int order = 1)
    {
        CountryData p = makeCountry(kP, 10, slots, {6});
        game->setCountryData(kP, p);
        p.callUpOrder = order;
        return p;
    }

    // The four bands of the worked call-up: the caller holds the majority
    // (6 of 10 shares); a supporter of the vassal, a neutral band and a
    // supporter of house 4 beside.
    CountryData workedCallUp()
    {
        BushidanData b12 = callBand(12, kVassal, 2, 40);
        b12.goodwill[kCaller - 1] = 95;
        setWorldBands({callBand(11, kCaller, 6, 60), b12, callBand(13, 0, 1, 50), callBand(14, kOther, 1, 0)});
        return setP({{11, 6}, {12, 2}, {13, 1}, {14, 1}});
    }

    int callUp(const CountryData& p, CallUpData* table, int startPos = 0, int target = 0, int raiseAt = kP)
    {
        return raise().calcCallUp(kCaller, p, table, target, raiseAt, startPos, true);
    }
    int predict(const CountryData& p, int target = 0, int raiseAt = 0)
    {
        return raise().calcCallUp(kCaller, p, nullptr, target, raiseAt, 0, false);
    }

    std::unique_ptr<GStrategyMain> main;
};

// One band measured in prediction mode: band 30 with 100 shares of its own
// (so the troops are the chance in percent times the troops per share) beside
// band 20, which holds 6 of the 10 shares for its house and is never called up.
TEST_F(Mobilisation, PredictionFollowsTheResponseValue)
{
    struct Setup {
        CountryData p;
        BushidanData holder, measured;
        int target = 0, raiseAt = 0;
    };
    struct Case {
        const char* name;
        std::function<void(Setup&)> change;
        int troops; // pct x base; R = 60/2 + bonus + 40/4
    };
    const Case cases[] = {
        // R = 30 + (10 order 1 + 20 majority + 20 support) + 10 = 90: 70 % of 360.
        {"majority, order 1", [](Setup&) {}, 70 * 360},
        {"order 2", [](Setup& s) { s.p.callUpOrder = 2; }, 65 * 360},
        {"order 3", [](Setup& s) { s.p.callUpOrder = 3; }, 63 * 360},
        {"order 4", [](Setup& s) { s.p.callUpOrder = 4; }, 60 * 360},
        {"dominant only: base 200, +10", [](Setup& s) { s.p.bushidanSlot[0].share = 4; }, 60 * 200},
        {"another house's majority: base 150, R 70 counts half", [](Setup& s) { s.holder.supportTouryou = kOther; },
         50 * 150},
        {"the vassal's majority, a band of his: base 360, his goodwill",
         [](Setup& s) {
             s.holder.supportTouryou = kVassal;
             s.measured.supportTouryou = kVassal;
             s.measured.goodwill[kCaller - 1] = 0;
             s.measured.goodwill[kVassal - 1] = 60;
         },
         50 * 360},
        {"a neutral band", [](Setup& s) { s.measured.supportTouryou = 0; }, 50 * 360},
        {"gathering two hops away: -4", [](Setup& s) { s.raiseAt = 7; }, 66 * 360},
        {"gathering out of reach: no hop", [](Setup& s) { s.raiseAt = kTarget; }, 70 * 360},
        {"the band supports the target's house",
         [](Setup& s) {
             s.target = kTarget;
             s.measured.supportTouryou = kOther;
         },
         40 * 360},
        {"the caller is an enemy of the court",
         [](Setup&) { changeHouse(kCaller, [](TouryouData& t) { t.courtEnemy = 1; }); }, 50 * 360},
        {"the target's house is an enemy of the court",
         [](Setup& s) {
             s.target = kTarget;
             changeHouse(kOther, [](TouryouData& t) { t.courtEnemy = 1; });
         },
         90 * 360},
        {"the caller holds the fief", [](Setup& s) { s.p.fiefTouryou = kCaller; }, 80 * 360},
        {"a pursuit order against the target's house",
         [](Setup& s) {
             s.target = kTarget;
             changeHouse(kCaller, [](TouryouData& t) {
                 t.pursuitTarget = kOther;
                 t.pursuitTurns = 5;
             });
         },
         80 * 360},
        {"a pursuit order, no target in prediction",
         [](Setup&) {
             changeHouse(kCaller, [](TouryouData& t) {
                 t.pursuitTarget = kOther;
                 t.pursuitTurns = 5;
             });
         },
         70 * 360},
        {"summoned, aimed at the capital",
         [](Setup& s) {
             s.target = kCapital;
             changeHouse(kCaller, [](TouryouData& t) { t.summonsTurns = 10; });
         },
         80 * 360},
        {"goodwill 89", [](Setup& s) { s.measured.goodwill[kCaller - 1] = 89; }, 84 * 360},
        {"goodwill 90 always answers", [](Setup& s) { s.measured.goodwill[kCaller - 1] = 90; }, 100 * 360},
        {"R below 21 never answers",
         [](Setup& s) {
             s.holder.supportTouryou = kOther;
             s.measured.supportTouryou = kOther;
             s.measured.goodwill[kCaller - 1] = 0;
             s.target = kTarget;
             s.p.callUpOrder = 4;
             changeHouse(kCaller, [](TouryouData& t) { t.courtEnemy = 1; });
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetHouses();
        Setup s{setP({{20, 6}, {30, 0}}), homeBand(20, kCaller), callBand(30, kCaller, 100, 60)};
        c.change(s);
        setWorldBands({s.holder, s.measured});
        game->setCountryData(kP, s.p);
        EXPECT_EQ(predict(s.p, s.target, s.raiseAt), c.troops);
    }
}

// The worked call-up of four bands from seed 20260105 (Corr = 100 - 40 = 60):
// band 11 (R 90) rolls 45, c 50: 310 a share; band 12 (goodwill 95, R 120)
// rolls 101, c 16: 294; band 13 (R 65) rolls 109 and refuses with no further
// draw; band 14 (R 40) rolls 25, c 55: 239. Seven draws in all.
TEST_F(Mobilisation, CallUpWritesTheAnsweringBandsInOrder)
{
    const CountryData p = workedCallUp();
    raise().callUpStartPos = 99;
    plat::randSeed(kSeed);
    EXPECT_EQ(callUp(p, gameState.callUpTable), 3);
    EXPECT_EQ(plat::randState(), stateAfter(kSeed, 7));

    struct Entry {
        int band, troops, goodwill;
    };
    const Entry expected[] = {{11, 310 * 6, 60}, {12, 294 * 2, 95}, {14, 239 * 1, 10}};
    for (int i = 0; i < 3; ++i) {
        const CallUpData& e = gameState.callUpTable[i];
        EXPECT_EQ(int(e.bushidanNo), expected[i].band) << i;
        EXPECT_EQ(int(e.unitNo), 0);
        EXPECT_EQ(int(e.troops), expected[i].troops) << i;
        EXPECT_EQ(int(e.countryNo), kP);
        EXPECT_EQ(int(e.goodwill), expected[i].goodwill) << i;
    }
    EXPECT_EQ(int(gameState.callUpTable[3].bushidanNo), 0);
    EXPECT_EQ(raise().callUpAskedNum, 4);
    EXPECT_EQ(raise().callUpTroops, 1860 + 588 + 239);
    EXPECT_EQ(raise().callUpStartPos, 0);

    // The answering bands support the caller now; the one who refused stays neutral.
    EXPECT_EQ(int(game->getBushidanData(12).supportTouryou), kCaller);
    EXPECT_EQ(int(game->getBushidanData(13).supportTouryou), 0);
    EXPECT_EQ(int(game->getBushidanData(14).supportTouryou), kCaller);
    // The province keeps the call-up and its place in the command; the turn count is the turn machine's.
    const CountryData stored = game->getCountryData(kP);
    EXPECT_EQ(int(stored.callUp[kCaller - 1].done), 1);
    EXPECT_EQ(int(stored.callUp[kCaller - 1].turns), 0);
    EXPECT_EQ(int(stored.callUpOrder), 1);
    EXPECT_EQ(int(stored.callUp[kVassal - 1].done), 0);
}

// The same province predicted: two draws for every band, nothing written or
// stored; 6 x 70 % + 2 x 100 % + 1 x 45 % + 1 x 20 % of 360 a share.
TEST_F(Mobilisation, PredictionWithoutATableChangesNothing)
{
    const CountryData p = workedCallUp();
    const std::vector<BushidanData> bandsBefore = chara->bushidanList();
    plat::randSeed(kSeed);
    EXPECT_EQ(raise().calcCallUp(kCaller, p, nullptr, 0, kP, 4, false), 1512 + 720 + 162 + 72);
    EXPECT_EQ(plat::randState(), stateAfter(kSeed, 8));
    EXPECT_EQ(raise().callUpAskedNum, 4);
    EXPECT_EQ(raise().callUpStartPos, 4);
    EXPECT_EQ(raise().callUpTroops, 0);
    EXPECT_EQ(int(gameState.callUpTable[0].bushidanNo), 0);
    for (std::size_t i = 0; i < bandsBefore.size(); ++i)
        EXPECT_EQ(int(chara->bushidanList()[i].supportTouryou), int(bandsBefore[i].supportTouryou));
    const CountryData stored = game->getCountryData(kP);
    EXPECT_EQ(int(stored.callUp[kCaller - 1].done), 0);
    EXPECT_EQ(int(stored.callUpOrder), 0);
}

// A repeated call-up costs every asked band below goodwill 90 toward the
// house that counts for it 2 x (15 - turns), at least 1, taken from its
// goodwill toward the caller; the band still answers from the goodwill it had.
TEST_F(Mobilisation, RepeatedCallUpCostsGoodwillTowardTheCaller)
{
    struct Case {
        bool done;
        int turns, after;
    };
    // A save's count outside 0..15 is taken at the nearest end.
    for (const Case& c : {Case{true, 3, 60 - 24}, Case{true, 15, 60 - 1}, Case{false, 0, 60}, Case{true, -7, 60 - 30},
                          Case{true, INT32_MAX, 60 - 1}}) {
        SCOPED_TRACE(c.turns);
        gameState = GameState{};
        gameState.playerBossNo = kCaller;
        CountryData p = workedCallUp();
        p.callUp[kCaller - 1].done = c.done;
        p.callUp[kCaller - 1].turns = c.turns;
        game->setCountryData(kP, p);

        // Prediction pays nothing.
        predict(p);
        EXPECT_EQ(int(game->getBushidanData(11).goodwill[kCaller - 1]), 60);

        plat::randSeed(kSeed); // band 11 rolls 45 first: it answers
        callUp(p, gameState.callUpTable);
        EXPECT_EQ(int(game->getBushidanData(11).goodwill[kCaller - 1]), c.after);
        EXPECT_EQ(int(gameState.callUpTable[0].bushidanNo), 11);
        EXPECT_EQ(int(gameState.callUpTable[0].goodwill), 60);
        EXPECT_EQ(int(game->getBushidanData(12).goodwill[kCaller - 1]), 95); // 90 or more pays nothing
        EXPECT_EQ(int(game->getBushidanData(14).goodwill[kCaller - 1]), 0);  // never below 0
        // The timer goes on as it was.
        EXPECT_EQ(int(game->getCountryData(kP).callUp[kCaller - 1].turns), c.turns);
    }

    // In the vassal's province his supporter answers from its goodwill toward
    // him and pays toward the caller.
    BushidanData m = callBand(41, kVassal, 1, 50);
    m.goodwill[kVassal - 1] = 60;
    setWorldBands({homeBand(40, kVassal), m});
    CountryData p = setP({{40, 6}, {41, 1}});
    p.callUp[kCaller - 1].done = 1;
    p.callUp[kCaller - 1].turns = 3;
    gameState.callUpTable[0] = {};
    plat::randSeed(kSeed); // rolls 45 against R 30 + 30 + 10
    EXPECT_EQ(callUp(p, gameState.callUpTable), 1);
    const BushidanData after = game->getBushidanData(41);
    EXPECT_EQ(int(after.goodwill[kCaller - 1]), 50 - 24);
    EXPECT_EQ(int(after.goodwill[kVassal - 1]), 60);
    EXPECT_EQ(int(after.supportTouryou), kVassal);
    EXPECT_EQ(int(gameState.callUpTable[0].goodwill), 60);
}

// Bands that already serve, or support an ally, are not asked and not counted;
// the skip reads the shared table even when the call writes elsewhere.
TEST_F(Mobilisation, ServingBandsAndAlliesSupportersAreNotAsked)
{
    auto sure = [](int no, int support) { return callBand(no, support, 1, 95); };
    BushidanData latent = sure(57, kCaller), notOnStage = sure(58, kCaller), noCallUp = sure(59, kCaller);
    latent.latent = 1;
    notOnStage.status = 0;
    noCallUp.noCallUp = 1;
    setWorldBands({sure(51, kCaller), sure(52, kCaller), sure(53, kCaller), sure(54, kCaller), sure(55, kAlly),
                   sure(56, 0), latent, notOnStage, noCallUp});
    CorpsData army = zeroRecord<CorpsData>();
    army.ownerTouryou = kOther;
    army.unit[0].commander = 52;
    army.unit[0].bandSlot[0].bushidanNo = 52; // in a unit with a leader
    army.unit[1].bandSlot[0].bushidanNo = 53; // a unit without a leader holds nobody
    army.callUp[5].bushidanNo = 54;
    game->addCorps(army);
    gameState.callUpTable[7].bushidanNo = 51;
    const CountryData p = setP({{51, 1}, {52, 1}, {53, 1}, {54, 1}, {55, 1}, {56, 1}, {57, 1}, {58, 1}, {59, 1}});

    for (bool mode : {false, true}) {
        SCOPED_TRACE(mode);
        raise().callUpAskedNum = 0;
        std::vector<CallUpData> table(kCorpsCallUpNum, CallUpData{});
        const int n = raise().calcCallUp(kCaller, p, table.data(), 0, kP, 0, mode);
        EXPECT_EQ(raise().callUpAskedNum, 2);
        if (mode) {
            EXPECT_EQ(n, 2);
            EXPECT_EQ(int(table[0].bushidanNo), 53);
            EXPECT_EQ(int(table[1].bushidanNo), 56);
            EXPECT_EQ(int(table[2].bushidanNo), 0);
        }
    }
    // The neutral band who answered supports the caller now.
    EXPECT_EQ(int(game->getBushidanData(56).supportTouryou), kCaller);
    EXPECT_EQ(int(game->getBushidanData(55).supportTouryou), kAlly);
}

// A refusal ends the band's draws; with Corr 0 the correction is 1 without a
// draw. Caller of prestige 100 and an enemy of the court: band 61 (R 0)
// refuses at once, band 62 (goodwill 95) answers with 150 - 1 a share.
TEST_F(Mobilisation, RefusalAndZeroCorrectionDrawNoMore)
{
    changeHouse(kCaller, [](TouryouData& t) {
        t.basePrestige = 100;
        t.courtEnemy = 1;
    });
    setWorldBands({homeBand(60, kOther), callBand(61, kOther, 1, 0), callBand(62, kCaller, 2, 95)});
    const CountryData p = setP({{60, 6}, {61, 1}, {62, 1}}, 4);
    plat::randSeed(kSeed);
    EXPECT_EQ(callUp(p, gameState.callUpTable, 0, kTarget), 1);
    EXPECT_EQ(plat::randState(), stateAfter(kSeed, 2));
    EXPECT_EQ(int(gameState.callUpTable[0].bushidanNo), 62);
    EXPECT_EQ(int(gameState.callUpTable[0].troops), 149 * 2);
    EXPECT_EQ(raise().callUpAskedNum, 2);
}

// Every answer takes its correction off the troops per share of the bands
// after it, down to 50; troops stop at the int16 limit. Prestige 1: Corr 99;
// from seed 20260105 the corrections are 8, 79, 93, 90, 61, ...
TEST_F(Mobilisation, LoweredBaseCarriesOnAndStopsAt50)
{
    changeHouse(kCaller, [](TouryouData& t) { t.basePrestige = 1; });
    std::vector<BushidanData> list{homeBand(70, kCaller), callBand(71, kCaller, 200, 95)};
    for (int no = 72; no <= 79; ++no) list.push_back(callBand(no, kCaller, 1, 95));
    setWorldBands(list);
    const CountryData p =
        setP({{70, 6}, {71, 1}, {72, 1}, {73, 1}, {74, 1}, {75, 1}, {76, 1}, {77, 1}, {78, 1}, {79, 1}});
    plat::randSeed(kSeed);
    EXPECT_EQ(callUp(p, gameState.callUpTable), 9);
    const int troops[] = {32767, 273, 180, 90, 50, 50, 50, 50, 50}; // (360 - 8) x 200 does not fit
    for (int i = 0; i < 9; ++i) EXPECT_EQ(int(gameState.callUpTable[i].troops), troops[i]) << i;
    EXPECT_EQ(raise().callUpTroops, 32767 + 273 + 180 + 90 + 5 * 50);
    EXPECT_EQ(plat::randState(), stateAfter(kSeed, 18));
}

// The capital and provinces without a number give nothing and change nothing;
// a caller outside 1..20 neither.
TEST_F(Mobilisation, CapitalAndBadCallersGiveNothing)
{
    setWorldBands({callBand(90, kCaller, 1, 95)});
    CountryData capital = makeCountry(kCapital, 10, {{90, 1}});
    game->setCountryData(kCapital, capital);
    capital.callUpOrder = 1;
    CountryData p = setP({{90, 1}});
    struct Case {
        const char* name;
        int bossNo;
        CountryData country;
    };
    const Case cases[] = {{"the capital", kCaller, capital},
                          {"no province", kCaller, zeroRecord<CountryData>()},
                          {"caller 0", 0, p},
                          {"caller 21", 21, p},
                          {"caller -1", -1, p}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool mode : {false, true}) {
            plat::randSeed(kSeed);
            EXPECT_EQ(raise().calcCallUp(c.bossNo, c.country, gameState.callUpTable, 0, kP, 0, mode), 0);
            EXPECT_EQ(plat::randState(), kSeed);
            EXPECT_EQ(raise().callUpAskedNum, 0);
        }
        EXPECT_EQ(raise().calcCallUpIdeal(c.bossNo, c.country), 0);
    }
    EXPECT_EQ(int(game->getCountryData(kCapital).callUp[kCaller - 1].done), 0);
    EXPECT_EQ(int(game->getCountryData(kCapital).callUpOrder), 0);
    EXPECT_EQ(int(game->getCountryData(kP).callUpOrder), 0);
    EXPECT_EQ(int(gameState.callUpTable[0].bushidanNo), 0);

    // A caller without a house-head record: the province still keeps the
    // call-up in call-up mode, before the record is found missing.
    p.callUpOrder = 3;
    EXPECT_EQ(raise().calcCallUp(7, p, gameState.callUpTable, 0, kP, 0, false), 0);
    EXPECT_EQ(int(game->getCountryData(kP).callUpOrder), 0);
    EXPECT_EQ(raise().calcCallUp(7, p, gameState.callUpTable, 0, kP, 0, true), 0);
    EXPECT_EQ(int(game->getCountryData(kP).callUp[7 - 1].done), 1);
    EXPECT_EQ(int(game->getCountryData(kP).callUpOrder), 3);
    EXPECT_EQ(plat::randState(), kSeed);
}

// The table has room for 720 entries: the band that would need entry 720 and
// every band after it in the province is neither asked nor drawn for; logged.
TEST_F(Mobilisation, FullTableStopsTheCallUp)
{
    setWorldBands({callBand(91, kCaller, 1, 95), callBand(92, 0, 1, 95)});
    const CountryData p = setP({{91, 6}, {92, 1}});
    std::vector<CallUpData> table(kCorpsCallUpNum, CallUpData{});

    plat::randSeed(kSeed);
    EXPECT_EQ(callUp(p, table.data(), 719), 1);
    EXPECT_EQ(int(table[719].bushidanNo), 91);
    EXPECT_EQ(int(table[719].troops), 310 * 1); // rolls 45, c 50
    EXPECT_EQ(raise().callUpAskedNum, 1);
    EXPECT_EQ(plat::randState(), stateAfter(kSeed, 2));
    ASSERT_FALSE(dataLogLines().empty());
    EXPECT_NE(dataLogLines().back().find("entry 720"), std::string::npos);
    EXPECT_EQ(int(game->getBushidanData(92).supportTouryou), 0);

    clearDataLogLines();
    plat::randSeed(kSeed);
    EXPECT_EQ(callUp(p, table.data(), 720), 0);
    EXPECT_EQ(raise().callUpAskedNum, 1);
    EXPECT_EQ(plat::randState(), kSeed);
    EXPECT_EQ(dataLogLines().size(), 1u);
}

// The ideal call-up: every band that could be won, without a draw; a band
// loyal (90 or more) to another house stays out, and so do allies' supporters.
// The troops per share come from the stored record's majority.
TEST_F(Mobilisation, IdealCountsEveryBandThatCouldAnswer)
{
    BushidanData loyal = callBand(12, kVassal, 2, 40), wavering = callBand(14, kOther, 1, 0);
    loyal.goodwill[kVassal - 1] = 90;
    wavering.goodwill[kOther - 1] = 89;
    setWorldBands({callBand(11, kCaller, 6, 60), loyal, callBand(13, 0, 1, 50), wavering, callBand(15, kAlly, 3, 0)});
    CountryData p = setP({{11, 6}, {12, 2}, {13, 1}, {14, 1}, {15, 0}});
    const std::vector<BushidanData> bandsBefore = chara->bushidanList();
    plat::randSeed(kSeed);
    EXPECT_EQ(raise().calcCallUpIdeal(kCaller, p), (6 + 1 + 1) * 360);
    EXPECT_EQ(plat::randState(), kSeed);
    EXPECT_EQ(int(game->getCountryData(kP).callUp[kCaller - 1].done), 0);
    for (std::size_t i = 0; i < bandsBefore.size(); ++i)
        EXPECT_EQ(int(chara->bushidanList()[i].supportTouryou), int(bandsBefore[i].supportTouryou));

    // A copy without the majority still counts 360 from the stored record.
    p.bushidanSlot[0].share = 4;
    EXPECT_EQ(raise().calcCallUpIdeal(kCaller, p), (6 + 1 + 1) * 360);
}

// After a command the caller's supporters in its provinces who did not answer
// turn neutral, unless they stand in one of his armies' call-up tables.
TEST_F(Mobilisation, ReleaseFreesTheSupportersWhoStayedAtHome)
{
    setWorldBands({callBand(101, kCaller, 1, 0), callBand(102, kCaller, 1, 0), callBand(103, kCaller, 1, 0),
                   callBand(104, kCaller, 1, 0), callBand(105, kCaller, 1, 0), callBand(106, kOther, 1, 0),
                   callBand(107, kCaller, 1, 0)});
    gameState.callUpTable[3].bushidanNo = 101;
    CorpsData own = zeroRecord<CorpsData>();
    own.ownerTouryou = kCaller;
    own.callUp[0].bushidanNo = 102;
    own.unit[0].commander = 104;
    own.unit[0].bandSlot[0].bushidanNo = 104; // a unit's slot does not keep him
    CorpsData foreign = zeroRecord<CorpsData>();
    foreign.ownerTouryou = kOther;
    foreign.callUp[0].bushidanNo = 103;
    game->addCorps(own);
    game->addCorps(foreign);
    game->setCountryData(6, makeCountry(6, 10, {{107, 1}}, {kP, 7})); // not in the command
    const CountryData p = makeCountry(kP, 10, {{101, 1}, {102, 1}, {103, 1}, {104, 1}, {105, 1}, {106, 1}});

    game->procCallUpRelease(kCaller, {p, zeroRecord<CountryData>()});
    const int expected[][2] = {{101, kCaller}, {102, kCaller}, {103, 0},      {104, 0},
                               {105, 0},       {106, kOther},  {107, kCaller}};
    for (const auto& e : expected) EXPECT_EQ(int(game->getBushidanData(e[0]).supportTouryou), e[1]) << e[0];
}

// With the debug switches on, the call-up, the prediction and the ideal
// call-up leave their trace in the debug log.
TEST_F(Mobilisation, TraceLinesGoToTheDebugLog)
{
    testutil::TempDir env;
    const std::string oldEnv = envPath;
    envPath = env.path();
    plat::clearPathCache();
    game->debugFileOn = 1;
    game->AIDspBossThinkInfo = 1;
    game->AIDspThinkPredictionRatio = 1;
    {
        GDebugLog log(game.get());
        pDebugLog = &log;
        const CountryData p = workedCallUp();
        plat::randSeed(kSeed);
        predict(p);
        raise().calcCallUpIdeal(kCaller, p);
        plat::randSeed(kSeed);
        callUp(p, gameState.callUpTable);
        pDebugLog = nullptr;
    }
    const std::string text = testutil::readText(env / "★debugLog.txt");
    envPath = oldEnv;
    plat::clearPathCache();
    for (const char* line :
         {"　　　　【動員予測値取得国(  5)"_sj, "『まだ動員を行っていない！』"_sj,
          "未補正動員基本兵数=360, (100-棟梁家の総威信)=60"_sj,
          "<棟梁の総威信=40, 好意度=60, 補正値=50> 計算結果=90, 取得乱数=45"_sj, "★動員予想兵数=2466"_sj,
          "動員基本単位兵数=360"_sj, "★動員理想兵数=3600"_sj, "開始テーブル位置=0, 基本兵数=360, 補正数=50"_sj,
          "応じる武将(11)："_sj, ", 国内の支配数=6, 基本兵数=310, 兵数=1860"_sj})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

// The root's forwarders reach the main scene's raise object; without a main
// scene nobody is called up.
TEST_F(Mobilisation, RootForwardersReachTheRaiseObject)
{
    const CountryData p = workedCallUp();
    plat::randSeed(kSeed);
    EXPECT_EQ(game->calcCallUp(kCaller, p, gameState.callUpTable, 0, kP, 0, true), 3);
    EXPECT_EQ(game->calcCallUpIdeal(kCaller, p), 10 * 360);
    EXPECT_EQ(raise().callUpAskedNum, 4);

    game->addCallUpCount();
    game->addCallUpBushidanCount(3);
    game->addCallUpTroops(250);
    EXPECT_EQ(raise().callUpCount, 1);
    EXPECT_EQ(raise().callUpAskedNum, 7);
    EXPECT_EQ(raise().callUpTroops, 2687 + 250);
    raise().callUpStartPos = 12;
    game->initCallUpPos();
    EXPECT_EQ(raise().callUpStartPos, 0);

    game->strategyMain = nullptr;
    EXPECT_EQ(game->calcCallUp(kCaller, p), 0);
    EXPECT_EQ(game->calcCallUpIdeal(kCaller, p), 0);
    game->procCallUpRelease(kCaller, {p});
    game->addCallUpCount();
    EXPECT_EQ(raise().callUpCount, 1);
}

} // namespace
