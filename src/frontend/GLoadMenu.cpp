/*
 * Turns the save screen into a load screen by giving it another parts sheet and another action for
 * a chosen slot. A loaded game goes on to the main map or, if it already has an ending, to that
 * ending's chronicle as a replay.
 */
#include "frontend/GLoadMenu.h"

#include "app/GGame.h"
#include "data/GameState.h"
#include "platform/SjLiteral.h"

GLoadMenu::GLoadMenu(GGame* game) : GSaveMenu(game) {}

GLoadMenu::~GLoadMenu() {}

void GLoadMenu::loadImage() { loadImages("GRP\\LoadParts.kds"); }

void GLoadMenu::procSlot(int slot)
{
    if (!slotOccupied(slot)) return;
    loadingShown = 1;
    std::string path;
    makeSaveFilePath(slot + 1, path);
    if (!readSaveFile(path)) {
        // Nothing was changed: the player stays on the screen and is told.
        loadingShown = 0;
        showFailure("読み込みに失敗しました。"_sj);
        return;
    }
    pGame->loadPlayerTouryouImages();

    // Read only after the load has succeeded, so it tells of the loaded game.
    const bool ending = gameState.endingFileNo > 0;
    if (pGame->sceneNo == SCENE_STRATEGY) {
        gameState.menuMode = 0;
        if (inGameLoadHook) inGameLoadHook();
        if (!ending) {
            playStrategyBgm();
            return;
        }
        pGame->setChronicleReplay(1);
        pGame->reqSceneNo = SCENE_CHRONICLE;
    } else if (pGame->sceneNo == SCENE_LOAD) {
        if (!ending) {
            pGame->reqSceneNo = SCENE_STRATEGY;
            return;
        }
        pGame->setChronicleReplay(1);
        pGame->reqSceneNo = SCENE_CHRONICLE;
    }
}
