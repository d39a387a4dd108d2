// Shared body of the world-table fuzz targets: one of the three scenario
// files comes from the fuzzer, the other two from a small fixed world; then
// every rule that indexes by a number from the files runs over the tables.
#pragma once
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "data/GCharacterData.h"
#include "data/GCountryTable.h"
#include "data/GameState.h"

namespace worldfuzz {

// Copies the object's bytes as they lie in memory, padding included, so T has to be a plain record
// whose layout is the file's. The builders zero each record first, which leaves unset fields at 0.
template <typename T> void append(std::vector<std::uint8_t>& out, const T& r)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&r);
    out.insert(out.end(), p, p + sizeof r);
}

// Record 0 is the placeholder with an empty name; 1 to 3 are named "B", "C" and "D".
inline std::vector<std::uint8_t> fixedCountries()
{
    std::vector<std::uint8_t> out;
    for (int n = 0; n <= 3; ++n) {
        CountryFileData c{};
        c.countryNo = static_cast<std::int16_t>(n);
        c.name[0] = n ? 'A' + n : 0;
        c.divideNum = 6;
        // Links the provinces in a chain, with 0 for no neighbour: 1 has (0, 2), 2 has (1, 3) and
        // 3 has (2, 0).
        c.neighbor[0].countryNo = static_cast<std::int16_t>(n > 1 ? n - 1 : 0);
        c.neighbor[1].countryNo = static_cast<std::int16_t>(n && n < 3 ? n + 1 : 0);
        append(out, c);
    }
    return out;
}

// Band n lives in province n and supports house n, so the numbers here must stay in step with the
// other two builders. Its 3 shares are half of the province's 6.
inline std::vector<std::uint8_t> fixedBands()
{
    std::vector<std::uint8_t> out;
    for (int n = 0; n <= 3; ++n) {
        BushidanFileData b{};
        b.bushidanNo = static_cast<std::int16_t>(n);
        b.familyName[0] = b.givenName[0] = n ? 'a' : 0;
        b.initStatus = 1;
        b.homeCountry = static_cast<std::int16_t>(n);
        b.initShare = 3;
        b.initSupport = static_cast<std::int16_t>(n);
        append(out, b);
    }
    return out;
}

inline std::vector<std::uint8_t> fixedHouses()
{
    std::vector<std::uint8_t> out;
    for (int n = 0; n <= 3; ++n) {
        TouryouFileData t{};
        t.touryouNo = static_cast<std::int16_t>(n);
        t.familyName[0] = t.givenName[0] = n ? 'h' : 0;
        t.initHomeCountry = static_cast<std::int16_t>(n);
        // The allies form a ring: 1 names 2, 2 names 3 and 3 names 1.
        t.initAlly[0] = static_cast<std::int16_t>(n % 3 + 1);
        append(out, t);
    }
    return out;
}

// The fixed world's tables wired to each other and loaded.
inline void loadFixedWorld(GCountryTable& countries, GCharacterData& chara)
{
    // Each table gets the other's address before any file is loaded, so the caller must keep both
    // alive while either is used.
    countries.setCharacterData(&chara);
    chara.setCountryTable(&countries);
    chara.loadBushidanFile(fixedBands());
    std::int32_t row[20] = {};
    chara.loadTouryouFile(fixedHouses(), row);
    const std::vector<std::uint8_t> countryFile = fixedCountries(), pictFile;
    countries.loadCountryFiles(&countryFile, &pictFile);
}

// Results are dropped throughout: the calls matter only for the table reads they make.
inline void run(const std::vector<std::uint8_t>& countryFile, const std::vector<std::uint8_t>& pictFile,
                const std::vector<std::uint8_t>& bandFile, const std::vector<std::uint8_t>& houseFile)
{
    // The game state is global, so without this reset one input's outcome would depend on the
    // input before it.
    gameState = GameState{};
    GCountryTable countries(nullptr);
    GCharacterData chara(nullptr);
    countries.setCharacterData(&chara);
    chara.setCountryTable(&countries);

    chara.loadBushidanFile(bandFile);
    std::int32_t row[20] = {};
    chara.loadTouryouFile(houseFile, row);
    countries.loadCountryFiles(&countryFile, &pictFile);
    countries.initCountryPlacement();
    // Index 0 is the placeholder, so the first two real houses become the player and the capital's
    // holder.
    gameState.playerBossNo = chara.getTouryouNoByIndex(1);
    gameState.yamashiroHoldTouryou = chara.getTouryouNoByIndex(2);

    for (const CountryData& c : countries.countryList()) {
        countries.calcCountryDominantTouryou(c);
        countries.calcCountryMajorityTouryou(c);
        countries.getCountryShareSum(c);
        countries.getCountryImage(0, c.countryNo);
    }
    // A file with no province beyond the placeholder has no start for the search.
    if (countries.getCountryNum() > 1) countries.makeHopNodeList(1, countries.getCountryDataByIndex(1).countryNo);
    for (int i = 0; i < chara.getTouryouNum(); ++i) {
        const int a = chara.getTouryouNoByIndex(i);
        CorpsData corps{};
        corps.ownerTouryou = a;
        // Cycles through target types 1 to 6, so the seventh house gets type 1 again.
        corps.targetType = 1 + i % 6;
        // The index counts houses, not pictures, so it can run past the end of the picture table.
        corps.targetCountryNo = countries.getCountryPictNoByIndex(i);
        corps.targetCorpsNo = i;
        chara.addCorps(corps);
        // The second number need not belong to a house: in the fixed world, house 3 is compared
        // with 4.
        chara.getTouryouRelation(a, a + 1);
        chara.setTouryouRecognition(a, true);
        chara.setTouryouCourtEnemy(a, true);
        chara.calcTempPrestigeDecay();
        chara.getTouryouVassalDominantCountryNum(a);
        chara.getTouryouMajorityCountryNum(a);
    }
    // Runs once every army is in the table.
    chara.chkTargetLostCorps();
    for (int i = 0; i < chara.getTouryouNum(); ++i) chara.chkTouryouFall(chara.getTouryouNoByIndex(i));
}

} // namespace worldfuzz
