#pragma once
// Small picture helpers the front-end screens share.
#include "app/GSceneBase.h"
#include "gfx/GSprite.h"
#include "ui/LoadOrReload.h"

// The w x h part from (srcX, srcY) at (x, y); nothing without a picture.
inline void drawPart(GSprite* sprite, int x, int y, int srcX, int srcY, int w, int h)
{
    if (sprite) sprite->draw(float(x), float(y), srcX, srcY, w, h);
}
