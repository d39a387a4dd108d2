#pragma once
// Small picture helpers the front-end screens share.
#include "app/GSceneBase.h"
#include "gfx/GSprite.h"

// Creates the picture when missing, else loads its file again in place.
inline void loadOrReload(GSprite*& sprite, const char* file)
{
    if (!sprite)
        sprite = new GSprite(pGame, file);
    else
        sprite->reload(file);
}

// The w x h part from (srcX, srcY) at (x, y); nothing without a picture.
inline void drawPart(GSprite* sprite, int x, int y, int srcX, int srcY, int w, int h)
{
    if (sprite) sprite->draw(float(x), float(y), srcX, srcY, w, h);
}
