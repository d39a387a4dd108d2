#include "app/GSceneBase.h"

#include "app/GGame.h"

GGame* pGame = nullptr;
GGraphics* pGraphics = nullptr;
GSoundPlayer* pSound = nullptr;
GDebugLog* pDebugLog = nullptr;

GSceneBase::GSceneBase(GGame* game)
{
    pGame = game;
    if (game) {
        pGraphics = game->graphics;
        pSound = game->soundPlayer;
        pDebugLog = game->debugLog;
    }
}

GSceneBase::~GSceneBase() {}
