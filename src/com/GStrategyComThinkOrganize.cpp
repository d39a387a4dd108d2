// Computer armies: the organisation. Everything that can serve (generals who
// may command, the army's call-up entries, the home bands of a battlefield)
// is gathered into comOrganizeTable, then dealt into the army: the
// commander-in-chief, the unit commanders by their abilities, and the bands by
// troops, strongest first across the units.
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
#include "platform/SjLiteral.h"

namespace {

using comthink::thinkTrace;

constexpr int kHomeGuardTroops = 360;

// A band's value in a per-house table; 0 for a house number outside it.
int towardHouse(const std::int16_t (&values)[kTouryouMax], int bossNo)
{
    return bossNo >= 1 && bossNo <= kTouryouMax ? values[bossNo - 1] : 0;
}

bool named(const BushidanData& b) { return !fieldEmpty(b.familyName) && !fieldEmpty(b.givenName); }

// The entries read by the army's own loops: callUpCount, kept within the table.
int callUpEntries(const CorpsData& army)
{
    const int n = army.callUpCount; // a copy: the record is packed
    return std::clamp(n, 0, kCorpsCallUpNum);
}

// The band serves some army: as its commander-in-chief, a unit's commander or
// a band in a unit's slot. The army numbered skipCorpsNo (1-based; 0 none) is
// not looked at.
bool servesArmy(const std::vector<CorpsData>& armies, int bushidanNo, int skipCorpsNo)
{
    for (std::size_t i = 0; i < armies.size(); ++i) {
        const CorpsData& c = armies[i];
        if (c.ownerTouryou <= 0 || static_cast<int>(i) + 1 == skipCorpsNo) continue;
        if (c.commander == bushidanNo) return true;
        for (const UnitData& u : c.unit) {
            if (u.commander == bushidanNo) return true;
            for (const UnitBushidanData& slot : u.bandSlot)
                if (slot.bushidanNo == bushidanNo) return true;
        }
    }
    return false;
}

// One entry of the organisation with the band values its sorts and removals read.
struct OrgEntry {
    CallUpData data;
    int grade, martial, strategy, abilitySum, home;
    bool latent;
};

OrgEntry orgEntry(const CallUpData& d)
{
    const BushidanData b = pGame->getBushidanData(d.bushidanNo);
    return {d,
            b.grade,
            b.martialPrestige,
            b.strategy,
            b.grade + b.martialPrestige + b.leadership + b.strategy,
            b.homeCountry,
            b.latent != 0};
}

template <class Key> void sortBy(std::vector<OrgEntry>& list, Key key)
{
    exchangeSortDescending(list, [&](const OrgEntry& e, std::size_t) { return key(e); });
}

struct BandName {
    std::string family, given;
};
BandName bandName(int bushidanNo)
{
    const BushidanData b = pGame->getBushidanData(bushidanNo);
    return {fieldString(b.familyName), fieldString(b.givenName)};
}

// A band slot of unit u filled from the entry: troops and morale as organised.
void fillSlot(UnitBushidanData& slot, const OrgEntry& e, int u)
{
    slot.bushidanNo = e.data.bushidanNo;
    slot.orgTroops = slot.troops = slot.turnTroops = e.data.troops;
    slot.baseMorale = slot.morale = slot.turnMorale = e.data.goodwill;
    slot.callUpCountry = e.home;
    slot.unitNo = u;
    slot.bandState = 0;
}

// Unit u (1-based) led by the entry, its commander in slot 0.
void formUnit(CorpsData& army, int u, const OrgEntry& e, bool trace)
{
    UnitData& unit = army.unit[u - 1];
    unit.inUse = 1;
    unit.commander = e.data.bushidanNo;
    unit.position = 0;
    unit.flanked = 0;
    fillSlot(unit.bandSlot[0], e, u);
    if (trace) {
        const BandName n = bandName(e.data.bushidanNo);
        debugTrace(true, "　　≪軍勢 %d≫指揮官(%4d)：%s%s 兵数：%d"_sj, u, e.data.bushidanNo, n.family.c_str(),
                   n.given.c_str(), e.data.troops);
    }
}

// The planned units and bands per unit for callUpCount n (0..720).
struct UnitPlan {
    int units, bandsPerUnit;
};
UnitPlan unitPlan(int n)
{
    const int m = n / 4;
    if (m > 7) return {7, std::min(10, (n - 28) / 7 + 4)};
    if (m <= 0) return n % 4 > 0 ? UnitPlan{1, n % 4} : UnitPlan{m, 4};
    return {m, 4};
}

} // namespace

void GStrategyComThink::makeOrganizeTable(int bossNo, CorpsData* army, int corpsNo, int countryNo)
{
    if (!army) return;
    const bool trace = thinkTrace();
    const std::vector<CorpsData> armies = pGame->getCorpsList();

    comGeneralList.clear();
    const int bands = pGame->getBushidanNum();
    for (int i = 1; i < bands; ++i) {
        const BushidanData b = pGame->getBushidanDataByIndex(i);
        if (b.bushidanNo <= 0 || !named(b) || b.status != 1) continue;
        if (!(b.homeCountry <= 0 || (b.latent != 0 && towardHouse(b.goodwill, bossNo) >= 80))) continue;
        if (b.noCommand != 0) continue;
        const int s = b.supportTouryou;
        if (!(s == bossNo || (s > 0 && pGame->getTouryouRelation(s, bossNo) == kRelationLord))) continue;
        // Every army is looked at, not only the organiser's: a vassal's general
        // leading his lord's army must not lead another, and a landed general
        // serving in a unit's slot must not be taken away into a second army.
        if (servesArmy(armies, b.bushidanNo, corpsNo)) continue;
        comGeneralList.push_back(b);
    }
    comGeneralNum = static_cast<std::int32_t>(comGeneralList.size());

    std::vector<CallUpData>& table = gameState.comOrganizeTable;
    table.clear();
    const int n = callUpEntries(*army);
    if (comGeneralNum + n <= 0) {
        debugTrace(trace, "%s", "【軍編成処理】%編成可能な武将がいないので、処理中止！！"_sj);
        return;
    }
    for (const BushidanData& g : comGeneralList)
        table.push_back({g.bushidanNo, 0, 0, 0, static_cast<std::int16_t>(towardHouse(g.initGoodwill, bossNo))});
    // Entries the battle aftermath freed (band 0) are not gathered: one would
    // become a commander of nobody.
    for (int i = 0; i < n; ++i)
        if (army->callUp[i].bushidanNo > 0) table.push_back(army->callUp[i]);
    if (countryNo > 0) {
        const CountryData field = pGame->getCountryData(countryNo);
        for (const CountryBushidanSlotData& slot : field.bushidanSlot) {
            if (slot.bushidanNo <= 0) continue;
            const BushidanData b = pGame->getBushidanData(slot.bushidanNo);
            if (b.bushidanNo <= 0 || !named(b) || b.status != 1 || b.latent != 0 || b.noCallUp != 1 ||
                b.supportTouryou != bossNo)
                continue;
            table.push_back({b.bushidanNo, 0, kHomeGuardTroops, b.homeCountry,
                             static_cast<std::int16_t>(towardHouse(b.initGoodwill, bossNo))});
        }
    }
    comGeneralList.clear();
    makeCorps(bossNo, army, corpsNo);
    table.clear();
}

void GStrategyComThink::makeCorps(int bossNo, CorpsData* army, int corpsNo)
{
    // Nothing to organise from: the army is left as it was.
    if (!army || gameState.comOrganizeTable.empty()) return;
    const bool trace = thinkTrace();
    const int n = callUpEntries(*army);
    if (trace) {
        const BushidanData own = pGame->getTouryouBushidanData(bossNo);
        debugTrace(true, "【軍編成処理】%s%s勢力軍, 軍テーブル番号=%d, 動員に応じた武士団数=%d"_sj,
                   fieldString(own.familyName).c_str(), fieldString(own.givenName).c_str(), corpsNo, army->callUpCount);
    }
    army->commander = 0;
    for (UnitData& u : army->unit) {
        u.commander = 0;
        for (UnitBushidanData& s : u.bandSlot) s.bushidanNo = 0;
    }

    std::vector<OrgEntry> list;
    list.reserve(gameState.comOrganizeTable.size());
    for (const CallUpData& d : gameState.comOrganizeTable) list.push_back(orgEntry(d));

    sortBy(list, [](const OrgEntry& e) { return e.grade; });
    if (trace) {
        debugTrace(true, "　【無領＋呼応武士団テーブル】リストアップ数 = %d"_sj, static_cast<int>(list.size()));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const BandName nm = bandName(list[i].data.bushidanNo);
            debugTrace(true, "　　(%03d)%4d：%s%s 兵数：%d"_sj, static_cast<int>(i) + 1, list[i].data.bushidanNo,
                       nm.family.c_str(), nm.given.c_str(), list[i].data.troops);
        }
    }

    // The commander-in-chief: his entry stays, so he may also lead a unit.
    const OrgEntry& chief = list.front();
    army->commander = chief.data.bushidanNo;
    std::memset(&army->commanderSlot, 0, sizeof army->commanderSlot);
    army->commanderSlot.bushidanNo = chief.data.bushidanNo;
    army->commanderSlot.orgTroops = army->commanderSlot.troops = army->commanderSlot.turnTroops = chief.data.troops;
    army->commanderSlot.baseMorale = army->commanderSlot.morale = army->commanderSlot.turnMorale = chief.data.goodwill;
    army->commanderSlot.callUpCountry = chief.data.countryNo;
    if (trace) {
        const BandName nm = bandName(chief.data.bushidanNo);
        debugTrace(true, "　【総司令官】%4d：%s%s 兵数：%d"_sj, chief.data.bushidanNo, nm.family.c_str(),
                   nm.given.c_str(), chief.data.troops);
    }

    // Weak bands (few troops, or little goodwill) go when they are a fifth or less.
    const auto few = [](const OrgEntry& e) { return e.data.countryNo > 0 && e.data.troops <= 50; };
    const long long w =
        std::count_if(list.begin(), list.end(), few) +
        std::count_if(list.begin(), list.end(), [](const OrgEntry& e) { return e.data.goodwill <= 20; });
    if (w > 0 && w * 100 / static_cast<long long>(list.size()) <= 20)
        for (std::size_t i = list.size(); i-- > 0;)
            if (few(list[i])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));

    const UnitPlan plan = unitPlan(n);
    // Forms unit u from the first entry and takes it out; with the table used
    // up no further unit is formed.
    bool exhausted = false;
    const auto takeCommander = [&](int u) {
        if (list.empty()) exhausted = true;
        if (exhausted) return;
        formUnit(*army, u, list.front(), trace);
        list.erase(list.begin());
    };
    sortBy(list, [](const OrgEntry& e) { return e.martial; });
    takeCommander(1);
    UnitData& seventh = army->unit[kCorpsUnitNum - 1];
    if (plan.units == kCorpsUnitNum) {
        sortBy(list, [](const OrgEntry& e) { return e.strategy; });
        takeCommander(kCorpsUnitNum);
    } else {
        seventh.inUse = 0;
        seventh.commander = 0;
    }
    if (plan.units >= 2) {
        sortBy(list, [](const OrgEntry& e) { return e.abilitySum; });
        for (int u = 2; u <= 6; ++u) {
            army->unit[u - 1].inUse = 0;
            army->unit[u - 1].commander = 0;
        }
        for (int u = 2; u <= std::min(plan.units, 6); ++u) takeCommander(u);
    }

    // Generals without land, and latent bands, command but fill no band slot.
    for (std::size_t i = list.size(); i-- > 0;)
        if (list[i].home <= 0 || list[i].latent) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    debugTrace(trace, "　□予定軍勢数=%d, 軍勢内予定武士団数=%d"_sj, plan.units, plan.bandsPerUnit);

    sortBy(list, [](const OrgEntry& e) { return static_cast<int>(e.data.troops); });
    for (UnitData& u : army->unit)
        for (int s = 1; s < kUnitBushidanNum; ++s) u.bandSlot[s].bushidanNo = 0;
    std::size_t next = 0;
    for (int s = 1; s < kUnitBushidanNum && next < list.size(); ++s)
        for (int u = 1; u <= plan.units && next < list.size(); ++u, ++next) {
            const OrgEntry& e = list[next];
            fillSlot(army->unit[u - 1].bandSlot[s], e, u);
            if (trace) {
                const BandName nm = bandName(e.data.bushidanNo);
                debugTrace(true, "　　≪軍勢 %d≫武士団%d <%d/%d> (%4d)：%s%s 兵数：%d"_sj, u, s,
                           static_cast<int>(next) + 1, static_cast<int>(list.size()), e.data.bushidanNo,
                           nm.family.c_str(), nm.given.c_str(), e.data.troops);
            }
        }

    if (trace) {
        const std::string from = fieldString(pGame->getCountryData(army->countryNo).name);
        if (army->targetType == kTargetCountry)
            std::snprintf(thinkMoveLine, sizeof thinkMoveLine, "挙兵国：%s, 進軍目標：%s"_sj, from.c_str(),
                          fieldString(pGame->getCountryData(army->targetCountryNo).name).c_str());
        else
            std::snprintf(thinkMoveLine, sizeof thinkMoveLine, "挙兵国：%s, 進軍目標：軍目標"_sj, from.c_str());
    }

    // Each band's call-up entry learns the unit it serves in.
    for (int u = 1; u <= kCorpsUnitNum; ++u) {
        const UnitData& unit = army->unit[u - 1];
        if (unit.commander <= 0) continue;
        for (const UnitBushidanData& slot : unit.bandSlot) {
            if (slot.bushidanNo <= 0) continue;
            for (int i = 0; i < n; ++i)
                if (army->callUp[i].bushidanNo == slot.bushidanNo) {
                    army->callUp[i].unitNo = static_cast<std::int16_t>(u);
                    break;
                }
        }
    }

    gameState.comOrganizeTable.clear();
    for (const OrgEntry& e : list) gameState.comOrganizeTable.push_back(e.data);
    if (corpsNo > 0)
        pGame->setCorpsDataByIndex(corpsNo - 1, *army);
    else
        pGame->addCorps(*army);
}
