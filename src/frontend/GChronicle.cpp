#include "frontend/GChronicle.h"

#include "app/GGame.h"

GChronicle::GChronicle(GGame* game) : GSceneBase(game) {}

GChronicle::~GChronicle() {}

void GChronicle::init() {}

// The chronicle is not told yet: a click goes back to the start menu (the
// close box does nothing in this scene, so nothing else could leave it).
void GChronicle::calc()
{
    getInput();
    if (prevLButton && !lButton) pGame->reqSceneNo = SCENE_START_MENU;
}

void GChronicle::draw() {}
