// The root built headless on a temporary environment folder: its components
// and shared pictures, the start-up failures, and the release at the end.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "app/WinMain.h"
#include "gfx/GGraphics.h"
#include "harness/ChildProcess.h"
#include "harness/TempEnv.h"
#include "platform/MessageBox.h"
#include "platform/SjLiteral.h"
#include "platform/Texture.h"

namespace {

using testenv::Bytes;
using testenv::TempEnv;

Bytes sysInfoBytes(int w, int h)
{
    Bytes b = testenv::pattern(480, 31);
    testenv::putLe(b, 32, w, 2);
    testenv::putLe(b, 34, h, 2);
    testenv::putLe(b, 38, 9, 2);
    testenv::putLe(b, 40, 9, 2);
    for (int k = 0; k < 20; ++k) testenv::putLe(b, 80 + 4 * k, 0, 4);
    return b;
}

class Root : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::setMessageBoxHeadless(true);
        plat::clearRecordedMessages();
        envPath = env.envGamePath();
    }
    void settings()
    {
        TempEnv::write(env.env() / "sysInfo.dat", sysInfoBytes(800, 528));
        TempEnv::write(env.env() / "sysInfo02.dat", testenv::pattern(800, 32));
    }
    void cutScenarioList() { TempEnv::write(env.game() / "DAT" / "SysScenario.dat", testenv::pattern(112 + 50, 1)); }
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const plat::RecordedMessage& m : plat::recordedMessages())
            if (m.caption == "Error") texts.push_back(m.text);
        return texts;
    }
    TempEnv env;
};

TEST_F(Root, BuildsEveryComponentAndTheSharedPictures)
{
    settings();
    auto game = std::make_unique<GGame>(nullptr, 800, 528);
    ASSERT_TRUE(game->startupOk);
    EXPECT_TRUE(game->graphics && game->mouse && game->soundPlayer && game->startMenu && game->touryouSelect &&
                game->strategyMain && game->debugLog && game->loadMenu && game->saveMenu && game->option &&
                game->talk && game->countryTable && game->characterData && game->officialRankTable && game->chronicle);
    // The process-wide pointers, as the last scene object published them.
    EXPECT_EQ(pGame, game.get());
    EXPECT_EQ(pGraphics, game->graphics);
    EXPECT_EQ(pSound, game->soundPlayer);
    EXPECT_EQ(pDebugLog, game->debugLog);
    EXPECT_EQ(game->sceneNo, 0);
    EXPECT_EQ(game->reqSceneNo, 0);
    EXPECT_EQ(game->prevSceneNo, -1);
    EXPECT_EQ(game->sizePinned, 0);

    // Every listed picture has its slot, in load order, the emblem last; the
    // sheets nothing draws are not among them.
    std::vector<std::string> names = GGame::sharedPictureNames();
    ASSERT_EQ(game->sharedPictures.size(), names.size());
    EXPECT_EQ(names.size(), 36u);
    EXPECT_EQ(names.front(), "GRP\\numberParts.kds");
    EXPECT_EQ(names[3], "MAP\\ZOOM\\BgMapPlate00.kds");
    EXPECT_EQ(names[6], "MAP\\WIDE\\BgAllMapPlate01.kds");
    EXPECT_EQ(names[29], "GRP\\OrganizedBoard.kds");
    EXPECT_EQ(names.back(), "GRP\\geneEmblem.kds");
    for (const char* unused : {"GRP\\TEX_white_512.kds", "GRP\\phasePanel.kds", "GRP\\Cost.kds",
                               "GRP\\Mapsupportmess01.kds", "Grp\\simplegenelistPopParts.kds"})
        EXPECT_EQ(std::count(names.begin(), names.end(), unused), 0) << unused;
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(game->sharedPictures[i].name, names[i]);
        EXPECT_NE(game->sharedPictures[i].sprite, nullptr) << names[i];
    }
    EXPECT_EQ(game->getPicture("GRP\\DialogWin.kds"), game->sharedPictures[12].sprite);
    EXPECT_EQ(game->getPicture("GRP\\nothing.kds"), nullptr);

    // The fade texture: 4 x 4 opaque black.
    ASSERT_NE(game->fadeTexture, nullptr);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(game->fadeTexture->row(y)[x], 0xFF000000u);

    // No start-up failure was reported (the sound set-up may report its own).
    for (const std::string& m : messages()) EXPECT_EQ(m.find("[error:"), std::string::npos) << m;
}

TEST_F(Root, WithoutSettingsNothingIsBuiltButTheScenarioListIsRead)
{
    cutScenarioList();
    auto game = std::make_unique<GGame>(nullptr, 800, 528);
    EXPECT_FALSE(game->startupOk);
    EXPECT_EQ(game->graphics, nullptr);
    EXPECT_EQ(game->talk, nullptr);
    EXPECT_TRUE(game->sharedPictures.empty());
    EXPECT_EQ(game->fadeTexture, nullptr);
    EXPECT_EQ(messages(), (std::vector<std::string>{"システム情報ファイルの読み込みに失敗しました！[error:102]"_sj,
                                                    "シナリオ情報ファイルの読み込みに失敗しました！"_sj}));
    // Releasing a root that never started writes nothing.
    game.reset();
    EXPECT_FALSE(std::filesystem::exists(env.env() / "sysInfo.dat"));
}

// Fonts once found stay cached for the life of a process, so the failure is
// staged in a fresh one (a death test re-runs this test alone) and its checks
// decide the exit code.
TEST_F(Root, FailedGraphicsSetUpSaysWhyAndEndsWithoutWritingSettings)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto scenario = [this] {
        settings();
        // A font configuration without fonts: the game's faces cannot be found.
        std::filesystem::path conf = env.env() / "nofonts.conf";
        std::FILE* f = std::fopen(conf.c_str(), "w");
        if (!f) std::_Exit(2);
        std::fputs("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n", f);
        std::fclose(f);
        setenv("FONTCONFIG_FILE", conf.c_str(), 1);
        auto game = std::make_unique<GGame>(nullptr, 800, 528);
        bool ok = !game->startupOk && game->graphics == nullptr && game->mouse == nullptr &&
                  game->sharedPictures.empty() && !messages().empty() &&
                  messages().front().find("font") != std::string::npos;
        // No settings are written back.
        std::filesystem::remove(env.env() / "sysInfo.dat");
        game.reset();
        ok = ok && !std::filesystem::exists(env.env() / "sysInfo.dat");
        std::fputs(ok ? "graphics failure handled\n" : "graphics failure not handled\n", stderr);
        std::_Exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(scenario(), ::testing::ExitedWithCode(0), "graphics failure handled");
}

TEST_F(Root, OnlyOneSettingsFileIsAFailureToo)
{
    TempEnv::write(env.env() / "sysInfo.dat", sysInfoBytes(800, 528));
    auto game = std::make_unique<GGame>(nullptr, 800, 528);
    EXPECT_FALSE(game->startupOk);
    EXPECT_EQ(messages(), std::vector<std::string>{"システム情報ファイルの読み込みに失敗しました！[error:102]"_sj});
}

TEST_F(Root, CutScenarioListIsReportedAndStartUpGoesOn)
{
    settings();
    cutScenarioList();
    auto game = std::make_unique<GGame>(nullptr, 800, 528);
    EXPECT_TRUE(game->startupOk);
    // (The sound set-up may have reported a missing audio device before.)
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back(), "シナリオ情報ファイルの読み込みに失敗しました！"_sj);
    EXPECT_NE(game->talk, nullptr);
}

TEST_F(Root, ReleaseWritesBothFilesBackAndClearsEverything)
{
    settings();
    auto game = std::make_unique<GGame>(nullptr, 800, 528);
    ASSERT_TRUE(game->startupOk);
    game->sysInfo.msgSpeed = 2;
    game->sysInfo02.endingCount[3] = 4;
    game->release();
    EXPECT_EQ(game->graphics, nullptr);
    EXPECT_EQ(game->mouse, nullptr);
    EXPECT_EQ(game->talk, nullptr);
    EXPECT_EQ(game->fadeTexture, nullptr);
    for (const GGame::SharedPicture& pic : game->sharedPictures) EXPECT_EQ(pic.sprite, nullptr);
    Bytes info = TempEnv::read(env.env() / "sysInfo.dat");
    Bytes info02 = TempEnv::read(env.env() / "sysInfo02.dat");
    ASSERT_EQ(info.size(), 480u);
    ASSERT_EQ(info02.size(), 800u);
    EXPECT_EQ(testenv::getLe(info, 36, 2), 2);
    EXPECT_EQ(testenv::getLe(info02, 590 + 2 * 4, 2), 4);
    // Everything else is carried unchanged.
    Bytes expected = sysInfoBytes(800, 528);
    testenv::putLe(expected, 36, 2, 2);
    EXPECT_EQ(info, expected);
    // A second release (the destructor's) writes nothing more.
    std::filesystem::remove(env.env() / "sysInfo.dat");
    game.reset();
    EXPECT_FALSE(std::filesystem::exists(env.env() / "sysInfo.dat"));
}

TEST_F(Root, FailedWritesAtReleaseAreReportedAndReleaseGoesOn)
{
    settings();
    auto game = std::make_unique<GGame>(nullptr, 800, 528);
    ASSERT_TRUE(game->startupOk);
    plat::clearRecordedMessages();
    std::filesystem::remove_all(env.env());
    game.reset();
    EXPECT_EQ(messages(), (std::vector<std::string>{"システム情報ファイルの保存に失敗しました！[error:104]"_sj,
                                                    "選択可能棟梁情報ファイルの保存に失敗しました！[error:104]"_sj}));
}

TEST_F(Root, LogsGoWhereTheDebugSwitchFileWasFound)
{
    settings();
    const std::string switches = "[System]\nendGameJudgeInfoDispMode=1\n";
    {
        TempEnv::writeText(env.env() / "★debugFile707.txt", switches);
        auto game = std::make_unique<GGame>(nullptr, 800, 528);
        ASSERT_TRUE(game->debugFileOn);
        EXPECT_TRUE(std::filesystem::exists(env.env() / "★debugLog.txt"));
        EXPECT_TRUE(std::filesystem::exists(env.env() / "★debLogEndJudge.txt"));
        EXPECT_FALSE(std::filesystem::exists(env.game() / "★debugLog.txt"));
    }
    {
        TempEnv::writeText(env.game() / "★debugFile707.txt", switches);
        auto game = std::make_unique<GGame>(nullptr, 800, 528);
        ASSERT_TRUE(game->debugFileHere);
        EXPECT_TRUE(std::filesystem::exists(env.game() / "★debugLog.txt"));
        EXPECT_TRUE(std::filesystem::exists(env.game() / "★debLogEndJudge.txt"));
    }
}

// True once the process runs `program` and catches SIGTERM with a handler of its own.
bool catchesTerminate(pid_t pid, const std::string& program)
{
    const std::string proc = "/proc/" + std::to_string(pid);
    std::error_code ec;
    if (!std::filesystem::equivalent(proc + "/exe", program, ec)) return false;
    std::ifstream status(proc + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}

// The whole program under the dummy video driver: a terminate signal ends it
// in order (the settings written back, exit code 0).
TEST_F(Root, TerminateSignalEndsTheProgramInOrder)
{
    // A stored width beyond the limits is held at 1888 when read, so the
    // written-back file shows that the release ran.
    TempEnv::write(env.game() / "sysInfo.dat", sysInfoBytes(5000, 768));
    TempEnv::write(env.game() / "sysInfo02.dat", testenv::pattern(800, 32));
    const std::string program = std::string(KADREL_BINARY_DIR) + "/kadrel";
    volatile pid_t self = 0;
    std::thread killer([&] {
        // Signalled once the program's own handler is in place: from then on
        // the signal ends it in order, wherever in its start-up it is.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < end && !(self > 0 && catchesTerminate(self, program)))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (self > 0) kill(self, SIGTERM);
    });
    testenv::ChildResult r = testenv::runChild(program, {}, 60, &self);
    killer.join();
    EXPECT_EQ(r.exitCode, 0) << r.output;
    Bytes info = TempEnv::read(env.env() / "sysInfo.dat");
    ASSERT_EQ(info.size(), 480u);
    EXPECT_EQ(testenv::getLe(info, 32, 2), 1888);
    EXPECT_EQ(testenv::getLe(info, 34, 2), 768);
}

} // namespace
