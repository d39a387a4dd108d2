// The scenario files of the province, band and house-head tables, read by path.
#include <cstdio>
#include <optional>
#include <vector>

#include "app/GGame.h"
#include "data/GCharacterData.h"
#include "data/GCountryTable.h"
#include "platform/Files.h"
#include "strategy/GameState.h"

namespace {

std::optional<std::vector<std::uint8_t>> readScenarioFile(const char* format, int scenarioNo)
{
    char path[64];
    std::snprintf(path, sizeof path, format, scenarioNo, scenarioNo);
    return plat::readFile(path);
}

} // namespace

void GCountryTable::loadCountryData(int scenarioNo)
{
    const auto country = readScenarioFile("DAT\\SCEN_%02d\\Country_%02d.dat", scenarioNo);
    const auto pict = readScenarioFile("DAT\\SCEN_%02d\\CountryPict_%02d.dat", scenarioNo);
    loadCountryFiles(country ? &*country : nullptr, pict ? &*pict : nullptr);
}

bool GCharacterData::loadBushidanData(int scenarioNo)
{
    const auto file = readScenarioFile("DAT\\SCEN_%02d\\Character_%02d.dat", scenarioNo);
    if (!file) {
        bushidanList_.clear();
        return false;
    }
    return loadBushidanFile(*file);
}

bool GCharacterData::loadTouryouData(int scenarioNo)
{
    const auto file = readScenarioFile("DAT\\SCEN_%02d\\Master_%02d.dat", scenarioNo);
    if (!file) {
        touryouList_.clear();
        return false;
    }
    // The progress table has rows for scenarios 1..7 only.
    std::int32_t* selectRow = nullptr;
    (void)scenarioNo;
    return loadTouryouFile(*file, selectRow);
}
