// The scene base's music helpers: the main-game and battle tracks chosen from
// the player's house, and an equal track left playing.
#include <gtest/gtest.h>

#include "app/GSceneBase.h"
#include "audio/GSoundPlayer.h"
#include "audio/WaveBytes.h"
#include "data/WorldFixture.h"
#include "harness/GameHarness.h"
#include "platform/AudioDevice.h"

namespace {

// Sets up two houses with one band each, the player being house 1, and an offline sound device
// whose playback can be stepped by hand.
class MusicHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"BGM01", "BGM02", "BGM03", "BGM04", "BGM05", "BGM06", "BGM08"})
            testenv::TempEnv::write(h.env().game() / "SOUND" / (std::string(name) + ".kav"), wavetest::pcmWave(4410));
        ASSERT_TRUE(h.game().startupOk);
        sound = h.game().soundPlayer;
        // The offline device plays in step with mix calls and not with real time, so positions can
        // be compared exactly.
        sound->init(plat::AudioDevice::createOffline());
        // The music calls take no player as an argument, so the global is pointed at the one the
        // tests inspect.
        pSound = sound;
        gameState = GameState{};
        gameState.playerBossNo = 1;
        // A zeroed record fills index 0, so that house and band numbers can be used directly as
        // indexes.
        h.game().characterData->setTouryouList({zeroed<TouryouData>(), makeHouse(1), makeHouse(2)});
        h.game().characterData->setBushidanList({zeroed<BushidanData>(), makeBand(1, 1, 10), makeBand(2, 2, 10)});
    }
    // The player's band holds the first `mine` provinces, the other house the rest.
    void provinces(int mine)
    {
        std::vector<CountryData> list{zeroed<CountryData>()};
        // With mine = 4, provinces 1 to 4 go to house 1 and provinces 5 and 6 to house 2.
        for (int no = 1; no <= 6; ++no) list.push_back(makeCountry(no, 10, {{no <= mine ? 1 : 2, 10}}));
        h.game().countryTable->setCountryList(std::move(list));
    }

    testenv::GameHarness h;
    GSoundPlayer* sound = nullptr;
};

TEST_F(MusicHelpers, StrategyTrackFollowsTheProvincesHeld)
{
    provinces(3);
    // Confirms the count behind the choice first, so a wrong fixture is not mistaken for a wrong
    // track.
    ASSERT_EQ(h.game().characterData->getTouryouDominantCountryNum(1), 3);
    GSceneBase::playStrategyBgm();
    EXPECT_EQ(sound->currentTrack, 1);

    // One more province, four of six, is enough to change the track.
    provinces(4);
    GSceneBase::playStrategyBgm();
    EXPECT_EQ(sound->currentTrack, 2);
    ASSERT_NE(sound->bgmBuffer, 0);
    EXPECT_TRUE(sound->device->isPlaying(sound->bgmBuffer));

    // Track 2 plays on: asking again neither restarts nor rewinds it.
    std::vector<std::int16_t> out(2 * 1000);
    // Mixes 1000 stereo frames of the 4410-sample wave, so the track is under way but not at its
    // end.
    sound->device->mix(out.data(), 1000);
    std::size_t pos = sound->device->positionFrames(sound->bgmBuffer);
    ASSERT_GT(pos, 0u);
    GSceneBase::playStrategyBgm();
    // Nothing was mixed in between, so an equal position means the buffer was not rewound.
    EXPECT_EQ(sound->device->positionFrames(sound->bgmBuffer), pos);
    EXPECT_TRUE(sound->device->isPlaying(sound->bgmBuffer));
}

TEST_F(MusicHelpers, BattleTrackFollowsTheCapitalCaptures)
{
    GSceneBase::playBattleBgm();
    EXPECT_EQ(sound->currentTrack, 4);
    TouryouData player = makeHouse(1);
    player.capitalCaptureCount = 1;
    // The list is replaced as a whole, so the other house and the empty first record are given
    // again.
    h.game().characterData->setTouryouList({zeroed<TouryouData>(), player, makeHouse(2)});
    GSceneBase::playBattleBgm();
    // A single capture moves the choice from track 4 to track 5.
    EXPECT_EQ(sound->currentTrack, 5);
}

} // namespace
