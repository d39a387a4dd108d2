/*
 * Lets the player offer an alliance, break one or demand vassalage, one step per calc(). The path
 * runs from the menu over a house pick and a question to calcDiplomacyResult(), whose result
 * selects the talk and the notice; procEnd() applies it through setDiplomacyResult() once the
 * notice is answered. chkCourtInterference() can hold up a demand for vassalage before its draw,
 * with a court talk and a second question. command, target and result carry the choice through
 * these states. A new alliance or vassal also removes armies whose aims no longer fit.
 */
#include "politics/GStrategyDiplomacy.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "data/BushidanData.h"
#include "data/CorpsData.h"
#include "data/DataText.h"
#include "data/GameState.h"
#include "data/TouryouData.h"
#include "frontend/GTouryouSelect.h"
#include "gfx/GGraphics.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"
#include "strategy/OverviewMap.h"
#include "ui/DrawHelpers.h"
#include "ui/GMessageBox.h"
#include "ui/UiContext.h"

namespace {

// Records of the button layout table.
constexpr int kMenuLayout = 31, kCloseLayout = 20;
// The menu: 192 x 160, three middle rows.
constexpr int kMenuW = 192, kMenuH = 160, kMenuMiddleRows = 3;
// The pick's caption strips in "GRP\Selectmessage.kds", by command.
constexpr int kCaptionSrcY[4] = {0, 32, 64, 96};
// Takes the place of the other house's band number as the second talk key when the court speaks.
constexpr int kCourtKey = 2000;
// The notice in procConfirm() spells out the amount as 10, so the two have to change together.
constexpr int kRefusalPrestige = -10;
// Taken off either side's figure in chkCourtInterference() when that house is an enemy of the
// court.
constexpr int kCourtEnemyPenalty = 20;
// Points off the alliance value when the house asked is the Heike.
constexpr int kHeikeMalus = 30;

// Arguments are evaluated even when tracing is off, so a traced expression must not change
// anything.
template <typename... Args> void trace(const char* format, Args... args)
{
    debugTrace(pGame->debugFileOn && pGame->outputEventInfo, format, args...);
}

int player() { return gameState.playerBossNo; }

// A house that has a record and has not fallen.
bool alive(int bossNo)
{
    // The tests run in this order so that no record is looked up for house 0, the value of an
    // empty pick.
    return bossNo > 0 && pGame->getTouryouData(bossNo).touryouNo > 0 && pGame->chkTouryouAlive(bossNo);
}

// Any of h's relation entries holds the code.
bool hasRelation(int h, int code)
{
    for (int k = 1; k <= kTouryouMax; ++k)
        if (pGame->getTouryouRelation(h, k) == code) return true;
    return false;
}

// A vassal's own entry toward its lord holds kRelationLord, so this asks whether h has a lord, not
// whether h is one.
bool vassalOfAnybody(int h) { return hasRelation(h, kRelationLord); }

// The format with the house's name in its two slots, cut at a box line.
std::string nameLine(const char* format, int bossNo)
{
    const TouryouData t = pGame->getTouryouData(bossNo);
    const std::string family = fieldString(t.familyName), given = fieldString(t.givenName);
    char line[128];
    std::snprintf(line, sizeof line, format, family.c_str(), given.c_str());
    return line;
}

bool isCountryTarget(int type) { return type == kTargetCountry || type == kTargetCountryShortest; }
bool isCorpsTarget(int type)
{
    return type == kTargetCorps || type == kTargetCorpsShortest || type == kTargetCorpsBySea;
}

// The owner of the army numbered corpsNo (from 1); 0 when there is none.
int corpsOwner(int corpsNo)
{
    // Army numbers start at 1 and indices at 0, hence the range test here and the step down by one
    // below.
    if (corpsNo < 1 || corpsNo > pGame->getCorpsNum()) return 0;
    return pGame->getCorpsDataByIndex(corpsNo - 1).ownerTouryou;
}

// The house an army aims at: a province's dominant house or the target army's owner.
int aimedHouse(const CorpsData& c)
{
    // The house is looked up at the time of the call, so an army's aim changes hands with the
    // province it marches on.
    if (isCountryTarget(c.targetType)) return pGame->getCountryDominantTouryou(c.targetCountryNo);
    if (isCorpsTarget(c.targetType)) return corpsOwner(c.targetCorpsNo);
    return 0;
}

// The listed armies, from the highest number down, each told of before it goes.
void removeListedCorps(std::vector<int> numbers)
{
    // With armies 3 and 5 listed, 5 goes first, so number 3 still means the same army if later
    // ones move up after a removal.
    std::sort(numbers.begin(), numbers.end(), [](int x, int y) { return x > y; });
    for (int n : numbers) {
        // The record is kept before the removal, as the number no longer leads to it afterwards.
        gameState.lostCorpsList.push_back(pGame->getCorpsDataByIndex(n - 1));
        pGame->removeCorps(n);
    }
}

struct BandCounts {
    int all = 0, mine = 0, theirs = 0;
};

// The bands on stage that count for somebody, and those of a and of b.
BandCounts countActiveBands(int a, int b)
{
    BandCounts n;
    const int count = pGame->getBushidanNum();
    for (int i = 0; i < count; ++i) {
        const BushidanData d = pGame->getBushidanDataByIndex(i);
        // Empty records, bands with another status and latent bands count for nobody, not even in
        // the total that the shares divide by.
        if (d.bushidanNo <= 0 || d.status != 1 || d.latent) continue;
        ++n.all;
        if (d.supportTouryou == a) ++n.mine;
        if (d.supportTouryou == b) ++n.theirs;
    }
    return n;
}

// A count as a share of all bands in hundredths; 0 when no band counts.
int share(int count, int all) { return all > 0 ? count * 100 / all : 0; }

// cmd matters only for the success line; a result that is none of the three named ones is traced
// as a great failure.
void traceOutcome(int res, int cmd)
{
    if (res == kPoliticsSuccess)
        trace(cmd == kPoliticsAlliance ? "　　【成功】同盟成功"_sj : "　　【成功】臣従成功"_sj);
    else if (res == kPoliticsCloseMiss)
        trace("　　【失敗】あと少し"_sj);
    else if (res == kPoliticsBorderline)
        trace("　　【失敗】微妙"_sj);
    else
        trace("　　【失敗】大失敗"_sj);
}

} // namespace

GStrategyDiplomacy::GStrategyDiplomacy(GGame* game) : GSceneBase(game) {}

GStrategyDiplomacy::~GStrategyDiplomacy()
{
    for (GButton& b : menuButton) b.release();
    closeButton.release();
}

void GStrategyDiplomacy::init(GTalk* talkService)
{
    buttonSheet = drawHelperPicture("GRP\\SubCommandBottan.kds");
    windowSheet = drawHelperPicture("GRP\\DialogWin.kds");
    for (int i = 0; i < kMenuButtonNum; ++i) setButton(&menuButton[i], buttonSheet, kMenuLayout + i, true);
    setButton(&closeButton, windowSheet, kCloseLayout, true);
    talk = talkService;
    state = kMenu;
    command = talkKind = 0;
    result = -1;
    targetCountry = target = 0;
    layoutX = layoutY = 0;
    done = 0;
}

// Clears the choice of the last opening. Breaking needs at least one ally, so without any that
// button is inactive from the start.
void GStrategyDiplomacy::open()
{
    pGame->closeTalk();
    for (GButton& b : menuButton) b.setState(BTN_NORMAL);
    if (!hasRelation(player(), kRelationAlly)) menuButton[1].setState(BTN_INACTIVE);
    closeButton.setState(BTN_NORMAL);
    state = kMenu;
    command = 0;
    result = -1;
    targetCountry = target = 0;
    done = 0;
    setLayout();
}

// Keeps the client size for the comparison in calc(). Only the menu and the house pick have
// buttons to place.
void GStrategyDiplomacy::setLayout()
{
    laidW = uiClientW();
    laidH = uiClientH();
    layoutX = laidW / 2 - kMenuW / 2;
    layoutY = laidH / 2 - kMenuH / 2;
    if (state == kMenu) {
        for (GButton& b : menuButton) {
            b.offsetX = layoutX;
            b.offsetY = layoutY;
        }
    } else if (state == kPick || state == kConfirm) {
        followDialogOrigin({&closeButton});
    }
}

void GStrategyDiplomacy::calc()
{
    const bool click = prevLButton && !lButton;
    if (uiClientW() != laidW || uiClientH() != laidH) setLayout();
    const int before = state;
    switch (state) {
    case kMenu:
        procMenu(click);
        break;
    case kPick:
        procSelectTouryou(click);
        break;
    case kTalk:
    case kCourtTalk:
        procTalk();
        break;
    case kResultNotice:
        procEnd(click);
        break;
    case kClosed:
        break;
    default:
        procConfirm(click);
        break;
    }
    // The new state may show other buttons, and setLayout() places just those of the current one.
    if (state != before) setLayout();
}

void GStrategyDiplomacy::procMenu(bool click)
{
    for (int i = 0; i < kMenuButtonNum - 1; ++i) {
        GButton& b = menuButton[i];
        if (!(b.calc(mouseX, mouseY, mouseMove, click) && click)) continue;
        playSe01();
        // The button order is the command order: alliance 1, break 2, vassalage 3. The caption
        // table and the texts in procSelectTouryou() index by the same numbers.
        command = talkKind = i + 1;
        state = kPick;
        return;
    }
    // Leaving here closes the window without actionDone, so the player keeps the action.
    if ((menuButton[3].calc(mouseX, mouseY, mouseMove, click) && click) || keyEsc) {
        playSe02();
        state = kClosed;
        done = 1;
    }
}

int GStrategyDiplomacy::getPickHouse(int countryNo) { return GTouryouSelect::getCountryTouryou(countryNo); }

bool GStrategyDiplomacy::chkPickable(int house) const
{
    const int p = player();
    if (!alive(house)) return false;
    switch (command) {
    case kPoliticsAlliance:
        // A house with a lord cannot be approached on its own, whoever the lord is.
        return house != p && !vassalOfAnybody(house) && pGame->getTouryouRelation(p, house) != kRelationAlly;
    case kPoliticsBreak:
        // An ally who is a vassal shows as pickable; the click ignores him.
        return pGame->getTouryouRelation(p, house) == kRelationAlly;
    case kPoliticsVassalage:
        return house != p && !vassalOfAnybody(house);
    default:
        return false;
    }
}

void GStrategyDiplomacy::procSelectTouryou(bool click)
{
    if ((closeButton.calc(mouseX, mouseY, mouseMove, click) && click) || keyEsc) {
        playSe02();
        targetCountry = target = 0;
        state = kMenu;
        return;
    }
    // Cleared on each step, so the pick lasts only while the pointer is over a province whose
    // house is alive.
    targetCountry = target = 0;
    const int no = pickOverviewCountry(dialogX, dialogY, [](int) { return true; });
    const int h = no > 0 ? getPickHouse(no) : 0;
    if (alive(h)) {
        target = h;
        targetCountry = no;
    }
    if (!click || target <= 0) return;
    const int p = player();
    // These tests repeat the rules of chkPickable(), which only steers the drawing; a change to
    // one has to be made in both.
    if (target == p || vassalOfAnybody(target)) return;
    const bool allied = pGame->getTouryouRelation(p, target) == kRelationAlly;
    if ((command == kPoliticsAlliance && allied) || (command == kPoliticsBreak && !allied)) return;
    const int k = command - 1;
    if (k < 0 || k > 2) return;
    const std::string first = nameLine(k == 1 ? "%s%sとの"_sj : "%s%sに"_sj, target);
    const char* second = k == 0   ? "同盟を働きかけます。"_sj
                         : k == 1 ? "同盟を破棄します。"_sj
                                  : "臣従するよう働きかけます。"_sj;
    GMessageBox::open(first.c_str(), second, "よろしいですか？"_sj, MSGBOX_TWO_BUTTONS);
    state = kConfirm;
}

// key1 is the player's band; key2 is the other house's band or kCourtKey. The same keys must go to
// the search and to the start.
void GStrategyDiplomacy::startTalk(int kind, int variant, int key1, int key2)
{
    const int no = pGame->findTalkMess(key1, key2, kind, variant);
    pGame->startTalk(no, key1, key2);
    pGame->setTalkLayout();
}

void GStrategyDiplomacy::procConfirm(bool click)
{
    const int p = player();
    const int ownBand = pGame->getTouryouBushidanNo(p);
    if (state == kConfirm) {
        const int a = GMessageBox::calc(click);
        if (a < 0) return;
        // 1 is No and returns to the pick, where another house can be chosen.
        if (a == 1) {
            state = kPick;
            return;
        }
        // Asked before the draw: when the court steps in, no result is drawn until the player has
        // turned its demand down.
        if (chkCourtInterference()) {
            state = kCourtTalk;
            talkKind = kCourtTalkKind;
            result = 0;
            startTalk(kCourtTalkKind, 0, ownBand, kCourtKey);
            return;
        }
        state = kTalk;
        // Settled before the talk because the result is also the talk's variant; the relations
        // change only in procEnd().
        result = calcDiplomacyResult(p, target, command);
        startTalk(command, result, ownBand, pGame->getTouryouBushidanNo(target));
        return;
    }
    if (state == kCourtQuestion) {
        const int a = GMessageBox::calc(click);
        if (a < 0) return;
        // Giving in to the court drops the demand but still spends the action, and no relation
        // changes.
        if (a == 0) {
            state = kClosed;
            done = 1;
            gameState.actionDone = 1;
            return;
        }
        // The penalty is booked before the demand is drawn, and it stands whether the demand then
        // succeeds or not.
        pGame->addTouryouTempPrestige(p, kRefusalPrestige);
        GMessageBox::open(nameLine("%s%sの"_sj, p).c_str(), "威信が10下がりました"_sj, "", MSGBOX_NO_BUTTON);
        state = kPenaltyNotice;
        return;
    }
    // The refusal's notice: then the demand goes ahead.
    if (answerBoxWithoutButtons(click) != 0) return;
    state = kTalk;
    // Interference had set talkKind to the court's, so it is put back to the demand's before the
    // talk starts.
    talkKind = command = kPoliticsVassalage;
    result = calcDiplomacyResult(p, target, kPoliticsVassalage);
    startTalk(kPoliticsVassalage, result, ownBand, pGame->getTouryouBushidanNo(target));
}

void GStrategyDiplomacy::procTalk()
{
    pGame->calcTalk();
    if (!pGame->chkTalkEnd()) return;
    pGame->closeTalk();
    if (state == kCourtTalk) {
        GMessageBox::open("", "朧川の要求を受けますか？"_sj, "", MSGBOX_TWO_BUTTONS);
        state = kCourtQuestion;
        return;
    }
    // Breaking comes back as kPoliticsNoRoll, so won is false for it; its branch below does not
    // look at won.
    const bool won = result == kPoliticsSuccess;
    std::string first;
    const char* second = "";
    if (command == kPoliticsAlliance) {
        first = nameLine("%s%sとの"_sj, target);
        second = won ? "同盟が成立しました。"_sj : "同盟は成りませんでした。"_sj;
    } else if (command == kPoliticsBreak) {
        first = nameLine("%s%sとの"_sj, target);
        second = "同盟が破棄されました。"_sj;
    } else {
        first = nameLine("%s%sは"_sj, target);
        second = won ? "臣従しました。"_sj : "臣従を拒否しました。"_sj;
    }
    GMessageBox::open(first.c_str(), second, "", MSGBOX_NO_BUTTON);
    state = kResultNotice;
}

// The only place where a result takes effect. The action is spent for a failed attempt as well.
void GStrategyDiplomacy::procEnd(bool click)
{
    if (answerBoxWithoutButtons(click) != 0) return;
    state = kClosed;
    done = 1;
    setDiplomacyResult(command, result);
    gameState.actionDone = 1;
}

// ---- the rules

int GStrategyDiplomacy::calcAllianceValue(int a, int b)
{
    const BandCounts n = countActiveBands(a, b);
    const int pa = pGame->getTouryouPrestige(a), pb = pGame->getTouryouPrestige(b);
    // Prestige ratio in tenths, held between 5 and 15: 90 against 100 gives 9, and a rival at 0
    // gives 15 without dividing.
    const int ratio = std::clamp(pb != 0 ? pa * 10 / pb : 15, 5, 15);
    const int heike = b == pGame->getHeikeTouryouNo() ? kHeikeMalus : 0;
    const int friendly = a >= 1 && a <= kTouryouMax && b >= 1 && b <= kTouryouMax
                             ? pGame->getTouryouData(a).relation[b - 1].friendly
                             : 0;
    trace("　　　棟梁威信補正値(×10) = %d ：自棟梁総威信 = %d, 相手棟梁総威信 = %d"_sj, ratio, pa, pb);
    trace("　　　平家補正値 = %d"_sj, heike);
    trace("　　　自棟梁支持武士団数 = %d, 全武士団数 = %d, 相手棟梁との友好度 = %d"_sj, n.mine, n.all, friendly);
    // With friendliness 60, 18 of 60 bands and ratio 9 the value is 6 + 30 * 9 / 10 = 33, or 3
    // against the Heike. Each division drops its fraction.
    return friendly / 10 + share(n.mine, n.all) * ratio / 10 - heike;
}

int GStrategyDiplomacy::calcDiplomacyResult(int a, int b, int cmd)
{
    trace("■外交"_sj);
    const int bandA = pGame->getTouryouBushidanNo(a), bandB = pGame->getTouryouBushidanNo(b);
    // Both houses need a band, as its number is a key of the talk; otherwise no draw is made.
    if (bandA <= 0) {
        trace("　　★自頭領の武士団番号が不正です。正しい外交結果は得られません。頭領番号=%d, 武士団番号=%d"_sj, a,
              bandA);
        return kPoliticsNoRoll;
    }
    if (bandB <= 0) {
        trace("　　★相手頭領の武士団番号が不正です。正しい外交結果は得られません。頭領番号=%d, 武士団番号=%d"_sj, b,
              bandB);
        return kPoliticsNoRoll;
    }
    if (cmd == kPoliticsAlliance) {
        trace("　●同盟"_sj);
        // The draw runs from 20 to 100, so a value of 20 or less cannot win and 101 or more cannot
        // lose. At 33 the draws 20 to 32 win.
        const int draw = plat::randNext() % 81 + 20;
        const int value = calcAllianceValue(a, b);
        trace("　　　乱数値 = %d, 判定基準値 = %d"_sj, draw, value);
        // A miss is graded by the value alone: 80 or more is close, 40 to 79 borderline, below 40
        // a great failure.
        const int res = draw < value  ? kPoliticsSuccess
                        : value >= 80 ? kPoliticsCloseMiss
                        : value >= 40 ? kPoliticsBorderline
                                      : kPoliticsGreatFailure;
        traceOutcome(res, cmd);
        return res;
    }
    if (cmd == kPoliticsBreak) {
        trace("　●同盟破棄"_sj);
        trace("　　【成功】同盟破棄は必ず成功"_sj);
        return kPoliticsNoRoll;
    }
    if (cmd == kPoliticsVassalage) {
        trace("　●臣従"_sj);
        const BandCounts n = countActiveBands(a, b);
        const int pa = pGame->getTouryouPrestige(a), pb = pGame->getTouryouPrestige(b);
        trace("　　　自棟梁支持武士団数 = %d, 相手棟梁支持武士団数 = %d, 全武士団数 = %d"_sj, n.mine, n.theirs, n.all);
        trace("　　　自棟梁総威信 = %d, 相手棟梁総威信 = %d"_sj, pa, pb);
        // Band share plus a tenth of prestige: 24 of 60 bands and prestige 150 give 40 + 15 = 55.
        // strengthB is built the same way.
        const int strengthA = share(n.mine, n.all) + pa / 10;
        const int strengthB = share(n.theirs, n.all) + pb / 10;
        // Without strength there is nothing to draw: a great failure.
        if (strengthA <= 0) {
            traceOutcome(kPoliticsGreatFailure, cmd);
            return kPoliticsGreatFailure;
        }
        // strengthA is at least 1 here, which the remainder needs. A stronger house draws from a
        // wider range and so passes strengthB more often.
        const int d = plat::randNext() % strengthA + 1;
        trace("　　　乱数値 = %d, 判定基準値 = %d"_sj, d, strengthB);
        // The Heike refuse whatever was drawn; the test comes after the draw, so the random number
        // is used up all the same.
        if (b == pGame->getHeikeTouryouNo()) {
            trace("　　【失敗】平氏が相手なので大失敗"_sj);
            return kPoliticsGreatFailure;
        }
        // Here the grade does follow the distance. Against strengthB 18 a draw of 19 or more wins,
        // 9 to 18 is a close miss and 1 to 8 borderline; strengthB 40 with draw 20 is a great
        // failure.
        const int res = strengthB < d        ? kPoliticsSuccess
                        : strengthB < d + 10 ? kPoliticsCloseMiss
                        : strengthB < d + 20 ? kPoliticsBorderline
                                             : kPoliticsGreatFailure;
        traceOutcome(res, cmd);
        return res;
    }
    trace("　　★外交タイプが不正"_sj);
    return kPoliticsNoRoll;
}

// Can only be true for a demand of vassalage by a player who holds the capital while the emperor
// is free. The random number is drawn after these tests, so the other cases use none.
bool GStrategyDiplomacy::chkCourtInterference()
{
    trace("■朧川の妨害(臣従)"_sj);
    if (command != kPoliticsVassalage) {
        trace("　　・臣従コマンドでない"_sj);
        return false;
    }
    if (gameState.emperorImprisoned) {
        trace("　　・朧川が幽閉中"_sj);
        return false;
    }
    const int p = player();
    if (pGame->getCapitalHolder() != p) {
        trace("　　・プレイヤーが山城を支配していない"_sj);
        return false;
    }
    const TouryouData da = pGame->getTouryouData(p), db = pGame->getTouryouData(target);
    const int pa = pGame->calcTouryouPrestige(da), pb = pGame->calcTouryouPrestige(db);
    const int ca = da.courtEnemy ? -kCourtEnemyPenalty : 0, cb = db.courtEnemy ? -kCourtEnemyPenalty : 0;
    // With prestige 0 or less the draw is fixed at 1, which keeps the remainder from dividing by
    // 0.
    const int draw = pa > 0 ? plat::randNext() % pa + 1 : 1;
    const std::string fa = fieldString(da.familyName), ga = fieldString(da.givenName);
    const std::string fb = fieldString(db.familyName), gb = fieldString(db.givenName);
    trace("　　○自棟梁：(%d)%s%s, 総威信=%d, 朝廷評価補正=%d, 乱数値=%d"_sj, p, fa.c_str(), ga.c_str(), pa, ca, draw);
    trace("　　○相手棟梁：(%d)%s%s, 総威信=%d, 朝廷評価補正=%d"_sj, target, fb.c_str(), gb.c_str(), pb, cb);
    const int ans2 = pb + cb, ans1 = draw + ca;
    // A tie leaves the player alone. With prestige 60 for the target and a draw of 45 the court
    // steps in; if the target is an enemy of the court, 40 against 45 does not.
    const bool on = ans2 > ans1;
    trace("　　　ans2(%d) > ans1(%d) -> %s"_sj, ans2, ans1, on ? "発生"_sj : "未発生"_sj);
    return on;
}

// ---- the appliers

void GStrategyDiplomacy::setDiplomacyResult(int cmd, int res)
{
    const int p = player();
    if (cmd == kPoliticsAlliance && res == kPoliticsSuccess) {
        pGame->setTouryouAlly(p, target);
        delCorpsBetweenAllies(p, target);
    } else if (cmd == kPoliticsBreak) {
        pGame->clearTouryouRelation(p, target);
    } else if (cmd == kPoliticsVassalage && res == kPoliticsSuccess) {
        setVassal(p, target);
    }
}

void GStrategyDiplomacy::delCorpsBetweenAllies(int a, int b)
{
    // The numbers are collected first and removed after the loop, so no removal disturbs the
    // indices being walked.
    std::vector<int> listed;
    const int n = pGame->getCorpsNum();
    for (int i = 0; i < n; ++i) {
        const CorpsData c = pGame->getCorpsDataByIndex(i);
        if (c.ownerTouryou != a && c.ownerTouryou != b) continue;
        if (!isCountryTarget(c.targetType) && !isCorpsTarget(c.targetType)) continue;
        const int aimed = aimedHouse(c);
        // Only armies of one partner aimed at the other go; those marching on third houses stay.
        if ((c.ownerTouryou == a && aimed == b) || (c.ownerTouryou == b && aimed == a)) listed.push_back(i + 1);
    }
    removeListedCorps(listed);
}

void GStrategyDiplomacy::setVassal(int a, int b)
{
    // a itself never counts as b's vassal here: its armies go only by the aims below.
    auto vassalOfB = [a, b](int h) { return h > 0 && h != a && pGame->getTouryouRelation(h, b) == kRelationLord; };
    auto allyOfA = [a](int h) { return h > 0 && pGame->getTouryouRelation(h, a) == kRelationAlly; };
    // Collected before any relation changes, because the tests above still need b's old vassals
    // and a's present allies.
    std::vector<int> listed;
    const int n = pGame->getCorpsNum();
    for (int i = 0; i < n; ++i) {
        const CorpsData c = pGame->getCorpsDataByIndex(i);
        const int owner = c.ownerTouryou;
        // Armies of b and of its vassals go whatever their aim.
        bool drop = owner == b || vassalOfB(owner);
        if (!drop && isCountryTarget(c.targetType)) {
            const int dom = pGame->getCountryDominantTouryou(c.targetCountryNo);
            drop = (dom == b && (owner == a || allyOfA(owner))) || (vassalOfB(dom) && allyOfA(owner));
        } else if (!drop && isCorpsTarget(c.targetType)) {
            const int aimed = corpsOwner(c.targetCorpsNo);
            // Goes for any owner: the army aimed at belongs to b or one of its vassals and is
            // itself on the list, so the aim would be left empty.
            drop = aimed == b || vassalOfB(aimed);
        }
        if (drop) listed.push_back(i + 1);
    }
    const int houses = pGame->getTouryouNum();
    for (int i = 1; i < houses; ++i) {
        const TouryouData e = pGame->getTouryouDataByIndex(i);
        if (e.touryouNo <= 0 || e.touryouNo == a || e.status >= 2) continue;
        // Read before the clear below, as this entry decides whether the house passes to a.
        const int held = pGame->getTouryouRelation(e.touryouNo, b);
        pGame->clearTouryouRelation(b, e.touryouNo);
        // Vassals of b become vassals of a, so no house is left under a lord who has a lord
        // himself; other houses just lose their tie with b.
        if (held == kRelationLord) pGame->setTouryouVassal(a, e.touryouNo);
    }
    // Set after the loop, which skips a and so leaves the tie between the two to this line.
    pGame->setTouryouVassal(a, b);
    // Last, since the numbers were taken from the army list as it stood at the start.
    removeListedCorps(listed);
}

// ---- drawing

void GStrategyDiplomacy::draw()
{
    if (!pGraphics || state == kClosed) return;
    // The talk is drawn outside the scene block begun below.
    if (state == kTalk || state == kCourtTalk) {
        pGame->drawTalk();
        return;
    }
    pGraphics->beginScene();
    pGraphics->setRenderStates();
    pGraphics->beginSprite();
    if (state == kMenu) drawMenu();
    if (state == kPick || state == kConfirm) drawSelectTouryou();
    if (state == kConfirm || state == kCourtQuestion || state == kPenaltyNotice || state == kResultNotice)
        GMessageBox::draw();
    pGraphics->endSprite();
    pGraphics->endScene();
}

void GStrategyDiplomacy::drawMenu()
{
    drawMenuFrame(layoutX, layoutY, kMenuMiddleRows);
    for (GButton& b : menuButton) b.draw(true);
}

void GStrategyDiplomacy::drawSelectTouryou()
{
    const int dx = dialogX, dy = dialogY;
    // The clamp keeps a command outside 0 to 3 from reading past the caption table.
    drawOverviewFrame(dx, dy, kCaptionSrcY[std::clamp<int>(command, 0, 3)]);
    // The first test marks all provinces of the picked house; the second is true where
    // chkPickable() refuses the house, following the command in hand.
    drawOverviewCountries(
        dx, dy, false, [this](int, int h) { return h > 0 && h == target; },
        [this](int, int h) { return !chkPickable(h); });
    if (target > 0) drawBushidanCard(dx, dy, target, player(), 0, 0, 0, 0);
    closeButton.draw(true);
}
