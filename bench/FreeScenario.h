#pragma once
// The tables of the free scenario 1, built from data-src in memory, for the
// benchmarks that run rules over a whole world.
#include <string>

#include "Build.h"
#include "Sources.h"
#include "data/GCharacterData.h"
#include "data/GCountryTable.h"

// Bands, house heads, provinces and their placement of scenario 1.
inline void loadFreeScenarioOne(GCharacterData& chara, GCountryTable& countries)
{
    const datagen::Sources s = datagen::loadSources(std::string(KADREL_SOURCE_DIR) + "/data-src");
    const datagen::FileSet files = datagen::buildDataFiles(s);
    chara.loadBushidanFile(files.at(datagen::scenarioFile(1, "Character")));
    chara.loadTouryouFile(files.at(datagen::scenarioFile(1, "Master")), nullptr);
    const auto& countryFile = files.at(datagen::scenarioFile(1, "Country"));
    countries.loadCountryFiles(&countryFile, nullptr);
    countries.initCountryPlacement();
}
