#pragma once
// Music tracks 0..6 (one looping at a time) and effects 0..2, with the
// settings' volume levels 0..9.
#include "audio/GSoundDevice.h"

#include <cstdint>
#include <functional>

namespace plat {
class Window;
}
class GGame;

class GSoundPlayer : public GSoundDevice {
public:
    static constexpr int kTracks = 7;
    static constexpr int kEffects = 3;
    static const char* const kBgmFiles[kTracks];
    static const char* const kSeFiles[kEffects];

    GSoundPlayer(plat::Window* window, GGame* root);
    ~GSoundPlayer() override;

    // Opens the output, loads the three effects and track 0 (not started).
    void init();
    // The same on a given device (tests).
    void init(std::unique_ptr<plat::AudioDevice> dev);
    void releaseAll();
    void playBgm(int track);
    void stopBgm();
    void playSe(int effect);
    void stopSe(int effect);
    void loadBgm(int track);
    void setBgmVolume(int level);
    void setSeVolume(int level);

    // Level 0..9 of the settings to hundredths of a decibel.
    static std::int32_t levelToVolume(int level);

    // Where the settings' music and effect levels come from; unset means full volume.
    std::function<int()> bgmLevelSetting;
    std::function<int()> seLevelSetting;

    SoundBuffer seBuffer[kEffects] = {};
    std::int32_t seVolume[kEffects] = {};
    std::int32_t sePan[kEffects] = {};
    std::int32_t seFrequency[kEffects] = {};
    SoundBuffer bgmBuffer = 0;
    std::int32_t bgmVolume = 0;
    std::int32_t bgmPan = 0;
    std::int32_t bgmFrequency = 0;
    std::int32_t currentTrack = -1;

private:
    void loadEffects();
    int settingsBgmLevel() const { return bgmLevelSetting ? bgmLevelSetting() : 9; }
    int settingsSeLevel() const { return seLevelSetting ? seLevelSetting() : 9; }
};
