// The game's own loaders read every generated scenario, and a new game set up
// from it meets what the game expects: every band placed, every house holding
// a province, the notable houses and bands found by name.
#include "Build.h"
#include "Sources.h"
#include "data/GCharacterData.h"
#include "data/GCountryTable.h"
#include "data/GameState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

using namespace datagen;

namespace {

// The tables of one scenario loaded as a new game loads them.
struct NewGame {
    GCountryTable countries{nullptr};
    GCharacterData chara{nullptr};
    std::int32_t selectRow[20] = {};

    // Fails the calling test when a file does not load.
    void load(const FileSet& files, int scenario)
    {
        gameState = GameState{};
        countries.setCharacterData(&chara);
        chara.setCountryTable(&countries);
        const Bytes& bandFile = files.at(scenarioFile(scenario, "Character"));
        const Bytes& houseFile = files.at(scenarioFile(scenario, "Master"));
        const Bytes& countryFile = files.at(scenarioFile(scenario, "Country"));
        ASSERT_TRUE(chara.loadBushidanFile(bandFile));
        ASSERT_TRUE(chara.loadTouryouFile(houseFile, selectRow));
        countries.loadCountryFiles(&countryFile, nullptr);
        countries.initCountryPlacement();
        gameState.yamashiroHoldTouryou = chara.heikeTouryouNo;
    }
};

} // namespace

TEST(GameLoadsData, EveryScenarioStartsAsAConsistentNewGame)
{
    const Sources s = loadSources(std::string(KADREL_SOURCE_DIR) + "/data-src");
    const FileSet files = buildDataFiles(s);
    for (const auto& sc : s.scenarios) {
        SCOPED_TRACE("scenario " + std::to_string(sc.no));
        NewGame game;
        ASSERT_NO_FATAL_FAILURE(game.load(files, sc.no));
        GCountryTable& countries = game.countries;
        GCharacterData& chara = game.chara;
        const std::int32_t* selectRow = game.selectRow;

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

namespace {

// The value an alliance request of house a to house b is weighed by (the
// request succeeds when the draw, 20..100, lies below it): a tenth of a's
// friendliness toward b, plus a's share of the active bands in percent
// scaled by the prestige ratio (a's total prestige x 10 / b's, held in
// 5..15, in tenths), less 30 when b is the Heike house. Integer divisions
// in that order.
struct ActiveBands {
    int all = 0, supporting = 0;
};

// The active bands (on stage, not latent) and those of them supporting house.
ActiveBands activeBands(const GCharacterData& chara, int house)
{
    ActiveBands n;
    for (int i = 1; i < chara.getBushidanNum(); ++i) {
        const BushidanData band = chara.getBushidanDataByIndex(i);
        if (band.bushidanNo <= 0 || band.status != 1 || band.latent) continue;
        ++n.all;
        n.supporting += band.supportTouryou == house;
    }
    return n;
}

int allianceValue(const GCharacterData& chara, int a, int b)
{
    const auto [all, mine] = activeBands(chara, a);
    if (all == 0) return 0;
    const int ratio = std::clamp(chara.getTouryouPrestige(a) * 10 / chara.getTouryouPrestige(b), 5, 15);
    const int friendly = chara.getTouryouData(a).relation[b - 1].friendly;
    return friendly / 10 + (mine * 100 / all) * ratio / 10 - (b == chara.heikeTouryouNo ? 30 : 0);
}

} // namespace

// At the start every house a player may choose has an alliance within reach
// of the draw with some house it may ask (not itself, not anybody's vassal,
// not yet allied, alive), and in each scenario one is an even chance or better.
TEST(GameLoadsData, EveryHouseSelectableAtTheStartCanWinAnAlliance)
{
    struct Best {
        int scenario, house, bands, prestige, partner, value;
    };
    const std::vector<Best> expected = {
        {1, 1, 46, 80, 10, 44}, // 平 with 湯浅
        {1, 2, 25, 45, 7, 28},  // 冬継 with 那波
        {1, 3, 24, 60, 8, 28},  // 藤原 with 大掾
        {1, 5, 24, 45, 9, 28},  // 望月 with 小国
        {2, 1, 28, 70, 8, 43},  // 平 with 菊池
        {2, 2, 16, 55, 7, 28},  // 冬継 with 河野
        {2, 3, 15, 60, 6, 28},  // 藤原 with 千葉
        {2, 4, 15, 45, 7, 28},  // 緒方 with 河野
        {2, 5, 15, 50, 8, 28},  // 望月 with 菊池
    };
    const Sources s = loadSources(std::string(KADREL_SOURCE_DIR) + "/data-src");
    const FileSet files = buildDataFiles(s);
    std::vector<Best> found;
    for (const auto& sc : s.scenarios) {
        SCOPED_TRACE("scenario " + std::to_string(sc.no));
        NewGame game;
        ASSERT_NO_FATAL_FAILURE(game.load(files, sc.no));
        const GCharacterData& chara = game.chara;
        auto vassal = [&](int h) {
            for (int k = 1; k <= 20; ++k)
                if (chara.getTouryouRelation(h, k) == kRelationLord) return true;
            return false;
        };
        int evenChance = 0;
        for (int i = 1; i < chara.getTouryouNum(); ++i) {
            const TouryouData a = chara.getTouryouDataByIndex(i);
            if (!a.selectable) continue;
            Best best{
                sc.no, a.touryouNo, activeBands(chara, a.touryouNo).supporting, chara.getTouryouPrestige(a.touryouNo),
                0,     -1000};
            for (int j = 1; j < chara.getTouryouNum(); ++j) {
                const int b = chara.getTouryouNoByIndex(j);
                if (b == a.touryouNo || !chara.chkTouryouAlive(b) || vassal(b) ||
                    chara.getTouryouRelation(a.touryouNo, b) == kRelationAlly)
                    continue;
                const int v = allianceValue(chara, a.touryouNo, b);
                if (v > best.value) {
                    best.value = v;
                    best.partner = b;
                }
            }
            EXPECT_GE(best.value, 21) << "house " << a.touryouNo;
            EXPECT_LE(best.value, 100) << "house " << a.touryouNo;
            evenChance += best.value >= 40;
            found.push_back(best);
        }
        EXPECT_GE(evenChance, 1);
    }
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        const Best &f = found[i], &e = expected[i];
        EXPECT_EQ(std::tie(f.scenario, f.house, f.bands, f.prestige, f.partner, f.value),
                  std::tie(e.scenario, e.house, e.bands, e.prestige, e.partner, e.value))
            << "row " << i << ": scenario " << f.scenario << " house " << f.house << " bands " << f.bands
            << " prestige " << f.prestige << " partner " << f.partner << " value " << f.value;
    }
    gameState = GameState{};
}
