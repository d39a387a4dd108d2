#pragma once
// The load screen (scene 1), also shown as an overlay of the main map. It is
// the save screen in its load form: the root runs GSaveMenu's init, calc and
// draw on this object. Filled in with the save and load screens.
#include "frontend/GSaveMenu.h"

class GLoadMenu : public GSaveMenu {
public:
    explicit GLoadMenu(GGame* game);
    ~GLoadMenu() override;
};
