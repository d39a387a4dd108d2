// Save files on a small world: the round trip of a rich state, the reader's
// all-or-nothing checks, a write that fails part-way, and the slot summary.
#include "AccessorFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/resource.h>

#include "app/WinMain.h"
#include "data/EventTables.h"
#include "data/SaveFile.h"
#include "harness/TempEnv.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"
#include "strategy/GTalk.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kHeadSize = sizeof(SaveHeader) + sizeof(SaveCountsData);

template <class T> void put(Bytes& b, std::size_t at, T v) { std::memcpy(b.data() + at, &v, sizeof v); }
template <class T> T get(const Bytes& b, std::size_t at)
{
    T v;
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}

std::size_t countAt(int block) { return sizeof(SaveHeader) + 4 * static_cast<std::size_t>(block); }

// Where a block's records start in a save.
std::size_t blockStart(const Bytes& b, int block)
{
    static const std::size_t kSize[SAVE_BLOCK_NUM] = {240, 573, 745, 48, 14477, 176, 2, 1, 176, 176, 64, 4};
    std::size_t at = kHeadSize;
    for (int k = 0; k < block; ++k) at += get<std::int32_t>(b, countAt(k)) * kSize[k];
    return at;
}

class SaveFileTest : public RootWorld {
protected:
    SaveFileTest() : talk(std::make_unique<GTalk>(game.get()))
    {
        game->talk = talk.get();
        envPath = env.envGamePath();
        std::filesystem::create_directories(env.env() / "SAV");
        clock.local = {2026, 3, 14, 15, 9, 26};
        plat::setClock(&clock);
    }
    ~SaveFileTest() override
    {
        plat::setClock(nullptr);
        clearEvents();
        game->talk = nullptr;
    }
    static void clearEvents()
    {
        eventMessList.clear();
        eventVariableList.clear();
        eventFlagList.clear();
        acceptMessList.clear();
        resConditionList.clear();
    }

    // A game in progress: a placeholder with bytes of its own, a latent band,
    // an army with call-ups, fired event messages, the court and a turn order.
    void richWorld()
    {
        auto placeholder = zeroRecord<BushidanData>();
        placeholder.reserved194[3] = 0x5A;
        BushidanData latent = band(3, "源"_sj, "鷹丸"_sj, 0);
        latent.latent = 1;
        chara->setBushidanList({placeholder, band(1, "源"_sj, "冬継"_sj, 1), band(2, "平"_sj, "清"_sj, 2), latent});
        auto housePlaceholder = zeroRecord<TouryouData>();
        housePlaceholder.reserved562[0] = 7;
        TouryouData h1 = house(1, 1), h2 = house(2, 2);
        h1.relation[1].relation = kRelationAlly;
        h2.relation[0].relation = kRelationAlly;
        chara->setTouryouList({housePlaceholder, h1, h2});
        CountryData c1 = country(1, "山城"), c5 = country(5, "伊豆");
        std::memset(&c5.callUp, 0x11, sizeof c5.callUp);
        countries->setCountryList({zeroRecord<CountryData>(), c1, c5});
        auto p1 = zeroRecord<CountryPictData>(), p5 = zeroRecord<CountryPictData>();
        p1.countryNo = 1;
        p5.countryNo = 5;
        p5.zoomPos[2] = 128;
        countries->setCountryPictList({zeroRecord<CountryPictData>(), p1, p5});
        countries->setYamashiroCountryNo(1);
        auto army = zeroRecord<CorpsData>();
        army.ownerTouryou = 1;
        army.commander = 1;
        army.countryNo = 5;
        army.callUp[0] = {1, 1, 300, 5, 60};
        army.callUp[719] = {2, 3, 120, 1, 10};
        army.callUpCount = 2;
        chara->setCorpsList({army});
        auto mess = zeroRecord<MessData>();
        mess.messNo = 2;
        mess.fired = 1;
        eventMessList = {zeroRecord<MessData>(), mess};
        eventVariableList = {3, -7};
        eventFlagList = {1, 0, 1};
        auto accept = zeroRecord<AcceptMessData>();
        accept.kind = 2;
        acceptMessList = {accept};
        auto cond = zeroRecord<ResConditionData>();
        std::memset(&cond, 0x22, sizeof cond);
        resConditionList = {cond};
        // Conversations, one of them spent.
        auto talkPlaceholder = zeroRecord<TalkMessData>(), speech = zeroRecord<TalkMessData>();
        talkPlaceholder.reserved145[0] = 3;
        speech.kind = 4;
        speech.key1 = 1;
        speech.repeatCount = 0;
        speech.exhausted = 1;
        speech.nextIndex = 1;
        talk->setTalkMessList({talkPlaceholder, speech, speech});
        chara->heikeTouryouNo = 2;
        chara->fuyutsuguTouryouNo = 1;
        chara->takamaruTouryouNo = 1;
        chara->takamaruBushidanNo = 3;

        GameState& s = gameState;
        s.nowScenarioNo = 2;
        s.nowYear = 1181;
        s.nowMonth = 6;
        s.nowDay = 1;
        s.startDate[0] = 1180;
        s.startDate[1] = 4;
        s.startDate[2] = 1;
        s.endDate[0] = 1185;
        s.mapScrollX = 640;
        s.mapScrollY = 120;
        s.menuMode = 5; // saved from the system menu
        s.turnState = 4;
        s.phaseNo = -1;
        s.turnInMonth = 2;
        s.playerBossNo = 1;
        s.nowBossNo = 1;
        s.bossOrder = {2, 1};
        s.bossOrderPos = 2;
        s.yamashiroHoldTouryou = 2;
        s.emperorImprisoned = 1;
        s.emperorJailer = 2;
        s.fuyutsuguAttackedFujiwara = 1;
        s.randSeed = 12345;
        s.playerShareTotal = 33;
    }

    // Another game, so that a load has something to replace.
    void otherWorld()
    {
        setBands({band(7, "藤原", "某", 0)});
        setHouses({house(4, 7)});
        setCountries({country(9, "某国")});
        countries->setCountryPictList({});
        countries->setYamashiroCountryNo(9);
        chara->clearCorpsList();
        clearEvents();
        talk->setTalkMessList({});
        chara->heikeTouryouNo = 4;
        gameState = GameState{};
        gameState.nowScenarioNo = 1;
        gameState.playerBossNo = 4;
        gameState.menuMode = 6;
        gameState.playerShareTotal = 90;
        gameState.randSeed = 1;
    }

    std::string slot(int n) const { return saveFilePath(n); }
    static void writeBytes(const std::string& gamePath, const Bytes& b)
    {
        ASSERT_TRUE(plat::atomicReplace(gamePath, b.data(), b.size()));
    }

    std::unique_ptr<GTalk> talk;
    testenv::TempEnv env;
    plat::FakeClock clock;
};

TEST_F(SaveFileTest, ARichGameComesBackWholeIntoAnother)
{
    richWorld();
    const Bytes saved = makeSaveBytes();
    ASSERT_TRUE(writeSaveGame(slot(1)));
    EXPECT_EQ(plat::readFile(slot(1)), saved); // exactly as long as written

    const SaveHeader h = get<SaveHeader>(saved, 0);
    EXPECT_STREQ(h.version, "1.20");
    EXPECT_EQ(int{h.menuMode}, 0);
    EXPECT_EQ(int{h.saveTime[0]}, 2026);
    EXPECT_EQ(int{h.saveTime[5]}, 26);
    EXPECT_EQ(int{h.playerShareTotal}, 33);

    // The reserved values are read back, though nothing uses them.
    Bytes withReserved = saved;
    put<std::int32_t>(withReserved, 104, 7);
    put<std::int16_t>(withReserved, 108, -2);
    put<std::int32_t>(withReserved, 110, 9);
    writeBytes(slot(2), withReserved);

    otherWorld();
    plat::randSeed(99);
    ASSERT_TRUE(readSaveGame(slot(2)));
    const Bytes again = makeSaveBytes();
    EXPECT_TRUE(
        std::equal(saved.begin() + sizeof(SaveHeader), saved.end(), again.begin() + sizeof(SaveHeader), again.end()))
        << "the counts and every block, placeholders included, come back byte for byte";
    EXPECT_EQ(gameState.menuMode, 0);
    EXPECT_EQ(gameState.playerShareTotal, 90); // not applied
    EXPECT_EQ(gameState.saveReserved104, 7);
    EXPECT_EQ(gameState.saveReserved108, -2);
    EXPECT_EQ(gameState.saveReserved110, 9);
    EXPECT_EQ(gameState.turnState, 4);
    EXPECT_EQ(gameState.bossOrderPos, 2);
    EXPECT_EQ(gameState.emperorJailer, 2);
    EXPECT_EQ(game->getYamashiroCountryNo(), 1);
    EXPECT_EQ(game->getHeikeTouryouNo(), 2);
    EXPECT_EQ(game->getTakamaruBushidanNo(), 3);
    EXPECT_EQ(int{game->getBushidanDataByIndex(3).latent}, 1);
    EXPECT_EQ(game->getTalkMessCount(), 3);
    EXPECT_EQ(int{game->getTalkMess(2).exhausted}, 1);

    // The generator starts again from the saved seed.
    const int d0 = plat::randNext(), d1 = plat::randNext(), d2 = plat::randNext();
    plat::randSeed(12345);
    EXPECT_EQ(d0, plat::randNext());
    EXPECT_EQ(d1, plat::randNext());
    EXPECT_EQ(d2, plat::randNext());
}

TEST_F(SaveFileTest, ASaveWithAnyFaultChangesNothing)
{
    richWorld();
    const Bytes good = makeSaveBytes();
    using Mutate = std::function<void(Bytes&)>;
    auto header = [](std::size_t offset, std::int32_t v) { return Mutate([=](Bytes& b) { put(b, offset, v); }); };
    auto header16 = [](std::size_t offset, std::int16_t v) { return Mutate([=](Bytes& b) { put(b, offset, v); }); };
    auto count = [](int block, std::int32_t v) { return Mutate([=](Bytes& b) { put(b, countAt(block), v); }); };
    auto cut = [](std::function<std::size_t(const Bytes&)> size) {
        return Mutate([=](Bytes& b) { b.resize(size(b)); });
    };
    auto record = [](int block, int index, std::size_t recSize, std::int16_t no) {
        return Mutate([=](Bytes& b) { put(b, blockStart(b, block) + index * recSize, no); });
    };
    struct Case {
        const char* what;
        Mutate mutate;
    };
    const Case cases[] = {
        {"cut in the header", cut([](const Bytes&) { return std::size_t{100}; })},
        {"cut in the counts", cut([](const Bytes&) { return std::size_t{320}; })},
        {"cut in the army", cut([](const Bytes& b) { return blockStart(b, SAVE_BLOCK_CORPS) + 7000; })},
        {"cut in the conversations", cut([](const Bytes& b) { return blockStart(b, SAVE_BLOCK_TALK_MESS) + 200; })},
        {"cut by the last byte", cut([](const Bytes& b) { return b.size() - 1; })},
        {"negative count", count(SAVE_BLOCK_BUSHIDAN, -1)},
        {"huge army count", count(SAVE_BLOCK_CORPS, 0x7FFFFFFF)},
        {"huge flag count", count(SAVE_BLOCK_EVENT_FLAG, 0x7FFFFFFF)},
        {"22 house heads", count(SAVE_BLOCK_TOURYOU, 22)},
        {"76 provinces", count(SAVE_BLOCK_COUNTRY, 76)},
        {"21 order entries", count(SAVE_BLOCK_BOSS_ORDER, 21)},
        {"house record numbered 21", record(SAVE_BLOCK_TOURYOU, 2, 573, 21)},
        {"province record numbered 75", record(SAVE_BLOCK_COUNTRY, 1, 745, 75)},
        {"placement record numbered -1", record(SAVE_BLOCK_COUNTRY_PICT, 2, 48, -1)},
        {"order entry 0", record(SAVE_BLOCK_BOSS_ORDER, 0, 4, 0)},
        {"order entry 21", record(SAVE_BLOCK_BOSS_ORDER, 1, 4, 21)},
        {"the player's house head missing", record(SAVE_BLOCK_TOURYOU, 1, 573, 3)},
        {"the player's own band missing", record(SAVE_BLOCK_BUSHIDAN, 1, 240, 9)},
        {"scenario 0", header(34, 0)},
        {"scenario 8", header(34, 8)},
        {"player 0", header(86, 0)},
        {"player 21", header(86, 21)},
        {"current house head -1", header(90, -1)},
        {"current house head 21", header(90, 21)},
        {"order position past the order", header(94, 3)},
        {"order position -1", header(94, -1)},
        {"capital 0", header(7, 0)},
        {"capital 75", header(7, 75)},
        {"turn state 13", header(74, 13)},
        {"turn state -1", header(74, -1)},
        {"phase -2", header(78, -2)},
        {"phase 6", header(78, 6)},
        {"turn in month 3", header(82, 3)},
        {"month 0", header16(52, 0)},
        {"month 13", header16(52, 13)},
        {"emperor's jailer 21", header(99, 21)},
        {"the 冬継 house -1", header(114, -1)},
        {"the 緒方 house 21", header(170, 21)},
        {"the 鷹丸 house 21", header(174, 21)},
        {"the capital's holder 21", header(182, 21)},
        {"the ending's house -1", header(190, -1)},
        {"鷹丸's band not in the table", header(178, 4)},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        c.mutate(bad);
        writeBytes(slot(3), bad);
        otherWorld();
        const Bytes before = makeSaveBytes();
        const std::uint32_t seed = plat::randState();
        EXPECT_FALSE(readSaveGame(slot(3))) << c.what;
        EXPECT_EQ(makeSaveBytes(), before) << c.what;
        EXPECT_EQ(gameState.menuMode, 6) << c.what;
        EXPECT_EQ(plat::randState(), seed) << c.what;
        SaveStaging staged;
        EXPECT_FALSE(stageSave(bad, staged)) << c.what;
        EXPECT_TRUE(staged.bushidan.empty() && staged.touryou.empty()) << c.what;
        richWorld();
    }

    // Bytes after the last block are ignored, and 鷹丸's band may be 0.
    Bytes longer = good;
    longer.insert(longer.end(), 500, 0xEE);
    put<std::int32_t>(longer, 178, 0);
    writeBytes(slot(3), longer);
    otherWorld();
    EXPECT_TRUE(readSaveGame(slot(3)));
    EXPECT_FALSE(readSaveGame(slot(40))) << "no file";
}

TEST_F(SaveFileTest, AWriteThatFailsLeavesTheOldSave)
{
    richWorld();
    ASSERT_TRUE(writeSaveGame(slot(5)));
    gameState.nowYear = 1199;
    {
        // The file size limit stops the write part-way (even for root).
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = 1000;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool ok = writeSaveGame(slot(5));
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(ok);
    }
    otherWorld();
    ASSERT_TRUE(readSaveGame(slot(5)));
    EXPECT_EQ(gameState.nowYear, 1181);
    // A folder in the slot's place cannot be written either.
    std::filesystem::create_directories(env.env() / "SAV" / "saveDat006.sav");
    EXPECT_FALSE(writeSaveGame(slot(6)));
}

TEST_F(SaveFileTest, TheSummaryNeedsTheVersionAndThePlayersRecords)
{
    richWorld();
    const Bytes good = makeSaveBytes();
    SaveSummaryData s;
    ASSERT_TRUE(parseSaveSummary(good, s));
    EXPECT_STREQ(s.headBytes, "1.20");
    EXPECT_EQ(s.nowYear, 1181);
    EXPECT_EQ(s.turnInMonth, 2);
    EXPECT_EQ(s.playerBossNo, 1);
    EXPECT_EQ(s.playerShareTotal, 33);
    EXPECT_EQ(s.saveTime[3], 15);
    EXPECT_STREQ(s.familyName, "源"_sj);
    EXPECT_STREQ(s.givenName, "冬継"_sj);
    EXPECT_EQ(s.nowScenarioNo, 2);

    struct Case {
        const char* what;
        std::function<void(Bytes&)> mutate;
        bool occupied;
    };
    const Case cases[] = {
        {"version 1.21", [](Bytes& b) { b[3] = '1'; }, true},
        {"version 1.10", [](Bytes& b) { b[2] = '1'; }, false},
        {"cut in the house heads", [](Bytes& b) { b.resize(blockStart(b, SAVE_BLOCK_TOURYOU) + 600); }, false},
        {"cut in the provinces", [](Bytes& b) { b.resize(blockStart(b, SAVE_BLOCK_COUNTRY) + 10); }, true},
        {"no band of the player", [](Bytes& b) { put<std::int16_t>(b, blockStart(b, 0) + 240, 9); }, false},
        {"player 21", [](Bytes& b) { put<std::int32_t>(b, 86, 21); }, false},
        {"huge band count", [](Bytes& b) { put<std::int32_t>(b, countAt(0), 0x7FFFFFFF); }, false},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        c.mutate(b);
        EXPECT_EQ(parseSaveSummary(b, s), c.occupied) << c.what;
        EXPECT_EQ(s.headBytes[0] != 0, c.occupied) << c.what;
        writeBytes(slot(7), b);
        EXPECT_EQ(readSaveSummary(slot(7), s), c.occupied) << c.what << " (from the file)";
    }

    // Names that fill their fields are read bounded, and never end in half
    // a double-byte character (which would join the given name's first byte).
    struct Name {
        std::string field, shown;
    };
    const Name names[] = {
        {std::string(11, 'A'), std::string(10, 'A')},
        {"A" + std::string("源源源源源"_sj), "A" + std::string("源源源源"_sj)},
    };
    for (const Name& n : names) {
        ASSERT_EQ(n.field.size(), 11u);
        Bytes b = good;
        std::memcpy(b.data() + blockStart(b, 0) + 240 + 4, n.field.data(), n.field.size());
        ASSERT_TRUE(parseSaveSummary(b, s));
        EXPECT_EQ(std::string(s.familyName), n.shown);
    }
}

} // namespace
