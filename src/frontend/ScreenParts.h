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

// The 800 x 528 panel of the save, load and options screens at (ox, oy)
// from its parts sheet: the 160 x 132 tile from (0, 0) five across and four
// down, then the title bar, 512 x 56 from (0, 132) and 288 x 56 from (0, 188).
inline void drawScreenPanel(GSprite* sheet, int ox, int oy)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) drawPart(sheet, ox + 160 * c, oy + 132 * r, 0, 0, 160, 132);
    drawPart(sheet, ox, oy, 0, 132, 512, 56);
    drawPart(sheet, ox + 512, oy, 0, 188, 288, 56);
}

// The batch and the scene ended, the frame presented.
inline void endScreenFrame()
{
    pGraphics->endSprite();
    pGraphics->endScene();
    pGraphics->present();
}
