/*
 * Chooses between the process-wide context and the root on each call, so a change in either shows
 * at once. Pictures come from the context first, but sizes and the size-changed flag come from the
 * root whenever one exists.
 */
#include "ui/UiContext.h"

#include "app/GGame.h"
#include "app/GSceneBase.h"

UiContext& uiContext()
{
    static UiContext context;
    return context;
}

GSprite* uiDialogSheet()
{
    if (GSprite* s = uiContext().dialogWin) return s;
    return pGame ? pGame->getPicture("GRP\\DialogWin.kds") : nullptr;
}

GSprite* uiHelpBoard()
{
    if (GSprite* s = uiContext().helpBoard) return s;
    return pGame ? pGame->getPicture("GRP\\SubSupportMessBoard.kds") : nullptr;
}

plat::Texture* uiFadeTexture()
{
    if (plat::Texture* t = uiContext().fadeTexture) return t;
    return pGame ? pGame->fadeTexture : nullptr;
}

int uiClientW() { return pGame ? pGame->clientW : uiContext().clientW; }

int uiClientH() { return pGame ? pGame->clientH : uiContext().clientH; }

bool uiSizeChanged() { return pGame ? pGame->sizeChanged != 0 : uiContext().sizeChanged; }
