// The main scene's entry and what its frame draws under the mouse, on a
// small world of its own; texts are recorded with their place and bytes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/AccessorFixture.h"
#include "military/GStrategyRaise.h"
#include "platform/SjLiteral.h"
#include "strategy/GStrategyMain.h"
#include "support/TextRecorder.h"
#include "ui/DrawHelpers.h"

namespace {

class MainSceneTest : public RootWorld {
protected:
    MainSceneTest()
    {
        scene = std::make_unique<GStrategyMain>(game.get());
        game->strategyMain = scene.get();
        pGraphics = &recorder;
        setBands({band(1, "甲斐"_sj, "一郎"_sj, 1, 1)});
        setHouses({house(1, 1, 1)});
        CountryData c = country(1, "信濃"_sj);
        c.bushidanSlot[0].bushidanNo = 1;
        c.bushidanSlot[0].share = 2;
        setCountries({c});
        auto p = zeroRecord<CountryPictData>();
        p.countryNo = 1;
        p.zoomPos[0] = 200, p.zoomPos[1] = 200, p.zoomPos[2] = 64;
        countries->setCountryPictList({zeroRecord<CountryPictData>(), p});
        gameState.playerBossNo = 1;
    }
    ~MainSceneTest() override
    {
        game->strategyMain = nullptr;
        scene.reset();
        pGraphics = nullptr;
    }
    bool wrote(const char* text) const { return recorder.find(text) != nullptr; }

    testenv::TextRecorder recorder;
    std::unique_ptr<GStrategyMain> scene;
};

TEST_F(MainSceneTest, EntryMakesThePartsOnceAndKeepsTheTurnState)
{
    gameState.turnState = 7;
    gameState.phaseNo = 2;
    gameState.nowYear = 1185;
    gameState.bossOrder = {3, 1};
    gameState.randSeed = 99;
    scene->hoveredCountryNo = 4;
    scene->selCorpsNo = 2;
    scene->turnStartDone = 1;
    scene->init();
    EXPECT_EQ(gameState.turnState, 7);
    EXPECT_EQ(gameState.phaseNo, 2);
    EXPECT_EQ(gameState.nowYear, 1185);
    EXPECT_EQ(gameState.bossOrder, (std::vector<std::int32_t>{3, 1}));
    EXPECT_EQ(gameState.randSeed, 99);
    EXPECT_EQ(scene->hoveredCountryNo, 0);
    EXPECT_EQ(scene->selCorpsNo, 0);
    EXPECT_EQ(scene->turnStartDone, 0);
    EXPECT_EQ(scene->hqViewRect[0], -1);
    EXPECT_EQ(scene->hqScaleX, 8);
    EXPECT_EQ(scene->hqScaleY, 8);
    ASSERT_TRUE(scene->strategyRaise);
    EXPECT_EQ(scene->strategyRaise->panelPicture, scene->phaseCommand04Picture);
    // A second entry keeps the parts and pictures it made.
    GStrategyRaise* raise = scene->strategyRaise;
    GSprite* plate = scene->hqMapPicture;
    scene->init();
    EXPECT_EQ(scene->strategyRaise, raise);
    EXPECT_EQ(scene->hqMapPicture, plate);
    scene->releaseImages();
    EXPECT_FALSE(scene->strategyRaise);
    EXPECT_FALSE(scene->hqMapPicture);
}

TEST_F(MainSceneTest, UnderTheMouseTheProvincePanelOrThePickedArmysCard)
{
    scene->init();
    pGraphics = &recorder; // the parts made at the entry published the root's (none)
    CorpsData army = zeroRecord<CorpsData>();
    army.ownerTouryou = 1;
    army.countryNo = 1;
    chara->setCorpsList({army});

    // A hovered province and no army: the panel at the foot of the window.
    scene->hoveredCountryNo = 1;
    scene->draw();
    const auto name = recorder.at(16, 528 - 160 + 24);
    ASSERT_EQ(name.size(), 1u);
    EXPECT_EQ(name[0]->text, std::string("信濃"_sj));

    // A picked army: its card at (0, height - 392), numbered by its ordinal.
    scene->selCorpsNo = 1;
    scene->selCorpsOrdinal = 1;
    scene->selCountryNo = 1;
    scene->corpsCardShown = 1;
    recorder.calls.clear();
    scene->draw();
    EXPECT_TRUE(wrote("総兵"_sj));
    EXPECT_FALSE(wrote("信濃"_sj));

    // Not over the system menu or the overview windows.
    for (int mode : {2, 3, 4}) {
        gameState.menuMode = mode;
        recorder.calls.clear();
        scene->draw();
        EXPECT_FALSE(wrote("総兵"_sj)) << mode;
    }

    // Nothing under the close question.
    gameState.menuMode = 0;
    game->closeReq = 1;
    game->closeReqState = 2;
    recorder.calls.clear();
    scene->draw();
    EXPECT_FALSE(wrote("総兵"_sj));
    game->closeReq = 0;
    game->closeReqState = 0;

    // The organisation view drops the hovered province and the picked army.
    gameState.menuMode = 12;
    scene->draw();
    EXPECT_EQ(scene->hoveredCountryNo, 0);
    EXPECT_EQ(scene->selCorpsNo, 0);
    EXPECT_EQ(scene->corpsCardShown, 0);
}

TEST_F(MainSceneTest, TheHighlightIsCutAtTheViewsRightAndBottom)
{
    auto p = zeroRecord<CountryPictData>();
    p.countryNo = 2;
    p.zoomPos[0] = 1000, p.zoomPos[1] = 450, p.zoomPos[2] = 128;
    countries->setCountryPictList({zeroRecord<CountryPictData>(), p});
    gameState.mapScrollX = 300;
    int x, y, sx, sy, w, h;
    ASSERT_TRUE(countries->getZoomCountryRect(2, x, y, sx, sy, w, h));
    EXPECT_EQ(x, 700);
    EXPECT_EQ(y, 450);
    EXPECT_EQ(sx, 0);
    EXPECT_EQ(sy, 0);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 78);
    EXPECT_FALSE(countries->getZoomCountryRect(3, x, y, sx, sy, w, h));
}

} // namespace
