// The house-head and army cards as a player sees them: the generated
// scenario 1 with its pictures and the game's fonts, compared with golden
// screens at 800 x 528.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScenarioOneFixture.h"
#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "gfx/GGraphics.h"
#include "harness/Golden.h"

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
    // An army of house 1 under his own band, aimed at the first province,
    // with its first bands called up in three units.
    const int chief = game().getTouryouBushidanNo(1);
    ASSERT_GT(chief, 0);
    CorpsData c{};
    c.ownerTouryou = 1;
    c.commander = chief;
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
    drawScreen([&] { GSceneBase::drawCorpsCard(0, 112, c, 3); });
    testenv::expectGoldenScreen(KADREL_TEST_DATA, "cards_army_800x528", game().graphics->backBuffer());
}

} // namespace
