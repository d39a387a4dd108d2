/*
 * Runs the player's march command as a state machine: calc advances marchState, and the drawing
 * methods read the same state to choose what to show. An unmoved army is picked, makeDestList
 * works out where it may go, and a confirmed destination leads to procMove, sometimes after a
 * request from the court. procMove either fills btlPair and hands over to the battle state or goes
 * on to procCapture, whose results are shown as timed panels and notices. Army numbers start at 1
 * and table indices at 0, hence the steps of one between them. Armies are worked on as local
 * copies, so a change must be written back to the table.
 */
#include "military/GStrategyMarch.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/GGame.h"
#include "data/DataText.h"
#include "data/GCharacterData.h"
#include "data/GameState.h"
#include "data/TouryouData.h"
#include "gfx/GGraphics.h"
#include "gfx/GSprite.h"
#include "military/MapCommand.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"
#include "strategy/GStrategyMain.h"
#include "ui/DrawHelpers.h"
#include "ui/GMessageBox.h"
#include "ui/UiContext.h"

using namespace mapcommand;

namespace {

// Layout numbers for the two buttons, which init sets up from panelPicture.
constexpr int kCancelLayout = 94, kDisbandLayout = 95;

// The states between the pick and the end.
enum MarchState : int {
    kPickArmy = 0,
    kPickDest = 1,
    kDestAsked = 2,
    kCourtTalk = 3,
    kCourtAsked = 4,
    kCourtAccepted = 5,
    kRefusalNotice = 6,
    kMove = 7,
    kCancelAsked = 8,
    kDisbandAsked = 9,
    // The value 10 is skipped because the battle state holds it; calc leaves that state to its
    // default branch.
    kTargetReached = 11,
    kCaptureFailed = 12,
    kJoinPanel = 13,
    kCapturePanel = 14,
    kLostBand = 15,
    kLostBandNotice = 16,
    kLostBandsEnd = 17,
};

constexpr int kFailurePrestige = -10;
// Charged per hop between the province where the army was raised and its target then: 4 hops cost
// 12 prestige.
constexpr int kDisbandPrestigePerHop = 3;
constexpr int kMoraleStep = 3, kMoraleFloor = 10;
// Counted in calls of calc, one per frame. A click ends a panel sooner.
constexpr int kPanelFrames = 150;

// The panels of the march: the light panel of phasecommand04, text wrapped.
constexpr int kPanelSrcY = 128, kPanelW = 600, kPanelH = 112, kPanelY = 64;
constexpr int kPanelTextX = 16, kPanelTextY = 12, kPanelLineStep = 20, kPanelTextSize = 14;
// Compared with std::string::size(), so this counts bytes: 40 characters of two bytes fill a line.
constexpr std::size_t kPanelLineBytes = 80;
// The fifth line starts at 12 + 20 * 4 = 92 and ends at 106, inside the height of 112. A sixth
// would start at 112, on the lower edge, so further lines are not drawn.
constexpr int kPanelLines = 5;

// One march's wear: 50 becomes 47, while 12 becomes 10 and not 9, because the floor wins.
int wornDown(int morale) { return std::max(kMoraleFloor, morale - kMoraleStep); }

// The house holding a province: the capital's holder, else its dominant house.
int provinceHolder(int countryNo)
{
    return countryNo == pGame->getYamashiroCountryNo() ? pGame->getCapitalHolder()
                                                       : pGame->getCountryDominantTouryou(countryNo);
}

bool isCorpsTarget(int type)
{
    return type == kTargetCorps || type == kTargetCorpsShortest || type == kTargetCorpsBySea;
}

// The owner of army number corpsNo; 0 outside the table.
int corpsOwner(int corpsNo) { return pGame->getCorpsDataByIndex(corpsNo - 1).ownerTouryou; }

// Army a (number aNo) and army b (number bNo) of another house meet: one's
// target is about the other.
bool armiesMeet(const CorpsData& a, int aNo, const CorpsData& b, int bNo)
{
    // The order of the tests matters: a's own target is looked at first, and a corps target
    // without a number ends the whole test, even if b is after a.
    if (a.targetType == kTargetCountry && provinceHolder(a.targetCountryNo) == b.ownerTouryou) return true;
    if (a.targetType == kTargetCorps) {
        if (a.targetCorpsNo <= 0) return false; // no army to go after: b is not looked at further
        if (a.targetCorpsNo == bNo || corpsOwner(a.targetCorpsNo) == b.ownerTouryou) return true;
    }
    if ((b.targetType == kTargetCountry || b.targetType == kTargetCountryShortest) &&
        provinceHolder(b.targetCountryNo) == a.ownerTouryou)
        return true;
    // The army passed as a is the one picked for the march, which belongs to the player, so
    // player() stands for a's house here.
    if (isCorpsTarget(b.targetType) && b.targetCorpsNo > 0 &&
        (b.targetCorpsNo == aNo || corpsOwner(b.targetCorpsNo) == player()))
        return true;
    return false;
}

} // namespace

GStrategyMarch::GStrategyMarch(GGame* game) : GSceneBase(game) { clearList(); }

GStrategyMarch::~GStrategyMarch() { clearList(); }

// These lists live in gameState and outlast this object, so they are emptied both when it is built
// and when it goes. procCapture also empties them when there is nothing to capture.
void GStrategyMarch::clearList()
{
    gameState.joinBushidanList.clear();
    gameState.captureGeneList.clear();
}

void GStrategyMarch::init()
{
    msgBoxOpen = 0;
    marchCorpsNo = cancelReturnState = showCount = 0;
    contactFlag = 0;
    setButton(&cancelButton, panelPicture, kCancelLayout, true);
    setButton(&disbandButton, panelPicture, kDisbandLayout, true);
    // There is no army to disband yet; pickArmy makes the button usable.
    disbandButton.setState(BTN_INACTIVE);
    marchState = kPickArmy;
    clearCountries();
    destList.clear();
    // Cleared as raw bytes, so the pair's type must stay plain data, without members that manage
    // memory.
    std::memset(&btlPair, 0, sizeof btlPair);
    pGame->initCaptureResult();
}

// Zero means no province. marchCorpsNo is deliberately not reset here: after procCapture has
// cleared the provinces, kTargetReached still needs it to remove the army.
void GStrategyMarch::clearCountries() { hoverCountryNo = originCountryNo = destCountryNo = marchBtlCountryNo = 0; }

// ---- the march move and the court

void GStrategyMarch::procMarchMove(CorpsData& corps)
{
    // Works on the caller's copy, so nothing reaches the table until procMove stores it. Units
    // without a commander are passed over with their bands, and a unit morale of 0 stays 0 instead
    // of being lifted to the floor.
    for (UnitData& u : corps.unit) {
        if (u.commander <= 0) continue;
        if (u.unitMorale > 0) u.unitMorale = wornDown(u.unitMorale);
        for (UnitBushidanData& s : u.bandSlot)
            if (s.bushidanNo > 0 && s.bandState < 4) s.morale = wornDown(s.morale);
    }
    UnitBushidanData& head = corps.commanderSlot;
    if (head.bushidanNo > 0) {
        head.morale = wornDown(head.morale);
        // The turn's morale follows the worn value for the commander's slot; the bands in the
        // units have just their morale changed.
        head.turnMorale = head.morale;
    }
    // Goodwill wears by the same rule as morale, 42 to 39 for example; the cast narrows the int
    // result back to the field's 16 bits.
    for (CallUpData& e : corps.callUp)
        if (e.bushidanNo > 0) e.goodwill = static_cast<std::int16_t>(wornDown(e.goodwill));
    // Takes the army out of the next pick: the hover search in calc and drawMarchMark both skip
    // armies with this flag.
    corps.moved = 1;
}

// Decides whether the court steps in for the house dominant in countryNo. The player must hold the
// capital with the emperor not imprisoned, and that house's prestige must beat a random threshold.
// The result can differ between calls, so ask once per confirmed destination.
bool GStrategyMarch::chkCourtRequest(int countryNo)
{
    const int holder = pGame->getCapitalHolder();
    if (holder <= 0 || holder != player() || gameState.emperorImprisoned) return false;
    const TouryouData d = pGame->getTouryouData(pGame->getCountryDominantTouryou(countryNo));
    if (d.touryouNo <= 0) return false;
    // Being an enemy of the court lowers this house's chance of being spoken for; the same
    // standing on the player's side lowers the threshold below and so raises it.
    const int pd = pGame->calcTouryouPrestige(d) - (d.courtEnemy ? kCourtEnemyPenalty : 0);
    const TouryouData p = pGame->getTouryouData(player());
    const int pp = pGame->calcTouryouPrestige(p);
    // With a player prestige of 90, span is 60 and the threshold falls between 30 and 89. A
    // prestige of 0 gives a span of 0, and the test on span then avoids a division by zero. The
    // unsigned cast keeps the remainder from being negative.
    const int span = pp - pp / 3;
    int threshold =
        pp / 3 + (span > 0 ? static_cast<int>(static_cast<unsigned>(plat::randNext()) % unsigned(span)) : 0);
    if (p.courtEnemy) threshold -= kCourtEnemyPenalty;
    return pd > threshold;
}

// ---- the destinations

void GStrategyMarch::makeDestList()
{
    destList.clear();
    contactFlag = 0;
    const CorpsData a = pGame->getCorpsDataByIndex(marchCorpsNo - 1);
    const CountryData origin = pGame->getCountryData(originCountryNo);
    std::vector<CountryData> neighbours;
    if (origin.countryNo > 0) {
        for (const CountryNeighborData& e : origin.neighbor) {
            if (e.countryNo <= 0) continue;
            const CountryData n = pGame->getCountryData(e.countryNo);
            if (n.countryNo > 0) neighbours.push_back(n);
        }
    }
    const int armies = pGame->getCorpsNum();
    for (const CountryData& n : neighbours) {
        for (int i = 0; i < armies; ++i) {
            const CorpsData b = pGame->getCorpsDataByIndex(i);
            if (b.ownerTouryou <= 0 || b.ownerTouryou == a.ownerTouryou || b.countryNo != n.countryNo) continue;
            if (armiesMeet(a, marchCorpsNo, b, i + 1)) {
                destList.push_back(n);
                // One meeting is enough; going on could enter the same province twice.
                break;
            }
        }
    }
    if (!destList.empty()) {
        contactFlag = 1;
        return;
    }
    for (const CountryData& n : neighbours) {
        bool friendly = false;
        for (int i = 0; i < armies && !friendly; ++i) {
            const CorpsData b = pGame->getCorpsDataByIndex(i);
            friendly = b.ownerTouryou > 0 && b.countryNo == n.countryNo && chkFriendTouryou(player(), b.ownerTouryou);
        }
        if (!friendly) destList.push_back(n);
    }
    if (origin.countryNo > 0) destList.push_back(origin);
}

// ---- one frame

void GStrategyMarch::calc(bool click)
{
    switch (marchState) {
    case kPickArmy:
    case kPickDest: {
        // A frame spent scrolling the map ends here, so neither buttons nor provinces react to its
        // click.
        if (pGame->calcMapScroll()) return;
        // A button's click or key ends the frame: the province beneath stays unpicked.
        if (calcButtons(click)) return;
        const int no = pGame->strategyMain ? pGame->strategyMain->getMouseCountryNo() : 0;
        if (marchState == kPickArmy) {
            hoverCountryNo = 0;
            const int n = pGame->getCorpsNum();
            // The army is chosen while hovering, before the click: marchCorpsNo takes the first
            // unmoved army of the player in the province, in table order. If several stand there,
            // the later ones cannot be picked until that one has moved.
            for (int i = 0; i < n && no > 0; ++i) {
                const CorpsData c = pGame->getCorpsDataByIndex(i);
                if (c.ownerTouryou != player() || c.moved || c.countryNo != no) continue;
                hoverCountryNo = no;
                marchCorpsNo = i + 1;
                break;
            }
            if (click && hoverCountryNo > 0) pickArmy(hoverCountryNo);
        } else {
            // Provinces outside destList do not light up and so cannot be clicked.
            hoverCountryNo = no > 0 && inList(destList, no) ? no : 0;
            if (click && hoverCountryNo > 0) askDestination(hoverCountryNo);
        }
        return;
    }
    case kDestAsked:
        answerDestination(click);
        return;
    case kCourtTalk:
        pGame->calcTalk();
        if (!pGame->chkTalkEnd()) return;
        // Closed once over, so the next request can start it again.
        pGame->closeTalk();
        openQuestion("朧川法皇の要請を"_sj, "受け入れますか？"_sj, "ただし軍は解散させられます。"_sj);
        marchState = kCourtAsked;
        return;
    case kCourtAsked: {
        // A negative answer means the question is still open, 0 is consent and other values
        // refuse. The other questions of the march are read the same way.
        const int a = answerQuestion(click);
        if (a < 0) return;
        if (a == 0) {
            marchState = kCourtAccepted;
            return;
        }
        pGame->addTouryouTempPrestige(player(), kRefusalPrestige);
        const std::string name = fieldFullName(pGame->getTouryouBushidanData(player()));
        // The text spells out the loss as ten, apart from kRefusalPrestige, so a change to that
        // constant must be carried into this line.
        openNotice((name + "は"_sj).c_str(), "威信が１０下がりました。"_sj, "");
        marchState = kRefusalNotice;
        return;
    }
    case kCourtAccepted:
        // The army goes home and the house rests; the turn's action stays unspent.
        pGame->removeCorps(marchCorpsNo);
        clearCountries();
        contactFlag = msgBoxOpen = 0;
        pGame->setTouryouRestFlag(player());
        marchState = kDone;
        return;
    case kRefusalNotice:
        // Refusing the court costs prestige but does not stop the march, which goes on to the
        // destination already confirmed.
        if (noticeClosed(click)) marchState = kMove;
        return;
    case kMove:
        procMove();
        return;
    case kCancelAsked: {
        const int a = answerQuestion(click);
        if (a < 0) return;
        if (a == 0) {
            // Nothing has been written to the army yet, so cancelling just drops the choice and
            // leaves actionDone untouched.
            clearCountries();
            contactFlag = 0;
            marchState = kDone;
        } else {
            // Goes back to whichever pick was interrupted, with the army and destList still as
            // they were.
            marchState = cancelReturnState;
        }
        return;
    }
    case kDisbandAsked: {
        const int a = answerQuestion(click);
        if (a < 0) return;
        if (a == 0)
            procDisband();
        else
            marchState = kPickDest;
        return;
    }
    case kTargetReached:
    case kCaptureFailed:
        if (!noticeClosed(click)) return;
        // The army is removed once its notice has been closed, whether it reached its target or
        // failed; both then pass through the panels.
        pGame->removeCorps(marchCorpsNo);
        if (!gameState.joinBushidanList.empty() || !gameState.captureGeneList.empty()) showCount = 0;
        clearCountries();
        marchState = kJoinPanel;
        return;
    case kJoinPanel:
        gameState.actionDone = 1;
        // An empty list is tested first, so the panel is skipped in a single frame without
        // counting. Otherwise the 150th frame or a click ends it.
        if (gameState.joinBushidanList.empty() || ++showCount >= kPanelFrames || click) {
            showCount = 0;
            marchState = kCapturePanel;
        }
        return;
    case kCapturePanel:
        gameState.actionDone = 1;
        if (++showCount < kPanelFrames && !click) return;
        // showCount changes its role here: from a frame counter it becomes the index into
        // lostBushidanList, which must start at 0.
        showCount = 0;
        marchState = gameState.lostBushidanList.empty() ? kDone : kLostBand;
        return;
    case kLostBand:
    case kLostBandNotice:
        calcLostBands(click);
        return;
    case kLostBandsEnd:
        gameState.lostBushidanList.clear();
        showCount = 0;
        marchState = kDone;
        return;
    default:
        return; // 10: the main scene runs the battle; 18 and above: done
    }
}

bool GStrategyMarch::calcButtons(bool click)
{
    cancelButton.calc(mouseX, mouseY, mouseMove, click);
    disbandButton.calc(mouseX, mouseY, mouseMove, click);
    if (cancelButton.getState() == BTN_CLICKED || keyEsc) {
        // Must be stored before marchState changes, or a refusal would return to the question
        // itself.
        cancelReturnState = marchState;
        openQuestion("進軍コマンドを中止します。"_sj, "よろしいですか？"_sj, "");
        marchState = kCancelAsked;
        return true;
    }
    // The disband question belongs to the second pick alone, when an army has been settled on.
    if (marchState == kPickDest && disbandButton.getState() == BTN_CLICKED) {
        openQuestion("この軍を解散します。"_sj, "本当によろしいですか？"_sj, "");
        marchState = kDisbandAsked;
        return true;
    }
    return false;
}

void GStrategyMarch::pickArmy(int countryNo)
{
    // Set ahead of makeDestList, which reads the origin's neighbours from it.
    originCountryNo = countryNo;
    disbandButton.setState(BTN_NORMAL);
    std::memset(&btlPair, 0, sizeof btlPair);
    makeDestList();
    idleCount = idleWait = 60;
    hoverCountryNo = 0;
    marchState = kPickDest;
}

void GStrategyMarch::askDestination(int countryNo)
{
    destCountryNo = countryNo;
    // Choosing the origin means not travelling: at sea the text says the army stays, on land that
    // it starts subduing the province.
    const char* format = "%sに移動します"_sj;
    if (countryNo == originCountryNo)
        format = pGame->getCountryData(countryNo).seaArea != 0 ? "%sに留まる移動となりますが"_sj
                                                               : "%sの制圧を開始します。"_sj;
    openQuestion(format1(format, countryName(countryNo)).c_str(), "よろしいですか？"_sj, "");
    marchState = kDestAsked;
}

void GStrategyMarch::answerDestination(bool click)
{
    const int a = answerQuestion(click);
    if (a < 0) return;
    if (a == 1) {
        // destList and contactFlag are kept, so the pick resumes with the same choice without
        // being rebuilt.
        destCountryNo = marchBtlCountryNo = hoverCountryNo = 0;
        std::memset(&btlPair, 0, sizeof btlPair);
        idleCount = idleWait = 60;
        marchState = kPickDest;
        return;
    }
    // The court's request is drawn for before its talk is looked up.
    if (chkCourtRequest(destCountryNo)) {
        const int talkNo = pGame->findTalkMess(player(), kCourtKey, kCourtRequestKind, 0);
        // Without a talk for this request the court is passed over and the army moves at once.
        if (talkNo > 0) {
            pGame->startTalk(talkNo, player(), kCourtKey);
            pGame->setTalkLayout();
            marchState = kCourtTalk;
            return;
        }
    }
    marchState = kMove;
}

void GStrategyMarch::procMove()
{
    const int index = marchCorpsNo - 1;
    const int dest = destCountryNo;
    CorpsData moved = pGame->getCorpsDataByIndex(index);
    procMarchMove(moved);
    // Stored before the battle pair is filled, so the table and the pair's copy both carry the
    // worn morale and the moved flag.
    pGame->setCorpsDataByIndex(index, moved);

    int enemy = -1;
    const int n = pGame->getCorpsNum();
    for (int i = 0; i < n; ++i) {
        const CorpsData c = pGame->getCorpsDataByIndex(i);
        // The first army in table order that is not friendly becomes the opponent; others in the
        // province are not put into the pair.
        if (c.ownerTouryou > 0 && c.countryNo == dest && !chkFriendTouryou(player(), c.ownerTouryou)) {
            enemy = i;
            break;
        }
    }
    // The second pass of makeDestList can offer provinces with foreign armies that had no business
    // with this one. Meeting one there still counts as contact.
    if (enemy >= 0) contactFlag = 1;
    // Met from the contact pass but nobody to fight stands there now: an ordinary move.
    if (contactFlag && enemy >= 0) {
        marchBtlCountryNo = dest;
        // Slot 0 is the attacker, the marching army, and slot 1 the defender; armyNo holds numbers
        // from 1, hence enemy + 1.
        btlPair.corps[0] = moved;
        btlPair.corps[0].attacker = 1;
        btlPair.armyNo[0] = marchCorpsNo;
        btlPair.corps[1] = pGame->getCorpsDataByIndex(enemy);
        btlPair.corps[1].attacker = 0;
        btlPair.armyNo[1] = enemy + 1;
        // The pair keeps the army's copy from its origin.
        pGame->setCorpsCountryNo(index, dest);
        marchState = kBattle;
        return;
    }
    contactFlag = 0;
    pGame->setCorpsCountryNo(index, dest);
    procCapture(index);
}

// Settles the destination once the army stands in it. Relies on destCountryNo still being set, and
// takes the table index, not the army number.
void GStrategyMarch::procCapture(int index)
{
    const int dest = destCountryNo;
    gameState.actionDone = 1;
    // Emptied before the capture so that bands left over from an earlier one are not announced
    // with this one's.
    gameState.lostBushidanList.clear();
    const CountryData d = pGame->getCountryData(dest);
    // Equal sums mean the player already holds the whole share of the province. There is nothing
    // to take, so the result lists are emptied and no panel follows from them.
    if (pGame->getCountryShareSum(d) == pGame->getCountryTouryouShareSum(d, player())) {
        clearList();
    } else {
        // Both change the army in the table: it is read again after them.
        pGame->procChangeSide(dest, marchCorpsNo, player());
        if (pGame->procCountryCapture(dest, marchCorpsNo, player(), 0) < 0) {
            const CorpsData c = pGame->getCorpsDataByIndex(index);
            // An army bound for province 7 that fails at province 5 loses 10 prestige here;
            // failing at 7 itself adds no charge at this point.
            if ((c.targetType == kTargetCountry || c.targetType == kTargetCountryShortest) && c.targetCountryNo != dest)
                pGame->addTouryouTempPrestige(player(), kFailurePrestige);
            openNotice(format1("%sの制圧に失敗しました。"_sj, countryName(dest)).c_str(), "軍は解散されます。"_sj, "");
            marchState = kCaptureFailed;
            return;
        }
    }
    const int holder = pGame->getCapitalHolder();
    // A failed capture has already returned, so the capital is dealt with just when the province
    // was wholly the player's or its capture went through.
    if (dest == pGame->getYamashiroCountryNo() && holder != player() &&
        pGame->getTouryouRelation(player(), holder) == 0)
        pGame->procCapitalCapture(player());
    const CorpsData c = pGame->getCorpsDataByIndex(index);
    if (c.targetType == kTargetCountry && c.targetCountryNo == dest) {
        openNotice(format1("目標の%sを平定。"_sj, countryName(dest)).c_str(), "軍は解散されます。"_sj, "");
        marchState = kTargetReached;
    } else if (!gameState.joinBushidanList.empty() || !gameState.captureGeneList.empty()) {
        // Lists with something in them need the panel's frame count to start afresh; with both
        // empty the march is simply over and the army stays at its destination.
        showCount = 0;
        marchState = kJoinPanel;
    } else {
        marchState = kDone;
    }
    clearCountries();
}

// Breaking up an army costs prestige by the distance it was raised to cover, and bands may then
// defect. An army without a raising province or target, or with no hops between them, goes without
// either.
void GStrategyMarch::procDisband()
{
    const CorpsData c = pGame->getCorpsDataByIndex(marchCorpsNo - 1);
    if (c.raiseCountry > 0 && c.raiseTargetCountry > 0) {
        // Builds the distances that the next line looks up, so it has to come first.
        pGame->makeHopNodeList(player(), c.raiseCountry);
        const int h = pGame->getHopNodeByCountry(c.raiseTargetCountry).hopNum;
        if (h > 0) {
            pGame->addTouryouTempPrestige(player(), -kDisbandPrestigePerHop * h);
            pGame->procBushidanDefect(player(), c.countryNo);
        }
    }
    pGame->removeCorps(marchCorpsNo);
    gameState.actionDone = 0;
    marchState = kDone;
}

void GStrategyMarch::calcLostBands(bool click)
{
    const std::vector<BushidanData>& list = gameState.lostBushidanList;
    if (marchState == kLostBandNotice) {
        if (!noticeClosed(click)) return;
        // Steps past the band whose notice was just closed; without this the loop would open the
        // same notice again.
        ++showCount;
    }
    for (; showCount < static_cast<int>(list.size()); ++showCount) {
        const BushidanData& b = list[static_cast<std::size_t>(showCount)];
        // Bands whose supporting house has no such province left are passed over without a notice.
        if (pGame->getTouryouVassalDominantCountryNum(b.supportTouryou) <= 0) continue;
        openNotice(format1("%s国の"_sj, countryName(b.homeCountry)).c_str(),
                   format1("%sが領地を失い"_sj, fieldFullName(b)).c_str(), "無領武士となりました。"_sj);
        marchState = kLostBandNotice;
        return;
    }
    marchState = kLostBandsEnd;
}

// ---- boxes

int GStrategyMarch::answerQuestion(bool click) { return mapcommand::answerQuestion(msgBoxOpen, click); }

bool GStrategyMarch::noticeClosed(bool click) { return mapcommand::noticeClosed(msgBoxOpen, click); }

// The box's open state is kept in this scene's msgBoxOpen and lent to the shared helpers, so one
// box is followed at a time and a notice or question must be answered before the next.
void GStrategyMarch::openQuestion(const char* a, const char* b, const char* c)
{
    mapcommand::openQuestion(msgBoxOpen, a, b, c);
}

void GStrategyMarch::openNotice(const char* a, const char* b, const char* c)
{
    mapcommand::openNotice(msgBoxOpen, a, b, c);
}

// ---- drawing

void GStrategyMarch::drawCountryMark(int countryNo, int x, int y)
{
    if (countryNo <= 0) return;
    GSprite* mark = nullptr;
    // The order sets which mark wins: the origin keeps its own mark even when hovered or chosen as
    // destination, and the general mark for possible destinations comes last.
    if (countryNo == originCountryNo)
        mark = pGame->getZoomCountryImageC03(countryNo);
    else if (countryNo == hoverCountryNo)
        mark = pGame->getZoomCountryImageC01(countryNo);
    else if (countryNo == destCountryNo)
        mark = pGame->getZoomCountryImageC04(countryNo);
    else if (marchState == kPickDest && inList(destList, countryNo))
        mark = pGame->getZoomCountryImageC05(countryNo);
    drawSquare(mark, x, y, pGame->getCountryPictData(countryNo));
}

void GStrategyMarch::drawMarchMark()
{
    if (marchState != kPickArmy) return;
    for (const CorpsData& c : pGame->characterData->corpsList()) {
        if (c.ownerTouryou != player() || c.moved) continue;
        const CountryPictData p = pGame->getCountryPictData(c.countryNo);
        int x = 0, y = 0;
        // squareOnScreen supplies x and y, so they are used just when it succeeds.
        if (squareOnScreen(p, x, y)) drawSquare(pGame->getZoomCountryImageC05(c.countryNo), x, y, p);
    }
}

void GStrategyMarch::drawPanel(const char* head, const std::vector<BushidanData>& names)
{
    const int x = (uiClientW() - kPanelW) / 2, y = kPanelY;
    drawPart(panelPicture, x, y, 0, kPanelSrcY, kPanelW, kPanelH);
    // The second, empty line is where the names begin; without it they would be appended to the
    // heading.
    std::vector<std::string> lines{head, ""};
    for (const BushidanData& b : names) {
        const std::string name = fieldFullName(b) + " ";
        // The size includes the trailing space: 72 bytes plus a name of 8 still fit, plus 9 start
        // a new line. A line that is still empty takes its name whatever the length, so no blank
        // line is left behind.
        if (!lines.back().empty() && lines.back().size() + name.size() > kPanelLineBytes) lines.emplace_back();
        lines.back() += name;
    }
    for (int i = 0; i < static_cast<int>(lines.size()) && i < kPanelLines; ++i)
        drawPanelText(x + kPanelTextX, y + kPanelTextY + kPanelLineStep * i, lines[static_cast<std::size_t>(i)].c_str(),
                      kPanelTextSize, 54, 29, 11);
}

void GStrategyMarch::drawCaptureResult()
{
    switch (marchState) {
    case kPickArmy:
    case kPickDest:
        cancelButton.draw(true);
        disbandButton.draw(true);
        return;
    case kDestAsked:
        drawCountryInfo(destCountryNo, true);
        return;
    case kCourtTalk:
        drawTalkApart();
        return;
    case kJoinPanel:
        drawPanel("以下の武士団が我が軍に合流しました。"_sj, gameState.joinBushidanList);
        return;
    case kCapturePanel: {
        // The three headings take the same numbers in the same order, attackers, then enemies
        // before and after, so one snprintf serves them. A new wording must keep that order.
        const char* format = "制圧した武士団：侵攻側兵数(%d), 敵総兵数＜制圧前(%d), 制圧後(%d)＞"_sj;
        // With no band captured, the enemy troops left decide the wording: below 1 it is a plain
        // result, otherwise a failed capture.
        if (gameState.captureGeneList.empty())
            format = pGame->getCaptureEnemyTroopsAfter() < 1
                         ? "制圧結果：侵攻側兵数(%d), 敵総兵数＜制圧前(%d), 制圧後(%d)＞"_sj
                         : "制圧に失敗：侵攻側兵数(%d), 敵総兵数＜制圧前(%d), 制圧後(%d)＞"_sj;
        char head[160];
        std::snprintf(head, sizeof head, format, pGame->getCaptureAttackTroops(), pGame->getCaptureEnemyTroopsBefore(),
                      pGame->getCaptureEnemyTroopsAfter());
        drawPanel(head, gameState.captureGeneList);
        return;
    }
    default:
        return;
    }
}
