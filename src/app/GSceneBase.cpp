/*
 * Publishes the root and its services to process-wide pointers, then turns the root's raw mouse
 * and key state into one snapshot per call that all scenes share. getInput must run once per
 * frame: it moves the current values into the previous ones, so a second call in the same frame
 * would hide a click. The music helpers choose a track from the player's standing, and the sound
 * helpers do nothing while there is no player.
 */
#include "app/GSceneBase.h"

#include <cstring>

#include "app/GGame.h"
#include "audio/GSoundPlayer.h"
#include "data/EventTables.h"
#include "data/GCharacterData.h"
#include "data/GameState.h"
#include "data/SaveFile.h"
#include "gfx/GSprite.h"

GGame* pGame = nullptr;
GGraphics* pGraphics = nullptr;
GSoundPlayer* pSound = nullptr;
GDebugLog* pDebugLog = nullptr;

GSceneBase::GSceneBase(GGame* game)
{
    pGame = game;
    // With a null game pGame becomes null, but the other three pointers keep their earlier values.
    if (game) {
        pGraphics = game->graphics;
        pSound = game->soundPlayer;
        pDebugLog = game->debugLog;
    }
    clearSaveStagingLists();
}

GSceneBase::~GSceneBase()
{
    delete titlePicture;
    // The picture is shared by all scene objects, so the null keeps the next destructor from
    // deleting it again.
    titlePicture = nullptr;
    clearEventTables();
    clearSaveStagingLists();
}

void GSceneBase::getInput()
{
    // The old values must be saved before the polling below overwrites them.
    prevMouseX = mouseX;
    prevMouseY = mouseY;
    prevLButton = lButton;
    prevRButton = rButton;
    prevWheelPos = wheelPos;

    if (pGame) pGame->getMousePos(mouseX, mouseY);
    mouseMove = (mouseX != prevMouseX || mouseY != prevMouseY) ? 1 : 0;

    lButtonHold = 0;
    rButtonHold = 0;
    lButton = pGame && pGame->getLButton() ? 1 : 0;
    rButton = pGame && pGame->getRButton() ? 1 : 0;
    // Hold needs the button down in two successive snapshots, so it is still 0 in the one where
    // the press first appears.
    if (prevLButton && lButton) lButtonHold = 1;
    if (prevRButton && rButton) rButtonHold = 1;

    wheelPos = pGame ? pGame->getWheel() : 0;
    wheelUp = wheelPos > prevWheelPos ? 1 : 0;
    wheelDown = wheelPos < prevWheelPos ? 1 : 0;

    // While the wait runs down, even mouse movement does not reset idleCount.
    if (idleWait > 0)
        --idleWait;
    else
        idleCount = mouseMove ? 0 : idleCount + 1;

    if (!pGame) return;
    std::uint8_t* k = pGame->keyFlag;
    keyLeft = k[0];
    keyUp = k[1];
    keyRight = k[2];
    keyDown = k[3];
    keyEnter = k[4];
    keyEsc = k[5];
    std::memcpy(keyF, k + 6, 6);
    // The flags are consumed here, so a key press shows up in one snapshot only.
    std::memset(pGame->keyFlag, 0, sizeof pGame->keyFlag);

    // Nothing here clears the flag again, so a return to 800 x 528 leaves it set.
    if (!pGame->sizeChanged && (pGame->clientW != 800 || pGame->clientH != 528)) pGame->sizeChanged = 1;
}

void GSceneBase::emptyProc() {}

namespace {

// Starts the track only when another one is current (an equal track keeps playing).
void playTrackIfOther(int track)
{
    if (pSound && pSound->currentTrack != track) pSound->playBgm(track);
}

} // namespace

void GSceneBase::playStrategyBgm()
{
    // Without the people tables (a root that did not start) the player holds nothing.
    bool tables = pGame && pGame->characterData;
    int n = tables ? pGame->getTouryouDominantCountryNum(gameState.playerBossNo) : 0;
    // Three provinces still give track 1; the fourth brings track 2.
    playTrackIfOther(n > 3 ? 2 : 1);
}

void GSceneBase::playBattleBgm()
{
    bool tables = pGame && pGame->characterData;
    TouryouData player = tables ? pGame->getTouryouData(gameState.playerBossNo) : TouryouData{};
    std::int32_t captures = player.capitalCaptureCount;
    playTrackIfOther(captures > 0 ? 5 : 4);
}

void GSceneBase::playSe01()
{
    if (pSound) pSound->playSe(0);
}

void GSceneBase::playSe02()
{
    if (pSound) pSound->playSe(1);
}

void GSceneBase::playSe03()
{
    if (pSound) pSound->playSe(2);
}

void GSceneBase::clearSaveStagingLists() { saveStaging.clear(); }

// The five scenario event tables: event messages, variables, flags, call-up
// answers and ending conditions.
void GSceneBase::clearEventTables()
{
    eventMessList.clear();
    eventVariableList.clear();
    eventFlagList.clear();
    acceptMessList.clear();
    resConditionList.clear();
}
