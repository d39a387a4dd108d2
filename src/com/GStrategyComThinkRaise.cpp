// Computer armies: the raise. A house head checks the target, picks the
// province where the army gathers, calls up bands from his and his vassals'
// provinces, best first, and has the answers organised into a new army.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "com/ComPrediction.h"
#include "com/ComThinkShared.h"
#include "com/GStrategyComThink.h"
#include "data/DataText.h"
#include "data/GameState.h"
#include "military/MapCommand.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"
#include "ui/GMessageBox.h"

namespace {

using comthink::holderOf;
using comthink::HouseName;
using comthink::houseName;
using comthink::thinkTrace;
using mapcommand::countryName;

constexpr int kHopUnset = 9999; // a nearest-province search starts from this count

// Some army stands in the province.
bool armyIn(const std::vector<CorpsData>& armies, int countryNo)
{
    // An entry without an owner counts as no army, so a leftover countryNo in it does not block a
    // province.
    return std::any_of(armies.begin(), armies.end(),
                       [&](const CorpsData& c) { return c.ownerTouryou > 0 && c.countryNo == countryNo; });
}

// Over the hop list just built, the node with the smallest hop count of at
// least minHop (the first found on a tie) in a free province bossNo holds; 0 none.
int nearestFreeHeld(int bossNo, int minHop, const std::vector<CorpsData>& armies)
{
    int best = 0, bestHop = kHopUnset;
    const int n = pGame->getHopNodeNum();
    for (int i = 0; i < n; ++i) {
        const HopNodeData node = pGame->getHopNodeByIndex(i);
        // Refusing equal counts keeps the first node on a tie: with minHop 1 and hop counts 0, 2,
        // 1, 1 in free held provinces, the third node wins. Counts of kHopUnset or more can't win.
        if (node.hopNum < minHop || node.hopNum >= bestHop) continue;
        if (holderOf(node.countryNo) != bossNo || armyIn(armies, node.countryNo)) continue;
        best = node.countryNo;
        bestHop = node.hopNum;
    }
    return best;
}

// The raise province of a counter army (types 2, 5, 6) against army target; 0 none.
int counterRaiseCountry(int a, const CorpsData& target, int targetType, const std::vector<CorpsData>& armies)
{
    // Only kTargetCorps first tries the province the enemy army is heading for. It must be free of
    // armies and held by a or by a house whose relation to a is kRelationLord; otherwise the
    // search below decides, as it does for the other two army types.
    if (targetType == kTargetCorps) {
        const int s = target.targetCountryNo;
        const int h = holderOf(s);
        if (!armyIn(armies, s) && h > 0 && (h == a || pGame->getTouryouRelation(h, a) == kRelationLord)) return s;
    }
    // The hop list is shared state in pGame, so it has to be rebuilt for this target before
    // nearestFreeHeld reads it. The minimum of 1 keeps out nodes with hop count 0.
    pGame->makeHopNodeList(a, target.countryNo, 0);
    return nearestFreeHeld(a, 1, armies);
}

// The provinces where a or one of his vassals has bands, in table order.
std::vector<CountryData> callUpCandidates(int a)
{
    // Vassal numbers are collected once, before the walk over the provinces, so that each province
    // is tested against this short list and not against every house.
    std::vector<int> vassals;
    const int houses = pGame->getTouryouNum();
    for (int i = 1; i < houses; ++i) {
        const int k = pGame->getTouryouDataByIndex(i).touryouNo;
        if (k > 0 && k != a && pGame->getTouryouRelation(k, a) == kRelationLord) vassals.push_back(k);
    }
    std::vector<CountryData> list;
    const int n = pGame->getCountryNum();
    for (int i = 1; i < n; ++i) {
        const CountryData c = pGame->getCountryDataByIndex(i);
        if (c.countryNo <= 0) continue;
        const bool has = pGame->chkCountryDataTouryouBushidan(c, a) ||
                         std::any_of(vassals.begin(), vassals.end(),
                                     [&](int k) { return pGame->chkCountryDataTouryouBushidan(c, k); });
        if (has) list.push_back(c);
    }
    return list;
}

} // namespace

// Settles the raise province first, then the call-up, then the organisation, and returns true only
// after the announcement. A false return can come late: by then the call-up position, callUpTable,
// callUpCountries and answerCount may already have changed, so callers can't take it to mean that
// nothing happened.
bool GStrategyComThink::procRaiseCorps(int bossNo, int target, int callUpBase, int targetType)
{
    const int a = bossNo, b = target, t = targetType;
    const bool trace = thinkTrace();
    pGame->initCallUpPos();
    CorpsData army;
    std::memset(&army, 0, sizeof army);
    // The whole table is copied into the army later, so entries left from an earlier raise must be
    // wiped here.
    std::memset(gameState.callUpTable, 0, sizeof gameState.callUpTable);

    // One snapshot serves all the checks below; the army being built is not in it.
    const std::vector<CorpsData> armies = pGame->getCorpsList();
    const bool byArmy = t == kTargetCorps || t == kTargetCorpsShortest || t == kTargetCorpsBySea;
    const bool byCountry = t == kTargetCountry || t == kTargetCountryShortest;
    if (!byArmy && !byCountry && t != kTargetCapitalDefence) return false;
    // The target army: a number outside the table reads as no army.
    const CorpsData enemy = byArmy ? pGame->getCorpsDataByIndex(b - 1) : CorpsData{};

    // Any relation other than 0 with the target's house ends the raise. Capital defence skips this
    // because its target must be held by a himself, which is checked below.
    if (t != kTargetCapitalDefence) {
        const int other = byCountry ? pGame->getCountryDominantTouryou(b) : enemy.ownerTouryou;
        if (pGame->getTouryouRelation(other, a) != 0) return false;
    }

    int r = 0;
    if (t == kTargetCapitalDefence) {
        debugTrace(trace, "　★防衛のカウンター軍"_sj);
        if (b <= 0 || pGame->getCountryData(b).countryNo <= 0) {
            debugTrace(trace, "　　国番号が正しくありません。cno = %d"_sj, b);
            return false;
        }
        const int h = holderOf(b);
        if (h != a) {
            const HouseName an = houseName(a), hn = houseName(h);
            debugTrace(trace, "　　指定棟梁(%d):%s%sの優勢国ではなく、(%d):%s%sの優勢国です。"_sj, a, an.family.c_str(),
                       an.given.c_str(), h, hn.family.c_str(), hn.given.c_str());
            return false;
        }
        if (armyIn(armies, b)) {
            debugTrace(trace, "　　★いずれかの軍がいる為、編成できません！"_sj);
            return false;
        }
        // Defence gathers in the threatened province itself, so no hop search is made.
        r = b;
        army.capitalDefence = 1;
    } else if (byArmy) {
        debugTrace(trace, t == kTargetCorps ? "　★カウンター挙兵"_sj : "　★軍目標最短距離に挙兵"_sj);
        const bool countered = std::any_of(armies.begin(), armies.end(), [&](const CorpsData& c) {
            return c.ownerTouryou == a && c.targetType == kTargetCorps && c.targetCorpsNo == b;
        });
        if (countered) {
            debugTrace(trace, "　既にカウンター軍を編成済みなので編成終了！"_sj);
            return false;
        }
        r = counterRaiseCountry(a, enemy, t, armies);
        if (r <= 0) {
            debugTrace(trace, "　挙兵(編成)する国が見つからなかったので編成終了！"_sj);
            return false;
        }
    } else {
        const bool aimed = std::any_of(armies.begin(), armies.end(), [&](const CorpsData& c) {
            return c.ownerTouryou == a && (c.targetType == kTargetCountry || c.targetType == kTargetCountryShortest) &&
                   c.targetCountryNo == b;
        });
        if (aimed) {
            debugTrace(trace, "　既に同一国を目標にした軍を編成済みなので編成終了！"_sj);
            return false;
        }
        pGame->makeHopNodeList(a, b, 0);
        // Unlike the counter army, a minimum of 0 lets a node with hop count 0 be chosen.
        r = nearestFreeHeld(a, 0, armies);
        // Last resort when the search finds nothing: the target itself, if a dominates it and no
        // army stands there.
        if (r <= 0 && a > 0 && pGame->getCountryDominantTouryou(b) == a && !armyIn(armies, b)) r = b;
        if (r <= 0) {
            if (trace)
                std::snprintf(thinkMoveLine, sizeof thinkMoveLine,
                              "　目標国：%s, 挙兵(編成)する国が見つからなかった！"_sj, countryName(b).c_str());
            return false;
        }
    }

    army.ownerTouryou = a;
    army.countryNo = r;
    army.targetType = t;
    // For an army target, targetCountryNo stays 0 and calcCallUp receives that 0; the enemy's
    // present province is kept only in raiseTargetCountry.
    if (byArmy) {
        army.targetCorpsNo = b;
        army.raiseTargetCountry = static_cast<std::int16_t>(enemy.countryNo);
    } else {
        army.targetCountryNo = b;
        army.raiseTargetCountry = static_cast<std::int16_t>(b);
    }
    army.raiseCountry = static_cast<std::int16_t>(r);
    // A negative first parameter asks for no province at all.
    army.callUpCountryNum = std::max(0, callUpBase + static_cast<int>(plat::randNext() % 4));

    callUpCountries = callUpCandidates(a);
    // Ranking uses calcCallUp without a table and with a false last argument; the call that fills
    // callUpTable comes after the cut. The order number goes into a copy because the sort hands
    // over const entries.
    exchangeSortDescending(callUpCountries, [&](const CountryData& c, std::size_t i) {
        CountryData copy = c;
        copy.callUpOrder = static_cast<std::int32_t>(i + 1);
        return pGame->calcCallUp(a, copy, nullptr, army.targetCountryNo, r, 0, false);
    });
    if (static_cast<int>(callUpCountries.size()) > army.callUpCountryNum)
        callUpCountries.resize(static_cast<std::size_t>(army.callUpCountryNum));
    // The count follows the list when candidates run short: 5 wanted with 3 found becomes 3.
    army.callUpCountryNum = static_cast<int>(callUpCountries.size());
    debugTrace(trace, "　　動員をかける国の数 = %d"_sj, army.callUpCountryNum);

    answerCount = 0;
    for (int i = 0; i < army.callUpCountryNum; ++i) {
        CountryData copy = callUpCountries[static_cast<std::size_t>(i)];
        copy.callUpOrder = i + 1;
        // The running total goes in with each call and its result is added: after answers of 4 and
        // 3, the third province is called with 7. Best provinces therefore answer first.
        answerCount += pGame->calcCallUp(a, copy, gameState.callUpTable, army.targetCountryNo, r, answerCount, true);
    }
    // Runs before the minimum is tested, so it also happens when the raise is called off.
    pGame->procCallUpRelease(a, callUpCountries);
    debugTrace(trace, "　　動員に応じた武士団数 = %d"_sj, answerCount);
    if (answerCount <= 1) {
        debugTrace(trace, "　★動員に呼応した武士団が足りないので挙兵とりやめ！"_sj);
        return false;
    }

    std::memcpy(army.callUp, gameState.callUpTable, sizeof army.callUp);
    // The organisation reads this many callUp entries, so the count may not exceed the array.
    army.callUpCount = std::clamp(answerCount, 0, kCorpsCallUpNum);
    // Corps number 0 makes makeCorps add a new army instead of overwriting one, and province 0
    // means no home bands join.
    makeOrganizeTable(a, &army, 0, 0);

    // The announcement.
    const HouseName an = houseName(a);
    char line1[128], line2[128];
    std::snprintf(line1, sizeof line1, "%s%sが%sで"_sj, an.family.c_str(), an.given.c_str(),
                  countryName(army.countryNo).c_str());
    if (t == kTargetCapitalDefence) {
        std::snprintf(line2, sizeof line2, "%sを守る為の"_sj, countryName(army.countryNo).c_str());
    } else if (byArmy) {
        const HouseName en = houseName(enemy.ownerTouryou);
        std::snprintf(line2, sizeof line2, "%s%sを迎え撃つ"_sj, en.family.c_str(), en.given.c_str());
    } else {
        // The second wording appears when the army gathers in the target province itself, as the
        // fallback above allows.
        std::snprintf(line2, sizeof line2, army.countryNo != b ? "%sをめざし"_sj : "%s平定の為の"_sj,
                      countryName(b).c_str());
    }
    GMessageBox::open(line1, line2, "軍勢を調えました。"_sj, MSGBOX_NO_BUTTON);
    msgPending = 1;
    return true;
}
