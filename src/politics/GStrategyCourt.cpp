/*
 * Steps the player's petitions to the court through a state machine, one step per calc(). open()
 * enables the commands; a menu pick leads to a province pick or straight to a question or talk,
 * and a Yes settles the result at once with calcCourtResult(). That result first only selects the
 * conversation and the notices; procEnd() applies it through setCourtResult() once they are over.
 * Leaving without a petition sets done before kEnd, so that procEnd() applies nothing.
 */
#include "politics/GStrategyCourt.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "data/BushidanData.h"
#include "data/CountryData.h"
#include "data/DataText.h"
#include "data/GCountryTable.h"
#include "data/GameState.h"
#include "data/TouryouData.h"
#include "gfx/GGraphics.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"
#include "strategy/GTalk.h"
#include "strategy/OverviewMap.h"
#include "ui/DrawHelpers.h"
#include "ui/GMessageBox.h"
#include "ui/UiContext.h"

namespace {

// The captions of the pick in "GRP\Selectmessage.kds".
constexpr int kFiefCaptionSrcY = 128, kPursuitCaptionSrcY = 160;
// Bytes in one box line with its terminator; snprintf cuts a longer name instead of overrunning
// the buffer.
constexpr int kBoxTextSize = 128;

// The switch is passed on as an argument, so the other arguments are evaluated even with tracing
// off: keep side effects out of them.
template <typename... Args> void trace(const char* format, Args... args)
{
    debugTrace(pGame->debugFileOn && pGame->outputEventInfo, format, args...);
}

int player() { return gameState.playerBossNo; }

std::string bossName(int bossNo) { return fieldFullName(pGame->getTouryouBushidanData(bossNo)); }

// Questions are answered through GMessageBox::calc() and notices through
// answerBoxWithoutButtons(), so a new box needs the matching branch in procConfirm().
void question(const char* a, const char* b, const char* c) { GMessageBox::open(a, b, c, MSGBOX_TWO_BUTTONS); }
void notice(const char* a, const char* b, const char* c = "") { GMessageBox::open(a, b, c, MSGBOX_NO_BUTTON); }

// The court's draw against a value: traced with the values it weighs, then
// success below the value, else the grade of the miss.
struct Traced {
    const char* format;
    int value;
};
int rollCourt(int value, std::initializer_list<Traced> shown, const char* success)
{
    const int draw = plat::randNext() % 100 + 1;
    trace("　　○乱数(1～100) = %d"_sj, draw);
    for (const Traced& t : shown) trace(t.format, t.value);
    // The comparison is strict: a value of 43 wins on draws 1 to 42, a value of 1 or less wins on
    // none, and 101 or more wins on all.
    if (draw < value) {
        trace(success);
        return 1;
    }
    // The grade follows the value, not the distance to the draw: at value 70 a miss by draw 71 or
    // by draw 100 gives 2, at 50 a miss gives 3, at 30 or less 4.
    const int r = value > 60 ? 2 : value > 30 ? 3 : 4;
    trace(r == 2 ? "　　【失敗】あと少し"_sj : r == 3 ? "　　【失敗】微妙"_sj : "　　【失敗】大失敗"_sj);
    return r;
}

} // namespace

GStrategyCourt::GStrategyCourt(GGame* game) : GSceneBase(game) {}

GStrategyCourt::~GStrategyCourt()
{
    for (GButton& b : menuButton) b.release();
    closeButton.release();
}

void GStrategyCourt::init(GTalk* talkService)
{
    windowSheet = drawHelperPicture("GRP\\DialogWin.kds");
    buttonSheet = drawHelperPicture("GRP\\SubCommandBottan.kds");
    // The buttons take consecutive layout records, so their order must agree with the indices used
    // in open() and with the rows of kCommand in procMenu().
    for (int i = 0; i < kMenuButtonNum; ++i) setButton(&menuButton[i], buttonSheet, kFirstMenuLayout + i, true);
    setButton(&closeButton, windowSheet, kCloseLayout, true);
    talk = talkService;
    state = kMenu;
    command = talkKind = 0;
    result = -1;
    targetCountry = target = 0;
    layoutX = layoutY = 0;
    // The window counts as closed until open() runs, which also sets the button states and the
    // first layout.
    done = 1;
}

void GStrategyCourt::open()
{
    const int p = player();
    const bool holder = pGame->getCapitalHolder() == p;
    const bool jailed = gameState.emperorImprisoned != 0;
    const int fiefs = getFiefCountryNum(p);
    // The fraction is dropped: 3 dominant provinces give a quota of 0, which shuts the fief
    // command even without any fief, while 4 give 1 and allow a first one.
    const int quota = static_cast<int>(static_cast<float>(pGame->getTouryouDominantCountryNum(p)) * 0.3f);
    for (GButton& b : menuButton) b.setState(BTN_NORMAL);
    if (!holder || fiefs >= quota || jailed) menuButton[0].setState(BTN_INACTIVE);
    // Recognition can be asked without holding the capital; only having it already or an
    // imprisoned emperor shuts it.
    if (pGame->getTouryouData(p).recognised || jailed) menuButton[1].setState(BTN_INACTIVE);
    if (!holder || jailed) menuButton[2].setState(BTN_INACTIVE);
    if (!holder) {
        menuButton[3].setState(BTN_INACTIVE);
        menuButton[4].setState(BTN_INACTIVE);
    }
    // Of imprisonment and release just one makes sense at a time. This comes after the lines above
    // so that hiding overrides BTN_INACTIVE.
    menuButton[jailed ? 3 : 4].setState(BTN_HIDDEN);
    if (talk) talk->closeTalk();
    closeButton.setState(BTN_NORMAL);
    state = kMenu;
    // No result yet, so chkSuccess() cannot take over a success from the last opening.
    result = -1;
    done = 0;
    setLayout();
}

// Records the client size it worked with, which calc() compares on each step. The menu is centred
// as a square, with kMenuW on both axes.
void GStrategyCourt::setLayout()
{
    clientW = uiClientW();
    clientH = uiClientH();
    layoutX = clientW / 2 - kMenuW / 2;
    layoutY = clientH / 2 - kMenuW / 2;
    if (state == kMenu) {
        for (GButton& b : menuButton) {
            b.offsetX = layoutX;
            b.offsetY = layoutY;
        }
    } else if (state == kSelect || state == kAskTarget) {
        followDialogOrigin({&closeButton});
    }
}

int GStrategyCourt::calc()
{
    if (uiClientW() != clientW || uiClientH() != clientH) setLayout();
    // A click is the release of the left button, seen as a change from the previous state.
    const bool click = prevLButton && !lButton;
    const int before = state;
    switch (state) {
    case kMenu:
        procMenu(click);
        break;
    case kSelect:
        procSelectTarget(click);
        break;
    case kTalkBefore:
    case kTalkAfter:
        procTalk(click);
        break;
    case kEnd:
        procEnd();
        break;
    // The remaining states are the questions and the notices, which wait on a message box.
    default:
        procConfirm(click);
        break;
    }
    // setLayout() places only the buttons of the current state, so a change of state needs a new
    // layout before the next draw.
    if (state != before) setLayout();
    return state;
}

void GStrategyCourt::procMenu(bool click)
{
    int picked = -1;
    // The loop does not stop at a pick: the other buttons still get their step in this frame, and
    // the first one clicked wins.
    for (int i = 0; i < kMenuButtonNum; ++i) {
        GButton& b = menuButton[i];
        if (b.calc(mouseX, mouseY, mouseMove != 0, click) && b.getState() == BTN_CLICKED && picked < 0) picked = i;
    }
    // Escape counts only when no button was clicked. done goes up together with kEnd, so procEnd()
    // returns without spending the action.
    if (picked == kMenuButtonNum - 1 || (picked < 0 && keyEsc)) {
        playSe02();
        done = 1;
        state = kEnd;
        return;
    }
    if (picked < 0) return;
    playSe01();
    // Each command's code, talk kind and first state, in button order.
    static constexpr struct {
        std::int32_t cmd, kind, next;
    } kCommand[] = {{kFief, 4, kSelect},
                    {kRecognition, 5, kAskRecognition},
                    {kPursuit, 6, kSelect},
                    {kImprison, 7, kTalkBefore},
                    {kRelease, 9, kAskRelease}};
    // picked is 0 to 4 here, as the close button has left above. Command numbers and talk kinds
    // are separate series: release is command 8 with talk kind 9, while talk kind 8 follows an
    // imprisonment.
    command = kCommand[picked].cmd;
    talkKind = kCommand[picked].kind;
    state = kCommand[picked].next;
    targetCountry = target = 0;
    if (state == kAskRecognition)
        question("", "公認の申し出をしますか？"_sj, "");
    else if (state == kAskRelease)
        question("", "朧川法皇を解放しますか？"_sj, "");
    else if (state == kTalkBefore)
        startTalk(kImprison, 0);
}

int GStrategyCourt::getPickTouryou(int countryNo)
{
    if (countryNo <= 0) return 0;
    const int h = countryNo == pGame->getYamashiroCountryNo() ? pGame->getCapitalHolder()
                                                              : pGame->getCountryDominantTouryou(countryNo);
    // A missing record and a fallen house both become 0, so callers need a single test.
    if (h <= 0 || pGame->getTouryouData(h).touryouNo <= 0 || !pGame->chkTouryouAlive(h)) return 0;
    return h;
}

bool GStrategyCourt::chkFiefCountry(int countryNo)
{
    const CountryData c = pGame->getCountryData(countryNo);
    // A fief holder of any house, the player's own included, rules the province out.
    if (c.countryNo <= 0 || c.fiefTouryou != 0) return false;
    for (const CountryBushidanSlotData& s : c.bushidanSlot) {
        if (s.bushidanNo <= 0) continue;
        const BushidanData b = pGame->getBushidanData(s.bushidanNo);
        if (b.bushidanNo > 0 && b.status == 1 && !b.latent && b.supportTouryou == player()) return true;
    }
    return false;
}

bool GStrategyCourt::chkPursuitTarget(int bossNo)
{
    const int p = player();
    if (bossNo <= 0 || bossNo == p || pGame->getTouryouData(bossNo).courtEnemy) return false;
    // The entry is read from the target's side, so kRelationLord means that the player is the
    // target's lord.
    const int rel = pGame->getTouryouRelation(bossNo, p);
    return rel != kRelationAlly && rel != kRelationLord;
}

void GStrategyCourt::procSelectTarget(bool click)
{
    followDialogOrigin({&closeButton});
    const bool onClose = closeButton.calc(mouseX, mouseY, mouseMove != 0, click);
    // Closing goes back to the menu, not out of the window. It is handled before the pick, so the
    // same click cannot also choose a province.
    if ((onClose && click) || keyEsc) {
        playSe02();
        targetCountry = target = 0;
        state = kMenu;
        return;
    }
    // The first province under the pointer decides, whatever it gives.
    targetCountry = pickOverviewCountry(dialogX, dialogY, [](int) { return true; });
    target = getPickTouryou(targetCountry);
    // Both fields are cleared together, so neither the drawing nor the click sees a province
    // without a house.
    if (target == 0) targetCountry = 0;
    // The pick follows the pointer until an accepted click; from then on this method no longer
    // runs, and the pair stays fixed for the draw and for setCourtResult().
    if (!click || targetCountry == 0) return;
    char line[kBoxTextSize];
    if (command == kPursuit) {
        // A refused click changes no state, so the player can go on picking.
        if (!chkPursuitTarget(target)) return;
        std::snprintf(line, sizeof line, "%sの追討命令を"_sj, bossName(target).c_str());
    } else {
        if (!chkFiefCountry(targetCountry)) return;
        std::snprintf(line, sizeof line, "%sが知行地になるよう"_sj,
                      fieldString(pGame->getCountryData(targetCountry).name).c_str());
    }
    playSe01();
    state = kAskTarget;
    question(line, "朝廷に働きかけます。"_sj, "よろしいですか？"_sj);
}

// The way out after a No: with done already set, procEnd() applies nothing and the turn's action
// is kept.
void GStrategyCourt::finish()
{
    done = 1;
    state = kEnd;
}

void GStrategyCourt::procConfirm(bool click)
{
    char line[kBoxTextSize];
    // This relies on the order of the State values: 7 to 9 are the notices, and calc() sends 10
    // and 11 to other methods.
    if (state >= kPursuitNotice) {
        // The notices close on their answer, so none outlives the window.
        if (answerBoxWithoutButtons(click) != 0) return;
        if (state == kPursuitNotice) {
            std::snprintf(line, sizeof line, "%sは"_sj, bossName(target).c_str());
            notice(line, "朝敵になりました"_sj);
            state = kEnemyNotice;
        } else if (state == kEnemyNotice) {
            // Runs once, since both branches leave kEnemyNotice. The bands leave here, before
            // procEnd() records the order itself; a count of 0 skips the last notice.
            const int left = pGame->procBushidanDefect(target, 0);
            if (left > 0) {
                std::snprintf(line, sizeof line, "%sに対し"_sj, bossName(target).c_str());
                char count[kBoxTextSize];
                std::snprintf(count, sizeof count, "%dの武士団が離反しました"_sj, left);
                notice(line, count);
                state = kDefectNotice;
            } else {
                state = kEnd;
            }
        } else {
            state = kEnd;
        }
        return;
    }
    const int a = GMessageBox::calc(click);
    // Below 0 the box is still waiting; 0 is Yes and any other answer counts as No.
    if (a < 0) return;
    const bool yes = a == 0;
    switch (state) {
    case kAskTarget:
        if (!yes) {
            state = kSelect;
            return;
        }
        state = kTalkAfter;
        // The result has to be settled before the talk, because startTalk() uses it as the
        // variant. Its effects wait for procEnd().
        result = calcCourtResult(player(), command, target);
        startTalk(talkKind, result);
        return;
    case kAskRecognition:
        if (!yes) return finish();
        state = kTalkAfter;
        result = calcCourtResult(player(), kRecognition, 0);
        startTalk(talkKind, result);
        return;
    case kAskImprison:
        if (!yes) return finish();
        state = kTalkAfter;
        talkKind = 8;
        result = calcCourtResult(player(), kImprison, 0);
        // procTalk() leaves the talk before the question open, so it is closed here before the
        // answer starts.
        if (talk) talk->closeTalk();
        startTalk(talkKind, result);
        return;
    case kAskRelease:
        if (!yes) return finish();
        state = kTalkAfter;
        result = calcCourtResult(player(), kRelease, 0);
        startTalk(talkKind, result);
        return;
    default:
        return;
    }
}

// Without a talk service nothing starts, and procTalk() then passes on at its next step as if the
// talk had ended.
void GStrategyCourt::startTalk(int kind, int variant)
{
    if (!talk) return;
    const int own = pGame->getTouryouBushidanNo(player());
    talk->startTalk(talk->findTalkMess(own, kCourtKey, kind, variant), own, kCourtKey);
    talk->setLayout();
}

void GStrategyCourt::procTalk(bool)
{
    if (talk && !talk->calc()) return;
    // Only a won pursuit enters the chain of notices; a failed one falls through to kEnd.
    if (command == kPursuit && chkSuccess(result)) {
        char line[kBoxTextSize];
        std::snprintf(line, sizeof line, "%sは%sの"_sj, bossName(player()).c_str(), bossName(target).c_str());
        notice(line, "追討命令を受けました。"_sj, "半年以内に合戦を行ってください"_sj);
        state = kPursuitNotice;
    } else if (state == kTalkBefore) {
        question("", "本当に幽閉しますか？"_sj, "");
        state = kAskImprison;
    } else {
        state = kEnd;
    }
}

// done guards against a second run. The action is spent on a failed petition too, as only
// setCourtResult() looks at the outcome.
void GStrategyCourt::procEnd()
{
    if (done) return;
    done = 1;
    gameState.actionDone = 1;
    if (talk) talk->closeTalk();
    setCourtResult(command, result);
}

// ---- the rule and its outcome

int GStrategyCourt::calcCourtResult(int a, int cmd, int b)
{
    trace("■朝廷"_sj);
    const int dominant = pGame->getTouryouDominantCountryNum(a);
    const int prestige = pGame->getTouryouPrestige(a);
    switch (cmd) {
    case kFief: {
        trace("　●知行"_sj);
        const int fiefs = getFiefCountryNum(a);
        // With 12 dominant provinces, prestige 150 and 2 fiefs the value is 12 + 15 - 4 + 20 = 43.
        // Each fief already held costs 2.
        const int value = dominant + prestige / 10 - 2 * fiefs + 20;
        return rollCourt(value,
                         {{"　　○自分が現在所有している知行国数 = %d"_sj, fiefs},
                          {"　　○自勢力の優勢国数 = %d"_sj, dominant},
                          {"　　○自頭領家総威信取得 = %d"_sj, prestige}},
                         "　　【成功】知行成功"_sj);
    }
    case kRecognition: {
        trace("　●公認"_sj);
        const int holder = pGame->getCapitalHolder();
        const int holderDominant = pGame->getTouryouDominantCountryNum(holder);
        // The Heike holder refuses whatever the draw: a value that no draw reaches.
        const int value = holder == pGame->getHeikeTouryouNo() ? 0 : dominant - holderDominant;
        // With 30 provinces against the holder's 12 the value is 18: draws 1 to 17 win, and a miss
        // is a great failure because 18 is not above 30.
        return rollCourt(
            value,
            {{"　　○自勢力の優勢国数 = %d"_sj, dominant}, {"　　○山城支配勢力の優勢国数 = %d"_sj, holderDominant}},
            "　　【成功】公認成功"_sj);
    }
    case kPursuit: {
        trace("　●追討"_sj);
        const int targetPrestige = pGame->getTouryouPrestige(b);
        const int bonus = pGame->getTouryouData(b).recognised ? 20 : 0;
        // A recognised target is harder to outlaw: prestige 120 against 60 gives 60, but 40 when
        // the target is recognised.
        const int value = prestige - targetPrestige - bonus;
        return rollCourt(value,
                         {{"　　○追討目標勢力の総威信 = %d"_sj, targetPrestige},
                          {"　　○自勢力の総威信 = %d"_sj, prestige},
                          {"　　○公認ボーナス = %d"_sj, bonus}},
                         "　　【成功】追討成功"_sj);
    }
    case kImprison:
        trace("　●幽閉"_sj);
        trace("　　【成功】幽閉は必ず成功"_sj);
        // 0 does not pass chkSuccess(), so setCourtResult() carries out imprisonment and release
        // without asking it.
        return 0;
    case kRelease:
        trace("　●幽閉終了"_sj);
        trace("　　【成功】幽閉終了は必ず成功"_sj);
        return 0;
    default:
        return -1;
    }
}

// The province and the target come from the window's fields, which must still hold the pick; only
// the acting player and the result are taken afresh.
void GStrategyCourt::setCourtResult(int cmd, int r)
{
    const int p = player();
    switch (cmd) {
    case kFief:
        if (chkSuccess(r)) pGame->setCountryFiefTouryou(targetCountry, p);
        break;
    case kRecognition:
        if (chkSuccess(r)) setRecognition(p);
        break;
    case kPursuit:
        if (chkSuccess(r)) setPursuitOrder(p, target);
        break;
    case kImprison:
        setImprisonment(p);
        break;
    case kRelease:
        gameState.emperorImprisoned = 0;
        gameState.emperorJailer = 0;
        break;
    default:
        break;
    }
}

void GStrategyCourt::setRecognition(int a)
{
    pGame->addTouryouBasePrestige(a, 10);
    pGame->addTouryouTempPrestige(a, 20);
    pGame->setTouryouRecognition(a, true);
}

void GStrategyCourt::setPursuitOrder(int a, int b)
{
    pGame->addTouryouTempPrestige(a, 20);
    pGame->addTouryouTempPrestige(b, -20);
    pGame->setTouryouPursuitOrder(a, b);
    // While this mark stands, chkPursuitTarget() refuses b, so no second order can be asked
    // against the same house.
    pGame->setTouryouCourtEnemy(b, true);
}

void GStrategyCourt::setImprisonment(int a)
{
    gameState.emperorImprisoned = 1;
    gameState.emperorJailer = a;
    pGame->addTouryouBasePrestige(a, -20);
    // goodwill is indexed by house number less one, so a number outside 1 to kTouryouMax must not
    // reach the loop.
    if (a >= 1 && a <= kTouryouMax) {
        const int n = pGame->getBushidanNum();
        for (int i = 1; i < n; ++i) {
            BushidanData b = pGame->getBushidanDataByIndex(i);
            if (b.bushidanNo <= 0 || b.status != 1 || b.latent) continue;
            const int g = b.goodwill[a - 1];
            // Goodwill at either end stays as it is; only 11 to 89 can fall.
            if (g <= 10 || g >= 90) continue;
            // A save's negative value would raise goodwill: taken as 0.
            const int loss = std::max<int>(b.value190, 0) / 5;
            // With value190 at 60 the loss is 12: goodwill 50 becomes 38, and 15 stops at the
            // floor of 10. The record is a local copy, so it has to be written back.
            b.goodwill[a - 1] = static_cast<std::int16_t>(std::max(g - loss, 10));
            pGame->setBushidanDataByIndex(i, b);
        }
    }
    const int n = pGame->getTouryouNum();
    for (int i = 1; i < n; ++i) {
        const TouryouData t = pGame->getTouryouDataByIndex(i);
        if (t.touryouNo <= 0 || !pGame->chkTouryouDataAlive(t)) continue;
        // Orders and summons lapse for the living houses, the jailer's own among them.
        pGame->clearTouryouPursuitOrder(t.touryouNo);
        pGame->clearTouryouSummons(t.touryouNo);
    }
}

// ---- drawing

void GStrategyCourt::draw()
{
    if (!pGraphics) return;
    // The talk is drawn before any scene is begun here, so its drawing stays outside this method's
    // scene block.
    if (state == kTalkBefore || state == kTalkAfter) {
        pGame->drawTalk();
        return;
    }
    pGraphics->beginScene();
    pGraphics->setRenderStates();
    pGraphics->beginSprite();
    if (state == kMenu) {
        drawMenu();
    } else if (state == kSelect || state == kAskTarget) {
        drawSelectTarget();
        if (state == kAskTarget) GMessageBox::draw();
    } else if (state != kEnd) {
        GMessageBox::draw();
    }
    pGraphics->endSprite();
    pGraphics->endScene();
}

void GStrategyCourt::drawMenu()
{
    drawMenuFrame(layoutX, layoutY, kMenuMiddleRows);
    for (GButton& b : menuButton) b.draw(true);
}

void GStrategyCourt::drawSelectTarget()
{
    const int dx = dialogX, dy = dialogY;
    const bool fief = command == kFief;
    // The first test below marks one province for a fief but all provinces of the house for a
    // pursuit; the second is true where a click would be refused, by the same checks as
    // procSelectTarget().
    drawOverviewFrame(dx, dy, fief ? kFiefCaptionSrcY : kPursuitCaptionSrcY);
    // The house a province would give is the pick's (the capital: its holder).
    drawOverviewCountries(
        dx, dy, false,
        [this, fief](int no, int) { return target > 0 && (fief ? no == targetCountry : getPickTouryou(no) == target); },
        [this, fief](int no, int) {
            const int h = getPickTouryou(no);
            return h == 0 || (fief ? !chkFiefCountry(no) : !chkPursuitTarget(h));
        });
    // The house the pick would give, toward the player; for a fief also the province's panel.
    if (target > 0) drawBushidanCard(dx, dy, target, player(), 0, 0, 1, 0);
    if (fief && targetCountry > 0) drawCountryInfo(targetCountry, false);
    closeButton.draw(true);
}
