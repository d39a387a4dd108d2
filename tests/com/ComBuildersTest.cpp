// The candidate lists of the computer houses' think conditions, and the
// call-up predictions that rank provinces. A six-province world of three
// houses and seven armies; the raise object hangs on a main scene of its own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GDebugLog.h"
#include "com/GStrategyComThink.h"
#include "data/AccessorFixture.h"
#include "data/WorldFixture.h"
#include "military/GStrategyRaise.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"
#include "strategy/GStrategyMain.h"
#include "support/DebugLogFolder.h"
#include "support/RandomSteps.h"

namespace {

constexpr int kA = 1; // recognised by the court; allied with C
constexpr int kB = 2; // enemy of the court
constexpr int kC = 3; // holds the capital
constexpr int kCapital = 6;
// The tests seed the generator with this value and later compare its state, or count the draws,
// from the same value. Both ends must use the same seed, or the counts mean nothing.
constexpr std::uint32_t kSeed = 20260107;

// Map: 1 - 2 - 3 - 4 - 5, and the capital 6 beside 3.
//   1: A 6 of 10 (majority, A's fief)   2: A 3, B 2   3: B 5   4: nobody
//   5: C 8 (majority)                   6: B 4, held by C
class ComBuilders : public RootWorld {
protected:
    ComBuilders()
    {
        main = std::make_unique<GStrategyMain>(game.get());
        main->strategyRaise = new GStrategyRaise(game.get());
        game->strategyMain = main.get();
        think = std::make_unique<GStrategyComThink>(game.get());
        // Holding the capital is kept apart from having shares in it: the bands there are B's, yet
        // C is the holder. Items 15, 36 and 37 count the capital for its holder, while item 4 goes
        // by the shares and leaves it out of C's list. A builder that mixed up the two rules would
        // show it in those cases.
        gameState.yamashiroHoldTouryou = kC;

        std::vector<TouryouData> houses{house(kA, 11), house(kB, 21), house(kC, 31)};
        houses[0].recognised = 1;
        houses[1].courtEnemy = 1;
        // Relations are indexed by house number minus one. The values 30 and 70 lie on either side
        // of the limit of 50 used by items 18 and 35, so just C passes there.
        houses[0].relation[kB - 1].friendly = 30;
        houses[0].relation[kC - 1].friendly = 70;
        setHouses(houses);
        // The alliance is why army 2, which is C's and aimed at A's province 1, is missing from
        // the armies that item 19 finds for A.
        game->setTouryouAlly(kA, kC);
        // The last number of a band is its share and is repeated in the province entries below;
        // the two have to agree. Item 39 adds shares over all provinces, which gives A 6 + 3 = 9,
        // B 2 + 5 + 4 = 11 and C 8, so a limit of 10 leaves B alone.
        setBands({makeBand(11, kA, 6), makeBand(12, kA, 3), makeBand(21, kB, 2), makeBand(22, kB, 5),
                  makeBand(23, kB, 4), makeBand(31, kC, 8)});
        CountryData p1 = makeCountry(1, 10, {{11, 6}}, {2});
        p1.fiefTouryou = kA;
        // Majority and share rate use different bases. In province 2 house A has 3 of a total of
        // 10, which is no majority, but 3 of the 5 shares that are taken, which is a rate of 60 %.
        // In province 1 the rate is 6 of 6, or 100 %. That is why a limit of 70 drops province 2
        // and keeps province 1. Neighbours are entered by hand on both sides, so a new link needs
        // two entries.
        setCountries({p1, makeCountry(2, 10, {{12, 3}, {21, 2}}, {1, 3}),
                      makeCountry(3, 10, {{22, 5}}, {2, 4, kCapital}), makeCountry(4, 10, {}, {3, 5}),
                      makeCountry(5, 10, {{31, 8}}, {4}), makeCountry(kCapital, 10, {{23, 4}}, {3})});
        countries->setYamashiroCountryNo(kCapital);

        // 1: B's, aimed at the capital; 2: C's, aimed at 1; 3: B's, aimed at 2,
        // took 2 from A; 4: A's, bands of morale 50 and 45; 5: A's, no bands;
        // 6: no owner; 7: B's, aimed at 1 by the shortest way, no call-up.
        CorpsData c1 = makeCorps(kB, 1, 0, kCapital);
        c1.countryNo = 3;
        // In a call-up entry the first number is the band, the third its troops and the last its
        // morale. Army 1 therefore brings 500 + 300 = 800 troops, the total that item 42 expects
        // for C.
        c1.callUp[0] = {21, 1, 500, 3, 60};
        c1.callUp[1] = {22, 2, 300, 3, 40};
        CorpsData c2 = makeCorps(kC, 1, 0, 1);
        c2.countryNo = 5;
        CorpsData c3 = makeCorps(kB, 1, 0, 2);
        c3.countryNo = 3;
        // The entry sits in slot 3 with the slots before it unused, so a scan that stopped at the
        // first free slot would find no troops and no morale for this army.
        c3.callUp[3] = {23, 1, 200, 3, 90};
        c3.lastCaptureCountry = 2;
        c3.lastCaptureLoser = kA;
        CorpsData c4 = makeCorps(kA, 2, 1);
        c4.unit[0].commander = 11;
        c4.unit[0].bandSlot[0].bushidanNo = 11;
        // Item 16 averages these two as (50 + 45) / 2 = 47 in integers, so 47 matches and 48 does
        // not. If the second unit counted as well, the result would be (50 + 45 + 100) / 3 = 65.
        c4.unit[0].bandSlot[0].morale = 50;
        c4.unit[0].bandSlot[1].bushidanNo = 12;
        c4.unit[0].bandSlot[1].morale = 45;
        c4.unit[1].bandSlot[0].bushidanNo = 12; // a unit without a commander counts nothing
        c4.unit[1].bandSlot[0].morale = 100;
        CorpsData c5 = makeCorps(kA, 2, 1);
        CorpsData c6 = makeCorps(0, 1, 0, 1);
        CorpsData c7 = makeCorps(kB, 4, 0, 1);
        c7.countryNo = 4;
        // The order of adding fixes the army numbers 1 to 7 that the expected lists use, since an
        // army's number is its index plus one. A new army belongs at the end.
        for (const CorpsData& c : {c1, c2, c3, c4, c5, c6, c7}) game->addCorps(c);
    }
    // The members of this class are destroyed before those of the base, so game outlives main.
    // Clearing its pointer keeps it from referring to a scene that is gone, and think is released
    // first, while the scene still exists.
    ~ComBuilders() override
    {
        think.reset();
        game->strategyMain = nullptr;
    }

    std::unique_ptr<GStrategyMain> main;
    std::unique_ptr<GStrategyComThink> think;
};

// Army numbers start at 1 and indexes at 0. The entry carries both the number and the army's
// record, and the builders get it in the same form in which they keep it.
ComCorpsEntry entry(int corpsNo) { return {corpsNo, pGame->getCorpsDataByIndex(corpsNo - 1)}; }

// The three overloads reduce a list to its numbers. Order and duplicates survive, so a comparison
// also catches a builder that sorts its list or drops repeats.
std::vector<int> numbers(const std::vector<CountryData>& l)
{
    std::vector<int> r;
    for (const CountryData& c : l) r.push_back(c.countryNo);
    return r;
}
std::vector<int> numbers(const std::vector<TouryouData>& l)
{
    std::vector<int> r;
    for (const TouryouData& t : l) r.push_back(t.touryouNo);
    return r;
}
std::vector<int> numbers(const std::vector<ComCorpsEntry>& l)
{
    std::vector<int> r;
    for (const ComCorpsEntry& e : l) r.push_back(e.corpsNo);
    return r;
}

enum class List { Countries, Houses, Armies };

// Each case fills the held lists, runs one builder and compares both the list and the returned
// number. A final argument of true builds the list afresh. With false the effect depends on the
// builder: getRelationCountryList narrows what is held, while getFallUnderCountryRateList,
// getNearEnemyCorpsList and item 19 append to it. The cases with a held list exist to pin that
// difference.
TEST_F(ComBuilders, EveryBuilderFillsNarrowsOrAppendsItsList)
{
    using T = GStrategyComThink;
    struct Case {
        const char* name;
        std::function<void(GGame&, T&)> before; // the list held, switches
        std::function<int(T&)> run;
        List list;
        std::vector<int> expected;
        // A result of its own is needed where the number returned is not the list's size. For a
        // house without a record, for example, the held list of one stays as it is but the builder
        // returns 0.
        int result; // -1: the list's size
    };
    // These helpers return a function that runs later, inside the loop. The numbers are captured
    // by value because the parameter is gone by then.
    const auto countriesHeld = [](std::vector<int> nos) {
        return [nos](GGame& g, T& t) {
            for (int no : nos) t.countryList.push_back(g.getCountryData(no));
        };
    };
    const auto armiesHeld = [](std::vector<int> nos) {
        return [nos](GGame&, T& t) {
            for (int no : nos) t.corpsList.push_back(entry(no));
        };
    };
    const auto housesHeld = [](std::vector<int> nos) {
        return [nos](GGame& g, T& t) {
            for (int no : nos) t.touryouList.push_back(g.getTouryouData(no));
        };
    };
    // Makes an event decide who holds the capital, in place of the stored holder; a forced holder
    // of 0 falls back to C. For item 36, at least two dominant provinces, A has 1 and 2, B has 3,
    // and C has 5 and the capital, so A and C pass. With B forced, B has 3 and 6, C keeps only 5,
    // and the list becomes 1, 2, 3, 6.
    const auto forcedHolder = [](int holder) {
        return [holder](GGame& g, T&) {
            g.eventControlMode = 1;
            g.evControlYamashiroHold = holder;
        };
    };
    const auto nothing = [](GGame&, T&) {};
    // The comparison argument is 1 for equal, 2 for at least, 3 for at most, 4 for more than and 5
    // for less than; the value to compare with follows it. Distances count steps between
    // neighbours. Item 22, for example, starts at the capital: armies 1 and 3 stand in province 3,
    // one step away, and army 7 in province 4, two steps away, so a limit of 2 adds just army 7.
    const Case cases[] = {
        // Dominant, majority, fief holder and the court standing of the dominant house.
        {"3 A", nothing, [](T& t) { return t.getRelationCountryList(kA, 3, true); }, List::Countries, {1, 2}, -1},
        {"4 C: the capital by the ordinary majority",
         nothing,
         [](T& t) { return t.getRelationCountryList(kC, 4, true); },
         List::Countries,
         {5},
         -1},
        {"5 A", nothing, [](T& t) { return t.getRelationCountryList(kA, 5, true); }, List::Countries, {1}, -1},
        {"31 A", nothing, [](T& t) { return t.getRelationCountryList(kA, 31, true); }, List::Countries, {3}, -1},
        {"31 B: not his own",
         nothing,
         [](T& t) { return t.getRelationCountryList(kB, 31, true); },
         List::Countries,
         {},
         -1},
        {"32 A: nobody's province passes",
         nothing,
         [](T& t) { return t.getRelationCountryList(kA, 32, true); },
         List::Countries,
         {1, 2, 4, 5, 6},
         -1},
        {"32 B: his own pass",
         nothing,
         [](T& t) { return t.getRelationCountryList(kB, 32, true); },
         List::Countries,
         {1, 2, 3, 4, 5, 6},
         -1},
        {"33", nothing, [](T& t) { return t.getRelationCountryList(kA, 33, true); }, List::Countries, {1, 2}, -1},
        {"34: nobody's province passes",
         nothing,
         [](T& t) { return t.getRelationCountryList(kA, 34, true); },
         List::Countries,
         {3, 4, 5, 6},
         -1},
        {"3 narrowing keeps the order",
         countriesHeld({2, 5, 1}),
         [](T& t) { return t.getRelationCountryList(kA, 3, false); },
         List::Countries,
         {2, 1},
         -1},
        {"unknown item",
         countriesHeld({2}),
         [](T& t) { return t.getRelationCountryList(kA, 7, true); },
         List::Countries,
         {},
         0},
        // Shares and share rates.
        {"10 >= 3",
         nothing,
         [](T& t) { return t.getFallUnderCountryList(kA, 2, 3, true); },
         List::Countries,
         {1, 2},
         -1},
        {"10 narrowing >= 4",
         countriesHeld({2, 1}),
         [](T& t) { return t.getFallUnderCountryList(kA, 2, 4, false); },
         List::Countries,
         {1},
         -1},
        {"17 appends, duplicates stay",
         countriesHeld({1}),
         [](T& t) { return t.getFallUnderCountryRateList(kA, 2, 50, false); },
         List::Countries,
         {1, 1, 2},
         -1},
        {"17 new",
         countriesHeld({5}),
         [](T& t) { return t.getFallUnderCountryRateList(kA, 2, 50, true); },
         List::Countries,
         {1, 2},
         -1},
        {"17 narrowing: 60 % fails >= 70",
         countriesHeld({2, 1, 2}),
         [](T& t) { return t.subFallUnderCountryRateList(kA, 2, 70); },
         List::Countries,
         {1},
         -1},
        {"17 narrowing an empty list",
         nothing,
         [](T& t) { return t.subFallUnderCountryRateList(kA, 2, 0); },
         List::Countries,
         {},
         0},
        // Near provinces: from every dominant province, the capital for its holder.
        {"15 A, 1 hop", nothing, [](T& t) { return t.getNearCountryList(kA, 1, true); }, List::Countries, {3}, -1},
        {"15 A, 2 hops",
         nothing,
         [](T& t) { return t.getNearCountryList(kA, 2, true); },
         List::Countries,
         {3, 4, 6},
         -1},
        {"15 C, 1 hop: the capital is the holder's",
         nothing,
         [](T& t) { return t.getNearCountryList(kC, 1, true); },
         List::Countries,
         {4, 3},
         -1},
        {"15 narrowing, 2 hops",
         countriesHeld({4, 5, 1}),
         [](T& t) { return t.getNearCountryList(kA, 2, false); },
         List::Countries,
         {4, 1},
         -1},
        {"15 narrowing an empty list",
         nothing,
         [](T& t) { return t.getNearCountryList(kA, 2, false); },
         List::Countries,
         {},
         0},
        // Friendliness toward the dominant house.
        {"35 >= 50",
         nothing,
         [](T& t) { return t.getFriendlyBossCountryList(kA, 2, 50, true); },
         List::Countries,
         {5, 6},
         -1},
        {"35 <= 0: his own, not nobody's",
         nothing,
         [](T& t) { return t.getFriendlyBossCountryList(kA, 3, 0, true); },
         List::Countries,
         {1, 2},
         -1},
        // Houses whose value holds, and their provinces.
        {"36 any house >= 2: the capital counts for its holder",
         nothing,
         [](T& t) { return t.getFallUnderBossCountryList(0, 36, 2, 2, true); },
         List::Countries,
         {1, 2, 5, 6},
         -1},
        {"36 forced holder B",
         forcedHolder(kB),
         [](T& t) { return t.getFallUnderBossCountryList(0, 36, 2, 2, true); },
         List::Countries,
         {1, 2, 3, 6},
         -1},
        {"36 B alone == 1",
         nothing,
         [](T& t) { return t.getFallUnderBossCountryList(kB, 36, 1, 1, true); },
         List::Countries,
         {3},
         -1},
        {"37 == 2: C with the capital",
         nothing,
         [](T& t) { return t.getFallUnderBossCountryList(0, 37, 1, 2, true); },
         List::Countries,
         {5, 6},
         -1},
        {"37 forced holder A",
         forcedHolder(kA),
         [](T& t) { return t.getFallUnderBossCountryList(0, 37, 1, 2, true); },
         List::Countries,
         {1, 2, 6},
         -1},
        {"38 prestige == 50",
         nothing,
         [](T& t) { return t.getFallUnderBossCountryList(0, 38, 1, 50, true); },
         List::Countries,
         {1, 2, 3, 5, 6},
         -1},
        {"39 narrowing: B's 11 shares over every province",
         countriesHeld({3, 6, 1}),
         [](T& t) { return t.getFallUnderBossCountryList(0, 39, 2, 10, false); },
         List::Countries,
         {3},
         -1},
        {"39 narrowing for A alone",
         countriesHeld({3, 1, 2}),
         [](T& t) { return t.getFallUnderBossCountryList(kA, 39, 2, 9, false); },
         List::Countries,
         {1, 2},
         -1},
        {"40 == 3 bands",
         nothing,
         [](T& t) { return t.getFallUnderBossCountryList(0, 40, 1, 3, true); },
         List::Countries,
         {3},
         -1},
        // House heads.
        {"13", nothing, [](T& t) { return t.getFriendlyBossList(kA, 13, 0, 0, true); }, List::Houses, {kB}, -1},
        {"18 >= 50", nothing, [](T& t) { return t.getFriendlyBossList(kA, 18, 2, 50, true); }, List::Houses, {kC}, -1},
        {"18 >= 0: not himself",
         nothing,
         [](T& t) { return t.getFriendlyBossList(kA, 18, 2, 0, true); },
         List::Houses,
         {kB, kC},
         -1},
        {"18 narrowing",
         housesHeld({kC, kA, kB}),
         [](T& t) { return t.getFriendlyBossList(kA, 18, 2, 50, false); },
         List::Houses,
         {kC},
         -1},
        {"27", nothing, [](T& t) { return t.getFriendlyBossList(kB, 27, 0, 0, true); }, List::Houses, {kA}, -1},
        {"28: himself too",
         nothing,
         [](T& t) { return t.getFriendlyBossList(kB, 28, 0, 0, true); },
         List::Houses,
         {kB, kC},
         -1},
        {"29", nothing, [](T& t) { return t.getFriendlyBossList(kA, 29, 0, 0, true); }, List::Houses, {kC}, -1},
        {"30", nothing, [](T& t) { return t.getFriendlyBossList(kA, 30, 0, 0, true); }, List::Houses, {kB}, -1},
        {"29 baseVal > 0: empty",
         housesHeld({kB}),
         [](T& t) { return t.getFriendlyBossList(kA, 29, 0, 3, true); },
         List::Houses,
         {},
         0},
        {"30 baseVal > 0 narrowing: left as it is",
         housesHeld({kB}),
         [](T& t) { return t.getFriendlyBossList(kA, 30, 0, 3, false); },
         List::Houses,
         {kB},
         1},
        {"a house without a record",
         housesHeld({kB}),
         [](T& t) { return t.getFriendlyBossList(9, 13, 0, 0, true); },
         List::Houses,
         {kB},
         0},
        // Armies.
        {"16 == 47: the integer average",
         nothing,
         [](T& t) { return t.getFallUnderRaiseCorpsList(kA, 16, 1, 47, true); },
         List::Armies,
         {4},
         -1},
        {"16 >= 0: an army without bands fails",
         nothing,
         [](T& t) { return t.getFallUnderRaiseCorpsList(kA, 16, 2, 0, true); },
         List::Armies,
         {4},
         -1},
        {"16 == 48",
         nothing,
         [](T& t) { return t.getFallUnderRaiseCorpsList(kA, 16, 1, 48, true); },
         List::Armies,
         {},
         -1},
        {"19 C: aimed at the capital he holds",
         nothing,
         [](T& t) { return t.getFallUnderRaiseCorpsList(kC, 19, 0, 0, true); },
         List::Armies,
         {1},
         -1},
        {"19 A: not his ally's",
         nothing,
         [](T& t) { return t.getFallUnderRaiseCorpsList(kA, 19, 0, 0, true); },
         List::Armies,
         {3},
         -1},
        {"19 A, forced holder A",
         forcedHolder(kA),
         [](T& t) { return t.getFallUnderRaiseCorpsList(kA, 19, 0, 0, true); },
         List::Armies,
         {1, 3},
         -1},
        {"19 C, forced holder 0 is none",
         forcedHolder(0),
         [](T& t) { return t.getFallUnderRaiseCorpsList(kC, 19, 0, 0, true); },
         List::Armies,
         {1},
         -1},
        {"19 A, province 2",
         nothing,
         [](T& t) { return t.getFallUnderRaiseCorpsList(kA, 19, 0, 2, true); },
         List::Armies,
         {3},
         -1},
        {"19 A, province 1",
         nothing,
         [](T& t) { return t.getFallUnderRaiseCorpsList(kA, 19, 0, 1, true); },
         List::Armies,
         {},
         -1},
        {"19 appends",
         armiesHeld({4}),
         [](T& t) { return t.getFallUnderRaiseCorpsList(kA, 19, 0, 0, false); },
         List::Armies,
         {4, 3},
         -1},
        {"20 A", nothing, [](T& t) { return t.getFallUnderRaiseCorpsList(kA, 20, 0, 0, true); }, List::Armies, {3}, -1},
        {"20 C new: emptied",
         armiesHeld({3}),
         [](T& t) { return t.getFallUnderRaiseCorpsList(kC, 20, 0, 0, true); },
         List::Armies,
         {},
         -1},
        {"other item new: emptied",
         armiesHeld({3}),
         [](T& t) { return t.getFallUnderRaiseCorpsList(kA, 21, 0, 0, true); },
         List::Armies,
         {},
         0},
        {"other item narrowing: untouched",
         armiesHeld({3}),
         [](T& t) { return t.getFallUnderRaiseCorpsList(kA, 21, 0, 0, false); },
         List::Armies,
         {3},
         0},
        {"22 A, 1 hop from the capital",
         nothing,
         [](T& t) { return t.getNearEnemyCorpsList(kA, 1, true); },
         List::Armies,
         {1, 3},
         -1},
        {"22 A, 2 hops",
         nothing,
         [](T& t) { return t.getNearEnemyCorpsList(kA, 2, true); },
         List::Armies,
         {1, 3, 7},
         -1},
        {"22 appends: holds on a non-empty list",
         armiesHeld({4}),
         [](T& t) { return t.getNearEnemyCorpsList(kA, 0, false); },
         List::Armies,
         {4},
         1},
        {"21 empties a foreign list, rebuilds as 19",
         armiesHeld({4}),
         [](T& t) { return t.chkTargetCorpsDistance(kA, 21, 3, 1); },
         List::Armies,
         {3},
         -1},
        {"21 keeps a list of armies aimed at his provinces",
         [](GGame&, T& t) {
             // The number 99 is a marker. The record is that of army 3, which is aimed at A's
             // province 2, so the list qualifies and has to be kept. If the builder made the list
             // again, the entry would come back as 3.
             ComCorpsEntry e = entry(3);
             e.corpsNo = 99;
             t.corpsList.push_back(e);
         },
         [](T& t) { return t.chkTargetCorpsDistance(kA, 21, 1, 1); },
         List::Armies,
         {99},
         -1},
        {"21 < 1 hop", nothing, [](T& t) { return t.chkTargetCorpsDistance(kA, 21, 5, 1); }, List::Armies, {}, 0},
        {"21 nothing to rebuild",
         nothing,
         [](T& t) { return t.chkTargetCorpsDistance(kB, 21, 2, 0); },
         List::Armies,
         {},
         0},
        {"21 other item",
         armiesHeld({4}),
         [](T& t) { return t.chkTargetCorpsDistance(kA, 20, 2, 0); },
         List::Armies,
         {4},
         0},
        {"42 rebuilt, troops >= 100",
         nothing,
         [](T& t) { return t.chkTargetCorpsValue(kA, 42, 2, 100); },
         List::Armies,
         {3},
         -1},
        {"42 troops > 200", nothing, [](T& t) { return t.chkTargetCorpsValue(kA, 42, 4, 200); }, List::Armies, {}, 0},
        {"43 morale == 90", nothing, [](T& t) { return t.chkTargetCorpsValue(kA, 43, 1, 90); }, List::Armies, {3}, -1},
        {"43 without call-up entries: morale 0",
         armiesHeld({7, 4}),
         [](T& t) { return t.chkTargetCorpsValue(kA, 43, 1, 0); },
         List::Armies,
         {7},
         -1},
        {"42 without call-up entries: no troops",
         armiesHeld({7, 4}),
         [](T& t) { return t.chkTargetCorpsValue(kA, 42, 4, 0); },
         List::Armies,
         {},
         0},
        {"42 C: the capital's attacker, 800 troops",
         nothing,
         [](T& t) { return t.chkTargetCorpsValue(kC, 42, 1, 800); },
         List::Armies,
         {1},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The think object and the game are shared by all cases. Each case starts from empty lists
        // and with the event switches off, because forcedHolder leaves them on. This has to happen
        // before c.before fills in what the case needs.
        think->countryList.clear();
        think->touryouList.clear();
        think->corpsList.clear();
        game->eventControlMode = 0;
        game->evControlYamashiroHold = 0;
        c.before(*game, *think);
        plat::randSeed(kSeed);
        const int got = c.run(*think);
        // The builders run among decisions that do draw random numbers. One extra draw here would
        // shift each later result of the same sequence, so the state must still be that of the
        // fresh seed.
        EXPECT_EQ(plat::randState(), testenv::stateAfter(kSeed, 0)); // no builder draws
        std::vector<int> list;
        switch (c.list) {
        case List::Countries:
            list = numbers(think->countryList);
            break;
        case List::Houses:
            list = numbers(think->touryouList);
            break;
        case List::Armies:
            list = numbers(think->corpsList);
            break;
        }
        EXPECT_EQ(list, c.expected);
        // A negative result stands for the size of the expected list, so most cases need not give
        // the number twice.
        EXPECT_EQ(got, c.result < 0 ? static_cast<int>(c.expected.size()) : c.result);
    }
}

// Item 20's trace lines with its switch on; nothing without it.
TEST_F(ComBuilders, OverRunTraceOnlyWithItsSwitch)
{
    const testenv::DebugLogFolder logs(*game, "builders");
    {
        GDebugLog log(game.get());
        // pDebugLog is a global that points at a local object here. It is cleared before the block
        // ends, so nothing can write through it once the log is gone.
        pDebugLog = &log;
        think->getFallUnderRaiseCorpsList(kA, 20, 0, 0, true);
        // The first run, with the switch off, has to leave the file empty. The lines looked for
        // below can then come only from the second run.
        EXPECT_EQ(logs.text("★debugLog.txt"), "");
        game->AIDspThinkOverRunInfo = 1;
        think->getFallUnderRaiseCorpsList(kA, 20, 0, 0, true);
        pDebugLog = nullptr;
    }
    game->AIDspThinkOverRunInfo = 0;
    const std::string text = logs.text("★debugLog.txt");
    // An army is named by its owner's band.
    for (const char* line :
         {"　　　【20:自分(家名)の国を蹂躙した敵軍がいるか？】\r\n"_sj,
          "　　　　＜(1)家名軍＞ 最後に制圧した国：(0)\r\n"_sj, "　　　　＜(3)家名軍＞ 最後に制圧した国：(2)国\r\n"_sj,
          "　　　　＜(7)家名軍＞ 最後に制圧した国：(0)\r\n"_sj})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_EQ(text.find("＜(6)"_sj), std::string::npos); // an army without owner is not looked at
}

// ---- predictions

// House A's bands in provinces 1..4 (shares 2, 5, 2, 8) and in the capital;
// B has a band only in the capital.
class ComPredictions : public ComBuilders {
protected:
    // Replaces the bands and provinces of the base fixture with ones that differ for A in their
    // shares alone: each band has the same goodwill of 60. Provinces 1 and 3 both have a share of
    // 2, which gives the tie that the sort test needs.
    ComPredictions()
    {
        std::vector<BushidanData> bands;
        const int shares[] = {2, 5, 2, 8, 3, 4};
        for (int i = 0; i < 6; ++i) {
            // Band 41 + i belongs to province i + 1. The band of province 5 gets house 0, so that
            // province gives A nothing to predict, and the band of the capital is handed to B
            // after the loop.
            BushidanData b = band(41 + i, "家", "名", i == 4 ? 0 : kA, i + 1);
            b.initShare = static_cast<std::int16_t>(shares[i]);
            b.goodwill[kA - 1] = 60;
            bands.push_back(b);
        }
        bands[5].supportTouryou = kB;
        bands.push_back(band(11, "家", "名", kA)); // A's own band, for his name
        setBands(bands);
        std::vector<CountryData> list;
        for (int no = 1; no <= 5; ++no) list.push_back(makeCountry(no, 10, {{40 + no, 5}}, {}));
        // Band 41 also has one share here. A therefore has a stake in the capital, and the test
        // can show that the capital still does not turn up among his predictions.
        list.push_back(makeCountry(kCapital, 10, {{46, 5}, {41, 1}}, {}));
        setCountries(list);
    }

    // The provinces predicted, in call order, read from the prediction trace.
    static std::vector<int> predictedProvinces(const std::string& text)
    {
        std::vector<int> r;
        const std::string key = "【動員予測値取得国("_sj;
        // The key ends at the opening bracket, so the number starts right behind it. Three
        // characters are enough because stoi skips leading blanks and stops at the first character
        // that is not a digit.
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1))
            r.push_back(std::stoi(text.substr(at + key.size(), 3)));
        return r;
    }
    int predict(int no) { return game->calcCallUp(kA, game->getCountryData(no)); }
    // The ideal is the denominator of the ratio in item 24. It takes no random draws: the count at
    // the end of the sort test is used up by the calls of predict's kind alone.
    int ideal(int no) { return game->calcCallUpIdeal(kA, game->getCountryData(no)); }
};

TEST_F(ComPredictions, ExchangeSortTakesTwoPredictionsPerComparison)
{
    // Preconditions: 4 > 2 > 1 == 3, and every prediction takes the same draws.
    plat::randSeed(kSeed);
    // The four calls run from left to right, each drawing on from where the last one stopped. That
    // 1 and 3 still come out equal shows that the prediction here does not depend on the position
    // in the random sequence.
    const int v1 = predict(1), v2 = predict(2), v3 = predict(3), v4 = predict(4);
    ASSERT_GT(v4, v2);
    ASSERT_GT(v2, v1);
    ASSERT_EQ(v1, v3);
    plat::randSeed(kSeed);
    predict(1);
    // Measures the cost of one prediction from a fresh seed. The check at the end multiplies it by
    // the number of calls.
    const int drawsPerCall = testenv::drawsSince(kSeed);
    ASSERT_GT(drawsPerCall, 0);
    const int i2 = ideal(2), i3 = ideal(3), i4 = ideal(4);
    // The sum is the divisor of the expected ratio below, so a zero has to stop the test here.
    ASSERT_GT(i4 + i2 + i3, 0);

    // 1 2 | 2 3 | 2 4 (swap: 4 1 3 2) | 1 3 | 1 2 (swap: 4 2 3 1) | 3 1 (a tie stays): 4 2 3 1.
    const std::vector<int> sortCalls{1, 2, 2, 3, 2, 4, 1, 3, 1, 2, 3, 1};
    struct Case {
        const char* name;
        bool ratio; // item 24, else 41
        // param1 plus 2 is the number of provinces taken from the top, held between 0 and the
        // number there are: -3 and -2 take none, -1 takes 1, 1 takes 3, and 9 would take 11 but
        // stops at 4.
        int compSign, baseVal, param1;
        bool result;
        std::vector<int> taken;
    };
    // The sums come first and the multiplication before the division. Dividing first would cut a
    // prediction below the ideal to 0, and adding up the single ratios would round once for each
    // province.
    const int ratio = (v4 + v2 + v3) * 100 / (i4 + i2 + i3);
    // The comparison is for equality, so a sum that passes exactly and fails with one more fixes
    // the value from both sides.
    const Case cases[] = {
        {"41, -3 takes none", false, 1, 0, -3, true, {}},
        {"41, -2 takes none", false, 1, 0, -2, true, {}},
        {"41, -1 the best", false, 1, v4, -1, true, {4}},
        {"41, 1: three, the tie kept in its place", false, 1, v4 + v2 + v3, 1, true, {4, 2, 3}},
        {"41, 1 against one more", false, 1, v4 + v2 + v3 + 1, 1, false, {4, 2, 3}},
        {"41, 9: all four", false, 1, v4 + v2 + v3 + v1, 9, true, {4, 2, 3, 1}},
        {"24, -3: ideal 0, ratio 0", true, 1, 0, -3, true, {}},
        {"24, -2: ratio 0", true, 1, 0, -2, true, {}},
        {"24, 1", true, 1, ratio, 1, true, {4, 2, 3}},
        {"24, 1 against one more", true, 1, ratio + 1, 1, false, {4, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testenv::DebugLogFolder logs(*game, "predictions");
        game->AIDspThinkPredictionRatio = 1;
        bool got = false;
        {
            GDebugLog log(game.get());
            pDebugLog = &log;
            // The seed is set just before the check, so that only the draws of the check itself
            // are counted.
            plat::randSeed(kSeed);
            got = c.ratio ? think->chkPredictionRatio(kA, c.compSign, c.baseVal, c.param1)
                          : think->chkExpectedTroops(kA, c.compSign, c.baseVal, c.param1);
            pDebugLog = nullptr;
        }
        game->AIDspThinkPredictionRatio = 0;
        EXPECT_EQ(got, c.result);
        std::vector<int> calls = sortCalls;
        // The provinces taken are predicted once more after the sort, in sorted order. Taking all
        // four therefore makes 12 + 4 = 16 calls, and taking none leaves the 12 of the sort.
        calls.insert(calls.end(), c.taken.begin(), c.taken.end());
        const std::string text = logs.text("★debugLog.txt");
        EXPECT_EQ(predictedProvinces(text), calls);
        // The trace shows which provinces were predicted; this also rules out draws that leave no
        // trace line.
        EXPECT_EQ(testenv::drawsSince(kSeed), drawsPerCall * static_cast<int>(calls.size()));
        if (c.ratio) {
            const std::string line = "　　　【24:兵数予想値("_sj;
            EXPECT_NE(text.find(line), std::string::npos);
        }
    }
}

TEST_F(ComPredictions, NoProvinceOfHisOwnFailsWithoutADraw)
{
    // B's only band stands in the capital, which is never predicted.
    plat::randSeed(kSeed);
    // With "at least 0" as the condition, a sum of 0 would pass. The result false shows that
    // having no province fails by itself, before anything is compared.
    EXPECT_FALSE(think->chkPredictionRatio(kB, 2, 0, 1));
    EXPECT_FALSE(think->chkExpectedTroops(kB, 2, 0, 1));
    EXPECT_EQ(testenv::drawsSince(kSeed), 0);
}

TEST_F(ComPredictions, RatioTraceNeedsOnlyTheSwitchFile)
{
    const testenv::DebugLogFolder logs(*game, "ratio");
    {
        GDebugLog log(game.get());
        pDebugLog = &log;
        plat::randSeed(kSeed);
        // -2 takes no province, so the ideal is 0 as well. The ratio is then given as 0 and not
        // divided. AIDspThinkPredictionRatio is not set here, unlike in the sort test, and the
        // summary line is expected all the same.
        think->chkPredictionRatio(kA, 1, 0, -2);
        pDebugLog = nullptr;
    }
    // The house name is joined in without _sj because the fixture stored the band's name that way;
    // the text around it is Shift-JIS. The provinces are still sorted first, but the count in the
    // line is of those taken, which is 0.
    EXPECT_NE(logs.text("★debugLog.txt")
                  .find(std::string("　　　【24:兵数予想値(0)／理想値(0)＝0％, 棟梁：(1)"_sj) + "家名" +
                        ", 対象となった国数 = 0】\r\n"_sj),
              std::string::npos);
}

} // namespace
