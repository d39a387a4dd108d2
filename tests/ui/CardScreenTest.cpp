// The cards as a player sees them: the generated scenario 1 with its
// pictures and the game's fonts, compared with golden screens at 800 x 528.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "ScenarioOneFixture.h"
#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "gfx/GGraphics.h"
#include "gfx/GSprite.h"
#include "harness/Golden.h"
#include "military/GStrategyBattleMain.h"
#include "strategy/GStrategyMain.h"

namespace {

class CardScreenTest : public ScenarioOneTest {
protected:
    void SetUp() override
    {
        ScenarioOneTest::SetUp();
        if (!ready()) return;
        // The cards' plates and markers; the main game loads the marker sheet on entry.
        game().getMapLordSprite();
        game().sceneNo = SCENE_STRATEGY;
    }
    void relate(int a, int b, int code)
    {
        TouryouData t = game().getTouryouData(a);
        t.relation[b - 1].relation = static_cast<std::int16_t>(code);
        game().setTouryouData(a, t);
    }
    // An army of house 1 under his own band, aimed at the first province,
    // with the first nine bands on stage called up, three to a unit.
    CorpsData armyOfHouseOne()
    {
        CorpsData c{};
        c.ownerTouryou = 1;
        c.commander = game().getTouryouBushidanNo(1);
        c.targetType = kTargetCountry;
        c.targetCountryNo = game().getCountryDataByIndex(1).countryNo;
        int entry = 0;
        for (int i = 1; i < game().getBushidanNum() && entry < 9; ++i) {
            const BushidanData b = game().getBushidanDataByIndex(i);
            if (b.bushidanNo <= 0 || b.status != 1) continue;
            const int unit = entry / 3, slot = entry % 3;
            if (slot == 0) c.unit[unit].commander = b.bushidanNo;
            UnitBushidanData& s = c.unit[unit].bandSlot[slot];
            s.bushidanNo = b.bushidanNo;
            s.orgTroops = s.troops = 360 * (1 + entry % 3);
            s.morale = 40 + 7 * entry;
            c.callUp[entry] = {b.bushidanNo, static_cast<std::int16_t>(unit + 1), static_cast<std::int16_t>(s.troops),
                               static_cast<std::int16_t>(c.targetCountryNo), static_cast<std::int16_t>(s.morale)};
            ++entry;
        }
        return c;
    }
    // A dark screen, the cards drawn inside one sprite batch as the callers do.
    template <class Draw> void drawScreen(Draw draw)
    {
        GGraphics& g = *game().graphics;
        auto& bb = g.backBuffer();
        std::fill(bb.pixels(), bb.pixels() + bb.width() * bb.height(), 0xFF182028u);
        g.beginScene();
        g.beginSprite();
        draw();
        g.endSprite();
        g.endScene();
    }
};

TEST_F(CardScreenTest, HouseHeadCards)
{
    // House 1 with two allies, a lord and a vassal, a court rank and a
    // temporary prestige below 0, seen by house 2.
    relate(1, 2, kRelationAlly);
    relate(1, 3, kRelationAlly);
    relate(1, 4, kRelationLord);
    relate(1, 5, kRelationVassal);
    TouryouData head = game().getTouryouData(1);
    head.tempPrestige = -5;
    head.recognised = 1;
    if (head.officialRank <= 0) head.officialRank = 3;
    game().setTouryouData(1, head);
    drawScreen([] {
        GSceneBase::drawBushidanCard(0, -224, 1, 2, 0, 2, 1, 0);
        GSceneBase::drawBushidanCard(16, 8, 1, 1, 0, 0, 1, 0);
    });
    testenv::expectGoldenScreen(KADREL_TEST_DATA, "cards_house_head_800x528", game().graphics->backBuffer());
}

TEST_F(CardScreenTest, ArmyCard)
{
    const CorpsData c = armyOfHouseOne();
    ASSERT_GT(c.commander, 0);
    game().loadCommanderImage(1);
    drawScreen([&] { GSceneBase::drawCorpsCard(0, 112, c, 3); });
    testenv::expectGoldenScreen(KADREL_TEST_DATA, "cards_army_800x528", game().graphics->backBuffer());
}

TEST_F(CardScreenTest, BandAndUnitCardsWithTheBattlesFigures)
{
    // The battle part as the main scene makes it at its first entry; the main scene frees it.
    ASSERT_TRUE(game().strategyMain);
    ASSERT_EQ(game().strategyMain->strategyBattle, nullptr);
    EXPECT_EQ(game().getWarriorImage(false, 85, 0), nullptr); // before the main scene's first entry
    game().strategyMain->strategyBattle = new GStrategyBattleMain(&game());
    const CorpsData c = armyOfHouseOne();
    const int inArmy = c.unit[0].bandSlot[1].bushidanNo;
    // A band with shares that no army has called up.
    int free = 0;
    for (int i = 1; i < game().getBushidanNum() && !free; ++i) {
        const BushidanData b = game().getBushidanDataByIndex(i);
        const bool called = std::any_of(std::begin(c.callUp), std::end(c.callUp),
                                        [&](const CallUpData& e) { return e.bushidanNo == b.bushidanNo; });
        if (b.bushidanNo > 0 && b.status == 1 && b.share > 0 && !called) free = b.bushidanNo;
    }
    ASSERT_GT(free, 0);
    game().addCorps(c);
    game().loadCommanderImage(1);

    // The band card's figure is the land figure of the first set for its morale, frame 0 at the first draw.
    GSceneBase::bandCardAnimCount = GSceneBase::unitCardAnimCount = 0;
    drawScreen([&] { GSceneBase::drawBushidanCard(0, 0, free, 1, 1, 2, 1, 85); });
    auto figureArea = [&] {
        std::vector<std::uint32_t> px;
        for (int y = 232 + 16; y < 232 + 56; ++y)
            for (int x = 8 + 8; x < 8 + 48; ++x) px.push_back(game().graphics->backBuffer().pixel(x, y));
        return px;
    };
    const auto drawn = figureArea();
    GSprite figure(&game(), "GRP\\BattleWarriorLand0101.kds");
    drawScreen([&] {
        GSceneBase::drawBushidanCard(0, 0, 0, 1, 0, 2, 1, 0); // the same background
        const auto plain = figureArea();
        figure.draw(16, 248, 0, 40, 40, 40);
        EXPECT_FALSE(plain == figureArea());
    });
    EXPECT_TRUE(drawn == figureArea());

    GSceneBase::bandCardAnimCount = GSceneBase::unitCardAnimCount = 0;
    drawScreen([&] {
        GSceneBase::drawBushidanCard(0, -224, free, 1, 1, 2, 1, 85);
        GSceneBase::drawBushidanCard(0, -56, inArmy, 1, 1, 2, 1, 47);
        GSceneBase::drawCorpsUnitCard(0, 112, c, 0);
    });
    testenv::expectGoldenScreen(KADREL_TEST_DATA, "cards_band_unit_800x528", game().graphics->backBuffer());
}

} // namespace
