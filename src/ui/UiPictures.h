#pragma once
// The root's shared pictures that the message box, the help bar and the fade
// draw from. Tests (and a root without pictures) may set their own.
class GSprite;
namespace plat {
class Texture;
}

struct UiPictures {
    GSprite* dialogWin = nullptr;         // "GRP\DialogWin.kds": the message box frame and its buttons
    GSprite* helpBoard = nullptr;         // "GRP\SubSupportMessBoard.kds": the help bar
    plat::Texture* fadeTexture = nullptr; // black 4 x 4
};

UiPictures& uiPictures();
