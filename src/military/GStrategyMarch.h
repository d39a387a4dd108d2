#pragma once
// The march phase of the player's turn and the march moves of every house.
// Only the frame the main scene drives exists so far: init, the update and
// the draws do nothing yet.
#include <cstdint>

#include "app/GSceneBase.h"
#include "data/CorpsData.h"

class GSprite;

class GStrategyMarch : public GSceneBase {
public:
    // The states the main scene acts on: two armies meet, the march is over.
    static constexpr int kBattle = 10;
    static constexpr int kDone = 18;

    explicit GStrategyMarch(GGame* game);
    ~GStrategyMarch() override;

    void init();
    void calc(bool click);
    // The march's marks on one province (screen position of its square), its
    // marks of the armies, and the result panel of a capture.
    void drawCountryMark(int countryNo, int x, int y);
    void drawMarchMark();
    void drawCaptureResult();

    std::int32_t state = 0;
    std::uint8_t msgOpen = 0; // the march has a message box open
    std::int32_t hoveredCountryNo = 0;
    BtlCorpsData btlCorps = {}; // the two armies that met
    std::int32_t btlCountryNo = 0;
    GSprite* panelPicture = nullptr; // "GRP\phasecommand04.kds", the main scene's
};
