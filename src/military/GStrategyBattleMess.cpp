// The battle event messages of the scenario: the checks that fire them, their
// effects and chains.
#include "military/GStrategyBattleMain.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "data/DataText.h"
#include "data/EventTables.h"
#include "data/GameState.h"
#include "military/EvVariableFlag.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"

namespace {

// Trigger kinds of the battle event messages.
enum BtlEvKind : int {
    kEvUnitPostAfter = 1,
    kEvBtlStart = 2,
    kEvEscapeBushidan = 4,
    kEvFlankSideBushidan = 6,
    kEvFlankRearBushidan = 7,
    kEvMoraleBushidan = 8,
    kEvTroopsBushidan = 9,
    kEvEscapeUnit = 10,
    kEvFlankSideUnit = 12,
    kEvFlankRearUnit = 13,
    kEvChained = 999, // written into chained copies; no check matches it
};

// The longest text a message line holds; a filled line is cut to fit it with its terminator.
constexpr std::size_t kLineLimit = kMessLineSize - 1;

CorpsData& corps(int army) { return gameState.btlCorps.corps[army]; }

bool validArmy(int army) { return army == 0 || army == 1; }

bool holdsBand(const UnitData& unit, int bushidanNo)
{
    for (const UnitBushidanData& s : unit.bandSlot)
        if (s.bushidanNo == bushidanNo) return true;
    return false;
}

bool bandFighting(const UnitBushidanData& s)
{
    return s.bushidanNo > 0 && s.bandState < 3 && s.morale > 0 && s.troops > 0;
}

// The first unit with a commander that holds the band, army 0 first.
bool findBandUnit(int bushidanNo, int& army, int& unitNo)
{
    for (int a = 0; a < 2; ++a)
        for (int u = 0; u < kCorpsUnitNum; ++u) {
            const UnitData& unit = corps(a).unit[u];
            if (unit.commander > 0 && holdsBand(unit, bushidanNo)) {
                army = a;
                unitNo = u + 1;
                return true;
            }
        }
    return false;
}

// The army filter of bushidanNo -1 (army 0) and -2 (army 1); other values pass.
bool armyMatches(int bushidanNo, int army)
{
    if (bushidanNo == -1) return army == 0;
    if (bushidanNo == -2) return army == 1;
    return true;
}

// The tests every check makes first: its kind, a message that fires only once
// and has fired, and the house head one of the armies must belong to.
bool kindAndHouseMatch(const MessData& m, int kind)
{
    if (m.kind != kind) return false;
    if (m.once == 1 && m.fired) return false;
    const int house = m.touryouFilter;
    if (house > 0 && corps(0).ownerTouryou != house && corps(1).ownerTouryou != house) return false;
    return true;
}

// -1: only before the first battle turn is over (btlTurn 0 or below); 1 and
// above: that turn only; anything else: any turn.
bool turnMatches(const MessData& m, int btlTurn)
{
    const int turn = m.turn;
    if (turn == -1) return btlTurn <= 0;
    if (turn >= 1) return btlTurn == turn;
    return true;
}

// A chance of 1..99 percent takes a draw; any other value always passes.
bool percentPasses(const MessData& m)
{
    const int percent = m.percent;
    if (percent >= 1 && percent <= 99) return plat::randPercent(percent);
    return true;
}

// Morale has no bound; only the 32-bit field saturates.
std::int32_t addMorale(std::int32_t value, int delta)
{
    const std::int64_t v = static_cast<std::int64_t>(value) + delta;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// A fired message's morale change for its whole army: the commander slot,
// every unit that has a commander and each of its bands.
void applyMoraleDelta(int army, int delta)
{
    if (delta == 0 || !validArmy(army)) return;
    CorpsData& c = corps(army);
    c.commanderSlot.morale = addMorale(c.commanderSlot.morale, delta);
    c.commanderSlot.turnMorale = c.commanderSlot.morale;
    for (UnitData& unit : c.unit) {
        if (unit.commander <= 0) continue;
        unit.unitMorale = addMorale(unit.unitMorale, delta);
        for (UnitBushidanData& s : unit.bandSlot) {
            if (s.bushidanNo <= 0) continue;
            s.morale = addMorale(s.morale, delta);
            s.turnMorale = s.morale;
        }
    }
}

// How a check limits a filled line: to a whole line, or to the length the line
// was stored with (never more than a whole line).
enum class LineLimit { Whole, Stored };

// The placeholder walk over every non-empty line of the message: the
// message-variable slots filled for each placeholder the line holds (band A
// chosen by the placeholder's kind), then the line expanded into itself.
template <class BandFor>
void fillMessLines(MessData& m, BandFor bandFor, int bushidanB, LineLimit limitKind, const char* sizeOverLine)
{
    for (auto& line : m.text) {
        const std::string_view stored = messLine(line);
        if (stored.empty()) continue;
        GSceneBase::clearMessVar();
        bool found = false;
        for (int n = 1;; ++n) {
            const int kind = GSceneBase::getMessVarKind(messLine(line), n);
            if (kind <= 0) break;
            GSceneBase::setMessVarByKind(1, kind, bandFor(kind), bushidanB);
            found = true;
        }
        if (!found) continue;
        const std::size_t limit = limitKind == LineLimit::Whole ? kLineLimit : std::min(stored.size(), kLineLimit);
        if (GSceneBase::replaceMessVar(line, limit) && pGame && pGame->debugFileOn && pDebugLog)
            pDebugLog->write(sizeOverLine);
    }
}

void fillMessLines(MessData& m, int bushidanA, int bushidanB, LineLimit limitKind, const char* sizeOverLine)
{
    fillMessLines(
        m, [bushidanA](int) { return bushidanA; }, bushidanB, limitKind, sizeOverLine);
}

// A message numbered 2 shows the band's names "【%s%s】" in its first line when they fit.
void putNameHeader(MessData& m, int bushidanNo)
{
    if (m.messNo != 2) return;
    const std::string header =
        std::string("【"_sj) + fieldFullName(pGame->getBushidanData(bushidanNo)) + std::string("】"_sj);
    if (header.size() >= kMessLineSize) return;
    std::memset(m.text[0], 0, kMessLineSize);
    std::memcpy(m.text[0], header.data(), header.size());
}

const char* const kSizeOverUnitPostAfter =
    "GStrategyBattleMain::chkEvMessUnitPostAfter() 置換文字列のサイズオーバー！！"_sj;
const char* const kSizeOverEscapeBushidan =
    "GStrategyBattleMain::chkEvMessEscapeBushidan() 置換文字列のサイズオーバー！！"_sj;
const char* const kSizeOverEscapeUnit = "GStrategyBattleMain::chkEvMessEscapeUnit() 置換文字列のサイズオーバー！！"_sj;
const char* const kSizeOverReplace = "GStrategyBattleMain::btlEventMsgReplaceProc() 置換文字列のサイズオーバー！！"_sj;

// The place a checked message shows at; a fired message starts unshown.
void placeEvMess(MessData& m, int army, int unitPos)
{
    m.armyIndex = static_cast<std::uint8_t>(army);
    m.unitPos = static_cast<std::uint8_t>(unitPos);
    m.dispFrames = 0;
}

std::int64_t strength(int army)
{
    std::int64_t sum = 0;
    for (const UnitData& unit : corps(army).unit)
        if (unit.commander > 0) sum += unit.troopTotal;
    return sum;
}

// The army a kind-1 message belongs to by its threshold and band filter; -1
// when the strengths rule it out. bandArmy is the band's army when the filter
// names a band.
int strengthArmy(int threshold, int bushidanNo, int bandArmy)
{
    if (threshold == 0) return 0;
    if (threshold != 1 && threshold != 2) return -1;
    const std::int64_t s[2] = {strength(0), strength(1)};
    // Does army a stand on the asked side of the other?
    auto onSide = [&](int a) { return threshold == 1 ? s[a] > s[1 - a] : s[a] < s[1 - a]; };
    if (bushidanNo == -2) return onSide(1) ? 1 : -1;
    if (bushidanNo == -1) return onSide(0) ? 0 : -1;
    if (bushidanNo >= 1) return onSide(bandArmy) ? bandArmy : -1;
    return onSide(1) ? 1 : 0;
}

} // namespace

// ---- firing

void GStrategyBattleMain::fireEvMess(MessData checked, const MessData& fired, int index)
{
    procEvMess(fired, index);
    if (checked.once == 1) {
        checked.fired = 1;
        eventMessList[static_cast<std::size_t>(index)] = checked;
    }
}

void GStrategyBattleMain::fireNamedEvMess(MessData checked, int index, int bandA, int bandB, bool wholeLine,
                                          const char* sizeOverLine, int headerBand)
{
    MessData fired = checked;
    fillMessLines(fired, bandA, bandB, wholeLine ? LineLimit::Whole : LineLimit::Stored, sizeOverLine);
    putNameHeader(fired, headerBand);
    fireEvMess(checked, fired, index);
}

void GStrategyBattleMain::procEvMess(MessData fired, int index)
{
    fired.chainMessNo = 0;
    fired.dispActive = 0;
    const int army = fired.armyIndex;
    applyMoraleDelta(army, fired.moraleDelta);
    firedMessList.push_back(fired);
    setEvVariableFlag(fired);
    if (index >= 0 && static_cast<std::size_t>(index) < eventMessList.size()) eventMessList[index].fired = 1;

    // The follow-ups show with their head's army and place, whatever their own
    // kind and filters; a chain that comes back to one of its messages ends there.
    for (int next : getEventMessChain(eventMessList, fired.nextMessNo, index)) {
        MessData chained = eventMessList[static_cast<std::size_t>(next)];
        chained.chainMessNo = static_cast<std::int16_t>(next + 1);
        chained.armyIndex = fired.armyIndex;
        chained.unitPos = fired.unitPos;
        chained.dispFrames = 0;
        chained.kind = kEvChained;
        chained.dispActive = 0;
        applyMoraleDelta(army, chained.moraleDelta);
        btlEventMsgReplaceProc(chained);
        firedMessList.push_back(chained);
        setEvVariableFlag(chained);
        eventMessList[static_cast<std::size_t>(next)].fired = 1;
    }
}

void GStrategyBattleMain::btlEventMsgReplaceProc(MessData& mess)
{
    const int band = mess.bushidanNo >= 1 ? mess.bushidanNo : 0;
    const int band2 = mess.bushidanNo2 >= 1 ? mess.bushidanNo2 : 0;
    const int player = gameState.playerBossNo;
    fillMessLines(
        mess,
        [&](int kind) {
            if (kind >= 1 && kind <= 8) return band;
            if (kind >= 9 && kind <= 11) return band2;
            if (kind >= 12 && kind <= 15) return player;
            return 0;
        },
        0, LineLimit::Whole, kSizeOverReplace);
}

void GStrategyBattleMain::setEvVariableFlag(const MessData& mess) { ::setEvVariableFlag(mess); }

// ---- the checks

int GStrategyBattleMain::chkEvMessUnitPostAfter()
{
    if (noPlayerBtl) return 0;
    firedMessList.clear();
    for (std::size_t i = 0; i < eventMessList.size(); ++i) {
        MessData m = eventMessList[i];
        if (!kindAndHouseMatch(m, kEvUnitPostAfter)) continue;
        int bandArmy = 0, bandUnit = 0;
        if (m.bushidanNo >= 1 && !findBandUnit(m.bushidanNo, bandArmy, bandUnit)) continue;
        if (!turnMatches(m, btlTurn)) continue;
        const int army = strengthArmy(m.threshold, m.bushidanNo, bandArmy);
        if (army < 0) continue;
        if (!percentPasses(m)) continue;

        // Shown at the unit of the commander-in-chief, else at the first unit; only at the front.
        const CorpsData& c = corps(army);
        const int chief = c.commander;
        int shownAt = 0;
        for (int u = 0; u < kCorpsUnitNum && shownAt == 0 && chief > 0; ++u)
            if (c.unit[u].commander > 0 && holdsBand(c.unit[u], chief)) shownAt = u + 1;
        for (int u = 0; u < kCorpsUnitNum && shownAt == 0; ++u)
            if (c.unit[u].commander > 0) shownAt = u + 1;
        // An army without such a unit keeps the stored place.
        if (shownAt > 0 && c.unit[shownAt - 1].position != 0) continue;
        placeEvMess(m, army, shownAt > 0 ? shownAt : m.unitPos);
        fireNamedEvMess(m, static_cast<int>(i), chief, 0, true, kSizeOverUnitPostAfter, chief);
    }
    return static_cast<int>(firedMessList.size());
}

int GStrategyBattleMain::chkEvMessBtlStart()
{
    if (noPlayerBtl) return 0;
    firedMessList.clear();
    for (std::size_t i = 0; i < eventMessList.size(); ++i) {
        MessData m = eventMessList[i];
        if (!kindAndHouseMatch(m, kEvBtlStart)) continue;
        int army = -1, unitNo = 0;
        if (m.bushidanNo >= 1 && !findBandUnit(m.bushidanNo, army, unitNo)) continue;
        if (m.bushidanNo2 >= 1 && !findBandUnit(m.bushidanNo2, army, unitNo)) continue;
        if (m.callUpCountryFilter > 0) {
            const int from = m.callUpCountryFilter;
            bool found = false;
            for (int a = 0; a < 2 && !found; ++a)
                for (int u = 0; u < kCorpsUnitNum && !found; ++u) {
                    const UnitData& unit = corps(a).unit[u];
                    if (unit.commander <= 0) continue;
                    for (const UnitBushidanData& s : unit.bandSlot)
                        if (s.bushidanNo > 0 && s.callUpCountry == from) {
                            army = a;
                            unitNo = u + 1;
                            found = true;
                            break;
                        }
                }
            if (!found) continue;
        }
        if (m.btlCountryFilter > 0 && btlCountryNo != m.btlCountryFilter) continue;
        if (!turnMatches(m, btlTurn) || !percentPasses(m)) continue;
        // Without a unit of its own the message shows at the first unit that holds a band.
        for (int a = 0; a < 2 && army < 0; ++a)
            for (int u = 0; u < kCorpsUnitNum && army < 0; ++u) {
                const UnitData& unit = corps(a).unit[u];
                if (unit.commander <= 0) continue;
                for (const UnitBushidanData& s : unit.bandSlot)
                    if (s.bushidanNo > 0) {
                        army = a;
                        unitNo = u + 1;
                        break;
                    }
            }
        if (army < 0 || corps(army).unit[unitNo - 1].position != 0) continue;
        placeEvMess(m, army, unitNo);
        MessData fired = m;
        btlEventMsgReplaceProc(fired);
        fireEvMess(m, fired, static_cast<int>(i));
    }
    return static_cast<int>(firedMessList.size());
}

int GStrategyBattleMain::chkEvMessEscapeBushidan(int army, const UnitBushidanData& slot)
{
    if (noPlayerBtl || !validArmy(army)) return 0;
    firedMessList.clear();
    const int band = slot.bushidanNo;
    for (std::size_t i = 0; i < eventMessList.size(); ++i) {
        MessData m = eventMessList[i];
        if (!kindAndHouseMatch(m, kEvEscapeBushidan)) continue;
        if (m.bushidanNo >= 1 || !armyMatches(m.bushidanNo, army)) continue;
        if (!turnMatches(m, btlTurn) || !percentPasses(m)) continue;
        placeEvMess(m, army, slot.unitNo);
        fireNamedEvMess(m, static_cast<int>(i), band, slot.oppBushidanNo, false, kSizeOverEscapeBushidan, band);
    }
    return static_cast<int>(firedMessList.size());
}

int GStrategyBattleMain::chkEvMessEscapeUnit(int army, int unitNo, const UnitData& unit)
{
    if (noPlayerBtl || !validArmy(army)) return 0;
    // Only a unit left without a band that can fight.
    for (const UnitBushidanData& s : unit.bandSlot)
        if (bandFighting(s)) return 0;
    firedMessList.clear();
    const int commander = unit.commander;
    for (std::size_t i = 0; i < eventMessList.size(); ++i) {
        MessData m = eventMessList[i];
        if (!kindAndHouseMatch(m, kEvEscapeUnit)) continue;
        if (m.bushidanNo >= 1 ? !holdsBand(unit, m.bushidanNo) : !armyMatches(m.bushidanNo, army)) continue;
        if (!turnMatches(m, btlTurn) || !percentPasses(m)) continue;
        placeEvMess(m, army, unitNo);
        fireNamedEvMess(m, static_cast<int>(i), commander, 0, false, kSizeOverEscapeUnit, commander);
    }
    return static_cast<int>(firedMessList.size());
}

int GStrategyBattleMain::chkEvMessFlankBushidan(int position, int otherArmy)
{
    if (noPlayerBtl || !validArmy(otherArmy)) return 0;
    firedMessList.clear();
    if (position != 1 && position != 2) return 0;
    const int kind = position == 1 ? kEvFlankSideBushidan : kEvFlankRearBushidan;
    for (std::size_t i = 0; i < eventMessList.size(); ++i) {
        MessData m = eventMessList[i];
        if (!kindAndHouseMatch(m, kind)) continue;
        int shownAt = 0;
        if (m.bushidanNo >= 1) {
            for (int u = 0; u < kCorpsUnitNum && shownAt == 0; ++u) {
                const UnitData& unit = corps(otherArmy).unit[u];
                if (unit.commander <= 0 || unit.troopTotal <= 0) continue;
                for (const UnitBushidanData& s : unit.bandSlot)
                    if (s.bushidanNo == m.bushidanNo && bandFighting(s)) shownAt = u + 1;
            }
        } else if (m.bushidanNo == -1 || m.bushidanNo == -2) {
            if (!armyMatches(m.bushidanNo, otherArmy)) continue;
            // One of the army's front units, drawn.
            int units[kFrontSlotNum];
            int count = 0;
            for (int x = 0; x < kFrontSlotNum; ++x)
                if (arrangeSlot[otherArmy][x] > 0) units[count++] = arrangeSlot[otherArmy][x];
            plat::randShuffle(units, count);
            if (count > 0) shownAt = units[0];
        }
        if (shownAt == 0) continue;
        if (!turnMatches(m, btlTurn) || !percentPasses(m)) continue;
        placeEvMess(m, otherArmy, shownAt);
        // The text shows as it is stored.
        fireEvMess(m, m, static_cast<int>(i));
    }
    return static_cast<int>(firedMessList.size());
}

int GStrategyBattleMain::chkEvMessFlankUnit(int position, int army, int dispSlot, const UnitData& unit)
{
    if (noPlayerBtl || !validArmy(army) || (position != 1 && position != 2)) return 0;
    firedMessList.clear();
    const int kind = position == 1 ? kEvFlankSideUnit : kEvFlankRearUnit;
    for (std::size_t i = 0; i < eventMessList.size(); ++i) {
        MessData m = eventMessList[i];
        if (!kindAndHouseMatch(m, kind)) continue;
        if (m.bushidanNo >= 1 ? !holdsBand(unit, m.bushidanNo) : !armyMatches(m.bushidanNo, army)) continue;
        if (!turnMatches(m, btlTurn) || !percentPasses(m)) continue;
        placeEvMess(m, army, dispSlot);
        // No band: every placeholder goes.
        fireNamedEvMess(m, static_cast<int>(i), 0, 0, false, kSizeOverEscapeBushidan, unit.commander);
    }
    return static_cast<int>(firedMessList.size());
}

int GStrategyBattleMain::chkEvMessBandLevel(int kind, int army, int unitNo, int slotNo)
{
    if (noPlayerBtl || !validArmy(army) || unitNo < 1 || unitNo > kCorpsUnitNum || slotNo < 1 ||
        slotNo > kUnitBushidanNum)
        return 0;
    const UnitData& unit = corps(army).unit[unitNo - 1];
    const UnitBushidanData slot = unit.bandSlot[slotNo - 1];
    if (unit.commander <= 0 || slot.bushidanNo <= 0 || slot.bandState >= 3) return 0;
    firedMessList.clear();
    const int band = slot.bushidanNo;
    const int level = kind == kEvMoraleBushidan ? slot.morale : slot.troops;
    for (std::size_t i = 0; i < eventMessList.size(); ++i) {
        MessData m = eventMessList[i];
        if (!kindAndHouseMatch(m, kind)) continue;
        if (m.bushidanNo >= 1 ? m.bushidanNo != band : !armyMatches(m.bushidanNo, army)) continue;
        if (!turnMatches(m, btlTurn) || level > m.threshold || !percentPasses(m)) continue;
        placeEvMess(m, army, unitNo);
        fireNamedEvMess(m, static_cast<int>(i), band, 0, false, kSizeOverEscapeBushidan, band);
    }
    return static_cast<int>(firedMessList.size());
}

int GStrategyBattleMain::chkEvMessMoraleBushidan(int army, int unitNo, int slotNo)
{
    return chkEvMessBandLevel(kEvMoraleBushidan, army, unitNo, slotNo);
}

int GStrategyBattleMain::chkEvMessTroopsBushidan(int army, int unitNo, int slotNo)
{
    return chkEvMessBandLevel(kEvTroopsBushidan, army, unitNo, slotNo);
}
