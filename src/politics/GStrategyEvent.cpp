// The turn's event manager: the queue and the triggers of the pre-events,
// random events and court events.
#include "politics/GStrategyEvent.h"

#include <utility>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "data/CountryData.h"
#include "data/DataText.h"
#include "data/GameState.h"
#include "data/TouryouData.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"
#include "strategy/GTalk.h"

namespace {

// The manager's traces go to the debug log only with its switch on.
template <typename... Args> void trace(const char* format, Args... args)
{
    // The arguments are worked out even when both switches are off, so a traced expression must
    // not draw a random number or change state.
    debugTrace(pGame->debugFileOn && pGame->outputEventInfo, format, args...);
}

// Callers reduce this by a modulus and use the result as a roll or an index, so it has to be zero
// or more. Adding, dropping or reordering a call shifts the rolls that follow it.
int nextDraw() { return plat::randNext(); }

int holder() { return pGame->getCapitalHolder(); }

// A house that exists (number above 0, record found) and has not fallen.
bool alive(int bossNo)
{
    // Zero stands for "no house" throughout the manager, so it is turned away before the record is
    // looked up.
    if (bossNo <= 0) return false;
    const TouryouData t = pGame->getTouryouData(bossNo);
    return t.touryouNo > 0 && t.status < 2;
}

EventQueueData entry(int type, int leader)
{
    // Value initialisation zeroes the fields not set here, so flags such as accepted and
    // playerConcerned stay 0 until a trigger sets them.
    EventQueueData e{};
    e.type = type;
    e.leader = leader;
    return e;
}

// The highest goal whose flag is set, or -1 when none is.
int highestGoal(const TouryouData& t)
{
    // Searching downward makes the result the highest flag even when lower ones are set or
    // missing: flags on goals 1 and 3 give 3.
    for (int g = 5; g >= 0; --g)
        if (t.goalFlag[g]) return g;
    return -1;
}

// The goal whose ranks an award would choose from, or -1 when the house can
// get none: missing, fallen or without a reached goal.
int awardGoal(int bossNo)
{
    if (bossNo <= 0) return -1;
    const TouryouData t = pGame->getTouryouData(bossNo);
    if (t.touryouNo <= 0 || t.status >= 2) return -1;
    const int g = highestGoal(t);
    // Only a living house without a goal is logged here; a missing or fallen one has already
    // returned silently.
    if (g < 0) trace("　　　・達成済みの目標はない"_sj);
    return g;
}

// Nobody's vassal: none of its relation entries names a lord.
bool nobodysVassal(const TouryouData& t)
{
    // Relation entries are addressed by house number from 1 to kTouryouMax, not by list index.
    for (int k = 1; k <= kTouryouMax; ++k)
        if (relationToward(t, k)->relation == kRelationLord) return false;
    return true;
}

// A house 鷹丸 may turn to: it exists with its own band, lives and serves nobody.
bool takamaruHostUsable(int bossNo)
{
    if (bossNo <= 0) return false;
    const TouryouData t = pGame->getTouryouData(bossNo);
    return t.touryouNo > 0 && t.ownBushidanNo > 0 && t.status < 2 && nobodysVassal(t);
}

// 鷹丸's band leads an army or stands in a unit of one.
bool inAnyArmy(int bushidanNo)
{
    // A band can appear at three levels: as commander of the army, as commander of a unit, or in
    // one of a unit's band slots. All three have to be searched before the answer can be no.
    for (const CorpsData& c : pGame->getCorpsList()) {
        if (c.commander == bushidanNo) return true;
        for (const UnitData& u : c.unit) {
            if (u.commander == bushidanNo) return true;
            for (const UnitBushidanData& s : u.bandSlot)
                if (s.bushidanNo == bushidanNo) return true;
        }
    }
    return false;
}

// A computer's answer: its header, the two values and the result.
bool comAnswer(const char* header, const char* valueLine, int roll, int value, bool yes)
{
    // The caller has already decided yes or no; this only logs the decision and hands it back.
    // valueLine is used as a format and must hold exactly one integer placeholder.
    trace(header);
    trace("　○乱数(1～100) = %d"_sj, roll);
    trace(valueLine, value);
    trace(yes ? "　【結果】YES"_sj : "　【結果】NO"_sj);
    return yes;
}

// The Kumano pilgrimage and the escort duty: offered to the holder alone,
// 10 in 100 a turn, 3 in 100 for the Heike house.
bool courtDutyFires(int bossNo)
{
    // Once an ending is set the duties stop, for the holder too.
    if (gameState.endingFileNo >= 1 || bossNo <= 0) return false;
    if (holder() <= 0) {
        trace("　　　・山城国を誰も支配していない"_sj);
        return false;
    }
    if (bossNo != holder()) {
        trace("　　　・自分が山城棟梁でない"_sj);
        return false;
    }
    if (!alive(bossNo)) return false;
    // The roll is 1 to 100 and must exceed 90 plus the bonus, so 91 to 100 pass for other houses
    // and only 98 to 100 for the Heike.
    const int bonus = bossNo == pGame->getHeikeTouryouNo() ? 7 : 0;
    const int roll = nextDraw() % 100 + 1;
    if (90 + bonus < roll) return true;
    trace("　　　・計算式を満たせなかった"_sj);
    return false;
}

} // namespace

GStrategyEvent::GStrategyEvent(GGame* game) : GSceneBase(game) {}

GStrategyEvent::~GStrategyEvent() {}

// ---- the manager

void GStrategyEvent::init(GTalk* talkService)
{
    talk = talkService;
    // State 1 makes the next calc() build the queue. The list is emptied here because
    // makeEventList() only appends to it.
    state = 1;
    substate = 0;
    index = 0;
    done = 0;
    clearEventList();
}

std::uint8_t GStrategyEvent::calc()
{
    // State 1 builds the queue, 2 runs the dialogue and 3 closes the phase. The returned flag
    // becomes nonzero once procEventEnd() has run.
    switch (state) {
    case 1:
        makeEventList();
        break;
    case 2:
        procEventDialogue();
        break;
    case 3:
        procEventEnd();
        break;
    }
    return done;
}

void GStrategyEvent::draw()
{
    if (state == 2) drawDialogue();
}

void GStrategyEvent::clearEventList() { queue.clear(); }

void GStrategyEvent::makeEventList()
{
    // A talk still open is closed before the new events are gathered. The service may be null
    // here, hence the test.
    if (talk) talk->closeTalk();
    done = 0;
    // The order of these three calls is the order of the queue: overdue orders first, then random
    // events, then court events. The index was set back to 0 by init() or procEventEnd(), so the
    // showing starts at the first entry.
    chkPreEvent();
    chkRandomEvent();
    chkCourtEvent();
    procEventShow(index);
}

std::uint8_t GStrategyEvent::procEventEnd()
{
    // A second call after the phase has ended must not take the prestige snapshot again or reset
    // anything.
    if (done) return done;
    // The next phase measures the Heike house's fall from here.
    const int heike = pGame->getHeikeTouryouNo();
    if (heike > 0) {
        // The record is changed in a local variable and written back with setTouryouData().
        // getHeikePrestigeDrop() later subtracts the then current prestige from this snapshot.
        TouryouData t = pGame->getTouryouData(heike);
        if (t.touryouNo > 0) {
            t.heikePrestigeSnapshot = pGame->getTouryouPrestige(heike);
            pGame->setTouryouData(heike, t);
        }
    }
    clearEventList();
    // Everything is put back for the next turn. Because the state is 1 again, another calc() would
    // build a fresh list and clear done, so the caller should stop once done is reported.
    state = 1;
    substate = 0;
    index = 0;
    done = 1;
    return done;
}

// ---- pre-events

void GStrategyEvent::chkPreEvent()
{
    trace("■事前イベント"_sj);
    if (gameState.endingFileNo >= 1) {
        trace("　・エンディング条件を満たしているので事前イベントは発生しない"_sj);
        return;
    }
    const int touryouNum = pGame->getTouryouNum();
    // Houses are walked by list index, which is not the house number; the number is read from the
    // record and used for the other lookups.
    for (int i = 0; i < touryouNum; ++i) {
        const TouryouData t = pGame->getTouryouDataByIndex(i);
        if (t.touryouNo <= 0 || t.status >= 2) continue;
        // The rest flag is cleared only for a living house that cannot act at this point.
        if (!pGame->chkTouryouActionable(t.touryouNo)) pGame->clearTouryouRestFlag(t.touryouNo);
    }
    trace("　●追討命令のターン制限チェック"_sj);
    for (int i = 0; i < touryouNum; ++i) {
        const int no = pGame->getTouryouDataByIndex(i).touryouNo;
        // Fallen houses and houses without a pursuit order drop out before the turn calculation is
        // called for them.
        if (!alive(no) || !pGame->chkTouryouPursuitOrder(no)) continue;
        trace("　　[棟梁番号=%d]"_sj, no);
        // A nonzero result means the order still has time; zero queues the overdue event.
        if (pGame->calcTouryouPursuitTurn(no)) continue;
        trace("　　【発生】追討命令達成出来ず"_sj);
        queue.push_back(entry(kPursuitOverdue, no));
    }
    trace("　●上洛命令のターン制限チェック"_sj);
    for (int i = 0; i < touryouNum; ++i) {
        const int no = pGame->getTouryouDataByIndex(i).touryouNo;
        if (!alive(no) || !pGame->chkTouryouSummons(no)) continue;
        trace("　　[棟梁番号=%d]"_sj, no);
        // Same rule as for the pursuit orders: only a zero result makes the summons overdue. A
        // house under both orders can get both events, since the loops are separate.
        if (pGame->calcTouryouSummonsTurn(no)) continue;
        trace("　　【発生】上洛命令達成出来ず"_sj);
        queue.push_back(entry(kSummonsOverdue, no));
    }
}

// ---- random events

void GStrategyEvent::chkRandomEvent()
{
    trace("■ランダムイベント"_sj);
    if (gameState.endingFileNo >= 1) {
        trace("　・エンディング条件を満たしているのでランダムイベントは発生しない"_sj);
        return;
    }

    trace("　●無領武将の登場イベント"_sj);
    const int bandNum = pGame->getBushidanNum();
    for (int i = 0; i < bandNum; ++i) {
        const BushidanData b = pGame->getBushidanDataByIndex(i);
        // Only a band with number and both names set and status 0, meaning not yet on the scene,
        // is a candidate. chkEvGeneAppear() relies on this and does not test the status itself.
        if (b.bushidanNo <= 0 || !b.familyName[0] || !b.givenName[0] || b.status != 0) continue;
        trace("　　[武将番号=%d]"_sj, b.bushidanNo);
        if (!chkEvGeneAppear(b)) continue;
        // The event belongs to no house, so the leader is 0; the band number carries the subject.
        // The player is concerned only if the band supports the player's house.
        EventQueueData e = entry(kGeneAppear, 0);
        e.geneBushidanNo = b.bushidanNo;
        e.playerConcerned = b.supportTouryou == gameState.playerBossNo;
        queue.push_back(e);
    }

    trace("　●棟梁の死亡イベント"_sj);
    const int touryouNum = pGame->getTouryouNum();
    for (int i = 0; i < touryouNum; ++i) {
        const TouryouData t = pGame->getTouryouDataByIndex(i);
        if (t.touryouNo <= 0 || t.status >= 2) continue;
        trace("　　[棟梁番号=%d]"_sj, t.touryouNo);
        if (!chkEvTouryouDeath(t.touryouNo)) continue;
        const BushidanData own = pGame->getBushidanData(t.ownBushidanNo);
        // A missing successor is logged but does not stop the event; the entry then carries a
        // number of zero or less, which its handler has to expect.
        if (own.successorBushidanNo <= 0)
            trace("　　　★後継者が未設定 武士団番号:%d 武士団名:%s%s"_sj, own.bushidanNo,
                  fieldString(own.familyName).c_str(), fieldString(own.givenName).c_str());
        EventQueueData e = entry(kTouryouDeath, t.touryouNo);
        e.deadBushidanNo = own.bushidanNo;
        e.successorBushidanNo = own.successorBushidanNo;
        queue.push_back(e);
    }

    trace("　●反乱イベント"_sj);
    const int drop = getHeikePrestigeDrop();
    trace("　　　○１ターンで下がった平氏の威信 = %d"_sj, drop);
    // A revolt needs a fall of at least 20 prestige in one turn; at 19 no province is even tested.
    if (drop > 19) {
        int rebel = 0;
        const int countryNum = pGame->getCountryNum();
        // The loop stops at the first province whose roll succeeds, so at most one revolt starts
        // by itself in a turn, and provinces earlier in the list are tried first.
        for (int i = 0; i < countryNum && rebel <= 0; ++i) {
            const CountryData c = pGame->getCountryDataByIndex(i);
            if (c.countryNo > 0 && chkEvRevolt(c.countryNo, 50)) rebel = c.countryNo;
        }
        if (rebel > 0) {
            trace("　　　【発生】平氏への反乱発生"_sj);
            trace("　　　■反乱の通常発生国■(%d)%s"_sj, rebel, fieldString(pGame->getCountryData(rebel).name).c_str());
            // Each wave spreads from the provinces the last one reached.
            std::vector<int> spread, wave{rebel};
            // The spread ends when a wave reaches nothing new. It must end, because a province
            // already reached is never added again and the provinces are finite.
            while (!wave.empty()) {
                std::vector<int> found;
                for (int from : wave) {
                    // The list of provinces to skip is rebuilt for each source from the origin,
                    // earlier waves and this wave's finds. A neighbour that failed its roll is not
                    // kept, so another rebelling province bordering it may try it again.
                    std::vector<int> considered{rebel};
                    considered.insert(considered.end(), spread.begin(), spread.end());
                    considered.insert(considered.end(), found.begin(), found.end());
                    getRevoltSpreadCountry(from, found, considered);
                }
                spread.insert(spread.end(), found.begin(), found.end());
                wave = std::move(found);
            }
            EventQueueData e = entry(kRevolt, 0);
            e.countryNo = rebel;
            queue.push_back(e);
            // The entry of the first revolt is reused; only type and province change. The spread
            // events follow their origin in the queue, nearest wave first.
            for (int p : spread) {
                e.type = kRevoltSpread;
                e.countryNo = p;
                queue.push_back(e);
            }
        }
    }

    trace("　●鷹丸の反乱イベント"_sj);
    const int revolt = chkEvRevoltOfTakamaru();
    if (revolt > 0) {
        // The two possible hosts are checked up front, because the trigger's value decides who may
        // be asked: 1 allows only the Fujiwara, 2 allows either, with an even draw when both are
        // usable.
        const int fujiwara = pGame->getFujiwaraTouryouNo(), ogata = pGame->getOgataTouryouNo();
        const bool fujiwaraOk = takamaruHostUsable(fujiwara), ogataOk = takamaruHostUsable(ogata);
        int host = 0;
        if (revolt == 1)
            host = fujiwaraOk ? fujiwara : 0;
        else if (fujiwaraOk && ogataOk)
            host = nextDraw() % 2 ? fujiwara : ogata;
        else if (fujiwaraOk || ogataOk)
            host = fujiwaraOk ? fujiwara : ogata;
        else
            trace("　　・藤原も緒方も滅亡している"_sj);

        // The event is queued even without a host; the leader is then 0 and revoltSuccess stays 0.
        EventQueueData e = entry(kTakamaruRevolt, host);
        if (host > 0) {
            trace(host == ogata ? "　　▼緒方への協力要請"_sj : "　　▼藤原への協力要請"_sj);
            const bool player = host == gameState.playerBossNo;
            e.playerConcerned = player;
            // The player's roll is 31 to 100, a computer's 1 to 100, and it must exceed the host's
            // goodwill toward the 冬継 house. With goodwill 65 the player succeeds on 35 of 70
            // values, a computer on 35 of 100.
            const int roll = player ? nextDraw() % 70 + 31 : nextDraw() % 100 + 1;
            const BushidanData own = pGame->getTouryouBushidanData(host);
            if (roll > goodwillToward(own, pGame->getFuyutsuguTouryouNo())) {
                trace("　　【成功】鷹丸反乱成功"_sj);
                e.revoltSuccess = 1;
                // For a computer host the answer is settled at once, and 鷹丸 becomes head only with
                // the Ogata. For the player both fields stay 0 here.
                if (!player) {
                    e.accepted = 1;
                    e.becomesHead = host == ogata;
                }
            } else {
                trace("　　・計算式を満たせなかった"_sj);
            }
        }
        queue.push_back(e);
    }
}

// ---- court events

void GStrategyEvent::chkCourtEvent()
{
    trace("■朝廷イベント"_sj);
    const int player = gameState.playerBossNo;
    bool queued = false;
    if (player > 0) {
        trace("　[棟梁番号=%d]"_sj, player);
        // The player's house is asked first, so its court event stands ahead of those of the
        // computer houses.
        queued = chkCourtEventTouryou(player);
    }
    const int touryouNum = pGame->getTouryouNum();
    for (int i = 0; i < touryouNum; ++i) {
        const int no = pGame->getTouryouDataByIndex(i).touryouNo;
        // The player was handled above and must be skipped, or it could receive two court events.
        // Fallen houses are not filtered here; the individual triggers reject them.
        if (no <= 0 || no == player) continue;
        trace("　[棟梁番号=%d]"_sj, no);
        if (chkCourtEventTouryou(no)) queued = true;
    }

    int candidate = 0;
    // A summons is considered only in a turn in which no house received another court event.
    if (!queued && chkEvSummons(candidate)) {
        EventQueueData e = entry(kSummons, candidate);
        e.otherLeader = holder();
        if (candidate == player)
            e.playerConcerned = 1;
        else
            e.accepted = chkComSummons(candidate);
        queue.push_back(e);
    }

    trace("　●幽閉からの脱出"_sj);
    // The escape is tested whatever was queued before, and its leader is the jailer, not the
    // holder.
    if (chkEvEscape()) queue.push_back(entry(kEscape, gameState.emperorJailer));
}

bool GStrategyEvent::chkCourtEventTouryou(int bossNo)
{
    // With an ending set, these two barriers are lifted. The pursuit and duty triggers refuse by
    // themselves then, so only the award of a rank can still happen.
    if (gameState.endingFileNo <= 0) {
        if (pGame->getTouryouData(bossNo).courtEnemy) {
            trace("　　・朝敵状態につきイベントなし"_sj);
            return false;
        }
        if (gameState.emperorImprisoned) {
            trace("　　・朧川幽閉中につきイベントなし"_sj);
            return false;
        }
    }
    const bool player = bossNo == gameState.playerBossNo;
    // A computer's answer is asked only once its event has fired.
    const auto offer = [&](int type, bool (GStrategyEvent::*answer)(int)) {
        // The player's entry is left unanswered, with accepted 0. For a computer house the answer
        // function is called at once, and it may use up a random draw.
        EventQueueData e = entry(type, bossNo);
        e.playerConcerned = player;
        if (!player) e.accepted = (this->*answer)(bossNo);
        return e;
    };

    if (bossNo == holder()) {
        // Pursuit targets are living houses other than the holder that have no relation to it, so
        // allies and vassals are not candidates.
        std::vector<int> targets;
        const int touryouNum = pGame->getTouryouNum();
        for (int i = 0; i < touryouNum; ++i) {
            const TouryouData t = pGame->getTouryouDataByIndex(i);
            const int no = t.touryouNo;
            if (no <= 0 || t.status >= 2 || no == bossNo || pGame->getTouryouRelation(no, bossNo) != kRelationNone)
                continue;
            // Not the vassal of a house allied to the holder.
            bool shielded = false;
            // If house C is the vassal of B and B is allied to the holder, C is spared, since a
            // pursuit would strike at the ally's following.
            for (int j = 0; j < touryouNum && !shielded; ++j) {
                const TouryouData o = pGame->getTouryouDataByIndex(j);
                shielded = o.touryouNo > 0 && o.status < 2 && o.touryouNo != bossNo && o.touryouNo != no &&
                           pGame->getTouryouRelation(no, o.touryouNo) == kRelationLord &&
                           pGame->getTouryouRelation(bossNo, o.touryouNo) == kRelationAlly;
            }
            if (!shielded) targets.push_back(no);
        }
        // An empty list must not reach the modulus; target 0 is used instead, and
        // chkEvPursuitOrder() turns it down.
        const int target = targets.empty() ? 0 : targets[nextDraw() % static_cast<int>(targets.size())];
        trace("　　●追討命令( 追討棟梁番号 : %d )"_sj, target);
        if (chkEvPursuitOrder(bossNo, target)) {
            EventQueueData e = offer(kPursuitOrder, &GStrategyEvent::chkComPursuitOrder);
            e.otherLeader = target;
            queue.push_back(e);
            return true;
        }
    }

    trace("　　●任官"_sj);
    if (chkEvOfficialRank(bossNo)) {
        const int rank = getNewOfficialRank(bossNo);
        // A goal without any rank to give ends this house's court events.
        if (rank <= 0) return false;
        EventQueueData e = offer(kOfficialRank, &GStrategyEvent::chkComOfficialRank);
        e.rankNo = rank;
        queue.push_back(e);
        return true;
    }
    trace("　　●熊野詣で"_sj);
    // The duties are tried in turn, each with its own roll, and the first success ends the search.
    // The escort is reached only after the pilgrimage failed, so for a holder other than the Heike
    // it comes up in about 9 of 100 turns that get this far.
    if (chkEvKumano(bossNo)) {
        queue.push_back(offer(kKumano, &GStrategyEvent::chkComKumano));
        return true;
    }
    trace("　　●警護"_sj);
    if (chkEvEscort(bossNo)) {
        queue.push_back(offer(kEscort, &GStrategyEvent::chkComEscort));
        return true;
    }
    return false;
}

bool GStrategyEvent::chkEvPursuitOrder(int bossNo, int target)
{
    if (gameState.endingFileNo >= 1) {
        trace("　　　・エンディング条件を満たしているので任官以外発生しない"_sj);
        return false;
    }
    if (bossNo <= 0 || target <= 0 || bossNo == target || bossNo != holder()) return false;
    const int touryouNum = pGame->getTouryouNum();
    // Only one pursuit order may run at a time in the whole country, whoever holds it.
    for (int i = 0; i < touryouNum; ++i) {
        const int no = pGame->getTouryouDataByIndex(i).touryouNo;
        if (no > 0 && pGame->chkTouryouPursuitOrder(no)) {
            trace("　　　・既に追討が出ている"_sj);
            return false;
        }
    }
    if (!alive(bossNo) || !alive(target)) return false;
    const int pa = pGame->getTouryouPrestige(bossNo), pb = pGame->getTouryouPrestige(target);
    // The roll runs from 1 to the holder's prestige and must exceed the target's by more than 30.
    // With 90 against 40, the values 71 to 90 pass, 20 in 90; with 70 against 40 none does.
    if (pb + 30 < nextDraw() % pa + 1) return true;
    trace("　　　・計算式を満たせなかった"_sj);
    return false;
}

bool GStrategyEvent::chkEvSummons(int& candidate)
{
    candidate = 0;
    const int heike = pGame->getHeikeTouryouNo(), h = holder(), player = gameState.playerBossNo;
    // No summons is issued while the Heike house itself holds the capital.
    if (heike == h) return false;
    const int touryouNum = pGame->getTouryouNum();
    for (int i = 0; i < touryouNum; ++i) {
        const TouryouData t = pGame->getTouryouDataByIndex(i);
        if (t.touryouNo > 0 && t.summonsTurns > 0) {
            trace("　　　・既に上洛命令が出ている"_sj);
            return false;
        }
    }
    // The holder must have more than two capital turns on record before it may summon another
    // house.
    if (h <= 0 || pGame->getTouryouData(h).touryouNo <= 0 || pGame->getTouryouData(h).capitalTurns <= 2) return false;

    std::vector<int> list;
    for (int i = 0; i < touryouNum; ++i) {
        const TouryouData t = pGame->getTouryouDataByIndex(i);
        const int no = t.touryouNo;
        // The test is stricter than elsewhere: a status of 1 already excludes a house, not only a
        // fallen one.
        if (no <= 0 || no == heike || no == h || t.status >= 1) continue;
        if (pGame->getTouryouRelation(heike, no) != kRelationNone || pGame->getTouryouRelation(h, no) != kRelationNone)
            continue;
        list.push_back(no);
    }
    const auto erase = [&list](int no) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (*it == no) {
                list.erase(it);
                return;
            }
    };
    // The Fujiwara are struck out only while at least two other candidates remain, so this step
    // cannot empty the list.
    if (list.size() > 2) erase(pGame->getFujiwaraTouryouNo());
    // The player is spared once its share sum reaches a third of the holder's, rounded down:
    // against 50 the limit is 16.
    if (player != h && getTouryouShareSum(player) >= getTouryouShareSum(h) / 3) erase(player);

    if (list.empty()) return false;
    if (list.size() > 1) {
        // Candidates are sorted by share sum, largest first, and an even draw picks the strongest
        // or the second. Weaker houses are not summoned.
        std::vector<std::pair<int, int>> ranked; // share sum, house
        for (int no : list) ranked.emplace_back(getTouryouShareSum(no), no);
        for (std::size_t i = 0; i < ranked.size(); ++i)
            for (std::size_t j = i + 1; j < ranked.size(); ++j)
                if (ranked[j].first > ranked[i].first) std::swap(ranked[i], ranked[j]);
        candidate = nextDraw() % 100 < 50 ? ranked[1].second : ranked[0].second;
    } else {
        candidate = list[0];
    }

    const int pc = pGame->getTouryouPrestige(candidate), ph = pGame->getTouryouPrestige(h);
    const int correction = h == player ? -20 : 0;
    // The roll runs from 0 to the holder's prestige less one, and the candidate's prestige must
    // exceed it plus 21, or plus 1 when the player is the holder. With holder 80 and candidate 50
    // that is 29 in 80 for a computer and 49 in 80 for the player.
    const int roll = nextDraw() % ph;
    const int a = roll + correction + 21;
    const bool fires = a < pc;
    trace("　　　自分の総威信=%d, 相手の総威信=%d, プレイヤー補正=%d, 乱数値=%d"_sj, pc, ph, correction, roll);
    trace("　　　if(a > b) : a=%d, b=%d, 結果：%s"_sj, pc, a, fires ? "上洛命令発生"_sj : "上洛命令発生せず"_sj);
    return fires;
}

bool GStrategyEvent::chkEvOfficialRank(int bossNo)
{
    const int g = awardGoal(bossNo);
    if (g < 0) return false;
    const TouryouData t = pGame->getTouryouData(bossNo);
    // A house without a rank qualifies as soon as any goal is reached, whatever ranks the goal
    // lists.
    if (t.officialRank <= 0) return true;
    // Holding any rank of the highest goal blocks the award, so a house is promoted only after
    // reaching a higher goal with other ranks.
    for (int r : t.goalRank[g])
        if (r == t.officialRank) {
            trace("　　　・既に授与済みの官位しかない"_sj);
            return false;
        }
    return true;
}

int GStrategyEvent::getNewOfficialRank(int bossNo)
{
    const int g = awardGoal(bossNo);
    if (g < 0) return 0;
    const TouryouData t = pGame->getTouryouData(bossNo);
    std::vector<int> ranks;
    // Unused rank slots hold zero or less and are left out, so the draw below is even among the
    // real ranks. Returning 0 tells the caller there is nothing to give.
    for (int r : t.goalRank[g])
        if (r > 0) ranks.push_back(r);
    if (ranks.empty()) {
        trace("　　　★新しい官位候補がない(全て０以下)"_sj);
        return 0;
    }
    return ranks[nextDraw() % static_cast<int>(ranks.size())];
}

bool GStrategyEvent::chkEvKumano(int bossNo) { return courtDutyFires(bossNo); }

bool GStrategyEvent::chkEvEscort(int bossNo) { return courtDutyFires(bossNo); }

bool GStrategyEvent::chkEvEscape()
{
    if (gameState.endingFileNo >= 1) return false;
    if (!gameState.emperorImprisoned || gameState.emperorJailer <= 0) {
        trace("　　・幽閉されていない"_sj);
        return false;
    }
    // The jailer's prestige must be below a roll of 1 to 40. At prestige 10 the escape succeeds on
    // 30 of 40 values; from 40 upward it cannot happen.
    if (pGame->getTouryouPrestige(gameState.emperorJailer) < nextDraw() % 40 + 1) return true;
    trace("　　・計算式を満たせなかった"_sj);
    return false;
}

// ---- the computer houses' answers

bool GStrategyEvent::chkComPursuitOrder(int bossNo)
{
    // Willingness grows with support: a share sum of 200 gives 40, and rolls 1 to 39 accept.
    const int roll = nextDraw() % 100 + 1, value = getTouryouShareSum(bossNo) / 5;
    return comAnswer("■CPU追討命令判断"_sj, "　○自分を支持する武士団数 = %d"_sj, roll, value, roll < value);
}

bool GStrategyEvent::chkComSummons(int bossNo)
{
    // The full share sum counts here, without the division by five, so a house with more than 100
    // accepts a summons every time.
    const int roll = nextDraw() % 100 + 1, value = getTouryouShareSum(bossNo);
    return comAnswer("■CPU上洛命令判断"_sj, "　○自分を支持する武士団数 = %d"_sj, roll, value, roll < value);
}

bool GStrategyEvent::chkComOfficialRank(int)
{
    // An offered rank is accepted without a roll, so no random number is used up.
    trace("■CPU任官判断"_sj);
    trace("　【結果】YES"_sj);
    return true;
}

bool GStrategyEvent::chkComKumano(int bossNo)
{
    // The comparison is turned round against the orders above: high prestige makes a house refuse.
    // At 60 it accepts on 40 of 100 values, at 100 or more not at all.
    const int roll = nextDraw() % 100 + 1, value = pGame->getTouryouPrestige(bossNo);
    return comAnswer("■CPU熊野詣で判断"_sj, "　○棟梁総威信 = %d"_sj, roll, value, value < roll);
}

bool GStrategyEvent::chkComEscort(int bossNo)
{
    const int roll = nextDraw() % 100 + 1, value = pGame->getTouryouPrestige(bossNo);
    return comAnswer("■CPU警護判断"_sj, "　○棟梁総威信 = %d"_sj, roll, value, value < roll);
}

// ---- random event triggers

bool GStrategyEvent::chkEvGeneAppear(BushidanData band)
{
    if (band.bushidanNo <= 0) return false;
    if (band.latent) {
        trace("　　　・壊滅している"_sj);
        return false;
    }
    if (band.homeCountry > 0) {
        trace("　　　・無領武士ではない"_sj);
        return false;
    }
    if (band.supportTouryou <= 0) {
        trace("　　　・誰も支持していない"_sj);
        return false;
    }
    // The developer's key brings 鷹丸 on at once.
    if (pGame->outbreakRevoltOfTakamaru && pGame->revoltKeyHit && band.bushidanNo == pGame->getTakamaruBushidanNo())
        return true;
    // A band with an unset year or an invalid month cannot appear by chance.
    if (band.appearYear <= 0 || band.appearMonth < 1 || band.appearMonth > 12 || gameState.nowYear < band.appearYear) {
        trace("　　　・登場年を満たしていない"_sj);
        return false;
    }
    const int roll = nextDraw() % 100;
    trace("　　　○発生確率３％：乱数(0～99) = %d"_sj, roll);
    return roll < 3;
}

bool GStrategyEvent::chkEvTouryouDeath(int bossNo)
{
    if (bossNo <= 0) return false;
    const TouryouData t = pGame->getTouryouData(bossNo);
    if (t.touryouNo <= 0 || t.ownBushidanNo <= 0) return false;
    const BushidanData b = pGame->getBushidanData(t.ownBushidanNo);
    // Only a head already on the scene, status 1, can die of age.
    if (b.bushidanNo <= 0 || b.status != 1) {
        trace("　　　・登場していない"_sj);
        return false;
    }
    if (b.birthYear <= 0 || b.lifespan <= 0) {
        trace(b.birthYear <= 0 ? "　　　★誕生年が未設定 武士団番号:%d 武士団名:%s%s"_sj
                               : "　　　★寿命年齢が未設定 武士団番号:%d 武士団名:%s%s"_sj,
              b.bushidanNo, fieldString(b.familyName).c_str(), fieldString(b.givenName).c_str());
        return false;
    }
    // This is the first year in which death is possible. Without both values the sum would be
    // meaningless, hence the check above.
    const int end = b.birthYear + b.lifespan;
    if (gameState.nowYear < end) {
        trace("　　　・寿命が来ていない"_sj);
        return false;
    }
    // The chance starts at 1 in 100 and grows by one each year. Born in 1120 with a lifespan of
    // 60, a head faces 1 in 100 in 1180 and 6 in 100 in 1185.
    if (nextDraw() % 100 + 1 < gameState.nowYear - end + 2) return true;
    trace("　　　・計算式を満たせなかった"_sj);
    return false;
}

int GStrategyEvent::getHeikePrestigeDrop()
{
    // On the very first turn no earlier phase has taken a snapshot, so the fall counts as 0 and no
    // revolt can start.
    if (gameState.nowYear == gameState.startDate[0] && gameState.nowMonth == gameState.startDate[1] &&
        gameState.turnInMonth == 0)
        return 0;
    const int heike = pGame->getHeikeTouryouNo();
    return pGame->getTouryouData(heike).heikePrestigeSnapshot - pGame->getTouryouPrestige(heike);
}

bool GStrategyEvent::chkEvRevolt(int countryNo, int base)
{
    if (countryNo <= 0) return false;
    const int heike = pGame->getHeikeTouryouNo();
    // The Heike must be the dominant house, and the capital province and sea areas are exempt, for
    // the first revolt and for its spread alike.
    if (pGame->getCountryDominantTouryou(countryNo) != heike) {
        trace("　　　　　・平氏優勢国じゃない"_sj);
        return false;
    }
    if (countryNo == pGame->getYamashiroCountryNo()) {
        trace("　　　　　・山城なら対象外"_sj);
        return false;
    }
    const CountryData c = pGame->getCountryData(countryNo);
    if (c.seaArea) {
        trace("　　　　　・海エリアなら対象外"_sj);
        return false;
    }
    int total = 0, heikeShares = 0;
    for (const CountryBushidanSlotData& s : c.bushidanSlot) {
        if (s.bushidanNo <= 0) continue;
        const BushidanData b = pGame->getBushidanData(s.bushidanNo);
        // Only bands on the scene and not latent count, in the total as well as in the Heike part;
        // otherwise absent bands would distort the percentage.
        if (b.bushidanNo <= 0 || b.status != 1 || b.latent) continue;
        total += s.share;
        if (b.supportTouryou == heike) heikeShares += s.share;
    }
    // Nobody counted holds a share here: nobody to rise.
    if (total <= 0) return false;
    const int m = heikeShares * 100 / total;
    // The Heike's percentage, less half the prestige fall, must be below a roll of 1 to base. At
    // 55 percent and a fall of 20 the value is 45: a first revolt with base 50 succeeds on 5 of 50
    // values, a spread with base 30 on none.
    if (m - getHeikePrestigeDrop() / 2 < nextDraw() % base + 1) return true;
    trace("　　　　　・計算式を満たせなかった"_sj);
    return false;
}

void GStrategyEvent::getRevoltSpreadCountry(int countryNo, std::vector<int>& added, std::vector<int>& considered)
{
    const CountryData c = pGame->getCountryData(countryNo);
    for (const CountryNeighborData& n : c.neighbor) {
        const int no = n.countryNo;
        if (no < 1) continue;
        bool seen = false;
        for (int k : considered) seen = seen || k == no;
        if (seen) continue;
        // The neighbour is marked before its roll, so within one call it is tried once even if it
        // is listed twice.
        considered.push_back(no);
        if (!chkEvRevolt(no, 30)) continue;
        trace("　　　▼反乱の飛び火"_sj);
        trace("　　　■反乱の通常発生国■(%d)%s"_sj, no, fieldString(pGame->getCountryData(no).name).c_str());
        added.push_back(no);
    }
}

int GStrategyEvent::chkEvRevoltOfTakamaru()
{
    const int heroNo = pGame->getTakamaruBushidanNo();
    // A missing number yields an empty record, which the next test rejects, so no lookup is made
    // with zero.
    const BushidanData hero = heroNo > 0 ? pGame->getBushidanData(heroNo) : BushidanData{};
    if (hero.bushidanNo <= 0 || hero.status != 1) {
        trace("　　・鷹丸が登場していない"_sj);
        return 0;
    }
    // Without a 冬継 house there is nobody for 鷹丸 to rise for.
    const int fuyutsugu = pGame->getFuyutsuguTouryouNo();
    if (fuyutsugu < 1 || fuyutsugu > kTouryouMax || hero.supportTouryou != fuyutsugu) {
        trace("　　・鷹丸が冬継支持ではない"_sj);
        return 0;
    }
    if (hero.latent) {
        trace("　　・鷹丸がアクティブでない"_sj);
        return 0;
    }
    // 鷹丸 must not be on campaign; this holds for the developer's key below as well.
    if (inAnyArmy(hero.bushidanNo)) return 0;
    if (pGame->outbreakRevoltOfTakamaru && pGame->revoltKeyHit) return 2;

    // The 冬継 house must both hold the capital and be the strongest house; either way to the revolt
    // needs this.
    const bool holdsAndLeads = holder() == fuyutsugu && getSaidaiTouryou() == fuyutsugu;
    // An attack on the Fujiwara opens the short way, with result 1, which needs neither the fall
    // of the Heike nor the year. While the flag is set the ordinary way below is not reached.
    if (gameState.fuyutsuguAttackedFujiwara) {
        if (!holdsAndLeads) return 0;
        trace("　　【発生】冬継が藤原に攻撃をしかけた"_sj);
        return 1;
    }
    if (gameState.emperorImprisoned) {
        trace("　　・朧川が幽閉中"_sj);
        return 0;
    }
    // The ordinary way needs the emperor free, the Heike gone, the year 1185 or later and the 冬継
    // house on top; it gives 2, which lets the Ogata be asked too.
    if (alive(pGame->getHeikeTouryouNo())) {
        trace("　　・平家が壊滅していない"_sj);
        return 0;
    }
    if (gameState.nowYear <= 1184) {
        trace("　　・1185年より前"_sj);
        return 0;
    }
    if (holdsAndLeads) {
        trace("　　【発生】全ての条件をクリア"_sj);
        return 2;
    }
    trace(holder() == fuyutsugu ? "　　・冬継が最大勢力ではない"_sj : "　　・冬継が上洛していない"_sj);
    return 0;
}
