// The diplomacy window in a started scenario: the menu, the pick on the
// overview map, the boxes and talks, the outcome and the spent turn.
#include "strategy/TurnFixture.h"

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "gfx/GGraphics.h"
#include "harness/Golden.h"
#include "platform/ImageDecode.h"
#include "platform/SjLiteral.h"
#include "politics/GStrategyDiplomacy.h"
#include "strategy/GTalk.h"
#include "strategy/OverviewMap.h"
#include "support/RandomSteps.h"

using namespace turntest;

namespace {

// One message box as it stood when it was noted. The texts are copied, so the record outlives the
// box, and the defaulted comparison lets a whole list be checked at once.
struct Box {
    int kind;
    std::string a, b, c;
    bool operator==(const Box&) const = default;
};

// The first message noted of a talk: its kind and variant, with the talk's two keys. In the tests
// below the keys are the player's band and the other house's, or 2000 in second place for the
// court's talk.
struct TalkSeen {
    int kind, variant, key1, key2;
    bool operator==(const TalkSeen&) const = default;
};

// The first draw after seeding, as the generator makes it.
int firstDraw(std::uint32_t seed) { return static_cast<int>(testenv::nextRandState(seed) >> 16 & 0x7FFF); }

} // namespace

// Fixture that plays the window with keys and clicks and keeps what opened on the way. Recording
// happens in note(), which step() calls after its frames; a test that uses h->click() directly has
// to call note() itself, or a box closed by the next key is missed.
class DiplomacyPlay : public PlayersTurn {
protected:
    // A quiet world: the player's negotiations are pinned on the relations as the scenario starts them.
    DiplomacyPlay() { quietWorld = true; }
    GStrategyDiplomacy& window() { return *main().strategyDiplomacy; }

    int houseNamed(const char* family)
    {
        for (int i = 0; i < game().getTouryouNum(); ++i) {
            const TouryouData t = game().getTouryouDataByIndex(i);
            if (t.touryouNo > 0 && std::string(t.familyName) == family) return t.touryouNo;
        }
        return 0;
    }

    // F3, then the menu's button i clicked.
    void openCommand(int i)
    {
        press(plat::VK_F1 + 2);
        // Button 0 asks for an alliance, 1 breaks one, 2 demands vassalage. An ASSERT that fails
        // here leaves only this helper; the calling test goes on.
        ASSERT_EQ(gameState.phaseNo, 4);
        ASSERT_EQ(window().state, GStrategyDiplomacy::kMenu);
        clickButton(window().menuButton[i]);
        ASSERT_EQ(window().state, GStrategyDiplomacy::kPick);
    }

    // A point of the overview map that picks the house.
    std::pair<int, int> pointPicking(int house)
    {
        // The picker is given no pointer position, so the scan moves the scene's mouse fields and
        // puts them back at the end. It starts at the dialog's corner and thus needs the window
        // open. The filter lets every country through, so a point is found even for a house the
        // command would refuse. With steps of 3 pixels a smaller patch can be stepped over; {-1,
        // -1} means nothing was found.
        const int kx = GSceneBase::mouseX, ky = GSceneBase::mouseY;
        std::pair<int, int> found{-1, -1};
        for (int y = GSceneBase::dialogY; y < GSceneBase::dialogY + 512 && found.first < 0; y += 3)
            for (int x = GSceneBase::dialogX; x < GSceneBase::dialogX + 768 && found.first < 0; x += 3) {
                GSceneBase::mouseX = x;
                GSceneBase::mouseY = y;
                const int no = pickOverviewCountry(GSceneBase::dialogX, GSceneBase::dialogY, [](int) { return true; });
                if (no > 0 && GStrategyDiplomacy::getPickHouse(no) == house) found = {x, y};
            }
        GSceneBase::mouseX = kx;
        GSceneBase::mouseY = ky;
        return found;
    }

    void note()
    {
        // Only changes count. A box is kept when none was open at the previous note, a talk when
        // its index leaves 0, so the later messages of the same talk add nothing. Of two boxes
        // that follow each other with no closed state noted in between, only the first is kept.
        const bool open = GMessageBox::isOpen();
        if (open && !wasOpen)
            boxes.push_back({GMessageBox::kind, GMessageBox::lines[0], GMessageBox::lines[1], GMessageBox::lines[2]});
        wasOpen = open;
        const GTalk& t = *game().talk;
        if (t.currentIndex > 0 && t.currentIndex != lastTalk && lastTalk == 0) {
            const TalkMessData& m = t.talkMessList[static_cast<std::size_t>(t.currentIndex)];
            talks.push_back({m.kind, m.variant, t.firstKey, t.secondKey});
        }
        lastTalk = t.currentIndex;
    }
    void step(int vkey = 0)
    {
        if (vkey) h->key(vkey);
        h->frames();
        note();
    }
    // Through the talks (clicked on) until a box opens.
    bool throughTalk(int budget = 3000)
    {
        // The box is looked for before each step, so Return is not pressed on it and the caller
        // decides the answer. A box already open returns true at once, so the question must be
        // closed first. Return goes in on every fourth step only; false means that the budget ran
        // out.
        for (int i = 0; i < budget; ++i) {
            if (GMessageBox::isOpen()) return true;
            step(i % 4 == 0 ? plat::VK_RETURN : 0);
        }
        return false;
    }

    std::string nameOf(int house)
    {
        const TouryouData t = game().getTouryouData(house);
        return std::string(t.familyName) + std::string(t.givenName);
    }

    std::vector<Box> boxes;
    std::vector<TalkSeen> talks;
    bool wasOpen = false;
    int lastTalk = 0;
};

TEST_F(DiplomacyPlay, BreakingWithChibaByClicks)
{
    const int chiba = houseNamed("千葉"_sj);
    ASSERT_GT(chiba, 0);
    ASSERT_EQ(game().getTouryouRelation(kPlayer, chiba), kRelationAlly);
    openCommand(1);
    const auto [x, y] = pointPicking(chiba);
    ASSERT_GE(x, 0);
    h->click(x, y);
    note();
    ASSERT_EQ(window().state, GStrategyDiplomacy::kConfirm);
    EXPECT_EQ(window().target, chiba);
    step(plat::VK_RETURN);
    ASSERT_EQ(window().state, GStrategyDiplomacy::kTalk);
    EXPECT_EQ(window().result, 0);
    ASSERT_TRUE(throughTalk());
    ASSERT_EQ(window().state, GStrategyDiplomacy::kResultNotice);
    step(plat::VK_RETURN);
    EXPECT_FALSE(GMessageBox::isOpen());
    EXPECT_EQ(game().getTouryouRelation(kPlayer, chiba), kRelationNone);
    EXPECT_EQ(game().getTouryouRelation(chiba, kPlayer), kRelationNone);
    EXPECT_EQ(gameState.actionDone, 1);
    EXPECT_EQ(gameState.phaseNo, -1);
    // The window marks the action at once, but the turn is seen in state 5 only after these
    // frames.
    h->frames();
    EXPECT_EQ(gameState.turnState, 5) << "the turn is spent";

    const std::string name = std::string("千葉"_sj) + std::string(game().getTouryouData(chiba).givenName);
    const std::vector<Box> want = {
        {MSGBOX_TWO_BUTTONS, name + "との"_sj, "同盟を破棄します。"_sj, "よろしいですか？"_sj},
        {MSGBOX_NO_BUTTON, name + "との"_sj, "同盟が破棄されました。"_sj, ""},
    };
    EXPECT_EQ(boxes, want);
    EXPECT_EQ(boxes[1].a, "千葉常恒との"_sj);
    const int own = game().getTouryouBushidanNo(kPlayer), theirs = game().getTouryouBushidanNo(chiba);
    EXPECT_EQ(talks, (std::vector<TalkSeen>{{kPoliticsBreak, 0, own, theirs}}));
}

TEST_F(DiplomacyPlay, AnAllyWhoIsAVassalShowsForTheBreakButIsNotTaken)
{
    const int chiba = houseNamed("千葉"_sj), nawa = houseNamed("那波"_sj);
    ASSERT_GT(chiba, 0);
    ASSERT_GT(nawa, 0);
    game().setTouryouVassal(nawa, chiba);
    ASSERT_EQ(game().getTouryouRelation(kPlayer, chiba), kRelationAlly);
    openCommand(1);
    // Being pickable on the map and being accepted by the click are two checks. The house passes
    // the first and becomes the target, yet the state stays at kPick and no question opens.
    EXPECT_TRUE(window().chkPickable(chiba)) << "not dimmed on the break's map";
    const auto [x, y] = pointPicking(chiba);
    ASSERT_GE(x, 0);
    h->click(x, y);
    note();
    EXPECT_EQ(window().target, chiba);
    EXPECT_EQ(window().state, GStrategyDiplomacy::kPick) << "the click is ignored";
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(game().getTouryouRelation(kPlayer, chiba), kRelationAlly);
}

TEST_F(DiplomacyPlay, DecliningAndClosingLeaveTheTurnUnspent)
{
    const int chiba = houseNamed("千葉"_sj);
    openCommand(0);
    // An ally is not picked for an alliance.
    auto [x, y] = pointPicking(chiba);
    ASSERT_GE(x, 0);
    h->click(x, y);
    EXPECT_EQ(window().state, GStrategyDiplomacy::kPick);
    EXPECT_EQ(window().target, chiba) << "shown under the pointer all the same";
    // Another house asked, then declined.
    int other = 0;
    std::pair<int, int> at{-1, -1};
    // A house can be pickable by the rule and still have no point on the map; at then stays
    // negative and the search goes on to the next one.
    for (int i = 0; i < game().getTouryouNum() && at.first < 0; ++i) {
        const TouryouData t = game().getTouryouDataByIndex(i);
        if (t.touryouNo <= 0 || !window().chkPickable(t.touryouNo)) continue;
        other = t.touryouNo;
        at = pointPicking(other);
    }
    ASSERT_GE(at.first, 0);
    h->click(at.first, at.second);
    ASSERT_EQ(window().state, GStrategyDiplomacy::kConfirm);
    // Each escape goes back one stage: question, map, menu, closed. After the last one turnState
    // is still 4 and actionDone 0, where a spent turn has 5 and 1.
    esc();
    EXPECT_EQ(window().state, GStrategyDiplomacy::kPick);
    esc();
    EXPECT_EQ(window().state, GStrategyDiplomacy::kMenu);
    esc();
    EXPECT_EQ(window().done, 1);
    h->frames();
    EXPECT_EQ(gameState.phaseNo, -1);
    EXPECT_EQ(gameState.turnState, 4);
    EXPECT_EQ(gameState.actionDone, 0);
    EXPECT_EQ(game().getTouryouRelation(kPlayer, other), kRelationNone);
}

TEST_F(DiplomacyPlay, TheMenuAndTheAlliancePickOnScreen)
{
    press(plat::VK_F1 + 2);
    h->frames();
    testenv::expectGoldenScreen(KADREL_TEST_DATA, "diplomacy_menu_800x528", game().graphics->backBuffer());
    clickButton(window().menuButton[0]);
    const int nawa = houseNamed("那波"_sj);
    ASSERT_GT(nawa, 0);
    const auto [x, y] = pointPicking(nawa);
    ASSERT_GE(x, 0);
    // Only moved, not clicked: the target follows the pointer, and the frames after it draw that
    // state.
    h->mouse(x, y);
    h->frames(2);
    EXPECT_EQ(window().target, nawa);
    testenv::expectGoldenScreen(KADREL_TEST_DATA, "diplomacy_alliance_pick_800x528", game().graphics->backBuffer());
}

// Adds the answered question with a known seed, so that a test can tell beforehand what the rule
// will draw.
class DiplomacyRoll : public DiplomacyPlay {
protected:
    // The first house in table order the command may pick on the map.
    int firstPickable()
    {
        // What is pickable depends on the command, so the menu's button must have been clicked
        // before. 0 means that no pickable house has a point on the map.
        for (int i = 0; i < game().getTouryouNum(); ++i) {
            const int no = game().getTouryouDataByIndex(i).touryouNo;
            if (no > 0 && window().chkPickable(no) && pointPicking(no).first >= 0) return no;
        }
        return 0;
    }
    // Picks a house the command may pick (the named one when given) and
    // answers the question yes, the generator seeded with `seed` first.
    int pickAndConfirm(int house, std::uint32_t seed)
    {
        // Failures come back as 0, since googletest's ASSERT needs a function that returns void;
        // the callers check the result.
        if (house == 0) house = firstPickable();
        const auto [x, y] = pointPicking(house);
        if (x < 0) return 0;
        h->click(x, y);
        note();
        if (window().state != GStrategyDiplomacy::kConfirm) return 0;
        // Seeded after the click and its frames, so that the first draw after the seed belongs to
        // the answer.
        plat::randSeed(seed);
        step(plat::VK_RETURN);
        return house;
    }
};

TEST_F(DiplomacyRoll, AnAllianceWithNawaWonByEightDrawsOfEightyOne)
{
    const int nawa = houseNamed("那波"_sj);
    ASSERT_GT(nawa, 0);
    const int value = GStrategyDiplomacy::calcAllianceValue(kPlayer, nawa);
    ASSERT_EQ(value, 28) << "draws 20..27 of 20..100 win: about one try in ten";
    // Seed 14 draws 23: won; seed 77 draws 67: a great failure (the value is under 40).
    struct Case {
        std::uint32_t seed;
        int draw, result;
    };
    const Case cases[] = {{14, 23, kPoliticsSuccess}, {77, 67, kPoliticsGreatFailure}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        // The remainder by 81 plus 20 gives 20..100. 23 is under 28 and wins, 67 is not; the check
        // keeps the seeds true to the numbers in the table.
        ASSERT_EQ(firstDraw(c.seed) % 81 + 20, c.draw);
        talks.clear();
        boxes.clear();
        // The alliance won in the first round and the spent action are undone here, as an ally is
        // not picked for an alliance and the turn has left state 4.
        game().clearTouryouRelation(kPlayer, nawa);
        gameState.turnState = 4;
        gameState.actionDone = 0;
        h->frames();
        openCommand(0);
        ASSERT_EQ(pickAndConfirm(nawa, c.seed), nawa);
        ASSERT_EQ(window().state, GStrategyDiplomacy::kTalk);
        EXPECT_EQ(window().result, c.result);
        EXPECT_EQ(plat::randState(), testenv::nextRandState(c.seed)) << "one draw";
        ASSERT_TRUE(throughTalk());
        step(plat::VK_RETURN);
        const bool won = c.result == kPoliticsSuccess;
        EXPECT_EQ(game().getTouryouRelation(kPlayer, nawa), won ? kRelationAlly : kRelationNone);
        EXPECT_EQ(game().getTouryouRelation(nawa, kPlayer), won ? kRelationAlly : kRelationNone);
        EXPECT_EQ(gameState.actionDone, 1);
        const int own = game().getTouryouBushidanNo(kPlayer), theirs = game().getTouryouBushidanNo(nawa);
        EXPECT_EQ(talks, (std::vector<TalkSeen>{{kPoliticsAlliance, c.result, own, theirs}}));
        const std::string name = nameOf(nawa) + "との"_sj;
        EXPECT_EQ(boxes,
                  (std::vector<Box>{
                      {MSGBOX_TWO_BUTTONS, nameOf(nawa) + "に"_sj, "同盟を働きかけます。"_sj, "よろしいですか？"_sj},
                      {MSGBOX_NO_BUTTON, name, won ? "同盟が成立しました。"_sj : "同盟は成りませんでした。"_sj, ""}}));
    }
}

TEST_F(DiplomacyRoll, AVassalageAsTheDrawSays)
{
    openCommand(2);
    constexpr std::uint32_t kRollSeed = 5;
    // 0 takes the first pickable house. The outcome of seed 5 is not fixed in advance: relation,
    // talk and box are checked against the result the window reports.
    const int target = pickAndConfirm(0, kRollSeed);
    ASSERT_GT(target, 0);
    ASSERT_EQ(window().state, GStrategyDiplomacy::kTalk) << "the court does not hold the capital";
    Lcg ref{kRollSeed};
    ref.draw();
    EXPECT_EQ(plat::randState(), ref.state) << "one draw";
    const int res = window().result;
    ASSERT_TRUE(throughTalk());
    step(plat::VK_RETURN);
    EXPECT_EQ(game().getTouryouRelation(target, kPlayer), res == 1 ? kRelationLord : kRelationNone);
    const int own = game().getTouryouBushidanNo(kPlayer), theirs = game().getTouryouBushidanNo(target);
    EXPECT_EQ(talks, (std::vector<TalkSeen>{{kPoliticsVassalage, res, own, theirs}}));
    EXPECT_EQ(boxes[1].b, res == 1 ? "臣従しました。"_sj : "臣従を拒否しました。"_sj);
}

TEST_F(DiplomacyRoll, AVassalageWonShowsTheVassalBadgeOnTheMap)
{
    openCommand(2);
    // A small house on the map and a seed the rule grants it (the rule only
    // draws: trying it changes nothing else).
    int target = 0;
    std::uint32_t seed = 0;
    for (int i = 0; i < game().getTouryouNum() && target == 0; ++i) {
        const int no = game().getTouryouDataByIndex(i).touryouNo;
        if (no <= 0 || !window().chkPickable(no) || pointPicking(no).first < 0) continue;
        // The rule is asked directly until a house and a seed succeed. pickAndConfirm() sets the
        // same seed again just before the answer, so the window's roll repeats the one found here.
        for (std::uint32_t s = 1; s <= 200 && target == 0; ++s) {
            plat::randSeed(s);
            if (GStrategyDiplomacy::calcDiplomacyResult(kPlayer, no, kPoliticsVassalage) != kPoliticsSuccess) continue;
            target = no;
            seed = s;
        }
    }
    ASSERT_GT(target, 0);
    ASSERT_EQ(pickAndConfirm(target, seed), target);
    EXPECT_EQ(window().result, kPoliticsSuccess);
    ASSERT_TRUE(throughTalk());

    // The target's first province (not the capital) in the middle of the main map.
    int no = 0;
    for (int i = 1; i < game().getCountryNum() && no == 0; ++i) {
        const int n = game().getCountryDataByIndex(i).countryNo;
        if (n != game().getYamashiroCountryNo() && game().getCountryDominantTouryou(n) == target) no = n;
    }
    ASSERT_GT(no, 0);
    const CountryPictData pict = game().getCountryPictData(no);
    // Puts the province's map position at (300, 150) on the screen while the result box is still
    // open; the step that closes the box then draws the map with this scroll.
    gameState.mapScrollX = pict.zoomPos[0] - 300;
    gameState.mapScrollY = pict.zoomPos[1] - 150;
    step(plat::VK_RETURN);
    ASSERT_EQ(window().state, GStrategyDiplomacy::kClosed);
    ASSERT_EQ(game().getTouryouRelation(target, kPlayer), kRelationLord);

    // The 臣 badge, the second cell of "GRP\AllyMark.kds", at +(46, 8) from the lord mark.
    std::ifstream f(testenv::generatedGameDir() / "GRP" / "AllyMark.kds", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    const auto sheet = plat::decodeImage(bytes.data(), bytes.size());
    ASSERT_TRUE(sheet);
    const plat::BackBuffer& bb = game().graphics->backBuffer();
    // Map position less scroll is 300, so the badge starts at 346 plus the lord mark's offset. The
    // bounds are asserted because 24 by 24 pixels are read from there.
    const int bx = pict.zoomPos[0] - gameState.mapScrollX + pict.lordOfs[0] + 46;
    const int by = pict.zoomPos[1] - gameState.mapScrollY + pict.lordOfs[1] + 8;
    ASSERT_GE(bx, 0);
    ASSERT_LE(bx + 24, bb.width());
    ASSERT_GE(by, 0);
    ASSERT_LE(by + 24, bb.height());
    int opaque = 0, same = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            // Row 24 + y, because the second cell lies under the first. Pixels that are not fully
            // opaque or have the colour FF00FF are left out of the comparison.
            const std::uint32_t src = sheet->argb[std::size_t(24 + y) * sheet->width + x];
            if (src >> 24 != 0xFF || (src & 0xFFFFFF) == 0xFF00FF) continue;
            ++opaque;
            same += (bb.pixel(bx + x, by + y) & 0xFFFFFF) == (src & 0xFFFFFF);
        }
    // Without a least count an empty cell would pass, with 0 equal to 0. The cell has 576 pixels.
    EXPECT_GT(opaque, 200);
    EXPECT_EQ(same, opaque);
}

TEST_F(DiplomacyRoll, TheCourtStepsInWhileThePlayerHoldsTheCapital)
{
    gameState.yamashiroHoldTouryou = kPlayer;
    for (const bool accept : {true, false}) {
        talks.clear();
        boxes.clear();
        gameState.actionDone = 0;
        openCommand(2);
        const int target = firstPickable();
        ASSERT_GT(target, 0);
        // A seed whose draw lets the court step in.
        const TouryouData p = game().getTouryouData(kPlayer), t = game().getTouryouData(target);
        const int pa = game().calcTouryouPrestige(p), pb = game().calcTouryouPrestige(t);
        // The court steps in when a draw of 1..pa is below the target's prestige, each side less
        // 20 if it is an enemy of the court. With 50 against 30 and no enemy, 1..29 do. The search
        // has no upper limit, so such a draw must be possible and pa must not be 0.
        std::uint32_t seed = 1;
        while (Lcg{seed}.draw() % pa + 1 - (p.courtEnemy ? 20 : 0) >= pb - (t.courtEnemy ? 20 : 0)) ++seed;
        ASSERT_EQ(pickAndConfirm(target, seed), target);
        ASSERT_EQ(window().state, GStrategyDiplomacy::kCourtTalk);
        EXPECT_EQ(window().result, 0);
        Lcg ref{seed};
        ref.draw();
        EXPECT_EQ(plat::randState(), ref.state) << "the court's one draw";
        ASSERT_TRUE(throughTalk());
        ASSERT_EQ(window().state, GStrategyDiplomacy::kCourtQuestion);
        const int tempBefore = game().getTouryouData(kPlayer).tempPrestige;
        if (accept) {
            // Giving way spends the action, but costs no prestige and takes no second draw.
            step(plat::VK_RETURN);
            EXPECT_EQ(window().done, 1);
            EXPECT_EQ(gameState.actionDone, 1);
            EXPECT_EQ(plat::randState(), ref.state) << "no roll";
            EXPECT_EQ(int{game().getTouryouData(kPlayer).tempPrestige}, tempBefore);
            EXPECT_EQ(talks, (std::vector<TalkSeen>{{52, 0, game().getTouryouBushidanNo(kPlayer), 2000}}));
            // Back on the panel for the refusal's round.
            gameState.turnState = 4;
            gameState.actionDone = 0;
            h->frames();
            continue;
        }
        // Refusing costs 10 temporary prestige. Once the notice is closed the demand goes ahead,
        // and the generator stands two draws from the seed: the court's and the demand's.
        step(plat::VK_ESCAPE);
        ASSERT_EQ(window().state, GStrategyDiplomacy::kPenaltyNotice);
        EXPECT_EQ(int{game().getTouryouData(kPlayer).tempPrestige}, tempBefore - 10);
        EXPECT_EQ(std::string(GMessageBox::lines[1]), "威信が10下がりました"_sj);
        step(plat::VK_RETURN);
        ASSERT_EQ(window().state, GStrategyDiplomacy::kTalk);
        ref.draw();
        EXPECT_EQ(plat::randState(), ref.state) << "the demand's roll";
        ASSERT_TRUE(throughTalk());
        step(plat::VK_RETURN);
        EXPECT_EQ(window().done, 1);
        EXPECT_EQ(gameState.actionDone, 1);
        ASSERT_EQ(talks.size(), 2u);
        EXPECT_EQ(talks[1].kind, kPoliticsVassalage);
        EXPECT_EQ(talks[1].variant, window().result);
    }
}
