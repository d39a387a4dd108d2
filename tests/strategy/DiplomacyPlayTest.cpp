// The diplomacy window in a started scenario: the menu, the pick on the
// overview map, the boxes and talks, the outcome and the spent turn.
#include "strategy/TurnFixture.h"

#include <string>
#include <utility>
#include <vector>

#include "gfx/GGraphics.h"
#include "harness/Golden.h"
#include "platform/SjLiteral.h"
#include "politics/GStrategyDiplomacy.h"
#include "strategy/GTalk.h"
#include "strategy/OverviewMap.h"

using namespace turntest;

namespace {

struct Box {
    int kind;
    std::string a, b, c;
    bool operator==(const Box&) const = default;
};

struct TalkSeen {
    int kind, variant, key1, key2;
    bool operator==(const TalkSeen&) const = default;
};

} // namespace

class DiplomacyPlay : public PlayersTurn {
protected:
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
        ASSERT_EQ(gameState.phaseNo, 4);
        ASSERT_EQ(window().state, GStrategyDiplomacy::kMenu);
        clickButton(window().menuButton[i]);
        ASSERT_EQ(window().state, GStrategyDiplomacy::kPick);
    }

    // A point of the overview map that picks the house.
    std::pair<int, int> pointPicking(int house)
    {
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
        for (int i = 0; i < budget; ++i) {
            if (GMessageBox::isOpen()) return true;
            step(i % 4 == 0 ? plat::VK_RETURN : 0);
        }
        return false;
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
    for (int i = 0; i < game().getTouryouNum() && at.first < 0; ++i) {
        const TouryouData t = game().getTouryouDataByIndex(i);
        if (t.touryouNo <= 0 || !window().chkPickable(t.touryouNo)) continue;
        other = t.touryouNo;
        at = pointPicking(other);
    }
    ASSERT_GE(at.first, 0);
    h->click(at.first, at.second);
    ASSERT_EQ(window().state, GStrategyDiplomacy::kConfirm);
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
    h->mouse(x, y);
    h->frames(2);
    EXPECT_EQ(window().target, nawa);
    testenv::expectGoldenScreen(KADREL_TEST_DATA, "diplomacy_alliance_pick_800x528", game().graphics->backBuffer());
}
