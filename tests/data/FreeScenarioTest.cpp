// The free data set's first scenario set up as a new game: the division
// check finds nothing to report.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Build.h"
#include "Sources.h"
#include "WorldFixture.h"
#include "data/DivideCheck.h"

TEST_F(World, FreeScenarioOnePassesTheDivisionCheck)
{
    // The data files are built in memory from the source folder, so just the check's two output
    // files need a temporary folder.
    const datagen::Sources s = datagen::loadSources(std::string(KADREL_SOURCE_DIR) + "/data-src");
    const datagen::FileSet files = datagen::buildDataFiles(s);
    ASSERT_TRUE(chara.loadBushidanFile(files.at(datagen::scenarioFile(1, "Character"))));
    ASSERT_TRUE(chara.loadTouryouFile(files.at(datagen::scenarioFile(1, "Master")), nullptr));
    const auto& countryFile = files.at(datagen::scenarioFile(1, "Country"));
    countries.loadCountryFiles(&countryFile, nullptr);
    countries.initCountryPlacement();
    // This has to follow the house loader, which finds the Heike number while reading the records.
    gameState.yamashiroHoldTouryou = chara.heikeTouryouNo;

    char tmpl[] = "/tmp/kadrel-divide-XXXXXX";
    const std::filesystem::path dir = mkdtemp(tmpl);
    const std::string result = (dir / "result.txt").string();
    chkDivideNum(countries, chara, result, (dir / "list.txt").string(), nullptr);
    // Binary mode keeps the bytes as written for the exact comparison.
    std::ifstream in(result, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove_all(dir);
    // The whole file must be this one sentence, saying that no problem was found, so a single
    // reported line would fail the test.
    EXPECT_EQ(text, std::string("問題は見つかりませんでした。"_sj));
}
