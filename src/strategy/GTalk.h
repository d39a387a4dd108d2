#pragma once
// The conversation service with its two talk windows. Only the frame the root
// drives exists so far: init (the talk pictures and the two windows) is empty
// and is filled in with the talk service.
#include "app/GSceneBase.h"

class GTalk : public GSceneBase {
public:
    explicit GTalk(GGame* game);
    ~GTalk() override;

    void init();
};
