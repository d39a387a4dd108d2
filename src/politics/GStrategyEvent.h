#pragma once
// The turn events of the main scene: the pre-events, random events and court
// events of every turn start, shown through the talk service. Only the frame
// the main scene drives exists so far: it has no events and is done at once.
#include <cstdint>

#include "app/GSceneBase.h"

class GTalk;

class GStrategyEvent : public GSceneBase {
public:
    explicit GStrategyEvent(GGame* game);
    ~GStrategyEvent() override;

    // Takes the talk service the events speak through.
    void init(GTalk* talkService);
    // One frame of the event phase of a turn start.
    void calc();
    void draw();

    GTalk* talk = nullptr; // borrowed
    std::uint8_t done = 1; // the event phase of this turn start is over
};
