// The save and load screens over the main map after a year of play, opened
// through the system menu as a player does: each time their own pictures
// (the background tiles, the title bar, the slot panels with the face of a
// saved game and the dim overlay) are on the screen, also after the game's
// folder was replaced under the running game as a rebuild of the data set
// does (moved aside, a new one put in its place, the old one removed).
#include "strategy/TurnFixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontend/GLoadMenu.h"
#include "frontend/GSaveMenu.h"
#include "gfx/GGraphics.h"
#include "platform/BackBuffer.h"
#include "platform/ImageDecode.h"
#include "support/SaveScreenSamples.h"

using namespace turntest;
namespace fs = std::filesystem;

namespace {

constexpr int kMenuSave = 2, kMenuLoad = 3;
constexpr int kTurnsInYear = 36;

// A game folder of links to the generated one's entries, so that replacing
// it touches nothing the other tests read.
void linkGameFolder(const fs::path& to)
{
    fs::create_directories(to);
    for (const fs::directory_entry& e : fs::directory_iterator(testenv::generatedGameDir()))
        fs::create_symlink(e.path(), to / e.path().filename());
}

// A picture file of the game folder as the game's loader makes it.
std::unique_ptr<plat::Texture> picture(const fs::path& gameDir, const std::string& file)
{
    std::unique_ptr<plat::Texture> t = plat::loadTextureFile((gameDir / file).string());
    EXPECT_TRUE(t) << file;
    return t;
}

class SaveScreenAfterAYear : public TurnGame {
protected:
    void SetUp() override
    {
        KADREL_REQUIRE_GAME_DATA();
        char tmpl[] = "/tmp/kadrel-folder-XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        work_ = tmpl;
        gameDir_ = work_ / "game";
        linkGameFolder(gameDir_);
        clock_.seconds = 1700000000;
        plat::setClock(&clock_);
        h = std::make_unique<testenv::GameHarness>(clientW, clientH, gameDir_);
        ASSERT_TRUE(h->hasRoot());
        h->setQuietWorld(true);
        GMessageBox::close();
    }
    void TearDown() override
    {
        TurnGame::TearDown();
        std::error_code ec;
        if (!work_.empty()) fs::remove_all(work_, ec);
    }

    // The game folder moved aside, a new one put in its place and the old
    // one removed, as the data set's generator swaps in a finished folder.
    void replaceGameFolder()
    {
        const fs::path old = work_ / "game.old";
        fs::rename(gameDir_, old);
        linkGameFolder(gameDir_);
        fs::remove_all(old);
    }

    // Frames of a player who only ends his turns with F5 and answers every
    // box and conversation with Enter, until he has ended `turns` turns and
    // his next turn has come.
    void playTurns(int turns)
    {
        int ended = 0;
        for (int f = 0; f < 200 * turns && ended < turns; ++f) {
            if (playersTurn() && gameState.phaseNo == -1 && !GMessageBox::isOpen()) {
                h->key(plat::VK_F1 + 4);
                ++ended;
            } else if (f % 2 == 0) {
                h->key(plat::VK_RETURN);
            }
            h->frames();
        }
        ASSERT_EQ(ended, turns);
        ASSERT_TRUE(runUntil([this] { return playersTurn() && !GMessageBox::isOpen(); }, 2000, false));
    }

    // A click on slot panel k (0..4).
    void clickPanel(int k) { h->click(4 + 160 * k + 77, 48 + 212); }

    // The screen opened from the system menu (kMenuSave or kMenuLoad) shows
    // its pictures: sampled where nothing but pictures is drawn.
    void expectScreenPictures(int choice, const char* what)
    {
        SCOPED_TRACE(what);
        chooseFromMenu(choice);
        ASSERT_EQ(gameState.menuMode, choice == kMenuSave ? 5 : 6);
        h->frames(); // and one frame more of the screen alone
        GSaveMenu& screen = choice == kMenuSave ? *game().saveMenu : *game().loadMenu;
        const plat::BackBuffer& bb = game().graphics->backBuffer();

        const auto parts = picture(gameDir_, choice == kMenuSave ? "GRP/SaveParts.kds" : "GRP/LoadParts.kds");
        const auto slot = picture(gameDir_, "GRP/SaveSlot.kds");
        const auto dim = picture(gameDir_, "GRP/NoSelectSaveSlot.kds");
        char faceFile[64];
        std::snprintf(faceFile, sizeof faceFile, "GRP/GFace/geneFace%04d.kds", screen.summary[0].pictureNo);
        const auto face = picture(gameDir_, faceFile);
        ASSERT_TRUE(parts && slot && dim && face);

        // The panels: the pointer (left on the menu's button) is over panel 2,
        // the others are dimmed; slot 1 holds the saved game with its face.
        ASSERT_EQ(screen.panel[0].occupied, 1);
        for (int k = 0; k < GSaveMenu::kPanelNum; ++k) EXPECT_EQ(screen.panel[k].hovered != 0, k == 2) << k;
        for (const testsupport::ScreenSample& e : testsupport::saveScreenSamples(parts.get(), slot.get(), dim.get(), 2))
            EXPECT_EQ(bb.pixel(e.x, e.y), e.argb) << e.what << " at " << e.x << "," << e.y;
        EXPECT_EQ(bb.pixel(4 + 12 + 64, 48 + 274 + 40),
                  testsupport::composite(
                      {{slot.get(), 12 + 64, 274 + 40}, {face.get(), 64, 40}, {dim.get(), 12 + 64, 274 + 40}}))
            << "the saved game's face";

        h->key(plat::VK_ESCAPE);
        h->frames();
        ASSERT_EQ(gameState.menuMode, 0);
    }

    fs::path work_, gameDir_;
};

TEST_F(SaveScreenAfterAYear, ShowsItsPicturesEveryTimeAlsoAfterTheGameFolderWasReplaced)
{
    start();
    playTurns(kTurnsInYear);
    const int turns =
        ((gameState.nowYear - gameState.startDate[0]) * 12 + gameState.nowMonth - gameState.startDate[1]) * 3 +
        gameState.turnInMonth;
    ASSERT_EQ(turns, kTurnsInYear) << "a year on from the scenario's start";

    // The first save of the process, into slot 1.
    chooseFromMenu(kMenuSave);
    ASSERT_EQ(gameState.menuMode, 5);
    clickPanel(0);
    ASSERT_EQ(game().saveMenu->state, GSaveMenu::STATE_CHOOSE);
    h->key(plat::VK_ESCAPE);
    h->frames();
    ASSERT_EQ(gameState.menuMode, 0);

    expectScreenPictures(kMenuSave, "first opening after the save");
    expectScreenPictures(kMenuSave, "second opening");

    // A rebuild swaps the game folder while the game runs.
    replaceGameFolder();
    expectScreenPictures(kMenuSave, "after the game folder was replaced");
    expectScreenPictures(kMenuLoad, "the load screen after the game folder was replaced");
}

} // namespace
