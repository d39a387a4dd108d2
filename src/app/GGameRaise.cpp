// The root's way into the main scene's raise object: the mobilisation and
// its counters, which the computer houses and the battle aftermath use too.
#include "app/GGame.h"
#include "military/GStrategyRaise.h"
#include "strategy/GStrategyMain.h"

namespace {

// The raise object is made at the main scene's first entry; before that
// nobody can be called up.
GStrategyRaise* raiseObject(GGame* game) { return game->strategyMain ? game->strategyMain->strategyRaise : nullptr; }

} // namespace

int GGame::calcCallUp(int bossNo, CountryData country, CallUpData* table, int targetCountryNo, int raiseCountryNo,
                      int startPos, bool callUp)
{
    GStrategyRaise* raise = raiseObject(this);
    return raise ? raise->calcCallUp(bossNo, country, table, targetCountryNo, raiseCountryNo, startPos, callUp) : 0;
}

int GGame::calcCallUpIdeal(int bossNo, CountryData country)
{
    GStrategyRaise* raise = raiseObject(this);
    return raise ? raise->calcCallUpIdeal(bossNo, country) : 0;
}

void GGame::procCallUpRelease(int bossNo, std::vector<CountryData> countries)
{
    if (strategyMain) strategyMain->procCallUpRelease(bossNo, countries);
}

void GGame::initCallUpPos()
{
    if (GStrategyRaise* raise = raiseObject(this)) raise->callUpStartPos = 0;
}

void GGame::addCallUpCount()
{
    if (GStrategyRaise* raise = raiseObject(this)) ++raise->callUpCount;
}

void GGame::addCallUpBushidanCount(int n)
{
    if (GStrategyRaise* raise = raiseObject(this)) raise->callUpAskedNum += n;
}

void GGame::addCallUpTroops(int n)
{
    if (GStrategyRaise* raise = raiseObject(this)) raise->callUpTroops += n;
}
