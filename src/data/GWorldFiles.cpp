// The scenario files of the province, band and house-head tables, read by path.
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "app/GGame.h"
#include "data/GCharacterData.h"
#include "data/GCountryTable.h"
#include "platform/Files.h"
#include "data/GameState.h"

namespace {

// The number fills the format twice, for folder and file: scenario 3 gives
// DAT\SCEN_03\Country_03.dat for the province file.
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
    // A file that could not be read is passed as null; the pointers refer to local buffers and
    // hold only during this call.
    loadCountryFiles(country ? &*country : nullptr, pict ? &*pict : nullptr);
}

bool GCharacterData::loadBushidanData(int scenarioNo)
{
    const auto file = readScenarioFile("DAT\\SCEN_%02d\\Character_%02d.dat", scenarioNo);
    if (!file) {
        // Emptied so that the bands of an earlier scenario do not remain.
        setBushidanList({});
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
    // The running scenario's row of the progress table (rows for scenarios 1..7 only).
    const int s = gameState.nowScenarioNo;
    // The row follows gameState.nowScenarioNo, not the parameter, so that must be set before this
    // call. Scenario 7 uses row 6.
    if (!pGame || s < 1 || s > 7) return loadTouryouFile(*file, nullptr);
    std::int32_t row[kTouryouMax];
    std::memcpy(row, pGame->sysInfo02.selectTable[s - 1], sizeof row);
    const bool ok = loadTouryouFile(*file, row);
    // The local copy of the row is written back even when the load returned false.
    std::memcpy(pGame->sysInfo02.selectTable[s - 1], row, sizeof row);
    return ok;
}
