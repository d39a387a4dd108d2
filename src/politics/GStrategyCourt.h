#pragma once
// The court window of the player's turn: petitions for a fief, recognition
// or a pursuit order, and the imprisonment or release of the cloistered
// emperor while the player holds the capital. Each command is asked, played
// out as a conversation with the court and applied when the window ends.
// The success rule and the appliers serve the computer houses too.
#include <cstdint>

#include "app/GSceneBase.h"
#include "ui/GButton.h"

class GTalk;
class GSprite;

class GStrategyCourt : public GSceneBase {
public:
    // Window states.
    enum State : std::int32_t {
        kMenu = 0,
        kSelect = 1,    // picking a province (fief) or a house (pursuit)
        kAskTarget = 2, // the fief or pursuit question
        kAskRecognition = 3,
        kTalkBefore = 4, // the talk before the imprisonment question
        kAskImprison = 5,
        kAskRelease = 6,
        kPursuitNotice = 7, // the order received
        kEnemyNotice = 8,   // the target became an enemy of the court
        kDefectNotice = 9,  // the bands that left the target
        kTalkAfter = 10,    // the court's answer
        kEnd = 11,
    };
    // Court commands and their talk kinds.
    enum Command : std::int32_t { kFief = 4, kRecognition = 5, kPursuit = 6, kImprison = 7, kRelease = 8 };
    static constexpr int kMenuButtonNum = 6; // fief, recognition, pursuit, imprison, release, close
    static constexpr int kFirstMenuLayout = 35;
    static constexpr int kCloseLayout = 20;
    static constexpr int kCourtKey = 2000;
    static constexpr int kMenuW = 192, kMenuMiddleRows = 4;

    explicit GStrategyCourt(GGame* game);
    ~GStrategyCourt() override;

    // Takes the root's sheets and the talk service; called once.
    void init(GTalk* talkService);
    // The commands enabled by the player's standing; the menu at state 0.
    void open();
    // One step per frame.
    int calc();
    // Draws in scene blocks of its own (the caller ends its scene first).
    void draw();
    void setLayout();

    // The success rule: 0 without a roll, 1 success, 2 close miss, 3
    // borderline, 4 great failure, -1 a command outside 4..8.
    static int calcCourtResult(int a, int cmd, int b);
    void setCourtResult(int cmd, int result);
    static void setRecognition(int a);
    static void setPursuitOrder(int a, int b);
    static void setImprisonment(int a);
    static bool chkSuccess(int result) { return result == 1; }

    // The province picked for a fief: a real province without a fief
    // holder where an active band supports the player.
    static bool chkFiefCountry(int countryNo);
    // A house the player may ask a pursuit order against.
    static bool chkPursuitTarget(int bossNo);
    // The house a pick of the province gives: the capital's holder, else
    // the dominant house; 0 when that house is missing or fallen.
    static int getPickTouryou(int countryNo);

    std::int32_t state = kMenu;
    std::int32_t command = 0;
    std::int32_t talkKind = 0;
    std::int32_t result = -1;
    std::int32_t targetCountry = 0;
    std::int32_t target = 0;
    std::int32_t layoutX = 0, layoutY = 0;
    std::uint8_t done = 1; // the window has closed
    GButton menuButton[kMenuButtonNum];
    GButton closeButton;
    GSprite* windowSheet = nullptr; // borrowed
    GSprite* buttonSheet = nullptr; // borrowed
    GTalk* talk = nullptr;          // borrowed

private:
    void procMenu(bool click);
    void procSelectTarget(bool click);
    void procConfirm(bool click);
    void procTalk(bool click);
    void procEnd();
    void startTalk(int kind, int variant);
    void finish();
    void drawMenu();
    void drawSelectTarget();
    std::int32_t clientW = 0, clientH = 0;
};
