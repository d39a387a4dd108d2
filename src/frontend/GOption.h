#pragma once
// The options screen (scene 3), also shown as an overlay of the main map.
// Only the frame the root drives exists so far: init, calc and draw are
// empty and are filled in with the scene itself.
#include "app/GSceneBase.h"

class GOption : public GSceneBase {
public:
    explicit GOption(GGame* game);
    ~GOption() override;

    void init();
    void calc();
    void draw();
};
