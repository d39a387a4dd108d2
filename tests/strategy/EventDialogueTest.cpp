// The turn events' dialogue in a started game: entries put in the queue are
// shown, asked and applied frame by frame with scripted input, and every box,
// conversation and change they make is checked.
#include "strategy/TurnFixture.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "data/DataText.h"
#include "gfx/GGraphics.h"
#include "gfx/GSprite.h"
#include "harness/Golden.h"
#include "platform/SjLiteral.h"
#include "strategy/GTalk.h"

using namespace turntest;

namespace {

using Ev = GStrategyEvent;

// One message box as the player sees it. The defaulted comparison takes in the kind and all three
// lines, so an expected box must leave unused lines empty as well. The kind stays -1 in note()
// while no box is open.
struct Box {
    int kind = -1;
    std::string l1, l2, l3;
    bool operator==(const Box&) const = default;
};
// Lets the test library print the boxes when a comparison fails. It has to stay in the namespace
// of Box to be found by argument-dependent lookup; the same goes for the one of TalkSeen.
std::ostream& operator<<(std::ostream& os, const Box& b)
{
    return os << "{" << b.kind << ", \"" << b.l1 << "\", \"" << b.l2 << "\", \"" << b.l3 << "\"}";
}
Box info(std::string a, std::string b = {}, std::string c = {}) { return {MSGBOX_NO_BUTTON, a, b, c}; }
Box ask(std::string a, std::string b = {}, std::string c = {}) { return {MSGBOX_TWO_BUTTONS, a, b, c}; }

// One conversation as note() records it: the kind comes from the message being shown, the two keys
// from the talk object itself.
struct TalkSeen {
    int kind = 0, key1 = 0, key2 = 0;
    bool operator==(const TalkSeen&) const = default;
};
std::ostream& operator<<(std::ostream& os, const TalkSeen& t)
{
    return os << "{" << t.kind << ", " << t.key1 << ", " << t.key2 << "}";
}

// Fills one name into a line's format. The result is cut at 127 bytes, so an expected line must
// stay shorter than that; the format must hold exactly one %s.
std::string f1(const char* format, const std::string& a)
{
    char b[128];
    std::snprintf(b, sizeof b, format, a.c_str());
    return b;
}
std::string fd(const char* format, int v)
{
    char b[128];
    std::snprintf(b, sizeof b, format, v);
    return b;
}

// Builds a queue entry from an all-zero record. Fields without a parameter here, such as rankNo,
// countryNo or the band numbers of a death, stay 0 until the caller sets them.
EventQueueData entry(int type, int leader, int other = 0, int accepted = 0, int player = 0)
{
    auto e = zeroed<EventQueueData>();
    e.type = type;
    e.leader = leader;
    e.otherLeader = other;
    e.accepted = static_cast<std::uint8_t>(accepted);
    e.playerConcerned = static_cast<std::uint8_t>(player);
    return e;
}

// Mixes in whole pixels one after the other, so the same pixels in another order give another
// hash. The results are compared with each other within a run and not with stored values, and the
// multiplication is meant to wrap.
std::uint64_t hashPixels(const std::uint32_t* px, std::size_t n)
{
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < n; ++i) h = (h ^ px[i]) * 1099511628211ull;
    return h;
}

} // namespace

// Drives the event dialogue through the real frame loop. play() fills the queue and sends input;
// each frame then runs calcFrame() and drawFrame(), which step the dialogue and log what appears
// through note(). The tests compare the logs boxes and talks with what they expect. begin() has to
// run first, since it puts these two functions into the scene table.
class EventDialogue : public TurnGame {
protected:
    // A quiet world: the turn events pinned follow the turn's own draws.
    EventDialogue() { quietWorld = true; }
    // The scenario as `player`, his first turn reached; then scene 5's frame
    // runs only the dialogue (its input snapshot, the step, its draw over the
    // map plate), so nothing else answers the boxes.
    void begin(int player = kPlayer)
    {
        // The order matters: the scenario must be loaded and the turn start played out before the
        // bands are changed and the scene is replaced, because the frames up to the player's turn
        // still need the normal scene.
        start(0, player);
        ASSERT_TRUE(runUntil([this] { return playersTurn(); }, 400));
        // A box or conversation left from the turn start would otherwise be logged as the first
        // one of the test.
        GMessageBox::close();
        game().talk->closeTalk();
        quietBands();
        // Both functions hold a pointer to this fixture, so the table entry is good only as long
        // as the fixture lives.
        game().sceneTable[SCENE_STRATEGY] = {[] {}, [this] { calcFrame(); }, [this] { drawFrame(); }};
    }

    Ev& ev() { return *main().strategyEvent; }
    int own(int house) { return game().getTouryouBushidanNo(house); }
    std::string name(int house) { return fieldFullName(game().getTouryouBushidanData(house)); }
    std::string band(int no) { return fieldFullName(game().getBushidanData(no)); }

    // No band can change side: neutral bands lie low, every other band is
    // devoted to its house. The shifts then move nobody and draw nothing.
    void quietBands()
    {
        // Bands are numbered by index from 1 here; index 0 is left out.
        for (int i = 1; i < game().getBushidanNum(); ++i) {
            BushidanData b = game().getBushidanDataByIndex(i);
            if (b.supportTouryou == 0) {
                b.latent = 1;
            } else {
                b.latent = 0;
                // House numbers count from 1 and the goodwill array from 0: a band of house 3 gets
                // goodwill[2] = 100. The range test keeps a number outside 1 to 20 from writing
                // beyond the array.
                if (b.supportTouryou >= 1 && b.supportTouryou <= 20) b.goodwill[b.supportTouryou - 1] = 100;
            }
            // b is a copy, so nothing changes in the game until it is written back.
            game().setBushidanDataByIndex(i, b);
        }
    }

    // Shows the queue and answers: questions from `answers` in order (0 yes
    // by Enter, 1 no by Escape), notices by Enter (or a click), the
    // conversations by clicks. True when the phase's dialogue ended.
    bool play(std::vector<EventQueueData> q, std::vector<int> answers = {}, bool clickNotices = false)
    {
        // Each call starts with empty logs, so a test checks the boxes and talks of its latest
        // play() alone. The game state is not reset and carries over from one call to the next.
        boxes.clear();
        talks.clear();
        ev().queue = std::move(q);
        // The state machine is put back to its first step by hand, as the previous call left it at
        // the end of its own dialogue.
        ev().substate = 0;
        ev().procEventShow(0);
        // A box opened by procEventShow() itself is logged here, before the first frame could
        // replace it.
        note();
        std::size_t next = 0;
        // State 2 is the running dialogue and 3 its end. The limit of 3000 passes turns a dialogue
        // that hangs into a failed test: the state is then still 2 and the function returns false.
        for (int f = 0; f < 3000 && ev().state == 2; ++f) {
            if (GMessageBox::isOpen() && GMessageBox::kind == MSGBOX_TWO_BUTTONS) {
                h->mouse(10, 10);
                // A question beyond the end of the list is answered no and does not advance next.
                // The check after the loop therefore reports questions that were expected and not
                // asked; an extra one shows up in boxes.
                const int a = next < answers.size() ? answers[next++] : 1;
                h->key(a == 0 ? plat::VK_RETURN : plat::VK_ESCAPE);
                h->frames();
            } else if (GMessageBox::isOpen()) {
                if (clickNotices)
                    h->click(10, 10);
                else {
                    // The mouse is released away from the buttons, so that the key alone answers
                    // the notice.
                    h->mouse(10, 10);
                    h->key(plat::VK_RETURN);
                    h->frames();
                }
            } else {
                // The button goes down on even passes and up on odd ones, because a button held
                // down would count as one click and the conversation would not move on.
                h->mouse(10, 10, f % 2 == 0);
                h->frames();
            }
        }
        // The last pass may have left the button down. Releasing it keeps that press out of the
        // next play().
        h->mouse(10, 10);
        EXPECT_EQ(next, answers.size()) << "questions asked";
        return ev().state == 3;
    }

    // The input snapshot comes first because the step reads it. The step is left out once the
    // state is no longer 2, so frames after the end change nothing, and note() runs after the step
    // to see its result in the same frame.
    void calcFrame()
    {
        GSceneBase::getInput();
        if (ev().state == 2) ev().procEventDialogue();
        note();
    }

    // Draws the plate first and the dialogue over it. The plate gives each frame the same
    // background, so that two hashes of the help bar's area differ through the dialogue's drawing
    // and not through the map.
    void drawFrame()
    {
        GGraphics& gr = *game().graphics;
        gr.beginScene();
        gr.setRenderStates();
        gr.beginSprite();
        if (GSprite* plate = game().getPicture("MAP\\ZOOM\\BgMapPlate00.kds"))
            plate->draw(0, 0, 0, 0, game().clientW, game().clientH);
        ev().drawDialogue();
        gr.endSprite();
        gr.endScene();
        gr.present();
        // The help bar's text lines.
        const plat::BackBuffer& bb = gr.backBuffer();
        // The area is 592 pixels wide and 57 high, three lines of 19 pixels, which makes 33744
        // pixels. It is read after the frame is finished.
        std::vector<std::uint32_t> area;
        for (int y = 68; y < 68 + 19 * 3; ++y)
            for (int x = 188; x < 780; ++x) area.push_back(bb.pixels()[y * bb.width() + x]);
        const std::uint64_t hash = hashPixels(area.data(), area.size());
        // Substate 3 is the open question, where the help bar is expected; from substate 6 on the
        // area is taken as the picture without it. Later frames overwrite earlier ones. The array
        // has 13 entries and is not range checked, so event types must stay below 13.
        if (ev().substate == 3)
            helpArea[ev().current.type] = hash;
        else if (ev().substate >= 6)
            plainArea = hash;
    }

    // A box newly opened, a conversation newly started.
    void note()
    {
        // Called after every step. It compares the current box and message with those of the
        // previous call and logs the differences, so a box that stays open for many frames is
        // logged once.
        const bool open = GMessageBox::isOpen();
        Box b;
        if (open) b = {GMessageBox::kind, GMessageBox::lines[0], GMessageBox::lines[1], GMessageBox::lines[2]};
        // One box can follow another without a closed frame between them. A change of substate or
        // of the text therefore counts as a new box too; the substate tells apart two boxes with
        // equal text.
        if (open && (!wasOpen || ev().substate != lastSubstate || !(b == lastBox))) boxes.push_back(b);
        wasOpen = open;
        lastBox = b;
        lastSubstate = ev().substate;
        const GTalk& t = *game().talk;
        // Index 0 means that no conversation is running.
        if (t.currentIndex > 0 && t.currentIndex != lastTalk) {
            const int kind = t.talkMessList[static_cast<std::size_t>(t.currentIndex)].kind;
            // Messages of one kind belong to one conversation. Indices 4, 5 and 6 with the kinds
            // 100, 100 and 101 give two entries, 100 and 101. A return to index 0 in between
            // starts a new entry even for the same kind. The test for an empty log comes first
            // because play() clears talks, and back() needs an element.
            if (talks.empty() || lastTalk == 0 || talks.back().kind != kind)
                talks.push_back({kind, t.firstKey, t.secondKey});
        }
        lastTalk = t.currentIndex;
    }

    // Gives 0 when the face has no sprite or no texture. The test of the succession compares the
    // hash before and after to see that the picture was exchanged.
    std::uint64_t faceHash()
    {
        GSprite* s = game().characterData->getPlayerFaceSprite();
        if (!s || !s->texture) return 0;
        return hashPixels(s->texture->pixels(), std::size_t(s->texture->width()) * s->texture->height());
    }

    std::vector<Box> boxes;
    std::vector<TalkSeen> talks;
    std::array<std::uint64_t, 13> helpArea = {};
    std::uint64_t plainArea = 0;
    bool wasOpen = false;
    Box lastBox;
    // The starting values differ from any running dialogue: substate -1, and talk index 0 for no
    // conversation.
    int lastSubstate = -1, lastTalk = 0;
};

// The player's answers to the court's five requests: the question, its
// conversations before and after, the outcome's boxes and what it changed.
TEST_F(EventDialogue, PlayersAnswersToTheCourt)
{
    KADREL_REQUIRE_GAME_DATA();
    begin();
    const int p = kPlayer, target = 1, rank = 1;
    const std::string me = name(p), them = name(target);
    const std::string rankName(game().getOfficialRankData(rank).nameText());
    const int gain = game().getOfficialRankData(rank).prestigeGain;
    const int court = 2000;
    struct Case {
        int type, answer;
        std::vector<Box> boxes;
        std::vector<int> talkKinds;
    };
    // Each request appears twice, accepted and refused. The two talk kinds are the court's request
    // and its reply to the answer, so both rows of a request share the first kind and differ in
    // the second.
    const std::vector<Case> cases = {
        {Ev::kPursuitOrder,
         0,
         {ask(f1("%sへの"_sj, them), "追討命令を受けますか？"_sj),
          info(me + f1("は%sの"_sj, them), "追討命令を受けました。"_sj, "半年以内に合戦を行ってください"_sj),
          info(f1("%sは"_sj, them), "朝敵になりました"_sj)},
         {100, 101}},
        {Ev::kPursuitOrder,
         1,
         {ask(f1("%sへの"_sj, them), "追討命令を受けますか？"_sj), info(f1("%sは"_sj, me), "威信が低下しました"_sj)},
         {100, 102}},
        {Ev::kSummons,
         0,
         {ask("", "上洛命令を受けますか？"_sj),
          info(f1("%sは"_sj, me), "上洛命令を受けました。"_sj, "１年以内に上洛してください"_sj)},
         {103, 104}},
        {Ev::kSummons,
         1,
         {ask("", "上洛命令を受けますか？"_sj), info(f1("%sは"_sj, me), "威信が低下しました"_sj)},
         {103, 105}},
        {Ev::kOfficialRank,
         0,
         {ask("", f1("%sの任官を受けますか？"_sj, rankName)),
          info(f1("%sは"_sj, me), f1("%sになりました"_sj, rankName), fd("威信が%d上がりました"_sj, gain))},
         {106, 107}},
        {Ev::kOfficialRank,
         1,
         {ask("", f1("%sの任官を受けますか？"_sj, rankName)), info("", "威信が5下がりました"_sj)},
         {106, 108}},
        {Ev::kKumano,
         0,
         {ask("熊野詣でを受けますか？"_sj, "１回行動が休みになります。"_sj, "断ると威信が低下します"_sj)},
         {109, 110}},
        {Ev::kKumano,
         1,
         {ask("熊野詣でを受けますか？"_sj, "１回行動が休みになります。"_sj, "断ると威信が低下します"_sj),
          info(f1("%sの威信が"_sj, me), "5下がりました"_sj)},
         {109, 111}},
        {Ev::kEscort,
         0,
         {ask("警護を受けますか？"_sj, "１回行動が休みになります。"_sj, "断ると威信が低下します"_sj)},
         {112, 113}},
        {Ev::kEscort,
         1,
         {ask("警護を受けますか？"_sj, "１回行動が休みになります。"_sj, "断ると威信が低下します"_sj),
          info(f1("%sの威信が"_sj, me), "5下がりました"_sj)},
         {112, 114}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " answer " << c.answer);
        // The cases run in one game, so the house is put back before each one. Every expected
        // number below counts from base prestige 50 and temporary prestige 20.
        setHouse(p, [](TouryouData& t) {
            t.basePrestige = 50;
            t.tempPrestige = 20;
            t.restFlag = 0;
            t.recognised = 0;
            t.officialRank = 0;
            t.pursuitTarget = t.pursuitTurns = t.summonsTurns = 0;
        });
        // An accepted pursuit outlaws the target, and the mark would still stand in the next case.
        setHouse(target, [](TouryouData& t) { t.courtEnemy = 0; });
        // The pursuit and the summons name a second house; for the other requests it stays 0. The
        // last argument marks the player as concerned, which makes the event a question instead of
        // a report.
        EventQueueData e = entry(c.type, p,
                                 c.type == Ev::kSummons        ? target
                                 : c.type == Ev::kPursuitOrder ? target
                                                               : 0,
                                 0, 1);
        e.rankNo = c.type == Ev::kOfficialRank ? rank : 0;
        ASSERT_TRUE(play({e}, {c.answer}));
        EXPECT_EQ(boxes, c.boxes);
        std::vector<TalkSeen> want;
        for (int k : c.talkKinds) want.push_back({k, own(p), court});
        EXPECT_EQ(talks, want);
        EXPECT_FALSE(GMessageBox::isOpen());
        // The entry went in as not accepted, so a 1 here comes from the player's answer.
        EXPECT_EQ(int(ev().current.accepted), c.answer == 0 ? 1 : 0);

        const TouryouData t = game().getTouryouData(p);
        const bool yes = c.answer == 0;
        switch (c.type) {
        case Ev::kPursuitOrder:
            EXPECT_EQ(int(game().getTouryouData(target).courtEnemy), yes ? 1 : 0);
            EXPECT_EQ(int(t.pursuitTarget), yes ? target : 0);
            // The box gives the player half a year, which is 18 turns at three turns a month. The
            // summons below gives one year, 36 turns.
            EXPECT_EQ(int(t.pursuitTurns), yes ? 18 : 0);
            EXPECT_EQ(int(t.tempPrestige), yes ? 20 : 10);
            break;
        case Ev::kSummons:
            EXPECT_EQ(int(t.recognised), yes ? 1 : 0);
            EXPECT_EQ(int(t.summonsTurns), yes ? 36 : 0);
            // Accepting adds 10 to the base and 20 to the temporary prestige, from 50 and 20 to 60
            // and 40. Refusing takes 5 and 10, which leaves 45 and 10.
            EXPECT_EQ(int(t.basePrestige), yes ? 60 : 45);
            EXPECT_EQ(int(t.tempPrestige), yes ? 40 : 10);
            break;
        case Ev::kOfficialRank:
            EXPECT_EQ(int(t.officialRank), yes ? rank : 0);
            // An accepted rank raises the base prestige, while a refusal lowers the temporary one,
            // 20 to 15. The amount keeps the sign of the change, although the box prints the loss
            // as a plain 5.
            EXPECT_EQ(int(t.basePrestige), yes ? 50 + gain : 50);
            EXPECT_EQ(int(t.tempPrestige), yes ? 20 : 15);
            EXPECT_EQ(int(ev().current.amount), yes ? gain : -5);
            break;
        // The pilgrimage and the escort cost a turn of rest when accepted and 5 temporary prestige
        // when refused.
        default:
            EXPECT_EQ(int(t.restFlag), yes ? 1 : 0);
            EXPECT_EQ(int(t.tempPrestige), yes ? 20 : 15);
            break;
        }
    }
    // The help bar stands under the questions of the pursuit, the summons,
    // the pilgrimage and the escort (the last two share their text); the
    // rank's question has none.
    EXPECT_NE(plainArea, 0u);
    // An area hash that differs from the plain one shows that something was drawn there. The check
    // before this loop matters: without a measured plain area, any hash would differ from 0.
    for (int type : {Ev::kPursuitOrder, Ev::kSummons, Ev::kKumano, Ev::kEscort})
        EXPECT_NE(helpArea[type], plainArea) << type;
    EXPECT_EQ(helpArea[Ev::kOfficialRank], plainArea);
    EXPECT_NE(helpArea[Ev::kPursuitOrder], helpArea[Ev::kSummons]);
    EXPECT_NE(helpArea[Ev::kPursuitOrder], helpArea[Ev::kKumano]);
    EXPECT_EQ(helpArea[Ev::kKumano], helpArea[Ev::kEscort]);
}

// Computer houses' answers are told; the player hears of his own outlawing
// and its count even when nobody left him.
TEST_F(EventDialogue, ComputerHousesAnswers)
{
    KADREL_REQUIRE_GAME_DATA();
    begin();
    const int p = kPlayer, heike = 1, other = 3, rank = 1;
    const std::string rankName(game().getOfficialRankData(rank).nameText());
    const int gain = game().getOfficialRankData(rank).prestigeGain;

    // Against the player: the three boxes, the count shown at 0.
    ASSERT_TRUE(play({entry(Ev::kPursuitOrder, heike, p, 1)}));
    // The count is 0 because quietBands() has tied every band with a house to it. Without that,
    // the number would depend on random draws.
    EXPECT_EQ(boxes,
              (std::vector<Box>{info(f1("%sは"_sj, name(heike)), f1("%sの"_sj, name(p)), "追討命令を受けました"_sj),
                                info(f1("%sは"_sj, name(p)), "朝敵になりました"_sj),
                                info(f1("%sに対し"_sj, name(p)), "0の武士団が離反しました"_sj)}));
    EXPECT_TRUE(talks.empty());
    EXPECT_EQ(int(game().getTouryouData(p).courtEnemy), 1);
    EXPECT_EQ(int(game().getTouryouData(heike).pursuitTarget), p);

    // Against another computer: told, and no band is asked to leave (no draw).
    const std::uint32_t seed = plat::randState();
    ASSERT_TRUE(play({entry(Ev::kPursuitOrder, heike, other, 1)}));
    EXPECT_EQ(boxes, (std::vector<Box>{
                         info(f1("%sは"_sj, name(heike)), f1("%sの"_sj, name(other)), "追討命令を受けました"_sj)}));
    // An equal random state covers the whole play() call, so neither the event nor its frames drew
    // a number.
    EXPECT_EQ(plat::randState(), seed);
    EXPECT_EQ(int(game().getTouryouData(other).courtEnemy), 1);

    // A refusal, a summons, a rank, the pilgrimage and the escort.
    const int base = game().getTouryouData(heike).basePrestige;
    // Five entries in one queue show that the dialogue goes on from event to event within one
    // phase. The notices are clicked away here, where the plays before used the key.
    ASSERT_TRUE(play({entry(Ev::kPursuitOrder, heike, other, 0), entry(Ev::kSummons, other, heike, 1),
                      [&] {
                          EventQueueData e = entry(Ev::kOfficialRank, heike, 0, 1);
                          e.rankNo = rank;
                          return e;
                      }(),
                      entry(Ev::kKumano, other, 0, 1), entry(Ev::kEscort, heike, 0, 0)},
                     {}, true));
    // Five entries give six boxes, since the accepted pilgrimage also reports the lost turn. A
    // refused escort has a single box.
    EXPECT_EQ(boxes, (std::vector<Box>{
                         info(f1("%sは"_sj, name(heike)), f1("%sの"_sj, name(other)), "追討命令を拒否しました"_sj),
                         info(f1("%sが"_sj, name(other)), "上洛命令を受諾しました"_sj),
                         info(f1("%sは"_sj, name(heike)), f1("%sになりました"_sj, rankName)),
                         info(f1("%sが"_sj, name(other)), "朧川法皇の熊野詣でに"_sj, "随行しました。"_sj),
                         info(f1("%sの"_sj, name(other)), "行動が１回休みになります"_sj),
                         info(f1("%sが"_sj, name(heike)), "警護を拒否しました"_sj),
                     }));
    EXPECT_EQ(int(game().getTouryouData(heike).officialRank), rank);
    // The gain is capped at 100, so the expected value holds for any starting prestige of the
    // house.
    EXPECT_EQ(int(game().getTouryouData(heike).basePrestige), std::min(100, base + gain));
    EXPECT_EQ(int(game().getTouryouData(other).restFlag), 1);
    EXPECT_FALSE(GMessageBox::isOpen());
}

// The escape of the cloistered emperor, a general joining the player, the
// rebellion against the Heike.
TEST_F(EventDialogue, EscapeGeneralAndRebellion)
{
    KADREL_REQUIRE_GAME_DATA();
    begin();
    const int jailer = 1, p = kPlayer;
    // The event frees an emperor who is held, so the imprisonment is set up by hand first.
    gameState.emperorImprisoned = 1;
    gameState.emperorJailer = jailer;
    setHouse(jailer, [](TouryouData& t) { t.basePrestige = 60; });
    ASSERT_TRUE(play({entry(Ev::kEscape, jailer)}));
    EXPECT_EQ(talks, (std::vector<TalkSeen>{{115, 0, 0}}));
    EXPECT_EQ(boxes, (std::vector<Box>{info("朧川上皇が"_sj, "幽閉先から脱出しました"_sj),
                                       info(f1("%sの"_sj, name(jailer)), "威信が10下がりました"_sj)}));
    EXPECT_EQ(int(game().getTouryouData(jailer).basePrestige), 50);
    EXPECT_EQ(int(gameState.emperorImprisoned), 0);
    EXPECT_EQ(int(gameState.emperorJailer), 0);

    // Two generals enter: the player's is told, the other's is not.
    std::vector<int> waiting;
    // Status 0 marks a band that has not entered yet. Records without a band number are empty and
    // are passed over.
    for (int i = 1; i < game().getBushidanNum() && waiting.size() < 2; ++i)
        if (game().getBushidanDataByIndex(i).status == 0 && game().getBushidanDataByIndex(i).bushidanNo > 0)
            waiting.push_back(game().getBushidanDataByIndex(i).bushidanNo);
    ASSERT_EQ(waiting.size(), 2u);
    EventQueueData mine = entry(Ev::kGeneAppear, p, 0, 0, 1), theirs = entry(Ev::kGeneAppear, 1);
    mine.geneBushidanNo = waiting[0];
    theirs.geneBushidanNo = waiting[1];
    // The entry without a box comes first, so the player's box also shows that the queue does not
    // stop at it.
    ASSERT_TRUE(play({theirs, mine}));
    EXPECT_EQ(boxes,
              (std::vector<Box>{info(f1("%sが"_sj, band(waiting[0])), f1("%sに"_sj, name(p)), "仕えました"_sj)}));
    // Both bands have entered: the result is applied whether or not a box tells of it.
    EXPECT_EQ(int(game().getBushidanData(waiting[0]).status), 1);
    EXPECT_EQ(int(game().getBushidanData(waiting[1]).status), 1);

    // A rebellion in the Heike's home: the band at goodwill 0 always turns
    // neutral (goodwill 1), the one at 90 and a latent one never do.
    const int heike = game().getHeikeTouryouNo();
    const CountryData home = game().getCountryData(game().getTouryouData(heike).homeCountry);
    std::vector<int> bands;
    // A slot with number 0 is empty. The bands are gathered before the rebellion, while they still
    // support the house.
    for (const CountryBushidanSlotData& s : home.bushidanSlot)
        if (s.bushidanNo > 0 && game().getBushidanData(s.bushidanNo).supportTouryou == heike)
            bands.push_back(s.bushidanNo);
    ASSERT_GE(bands.size(), 3u);
    // begin() left these bands at goodwill 100 and visible, so each one needs its own values
    // before the rebellion.
    const auto set = [&](int no, int goodwill, int latent) {
        BushidanData b = game().getBushidanData(no);
        b.goodwill[heike - 1] = static_cast<std::int16_t>(goodwill);
        b.latent = static_cast<std::uint8_t>(latent);
        b.status = 1;
        game().setBushidanData(no, b);
    };
    set(bands[0], 0, 0);
    set(bands[1], 90, 0);
    set(bands[2], 0, 1);
    EventQueueData r = entry(Ev::kRevolt, 0), s = entry(Ev::kRevoltSpread, 0);
    // Both entries name the same country, so the spread meets the bands as the outbreak left them.
    r.countryNo = s.countryNo = home.countryNo;
    ASSERT_TRUE(play({r, s}));
    const std::string where = fieldString(home.name);
    EXPECT_EQ(boxes, (std::vector<Box>{info("平氏への反乱が"_sj, f1("%sで"_sj, where), "起きました"_sj),
                                       info("平氏への反乱が"_sj, f1("%sに"_sj, where), "広がっています"_sj)}));
    EXPECT_EQ(int(game().getBushidanData(bands[0]).supportTouryou), 0);
    EXPECT_EQ(goodwillToward(game().getBushidanData(bands[0]), heike), 1);
    EXPECT_EQ(int(game().getBushidanData(bands[1]).supportTouryou), heike);
    EXPECT_EQ(int(game().getBushidanData(bands[2]).supportTouryou), heike);
}

// A head's death: his heir follows, or his clan leads the house ("一門",
// each value one lower, at every death); an heir that is missing, the dead
// band itself or already on the stage is no heir.
TEST_F(EventDialogue, DeathAndSuccession)
{
    KADREL_REQUIRE_GAME_DATA();
    begin();
    const int house = 14;
    const int dead = own(house);
    int heirNo = 0, onStage = 0;
    // Takes the first band that has not entered as the real heir, and the first neutral band on
    // the stage as one that may not inherit.
    for (int i = 1; i < game().getBushidanNum(); ++i) {
        const BushidanData b = game().getBushidanDataByIndex(i);
        if (b.bushidanNo <= 0 || b.bushidanNo == dead) continue;
        if (b.status == 0 && !heirNo) heirNo = b.bushidanNo;
        if (b.status == 1 && b.supportTouryou == 0 && !onStage) onStage = b.bushidanNo;
    }
    ASSERT_GT(heirNo, 0);
    ASSERT_GT(onStage, 0);
    const BushidanData before = game().getBushidanData(dead);
    const std::string family = fieldString(before.familyName);
    const auto death = [&](int successor) {
        EventQueueData e = entry(Ev::kTouryouDeath, house);
        e.deadBushidanNo = dead;
        e.successorBushidanNo = successor;
        return e;
    };

    // The spoiled heirs and no heir at all: the clan, twice for the last.
    BushidanData stage = game().getBushidanData(onStage);
    int deaths = 0;
    // In turn: a number with no band, the dead band itself, a band already on the stage, and no
    // heir twice. All five end with the clan leading, and the losses add up over the loop.
    for (int successor : {999, dead, onStage, 0, 0}) {
        SCOPED_TRACE(successor);
        // The name is read before the play, because the succession changes the given name in this
        // same record.
        const std::string was = band(dead);
        ASSERT_TRUE(play({death(successor)}));
        ++deaths;
        EXPECT_EQ(boxes, (std::vector<Box>{info(f1("%sが"_sj, was), "死亡しました"_sj),
                                           info(f1("%sが"_sj, family + "一門"_sj), "跡を継ぎました"_sj)}));
        const BushidanData b = game().getBushidanData(dead);
        EXPECT_EQ(fieldString(b.givenName), std::string("一門"_sj));
        EXPECT_EQ(int(b.status), 1);
        // Each death takes 1 but does not go below 1. A value of 3 becomes 2, then 1, and stays
        // there. A value that started at 0 stays 0, since min(0, 1) lowers the floor to it.
        EXPECT_EQ(int(b.bandPrestige),
                  std::max<int>(std::min<int>(before.bandPrestige, 1), before.bandPrestige - deaths));
        EXPECT_EQ(int(b.strategy), std::max<int>(std::min<int>(before.strategy, 1), before.strategy - deaths));
        EXPECT_EQ(own(house), dead);
        // An unusable heir is cleared from the current entry, so 0 stands for the clan whichever
        // number was passed in.
        EXPECT_EQ(int(ev().current.successorBushidanNo), 0);
    }
    const BushidanData stageAfter = game().getBushidanData(onStage);
    EXPECT_EQ(std::memcmp(&stage, &stageAfter, sizeof stage), 0) << "the band on the stage is left alone";

    // A real heir: he takes the house, its band's support, share and slots;
    // his goodwill is his own again, his home stays unset.
    BushidanData heir = game().getBushidanData(heirNo);
    // The home is set to 0 and one goodwill value is changed, so that the checks below can tell
    // whether the home was inherited and the goodwill was restored.
    heir.homeCountry = 0;
    heir.goodwill[3] = 77;
    game().setBushidanData(heirNo, heir);
    // Read after the five clan successions, so the heir is compared with the band as it stood just
    // before this last death.
    const BushidanData old = game().getBushidanData(dead);
    std::vector<int> slotsBefore;
    // A country is listed once for each slot the band holds, so it can appear more than once. The
    // list must be made now, as the succession rewrites the slots.
    for (int i = 1; i < game().getCountryNum(); ++i)
        for (const CountryBushidanSlotData& s : game().getCountryDataByIndex(i).bushidanSlot)
            if (s.bushidanNo == dead) slotsBefore.push_back(i);
    ASSERT_FALSE(slotsBefore.empty());
    ASSERT_TRUE(play({death(heirNo)}, {}, true));
    EXPECT_EQ(boxes, (std::vector<Box>{info(f1("%sが"_sj, band(dead)), "死亡しました"_sj),
                                       info(f1("%sが"_sj, band(heirNo)), "跡を継ぎました"_sj)}));
    // A band followed by a real heir gets status 2, whereas under clan leadership the same record
    // stays at 1.
    EXPECT_EQ(int(game().getBushidanData(dead).status), 2);
    const BushidanData now = game().getBushidanData(heirNo);
    EXPECT_EQ(int(now.status), 1);
    EXPECT_EQ(int(now.supportTouryou), int(old.supportTouryou));
    EXPECT_EQ(int(now.share), int(old.share));
    EXPECT_EQ(int(now.homeCountry), 0);
    EXPECT_EQ(int(now.value190), int(now.fileValue106));
    EXPECT_EQ(std::memcmp(now.goodwill, now.initGoodwill, sizeof now.goodwill), 0);
    EXPECT_EQ(own(house), heirNo);
    for (int i : slotsBefore) {
        const CountryData c = game().getCountryDataByIndex(i);
        int mine = 0, his = 0;
        for (const CountryBushidanSlotData& s : c.bushidanSlot) {
            mine += s.bushidanNo == dead;
            his += s.bushidanNo == heirNo;
        }
        EXPECT_GE(his, 1) << c.countryNo;
    }
    EXPECT_FALSE(GMessageBox::isOpen());
}

// 鷹丸's revolt: asked of a Fujiwara player (head, follower, refused), taken
// in by a computer Ogata house, and failed.
TEST_F(EventDialogue, RevoltOfTakamaru)
{
    KADREL_REQUIRE_GAME_DATA();
    const int fujiwara = 3;
    // The player has to lead this house himself, since a computer house is not asked.
    begin(fujiwara);
    ASSERT_EQ(game().getFujiwaraTouryouNo(), fujiwara);
    const int ogata = game().getOgataTouryouNo();
    const int heroNo = game().getTakamaruBushidanNo();
    const int tk = game().getTakamaruTouryouNo();
    ASSERT_GT(heroNo, 0);
    const Box told = info("源鷹丸が院と組んで"_sj, "反乱を企てています"_sj);
    const Box first = ask("源鷹丸が頼ってきました。"_sj, "迎え入れますか？"_sj);
    const Box second = ask("鷹丸を推戴し、"_sj, "新たな棟梁としますか。"_sj);
    const Box failed = info("鷹丸の反乱は"_sj, "失敗に終わりました"_sj);
    // play() takes the queue by value, so this one entry can be used for all three answers.
    EventQueueData asked = entry(Ev::kTakamaruRevolt, fujiwara, 0, 0, 1);
    asked.revoltSuccess = 1;

    // A no to the first question ends the event as a failure, even though the entry is marked as a
    // success; the second question is not asked.
    ASSERT_TRUE(play({asked}, {1}));
    EXPECT_EQ(boxes, (std::vector<Box>{told, first, failed}));
    EXPECT_EQ(int(game().getBushidanData(heroNo).supportTouryou), 0);

    // Yes, then no: he joins as a follower and the house keeps its own band as head.
    ASSERT_TRUE(play({asked}, {0, 1}));
    EXPECT_EQ(boxes, (std::vector<Box>{told, first, second, info("鷹丸は藤原氏の"_sj, "配下となりました"_sj)}));
    EXPECT_EQ(int(game().getBushidanData(heroNo).supportTouryou), fujiwara);
    const int oldOwn = own(fujiwara);
    EXPECT_NE(oldOwn, heroNo);

    // Made head: the house's band, its friendliness and everyone's feelings
    // toward it become 鷹丸's; the player's pictures change.
    const BushidanData hero = game().getBushidanData(heroNo);
    std::vector<int> towardTakamaru;
    // Collected from index 0 so that the position in the list equals the band's index later. All
    // of this must be read before the succession overwrites it.
    for (int i = 0; i < game().getBushidanNum(); ++i)
        towardTakamaru.push_back(goodwillToward(game().getBushidanDataByIndex(i), tk));
    std::vector<int> friendTakamaru;
    // The result of relationToward() is used without a test, so the house number has to be one
    // that the tables hold.
    for (int i = 0; i < game().getTouryouNum(); ++i)
        friendTakamaru.push_back(relationToward(game().getTouryouDataByIndex(i), tk)->friendly);
    const std::uint64_t face = faceHash();
    ASSERT_TRUE(play({asked}, {0, 0}));
    EXPECT_EQ(boxes, (std::vector<Box>{told, first, second, info("鷹丸は藤原氏の"_sj, "後継者となりました"_sj)}));
    EXPECT_EQ(own(fujiwara), heroNo);
    // The replaced head gets status 3, not the 2 of a dead one.
    EXPECT_EQ(int(game().getBushidanData(oldOwn).status), 3);
    EXPECT_EQ(int(game().getBushidanData(heroNo).supportTouryou), fujiwara);
    const TouryouData house = game().getTouryouData(fujiwara);
    // The house's relations are rebuilt from the new head's own goodwill: the entry for house k
    // sits at k - 1 and must equal his goodwill toward k. The house's entry for itself is left
    // out.
    for (int k = 1; k <= 20; ++k)
        if (k != fujiwara) {
            EXPECT_EQ(int(house.relation[k - 1].friendly), goodwillToward(hero, k)) << k;
        }
    for (int i = 1; i < game().getBushidanNum(); ++i)
        if (game().getBushidanDataByIndex(i).bushidanNo > 0) {
            EXPECT_EQ(goodwillToward(game().getBushidanDataByIndex(i), fujiwara), towardTakamaru[i]) << i;
        }
    // The other houses now feel toward this house what they felt toward his former one.
    for (int i = 1; i < game().getTouryouNum(); ++i)
        if (const int no = game().getTouryouDataByIndex(i).touryouNo; no > 0 && no != fujiwara) {
            EXPECT_EQ(relationToward(game().getTouryouDataByIndex(i), fujiwara)->friendly, friendTakamaru[i]) << i;
        }
    EXPECT_NE(faceHash(), face);

    // A computer Ogata house takes him in; a revolt that failed.
    EventQueueData com = entry(Ev::kTakamaruRevolt, ogata, 0, 1);
    com.revoltSuccess = 1;
    // The second entry has revoltSuccess at 0 and no house, which makes it the failed revolt.
    ASSERT_TRUE(play({com, entry(Ev::kTakamaruRevolt, 0)}));
    EXPECT_EQ(boxes, (std::vector<Box>{told, info("鷹丸は緒方氏の"_sj, "後継者となりました"_sj), told, failed}));
    EXPECT_EQ(int(game().getBushidanData(heroNo).supportTouryou), 0);
    EXPECT_EQ(own(ogata), heroNo);
    EXPECT_FALSE(GMessageBox::isOpen());
}

// The amounts of the outcomes, within the prestige bounds.
TEST_F(EventDialogue, ResultAmountsAreClamped)
{
    KADREL_REQUIRE_GAME_DATA();
    begin();
    const int a = 5, heike = 1;
    struct Case {
        int type, accepted, base, temp;
        int wantBase, wantTemp, wantAmount;
        int recognised = 0;
    };
    const int gain = game().getOfficialRankData(3).prestigeGain;
    // The base prestige stays within 1 to 100 and the temporary one within -30 to 99. An accepted
    // summons takes 95 and 90 to 105 and 110, cut to 100 and 99; a refused one takes 2 and -28 to
    // -3 and -38, cut to 1 and -30. The amount is not cut: the escape reports -10 although the
    // base falls only from 5 to 1.
    const std::vector<Case> cases = {
        {Ev::kPursuitOverdue, 0, 3, -25, 1, -30, 0},
        {Ev::kSummonsOverdue, 0, 50, 0, 45, -15, 0},
        {Ev::kSummonsOverdue, 0, 50, 0, 35, -15, 0, 1}, // the recognition withdrawn too
        {Ev::kPursuitOrder, 0, 50, -25, 50, -30, 0},
        {Ev::kSummons, 1, 95, 90, 100, 99, 0},
        {Ev::kSummons, 0, 2, -28, 1, -30, 0},
        {Ev::kOfficialRank, 1, 99, 0, 100, 0, gain},
        {Ev::kOfficialRank, 0, 50, -27, 50, -30, -5},
        {Ev::kKumano, 0, 50, 0, 50, -5, -5},
        {Ev::kEscort, 1, 50, 0, 50, 0, 0},
        {Ev::kEscape, 0, 5, 0, 1, 0, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " accepted " << c.accepted);
        setHouse(a, [&](TouryouData& t) {
            t.basePrestige = c.base;
            t.tempPrestige = c.temp;
            t.recognised = static_cast<std::uint8_t>(c.recognised);
            t.courtEnemy = 0;
        });
        // The entry is put straight into current and the result applied without queue or frames,
        // so the amounts are tested apart from the dialogue.
        ev().current = entry(c.type, a, heike, c.accepted);
        ev().current.rankNo = 3;
        ev().setEventResult();
        EXPECT_EQ(int(game().getTouryouData(a).basePrestige), c.wantBase);
        EXPECT_EQ(int(game().getTouryouData(a).tempPrestige), c.wantTemp);
        EXPECT_EQ(int(ev().current.amount), c.wantAmount);
    }
    // An award replaces a higher rank; the queue keeps its entry unchanged.
    ASSERT_EQ(int(game().getTouryouData(heike).officialRank), 12);
    EventQueueData award = entry(Ev::kOfficialRank, heike, 0, 1);
    award.rankNo = 3;
    // The queue and current hold separate copies. The result fills in the amount of current, and
    // the entry in the queue keeps its 0.
    ev().queue = {award};
    ev().current = award;
    ev().setEventResult();
    EXPECT_EQ(int(game().getTouryouData(heike).officialRank), 3);
    EXPECT_EQ(int(ev().current.amount), gain);
    EXPECT_EQ(int(ev().queue[0].amount), 0);
}

// The court's conversation of a pursuit offer, then its question with the
// help bar.
TEST_F(EventDialogue, PursuitScreens)
{
    KADREL_REQUIRE_GAME_DATA();
    begin();
    // The queue is started by hand because play() would click on through both screens that are to
    // be captured.
    ev().queue = {entry(Ev::kPursuitOrder, kPlayer, 1, 0, 1)};
    ev().procEventShow(0);
    h->frames(6); // the fade
    h->click(10, 10);
    testenv::expectGoldenScreen(KADREL_TEST_DATA, "event_court_talk_800x528", game().graphics->backBuffer());
    // Substate 2 is the conversation. It is clicked through until the question comes up, with a
    // limit of 400 passes in case it does not.
    for (int f = 0; f < 400 && ev().substate == 2; ++f) {
        h->mouse(10, 10, f % 2 == 0);
        h->frames();
    }
    // The button is released and one more frame drawn, so the captured question does not show a
    // pressed mouse.
    h->mouse(10, 10);
    h->frames();
    ASSERT_EQ(int(ev().substate), 3);
    testenv::expectGoldenScreen(KADREL_TEST_DATA, "event_pursuit_question_800x528", game().graphics->backBuffer());
}

// Spoiled records: a name without its terminator fills the box no further
// than its line; a house number outside the tables' twenty entries reads and
// writes none of them.
TEST_F(EventDialogue, SpoiledNamesAndHouseNumbers)
{
    KADREL_REQUIRE_GAME_DATA();
    begin();
    const int house = 14, dead = own(house);
    BushidanData b = game().getBushidanData(dead);
    // Every byte of both names is filled, which leaves no terminating zero to stop a reader.
    std::memset(b.familyName, 'A', sizeof b.familyName);
    std::memset(b.givenName, 'B', sizeof b.givenName);
    b.successorBushidanNo = 0;
    game().setBushidanData(dead, b);
    EventQueueData e = entry(Ev::kTouryouDeath, house);
    e.deadBushidanNo = dead;
    ASSERT_TRUE(play({e}));
    ASSERT_EQ(boxes.size(), 2u);
    // Each name gives 11 bytes and then stops, so the text after it still fits. In the second box
    // the given name has already been replaced by the clan's.
    EXPECT_EQ(boxes[0].l1, std::string(11, 'A') + std::string(11, 'B') + std::string("が"_sj));
    EXPECT_EQ(boxes[1].l1, std::string(11, 'A') + std::string("一門が"_sj));

    // 鷹丸's house number 0 (a spoiled save): the feelings toward his new
    // house read as 0, nothing beyond the entries is touched.
    const int ogata = game().getOgataTouryouNo(), heroNo = game().getTakamaruBushidanNo();
    // As an index, house 0 would be -1, in front of the array. The succession is called directly,
    // since the dialogue is not needed for this.
    game().setTakamaruTouryouNo(0);
    ev().setSuccessionOfTakamaru(ogata);
    EXPECT_EQ(own(ogata), heroNo);
    for (int i = 1; i < game().getBushidanNum(); ++i) {
        if (game().getBushidanDataByIndex(i).bushidanNo > 0) {
            EXPECT_EQ(goodwillToward(game().getBushidanDataByIndex(i), ogata), 0) << i;
        }
    }

    // Houses outside 1..20 take nobody.
    const std::vector<BushidanData> bands = [&] {
        // Copies all records, index 0 included, to compare them byte for byte after the calls.
        std::vector<BushidanData> v;
        for (int i = 0; i < game().getBushidanNum(); ++i) v.push_back(game().getBushidanDataByIndex(i));
        return v;
    }();
    // The values lie just outside the range on both sides, plus a negative one. House 21 would be
    // index 20, one past the last of twenty entries.
    for (int no : {0, 21, -1}) ev().setSuccessionOfTakamaru(no);
    for (int i = 0; i < game().getBushidanNum(); ++i) {
        const BushidanData now = game().getBushidanDataByIndex(i);
        EXPECT_EQ(std::memcmp(&bands[std::size_t(i)], &now, sizeof now), 0) << i;
    }
}
