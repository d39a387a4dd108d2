#pragma once
// A whole game with nobody at the controls: a scenario started with no house
// played (playerBossNo 0) and no ending conditions, then the main scene's
// update alone, frame after frame, with Enter pressed every frame to answer
// whatever box opens, until the years asked for have passed or the frame cap
// is reached. Serves the whole-game test, the long-run program and the
// benchmark alike.
//
// On the way it checks what must always hold of the world: every month the
// share totals, the armies, the bands' places, the relations, prestige and
// supports; after every computer turn that the turn left its work lists
// empty. At every year's end it keeps the save of the game (save time zeroed)
// or its digest, the resident set, and the cost of the computer turns.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GGame.h"
#include "com/GStrategyComThink.h"
#include "data/EventTables.h"
#include "data/GCharacterData.h"
#include "data/GCountryTable.h"
#include "data/GameState.h"
#include "data/SaveData.h"
#include "data/SaveFile.h"
#include "frontend/GStartMenu.h"
#include "harness/GameHarness.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "strategy/GStrategyMain.h"
#include "ui/GMessageBox.h"

namespace testenv {

// The process's resident set now (VmRSS) or at its peak (VmHWM), in bytes; 0
// when unknown.
inline std::int64_t processMemoryBytes(const char* key = "VmRSS:")
{
    std::ifstream status("/proc/self/status");
    const std::string k = key;
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(k, 0) == 0) return std::stoll(line.substr(k.size())) * 1024;
    return 0;
}

// FNV-1a over a save's bytes: what the long runs keep of each year's save.
inline std::uint64_t saveDigest(const std::vector<std::uint8_t>& bytes)
{
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

struct WholeGameOptions {
    int scenarioIndex = 0; // position in the scenario list (0: scenario 1)
    std::uint32_t seed = 1;
    int years = 1;
    long framesPerYear = 60000;  // the frame cap is years times this
    bool checkMonthly = true;    // the monthly world checks
    bool keepSaves = true;       // keep each year end's save bytes (else only its digest)
    bool sampleMemory = false;   // the resident set at every year end
    std::size_t faultLimit = 40; // faults recorded before the rest are only counted
};

struct WholeGameYear {
    int year = 0; // the game year that just began
    long frames = 0;
    int corpsNum = 0;
    std::uint64_t saveDigest = 0;
    std::vector<std::uint8_t> save; // with keepSaves
    std::int64_t rss = 0;           // with sampleMemory
};

class WholeGameRun {
public:
    explicit WholeGameRun(const WholeGameOptions& options) : opt_(options)
    {
        // A fixed clock: the new game keeps the clock's seconds as its seed.
        clock_.seconds = 1700000000;
        plat::setClock(&clock_);
        harness_ = std::make_unique<GameHarness>(800, 528, generatedGameDir());
        GMessageBox::close();
    }
    ~WholeGameRun()
    {
        GMessageBox::close(); // while the root it draws with still stands
        harness_.reset();
        plat::setClock(nullptr);
        resConditionList.clear();
        gameState = GameState{};
    }
    WholeGameRun(const WholeGameRun&) = delete;
    WholeGameRun& operator=(const WholeGameRun&) = delete;

    GGame& game() { return harness_->game(); }
    GStrategyMain& main() { return *game().strategyMain; }

    // The scenario from the start menu's list with nobody chosen, its ending
    // conditions emptied, and the main scene entered without a frame drawn.
    // False when the game did not start.
    bool start()
    {
        if (!harness_->hasRoot() || generatedGameDir().empty()) return false;
        GGame& g = game();
        harness_->frames(); // the start menu's entry
        g.startMenu->initScen(opt_.scenarioIndex);
        plat::randSeed(opt_.seed);
        gameState.playerBossNo = 0;
        g.initNewGame();
        resConditionList.clear();
        g.prevSceneNo = g.sceneNo;
        g.sceneNo = SCENE_STRATEGY;
        g.reqSceneNo = -1;
        main().init();
        if (!main().comThink) return false;
        main().comThink->commandCount = {};
        startShares_ = shareTotals();
        return true;
    }

    // Runs until opt.years have passed (the year has moved on that often),
    // the scene is left or the frame cap is reached. True when the years ran.
    bool run()
    {
        const long cap = opt_.framesPerYear * opt_.years;
        int month = gameState.nowMonth, year = gameState.nowYear;
        while (static_cast<int>(years_.size()) < opt_.years) {
            if (frames_ >= cap) return fail("frame cap of " + std::to_string(cap) + " reached");
            GGame& g = game();
            if (g.quitFlag || g.sceneNo != SCENE_STRATEGY || (g.reqSceneNo >= 0 && g.reqSceneNo != SCENE_STRATEGY))
                return fail("the main scene was left for scene " + std::to_string(g.reqSceneNo));
            frame();
            if (gameState.nowMonth != month || gameState.nowYear != year) {
                if (opt_.checkMonthly) checkWorld();
                month = gameState.nowMonth;
            }
            if (gameState.nowYear != year) {
                year = gameState.nowYear;
                yearEnd();
            }
        }
        return true;
    }

    // The monthly checks of the world as it stands now.
    void checkNow() { checkWorld(); }

    // ---- what the run found
    const std::vector<std::string>& faults() const { return faults_; }
    long faultCount() const { return faultCount_; }
    const std::vector<WholeGameYear>& years() const { return years_; }
    long frames() const { return frames_; }
    // Computer turns thought, and their cost in milliseconds.
    long comTurns() const { return comTurns_; }
    double comTurnMeanMs() const { return comTurns_ ? comTurnTotalMs_ / static_cast<double>(comTurns_) : 0.0; }
    double comTurnWorstMs() const { return comTurnWorstMs_; }
    // How often each command 1..18 was carried out.
    const std::array<int, 19>& commandCount() { return main().comThink->commandCount; }

    // The save of the running game with its save time zeroed.
    static std::vector<std::uint8_t> timelessSave()
    {
        std::vector<std::uint8_t> b = makeSaveBytes();
        const std::size_t at = offsetof(SaveHeader, saveTime);
        if (b.size() >= at + sizeof(SaveHeader::saveTime)) std::fill_n(b.begin() + at, sizeof(SaveHeader::saveTime), 0);
        return b;
    }

private:
    // One frame of the main scene's update with Enter pressed; a computer
    // house head's think in it is timed and checked.
    void frame()
    {
        const bool thinks = thinksThisFrame();
        harness_->key(plat::VK_RETURN);
        const auto t0 = std::chrono::steady_clock::now();
        main().calc();
        if (thinks) {
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            ++comTurns_;
            comTurnTotalMs_ += ms;
            comTurnWorstMs_ = std::max(comTurnWorstMs_, ms);
            checkThinkEmptied();
        }
        ++frames_;
    }

    // The turn machine hands the house head at hand to the think this frame.
    bool thinksThisFrame()
    {
        GGame& g = game();
        const int boss = gameState.nowBossNo;
        return !g.closeReq && gameState.menuMode == 0 && gameState.turnState == 4 && boss > 0 &&
               boss != gameState.playerBossNo && !main().comThink->msgPending && !g.chkTouryouIsVassal(boss) &&
               g.chkTouryouAlive(boss) && g.chkTouryouActionable(boss);
    }

    bool fail(const std::string& what)
    {
        ++faultCount_;
        if (faults_.size() < opt_.faultLimit) {
            char date[40];
            std::snprintf(date, sizeof date, "%d/%02d turn %d: ", gameState.nowYear, gameState.nowMonth,
                          gameState.turnInMonth);
            faults_.push_back(date + what);
        }
        return false;
    }

    void yearEnd()
    {
        WholeGameYear y;
        y.year = gameState.nowYear;
        y.frames = frames_;
        y.corpsNum = game().getCorpsNum();
        std::vector<std::uint8_t> save = timelessSave();
        y.saveDigest = saveDigest(save);
        if (opt_.keepSaves) y.save = std::move(save);
        if (opt_.sampleMemory) y.rss = processMemoryBytes();
        years_.push_back(std::move(y));
    }

    // ---- the checks

    // The lists that the end of a computer turn empties.
    void checkThinkEmptied()
    {
        const GStrategyComThink& t = *main().comThink;
        const std::pair<const char*, std::size_t> lists[] = {
            {"countryList", t.countryList.size()},       {"touryouList", t.touryouList.size()},
            {"corpsList", t.corpsList.size()},           {"callUpCountries", t.callUpCountries.size()},
            {"comGeneralList", t.comGeneralList.size()}, {"comOrganizeTable", gameState.comOrganizeTable.size()},
        };
        for (const auto& [name, size] : lists)
            if (size != 0)
                fail("house " + std::to_string(gameState.nowBossNo) + " ended his turn with " + name + " holding " +
                     std::to_string(size));
    }

    // Each province's total of band-slot shares, by province number.
    std::map<int, int> shareTotals()
    {
        std::map<int, int> totals;
        for (const CountryData& c : game().countryTable->countryList()) {
            if (c.countryNo <= 0) continue;
            int sum = 0;
            for (const CountryBushidanSlotData& s : c.bushidanSlot)
                if (s.bushidanNo > 0) sum += s.share;
            totals[int{c.countryNo}] = sum;
        }
        return totals;
    }

    bool provinceExists(int no) { return no > 0 && game().getCountryData(no).countryNo == no; }
    bool houseLives(int no)
    {
        return no > 0 && game().getTouryouData(no).touryouNo == no && game().chkTouryouAlive(no);
    }

    // The records are byte-packed: a field is copied (int{...}) before a
    // container takes it by reference.
    void checkWorld()
    {
        GGame& g = game();
        if (shareTotals() != startShares_) fail("a province's share total changed");

        // Armies, and where the bands stand.
        const std::vector<CorpsData>& corps = g.characterData->corpsList();
        const int n = static_cast<int>(corps.size());
        std::map<int, int> bandArmy; // band -> 1-based army
        for (int i = 0; i < n; ++i) {
            const CorpsData& c = corps[static_cast<std::size_t>(i)];
            const std::string army = "army " + std::to_string(i + 1);
            if (!houseLives(c.ownerTouryou)) fail(army + " has the owner " + std::to_string(c.ownerTouryou));
            if (!provinceExists(c.countryNo)) fail(army + " stands in province " + std::to_string(c.countryNo));
            if (!c.targetLost) {
                bool ok = false;
                switch (c.targetType) {
                case 1:
                case 3:
                case 4:
                    ok = provinceExists(c.targetCountryNo);
                    break;
                case 2:
                case 5:
                case 6:
                    ok = c.targetCorpsNo >= 1 && c.targetCorpsNo <= n && c.targetCorpsNo != i + 1 &&
                         corps[static_cast<std::size_t>(c.targetCorpsNo - 1)].ownerTouryou > 0;
                    break;
                }
                if (!ok)
                    fail(army + " has the target type " + std::to_string(c.targetType) + " province " +
                         std::to_string(c.targetCountryNo) + " army " + std::to_string(c.targetCorpsNo));
            }
            if (c.callUpCount < 0 || c.callUpCount > kCorpsCallUpNum)
                fail(army + " has callUpCount " + std::to_string(c.callUpCount));
            std::vector<int> slots;
            for (const UnitData& u : c.unit)
                for (const UnitBushidanData& s : u.bandSlot)
                    if (s.bushidanNo > 0) slots.push_back(int{s.bushidanNo});
            std::vector<int> bands = slots;
            std::sort(slots.begin(), slots.end());
            if (std::adjacent_find(slots.begin(), slots.end()) != slots.end()) fail(army + " holds a band twice");
            bands.push_back(int{c.commander});
            bands.push_back(int{c.commanderSlot.bushidanNo});
            for (const UnitData& u : c.unit) bands.push_back(int{u.commander});
            for (int b : bands) {
                if (b <= 0) continue;
                const auto [at, fresh] = bandArmy.emplace(b, i + 1);
                if (!fresh && at->second != i + 1)
                    fail("band " + std::to_string(b) + " is in armies " + std::to_string(at->second) + " and " +
                         std::to_string(i + 1));
            }
        }
        std::map<int, int> bandProvince;
        for (const CountryData& c : g.countryTable->countryList()) {
            if (c.countryNo <= 0) continue;
            for (const CountryBushidanSlotData& s : c.bushidanSlot) {
                if (s.bushidanNo <= 0) continue;
                const auto [at, fresh] = bandProvince.emplace(int{s.bushidanNo}, int{c.countryNo});
                if (!fresh)
                    fail("band " + std::to_string(s.bushidanNo) + " has slots in provinces " +
                         std::to_string(at->second) + " and " + std::to_string(c.countryNo));
            }
        }

        // Relations both ways, prestige within its ranges.
        for (const TouryouData& t : g.characterData->touryouList()) {
            const int a = t.touryouNo;
            if (a <= 0) continue;
            const std::string house = "house " + std::to_string(a);
            if (t.basePrestige < 1 || t.basePrestige > 100)
                fail(house + " has base prestige " + std::to_string(t.basePrestige));
            if (t.tempPrestige < -30 || t.tempPrestige > 99)
                fail(house + " has temporary prestige " + std::to_string(t.tempPrestige));
            for (int b = 1; b <= kTouryouMax; ++b) {
                if (b == a || g.getTouryouData(b).touryouNo != b) continue;
                const int ab = g.getTouryouRelation(a, b), ba = g.getTouryouRelation(b, a);
                const int mirror = ab == kRelationAlly     ? kRelationAlly
                                   : ab == kRelationVassal ? kRelationLord
                                   : ab == kRelationLord   ? kRelationVassal
                                                           : -1;
                if (mirror >= 0 && ba != mirror)
                    fail(house + " toward " + std::to_string(b) + " is " + std::to_string(ab) + ", back " +
                         std::to_string(ba));
            }
        }

        // A band on stage supports nobody or a house that stands. A general
        // not yet on stage keeps the house he was written for, fallen or not.
        for (const BushidanData& b : g.characterData->bushidanList()) {
            if (b.bushidanNo <= 0 || b.status != 1 || b.supportTouryou == 0) continue;
            if (!houseLives(b.supportTouryou))
                fail("band " + std::to_string(b.bushidanNo) + " supports house " + std::to_string(b.supportTouryou));
        }
    }

    WholeGameOptions opt_;
    plat::FakeClock clock_;
    std::unique_ptr<GameHarness> harness_;
    std::map<int, int> startShares_;
    long frames_ = 0;
    long comTurns_ = 0;
    double comTurnTotalMs_ = 0, comTurnWorstMs_ = 0;
    std::vector<WholeGameYear> years_;
    std::vector<std::string> faults_;
    long faultCount_ = 0;
};

} // namespace testenv
