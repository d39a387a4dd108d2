#pragma once
// The overview map window of the system menu: the whole country in the map
// dialog; pointing at a province shows its panel, a click on a land province
// other than the capital opens the list of its bands.
#include <cstdint>

#include "app/GSceneBase.h"
#include "ui/GButton.h"

class GSprite;

class GHqMapWindow : public GSceneBase {
public:
    static constexpr int kCloseButtonLayout = 29;

    explicit GHqMapWindow(GGame* game);
    ~GHqMapWindow() override;

    // Opens the window: the close button, the map plate (made once, then
    // loaded again in place), nothing hovered, pointing at provinces.
    void init();
    // One frame: pointing at provinces, or the band list while it is open.
    void calc(bool click);
    // Inside the main draw's open sprite batch.
    void draw();
    void releaseImages();

    std::int32_t hoveredCountryNo = 0;
    std::int32_t state = 1;  // 1 pointing at provinces, 2 the band list is open
    std::uint8_t closed = 0; // the player closed the window
    GButton closeButton;
    GSprite* mapPlate = nullptr; // "GRP\HqMap.kds", the band list's map plate

private:
    void calcCountrySelect(bool click);
};
