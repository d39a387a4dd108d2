/*
 * Fills the caller's pointer on first use; later calls reuse that same sprite.
 */
#include "ui/LoadOrReload.h"

#include "app/GSceneBase.h"
#include "gfx/GSprite.h"

void loadOrReload(GSprite*& sprite, const char* file)
{
    if (!sprite)
        sprite = new GSprite(pGame, file);
    else
        sprite->reload(file);
}
