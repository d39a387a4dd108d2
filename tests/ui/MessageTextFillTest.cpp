#include "app/GSceneBase.h"
#include "data/AccessorFixture.h"
#include "platform/SjLiteral.h"

#include "data/GOfficialRankTable.h"
#include "platform/Paths.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

class MessageTextFill : public RootWorld {
protected:
    MessageTextFill()
    {
        // House 1: own band 10, home (file record) province 3. House 2: no own band, home 5.
        auto h1 = house(1, 10, 3, 2);
        h1.homeCountry = 9; // the run-time home is not the one named
        setHouses({h1, house(2, 0, 5)});
        setBands({band(10, "源"_sj, "太郎"_sj, 1, 5), band(11, "平"_sj, "次郎"_sj, 2, 3)});
        setCountries({country(3, "山城"_sj), country(5, "摂津"_sj), country(9, "遠江"_sj)});
    }

    // The callers' sequence: clear, fill the kinds found in the text, expand.
    static std::string fillAndExpand(int type, const std::string& text, int a, int b)
    {
        GSceneBase::clearMessVar();
        for (int n = 1;; ++n) {
            int kind = GSceneBase::getMessVarKind(text, n);
            if (kind == 0) break;
            GSceneBase::setMessVarByKind(type, kind, a, b);
        }
        std::string out;
        GSceneBase::expandMessVar(text, out);
        return out;
    }
    static std::string expand(const char* text)
    {
        std::string out;
        GSceneBase::expandMessVar(text, out);
        return out;
    }
};

} // namespace

TEST_F(MessageTextFill, ConversationNamesBothBands)
{
    EXPECT_EQ(fillAndExpand(0, "@v武士氏名#は@v相手棟梁氏名#に"_sj, 11, 10), std::string("平次郎は源太郎に"_sj));
    EXPECT_EQ(
        fillAndExpand(0, "@v武士氏のみ#@v武士名のみ#/@v相手棟梁氏のみ#@v相手棟梁名のみ#/@v本人棟梁氏名#"_sj, 10, 11),
        std::string("源太郎/平次郎/源太郎"_sj));
    // "@v#" is kind 0: the fill loop stops there and the later placeholder stays empty.
    EXPECT_EQ(fillAndExpand(0, "@v#@v武士氏名#。"_sj, 10, 11), std::string("。"_sj));
    // 0 and 2000 are no band.
    EXPECT_EQ(fillAndExpand(0, "[@v武士氏名#][@v相手棟梁氏名#]"_sj, 0, 2000), "[][]");
}

TEST_F(MessageTextFill, ProvinceNamesComeFromTheirOwnSources)
{
    // Conversations and the chronicle: the file-record home of the supported house head.
    EXPECT_EQ(fillAndExpand(0, "@v武士所属国名#"_sj, 10, 0), std::string("山城"_sj));
    EXPECT_EQ(fillAndExpand(2, "@v自棟梁開始国#"_sj, 11, 0), std::string("摂津"_sj));
    // Battle messages: the province where the band itself lives.
    EXPECT_EQ(fillAndExpand(1, "@v武士所属国名#"_sj, 10, 0), std::string("摂津"_sj));
    EXPECT_EQ(fillAndExpand(1, "@v武士所属国名#"_sj, 11, 0), std::string("山城"_sj));
}

TEST_F(MessageTextFill, EachTypeFillsOnlyItsKinds)
{
    // Battle messages: kinds 1..5 from band A only; the supported house head's own band for kind 5.
    EXPECT_EQ(fillAndExpand(1, "@v武士氏名#:@v支持棟梁氏名#:@v相手棟梁氏名#:@v自棟梁氏名#"_sj, 10, 11),
              std::string("源太郎:源太郎::"_sj));
    EXPECT_EQ(fillAndExpand(1, "<@v支持棟梁氏名#>"_sj, 11, 0), "<>"); // his house head has no own band
    // A kind outside the type, or without its band, leaves the slot as it was.
    GSceneBase::clearMessVar();
    GSceneBase::setMessVar(6, "X");
    GSceneBase::setMessVarByKind(1, 6, 10, 0);
    GSceneBase::setMessVarByKind(0, 6, 0, 0);
    GSceneBase::setMessVarByKind(7, 1, 10, 0);
    EXPECT_EQ(expand("@v本人棟梁氏名#@v武士氏名#"_sj), "X");
}

TEST_F(MessageTextFill, FillAllDoesNotClearAndYearsAreKanji)
{
    gameState.endDate[0] = 1185;
    GSceneBase::clearMessVar();
    GSceneBase::setMessVar(1, "keep");
    GSceneBase::setMessVarAll(2, 10, 0);
    EXPECT_EQ(
        expand("@v自棟梁氏名#|@v自棟梁氏のみ#|@v自棟梁名のみ#|@v自棟梁開始国#|@v終了年#|@v終了５年後#|@v武士氏名#"_sj),
        std::string("源太郎|源|太郎|山城|一一八五|一一九〇|keep"_sj));
    // Without band A only the years are filled.
    GSceneBase::clearMessVar();
    GSceneBase::setMessVarAll(2, 0, 0);
    EXPECT_EQ(expand("[@v自棟梁氏名#]@v終了年#"_sj), std::string("[]一一八五"_sj));

    GSceneBase::clearMessVar();
    GSceneBase::setMessVarAll(0, 0, 11); // band B only
    EXPECT_EQ(expand("[@v武士氏名#]@v相手棟梁氏名#"_sj), std::string("[]平次郎"_sj));
    GSceneBase::clearMessVar();
    GSceneBase::setMessVarAll(1, 11, 10);
    EXPECT_EQ(expand("@v武士氏名#/@v武士所属国名#/[@v相手棟梁氏名#]"_sj), std::string("平次郎/山城/[]"_sj));
}

TEST_F(MessageTextFill, ChronicleRankIsTheSupportedHouseHeadsRank)
{
    // A rank file of scenario 1 in a program folder of its own.
    namespace fs = std::filesystem;
    char tmpl[] = "/tmp/kadrel-rank-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const fs::path root = tmpl;
    const fs::path old = fs::current_path();
    fs::create_directories(root / "DAT" / "SCEN_01");
    std::string file(64 * 3, '\0');
    file[64] = 2; // record 1: rank 2
    file.replace(64 + 2, std::strlen("従五位下"_sj), "従五位下"_sj);
    file[128] = 3;
    std::ofstream(root / "DAT" / "SCEN_01" / "OfficialRank_01.dat", std::ios::binary) << file;
    fs::current_path(root);
    plat::clearPathCache();
    auto ranks = std::make_unique<GOfficialRankTable>(game.get());
    GOfficialRankTable* saved = game->officialRankTable;
    game->officialRankTable = ranks.get();

    EXPECT_EQ(fillAndExpand(2, "@v最終官位#"_sj, 10, 0), std::string("従五位下"_sj)); // house 1 holds rank 2
    EXPECT_EQ(fillAndExpand(2, "[@v最終官位#]"_sj, 11, 0), "[]");                     // house 2 holds none

    game->officialRankTable = saved;
    fs::current_path(old);
    plat::clearPathCache();
    fs::remove_all(root);
}
