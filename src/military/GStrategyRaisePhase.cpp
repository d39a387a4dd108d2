// The raise phase of the player's turn: the target, the province where the
// army gathers and the provinces called up are chosen on the map; the bands
// answer province by province, one province a frame, and their answers show
// on the map one after another with the counter; the answering bands become
// a new army, handed to the organisation screen. Holding the capital, the
// player may first be asked by the cloistered emperor to desist.
#include "military/GStrategyRaise.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "data/DataText.h"
#include "data/EventTables.h"
#include "data/GCharacterData.h"
#include "data/GCountryTable.h"
#include "data/GameState.h"
#include "data/TouryouData.h"
#include "gfx/GGraphics.h"
#include "gfx/GSprite.h"
#include "military/MapCommand.h"
#include "platform/Cp932.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"
#include "strategy/GStrategyMain.h"
#include "ui/DrawHelpers.h"
#include "ui/GMessageBox.h"
#include "ui/UiContext.h"

using namespace mapcommand;

namespace {

// States of the raise.
enum RaiseState : int {
    // The gaps in the numbering are not free: kOrganize (21) and kDone (22) of the class live in
    // the same raiseState, and several of these values also go to drawCommandHelp to choose the
    // help shown.
    kTarget = 1,
    kTargetAsked = 2,
    kChoicePanel = 3,
    kArmyAsked = 4,
    kCourtTalk = 5,
    kCourtAsked = 6,
    kCourtAccepted = 7,
    kPrestigeNotice = 8,
    kRaiseCountry = 9,
    kRaiseCountryAsked = 10,
    kCallUp = 11,
    kCallUpAsked = 13,
    kNoCallUpNotice = 14,
    kCancelAsked = 16,
    kNobodyNotice = 17,
    kCallUpProvince = 18,
    kResult = 19,
};

// Screen modes.
enum ScreenMode : int { kModeTarget = 1, kModeRaiseCountry = 2, kModeCallUp = 4, kModeResult = 5, kModeOrganize = 6 };

// Records of the button layout table.
constexpr int kDecideLayout = 53, kCancelLayout = 54, kProvinceLayout = 55, kArmyLayout = 56, kBackLayout = 57;

// The choice panel.
constexpr int kPanelW = 192, kPanelH = 128, kPanelMiddleRows = 2;

// An answer appears every 15 frames; troops count up in steps of 30.
constexpr int kAnswerFrames = 15;
constexpr int kTroopStep = 30;
// With 6 answers the half is 3, so the count-up is planned for 3 * 30 = 90 frames, the same 90 in
// which six answers appear at kAnswerFrames each.
constexpr int kHalfFrames = 30;          // frames of the count-up for each answer of its half
constexpr std::size_t kAnswerLimit = 40; // bytes of a filled answer line with its terminator

// The speech frame of an answer ("GRP\PopWin01.kds"), and its text.
constexpr int kSpeechW = 192, kSpeechH = 64;
constexpr int kSpeechTextX = 12, kSpeechTextY = 6, kSpeechLineStep = 17, kSpeechTextSize = 14;
constexpr int kPixelsPerShare = 8;

// The counter panel ("GRP\GetCounterBoard.kds") in the top right corner: the
// warrior figure's well and three rows of digits ending at x 188.
constexpr int kCounterW = 200, kCounterH = 96, kCounterY = 32;
constexpr int kFigureX = 12, kFigureY = 28, kFigureSide = 40;
// The right edge is fixed and the left one is derived from it: a three-digit number starts at 188
// - 36 = 152, a five-digit one at 188 - 60 = 128.
constexpr int kCounterRowY = 8, kCounterRowStep = 28, kDigitW = 12, kDigitsRight = 188;
constexpr int kCounterDigitStyle = 7;

// The result panel stands where the help bar stands.
constexpr int kResultPanelX = 128, kResultPanelY = 64, kResultPanelW = 512, kResultPanelH = 64;

// The order numbers of the first three call-up provinces, above the army mark.
constexpr int kOrderMarks = 3;
constexpr int kOrderNumberRise = 24;
constexpr int kOrderNumberStyle = 0;
constexpr int kMarkSide = 64;

// h is the vassal of a living house allied with the player.
bool vassalOfPlayersAlly(int h)
{
    const int p = player(), n = pGame->getTouryouNum();
    for (int i = 0; i < n; ++i) {
        const TouryouData t = pGame->getTouryouDataByIndex(i);
        if (t.touryouNo <= 0 || t.status == 2) continue;
        // The order of the arguments matters: kRelationLord for (a, b) means that b is the lord of
        // a. Swapped, this would find the lords of the player's allies instead of their vassals.
        if (pGame->getTouryouRelation(h, t.touryouNo) == kRelationLord &&
            pGame->getTouryouRelation(t.touryouNo, p) == kRelationAlly)
            return true;
    }
    return false;
}

// An army of the player aims at the province (of any kind when anyType).
bool playerArmyAims(int countryNo, bool anyType)
{
    // With anyType false only an army sent against the province itself counts. An army with
    // another target type, such as the capital's defence, then leaves the province open.
    for (const CorpsData& c : pGame->characterData->corpsList())
        if (c.ownerTouryou == player() && c.targetCountryNo == countryNo && (anyType || c.targetType == kTargetCountry))
            return true;
    return false;
}

// The province holds a counting band of a house the raise may go against.
bool hasHostileBand(const CountryData& country)
{
    const int p = player();
    for (const CountryBushidanSlotData& slot : country.bushidanSlot) {
        int s = 0;
        // The check also hands back in s the house that the band supports; a band that does not
        // count is passed over whatever its side.
        if (!pGame->countryTable->chkBushidanCounts(slot.bushidanNo, &s)) continue;
        // Neutral bands and the player's own supporters give no reason for a raise; one supporter
        // of some other eligible house is enough.
        if (s <= 0 || s == p) continue;
        const int r = pGame->getTouryouRelation(s, p);
        if (r == kRelationAlly || r == kRelationLord || vassalOfPlayersAlly(s)) continue;
        return true;
    }
    return false;
}

// The player and the houses whose lord he is.
std::vector<int> playerAndVassals()
{
    // The player comes first and is excluded from the loop below, so no house head is tested twice
    // by the caller.
    std::vector<int> v{player()};
    const int n = pGame->getTouryouNum();
    for (int i = 0; i < n; ++i) {
        const int no = pGame->getTouryouDataByIndex(i).touryouNo;
        if (no > 0 && no != player() && pGame->getTouryouRelation(no, player()) == kRelationLord) v.push_back(no);
    }
    return v;
}

// One of the player's armies draws on the province: a band slot names it as
// where its band came from, or an entry of its own call-up table does.
bool feedsPlayersArmy(int countryNo)
{
    for (const CorpsData& c : pGame->characterData->corpsList()) {
        if (c.ownerTouryou != player()) continue;
        for (const UnitData& u : c.unit)
            for (const UnitBushidanData& s : u.bandSlot)
                if (s.callUpCountry == countryNo) return true;
        // The army's own table is searched as well as its units, so a province still counts when
        // its band answered but was given no place in a unit. Freed entries have no band number
        // and are ignored.
        for (const CallUpData& e : c.callUp)
            if (e.bushidanNo > 0 && e.countryNo == countryNo) return true;
    }
    return false;
}

// A house head is named by his own band.
std::string bossName(int bossNo) { return fieldFullName(pGame->getTouryouBushidanData(bossNo)); }

// An answer line made safe: its bytes up to the first zero, at most a line
// less its terminator, cut on a character boundary, the rest of the field zero.
void mendLine(char (&line)[kMessLineSize])
{
    // The line is rebuilt in a zeroed buffer because source and destination are the same field.
    // Copying the whole buffer back also wipes any bytes left behind the new terminator.
    char safe[kMessLineSize] = {};
    plat::sjisCopy(safe, sizeof safe, line, sizeof line);
    std::memcpy(line, safe, sizeof line);
}

bool lineEmpty(const char (&line)[kMessLineSize]) { return line[0] == '\0'; }

} // namespace

// ---- set-up

void GStrategyRaise::init()
{
    // Besides starting the phase, init is the way back to the target choice: a declined target
    // question and the panel's back button both call it to drop the noted target and rebuild the
    // candidates. The callers then set raiseState themselves.
    copyPictures();
    raiseTargetType = raiseTargetCountryNo = raiseTargetCorpsNo = 0;
    setButton(&decideButton, panelPicture, kDecideLayout, true);
    decideButton.setState(BTN_INACTIVE);
    setButton(&cancelButton, panelPicture, kCancelLayout, true);
    GSprite* sheet = drawHelperPicture("GRP\\SubCommandBottan.kds");
    setButton(&provinceButton, sheet, kProvinceLayout, true);
    setButton(&armyButton, sheet, kArmyLayout, true);
    setButton(&backButton, sheet, kBackLayout, true);
    panelX = panelY = 0;
    screenMode = kModeTarget;
    setUpTargetCandidates();
    idleCount = idleWait = 60;
    hoverCountryNo = raiseCountryNo = 0;
    boxOpen = 0;
}

// Fills candidateList in two passes: first the provinces that qualify by who holds them, then
// those added only because an army stands there. The second group is noted in corpsCountryList
// too, from which pickTarget later decides whether the province itself may be chosen on the panel.
void GStrategyRaise::setUpTargetCandidates()
{
    candidateList.clear();
    const int capital = pGame->getYamashiroCountryNo();
    const int n = pGame->getCountryNum();
    for (int i = 0; i < n; ++i) {
        const CountryData c = pGame->getCountryDataByIndex(i);
        const int no = c.countryNo;
        if (no <= 0) continue;
        // The capital goes by its holder instead of the dominant house, and for the same reason it
        // is exempt from the hostile band test below.
        const int d = no == capital ? pGame->getCapitalHolder() : pGame->calcCountryDominantTouryou(c);
        if (d <= 0 || pGame->getTouryouRelation(d, player()) == kRelationAlly || vassalOfPlayersAlly(d)) continue;
        if (no != capital && !hasHostileBand(c)) continue;
        // Only armies aimed at the province as such rule it out here. updateHover is stricter and
        // refuses a province that any army of the player names as its target, so a listed province
        // may still not react to the mouse.
        if (playerArmyAims(no, false)) continue;
        candidateList.push_back(c);
    }
    // Where any army stands may be aimed at too: at that army, or at the province.
    corpsCountryList.clear();
    for (const CorpsData& c : pGame->characterData->corpsList()) {
        const int no = c.countryNo; // read out of the packed record
        // Checking the list first keeps a province with two armies from being entered twice, and
        // keeps provinces of the first pass out of corpsCountryList.
        if (no <= 0 || inList(candidateList, no)) continue;
        candidateList.push_back(pGame->getCountryData(no));
        corpsCountryList.push_back(no);
    }
}

// Enters the choice of the gathering place. It is run once on the way in; declining the question
// about a province only returns to the state, and the list built here is still in use.
void GStrategyRaise::makeRaiseCountryList()
{
    // A province is settled by clicking it and answering the question, so there is nothing to
    // decide with a button until the call-up choice.
    decideButton.setState(BTN_INACTIVE);
    cancelButton.setState(BTN_NORMAL);
    hoverCountryNo = raiseCountryNo = 0;
    boxOpen = 0;
    screenMode = kModeRaiseCountry;
    candidateList.clear();
    std::vector<int> standing;
    // The unary plus passes a plain value instead of a reference into the packed record.
    for (const CorpsData& c : pGame->characterData->corpsList()) standing.push_back(+c.countryNo);
    const int n = pGame->getCountryNum();
    for (int i = 0; i < n; ++i) {
        const CountryData c = pGame->getCountryDataByIndex(i);
        if (c.countryNo <= 0) continue;
        const int d = pGame->calcCountryDominantTouryou(c);
        if (d <= 0 || (d != player() && pGame->getTouryouRelation(d, player()) != kRelationLord)) continue;
        // An army of any owner blocks the province, the player's own included, so the new army
        // never gathers where another already stands.
        if (std::find(standing.begin(), standing.end(), c.countryNo) != standing.end()) continue;
        candidateList.push_back(c);
    }
    idleCount = idleWait = 60;
}

// Enters the call-up choice with an empty selection. The cancel question, the confirmation and the
// notice about an empty selection return to the state without coming through here, which is what
// preserves the provinces already clicked.
void GStrategyRaise::makeCallUpCountryList()
{
    decideButton.setState(BTN_NORMAL);
    cancelButton.setState(BTN_NORMAL);
    hoverCountryNo = 0;
    boxOpen = 0;
    screenMode = kModeCallUp;
    callUpCountryList.clear();
    candidateList.clear();
    const std::vector<int> houses = playerAndVassals();
    const int n = pGame->getCountryNum();
    for (int i = 0; i < n; ++i) {
        const CountryData c = pGame->getCountryDataByIndex(i);
        if (c.countryNo <= 0) continue;
        const bool ours = std::any_of(houses.begin(), houses.end(),
                                      [&c](int h) { return pGame->chkCountryDataTouryouBushidan(c, h); });
        // A province that already supplies one of the player's armies cannot be called up again
        // while that army keeps a band from it. One band of the player or of a vassal house is
        // enough to qualify otherwise.
        if (ours && !feedsPlayersArmy(c.countryNo)) candidateList.push_back(c);
    }
    idleCount = idleWait = 60;
}

// Prepares the result screen. Both buttons go dead because the command can no longer be cancelled
// once the bands have been asked.
void GStrategyRaise::initSelectMode()
{
    decideButton.setState(BTN_INACTIVE);
    cancelButton.setState(BTN_INACTIVE);
    hoverCountryNo = 0;
    boxOpen = 0;
    finishCount = 0;
    screenMode = kModeResult;
}

// Walks the armies in table order, so where several foreign armies share a province the earliest
// one is the one offered as a target. The number returned is one above the index, and users
// subtract 1 before getCorpsDataByIndex.
int GStrategyRaise::getEnemyCorpsNo(int bossNo, int countryNo)
{
    const int n = pGame->getCorpsNum();
    for (int i = 0; i < n; ++i) {
        const CorpsData c = pGame->getCorpsDataByIndex(i);
        if (c.ownerTouryou > 0 && c.ownerTouryou != bossNo && c.countryNo == countryNo &&
            !chkFriendTouryou(bossNo, c.ownerTouryou))
            return i + 1;
    }
    return 0;
}

bool GStrategyRaise::chkCourtRequest(CountryData country)
{
    const int holder = pGame->getCapitalHolder();
    // The request comes only to a player who holds the capital himself while the emperor is free.
    // Leaving here draws nothing from the generator.
    if (holder <= 0 || holder != player() || gameState.emperorImprisoned) return false;
    const TouryouData d = pGame->getTouryouData(pGame->calcCountryDominantTouryou(country));
    if (d.touryouNo <= 0) return false;
    const int a = pGame->calcTouryouPrestige(d) - (d.courtEnemy ? kCourtEnemyPenalty : 0);
    const TouryouData p = pGame->getTouryouData(player());
    const int prestige = pGame->calcTouryouPrestige(p);
    // Rolls 1 up to the player's prestige; the test for zero or less avoids a remainder by zero.
    // With prestige 80 against a target house of 40 and no court enemy, the request comes on rolls
    // 1 to 39, so 39 times in 80. Each call rolls anew, so ask once per decision.
    int b = prestige > 0 ? 1 + plat::randNext() % prestige : 1;
    // The penalty lowers either side's figure: a target that is the court's enemy is less often
    // spared, while a player who is one is asked more often.
    if (p.courtEnemy) b -= kCourtEnemyPenalty;
    return a > b;
}

// ---- the answers

void GStrategyRaise::makeAnyMessList()
{
    // Must run before makeCallUpAnswer, which reads this list for a band without lines of its own
    // and returns an empty answer if it has not been filled.
    anyMessList.clear();
    for (const AcceptMessData& m : acceptMessList)
        if (m.kind > 0 && m.bushidanNo <= 0) anyMessList.push_back(m);
}

AcceptMessData GStrategyRaise::makeCallUpAnswer(int bushidanNo)
{
    AcceptMessData answer{};
    const BushidanData band = pGame->getBushidanData(bushidanNo);
    if (band.bushidanNo <= 0) return answer;
    bandMessList.clear();
    for (const AcceptMessData& m : acceptMessList)
        if (m.kind > 0 && m.bushidanNo == bushidanNo) bandMessList.push_back(m);
    // A single line is taken without a draw. Drawing here too would shift the generator and so
    // change every later roll of the command.
    if (bandMessList.size() == 1)
        answer = bandMessList.front();
    else if (!bandMessList.empty())
        answer = bandMessList[static_cast<std::size_t>(plat::randNext()) % bandMessList.size()];
    else if (!anyMessList.empty())
        answer = anyMessList[static_cast<std::size_t>(plat::randNext()) % anyMessList.size()];
    else
        return answer;

    // Lines stored without their terminator are read within their field.
    for (auto& line : answer.text) mendLine(line);
    // Answers of this kind have their first line replaced by the band's name in brackets. A name
    // too long for the field with its terminator leaves the stored line as it is.
    if (answer.kind == 2) {
        const std::string header = format1("【%s】"_sj, fieldFullName(band));
        if (header.size() < kMessLineSize) {
            std::memset(answer.text[0], 0, kMessLineSize);
            std::memcpy(answer.text[0], header.data(), header.size());
        }
    }
    // Each line is filled on its own: the variables are cleared, each placeholder's kind is looked
    // up in turn until none is left, and the values are then put into the text in one go. Lines
    // without placeholders are not rewritten.
    for (auto& line : answer.text) {
        if (lineEmpty(line)) continue;
        clearMessVar();
        bool filled = false;
        for (int n = 1;; ++n) {
            const int kind = getMessVarKind(messLine(line), n);
            if (kind <= 0) break;
            setMessVarByKind(1, kind, bushidanNo, 0);
            filled = true;
        }
        if (filled && replaceMessVar(line, kAnswerLimit) && pGame->debugFileOn && pDebugLog)
            pDebugLog->write("GStrategyRaise::calc() -> chkEvMessUnitPostAfter() 置換文字列のサイズオーバー！！"_sj);
    }
    return answer;
}

// ---- one frame

void GStrategyRaise::calc(bool click)
{
    // One state runs per frame. The three choice states read the map, the asked and notice states
    // wait for the message box, and the rest run by themselves or pass the frame to the
    // organisation screen.
    switch (raiseState) {
    case kTarget:
    case kRaiseCountry:
    case kCallUp: {
        // While the map scrolls, the province under the mouse is changing, so neither hover nor
        // clicks nor buttons are handled in that frame.
        if (pGame->calcMapScroll()) return;
        // Refreshed before the click is read, so that a click takes the province under the mouse
        // now. Outside these three states the value stands still, which lets the questions and the
        // choice panel use it as the province that was picked.
        updateHover();
        // A button's click or key ends the frame: the province beneath stays unpicked.
        if (calcCancelOrDecide(click)) return;
        if (!click || hoverCountryNo <= 0) return;
        if (raiseState == kTarget) {
            pickTarget(hoverCountryNo);
        } else if (raiseState == kRaiseCountry) {
            raiseCountryNo = hoverCountryNo;
            openQuestion(format1("%s国で軍編成します。"_sj, countryName(raiseCountryNo)).c_str(), "よろしいですか？"_sj,
                         "");
            raiseState = kRaiseCountryAsked;
        } else {
            // A second click takes the province out again: the order is the order of the clicks.
            const int no = hoverCountryNo;
            auto at = std::find_if(callUpCountryList.begin(), callUpCountryList.end(),
                                   [no](const CountryData& c) { return c.countryNo == no; });
            if (at != callUpCountryList.end())
                callUpCountryList.erase(at);
            else
                callUpCountryList.push_back(pGame->getCountryData(no));
        }
        return;
    }
    case kTargetAsked:
    case kArmyAsked:
        answerTargetQuestion(click);
        return;
    case kChoicePanel:
        // The panel's place depends on the client size, so a resize must move it and its buttons
        // before the buttons are tested against the mouse.
        if (uiSizeChanged()) placeChoicePanel();
        provinceButton.calc(mouseX, mouseY, mouseMove, click);
        armyButton.calc(mouseX, mouseY, mouseMove, click);
        backButton.calc(mouseX, mouseY, mouseMove, click);
        if (provinceButton.getState() == BTN_CLICKED) {
            // The army standing there stays noted: raiseTargetCorpsNo is kept.
            raiseTargetType = kTargetCountry;
            raiseTargetCountryNo = hoverCountryNo;
            askTargetQuestion();
            raiseState = kTargetAsked;
        } else if (armyButton.getState() == BTN_CLICKED) {
            // The army's number was noted by pickTarget. raiseTargetCountryNo stays 0 for this
            // kind of target, and startCommand looks up where the army stands.
            raiseTargetType = kTargetCorps;
            const int owner = pGame->getCorpsDataByIndex(raiseTargetCorpsNo - 1).ownerTouryou;
            openQuestion(format1("%s国にいる"_sj, countryName(hoverCountryNo)).c_str(),
                         format1("%sの軍を"_sj, bossName(owner)).c_str(), "迎え撃つ軍勢を調えますか？"_sj);
            raiseState = kArmyAsked;
        } else if (backButton.getState() == BTN_CLICKED) {
            raiseTargetType = raiseTargetCountryNo = raiseTargetCorpsNo = 0;
            init();
            raiseState = kTarget;
        }
        return;
    case kCourtTalk:
        pGame->calcTalk();
        if (!pGame->chkTalkEnd()) return;
        // Closed once over, so the next request can start it again.
        pGame->closeTalk();
        openQuestion("朧川法皇の要請を"_sj, "受け入れますか？"_sj, "");
        raiseState = kCourtAsked;
        return;
    case kCourtAsked: {
        // A question yields -1 while it is open, 0 for yes and 1 for no; the negative test must
        // come first or an unanswered box would count as a refusal.
        const int a = answerQuestion(click);
        if (a < 0) return;
        if (a == 0) {
            raiseState = kCourtAccepted;
            return;
        }
        // The notice below states the loss in fixed text and does not read kRefusalPrestige, so
        // the two have to be changed together.
        pGame->addTouryouTempPrestige(player(), kRefusalPrestige);
        openNotice(format1("%sは"_sj, bossName(player())).c_str(), "威信が１０下がりました。"_sj);
        raiseState = kPrestigeNotice;
        return;
    }
    case kCourtAccepted:
        // The house rests for the rest of the turn; no army, no action spent.
        gameState.phaseNo = -1;
        hoverCountryNo = 0;
        boxOpen = 0;
        pGame->setTouryouRestFlag(player());
        return;
    case kPrestigeNotice:
        if (!noticeClosed(click)) return;
        hoverCountryNo = 0;
        makeRaiseCountryList();
        raiseState = kRaiseCountry;
        return;
    case kRaiseCountryAsked: {
        const int a = answerQuestion(click);
        if (a < 0) return;
        if (a == 0) {
            hoverCountryNo = 0;
            makeCallUpCountryList();
            raiseState = kCallUp;
        } else {
            // Forgets only the gathering place; the target stays chosen and the candidates are
            // still those of this step.
            raiseCountryNo = 0;
            raiseState = kRaiseCountry;
        }
        return;
    }
    case kCallUpAsked: {
        const int a = answerQuestion(click);
        if (a < 0) return;
        if (a == 0) {
            startCommand();
            raiseState = kCallUpProvince;
        } else {
            raiseState = kCallUp;
        }
        return;
    }
    case kNoCallUpNotice:
        if (!noticeClosed(click)) return;
        raiseState = kCallUp;
        return;
    case kCancelAsked: {
        const int a = answerQuestion(click);
        if (a < 0) return;
        if (a == 1) {
            // Returns to whichever choice was interrupted, with its candidates and any call-up
            // selection untouched.
            raiseState = returnState;
            return;
        }
        // Cancelled: nothing is spent.
        gameState.phaseNo = -1;
        hoverCountryNo = 0;
        clearList();
        return;
    }
    case kNobodyNotice:
        if (!noticeClosed(click)) return;
        callUpCountryList.clear();
        clearList();
        gameState.menuMode = 0;
        // Unlike a cancelled command, this one spends the player's action: the provinces have been
        // asked and remember the call-up, although no army came of it.
        gameState.actionDone = 1;
        raiseState = kDone;
        return;
    case kCallUpProvince:
        calcCallUpProvince();
        return;
    case kResult:
        calcResult();
        return;
    case kOrganize:
        calcOrganize(click);
        return;
    default:
        return;
    }
}

void GStrategyRaise::updateHover()
{
    int no = pGame->strategyMain ? pGame->strategyMain->getMouseCountryNo() : 0;
    // Applies to all three choices: a province that an army of the player already aims at can be
    // neither target, gathering place nor call-up province, even when it is in the candidate list.
    if (no > 0 && (playerArmyAims(no, true) || !inList(candidateList, no))) no = 0;
    hoverCountryNo = no;
}

// Cancel is tested first and wins if both are pressed in one frame. The decide part checks the
// state as well as the button, since Enter would otherwise confirm during the target and gathering
// choices, where the button is inactive.
bool GStrategyRaise::calcCancelOrDecide(bool click)
{
    decideButton.calc(mouseX, mouseY, mouseMove, click);
    cancelButton.calc(mouseX, mouseY, mouseMove, click);
    if (cancelButton.getState() == BTN_CLICKED || keyEsc) {
        // Must be saved before raiseState is overwritten, as a declined question goes back to it.
        returnState = raiseState;
        openQuestion("軍編成コマンドを中止します。"_sj, "よろしいですか？"_sj, "");
        raiseState = kCancelAsked;
        return true;
    }
    if (raiseState != kCallUp || !(decideButton.getState() == BTN_CLICKED || keyEnter)) return false;
    if (!callUpCountryList.empty()) {
        openQuestion("動員命令を確定します。"_sj, "これでよろしいですか？"_sj, "");
        raiseState = kCallUpAsked;
    } else {
        openNotice("動員先が選択されていません"_sj, "動員先を選択してください"_sj);
        raiseState = kNoCallUpNotice;
    }
    return true;
}

void GStrategyRaise::pickTarget(int countryNo)
{
    // Assigned on every pick, with 0 when no foreign army is there, so the number of an army from
    // an earlier pick cannot survive.
    raiseTargetCorpsNo = getEnemyCorpsNo(player(), countryNo);
    if (raiseTargetCorpsNo > 0) {
        // A foreign army stands there: the province or the army. A province
        // that is a candidate only because of the army offers the army alone.
        placeChoicePanel();
        provinceButton.setState(std::find(corpsCountryList.begin(), corpsCountryList.end(), countryNo) !=
                                        corpsCountryList.end()
                                    ? BTN_INACTIVE
                                    : BTN_NORMAL);
        raiseState = kChoicePanel;
        return;
    }
    raiseTargetType = kTargetCountry;
    raiseTargetCountryNo = countryNo;
    askTargetQuestion();
    raiseState = kTargetAsked;
}

void GStrategyRaise::askTargetQuestion()
{
    const int no = raiseTargetCountryNo;
    // The wording depends on who dominates the province: an invasion of another's land, or the
    // pacifying of one that the player already dominates.
    const char* format = pGame->getCountryDominantTouryou(no) != player() ? "%s国侵攻の為の"_sj : "%s国平定の為の"_sj;
    openQuestion(format1(format, countryName(no)).c_str(), "軍勢を調えます。"_sj, "よろしいですか？"_sj);
}

// The target question of a province (state 2) or an army (state 4).
void GStrategyRaise::answerTargetQuestion(bool click)
{
    const int a = answerQuestion(click);
    if (a < 0) return;
    if (a == 1) {
        raiseTargetType = raiseTargetCountryNo = raiseTargetCorpsNo = 0;
        hoverCountryNo = 0;
        init();
        raiseState = kTarget;
        return;
    }
    // The court's request is drawn for before its talk is looked up.
    if (chkCourtRequest(pGame->getCountryData(hoverCountryNo))) {
        // A request that finds no talk to show is dropped, and the raise goes on to the gathering
        // place as if none had been made.
        const int talkNo = pGame->findTalkMess(player(), kCourtKey, kCourtRequestKind, 0);
        if (talkNo > 0) {
            pGame->startTalk(talkNo, player(), kCourtKey);
            pGame->setTalkLayout();
            raiseState = kCourtTalk;
            return;
        }
    }
    hoverCountryNo = 0;
    makeRaiseCountryList();
    raiseState = kRaiseCountry;
}

void GStrategyRaise::placeChoicePanel()
{
    // In a client area of 1024 by 768 the panel stands at (1024 - 192) / 2 = 416 and (768 - 128) /
    // 2 = 320. The buttons take the same point as their offset, so they move with the frame.
    panelX = (uiClientW() - kPanelW) / 2;
    panelY = (uiClientH() - kPanelH) / 2;
    for (GButton* b : {&provinceButton, &armyButton, &backButton}) {
        b->offsetX = panelX;
        b->offsetY = panelY;
    }
}

int GStrategyRaise::answerQuestion(bool click) { return mapcommand::answerQuestion(boxOpen, click); }

bool GStrategyRaise::noticeClosed(bool click) { return mapcommand::noticeClosed(boxOpen, click); }

void GStrategyRaise::openQuestion(const char* a, const char* b, const char* c)
{
    mapcommand::openQuestion(boxOpen, a, b, c);
}

void GStrategyRaise::openNotice(const char* a, const char* b) { mapcommand::openNotice(boxOpen, a, b, ""); }

// ---- the command

void GStrategyRaise::startCommand()
{
    // Everything a command counts or collects starts from zero here, before the first province is
    // asked. The army is prepared in newCorps and joins the army table only when the result has
    // been shown.
    callUpStartPos = provinceIndex = finishCount = 0;
    std::memset(&newCorps, 0, sizeof newCorps);
    CorpsData& c = newCorps;
    c.ownerTouryou = player();
    c.callUpCountryNum = static_cast<std::int32_t>(callUpCountryList.size());
    c.countryNo = raiseCountryNo;
    c.targetCountryNo = raiseTargetCountryNo;
    c.targetType = raiseTargetType;
    c.targetCorpsNo = raiseTargetCorpsNo;
    c.raiseCountry = static_cast<std::int16_t>(raiseCountryNo);
    c.raiseTargetCountry = static_cast<std::int16_t>(raiseTargetCountryNo);
    // For an army as target, the province noted is the one where that army stands at this moment,
    // since the target province itself is 0.
    if (c.targetType == kTargetCorps || c.targetType == kTargetCorpsShortest || c.targetType == kTargetCorpsBySea)
        c.raiseTargetCountry = static_cast<std::int16_t>(pGame->getCorpsDataByIndex(c.targetCorpsNo - 1).countryNo);
    // calcCallUp passes over every band found in this table, so entries left from an earlier
    // command would keep those bands from being asked.
    std::memset(gameState.callUpTable, 0, sizeof gameState.callUpTable);
    // Raised in the capital the player holds, against the capital: its defence.
    const int capital = pGame->getYamashiroCountryNo();
    if (pGame->getCapitalHolder() == player() && raiseCountryNo == capital &&
        (c.targetType == kTargetCountry || c.targetType == kTargetCountryShortest) && c.targetCountryNo == capital) {
        c.capitalDefence = 1;
        c.targetType = kTargetCapitalDefence;
    }
    // calcCallUp adds to the asked bands and the troops and never resets them; predictions raise
    // the asked count too, so an old figure would show up in the result counter.
    callUpCount = callUpAskedNum = callUpTroops = 0;
    resultFrame = resultShown = 0;
    answerMessList.clear();
}

// Asks one province per frame, in the order of the clicks, and starts the result once the list is
// used up. Provinces asked later start with an empty share of the table only behind the entries
// already written.
void GStrategyRaise::calcCallUpProvince()
{
    const int n = static_cast<int>(callUpCountryList.size());
    if (provinceIndex < n) {
        CountryData province = callUpCountryList[static_cast<std::size_t>(provinceIndex)];
        // The order weighs on the answers: calcCallUp gives the first province a bonus of 10, the
        // second 5, the third 3 and later ones none. The copy carrying the number is also what it
        // stores as the province's record.
        province.callUpOrder = provinceIndex + 1;
        const int m = calcCallUp(player(), province, gameState.callUpTable, raiseTargetCountryNo, raiseCountryNo,
                                 callUpStartPos, true);
        provinceAnswerNum = m;
        callUpCount += m;
        makeAnyMessList();
        // One answer for each new entry, in entry order.
        for (int i = callUpStartPos; i < callUpStartPos + m && i < kCorpsCallUpNum; ++i)
            answerMessList.push_back(makeCallUpAnswer(gameState.callUpTable[i].bushidanNo));
        // The next province writes behind these entries: after 4 answers in entries 0 to 3 it
        // starts at 4. Moving this before the loop above would give the answers to the wrong
        // entries.
        callUpStartPos += m;
        ++provinceIndex;
        return;
    }
    // The frame after the last province.
    if (callUpCount == 0) {
        openNotice("軍勢の求めに誰も"_sj, "応じませんでした。"_sj);
        raiseState = kNobodyNotice;
        return;
    }
    initSelectMode();
    resultFrame = resultShown = 0;
    // Whole division: 5 answers give a half of 2. A single answer keeps 1, because a half of 0
    // would end the display on its first frame.
    resultHalf = callUpCount >= 2 ? callUpCount / 2 : callUpCount;
    const int steps = callUpTroops / kTroopStep;
    // Frames for each step of 30 troops. With 6 answers and 1350 troops there are 45 steps in 3 *
    // 30 = 90 frames, so 2 frames a step. Larger call-ups are held at 1, and fewer than 30 troops
    // make no step, which is caught before the division.
    resultRate = steps > 0 ? std::max(1, resultHalf * kHalfFrames / steps) : 1;
    raiseState = kResult;
}

void GStrategyRaise::calcResult()
{
    ++resultFrame;
    resultShown = resultFrame / kAnswerFrames;
    // Whichever limit is met first ends the display. Six answers end it at frame 90, when
    // resultShown reaches 6; five end it at frame 61, past the 2 * 30 frames, with the fifth
    // answer on show since frame 60.
    if (resultFrame <= resultHalf * kHalfFrames && resultShown < callUpCount) return;
    CorpsData corps = newCorps;
    corps.callUpCount = callUpCount;
    corps.bushidanNum = callUpAskedNum;
    pGame->addCorps(corps);
    // The count serves as the 1-based number of the new army, which relies on addCorps placing it
    // last; nothing may add or remove an army between the two calls.
    organizeCorpsNo = pGame->getCorpsNum();
    // Needs both the list of provinces and the call-up table: the table tells who answered and
    // stays a supporter. It therefore has to come before clearList empties the list.
    procCallUpRelease(player(), callUpCountryList);
    clearList();
    raiseState = kOrganize;
    screenMode = kModeOrganize;
    organizeMode = kModeNone;
    viewOnly = 0;
    initOrganize(organizeCorpsNo);
}

// ---- drawing

void GStrategyRaise::draw()
{
    switch (screenMode) {
    case kModeTarget:
        if (raiseState == kTarget)
            drawCommandHelp(gameState.turnState, gameState.phaseNo, kTarget);
        else if (raiseState == kChoicePanel)
            drawSelectFrame();
        break;
    case kModeRaiseCountry:
        if (raiseState == kRaiseCountry) drawCommandHelp(gameState.turnState, gameState.phaseNo, kRaiseCountry);
        break;
    case kModeCallUp:
        if (raiseState == kCallUp) drawCommandHelp(gameState.turnState, gameState.phaseNo, kCallUp);
        break;
    case kModeResult:
        drawPart(drawHelperPicture("GRP\\OrganizedMessBoard01.kds"), kResultPanelX, kResultPanelY, 0, 0, kResultPanelW,
                 kResultPanelH);
        break;
    default:
        break;
    }
    decideButton.draw(true);
    cancelButton.draw(true);
    if (raiseState == kCourtTalk) drawTalkApart();
    // Drawn last so that the box lies over the panel, the buttons and the talk.
    if (boxOpen) GMessageBox::draw();
}

void GStrategyRaise::drawSelectFrame()
{
    drawMenuFrame(panelX, panelY, kPanelMiddleRows);
    provinceButton.draw(true);
    armyButton.draw(true);
    backButton.draw(true);
}

void GStrategyRaise::drawRaiseMark()
{
    int x = 0, y = 0;
    if (screenMode == kModeTarget || screenMode == kModeRaiseCountry) {
        for (const CountryData& c : candidateList) {
            const CountryPictData p = pGame->getCountryPictData(c.countryNo);
            if (squareOnScreen(p, x, y)) drawSquare(pGame->getZoomCountryImageC03(c.countryNo), x, y, p);
        }
    } else if (screenMode == kModeCallUp) {
        for (std::size_t i = 0; i < callUpCountryList.size(); ++i) {
            const int no = callUpCountryList[i].countryNo;
            const CountryPictData p = pGame->getCountryPictData(no);
            if (!squareOnScreen(p, x, y)) continue;
            // Only the first three provinces get a number and their own picture, matching the
            // three places in the order that earn a bonus in calcCallUp. Later ones share a plain
            // mark.
            if (i < kOrderMarks) {
                drawSquare(pGame->getZoomCountryImageC04(no), x, y, p);
                drawNumber(kOrderNumberStyle, x + p.markOfs[0] + kMarkSide / 2 - 12,
                           y + p.markOfs[1] - kOrderNumberRise, static_cast<int>(i) + 1, 1, false);
            } else {
                drawSquare(pGame->getZoomCountryImageC05(no), x, y, p);
            }
        }
        // The others that may still be called up blink.
        const int frame = pGame->strategyMain ? pGame->strategyMain->animFrame : 0;
        // The border is on for frames 0 to 14, off for 15 to 29, and so on.
        const bool lit = (frame / kAnswerFrames) % 2 == 0;
        for (const CountryData& c : candidateList) {
            // Chosen provinces remain in the candidate list so that they can be clicked again;
            // without this test the candidate picture would be drawn over their mark.
            if (inList(callUpCountryList, c.countryNo)) continue;
            const CountryPictData p = pGame->getCountryPictData(c.countryNo);
            if (!squareOnScreen(p, x, y)) continue;
            drawSquare(pGame->getZoomCountryImageC03(c.countryNo), x, y, p);
            if (lit && pGraphics) {
                const float l = float(x + p.markOfs[0]), t = float(y + p.markOfs[1]);
                const float r = l + kMarkSide - 1, b = t + kMarkSide - 1;
                constexpr std::uint32_t kGold = 0xFFFFD040;
                pGraphics->drawLine(l, t, r, t, 0, kGold);
                pGraphics->drawLine(r, t, r, b, 0, kGold);
                pGraphics->drawLine(r, b, l, b, 0, kGold);
                pGraphics->drawLine(l, b, l, t, 0, kGold);
            }
        }
    }
    decideButton.draw(true);
    cancelButton.draw(true);
}

void GStrategyRaise::drawCallUp()
{
    if (screenMode == kModeResult) drawCallUpBushidan(false);
}

void GStrategyRaise::drawCallUpBushidan(bool done)
{
    if (!done) {
        GSprite* frame = drawHelperPicture("GRP\\PopWin01.kds");
        // The last answer to show is the smallest of four limits: time, entries written, answers
        // collected and table size. With no answers it is -1 and the loop does not run.
        const int last =
            std::min({resultShown, callUpCount - 1, static_cast<int>(answerMessList.size()) - 1, kCorpsCallUpNum - 1});
        for (int i = 0; i <= last; ++i) {
            const CallUpData& e = gameState.callUpTable[i];
            const CountryPictData p = pGame->getCountryPictData(e.countryNo);
            int x = 0, y = 0;
            if (p.countryNo <= 0) continue;
            // Called for x and y alone; whether the province is on the screen is not asked, as the
            // speech frame is placed relative to it either way.
            squareOnScreen(p, x, y);
            // Beside the share icons of the bands before this band's slot.
            const CountryData c = pGame->getCountryData(e.countryNo);
            int shares = 0;
            // Adds up the shares of the slots before the band's own. Shares of 3 and 2 in front of
            // it move the frame 5 * 8 = 40 pixels to the right.
            for (const CountryBushidanSlotData& s : c.bushidanSlot) {
                if (s.bushidanNo == e.bushidanNo) break;
                shares += s.share;
            }
            x += p.shareOfs[0] + kPixelsPerShare * shares;
            y += p.shareOfs[1];
            drawPart(frame, x, y, 0, 0, kSpeechW, kSpeechH);
            const AcceptMessData& m = answerMessList[static_cast<std::size_t>(i)];
            int lines = 0;
            for (const auto& line : m.text) lines += lineEmpty(line) ? 0 : 1;
            for (int k = 0; k < 3; ++k) {
                if (lineEmpty(m.text[k])) continue;
                // A lone line goes to the middle row whichever field it came from; otherwise every
                // line keeps its own row, so an empty one leaves a gap.
                const int row = lines == 1 ? 1 : k;
                const std::string text(messLine(m.text[k]));
                drawPanelText(x + kSpeechTextX, y + kSpeechTextY + kSpeechLineStep * row, text.c_str(), kSpeechTextSize,
                              54, 29, 11);
            }
        }
    }
    // The counter: answered, asked and troops.
    const int x = uiClientW() - kCounterW, y = kCounterY;
    drawPart(drawHelperPicture("GRP\\GetCounterBoard.kds"), x, y, 0, 0, kCounterW, kCounterH);
    drawPart(pGame->getWarriorImage(false, 100, 0), x + kFigureX, y + kFigureY, 0, kFigureSide, kFigureSide,
             kFigureSide);
    // resultShown is the index of the newest answer, so one more is the number on show: the first
    // answer counts from the start, the second from frame 15.
    const int answered = done ? callUpCount : resultShown + 1;
    // Rises by 30 every resultRate frames and is capped at the real total. With a rate of 2, frame
    // 50 shows 25 * 30 = 750.
    const int troops =
        done ? callUpTroops : std::min(callUpTroops, resultRate > 0 ? resultFrame / resultRate * kTroopStep : 0);
    const int values[3] = {answered, callUpAskedNum, troops}, digits[3] = {3, 3, 5};
    for (int r = 0; r < 3; ++r)
        drawNumber(kCounterDigitStyle, x + kDigitsRight - kDigitW * digits[r], y + kCounterRowY + kCounterRowStep * r,
                   values[r], digits[r], false);
}
