// The aftermath of battles and moves: generals who fall, prestige, the
// call-up tables, bands changing sides and the capture of a provincial seat.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "data/DataText.h"
#include "data/GameState.h"
#include "data/TouryouData.h"
#include "military/GStrategyBattleMain.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"

namespace {

constexpr int kTroopsPerShare = 360;   // a share's troops at the capture, and a majority's recruits
constexpr int kDominantPerShare = 200; // recruits per share where the house dominates
constexpr int kOtherPerShare = 150;    // recruits per share elsewhere
constexpr int kLoyalGoodwill = 90;     // from here a band never leaves its house
constexpr int kLostLandGoodwill = 80;  // above this a general taken is announced as landless
constexpr int kCaptureRounds = 3;

bool deathTrace() { return pGame->debugFileOn && pGame->AIDspBossThinkInfo; }
bool overRunTrace() { return pGame->debugFileOn && pGame->AIDspThinkOverRunInfo; }

// Bounds a count to 16 bits instead of letting it wrap: 40000 becomes 32767, where a bare cast
// would give -25536.
std::int16_t troops16(int troops) { return static_cast<std::int16_t>(std::clamp(troops, INT16_MIN, INT16_MAX)); }

// On stage, named and not in hiding.
bool usableBand(const BushidanData& b)
{
    return b.bushidanNo > 0 && !fieldEmpty(b.familyName) && !fieldEmpty(b.givenName) && b.status == 1 && b.latent == 0;
}

// The band is the own band of some house head.
bool isOwnBand(int bushidanNo)
{
    const int n = pGame->getTouryouNum();
    for (int i = 0; i < n; ++i)
        if (pGame->getTouryouDataByIndex(i).ownBushidanNo == bushidanNo) return true;
    return false;
}

// House x serves a living house (neither h nor x) that is allied with h.
bool vassalOfAlly(int x, int h)
{
    // Looks exactly one step down from each ally: a vassal of a vassal is not found. The order of
    // the arguments matters: kRelationLord holds when the second house is the lord of the first.
    const int n = pGame->getTouryouNum();
    for (int i = 0; i < n; ++i) {
        const TouryouData t = pGame->getTouryouDataByIndex(i);
        if (t.touryouNo <= 0 || t.status == 2 || t.touryouNo == h || t.touryouNo == x) continue;
        if (pGame->getTouryouRelation(t.touryouNo, h) == kRelationAlly &&
            pGame->getTouryouRelation(x, t.touryouNo) == kRelationLord)
            return true;
    }
    return false;
}

// House d stands with h: allied with it, or the vassal of one of its allies.
bool friendOf(int d, int h) { return pGame->getTouryouRelation(d, h) == kRelationAlly || vassalOfAlly(d, h); }

// The band stands in an army of the table: in a slot of a unit that exists,
// or in a call-up entry.
bool inAnyArmy(int bushidanNo)
{
    for (const CorpsData& c : pGame->getCorpsList()) {
        if (c.ownerTouryou <= 0) continue;
        for (const UnitData& u : c.unit) {
            if (u.commander <= 0) continue;
            for (const UnitBushidanData& s : u.bandSlot)
                if (s.bushidanNo == bushidanNo) return true;
        }
        for (const CallUpData& e : c.callUp)
            if (e.bushidanNo == bushidanNo) return true;
    }
    return false;
}

int freeCallUpEntry(const CorpsData& c)
{
    // The lowest free place; -1 means a full table and must be tested before indexing.
    for (int i = 0; i < kCorpsCallUpNum; ++i)
        if (c.callUp[i].bushidanNo <= 0) return i;
    return -1;
}

template <std::size_t N> void setField(char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    std::strncpy(field, text, N - 1);
}

} // namespace

// One slot's chance of losing its general after a battle. The fallen record gets status 2; a
// successor then takes over share, house and home, or, with no successor, the same record lives on
// as the family's band, renamed and weaker. The own bands of house heads are exempt. A band with
// neither successor nor home country stays at status 2.
void GStrategyBattleMain::procGeneDeath(UnitBushidanData slot)
{
    BushidanData b = pGame->getBushidanData(slot.bushidanNo);
    // A slot whose band has no record has nobody to lose.
    if (b.bushidanNo <= 0 || isOwnBand(b.bushidanNo)) return;
    // Drawn before the slot's state is looked at, so a band with troops and morale left still uses
    // up one random number.
    const int r = plat::randNext() % 100;
    // Morale is tested first: at 0 or below the chance is 2 in 100 even when the troops are gone
    // too; only with morale left do lost troops give 5 in 100.
    const bool dies = slot.morale <= 0 ? r < 2 : slot.troops <= 0 && r < 5;
    if (!dies) return;

    b.status = 2;
    debugTrace(deathTrace(), "　★武将の敗走時の戦死が発生！【%s%s】"_sj, fieldString(b.familyName).c_str(),
               fieldString(b.givenName).c_str());
    // The announcement names the general who fell.
    if (!noPlayerBtl) deadGeneList.push_back(b);

    BushidanData heir = pGame->usableSuccessor(b);
    if (heir.bushidanNo > 0) {
        heir.share = b.share;
        heir.status = 1;
        heir.supportTouryou = b.supportTouryou;
        for (std::size_t k = 0; k < sizeof heir.goodwill / sizeof heir.goodwill[0]; ++k)
            heir.goodwill[k] = heir.initGoodwill[k];
        heir.homeCountry = b.homeCountry;
        heir.value190 = heir.fileValue106;
        if (heir.homeCountry > 0) {
            CountryData c = pGame->getCountryData(heir.homeCountry);
            // The province lists its bands by number, so the heir must take over the old number's
            // slot, or the home would still point at the fallen band. The first match is enough.
            for (CountryBushidanSlotData& s : c.bushidanSlot) {
                if (s.bushidanNo != b.bushidanNo) continue;
                s.bushidanNo = heir.bushidanNo;
                pGame->setCountryData(c.countryNo, c);
                break;
            }
        }
        pGame->setBushidanData(heir.bushidanNo, heir);
        debugTrace(deathTrace(), "　　跡継ぎがいる【%d：%s%s】"_sj, heir.bushidanNo,
                   fieldString(heir.familyName).c_str(), fieldString(heir.givenName).c_str());
    } else if (b.homeCountry > 0) {
        // The family carries the band on, a little weaker.
        setField(b.givenName, "一門"_sj);
        // A value of 1 or less stays as it is: 5 becomes 4, but 1 stays 1.
        const auto lower = [](std::int16_t v) { return static_cast<std::int16_t>(v > 1 ? v - 1 : v); };
        b.bandPrestige = lower(b.bandPrestige);
        b.grade = lower(b.grade);
        b.martialPrestige = lower(b.martialPrestige);
        b.leadership = lower(b.leadership);
        b.strategy = lower(b.strategy);
        b.status = 1;
        debugTrace(deathTrace(), "　　跡継ぎがいない【%s%s】"_sj, fieldString(b.familyName).c_str(),
                   fieldString(b.givenName).c_str());
    }
    pGame->setBushidanData(b.bushidanNo, b);
}

void GStrategyBattleMain::addPrestigeByBtl(int result)
{
    if (result < 1 || result > 2) return;
    const int w = gameState.btlCorps.corps[result - 1].ownerTouryou;
    const int l = gameState.btlCorps.corps[2 - result].ownerTouryou;
    const int dw = pGame->getTouryouDominantCountryNum(w), dl = pGame->getTouryouDominantCountryNum(l);
    // An upset counts for more. A winner with 3 provinces over a loser with 5 gains 2 and the
    // loser drops 2; with 5 over 3 it is 1 and 1; at equal counts the winner gains 1 and the loser
    // drops 2.
    pGame->addTouryouBasePrestige(w, dw < dl ? 2 : 1);
    pGame->addTouryouBasePrestige(l, dw > dl ? -1 : -2);
}

// The temporary counterpart of addPrestigeByBtl, judged for each army: one marked failed loses
// prestige even if it won the battle, a winner that did not fail gains, and a loser that did not
// fail keeps what it has.
void GStrategyBattleMain::addPrestige2ByBtl(int result)
{
    if (result < 1 || result > 2) return;
    for (int k = 1; k <= 2; ++k) {
        const CorpsData& c = gameState.btlCorps.corps[k - 1];
        const int e = c.ownerTouryou, o = gameState.btlCorps.corps[2 - k].ownerTouryou;
        const int de = pGame->calcTouryouDominantCountryNum(e), d0 = pGame->calcTouryouDominantCountryNum(o);
        // At least 5 either way: failing with 12 provinces against 3 costs 9, with 4 against 3 it
        // costs 5.
        if (c.failed)
            pGame->addTouryouTempPrestige(e, -std::max(de - d0, 5));
        else if (k == result)
            pGame->addTouryouTempPrestige(e, std::max(d0 - de, 5));
    }
}

// Folds both battle armies back into the army table: first the bands barred from call-ups are
// struck out, then the troops of the rest are copied from the unit slots to their call-up entries,
// and finally the whole army is stored.
void GStrategyBattleMain::procCallUpTableAfterBtl()
{
    const auto leaves = [](int bushidanNo) {
        return bushidanNo > 0 && pGame->getBushidanData(bushidanNo).noCallUp == 1;
    };
    for (int s = 0; s < 2; ++s) {
        CorpsData& c = gameState.btlCorps.corps[s];
        // Bands kept out of call-ups leave the army.
        for (UnitData& u : c.unit) {
            if (u.commander <= 0 && u.brokenCommander <= 0) continue;
            for (UnitBushidanData& slot : u.bandSlot)
                if (leaves(slot.bushidanNo)) slot.bushidanNo = 0;
            if (leaves(u.commander)) u.commander = 0;
        }
        if (leaves(c.commander)) c.commander = 0;
        for (CallUpData& e : c.callUp)
            if (leaves(e.bushidanNo)) e.bushidanNo = 0;

        // What is left of each band goes back into its call-up entry; a band
        // with no troops leaves.
        const BushidanData own = pGame->getTouryouBushidanData(c.ownerTouryou);
        for (UnitData& u : c.unit) {
            if (u.commander <= 0 && u.brokenCommander <= 0) continue;
            for (UnitBushidanData& slot : u.bandSlot) {
                if (slot.bushidanNo <= 0) continue;
                const BushidanData b = pGame->getBushidanData(slot.bushidanNo);
                if (b.homeCountry <= 0) continue;
                int pos = 0;
                while (pos < kCorpsCallUpNum && c.callUp[pos].bushidanNo != slot.bushidanNo) ++pos;
                if (pos == kCorpsCallUpNum) continue;
                CallUpData& e = c.callUp[pos];
                debugTrace(chkOutputBattleInfo(),
                           "　　◆%s%s軍の動員呼応テーブル内の武士団(%d：%s%s) テーブル位置=%d, 元の兵数=%d"_sj,
                           fieldString(own.familyName).c_str(), fieldString(own.givenName).c_str(), b.bushidanNo,
                           fieldString(b.familyName).c_str(), fieldString(b.givenName).c_str(), pos + 1, e.troops);
                e.troops = troops16(slot.troops);
                // Battle morale does not last: all three values fall back to the entry's goodwill,
                // to which stageStart adds the commanders' leadership again for the next battle.
                slot.baseMorale = slot.morale = slot.turnMorale = e.goodwill;
                // Slot and entry go together, or the band would still count as called up.
                if (slot.troops <= 0) slot.bushidanNo = e.bushidanNo = 0;
                debugTrace(chkOutputBattleInfo(), "　　　　　　更新後の兵数=%d"_sj, e.troops);
            }
        }
        pGame->setCorpsDataByIndex(gameState.btlCorps.armyNo[s] - 1, c);
    }
}

// Bands of province p may go over to house h, whose army is number m of the table, counted from 1.
// First h's hidden bands come out, then the foreign bands roll against their goodwill, and those
// that join may also enter the army. joinBushidanList ends up with just the bands that changed
// side in this call.
void GStrategyBattleMain::procChangeSide(int p, int m, int h)
{
    gameState.joinBushidanList.clear();
    if (p <= 0 || m <= 0 || h <= 0) return;
    const CountryData country = pGame->getCountryData(p);
    if (country.countryNo <= 0) return;

    // The house's bands in hiding there come out.
    for (const CountryBushidanSlotData& s : country.bushidanSlot) {
        if (s.bushidanNo <= 0) continue;
        BushidanData b = pGame->getBushidanData(s.bushidanNo);
        if (!b.latent || b.supportTouryou != h) continue;
        b.latent = b.latentAux = 0;
        if (!usableBand(b)) continue; // usable but for the flag
        pGame->setBushidanData(b.bushidanNo, b);
    }

    // The leading house before anyone changes side; the end of the method compares against it. If
    // it is a friend of h, no band is approached.
    const int d = pGame->calcCountryDominantTouryou(country);
    if (friendOf(d, h)) return;

    CorpsData army = pGame->getCorpsDataByIndex(m - 1);
    std::int64_t strength = 0; // loaded troops may be any int
    for (const UnitData& u : army.unit) {
        if (u.commander <= 0) continue;
        for (const UnitBushidanData& s : u.bandSlot)
            if (s.bushidanNo > 0 && s.bandState < 4) strength += s.troops;
    }

    for (const CountryBushidanSlotData& s : country.bushidanSlot) {
        BushidanData b = pGame->getBushidanData(s.bushidanNo);
        if (!usableBand(b) || b.supportTouryou == h || isOwnBand(b.bushidanNo)) continue;
        const int e = b.supportTouryou;
        const int rel = pGame->getTouryouRelation(e, h);
        if (rel == kRelationLord || rel == kRelationAlly || vassalOfAlly(e, h)) continue;
        // Loyalty guards only a band that has a house: with supportTouryou 0 this limit is not
        // looked at.
        if (e > 0 && goodwillToward(b, e) >= kLoyalGoodwill) continue;

        // Counts each band that is asked, before the roll decides, not just those that join.
        pGame->addCallUpBushidanCount(1);
        // The larger the army against the band's shares, the stronger its pull.
        const std::int64_t q = b.share > 0 ? strength / (b.share * kTroopsPerShare) * 10 : 0;
        // r runs from 1 to 100. Strength 2000 against share 2 gives 2000 / 720 = 2, so q is 20;
        // with goodwill 30 the band joins on 1 to 49. The division drops its remainder before the
        // times 10, so q moves in tens.
        const int r = plat::randNext() % 100 + 1;
        if (r >= goodwillToward(b, h) + q) continue;

        b.supportTouryou = static_cast<std::int16_t>(h);
        pGame->setBushidanData(b.bushidanNo, b);
        gameState.joinBushidanList.push_back(b);
        debugTrace(overRunTrace(), "　　　≪陣営変更した武将：(%d)%s%s"_sj, b.bushidanNo,
                   fieldString(b.familyName).c_str(), fieldString(b.givenName).c_str());

        if (b.noCallUp == 1 || inAnyArmy(b.bushidanNo)) continue;
        const int pos = freeCallUpEntry(army);
        if (pos < 0) continue;
        const int perShare = pGame->getCountryMajorityTouryou(p) == h   ? kTroopsPerShare
                             : pGame->getCountryDominantTouryou(p) == h ? kDominantPerShare
                                                                        : kOtherPerShare;
        // With share 3 this is 1080, 600 or 450 men, by whether h holds the majority, merely
        // dominates or does neither.
        const int t = troops16(b.share * perShare);
        army.callUp[pos] = {b.bushidanNo, 0, static_cast<std::int16_t>(t), static_cast<std::int16_t>(p),
                            static_cast<std::int16_t>(goodwillToward(b, h))};
        ++army.callUpCount;
        // Stored at once, so that inAnyArmy, which reads the table and not this copy, sees the
        // recruit when the next band is tested.
        pGame->setCorpsDataByIndex(m - 1, army);
        pGame->addCallUpCount();
        pGame->addCallUpTroops(t);
        debugTrace(overRunTrace(), "　　　　新たに参陣した武将：(%d)%s%s, 兵数 = %d, 追加テーブル位置 = %d"_sj,
                   b.bushidanNo, fieldString(b.familyName).c_str(), fieldString(b.givenName).c_str(), t, pos + 1);
    }

    if (overRunTrace()) {
        for (int i = 0; i < kCorpsCallUpNum; ++i) {
            const CallUpData& e = army.callUp[i];
            if (e.bushidanNo <= 0) continue;
            const BushidanData b = pGame->getBushidanData(e.bushidanNo);
            debugTrace(true, "　　　　呼応＋新規参陣武士団<%04d/%04d> (%d)%s%s, 兵数 = %d, 出身国 = (%d)"_sj, i + 1,
                       army.callUpCount, e.bushidanNo, fieldString(b.familyName).c_str(),
                       fieldString(b.givenName).c_str(), e.troops, e.countryNo);
        }
    }

    // The province is read again, because the bands that went over may have tipped it. Only a
    // change between two real houses is noted on the army as a capture from d.
    const int d2 = pGame->calcCountryDominantTouryou(pGame->getCountryData(p));
    if (d2 != d && d > 0 && d2 > 0) {
        army.lastCaptureCountry = p;
        army.lastCaptureLoser = static_cast<std::int16_t>(d);
        pGame->setCorpsDataByIndex(m - 1, army);
        const BushidanData from = pGame->getTouryouBushidanData(d), to = pGame->getTouryouBushidanData(d2);
        debugTrace(overRunTrace(), "　　　【鞍替え処理：優勢勢力が変わった %s → %s%s】"_sj, fieldFullName(from).c_str(),
                   fieldString(to.familyName).c_str(), fieldString(to.givenName).c_str());
    }
}

// Attack by army m of house h on the seat of province p. Returns 1 when the defenders were worn
// down, 0 when there was nothing to fight (the Yamashiro province, a sea area, a friendly leading
// house, no defenders) and -1 when the defence held or an argument was unusable. The early returns
// skip the follow-up calls at the end.
int GStrategyBattleMain::procCountryCapture(int p, int m, int h, int mode)
{
    gameState.captureGeneList.clear();
    initCaptureResult();
    if (p <= 0 || m <= 0 || h <= 0) return -1;
    const CountryData country = pGame->getCountryData(p);
    if (country.countryNo <= 0) return -1;
    if (p == pGame->getYamashiroCountryNo() || country.seaArea != 0) return 0;
    const int d = pGame->calcCountryDominantTouryou(country);
    if (friendOf(d, h)) return 0;

    // The invaders: the army's call-up, and the house's own bands there that
    // are never called up.
    CorpsData army = pGame->getCorpsDataByIndex(m - 1);
    int invaders = 0;
    for (const CallUpData& e : army.callUp)
        if (e.bushidanNo > 0) invaders += e.troops;
    // The defenders: the bands there of every other house but h's vassals.
    const auto defends = [h](const BushidanData& b) {
        return usableBand(b) && b.supportTouryou > 0 && b.supportTouryou != h &&
               pGame->getTouryouRelation(b.supportTouryou, h) != kRelationLord;
    };
    int defenders = 0;
    for (const CountryBushidanSlotData& s : country.bushidanSlot) {
        const BushidanData b = pGame->getBushidanData(s.bushidanNo);
        if (usableBand(b) && b.supportTouryou == h && b.noCallUp == 1) invaders += kTroopsPerShare;
        if (!defends(b)) continue;
        defenders += b.initShare * kTroopsPerShare;
        gameState.captureGeneList.push_back(b);
    }
    captureAttackTroops = invaders;
    captureEnemyTroopsBefore = defenders;
    debugTrace(overRunTrace(), "　　　【国府の制圧処理(開始前) 侵攻側兵数=%d, 敵兵数=%d】"_sj, invaders, defenders);

    int result = -1;
    int left = defenders;
    // Without defenders no roll is made; the result stays 0, so nobody goes into hiding and no
    // capture is noted on the army.
    if (left <= 0) {
        result = 0;
    } else {
        // Each round costs the defenders between a tenth and a fifth of the invaders' number; the
        // invaders lose nothing. With 3000 men that is 300 to 600 a round, so up to 900 defenders
        // always fall and more than 1800 always hold.
        for (int round = 0; round < kCaptureRounds; ++round) {
            left -= invaders / (plat::randNext() % 6 + 5);
            if (left <= 0) {
                left = 0;
                result = 1;
                break;
            }
        }
    }
    captureEnemyTroopsAfter = left;
    debugTrace(overRunTrace(), "　　　【国府の制圧処理(処理後) 侵攻側兵数=%d, 敵兵数=%d, 敵残兵数=%d】"_sj, invaders,
               defenders, left);

    if (result == 1) {
        // The beaten generals go into hiding.
        for (const BushidanData& listed : gameState.captureGeneList) {
            BushidanData b = pGame->getBushidanData(listed.bushidanNo);
            if (!defends(b)) continue;
            b.latent = 1;
            pGame->setBushidanData(b.bushidanNo, b);
            if (goodwillToward(b, b.supportTouryou) > kLostLandGoodwill) gameState.lostBushidanList.push_back(b);
            debugTrace(overRunTrace(), "　　　　　≪制圧されてノンアクティブになった武将：(%d)%s%s≫"_sj, b.bushidanNo,
                       fieldString(b.familyName).c_str(), fieldString(b.givenName).c_str());
        }
        army = pGame->getCorpsDataByIndex(m - 1);
        if (d != h) {
            army.lastCaptureCountry = p;
            army.lastCaptureLoser = static_cast<std::int16_t>(d);
        }
        pGame->setCorpsDataByIndex(m - 1, army);
    } else {
        gameState.captureGeneList.clear();
    }
    debugTrace(overRunTrace(), "　　　【国府の制圧結果 = %d】"_sj, result);

    // Only mode 0 lets the province's bands react, and a result of 0 moves none.
    if (mode == 0) {
        if (result == 1) pGame->procNeutralBushidanSupport(h, p, 1);
        if (result == -1) pGame->procBushidanDefect(h, p);
    }
    return result;
}

// Run on entry to procCountryCapture, so that an early return leaves zeros and not the last
// capture's numbers.
void GStrategyBattleMain::initCaptureResult()
{
    captureAttackTroops = captureEnemyTroopsBefore = captureEnemyTroopsAfter = 0;
}

// House w takes the capital. The holder until now must be read before the field is overwritten. Of
// all houses only w stays recognised; pursuit orders and court-enemy marks end for every house, w
// included.
void GStrategyBattleMain::procCapitalCapture(int w)
{
    const int h = gameState.yamashiroHoldTouryou;
    gameState.yamashiroHoldTouryou = w;
    pGame->setTouryouRecognition(w, true);
    TouryouData winner = pGame->getTouryouData(w);
    // Tested before the count goes up, so this goal is set on the first capture only.
    if (winner.capitalCaptureCount <= 0) winner.goalFlag[0] = 1;
    ++winner.capitalCaptureCount;
    winner.capitalTurns = 0;
    pGame->setTouryouData(w, winner);
    TouryouData holder = pGame->getTouryouData(h);
    if (holder.touryouNo > 0) {
        holder.capitalTurns = 0;
        pGame->setTouryouData(h, holder);
    }
    const int heike = pGame->getHeikeTouryouNo();
    // The summons must be looked at here, before the loop below clears them for every house. This
    // goal also needs both houses to be other than the Heike.
    if (h != heike && w != heike && pGame->chkTouryouSummons(w)) {
        winner = pGame->getTouryouData(w);
        winner.goalFlag[1] = 1;
        pGame->setTouryouData(w, winner);
    }
    const int n = pGame->getTouryouNum();
    for (int i = 0; i < n; ++i) pGame->clearTouryouSummonsByIndex(i);
    for (int i = 0; i < n; ++i) {
        const int no = pGame->getTouryouDataByIndex(i).touryouNo;
        if (no <= 0) continue;
        pGame->clearTouryouPursuitOrder(no);
        pGame->setTouryouCourtEnemy(no, false);
        if (no != w) pGame->setTouryouRecognition(no, false);
    }
}
