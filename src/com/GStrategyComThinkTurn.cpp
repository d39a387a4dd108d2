// One computer house head's turn: the command loop over the think search and
// the think-information panel.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "com/ComThinkNames.h"
#include "com/ComThinkShared.h"
#include "com/GStrategyComThink.h"
#include "data/DataText.h"
#include "data/GameState.h"
#include "gfx/GGraphics.h"
#include "gfx/GSprite.h"
#include "military/MapCommand.h"
#include "platform/Cp932.h"
#include "platform/Format.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"
#include "ui/GMessageBox.h"

namespace {

using mapcommand::countryName;

constexpr int kAllied = 1;    // relation code: allied
constexpr int kLordIs = 2;    // relation code: the other is his lord
constexpr int kDefence = 3;   // CorpsTargetType: defence of the capital
constexpr int kDestroyed = 2; // TouryouData status: destroyed

using plat::formatText;

// N is deduced from the destination, so only a real char array is accepted, not a pointer. The
// length passed counts the terminating zero of the text.
template <std::size_t N> void setLine(char (&dest)[N], const std::string& text)
{
    plat::sjisCopy(dest, N, text.c_str(), text.size() + 1);
}

std::string houseName(int bossNo) { return fieldFullName(pGame->getTouryouBushidanData(bossNo)); }

// Shows one message of three lines in a box without a button. Callers set msgPending to 1 right
// after it.
void info(const std::string& a, const std::string& b, const std::string& c)
{
    GMessageBox::open(a.c_str(), b.c_str(), c.c_str(), MSGBOX_NO_BUTTON);
}

// One draw modulo the count; none for a single candidate.
int pick(std::size_t n) { return n > 1 ? plat::randNext() % static_cast<int>(n) : 0; }

// h is the vassal of a living house head other than except (0: of anybody).
bool vassalOfLiving(int h, int except = 0)
{
    // The relation is read from h's side, so kLordIs here means that k is the lord of h. A
    // destroyed lord does not count, which leaves his former vassals free to be approached.
    for (int k = 1; k <= kTouryouMax; ++k)
        if (k != h && k != except && pGame->getTouryouRelation(h, k) == kLordIs && pGame->chkTouryouAlive(k))
            return true;
    return false;
}

// h is the vassal of a living house head, other than own, allied with own.
bool vassalOfOwnAlly(int h, int own)
{
    // Two directions are needed: h must name k as his lord, and own must name k as his ally. Own
    // is skipped as lord because direct vassals of own are handled by the callers' other tests.
    for (int k = 1; k <= kTouryouMax; ++k)
        if (k != own && pGame->getTouryouRelation(h, k) == kLordIs && pGame->getTouryouRelation(own, k) == kAllied &&
            pGame->chkTouryouAlive(k))
            return true;
    return false;
}

// A band in the province that an army of own would fight.
bool hostileBand(int bandNo, int own)
{
    // An empty slot, an incomplete record, another status than 1 or a latent band never counts as
    // an opponent.
    if (bandNo <= 0) return false;
    const BushidanData b = pGame->getBushidanData(bandNo);
    if (b.bushidanNo <= 0 || fieldEmpty(b.familyName) || fieldEmpty(b.givenName) || b.status != 1 || b.latent)
        return false;
    const int s = b.supportTouryou;
    if (s <= 0 || s == own) return false;
    // Read from the supporter toward own: kLordIs means the supporter serves own, so bands of
    // own's vassals are spared, as are those of allies and of allies' vassals.
    const int r = pGame->getTouryouRelation(s, own);
    return r != kAllied && r != kLordIs && !vassalOfOwnAlly(s, own);
}

// The province is still worth an army of own: its holder is an enemy and,
// outside the capital, hostile bands stand in it. keepOwnCapital lets an own
// capital through the first test.
bool worthAttacking(const CountryData& c, int own, bool keepOwnCapital)
{
    // The capital is judged by its holder alone. Elsewhere an enemy holder is not enough: at least
    // one slot must hold a hostile band, or an army would find nobody to fight.
    const bool capital = c.countryNo == pGame->getYamashiroCountryNo();
    const int holder = comthink::holderOf(c);
    if (holder <= 0 || (capital && holder == own && !keepOwnCapital)) return false;
    if (pGame->getTouryouRelation(holder, own) == kAllied) return false;
    if (vassalOfOwnAlly(holder, own)) return false;
    if (capital) return true;
    for (const auto& slot : c.bushidanSlot)
        if (hostileBand(slot.bushidanNo, own)) return true;
    return false;
}

} // namespace

// Both switches must be on. The wait for the panel, the log lines and the drawing all depend on
// this one test, so they go on and off together.
bool GStrategyComThink::thinkTraceOn() const { return chkDebugMode() && chkThinkInfoMode(); }

void GStrategyComThink::thinkLog(const std::string& text)
{
    if (thinkTraceOn()) outputLog(text.c_str());
}

// Runs the whole turn of one house head in one call, except while a traced panel from an earlier
// call is still up. Such a call only waits: it returns without running a command for bossNo, and
// so does the call that takes the acknowledgement. The turn itself is played by a later call.
void GStrategyComThink::procBossThink(int bossNo)
{
    msgPending = 0;
    btlFlag = 0;
    playerAttacked = 0;
    const bool trace = thinkTraceOn();
    if (trace && thinkInfoShown) {
        // The panel stays on the map until the player acknowledges it.
        if ((prevLButton && !lButton) || keyEnter) {
            thinkInfoShown = 0;
            outputLog("　★★ 思考情報表示確認！！"_sj);
        }
        return;
    }
    thinkInfoShown = 0;
    thinkBossLine[0] = thinkCommandLine[0] = thinkMoveLine[0] = thinkCaptureLine[0] = '\0';
    thinkBossNo = 0;
    thinkCommand = 0;
    if (chkDebugMode()) thinkBossNo = bossNo;
    if (trace) {
        thinkInfoShown = 1;
        setLine(thinkBossLine, formatText("■棟梁：%s, 思考：%s"_sj, houseName(bossNo).c_str(),
                                          thinkTypeName(pGame->getTouryouData(bossNo).thinkType).c_str()));
        outputLog(thinkBossLine);
    }

    // The position lives outside the loop, so each search resumes behind the row last returned. If
    // the row at index 4 gives a command, pos becomes 5, and should that command not end the turn,
    // the next search starts at index 5. The loop cannot run forever: past the last row the search
    // returns 0, and runCommand answers 0 with true.
    int pos = 0;
    for (;;) {
        // The lists carry the result of the row's conditions to the command. The search empties
        // them only when it meets a row of the right think type, so they are emptied here as well.
        countryList.clear();
        touryouList.clear();
        corpsList.clear();
        const int cmd = getThinkCommand(bossNo, &pos);
        if (trace) {
            thinkBossNo = bossNo;
            thinkCommand = cmd;
            thinkInfoShown = 1;
            std::string text = formatText("　◆コマンド：%s, 位置(%d)"_sj, comCommandName(cmd).c_str(), thinkRowPos);
            if (cmd == 13) text += "→"_sj + thinkTypeName(param1);
            setLine(thinkCommandLine, text);
            outputLog(thinkCommandLine);
        }
        // Taken before the command runs: command 3 returns false whether or not it had an army to
        // disband, so this flag is the only sign that it acted.
        const bool hadArmy = !corpsList.empty();
        const bool ends = runCommand(bossNo, cmd);
        // Counted when the command acted: it ended the turn, changed the
        // think type, or disbanded an army.
        if (cmd >= 1 && cmd < kComCommandNum && (ends || cmd == 13 || (cmd == 3 && hadArmy))) ++commandCount[cmd];
        if (ends) break;
    }

    clearTurnLists();
}

// True ends the turn, false sends the loop on to the next think row. A command that was tried and
// refused, such as a court request, still returns true and uses up the turn; false mostly means
// there was nothing to act on.
bool GStrategyComThink::runCommand(int own, int cmd)
{
    switch (cmd) {
    case 1:
        return raiseOnProvince(own);
    case 2:
        return marchArmy(own);
    case 3:
        disbandArmy(own);
        return false;
    case 4:
    case 6:
        return negotiate(own, cmd);
    case 5:
        return breakAlliance(own);
    case 7:
        return askFief(own);
    case 8:
        // Recognition is asked once: a recognised house has nothing to gain
        // and would only gather the prestige again.
        if (!pGame->getTouryouData(own).recognised && pGame->calcCourtResult(own, 5, 0) == 1)
            pGame->setRecognition(own);
        return true;
    case 9:
        return askPursuit(own);
    case 10:
        // Commands 10 and 11 are mirror images: each passes to the next row when the emperor is
        // already in the state it would bring about.
        if (gameState.emperorImprisoned) return false;
        gameState.emperorImprisoned = 1;
        pGame->setImprisonment(own);
        return true;
    case 11:
        if (!gameState.emperorImprisoned) return false;
        gameState.emperorImprisoned = 0;
        gameState.emperorJailer = 0;
        return true;
    // The search reads the think type afresh on each call, so the rows of the new type apply
    // within this same turn. The position is kept, however, so rows of that type standing earlier
    // in the table are not tried until the next turn.
    case 13: {
        TouryouData t = pGame->getTouryouData(own);
        t.thinkType = param1;
        pGame->setTouryouData(own, t);
        return false;
    }
    case 14:
    case 15:
    case 17:
        return raiseOnArmy(own, cmd);
    case 16:
        thinkLog("　　【コマンド】16:山城防衛のカウンター軍"_sj);
        return procRaiseCorps(own, pGame->getYamashiroCountryNo(), param1, kDefence);
    case 18: {
        // The target comes from the row's second parameter, not from the province list the
        // conditions built. Passing true below lets a capital held by own through, which
        // raiseOnProvince does not allow.
        const int target = param2;
        if (target <= 0) {
            thinkLog(formatText("　　★★必須の目標国が未設定！(%d)"_sj, target));
            return false;
        }
        const CountryData c = pGame->getCountryData(target);
        if (c.countryNo != target || !worthAttacking(c, own, true)) return false;
        thinkLog("　　【コマンド】18:国目標の挙兵(最短距離)"_sj);
        return procRaiseCorps(own, target, param1, 1);
    }
    default:
        thinkLog("　　★★実行すべきコマンドがみつからなかった"_sj);
        return true;
    }
}

bool GStrategyComThink::raiseOnProvince(int own)
{
    thinkLog(formatText("　＜目標国リストアップ数 = %d＞"_sj, static_cast<int>(countryList.size())));
    if (countryList.empty()) return false;
    // Runs from the back because erase moves the later entries forward; those have been examined
    // already, so no entry is skipped.
    for (std::size_t i = countryList.size(); i-- > 0;) {
        const CountryData& c = countryList[i];
        if (c.countryNo > 0 && !worthAttacking(c, own, false)) countryList.erase(countryList.begin() + long(i));
    }
    if (countryList.empty()) {
        thinkLog("　＜同盟勢力の優勢国、中立のみの国を外したら目標国リストが空になった！＞"_sj);
        return false;
    }
    // Drawn only after the trimming, so the index fits the shortened list. A single candidate
    // takes no random number and leaves the random sequence where it was.
    const int k = pick(countryList.size());
    thinkLog(formatText("　　【コマンド】軍編成(挙兵)：対象国の数(%d), 選択テーブル番号(%d)"_sj,
                        static_cast<int>(countryList.size()), k));
    return procRaiseCorps(own, countryList[std::size_t(k)].countryNo, param1, 1);
}

bool GStrategyComThink::marchArmy(int own)
{
    thinkLog(formatText("　＜進軍対象軍リストアップ数 = %d＞"_sj, static_cast<int>(corpsList.size())));
    if (corpsList.empty()) return false;
    // Armies raised by command 16 carry this target type and stay where they are needed, so they
    // are never picked for a march.
    std::erase_if(corpsList, [](const ComCorpsEntry& e) { return e.corps.targetType == kDefence; });
    if (corpsList.empty()) {
        thinkLog("　★防衛軍を外したらリストが空になった！"_sj);
        return false;
    }
    // A copy of the entry as it stood before the march; the starting province for the trace is
    // taken from it.
    const ComCorpsEntry entry = corpsList[std::size_t(pick(corpsList.size()))];
    // The destination and the capture figures are reset before the march, since the trace lines
    // below read them afterwards and would otherwise show those of an earlier one.
    moveDestNo = 0;
    pGame->initCaptureResult();
    const bool trace = thinkTraceOn();
    const std::string from = countryName(entry.corps.countryNo);
    if (trace)
        outputLog(formatText("　○進軍処理○ テーブル番号：%d, 棟梁：%s, 所在国：%s"_sj, entry.corpsNo,
                             houseName(entry.corps.ownerTouryou).c_str(), from.c_str())
                      .c_str());
    const int result = procCorpsMarch(own, entry.corpsNo, entry.corps);
    if (trace) {
        switch (result) {
        case 1:
            outputLog("軍は解散"_sj);
            break;
        case -1:
            outputLog("　　　　　　 移動先エラー！！"_sj);
            break;
        case -2:
            outputLog("　　　　　　 移動先せず留まる！！"_sj);
            break;
        default:
            outputLog(formatText("　　　　　　 テーブル番号：%d"_sj, entry.corpsNo).c_str());
        }
        // The goal is read again after the march, but not for a disbanded army, whose record can
        // no longer be relied on. Army numbers start at 1 and the index at 0, so army 7 is read at
        // index 6.
        const std::string goal = result == 1
                                     ? std::string("軍は解散"_sj)
                                     : countryName(pGame->getCorpsDataByIndex(entry.corpsNo - 1).targetCountryNo);
        setLine(thinkMoveLine,
                formatText("%s, 移動先：%s, 進軍目標：%s"_sj, formatText("移動元：%s"_sj, from.c_str()).c_str(),
                           countryName(moveDestNo).c_str(), goal.c_str()));
        const int attackers = pGame->getCaptureAttackTroops();
        if (result != 2 && attackers > 0)
            setLine(thinkCaptureLine,
                    formatText(result == 1 ? "制圧失敗！：侵攻側兵数(%d), 敵総兵数＜制圧前(%d), 制圧後(%d)＞"_sj
                                           : "制圧成功！：侵攻側兵数(%d), 敵総兵数＜制圧前(%d), 制圧後(%d)＞"_sj,
                               attackers, pGame->getCaptureEnemyTroopsBefore(), pGame->getCaptureEnemyTroopsAfter()));
    }
    // The negative results, a destination error (-1) and staying put (-2), let the search go on.
    // Any other result, disbanding included, ends the turn.
    return result >= 0;
}

void GStrategyComThink::disbandArmy(int own)
{
    if (corpsList.empty()) {
        thinkLog("　＜解散対象軍がいなかった！＞"_sj);
        return;
    }
    // The first army of the list is taken without a draw, so the order in which the conditions
    // listed them decides.
    const ComCorpsEntry& e = corpsList.front();
    // An army sent home from a far target costs prestige, and its home bands
    // may leave.
    if (e.corps.raiseCountry > 0 && e.corps.raiseTargetCountry > 0) {
        // The distance runs from the province where the army was raised to the target it was
        // raised for, not from where it stands now. The hop list must be built before the node is
        // looked up.
        pGame->makeHopNodeList(own, e.corps.raiseCountry);
        const HopNodeData node = pGame->getHopNodeByCountry(e.corps.raiseTargetCountry);
        if (node.countryNo == e.corps.raiseTargetCountry && node.hopNum > 0) {
            // Three points for each hop: a target 4 hops away costs 12.
            pGame->addTouryouTempPrestige(own, -3 * node.hopNum);
            pGame->procBushidanDefect(own, e.corps.countryNo);
        }
    }
    pGame->removeCorps(e.corpsNo);
}

// Command 4 offers an alliance, command 6 demands submission. Candidates are taken in list order,
// and the first one that passes the tests is the only one approached: success or refusal, the turn
// ends. False is returned only when nobody qualified.
bool GStrategyComThink::negotiate(int own, int cmd)
{
    const bool alliance = cmd == 4;
    if (alliance) thinkLog(formatText("　　交渉候補数 = %d"_sj, static_cast<int>(touryouList.size())));
    for (const TouryouData& t : touryouList) {
        const int it = t.touryouNo;
        const std::string family = fieldString(pGame->getTouryouBushidanData(it).familyName);
        const std::string given = fieldString(pGame->getTouryouBushidanData(it).givenName);
        if (alliance) thinkLog(formatText("　　交渉候補：(%d)%s%s"_sj, it, family.c_str(), given.c_str()));
        // Never the player, and never the house itself.
        if (it == gameState.playerBossNo || it == own) continue;
        if (!alliance && it == pGame->getHeikeTouryouNo()) continue;
        if (it <= 0) continue;
        if (t.status >= kDestroyed) {
            if (alliance) thinkLog(formatText("　　　　(%d)%s%sは滅亡している"_sj, it, family.c_str(), given.c_str()));
            continue;
        }
        const int towardOwn = pGame->getTouryouRelation(it, own);
        if (alliance && towardOwn == kLordIs) {
            thinkLog(formatText("　　　　(%d)%s%sは臣従している棟梁"_sj, it, family.c_str(), given.c_str()));
            continue;
        }
        if (alliance && towardOwn == kAllied) {
            thinkLog(formatText("　　　　(%d)%s%sは既に同盟している棟梁"_sj, it, family.c_str(), given.c_str()));
            continue;
        }
        // No lord is excepted, so a living own counts too: a house that already serves own is not
        // asked to submit again.
        if (vassalOfLiving(it)) continue;
        const int fromOwn = pGame->getTouryouRelation(own, it);
        // An alliance needs a relation of 0. Submission may also be demanded of an ally, so
        // relation 1 passes for command 6 but not for command 4.
        if (fromOwn != 0 && !(fromOwn == kAllied && !alliance)) continue;

        const std::string ownName = houseName(own);
        if (!alliance)
            thinkLog(
                formatText("　　交渉：(%d)%s → (%d)%s%s"_sj, own, ownName.c_str(), it, family.c_str(), given.c_str()));
        const bool made = pGame->calcDiplomacyResult(own, it, alliance ? 1 : 3) == 1;
        if (alliance)
            thinkLog(formatText(made ? "　　◎交渉成功：(%d)%s → (%d)%s%s"_sj : "　　×交渉失敗：(%d)%s → (%d)%s%s"_sj,
                                own, ownName.c_str(), it, family.c_str(), given.c_str()));
        if (!made) return true;
        const std::string other = family + given;
        if (alliance) {
            info(formatText("%sは"_sj, ownName.c_str()), formatText("%sと"_sj, other.c_str()), "同盟を結びました。"_sj);
            msgPending = 1;
            pGame->setTouryouAlly(own, it);
            // Follows the new relation at once, so that armies the two had raised against each
            // other do not outlive the alliance.
            pGame->delCorpsBetweenAllies(own, it);
        } else {
            info(formatText("%sは"_sj, other.c_str()), formatText("%sに"_sj, ownName.c_str()), "臣従しました。"_sj);
            msgPending = 1;
            pGame->setVassal(own, it);
        }
        return true;
    }
    return false;
}

// Drops the first listed house head who is an ally; there is no roll, so finding one ends the
// turn. With no ally in the list the search goes on.
bool GStrategyComThink::breakAlliance(int own)
{
    thinkLog(formatText("　　破棄対象候補数 = %d"_sj, static_cast<int>(touryouList.size())));
    for (const TouryouData& t : touryouList) {
        const int it = t.touryouNo;
        const std::string other = houseName(it);
        thinkLog(formatText("　　破棄対象候補棟梁：(%d)%s"_sj, it, other.c_str()));
        if (pGame->getTouryouRelation(own, it) != kAllied) continue;
        info(formatText("%sは"_sj, houseName(own).c_str()), formatText("%sとの"_sj, other.c_str()),
             "同盟を破棄しました。"_sj);
        msgPending = 1;
        pGame->clearTouryouRelation(own, it);
        return true;
    }
    return false;
}

bool GStrategyComThink::askFief(int own)
{
    thinkLog(formatText("　＜知行対象国リストアップ数 = %d＞"_sj, static_cast<int>(countryList.size())));
    if (countryList.empty()) return false;
    // The court is asked once, before a province is chosen, and a refusal ends the turn.
    if (pGame->calcCourtResult(own, 4, 0) != 1) return true;
    for (const CountryData& c : countryList) {
        if (c.countryNo <= 0) continue;
        // The list holds copies made during the search, so the current record is fetched, changed
        // and stored back; writing the listed copy could undo other changes.
        CountryData now = pGame->getCountryData(c.countryNo);
        if (now.countryNo != c.countryNo || now.fiefTouryou == own) continue;
        now.fiefTouryou = static_cast<decltype(now.fiefTouryou)>(own);
        pGame->setCountryData(c.countryNo, now);
        // One consent of the court gives one province, the first in the list that is not yet own's
        // fief.
        break;
    }
    return true;
}

bool GStrategyComThink::askPursuit(int own)
{
    thinkLog(formatText("　＜追討対象棟梁リストアップ数 = %d＞"_sj, static_cast<int>(touryouList.size())));
    for (const TouryouData& t : touryouList) {
        const int it = t.touryouNo;
        // A pursuit of his own house would set the court against him.
        if (it <= 0 || it == own || vassalOfLiving(it) || pGame->getTouryouData(it).courtEnemy) continue;
        // Only the first suitable house head is put to the court, and the turn ends whatever the
        // answer.
        if (pGame->calcCourtResult(own, 6, it) == 1) pGame->setPursuitOrder(own, it);
        return true;
    }
    return false;
}

bool GStrategyComThink::raiseOnArmy(int own, int cmd)
{
    thinkLog(formatText("　＜カウンター対象軍リストアップ数 = %d＞"_sj, static_cast<int>(corpsList.size())));
    // An army that one of own's armies already goes after needs no second one.
    const std::vector<CorpsData> armies = pGame->getCorpsList();
    // Types 2, 5 and 6 are the ones this method itself gives to armies sent after another army. If
    // own has a type 5 army aimed at army 12, army 12 leaves the list.
    std::erase_if(corpsList, [&](const ComCorpsEntry& e) {
        for (const CorpsData& a : armies)
            if (a.ownerTouryou == own && (a.targetType == 2 || a.targetType == 5 || a.targetType == 6) &&
                a.targetCorpsNo == e.corpsNo)
                return true;
        return false;
    });
    if (corpsList.empty()) return false;
    const ComCorpsEntry& e = corpsList[std::size_t(pick(corpsList.size()))];
    const int n = static_cast<int>(corpsList.size());
    if (cmd == 14) {
        thinkLog(
            formatText("　　【コマンド】軍に対する挙兵：対象軍の数(%d), 選択軍のテーブル番号(%d)"_sj, n, e.corpsNo));
    } else {
        thinkLog(cmd == 15 ? "　　【コマンド】15:軍に対する挙兵(最短距離)"_sj
                           : "　　【コマンド】17:軍に対する挙兵(海)"_sj);
        thinkLog(formatText("　　　　対象軍の数(%d), 選択軍のテーブル番号(%d)"_sj, n, e.corpsNo));
    }
    // Commands 14, 15 and 17 become types 2, 5 and 6. A new type here must also be added to the
    // filter above, or a second army would be raised against the same target.
    const int type = cmd == 14 ? 2 : cmd == 15 ? 5 : 6;
    // For these types the target handed over is an army number, where raiseOnProvince hands over a
    // province number.
    return procRaiseCorps(own, e.corpsNo, param1, type);
}

void GStrategyComThink::drawThinkInfo()
{
    if (!thinkTraceOn()) return;
    if (GSprite* board = pGame->getPicture("GRP\\SubSupportMessBoard.kds")) {
        board->draw(128, 64, 0, 0, 512, 64);
        // The second piece starts at 640, which is 128 plus the 512 of the first, so the two join
        // into one board.
        board->draw(640, 64, 0, 64, 160, 64);
    }
    if (!pGraphics) return;
    // The text is drawn outside the sprite batch, which is closed here and opened again at the
    // end. The caller must therefore have a batch open, and the board has to be drawn before this
    // point to lie under the text.
    pGraphics->endSprite();
    if (thinkBossLine[0] || thinkCommandLine[0]) {
        const std::string head = std::string(thinkBossLine) + thinkCommandLine;
        pGraphics->drawText(188, 68, head.c_str(), GTEXT_LEFT, 14, 250, 200, 160);
    }
    if (thinkMoveLine[0]) pGraphics->drawText(188, 84, thinkMoveLine, GTEXT_LEFT, 14, 250, 200, 160);
    if (thinkCaptureLine[0]) pGraphics->drawText(188, 100, thinkCaptureLine, GTEXT_LEFT, 14, 250, 200, 160);
    pGraphics->beginSprite();
}

// Without a game object both modes read as off, so the trace tests can be called at any time.
bool GStrategyComThink::chkDebugMode() const { return pGame && pGame->debugFileOn; }
bool GStrategyComThink::chkThinkInfoMode() const { return pGame && pGame->AIDspBossThinkInfo; }
bool GStrategyComThink::outputLog(const char* text, int logNo) { return pDebugLog && pDebugLog->write(text, logNo); }
