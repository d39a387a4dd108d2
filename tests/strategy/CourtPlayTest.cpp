// The court window played through the panel with clicks and keys, the
// player holding the capital: each command's boxes, conversations and
// outcome, and whether the turn was spent.
#include "strategy/TurnFixture.h"

#include "data/DataText.h"
#include "gfx/GGraphics.h"
#include "harness/Golden.h"
#include "platform/SjLiteral.h"
#include "politics/GStrategyCourt.h"
#include "strategy/GTalk.h"
#include "strategy/OverviewMap.h"

using namespace turntest;

namespace {

// One conversation as note() saw it begin: kind and variant come from its message entry, the two
// keys from the talk itself. The defaulted comparison lets a test check a whole list of them
// against literals.
struct TalkSeen {
    int kind, variant, key1, key2;
    bool operator==(const TalkSeen&) const = default;
};
// GoogleTest prints a mismatch through this, in the same brace form as the expected literals.
std::ostream& operator<<(std::ostream& o, const TalkSeen& t)
{
    return o << "{" << t.kind << ", " << t.variant << ", " << t.key1 << ", " << t.key2 << "}";
}

// The phase the panel is in while the court window is up: openCourt() expects it, and playOut()
// expects it gone one step after the window is done.
constexpr int kPhaseCourt = 5;

} // namespace

class CourtPlay : public PlayersTurn {
protected:
    // A quiet world: the player's court commands are pinned on the court as the scenario starts it.
    CourtPlay() { quietWorld = true; }
    // A skip in the base SetUp() returns only from the base, so it has to be asked for here before
    // the game state is touched. The capital and the prestige are set ahead of
    // setPhaseCommandState(), so the command phase is entered with both in place.
    void SetUp() override
    {
        PlayersTurn::SetUp();
        if (IsSkipped()) return;
        gameState.yamashiroHoldTouryou = kPlayer;
        setPrestige(kPlayer, 100, 50);
        main().setPhaseCommandState();
        // The number of the house's own band, not of the house: the conversations carry it as
        // their first key, and the fief test writes it into province slots.
        own = game().getTouryouBushidanNo(kPlayer);
    }

    GStrategyCourt& court() { return *main().strategyCourt; }

    void setPrestige(int house, int base, int temp)
    {
        setHouse(house, [&](TouryouData& t) {
            t.basePrestige = base;
            t.tempPrestige = temp;
        });
    }

    // A box newly opened, a conversation newly started.
    void note()
    {
        // A box counts as new when none was open at the last look or when its text has changed, so
        // two boxes following each other without a gap are still told apart. The same text twice
        // without a gap counts once. boxes.back() is safe because wasOpen is true only after a box
        // has been pushed.
        const bool open = GMessageBox::isOpen();
        const std::vector<std::string> box =
            open ? std::vector<std::string>{boxLine(0), boxLine(1), boxLine(2)} : std::vector<std::string>{};
        if (open && (!wasOpen || box != boxes.back())) boxes.push_back(box);
        wasOpen = open;
        const GTalk& t = *game().talk;
        if (t.currentIndex > 0 && t.currentIndex != lastTalk) {
            const TalkMessData& m = t.talkMessList[static_cast<std::size_t>(t.currentIndex)];
            // A chain keeps its kind; a new conversation starts from idle or changes it.
            if (lastTalk == 0 || talks.empty() || talks.back().kind != m.kind)
                talks.push_back({m.kind, m.variant, t.firstKey, t.secondKey});
        }
        // Falls back to 0 when the talk is idle, so a second conversation of the same kind is
        // recorded again once an idle look lies between them.
        lastTalk = t.currentIndex;
    }
    // Runs the frames and then looks once, with 0 meaning no key. Input that bypasses step() and
    // clickOn() needs its own note(), or what it opens may go unrecorded.
    void step(int vkey = 0)
    {
        if (vkey) h->key(vkey);
        h->frames();
        note();
    }
    void clickOn(const GButton& b)
    {
        clickButton(b);
        note();
    }

    // F4 on the panel: the court's menu.
    void openCourt()
    {
        step(plat::VK_F1 + 3);
        ASSERT_EQ(gameState.phaseNo, kPhaseCourt);
        ASSERT_EQ(court().state, GStrategyCourt::kMenu);
        ASSERT_FALSE(court().done);
    }

    // Conversations and notices go on with Enter, questions take the answers
    // in order (Enter yes, Escape no), until the window has closed.
    void playOut(std::vector<bool> answers)
    {
        // Counts the answers used. Only a box with buttons takes one; running out fails at once,
        // before the list is indexed past its end, and a leftover answer fails after the loop. The
        // limit of 2000 steps turns a window that never closes into a failure instead of a hang.
        std::size_t k = 0;
        for (int i = 0; i < 2000 && !court().done; ++i) {
            if (GMessageBox::isOpen() && GMessageBox::kind != MSGBOX_NO_BUTTON) {
                ASSERT_LT(k, answers.size()) << "an unexpected question";
                step(answers[k++] ? plat::VK_RETURN : plat::VK_ESCAPE);
            } else {
                step(plat::VK_RETURN);
            }
        }
        ASSERT_TRUE(court().done);
        EXPECT_EQ(k, answers.size());
        EXPECT_FALSE(GMessageBox::isOpen()) << "a box outlived the window";
        // The window being done and the panel leaving the court phase are separate: the phase is
        // checked only after one more step.
        step();
        EXPECT_NE(gameState.phaseNo, kPhaseCourt);
    }

    // A pointer position over the province on the pick's overview map.
    std::pair<int, int> overviewPoint(int no)
    {
        // The pick reads the pointer from the scene's static position, so the scan overwrites it
        // and puts it back afterwards. It goes row by row over 768 by 512 pixels from the dialog's
        // corner, every second pixel, and stops at the first hit; the inner break ends the row and
        // the outer condition ends the scan. Without a hit the result stays {-1, -1} and the test
        // is marked failed.
        const int mx = GSceneBase::mouseX, my = GSceneBase::mouseY;
        std::pair<int, int> found{-1, -1};
        const int dx = GSceneBase::dialogX, dy = GSceneBase::dialogY;
        for (int y = dy; y < dy + 512 && found.first < 0; y += 2)
            for (int x = dx; x < dx + 768; x += 2) {
                GSceneBase::mouseX = x;
                GSceneBase::mouseY = y;
                if (pickOverviewCountry(dx, dy, [](int) { return true; }) == no) {
                    found = {x, y};
                    break;
                }
            }
        GSceneBase::mouseX = mx;
        GSceneBase::mouseY = my;
        EXPECT_GE(found.first, 0) << "province " << no << " not on the overview map";
        return found;
    }

    // The first province by table order that the predicate takes.
    int firstProvince(const std::function<bool(int)>& take)
    {
        // Entry 0 and entries without a positive number are passed over, which leaves 0 free to
        // mean that no province was taken.
        for (int i = 1; i < game().getCountryNum(); ++i) {
            const int no = game().getCountryDataByIndex(i).countryNo;
            if (no > 0 && take(no)) return no;
        }
        return 0;
    }

    std::string name(int house) { return fieldFullName(game().getTouryouBushidanData(house)); }

    // Each box as its three lines, empty ones included, in the order opened. Nothing clears this
    // list or talks within a test, so the expected values cover everything since SetUp().
    std::vector<std::vector<std::string>> boxes;
    std::vector<TalkSeen> talks;
    bool wasOpen = false;
    int lastTalk = 0;
    int own = 0;
};

TEST_F(CourtPlay, FiefPickedOnTheMapAndAsked)
{
    // The house's own band carries the shares of four more provinces: a quota
    // of at least one fief.
    const int capital = game().getYamashiroCountryNo();
    // The search starts afresh on each pass, after the last province was written back, so one
    // where the player's house has become dominant is not chosen again.
    for (int k = 0; k < 4; ++k) {
        const int no = firstProvince(
            [this, capital](int n) { return n != capital && game().getCountryDominantTouryou(n) != kPlayer; });
        CountryData c = game().getCountryData(no);
        c.bushidanSlot[0].bushidanNo = static_cast<std::int16_t>(own);
        c.bushidanSlot[0].share = 30000;
        // The province was changed in a copy, so it has to be stored back.
        game().setCountryData(no, c);
    }
    openCourt();
    testenv::expectGoldenScreen(KADREL_TEST_DATA, "court_menu_800x528", game().graphics->backBuffer());
    ASSERT_EQ(court().menuButton[0].getState(), BTN_NORMAL);
    // The menu buttons by index, as these tests use them: 0 fief, 1 recognition, 2 pursuit order,
    // 3 imprisonment, 4 release.
    clickOn(court().menuButton[0]);
    ASSERT_EQ(court().state, GStrategyCourt::kSelect);

    const int fief = firstProvince(
        [](int no) { return GStrategyCourt::chkFiefCountry(no) && GStrategyCourt::getPickTouryou(no) > 0; });
    ASSERT_GT(fief, 0);
    const auto [x, y] = overviewPoint(fief);
    // Moves the pointer without a click: hovering alone has to set the target province.
    h->mouse(x, y);
    step();
    EXPECT_EQ(court().targetCountry, fief);
    testenv::expectGoldenScreen(KADREL_TEST_DATA, "court_fief_pick_800x528", game().graphics->backBuffer());

    // A province another house holds as a fief is passed over without a word.
    const int taken = firstProvince([fief](int no) { return no != fief && GStrategyCourt::getPickTouryou(no) > 0; });
    ASSERT_GT(taken, 0);
    // Changed while the pick is already open, so the refusal has to come from the province's
    // present data.
    game().setCountryFiefTouryou(taken, 3);
    const auto [tx, ty] = overviewPoint(taken);
    h->click(tx, ty);
    note();
    EXPECT_EQ(court().state, GStrategyCourt::kSelect);
    EXPECT_TRUE(boxes.empty());

    h->click(x, y);
    note();
    ASSERT_EQ(court().state, GStrategyCourt::kAskTarget);
    const std::string province = fieldString(game().getCountryData(fief).name);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], (std::vector<std::string>{province + "が知行地になるよう"_sj, "朝廷に働きかけます。"_sj,
                                                  "よろしいですか？"_sj}));
    playOut({true});
    ASSERT_EQ(talks.size(), 1u);
    EXPECT_EQ(talks[0], (TalkSeen{4, court().result, own, GStrategyCourt::kCourtKey}));
    // The outcome is not pinned, only its range. Result 1 gives the fief to the player; 2, 3 or 4
    // leaves it with house 0. The turn is spent in either case.
    EXPECT_GE(court().result, 1);
    EXPECT_LE(court().result, 4);
    EXPECT_EQ(+game().getCountryData(fief).fiefTouryou, court().result == 1 ? kPlayer : 0);
    // The plus makes an int of the field, however narrow, so a failure prints a number.
    EXPECT_EQ(+gameState.actionDone, 1);
}

TEST_F(CourtPlay, RecognitionRefusedLeavesTheTurnUnspent)
{
    // Cleared first, so the last check on it would catch a refusal that granted recognition all
    // the same.
    setHouse(kPlayer, [](TouryouData& t) { t.recognised = 0; });
    openCourt();
    clickOn(court().menuButton[1]);
    ASSERT_EQ(court().state, GStrategyCourt::kAskRecognition);
    playOut({false});
    EXPECT_EQ(boxes, (std::vector<std::vector<std::string>>{{"", "公認の申し出をしますか？"_sj, ""}}));
    EXPECT_TRUE(talks.empty());
    EXPECT_EQ(+gameState.actionDone, 0);
    EXPECT_EQ(+game().getTouryouData(kPlayer).recognised, 0);
    // The menu closed by Escape spends nothing either.
    openCourt();
    step(plat::VK_ESCAPE);
    EXPECT_TRUE(court().done);
    EXPECT_EQ(+gameState.actionDone, 0);
}

TEST_F(CourtPlay, PursuitGrantedTellsTheOrderTheEnemyAndTheDefection)
{
    const int target = firstProvince([](int no) {
        const int h = GStrategyCourt::getPickTouryou(no);
        return h > 0 && GStrategyCourt::chkPursuitTarget(h);
    });
    ASSERT_GT(target, 0);
    const int house = GStrategyCourt::getPickTouryou(target);
    // Prestige 1 against the player's base of 100 favours a grant, but a draw still decides, which
    // the seed fixes. The checks further down hold only for result 1, hence the assertion on it.
    setPrestige(house, 1, 0);
    setHouse(house, [](TouryouData& t) { t.recognised = 0; });
    openCourt();
    clickOn(court().menuButton[2]);
    ASSERT_EQ(court().state, GStrategyCourt::kSelect);
    const auto [x, y] = overviewPoint(target);
    h->click(x, y);
    note();
    ASSERT_EQ(court().state, GStrategyCourt::kAskTarget);
    EXPECT_EQ(court().target, house);
    playOut({true});
    ASSERT_EQ(court().result, 1) << "value 99 against the seeded draw";
    ASSERT_EQ(talks.size(), 1u);
    EXPECT_EQ(talks[0], (TalkSeen{6, 1, own, GStrategyCourt::kCourtKey}));
    // The question, the order and the enemy notice are certain; a fourth box depends on bands
    // leaving.
    ASSERT_GE(boxes.size(), 3u);
    EXPECT_EQ(boxes[0], (std::vector<std::string>{name(house) + "の追討命令を"_sj, "朝廷に働きかけます。"_sj,
                                                  "よろしいですか？"_sj}));
    EXPECT_EQ(boxes[1], (std::vector<std::string>{name(kPlayer) + "は"_sj + name(house) + "の"_sj,
                                                  "追討命令を受けました。"_sj, "半年以内に合戦を行ってください"_sj}));
    EXPECT_EQ(boxes[2], (std::vector<std::string>{name(house) + "は"_sj, "朝敵になりました"_sj, ""}));
    // The count box only when some band left.
    if (boxes.size() == 4) {
        EXPECT_EQ(boxes[3][0], name(house) + "に対し"_sj);
    } else {
        EXPECT_EQ(boxes.size(), 3u);
    }
    const TouryouData p = game().getTouryouData(kPlayer);
    EXPECT_EQ(+p.pursuitTarget, house);
    // The half year named in the box: six months at three turns each make 18.
    EXPECT_EQ(+p.pursuitTurns, 18);
    EXPECT_EQ(+game().getTouryouData(house).courtEnemy, 1);
    EXPECT_EQ(+gameState.actionDone, 1);
}

TEST_F(CourtPlay, ImprisonmentTalksAsksAndTalksAgain)
{
    openCourt();
    clickOn(court().menuButton[3]);
    ASSERT_EQ(court().state, GStrategyCourt::kTalkBefore);
    playOut({true});
    // The question falls between two conversations of different kinds, 7 before it and 8 after the
    // yes, so note() lists them separately.
    EXPECT_EQ(talks,
              (std::vector<TalkSeen>{{7, 0, own, GStrategyCourt::kCourtKey}, {8, 0, own, GStrategyCourt::kCourtKey}}));
    EXPECT_EQ(boxes, (std::vector<std::vector<std::string>>{{"", "本当に幽閉しますか？"_sj, ""}}));
    EXPECT_EQ(+gameState.emperorImprisoned, 1);
    EXPECT_EQ(gameState.emperorJailer, kPlayer);
    EXPECT_EQ(+gameState.actionDone, 1);
}

TEST_F(CourtPlay, ImprisonmentRefusedAfterTheTalkIsUnspent)
{
    openCourt();
    clickOn(court().menuButton[3]);
    playOut({false});
    // The first conversation comes before the question, so a refusal still leaves one on record,
    // but not the second.
    EXPECT_EQ(talks.size(), 1u);
    EXPECT_EQ(+gameState.emperorImprisoned, 0);
    EXPECT_EQ(+gameState.actionDone, 0);
}

TEST_F(CourtPlay, ReleaseAskedAndTalked)
{
    // Both fields are set before the menu opens, which then hides imprisonment and offers release.
    gameState.emperorImprisoned = 1;
    gameState.emperorJailer = kPlayer;
    openCourt();
    EXPECT_EQ(court().menuButton[3].getState(), BTN_HIDDEN);
    clickOn(court().menuButton[4]);
    ASSERT_EQ(court().state, GStrategyCourt::kAskRelease);
    playOut({true});
    EXPECT_EQ(boxes, (std::vector<std::vector<std::string>>{{"", "朧川法皇を解放しますか？"_sj, ""}}));
    EXPECT_EQ(talks, (std::vector<TalkSeen>{{9, 0, own, GStrategyCourt::kCourtKey}}));
    EXPECT_EQ(+gameState.emperorImprisoned, 0);
    EXPECT_EQ(gameState.emperorJailer, 0);
    EXPECT_EQ(+gameState.actionDone, 1);
}
