#pragma once
// The ending chronicle (scene 6).
// Only the frame the root drives exists so far: init, calc and draw are
// empty and are filled in with the scene itself.
#include "app/GSceneBase.h"

class GChronicle : public GSceneBase {
public:
    explicit GChronicle(GGame* game);
    ~GChronicle() override;

    void init();
    void calc();
    void draw();
};
