/*
 * Supplies the default sprite hooks; pGame is read at each load, not when the hooks are set.
 */
#include "data/DataSprites.h"

#include "app/GSceneBase.h"
#include "gfx/GSprite.h"

namespace {

GSprite* loadSprite(const char* pathSjis) { return new GSprite(pGame, pathSjis); }
void freeSprite(GSprite* sprite) { delete sprite; }

} // namespace

DataSpriteHooks dataSpriteHooks{loadSprite, freeSprite};
