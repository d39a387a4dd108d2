// Computer marches: one step toward the target, the battles it meets and the
// provinces it takes.
#include "com/ComThinkShared.h"
#include "com/GStrategyComThink.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "data/DataText.h"
#include "data/GameState.h"
#include "military/BattleSettlement.h"
#include "military/GStrategyBattleMain.h"
#include "military/MapCommand.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"
#include "ui/GMessageBox.h"

namespace {

using comthink::holderOf;
using mapcommand::countryName;
using mapcommand::format1;

constexpr int kGiveUpPrestige = -10;
constexpr int kNoHop = 99999;
// A computer battle ends within a few dozen steps; the bound only keeps a
// battle that never reaches its end (no battle object) from hanging the turn.
constexpr int kBattleStepLimit = 100000;

enum MarchMode { kMarchOnProvince = 1, kMarchOnArmy = 2 };

bool aimsAtProvince(int type) { return type == kTargetCountry || type == kTargetCountryShortest; }
bool aimsAtArmy(int type) { return type == kTargetCorps || type == kTargetCorpsShortest || type == kTargetCorpsBySea; }

// The army of that 1-based number; an empty record outside the table.
CorpsData corpsAt(int corpsNo)
{
    if (corpsNo <= 0 || corpsNo > pGame->getCorpsNum()) return CorpsData{};
    return pGame->getCorpsDataByIndex(corpsNo - 1);
}

// A line naming the house head by his own band ("%s%s").
std::string houseLine(const char* format, int bossNo)
{
    const comthink::HouseName n = comthink::houseName(bossNo);
    char buf[128];
    std::snprintf(buf, sizeof buf, format, n.family.c_str(), n.given.c_str());
    return buf;
}

// What a march looks at: the marching army, its goal and the goal's holder.
struct MarchView {
    int bossNo, corpsNo, mode;
    int goal, goalHolder; // the goal province and its holder (mode 1)
    int targetCorpsNo;    // mode 2
    int targetOwner;      // mode 2
    int owner;            // the marching army's owner
};

enum class ThreatKind { None, GoalHolder, HolderFriend, Counter, Aimed };

// Why army x (1-based xNo), standing in a neighbour, threatens the march.
ThreatKind threatOf(const MarchView& v, const CorpsData& x, int xNo)
{
    const int o = x.ownerTouryou;
    if (o <= 0 || x.countryNo <= 0 || o == v.bossNo) return ThreatKind::None;
    const int rel = pGame->getTouryouRelation(o, v.bossNo);
    if (rel == kRelationAlly || rel == kRelationLord) return ThreatKind::None;
    if (v.mode == kMarchOnProvince) {
        if (o == v.goalHolder) return ThreatKind::GoalHolder;
        if (pGame->getTouryouRelation(o, v.goalHolder) != 0) return ThreatKind::HolderFriend;
    } else if (xNo == v.targetCorpsNo || o == v.targetOwner) {
        return ThreatKind::Counter;
    }
    if (aimsAtProvince(x.targetType) && holderOf(x.targetCountryNo) == v.owner) return ThreatKind::Aimed;
    if (aimsAtArmy(x.targetType) && (x.targetCorpsNo == v.corpsNo || corpsAt(x.targetCorpsNo).ownerTouryou == v.bossNo))
        return ThreatKind::Aimed;
    return ThreatKind::None;
}

// The march meets an army in dest: against the player the battle is left to
// the turn machine (2); between computer houses it is fought to its end now.
int marchBattle(GStrategyComThink& think, const MarchView& v, const CorpsData& army, int dest)
{
    const bool info = think.chkThinkInfoMode();
    const bool trace = think.chkDebugMode() && info;
    debugTrace(trace, "★%sには他勢力の軍がいるので、合戦となる"_sj, countryName(dest).c_str());
    // The defender: the target army when it stands there, else the first army
    // there that threatens the march (an ally's army beside it is left alone).
    int defNo = 0;
    if (v.mode == kMarchOnArmy) {
        const CorpsData t = corpsAt(v.targetCorpsNo);
        if (t.countryNo == dest && threatOf(v, t, v.targetCorpsNo) != ThreatKind::None) defNo = v.targetCorpsNo;
        debugTrace(trace, "　　●自軍の目標軍テーブル番号=%d, 目標軍所在国：(%d, %d)%s"_sj, v.targetCorpsNo, v.goal,
                   t.countryNo, countryName(t.countryNo).c_str());
        debugTrace(trace, "　　　　　　　　　　　　　　　移動先国：(%d, %d)%s"_sj, dest, dest,
                   countryName(dest).c_str());
    }
    if (defNo == 0) {
        const int count = pGame->getCorpsNum();
        for (int i = 0; i < count && defNo == 0; ++i) {
            if (v.mode == kMarchOnArmy && i + 1 == v.targetCorpsNo) continue;
            const CorpsData c = pGame->getCorpsDataByIndex(i);
            if (c.countryNo == dest && threatOf(v, c, i + 1) != ThreatKind::None) defNo = i + 1;
        }
        if (v.mode == kMarchOnArmy && defNo > 0)
            debugTrace(trace, "　　●移動で合戦発生● 合戦対象軍テーブル番号=%d, 目標軍所在国：(%d)%s"_sj, defNo, dest,
                       countryName(dest).c_str());
    }
    if (defNo == 0) return 0; // nobody to fight after all
    const CorpsData def = corpsAt(defNo);

    think.btlFlag = 1;
    BtlCorpsData& btl = gameState.btlCorps;
    btl = BtlCorpsData{};
    btl.corps[0] = army;
    btl.corps[0].failed = 0;
    btl.corps[0].attacker = 1;
    btl.armyNo[0] = v.corpsNo;
    if (info) {
        const std::string line =
            houseLine("　%s%s が "_sj, v.bossNo) + houseLine("%s%s に合戦をしかけた。"_sj, def.ownerTouryou);
        std::snprintf(think.thinkCaptureLine, sizeof think.thinkCaptureLine, "%s", line.c_str());
    }
    btl.corps[1] = def;
    btl.corps[1].failed = 0;
    btl.corps[1].attacker = 0;
    btl.armyNo[1] = defNo;

    if (def.ownerTouryou == gameState.playerBossNo) {
        // The player defends: his army first, the attacker organised now;
        // the turn machine lets him arrange his defence.
        std::swap(btl.corps[0], btl.corps[1]);
        btl.armyNo[0] = defNo; // the record is packed: no references into it
        btl.armyNo[1] = v.corpsNo;
        think.btlFlag = 0;
        think.playerAttacked = 1;
        CorpsData attacker = btl.corps[1];
        think.makeOrganizeTable(attacker.ownerTouryou, &attacker, v.corpsNo, dest);
        btl.corps[1] = attacker;
        return 2;
    }
    CorpsData defender = btl.corps[1];
    think.makeOrganizeTable(defender.ownerTouryou, &defender, defNo, dest);
    CorpsData attacker = btl.corps[0];
    think.makeOrganizeTable(attacker.ownerTouryou, &attacker, v.corpsNo, dest);
    btl.corps[0] = attacker;
    btl.corps[1] = defender;
    pGame->setBtlCountryNo(dest);
    pGame->setBtlStage(0);
    pGame->initBtl();
    for (int step = 0; step < kBattleStepLimit && pGame->getBtlStage() != GStrategyBattleMain::kDone; ++step)
        pGame->calcBtl(false);

    if (settleBattleArmies(reachedOnMarch)) think.msgPending = 1;
    think.msgPending = 1;
    return 0;
}

// The march enters dest with nobody to fight: the province is taken, or the
// army fails and is disbanded (1).
int marchCapture(GStrategyComThink& think, const MarchView& v, CorpsData& army, int dest)
{
    const int bossNo = v.bossNo;
    army.countryNo = dest;
    pGame->setCorpsDataByIndex(v.corpsNo - 1, army);
    gameState.lostBushidanList.clear();
    const CountryData d = pGame->getCountryData(dest);
    int r = 0;
    if (pGame->getCountryShareSum(d) == pGame->getCountryTouryouShareSum(d, bossNo)) {
        // Wholly the house's already.
        gameState.joinBushidanList.clear();
        gameState.captureGeneList.clear();
    } else {
        pGame->procChangeSide(dest, v.corpsNo, bossNo);
        r = pGame->procCountryCapture(dest, v.corpsNo, bossNo, 0);
        if (!gameState.lostBushidanList.empty()) think.msgPending = 1;
        if (r < 0) {
            if (aimsAtProvince(army.targetType) && army.targetCountryNo != dest)
                pGame->addTouryouTempPrestige(bossNo, kGiveUpPrestige);
            pGame->removeCorps(v.corpsNo);
            GMessageBox::open(houseLine("%s%sは、"_sj, bossNo).c_str(),
                              format1("%sを平定できず"_sj, countryName(dest)).c_str(), "軍を解散しました。"_sj,
                              MSGBOX_NO_BUTTON);
            think.msgPending = 1;
            return 1;
        }
    }
    // The capital changes hands unless its holder is a friend of any kind.
    const int owner = army.ownerTouryou, holder = gameState.yamashiroHoldTouryou;
    if (dest == pGame->getYamashiroCountryNo() && owner != holder && pGame->getTouryouRelation(owner, holder) == 0)
        pGame->procCapitalCapture(owner);
    const std::string first = houseLine("%s%sは、"_sj, bossNo);
    if (dest == v.goal && v.mode == kMarchOnProvince) {
        pGame->removeCorps(v.corpsNo);
        GMessageBox::open(first.c_str(), format1("目標の%sを平定し、"_sj, countryName(dest)).c_str(),
                          "軍を解散しました。"_sj, MSGBOX_NO_BUTTON);
    } else {
        GMessageBox::open(first.c_str(), format1("%sを平定しました。"_sj, countryName(dest)).c_str(), "",
                          MSGBOX_NO_BUTTON);
    }
    // The box is waited on whatever the capture gave: a province that was
    // wholly the marcher's already (no capture) shows it too, and a box the
    // turn machine does not wait on would stay open for ever.
    think.msgPending = 1;
    return 0;
}

} // namespace

int GStrategyComThink::procCorpsMarch(int bossNo, int corpsNo, CorpsData army)
{
    const bool trace = chkDebugMode() && chkThinkInfoMode();
    if (corpsNo <= 0) return -1;
    MarchView v{bossNo, corpsNo, 0, 0, 0, 0, 0, army.ownerTouryou};
    if (aimsAtProvince(army.targetType)) {
        v.mode = kMarchOnProvince;
    } else if (aimsAtArmy(army.targetType)) {
        v.mode = kMarchOnArmy;
    } else if (army.targetType == kTargetCapitalDefence) {
        return 0; // a defence army stays
    } else {
        debugTrace(trace, "　　★ＣＯＭの軍の目標タイプが不正！ 目標タイプ番号=%d"_sj, army.targetType);
        return -1;
    }
    const int here = army.countryNo;
    const CountryData hereData = pGame->getCountryData(here);
    if (here <= 0 || hereData.countryNo <= 0) return -1;
    if (army.targetType == kTargetCorpsBySea && hereData.seaArea == 1) {
        debugTrace(trace, "　　●17:軍に対する挙兵(海)●既に海にいるので移動しない！ 目標軍テーブル番号=%d"_sj,
                   army.targetCorpsNo);
        return -2;
    }

    if (v.mode == kMarchOnProvince) {
        v.goal = army.targetCountryNo;
    } else {
        debugTrace(trace, "　　●ＣＯＭの軍の移動処理● 目標軍テーブル番号=%d"_sj, army.targetCorpsNo);
        const CorpsData target = corpsAt(army.targetCorpsNo);
        if (target.ownerTouryou <= 0) return -1;
        v.targetCorpsNo = army.targetCorpsNo;
        v.targetOwner = target.ownerTouryou;
        v.goal = target.countryNo;
    }
    if (v.goal <= 0 || pGame->getCountryData(v.goal).countryNo <= 0) return -1;
    v.goalHolder = holderOf(v.goal);

    // The way: the goal itself, a sea area for a sea army, else the free
    // neighbour nearest to the goal.
    int dest = 0;
    if (here == v.goal) {
        dest = v.goal;
        debugTrace(trace, "　　■■現在国：%sの制圧！ "_sj, countryName(here).c_str());
    } else {
        debugTrace(trace, "　　■■ＣＯＭの軍の現在国：%s, 目標国：%s"_sj, countryName(here).c_str(),
                   countryName(v.goal).c_str());
        pGame->makeHopNodeList(bossNo, v.goal);
        int best = kNoHop;
        for (const CountryNeighborData& nb : hereData.neighbor) {
            const int n = nb.countryNo;
            if (n <= 0) continue;
            const CountryData nd = pGame->getCountryData(n);
            if (nd.countryNo <= 0) continue;
            if ((army.targetType == kTargetCorpsBySea && nd.seaArea == 1) || n == v.goal) {
                dest = n;
                break;
            }
            const HopNodeData hop = pGame->getHopNodeByCountry(n);
            if (hop.countryNo <= 0 || hop.hopNum <= 0 || hop.hopNum >= best) continue;
            bool occupied = false;
            for (int i = 0; i < pGame->getCorpsNum() && !occupied; ++i) {
                const CorpsData c = pGame->getCorpsDataByIndex(i);
                occupied = c.ownerTouryou > 0 && c.countryNo == n;
            }
            if (occupied) continue;
            best = hop.hopNum;
            dest = n;
        }
    }

    // The neighbours where an army threatens the march or the house.
    std::vector<int> threats;
    for (const CountryNeighborData& nb : hereData.neighbor) {
        const int n = nb.countryNo;
        if (n <= 0 || pGame->getCountryData(n).countryNo <= 0) continue;
        const int count = pGame->getCorpsNum();
        for (int i = 0; i < count; ++i) {
            const CorpsData x = pGame->getCorpsDataByIndex(i);
            if (x.countryNo != n) continue;
            const ThreatKind kind = threatOf(v, x, i + 1);
            if (kind == ThreatKind::None) continue;
            const std::string hn = countryName(here), nn = countryName(n);
            const char* why = nullptr;
            if (kind == ThreatKind::GoalHolder)
                why =
                    "　　■■軍の存在チェック(自軍は国目標)：現在国：(%d)%s, 隣接国：(%d)%s, 発見した軍番号：%d, 所在国：(%d)"_sj;
            else if (kind == ThreatKind::HolderFriend)
                why =
                    "　　■■軍の存在チェック(隣接国にはその国の優勢棟梁と同盟・臣従関係にある勢力の軍がいる)：現在国：(%d)%s, 隣接国：(%d)%s, 発見した軍番号：%d, 所在国：(%d)"_sj;
            else if (kind == ThreatKind::Counter)
                why =
                    "　　■■軍の存在チェック(自軍はカウンター軍)：現在国：(%d)%s, 隣接国：(%d)%s, 発見した軍番号：%d, 所在国：(%d)"_sj;
            if (why) debugTrace(trace, why, here, hn.c_str(), n, nn.c_str(), i + 1, x.countryNo);
            debugTrace(trace, "　　■■カウンター軍がいる：現在国：(%d)%s, 隣接国：(%d)%s"_sj, here, hn.c_str(), n,
                       nn.c_str());
            threats.push_back(n);
            break;
        }
    }
    if (threats.size() > 1)
        dest = threats[static_cast<unsigned>(plat::randNext()) % threats.size()];
    else if (threats.size() == 1)
        dest = threats[0];
    if (dest <= 0) return 0; // nowhere to go: the turn is spent

    moveDestNo = dest;
    pGame->procMarchMove(army);
    gameState.lostBushidanList.clear();

    if (std::find(threats.begin(), threats.end(), dest) != threats.end()) return marchBattle(*this, v, army, dest);
    return marchCapture(*this, v, army, dest);
}
