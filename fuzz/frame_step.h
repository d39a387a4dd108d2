// The game going on from a save the reader took: the whole root with its
// graphics on the generated game folder (headless, set up once per process),
// the main scene entered as after a load from the start menu, one frame of
// the map, a click on it, and one turn played as a player who lets it run.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GGame.h"
#include "com/GStrategyComThink.h"
#include "data/GameState.h"
#include "harness/GameHarness.h"
#include "platform/Clock.h"
#include "strategy/GStrategyMain.h"
#include "ui/GMessageBox.h"

namespace framestep {

// A turn of the free data set takes about fifty frames; a turn that waits for
// the player (a battle to arrange) ends the step here.
inline constexpr int kTurnFrames = 120;

// The root, on the game folder of this build, in the main scene of a started
// game. It lives until the process ends and is never released: the exit
// would release it after the text converters of the main thread are gone.
// Only its temporary folders are removed then.
// The game state of the started game, for what a save does not carry.
inline GameState& startedState()
{
    static GameState state;
    return state;
}

inline testenv::GameHarness& harness()
{
    static testenv::GameHarness* h = [] {
        // Headless whatever the caller's environment says.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("KADREL_HEADLESS", "1", 1);
        static plat::FakeClock clock;
        clock.seconds = 1700000000;
        plat::setClock(&clock);
        const std::filesystem::path dir = KADREL_GAME_DIR;
        if (!std::filesystem::exists(dir / "DAT" / "SysScenario.dat")) {
            std::fprintf(stderr, "no generated game folder at %s (build the game_data target)\n", dir.c_str());
            std::abort();
        }
        auto* root = new testenv::GameHarness(800, 528, dir);
        if (!root->hasRoot() || !root->game().startupOk || !root->startGame(0, 2, 20260101)) {
            std::fprintf(stderr, "the game did not start in %s\n", dir.c_str());
            std::abort();
        }
        startedState() = gameState;
        static std::filesystem::path tempRoot = root->env().root();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(tempRoot, ec);
        });
        return root;
    }();
    return *h;
}

// The root makes the game folder the current folder, as the game needs. The
// fuzzer's own paths given relative to the folder it was started in (corpus
// folders, inputs, the artifact prefix, the dictionary) are made absolute
// first, and its artifacts go to that folder unless a prefix is given. For
// LLVMFuzzerInitialize, which may rewrite the arguments before they are read.
inline void keepFuzzerPaths(int* argc, char*** argv)
{
    static std::vector<std::string> args;
    static std::vector<char*> pointers;
    const std::filesystem::path start = std::filesystem::current_path();
    const auto absolute = [&](const std::string& p) { return p.empty() || p[0] == '/' ? p : (start / p).string(); };
    bool prefixGiven = false;
    for (int i = 0; i < *argc; ++i) {
        std::string a = (*argv)[i];
        if (i > 0 && !a.empty() && a[0] != '-') a = absolute(a);
        for (const std::string flag : {"-artifact_prefix=", "-exact_artifact_path=", "-dict="}) {
            if (i == 0 || a.rfind(flag, 0) != 0) continue;
            prefixGiven = prefixGiven || flag != "-dict=";
            a = flag + absolute(a.substr(flag.size()));
        }
        args.push_back(a);
    }
    if (!prefixGiven) args.push_back("-artifact_prefix=" + (start / "").string());
    for (std::string& a : args) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(args.size());
    *argv = pointers.data();
}

// After a save was applied: what the last input left behind that a save
// does not carry is as in a new process (no box, no request, no drag, the
// unsaved game state of the started game), then the load's own steps and
// the main scene's entry.
inline void enterLoadedGame()
{
    GGame& game = harness().game();
    GMessageBox::close();
    game.closeReq = 0;
    game.sceneNo = SCENE_STRATEGY;
    game.reqSceneNo = -1;
    GStrategyMain::mapDragFlag = 0;
    game.strategyMain->comThink->msgPending = 0;
    game.strategyMain->comThink->playerAttacked = 0;
    const GameState& started = startedState();
    gameState.actionDone = started.actionDone;
    gameState.btlCorps = started.btlCorps;
    gameState.lostCorpsList = started.lostCorpsList;
    gameState.lostBushidanList = started.lostBushidanList;
    gameState.chronicleReplay = started.chronicleReplay;
    game.loadPlayerTouryouImages();
    game.strategyMain->init();
}

// After a save was applied: the loaded game entered, one frame and, unless
// the save holds a reached ending (which opens the chronicle instead), a
// click and one turn.
inline void play()
{
    testenv::GameHarness& h = harness();
    // The pointer rests on the middle of the map: the province there shows its panel.
    constexpr int kX = 400, kY = 264;
    h.mouse(kX, kY);
    enterLoadedGame();
    h.frames();
    if (gameState.endingFileNo > 0) return;
    // In the player's turn a click there picks an army standing in the province: its card shows.
    if (gameState.turnState == 4 && gameState.nowBossNo == gameState.playerBossNo) h.click(kX, kY);
    h.playTurn(kTurnFrames);
}

} // namespace framestep
