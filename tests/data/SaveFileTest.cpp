// Save files on a small world: the round trip of a rich state, the reader's
// all-or-nothing checks, a write that fails part-way, and the slot summary.
#include "AccessorFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <type_traits>

#include "app/WinMain.h"
#include "data/DataLog.h"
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

// The records start here, behind the header and the table of record counts.
constexpr std::size_t kHeadSize = sizeof(SaveHeader) + sizeof(SaveCountsData);

// memcpy is used because many header offsets are odd, such as 7 and 99. The buffer is not
// enlarged, so the value must fit inside it.
template <class T> void put(Bytes& b, std::size_t at, T v) { std::memcpy(b.data() + at, &v, sizeof v); }
template <class T> T get(const Bytes& b, std::size_t at)
{
    T v;
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}

// The counts are four bytes each, in block order: block 2 has its count 8 bytes behind the header.
std::size_t countAt(int block) { return sizeof(SaveHeader) + 4 * static_cast<std::size_t>(block); }

// Where a block's records start in a save.
std::size_t blockStart(const Bytes& b, int block)
{
    // Record sizes in the order of the save blocks. A record struct that changes size needs its
    // entry changed here, or every later block is looked for in the wrong place.
    static const std::size_t kSize[SAVE_BLOCK_NUM] = {240, 573, 745, 48, 14477, 176, 2, 1, 176, 176, 64, 4};
    std::size_t at = kHeadSize;
    // The counts come from the save itself, so they must still be intact. In the save of
    // richWorld, 4 bands and 3 houses put the provinces at kHeadSize + 960 + 1719.
    for (int k = 0; k < block; ++k) at += get<std::int32_t>(b, countAt(k)) * kSize[k];
    return at;
}

// Holds two unlike games: richWorld fills what a save carries, and otherWorld replaces it so that
// a load has to bring everything back. Much of the state is global, so the fixture also puts it
// back at the end.
class SaveFileTest : public RootWorld {
protected:
    SaveFileTest() : talk(std::make_unique<GTalk>(game.get()))
    {
        // The game gets a plain pointer; the fixture keeps ownership and has to clear it before
        // talk is destroyed.
        game->talk = talk.get();
        // The scenario list the saves' scenarios come from.
        for (std::int16_t no : {1, 2}) {
            SysScenarioData rec{};
            rec.scenarioNo = no;
            game->sysScenario.records.push_back(rec);
        }
        // The slot paths are built below this folder, so the tests write only into the temporary
        // one.
        envPath = env.envGamePath();
        std::filesystem::create_directories(env.env() / "SAV");
        // A standing clock makes two saves of the same state equal byte for byte, save time
        // included. Several tests compare whole saves.
        clock.local = {2026, 3, 14, 15, 9, 26};
        plat::setClock(&clock);
    }
    ~SaveFileTest() override
    {
        // The clock is a member that is destroyed right after this body, so the platform must not
        // keep pointing at it.
        plat::setClock(nullptr);
        clearEvents();
        game->talk = nullptr;
    }
    // These lists are globals and outlive the fixture. The conversations are not among them; GTalk
    // holds those.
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
        // A nonzero reserved byte in record 0 shows whether placeholders are saved as they are or
        // made anew by the load.
        placeholder.reserved194[3] = 0x5A;
        BushidanData latent = band(3, "源"_sj, "鷹丸"_sj, 0);
        latent.latent = 1;
        chara->setBushidanList({placeholder, band(1, "源"_sj, "冬継"_sj, 1), band(2, "平"_sj, "清"_sj, 2), latent});
        auto housePlaceholder = zeroRecord<TouryouData>();
        housePlaceholder.reserved562[0] = 7;
        TouryouData h1 = house(1, 1), h2 = house(2, 2);
        // relation is indexed by house number less one: house 1 is allied with house 2 through
        // element 1, and house 2 with house 1 through element 0.
        h1.relation[1].relation = kRelationAlly;
        h2.relation[0].relation = kRelationAlly;
        chara->setTouryouList({housePlaceholder, h1, h2});
        CountryData c1 = country(1, "山城"), c5 = country(5, "伊豆");
        // Fills all 320 bytes of the twenty entries, so those between the named fields have to
        // survive too.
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
        // The first and the last of the 720 entries are used. callUpCount is only 2, so the last
        // one returns only if the whole array is saved.
        army.callUp[719] = {2, 3, 120, 1, 10};
        army.callUpCount = 2;
        chara->setCorpsList({army});
        auto mess = zeroRecord<MessData>();
        mess.messNo = 2;
        mess.fired = 1;
        eventMessList = {zeroRecord<MessData>(), mess};
        // The negative value shows a variable's sign surviving its two bytes.
        eventVariableList = {3, -7};
        eventFlagList = {1, 0, 1};
        auto accept = zeroRecord<AcceptMessData>();
        accept.kind = 2;
        acceptMessList = {accept};
        auto cond = zeroRecord<ResConditionData>();
        // Each two-byte number in the condition becomes 0x2222, or 8738. WhatTheGameCanHoldIsRead
        // uses that as an ending number, so the two have to change together.
        std::memset(&cond, 0x22, sizeof cond);
        resConditionList = {cond};
        // Conversations, one of them spent.
        auto talkPlaceholder = zeroRecord<TalkMessData>(), speech = zeroRecord<TalkMessData>();
        talkPlaceholder.reserved145[0] = 3;
        speech.kind = 4;
        speech.key1 = 1;
        speech.repeatCount = 0;
        // A spent conversation must still be spent after a load.
        speech.exhausted = 1;
        speech.nextIndex = 1;
        talk->setTalkMessList({talkPlaceholder, speech, speech});
        chara->heikeTouryouNo = 2;
        chara->fuyutsuguTouryouNo = 1;
        chara->takamaruTouryouNo = 1;
        // Band 3 is the latent one, so this reference names a band that exists in the save.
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
        // The menu is not kept: the save is written with 0 and a load leaves 0.
        s.menuMode = 5; // saved from the system menu
        s.turnState = 4;
        s.phaseNo = -1;
        s.turnInMonth = 2;
        s.playerBossNo = 1;
        s.nowBossNo = 1;
        s.bossOrder = {2, 1};
        // The position may equal the length of the order, here 2 of 2. One more is refused.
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
        // Band, house and province numbers differ from those in richWorld, so a record left over
        // from this game cannot pass for a loaded one.
        setBands({band(7, "藤原", "某", 0)});
        setHouses({house(4, 7)});
        setCountries({country(9, "某国")});
        countries->setCountryPictList({});
        countries->setYamashiroCountryNo(9);
        chara->clearCorpsList();
        clearEvents();
        talk->setTalkMessList({});
        chara->heikeTouryouNo = 4;
        // Sets every field back to its default, including those richWorld does not touch.
        gameState = GameState{};
        gameState.nowScenarioNo = 1;
        gameState.playerBossNo = 4;
        // These values differ from both richWorld and zero. They tell a load that left the state
        // alone from one that set it.
        gameState.menuMode = 6;
        gameState.playerShareTotal = 90;
        gameState.randSeed = 1;
    }

    std::string slot(int n) const { return saveFilePath(n); }
    // It returns void because ASSERT_TRUE needs that. A failure here is recorded but does not stop
    // the calling test.
    static void writeBytes(const std::string& gamePath, const Bytes& b)
    {
        ASSERT_TRUE(plat::atomicReplace(gamePath, b.data(), b.size()));
    }

    // Built on the base class's game and destroyed before it.
    std::unique_ptr<GTalk> talk;
    testenv::TempEnv env;
    plat::FakeClock clock;
};

TEST_F(SaveFileTest, ARichGameComesBackWholeIntoAnother)
{
    richWorld();
    // Taken before the file is written, so the comparison checks the path through the disk against
    // the bytes in memory.
    const Bytes saved = makeSaveBytes();
    ASSERT_TRUE(writeSaveGame(slot(1)));
    EXPECT_EQ(plat::readFile(slot(1)), saved); // exactly as long as written

    const SaveHeader h = get<SaveHeader>(saved, 0);
    EXPECT_STREQ(h.version, "1.20");
    // The state had menu 5 when it was saved.
    EXPECT_EQ(int{h.menuMode}, 0);
    EXPECT_EQ(int{h.saveTime[0]}, 2026);
    EXPECT_EQ(int{h.saveTime[5]}, 26);
    EXPECT_EQ(int{h.playerShareTotal}, 33);

    // The reserved values are read back, though nothing uses them.
    Bytes withReserved = saved;
    // The three reserved values fill bytes 104 to 113. They are put straight into the bytes, with
    // a negative one to check the sign.
    put<std::int32_t>(withReserved, 104, 7);
    put<std::int16_t>(withReserved, 108, -2);
    put<std::int32_t>(withReserved, 110, 9);
    writeBytes(slot(2), withReserved);

    otherWorld();
    // Moves the generator away from the saved seed, so the equal draws further down can only come
    // from the load.
    plat::randSeed(99);
    ASSERT_TRUE(readSaveGame(slot(2)));
    const Bytes again = makeSaveBytes();
    // The header is left out because it differs by design: playerShareTotal is not loaded, so the
    // second save holds 90 where the first holds 33.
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
    // Each helper returns a function that spoils one thing in a copy of the good save. Offsets are
    // from the start of the file.
    auto header = [](std::size_t offset, std::int32_t v) { return Mutate([=](Bytes& b) { put(b, offset, v); }); };
    auto header16 = [](std::size_t offset, std::int16_t v) { return Mutate([=](Bytes& b) { put(b, offset, v); }); };
    auto count = [](int block, std::int32_t v) { return Mutate([=](Bytes& b) { put(b, countAt(block), v); }); };
    // The new length is worked out before the cut, while the counts can still be read to find a
    // block.
    auto cut = [](std::function<std::size_t(const Bytes&)> size) {
        return Mutate([=](Bytes& b) { b.resize(size(b)); });
    };
    // The number stands in a record's first two bytes. Index 0 is the placeholder in the main
    // tables, so index 1 is house 1 or band 1. Order entries are four bytes, but their upper half
    // is already 0, so writing two is enough.
    auto record = [](int block, int index, std::size_t recSize, std::int16_t no) {
        return Mutate([=](Bytes& b) { put(b, blockStart(b, block) + index * recSize, no); });
    };
    struct Case {
        const char* what;
        Mutate mutate;
    };
    // The table limits are 21 houses and 75 provinces, placeholder included, and these counts are
    // one above. 0x7FFFFFFF armies would need about 31 million million bytes, while the same count
    // of one-byte flags stays near 2 thousand million, so both kinds of size are tried. The
    // missing records are made by renumbering: house 1 becomes 3, band 1 becomes 9.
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
        {"capital -1", header(7, -1)},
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
        {"鷹丸's band -1", header(178, -1)},
        {"鷹丸's band beyond the band numbers", header(178, 32768)},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        c.mutate(bad);
        writeBytes(slot(3), bad);
        // Loading over a different game makes a partly applied save visible.
        otherWorld();
        const Bytes before = makeSaveBytes();
        const std::uint32_t seed = plat::randState();
        EXPECT_FALSE(readSaveGame(slot(3))) << c.what;
        // Covers the header values and all twelve blocks. The menu and the generator's own state
        // are not in these bytes, so they are checked separately.
        EXPECT_EQ(makeSaveBytes(), before) << c.what;
        EXPECT_EQ(gameState.menuMode, 6) << c.what;
        EXPECT_EQ(plat::randState(), seed) << c.what;
        SaveStaging staged;
        // The reader works in two steps: stageSave checks the bytes into a SaveStaging, and
        // applySave puts that into the game. A refusal must leave the staging empty too.
        EXPECT_FALSE(stageSave(bad, staged)) << c.what;
        EXPECT_TRUE(staged.bushidan.empty() && staged.touryou.empty()) << c.what;
        richWorld();
    }

    EXPECT_FALSE(readSaveGame(slot(40))) << "no file";
}

// The counterpart of the fault list: the reader must not be stricter than the game. A stored house
// or band number has to lie in its range, but, apart from the player's own, it need not name a
// record. The save has bands 1 to 3, yet band 4 for 鷹丸 is taken.
TEST_F(SaveFileTest, WhatTheGameCanHoldIsRead)
{
    richWorld();
    const Bytes good = makeSaveBytes();
    using Mutate = std::function<void(Bytes&)>;
    auto header = [](std::size_t offset, std::int32_t v) { return Mutate([=](Bytes& b) { put(b, offset, v); }); };
    struct Case {
        const char* what;
        Mutate mutate;
    };
    // Numbers kept from an earlier scenario name no record of this one.
    const Case cases[] = {
        {"bytes after the last block", [](Bytes& b) { b.insert(b.end(), 500, 0xEE); }},
        {"鷹丸's band 0", header(178, 0)},
        {"鷹丸's band from an earlier scenario", header(178, 4)},
        {"鷹丸's band at the top of the band numbers", header(178, 32767)},
        {"capital 0 (no 山城 loaded yet)", header(7, 0)},
        {"capital from an earlier scenario", header(7, 74)},
        {"the 平 house from an earlier scenario", header(118, 20)},
        {"the capital's holder from an earlier scenario", header(182, 20)},
        {"the map scrolled to its far corner",
         [](Bytes& b) {
             // Offsets 62 and 66 are mapScrollX and mapScrollY.
             put<std::int32_t>(b, 62, 1888);
             put<std::int32_t>(b, 66, 1024);
         }},
        {"an ending of the saved conditions, at its turn start",
         [](Bytes& b) {
             // At a turn start no house is acting, so a current house of 0 has to pass although
             // the player's number may not be 0.
             put<std::int32_t>(b, 74, 0);     // turn start
             put<std::int32_t>(b, 90, 0);     // no house's turn yet
             put<std::int32_t>(b, 94, 0);     // nor an order position
             put<std::int32_t>(b, 186, 8738); // the condition's ending (0x2222)
         }},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        c.mutate(b);
        writeBytes(slot(3), b);
        // Each case is loaded over the other game; only acceptance is checked here, since the
        // round trip has its own test.
        otherWorld();
        EXPECT_TRUE(readSaveGame(slot(3))) << c.what;
        richWorld();
    }
}

// A game started on faulty scenario files holds only what a save may hold:
// the loaders drop (and log) the records and references the reader refuses,
// so the save of such a game loads.
TEST_F(SaveFileTest, AGameOnFaultyFilesWritesSavesItReads)
{
    // Scenario files are plain records one after another without a header, so joining the records
    // gives a whole file.
    auto bytesOf = [](const auto& records) {
        Bytes b;
        for (const auto& r : records) {
            const auto* p = reinterpret_cast<const std::uint8_t*>(&r);
            b.insert(b.end(), p, p + sizeof r);
        }
        return b;
    };
    auto bandFile = [](int no, int support, int home) {
        auto b = zeroRecord<BushidanFileData>();
        b.bushidanNo = static_cast<std::int16_t>(no);
        putText(b.familyName, "某");
        putText(b.givenName, "甲");
        b.initStatus = 1;
        b.initShare = 2;
        b.initSupport = static_cast<std::int16_t>(support);
        b.homeCountry = static_cast<std::int16_t>(home);
        return b;
    };
    // The numbers are passed as int and cut to the record's two bytes, so a case must stay within
    // 16 bits to keep its meaning.
    auto houseFile = [](int no, int band, int prestige) {
        auto t = zeroRecord<TouryouFileData>();
        t.touryouNo = static_cast<std::int16_t>(no);
        putText(t.familyName, "家");
        putText(t.givenName, "主");
        t.initBushidanNo = static_cast<std::int16_t>(band);
        t.initHomeCountry = 1;
        t.initPrestige = static_cast<std::int16_t>(prestige);
        return t;
    };
    auto countryFile = [](int no, int fief, int neighbour) {
        auto c = zeroRecord<CountryFileData>();
        c.countryNo = static_cast<std::int16_t>(no);
        putText(c.name, no == 1 ? "山城" : "国");
        c.initFiefTouryou = static_cast<std::int16_t>(fief);
        c.neighbor[0].countryNo = static_cast<std::int16_t>(neighbour);
        return c;
    };
    auto placement = [](int no) {
        auto p = zeroRecord<CountryPictData>();
        p.countryNo = static_cast<std::int16_t>(no);
        return p;
    };

    // Of these six, the negative number and the second band 2 are dropped, which leaves 0, 1, 2
    // and 4.
    std::vector<BushidanFileData> bands = {bandFile(0, 0, 0), bandFile(1, 1, 1),
                                           bandFile(2, 2, 2), bandFile(-3, 1, 1), // a negative number
                                           bandFile(2, 1, 1),                     // a number given twice
                                           bandFile(4, 9, 60)}; // a house and a province that do not exist
    bands[1].successorBushidanNo = 77;                          // no such band
    std::vector<TouryouFileData> houses = {houseFile(0, 0, 0), houseFile(1, 1, 50), houseFile(2, 2, 0),
                                           houseFile(1, 2, 50),        // a number given twice
                                           houseFile(3, 99, 500)};     // no such band; prestige above 100
    // Placeholders may share the number 0, so none of these counts as a duplicate. Only the table
    // limit stops them: 4 + 30 records become 21.
    for (int k = 0; k < 30; ++k) houses.push_back(houseFile(0, 0, 0)); // far more records than houses
    std::vector<CountryFileData> provinces = {countryFile(0, 0, 0), countryFile(1, 1, 2), countryFile(2, 12, 70),
                                              countryFile(-1, 0, 0), countryFile(2, 0, 0)};
    // After the two bad records are dropped, 3 + 80 remain and the table keeps 75.
    for (int k = 0; k < 80; ++k) provinces.push_back(countryFile(0, 0, 0));
    // -5, the second 1 and 75 are dropped; 75 is just past the last province number, 74.
    std::vector<CountryPictData> placements = {placement(0),  placement(1), placement(2),
                                               placement(-5), placement(1), placement(75)};
    for (int k = 0; k < 80; ++k) placements.push_back(placement(0));

    // Empties the log so that the check for lines further down sees only what these loads wrote.
    clearDataLogLines();
    chara->loadBushidanFile(bytesOf(bands));
    chara->loadTouryouFile(bytesOf(houses), nullptr);
    const Bytes countryBytes = bytesOf(provinces), pictBytes = bytesOf(placements);
    countries->loadCountryFiles(&countryBytes, &pictBytes);
    // Must follow all the loads, since a reference is judged against the other tables: band 4
    // names a house and a province, and province 2 names a house and a neighbour.
    game->dropDanglingReferences();
    game->initCountryPlacement();
    EXPECT_EQ(game->getBushidanNum(), 4);
    EXPECT_EQ(game->getTouryouNum(), 21);
    EXPECT_EQ(game->getCountryNum(), 75);
    EXPECT_EQ(game->getCountryPictNum(), 75);
    // Prestige is held between 1 and 100: house 3 asks for 500 and gets 100, house 2 asks for 0
    // and gets 1.
    EXPECT_EQ(+game->getTouryouData(3).basePrestige, 100);
    EXPECT_EQ(+game->getTouryouData(2).basePrestige, 1);
    // A reference without a record becomes 0, the number for none; the record that held it stays.
    EXPECT_EQ(+game->getTouryouData(3).ownBushidanNo, 0);
    EXPECT_EQ(+game->getBushidanData(4).supportTouryou, 0);
    EXPECT_EQ(+game->getBushidanData(4).homeCountry, 0);
    EXPECT_EQ(+game->getBushidanData(1).successorBushidanNo, 0);
    EXPECT_EQ(+game->getCountryData(2).fiefTouryou, 0);
    EXPECT_EQ(+game->getCountryData(2).neighbor[0].countryNo, 0);
    EXPECT_EQ(+game->getCountryData(1).neighbor[0].countryNo, 2) << "a reference that names a record stays";
    EXPECT_FALSE(dataLogLines().empty());

    // The player's first turn on it, saved and read back.
    clearEvents();
    talk->setTalkMessList({});
    chara->clearCorpsList();
    // Start from a clean state so that nothing from another game decides whether the save is
    // accepted.
    gameState = GameState{};
    gameState.nowScenarioNo = 1;
    gameState.nowYear = gameState.startDate[0] = 1180;
    gameState.nowMonth = 1;
    gameState.turnState = 4;
    gameState.phaseNo = -1;
    // House 1 and its band 1 came through the loads, as the reader demands of the player. The
    // order names houses 1 to 3, which all survived.
    gameState.playerBossNo = gameState.nowBossNo = 1;
    gameState.bossOrder = {1, 2, 3};
    gameState.bossOrderPos = 1;
    const Bytes saved = makeSaveBytes();
    // Staging alone answers the question, as the reader's checks are all made there.
    SaveStaging staged;
    EXPECT_TRUE(stageSave(saved, staged));
}

// Every value of the header is written at its offset and read back from
// there: a state with a distinct value in each field, the raw bytes of its
// save, then the same bytes put into another game.
TEST_F(SaveFileTest, EveryHeaderValueStandsAtItsOffset)
{
    richWorld();
    GameState& s = gameState;
    // Ties a place in the header to the variable behind it, so that one list drives the writing,
    // the raw check and the loading.
    struct Field {
        const char* name;
        std::size_t offset;
        int width;
        std::int64_t value;
        std::function<void(std::int64_t)> set;
        std::function<std::int64_t()> get;
        bool applied = true; // put into the game by a load
    };
    // The width comes from the variable's type. The lambdas hold a reference to the variable
    // itself, which stays valid because otherWorld assigns over the global state and does not
    // replace the object.
    auto field = [](const char* name, std::size_t offset, auto& target, std::int64_t value) {
        using T = std::remove_reference_t<decltype(target)>;
        return Field{name,
                     offset,
                     static_cast<int>(sizeof(T)),
                     value,
                     [&target](std::int64_t v) { target = static_cast<T>(v); },
                     [&target] { return static_cast<std::int64_t>(target); }};
    };
    GCharacterData& c = *chara;
    // The values are chosen to differ, not to be playable: turn 7 in the month or house 101 would
    // be refused by the reader. That is why this test hands the header to applySave directly.
    std::vector<Field> fields = {
        field("nowScenarioNo", 34, s.nowScenarioNo, 2),
        field("nowYear", 50, s.nowYear, 1181),
        field("nowMonth", 52, s.nowMonth, 6),
        field("nowDay", 54, s.nowDay, 3),
        field("startDate year", 56, s.startDate[0], 1180),
        field("startDate month", 58, s.startDate[1], 4),
        field("startDate third", 60, s.startDate[2], 5),
        field("mapScrollX", 62, s.mapScrollX, 640),
        field("mapScrollY", 66, s.mapScrollY, 120),
        field("turnState", 74, s.turnState, 4),
        field("phaseNo", 78, s.phaseNo, -1),
        field("turnInMonth", 82, s.turnInMonth, 7),
        field("playerBossNo", 86, s.playerBossNo, 11),
        field("nowBossNo", 90, s.nowBossNo, 12),
        field("bossOrderPos", 94, s.bossOrderPos, 13),
        field("emperorImprisoned", 98, s.emperorImprisoned, 8),
        field("emperorJailer", 99, s.emperorJailer, 14),
        field("fuyutsuguAttackedFujiwara", 103, s.fuyutsuguAttackedFujiwara, 9),
        field("fuyutsuguTouryouNo", 114, c.fuyutsuguTouryouNo, 101),
        field("heikeTouryouNo", 118, c.heikeTouryouNo, 102),
        field("fujiwaraTouryouNo", 122, c.fujiwaraTouryouNo, 103),
        field("akitsuraTouryouNo", 126, c.akitsuraTouryouNo, 104),
        field("takedaTouryouNo", 130, c.takedaTouryouNo, 105),
        field("nittaTouryouNo", 134, c.nittaTouryouNo, 106),
        field("satakeTouryouNo", 142, c.satakeTouryouNo, 107),
        field("kasumitsunaTouryouNo", 146, c.kasumitsunaTouryouNo, 108),
        field("shinguTouryouNo", 150, c.shinguTouryouNo, 109),
        field("yamamotoTouryouNo", 154, c.yamamotoTouryouNo, 110),
        field("shidaTouryouNo", 158, c.shidaTouryouNo, 111),
        field("tadaTouryouNo", 162, c.tadaTouryouNo, 112),
        field("joTouryouNo", 166, c.joTouryouNo, 113),
        field("ogataTouryouNo", 170, c.ogataTouryouNo, 114),
        field("takamaruTouryouNo", 174, c.takamaruTouryouNo, 115),
        field("takamaruBushidanNo", 178, c.takamaruBushidanNo, 116),
        field("yamashiroHoldTouryou", 182, s.yamashiroHoldTouryou, 15),
        field("endingFileNo", 186, s.endingFileNo, 17),
        field("endingTouryouNo", 190, s.endingTouryouNo, 18),
        field("endDate year", 194, s.endDate[0], 1185),
        field("endDate month", 196, s.endDate[1], 10),
        field("endDate third", 198, s.endDate[2], 21),
        field("randSeed", 200, s.randSeed, 0x1234567),
    };
    // The capital has no variable to refer to and goes through the province table's accessors. It
    // stands at offset 7, right behind the seven version bytes.
    Field capital{"capital",
                  7,
                  4,
                  19,
                  [this](std::int64_t v) { countries->setYamashiroCountryNo(static_cast<int>(v)); },
                  [this] { return static_cast<std::int64_t>(countries->getYamashiroCountryNo()); }};
    fields.push_back(capital);
    Field share = field("playerShareTotal", 11, s.playerShareTotal, 321);
    // Written for the slot summary only; a load leaves the game's own value.
    share.applied = false;
    fields.push_back(share);
    for (const Field& f : fields) f.set(f.value);
    // Twelve tables of twelve sizes.
    const int sizes[SAVE_BLOCK_NUM] = {7, 3, 4, 5, 1, 2, 9, 11, 6, 8, 10, 12};
    // The sizes are 1 to 12, each used once, so two counts that changed places would not match.
    // The records can be empty because only their number matters here.
    chara->setBushidanList(std::vector<BushidanData>(sizes[0], zeroRecord<BushidanData>()));
    chara->setTouryouList(std::vector<TouryouData>(sizes[1], zeroRecord<TouryouData>()));
    countries->setCountryList(std::vector<CountryData>(sizes[2], zeroRecord<CountryData>()));
    countries->setCountryPictList(std::vector<CountryPictData>(sizes[3], zeroRecord<CountryPictData>()));
    chara->setCorpsList(std::vector<CorpsData>(sizes[4], zeroRecord<CorpsData>()));
    eventMessList.assign(sizes[5], zeroRecord<MessData>());
    eventVariableList.assign(sizes[6], 0);
    eventFlagList.assign(sizes[7], 0);
    acceptMessList.assign(sizes[8], zeroRecord<AcceptMessData>());
    talk->setTalkMessList(std::vector<TalkMessData>(sizes[9], zeroRecord<TalkMessData>()));
    resConditionList.assign(sizes[10], zeroRecord<ResConditionData>());
    s.bossOrder.assign(sizes[11], 1);

    const Bytes saved = makeSaveBytes();
    // Checked first because the lines below index into the header and the counts.
    ASSERT_GE(saved.size(), kHeadSize);
    // The length is given because the text contains zeros: the version is four characters padded
    // to seven bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(saved.data()), 7), std::string("1.20\0\0\0", 7));
    const int saveTime[6] = {2026, 3, 14, 15, 9, 26};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(testenv::getLe(saved, 38 + 2 * i, 2), saveTime[i]) << "save time " << i;
    // Written as 0 although the state still holds 5 from richWorld.
    EXPECT_EQ(testenv::getLe(saved, 70, 4), 0) << "menuMode";
    for (const Field& f : fields) EXPECT_EQ(testenv::getLe(saved, f.offset, f.width), f.value) << f.name;
    for (int b = 0; b < SAVE_BLOCK_NUM; ++b) EXPECT_EQ(testenv::getLe(saved, countAt(b), 4), sizes[b]) << "count " << b;
    // The rest of the header is zero.
    std::vector<bool> named(sizeof(SaveHeader), false);
    // Marks bytes 0 to 14. The save time and the menu are not in the list of fields: the time is
    // marked by the next line, and the menu stays unmarked because it must be zero.
    for (std::size_t i = 0; i < 7 + 4 + 4; ++i) named[i] = true; // version, capital, share total
    for (std::size_t i = 34; i < 50; ++i) named[i] = true;       // scenario, save time
    for (const Field& f : fields)
        for (int i = 0; i < f.width; ++i) named[f.offset + static_cast<std::size_t>(i)] = true;
    for (std::size_t i = 0; i < sizeof(SaveHeader); ++i)
        if (!named[i]) {
            EXPECT_EQ(saved[i], 0) << "header byte " << i;
        }

    // Read back into another game, each value lands where it belongs.
    otherWorld();
    SaveStaging staged;
    // Only the header is filled in. applySave takes the values as they are; the range checks
    // belong to stageSave.
    std::memcpy(&staged.header, saved.data(), sizeof staged.header);
    applySave(staged);
    for (const Field& f : fields)
        if (f.applied) {
            EXPECT_EQ(f.get(), f.value) << f.name;
        }
    EXPECT_EQ(gameState.playerShareTotal, 90) << "not read back";
}

TEST_F(SaveFileTest, AWriteThatFailsLeavesTheOldSave)
{
    richWorld();
    ASSERT_TRUE(writeSaveGame(slot(5)));
    // Gives the failing save a different year, so the load below can tell which of the two is on
    // disk.
    gameState.nowYear = 1199;
    {
        // The file size limit stops the write part-way (even for root).
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        // Going over the limit raises SIGXFSZ, which ends the process by default. When it is
        // ignored, the write returns an error for the code to handle.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        // Only the soft limit is lowered, so the process may raise it again. 1000 bytes are fewer
        // than the one army record takes, so the write must stop early.
        small.rlim_cur = 1000;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        // The result is kept and checked after the limit is back, so a failure message is not
        // itself cut short.
        const bool ok = writeSaveGame(slot(5));
        // The limit goes back before the handler, or a write in between could end the process.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(ok);
    }
    otherWorld();
    ASSERT_TRUE(readSaveGame(slot(5)));
    EXPECT_EQ(gameState.nowYear, 1181);
    // A folder in the slot's place cannot be written either.
    std::filesystem::create_directories(env.env() / "SAV" / "saveDat006.sav");
    // A folder cannot be replaced by a file, so the write has to report failure.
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
    // The names are those of the player's own band, found through house 1 in the save.
    EXPECT_STREQ(s.familyName, "源"_sj);
    EXPECT_STREQ(s.givenName, "冬継"_sj);
    EXPECT_EQ(s.nowScenarioNo, 2);

    struct Case {
        const char* what;
        std::function<void(Bytes&)> mutate;
        bool occupied;
    };
    // The first three characters of the version decide: 1.21 is taken and 1.10 is not. The summary
    // needs the bands and houses but nothing behind them, so a cut in the provinces leaves the
    // slot occupied. A cut 600 bytes into the houses ends inside record 1, the player's.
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
        // The first version byte doubles as the sign of a used slot. s is used again for each
        // case, so a refusal has to clear what the last success left.
        EXPECT_EQ(s.headBytes[0] != 0, c.occupied) << c.what;
        writeBytes(slot(7), b);
        // The file reader must give the same answer as the parser does for the same bytes.
        EXPECT_EQ(readSaveSummary(slot(7), s), c.occupied) << c.what << " (from the file)";
    }

    // Names that fill their fields are read bounded, and never end in half
    // a double-byte character (which would join the given name's first byte).
    struct Name {
        std::string field, shown;
    };
    // The summary shows at most 10 bytes of the 11. Eleven letters become ten. One letter and five
    // double-byte characters would be cut inside the fifth, so that one goes entirely and 9 bytes
    // remain.
    const Name names[] = {
        {std::string(11, 'A'), std::string(10, 'A')},
        {"A" + std::string("源源源源源"_sj), "A" + std::string("源源源源"_sj)},
    };
    for (const Name& n : names) {
        // The name must fill the field to the last byte, or a terminator would end it and the
        // bound would not be tested.
        ASSERT_EQ(n.field.size(), 11u);
        Bytes b = good;
        // 240 skips the placeholder band and 4 leads to familyName. The given name starts right
        // behind the 11 bytes.
        std::memcpy(b.data() + blockStart(b, 0) + 240 + 4, n.field.data(), n.field.size());
        ASSERT_TRUE(parseSaveSummary(b, s));
        EXPECT_EQ(std::string(s.familyName), n.shown);
    }
}

} // namespace

namespace {

// The fuzz targets of the reader start from this save: it must be one the
// reader takes, or they only ever see refusals.
TEST_F(SaveFileTest, TheFuzzSeedIsASoundSave)
{
    // Each target has its own copy of the seed, and each copy has to pass both readers.
    for (const char* target : {"save_reader", "save_summary"}) {
        const auto seed = plat::readFile(std::string(KADREL_SOURCE_DIR "/fuzz/corpus/") + target + "/small.sav");
        // The test stops here if the file is missing, because the next lines use its contents.
        ASSERT_TRUE(seed) << target;
        SaveStaging staged;
        EXPECT_TRUE(stageSave(*seed, staged)) << target;
        SaveSummaryData summary;
        EXPECT_TRUE(parseSaveSummary(*seed, summary)) << target;
    }
}

} // namespace
