#pragma once
// The main game scene (scene 5).
// Only the frame the root drives exists so far: init, calc and draw are
// empty and are filled in with the scene itself.
#include "app/GSceneBase.h"

class GStrategyMain : public GSceneBase {
public:
    explicit GStrategyMain(GGame* game);
    ~GStrategyMain() override;

    void init();
    void calc();
    void draw();
};
