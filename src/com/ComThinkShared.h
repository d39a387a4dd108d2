#pragma once
// Small lookups that the computer's thinking, raising and marching share.
#include <string>

#include "app/GGame.h"
#include "data/BushidanData.h"
#include "data/CountryData.h"
#include "data/DataText.h"

namespace comthink {

// The think trace is written: the debug switch file with AIDspBossThinkInfo.
inline bool thinkTrace() { return pGame->debugFileOn && pGame->AIDspBossThinkInfo; }

// The holder of a province: the capital's holder for the capital, else its
// dominant house head.
inline int holderOf(const CountryData& c)
{
    return c.countryNo == pGame->getYamashiroCountryNo() ? pGame->getCapitalHolder()
                                                         : pGame->calcCountryDominantTouryou(c);
}
inline int holderOf(int countryNo)
{
    return countryNo == pGame->getYamashiroCountryNo() ? pGame->getCapitalHolder()
                                                       : pGame->getCountryDominantTouryou(countryNo);
}

// A house head named by his own band, family and given name apart.
struct HouseName {
    std::string family, given;
};
inline HouseName houseName(int bossNo)
{
    const BushidanData b = pGame->getTouryouBushidanData(bossNo);
    return {fieldString(b.familyName), fieldString(b.givenName)};
}

} // namespace comthink
