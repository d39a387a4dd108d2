#pragma once
// The court window of the player's turn. Only the frame the main scene
// drives exists so far: opening it closes it again at once.
#include <cstdint>

#include "app/GSceneBase.h"

class GTalk;

class GStrategyCourt : public GSceneBase {
public:
    explicit GStrategyCourt(GGame* game);
    ~GStrategyCourt() override;

    // Takes the talk service the answers speak through.
    void init(GTalk* talkService);
    void open();
    void calc();
    // Draws in scene blocks of its own (the caller ends its scene first).
    void draw();

    GTalk* talk = nullptr;   // borrowed
    std::uint8_t closed = 1; // the window has closed
};
