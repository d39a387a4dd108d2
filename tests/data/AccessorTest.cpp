/*
 * Checks that the root's accessors reach the right record and field and handle numbers outside the
 * tables. The tests mostly write through GGame and read through the table behind it, or the other
 * way round, so a call forwarded to the wrong place shows. The picture tests replace functions in
 * the global dataSpriteHooks and put them back at the end. Province pictures load once per
 * process, so the expected file list holds only if nothing loaded them earlier in the same
 * process.
 */
#include "data/AccessorFixture.h"
#include "data/CountryPictures.h"
#include "data/DataSprites.h"

#include <string>

using Accessor = RootWorld;

TEST_F(Accessor, CourtOrderTurnsCountDownToZero)
{
    setHouses({house(1), house(2)});
    struct Case {
        int turns;
        int after;
        bool stillOn;
    };
    // The call takes one turn off and tells whether any remain: 5 becomes 4 and is still on, 1
    // becomes 0 and is over, and 0 stays 0 without going negative.
    for (const Case& c : {Case{5, 4, true}, Case{1, 0, false}, Case{0, 0, false}}) {
        chara->setTouryouPursuitTurn(1, c.turns);
        EXPECT_EQ(game->calcTouryouPursuitTurn(1), c.stillOn) << c.turns;
        EXPECT_EQ(chara->getTouryouPursuitTurn(1), c.after);
        // Pursuit is tested on house 1 and summons on house 2, so a mixed-up house or counter
        // would show.
        chara->setTouryouSummonsTurn(2, c.turns);
        EXPECT_EQ(game->calcTouryouSummonsTurn(2), c.stillOn) << c.turns;
        EXPECT_EQ(chara->getTouryouSummonsTurn(2), c.after);
    }

    // Giving the order sets both the target and a term of 18 turns; the check needs the turns as
    // well as the target.
    game->setTouryouPursuitOrder(1, 2);
    EXPECT_EQ(game->getTouryouPursuitTarget(1), 2);
    EXPECT_EQ(chara->getTouryouPursuitTurn(1), 18);
    EXPECT_TRUE(game->chkTouryouPursuitOrder(1));
    chara->setTouryouPursuitTurn(1, 0);
    EXPECT_FALSE(game->chkTouryouPursuitOrder(1)); // a target without turns is no order
    // Gives the order afresh so that the clearing call has both turns and a target to remove.
    game->setTouryouPursuitOrder(1, 2);
    game->clearTouryouPursuitOrderByIndex(1);
    EXPECT_FALSE(game->chkTouryouPursuitOrder(1));
    EXPECT_EQ(game->getTouryouPursuitTarget(1), 0);

    game->setTouryouSummons(2);
    EXPECT_EQ(chara->getTouryouSummonsTurn(2), 36);
    EXPECT_TRUE(game->chkTouryouSummons(2));
    game->clearTouryouSummonsByIndex(2);
    EXPECT_FALSE(game->chkTouryouSummons(2));

    game->setTouryouRestFlag(1);
    EXPECT_FALSE(game->chkTouryouActionable(1));
    // House 2 stays free to act, so the rest flag belongs to one house and is not shared.
    EXPECT_TRUE(game->chkTouryouActionable(2));
    game->clearTouryouRestFlag(1);
    EXPECT_TRUE(game->chkTouryouActionable(1));
}

// The debug switches force the capital's holder only with a house number above 0.
TEST_F(Accessor, CapitalHolderIsForcedOnlyByAHouseAboveZero)
{
    struct Case {
        int eventControl, forced, holder;
    };
    gameState.yamashiroHoldTouryou = 3;
    // Forcing needs both the mode and a number above 0. With the mode off, 5 is ignored and the
    // stored holder 3 is returned; with it on, -1 and 0 also fall back to 3, and only 5 replaces
    // it.
    for (const Case& c : {Case{0, 5, 3}, Case{1, -1, 3}, Case{1, 0, 3}, Case{1, 5, 5}}) {
        game->eventControlMode = static_cast<std::uint8_t>(c.eventControl);
        game->evControlYamashiroHold = c.forced;
        EXPECT_EQ(game->getCapitalHolder(), c.holder) << c.eventControl << " " << c.forced;
    }
}

TEST_F(Accessor, CountsIncludeThePlaceholderAndArmyIndexesStayInTheTable)
{
    std::vector<TouryouData> houses;
    for (int i = 1; i <= 20; ++i) houses.push_back(house(i));
    setHouses(houses);
    // Twenty houses and the blank record in front give 21, so a loop over real houses runs from 1
    // to this count less one.
    EXPECT_EQ(game->getTouryouNum(), 21);
    setBands({band(1, "a", "b", 1)});
    EXPECT_EQ(game->getBushidanNum(), 2);

    // The army list has no blank record in front: the first army added has index 0, and the count
    // is 1.
    auto corps = zeroRecord<CorpsData>();
    corps.ownerTouryou = 3;
    corps.countryNo = 4;
    game->addCorps(corps);
    EXPECT_EQ(game->getCorpsNum(), 1);
    game->setCorpsCountryNo(0, 9);
    // Index 1 is the first past the end. Writes to such an index are dropped, and reads give a
    // record with owner 0.
    for (int index : {-1, 1, 100}) {
        game->setCorpsCountryNo(index, 7);
        EXPECT_EQ(int(game->getCorpsDataByIndex(index).ownerTouryou), 0) << index;
    }
    // Still 9 and not 7, so none of the stray writes landed on the one real army.
    EXPECT_EQ(int(game->getCorpsDataByIndex(0).countryNo), 9);
}

TEST_F(Accessor, NotableNumbersReachTheirOwnFields)
{
    using Get = int (GGame::*)();
    using Set = void (GGame::*)(int);
    // Pairs the root's getter and setter with the field they should reach, so the test can compare
    // the stored value without going through the getter.
    struct Notable {
        Get get;
        Set set;
        std::int32_t GCharacterData::*field;
    };
    const Notable notables[] = {
        {&GGame::getFuyutsuguTouryouNo, &GGame::setFuyutsuguTouryouNo, &GCharacterData::fuyutsuguTouryouNo},
        {&GGame::getHeikeTouryouNo, &GGame::setHeikeTouryouNo, &GCharacterData::heikeTouryouNo},
        {&GGame::getFujiwaraTouryouNo, &GGame::setFujiwaraTouryouNo, &GCharacterData::fujiwaraTouryouNo},
        {&GGame::getAkitsuraTouryouNo, &GGame::setAkitsuraTouryouNo, &GCharacterData::akitsuraTouryouNo},
        {&GGame::getTakedaTouryouNo, &GGame::setTakedaTouryouNo, &GCharacterData::takedaTouryouNo},
        {&GGame::getNittaTouryouNo, &GGame::setNittaTouryouNo, &GCharacterData::nittaTouryouNo},
        {&GGame::getSatakeTouryouNo, &GGame::setSatakeTouryouNo, &GCharacterData::satakeTouryouNo},
        {&GGame::getKasumitsunaTouryouNo, &GGame::setKasumitsunaTouryouNo, &GCharacterData::kasumitsunaTouryouNo},
        {&GGame::getShinguTouryouNo, &GGame::setShinguTouryouNo, &GCharacterData::shinguTouryouNo},
        {&GGame::getYamamotoTouryouNo, &GGame::setYamamotoTouryouNo, &GCharacterData::yamamotoTouryouNo},
        {&GGame::getShidaTouryouNo, &GGame::setShidaTouryouNo, &GCharacterData::shidaTouryouNo},
        {&GGame::getTadaTouryouNo, &GGame::setTadaTouryouNo, &GCharacterData::tadaTouryouNo},
        {&GGame::getJoTouryouNo, &GGame::setJoTouryouNo, &GCharacterData::joTouryouNo},
        {&GGame::getOgataTouryouNo, &GGame::setOgataTouryouNo, &GCharacterData::ogataTouryouNo},
        {&GGame::getTakamaruTouryouNo, &GGame::setTakamaruTouryouNo, &GCharacterData::takamaruTouryouNo},
        {&GGame::getTakamaruBushidanNo, &GGame::setTakamaruBushidanNo, &GCharacterData::takamaruBushidanNo},
    };
    int value = 100;
    // All sixteen are set, to 100 through 115, before any is read. If two setters shared a field,
    // the later number would overwrite the earlier and the check would fail.
    for (const Notable& n : notables) (game.get()->*n.set)(value++);
    value = 100;
    for (const Notable& n : notables) {
        EXPECT_EQ((*chara).*n.field, value);
        EXPECT_EQ((game.get()->*n.get)(), value);
        ++value;
    }
}

namespace {

std::vector<std::string> loadedPaths;

// Takes the place of the real loader and notes each file asked for, in order. The list is at file
// level because a plain function has nowhere else to keep it.
GSprite* recordLoad(const char* path)
{
    loadedPaths.push_back(path);
    return nullptr; // no picture: the file names are what is tested
}

} // namespace

TEST_F(Accessor, ProvincePicturesLoadOncePerProcessForPlacedProvinces)
{
    // The hooks are global, so the copy is kept to restore them for whatever runs next.
    DataSpriteHooks saved = dataSpriteHooks;
    dataSpriteHooks.load = recordLoad;
    loadedPaths.clear();

    // Record 0 stays blank, and its province number 0 must cause no load. Only provinces 3 and 74
    // are placed.
    std::vector<CountryPictData> picts(3, zeroRecord<CountryPictData>());
    picts[1].countryNo = 3;
    picts[2].countryNo = 74;
    countries->setCountryPictList(picts);
    // The _m pictures of all provinces come first, then the colours province by province: 2 + 2 *
    // 4 = 10 files.
    game->loadCountryZoomImagesOnce();
    // The main map's pictures that something draws: c02, c06 and c07 are not loaded.
    const std::vector<std::string> zoom = {
        "MAP\\ZOOM\\country_zoom_003_m.kds",   "MAP\\ZOOM\\country_zoom_074_m.kds",
        "MAP\\ZOOM\\country_zoom_003_c01.kds", "MAP\\ZOOM\\country_zoom_003_c03.kds",
        "MAP\\ZOOM\\country_zoom_003_c04.kds", "MAP\\ZOOM\\country_zoom_003_c05.kds",
        "MAP\\ZOOM\\country_zoom_074_c01.kds", "MAP\\ZOOM\\country_zoom_074_c03.kds",
        "MAP\\ZOOM\\country_zoom_074_c04.kds", "MAP\\ZOOM\\country_zoom_074_c05.kds"};
    EXPECT_EQ(loadedPaths, zoom);
    game->loadCountryWideImagesOnce();
    game->loadCountryHqImagesOnce();
    // 10 zoom, 10 wide and 32 HQ files make 52. The check is fatal because the next one indexes
    // into the list.
    ASSERT_EQ(loadedPaths.size(), 10u + 2 * 5 + 2 * 16);
    EXPECT_EQ(loadedPaths[10], "MAP\\WIDE\\country_wide_003_m.kds");
    EXPECT_EQ(loadedPaths.back(), "MAP\\HQ\\country_hq_074_c16.kds");

    // Once per process: another scenario's placements load nothing more.
    picts[1].countryNo = 5;
    countries->setCountryPictList(picts);
    game->loadCountryZoomImagesOnce();
    game->loadCountryWideImagesOnce();
    game->loadCountryHqImagesOnce();
    EXPECT_EQ(loadedPaths.size(), 52u);

    // The lord sheet is asked for until it loads.
    EXPECT_EQ(game->getMapLordSprite(), nullptr);
    EXPECT_EQ(game->getMapLordSprite(), nullptr);
    EXPECT_EQ(loadedPaths.back(), "GRP\\MapLord.kds");
    // Both requests reached the loader, 52 + 2 = 54: a failed load is not remembered, unlike the
    // province pictures above.
    EXPECT_EQ(loadedPaths.size(), 54u);
    EXPECT_EQ(game->getLoadedMapLordSprite(), nullptr);
    dataSpriteHooks = saved;
}

TEST_F(Accessor, MiniMapColoursAreOneToSixteen)
{
    // Sentinels stand in for pictures; they are taken out before the table frees them.
    auto* marker = reinterpret_cast<GSprite*>(&loadedPaths);
    countries->setCountryImage(kHqColourSetBase + 16, 3, marker);
    countries->setCountryImage(kHqColourSetBase + 1, 3, marker);
    EXPECT_EQ(game->getHqCountryImage(16, 3), marker);
    EXPECT_EQ(game->getHqCountryImage(1, 3), marker);
    // Colours just outside the range must give null and not the picture of a neighbouring set.
    for (int colour : {0, 17, -1}) EXPECT_EQ(game->getHqCountryImage(colour, 3), nullptr) << colour;
    EXPECT_EQ(game->getZoomCountryImageC01(3), nullptr);
    EXPECT_EQ(game->getWideCountryImageC04(200), nullptr);

    DataSpriteHooks saved = dataSpriteHooks;
    // With no free function set, replacing a marker by null does not pass its address on to be
    // released. The hooks are restored only once both markers are out.
    dataSpriteHooks.free = nullptr; // the sentinels are not sprites
    countries->setCountryImage(kHqColourSetBase + 16, 3, nullptr);
    countries->setCountryImage(kHqColourSetBase + 1, 3, nullptr);
    dataSpriteHooks = saved;
}
