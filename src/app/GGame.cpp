#include "app/GGame.h"

GGame::GGame(plat::Window* window, int clientWidth, int clientHeight)
    : hwnd(window), clientW(clientWidth), clientH(clientHeight)
{
}

GGame::~GGame() {}
