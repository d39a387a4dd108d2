// Saves of games played as a player plays them: a seeded year of scenario 1
// saved at every turn and read back, a scenario without 源 鷹丸 played after
// one with him, and real saves with one value damaged, which the reader
// refuses whole.
#include <stdlib.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "data/DataLog.h"
#include "data/SaveFile.h"
#include "harness/Sanitizer.h"
#include "harness/TempEnv.h"
#include "platform/Files.h"
#include "platform/SjLiteral.h"
#include "platform/Window.h"
#include "strategy/TurnFixture.h"

using namespace turntest;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A year of turns; the sanitizer build, some twenty times slower, plays the
// first month of it.
constexpr int kYearOfTurns = testenv::kSanitized ? 3 : 36;

constexpr std::size_t kHeadSize = sizeof(SaveHeader) + sizeof(SaveCountsData);
// The record sizes of the twelve blocks.
constexpr std::size_t kRecordSize[SAVE_BLOCK_NUM] = {240, 573, 745, 48, 14477, 176, 2, 1, 176, 176, 64, 4};

std::size_t countAt(int block) { return sizeof(SaveHeader) + 4 * static_cast<std::size_t>(block); }
int countOf(const Bytes& b, int block) { return static_cast<int>(testenv::getLe(b, countAt(block), 4)); }
void put(Bytes& b, std::size_t at, std::int64_t v, int width) { testenv::putLe(b, at, v, width); }

// Where record `index` of a block starts in a save.
std::size_t recordAt(const Bytes& b, int block, int index)
{
    std::size_t at = kHeadSize;
    for (int k = 0; k < block; ++k) at += static_cast<std::size_t>(countOf(b, k)) * kRecordSize[k];
    return at + static_cast<std::size_t>(index) * kRecordSize[block];
}

// The index of the first record of a block whose leading 16-bit number is `no`.
int indexOf(const Bytes& b, int block, int no)
{
    for (int i = 0; i < countOf(b, block); ++i)
        if (testenv::getLe(b, recordAt(b, block, i), 2) == no) return i;
    return -1;
}

class SaveRoundTrip : public TurnGame {
protected:
    SaveRoundTrip() { quietWorld = true; }
    // The player's command panel, where he saves.
    bool onPanel() const { return playersTurn() && gameState.phaseNo == -1 && gameState.menuMode == 0; }

    // Ends the player's turn with F5 and plays on to his next one, every box
    // answered with Enter.
    bool playToNextTurn(int budget = 2000)
    {
        h->key(plat::VK_F1 + 4);
        h->frames();
        for (int i = 0; i < budget; ++i) {
            if (onPanel()) return true;
            if (GMessageBox::isOpen()) h->key(plat::VK_RETURN);
            h->frames();
        }
        return onPanel();
    }

    std::string slot(int n) const { return saveFilePath(n); }
    Bytes slotBytes(int n) const { return plat::readFile(slot(n)).value_or(Bytes{}); }
};

TEST_F(SaveRoundTrip, EveryTurnOfAYearLoadsBackAsItWasSaved)
{
    clearDataLogLines();
    start();
    for (const std::string& line : dataLogLines()) ADD_FAILURE() << "the data set loads whole: " << line;
    ASSERT_TRUE(runUntil([this] { return onPanel(); }, 200, false));
    Bytes previous;
    for (int turn = 0; turn < kYearOfTurns; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        ASSERT_TRUE(writeSaveGame(slot(1 + turn % 2)));
        const Bytes saved = slotBytes(1 + turn % 2);
        ASSERT_EQ(withoutSaveTime(makeSaveBytes()), withoutSaveTime(saved));
        // The save of the turn before goes into this game whole, and this
        // one again into that; play goes on from the load.
        if (!previous.empty()) {
            ASSERT_TRUE(readSaveGame(slot(1 + (turn + 1) % 2)));
            EXPECT_EQ(withoutSaveTime(makeSaveBytes()), withoutSaveTime(previous));
        }
        ASSERT_TRUE(readSaveGame(slot(1 + turn % 2)));
        ASSERT_EQ(withoutSaveTime(makeSaveBytes()), withoutSaveTime(saved));
        previous = saved;
        ASSERT_TRUE(playToNextTurn());
    }
    EXPECT_GT(gameState.nowYear * 12 + gameState.nowMonth, 1180 * 12 + 5 + kYearOfTurns / 3 - 1);
}

// The game on a copy of the generated program folder whose scenario files
// the test changes first (the pictures and sounds are the generated ones).
class ProbeFolderGame : public SaveRoundTrip {
protected:
    // Changes the copied "DAT" folder.
    virtual void editData(const std::filesystem::path& dat) = 0;

    void SetUp() override
    {
        KADREL_REQUIRE_GAME_DATA();
        const std::filesystem::path from = testenv::generatedGameDir();
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            const auto to = probe.root() / entry.path().filename();
            if (entry.path().filename() == "DAT")
                std::filesystem::copy(entry.path(), to, std::filesystem::copy_options::recursive);
            else
                std::filesystem::create_symlink(entry.path(), to);
        }
        editData(probe.root() / "DAT");
        if (HasFatalFailure()) return;
        clock_.seconds = 1700000000;
        plat::setClock(&clock_);
        h = std::make_unique<testenv::GameHarness>(clientW, clientH, probe.root());
        ASSERT_TRUE(h->hasRoot());
        GMessageBox::close();
    }

    // A folder of its own, apart from the harness's (which it outlives).
    struct ProbeFolder {
        ProbeFolder()
        {
            char tmpl[] = "/tmp/kadrel-probe-XXXXXX";
            path = mkdtemp(tmpl);
        }
        ~ProbeFolder()
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
        const std::filesystem::path& root() const { return path; }
        std::filesystem::path path;
    } probe;
};

// Scenario 2's band file lacks 源 鷹丸: after scenario 1 the game keeps his
// band number, which names no band of scenario 2.
class WithoutTakamaru : public ProbeFolderGame {
protected:
    void editData(const std::filesystem::path& dat) override
    {
        const auto bandFile = dat / "SCEN_02" / "Character_02.dat";
        const Bytes bands = testenv::TempEnv::read(bandFile);
        Bytes kept;
        for (std::size_t at = 0; at + sizeof(BushidanFileData) <= bands.size(); at += sizeof(BushidanFileData)) {
            BushidanFileData b;
            std::memcpy(&b, bands.data() + at, sizeof b);
            if (std::strcmp(b.familyName, "源"_sj) == 0 && std::strcmp(b.givenName, "鷹丸"_sj) == 0) {
                takamaruNo = b.bushidanNo;
                continue;
            }
            kept.insert(kept.end(), bands.begin() + static_cast<std::ptrdiff_t>(at),
                        bands.begin() + static_cast<std::ptrdiff_t>(at + sizeof b));
        }
        ASSERT_GT(takamaruNo, 0);
        testenv::TempEnv::write(bandFile, kept);
    }
    int takamaruNo = 0;
};

TEST_F(WithoutTakamaru, AGameAfterOneWithHimSavesAndLoads)
{
    start(0);
    ASSERT_EQ(game().getTakamaruBushidanNo(), takamaruNo);
    start(1);
    ASSERT_TRUE(runUntil([this] { return onPanel(); }, 200, false));
    EXPECT_EQ(game().getTakamaruBushidanNo(), takamaruNo) << "kept from scenario 1";
    EXPECT_EQ(+game().getBushidanData(takamaruNo).bushidanNo, 0) << "no band of scenario 2 has his number";

    ASSERT_TRUE(writeSaveGame(slot(1)));
    const Bytes saved = slotBytes(1);
    ASSERT_TRUE(playToNextTurn());
    ASSERT_TRUE(readSaveGame(slot(1)));
    EXPECT_EQ(withoutSaveTime(makeSaveBytes()), withoutSaveTime(saved));
    SaveSummaryData summary;
    EXPECT_TRUE(readSaveSummary(slot(1), summary));
}

// Scenario 2 has no province file: a game without provinces could not be
// played, nor its saves read, so the start menu does not start it.
class WithoutProvinces : public ProbeFolderGame {
protected:
    void editData(const std::filesystem::path& dat) override
    {
        std::filesystem::remove(dat / "SCEN_02" / "Country_02.dat");
    }
};

TEST_F(WithoutProvinces, TheScenarioIsNotStarted)
{
    h->frames(2);
    game().startMenu->initScen(1);
    EXPECT_EQ(game().reqSceneNo, -1);
    h->frames();
    EXPECT_EQ(game().sceneNo, SCENE_START_MENU);
    game().startMenu->initScen(0);
    EXPECT_EQ(game().reqSceneNo, SCENE_TOURYOU_SELECT) << "scenario 1 has its provinces";
}

// A real save of scenario 1 in the player's first turn, with an army of his,
// each time with one value changed to one the game never saves there.
TEST_F(SaveRoundTrip, DamagedSavesAreRefusedWhole)
{
    start();
    ASSERT_TRUE(runUntil([this] { return onPanel(); }, 200, false));
    const int player = gameState.playerBossNo;
    const int band = game().getTouryouBushidanNo(player);
    const int home = game().getTouryouData(player).homeCountry;
    CorpsData army = makeArmy(player, home, {band});
    army.commander = band;
    army.targetType = kTargetCountry;
    army.targetCountryNo = home;
    army.callUp[0] = {static_cast<std::int16_t>(band), 1, 300, static_cast<std::int16_t>(home), 60};
    army.callUpCount = 1;
    game().addCorps(army);
    const Bytes good = makeSaveBytes();
    ASSERT_TRUE(writeSaveGame(slot(1)));
    ASSERT_TRUE(readSaveGame(slot(1))) << "the save as the game wrote it";

    const int playerHouse = indexOf(good, SAVE_BLOCK_TOURYOU, player);
    const int ownBand = indexOf(good, SAVE_BLOCK_BUSHIDAN, band);
    const int homeProvince = indexOf(good, SAVE_BLOCK_COUNTRY, home);
    ASSERT_GT(playerHouse, 0);
    ASSERT_GT(ownBand, 0);
    ASSERT_GT(homeProvince, 0);
    ASSERT_EQ(countOf(good, SAVE_BLOCK_CORPS), 1);

    using Mutate = std::function<void(Bytes&)>;
    auto header = [](std::size_t at, std::int64_t v, int width = 4) {
        return Mutate([=](Bytes& b) { put(b, at, v, width); });
    };
    auto inRecord = [](int block, int index, std::size_t field, std::int64_t v, int width) {
        return Mutate([=](Bytes& b) { put(b, recordAt(b, block, index) + field, v, width); });
    };
    auto house = [&](std::size_t field, std::int64_t v, int width = 4) {
        return inRecord(SAVE_BLOCK_TOURYOU, playerHouse, field, v, width);
    };
    auto corps = [&](std::size_t field, std::int64_t v) { return inRecord(SAVE_BLOCK_CORPS, 0, field, v, 4); };
    // The turn order without one house that is not the player's.
    auto orderOneShort = [](Bytes& b) {
        const std::size_t at = recordAt(b, SAVE_BLOCK_BOSS_ORDER, 0);
        const int n = countOf(b, SAVE_BLOCK_BOSS_ORDER), pos = static_cast<int>(testenv::getLe(b, 94, 4));
        const int drop = pos == n ? 0 : n - 1;
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(at + 4 * static_cast<std::size_t>(drop)),
                b.begin() + static_cast<std::ptrdiff_t>(at + 4 * static_cast<std::size_t>(drop) + 4));
        put(b, countAt(SAVE_BLOCK_BOSS_ORDER), n - 1, 4);
        if (drop < pos - 1) put(b, 94, pos - 1, 4);
    };
    // No province records at all.
    auto noProvinces = [](Bytes& b) {
        const std::size_t from = recordAt(b, SAVE_BLOCK_COUNTRY, 0), to = recordAt(b, SAVE_BLOCK_COUNTRY_PICT, 0);
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(to));
        put(b, countAt(SAVE_BLOCK_COUNTRY), 0, 4);
    };
    // The game at an ending's turn start, with the given ending number.
    auto atEnding = [](std::int64_t ending) {
        return Mutate([=](Bytes& b) {
            put(b, 74, 0, 4);
            put(b, 90, 0, 4);
            put(b, 94, 0, 4);
            put(b, 186, ending, 4);
        });
    };
    constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* what;
        Mutate mutate;
        bool summaryRefuses; // the fault lies where the slot summary reads
    };
    const Case cases[] = {
        {"ending file 9999 at its turn start", atEnding(9999), false},
        {"ending file 999, the time limit, which goes to the start menu", atEnding(999), true},
        {"an ending in the player's turn", header(186, 1), true},
        {"scenario 3 of a list of 2", header(34, 3), true},
        {"scenario 7 of a list of 2", header(34, 7), true},
        {"turn state 7 (waiting for a box not shown)", header(74, 7), true},
        {"turn state 5", header(74, 5), true},
        {"the raise phase", header(78, 0), true},
        {"another house's turn", header(90, player == 1 ? 3 : 1), true},
        {"the order position past the player", header(94, countOf(good, SAVE_BLOCK_BOSS_ORDER) + 1), false},
        {"a turn order one short", orderOneShort, false},
        {"a turn order naming house 21", inRecord(SAVE_BLOCK_BOSS_ORDER, 0, 0, 21, 4), false},
        {"two houses with one number",
         inRecord(SAVE_BLOCK_TOURYOU, 2, 0, testenv::getLe(good, recordAt(good, 1, 1), 2), 2), true},
        {"two provinces with one number",
         inRecord(SAVE_BLOCK_COUNTRY, 2, 0, testenv::getLe(good, recordAt(good, 2, 1), 2), 2), false},
        {"two placements with one number",
         inRecord(SAVE_BLOCK_COUNTRY_PICT, 2, 0, testenv::getLe(good, recordAt(good, 3, 1), 2), 2), false},
        {"two bands with one number",
         inRecord(SAVE_BLOCK_BUSHIDAN, 2, 0, testenv::getLe(good, recordAt(good, 0, 1), 2), 2), true},
        {"a house record numbered 21", inRecord(SAVE_BLOCK_TOURYOU, 1, 0, 21, 2), true},
        {"a band supporting house 21",
         inRecord(SAVE_BLOCK_BUSHIDAN, ownBand, offsetof(BushidanData, supportTouryou), 21, 2), false},
        {"a province held by house 19, which has no record",
         inRecord(SAVE_BLOCK_COUNTRY, homeProvince, offsetof(CountryData, fiefTouryou), 19, 2), false},
        {"the player's pursuit order against house 21", house(offsetof(TouryouData, pursuitTarget), 21), false},
        {"band 9999 in a province's slot",
         inRecord(SAVE_BLOCK_COUNTRY, homeProvince, offsetof(CountryData, bushidanSlot), 9999, 2), false},
        {"band 9999 commanding the army", corps(offsetof(CorpsData, commander), 9999), false},
        {"band 9999 in the army's call-up", corps(offsetof(CorpsData, callUp), 9999), false},
        {"band 9999 as a successor",
         inRecord(SAVE_BLOCK_BUSHIDAN, ownBand, offsetof(BushidanData, successorBushidanNo), 9999, 2), false},
        {"the army of house 21", corps(offsetof(CorpsData, ownerTouryou), 21), false},
        {"the army in province 75", corps(offsetof(CorpsData, countryNo), 75), false},
        {"the army aimed at province 75", corps(offsetof(CorpsData, targetCountryNo), 75), false},
        {"a band living in province 75",
         inRecord(SAVE_BLOCK_BUSHIDAN, ownBand, offsetof(BushidanData, homeCountry), 75, 2), false},
        {"a province bordering province 75",
         inRecord(SAVE_BLOCK_COUNTRY, homeProvince, offsetof(CountryData, neighbor), 75, 2), false},
        {"an empty province table", noProvinces, false},
        {"year -1", header(50, -1, 2), true},
        {"year 32767", header(50, 32767, 2), true},
        {"year 0 at the start", header(56, 0, 2), true},
        {"an ending's year 10000", header(194, 10000, 2), true},
        {"base prestige INT_MAX", house(offsetof(TouryouData, basePrestige), kIntMax), true},
        {"base prestige 0", house(offsetof(TouryouData, basePrestige), 0), true},
        {"temporary prestige 100", house(offsetof(TouryouData, tempPrestige), 100), true},
        {"the player's temporary prestige INT32_MIN", house(offsetof(TouryouData, tempPrestige), kIntMin), true},
        {"scroll near 2^31", header(62, kIntMax - 15), true},
        {"scroll below the map", header(66, -1), true},
        {"scroll past the map's height", header(66, 1025), true},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        c.mutate(bad);
        testenv::TempEnv::write(h->env().env() / "SAV" / "saveDat002.sav", bad);
        const Bytes before = makeSaveBytes();
        const std::uint32_t seed = plat::randState();
        const int turnState = gameState.turnState;
        EXPECT_FALSE(readSaveGame(slot(2))) << c.what;
        EXPECT_EQ(makeSaveBytes(), before) << c.what;
        EXPECT_EQ(plat::randState(), seed) << c.what;
        EXPECT_EQ(gameState.turnState, turnState) << c.what;
        SaveSummaryData summary;
        EXPECT_EQ(parseSaveSummary(bad, summary), !c.summaryRefuses) << c.what << " (the slot summary)";
    }
}

} // namespace
