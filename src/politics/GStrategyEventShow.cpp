// The turn events' dialogue: each entry of the queue told, asked where it
// concerns the player, applied, and its consequences shown.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/GGame.h"
#include "data/DataText.h"
#include "data/GameState.h"
#include "gfx/GGraphics.h"
#include "platform/Cp932.h"
#include "platform/Format.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"
#include "politics/GStrategyEvent.h"
#include "strategy/GTalk.h"
#include "ui/GMessageBox.h"

namespace {

constexpr int kCourtKey = 2000; // the court's speaker key in the talk data
constexpr int kEscapeTalk = 115;
constexpr int kQuestionTalk = 100; // + 3 per kind after the pursuit order; + 1 yes, + 2 no
constexpr int kHelpGroup = 0;

// The name helpers look the record up afresh on each call, so a text built after a change of the
// data shows the changed name.
std::string bandName(int bushidanNo) { return fieldFullName(pGame->getBushidanData(bushidanNo)); }
std::string houseName(int bossNo) { return fieldFullName(pGame->getTouryouBushidanData(bossNo)); }
std::string rankName(int rankNo) { return std::string(pGame->getOfficialRankData(rankNo).nameText()); }
std::string countryName(int countryNo) { return fieldString(pGame->getCountryData(countryNo).name); }

// Opens a box without buttons. The substate set along with it has to be one that waitsOnNotice
// lists; otherwise the next frame runs the following step while the box is still open.
void info(const std::string& a, const std::string& b = {}, const std::string& c = {})
{
    GMessageBox::open(a.c_str(), b.c_str(), c.c_str(), MSGBOX_NO_BUTTON);
}
// Opens a two-button box. Its answer is read with GMessageBox::calc, so it goes with the steps 3,
// 31, 34 and 35, which waitsOnNotice leaves out.
void question(const std::string& a, const std::string& b = {}, const std::string& c = {})
{
    GMessageBox::open(a.c_str(), b.c_str(), c.c_str(), MSGBOX_TWO_BUTTONS);
}

// The help of the question of each kind of court request; 0 for none.
int helpId(int type)
{
    // The help numbers equal the talk kinds of the questions, for example 100 + 3 * (5 - 2) = 109
    // for kKumano. kOfficialRank falls to the default, so its question is drawn without help.
    switch (type) {
    case GStrategyEvent::kPursuitOrder:
        return 100;
    case GStrategyEvent::kSummons:
        return 103;
    case GStrategyEvent::kKumano:
        return 109;
    case GStrategyEvent::kEscort:
        return 112;
    default:
        return 0;
    }
}

// The band's given name becomes "一門" (a house led by its clan).
void setClanName(BushidanData& band)
{
    // Cleared first, so that nothing of a longer old name is left behind the new one.
    std::fill(std::begin(band.givenName), std::end(band.givenName), '\0');
    plat::sjisCopy(band.givenName, sizeof band.givenName, "一門"_sj, sizeof band.givenName);
}

// The dialogue steps that wait on a box without buttons.
bool waitsOnNotice(int substate)
{
    // A step names what happens after its notice is answered, not the notice itself. A new step
    // that follows info() has to be added here. Steps 2, 4 and 5 wait on a conversation; 3, 31, 34
    // and 35 wait on a question.
    static constexpr int kSteps[] = {6,  7,  8,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                     20, 22, 23, 25, 27, 28, 29, 30, 32, 33, 36};
    return std::find(std::begin(kSteps), std::end(kSteps), substate) != std::end(kSteps);
}

} // namespace

// Opens the entry at queueIndex and picks the step that follows its first box. Returns 1 when an
// entry was taken up, 0 when the queue is used up. Outcomes that need no answer from the player
// are mostly applied here, while the box opens; the others wait for a later step.
int GStrategyEvent::procEventShow(int queueIndex)
{
    // An index past the end is the normal way out: state 3 ends the event phase. An empty queue
    // ends the same way on index 0.
    if (queueIndex < 0 || queueIndex >= static_cast<int>(queue.size())) {
        state = 3;
        return 0;
    }
    // A copy: the answer and the amounts filled in later change current, not the queue.
    current = queue[static_cast<std::size_t>(queueIndex)];
    const bool player = current.playerConcerned != 0;
    const bool yes = current.accepted != 0;
    const int house = current.leader;
    // The court's requests to the player start with its conversation.
    if (player && current.type >= kPursuitOrder && current.type <= kEscort) {
        // Nothing is applied yet, because the answer is still open; step 3 does that. The kinds 2
        // to 6 give the talks 100, 103, 106, 109 and 112.
        startEventTalk(kQuestionTalk + 3 * (current.type - kPursuitOrder));
        substate = 2;
        state = 2;
        index = queueIndex + 1;
        return 1;
    }
    switch (current.type) {
    case kPursuitOverdue:
        info(plat::formatText("%sは"_sj, houseName(house).c_str()), "追討を果たせませんでした。"_sj,
             "威信が低下しました"_sj);
        setEventResult();
        // Step 23 has no case of its own in procEventDialogue, so once the notice is answered the
        // default there moves on to the next entry. Steps 6, 7, 11 and 25 work the same way.
        substate = 23;
        break;
    case kSummonsOverdue:
        info(plat::formatText("%sは"_sj, houseName(house).c_str()), "上洛を果たせませんでした。"_sj,
             "威信が低下しました"_sj);
        setEventResult();
        substate = 25;
        break;
    case kPursuitOrder:
        info(plat::formatText("%sは"_sj, houseName(house).c_str()),
             plat::formatText("%sの"_sj, houseName(current.otherLeader).c_str()),
             yes ? "追討命令を受けました"_sj : "追討命令を拒否しました"_sj);
        // A yes goes on through step 8 to the notice about the target and the defections; a no
        // ends with this notice.
        substate = yes ? 8 : 11;
        setEventResult();
        break;
    case kSummons:
        info(plat::formatText("%sが"_sj, houseName(house).c_str()),
             yes ? "上洛命令を受諾しました"_sj : "上洛命令を拒否しました"_sj);
        setEventResult();
        substate = 7;
        break;
    case kOfficialRank:
        info(plat::formatText("%sは"_sj, houseName(house).c_str()),
             yes ? plat::formatText("%sになりました"_sj, rankName(current.rankNo).c_str())
                 : std::string("任官を拒否しました"_sj));
        // A computer's bands follow its new rank silently.
        if (yes) {
            // The same two calls are made for the player in steps 12 and 13, where their counts
            // are shown.
            pGame->procNeutralBushidanSupport(house, 0, 0);
            pGame->procLatentBushidanActivate(house, 0);
        }
        substate = 7;
        setEventResult();
        break;
    case kKumano:
        if (yes)
            info(plat::formatText("%sが"_sj, houseName(house).c_str()), "朧川法皇の熊野詣でに"_sj, "随行しました。"_sj);
        else
            info(plat::formatText("%sが"_sj, houseName(house).c_str()), "熊野詣でを拒否しました"_sj, "");
        substate = yes ? 15 : 7;
        setEventResult();
        break;
    case kEscort:
        info(plat::formatText("%sが"_sj, houseName(house).c_str()),
             yes ? "院の御所の警護を務めています。"_sj : "警護を拒否しました"_sj);
        substate = yes ? 17 : 7;
        setEventResult();
        break;
    case kEscape:
        // The loss of prestige is not applied here but in step 20, after the conversation and the
        // notice of the escape.
        startEventTalk(kEscapeTalk);
        substate = 2;
        break;
    case kGeneAppear:
        if (player)
            info(plat::formatText("%sが"_sj, bandName(current.geneBushidanNo).c_str()),
                 plat::formatText("%sに"_sj, houseName(house).c_str()), "仕えました"_sj);
        setEventResult();
        // Without the player no box was opened, so step 1 is used, which moves on without waiting
        // for one.
        substate = player ? 6 : 1;
        break;
    case kTouryouDeath:
        info(plat::formatText("%sが"_sj, bandName(current.deadBushidanNo).c_str()), "死亡しました"_sj);
        // Has to come after the notice above: the succession may replace the given name of the
        // dead band, and the notice should still name the person who died.
        setEventResult();
        substate = 27;
        break;
    case kRevolt:
    case kRevoltSpread: {
        const bool first = current.type == kRevolt;
        info("平氏への反乱が"_sj,
             plat::formatText(first ? "%sで"_sj : "%sに"_sj, countryName(current.countryNo).c_str()),
             first ? "起きました"_sj : "広がっています"_sj);
        setEventResult();
        substate = 6;
        break;
    }
    case kTakamaruRevolt:
        info("源鷹丸が院と組んで"_sj, "反乱を企てています"_sj);
        // Three ways: a failed revolt is settled at once and told in step 29. With the 緒方 house
        // the player is asked in step 30, and with the other house in step 33. A computer house
        // gets its result here and only the closing notice, 32 or 36. For the player the result
        // has to wait for answerTakamaru.
        if (!current.revoltSuccess) {
            setEventResult();
            substate = 29;
        } else if (house == pGame->getOgataTouryouNo()) {
            if (!player) setEventResult();
            substate = player ? 30 : 32;
        } else {
            if (!player) setEventResult();
            substate = player ? 33 : 36;
        }
        break;
    default:
        substate = 1;
        break;
    }
    state = 2;
    // Moved on already while the entry opens, so showNextEntry needs no counting of its own.
    index = queueIndex + 1;
    return 1;
}

void GStrategyEvent::showNextEntry() { procEventShow(index); }

void GStrategyEvent::startEventTalk(int kind)
{
    // Without a talk service no conversation starts; step 2, 4 or 5 then finds talk null and ends
    // the event phase.
    if (!talk) return;
    // Speakers are the own band of the house concerned and the court; the escape is told with 0
    // for both.
    const int key = kind == kEscapeTalk ? 0 : pGame->getTouryouBushidanNo(current.leader);
    const int second = kind == kEscapeTalk ? 0 : kCourtKey;
    const int no = talk->findTalkMess(key, second, kind, 0);
    talk->startTalk(no, key, second);
    talk->setLayout();
}

// Runs one step of the dialogue for the current entry. Returns 1 once state is 3, that is, when
// showNextEntry found no further entry or the talk service is missing; otherwise 0.
std::uint8_t GStrategyEvent::procEventDialogue()
{
    // A click counts on release: the button was down in the previous frame and is up now.
    const bool click = prevLButton && !lButton;
    // A notice waits until it is answered, and is closed then, so no later
    // caller finds it open.
    if (waitsOnNotice(substate) && answerBoxWithoutButtons(click) != 0) return 0;
    const int house = current.leader;
    const int target = current.otherLeader;
    switch (substate) {
    case 1:
        showNextEntry();
        break;
    case 2: {
        if (!talk) {
            state = 3;
            break;
        }
        // The conversation is still running; the question opens only after it is over and closed.
        if (!talk->calc()) break;
        talk->closeTalk();
        switch (current.type) {
        case kPursuitOrder:
            question(plat::formatText("%sへの"_sj, houseName(target).c_str()), "追討命令を受けますか？"_sj);
            break;
        case kSummons:
            question("", "上洛命令を受けますか？"_sj);
            break;
        case kOfficialRank:
            question("", plat::formatText("%sの任官を受けますか？"_sj, rankName(current.rankNo).c_str()));
            break;
        case kKumano:
            question("熊野詣でを受けますか？"_sj, "１回行動が休みになります。"_sj, "断ると威信が低下します"_sj);
            break;
        case kEscort:
            question("警護を受けますか？"_sj, "１回行動が休みになります。"_sj, "断ると威信が低下します"_sj);
            break;
        case kEscape:
            info("朧川上皇が"_sj, "幽閉先から脱出しました"_sj);
            break;
        default:
            showNextEntry();
            return 0;
        }
        // The escape has just opened a notice, which step 20 waits on; the other kinds have opened
        // a question, which step 3 reads.
        substate = current.type == kEscape ? 20 : 3;
        break;
    }
    case 3: {
        const int a = GMessageBox::calc(click);
        // Negative means not answered yet. 0 is yes and 1 is no.
        if (a < 0) break;
        current.accepted = a == 0 ? 1 : 0;
        substate = a == 0 ? 4 : 5;
        // Applied before the answer's conversation, because showPlayerOutcome afterwards shows the
        // amount that setEventResult fills in.
        setEventResult();
        // The answer picks the talk behind the question's own: for kKumano the question is 109,
        // yes gives 110 and no gives 111.
        startEventTalk(kQuestionTalk + 3 * (current.type - kPursuitOrder) + 1 + a);
        break;
    }
    case 4:
    case 5:
        if (!talk) {
            state = 3;
            break;
        }
        if (!talk->calc()) break;
        talk->closeTalk();
        showPlayerOutcome();
        break;
    case 8:
        // Where neither side is the player's house the entry ends here: the target is already
        // marked as enemy of the court by setEventResult, but step 10 with its defections is not
        // reached.
        if (!current.playerConcerned && target != gameState.playerBossNo) {
            showNextEntry();
            break;
        }
        info(plat::formatText("%sは"_sj, houseName(target).c_str()), "朝敵になりました"_sj);
        substate = 10;
        break;
    case 10:
        current.movedCount = pGame->procBushidanDefect(target, 0);
        // With the order in the player's hands a count of 0 is passed over. When the player's
        // house is the target, the notice appears even with 0.
        if (current.playerConcerned && current.movedCount < 1) {
            showNextEntry();
            break;
        }
        info(plat::formatText("%sに対し"_sj, houseName(target).c_str()),
             plat::formatText("%dの武士団が離反しました"_sj, current.movedCount));
        substate = 11;
        break;
    case 12:
        // Reached after the player has accepted a rank. Neutral bands that join are told first,
        // then the latent ones in step 13, each with a notice only if the count is above 0.
        current.movedCount = pGame->procNeutralBushidanSupport(house, 0, 0);
        if (current.movedCount > 0) {
            info(plat::formatText("%sに対し"_sj, houseName(house).c_str()),
                 plat::formatText("新たに%dの武士団が"_sj, current.movedCount), "支持に回りました"_sj);
            substate = 13;
            break;
        }
        // No notice was opened, so there is nothing to wait for and the latent bands follow in the
        // same frame.
        [[fallthrough]];
    case 13:
        current.movedCount = pGame->procLatentBushidanActivate(house, 0);
        if (current.movedCount < 1) {
            showNextEntry();
            break;
        }
        info(plat::formatText("潜伏状態だった%s支持の"_sj, houseName(house).c_str()),
             plat::formatText("%d武士団が"_sj, current.movedCount), "活動を開始しました"_sj);
        substate = 14;
        break;
    case 15:
    case 17:
        info(plat::formatText("%sの"_sj, houseName(house).c_str()), "行動が１回休みになります"_sj);
        // 15 becomes 16 and 17 becomes 18; neither has a case, so the next entry follows.
        substate = substate + 1;
        break;
    case 20:
        // Has to run before the text is built, since it sets amount to -10, which the notice shows
        // as a fall of 10.
        setEventResult();
        info(plat::formatText("%sの"_sj, houseName(house).c_str()),
             plat::formatText("威信が%d下がりました"_sj, -current.amount));
        substate = 22;
        break;
    case 27: {
        // Read after the succession: a house without heir shows its "一門".
        const int heir = current.successorBushidanNo > 0 ? current.successorBushidanNo : current.deadBushidanNo;
        info(plat::formatText("%sが"_sj, bandName(heir).c_str()), "跡を継ぎました"_sj);
        substate = 28;
        break;
    }
    case 29:
        info("鷹丸の反乱は"_sj, "失敗に終わりました"_sj);
        substate = 7;
        break;
    case 30:
        question("源鷹丸が頼ってきました。"_sj, "鷹丸を推戴し、新たな棟梁として"_sj, "迎え入れますか？"_sj);
        substate = 31;
        break;
    case 31:
    case 34:
    case 35: {
        const int a = GMessageBox::calc(click);
        if (a >= 0) answerTakamaru(a);
        break;
    }
    case 32:
        info("鷹丸は緒方氏の"_sj, "後継者となりました"_sj);
        substate = 7;
        break;
    case 33:
        question("源鷹丸が頼ってきました。"_sj, "迎え入れますか？"_sj);
        substate = 34;
        break;
    case 36:
        info("鷹丸は藤原氏の"_sj, "配下となりました"_sj);
        substate = 7;
        break;
    default:
        // Steps without a case, such as 6, 7, 11, 14, 22 and 28, come here once their notice is
        // answered: the entry has nothing more to tell.
        showNextEntry();
        break;
    }
    return state == 3 ? 1 : 0;
}

// Tells the player what his answer brought. The result is already applied in step 3, so this only
// reads current and chooses the next step; yes and no are told apart by accepted, not by the
// substate.
void GStrategyEvent::showPlayerOutcome()
{
    const int house = current.leader;
    const bool yes = current.accepted != 0;
    const std::string name = houseName(house);
    switch (current.type) {
    case kPursuitOrder:
        if (yes) {
            info(plat::formatText("%sは%sの"_sj, name.c_str(), houseName(current.otherLeader).c_str()),
                 "追討命令を受けました。"_sj, "半年以内に合戦を行ってください"_sj);
            // Joins the path of the computer houses: the target becomes enemy of the court, then
            // its bands may leave.
            substate = 8;
        } else {
            info(plat::formatText("%sは"_sj, name.c_str()), "威信が低下しました"_sj);
            substate = 11;
        }
        return;
    case kSummons:
        if (yes)
            info(plat::formatText("%sは"_sj, name.c_str()), "上洛命令を受けました。"_sj,
                 "１年以内に上洛してください"_sj);
        else
            info(plat::formatText("%sは"_sj, name.c_str()), "威信が低下しました"_sj);
        substate = 6;
        return;
    case kOfficialRank:
        if (yes) {
            info(plat::formatText("%sは"_sj, name.c_str()),
                 plat::formatText("%sになりました"_sj, rankName(current.rankNo).c_str()),
                 plat::formatText("威信が%d上がりました"_sj, current.amount));
            substate = 12;
        } else {
            // A refusal has set amount to -5, so the sign is turned to show a fall of 5.
            info("", plat::formatText("威信が%d下がりました"_sj, -current.amount));
            substate = 6;
        }
        return;
    case kKumano:
    case kEscort:
        // Accepted: the house rests; nothing more to say.
        if (yes) {
            showNextEntry();
            return;
        }
        info(plat::formatText("%sの威信が"_sj, name.c_str()), plat::formatText("%d下がりました"_sj, -current.amount));
        substate = 6;
        return;
    default:
        showNextEntry();
        return;
    }
}

// Answer 0 is yes. The fields of current are set before setEventResult, which reads them to decide
// whom 鷹丸 follows. Step 31 settles everything with one question; step 34 needs a second one after
// a yes.
void GStrategyEvent::answerTakamaru(int answer)
{
    const bool yes = answer == 0;
    if (substate == 34 && yes) {
        // Nothing is applied yet: whether he becomes head or only a follower depends on the second
        // question.
        question("鷹丸を推戴し、"_sj, "新たな棟梁としますか。"_sj);
        substate = 35;
        return;
    }
    if (substate == 35) {
        // Step 35 is reached only through a yes in step 34, so he is taken in whatever the answer;
        // it decides only whether he becomes head.
        current.accepted = 1;
        current.becomesHead = yes ? 1 : 0;
        setEventResult();
        info("鷹丸は藤原氏の"_sj, yes ? "後継者となりました"_sj : "配下となりました"_sj);
    } else if (yes) { // 31
        current.accepted = 1;
        setEventResult();
        info("鷹丸は緒方氏の"_sj, "後継者となりました"_sj);
    } else {
        // A refusal in step 31 or 34 turns the revolt into a failed one, so setRevoltOfTakamaru
        // leaves him without a house.
        current.revoltSuccess = 0;
        current.accepted = 0;
        setEventResult();
        info("鷹丸の反乱は"_sj, "失敗に終わりました"_sj);
    }
    substate = 7;
}

// Expects an open scene and sprite block, closes both for the talk and opens them again, so the
// caller can go on drawing. The early return comes before anything is closed, which keeps the
// blocks paired.
void GStrategyEvent::drawTalkApart()
{
    if (!pGraphics || !talk) return;
    pGraphics->endSprite();
    pGraphics->endScene();
    talk->draw();
    pGraphics->beginScene();
    pGraphics->setRenderStates();
    pGraphics->beginSprite();
}

void GStrategyEvent::drawDialogue()
{
    if (substate == 2 || substate == 4 || substate == 5) {
        drawTalkApart();
        return;
    }
    if (substate == 3) {
        GMessageBox::draw();
        if (const int id = helpId(current.type)) drawCommandHelp(kHelpGroup, id, 0);
        return;
    }
    // Covers notices and questions alike; steps 0 and 1 have no box and draw nothing.
    if (substate >= 6 && substate <= 36) GMessageBox::draw();
}

// Applies the outcome of current to the game data. The prestige changes add up, so it must run
// once per entry. For ranks, escapes and refused services it also fills in amount for the notices.
void GStrategyEvent::setEventResult()
{
    const int house = current.leader;
    const bool yes = current.accepted != 0;
    switch (current.type) {
    case kPursuitOverdue:
        pGame->addTouryouBasePrestige(house, -5);
        pGame->addTouryouTempPrestige(house, -10);
        pGame->clearTouryouPursuitOrder(house);
        return;
    case kSummonsOverdue:
        pGame->addTouryouBasePrestige(house, -5);
        pGame->addTouryouTempPrestige(house, -15);
        pGame->clearTouryouSummons(house);
        // Takes back the recognition that accepting the summons had given.
        pGame->setTouryouRecognition(house, false);
        return;
    case kPursuitOrder:
        if (yes) {
            pGame->setTouryouCourtEnemy(current.otherLeader, true);
            pGame->setTouryouPursuitOrder(house, current.otherLeader);
        } else {
            pGame->addTouryouTempPrestige(house, -10);
        }
        return;
    case kSummons:
        if (yes) {
            pGame->setTouryouRecognition(house, true);
            pGame->setTouryouSummons(house);
        } else {
            pGame->addTouryouBasePrestige(house, -5);
            pGame->addTouryouTempPrestige(house, -10);
        }
        return;
    case kOfficialRank:
        if (yes) {
            TouryouData t = pGame->getTouryouData(house);
            // An unknown house leaves early, with neither rank nor prestige changed.
            if (t.touryouNo <= 0) return;
            t.officialRank = current.rankNo;
            pGame->setTouryouData(house, t);
            current.amount = pGame->getOfficialRankData(current.rankNo).prestigeGain;
            pGame->addTouryouBasePrestige(house, current.amount);
        } else {
            pGame->addTouryouTempPrestige(house, -5);
            current.amount = -5;
        }
        return;
    case kKumano:
    case kEscort:
        if (yes) {
            pGame->setTouryouRestFlag(house);
        } else {
            pGame->addTouryouTempPrestige(house, -5);
            current.amount = -5;
        }
        return;
    case kEscape:
        pGame->addTouryouBasePrestige(house, -10);
        current.amount = -10;
        gameState.emperorImprisoned = 0;
        gameState.emperorJailer = 0;
        return;
    case kGeneAppear: {
        BushidanData b = pGame->getBushidanData(current.geneBushidanNo);
        if (b.bushidanNo <= 0) return;
        b.status = 1;
        // The house he was written for may have fallen while he waited: he
        // then comes on stage neutral, as its bands on stage did at its fall.
        if (b.supportTouryou > 0 && !pGame->chkTouryouAlive(b.supportTouryou)) b.supportTouryou = 0;
        pGame->setBushidanData(b.bushidanNo, b);
        return;
    }
    case kTouryouDeath:
        setSuccession();
        return;
    case kRevolt:
    case kRevoltSpread:
        setRevolt();
        return;
    case kTakamaruRevolt:
        setRevoltOfTakamaru();
        return;
    default:
        return;
    }
}

// Hands the house of a dead head to his heir, or keeps the dead man's band as that of the clan.
// Step 27 relies on successorBushidanNo as it is left here.
void GStrategyEvent::setSuccession()
{
    BushidanData old = pGame->getBushidanData(current.deadBushidanNo);
    if (old.bushidanNo <= 0) return;
    // An heir that is missing, is the dead band itself or is already on the
    // stage is no heir: the house is led by its clan.
    BushidanData named = old;
    // The heir named in the queue entry is tried on a copy, so that old is not written back with a
    // changed successor.
    named.successorBushidanNo = static_cast<std::int16_t>(current.successorBushidanNo);
    BushidanData heir = pGame->usableSuccessor(named);
    if (heir.bushidanNo <= 0) {
        current.successorBushidanNo = 0;
        setClanName(old);
        // Without an heir each of these values falls by one but not below 1: 5 becomes 4, and 1
        // stays 1.
        for (std::int16_t* v : {&old.bandPrestige, &old.grade, &old.martialPrestige, &old.leadership, &old.strategy})
            if (*v > 1) --*v;
        // The band stays on stage under its old number, so the house and the country slots need no
        // change.
        old.status = 1;
        pGame->setBushidanData(old.bushidanNo, old);
    } else {
        old.status = 2;
        pGame->setBushidanData(old.bushidanNo, old);
        TouryouData t = pGame->getTouryouData(current.leader);
        if (t.touryouNo > 0) {
            // The house has to point to the heir, since its name and speaker are looked up through
            // its own band.
            t.ownBushidanNo = heir.bushidanNo;
            pGame->setTouryouData(t.touryouNo, t);
        }
        heir.status = 1;
        // Allegiance and share pass from the dead band, but the goodwill starts from the heir's
        // own initial values.
        heir.supportTouryou = old.supportTouryou;
        heir.share = old.share;
        std::copy(std::begin(heir.initGoodwill), std::end(heir.initGoodwill), std::begin(heir.goodwill));
        heir.value190 = heir.fileValue106;
        pGame->setBushidanData(heir.bushidanNo, heir);
        // The heir takes over the old band's slot in the countries. Records are handled as copies
        // and written back; at most one slot per country is replaced.
        for (int i = 0; i < pGame->getCountryNum(); ++i) {
            CountryData c = pGame->getCountryDataByIndex(i);
            for (CountryBushidanSlotData& s : c.bushidanSlot) {
                if (s.bushidanNo != old.bushidanNo) continue;
                s.bushidanNo = heir.bushidanNo;
                pGame->setCountryDataByIndex(i, c);
                break;
            }
        }
    }
    // Done for both outcomes, after the data is written, so the images are loaded for the new
    // state.
    if (current.leader == gameState.playerBossNo) pGame->loadPlayerTouryouImages();
}

// Lets the 平氏 bands of one country roll for leaving. It serves both the first revolt and its
// spread, which differ only in their notices.
void GStrategyEvent::setRevolt()
{
    const int heike = pGame->getHeikeTouryouNo();
    // The number is used as goodwill[heike - 1] below, so it has to lie in 1 to kTouryouMax.
    if (heike < 1 || heike > kTouryouMax) return;
    const CountryData c = pGame->getCountryData(current.countryNo);
    if (c.countryNo <= 0) return;
    for (const CountryBushidanSlotData& s : c.bushidanSlot) {
        if (s.bushidanNo <= 0) continue;
        BushidanData b = pGame->getBushidanData(s.bushidanNo);
        // Only bands on stage, not latent and on the side of the 平氏 can leave it.
        if (b.bushidanNo <= 0 || b.status != 1 || b.latent || b.supportTouryou != heike) continue;
        const int goodwill = goodwillToward(b, heike);
        if (goodwill >= 90) continue;
        // The roll is 1 to 100 and has to exceed the goodwill. At 60 the band leaves on 61 to 100,
        // a chance of 40 in 100, and its goodwill falls to 50. At 5 the floor keeps it at 1. From
        // 90 on there is no roll.
        if (plat::randNext() % 100 + 1 > goodwill) {
            b.goodwill[heike - 1] = static_cast<std::int16_t>(std::max(1, goodwill - 10));
            b.supportTouryou = 0;
        }
        pGame->setBushidanData(b.bushidanNo, b);
    }
    // Checked after the loop, when the departures are written: a house that no longer dominates a
    // country may fall.
    if (pGame->getTouryouDominantCountryNum(heike) <= 0) pGame->chkTouryouFall(heike);
}

void GStrategyEvent::setRevoltOfTakamaru()
{
    BushidanData hero = pGame->getBushidanData(pGame->getTakamaruBushidanNo());
    if (hero.bushidanNo <= 0) return;
    // Changes his allegiance and writes the record back; 0 leaves him neutral.
    const auto support = [&hero](int bossNo) {
        hero.supportTouryou = static_cast<std::int16_t>(bossNo);
        pGame->setBushidanData(hero.bushidanNo, hero);
    };
    const bool yes = current.accepted != 0;
    if (!current.revoltSuccess) {
        support(0);
    } else if (current.leader == pGame->getOgataTouryouNo()) {
        if (yes)
            setSuccessionOfTakamaru(current.leader);
        else
            support(0);
    } else {
        // Any leader other than the 緒方 house is handled as the 藤原. Here a yes alone makes him a
        // follower; he becomes head only with becomesHead set as well.
        const int fujiwara = pGame->getFujiwaraTouryouNo();
        if (yes && current.becomesHead)
            setSuccessionOfTakamaru(fujiwara);
        else
            support(yes ? fujiwara : 0);
    }
}

// Makes 鷹丸 head of the house bossNo: the old head steps down, the house takes on his feelings
// toward others, and the feelings others had toward him are carried over to the house.
void GStrategyEvent::setSuccessionOfTakamaru(int bossNo)
{
    if (bossNo < 1 || bossNo > kTouryouMax) return;
    TouryouData house = pGame->getTouryouData(bossNo);
    BushidanData hero = pGame->getBushidanData(pGame->getTakamaruBushidanNo());
    if (house.touryouNo <= 0 || hero.bushidanNo <= 0) return;

    BushidanData old = pGame->getBushidanData(house.ownBushidanNo);
    // If he already leads the house, he must not be retired as his own predecessor.
    if (old.bushidanNo > 0 && old.bushidanNo != hero.bushidanNo) {
        old.status = 3;
        pGame->setBushidanData(old.bushidanNo, old);
    }
    hero.supportTouryou = static_cast<std::int16_t>(bossNo);
    pGame->setBushidanData(hero.bushidanNo, hero);

    // Read again after the band records were written, so the write-back below does not rest on the
    // earlier copy.
    house = pGame->getTouryouData(bossNo);
    house.ownBushidanNo = hero.bushidanNo;
    // House numbers start at 1 and the relation array at 0, hence k - 1.
    for (int k = 1; k <= kTouryouMax; ++k)
        house.relation[k - 1].friendly = static_cast<std::int16_t>(goodwillToward(hero, k));
    pGame->setTouryouData(bossNo, house);

    // The feelings toward 鷹丸 become the feelings toward his new house.
    const int takamaru = pGame->getTakamaruTouryouNo();
    for (int i = 1; i < pGame->getBushidanNum(); ++i) {
        BushidanData b = pGame->getBushidanDataByIndex(i);
        if (b.bushidanNo <= 0) continue;
        // Overwrites what the band felt toward the house before. With bossNo 3 the value toward
        // the house of 鷹丸 lands in goodwill[2].
        b.goodwill[bossNo - 1] = static_cast<std::int16_t>(goodwillToward(b, takamaru));
        pGame->setBushidanDataByIndex(i, b);
    }
    for (int i = 1; i < pGame->getTouryouNum(); ++i) {
        TouryouData t = pGame->getTouryouDataByIndex(i);
        if (t.touryouNo <= 0) continue;
        // A house without a relation to that of 鷹丸 gets 0 toward the new one.
        const TouryouRelation* toward = relationToward(t, takamaru);
        t.relation[bossNo - 1].friendly = toward ? toward->friendly : 0;
        pGame->setTouryouDataByIndex(i, t);
    }
    pGame->loadPlayerTouryouImages();
}
