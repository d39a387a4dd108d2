#pragma once
// The options screen: the message speed of the talk windows and the music
// and effect volumes, each changed with a pair of arrows and shown as a
// gauge. It is scene 3 (from the start menu) and an overlay of the main map
// (menuMode 7). The settings change only when the screen is closed, and the
// settings file is written at every closing.
#include <cstdint>

#include "app/GSceneBase.h"
#include "ui/GButton.h"

class GSprite;

class GOption : public GSceneBase {
public:
    // The arrows, in the order of their layout records 105..110.
    enum Arrow : int {
        SPEED_DOWN = 0,
        SPEED_UP = 1,
        BGM_DOWN = 2,
        BGM_UP = 3,
        SE_DOWN = 4,
        SE_UP = 5,
        ARROW_NUM = 6,
    };
    static constexpr int kSpeedMin = 1, kSpeedMax = 4;
    static constexpr int kVolumeMin = 0, kVolumeMax = 9;

    explicit GOption(GGame* game);
    ~GOption() override;

    void init();
    void calc();
    void draw();

    // The working values from the settings image, held within their ranges
    // (a hand-edited file may hold anything).
    void getSetting();
    // The working values into the settings image; the volumes take effect.
    void setSetting();
    void procButton(int arrow);
    void setButtonState();
    void loadImage();
    void initButton();
    void releaseImages();
    void drawPanel();
    void drawGauge();

    std::int32_t ox = 0, oy = 0;
    std::uint8_t changed = 0;
    std::int32_t msgSpeed = kSpeedMin;
    std::int32_t bgmVolume = kVolumeMin;
    std::int32_t seVolume = kVolumeMin;
    GSprite* parts01 = nullptr; // "GRP\OptionParts01.kds": background, title, close button
    GSprite* parts02 = nullptr; // "GRP\OptionParts02.kds": gauges, labels, arrows
    GSprite* parts03 = nullptr; // "GRP\OptionParts03.kds": descriptions
    GButton closeButton;
    GButton arrowButton[ARROW_NUM];

private:
    // Writes the settings file; on failure the system box with that text.
    void writeSettings(const char* failureText);
};
