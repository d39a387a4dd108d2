// The scenario files read by path, and the province division check files.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "app/GGame.h"
#include "app/WinMain.h"
#include "data/DivideCheck.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace {

// Runs the test inside a fresh temporary folder (the program folder of the game paths).
class InTempFolder : public World {
protected:
    // Makes the fresh folder the current one, so relative game paths resolve inside it. The path
    // cache is cleared after the move because earlier lookups belong to another folder, and old
    // messages are dropped so that a test can count its own.
    InTempFolder()
    {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/kadrel-world-XXXXXX";
        dir = mkdtemp(tmpl);
        old = fs::current_path();
        fs::current_path(dir);
        plat::clearPathCache();
        plat::setMessageBoxHeadless(true);
        plat::clearRecordedMessages();
    }
    // Steps back to the old folder before deleting the temporary one, then clears the cache so
    // that no later test gets a path into the deleted folder.
    ~InTempFolder() override
    {
        fs::current_path(old);
        fs::remove_all(dir);
        plat::clearPathCache();
    }
    // Dumps the objects' raw bytes without a header, so T must be trivially copyable and laid out
    // exactly like a record in the file.
    template <typename T> void writeRecords(const std::string& path, const std::vector<T>& records)
    {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(records.data()),
                  static_cast<std::streamsize>(records.size() * sizeof(T)));
    }
    // Binary mode keeps CR LF pairs intact for exact comparison. A file that cannot be opened
    // gives an empty string.
    static std::string slurp(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir, old;
};

} // namespace

TEST_F(InTempFolder, ScenarioFilesLoadByPath)
{
    auto c = zeroed<CountryFileData>();
    c.countryNo = 1;
    setText(c.name, "山城"_sj);
    writeRecords("DAT/SCEN_02/Country_02.dat", std::vector<CountryFileData>{zeroed<CountryFileData>(), c});
    auto p = zeroed<CountryPictData>();
    p.countryNo = 1;
    writeRecords("DAT/SCEN_02/CountryPict_02.dat", std::vector<CountryPictData>{zeroed<CountryPictData>(), p});
    auto b = zeroed<BushidanFileData>();
    // Number 4 is stored in the file's second record, so finding it by 4 below depends on the
    // number and not on the position.
    b.bushidanNo = 4;
    writeRecords("DAT/SCEN_02/Character_02.dat", std::vector<BushidanFileData>{zeroed<BushidanFileData>(), b});
    auto t = zeroed<TouryouFileData>();
    t.touryouNo = 2;
    setText(t.familyName, "平"_sj);
    writeRecords("DAT/SCEN_02/Master_02.dat", std::vector<TouryouFileData>{zeroed<TouryouFileData>(), t});

    countries.loadCountryData(2);
    // The zeroed leading record is counted too, hence 2 for a single real province.
    EXPECT_EQ(+countries.getCountryNum(), 2);
    EXPECT_EQ(+countries.getCountryPictNum(), 2);
    EXPECT_EQ(+countries.getYamashiroCountryNo(), 1);
    EXPECT_TRUE(chara.loadBushidanData(2));
    EXPECT_EQ(+chara.getBushidanData(4).bushidanNo, 4);
    EXPECT_TRUE(chara.loadTouryouData(2));
    EXPECT_EQ(+chara.heikeTouryouNo, 2);

    // Missing files: empty tables, false for the people files.
    countries.loadCountryData(3);
    // The counts were 2 after scenario 2, so a load that finds no file must discard the former
    // tables.
    EXPECT_EQ(+countries.getCountryNum(), 0);
    EXPECT_EQ(+countries.getCountryPictNum(), 0);
    EXPECT_FALSE(chara.loadBushidanData(3));
    EXPECT_EQ(+chara.getBushidanNum(), 0);
    EXPECT_FALSE(chara.loadTouryouData(3));
    EXPECT_EQ(+chara.getTouryouNum(), 0);
}

namespace {

// Gives the band the same status and share as current and as initial values, so that the two sets
// cannot disagree in the check.
BushidanData fileBand(int no, int home, int initStatus, int initShare)
{
    BushidanData b = makeBand(no, 1, initShare, home, initStatus);
    b.initStatus = static_cast<std::int16_t>(initStatus);
    b.initShare = static_cast<std::int16_t>(initShare);
    return b;
}

} // namespace

TEST_F(InTempFolder, DivisionCheckWritesItsTwoFiles)
{
    CountryData one = makeCountry(1, 5, {{1, 3}});
    setText(one.name, "甲斐"_sj);
    CountryData two = makeCountry(2, 4, {{3, 4}});
    setText(two.name, "駿河"_sj);
    setCountries({one, two});
    // Band 2 has status 0 and is listed as not on stage, with its share left out. Province 1
    // therefore totals 3 against a set 5; counting band 2 would give 3 + 2 = 5 and hide the
    // mismatch. Province 2 agrees at 4.
    setBands({fileBand(1, 1, 1, 3), fileBand(2, 1, 0, 2), fileBand(3, 2, 1, 4)});

    chkDivideNum(countries, chara, "result.txt", "list.txt", nullptr);
    EXPECT_TRUE(plat::recordedMessages().empty());
    const std::string list = slurp(dir / "list.txt");
    const std::string expectList =
        std::string("【  1】≪  1：甲斐国≫設定分割数=5\r\n"_sj) + "　　(   1)≪   1：武士団名：家名≫ 支配数= 3\r\n"_sj +
        "　　(   2)≪   2：武士団名：家名≫ 登場していない武士団(支配数= 2)\r\n"_sj +
        "　　武士団の支配数合計：  3\r\n\r\n"_sj + "【  2】≪  2：駿河国≫設定分割数=4\r\n"_sj +
        "　　(   3)≪   3：武士団名：家名≫ 支配数= 4\r\n"_sj + "　　武士団の支配数合計：  4\r\n\r\n"_sj;
    EXPECT_EQ(list, expectList);
    // Unlike the list, the result file names only provinces whose sums differ, so province 2 is
    // absent, and it ends with one closing line.
    EXPECT_EQ(slurp(dir / "result.txt"), std::string("(  1)【  1：甲斐国】設定分割数=5, 武士団支配数合計=3\r\n"_sj) +
                                             "\r\n■■何らかの問題が見つかりました。■■\r\n"_sj);

    // A clean world; the files are made anew.
    setCountries({two});
    // The bands are still those set above. Bands 1 and 2 have a home that is no longer in the
    // table, and this raises no problem.
    chkDivideNum(countries, chara, "result.txt", "list.txt", nullptr);
    EXPECT_EQ(slurp(dir / "result.txt"), std::string("問題は見つかりませんでした。"_sj));

    // A band on stage missing from its province is a problem even when the sums agree.
    CountryData three = makeCountry(3, 0);
    setCountries({three});
    // Share 0 matches the set number 0, so no sum line appears in the result; the missing entry
    // alone brings the closing problem line.
    setBands({fileBand(5, 3, 1, 0)});
    chkDivideNum(countries, chara, "result.txt", "list.txt", nullptr);
    EXPECT_NE(slurp(dir / "list.txt").find("いるはずの武士団(支配数= 0)が国情報に未設定\r\n"_sj), std::string::npos);
    EXPECT_EQ(slurp(dir / "result.txt"), std::string("\r\n■■何らかの問題が見つかりました。■■\r\n"_sj));
}

TEST_F(InTempFolder, DivisionCheckReportsAFileItCannotCreate)
{
    chkDivideNum(countries, chara, "no-such-folder\\result.txt", "list.txt", nullptr);
    ASSERT_EQ(plat::recordedMessages().size(), 1u);
    // The message carries a fixed file name, not the path that was passed in.
    EXPECT_EQ(plat::recordedMessages()[0].text,
              std::string("デバッグ結果ファイル「★debDivideChkResult.txt」の作成に失敗しました。"_sj));
    EXPECT_EQ(plat::recordedMessages()[0].caption, "Error");
    // The check gives up at the first file it cannot create, before the list is made.
    EXPECT_FALSE(fs::exists(dir / "list.txt"));
}

namespace {

// A root without settings files (so it makes no components) that lends the
// tables to the code reaching them through pGame.
struct BareRoot {
    GGame game{nullptr, 800, 528};
    BareRoot(GCountryTable& countries, GCharacterData& chara)
    {
        game.countryTable = &countries;
        game.characterData = &chara;
        // pGame is global, so only one such root can be in use at a time.
        pGame = &game;
    }
    // This body runs before the game member is destroyed, so the root has let go of the borrowed
    // tables by then. They belong to the fixture and outlive it.
    ~BareRoot()
    {
        game.countryTable = nullptr;
        game.characterData = nullptr;
        pGame = nullptr;
    }
};

} // namespace

TEST_F(InTempFolder, HouseLoadUsesTheRunningScenariosProgressRow)
{
    BareRoot root(countries, chara);
    auto a = zeroed<TouryouFileData>();
    a.touryouNo = 1;
    auto b = a;
    b.touryouNo = 2;
    b.unlockCount = 5;
    writeRecords("DAT/SCEN_03/Master_03.dat", std::vector<TouryouFileData>{zeroed<TouryouFileData>(), a, b});
    // Starting from zeros, any mark found in the table afterwards was put there by the load.
    std::memset(root.game.sysInfo02.selectTable, 0, sizeof root.game.sysInfo02.selectTable);

    gameState.nowScenarioNo = 3;
    ASSERT_TRUE(chara.loadTouryouData(3));
    // Scenario 3 uses row 2, and house 1 uses column 0. House 1 has no unlock count and is marked
    // by the load, while house 2, with a count of 5, stays at 0.
    EXPECT_EQ(+root.game.sysInfo02.selectTable[2][0], 1);
    EXPECT_EQ(+root.game.sysInfo02.selectTable[2][1], 0);
    EXPECT_EQ(+root.game.sysInfo02.selectTable[0][0], 0);

    // A 2 in the progress row opens house 2 at the next load, although its record still asks for a
    // count of 5.
    root.game.sysInfo02.selectTable[2][1] = 2;
    ASSERT_TRUE(chara.loadTouryouData(3));
    EXPECT_EQ(+chara.getTouryouData(2).unlocked, 1);

    // The row follows nowScenarioNo while the file follows the argument. The same file is loaded
    // again, but the 2 left in row 2 no longer applies and house 2 is locked.
    gameState.nowScenarioNo = 8; // no row: the table alone
    ASSERT_TRUE(chara.loadTouryouData(3));
    EXPECT_EQ(+chara.getTouryouData(2).unlocked, 0);
}

TEST_F(InTempFolder, ForcedCapitalHolderCountsForTheHouseRules)
{
    BareRoot root(countries, chara);
    setHouses({makeHouse(1), makeHouse(2)});
    setCountries({makeCountry(5, 4)});
    countries.setYamashiroCountryNo(5);
    gameState.yamashiroHoldTouryou = 1;
    chara.addCorps(makeCorps(2, kTargetCountry, 0, 5));
    // The game state names house 1 as holder; with this mode on, the value 2 below overrides it
    // for the house rules.
    root.game.eventControlMode = 1;
    root.game.evControlYamashiroHold = 2;

    EXPECT_EQ(countries.getCountryDominantTouryou(5), 1); // the province rule itself is not forced
    // The two counts swap sides: province 5 goes to house 2, and house 1 is left with none.
    EXPECT_EQ(chara.getTouryouDominantCountryNum(2), 1);
    EXPECT_EQ(chara.getTouryouDominantCountryNum(1), 0);
    // The corps of house 2 is aimed at province 5, which the forced holder makes its own, so the
    // target is lost and the corps is removed.
    chara.chkTargetLostCorps(); // its own capital with nobody hostile in it
    EXPECT_EQ(chara.getCorpsNum(), 0);
}

TEST_F(InTempFolder, RootDivisionCheckWritesBesideTheSwitchFileOrInTheEnvironment)
{
    BareRoot root(countries, chara);
    setCountries({makeCountry(1, 0)});
    // envPath is global and the fixture does not restore it. Without the reset at the end, later
    // tests would keep a path into the deleted folder.
    const std::string oldEnv = envPath;
    fs::create_directory(dir / "env");
    envPath = (dir / "env").string();

    // With the switch at 1 the files go to the current folder, which is the temporary one here; at
    // 0 they go under envPath.
    root.game.debugFileHere = 1;
    root.game.chkDivideNumInCountry();
    EXPECT_TRUE(plat::exists("★debDivideChkResult.txt"_sj));
    EXPECT_TRUE(plat::exists("★debDivideCList.txt"_sj));

    root.game.debugFileHere = 0;
    root.game.chkDivideNumInCountry();
    // The first run's files are still in the current folder, so only a lookup by the full
    // environment path proves where the second run wrote.
    EXPECT_TRUE(plat::exists(envPath + "\\" + "★debDivideChkResult.txt"_sj));
    EXPECT_TRUE(plat::exists(envPath + "\\" + "★debDivideCList.txt"_sj));
    envPath = oldEnv;
}
