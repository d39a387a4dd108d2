#include "military/GStrategyRaise.h"

#include "app/GGame.h"
#include "ui/DrawHelpers.h"

// The army table starts empty, unless the game was just loaded from the
// start menu's load screen: then it holds the saved armies.
GStrategyRaise::GStrategyRaise(GGame* game) : GSceneBase(game)
{
    if (pGame && pGame->characterData && pGame->prevSceneNo != SCENE_LOAD) pGame->clearCorpsList();
}

GStrategyRaise::~GStrategyRaise() { clearList(); }

// The organisation's lists join these once the screen keeps any.
void GStrategyRaise::clearList()
{
    answerMessList.clear();
    bandMessList.clear();
    anyMessList.clear();
    candidateList.clear();
    corpsCountryList.clear();
}

void GStrategyRaise::copyPictures()
{
    boardPicture = drawHelperPicture("GRP\\OrganizedBoard.kds");
    buttonPicture = drawHelperPicture("GRP\\OrganizedButton.kds");
    geneNamePicture = drawHelperPicture("GRP\\OrganizedGeneName01.kds");
    corpsListPicture = drawHelperPicture("GRP\\OrganizedArmyCorpsList.kds");
    selectListPicture = drawHelperPicture("GRP\\OrganizedSelectList.kds");
    armyNumberPicture = drawHelperPicture("GRP\\OrganizedArmyNumber.kds");
}

// No organisation can be made yet: the screen closes at once.
void GStrategyRaise::initOrganize(int) { raiseState = kOrganize; }

void GStrategyRaise::initReorganize(CorpsData, int) { raiseState = kOrganize; }

void GStrategyRaise::calcOrganize(bool) { raiseState = kDone; }

void GStrategyRaise::drawOrganize() {}
