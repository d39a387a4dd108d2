// The candidate list builders of the think conditions and the call-up tests.
// A new list scans the table in its order; narrowing keeps the order of the
// entries that pass; appending builders add at the end. Entries are copies
// taken when the builder ran.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "com/ComPrediction.h"
#include "com/ComThinkShared.h"
#include "com/GStrategyComThink.h"
#include "data/DataText.h"
#include "platform/SjLiteral.h"

namespace {

using comthink::holderOf;
using comthink::HouseName;
using comthink::houseName;
using comthink::thinkTrace;

constexpr int kRelationAllied = 1; // relation code of an alliance
constexpr int kTargetProvince = 1; // CorpsTargetType: a province
constexpr int kTargetShortest = 4; // CorpsTargetType: a province by the shortest way

// The file switch is tested before the level flag, and both must be on. Callers that need names
// for a trace line ask this first, so the name lookups are skipped when nothing would be written.
bool friendlyTrace() { return pGame->debugFileOn && pGame->AIDspThinkMy2ElseFriendlyLevel; }
bool overRunTrace() { return pGame->debugFileOn && pGame->AIDspThinkOverRunInfo; }

// Sums are gathered in 64 bits and held at the int limits here instead of wrapping: with a 32-bit
// int, 3000000000 becomes 2147483647, so a huge total still compares as huge and not as negative.
int clampInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// The province of that number exists and bossNo dominates it (the capital: its holder).
bool dominatedBy(int countryNo, int bossNo)
{
    // Target fields can hold 0 or less when no province is meant, so such numbers are refused
    // before the table is asked.
    if (countryNo <= 0) return false;
    const CountryData c = pGame->getCountryData(countryNo);
    // The number in the returned record is tested as well, so a record without a valid number
    // never counts as dominated, even when bossNo is 0.
    return c.countryNo > 0 && holderOf(c) == bossNo;
}

// The relation entry fields of a toward k; 0 for a house number outside the entries.
int friendliness(const TouryouData& a, int k)
{
    // The entry pointer may be null. The 0 returned then goes through the callers' comparisons
    // like a real friendliness of 0, so a house without an entry can still pass a test.
    const TouryouRelation* r = relationToward(a, k);
    return r ? r->friendly : 0;
}
int relationCode(const TouryouData& a, int k)
{
    // Code 0 for a missing entry differs from kRelationAllied, so such a house is treated as not
    // allied.
    const TouryouRelation* r = relationToward(a, k);
    return r ? r->relation : 0;
}

// Hops from the start of the last hop list; 0 for a province outside it.
int hopsTo(int countryNo) { return pGame->getHopNodeByCountry(countryNo).hopNum; }

// The provinces of the table with a number above 0, in table order.
template <class Fn> void forEachCountry(Fn fn)
{
    // The count is read once and each record is copied before fn sees it. fn must not add or
    // remove provinces during the walk, but it may start a nested walk, as getNearCountryList
    // does.
    const int n = pGame->getCountryNum();
    for (int i = 0; i < n; ++i) {
        const CountryData c = pGame->getCountryDataByIndex(i);
        if (c.countryNo > 0) fn(c);
    }
}

// Fills (new) or narrows the province list by one test.
template <class Pred> int filterCountries(std::vector<CountryData>& list, bool newList, Pred pass)
{
    // A new list takes its entries from the table; narrowing hands the stored copies to the test
    // and does not fetch the records again. In both cases the return value is the size of the
    // whole list afterwards.
    if (newList) {
        list.clear();
        forEachCountry([&](const CountryData& c) {
            if (pass(c)) list.push_back(c);
        });
    } else {
        std::erase_if(list, [&](const CountryData& c) { return !pass(c); });
    }
    return static_cast<int>(list.size());
}

bool inCountryList(const std::vector<CountryData>& list, int countryNo)
{
    return std::any_of(list.begin(), list.end(), [&](const CountryData& c) { return c.countryNo == countryNo; });
}

// Share percentage of bossNo in a province: 0 without shares.
int shareRate(const CountryData& c, int bossNo)
{
    // The zero total must be caught before the division. Multiplying by 100 in 64 bits comes first
    // so the fraction is not lost: 1 share of 3 gives 100 / 3 = 33, rounded down.
    const int total = pGame->getCountryShareSum(c);
    if (total <= 0) return 0;
    return clampInt(static_cast<long long>(pGame->getCountryTouryouShareSum(c, bossNo)) * 100 / total);
}

// Items 36 to 40: the value measured for house head k.
int bossValue(int item, int k)
{
    // Only items 39 and 40 use the sum, and each walks the whole province table, so one call for
    // them costs far more than one for 36 to 38. An item outside the range measures as 0.
    long long sum = 0;
    switch (item) {
    case 36:
        return pGame->getTouryouDominantCountryNum(k);
    case 37:
        return pGame->getTouryouMajorityCountryNum(k);
    case 38:
        return pGame->getTouryouPrestige(k);
    case 39:
        forEachCountry([&](const CountryData& c) { sum += pGame->getCountryTouryouShareSum(c, k); });
        break;
    case 40:
        forEachCountry([&](const CountryData& c) { sum += pGame->getCountryTouryouBushidanNum(c, k); });
        break;
    default:
        break;
    }
    return clampInt(sum);
}

// Average morale over the band slots of the units with a commander; false
// for an army without such slots.
bool averageBandMorale(const CorpsData& corps, int& average)
{
    // Each filled slot weighs the same, whatever its size: morale 50, 60 and 71 give 181 / 3 = 60.
    // Units without a commander are left out of both the sum and the count.
    long long sum = 0;
    int count = 0;
    for (const UnitData& unit : corps.unit) {
        if (unit.commander <= 0) continue;
        for (const UnitBushidanData& slot : unit.bandSlot) {
            if (slot.bushidanNo <= 0) continue;
            sum += slot.morale;
            ++count;
        }
    }
    // The output stays untouched here, so the caller must look at the return value before using
    // average.
    if (count == 0) return false;
    average = clampInt(sum / count);
    return true;
}

// Items 42 and 43: the troops of the army's call-up entries, or their average morale.
int corpsCallUpValue(int item, const CorpsData& corps)
{
    long long troops = 0, morale = 0;
    int count = 0;
    for (const CallUpData& e : corps.callUp) {
        if (e.bushidanNo <= 0) continue;
        troops += e.troops;
        morale += e.goodwill;
        ++count;
    }
    if (item == 42) return clampInt(troops);
    // Unlike averageBandMorale, an army without call-up entries is not refused: it yields 0, and
    // that 0 is then compared like any other value.
    return count > 0 ? clampInt(morale / count) : 0;
}

// The provinces (not the capital) where bossNo has a band, in table order.
std::vector<CountryData> ownBandCountries(int bossNo)
{
    std::vector<CountryData> list;
    const int capital = pGame->getYamashiroCountryNo();
    forEachCountry([&](const CountryData& c) {
        // Both call-up tests start from this list, so bands standing in the capital count neither
        // toward the ratio nor toward the expected troops.
        if (c.countryNo != capital && pGame->chkCountryDataTouryouBushidan(c, bossNo)) list.push_back(c);
    });
    return list;
}

} // namespace

void sortByPrediction(int bossNo, std::vector<CountryData>& list)
{
    // The order matters because the callers add up only the first entries. The key is the same
    // calcCallUp figure they sum afterwards, so the provinces with the largest predictions are the
    // ones taken.
    exchangeSortDescending(list, [bossNo](const CountryData& c, std::size_t) { return pGame->calcCallUp(bossNo, c); });
}

// With 5 provinces, a param1 of 0 takes 2, 1 takes 3 and 10 takes all 5. The upper bound is kept
// at 0 or more because std::clamp needs its limits in order.
int predictionTakeCount(int n, int param1)
{
    // A term below -2 takes none rather than a negative count.
    return std::clamp(param1 + 2, 0, std::max(n, 0));
}

// ---- provinces

int GStrategyComThink::getRelationCountryList(int bossNo, int item, bool newList)
{
    // Items 3 to 5 are answered from the province alone. Items 3 and 5 refuse a bossNo of 0, so
    // unowned provinces cannot match it; item 4 compares the number as it is.
    const auto pass = [&](const CountryData& c) {
        if (item == 3) return bossNo > 0 && pGame->calcCountryDominantTouryou(c) == bossNo;
        if (item == 4) return pGame->calcCountryMajorityTouryou(c) == bossNo;
        if (item == 5) return bossNo > 0 && c.fiefTouryou == bossNo;
        // The remaining items judge the house that dominates the province, not the province
        // itself, so its record is fetched once for all of them.
        const int d = pGame->calcCountryDominantTouryou(c);
        const TouryouData dh = pGame->getTouryouData(d);
        switch (item) {
        case 31:
            return dh.touryouNo > 0 && dh.courtEnemy != 0 && d != bossNo;
        // Everything 31 leaves: nobody's provinces, bossNo's own and those of the court's friends.
        case 32:
            return !(dh.courtEnemy != 0 && d != bossNo);
        case 33:
            return dh.touryouNo > 0 && dh.recognised != 0;
        case 34:
            // Unlike 33 there is no test that the house exists, so a province without a dominating
            // house is judged by the recognised field of whatever record the lookup returned.
            return dh.recognised == 0;
        default:
            // With an unknown item nothing passes: a new list comes out empty, and narrowing
            // empties the list that was there.
            return false;
        }
    };
    return filterCountries(countryList, newList, pass);
}

int GStrategyComThink::getFallUnderCountryList(int bossNo, int compSign, int baseVal, bool newList)
{
    // This compares the plain share sum; getFallUnderCountryRateList compares a percentage.
    // Holding 30 of 200 shares is 30 here and 15 there.
    return filterCountries(countryList, newList, [&](const CountryData& c) {
        return chkCompSign(pGame->getCountryTouryouShareSum(c, bossNo), compSign, baseVal);
    });
}

int GStrategyComThink::getFallUnderCountryRateList(int bossNo, int compSign, int baseVal, bool newList)
{
    // Always a scan of every province, appended after what the list holds.
    if (newList) countryList.clear();
    // There is no check for entries already held, so a province that passes again is added a
    // second time and the result counts entries, not different provinces. Narrowing by the same
    // rate is done by subFallUnderCountryRateList.
    forEachCountry([&](const CountryData& c) {
        if (chkCompSign(shareRate(c, bossNo), compSign, baseVal)) countryList.push_back(c);
    });
    return static_cast<int>(countryList.size());
}

int GStrategyComThink::subFallUnderCountryRateList(int bossNo, int compSign, int baseVal)
{
    // Walking from the back means an erase only shifts entries that were already tested. The
    // decrement inside the condition lets the unsigned index stop after 0 without wrapping into
    // the body.
    for (std::size_t i = countryList.size(); i-- > 0;)
        if (!chkCompSign(shareRate(countryList[i], bossNo), compSign, baseVal))
            countryList.erase(countryList.begin() + static_cast<std::ptrdiff_t>(i));
    return static_cast<int>(countryList.size());
}

int GStrategyComThink::getNearCountryList(int bossNo, int hops, bool newList)
{
    const bool log = friendlyTrace();
    debugTrace(log, "　　　　【自優勢国から一定距離内にある国をリストアップ】"_sj);
    // Some province within hops of the last hop list's start is bossNo's.
    const auto ownWithin = [&] {
        // forEachCountry cannot be left early, so once a match is found the flag skips the
        // remaining hop and holder lookups.
        bool found = false;
        forEachCountry([&](const CountryData& q) {
            if (!found && hopsTo(q.countryNo) <= hops && holderOf(q) == bossNo) found = true;
        });
        return found;
    };
    if (newList) {
        countryList.clear();
        forEachCountry([&](const CountryData& x) {
            if (holderOf(x) != bossNo) return;
            debugTrace(log, "　　　　チェックの中心国 = %s"_sj, fieldString(x.name).c_str());
            // Each call replaces the one hop list that hopsTo reads. The inner walk must finish
            // with this centre before the next centre is set.
            pGame->makeHopNodeList(bossNo, x.countryNo);
            forEachCountry([&](const CountryData& q) {
                // Areas around neighbouring centres overlap, so a province found from an earlier
                // centre is not added again. The result runs centre by centre, and in table order
                // only within one centre.
                if (hopsTo(q.countryNo) <= hops && holderOf(q) != bossNo && !inCountryList(countryList, q.countryNo))
                    countryList.push_back(q);
            });
        });
    } else {
        debugTrace(log, "　　　　絞り込み→リストアップ国数 = %d"_sj, static_cast<int>(countryList.size()));
        std::erase_if(countryList, [&](const CountryData& p) {
            debugTrace(log, "　　　　チェックの中心国 = %s"_sj, fieldString(p.name).c_str());
            // Narrowing turns the search around: the listed province is the start, and it stays if
            // some province of bossNo lies within the distance. The hop list must be made before
            // ownWithin reads it.
            pGame->makeHopNodeList(bossNo, p.countryNo);
            return !ownWithin();
        });
    }
    debugTrace(log, "　　　　検出国数 = %d"_sj, static_cast<int>(countryList.size()));
    return static_cast<int>(countryList.size());
}

int GStrategyComThink::getFriendlyBossCountryList(int bossNo, int compSign, int baseVal, bool newList)
{
    const bool log = friendlyTrace();
    if (newList)
        debugTrace(log, "　　　【35:自勢力からの友好度該当棟梁の優勢国のリストアップ】新規リストアップ"_sj);
    else
        debugTrace(log, "　　　【35:自勢力からの友好度該当棟梁の優勢国のリストアップ】絞り込み 元数 = %d"_sj,
                   static_cast<int>(countryList.size()));
    const TouryouData own = pGame->getTouryouData(bossNo);
    return filterCountries(countryList, newList, [&](const CountryData& c) {
        const int d = pGame->calcCountryDominantTouryou(c);
        // A province nobody dominates has no house to be friendly with, so it drops out before the
        // comparison, even where a friendliness of 0 would pass.
        if (d <= 0) return false;
        // Friendliness is read one way, from bossNo's own entries toward the dominating house;
        // what that house thinks of bossNo plays no part.
        const int f = friendliness(own, d);
        if (!chkCompSign(f, compSign, baseVal)) return false;
        if (log) {
            const HouseName n = houseName(d);
            debugTrace(true,
                       newList ? "　　　　リストアップ→%s国：優勢棟梁(%d)%s%s：友好度=%d"_sj
                               : "　　　　絞り込み→%s国：優勢棟梁(%d)%s%s：友好度=%d"_sj,
                       fieldString(c.name).c_str(), d, n.family.c_str(), n.given.c_str(), f);
        }
        return true;
    });
}

int GStrategyComThink::getFallUnderBossCountryList(int bossNo, int item, int compSign, int baseVal, bool newList)
{
    // For an unknown item a list to be narrowed stays as it was although the result is 0, so 0
    // does not prove that countryList is empty.
    if (item < 36 || item > 40) {
        if (newList) countryList.clear();
        return 0;
    }
    const auto holds = [&](int k) { return chkCompSign(bossValue(item, k), compSign, baseVal); };
    if (newList) {
        // The house heads whose value holds: all of them, or bossNo alone.
        std::vector<int> chosen;
        // The houses are measured first so that each value is worked out once, not once per
        // province; items 39 and 40 would otherwise walk the whole table again for every entry.
        const int n = pGame->getTouryouNum();
        for (int i = 0; i < n; ++i) {
            const int k = pGame->getTouryouNoByIndex(i);
            // Numbers of 0 or less never enter chosen, so a province without a holder cannot match
            // in the filter below.
            if (k <= 0 || (bossNo > 0 && k != bossNo)) continue;
            if (holds(k)) chosen.push_back(k);
        }
        return filterCountries(countryList, true, [&](const CountryData& c) {
            return std::find(chosen.begin(), chosen.end(), holderOf(c)) != chosen.end();
        });
    }
    return filterCountries(countryList, false, [&](const CountryData& c) {
        const int d = holderOf(c);
        // Narrowing has no chosen list to lean on, so it must itself make sure that the holder is
        // a real house before measuring it.
        if (d <= 0 || pGame->getTouryouData(d).touryouNo <= 0) return false;
        if (bossNo > 0 && d != bossNo) return false;
        return holds(d);
    });
}

// ---- house heads

int GStrategyComThink::getFriendlyBossList(int bossNo, int item, int compSign, int baseVal, bool newList)
{
    const TouryouData own = pGame->getTouryouData(bossNo);
    // An unknown bossNo leaves before touryouList is touched, even when a new list was asked for.
    if (own.touryouNo <= 0) return 0;
    const bool known = item == 13 || item == 18 || (item >= 27 && item <= 30);
    // Items 29 and 30 name one house through baseVal then: no list is made.
    if (!known || ((item == 29 || item == 30) && baseVal > 0)) {
        if (newList) touryouList.clear();
        // For items 29 and 30 with a house named in baseVal, narrowing leaves the list alone and
        // reports its present size; an unknown item reports 0 whatever the list holds.
        return known ? static_cast<int>(touryouList.size()) : 0;
    }

    const bool log = item == 18 && friendlyTrace();
    if (log) {
        if (newList) {
            debugTrace(true, "　　　【18:自勢力からみた友好度】新規リストアップ"_sj);
        } else {
            debugTrace(true, "　　　【18:自勢力からみた友好度】絞り込み→リスト数(%d)"_sj,
                       static_cast<int>(touryouList.size()));
            for (const TouryouData& t : touryouList) {
                const HouseName n = houseName(t.touryouNo);
                debugTrace(true, "　　　　元リスト→(%d)%s%s"_sj, t.touryouNo, n.family.c_str(), n.given.c_str());
            }
        }
    }
    const auto pass = [&](const TouryouData& k) {
        if (k.touryouNo <= 0) return false;
        switch (item) {
        // Items 13, 27 and 28 look only at the house itself, so bossNo can appear in the result.
        // Items 18, 29 and 30 compare him with others and leave him out.
        case 13:
            return k.courtEnemy != 0;
        case 27:
            return k.recognised != 0;
        case 28:
            return k.recognised == 0;
        case 29:
            return k.touryouNo != bossNo && relationCode(own, k.touryouNo) == kRelationAllied;
        case 30:
            // Anything but an alliance counts here, including the code 0 of a house without a
            // relation entry.
            return k.touryouNo != bossNo && relationCode(own, k.touryouNo) != kRelationAllied;
        default:
            break; // 18
        }
        if (k.touryouNo == bossNo) return false;
        const int f = friendliness(own, k.touryouNo);
        if (!chkCompSign(f, compSign, baseVal)) return false;
        if (log) {
            const HouseName n = houseName(k.touryouNo);
            debugTrace(true,
                       newList ? "　　　　リストアップ→(%d)%s%s：友好度=%d"_sj
                               : "　　　　絞り込み→(%d)%s%s：友好度=%d"_sj,
                       k.touryouNo, n.family.c_str(), n.given.c_str(), f);
        }
        return true;
    };
    if (newList) {
        touryouList.clear();
        const int n = pGame->getTouryouNum();
        for (int i = 0; i < n; ++i) {
            const TouryouData k = pGame->getTouryouDataByIndex(i);
            if (pass(k)) touryouList.push_back(k);
        }
    } else {
        std::erase_if(touryouList, [&](const TouryouData& k) { return !pass(k); });
    }
    return static_cast<int>(touryouList.size());
}

// ---- armies

int GStrategyComThink::getFallUnderRaiseCorpsList(int bossNo, int itemCode, int compSign, int baseVal, bool newList)
{
    // Clearing comes before the item check, so an unknown item with newList still leaves an empty
    // list. Without newList the matches are added behind the old entries, which are not tested
    // again.
    if (newList) corpsList.clear();
    if (itemCode != 16 && itemCode != 19 && itemCode != 20) return 0;
    const bool log = thinkTrace();
    const bool overRun = itemCode == 20 && overRunTrace();
    debugTrace(log,
               "　　　■該当軍リストアップ処理：getFallUnderRaiseCorpsList(itemCode=%d, compSign=%d, baseVal=%d)"_sj,
               itemCode, compSign, baseVal);
    if (overRun) {
        const HouseName n = houseName(bossNo);
        debugTrace(true, "　　　【20:自分(%s%s)の国を蹂躙した敵軍がいるか？】"_sj, n.family.c_str(), n.given.c_str());
    }
    const int num = pGame->getCorpsNum();
    for (int i = 0; i < num; ++i) {
        const CorpsData corps = pGame->getCorpsDataByIndex(i);
        const int owner = corps.ownerTouryou;
        if (owner < 1) continue;
        // Army numbers count from 1 and follow the table slot, so slots without an owner are
        // skipped but still use up a number: an army at index 4 is number 5 even if index 2 is
        // empty.
        const int corpsNo = i + 1;
        if (log || overRun) {
            const HouseName n = houseName(owner);
            debugTrace(log, "　　　■(%03d)%s%s軍のチェック"_sj, corpsNo, n.family.c_str(), n.given.c_str());
            debugTrace(overRun, "　　　　＜(%d)%s%s軍＞ 最後に制圧した国：(%d)%s"_sj, corpsNo, n.family.c_str(),
                       n.given.c_str(), corps.lastCaptureCountry,
                       fieldString(pGame->getCountryData(corps.lastCaptureCountry).name).c_str());
        }
        bool pass = false;
        if (itemCode == 19) {
            // Hostile armies aimed at one of bossNo's provinces, or at province baseVal of his.
            pass = owner != bossNo && !chkFriendTouryou(bossNo, owner) && corps.targetType == kTargetProvince &&
                   (baseVal <= 0 || corps.targetCountryNo == baseVal) && dominatedBy(corps.targetCountryNo, bossNo);
        } else if (itemCode == 20) {
            // Item 20 looks at who lost the province the army took last, not at where it stands or
            // aims; compSign and baseVal are not used.
            pass = owner != bossNo && !chkFriendTouryou(bossNo, owner) && corps.lastCaptureLoser == bossNo;
        } else {
            int average = 0;
            // The order of the terms matters: average is filled only when averageBandMorale
            // returns true, so an army without band slots fails here and is never compared as 0.
            pass = owner == bossNo && averageBandMorale(corps, average) && chkCompSign(average, compSign, baseVal);
        }
        if (pass) corpsList.push_back(ComCorpsEntry{corpsNo, corps});
    }
    return static_cast<int>(corpsList.size());
}

int GStrategyComThink::getNearEnemyCorpsList(int bossNo, int hops, bool newList)
{
    // Distance is counted from the capital, not from bossNo's provinces. One hop list serves every
    // army, so nothing inside the loop may build another.
    pGame->makeHopNodeList(bossNo, pGame->getYamashiroCountryNo());
    if (newList) corpsList.clear();
    const int num = pGame->getCorpsNum();
    for (int i = 0; i < num; ++i) {
        const CorpsData corps = pGame->getCorpsDataByIndex(i);
        const int owner = corps.ownerTouryou;
        if (owner < 1 || owner == bossNo || chkFriendTouryou(bossNo, owner)) continue;
        if (hopsTo(corps.countryNo) <= hops) corpsList.push_back(ComCorpsEntry{i + 1, corps});
    }
    return static_cast<int>(corpsList.size());
}

int GStrategyComThink::chkTargetCorpsDistance(int bossNo, int item, int compSign, int baseVal)
{
    if (item != 21) return 0;
    // A list of anything but armies aimed at bossNo's provinces is thrown away.
    const bool foreign = std::any_of(corpsList.begin(), corpsList.end(), [&](const ComCorpsEntry& e) {
        return !(e.corps.ownerTouryou > 0 && e.corps.targetType == kTargetProvince &&
                 dominatedBy(e.corps.targetCountryNo, bossNo));
    });
    // One entry that does not fit discards the whole list, the fitting ones too.
    // chkTargetCorpsValue is milder and removes just the misfits.
    if (foreign) corpsList.clear();
    // A baseVal of 0 asks item 19 for armies aimed at any of bossNo's provinces; the caller's
    // baseVal is a hop count and must not be passed on as a province number. Item 19 does not use
    // compSign.
    if (corpsList.empty() && getFallUnderRaiseCorpsList(bossNo, 19, compSign, 0, true) == 0) return 0;
    for (std::size_t i = corpsList.size(); i-- > 0;) {
        const CorpsData& corps = corpsList[i].corps;
        // Each army starts from a different province, so the hop list is built anew for each one
        // before its target is looked up. The corps reference is not used after the erase, which
        // would make it invalid.
        pGame->makeHopNodeList(corps.ownerTouryou, corps.countryNo);
        if (!chkCompSign(hopsTo(corps.targetCountryNo), compSign, baseVal))
            corpsList.erase(corpsList.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return static_cast<int>(corpsList.size());
}

int GStrategyComThink::chkTargetCorpsValue(int bossNo, int item, int compSign, int baseVal)
{
    if (item != 42 && item != 43) return 0;
    // Armies heading for a province by the shortest way are kept here as well, while the refill
    // through item 19 brings in only those with the plain province target.
    std::erase_if(corpsList, [&](const ComCorpsEntry& e) {
        return e.corps.ownerTouryou < 1 ||
               (e.corps.targetType != kTargetProvince && e.corps.targetType != kTargetShortest) ||
               !dominatedBy(e.corps.targetCountryNo, bossNo);
    });
    // The refill runs only when no fitting army is left; a list with even one is narrowed as it
    // stands.
    if (corpsList.empty() && getFallUnderRaiseCorpsList(bossNo, 19, compSign, 0, true) == 0) return 0;
    for (std::size_t i = corpsList.size(); i-- > 0;)
        if (!chkCompSign(corpsCallUpValue(item, corpsList[i].corps), compSign, baseVal))
            corpsList.erase(corpsList.begin() + static_cast<std::ptrdiff_t>(i));
    return static_cast<int>(corpsList.size());
}

// ---- call-up tests

bool GStrategyComThink::chkPredictionRatio(int bossNo, int compSign, int baseVal, int param1)
{
    std::vector<CountryData> list = ownBandCountries(bossNo);
    // Without any band province the answer is false whatever the comparison, which differs from a
    // ratio of 0 that is still compared below. The list is local, so countryList is not disturbed.
    if (list.empty()) return false;
    sortByPrediction(bossNo, list);
    const int take = predictionTakeCount(static_cast<int>(list.size()), param1);
    long long predicted = 0, ideal = 0;
    for (int i = 0; i < take; ++i) {
        // Both sums run over the same provinces, so the ratio weighs them by size: 300 of 400 and
        // 100 of 600 give 400 * 100 / 1000 = 40, not the mean of the two percentages.
        predicted += pGame->calcCallUp(bossNo, list[i]);
        ideal += pGame->calcCallUpIdeal(bossNo, list[i]);
    }
    // When no province is taken or the ideal is 0, the ratio becomes 0 instead of dividing by
    // zero, and the comparison still decides.
    const int ratio = ideal > 0 ? clampInt(predicted * 100 / ideal) : 0;
    if (pGame->debugFileOn) {
        const HouseName n = houseName(bossNo);
        debugTrace(true, "　　　【24:兵数予想値(%d)／理想値(%d)＝%d％, 棟梁：(%d)%s%s, 対象となった国数 = %d】"_sj,
                   clampInt(predicted), clampInt(ideal), ratio, bossNo, n.family.c_str(), n.given.c_str(), take);
    }
    return chkCompSign(ratio, compSign, baseVal);
}

bool GStrategyComThink::chkExpectedTroops(int bossNo, int compSign, int baseVal, int param1)
{
    std::vector<CountryData> list = ownBandCountries(bossNo);
    if (list.empty()) return false;
    sortByPrediction(bossNo, list);
    // The choice of provinces is the same as in chkPredictionRatio, so equal param1 values make
    // both tests look at the same ones: with 5 provinces and param1 1, the three largest
    // predictions.
    const int take = predictionTakeCount(static_cast<int>(list.size()), param1);
    long long expected = 0;
    for (int i = 0; i < take; ++i) expected += pGame->calcCallUp(bossNo, list[i]);
    // The total is limited to int before the comparison, and a take of 0 compares a total of 0
    // instead of failing outright.
    const bool result = chkCompSign(clampInt(expected), compSign, baseVal);
    debugTrace(thinkTrace(), "　　【41:兵実数期待値(%d), 比較値=%d, 比較式記号番号(%d), 結果=%s】"_sj,
               clampInt(expected), baseVal, compSign, result ? "該当"_sj : "非該当"_sj);
    return result;
}
