// The information cards: house head, band, army and one unit of an army.
#include "app/GSceneBase.h"
#include "data/CorpsData.h"

void GSceneBase::drawBushidanCard(int, int, int, int, int, int, int, int) {}

void GSceneBase::drawCorpsUnitCard(int, int, CorpsData, int) {}

void GSceneBase::drawCorpsCard(int, int, CorpsData, int) {}
