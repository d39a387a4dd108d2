// Mobilisation: which bands of a province answer a house head's call-up and
// with how many troops, the ideal call-up, and the release of the supporters
// who stayed at home after a command.
#include "military/GStrategyRaise.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "data/DataLog.h"
#include "data/DataText.h"
#include "data/GCharacterData.h"
#include "data/GameState.h"
#include "data/TouryouData.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"

namespace {

constexpr int kCallUpTimerTurns = 15; // turns a province remembers a house head's call-up
constexpr int kLoyalGoodwill = 90;    // from here a band always answers, and never leaves its house
constexpr int kSureResponse = 120;    // the highest roll
constexpr int kMinBasePerShare = 50;  // troops per share never fall below this
constexpr int kMinMorale = 10;

// Trace lines of the prediction and the ideal call-up, and of the call-up itself.
bool predictionTrace() { return pGame->debugFileOn && pGame->AIDspThinkPredictionRatio; }
bool callUpTrace() { return pGame->debugFileOn && pGame->AIDspBossThinkInfo; }

// The band of a province slot may be called up: on stage, not latent, not
// kept out of call-ups. Its record goes to band.
bool chkCallUpBushidan(int bushidanNo, BushidanData& band)
{
    if (bushidanNo <= 0) return false;
    band = pGame->getBushidanData(bushidanNo);
    return band.bushidanNo > 0 && !fieldEmpty(band.familyName) && !fieldEmpty(band.givenName) && band.status == 1 &&
           band.latent == 0 && band.noCallUp == 0;
}

bool inCallUpEntries(const CallUpData* entries, int num, int bushidanNo)
{
    for (int i = 0; i < num; ++i)
        if (entries[i].bushidanNo > 0 && entries[i].bushidanNo == bushidanNo) return true;
    return false;
}

// The band answered the last command.
bool inCallUpTable(int bushidanNo) { return inCallUpEntries(gameState.callUpTable, kCorpsCallUpNum, bushidanNo); }

// The bands that serve an army: as its commander-in-chief, in a slot of a
// unit that has a leader, or in the army's own call-up table. A
// commander-in-chief whose unit fell apart and whose entry the battle freed
// still leads it. Gathered once per province called up (the army table does
// not change meanwhile) rather than by a scan of every army per band.
class ServingBands {
public:
    bool has(int bushidanNo)
    {
        if (bushidanNo <= 0 || bushidanNo > kMaxNo) return false;
        if (serving_.empty()) gather();
        return serving_[static_cast<std::size_t>(bushidanNo)];
    }

private:
    static constexpr int kMaxNo = 32767; // band numbers are 16-bit
    void mark(int no)
    {
        if (no > 0 && no <= kMaxNo) serving_[static_cast<std::size_t>(no)] = true;
    }
    void gather()
    {
        serving_.assign(kMaxNo + 1, false);
        for (const CorpsData& corps : pGame->characterData->corpsList()) {
            mark(corps.commander);
            mark(corps.commanderSlot.bushidanNo);
            for (const CallUpData& e : corps.callUp) mark(e.bushidanNo);
            for (const UnitData& unit : corps.unit) {
                if (unit.commander <= 0) continue;
                for (const UnitBushidanData& slot : unit.bandSlot) mark(slot.bushidanNo);
            }
        }
    }
    std::vector<bool> serving_;
};

// The band stands in the own call-up table of an army of that house.
bool chkBushidanInOwnCallUp(int bushidanNo, int bossNo)
{
    for (const CorpsData& corps : pGame->characterData->corpsList())
        if (corps.ownerTouryou == bossNo && inCallUpEntries(corps.callUp, kCorpsCallUpNum, bushidanNo)) return true;
    return false;
}

// The province's dominant house head when he is the caller's vassal, else 0.
int callUpVassal(int bossNo, const CountryData& country)
{
    const int dominant = pGame->calcCountryDominantTouryou(country);
    return dominant > 0 && pGame->getTouryouRelation(dominant, bossNo) == kRelationLord ? dominant : 0;
}

// Troops per share: 360 where the caller's side holds the majority, 200 where
// it dominates, else 150. The side is the caller and his vassal.
int callUpBase(int bossNo, int vassal, int majority, int dominant)
{
    auto ours = [&](int h) { return h > 0 && (h == bossNo || h == vassal); };
    if (ours(majority)) return 360;
    if (ours(dominant)) return 200;
    return 150;
}

// The house head whose goodwill counts for a band: the vassal it supports, else the caller.
int callUpGoodwillHouse(int bossNo, int vassal, int support)
{
    return vassal > 0 && support == vassal ? vassal : bossNo;
}

// A house head named by his own band.
std::string houseName(int bossNo) { return fieldFullName(pGame->getTouryouBushidanData(bossNo)); }

} // namespace

int GStrategyRaise::calcCallUp(int bossNo, CountryData country, CallUpData* table, int targetCountryNo,
                               int raiseCountryNo, int startPos, bool callUp)
{
    // A caller who is no house head (a save's player out of range) calls nobody.
    if (bossNo < 1 || bossNo > kTouryouMax) return 0;
    const int capital = pGame->getYamashiroCountryNo();
    if (country.countryNo <= 0 || country.countryNo == capital) return 0;
    const bool predictLog = !callUp && predictionTrace();
    const bool callUpLog = callUp && callUpTrace();
    const std::string name = fieldString(country.name);
    debugTrace(predictLog, "　　　　【動員予測値取得国(%3d)%s】"_sj, country.countryNo, name.c_str());

    // A repeated call-up within the province's memory of the last one. The
    // turn machine clears the memory after 15 turns; a count outside that
    // (a save's) is taken at the nearest end.
    const bool done = country.callUp[bossNo - 1].done != 0;
    const int turns = done ? std::clamp(static_cast<int>(country.callUp[bossNo - 1].turns), 0, kCallUpTimerTurns) : 0;
    debugTrace(predictLog, "　　　　　%s, 前回動員からの経過ターン数=%d, "_sj,
               done ? "『既に動員を行った！』"_sj : "『まだ動員を行っていない！』"_sj, turns);
    // The province remembers the call-up (and its place in the command)
    // whatever follows.
    if (callUp) {
        if (!done) country.callUp[bossNo - 1].done = 1;
        pGame->setCountryData(country.countryNo, country);
    }

    const int dominant = pGame->calcCountryDominantTouryou(country);
    const int majority = pGame->calcCountryMajorityTouryou(country);
    const int vassal = callUpVassal(bossNo, country);
    const TouryouData caller = pGame->getTouryouData(bossNo);
    if (caller.touryouNo <= 0) return 0;
    int base = callUpBase(bossNo, vassal, majority, dominant);
    const int prestige = pGame->calcTouryouPrestige(caller);

    // The distance from the province to where the army gathers.
    pGame->makeHopNodeList(bossNo, country.countryNo);
    const bool hopCounts = callUp || raiseCountryNo > 0;
    const int hop = hopCounts ? pGame->getHopNodeByCountry(raiseCountryNo).hopNum : 0;
    const int corr = (100 - prestige) + 5 * hop + turns;
    debugTrace(predictLog, "　　　　　　未補正動員基本兵数=%d, (100-棟梁家の総威信)=%d"_sj, base, 100 - prestige);

    // What the province, the target and the court add for every band.
    const int order = country.callUpOrder;
    int provinceBonus = order == 1 ? 10 : order == 2 ? 5 : order == 3 ? 3 : 0;
    if (majority == bossNo)
        provinceBonus += 20;
    else if (dominant == bossNo)
        provinceBonus += 10;
    if (hopCounts) provinceBonus -= hop * hop;
    if (caller.courtEnemy) provinceBonus -= 20;
    const int target = pGame->getCountryDominantTouryou(targetCountryNo);
    const TouryouData targetHouse = pGame->getTouryouData(target);
    if (target != bossNo && targetHouse.touryouNo > 0 && targetHouse.courtEnemy) provinceBonus += 20;
    if ((callUp || targetCountryNo > 0) &&
        ((pGame->chkTouryouPursuitOrder(bossNo) && pGame->getTouryouPursuitTarget(bossNo) == target) ||
         (pGame->chkTouryouSummons(bossNo) && targetCountryNo > 0 && targetCountryNo == capital)))
        provinceBonus += 10;

    int count = 0;
    ServingBands serving;
    for (const CountryBushidanSlotData& slot : country.bushidanSlot) {
        BushidanData band;
        if (!chkCallUpBushidan(slot.bushidanNo, band)) continue;
        const int no = band.bushidanNo;
        // Bands that answered this command or serve an army are not asked again;
        // nor are the supporters of an ally.
        if (inCallUpTable(no) || serving.has(no)) continue;
        const int support = band.supportTouryou;
        if (pGame->getTouryouRelation(support, bossNo) == kRelationAlly) continue;
        // The table is full: nobody further can answer this command.
        const int pos = startPos + count;
        if (callUp && (table == nullptr || pos < 0 || pos >= kCorpsCallUpNum)) {
            dataLog("GStrategyRaise::calcCallUp: no room in the call-up table at entry " + std::to_string(pos) +
                    ", province " + std::to_string(country.countryNo) + ": no further band asked");
            break;
        }
        const int g = callUpGoodwillHouse(bossNo, vassal, support);
        ++callUpAskedNum;
        const int gw = goodwillToward(band, g);

        int bonus = 0;
        int response = kSureResponse;
        if (gw < kLoyalGoodwill) {
            // Asked again too soon: the band thinks less of the caller.
            if (done && callUp) {
                const int penalty = std::max(2 * (kCallUpTimerTurns - turns), 1);
                band.goodwill[bossNo - 1] = static_cast<std::int16_t>(std::max(band.goodwill[bossNo - 1] - penalty, 0));
                pGame->setBushidanData(no, band);
            }
            bonus = provinceBonus;
            if (support == g) bonus += 20;
            if (target != g && support == target) bonus -= 10;
            if (country.fiefTouryou > 0 && country.fiefTouryou == g) bonus += 10;
            response = std::max(gw / 2 + bonus + prestige / 4, 0);
        }

        const int roll = plat::randNext() % 100 + 21;
        debugTrace(predictLog,
                   "　　　　　●武士団(%d)%s%s <棟梁の総威信=%d, 好意度=%d, 補正値=%d> 計算結果=%d, 取得乱数=%d"_sj, no,
                   fieldString(band.familyName).c_str(), fieldString(band.givenName).c_str(), prestige, gw, bonus,
                   response, roll);
        if (callUp && roll > response) continue; // refused
        const int c = corr > 0 ? 1 + plat::randNext() % corr : 1;
        debugTrace(callUpLog, "　開始テーブル位置=%d, 基本兵数=%d, 補正数=%d"_sj, startPos, base, c);
        // Every answer lowers the troops per share of the bands after it.
        if (callUp) base -= c;
        base = std::max(base, kMinBasePerShare);
        callUpStartPos = startPos;

        if (callUp) {
            const int troops = std::clamp(base * band.initShare, INT16_MIN, INT16_MAX);
            CallUpData& entry = table[pos];
            entry.bushidanNo = static_cast<std::int16_t>(no);
            entry.unitNo = 0;
            entry.troops = static_cast<std::int16_t>(troops);
            entry.countryNo = country.countryNo;
            entry.goodwill = static_cast<std::int16_t>(std::max(gw, kMinMorale));
            callUpTroops += troops;
            if (support != g) {
                band.supportTouryou = static_cast<std::int16_t>(g);
                pGame->setBushidanData(no, band);
            }
            ++count;
            debugTrace(
                callUpLog,
                "　【国：(%2d)%s】≪設定テーブル位置=%d≫ 応じる武将(%d)：%s%s, 国内の支配数=%d, 基本兵数=%d, 兵数=%d"_sj,
                country.countryNo, name.c_str(), startPos + count, no, fieldString(band.familyName).c_str(),
                fieldString(band.givenName).c_str(), band.initShare, base, troops);
        } else {
            // The chance in percent that the roll is not above the response.
            const int pct = response < 21 ? 0 : response >= kSureResponse ? 100 : response - 20;
            count += band.initShare * pct * base / 100;
            debugTrace(predictLog, "　　　　　動員基本兵数=%d ≪基本兵数補正乱数値=%d≫"_sj, base, c);
        }
    }
    debugTrace(predictLog, "　　　　　★動員予想兵数=%d"_sj, count);
    return count;
}

int GStrategyRaise::calcCallUpIdeal(int bossNo, CountryData country)
{
    if (country.countryNo <= 0 || country.countryNo == pGame->getYamashiroCountryNo()) return 0;
    const int vassal = callUpVassal(bossNo, country);
    if (pGame->getTouryouData(bossNo).touryouNo <= 0) return 0;
    const int base = callUpBase(bossNo, vassal, pGame->getCountryMajorityTouryou(country.countryNo),
                                pGame->calcCountryDominantTouryou(country));
    const bool log = predictionTrace();
    debugTrace(log, "　　　　【動員理想値取得国(%3d)%s】"_sj, country.countryNo, fieldString(country.name).c_str());
    debugTrace(log, "　　　　　動員基本単位兵数=%d"_sj, base);

    int total = 0;
    for (int i = 0; i < 10; ++i) {
        BushidanData band;
        if (!chkCallUpBushidan(country.bushidanSlot[i].bushidanNo, band)) continue;
        debugTrace(log, "　　　　　武士団%2d：(%d)%s%s ≪支配数=%d≫"_sj, i + 1, band.bushidanNo,
                   fieldString(band.familyName).c_str(), fieldString(band.givenName).c_str(), band.initShare);
        const int support = band.supportTouryou;
        if (pGame->getTouryouRelation(support, bossNo) == kRelationAlly) {
            debugTrace(log, "　　　　　同盟勢力(%2d：%s)支持武士団なので対象外！"_sj, support,
                       houseName(support).c_str());
            continue;
        }
        debugTrace(log, "　　　　　支持勢力(%2d：%s) <補足>臣従棟梁番号=%d"_sj, support, houseName(support).c_str(),
                   vassal);
        const int g = callUpGoodwillHouse(bossNo, vassal, support);
        const int gw = goodwillToward(band, support);
        if (support == g || support == 0 || gw < kLoyalGoodwill)
            total += band.initShare * base;
        else
            debugTrace(log, "　　　　　支持勢力との友好度(%d)が基準値以上なので寝返る事は無い！"_sj, gw);
    }
    debugTrace(log, "　　　　　★動員理想兵数=%d"_sj, total);
    return total;
}

void GStrategyRaise::procCallUpRelease(int bossNo, std::vector<CountryData> countries)
{
    for (const CountryData& country : countries) {
        if (country.countryNo <= 0) continue;
        for (const CountryBushidanSlotData& slot : country.bushidanSlot) {
            BushidanData band;
            if (!chkCallUpBushidan(slot.bushidanNo, band) || band.supportTouryou != bossNo) continue;
            // Those who answered, or already serve one of his armies, stay his.
            if (inCallUpTable(band.bushidanNo) || chkBushidanInOwnCallUp(band.bushidanNo, bossNo)) continue;
            band.supportTouryou = 0;
            pGame->setBushidanData(band.bushidanNo, band);
        }
    }
}
