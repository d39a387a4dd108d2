// The battle turns: flanking, matching, damage, routs and the end of a battle.
//
// Slot numbers in band records (ownSlotNo, oppSlotNo, beaterSlot) are 1..10
// for bandSlot[j - 1], 0 for none. The turn works on gameState.btlCorps
// itself and holds no copy of a unit across a message check: a fired
// message may change the morale of a whole army.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <numeric>
#include <string>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "data/DataText.h"
#include "data/GameState.h"
#include "data/TouryouData.h"
#include "military/GStrategyBattleMain.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"
#include "ui/GMessageBox.h"

namespace {

using B = GStrategyBattleMain;

// Positions of a unit in its army. A front unit fights from the start, while a side or rear unit
// takes part once its flanked flag is set in turnPrologue.
constexpr int kFront = 0, kSide = 1, kRear = 2; // UnitPos
// Used as a threshold: a bandState at or above it counts as out of the fight in standing(), and
// tallyTurn skips such a band, so its rout is settled once per battle.
constexpr int kRouted = 3;                      // bandState
// The two waits end differently. Stage 9 tests with < and goes on at the 30th call, stage 10 tests
// with <= and goes on at the 61st. A click cuts either one short.
constexpr int kApplyWait = 30, kEndWait = 60;   // frames of stages 9 and 10 with the player
constexpr int kEndBoxStage = 21, kDeathBoxStage = 17;

// What the battle reads of a band's record; a band without one has none.
struct Band {
    bool exists = false;
    int home = 0, prestige = 0, leadership = 0, strategy = 0;
};
Band bandOf(int bushidanNo)
{
    // A missing band comes back with exists false and all figures 0, so callers can add its values
    // into a sum without testing first.
    if (bushidanNo <= 0) return {};
    const BushidanData b = pGame->getBushidanData(bushidanNo);
    if (b.bushidanNo <= 0) return {};
    return {true, b.homeCountry, b.martialPrestige, b.leadership, b.strategy};
}

// Both helpers return references into gameState, so a write through them is permanent. The army
// index is 0 or 1 and the unit number starts at 1; neither is range checked here.
CorpsData& army(int a) { return gameState.btlCorps.corps[a]; }
UnitData& unitOf(int a, int u) { return army(a).unit[u - 1]; }

// Damage is worked out in 64 bits and clamped here, so an extreme value sticks at the limit
// instead of wrapping to the other sign.
std::int32_t toInt(long long v) { return static_cast<std::int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX)); }

// The unit fights this turn: it stands, and in front or round the enemy.
bool takesPart(const UnitData& u) { return u.commander > 0 && (u.position == kFront || u.flanked); }
// Morale or troops spent: the band breaks (values pushed below 0 included).
bool spent(const UnitBushidanData& s) { return s.morale <= 0 || s.troops <= 0; }
// A band still in the fight, whatever its record says.
bool standing(const UnitBushidanData& s) { return s.bushidanNo > 0 && !spent(s) && s.bandState < kRouted; }
// A band that can fight: standing, with a record and a home.
bool canFight(const UnitBushidanData& s)
{
    // matchBands filters both sides with this, so a band without a home neither strikes nor is
    // chosen as a target. It can still lose morale, since flankShock and the chains ask for
    // standing() alone.
    if (!standing(s)) return false;
    const Band b = bandOf(s.bushidanNo);
    return b.exists && b.home > 0;
}

// Morale gains have no upper limit; a loaded value near the top saturates.
std::int32_t plus(std::int32_t morale, int gain) { return toInt(static_cast<long long>(morale) + gain); }
// Losses stop at 0 (a value already below 0 is lifted to 0).
std::int32_t lessFloor(std::int32_t value, long long loss) { return toInt(std::max(0LL, value - loss)); }

// Equal distance on both sides of the facing slot: the slot taken, by own
// front slot and distance.
struct Tie {
    int ownSlot, distance, chosen;
};
// Example: own slot 3 faces slot 5. If 5 is empty and 4 and 6 are both held, the distance is 1 and
// the entry {3, 1, 4} picks slot 4. With seven front slots the table covers each tie that can
// occur.
constexpr Tie kTies[] = {{2, 1, 7}, {3, 1, 4}, {3, 2, 3}, {4, 1, 3}, {4, 2, 2},
                         {4, 3, 1}, {5, 1, 4}, {5, 2, 1}, {6, 1, 3}};
int tieChoice(int ownSlot, int distance, int lower)
{
    // A linear search is enough for nine entries. The lower slot is the fallback for a pair the
    // table does not list.
    for (const Tie& t : kTies)
        if (t.ownSlot == ownSlot && t.distance == distance) return t.chosen;
    return lower;
}

// The game's shuffle over a list of bands.
void shuffleBands(std::vector<UnitBushidanData>& list)
{
    const int n = static_cast<int>(list.size());
    // Lists of none or one return before the shuffle, so they draw nothing from the random
    // sequence.
    if (n < 2) return;
    std::vector<int> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    // The shuffle runs on a list of indices, and the records are then copied out in that order.
    // Each record keeps its ownSlotNo, which leads matchBands back to the live slot.
    plat::randShuffle(order.data(), n);
    std::vector<UnitBushidanData> out;
    out.reserve(list.size());
    for (int i : order) out.push_back(list[static_cast<std::size_t>(i)]);
    list.swap(out);
}

std::string houseName(int a) { return fieldFullName(pGame->getTouryouData(army(a).ownerTouryou)); }
std::string bandName(int bushidanNo) { return fieldFullName(pGame->getBushidanData(bushidanNo)); }

} // namespace

// The unit (1..7) standing in a slot (1..9) of an army, 0 none.
static int unitIn(const B& b, int a, int slot)
{
    // Both the slot and the number stored in it are checked, so an odd value reads as empty.
    // Whether the unit still has a commander is not tested here: turnPrologue empties the slots of
    // broken units before they are matched again.
    if (slot < 1 || slot > B::kSlotNum) return 0;
    const int u = b.arrangeSlot[a][slot - 1];
    return u >= 1 && u <= kCorpsUnitNum ? u : 0;
}

// The slot (1..9) a unit stands in, 0 none.
static int slotOfUnit(const B& b, int a, int u)
{
    // Searches all nine slots, side and rear included, so a caller that means the front line must
    // compare the result with kFrontSlotNum, as calcDamage does.
    for (int s = 1; s <= B::kSlotNum; ++s)
        if (b.arrangeSlot[a][s - 1] == u) return s;
    return 0;
}

// The unit the matching gave a unit of army a as target, 0 none.
static int targetUnit(const B& b, int a, const UnitData& unit)
{
    // targetSlotNo names a place in the enemy's front line, not a unit. The unit is looked up anew
    // at each call, and 0 tells the caller to skip this attacker.
    const int t = unit.targetSlotNo;
    if (t < 1 || t > B::kFrontSlotNum) return 0;
    return unitIn(b, 1 - a, t);
}

void GStrategyBattleMain::logTurn(const char* format, ...) const
{
    // Arguments are evaluated before this test, so callers that need names looked up mostly ask
    // chkOutputBattleInfo() themselves first. A line longer than the buffer is cut by vsnprintf.
    if (!chkOutputBattleInfo() || !pDebugLog) return;
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    pDebugLog->write(line);
}

// Advances the battle by one step per call. A turn runs from the prologue through start and
// matching (7), damage (8), blows (9), a pause (10) and the tally (15) to the next turn (16), with
// a detour through 17 and 18 when deaths are announced. The end of the battle leads to kDone, by
// way of stage 21 if a box is shown. Stages that fall through share one call, so with the player a
// single call can take a turn from prologue to computed damage.
void GStrategyBattleMain::calcTurn(bool click)
{
    switch (btlStage) {
    case kFirstTurn:
        turnPrologue();
        [[fallthrough]];
    case 7:
        turnStart();
        // turnStart may have ended the battle and set a closing stage. Only stage 8 means that
        // pairings exist, so falling through otherwise would compute damage for a battle already
        // closed.
        if (btlStage != 8) return;
        [[fallthrough]];
    case 8:
        calcDamage();
        // With the player the blows wait for later calls, which gives stage 9 its pause. Without
        // the player they are applied in this same call.
        if (!noPlayerBtl) return;
        [[fallthrough]];
    case 9:
        applyTurn(click);
        return;
    case 10:
        if (!noPlayerBtl && ++waitCount <= kEndWait && !click) return;
        btlStage = 15;
        return;
    case 15:
        tallyTurn();
        return;
    case 16:
        // btlTurn counts from 0. Once it reaches kTurnNum the prologue is skipped, so no further
        // unit can come round before turnStart closes the battle by rout or by time.
        ++btlTurn;
        btlStage = btlTurn >= kTurnNum ? 7 : kFirstTurn;
        // routedList keeps a band from being taken twice within a turn. It must last from the
        // flank shock in the prologue to the last procRouts, so it is emptied here between turns
        // and not inside those steps.
        routedList.clear();
        activeUnitList[0].clear();
        activeUnitList[1].clear();
        flankedUnitList.clear();
        return;
    case kDeathBoxStage: {
        // Stage 18 raises the index after each box and returns here, so running past the last
        // entry is the normal way out to the next turn.
        if (deadGeneIndex < 0 || deadGeneIndex >= static_cast<int>(deadGeneList.size())) {
            btlStage = 16;
            return;
        }
        const BushidanData& dead = deadGeneList[static_cast<std::size_t>(deadGeneIndex)];
        char line[64];
        std::snprintf(line, sizeof line, "%s%sが"_sj, fieldString(dead.familyName).c_str(),
                      fieldString(dead.givenName).c_str());
        GMessageBox::open(line, "討ち死にしました。"_sj, "", MSGBOX_NO_BUTTON);
        msgBoxOpen = 1;
        btlStage = 18;
        return;
    }
    case 18:
        // Any answer but 0 leaves the stage unchanged, so the same box is asked again at the next
        // call.
        if (answerBoxWithoutButtons(click) != 0) return;
        ++deadGeneIndex;
        msgBoxOpen = 0;
        btlStage = kDeathBoxStage;
        return;
    case kEndBoxStage:
        if (answerBoxWithoutButtons(click) != 0) return;
        btlStage = kDone;
        msgBoxOpen = 0;
        return;
    default: // stages 11..14, 19 and 20 do nothing
        return;
    }
}

// Prepares a turn: it rolls the charge pictures, then from the second turn on clears the slots of
// broken units and lets side and rear units try to come round. This has to run before turnStart,
// because a unit that comes round now is matched and strikes in the same turn.
void GStrategyBattleMain::turnPrologue()
{
    flankedUnitList.clear();
    deadGeneList.clear();
    animCount = 0;

    // The charge only picks the figures' picture; a running charge is not rolled again.
    for (int a = 0; a < 2; ++a)
        for (int s = 1; s <= kSlotNum; ++s) {
            const int u = unitIn(*this, a, s);
            if (u == 0 || chargeFlag[a][s - 1]) continue;
            const UnitData& unit = unitOf(a, u);
            if (!takesPart(unit)) continue;
            const Band leader = bandOf(unit.commander);
            // Each point of the three figures is worth 20 percent: a sum of 3 gives 60, and 4 or
            // more stops at 80. A sum of 0 still leaves 1 percent.
            const int p = std::clamp(20 * (leader.prestige + leader.leadership + leader.strategy), 1, 80);
            if (plat::randNext() % 100 < p) {
                chargeFlag[a][s - 1] = 1;
                chargeCount[a][s - 1] = 0;
            }
        }

    // btlTurn is 0 in the first turn, so nobody comes round then and no slot has to be cleared
    // yet.
    if (btlTurn >= 1) {
        for (int a = 0; a < 2; ++a)
            for (int s = 1; s <= kSlotNum; ++s)
                if (const int u = unitIn(*this, a, s); u && unitOf(a, u).commander <= 0) arrangeSlot[a][s - 1] = 0;

        // Side and rear units try to come round; the longer the battle, the likelier.
        const int majority = pGame->getCountryMajorityTouryou(btlCountryNo);
        // The two bonuses exclude each other. The army whose owner is the majority house gets 2;
        // failing that, an army gets 1 if no dominant house is reported, which can apply to both
        // sides.
        const int dominant = pGame->getCountryDominantTouryou(btlCountryNo);
        for (int a = 0; a < 2; ++a)
            for (int u = 1; u <= kCorpsUnitNum; ++u) {
                UnitData& unit = unitOf(a, u);
                // A unit that has come round keeps its flag, so it is not rolled again and its
                // shock strikes the enemy once.
                if (unit.commander <= 0 || (unit.position != kSide && unit.position != kRear) || unit.flanked) continue;
                int x = bandOf(unit.commander).strategy;
                if (majority > 0 && majority == army(a).ownerTouryou)
                    x += 2;
                else if (dominant <= 0)
                    x += 1;
                // Example: strategy 2, no bonus, second turn (btlTurn 1) gives x = 4 and a roll of
                // 0..3. A side unit needs 3 or more, one chance in four; a rear unit needs 5 or
                // more and cannot succeed until x is at least 6.
                x += btlTurn + 1;
                // The test on x keeps the remainder from dividing by 0. A roll of 0 then simply
                // fails.
                const int r = x > 0 ? plat::randNext() % x : 0;
                const bool side = unit.position == kSide;
                if (side ? r <= 2 : r <= 4) continue;
                unit.flanked = 1;
                // The list receives a copy, so the flag must be set first for the copy to carry
                // it.
                flankedUnitList.push_back(unit);
                // The shock is 10 to 15 for a side unit and 15 to 25 for a rear unit, before the
                // defenders' leadership is taken off.
                const int f = side ? plat::randNext() % 6 + 10 : plat::randNext() % 11 + 15;
                const int position = unit.position;
                if (chkEvMessFlankUnit(position, a, side ? 7 : 8, UnitData(unit)) > 0) appendFired();
                if (chkEvMessFlankBushidan(position, 1 - a) > 0) appendFired();
                flankShock(1 - a, f);
            }
    }
    btlStage = 7;
}

// Lowers the morale of the standing bands in army e that take part, after an enemy unit has come
// round. Bands broken here are announced and entered in routedList at once, before any blow of the
// turn falls.
void GStrategyBattleMain::flankShock(int e, int factor)
{
    for (int u = 1; u <= kCorpsUnitNum; ++u) {
        UnitData& unit = unitOf(e, u);
        if (!takesPart(unit)) continue;
        for (int j = 1; j <= kUnitBushidanNum; ++j) {
            UnitBushidanData& s = unit.bandSlot[j - 1];
            if (!standing(s)) continue;
            // Leadership softens the shock: a factor of 12 against a band of 3 under a commander
            // of 2 costs 7 morale. If the band is the commander's own, its leadership counts
            // twice. Strong leadership can bring the loss to 0 but not turn it into a gain.
            const int loss = std::max(0, factor - bandOf(s.bushidanNo).leadership - bandOf(unit.commander).leadership);
            s.morale = lessFloor(s.morale, loss);
            if (chkEvMessMoraleBushidan(e, u, j) > 0) appendFired();
            // Tested after the message check and on the live record, because a fired message may
            // have changed the morale in between.
            if (!spent(s)) continue;
            const int no = s.bushidanNo;
            if (std::any_of(routedList.begin(), routedList.end(),
                            [no](const UnitBushidanData& r) { return r.bushidanNo == no; }))
                continue;
            if (chkEvMessEscapeBushidan(e, UnitBushidanData(s)) > 0) appendFired();
            if (chkEvMessEscapeUnit(e, u, UnitData(unit)) > 0) appendFired();
            // Being listed makes procRouts pass over this band later in the turn, so a band broken
            // by the shock alone brings no victor's bonus and starts no chain.
            routedList.push_back(s);
        }
    }
}

// Voids the old pairings, counts what each side still has, and then either ends the battle or
// matches units and bands for the damage step. The counts of flanking units and bands serve the
// log; the front counts decide the battle.
void GStrategyBattleMain::turnStart()
{
    logTurn("　■第%2dターン"_sj, btlTurn + 1);
    // Last turn's pairings are void: only bands matched now strike.
    for (int a = 0; a < 2; ++a)
        for (UnitData& unit : army(a).unit)
            for (UnitBushidanData& s : unit.bandSlot) s.oppSlotNo = 0;

    int front[2] = {}, flanking[2] = {}, bands[2] = {};
    for (int a = 0; a < 2; ++a)
        for (int u = 1; u <= kCorpsUnitNum; ++u) {
            const UnitData& unit = unitOf(a, u);
            if (unit.commander <= 0) continue;
            if (unit.position == kFront) {
                ++front[a];
            } else {
                // Counted even if the unit has not come round yet, but such a unit adds neither
                // its bands to the count nor itself to the active list.
                ++flanking[a];
                if (!unit.flanked) continue;
            }
            activeUnitList[a].push_back(unit);
            for (int j = 1; j <= kUnitBushidanNum; ++j) {
                const UnitBushidanData& s = unit.bandSlot[j - 1];
                if (!standing(s)) continue;
                ++bands[a];
                if (chkOutputBattleInfo())
                    logTurn("　　【%s軍】軍勢 %d, 武士団 %d (%d)%s"_sj, houseName(a).c_str(), u, j, s.bushidanNo,
                            bandName(s.bushidanNo).c_str());
            }
        }
    logTurn("　　%s軍の正面勢数=%d, 回り込み勢数=%d, 武士団数=%d, %s軍の正面勢数=%d, 回り込み勢数=%d, 武士団数=%d"_sj,
            armyNameText[0], front[0], flanking[0], bands[0], armyNameText[1], front[1], flanking[1], bands[1]);

    // Side and rear units do not save an army: with no front unit left it is beaten even if others
    // stand. This comes before the time limit, so a front broken in the last turn still counts as
    // a rout.
    if (front[0] == 0 || front[1] == 0) {
        endByRout(front);
        return;
    }
    if (btlTurn >= kTurnNum) {
        endByTimeLimit();
        return;
    }
    // The order matters: matchBands reads the targetSlotNo that matchUnits has just written.
    matchUnits();
    matchBands();
    btlStage = 8;
}

// Gives each unit that can strike a target slot in the enemy's front line. Both armies choose
// independently, so a target need not strike back at its attacker and several units may fall on
// the same one. The distance found here later weakens the blow in calcDamage.
void GStrategyBattleMain::matchUnits()
{
    const bool log = chkOutputBattleInfo();
    for (int a = 0; a < 2; ++a) {
        const int e = 1 - a;
        const std::string own = log ? houseName(a) : "", other = log ? houseName(e) : "";
        // Front slot k faces the enemy's slot 8 - k; an empty one sends the
        // unit sideways to the nearest enemy.
        for (int k = 1; k <= kFrontSlotNum; ++k) {
            const int u = unitIn(*this, a, k);
            if (u == 0) continue;
            UnitData& unit = unitOf(a, u);
            const int facing = kFrontSlotNum + 1 - k;
            int target = 0, distance = 0;
            if (unitIn(*this, e, facing)) {
                target = facing;
            } else {
                // The search widens one slot at a time on both sides and stops at the first hit,
                // so the target is the nearest one. A tie goes to tieChoice; if the whole line is
                // empty the target stays 0.
                for (int d = 1; d < kFrontSlotNum && target == 0; ++d) {
                    const int lo = facing - d, hi = facing + d;
                    const bool hasLo = lo >= 1 && unitIn(*this, e, lo),
                               hasHi = hi <= kFrontSlotNum && unitIn(*this, e, hi);
                    if (hasLo && hasHi)
                        target = tieChoice(k, d, lo);
                    else if (hasLo || hasHi)
                        target = hasLo ? lo : hi;
                    if (target) distance = d;
                }
            }
            unit.targetSlotNo = target;
            unit.matchKind = distance > 0 ? 4 : 0;
            // calcDamage takes a tenth of the effective troops per slot of distance. The flag set
            // below is tied to the army's slot, and from then on it replaces that reduction with a
            // higher factor.
            unit.shiftDistance = distance;
            // Marching two slots or more leaves the unit displaced for good.
            if (distance >= 2) shiftFlag[a][k - 1] = 1;
            if (log && target)
                logTurn(distance == 0 ? "　　【%s軍】軍勢 %d → 正面の【%s軍】軍勢 %d"_sj
                                      : "　　【%s軍】軍勢 %d → 正面以外の【%s軍】軍勢 %d"_sj,
                        own.c_str(), u, other.c_str(), unitIn(*this, e, target));
        }
        // The side unit falls on the enemy's far end.
        if (const int u = unitIn(*this, a, kSideSlot)) {
            UnitData& unit = unitOf(a, u);
            // A side unit that has not come round is left out and may keep an old target. That
            // does no harm, since takesPart() excludes it from the later steps.
            if (unit.position == kSide && unit.flanked) {
                int target = 0;
                for (int t = kFrontSlotNum; t >= 1 && target == 0; --t)
                    if (unitIn(*this, e, t)) target = t;
                unit.targetSlotNo = target;
                unit.matchKind = 0;
                // However far along the line the target lies, a side unit pays nothing for
                // distance.
                unit.shiftDistance = 0;
                if (log && target)
                    logTurn("　　【%s軍】軍勢 %d(側面部隊) → 【%s軍】軍勢 %d"_sj, own.c_str(), u, other.c_str(),
                            unitIn(*this, e, target));
            }
        }
        // The rear unit falls on the enemy's centre, or the nearest to it.
        if (const int u = unitIn(*this, a, kRearSlot)) {
            UnitData& unit = unitOf(a, u);
            if (unit.position == kRear && unit.flanked) {
                constexpr int kCentre = 4;
                int target = unitIn(*this, e, kCentre) ? kCentre : 0, distance = 0;
                // The order tried is 4, then 3, 5, 2, 6, 1, 7. Unlike the side unit, the rear unit
                // pays for the way: if 4 and 3 are empty and it takes 5, the distance is 1 and
                // nine tenths of its strength remain.
                for (int d = 1; d <= 3 && target == 0; ++d) {
                    if (unitIn(*this, e, kCentre - d))
                        target = kCentre - d;
                    else if (unitIn(*this, e, kCentre + d))
                        target = kCentre + d;
                    if (target) distance = d;
                }
                unit.targetSlotNo = target;
                unit.matchKind = distance > 0 ? 4 : 0;
                unit.shiftDistance = distance;
                if (log && target)
                    logTurn(distance == 0 ? "　　【%s軍】軍勢 %d(背面部隊) → 正面の【%s軍】軍勢 %d"_sj
                                          : "　　【%s軍】軍勢 %d(背面部隊) → 正面以外の【%s軍】軍勢 %d"_sj,
                            own.c_str(), u, other.c_str(), unitIn(*this, e, target));
            }
        }
    }
}

// Pairs the bands inside each pair of units. Both lists are shuffled copies, and the result is
// written back to the attacker's live slots as oppSlotNo, which calcDamage and applyBlows follow.
void GStrategyBattleMain::matchBands()
{
    auto fighters = [](const UnitData& unit, std::vector<UnitBushidanData>& list) {
        list.clear();
        for (int j = 1; j <= kUnitBushidanNum; ++j) {
            UnitBushidanData s = unit.bandSlot[j - 1];
            if (!canFight(s)) continue;
            // Note the slot number in the copy before shuffling; afterwards the position in the
            // list says nothing about the slot.
            s.ownSlotNo = j;
            list.push_back(s);
        }
    };
    for (int a = 0; a < 2; ++a) {
        const int e = 1 - a;
        for (int u = 1; u <= kCorpsUnitNum; ++u) {
            UnitData& unit = unitOf(a, u);
            if (!takesPart(unit)) continue;
            const int tu = targetUnit(*this, a, unit);
            if (tu == 0) continue;
            if (chkOutputBattleInfo())
                logTurn("　　■軍勢内武士団のマッチング【%s軍】軍勢 %d → 【%s軍】軍勢 %d"_sj, houseName(a).c_str(), u,
                        houseName(e).c_str(), tu);
            fighters(unit, ownBandList);
            fighters(unitOf(e, tu), oppBandList);
            shuffleBands(ownBandList);
            shuffleBands(oppBandList);
            // Own entry k takes opposing entry k, and round again when the own list is longer.
            const std::size_t m = oppBandList.size();
            // With three own bands against two, the third takes the first opponent again, as 2 % 2
            // = 0. With fewer own bands than opponents, the rest are not struck by this unit.
            for (std::size_t k = 0; k < ownBandList.size(); ++k) {
                const UnitBushidanData& own = ownBandList[k];
                UnitBushidanData& slot = unit.bandSlot[own.ownSlotNo - 1];
                slot.ownSlotNo = own.ownSlotNo;
                // Without this test the remainder below would divide by 0. An oppSlotNo of 0 keeps
                // the band out of the damage step.
                if (m == 0) {
                    slot.oppSlotNo = 0;
                    continue;
                }
                const UnitBushidanData& opp = oppBandList[k % m];
                slot.oppSlotNo = opp.ownSlotNo;
                slot.oppBushidanNo = opp.bushidanNo;
                if (chkOutputBattleInfo())
                    logTurn("　　　■武士団 軍勢 %d の 武士団テーブル=%d:%s → 軍勢 %d の 武士団テーブル=%d:%s"_sj, u,
                            own.ownSlotNo, bandName(own.bushidanNo).c_str(), tu, opp.ownSlotNo,
                            bandName(opp.bushidanNo).c_str());
            }
            ownBandList.clear();
            oppBandList.clear();
        }
    }
}

// Works out each band's blow and stores it in the attacker's own slot without touching the
// target's troops or morale. Both armies are therefore computed from the same state, and neither
// gains from being handled first.
void GStrategyBattleMain::calcDamage()
{
    const bool log = chkOutputBattleInfo();
    for (int a = 0; a < 2; ++a) {
        const int e = 1 - a;
        const Band chief = bandOf(army(a).commander);
        for (int u = 1; u <= kCorpsUnitNum; ++u) {
            UnitData& unit = unitOf(a, u);
            if (!takesPart(unit)) continue;
            const int tu = targetUnit(*this, a, unit);
            if (tu == 0) continue;
            const UnitData& target = unitOf(e, tu);
            const Band leader = bandOf(unit.commander);
            const int slot = slotOfUnit(*this, a, u);
            // Side and rear slots lie beyond kFrontSlotNum, so they never count as shifted, and a
            // rear unit keeps paying for its distance.
            const bool shifted = slot >= 1 && slot <= kFrontSlotNum && shiftFlag[a][slot - 1];
            const bool flankedRound = unit.flanked && (unit.position == kSide || unit.position == kRear);
            // Neighbours of the target in the enemy's line share the blow's effect on morale.
            const int t = unit.targetSlotNo;
            int n = 0;
            if (t > 1 && unitIn(*this, e, t - 1)) ++n;
            if (t < kFrontSlotNum && unitIn(*this, e, t + 1)) ++n;
            // No neighbour gives 100, one gives 70, two give 40. A target at the end of the line
            // has at most one neighbour.
            const int percent = 100 - 30 * n;
            for (int j = 1; j <= kUnitBushidanNum; ++j) {
                UnitBushidanData& s = unit.bandSlot[j - 1];
                // spent() matters for more than skipping losers: the remainder by s.morale further
                // down needs a morale above 0.
                if (s.bushidanNo <= 0 || s.oppSlotNo < 1 || s.oppSlotNo > kUnitBushidanNum || spent(s)) continue;
                const Band band = bandOf(s.bushidanNo);
                if (!band.exists || band.home <= 0) continue;
                const UnitBushidanData& opp = target.bandSlot[s.oppSlotNo - 1];
                const Band oppBand = bandOf(opp.bushidanNo);
                if (!oppBand.exists) continue;

                s.turnMorale = s.morale;
                s.turnTroops = s.troops;
                s.critical = s.hitByCritical = 0;
                // The roll is 1 to 100 and must be below the sum, so a sum of 10 hits in 9 cases
                // of 100 and a sum of 1 or less never does.
                const bool critical = plat::randNext() % 100 + 1 < chief.strategy + band.strategy + leader.strategy;
                long long eff = s.effTroops;
                // Distance 1 turns 1000 effective troops into 900. A front unit two or more slots
                // away has had its flag set by matchUnits already, so of the front units only
                // those at distance 1 are reduced.
                if (!shifted) eff = (10 - unit.shiftDistance) * eff / 10;
                const int moraleFactor = (plat::randNext() % s.morale + 41) / 2;
                // The factor counts in tenths: 15 means one and a half times the damage. Having
                // come round is looked at before the shift.
                const int factor = flankedRound ? (unit.position == kSide ? 15 : 20) : shifted ? 15 : 10;
                // Three famous names can drive the divisor to 0 or below: it stays at least 1.
                const int divisor = std::max(1, 13 - chief.prestige - leader.prestige - band.prestige);
                // Example: 1000 effective troops and three prestige values of 1 give a divisor of
                // 10, so 100; a factor of 15 makes it 150, and a critical hit 300. The division
                // comes first, so fewer troops than the divisor do no damage.
                long long troopDamage = eff / divisor * factor / 10;
                if (critical) troopDamage *= 2;
                long long moraleDamage = 1;
                // Example: 150 damage to 1000 troops gives 45; equal leadership multiplies by 6/10
                // to 27, and one neighbour (70) leaves 18. A band 6 or more behind in leadership
                // would get 0 or less and falls back to 1. The test on troops guards the division.
                if (opp.troops > 0)
                    moraleDamage = std::max(1LL, troopDamage * 300 / opp.troops *
                                                     (band.leadership - oppBand.leadership + 6) / 10 * percent / 100);
                s.troopDamage = toInt(troopDamage);
                s.moraleDamage = toInt(moraleDamage);
                s.critical = critical ? 1 : 0;

                if (!log) continue;
                logTurn("　　【%s軍】自軍勢武士団(%2d)%s → 相手軍勢武士団(%2d)%s"_sj, houseName(a).c_str(), j,
                        bandName(s.bushidanNo).c_str(), s.oppSlotNo, bandName(opp.bushidanNo).c_str());
                logTurn("　　　兵数ダメージの算出：自有効兵力(%lld) 自分の武威(%d) 自分の士気(%d：士気補正<%d>)"_sj,
                        eff, band.prestige, s.morale, moraleFactor);
                logTurn("　　　総指揮官の武威=%d, 軍勢指揮官の武威=%d, 回り込み補正(*10)=%d"_sj, chief.prestige,
                        leader.prestige, factor);
                logTurn("　　　★相手に与える兵数ダメージ：(%d) クリティカルヒット%s"_sj, s.troopDamage,
                        critical ? "有り"_sj : "無し"_sj);
                logTurn("　　　士気ダメージの算出：自分の統率(%d) 相手の元の兵数(%d) 相手の統率(%d) 隣接補正(%d)"_sj,
                        band.leadership, opp.troops, oppBand.leadership, percent);
                logTurn("　　　★相手に与える士気ダメージ：(%d)"_sj, s.moraleDamage);
            }
        }
    }
    btlStage = 9;
    waitCount = 0;
}

void GStrategyBattleMain::applyTurn(bool click)
{
    // waitCount was set to 0 by calcDamage. Without the player the count is not looked at.
    if (!noPlayerBtl && ++waitCount < kApplyWait && !click) return;
    // Both sides strike with what the damage step computed: a band routed
    // by the first blow still deals its own.
    applyBlows(0);
    // Routs of army 1 are handled before its blows land, so the victor's bonus can raise morale in
    // army 0 before that morale is struck. Swapping these steps would change who breaks.
    procRouts(1);
    applyBlows(1);
    procRouts(0);
    btlStage = 10;
    waitCount = 0;
}

// Carries the stored damage of army a over to its targets. The attacker's own troops and morale
// are not tested, which is what lets a band beaten a moment ago still strike.
void GStrategyBattleMain::applyBlows(int a)
{
    const int e = 1 - a;
    for (int u = 1; u <= kCorpsUnitNum; ++u) {
        const UnitData& unit = unitOf(a, u);
        if (!takesPart(unit)) continue;
        const int tu = targetUnit(*this, a, unit);
        if (tu == 0) continue;
        for (int j = 1; j <= kUnitBushidanNum; ++j) {
            const UnitBushidanData& s = unit.bandSlot[j - 1];
            const int oppSlot = s.oppSlotNo;
            if (s.bushidanNo <= 0 || oppSlot < 1 || oppSlot > kUnitBushidanNum) continue;
            const Band band = bandOf(s.bushidanNo);
            if (!band.exists || band.home <= 0) continue;
            UnitBushidanData& opp = unitOf(e, tu).bandSlot[oppSlot - 1];
            if (!bandOf(opp.bushidanNo).exists) continue;
            // Several bands may share one target, and their losses add up. hitByCritical, in
            // contrast, keeps the value of the last blow alone.
            opp.troops = lessFloor(opp.troops, s.troopDamage);
            opp.morale = lessFloor(opp.morale, s.moraleDamage);
            opp.hitByCritical = s.critical;
            // Each further blow on a band already spent overwrites the beater, so the victor's
            // bonus goes to whoever struck it last.
            if (spent(opp)) {
                opp.beaterArmy = static_cast<std::int16_t>(a);
                opp.beaterUnit = static_cast<std::int16_t>(u);
                opp.beaterSlot = static_cast<std::int16_t>(j);
            }
            // The record is passed by its place and not as a copy, and both checks follow the
            // loss, so they look at the new values.
            if (chkEvMessMoraleBushidan(e, tu, oppSlot) > 0) appendFired();
            if (chkEvMessTroopsBushidan(e, tu, oppSlot) > 0) appendFired();
        }
    }
}

// Looks for spent bands in army r, rewards the victor and spreads the fright. A band that a chain
// breaks in a later slot or unit is still met by these loops and starts chains of its own; one in
// an earlier slot is not visited again this turn.
void GStrategyBattleMain::procRouts(int r)
{
    for (int u = 1; u <= kCorpsUnitNum; ++u) {
        UnitData& unit = unitOf(r, u);
        if (!takesPart(unit) || !bandOf(unit.commander).exists) continue;
        for (int j = 1; j <= kUnitBushidanNum; ++j) {
            const UnitBushidanData& s = unit.bandSlot[j - 1];
            if (s.bushidanNo <= 0) continue;
            const Band band = bandOf(s.bushidanNo);
            // A landless general without troops has nothing to lose.
            if (!band.exists || !spent(s) || (band.home <= 0 && s.troops <= 0)) continue;
            // The number is kept apart because s refers to the live record and the calls below
            // still need to know which band fell.
            const int no = s.bushidanNo;
            // Routed bands are listed for this turn only: one still spent is
            // taken again next turn, bonus and chains included.
            if (std::any_of(routedList.begin(), routedList.end(),
                            [no](const UnitBushidanData& x) { return x.bushidanNo == no; }))
                continue;
            // Listed before the bonus and the chains, so the band is already marked as handled
            // when these set off messages.
            routedList.push_back(s);
            addMoraleOfVictor(r, u, j);
            if (chkEvMessEscapeBushidan(r, UnitBushidanData(unit.bandSlot[j - 1])) > 0) appendFired();
            if (chkEvMessEscapeUnit(r, u, UnitData(unit)) > 0) appendFired();
            chainInUnit(r, u, j, no);
            chainInArmy(r, u, no);
        }
    }
}

void GStrategyBattleMain::chainInUnit(int r, int u, int j, int bushidanNo)
{
    UnitData& unit = unitOf(r, u);
    for (int k = 1; k <= kUnitBushidanNum; ++k) {
        UnitBushidanData& s = unit.bandSlot[k - 1];
        if (k == j || s.bushidanNo == bushidanNo || !standing(s)) continue;
        const Band band = bandOf(s.bushidanNo);
        if (!band.exists) continue;
        // The fright is 5 to 15 less the leadership of band and commander, but at least 1: a roll
        // of 12 against 3 and 4 costs 5 morale. No leadership stops it entirely.
        const int down = std::max(1, plat::randNext() % 11 + 5 - band.leadership - bandOf(unit.commander).leadership);
        s.morale = lessFloor(s.morale, down);
        // The band is announced here but not listed, so procRouts still handles it in full if its
        // loop has yet to reach that slot.
        if (s.morale <= 0 && chkEvMessEscapeBushidan(r, UnitBushidanData(s)) > 0) appendFired();
    }
}

// The weaker echo of chainInUnit, for the other units of the army that take part. Here the roll is
// 1 to 5, so with a combined leadership of 4 or more the loss is a steady 1.
void GStrategyBattleMain::chainInArmy(int r, int u, int bushidanNo)
{
    const int commander = unitOf(r, u).commander;
    for (int w = 1; w <= kCorpsUnitNum; ++w) {
        UnitData& unit = unitOf(r, w);
        // Units under the same commander as the routed one are left out as well, not just the unit
        // itself.
        if (w == u || !takesPart(unit) || unit.commander == commander) continue;
        const Band leader = bandOf(unit.commander);
        if (!leader.exists) continue;
        for (int k = 1; k <= kUnitBushidanNum; ++k) {
            UnitBushidanData& s = unit.bandSlot[k - 1];
            if (s.bushidanNo == bushidanNo || !standing(s)) continue;
            const Band band = bandOf(s.bushidanNo);
            if (!band.exists) continue;
            const int down =
                std::max(1, plat::randNext() % 5 + 1 - band.leadership - bandOf(unit.commander).leadership);
            s.morale = lessFloor(s.morale, down);
            if (s.morale <= 0 && chkEvMessEscapeBushidan(r, UnitBushidanData(s)) > 0) appendFired();
        }
    }
}

// The arguments name the beaten band; the victor is read from its beater fields. The bonus shrinks
// with distance from the deed: 5 to 15 for the beater, 1 to 10 for its unit and 1 to 5 for the
// rest of its army.
void GStrategyBattleMain::addMoraleOfVictor(int a, int unitNo, int slotNo)
{
    if (a < 0 || a > 1 || unitNo < 1 || unitNo > kCorpsUnitNum || slotNo < 1 || slotNo > kUnitBushidanNum) return;
    const UnitBushidanData& s = unitOf(a, unitNo).bandSlot[slotNo - 1];
    if (!spent(s)) return;
    // The beater is whatever the record holds, from this battle or an
    // earlier one; a value no slot can have gives nothing.
    const int b = s.beaterArmy, v = s.beaterUnit, k = s.beaterSlot;
    if (b < 0 || b > 1 || v < 1 || v > kCorpsUnitNum || k < 1 || k > kUnitBushidanNum) return;
    UnitData& victor = unitOf(b, v);
    const int gain = plat::randNext() % 11 + 5;
    if (victor.bandSlot[k - 1].bushidanNo > 0)
        victor.bandSlot[k - 1].morale = plus(victor.bandSlot[k - 1].morale, gain);
    // One roll serves the whole group, so all other bands of the unit gain the same. The beater is
    // left out, having had its own share.
    const int unitGain = plat::randNext() % 10 + 1;
    for (int i = 1; i <= kUnitBushidanNum; ++i)
        if (i != k && victor.bandSlot[i - 1].bushidanNo > 0)
            victor.bandSlot[i - 1].morale = plus(victor.bandSlot[i - 1].morale, unitGain);
    const int armyGain = plat::randNext() % 5 + 1;
    for (int w = 1; w <= kCorpsUnitNum; ++w) {
        UnitData& other = unitOf(b, w);
        if (w == v || other.commander <= 0) continue;
        // A band number is all that is asked for, so a band at 0 morale gains too and may be above
        // 0 again when tallyTurn looks at it.
        for (UnitBushidanData& x : other.bandSlot)
            if (x.bushidanNo > 0) x.morale = plus(x.morale, armyGain);
    }
}

// Settles the turn once both sides have struck: it adds up the troops left, marks broken bands as
// routed, hands each to procGeneDeath, and takes units without strength out of the battle.
void GStrategyBattleMain::tallyTurn()
{
    for (int a = 0; a < 2; ++a)
        for (int u = 1; u <= kCorpsUnitNum; ++u) {
            UnitData& unit = unitOf(a, u);
            if (unit.commander <= 0) continue;
            long long total = 0;
            for (const UnitBushidanData& s : unit.bandSlot)
                if (standing(s)) total += s.troops;
            unit.troopTotal = toInt(total);
            for (UnitBushidanData& s : unit.bandSlot) {
                // The state test makes this happen once per band. Without it a band that stays
                // spent would go to procGeneDeath again every turn.
                if (s.bushidanNo <= 0 || !spent(s) || s.bandState >= kRouted) continue;
                if (bandOf(s.bushidanNo).home <= 0) continue;
                s.bandState = kRouted;
                procGeneDeath(UnitBushidanData(s));
            }
            // Bands whose morale broke are not in the total, so a unit can fall here with soldiers
            // left. Setting the commander to 0 is what removes it: the counts, the matching and
            // takesPart() all go by that field, and brokenCommander keeps who led it.
            if (unit.troopTotal <= 0) {
                unit.brokenCommander = unit.commander;
                unit.commander = 0;
            }
        }
    if (!noPlayerBtl && !deadGeneList.empty()) {
        deadGeneIndex = 0;
        btlStage = kDeathBoxStage;
    } else {
        btlStage = 16;
    }
}

// Chooses the closing stage as well as showing the text. The callers go on to closeBattle in the
// same call, so the results are settled while the box is still open.
void GStrategyBattleMain::openEndBox(const char* l1, const char* l2, const char* l3)
{
    // A battle without the player shows nothing.
    if (noPlayerBtl) {
        btlStage = kDone;
        return;
    }
    GMessageBox::open(l1, l2, l3, MSGBOX_NO_BUTTON);
    msgBoxOpen = 1;
    btlStage = kEndBoxStage;
}

void GStrategyBattleMain::endByRout(const int front[2])
{
    // closeBattle fills these counts when there is a winner. They are cleared first so that a draw
    // reports no changes.
    supportGainCount = supportLossCount = latentReturnCount = 0;
    supportChanged = 0;
    const std::string name[2] = {houseName(0), houseName(1)};
    char l1[64], l3[64];
    int result = 0, winner = -1;
    // turnStart calls this when at least one count is 0, so a count above 0 marks the winner. The
    // result is 1 for army 0, 2 for army 1 and 0 for a draw.
    if (front[0] > 0 || front[1] > 0) {
        winner = front[0] > 0 ? 0 : 1;
        result = winner + 1;
        army(1 - winner).failed = 1;
        std::snprintf(l1, sizeof l1, "%s軍は"_sj, name[1 - winner].c_str());
        std::snprintf(l3, sizeof l3, "%s軍が勝利しました。"_sj, name[winner].c_str());
        openEndBox(l1, "全部隊が敗走しました。"_sj, l3);
    } else {
        army(0).failed = army(1).failed = 1;
        std::snprintf(l1, sizeof l1, "%s軍、%s軍共に"_sj, name[0].c_str(), name[1].c_str());
        openEndBox(l1, "全部隊が敗走しました。"_sj, "決着はつきませんでした。"_sj);
    }
    // A winning attacker holds the field; in the capital he takes it from its holder.
    if (winner >= 0 && army(winner).attacker) {
        const int w = army(winner).ownerTouryou;
        if (btlCountryNo == pGame->getYamashiroCountryNo() && w > 0 && w != gameState.yamashiroHoldTouryou)
            pGame->procCapitalCapture(w);
        // This must come before closeBattle, which writes the corps back to pGame; set later, the
        // new place would be missing there.
        army(winner).countryNo = btlCountryNo;
    }
    closeBattle(result, winner);
}

// When time runs out, the attacker loses by not having won: if army 0 attacks, army 1 wins and the
// result is 2. The loop stops at the first attacker found.
void GStrategyBattleMain::endByTimeLimit()
{
    supportGainCount = supportLossCount = latentReturnCount = 0;
    supportChanged = 0;
    // The attacker who could not win has failed. Without an attacker nobody
    // has, and there is nothing to tell.
    int result = 0, winner = -1;
    for (int a = 0; a < 2 && winner < 0; ++a) {
        if (!army(a).attacker) continue;
        army(a).failed = 1;
        winner = 1 - a;
        result = winner + 1;
        char l1[64], l2[64];
        std::snprintf(l1, sizeof l1, "%s軍は"_sj, houseName(a).c_str());
        std::snprintf(l2, sizeof l2, "%s軍を"_sj, houseName(1 - a).c_str());
        openEndBox(l1, l2, "倒す事ができませんでした。"_sj);
    }
    // openEndBox was not called in this case, so the closing stage has to be set here, or the
    // battle would not finish.
    if (winner < 0) btlStage = kDone;
    closeBattle(result, winner);
}

// Makes the outcome lasting: it takes the surviving strength as the new base, stores both corps,
// and then settles prestige and the support of the bands in the country. Both endings come through
// here once, after setting the stage.
void GStrategyBattleMain::closeBattle(int result, int winner)
{
    BtlCorpsData& btl = gameState.btlCorps;
    for (int a = 0; a < 2; ++a) {
        for (UnitData& unit : btl.corps[a].unit) {
            // Units broken during the battle have commander 0 by now, so their bands are passed
            // over and keep their earlier base values.
            if (unit.commander <= 0) continue;
            for (UnitBushidanData& s : unit.bandSlot) {
                if (s.bushidanNo <= 0) continue;
                s.orgTroops = s.turnTroops = s.troops;
                s.baseMorale = s.turnMorale = s.morale;
            }
        }
        // armyNo counts from 1 and the index from 0.
        pGame->setCorpsDataByIndex(btl.armyNo[a] - 1, btl.corps[a]);
    }
    addPrestigeByBtl(result);
    addPrestige2ByBtl(result);

    // Without a winner nobody changes sides, and the counts stay at the 0 the callers gave them.
    // The winner's house gains support and returning bands, the loser's house loses bands.
    if (winner >= 0) {
        const int w = army(winner).ownerTouryou, l = army(1 - winner).ownerTouryou;
        supportGainCount = pGame->procNeutralBushidanSupport(w, btlCountryNo, 0);
        latentReturnCount = pGame->procLatentBushidanActivate(w, btlCountryNo);
        supportLossCount = pGame->procBushidanDefect(l, btlCountryNo);
    }
    supportChanged = supportGainCount > 0 || supportLossCount > 0 || latentReturnCount > 0;
    if (supportChanged)
        logTurn("　　★中立→支持(%d), 支持→中立(%d), ノンアクティブから復帰(%d)"_sj, supportGainCount, supportLossCount,
                latentReturnCount);
    else
        logTurn("　　★合戦結果により状況の変化した武士団は無し！"_sj);
    procCallUpTableAfterBtl();
}
