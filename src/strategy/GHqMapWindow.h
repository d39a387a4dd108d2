#pragma once
// The overview map window of the system menu. Only the frame the main
// scene drives exists so far: it reports itself closed at once.
#include <cstdint>

#include "app/GSceneBase.h"

class GHqMapWindow : public GSceneBase {
public:
    explicit GHqMapWindow(GGame* game);
    ~GHqMapWindow() override;

    void init();
    void calc(bool click);
    void draw();

    std::uint8_t closed = 1; // the window has closed
};
