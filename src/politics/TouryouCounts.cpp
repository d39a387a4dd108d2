// House-head counts over all provinces, shared by the cards, the events, the
// court and the ending judge.
#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "data/CountryData.h"
#include "data/GCountryTable.h"
#include "data/TouryouData.h"

int GSceneBase::getTouryouShareSum(int bossNo)
{
    // A house number from a save outside the house table's range counts nothing.
    if (!pGame || !pGame->countryTable || bossNo < 0 || bossNo > kTouryouMax) return 0;
    int sum = 0;
    for (const CountryData& country : pGame->countryTable->countryList())
        if (country.countryNo > 0) sum += pGame->getCountryTouryouShareSum(country, bossNo);
    return sum;
}

int GSceneBase::getFiefCountryNum(int bossNo)
{
    if (!pGame || !pGame->countryTable) return 0;
    int n = 0;
    for (const CountryData& country : pGame->countryTable->countryList())
        if (country.countryNo > 0 && country.fiefTouryou == bossNo) ++n;
    return n;
}
