#pragma once
// The raise phase of the player's turn (mobilisation and army organisation)
// and the organisation screen of an army. Only the frame the main scene
// drives exists so far: init, the updates and the draws do nothing yet.
#include <cstdint>

#include "app/GSceneBase.h"
#include "data/CorpsData.h"

class GSprite;

class GStrategyRaise : public GSceneBase {
public:
    // The state that reports the raise, or the organisation screen, done.
    static constexpr int kDone = 22;

    explicit GStrategyRaise(GGame* game);
    ~GStrategyRaise() override;

    void init();
    void calc(bool click);
    void draw();
    // The bands called up on the map, and the marks of the raise.
    void drawCallUp();
    void drawRaiseMark();
    // The organisation screen of one army.
    void initReorganize(CorpsData corps, int corpsNo);
    void calcOrganize(bool click);
    void drawOrganize();

    std::int32_t state = 0;
    std::int32_t organizeState = 0;
    std::uint8_t coversMap = 0; // the raise window covers the map (no province hovered)
    std::int32_t hoveredCountryNo = 0;
    std::uint8_t corpsViewOpen = 0;  // the organisation screen shows an army of the map
    std::int32_t raiseCountryNo = 0; // where the new army stands, 0 none
    std::int32_t raiseTargetCountryNo = 0;
    GSprite* panelPicture = nullptr; // "GRP\phasecommand04.kds", the main scene's
};
