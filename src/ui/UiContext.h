#pragma once
// What the message box, the help bar and the fade take from the root: its
// shared pictures, the client size and the size-changed flag. Without a root
// (tests) they come from the context's own fields; a picture set here is
// used in place of the root's.
class GSprite;
namespace plat {
class Texture;
}

struct UiContext {
    GSprite* dialogWin = nullptr;         // "GRP\DialogWin.kds": the message box frame and its buttons
    GSprite* helpBoard = nullptr;         // "GRP\SubSupportMessBoard.kds": the help bar
    plat::Texture* fadeTexture = nullptr; // black 4 x 4
    int clientW = 800, clientH = 528;     // without a root
    bool sizeChanged = false;             // without a root
};

UiContext& uiContext();

GSprite* uiDialogSheet();
GSprite* uiHelpBoard();
plat::Texture* uiFadeTexture();
int uiClientW();
int uiClientH();
bool uiSizeChanged();
