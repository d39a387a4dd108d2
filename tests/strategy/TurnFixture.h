#pragma once
// The main scene of a started scenario, headless in the generated game
// folder: a fixed clock and seed, the player's house chosen, frames stepped
// with scripted input. With quietWorld set the computer houses pass their
// turns without a draw.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "com/GStrategyComThink.h"
#include "data/EventTables.h"
#include "data/GCharacterData.h"
#include "data/GCountryTable.h"
#include "data/GameState.h"
#include "data/SaveData.h"
#include "frontend/GStartMenu.h"
#include "harness/GameHarness.h"
#include "military/GStrategyBattleMain.h"
#include "military/GStrategyMarch.h"
#include "military/GStrategyRaise.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "politics/GStrategyEvent.h"
#include "strategy/GStrategyMain.h"
#include "ui/GMessageBox.h"

namespace turntest {

inline constexpr int kPlayer = 2; // 源 冬継 of scenario 1, selectable from the start
inline constexpr std::uint32_t kSeed = 20260101;

template <typename T> T zeroed()
{
    T r;
    std::memset(&r, 0, sizeof r);
    return r;
}

inline ResConditionData condition(std::initializer_list<std::pair<int, int>> fields)
{
    auto r = zeroed<ResConditionData>();
    for (auto [k, v] : fields) r.value[k] = static_cast<std::int16_t>(v);
    return r;
}

// A save file's bytes with the header's save time cleared: what two saves of
// one game state share.
inline std::vector<std::uint8_t> withoutSaveTime(std::vector<std::uint8_t> b)
{
    const std::size_t at = offsetof(SaveHeader, saveTime);
    if (b.size() >= at + sizeof(SaveHeader::saveTime)) std::fill_n(b.begin() + at, sizeof(SaveHeader::saveTime), 0);
    return b;
}

// The game's generator, worked out independently.
struct Lcg {
    std::uint32_t state;
    int draw()
    {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
    void shuffle(std::vector<int>& v)
    {
        for (std::size_t k = 1; k < v.size(); ++k) std::swap(v[k], v[static_cast<std::size_t>(draw()) % k]);
    }
};

// An army of one unit with the given bands in its slots.
inline CorpsData makeArmy(int owner, int countryNo, std::initializer_list<int> bands = {})
{
    auto c = zeroed<CorpsData>();
    c.ownerTouryou = owner;
    c.countryNo = countryNo;
    int k = 0;
    for (int b : bands) {
        c.unit[0].bandSlot[k].bushidanNo = b;
        ++k;
    }
    if (k > 0) c.unit[0].commander = c.unit[0].bandSlot[0].bushidanNo;
    return c;
}

// The army as the organisation screen lets it into a battle: its first band
// commands it and brings troops to the unit it leads.
inline CorpsData arranged(CorpsData c)
{
    const int b = c.unit[0].bandSlot[0].bushidanNo;
    c.commander = b;
    c.commanderSlot.bushidanNo = b;
    c.unit[0].bandSlot[0].orgTroops = 100;
    return c;
}

// The army with every band at these troops and starting morale 50: in a
// battle of such armies of one band each, the troops decide the winner.
inline CorpsData withTroops(CorpsData c, int troops)
{
    for (UnitData& u : c.unit)
        for (UnitBushidanData& b : u.bandSlot)
            if (b.bushidanNo > 0) {
                b.orgTroops = troops;
                b.baseMorale = 50;
            }
    return c;
}

// The two armies of a battle with their numbers in the army table.
inline BtlCorpsData battlePair(const CorpsData& first, const CorpsData& second, int firstNo, int secondNo)
{
    auto btl = zeroed<BtlCorpsData>();
    btl.corps[0] = first;
    btl.corps[1] = second;
    btl.armyNo[0] = firstNo;
    btl.armyNo[1] = secondNo;
    return btl;
}

class TurnGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        KADREL_REQUIRE_GAME_DATA();
        clock_.seconds = 1700000000;
        plat::setClock(&clock_);
        h = std::make_unique<testenv::GameHarness>(clientW, clientH, testenv::generatedGameDir());
        ASSERT_TRUE(h->hasRoot());
        h->setQuietWorld(quietWorld);
        GMessageBox::close();
    }
    void TearDown() override
    {
        h.reset();
        plat::setClock(nullptr);
        resConditionList.clear();
        gameState = GameState{};
    }

    GGame& game() { return h->game(); }
    GStrategyMain& main() { return *game().strategyMain; }

    // The computer houses have no think rows: each passes his turn at once
    // and without a draw, so what a test pins is the player's doing and the
    // turn's own draws. Set by a fixture's constructor, or in a test before
    // start().
    void setQuietWorld(bool on)
    {
        quietWorld = on;
        h->setQuietWorld(on);
    }

    // Scenario `index` from the start menu, the player's house chosen as the
    // house-head selection does, and the main scene's frames until the first
    // turn start, its event phase included, is over.
    void start(int index = 0, int player = kPlayer)
    {
        ASSERT_TRUE(h->startGame(index, player, kSeed));
        ASSERT_TRUE(runUntil([] { return gameState.turnState != 0; }, 200));
    }

    bool playersTurn() const { return gameState.turnState == 4 && gameState.nowBossNo == gameState.playerBossNo; }

    // One frame; an open box is answered (an info box by Enter, a question
    // by its second button unless answerYes is set); in the player's turn F5
    // ends it.
    void passiveFrame()
    {
        if (GMessageBox::isOpen())
            h->key(GMessageBox::kind == MSGBOX_NO_BUTTON || answerYes ? plat::VK_RETURN : plat::VK_ESCAPE);
        else if (playersTurn())
            h->key(plat::VK_F1 + 4);
        h->frames();
    }

    // Frames until done() holds, at most budget; false when the budget ran out.
    bool runUntil(const std::function<bool()>& done, int budget, bool passive = true)
    {
        for (int i = 0; i < budget; ++i) {
            if (done()) return true;
            if (passive)
                passiveFrame();
            else
                h->frames();
        }
        return done();
    }

    // Frames until the next turn start has run (state 1 reached from 0).
    bool runToNextTurn(int budget = 200)
    {
        if (!runUntil([] { return gameState.turnState == 0; }, budget)) return false;
        return runUntil([] { return gameState.turnState != 0; }, budget);
    }

    // Finishes the organisation screen: its finish question, answered yes.
    void finishOrganisation()
    {
        for (int i = 0; i < 2; ++i) {
            h->key(plat::VK_RETURN);
            h->frames();
        }
    }

    // On the battle screen: 出陣 clicked clear of slot 4, then frames until
    // the opening messages are over and the first battle turn is reached.
    bool startBattle(int budget = 600)
    {
        GStrategyBattleMain& b = *main().strategyBattle;
        if (!runUntil([&b] { return b.btlStage == GStrategyBattleMain::kArrange; }, 2, false)) return false;
        const GButton& d = b.decideButton;
        h->click(d.baseX + d.offsetX + 16, d.baseY + d.offsetY + 16);
        return runUntil([&b] { return b.btlStage >= GStrategyBattleMain::kFirstTurn; }, budget, false);
    }

    // After startBattle: frames until the battle is over (its aftermath runs
    // in that frame), every box answered with Enter; false when the budget
    // ran out.
    bool finishBattle(int budget = 3000)
    {
        GStrategyBattleMain& b = *main().strategyBattle;
        for (int i = 0; i < budget && b.btlStage != GStrategyBattleMain::kDone; ++i) {
            if (GMessageBox::isOpen()) h->key(plat::VK_RETURN);
            h->frames();
        }
        return b.btlStage == GStrategyBattleMain::kDone;
    }

    // Scrolls the map so that one of the provinces lies under the centre of
    // the button as it is placed now; that province, or 0 when none can.
    // The pointer is left where it was.
    int scrollUnder(const GButton& b, const std::vector<CountryData>& provinces)
    {
        const int bx = b.baseX + b.offsetX + b.layout->w / 2, by = b.baseY + b.offsetY + b.layout->h / 2;
        const int keptX = GSceneBase::mouseX, keptY = GSceneBase::mouseY;
        int found = 0;
        for (const CountryData& c : provinces) {
            const CountryPictData p = game().getCountryPictData(c.countryNo);
            for (int dy = 0; dy < p.zoomPos[2] && !found; dy += 4)
                for (int dx = 0; dx < p.zoomPos[2] && !found; dx += 4) {
                    gameState.mapScrollX = p.zoomPos[0] + dx - bx;
                    gameState.mapScrollY = p.zoomPos[1] + dy - by;
                    int x = 0, y = 0;
                    main().calcMapScrollLimit(x, y);
                    GSceneBase::mouseX = bx;
                    GSceneBase::mouseY = by;
                    if (main().getMouseCountryNo() == c.countryNo) found = c.countryNo;
                }
            if (found) break;
        }
        GSceneBase::mouseX = keptX;
        GSceneBase::mouseY = keptY;
        return found;
    }

    void press(int vkey)
    {
        h->key(vkey);
        h->frames();
    }
    void enter() { press(plat::VK_RETURN); }
    void esc() { press(plat::VK_ESCAPE); }

    // The map scrolled to the province, and a point over it clear of the
    // panels at the top and of the mini-map.
    std::pair<int, int> pointOver(int no)
    {
        int sx = 0, sy = 0;
        main().setMapCenterCountry(sx, sy, no);
        main().calcHqMapViewRect();
        const int mx = GSceneBase::mouseX, my = GSceneBase::mouseY;
        std::pair<int, int> found{-1, -1};
        for (int y = 140; y < clientH - 140 && found.first < 0; y += 2)
            for (int x = 8; x < clientW - 8; x += 2) {
                GSceneBase::mouseX = x;
                GSceneBase::mouseY = y;
                if (main().getMouseCountryNo() == no) {
                    found = {x, y};
                    break;
                }
            }
        GSceneBase::mouseX = mx;
        GSceneBase::mouseY = my;
        EXPECT_GE(found.first, 0) << "no point over province " << no;
        return found;
    }
    void clickProvince(int no)
    {
        const auto [x, y] = pointOver(no);
        h->click(x, y);
    }

    // The line of the open message box.
    static std::string boxLine(int i) { return GMessageBox::lines[i]; }
    // A click on the centre of a button as it is placed now.
    void clickButton(const GButton& b)
    {
        h->click(b.baseX + b.offsetX + b.layout->w / 2, b.baseY + b.offsetY + b.layout->h / 2);
    }

    // The system menu opened by F6 on the player's turn.
    void openMenu()
    {
        h->key(plat::VK_F1 + 5);
        h->frames();
        ASSERT_EQ(gameState.menuMode, 2);
    }
    // Centre of system-menu button i once the menu is open.
    std::pair<int, int> menuButton(int i)
    {
        const GButton& b = main().systemMenuButton[i];
        return {b.offsetX + b.layout->x + b.layout->w / 2, b.offsetY + b.layout->y + b.layout->h / 2};
    }
    // Opens the menu and chooses its button i.
    void chooseFromMenu(int i)
    {
        openMenu();
        const auto [x, y] = menuButton(i);
        h->click(x, y);
    }

    // A band's 武威, 統率 and 機略.
    void setAbilities(int no, int prestige, int leadership, int strategy)
    {
        BushidanData b = game().getBushidanData(no);
        b.martialPrestige = static_cast<std::int16_t>(prestige);
        b.leadership = static_cast<std::int16_t>(leadership);
        b.strategy = static_cast<std::int16_t>(strategy);
        game().setBushidanData(no, b);
    }

    void setHouse(int no, const std::function<void(TouryouData&)>& change)
    {
        TouryouData t = game().getTouryouData(no);
        change(t);
        game().setTouryouData(no, t);
    }

    // Every band of the house turns neutral: the house dominates nothing.
    void strip(int house)
    {
        for (int i = 0; i < game().getBushidanNum(); ++i) {
            BushidanData b = game().getBushidanDataByIndex(i);
            if (b.supportTouryou != house) continue;
            b.supportTouryou = 0;
            game().setBushidanDataByIndex(i, b);
        }
    }

    // The armies now standing, as their owners.
    std::vector<int> armyOwners()
    {
        std::vector<int> v;
        for (int i = 0; i < game().getCorpsNum(); ++i) v.push_back(game().getCorpsDataByIndex(i).ownerTouryou);
        return v;
    }

    int clientW = 800, clientH = 528;
    bool quietWorld = false; // see setQuietWorld
    bool answerYes = false;  // passiveFrame's answer to a question
    plat::FakeClock clock_;
    std::unique_ptr<testenv::GameHarness> h;
};

// A started game in the player's first turn.
class PlayersTurn : public TurnGame {
protected:
    void SetUp() override
    {
        TurnGame::SetUp();
        if (IsSkipped()) return;
        start();
        ASSERT_TRUE(runUntil([this] { return playersTurn(); }, 200, false));
    }
};

} // namespace turntest
