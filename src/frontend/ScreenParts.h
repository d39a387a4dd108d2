#pragma once
// What the full-screen front-end screens share: the frame, and the picture
// helpers they draw with.
#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "gfx/GSprite.h"
#include "ui/DrawHelpers.h"
#include "ui/LoadOrReload.h"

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
    GSceneBase::drawMarginPattern(drawHelperPicture(GGame::kGeneEmblemName));
    return true;
}

// The batch and the scene ended, the frame presented.
inline void endScreenFrame()
{
    pGraphics->endSprite();
    pGraphics->endScene();
    pGraphics->present();
}
