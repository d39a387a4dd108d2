// The game's own loaders read every generated scenario, and a new game set up
// from it meets what the game expects: every band placed, every house holding
// a province, the notable houses and bands found by name.
#include "Build.h"
#include "Sources.h"
#include "data/GCharacterData.h"
#include "data/GCountryTable.h"
#include "data/GameState.h"

#include <gtest/gtest.h>

#include <set>

using namespace datagen;

TEST(GameLoadsData, EveryScenarioStartsAsAConsistentNewGame)
{
    const Sources s = loadSources(std::string(KADREL_SOURCE_DIR) + "/data-src");
    const FileSet files = buildDataFiles(s);
    for (const auto& sc : s.scenarios) {
        SCOPED_TRACE("scenario " + std::to_string(sc.no));
        gameState = GameState{};
        GCountryTable countries(nullptr);
        GCharacterData chara(nullptr);
        countries.setCharacterData(&chara);
        chara.setCountryTable(&countries);

        const Bytes& bandFile = files.at(scenarioFile(sc.no, "Character"));
        const Bytes& houseFile = files.at(scenarioFile(sc.no, "Master"));
        const Bytes& countryFile = files.at(scenarioFile(sc.no, "Country"));
        std::int32_t selectRow[20] = {};
        ASSERT_TRUE(chara.loadBushidanFile(bandFile));
        ASSERT_TRUE(chara.loadTouryouFile(houseFile, selectRow));
        countries.loadCountryFiles(&countryFile, nullptr);
        countries.initCountryPlacement();
        gameState.yamashiroHoldTouryou = chara.heikeTouryouNo;

        EXPECT_EQ(countries.getValidCountryNum(), 74);
        EXPECT_GT(countries.getYamashiroCountryNo(), 0);
        EXPECT_GT(chara.heikeTouryouNo, 0);
        EXPECT_GT(chara.fujiwaraTouryouNo, 0);
        EXPECT_GT(chara.ogataTouryouNo, 0);
        EXPECT_GT(chara.fuyutsuguTouryouNo, 0);
        ASSERT_GT(chara.takamaruBushidanNo, 0);
        const BushidanData takamaru = chara.getBushidanData(chara.takamaruBushidanNo);
        EXPECT_EQ(takamaru.status, 1);
        EXPECT_EQ(takamaru.supportTouryou, chara.fuyutsuguTouryouNo);

        // Every on-stage band with a home sits in a slot of its province with
        // its shares, and the slots add up to the province's shares; the
        // landless generals on stage (for houses 1 and 2, who may command
        // their armies) stand in no province.
        int onStage = 0, placed = 0;
        std::set<int> landlessHouses;
        for (int i = 1; i < chara.getBushidanNum(); ++i) {
            const BushidanData b = chara.getBushidanDataByIndex(i);
            if (b.status != 1) continue;
            if (b.homeCountry > 0) {
                ++onStage;
                continue;
            }
            EXPECT_EQ(b.share, 0) << "band " << b.bushidanNo;
            EXPECT_EQ(b.noCommand, 0) << "band " << b.bushidanNo;
            landlessHouses.insert(b.supportTouryou);
        }
        EXPECT_EQ(landlessHouses, (std::set<int>{1, 2}));
        for (int i = 1; i < countries.getCountryNum(); ++i) {
            const CountryData c = countries.getCountryDataByIndex(i);
            int sum = 0;
            for (const auto& slot : c.bushidanSlot) {
                if (slot.bushidanNo <= 0) continue;
                ++placed;
                sum += slot.share;
                EXPECT_EQ(chara.getBushidanData(slot.bushidanNo).homeCountry, c.countryNo);
            }
            EXPECT_EQ(sum, c.divideNum) << "province " << c.countryNo;
        }
        EXPECT_EQ(placed, onStage);

        // Every house is selectable or unlockable as its file says, holds its
        // own band and dominates at least one province, whoever plays.
        bool anySelectable = false;
        for (int i = 1; i < chara.getTouryouNum(); ++i) {
            const TouryouData t = chara.getTouryouDataByIndex(i);
            anySelectable = anySelectable || t.selectable;
            EXPECT_EQ(chara.getTouryouBushidanData(t.touryouNo).supportTouryou, t.touryouNo);
            for (int player : {0, 1, 2}) {
                gameState.playerBossNo = player;
                EXPECT_GT(chara.getTouryouDominantCountryNum(t.touryouNo), 0)
                    << "house " << t.touryouNo << " with player " << player;
            }
            // Relations written on both sides agree.
            for (int k = 1; k <= 20; ++k) {
                const int ab = chara.getTouryouRelation(t.touryouNo, k), ba = chara.getTouryouRelation(k, t.touryouNo);
                if (ab == kRelationAlly) {
                    EXPECT_EQ(ba, kRelationAlly);
                }
                if (ab == kRelationVassal) {
                    EXPECT_EQ(ba, kRelationLord);
                }
            }
        }
        EXPECT_TRUE(anySelectable);
        for (int k = 0; k < 20; ++k) EXPECT_GE(selectRow[k], 0);
    }
    gameState = GameState{};
}
