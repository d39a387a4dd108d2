#pragma once
// Music tracks 0..6 (one looping at a time) and effects 0..2.
// (Filled in by the sound work.)
#include <cstdint>

namespace plat {
class Window;
}
class GGame;

class GSoundPlayer {
public:
    GSoundPlayer(plat::Window* window, GGame* root);
    virtual ~GSoundPlayer();

    void init();
    void playBgm(int track);
    void stopBgm();
    void playSe(int effect);
    void stopSe(int effect);
    void setBgmVolume(int level);
    void setSeVolume(int level);

    std::int32_t currentTrack = -1;
};
