// The organisation screen of an army in the player's turn of the generated
// scenario 1: the rows it offers, the commander-in-chief, the four ways a
// band goes into or out of a unit, the finish and the view of an army.
#include <string>
#include <vector>

#include "data/DataText.h"
#include "gfx/GGraphics.h"
#include "harness/Golden.h"
#include "platform/SjLiteral.h"
#include "strategy/TurnFixture.h"

using namespace turntest;

namespace {

class Organize : public PlayersTurn {
protected:
    Organize() { quietWorld = true; }
    void SetUp() override
    {
        PlayersTurn::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        raise = main().strategyRaise;
        // Nobody commands but the two generals made below.
        for (int i = 1; i < game().getBushidanNum(); ++i) {
            BushidanData b = game().getBushidanDataByIndex(i);
            b.noCommand = 1;
            b.noCallUp = 0;
            game().setBushidanDataByIndex(i, b);
        }
        // The battlefield: the first province with a band in its first slot;
        // that band is one of the province's own that are never called up.
        for (int i = 1; i < game().getCountryNum() && field == 0; ++i) {
            const CountryData c = game().getCountryDataByIndex(i);
            if (c.countryNo > 0 && c.bushidanSlot[0].bushidanNo > 0 &&
                game().getBushidanData(c.bushidanSlot[0].bushidanNo).status == 1) {
                field = c.countryNo;
                home = c.bushidanSlot[0].bushidanNo;
            }
        }
        ASSERT_GT(field, 0);
        changeBand(home, [&](BushidanData& b) {
            b.noCallUp = 1;
            b.supportTouryou = kPlayer;
            b.latent = 0;
            b.initGoodwill[kPlayer - 1] = 45;
        });
        // Bands with a home of their own, on stage, not the battlefield's.
        for (int i = 1; i < game().getBushidanNum() && bands.size() < 6; ++i) {
            const BushidanData b = game().getBushidanDataByIndex(i);
            if (b.bushidanNo > 0 && b.status == 1 && b.homeCountry > 0 && b.bushidanNo != home && b.familyName[0] &&
                b.givenName[0] && b.bushidanNo != game().getTouryouBushidanNo(kPlayer))
                bands.push_back(b.bushidanNo);
        }
        ASSERT_EQ(bands.size(), 6u);
        // Two of them become landless generals of the player.
        generals = {bands[4], bands[5]};
        bands.resize(4);
        for (int i = 0; i < 2; ++i)
            changeBand(generals[i], [&](BushidanData& b) {
                b.homeCountry = 0;
                b.noCommand = 0;
                b.supportTouryou = kPlayer;
                b.latent = 0;
                b.initGoodwill[kPlayer - 1] = static_cast<std::int16_t>(55 + 11 * i);
            });
        game().clearCorpsList();
    }

    void changeBand(int no, const std::function<void(BushidanData&)>& f)
    {
        BushidanData b = game().getBushidanData(no);
        f(b);
        game().setBushidanData(no, b);
    }

    // The player's organised army at the battlefield with the three bands
    // called up: troops 300, 200, 100 and morale 40, 50, 60.
    CorpsData army()
    {
        CorpsData c = makeArmy(kPlayer, field);
        c.organised = 1;
        for (int i = 0; i < 3; ++i) {
            const int from = game().getBushidanData(bands[i]).homeCountry;
            c.callUp[i] = {static_cast<std::int16_t>(bands[i]), 0, static_cast<std::int16_t>(300 - 100 * i),
                           static_cast<std::int16_t>(from), static_cast<std::int16_t>(40 + 10 * i)};
        }
        c.callUpCount = 3;
        c.bushidanNum = 5;
        return c;
    }

    // The band commands the army, with that army morale; or leads unit u with that unit morale.
    static void command(CorpsData& c, int band, int morale)
    {
        c.commander = c.commanderSlot.bushidanNo = band;
        c.commanderSlot.morale = morale;
    }
    static void lead(CorpsData& c, int u, int band, int morale)
    {
        c.unit[u - 1].commander = c.unit[u - 1].bandSlot[0].bushidanNo = band;
        c.unit[u - 1].unitMorale = morale;
    }

    // The army added to the table and opened as the arrangement before a battle there.
    void open(const CorpsData& c, bool view = false)
    {
        game().addCorps(c);
        game().setBtlCountryNo(field);
        raise->viewOnly = view ? 1 : 0;
        raise->initReorganize(game().getCorpsNum(), c);
    }

    // One update with the pointer at (x, y): moved there, then clicked when asked.
    void at(int x, int y, bool click = false)
    {
        GSceneBase::mouseX = x;
        GSceneBase::mouseY = y;
        GSceneBase::mouseMove = 1;
        GSceneBase::wheelUp = GSceneBase::wheelDown = 0;
        GSceneBase::keyEnter = GSceneBase::keyEsc = 0;
        raise->calcOrganize(false);
        if (!click) return;
        GSceneBase::mouseMove = 0;
        raise->calcOrganize(true);
    }
    void press(GButton& b) { at(b.baseX + b.offsetX + b.layout->w / 2, b.baseY + b.offsetY + b.layout->h / 2, true); }
    void key(bool enter, bool esc)
    {
        GSceneBase::mouseMove = 0;
        GSceneBase::keyEnter = enter;
        GSceneBase::keyEsc = esc;
        raise->calcOrganize(false);
        GSceneBase::keyEnter = GSceneBase::keyEsc = 0;
    }

    std::vector<OrganizeListData>& rows() { return gameState.organizeList; }
    int rowOf(int band)
    {
        for (std::size_t i = 0; i < rows().size(); ++i)
            if (rows()[i].bushidanNo == band) return static_cast<int>(i);
        return -1;
    }
    // A click on a band's row, on whatever page it stands.
    void pickRow(int band)
    {
        const int i = rowOf(band);
        ASSERT_GE(i, 0) << band;
        raise->pageNo = i / 10;
        raise->pageTop = raise->pageNo * 10;
        at(raise->listX + 120, raise->listY + 28 + 16 * (i % 10) + 8, true);
    }
    void chooseUnit(int u) { press(raise->unitButton[u - 1]); }
    UnitData& unit(int u) { return raise->workCorps.unit[u - 1]; }
    std::vector<int> bandOrder()
    {
        std::vector<int> v;
        for (const OrganizeListData& r : rows()) v.push_back(+r.bushidanNo);
        return v;
    }

    GStrategyRaise* raise = nullptr;
    int field = 0, home = 0;
    std::vector<int> bands, generals;
};

TEST_F(Organize, TheRowsOfAnArmyBeforeItsBattle)
{
    CorpsData c = army();
    c.callUp[3] = {static_cast<std::int16_t>(bands[3]), 9, 50, 1, 30}; // a unit no army has
    c.callUp[4] = {9999, 1, 50, 1, 30};                                // a band without a record
    open(c);
    EXPECT_EQ(raise->raiseState, GStrategyRaise::kOrganize);
    EXPECT_EQ(gameState.menuMode, 12);
    EXPECT_EQ(raise->organizeMode, GStrategyRaise::kModeCommander);
    EXPECT_EQ(raise->reorganize, 1);
    EXPECT_EQ(raise->generalNum, 2);
    // The counter panel's figures come from the army.
    EXPECT_EQ(raise->callUpCount, 3);
    EXPECT_EQ(raise->callUpAskedNum, 5);
    EXPECT_EQ(raise->callUpTroops, 300 + 200 + 100 + 50 + 50);

    struct Row {
        int band, general, country, unit, troops, morale;
    };
    auto homeOf = [&](int b) { return int{game().getBushidanData(b).homeCountry}; };
    // Generals first, then the others, each by band number.
    std::vector<Row> want = {{generals[0], 1, 0, 0, 0, 55}, {generals[1], 1, 0, 0, 0, 66}};
    std::vector<Row> others = {{bands[0], 0, homeOf(bands[0]), 0, 300, 40},
                               {bands[1], 0, homeOf(bands[1]), 0, 200, 50},
                               {bands[2], 0, homeOf(bands[2]), 0, 100, 60},
                               {bands[3], 0, 1, 0, 50, 30},
                               {home, 0, homeOf(home), 0, 360, 45}};
    std::stable_sort(others.begin(), others.end(), [](const Row& a, const Row& b) { return a.band < b.band; });
    want.insert(want.end(), others.begin(), others.end());
    ASSERT_EQ(rows().size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        const OrganizeListData& r = rows()[i];
        EXPECT_EQ(+r.bushidanNo, want[i].band);
        EXPECT_EQ(+r.generalFlag, want[i].general);
        EXPECT_EQ(+r.countryNo, want[i].country);
        EXPECT_EQ(+r.unitNo, want[i].unit);
        EXPECT_EQ(+r.troops, want[i].troops);
        EXPECT_EQ(+r.morale, want[i].morale);
        EXPECT_EQ(+r.grade, +game().getBushidanData(want[i].band).grade);
    }
    EXPECT_EQ(raise->pageNum, 1);

    // A wider window: the panel stays centred, its buttons with it.
    game().clientW = 1024;
    game().sizeChanged = 1;
    at(0, 0);
    game().sizeChanged = 0;
    EXPECT_EQ(raise->organizeX, 112);
    EXPECT_EQ(raise->commanderButton.offsetX, 112);
    EXPECT_EQ(raise->sortButton[0].offsetX, 112 + 308);
    EXPECT_EQ(raise->pageButton[3].offsetY, 128 + 192);
}

TEST_F(Organize, GeneralsInCommandAndTheView)
{
    // General 0 commands this army and leads its unit 2; general 1 leads unit 3.
    CorpsData c = army();
    command(c, generals[0], 77);
    lead(c, 2, generals[0], 33);
    lead(c, 3, generals[1], 44);
    open(c);
    ASSERT_EQ(raise->generalNum, 2);
    EXPECT_EQ(+rows()[0].unitNo, 2);
    EXPECT_EQ(+rows()[0].morale, 77); // the army's morale, also his unit's now
    EXPECT_EQ(+unit(2).unitMorale, 77);
    EXPECT_EQ(+rows()[1].unitNo, 3);
    EXPECT_EQ(+rows()[1].morale, 44);

    // Commanding another army of the player, a landless general is not offered.
    CorpsData other = makeArmy(kPlayer, 1);
    other.commander = generals[1];
    game().addCorps(other);
    raise->initReorganize(1, c);
    EXPECT_EQ(raise->generalNum, 1);
    // A latent band of high goodwill commands too, unless it serves in an army.
    changeBand(bands[1], [&](BushidanData& b) {
        b.supportTouryou = kPlayer;
        b.latent = 1;
        b.goodwill[kPlayer - 1] = 80;
        b.noCommand = 0;
    });
    raise->initReorganize(1, c);
    EXPECT_EQ(raise->generalNum, 2);
    c.unit[4].bandSlot[3].bushidanNo = bands[1];
    game().setCorpsDataByIndex(0, c);
    raise->initReorganize(1, c);
    EXPECT_EQ(raise->generalNum, 1);

    // Viewed from the map: no generals and no bands of the battlefield.
    raise->viewOnly = 1;
    raise->initReorganize(1, c);
    EXPECT_EQ(raise->generalNum, 0);
    EXPECT_EQ(rows().size(), 3u);
}

TEST_F(Organize, TheCommanderInChiefIsChosenAndDropped)
{
    open(army());
    press(raise->commanderButton);
    ASSERT_EQ(raise->organizeMode, GStrategyRaise::kModeCommander);
    raise->workCorps.commanderSlot.bandState = 3; // a battle's leftover

    pickRow(bands[1]);
    EXPECT_EQ(+raise->workCorps.commander, bands[1]);
    const UnitBushidanData& s = raise->workCorps.commanderSlot;
    EXPECT_EQ(+s.bushidanNo, bands[1]);
    EXPECT_EQ(+s.bandState, 0) << "the slot is cleared first";
    EXPECT_EQ(+s.orgTroops, 200);
    EXPECT_EQ(+s.turnTroops, 200);
    EXPECT_EQ(+s.callUpCountry, +game().getBushidanData(bands[1]).homeCountry);
    EXPECT_EQ(+s.turnMorale, 50);
    EXPECT_EQ(std::string(raise->commanderButton.captions[0].text), fieldFullName(game().getBushidanData(bands[1])));
    EXPECT_EQ(raise->finishButton.getState(), BTN_INACTIVE) << "no unit is led yet";

    pickRow(generals[0]);
    EXPECT_EQ(+raise->workCorps.commander, generals[0]);
    EXPECT_EQ(+raise->workCorps.commanderSlot.orgTroops, 0);
    EXPECT_EQ(+raise->workCorps.commanderSlot.morale, 55);
    // Pointed at, the commander's button shows him with the army's morale;
    // while a unit is edited, the army's card (the player's first army).
    const GButton& cb = raise->commanderButton;
    at(cb.baseX + cb.offsetX + 20, cb.baseY + cb.offsetY + 20);
    EXPECT_EQ(raise->hoverBushidanNo, generals[0]);
    EXPECT_EQ(raise->hoverMorale, 55);
    raise->organizeMode = GStrategyRaise::kModeUnit;
    at(cb.baseX + cb.offsetX + 22, cb.baseY + cb.offsetY + 20);
    EXPECT_EQ(raise->hoverBushidanNo, 0);
    EXPECT_EQ(raise->hoverCorpsOrdinal, 1);
    raise->organizeMode = GStrategyRaise::kModeCommander;
    pickRow(generals[0]);
    EXPECT_EQ(+raise->workCorps.commander, 0) << "picked again, he steps down";
    EXPECT_EQ(std::string(raise->commanderButton.captions[0].text), "");

    // A band that is never called up never commands.
    pickRow(home);
    EXPECT_EQ(+raise->workCorps.commander, 0);
}

TEST_F(Organize, ABandGoesIntoAUnitMovesOrLeaves)
{
    CorpsData c = army();
    c.commander = generals[1];
    open(c);
    const int a = bands[0], b = bands[1], g = generals[0];
    struct Case {
        const char* name;
        std::function<void(UnitData*)> before; // units 1..7 at [0..6]
        int edited, band;
        std::function<void(UnitData*)> check;
    };
    const std::vector<Case> cases = {
        {"into an empty unit: it leads it", [](UnitData* u) { u[0].bandSlot[0].bandState = 2; }, 1, a,
         [&](UnitData* u) {
             EXPECT_EQ(+u[0].commander, a);
             EXPECT_EQ(+u[0].bandSlot[0].bushidanNo, a);
             EXPECT_EQ(+u[0].bandSlot[0].orgTroops, 300);
             EXPECT_EQ(+u[0].bandSlot[0].baseMorale, 40);
             EXPECT_EQ(+u[0].bandSlot[0].bandState, 2) << "only the eight fields are set";
             EXPECT_EQ(+u[0].unitMorale, 0);
         }},
        {"a general leads with his morale", [](UnitData*) {}, 2, g,
         [&](UnitData* u) {
             EXPECT_EQ(+u[1].commander, g);
             EXPECT_EQ(+u[1].unitMorale, 55);
         }},
        {"a general only leads", [&](UnitData* u) { u[0].commander = u[0].bandSlot[0].bushidanNo = a; }, 1, g,
         [&](UnitData* u) {
             EXPECT_EQ(+u[0].commander, a);
             for (const UnitBushidanData& s : u[0].bandSlot) EXPECT_NE(+s.bushidanNo, g);
         }},
        {"a band never called up never leads", [](UnitData*) {}, 1, home,
         [&](UnitData* u) {
             EXPECT_EQ(+u[0].commander, 0);
             EXPECT_EQ(+u[0].bandSlot[0].bushidanNo, 0);
             EXPECT_EQ(+u[0].bandSlot[1].bushidanNo, home);
             EXPECT_EQ(+u[0].bandSlot[1].orgTroops, 360);
         }},
        {"its own leader leaves the unit leaderless",
         [&](UnitData* u) {
             u[0].commander = u[0].bandSlot[0].bushidanNo = a;
             u[0].bandSlot[1].bushidanNo = b;
         },
         1, a,
         [&](UnitData* u) {
             EXPECT_EQ(+u[0].commander, 0);
             EXPECT_EQ(+u[0].bandSlot[0].bushidanNo, 0);
             EXPECT_EQ(+u[0].bandSlot[1].bushidanNo, b);
         }},
        {"from another unit with its whole slot",
         [&](UnitData* u) {
             u[2].commander = u[2].bandSlot[0].bushidanNo = a;
             u[2].bandSlot[0].effTroops = 123;
             u[1].commander = u[1].bandSlot[0].bushidanNo = b;
         },
         2, a,
         [&](UnitData* u) {
             EXPECT_EQ(+u[1].bandSlot[1].bushidanNo, a);
             EXPECT_EQ(+u[1].bandSlot[1].effTroops, 123);
             EXPECT_EQ(+u[1].commander, b);
             EXPECT_EQ(+u[2].bandSlot[0].bushidanNo, 0);
             EXPECT_EQ(+u[2].commander, 0);
         }},
        {"not into a full unit",
         [&](UnitData* u) {
             for (UnitBushidanData& s : u[1].bandSlot) s.bushidanNo = b;
             u[2].bandSlot[4].bushidanNo = a;
         },
         2, a, [&](UnitData* u) { EXPECT_EQ(+u[2].bandSlot[4].bushidanNo, a); }},
        {"a general takes his unit's morale along",
         [&](UnitData* u) {
             u[3].commander = u[3].bandSlot[0].bushidanNo = g;
             u[3].unitMorale = 61;
         },
         5, g,
         [&](UnitData* u) {
             EXPECT_EQ(+u[4].commander, g);
             EXPECT_EQ(+u[4].unitMorale, 61);
             EXPECT_EQ(+u[3].commander, 0);
             EXPECT_EQ(+u[3].unitMorale, 0);
         }},
        {"a general is only taken from a unit whose leader stands",
         [&](UnitData* u) {
             u[3].commander = u[3].bandSlot[0].bushidanNo = g;
             u[4].commander = u[4].bandSlot[0].bushidanNo = a;
         },
         5, g,
         [&](UnitData* u) {
             EXPECT_EQ(+u[4].commander, a);
             EXPECT_EQ(+u[3].commander, 0);
             EXPECT_EQ(+u[3].bandSlot[0].bushidanNo, 0);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (UnitData& u : raise->workCorps.unit) u = UnitData{};
        k.before(raise->workCorps.unit);
        chooseUnit(k.edited);
        ASSERT_EQ(raise->selectedUnit, k.edited);
        ASSERT_EQ(raise->organizeMode, GStrategyRaise::kModeUnit);
        pickRow(k.band);
        k.check(raise->workCorps.unit);
    }

    // The captions and the rows follow the units.
    for (UnitData& u : raise->workCorps.unit) u = UnitData{};
    chooseUnit(3);
    pickRow(a);
    pickRow(b);
    EXPECT_EQ(std::string(raise->unitButton[2].captions[0].text), fieldFullName(game().getBushidanData(a)));
    EXPECT_EQ(std::string(raise->unitButton[2].captions[1].text), "武士団数 2"_sj);
    EXPECT_EQ(std::string(raise->unitButton[2].captions[2].text), "兵数 500"_sj);
    EXPECT_EQ(+rows()[rowOf(a)].unitNo, 3);
    EXPECT_EQ(+rows()[rowOf(g)].unitNo, 0);
    // A member pointed at in the unit's panel: his card with his morale there;
    // the unit's button, its card.
    unit(3).bandSlot[1].morale = 17;
    at(raise->memberX + 60, raise->memberY + 28 + 16 + 8);
    EXPECT_EQ(raise->hoverBushidanNo, b);
    EXPECT_EQ(raise->hoverMorale, 17);
    const GButton& ub = raise->unitButton[2];
    at(ub.baseX + ub.offsetX + 30, ub.baseY + ub.offsetY + 30);
    EXPECT_EQ(raise->hoverUnit, 3);
}

TEST_F(Organize, TheFinishNeedsAnArmyThatCanFight)
{
    CorpsData c = army();
    c.commander = generals[1];
    open(c);
    EXPECT_EQ(raise->finishButton.getState(), BTN_INACTIVE);
    chooseUnit(1);
    pickRow(generals[0]);
    EXPECT_FALSE(raise->chkOrganize()) << "a unit of a general alone has no troops";
    EXPECT_EQ(raise->finishButton.getState(), BTN_INACTIVE);
    pickRow(bands[2]);
    EXPECT_TRUE(raise->chkOrganize());
    EXPECT_EQ(raise->finishButton.getState(), BTN_NORMAL);
    chooseUnit(2);
    pickRow(home); // a unit led by nobody counts for nothing
    EXPECT_TRUE(raise->chkOrganize());
    raise->workCorps.commander = 0;
    EXPECT_FALSE(raise->chkOrganize());
    raise->workCorps.commander = generals[1];

    // Enter asks; while the question is open nothing else is done.
    key(true, false);
    ASSERT_EQ(raise->finishAsked, 1);
    press(raise->commanderButton);
    EXPECT_EQ(raise->organizeMode, GStrategyRaise::kModeUnit);
    // No: back to the screen, nothing stored.
    key(false, true);
    EXPECT_EQ(raise->finishAsked, 0);
    EXPECT_EQ(+game().getCorpsDataByIndex(0).unit[0].commander, 0);

    // Yes: the army as arranged, its call-up entries from the rows.
    gameState.actionDone = 0;
    key(true, false);
    key(true, false);
    EXPECT_EQ(raise->raiseState, GStrategyRaise::kDone);
    EXPECT_EQ(gameState.menuMode, 0);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(gameState.actionDone, 0) << "an arrangement spends no action";
    const CorpsData stored = game().getCorpsDataByIndex(0);
    EXPECT_EQ(+stored.unit[0].commander, generals[0]);
    EXPECT_EQ(+stored.unit[0].bandSlot[1].bushidanNo, bands[2]);
    EXPECT_EQ(+stored.callUp[2].unitNo, 1);
    EXPECT_EQ(+stored.callUp[2].troops, 100);
    EXPECT_EQ(+stored.callUp[2].goodwill, 60);
    EXPECT_EQ(+stored.callUp[0].unitNo, 0);
    EXPECT_EQ(+stored.unit[1].bandSlot[1].bushidanNo, home);
}

TEST_F(Organize, ANewArmyOnlyTakesItsCommanderAndSpendsTheAction)
{
    // The raise's table of answers, and the army it has just added.
    for (int i = 0; i < 3; ++i)
        gameState.callUpTable[i] = {static_cast<std::int16_t>(bands[i]), 0, static_cast<std::int16_t>(100 + i), 1, 50};
    CorpsData c = makeArmy(kPlayer, field, {bands[0]});
    game().addCorps(c);
    gameState.actionDone = 0;
    raise->organizeMode = GStrategyRaise::kModeNone;
    raise->viewOnly = 0;
    raise->raiseState = GStrategyRaise::kOrganize;
    raise->initOrganize(1);
    const CorpsData table = game().getCorpsDataByIndex(0);
    EXPECT_EQ(+table.unit[0].commander, 0);
    EXPECT_EQ(+table.callUp[2].bushidanNo, bands[2]);
    EXPECT_EQ(+table.callUp[2].troops, 102);
    EXPECT_EQ(raise->reorganize, 0);
    EXPECT_EQ(rows().size(), 5u);
    for (const GButton& b : raise->unitButton) EXPECT_EQ(b.state, BTN_INACTIVE);

    chooseUnit(1);
    EXPECT_EQ(raise->organizeMode, GStrategyRaise::kModeNone);
    press(raise->commanderButton);
    pickRow(bands[1]);
    EXPECT_EQ(raise->finishButton.getState(), BTN_NORMAL) << "a commander is all a new army needs";
    key(true, false);
    key(true, false);
    EXPECT_EQ(raise->raiseState, GStrategyRaise::kDone);
    EXPECT_EQ(gameState.actionDone, 1);
    EXPECT_EQ(+game().getCorpsDataByIndex(0).organised, 1);
    EXPECT_EQ(+game().getCorpsDataByIndex(0).commander, bands[1]);
}

TEST_F(Organize, SortKeysWithTies)
{
    open(army());
    // band, general, unit, troops, morale; 格 武威 統率 機略 all 1 but the morale's ties.
    struct R {
        int band, general, unit, troops, morale;
    };
    const std::vector<R> given = {
        {bands[2], 0, 2, 100, 50},  {generals[1], 1, 0, 0, 50}, {bands[1], 0, 1, 100, 70},
        {generals[0], 1, 2, 0, 30}, {bands[0], 0, 0, 300, 50},
    };
    changeBand(bands[0], [](BushidanData& b) { b.supportTouryou = 3; });
    changeBand(bands[1], [](BushidanData& b) { b.supportTouryou = 0; });
    changeBand(bands[2], [](BushidanData& b) { b.supportTouryou = 3; });
    auto fill = [&] {
        rows().clear();
        for (const R& r : given) {
            OrganizeListData o{};
            o.bushidanNo = r.band;
            o.generalFlag = static_cast<std::uint8_t>(r.general);
            o.unitNo = r.unit;
            o.troops = r.troops;
            o.morale = r.morale;
            rows().push_back(o);
        }
    };
    // Positions in `given` of the rows in their sorted order.
    struct Case {
        int key;
        std::vector<int> order;
    };
    std::vector<int> generalsFirst = {1, 3, 4, 2, 0};
    // Generals first, then by band number within each kind.
    std::sort(generalsFirst.begin(), generalsFirst.begin() + 2,
              [&](int x, int y) { return given[x].band < given[y].band; });
    std::sort(generalsFirst.begin() + 2, generalsFirst.end(),
              [&](int x, int y) { return given[x].band < given[y].band; });
    const Case cases[] = {
        {-1, generalsFirst},
        {0, {1, 4, 2, 3, 0}}, // unit, ascending; the exchanges put the tied unit-2 rows in reverse
        {1, {2, 1, 3, 0, 4}}, // supported house: bands 3, 0, 3, generals the player's 2
        {2, {2, 1, 0, 4, 3}}, // morale, descending
        {3, {4, 2, 0, 3, 1}}, // troops: generals last
        {4, {0, 1, 2, 3, 4}}, // all equal: nothing moves
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        fill();
        raise->sortOrganizeList(k.key);
        std::vector<int> want;
        for (int i : k.order) want.push_back(given[i].band);
        EXPECT_EQ(bandOrder(), want);
    }

    // A sort button lights its key; the same button again does nothing.
    press(raise->commanderButton);
    press(raise->sortButton[3]);
    EXPECT_EQ(raise->sortKey, 3);
    EXPECT_EQ(raise->sortButton[3].getState(), BTN_HIGHLIGHT);
    press(raise->sortButton[2]);
    EXPECT_EQ(raise->sortKey, 2);
    EXPECT_EQ(raise->sortButton[3].getState(), BTN_NORMAL);
    EXPECT_EQ(raise->sortButton[2].getState(), BTN_HIGHLIGHT);
}

TEST_F(Organize, TwentyThreeRowsMakeThreePagesThatWrap)
{
    CorpsData c = army();
    for (int i = 3; i < 20; ++i) c.callUp[i] = c.callUp[i % 3];
    open(c);
    ASSERT_EQ(rows().size(), 23u);
    EXPECT_EQ(raise->pageNum, 3);
    press(raise->commanderButton);
    for (const GButton& b : raise->pageButton) EXPECT_EQ(b.state, BTN_NORMAL);
    struct Step {
        int button; // 0 previous, 1 next, 2 first, 3 last, 4 wheel up, 5 wheel down
        int page;
    };
    const Step steps[] = {{0, 2}, {1, 0}, {1, 1}, {3, 2}, {1, 0}, {2, 0}, {4, 2}, {5, 0}, {5, 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        if (s.button < 4) {
            press(raise->pageButton[s.button]);
        } else {
            GSceneBase::mouseX = raise->listX + 100;
            GSceneBase::mouseY = raise->listY + 60;
            GSceneBase::wheelUp = s.button == 4;
            GSceneBase::wheelDown = s.button == 5;
            raise->calcOrganize(false);
            GSceneBase::wheelUp = GSceneBase::wheelDown = 0;
        }
        EXPECT_EQ(raise->pageNo, s.page);
        EXPECT_EQ(raise->pageTop, s.page * 10);
    }
    // The last page's fourth row is past the end: nothing is hovered there.
    raise->pageNo = 2;
    raise->pageTop = 20;
    at(raise->listX + 120, raise->listY + 28 + 16 * 3 + 8);
    EXPECT_EQ(raise->hoverBushidanNo, 0);
    at(raise->listX + 120, raise->listY + 28 + 16 * 2 + 8);
    EXPECT_EQ(raise->hoverBushidanNo, +rows()[22].bushidanNo);
}

TEST_F(Organize, AViewedArmyWithoutRowsAndItsEscape)
{
    CorpsData c = makeArmy(kPlayer, field);
    c.commander = bands[0];
    c.organised = 0;
    open(c, true);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(raise->pageNum, 0);
    for (const GButton& b : raise->unitButton) EXPECT_NE(b.state, BTN_INACTIVE) << "a viewed army's units open";
    // The wheel and the page buttons have no page to turn to.
    for (int wheel = 0; wheel < 2; ++wheel) {
        GSceneBase::mouseX = raise->listX + 100;
        GSceneBase::mouseY = raise->listY + 60;
        GSceneBase::wheelUp = wheel == 0;
        GSceneBase::wheelDown = wheel == 1;
        raise->calcOrganize(false);
        EXPECT_EQ(raise->pageNo, 0);
        EXPECT_EQ(raise->pageTop, 0);
    }
    GSceneBase::wheelUp = GSceneBase::wheelDown = 0;
    press(raise->pageButton[0]);
    EXPECT_EQ(raise->pageTop, 0);
    h->frames(); // drawn with the list empty

    // Nothing the screen does reaches the army table; Esc closes it.
    raise->workCorps.commander = 0;
    raise->workCorps.unit[0].commander = 5;
    key(true, false);
    EXPECT_EQ(raise->finishAsked, 0);
    key(false, true);
    EXPECT_EQ(raise->raiseState, GStrategyRaise::kDone);
    EXPECT_EQ(gameState.menuMode, 0);
    EXPECT_EQ(+game().getCorpsDataByIndex(0).commander, bands[0]);
    EXPECT_EQ(+game().getCorpsDataByIndex(0).unit[0].commander, 0);
    EXPECT_EQ(+game().getCorpsDataByIndex(0).organised, 0);
}

// A unit's members on the arrangement screen, at the smallest client size and a larger one.
class OrganizeScreen : public Organize {
protected:
    void shot(const std::string& size)
    {
        CorpsData c = army();
        command(c, generals[1], 66);
        lead(c, 1, generals[0], 55);
        for (int i = 0; i < 3; ++i) {
            UnitBushidanData& s = c.unit[0].bandSlot[i + 1];
            s.bushidanNo = bands[i];
            s.orgTroops = s.troops = 300 - 100 * i;
            s.callUpCountry = c.callUp[i].countryNo;
            s.morale = 40 + 10 * i;
        }
        open(c);
        gameState.phaseNo = 2;
        GSceneBase::unitCardAnimCount = GSceneBase::bandCardAnimCount = 0;
        const GButton& b = raise->unitButton[0];
        h->click(b.baseX + b.offsetX + 96, b.baseY + b.offsetY + 32);
        ASSERT_EQ(raise->organizeMode, GStrategyRaise::kModeUnit);
        // The pointer rests where it points at nothing: no card covers the screen.
        h->mouse(raise->organizeX + 700, raise->organizeY + 170);
        h->frames(2);
        ASSERT_EQ(raise->hoverUnit, 0);
        testenv::expectGoldenScreen(KADREL_TEST_DATA, "organize_unit_" + size, game().graphics->backBuffer());
    }
};

TEST_F(OrganizeScreen, AUnitsMembers800x528) { shot("800x528"); }

class LargeOrganizeScreen : public OrganizeScreen {
protected:
    LargeOrganizeScreen()
    {
        clientW = 1024;
        clientH = 768;
    }
};

TEST_F(LargeOrganizeScreen, AUnitsMembers1024x768) { shot("1024x768"); }

} // namespace
