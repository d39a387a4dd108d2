#pragma once
// The house-head selection (scene 4).
// Only the frame the root drives exists so far: init, calc and draw are
// empty and are filled in with the scene itself.
#include "app/GSceneBase.h"

class GTouryouSelect : public GSceneBase {
public:
    explicit GTouryouSelect(GGame* game);
    ~GTouryouSelect() override;

    void init();
    void calc();
    void draw();
};
