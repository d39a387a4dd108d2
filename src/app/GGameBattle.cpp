// The root's way into the main scene's battle object.
#include "app/GGame.h"

GSprite* GGame::getWarriorImage(bool, int, int) { return nullptr; }
