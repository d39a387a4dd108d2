#pragma once
// The march command of the player's turn: an army that has not moved is
// picked, a destination offered for it chosen and confirmed, the cloistered
// emperor's request to stop heard, and the army moves one step. Meeting an
// enemy army hands a battle to the main scene; a move without one captures
// the province. The march move itself serves every house.
#include <cstdint>
#include <vector>

#include "app/GSceneBase.h"
#include "data/BushidanData.h"
#include "data/CorpsData.h"
#include "data/CountryData.h"
#include "ui/GButton.h"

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
    // One march move: the morale of units, bands and call-up entries worn
    // down (never below 10), moved set.
    static void procMarchMove(CorpsData& corps);
    // The cloistered emperor asks the player to stop short of the province.
    // Draws from the game's generator once the holder, the emperor and the
    // province's dominant house allow a request.
    bool chkCourtRequest(int countryNo);
    // destList for the army marchCorpsNo standing in originCountryNo; sets
    // contactFlag when the offers come from armies that meet.
    void makeDestList();
    // Empties the lists of the last side change and capture.
    void clearList();
    // The march's mark on one province (screen position of its square), its
    // marks of the armies, and the panels of the march.
    void drawCountryMark(int countryNo, int x, int y);
    void drawMarchMark();
    void drawCaptureResult();

    std::int32_t marchState = 0;
    std::uint8_t msgBoxOpen = 0; // the march has a message box open
    std::int32_t hoverCountryNo = 0;
    std::int32_t originCountryNo = 0;
    std::int32_t destCountryNo = 0;
    std::int32_t marchBtlCountryNo = 0;
    BtlCorpsData btlPair = {}; // the two armies that met
    std::int32_t marchCorpsNo = 0;
    std::int32_t cancelReturnState = 0;
    std::int32_t showCount = 0;
    std::vector<CountryData> destList;
    std::uint8_t contactFlag = 0;
    GButton cancelButton;
    GButton disbandButton;
    GSprite* panelPicture = nullptr; // "GRP\phasecommand04.kds", the main scene's

private:
    bool calcButtons(bool click);
    void pickArmy(int countryNo);
    void askDestination(int countryNo);
    void answerDestination(bool click);
    void procMove();
    void procCapture(int index);
    void procDisband();
    void calcLostBands(bool click);
    void clearCountries();
    int answerQuestion(bool click);
    bool noticeClosed(bool click);
    void openQuestion(const char* a, const char* b, const char* c);
    void openNotice(const char* a, const char* b, const char* c);
    void drawPanel(const char* head, const std::vector<BushidanData>& names);
};
