#pragma once
// The house-head selection (scene 4): the overview map of the provinces in
// the map dialog; pointing at a province shows the card of its house head
// and lights all his provinces, a click on a choosable one asks to start
// with him, and yes prepares the main game and enters it.
#include <cstdint>

#include "app/GSceneBase.h"
#include "ui/GButton.h"

class GTouryouSelect : public GSceneBase {
public:
    static constexpr int kBackButtonLayout = 20;

    explicit GTouryouSelect(GGame* game);
    ~GTouryouSelect() override;

    void init();
    void calc();
    void draw();

    // The house head of a province: the capital's holder for the capital,
    // else its dominant house head.
    static int getCountryTouryou(int countryNo);
    // Alive, with a record, and selectable, unlocked or all choosable by the debug switch.
    static bool chkChoosable(int bossNo);

    std::int32_t state = 0; // 0 picking, 1 the confirmation box is open
    std::int32_t hoveredCountryNo = 0;
    std::int32_t hoveredTouryouNo = 0;
    GButton backButton;
    std::int32_t dialogPosX = 0, dialogPosY = 0;
};
