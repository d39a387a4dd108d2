// The scene machine: entries on the first frame of a scene, requests taking
// effect at the end of a frame, the music on entry, and scene 7's quit flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GGame.h"
#include "app/WinMain.h"
#include "harness/TempEnv.h"
#include "platform/MessageBox.h"

namespace {

// A root without settings files (so without components) whose scene table
// is replaced by recording scenes.
class SceneMachine : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::setMessageBoxHeadless(true);
        envPath = env.envGamePath();
        game = std::make_unique<GGame>(nullptr, 800, 528);
        for (int s = 0; s < 7; ++s) {
            game->sceneTable[s] = {
                [this, s] { log.push_back(std::to_string(s) + ":init"); },
                [this, s] {
                    log.push_back(std::to_string(s) + ":calc");
                    if (auto it = requests.find(frame); it != requests.end()) game->reqSceneNo = it->second;
                },
                [this, s] { log.push_back(std::to_string(s) + ":draw@" + std::to_string(game->sceneNo)); }};
        }
        game->entryBgm = [this](int track) { log.push_back("bgm" + std::to_string(track)); };
    }

    // Runs one frame and gives what it logged.
    std::vector<std::string> step()
    {
        log.clear();
        game->frameProc();
        ++frame;
        return log;
    }

    testenv::TempEnv env;
    std::unique_ptr<GGame> game;
    std::vector<std::string> log;
    std::map<int, int> requests; // frame -> scene requested in that frame's calc
    int frame = 0;
};

using Log = std::vector<std::string>;

TEST_F(SceneMachine, FirstFrameEntersStartMenuWithMusic)
{
    EXPECT_EQ(game->sceneNo, 0);
    EXPECT_EQ(game->reqSceneNo, 0);
    EXPECT_EQ(game->prevSceneNo, -1);
    EXPECT_EQ(step(), (Log{"0:init", "bgm0", "0:calc", "0:draw@0"}));
    EXPECT_EQ(game->reqSceneNo, -1);
    EXPECT_EQ(step(), (Log{"0:calc", "0:draw@0"}));
}

TEST_F(SceneMachine, RequestTakesEffectAfterTheFrame)
{
    requests[1] = 3; // the start menu asks for the options in its second frame
    step();
    // Still scene 0 through that frame's draw.
    EXPECT_EQ(step(), (Log{"0:calc", "0:draw@0"}));
    EXPECT_EQ(game->sceneNo, 3);
    EXPECT_EQ(game->prevSceneNo, 0);
    EXPECT_EQ(game->reqSceneNo, 3);
    // The new scene's init, calc and draw all run in the next frame, init once.
    EXPECT_EQ(step(), (Log{"3:init", "3:calc", "3:draw@3"}));
    EXPECT_EQ(game->reqSceneNo, -1);
    EXPECT_EQ(step(), (Log{"3:calc", "3:draw@3"}));
}

TEST_F(SceneMachine, RequestForTheCurrentSceneIsCleared)
{
    requests[2] = 0;
    step();
    step();
    EXPECT_EQ(step(), (Log{"0:calc", "0:draw@0"}));
    EXPECT_EQ(game->reqSceneNo, -1);
    EXPECT_EQ(game->sceneNo, 0);
    EXPECT_EQ(game->prevSceneNo, -1);
    EXPECT_EQ(step(), (Log{"0:calc", "0:draw@0"}));
}

TEST_F(SceneMachine, MusicOnEntryDependsOnTheSceneLeft)
{
    struct Case {
        int from;
        bool music;
    };
    for (Case c : {Case{1, false}, Case{2, true}, Case{3, false}, Case{4, true}, Case{5, true}, Case{6, true}}) {
        game->sceneNo = c.from;
        game->reqSceneNo = -1;
        requests = {{frame, 0}};
        step(); // scene c.from requests the start menu
        Log entry = step();
        ASSERT_FALSE(entry.empty());
        EXPECT_EQ(entry.front(), "0:init") << c.from;
        bool played = std::find(entry.begin(), entry.end(), "bgm0") != entry.end();
        EXPECT_EQ(played, c.music) << "from scene " << c.from;
    }
}

TEST_F(SceneMachine, ChronicleStartsItsMusicAfterInit)
{
    requests[0] = 6;
    step();
    EXPECT_EQ(step(), (Log{"6:init", "bgm6", "6:calc", "6:draw@6"}));
}

TEST_F(SceneMachine, QuitRaisesTheFlagAndRunsNothing)
{
    requests[0] = 7;
    step();
    EXPECT_EQ(game->sceneNo, 7);
    EXPECT_FALSE(game->quitFlag);
    EXPECT_EQ(step(), Log{});
    EXPECT_TRUE(game->quitFlag);
    // The rest of that frame is skipped: the request is left as it was.
    EXPECT_EQ(game->sceneNo, 7);
    EXPECT_EQ(game->reqSceneNo, 7);
}

TEST_F(SceneMachine, SceneOutsideTheTableRunsNothing)
{
    game->sceneNo = 9;
    game->reqSceneNo = 2;
    EXPECT_EQ(step(), Log{});
    EXPECT_EQ(game->sceneNo, 2);
    EXPECT_EQ(game->prevSceneNo, 9);
}

} // namespace
