// A house head's share sum and fief count over the province table.
#include <gtest/gtest.h>

#include "app/GSceneBase.h"
#include "data/AccessorFixture.h"
#include "platform/SjLiteral.h"

namespace {

// Checks two counts over one province table: shares, which reach a house through the band in each
// slot and the house that band serves, and fiefs, read from the province itself. The table mixes
// in bands and a province that must be left out, and the expected sums show which.
class TouryouCounts : public RootWorld {};

TEST_F(TouryouCounts, ShareSumAndFiefCountOverNumberedProvinces)
{
    // Latent and off-stage bands serve house 2 too, but their 5 and 6 shares must not reach its
    // sum.
    BushidanData latent = band(13, "北"_sj, "条"_sj, 2);
    latent.latent = 1;
    BushidanData offStage = band(14, "三"_sj, "浦"_sj, 2);
    offStage.status = 0;
    setBands({band(10, "源"_sj, "太郎"_sj, 2), band(11, "平"_sj, "次郎"_sj, 2), band(12, "藤"_sj, "三郎"_sj, 3), latent,
              offStage, band(15, "橘"_sj, "四郎"_sj, 0)});
    std::vector<CountryData> list = {country(1, "伊豆"_sj), country(2, "相模"_sj), country(0, ""),
                                     country(3, "武蔵"_sj)};
    list[0].bushidanSlot[0] = {10, 2, {}};
    list[0].bushidanSlot[3] = {12, 4, {}};
    list[0].bushidanSlot[4] = {13, 5, {}};
    list[0].fiefTouryou = 2;
    list[1].bushidanSlot[9] = {11, 3, {}};
    list[1].bushidanSlot[1] = {14, 6, {}};
    list[1].bushidanSlot[2] = {15, 1, {}};
    list[1].fiefTouryou = 3;
    list[2].bushidanSlot[0] = {10, 7, {}}; // an unnumbered record counts for nobody
    list[2].fiefTouryou = 2;
    list[3].fiefTouryou = 2;
    setCountries(list);

    struct Case {
        int house, shares, fiefs;
    };
    // House 2 gets 2 from band 10 and 3 from band 11, and fiefs 1 and 3. House 0 collects the
    // share of band 15, which serves nobody; numbers without a house give 0.
    const Case cases[] = {{2, 2 + 3, 2}, {3, 4, 1}, {0, 1, 0}, {1, 0, 0}, {21, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(GSceneBase::getTouryouShareSum(c.house), c.shares) << c.house;
        EXPECT_EQ(GSceneBase::getFiefCountryNum(c.house), c.fiefs) << c.house;
    }
}

} // namespace
