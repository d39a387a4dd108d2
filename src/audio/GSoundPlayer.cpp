/*
 * Plays one looping music track and three one-shot effects on voices of the base class's device.
 * init opens the device, loads the effects, sets their volume and loads track 0, in that order,
 * because voices need a device and a volume needs a voice. The level callbacks are asked during
 * init, so they must be set before it to count there. A failed load leaves a handle at 0, and
 * playback then skips it.
 */
#include "audio/GSoundPlayer.h"

#include "platform/SjLiteral.h"

// Indexed by track number, which does not follow the file number to the end: track 6 is BGM08.
const char* const GSoundPlayer::kBgmFiles[kTracks] = {
    "SOUND\\BGM01.kav"_sj, "SOUND\\BGM02.kav"_sj, "SOUND\\BGM03.kav"_sj, "SOUND\\BGM04.kav"_sj,
    "SOUND\\BGM05.kav"_sj, "SOUND\\BGM06.kav"_sj, "SOUND\\BGM08.kav"_sj,
};
const char* const GSoundPlayer::kSeFiles[kEffects] = {
    "SOUND\\SE01.kav"_sj,
    "SOUND\\SE02.kav"_sj,
    "SOUND\\SE03.kav"_sj,
};

GSoundPlayer::GSoundPlayer(plat::Window* w, GGame* r) : GSoundDevice(w, r) {}

// The voices go back here while the device still exists; the base destructor drops it afterwards.
GSoundPlayer::~GSoundPlayer() { releaseAll(); }

void GSoundPlayer::releaseAll()
{
    if (bgmBuffer && device) device->stop(bgmBuffer);
    releaseBuffer(bgmBuffer);
    for (SoundBuffer& b : seBuffer) releaseBuffer(b);
}

void GSoundPlayer::init() { init(plat::AudioDevice::openDefault()); }

void GSoundPlayer::init(std::unique_ptr<plat::AudioDevice> dev)
{
    // The result is not needed: without a device the loads below fail and leave their handles at
    // 0.
    GSoundDevice::init(std::move(dev));
    loadEffects();
    setSeVolume(settingsSeLevel());
    loadBgm(0);
}

void GSoundPlayer::loadEffects()
{
    for (int i = 0; i < kEffects; ++i) {
        releaseBuffer(seBuffer[i]);
        if (loadWave(kSeFiles[i], &seBuffer[i])) {
            sePan[i] = 0;
            seFrequency[i] = plat::AudioDevice::kRate;
        }
    }
}

std::int32_t GSoundPlayer::levelToVolume(int level)
{
    if (level >= 9) return 0;
    if (level <= 0) return plat::AudioDevice::kSilent;
    // A straight line of 333 hundredths of a decibel per level: level 8 gives -333 and level 1
    // gives -2664. Level 0 leaves the line and is fully silent.
    return 333 * level - 2997;
}

void GSoundPlayer::setBgmVolume(int level)
{
    bgmVolume = levelToVolume(level);
    if (bgmBuffer && device) device->setVolume(bgmBuffer, bgmVolume);
}

void GSoundPlayer::setSeVolume(int level)
{
    const std::int32_t v = levelToVolume(level);
    for (int i = 0; i < kEffects; ++i) {
        seVolume[i] = v;
        if (seBuffer[i] && device) device->setVolume(seBuffer[i], v);
    }
}

void GSoundPlayer::loadBgm(int track)
{
    if (track < 0 || track >= kTracks) return;
    if (bgmBuffer && device) device->stop(bgmBuffer);
    releaseBuffer(bgmBuffer);
    if (loadWave(kBgmFiles[track], &bgmBuffer)) {
        bgmPan = 0;
        bgmFrequency = plat::AudioDevice::kRate;
    }
    // A new voice has to be given its volume, and the settings' level replaces one set earlier
    // through setBgmVolume.
    setBgmVolume(settingsBgmLevel());
    // Set even when the load failed; playBgm tries again because the handle is 0.
    currentTrack = track;
}

void GSoundPlayer::playBgm(int track)
{
    if (track < 0 || track >= kTracks) return;
    stopBgm();
    if (bgmBuffer) {
        // The loaded track is rewound instead of read from its file again.
        if (track == currentTrack) {
            device->setPosition(bgmBuffer, 0);
        } else {
            releaseBuffer(bgmBuffer);
            currentTrack = -1;
        }
    }
    if (!bgmBuffer) loadBgm(track);
    if (bgmBuffer && device) device->play(bgmBuffer, true);
}

void GSoundPlayer::stopBgm()
{
    if (bgmBuffer && device) device->stop(bgmBuffer);
}

void GSoundPlayer::playSe(int effect)
{
    if (effect < 0 || effect >= kEffects) return;
    // This also rewinds the voice, so an effect repeated before its end starts from the beginning.
    stopSe(effect);
    if (seBuffer[effect] && device) device->play(seBuffer[effect], false);
}

void GSoundPlayer::stopSe(int effect)
{
    if (effect < 0 || effect >= kEffects || !seBuffer[effect] || !device) return;
    device->stop(seBuffer[effect]);
    device->setPosition(seBuffer[effect], 0);
}
