#pragma once
// The diplomacy window of the player's turn: alliance, breaking an alliance
// and demanding vassalage. The player picks the other house on the overview
// map, confirms, watches the two heads talk and reads the result; the
// outcome changes the relations and spends the turn's action. The success
// rule and the appliers are shared with the computer players.
#include <cstdint>

#include "app/GSceneBase.h"
#include "ui/GButton.h"

class GTalk;
class GSprite;

// The political commands of both windows.
enum PoliticsCmd : int {
    kPoliticsAlliance = 1,
    kPoliticsBreak = 2,
    kPoliticsVassalage = 3,
    kPoliticsFief = 4,
    kPoliticsRecognition = 5,
    kPoliticsPursuit = 6,
    kPoliticsImprison = 7,
    kPoliticsRelease = 8,
};

// The outcome of a command: 0 done without a roll, 1 success, 2 a close
// miss, 3 borderline, 4 a great failure.
enum PoliticsResult : int {
    kPoliticsNoRoll = 0,
    kPoliticsSuccess = 1,
    kPoliticsCloseMiss = 2,
    kPoliticsBorderline = 3,
    kPoliticsGreatFailure = 4,
};

class GStrategyDiplomacy : public GSceneBase {
public:
    // Window states.
    enum State : int {
        kMenu = 0,
        kPick = 1,
        kConfirm = 2,
        kTalk = 3,
        kCourtTalk = 4,
        kCourtQuestion = 5,
        kPenaltyNotice = 6,
        kResultNotice = 7,
        kClosed = 8,
    };
    static constexpr int kMenuButtonNum = 4;
    static constexpr int kCourtTalkKind = 52;

    explicit GStrategyDiplomacy(GGame* game);
    ~GStrategyDiplomacy() override;

    // Takes the root's sheets, sets up the five buttons and binds the talk service.
    void init(GTalk* talkService);
    void open();
    void calc();
    // Draws in scene blocks of its own (the caller ends its scene first).
    void draw();
    void setLayout();

    // The success rule of a command of house a toward house b.
    static int calcDiplomacyResult(int a, int b, int cmd);
    // The value an alliance of a with b must beat (the draw is 20..100).
    static int calcAllianceValue(int a, int b);
    // The player's outcome between the player and `target`.
    void setDiplomacyResult(int cmd, int res);
    // Removes the armies of either house aimed at the other.
    static void delCorpsBetweenAllies(int a, int b);
    // b becomes the vassal of a, with its vassals, its armies disbanded.
    static void setVassal(int a, int b);
    // Does the cloistered emperor step in against the player's demand?
    bool chkCourtInterference();

    // The house a click on the province would pick: the capital's holder,
    // else the dominant house.
    static int getPickHouse(int countryNo);
    // Can the command pick that house?
    bool chkPickable(int house) const;

    std::int32_t state = kMenu;
    std::int32_t command = 0;
    std::int32_t talkKind = 0;
    std::int32_t result = -1;
    std::int32_t targetCountry = 0;
    std::int32_t target = 0;
    std::int32_t layoutX = 0, layoutY = 0;
    std::uint8_t done = 1;              // the window has closed
    GButton menuButton[kMenuButtonNum]; // alliance, break, vassalage, close
    GButton closeButton;
    GSprite* windowSheet = nullptr; // borrowed
    GSprite* buttonSheet = nullptr; // borrowed
    GTalk* talk = nullptr;          // borrowed

private:
    void procMenu(bool click);
    void procSelectTouryou(bool click);
    void procConfirm(bool click);
    void procTalk();
    void procEnd(bool click);
    void startTalk(int kind, int variant, int key1, int key2);
    void drawMenu();
    void drawSelectTouryou();

    std::int32_t laidW = -1, laidH = -1;
};
