#pragma once
// The start menu and the scenario choice (scene 0).
// Only the frame the root drives exists so far: init, calc and draw are
// empty and are filled in with the scene itself.
#include "app/GSceneBase.h"

class GStartMenu : public GSceneBase {
public:
    explicit GStartMenu(GGame* game);
    ~GStartMenu() override;

    void init();
    void calc();
    void draw();
};
