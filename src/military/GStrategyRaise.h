#pragma once
// The raise phase of the player's turn (mobilisation and army organisation)
// and the organisation screen of an army. The mobilisation, which the
// computer houses use too, is complete; of the screens only the frame the
// main scene drives exists so far: init, the updates and the draws do
// nothing yet.
#include <cstdint>
#include <vector>

#include "app/GSceneBase.h"
#include "data/CorpsData.h"
#include "data/CountryData.h"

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

    // ---- mobilisation of one province for house head bossNo
    // Call-up mode (callUp true): the answering bands are written into table
    // from startPos on, support the caller's side from then on, and the
    // province keeps the call-up (with country's callUpOrder); returns the
    // entries written. Prediction mode: the troops to expect; nothing is
    // changed and table may be null. Both draw from the game's generator.
    int calcCallUp(int bossNo, CountryData country, CallUpData* table, int targetCountryNo, int raiseCountryNo,
                   int startPos, bool callUp);
    // The troops every band that could answer would bring; no draw, no change.
    int calcCallUpIdeal(int bossNo, CountryData country);
    // After a command: supporters of bossNo in its provinces who neither
    // answered nor serve one of his armies turn neutral.
    void procCallUpRelease(int bossNo, std::vector<CountryData> countries);

    // The call-up counters of the command in progress.
    std::int32_t callUpStartPos = 0; // where the call-up in progress writes
    std::int32_t callUpCount = 0;    // entries written
    std::int32_t callUpAskedNum = 0; // bands asked, in both modes
    std::int32_t callUpTroops = 0;   // troops written

    std::int32_t state = 0;
    std::int32_t organizeState = 0;
    std::uint8_t coversMap = 0; // the raise window covers the map (no province hovered)
    std::int32_t hoveredCountryNo = 0;
    std::uint8_t corpsViewOpen = 0;  // the organisation screen shows an army of the map
    std::int32_t raiseCountryNo = 0; // where the new army stands, 0 none
    std::int32_t raiseTargetCountryNo = 0;
    GSprite* panelPicture = nullptr; // "GRP\phasecommand04.kds", the main scene's
};
