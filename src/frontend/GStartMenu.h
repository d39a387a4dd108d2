#pragma once
// The start menu and the scenario choice (scene 0): a new game, loading a
// save, the options and quitting; a new game starts the only scenario at once
// or opens a sub-menu of up to seven scenario buttons.
#include "app/GSceneBase.h"
#include "ui/GButton.h"

class GSprite;

class GStartMenu : public GSceneBase {
public:
    // The buttons, layouts 0 to 11 of the button layout table.
    static constexpr int kButtonNum = 12;
    static constexpr int kNewGameButton = 0;
    static constexpr int kLoadButton = 1;
    static constexpr int kOptionButton = 2;
    static constexpr int kQuitButton = 3;
    static constexpr int kScenarioButton = 4; // + k for scenario number k + 1
    static constexpr int kScenarioButtonNum = 7;
    static constexpr int kBackButton = 11;

    explicit GStartMenu(GGame* game);
    ~GStartMenu() override;

    void init();
    void calc();
    void draw();
    // Starts the scenario record at list index 0..6 and requests the
    // house-head selection. A record numbered outside 1..7 starts nothing.
    void initScen(int index);
    void releaseImage();

    GButton buttons[kButtonNum];
    std::uint8_t subMenuOpen = 0;
    GSprite* startMenuPicture = nullptr; // "GRP\StartMenu.kds", owned

private:
    // Every button at the offset that centres the 800 x 528 layout.
    void centreButtons(int first, int count);
};
