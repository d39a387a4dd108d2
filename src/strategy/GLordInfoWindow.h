#pragma once
// The house-head information window of the system menu: the provinces of
// every house in the map dialog; pointing at one shows the card of the house
// head who holds it, a click picks him, and the list button opens the list of
// the bands that support the picked house head.
#include <cstdint>

#include "app/GSceneBase.h"
#include "ui/GButton.h"

class GSprite;

class GLordInfoWindow : public GSceneBase {
public:
    static constexpr int kCloseButtonLayout = 29;
    static constexpr int kListButtonLayout = 30;

    explicit GLordInfoWindow(GGame* game);
    ~GLordInfoWindow() override;

    // Opens the window with the player's house head picked.
    void init();
    // One frame: pointing at provinces, or the band list while it is open.
    void calc(bool click);
    // Inside the main draw's open sprite batch.
    void draw();
    void releaseImages();

    std::int32_t hoveredCountryNo = 0;
    std::int32_t hoveredTouryouNo = 0;
    std::int32_t pickedTouryouNo = 0;
    std::int32_t state = 1;  // 1 pointing at provinces, 2 the band list is open
    std::uint8_t closed = 0; // the player closed the window
    GButton closeButton;
    GButton listButton;
    GSprite* touryouPicture = nullptr; // "GRP\geneInfo%04d.kds" of the picked house head

private:
    void calcTouryouSelect(bool click);
};
