// The think search: the rows of the house head's think type in file order,
// their major condition and filters, the rate roll. Which evaluation an item
// gets depends on where it stands (major condition, filter 1, filters 2 and
// 3) and on whom it is measured for; the block table below says it cell by
// cell, irregular cells included, as the think files were written against it.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "com/ComPrediction.h"
#include "com/ComThinkNames.h"
#include "com/ComThinkShared.h"
#include "com/GStrategyComThink.h"
#include "data/DataText.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"

namespace {

using comthink::thinkTrace;

constexpr int kNeutralForces = 100; // the subject number of the neutral forces

// Where a condition stands and whom it is measured for.
enum Column {
    kMajorOwn,
    kMajorSpecific,
    kMajorNeutral,
    kFilter1Own,
    kFilter1Specific,
    kFilter1Any,
    kFilter23Own,
    kFilter23Specific,
    kFilter23Any,
    kFilter23Neutral,
    kColumnNum
};

enum class Act {
    scalar,     // the scalar evaluator of the condition's place, compared
    list,       // the item's list builder (or call-up test); holds with a non-empty list
    fail,       // the row is passed over
    province,   // baseVal > 0: the province test; else the item's list
    province23, // the province is not dominated by the thinking house head
    rateList,   // item 17 in a filter: narrowing a non-empty list, else a new one
    friend18,   // the own record's friendliness toward the house head meant, compared
    neutral18,  // as scalar, but a major target of 3 fails
    filter18,   // item 18 in filters 2 and 3
    summons,    // 25 under a summons to the capital, 26 not
    court,      // 27 recognised by the court, 28 not
    bossList,   // the house-head list of the item
    relation,   // baseVal > 0: the own record's relation toward baseVal; else the house-head list
    ratio,      // predicted over ideal call-up of the candidate provinces
};

enum class Subj { own, specific, neutral };

struct Cell {
    Act act;
    Subj subj;
};

constexpr Cell scO{Act::scalar, Subj::own}, scL{Act::scalar, Subj::specific}, scN{Act::scalar, Subj::neutral};
constexpr Cell liO{Act::list, Subj::own}, liL{Act::list, Subj::specific};
constexpr Cell fail{Act::fail, Subj::own};
constexpr Cell prO{Act::province, Subj::own}, prL{Act::province, Subj::specific};
constexpr Cell p23{Act::province23, Subj::own};
constexpr Cell raO{Act::rateList, Subj::own}, raL{Act::rateList, Subj::specific};
constexpr Cell fr18{Act::friend18, Subj::specific}, ne18{Act::neutral18, Subj::neutral};
constexpr Cell f18O{Act::filter18, Subj::own}, f18L{Act::filter18, Subj::specific};
constexpr Cell suO{Act::summons, Subj::own}, suL{Act::summons, Subj::specific};
constexpr Cell coO{Act::court, Subj::own}, coL{Act::court, Subj::specific};
constexpr Cell hhO{Act::bossList, Subj::own};
constexpr Cell reO{Act::relation, Subj::own}, reL{Act::relation, Subj::specific};
constexpr Cell rtO{Act::ratio, Subj::own};

using Row = std::array<Cell, kColumnNum>;
// Columns: major own, specific, neutral; filter 1 own, specific, any; filters
// 2/3 own, specific, any, neutral.
constexpr Row kScalarRow = {scO, scL, scN, scO, scL, scO, scO, scL, scO, scO};
constexpr Row kProvinceRow = {prO, prL, prO, liO, fail, scO, fail, fail, scO, fail};
constexpr Row kRow10 = {liO, liO, liO, liO, liL, scO, liO, scL, scO, liO};
constexpr Row kRow15to16 = {liO, liL, scN, liO, liL, scO, scO, scL, scO, scO};
constexpr Row kRow17 = {liO, liL, liO, raO, raL, scO, raO, scL, scO, raO};
constexpr Row kRow18 = {liO, fr18, ne18, liO, scL, liO, f18O, f18L, f18O, scO};
constexpr Row kRow19 = {liO, liO, scN, liO, liL, scO, scO, scL, scO, scO};
constexpr Row kRow20to22 = {liO, liO, liO, liO, liL, scO, liO, liL, scO, liO};
constexpr Row kRow23 = {p23, fail, fail, fail, fail, scO, fail, fail, scO, fail};
constexpr Row kRow24 = {liO, scL, scN, liO, scL, rtO, liO, scL, scO, scO};
constexpr Row kSummonsRow = {suO, suO, suO, suO, suL, suO, suO, suL, scO, suO};
constexpr Row kCourtRow = {coO, coO, coO, coO, coL, hhO, coO, coL, hhO, coO};
constexpr Row kRelationRow = {reO, reO, reO, reO, reL, reO, reO, reL, scO, reO};
constexpr Row kRow31to34 = {liO, liO, liO, liO, liL, liO, liO, liL, liO, liO};
constexpr Row kRow35 = {liO, liO, scN, liO, liL, liO, liO, liL, liO, scO};
constexpr Row kRow36to40 = {liO, liL, scN, liO, liL, liO, liO, liL, liO, scO};
constexpr Row kRow41 = {liO, liL, scN, liO, liL, liO, liO, liL, scO, scO};
constexpr Row kRow42to43 = {scO, liL, scN, liO, liL, liO, liO, liL, scO, scO};

// The row of each item; items outside the vocabulary take the row of item 0.
constexpr const Row* kBlockTable[kConditionItemNum] = {
    &kScalarRow,   // 0
    &kScalarRow,   // 1
    &kScalarRow,   // 2
    &kProvinceRow, // 3
    &kProvinceRow, // 4
    &kProvinceRow, // 5
    &kScalarRow,   // 6
    &kScalarRow,   // 7
    &kScalarRow,   // 8
    &kScalarRow,   // 9
    &kRow10,       // 10
    &kScalarRow,   // 11
    &kScalarRow,   // 12
    &kScalarRow,   // 13
    &kScalarRow,   // 14
    &kRow15to16,   // 15
    &kRow15to16,   // 16
    &kRow17,       // 17
    &kRow18,       // 18
    &kRow19,       // 19
    &kRow20to22,   // 20
    &kRow20to22,   // 21
    &kRow20to22,   // 22
    &kRow23,       // 23
    &kRow24,       // 24
    &kSummonsRow,  // 25
    &kSummonsRow,  // 26
    &kCourtRow,    // 27
    &kCourtRow,    // 28
    &kRelationRow, // 29
    &kRelationRow, // 30
    &kRow31to34,   // 31
    &kRow31to34,   // 32
    &kRow31to34,   // 33
    &kRow31to34,   // 34
    &kRow35,       // 35
    &kRow36to40,   // 36
    &kRow36to40,   // 37
    &kRow36to40,   // 38
    &kRow36to40,   // 39
    &kRow36to40,   // 40
    &kRow41,       // 41
    &kRow42to43,   // 42
    &kRow42to43,   // 43
};

// One search: the thinking house head's record as it was when the search
// started, and the row being examined.
struct Search {
    GStrategyComThink& think;
    const TouryouData& own;
    int ownNo;
    const ComPtnData& row;
    bool trace;
};

// The own record's relation entry toward another house head; a number
// outside the houses has relation and friendliness 0.
TouryouRelation relationOf(const TouryouData& own, int bossNo)
{
    const TouryouRelation* r = relationToward(own, bossNo);
    return r ? *r : TouryouRelation{};
}

bool relationHolds(const TouryouData& own, int item, int bossNo)
{
    const bool allied = relationOf(own, bossNo).relation == kRelationAlly;
    return item == 29 ? allied : !allied;
}

// The holder a province test compares: the dominant house head (items 3 and
// 23), the majority (4) or the fief holder (5); the capital's holder for the
// capital, except for the fief.
int provinceHolder(int item, const CountryData& c)
{
    if (item == 5) return c.fiefTouryou;
    if (c.countryNo == pGame->getYamashiroCountryNo()) return pGame->getCapitalHolder();
    return item == 4 ? pGame->calcCountryMajorityTouryou(c) : pGame->calcCountryDominantTouryou(c);
}

void traceHolder(const Search& s, int item, int holder)
{
    if (!s.trace) return;
    const TouryouData t = pGame->getTouryouData(holder);
    const std::string f = fieldString(t.familyName), g = fieldString(t.givenName);
    const char* format = item == 4   ? "　　【過半数勢力】(%d)%s%s"_sj
                         : item == 5 ? "　　【知行国主】(%d)%s%s"_sj
                                     : "　　【優勢勢力】(%d)%s%s"_sj;
    debugTrace(true, format, holder, f.c_str(), g.c_str());
}

// The province test of a major condition: the province numbered baseVal
// must have a record; items 3, 4, 5 hold when its holder is the subject,
// item 23 when it is not the thinking house head.
bool provinceTest(const Search& s, int item, int subject, int provinceNo)
{
    const CountryData c = pGame->getCountryData(provinceNo);
    if (c.countryNo <= 0) {
        debugTrace(s.trace, "%s", "　　★★該当無し！！"_sj);
        return false;
    }
    debugTrace(s.trace, "　　【特定国】(%d)%s"_sj, c.countryNo, fieldString(c.name).c_str());
    const int holder = provinceHolder(item, c);
    traceHolder(s, item, holder);
    const bool held = item == 23 ? holder != s.ownNo : holder > 0 && holder == subject;
    if (!held) debugTrace(s.trace, "%s", "　　★★該当無し！！"_sj);
    return held;
}

// In a filter a builder narrows the list it works on when that list holds
// entries, and starts a new one when it is empty; item 16 always starts a
// new army list and item 15 always narrows.
bool filterStartsNew(const GStrategyComThink& t, int item)
{
    switch (item) {
    case 15:
        return false;
    case 16:
        return true;
    case 18:
    case 27:
    case 28:
    case 29:
    case 30:
        return t.touryouList.empty();
    case 19:
    case 20:
    case 22:
        return t.corpsList.empty();
    default:
        return t.countryList.empty();
    }
}

// The count lines of the lists, by what is listed.
const char* const kProvinceCount = "　　【該当国のリストアップ数】(%d)"_sj;
const char* const kNearCount = "　　【自優勢国からの一定距離内の該当国リストアップ数】(%d)"_sj;
const char* const kMoraleCount = "　　【軍の士気の該当軍リストアップ数】(%d)"_sj;
const char* const kRateCount = "　　【国内支配率の該当国リストアップ数】(%d)"_sj;
const char* const kHouseCount = "　　【自勢力からみた友好度の該当棟梁リストアップ数】(%d)"_sj;
const char* const kEnemyCount = "　　【該当敵軍リストアップ数】(%d)"_sj;
const char* const kCapitalEnemyCount = "　　【山城近辺の敵軍リストアップ数】(%d)"_sj;
const char* const kBossCountryCount = "　　≪条件項目３６～４０：リストアップ数=%d"_sj;

// The item's list builder (or call-up test) for the subject; the size of its
// list afterwards (1 or 0 for the call-up tests).
int runList(const Search& s, const ComPtnCondition& cond, int subject, bool newList)
{
    GStrategyComThink& t = s.think;
    const int item = cond.item, sign = cond.compSign, base = cond.baseVal;
    int n = 0;
    const char* format = nullptr; // the call-up tests trace themselves
    switch (item) {
    case 3:
    case 4:
    case 5:
    case 31:
    case 32:
    case 33:
    case 34:
        n = t.getRelationCountryList(subject, item, newList);
        format = kProvinceCount;
        break;
    case 10:
        n = t.getFallUnderCountryList(subject, sign, base, newList);
        format = kProvinceCount;
        break;
    case 15:
        n = t.getNearCountryList(subject, base, newList);
        format = kNearCount;
        break;
    case 16:
    case 19:
    case 20:
        n = t.getFallUnderRaiseCorpsList(subject, item, sign, base, newList);
        format = item == 16 ? kMoraleCount : kEnemyCount;
        break;
    case 17:
        n = t.getFallUnderCountryRateList(subject, sign, base, newList);
        format = kRateCount;
        break;
    case 18:
    case 27:
    case 28:
    case 29:
    case 30:
        n = t.getFriendlyBossList(subject, item, sign, base, newList);
        format = kHouseCount;
        break;
    case 21:
        n = t.chkTargetCorpsDistance(subject, item, sign, base);
        format = kEnemyCount;
        break;
    case 22:
        n = t.getNearEnemyCorpsList(subject, base, newList);
        format = kCapitalEnemyCount;
        break;
    case 24:
        n = t.chkPredictionRatio(subject, sign, base, s.row.param1) ? 1 : 0;
        break;
    case 35:
        n = t.getFriendlyBossCountryList(subject, sign, base, newList);
        format = kProvinceCount;
        break;
    case 36:
    case 37:
    case 38:
    case 39:
    case 40:
        n = t.getFallUnderBossCountryList(subject, item, sign, base, newList);
        format = kBossCountryCount;
        break;
    case 41:
        n = t.chkExpectedTroops(subject, sign, base, s.row.param1) ? 1 : 0;
        break;
    case 42:
    case 43:
        n = t.chkTargetCorpsValue(subject, item, sign, base);
        format = kEnemyCount;
        break;
    default:
        break;
    }
    if (format) debugTrace(s.trace, format, n);
    return n;
}

// Item 17 in a filter: a non-empty province list loses the provinces whose
// share rate fails; an empty one is listed anew.
int runRateList(const Search& s, const ComPtnCondition& cond, int subject)
{
    GStrategyComThink& t = s.think;
    const int n = t.countryList.empty() ? t.getFallUnderCountryRateList(subject, cond.compSign, cond.baseVal, true)
                                        : t.subFallUnderCountryRateList(subject, cond.compSign, cond.baseVal);
    debugTrace(s.trace, kRateCount, n);
    return n;
}

// The scalar of the condition's place, compared; the specific blocks also
// trace the value taken and the outcome.
bool scalarHolds(const Search& s, const ComPtnCondition& cond, int filterNo, Column col, int subject)
{
    GStrategyComThink& t = s.think;
    int value = 0;
    if (filterNo == 0) {
        value = t.chk1stConditionFallUnderDat(subject, cond.item);
        debugTrace(s.trace, "　　chk1stConditionFallUnderDat() = %d"_sj, value);
    } else if (filterNo == 1) {
        value = t.chk2ndConditionFallUnderDat(subject, cond.item);
        if (col == kFilter1Specific)
            debugTrace(s.trace, "　　chk2ndConditionFallUnderDat(chkbno, wcon.item) = %d"_sj, value);
        else
            debugTrace(s.trace, "　　chk2ndConditionFallUnderDat(bossNo, wcon.item) = %d"_sj, value);
    } else {
        value = t.chk3rdConditionFallUnderDat(subject, cond.item);
        debugTrace(s.trace, "　　chk3rdConditionFallUnderDat(bossNo, wcon.item) = %d"_sj, value);
    }
    const bool held = GSceneBase::chkCompSign(value, cond.compSign, cond.baseVal);
    if (col == kMajorSpecific || col == kFilter1Specific || col == kFilter23Specific)
        debugTrace(s.trace, "　　【取得したチェック用の値】%d ： 結果=%s"_sj, value, held ? "成立"_sj : "不成立"_sj);
    return held;
}

// Predicted over ideal call-up troops of the best candidate provinces, in
// percent, compared; the list is left in the order of the predictions.
bool candidateRatioHolds(const Search& s, const ComPtnCondition& cond)
{
    std::vector<CountryData>& list = s.think.countryList;
    if (list.empty()) return false;
    sortByPrediction(s.ownNo, list);
    const int take = predictionTakeCount(static_cast<int>(list.size()), s.row.param1);
    long long predicted = 0, ideal = 0;
    for (int k = 0; k < take; ++k) {
        predicted += pGame->calcCallUp(s.ownNo, list[k]);
        ideal += pGame->calcCallUpIdeal(s.ownNo, list[k]);
    }
    const int ratio = ideal > 0 ? static_cast<int>(predicted * 100 / ideal) : 0;
    debugTrace(s.trace && pGame->AIDspThinkPredictionRatio, "　　【24:兵数予想値(%d)／理想値(%d)＝%d％】"_sj,
               static_cast<int>(predicted), static_cast<int>(ideal), ratio);
    return GSceneBase::chkCompSign(ratio, cond.compSign, cond.baseVal);
}

// Item 41 of the any-house-head pass: the predicted call-up over every
// candidate province, compared.
bool candidateTroopsHold(const Search& s, const ComPtnCondition& cond)
{
    int sum = 0;
    for (const CountryData& c : s.think.countryList) {
        debugTrace(s.trace, "　　≪%3d(%s)≫"_sj, c.countryNo, fieldString(c.name).c_str());
        sum += pGame->calcCallUp(s.ownNo, c);
    }
    debugTrace(s.trace, "　　【41:兵実数期待値(%d), 国数=%d】"_sj, sum, static_cast<int>(s.think.countryList.size()));
    return GSceneBase::chkCompSign(sum, cond.compSign, cond.baseVal);
}

// One cell of the block table.
bool evalCell(const Search& s, const ComPtnCondition& cond, int filterNo, Column col)
{
    GStrategyComThink& t = s.think;
    const int item = cond.item;
    const Row& row = *kBlockTable[item >= 0 && item < kConditionItemNum ? item : 0];
    const Cell cell = row[col];
    const int subject = cell.subj == Subj::own        ? s.ownNo
                        : cell.subj == Subj::specific ? cond.targetBossNo
                                                      : kNeutralForces;
    const bool newList = filterNo == 0 || filterStartsNew(t, item);
    switch (cell.act) {
    case Act::scalar:
        return scalarHolds(s, cond, filterNo, col, subject);
    case Act::list:
        return runList(s, cond, subject, newList) > 0;
    case Act::fail:
        return false;
    case Act::province:
        if (cond.baseVal > 0) return provinceTest(s, item, subject, cond.baseVal);
        return runList(s, cond, subject, newList) > 0;
    case Act::province23:
        // Without a province number there is nothing to test.
        if (cond.baseVal <= 0) {
            debugTrace(s.trace, "%s", "　　★★該当無し！！"_sj);
            return false;
        }
        return provinceTest(s, item, subject, cond.baseVal);
    case Act::rateList:
        return runRateList(s, cond, subject) > 0;
    case Act::friend18: {
        const int value = relationOf(s.own, subject).friendly;
        const bool held = GSceneBase::chkCompSign(value, cond.compSign, cond.baseVal);
        debugTrace(s.trace, "　　【取得したチェック用の値】%d ： 結果=%s"_sj, value, held ? "成立"_sj : "不成立"_sj);
        return held;
    }
    case Act::neutral18:
        if (s.row.major.target == 3) return false;
        return scalarHolds(s, cond, filterNo, col, subject);
    case Act::filter18:
        if (filterNo == 2) {
            if (col == kFilter23Any) {
                t.touryouList.clear();
                return runList(s, cond, subject, true) > 0;
            }
            return runList(s, cond, subject, newList) > 0;
        }
        if (col == kFilter23Any) return runList(s, cond, subject, newList) > 0;
        return scalarHolds(s, cond, filterNo, col, subject);
    case Act::summons: {
        const bool under = pGame->getTouryouData(subject).summonsTurns > 0;
        return item == 25 ? under : !under;
    }
    case Act::court: {
        const bool recognised = pGame->getTouryouData(subject).recognised != 0;
        return item == 27 ? recognised : !recognised;
    }
    case Act::bossList:
        return runList(s, cond, subject, newList) > 0;
    case Act::relation:
        if (cond.baseVal > 0) return relationHolds(s.own, item, cond.baseVal);
        return runList(s, cond, subject, newList) > 0;
    case Act::ratio:
        return candidateRatioHolds(s, cond);
    }
    return false;
}

// The major condition for any house head: a pre-step by item, then a pass
// over the other house heads in table order. It holds when house heads were
// listed or the pass flag was set by any of them.
bool anyHousePass(const Search& s, const ComPtnCondition& cond)
{
    GStrategyComThink& t = s.think;
    const int item = cond.item, sign = cond.compSign, base = cond.baseVal;
    t.touryouList.clear();
    switch (item) {
    case 3:
    case 4:
    case 5:
    case 17:
        t.countryList.clear();
        break;
    case 16:
        t.corpsList.clear();
        break;
    case 18: {
        const int n = t.getFriendlyBossList(s.ownNo, 18, sign, base, true);
        debugTrace(s.trace, kHouseCount, n);
        return n > 0;
    }
    case 31: {
        const int n = t.getRelationCountryList(s.ownNo, 31, true);
        debugTrace(s.trace, kProvinceCount, n);
        if (n > 0) return true;
        break;
    }
    case 35: {
        const int n = t.getFriendlyBossCountryList(s.ownNo, sign, base, true);
        debugTrace(s.trace, kProvinceCount, n);
        if (n > 0) return true;
        break;
    }
    case 36:
    case 37:
    case 38:
    case 39:
    case 40: {
        // Number 0: every house head is examined.
        const int n = t.getFallUnderBossCountryList(0, item, sign, base, true);
        debugTrace(s.trace, kBossCountryCount, n);
        if (n > 0) return true;
        break;
    }
    default:
        break;
    }

    bool flag = false;
    const int num = pGame->getTouryouNum();
    for (int idx = 0; idx < num; ++idx) {
        const TouryouData other = pGame->getTouryouDataByIndex(idx);
        const int k = other.touryouNo;
        if (k <= 0 || k == s.ownNo) continue;
        int n = 0;
        switch (item) {
        case 3:
        case 4:
        case 5:
            if (base > 0) {
                const CountryData c = pGame->getCountryData(base);
                if (c.countryNo > 0 && provinceHolder(item, c) == k) t.touryouList.push_back(other);
            }
            break;
        case 10:
            n = t.getFallUnderCountryList(s.ownNo, sign, base, true);
            break;
        case 16:
            n = t.getFallUnderRaiseCorpsList(k, 16, sign, base, false);
            break;
        case 17:
            n = t.getFallUnderCountryRateList(k, sign, base, false);
            break;
        case 20:
            n = t.getFallUnderRaiseCorpsList(k, 20, sign, base, true);
            break;
        case 21:
            n = t.chkTargetCorpsDistance(k, 21, sign, base);
            break;
        case 42:
        case 43:
            n = t.chkTargetCorpsValue(s.ownNo, item, sign, base);
            break;
        case 27:
        case 28:
            n = t.getFriendlyBossList(k, item, sign, base, true);
            break;
        case 29:
        case 30:
            if (base > 0)
                n = relationHolds(s.own, item, base) ? 1 : 0;
            else
                n = t.getFriendlyBossList(k, item, sign, base, true);
            break;
        case 32:
        case 33:
        case 34:
            n = t.getRelationCountryList(k, item, true);
            break;
        case 25:
            n = other.summonsTurns > 0 ? 1 : 0;
            break;
        case 26:
            n = other.summonsTurns > 0 ? 0 : 1;
            break;
        case 24:
            n = candidateRatioHolds(s, cond) ? 1 : 0;
            break;
        case 41:
            n = candidateTroopsHold(s, cond) ? 1 : 0;
            break;
        case 22:
        case 23:
            break;
        default:
            if (GSceneBase::chkCompSign(t.chk1stConditionFallUnderDat(k, item), sign, base))
                t.touryouList.push_back(other);
            break;
        }
        if (n > 0) flag = true;
    }
    return !t.touryouList.empty() || flag;
}

void traceCondition(const Search& s, const ComPtnCondition& cond)
{
    debugTrace(s.trace, "　　【項目】%s,【式記号】%s,【値】%d"_sj, conditionItemName(cond.item).c_str(),
               compSignName(cond.compSign).c_str(), cond.baseVal);
}

bool evalMajor(const Search& s, int rowPos, int rowCount)
{
    const ComPtnCondition& cond = s.row.major;
    if (cond.target == 1) {
        debugTrace(s.trace, "　≪大条件≫思考テーブル番号(1～)：%4d/%4d, 【対象】自勢棟梁"_sj, rowPos, rowCount);
        traceCondition(s, cond);
        return evalCell(s, cond, 0, kMajorOwn);
    }
    if (cond.target == 2) {
        debugTrace(s.trace, "　≪大条件≫思考テーブル番号(1～)：%4d/%4d, 【対象】特定棟梁(棟梁番号=%d)"_sj, rowPos,
                   rowCount, cond.targetBossNo);
        traceCondition(s, cond);
        if (cond.targetBossNo <= 0) return anyHousePass(s, cond);
        return evalCell(s, cond, 0, kMajorSpecific);
    }
    debugTrace(s.trace, "　≪大条件≫思考テーブル番号(1～)：%4d/%4d, 【対象】中立勢力"_sj, rowPos, rowCount);
    traceCondition(s, cond);
    return evalCell(s, cond, 0, kMajorNeutral);
}

// Filter 1, 2 or 3; a target other than 1, 2 and 3 switches it off.
bool evalFilter(const Search& s, int filterNo)
{
    const ComPtnCondition& cond = s.row.filter[filterNo - 1];
    static const char* const kOwnHeader[] = {"　≪絞り込み１≫【対象】自勢棟梁"_sj, "　≪絞り込み２≫【対象】自勢棟梁"_sj,
                                             "　≪絞り込み３≫【対象】自勢棟梁"_sj};
    static const char* const kSpecificHeader[] = {"　≪絞り込み１≫【対象】特定棟梁(棟梁番号=%d)"_sj,
                                                  "　≪絞り込み２≫【対象】特定棟梁(棟梁番号=%d)"_sj,
                                                  "　≪絞り込み３≫【対象】特定棟梁(棟梁番号=%d)"_sj};
    static const char* const kNeutralHeader[] = {
        "　≪絞り込み１≫【対象】中立勢力"_sj, "　≪絞り込み２≫【対象】中立勢力"_sj, "　≪絞り込み３≫【対象】中立勢力"_sj};
    const bool first = filterNo == 1;
    Column col;
    switch (cond.target) {
    case 1:
        debugTrace(s.trace, "%s", kOwnHeader[filterNo - 1]);
        col = first ? kFilter1Own : kFilter23Own;
        break;
    case 2:
        debugTrace(s.trace, kSpecificHeader[filterNo - 1], cond.targetBossNo);
        if (cond.targetBossNo > 0)
            col = first ? kFilter1Specific : kFilter23Specific;
        else
            col = first ? kFilter1Any : kFilter23Any;
        break;
    case 3:
        debugTrace(s.trace, "%s", kNeutralHeader[filterNo - 1]);
        traceCondition(s, cond);
        // Filter 1 measures nothing for the neutral forces.
        if (first) return false;
        col = kFilter23Neutral;
        break;
    default:
        return true;
    }
    if (cond.target != 3) traceCondition(s, cond);
    return evalCell(s, cond, filterNo, col);
}

} // namespace

int GStrategyComThink::getThinkCommand(int bossNo, int* pos)
{
    // The record as the search starts: its think type picks the rows, and the
    // relation tests read it.
    const TouryouData own = pGame->getTouryouData(bossNo);
    const int key = own.thinkType;
    param1 = 0;
    param2 = 0;
    rate = 0;
    thinkRowPos = 0;
    if (!pos) return 0;
    if (*pos < 0) *pos = 0;
    const bool trace = thinkTrace();
    const int count = static_cast<int>(comPtnList.size());
    while (*pos < count) {
        const int i = *pos;
        *pos = i + 1;
        const ComPtnData row = comPtnList[i];
        if (row.thinkType <= 0 || row.thinkType != key || row.rowKind != 1) continue;
        // Whatever an earlier row listed is gone before this row's conditions.
        countryList.clear();
        touryouList.clear();
        corpsList.clear();
        if (row.major.target <= 0) continue;
        const Search s{*this, own, bossNo, row, trace};
        if (!evalMajor(s, i + 1, count)) continue;
        if (!evalFilter(s, 1) || !evalFilter(s, 2) || !evalFilter(s, 3)) continue;
        const int r = plat::randNext() % 100;
        debugTrace(trace, "　　【発生率 = %d%%】乱数値 = %d"_sj, row.rate, r);
        if (r >= row.rate) continue;
        if (row.command <= 0) continue;
        param1 = row.param1;
        param2 = row.param2;
        rate = row.rate;
        if (trace) thinkRowPos = i + 1;
        return row.command >= kComCommandNum ? 0 : row.command;
    }
    return 0;
}
