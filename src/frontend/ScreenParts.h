#pragma once
// Small picture helpers the front-end screens share.
#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "gfx/GSprite.h"
#include "ui/LoadOrReload.h"

// The w x h part from (srcX, srcY) at (x, y); nothing without a picture.
inline void drawPart(GSprite* sprite, int x, int y, int srcX, int srcY, int w, int h)
{
    if (sprite) sprite->draw(float(x), float(y), srcX, srcY, w, h);
}

// The frame of a screen that covers the whole client area: the scene and
// the sprite batch begun, the margin pattern of the root's emblem beneath.
// False without graphics (nothing is drawn then).
inline bool beginScreenFrame()
{
    GSceneBase::emptyProc();
    if (!pGraphics) return false;
    pGraphics->beginScene();
    pGraphics->setRenderStates();
    pGraphics->beginSprite();
    GSceneBase::drawMarginPattern(pGame->getPicture(GGame::kGeneEmblemName));
    return true;
}

// The batch and the scene ended, the frame presented.
inline void endScreenFrame()
{
    pGraphics->endSprite();
    pGraphics->endScene();
    pGraphics->present();
}
