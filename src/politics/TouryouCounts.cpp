// House-head counts over all provinces shared by the cards, the events and the ending judge.
#include "app/GSceneBase.h"

int GSceneBase::getTouryouShareSum(int) { return 0; }

int GSceneBase::getFiefCountryNum(int) { return 0; }
