#pragma once
// The province table. (Filled in by the world-tables work.)
#include "app/GSceneBase.h"

class GCountryTable : public GSceneBase {
public:
    explicit GCountryTable(GGame* game);
    ~GCountryTable() override;
};
