#pragma once
// The computer house heads' thinking from the scenario's think patterns.
// Only the frame the main scene drives exists so far: there are no think
// rows yet, so loading them fails and a think does nothing.
#include <cstdint>

#include "app/GSceneBase.h"
#include "data/CorpsData.h"

class GStrategyComThink : public GSceneBase {
public:
    explicit GStrategyComThink(GGame* game);
    ~GStrategyComThink() override;

    // The think patterns of the scenario; false when they cannot be read.
    bool loadComPtnData(int scenarioNo);
    // One turn of a computer house head.
    void procBossThink(int bossNo);
    // The developer's think trace on the map.
    void drawThinkInfo();
    // Arranges a computer army for a battle against the player.
    void makeOrganizeTable(int owner, CorpsData corps, int corpsNo, int countryNo);

    // What a think reports to the turn machine.
    std::uint8_t msgPending = 0;     // a message box is open, or bands lost their land
    std::uint8_t btlFlag = 0;        // a battle between computer houses was fought
    std::uint8_t playerAttacked = 0; // a computer army attacks the player (btlCorps)
    // The think-information panel waits on the map for the player (debug trace).
    std::uint8_t thinkInfoShown = 0;
};
