#pragma once
// The load screen: the save screen with the load parts sheet and the load as
// its slot action. It is scene 1 (from the start menu) and an overlay of the
// main map (menuMode 6); the root runs GSaveMenu's init, calc and draw on it.
#include <functional>

#include "frontend/GSaveMenu.h"

class GLoadMenu : public GSaveMenu {
public:
    explicit GLoadMenu(GGame* game);
    ~GLoadMenu() override;

    void loadImage() override;
    void procSlot(int slot) override;

    // Run after a successful load inside the main game, before it goes on: the
    // main scene reads the think rows of the loaded scenario and lets go of the
    // old map selection there, as its own entry does.
    std::function<void()> inGameLoadHook;
};
