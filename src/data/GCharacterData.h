#pragma once
// The people tables: bands, house heads and armies. (Filled in by the world-tables work.)
#include "app/GSceneBase.h"

class GCharacterData : public GSceneBase {
public:
    explicit GCharacterData(GGame* game);
    ~GCharacterData() override;
};
