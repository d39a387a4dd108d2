// The ending judge: at every turn start the scenario's ending conditions are
// tested in file order against the standing of the player's house; the first
// record that passes gives the ending file number.
#include <cstdio>
#include <string>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "data/CountryData.h"
#include "data/DataText.h"
#include "data/EventTables.h"
#include "data/GCharacterData.h"
#include "data/GameState.h"
#include "platform/SjLiteral.h"

namespace {

// Fields of an ending condition record.
enum ResField : int {
    // Indices into the value array of a record. Where the numbers step by two, the field holds a
    // reference value and the one after it the comparison code: kResAllyNum is 16, its code is in
    // 17. The others are single values.
    kResNo = kResConditionNoField,
    kResSubject = 1,
    kResHeikeDominant = 2,
    kResHeikeMajority = 4,
    kResOwnDominant = 6,
    kResOwnMajority = 8,
    kResAllyDominant = 10,
    kResAllyMajority = 12,
    kResBandPrestige = 14,
    kResAllyNum = 16,
    kResCapital = 18,
    kResSaidai = 19,
    kResHeikeAlive = 20,
    kResFujiwaraAlive = 21,
    kResHostileNum = 22,
    kResTouryouNo = 24,
    kResYear = 25,
    kResEndingNo = kResConditionEndingField,
};

// The standing of the player's house, counted once per judgement and compared with every record
// tried. The Heike, own and ally counts may overlap, so they need not add up to the number of
// countries.
struct JudgeStats {
    int heikeDominant = 0, ownDominant = 0, allyDominant = 0;
    int heikeMajority = 0, ownMajority = 0, allyMajority = 0;
    int allyNum = 0, hostileNum = 0;
    bool capitalHeld = false;
};

// Wording for the trace only; the codes must stay in step with GSceneBase::chkCompSign, which does
// the comparing.
const char* compSignText(int code)
{
    switch (code) {
    case 1:
        return "等しい( == )"_sj;
    case 2:
        return "以上( >= )"_sj;
    case 3:
        return "以下( <= )"_sj;
    case 4:
        return "より大きい( > )"_sj;
    case 5:
        return "より小さい( < )"_sj;
    default:
        return "無し"_sj;
    }
}

// Writes the ending judge's trace while its switch is on.
class JudgeTrace {
public:
    // The switch is read once here, so one judgement is traced wholly or not at all. pGame is
    // tested before it is read.
    JudgeTrace() : on(pGame && pGame->endGameJudgeInfoDispMode && pDebugLog) {}
    explicit operator bool() const { return on; }

    template <typename... Args> void line(const char* format, Args... args)
    {
        if (!on) return;
        char buf[256];
        // The arguments go through C varargs, so they must be plain values that match the format;
        // a std::string has to be passed as c_str(). Lines beyond 255 bytes are cut.
        std::snprintf(buf, sizeof buf, format, args...);
        pDebugLog->write(buf, 1);
    }

private:
    bool on;
};

// One record's tests in their order; the first failing test ends the record.
class RecordTest {
public:
    RecordTest(const ResConditionData& rec, JudgeTrace& trace) : r(rec), t(trace) {}

    int field(int k) const { return r.value[k]; }

    // A reference and code pair compared with the statistic; a code below 1
    // sets no test.
    bool compare(const char* label, int refField, int actual)
    {
        // The code sits directly behind its reference. The label's own %d takes the record number.
        const int reference = field(refField), code = field(refField + 1);
        t.line(label, field(kResNo));
        if (code < 1) {
            t.line("%s", "　　　　★条件未設定★"_sj);
            return true;
        }
        t.line("　　　　基準値=%d, 比較記号=%s, 比較値=%d"_sj, reference, compSignText(code), actual);
        // The statistic is the left side: reference 5 with code 2 passes from 5 upwards. A code
        // above 5 matches no comparison and fails the record.
        return GSceneBase::chkCompSign(actual, code, reference);
    }

    // A yes-or-no test: value 1 asks for "not", 2 for "so", others test nothing.
    bool flag(int k, const char* notLabel, const char* soLabel, bool actual)
    {
        // Only the label of the question being asked is traced, and a field that asks nothing
        // passes.
        if (field(k) == 1) {
            t.line(notLabel, field(kResNo));
            return !actual;
        }
        if (field(k) == 2) {
            t.line(soLabel, field(kResNo));
            return actual;
        }
        return true;
    }

private:
    const ResConditionData& r;
    JudgeTrace& t;
};

// All tests must pass. An unset one counts as passed, so a record with no conditions at all passes
// too. The trace stops at the first failing test, which shows why a record was turned down.
bool chkRecord(const ResConditionData& rec, const JudgeStats& s, int player, JudgeTrace& trace)
{
    RecordTest test(rec, trace);
    if (!test.compare("　　≪レコード%03d≫平家の優勢国数"_sj, kResHeikeDominant, s.heikeDominant)) return false;
    if (!test.compare("　　≪レコード%03d≫平家の過半数国数"_sj, kResHeikeMajority, s.heikeMajority)) return false;
    if (!test.compare("　　≪レコード%03d≫自勢力の優勢国数"_sj, kResOwnDominant, s.ownDominant)) return false;
    if (!test.compare("　　≪レコード%03d≫自勢力の過半数国数"_sj, kResOwnMajority, s.ownMajority)) return false;
    if (!test.compare("　　≪レコード%03d≫同盟国の優勢国数"_sj, kResAllyDominant, s.allyDominant)) return false;
    if (!test.compare("　　≪レコード%03d≫同盟国の過半数国数"_sj, kResAllyMajority, s.allyMajority)) return false;
    const int bandPrestige = pGame->getTouryouBushidanData(player).bandPrestige;
    if (!test.compare("　　≪レコード%03d≫自勢力の威信"_sj, kResBandPrestige, bandPrestige)) return false;
    if (!test.compare("　　≪レコード%03d≫同盟勢力数"_sj, kResAllyNum, s.allyNum)) return false;
    if (!test.flag(kResCapital, "　　≪レコード%03d≫山城を保持していない？"_sj,
                   "　　≪レコード%03d≫山城を保持している？"_sj, s.capitalHeld))
        return false;
    // getSaidaiTouryou adds up the shares of the living houses, so it is called only when the
    // record asks about it.
    if (test.field(kResSaidai) == 1 || test.field(kResSaidai) == 2) {
        const bool saidai = GSceneBase::getSaidaiTouryou() == player;
        if (!test.flag(kResSaidai, "　　≪レコード%03d≫最大勢力ではない？"_sj, "　　≪レコード%03d≫最大勢力？"_sj,
                       saidai))
            return false;
    }
    // A missing house record reads as all zero: not destroyed.
    const bool heikeAlive = pGame->getTouryouData(pGame->getHeikeTouryouNo()).status < 2;
    // A status below 2 counts as surviving, as in the search for the largest house.
    if (!test.flag(kResHeikeAlive, "　　≪レコード%03d≫平氏が存続していない？"_sj,
                   "　　≪レコード%03d≫平氏が存続している？"_sj, heikeAlive))
        return false;
    const bool fujiwaraAlive = pGame->getTouryouData(pGame->getFujiwaraTouryouNo()).status < 2;
    if (!test.flag(kResFujiwaraAlive, "　　≪レコード%03d≫藤原氏が存続していない？"_sj,
                   "　　≪レコード%03d≫藤原氏が存続している？"_sj, fujiwaraAlive))
        return false;
    if (!test.compare("　　≪レコード%03d≫敵対勢力数"_sj, kResHostileNum, s.hostileNum)) return false;
    trace.line("　　≪レコード%03d≫自勢力指定=%d"_sj, test.field(kResNo), test.field(kResTouryouNo));
    // A value of 0 or less lets the record apply to whichever house the player leads.
    if (test.field(kResTouryouNo) > 0 && test.field(kResTouryouNo) != player) return false;
    trace.line("　　≪レコード%03d≫特定年以降=%d, 現在年=%d"_sj, test.field(kResNo), test.field(kResYear),
               static_cast<int>(gameState.nowYear));
    // The named year itself counts: 1180 passes in 1180 and later, and fails in 1179. A value of 0
    // or less sets no limit.
    if (test.field(kResYear) > 0 && gameState.nowYear < test.field(kResYear)) return false;
    return true;
}

// Goes over the countries for the territorial counts, then over the houses for allies and enemies.
JudgeStats countJudgeStats(int player)
{
    JudgeStats s;
    const int heike = pGame->getHeikeTouryouNo();
    const int capital = pGame->getYamashiroCountryNo();
    const int capitalHolder = pGame->characterData->getCapitalHolder();
    // The player's side is the player's house plus the houses whose relation to it is
    // kRelationLord. Allies are counted apart, as a house has one relation value towards the
    // player.
    auto isOwnSide = [&](int h) { return h == player || pGame->getTouryouRelation(h, player) == kRelationLord; };
    auto isAlly = [&](int h) { return pGame->getTouryouRelation(h, player) == kRelationAlly; };

    const int countryNum = pGame->getCountryNum();
    for (int i = 0; i < countryNum; ++i) {
        const CountryData c = pGame->getCountryDataByIndex(i);
        // Skips unused slots and sea areas, which count for nobody.
        if (c.countryNo <= 0 || c.seaArea != 0) continue;
        const bool isCapital = c.countryNo == capital;
        // The capital's country goes to its holder in both counts, whatever the shares there would
        // give.
        const int dominant = isCapital ? capitalHolder : pGame->calcCountryDominantTouryou(c);
        // Without a dominant house the country is left out of the majority counts as well.
        if (dominant <= 0) continue;
        // Separate tests, not a chain: when the player leads the Heike, one country raises both
        // the Heike and the own count.
        if (dominant == heike) ++s.heikeDominant;
        if (isOwnSide(dominant)) ++s.ownDominant;
        if (isAlly(dominant)) ++s.allyDominant;
        if (isCapital && isOwnSide(dominant)) s.capitalHeld = true;
        const int majority = isCapital ? capitalHolder : pGame->calcCountryMajorityTouryou(c);
        if (majority <= 0) continue;
        if (majority == heike) ++s.heikeMajority;
        if (isOwnSide(majority)) ++s.ownMajority;
        if (isAlly(majority)) ++s.allyMajority;
    }

    const int touryouNum = pGame->getTouryouNum();
    for (int i = 0; i < touryouNum; ++i) {
        const TouryouData t = pGame->getTouryouDataByIndex(i);
        if (t.touryouNo <= 0 || t.touryouNo == player || t.status == 2) continue;
        if (isAlly(t.touryouNo)) ++s.allyNum;
        // Hostile means not friendly in the wider sense of chkFriendTouryou, so a house tied to
        // the player only through an ally is neither allied nor hostile.
        if (!GSceneBase::chkFriendTouryou(player, t.touryouNo)) ++s.hostileNum;
    }
    return s;
}

} // namespace

bool GSceneBase::chkCompSign(int actual, int code, int reference)
{
    switch (code) {
    case 1:
        return actual == reference;
    case 2:
        return actual >= reference;
    case 3:
        return actual <= reference;
    case 4:
        return actual > reference;
    case 5:
        return actual < reference;
    // Unknown codes fail. RecordTest::compare therefore handles unset codes, those below 1, before
    // it calls this.
    default:
        return false;
    }
}

// Tells whether b is friendly to a: the same house, any direct relation, or one step through an
// ally. The order matters, since only a's allies are searched: if 2 is allied to 1 and the
// relation of 5 to 2 is kRelationLord, then 5 is friendly to 1.
bool GSceneBase::chkFriendTouryou(int a, int b)
{
    // Tested before the equality, so a house without a record is not even its own friend.
    if (pGame->getTouryouData(a).touryouNo <= 0) return false;
    if (b == a) return true;
    if (pGame->getTouryouRelation(b, a) != kRelationNone) return true;
    const int touryouNum = pGame->getTouryouNum();
    for (int i = 0; i < touryouNum; ++i) {
        const TouryouData t = pGame->getTouryouDataByIndex(i);
        // Destroyed houses no longer link others.
        if (t.touryouNo <= 0 || t.touryouNo == a || t.touryouNo == b || t.status >= 2) continue;
        if (pGame->getTouryouRelation(t.touryouNo, a) == kRelationAlly &&
            pGame->getTouryouRelation(b, t.touryouNo) == kRelationLord)
            return true;
    }
    return false;
}

int GSceneBase::getSaidaiTouryou()
{
    // Under event control the event's choice replaces the calculation, so the ending conditions
    // see it as well.
    if (pGame->eventControlMode) return pGame->evControlSaidaiTouryou;
    const int touryouNum = pGame->getTouryouNum();
    // Any living house, even one with no shares, replaces the starting best.
    int bestNo = touryouNum, bestScore = 0;
    for (int i = 0; i < touryouNum; ++i) {
        const TouryouData t = pGame->getTouryouDataByIndex(i);
        if (t.touryouNo <= 0 || t.status >= 2) continue;
        const int score = getTouryouShareSum(t.touryouNo);
        // A tie goes to the lower house number: with house 7 at 45 and then house 4 at 45, house 4
        // takes over.
        if (score > bestScore || (score == bestScore && t.touryouNo < bestNo)) {
            bestNo = t.touryouNo;
            bestScore = score;
        }
    }
    return bestNo;
}

// Returns the ending file number, with 0 when no record passes, and leaves in gameState the house
// the ending is about.
int GSceneBase::chkEndGameJudge()
{
    // Cleared first so that no house from an earlier judgement remains when nothing passes.
    gameState.endingTouryouNo = 0;
    const int player = gameState.playerBossNo;

    // The ending check switch: the function key pressed in the main scene
    // names the ending directly.
    if (pGame->EndingCheckMode && pGame->fkeyHook && pGame->fkeyNo >= 1 && pGame->fkeyNo <= 9) {
        // Keys 1 to 9 use entries 0 to 8. An entry of 0 or less forces nothing and the normal
        // judgement follows.
        const int forced = pGame->endingFileNoFunc[pGame->fkeyNo - 1];
        if (forced > 0) {
            gameState.endingTouryouNo = player;
            return forced;
        }
    }

    const JudgeStats s = countJudgeStats(player);
    JudgeTrace trace;
    // line() is silent by itself when the trace is off; this test also saves fetching the house
    // data and building the names.
    if (trace) {
        const BushidanData own = pGame->getTouryouBushidanData(player);
        trace.line("【エンディング判定処理】Ｐ棟梁：%s%s, 敵対勢力数=%d"_sj, fieldString(own.familyName).c_str(),
                   fieldString(own.givenName).c_str(), s.hostileNum);
        trace.line("　　　優勢国数：平家=%d, 自勢力=%d, 同盟=%d"_sj, s.heikeDominant, s.ownDominant, s.allyDominant);
        trace.line("　　　過半数国数：平家=%d, 自勢力=%d, 同盟=%d"_sj, s.heikeMajority, s.ownMajority, s.allyMajority);
    }

    int result = 0;
    for (const ResConditionData& rec : resConditionList) {
        // Rows without a positive record number are unused.
        if (rec.value[kResNo] <= 0) continue;
        trace.line("%s", "\r\n");
        // The order of the list is the priority: a record is reached only after those before it
        // have failed.
        if (!chkRecord(rec, s, player, trace)) continue;
        result = rec.value[kResEndingNo];
        trace.line("　　≪レコード%03d≫終了判定条件を満たしている：ファイル番号=%d"_sj, rec.value[kResNo], result);
        if (result > 0) {
            // Subjects 1 and 2 name the player's house, 4 and above the Heike; with other values
            // the house stays 0.
            const int subject = rec.value[kResSubject];
            if (subject == 1 || subject == 2)
                gameState.endingTouryouNo = player;
            else if (subject >= 4)
                gameState.endingTouryouNo = pGame->getHeikeTouryouNo();
        }
        // The first passing record ends the search even if its file number is 0, so later records
        // are not tried.
        break;
    }
    trace.line("【エンディング判定終了】%d\r\n"_sj, result);
    return result;
}
