// The diplomacy rules: the success rule with its draws, the court's
// intervention, the break button, and the appliers' relations and armies.
#include <gtest/gtest.h>

#include <functional>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "data/AccessorFixture.h"
#include "data/CorpsData.h"
#include "data/GameState.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"
#include "politics/GStrategyDiplomacy.h"
#include "strategy/GTalk.h"
#include "support/DebugLogFolder.h"

namespace {

constexpr int kA = 1, kB = 2, kHeike = 3;

// The generator's state after `n` draws from `state`.
std::uint32_t advanced(std::uint32_t state, int n)
{
    for (int i = 0; i < n; ++i) state = state * 214013u + 2531011u;
    return state;
}

// A seed whose first draw passes `want` (given the draw itself).
std::uint32_t seedFor(const std::function<bool(int)>& want)
{
    for (std::uint32_t s = 1;; ++s) {
        plat::randSeed(s);
        if (want(plat::randNext())) return s;
    }
}

class Diplomacy : public RootWorld {
protected:
    // Houses a, b and 平 with own bands 100, 101, 102; prestige as given.
    void setWorld(int bands, int mine, int theirs, int prestigeA, int prestigeB, int friendly, bool bandsOk = true)
    {
        std::vector<BushidanData> list;
        for (int i = 0; i < bands; ++i)
            list.push_back(band(10 + i, "北"_sj, "条"_sj, i < mine ? kA : i < mine + theirs ? kB : 0));
        // Off the stage or latent: counted for nobody.
        BushidanData off = band(90, "三"_sj, "浦"_sj, kA);
        off.status = 0;
        BushidanData latent = band(91, "三"_sj, "浦"_sj, kA);
        latent.latent = 1;
        list.push_back(off);
        list.push_back(latent);
        setBands(list);
        TouryouData a = house(kA, bandsOk ? 100 : 0), b = house(kB, 101), h = house(kHeike, 102);
        a.basePrestige = prestigeA;
        b.basePrestige = h.basePrestige = prestigeB;
        a.relation[kB - 1].friendly = a.relation[kHeike - 1].friendly = static_cast<std::int16_t>(friendly);
        setHouses({a, b, h});
        game->setHeikeTouryouNo(kHeike);
    }
};

TEST_F(Diplomacy, AllianceValueAndItsOneDraw)
{
    struct Case {
        const char* what;
        int bands, mine, pa, pb, friendly, toward, value;
    };
    const Case cases[] = {
        {"friend 100, every band, equal prestige", 4, 4, 50, 50, 100, kB, 110},
        {"the same toward 平", 4, 4, 50, 50, 100, kHeike, 80},
        {"friend 35, 1 of 6 bands, 40 against 30", 6, 1, 40, 30, 35, kB, 23},
        {"ratio held at 5", 2, 2, 10, 100, 0, kB, 50},
        {"ratio held at 15", 2, 2, 100, 10, 0, kB, 150},
        {"no band on stage", 0, 0, 50, 50, 35, kB, 3},
    };
    for (const Case& c : cases) {
        setWorld(c.bands, c.mine, 0, c.pa, c.pb, c.friendly);
        EXPECT_EQ(GStrategyDiplomacy::calcAllianceValue(kA, c.toward), c.value) << c.what;
    }

    // The draw (20..100) against the value: below it wins; else by the value.
    struct Roll {
        int pa, pb, friendly, toward, draw, result;
    };
    const Roll rolls[] = {
        {50, 50, 100, kB, 100, 1},     {50, 50, 100, kHeike, 79, 1}, {50, 50, 100, kHeike, 80, 2},
        {50, 50, 100, kHeike, 100, 2}, {40, 30, 35, kB, 22, 1},      {40, 30, 35, kB, 23, 4},
        {10, 100, 0, kB, 49, 1},       {10, 100, 0, kB, 50, 3},
    };
    for (const Roll& r : rolls) {
        if (r.friendly == 35)
            setWorld(6, 1, 0, r.pa, r.pb, r.friendly);
        else
            setWorld(r.pa == 10 ? 2 : 4, r.pa == 10 ? 2 : 4, 0, r.pa, r.pb, r.friendly);
        const std::uint32_t seed = seedFor([&](int d) { return d % 81 + 20 == r.draw; });
        plat::randSeed(seed);
        const std::uint32_t before = plat::randState();
        EXPECT_EQ(GStrategyDiplomacy::calcDiplomacyResult(kA, r.toward, kPoliticsAlliance), r.result) << r.draw;
        EXPECT_EQ(plat::randState(), advanced(before, 1)) << r.draw;
    }
}

TEST_F(Diplomacy, VassalageDrawAgainstTheTargetsStrength)
{
    // 3 and 2 of 8 bands, prestige 45 and 70: 41 against 32, d in 1..41.
    struct Case {
        int d, result;
    };
    const Case cases[] = {{41, 1}, {33, 1}, {32, 2}, {23, 2}, {22, 3}, {13, 3}, {12, 4}, {1, 4}};
    for (const Case& c : cases) {
        setWorld(8, 3, 2, 45, 70, 0);
        plat::randSeed(seedFor([&](int d) { return d % 41 + 1 == c.d; }));
        const std::uint32_t before = plat::randState();
        EXPECT_EQ(GStrategyDiplomacy::calcDiplomacyResult(kA, kB, kPoliticsVassalage), c.result) << c.d;
        EXPECT_EQ(plat::randState(), advanced(before, 1)) << c.d;
    }
    // Toward 平: a great failure, after the draw all the same.
    setWorld(8, 8, 0, 100, 1, 0);
    plat::randSeed(7);
    std::uint32_t before = plat::randState();
    EXPECT_EQ(GStrategyDiplomacy::calcDiplomacyResult(kA, kHeike, kPoliticsVassalage), 4);
    EXPECT_EQ(plat::randState(), advanced(before, 1));

    // Without bands and with prestige under 10 there is no strength to draw on.
    setWorld(8, 0, 2, 9, 70, 0);
    before = plat::randState();
    EXPECT_EQ(GStrategyDiplomacy::calcDiplomacyResult(kA, kB, kPoliticsVassalage), 4);
    EXPECT_EQ(plat::randState(), before);
    // No band on stage at all: prestige alone, 5 against 7.
    setWorld(0, 0, 0, 50, 70, 0);
    plat::randSeed(seedFor([](int d) { return d % 5 + 1 == 5; }));
    before = plat::randState();
    EXPECT_EQ(GStrategyDiplomacy::calcDiplomacyResult(kA, kB, kPoliticsVassalage), 2);
    EXPECT_EQ(plat::randState(), advanced(before, 1));
}

TEST_F(Diplomacy, NoDrawForTheBreakABadBandOrAnUnknownCommand)
{
    struct Case {
        bool bandsOk;
        int cmd, result;
    };
    const Case cases[] = {{true, kPoliticsBreak, 0},
                          {false, kPoliticsAlliance, 0},
                          {false, kPoliticsVassalage, 0},
                          {false, kPoliticsBreak, 0},
                          {true, 0, 0},
                          {true, kPoliticsFief, 0}};
    for (const Case& c : cases) {
        setWorld(4, 4, 0, 50, 50, 100, c.bandsOk);
        plat::randSeed(3);
        const std::uint32_t before = plat::randState();
        EXPECT_EQ(GStrategyDiplomacy::calcDiplomacyResult(kA, kB, c.cmd), c.result) << c.cmd;
        EXPECT_EQ(plat::randState(), before) << c.cmd;
    }
    // The target's band is checked as well.
    setWorld(4, 4, 0, 50, 50, 100);
    TouryouData b = game->getTouryouData(kB);
    b.ownBushidanNo = 0;
    game->setTouryouData(kB, b);
    const std::uint32_t before = plat::randState();
    EXPECT_EQ(game->calcDiplomacyResult(kA, kB, kPoliticsAlliance), 0);
    EXPECT_EQ(plat::randState(), before);
}

TEST_F(Diplomacy, TheCourtStepsInOnlyAgainstTheHoldersVassalageDemand)
{
    struct Case {
        const char* what;
        int cmd, holder;
        bool imprisoned, enemyA, enemyB;
        int pa, pb, draw; // draw 0: none taken
        bool steps;
    };
    const Case cases[] = {
        {"alliance", kPoliticsAlliance, kA, false, false, false, 50, 40, 0, false},
        {"not the holder", kPoliticsVassalage, kB, false, false, false, 50, 40, 0, false},
        {"emperor imprisoned", kPoliticsVassalage, kA, true, false, false, 50, 40, 0, false},
        {"40 over a draw of 39", kPoliticsVassalage, kA, false, false, false, 50, 40, 39, true},
        {"40 not over 40", kPoliticsVassalage, kA, false, false, false, 50, 40, 40, false},
        {"an enemy of the court: 20 over 19", kPoliticsVassalage, kA, false, false, true, 50, 40, 19, true},
        {"... not over 20", kPoliticsVassalage, kA, false, false, true, 50, 40, 20, false},
        {"the player the enemy: 40 over 59 - 20", kPoliticsVassalage, kA, false, true, false, 50, 40, 50, true},
    };
    for (const Case& c : cases) {
        setWorld(4, 2, 2, c.pa, c.pb, 0);
        TouryouData a = game->getTouryouData(kA), b = game->getTouryouData(kB);
        a.courtEnemy = c.enemyA;
        b.courtEnemy = c.enemyB;
        game->setTouryouData(kA, a);
        game->setTouryouData(kB, b);
        gameState.playerBossNo = kA;
        gameState.yamashiroHoldTouryou = c.holder;
        gameState.emperorImprisoned = c.imprisoned;
        GStrategyDiplomacy w(game.get());
        w.command = c.cmd;
        w.target = kB;
        if (c.draw > 0) plat::randSeed(seedFor([&](int d) { return d % c.pa + 1 == c.draw; }));
        const std::uint32_t before = plat::randState();
        EXPECT_EQ(w.chkCourtInterference(), c.steps) << c.what;
        EXPECT_EQ(plat::randState(), advanced(before, c.draw > 0 ? 1 : 0)) << c.what;
    }
}

TEST_F(Diplomacy, TheCourtAgainstAnEnemyOfTheCourtOf40StepsInOnDraws1To19)
{
    // 50 against 40 - 20: the court steps in while 20 is over the draw.
    for (int draw = 1; draw <= 50; ++draw) {
        setWorld(4, 2, 2, 50, 40, 0);
        TouryouData b = game->getTouryouData(kB);
        b.courtEnemy = 1;
        game->setTouryouData(kB, b);
        gameState.playerBossNo = kA;
        gameState.yamashiroHoldTouryou = kA;
        gameState.emperorImprisoned = 0;
        GStrategyDiplomacy w(game.get());
        w.command = kPoliticsVassalage;
        w.target = kB;
        plat::randSeed(seedFor([&](int d) { return d % 50 + 1 == draw; }));
        const std::uint32_t before = plat::randState();
        EXPECT_EQ(w.chkCourtInterference(), draw <= 19) << draw;
        EXPECT_EQ(plat::randState(), advanced(before, 1)) << draw;
    }
}

TEST_F(Diplomacy, AnAllianceIsTracedLineByLine)
{
    const testenv::DebugLogFolder logs(*game, "diplomacy");
    game->outputEventInfo = 1;
    setWorld(6, 1, 0, 40, 30, 35);
    {
        GDebugLog log(game.get());
        GDebugLog* kept = pDebugLog;
        pDebugLog = &log;
        plat::randSeed(seedFor([](int d) { return d % 81 + 20 == 23; }));
        EXPECT_EQ(GStrategyDiplomacy::calcDiplomacyResult(kA, kB, kPoliticsAlliance), 4);
        pDebugLog = kept;
    }
    game->outputEventInfo = 0;
    const std::vector<std::string> want = {
        "■外交"_sj,
        "　●同盟"_sj,
        "　　　棟梁威信補正値(×10) = 13 ：自棟梁総威信 = 40, 相手棟梁総威信 = 30"_sj,
        "　　　平家補正値 = 0"_sj,
        "　　　自棟梁支持武士団数 = 1, 全武士団数 = 6, 相手棟梁との友好度 = 35"_sj,
        "　　　乱数値 = 23, 判定基準値 = 23"_sj,
        "　　【失敗】大失敗"_sj,
    };
    EXPECT_EQ(logs.lines("★debugLog.txt"), want);
}

TEST_F(Diplomacy, TheBreakButtonWantsAnAlly)
{
    struct Case {
        int relation, breakState;
    };
    const Case cases[] = {{kRelationNone, BTN_INACTIVE},
                          {kRelationLord, BTN_INACTIVE},
                          {kRelationVassal, BTN_INACTIVE},
                          {kRelationAlly, BTN_NORMAL}};
    for (const Case& c : cases) {
        setWorld(4, 2, 2, 50, 50, 0);
        TouryouData a = game->getTouryouData(kA);
        a.relation[kB - 1].relation = static_cast<std::int16_t>(c.relation);
        game->setTouryouData(kA, a);
        gameState.playerBossNo = kA;
        GStrategyDiplomacy w(game.get());
        GTalk talk(game.get());
        game->talk = &talk;
        w.init(&talk);
        w.menuButton[1].setState(BTN_CLICKED);
        w.open();
        EXPECT_EQ(w.menuButton[0].getState(), BTN_NORMAL) << c.relation;
        EXPECT_EQ(w.menuButton[1].getState(), c.breakState) << c.relation;
        EXPECT_EQ(w.menuButton[2].getState(), BTN_NORMAL) << c.relation;
        EXPECT_EQ(w.state, 0);
        EXPECT_EQ(w.result, -1);
        EXPECT_EQ(w.done, 0);
        game->talk = nullptr;
    }
}

// Houses A..E (1..5), each with its band in its own province 1..5.
class Appliers : public RootWorld {
protected:
    static constexpr int A = 1, B = 2, C = 3, D = 4, E = 5;

    Appliers()
    {
        std::vector<BushidanData> bands;
        std::vector<CountryData> provinces;
        std::vector<TouryouData> houses;
        for (int h = A; h <= E; ++h) {
            bands.push_back(band(10 + h, "北"_sj, "条"_sj, h));
            CountryData c = country(h, "伊豆"_sj);
            c.bushidanSlot[0] = {static_cast<std::int16_t>(10 + h), 5, {}};
            provinces.push_back(c);
            houses.push_back(house(h, 10 + h));
        }
        setBands(bands);
        setCountries(provinces);
        setHouses(houses);
    }
    // An army of owner aimed at a province (types 1, 3, 4) or at an army;
    // tagged with its own number in countryNo.
    void army(int owner, int type, int aim)
    {
        CorpsData c{};
        c.ownerTouryou = owner;
        c.countryNo = game->getCorpsNum() + 1;
        c.targetType = type;
        if (type == kTargetCorps || type == kTargetCorpsShortest || type == kTargetCorpsBySea)
            c.targetCorpsNo = aim;
        else
            c.targetCountryNo = aim;
        game->addCorps(c);
    }
    std::vector<int> lostTags()
    {
        std::vector<int> v;
        for (const CorpsData& c : gameState.lostCorpsList) v.push_back(int{c.countryNo});
        return v;
    }
    std::vector<int> leftTags()
    {
        std::vector<int> v;
        for (const CorpsData& c : game->getCorpsList()) v.push_back(int{c.countryNo});
        return v;
    }
};

TEST_F(Appliers, TheNewVassalTakesItsVassalsAlongAndItsArmiesAreDisbanded)
{
    game->setTouryouVassal(B, C); // C is B's vassal
    game->setTouryouAlly(A, D);
    game->setTouryouAlly(B, E);
    army(A, kTargetCountry, B);         // 1: A at B's province: goes
    army(A, kTargetCountryShortest, C); // 2: A at B's vassal's province: stays
    army(D, kTargetCountry, C);         // 3: A's ally at B's vassal's province: goes
    army(D, kTargetCountryShortest, B); // 4: A's ally at B's province: goes
    army(E, kTargetCountry, B);         // 5: somebody else at B's province: stays
    army(B, kTargetCountry, E);         // 6: B's own: goes
    army(C, kTargetCountry, D);         // 7: B's vassal's own: goes
    army(E, kTargetCorps, 6);           // 8: at B's army: goes
    army(E, kTargetCorpsShortest, 7);   // 9: at B's vassal's army: goes
    army(A, kTargetCorpsBySea, 5);      // 10: at E's army: stays
    army(E, kTargetCorps, 99);          // 11: at no army: stays
    army(A, kTargetCapitalDefence, B);  // 12: no aim that counts: stays

    game->setVassal(A, B);

    EXPECT_EQ(lostTags(), (std::vector<int>{9, 8, 7, 6, 4, 3, 1}));
    EXPECT_EQ(leftTags(), (std::vector<int>{2, 5, 10, 11, 12}));
    struct Rel {
        int x, y, code;
    };
    const Rel rels[] = {{A, B, kRelationVassal}, {B, A, kRelationLord}, {A, C, kRelationVassal}, {C, A, kRelationLord},
                        {B, C, kRelationNone},   {C, B, kRelationNone}, {B, E, kRelationNone},   {E, B, kRelationNone},
                        {A, D, kRelationAlly},   {D, A, kRelationAlly}};
    for (const Rel& r : rels) EXPECT_EQ(game->getTouryouRelation(r.x, r.y), r.code) << r.x << " " << r.y;
}

TEST_F(Appliers, ALordsVassalTurningTheTablesKeepsHisArmies)
{
    game->setTouryouVassal(B, A); // A is B's vassal
    army(A, kTargetCountry, E);   // 1: A at E's province: stays
    army(A, kTargetCountry, B);   // 2: A at B's province: goes
    army(B, kTargetCountry, E);   // 3: B's own: goes
    army(A, kTargetCorps, 3);     // 4: A at B's army: goes

    game->setVassal(A, B);

    EXPECT_EQ(lostTags(), (std::vector<int>{4, 3, 2}));
    EXPECT_EQ(leftTags(), (std::vector<int>{1}));
    EXPECT_EQ(game->getTouryouRelation(A, B), kRelationVassal);
    EXPECT_EQ(game->getTouryouRelation(B, A), kRelationLord);
}

TEST_F(Appliers, AnAllianceWithOnesOwnLordEndsTheLordship)
{
    game->setTouryouVassal(B, A); // A is B's vassal
    gameState.playerBossNo = A;
    GStrategyDiplomacy w(game.get());
    w.command = kPoliticsAlliance;
    EXPECT_TRUE(w.chkPickable(B)) << "the lord is offered for an alliance";
    w.target = B;
    w.setDiplomacyResult(kPoliticsAlliance, kPoliticsSuccess);
    EXPECT_EQ(game->getTouryouRelation(A, B), kRelationAlly);
    EXPECT_EQ(game->getTouryouRelation(B, A), kRelationAlly);
    EXPECT_FALSE(game->chkTouryouIsVassal(A));
}

TEST_F(Appliers, NewAlliesArmiesAimedAtEachOtherAreDisbandedBothWays)
{
    army(A, kTargetCountry, B);         // 1: goes
    army(B, kTargetCorps, 1);           // 2: goes
    army(A, kTargetCountry, E);         // 3: stays
    army(D, kTargetCountry, B);         // 4: stays
    army(B, kTargetCountryShortest, A); // 5: goes
    army(A, kTargetCorpsBySea, 99);     // 6: stays
    army(B, kTargetCorpsShortest, 3);   // 7: goes
    army(B, kTargetCapitalDefence, A);  // 8: stays

    game->delCorpsBetweenAllies(A, B);

    EXPECT_EQ(lostTags(), (std::vector<int>{7, 5, 2, 1}));
    EXPECT_EQ(leftTags(), (std::vector<int>{3, 4, 6, 8}));
}

} // namespace
