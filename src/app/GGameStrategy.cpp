// The root's ways into the main scene and the map view.
#include "app/GGame.h"

#include <cstdio>

#include "data/GCharacterData.h"
#include "data/GCountryTable.h"
#include "gfx/GSprite.h"
#include "politics/GStrategyDiplomacy.h"
#include "strategy/GStrategyMain.h"

// Needs characterData to exist; there is no test here.
int GGame::getCapitalHolder() { return characterData->getCapitalHolder(); }

int GGame::calcDiplomacyResult(int a, int b, int cmd) { return GStrategyDiplomacy::calcDiplomacyResult(a, b, cmd); }
void GGame::delCorpsBetweenAllies(int a, int b) { GStrategyDiplomacy::delCorpsBetweenAllies(a, b); }
void GGame::setVassal(int a, int b) { GStrategyDiplomacy::setVassal(a, b); }
// From here on strategyMain is used without a test, so the main scene must exist before any of
// these forwarders is called, unlike the battle and raise ones, which answer a missing scene with
// 0 or do nothing.
void GGame::initNewGame() { strategyMain->initNewGame(); }
void GGame::calcHqMapViewRect() { strategyMain->calcHqMapViewRect(); }
bool GGame::calcMapScroll() { return strategyMain->calcMapScroll(); }
void GGame::drawCorpsMark(int countryNo, int owner, int moved) { strategyMain->drawCorpsMark(countryNo, owner, moved); }
void GGame::drawCorpsTargetMark(int countryNo, int owner) { strategyMain->drawCorpsTargetMark(countryNo, owner); }
void GGame::drawZoomCountry(int index, int x, int y, CountryPictData pict)
{
    countryTable->drawZoomCountry(index, x, y, pict);
}
void GGame::drawZoomCountryOverlay(int countryNo) { countryTable->drawZoomCountryOverlay(countryNo); }

void GGame::loadCommanderImage(int bossNo)
{
    char name[64];
    // The number is padded to two digits: bossNo 3 gives GRP\BattleComanderLand03.kds.
    std::snprintf(name, sizeof name, "GRP\\BattleComanderLand%02d.kds", bossNo);
    // The previous picture is freed before the new one is made, so a copy of the old pointer kept
    // elsewhere is invalid after this call. On the first load a null pointer makes the delete
    // harmless.
    delete commanderImage;
    commanderImage = new GSprite(this, name);
}

void GGame::procChangeSide(int countryNo, int corpsNo, int owner)
{
    strategyMain->procChangeSide(countryNo, corpsNo, owner);
}
int GGame::procCountryCapture(int countryNo, int corpsNo, int owner, int mode)
{
    return strategyMain->procCountryCapture(countryNo, corpsNo, owner, mode);
}
