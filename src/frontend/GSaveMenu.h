#pragma once
// The save screen (scene 2), also shown as an overlay of the main map.
// Only the frame the root drives exists so far: init, calc and draw are
// empty and are filled in with the scene itself.
#include "app/GSceneBase.h"

class GSaveMenu : public GSceneBase {
public:
    explicit GSaveMenu(GGame* game);
    ~GSaveMenu() override;

    void init();
    void calc();
    void draw();
};
