// The band list's rows, fills, pages, sorting and one frame of input, on a
// root holding small tables of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/AccessorFixture.h"
#include "strategy/GBushidanList.h"

namespace {

using Rows = std::vector<BushidanListData>;

// Reduces rows to their band numbers so that an order can be compared as a plain list. int{}
// copies the number out first, because push_back takes a reference and the row's fields are
// byte-packed.
std::vector<int> numbers(const Rows& rows)
{
    std::vector<int> out;
    for (const BushidanListData& r : rows) out.push_back(int{r.bushidanNo});
    return out;
}

// Fields not named here stay zero. That includes inCorps, even when troops are given, so these
// rows suit the sorts but do not describe a serving band.
BushidanListData row(int no, int support, int troops, int morale = 0, bool landless = false)
{
    BushidanListData r{};
    r.bushidanNo = no;
    r.supportTouryou = support;
    r.troops = troops;
    r.morale = morale;
    r.landless = landless ? 1 : 0;
    return r;
}

// An army of `owner` whose call-up table holds `callUp` and whose unit
// `unit` holds `slotBand` in its slot `slot` with troops and morale.
CorpsData army(int owner, std::vector<int> callUp, int unit = -1, int slot = 0, int slotBand = 0, int troops = 0,
               int morale = 0)
{
    auto c = zeroRecord<CorpsData>();
    c.ownerTouryou = owner;
    // callUp is a fixed table inside the record and its size is not checked here, so callers must
    // pass no more numbers than it holds.
    for (std::size_t i = 0; i < callUp.size(); ++i) c.callUp[i].bushidanNo = static_cast<std::int16_t>(callUp[i]);
    // With the default unit of -1 the unit slots stay empty. The slot's band is independent of the
    // call-up table, which lets a case call up one band and place another.
    if (unit >= 0) {
        UnitBushidanData& s = c.unit[unit].bandSlot[slot];
        s.bushidanNo = slotBand;
        s.troops = troops;
        s.morale = morale;
    }
    return c;
}

class BushidanListTest : public RootWorld {
protected:
    // The list and the input are static, so they carry over from test to test and are reset here.
    // The pointer starts at -1, off the list's buttons and rows.
    BushidanListTest()
    {
        GBushidanList::rows.clear();
        GBushidanList::page = GBushidanList::pageNum = 1;
        GSceneBase::mouseX = GSceneBase::mouseY = -1;
        GSceneBase::mouseMove = 0;
        GSceneBase::keyEsc = GSceneBase::wheelUp = GSceneBase::wheelDown = 0;
    }
    // Puts the input back to zero, since Esc or a wheel turn left set would act in the next test
    // that runs a frame.
    ~BushidanListTest() override
    {
        GSceneBase::mouseX = GSceneBase::mouseY = 0;
        GSceneBase::keyEsc = GSceneBase::wheelUp = GSceneBase::wheelDown = 0;
    }
    // n active bands supporting house head 1, numbered from 1.
    void supporters(int n)
    {
        std::vector<BushidanData> list;
        // The last argument is not 0, so none of these bands is landless and a fill keeps them in
        // number order.
        for (int i = 1; i <= n; ++i) list.push_back(band(i, "武", "士", 1, 1));
        setBands(list);
    }
    // One frame with the pointer at (x, y), moved there this frame.
    bool frameAt(int x, int y, bool click)
    {
        GSceneBase::mouseX = x;
        GSceneBase::mouseY = y;
        GSceneBase::mouseMove = 1;
        return GBushidanList::calc(click);
    }
    // The centre of a button laid out at the list origin.
    static void centre(const GButton& b, int& x, int& y)
    {
        x = b.baseX + b.offsetX + b.layout->w / 2;
        y = b.baseY + b.offsetY + b.layout->h / 2;
    }
    // Takes the position from the button's own layout, so the tests do not depend on where a
    // button is placed.
    bool clickButton(const GButton& b)
    {
        int x, y;
        centre(b, x, y);
        return frameAt(x, y, true);
    }
    // Opens the list for house head 1 in the order the code needs: buttons, rows, page, then
    // button states. setPageButtons comes last because it reads both the page and the page count
    // that the fill has set.
    void open(int bands, int page = 1)
    {
        supporters(bands);
        GBushidanList::initButtons(GBushidanList::kKindTouryou, nullptr);
        GBushidanList::setTouryouList(1);
        GBushidanList::page = page;
        GBushidanList::setPageButtons();
    }
};

// Checks which bands a fill takes and in what order. Only status 1 counts, so bands 7 and 8 drop
// out, while a latent band stays in.
TEST_F(BushidanListTest, FillsTakeActiveBandsLandlessFirst)
{
    auto latent = band(6, "潜", "伏", 1, 2);
    latent.latent = 1;
    auto offStage = band(7, "未", "登", 1, 2);
    offStage.status = 0;
    auto gone = band(8, "没", "落", 1, 2);
    gone.status = 2;
    setBands({band(1, "甲", "一", 1, 2), band(2, "乙", "二", 2, 2), band(3, "丙", "三", 1, 0), latent, offStage, gone,
              band(4, "丁", "四", 0, 2), band(5, "戊", "五", 1, 0)});
    auto c = country(2, "甲斐");
    // Slot order differs from table order; slot 4 names a band without a record.
    const int slots[] = {5, 0, 4, 2, 99, 1, 6, 7, 8, 3};
    for (int i = 0; i < 10; ++i) c.bushidanSlot[i].bushidanNo = static_cast<std::int16_t>(slots[i]);
    setCountries({country(1, "山城"), c});

    struct Case {
        const char* name;
        bool byCountry;
        int number;
        std::vector<int> expected;
    };
    // For house head 1 the table gives 1, 3, 6, 5. Landless 3 and 5 go first, then 1 and 6.
    const Case cases[] = {
        {"province, slot order", true, 2, {5, 3, 4, 2, 1, 6}},
        {"house head 1, table order", false, 1, {3, 5, 1, 6}},
        {"house head 2", false, 2, {2}},
        {"neutral bands are no house head's", false, 0, {}},
        {"province without bands", true, 1, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.byCountry)
            GBushidanList::setCountryList(k.number);
        else
            GBushidanList::setTouryouList(k.number);
        EXPECT_EQ(numbers(GBushidanList::rows), k.expected);
    }
}

TEST_F(BushidanListTest, AFillBelowOneEmptiesTheListAndKeepsThePages)
{
    supporters(3);
    setCountries({country(1, "山城")});
    struct Case {
        const char* name;
        bool byCountry;
        int number;
    };
    const Case cases[] = {{"province 0", true, 0},
                          {"province -3", true, -3},
                          {"a province without record", true, 40},
                          {"house head 0", false, 0},
                          {"house head -1", false, -1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case starts from a filled list, so the empty result must come from the fill under
        // test and not from the case before.
        GBushidanList::setTouryouList(1);
        ASSERT_EQ(GBushidanList::rows.size(), 3u);
        // Three rows make a single page, so 3 of 4 are values no fill here would produce. Finding
        // them again shows that the refused fill left both alone.
        GBushidanList::page = 3;
        GBushidanList::pageNum = 4;
        if (k.byCountry)
            GBushidanList::setCountryList(k.number);
        else
            GBushidanList::setTouryouList(k.number);
        EXPECT_TRUE(GBushidanList::rows.empty());
        EXPECT_EQ(GBushidanList::page, 3);
        EXPECT_EQ(GBushidanList::pageNum, 4);
    }
}

// Checks that a row copies the band's own fields and looks its army up in two steps: the call-up
// table decides which army it serves, then that army's unit slots give troops and morale.
TEST_F(BushidanListTest, MakeRowFindsTheBandsArmy)
{
    auto b = band(5, "源", "太", 3, 0);
    // The four abilities differ from one another, so two fields swapped in the copy would show.
    b.grade = 2;
    b.martialPrestige = 4;
    b.leadership = 1;
    b.strategy = 5;
    b.latent = 1;
    struct Case {
        const char* name;
        std::vector<CorpsData> armies;
        int inCorps, troops, morale;
    };
    // The last army with an owner that calls the band up wins, so 120 and 40 replace 300 and 70.
    // Troops and morale are read from that army alone: a band placed only in another army's slot
    // counts as serving with 0 and 0.
    const Case cases[] = {
        {"in no army", {army(1, {9}, 0, 0, 9, 100, 50)}, 0, 0, 0},
        {"in a unit slot", {army(1, {4, 5}, 2, 3, 5, 300, 70)}, 1, 300, 70},
        {"the last army that calls it up",
         {army(1, {5}, 0, 0, 5, 300, 70), army(2, {5}, 1, 0, 5, 120, 40)},
         1,
         120,
         40},
        {"an army without owner does not count",
         {army(1, {5}, 0, 0, 5, 300, 70), army(0, {5}, 0, 0, 5, 10, 10)},
         1,
         300,
         70},
        {"called up but in no unit slot", {army(1, {5}, 0, 0, 9, 300, 70)}, 1, 0, 0},
        {"in a slot of an army that does not call it up",
         {army(1, {5}, 0, 0, 9, 300, 70), army(2, {8}, 0, 0, 5, 120, 40)},
         1,
         0,
         0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Replaces the whole army list, so armies of an earlier case cannot be found. makeRow gets
        // only the band and searches this list itself.
        game->setCorpsList(k.armies);
        const BushidanListData r = GBushidanList::makeRow(b);
        EXPECT_EQ(int{r.bushidanNo}, 5);
        EXPECT_EQ(int{r.supportTouryou}, 3);
        EXPECT_EQ(int{r.latent}, 1);
        EXPECT_EQ(int{r.landless}, 1);
        EXPECT_EQ(int{r.grade}, 2);
        EXPECT_EQ(int{r.martialPrestige}, 4);
        EXPECT_EQ(int{r.leadership}, 1);
        EXPECT_EQ(int{r.strategy}, 5);
        EXPECT_EQ(int{r.inCorps}, k.inCorps);
        EXPECT_EQ(int{r.troops}, k.troops);
        EXPECT_EQ(int{r.morale}, k.morale);
    }
}

TEST_F(BushidanListTest, PageCountsAndPageButtonStates)
{
    constexpr int N = BTN_NORMAL, I = BTN_INACTIVE;
    struct Case {
        int bands, page, pageNum;
        int prev, next, first, last;
    };
    // A page holds ten rows: 10 bands make one page, 11 make two, 21 make three, and an empty list
    // still has one. Previous and next stay active at both ends because paging wraps; first and
    // last go inactive on their own page.
    const Case cases[] = {
        {0, 1, 1, I, I, I, I},  {1, 1, 1, I, I, I, I},  {10, 1, 1, I, I, I, I}, {11, 1, 2, N, N, I, N},
        {11, 2, 2, N, N, N, I}, {21, 1, 3, N, N, I, N}, {21, 2, 3, N, N, N, N}, {21, 3, 3, N, N, N, I},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("bands " + std::to_string(k.bands) + ", page " + std::to_string(k.page));
        open(k.bands, k.page);
        EXPECT_EQ(GBushidanList::pageNum, k.pageNum);
        EXPECT_EQ(GBushidanList::prevButton.state, k.prev);
        EXPECT_EQ(GBushidanList::nextButton.state, k.next);
        EXPECT_EQ(GBushidanList::firstButton.state, k.first);
        EXPECT_EQ(GBushidanList::lastButton.state, k.last);
    }
    // Leaving page 1 wakes the first-page button; a button in another state keeps it.
    open(21);
    // Moves the page by hand to show what setPageButtons changes: it turns an inactive button back
    // to normal but does not overwrite a hover with normal, so the button under the pointer keeps
    // its look.
    GBushidanList::nextButton.state = BTN_HOVER;
    GBushidanList::page = 2;
    GBushidanList::setPageButtons();
    EXPECT_EQ(GBushidanList::firstButton.state, BTN_NORMAL);
    EXPECT_EQ(GBushidanList::nextButton.state, BTN_HOVER);
}

TEST_F(BushidanListTest, PagesWrapByButtonAndWheel)
{
    enum Input { Prev, Next, First, Last, WheelUp, WheelDown, WheelOutside };
    struct Case {
        const char* name;
        int bands, page;
        Input input;
        int expected;
    };
    // 21 bands give pages of 10, 10 and 1, so page 3 is the last.
    const Case cases[] = {
        {"previous on page 1 goes to the last", 21, 1, Prev, 3},
        {"previous", 21, 3, Prev, 2},
        {"next on the last goes to page 1", 21, 3, Next, 1},
        {"next", 21, 1, Next, 2},
        {"first", 21, 3, First, 1},
        {"last", 21, 1, Last, 3},
        {"wheel up on page 1 goes to the last", 21, 1, WheelUp, 3},
        {"wheel down on the last goes to page 1", 21, 3, WheelDown, 1},
        {"wheel down", 11, 1, WheelDown, 2},
        {"wheel outside the rows turns nothing", 21, 2, WheelOutside, 2},
        {"one page: the buttons are inactive", 5, 1, Next, 1},
        {"one page: the wheel stays on it", 5, 1, WheelDown, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        open(k.bands, k.page);
        // This point lies inside the rows, which span 8 to 455 across and 28 to 187 down from the
        // list's corner.
        const int x = GBushidanList::listX + 100, y = GBushidanList::listY + 100;
        switch (k.input) {
        case Prev:
            clickButton(GBushidanList::prevButton);
            break;
        case Next:
            clickButton(GBushidanList::nextButton);
            break;
        case First:
            clickButton(GBushidanList::firstButton);
            break;
        case Last:
            clickButton(GBushidanList::lastButton);
            break;
        case WheelUp:
        case WheelDown:
        case WheelOutside:
            (k.input == WheelUp ? GSceneBase::wheelUp : GSceneBase::wheelDown) = 1;
            // Taking 100 off x puts the pointer on the list's left edge, 8 pixels short of the
            // rows. The wheel is still turned down, so page 3 would mean the position was ignored.
            frameAt(k.input == WheelOutside ? x - 100 : x, y, false);
            // The wheel flags are static and would turn a page again in the next case.
            GSceneBase::wheelUp = GSceneBase::wheelDown = 0;
            break;
        }
        EXPECT_EQ(GBushidanList::page, k.expected);
        // The first- and last-page buttons follow the page.
        EXPECT_EQ(GBushidanList::firstButton.state == BTN_INACTIVE, GBushidanList::pageNum == 1 || k.expected == 1);
        EXPECT_EQ(GBushidanList::lastButton.state == BTN_INACTIVE,
                  GBushidanList::pageNum == 1 || k.expected == GBushidanList::pageNum);
    }
}

// Pins the exact order for equal keys, which a stable sort would change: the troops case would
// then end 3, 4, 1, 2.
TEST_F(BushidanListTest, SortRowsIsTheExchangeSort)
{
    const BushidanListData A = row(1, 2, 0), B = row(2, 1, 0), C = row(3, 2, 5), D = row(4, 0, 3);
    struct Case {
        const char* name;
        Rows list;
        int column;
        std::vector<int> expected;
    };
    // The troops result follows from comparing each place with the later ones, from the end back.
    // D displaces A, then C displaces D, giving C, B, D, A. In the second place D displaces B,
    // giving C, D, B, A, which is 3, 4, 2, 1.
    const Case cases[] = {
        {"troops, larger first; the ties are not kept in order", {A, B, C, D}, 3, {3, 4, 2, 1}},
        {"house head, smaller first; the ties change places", {A, B, C, D}, 1, {4, 2, 3, 1}},
        {"column 0 leaves the order", {A, B, C, D}, 0, {1, 2, 3, 4}},
        {"column 8 leaves the order", {A, B, C, D}, 8, {1, 2, 3, 4}},
        {"equal keys are never exchanged", {A, B}, 3, {1, 2}},
        {"one row", {C}, 3, {3}},
        {"no rows", {}, 3, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(numbers(GBushidanList::sortRows(k.list, k.column)), k.expected);
    }
    // Each of the other columns sorts by its own field, larger first.
    for (int column = 2; column <= 7; ++column) {
        SCOPED_TRACE("column " + std::to_string(column));
        Rows list;
        // The rows go in with rising values and the other sort keys at zero. A column reading the
        // wrong field would see ties, exchange nothing and return 1, 2, 3.
        for (int v = 1; v <= 3; ++v) {
            BushidanListData r = row(v, 0, 0);
            // The row is byte-packed: its fields are set, never pointed at.
            switch (column) {
            case 2:
                r.morale = v;
                break;
            case 3:
                r.troops = v;
                break;
            case 4:
                r.grade = v;
                break;
            case 5:
                r.martialPrestige = v;
                break;
            case 6:
                r.leadership = v;
                break;
            // Only column 7 gets here, as the loop ends there.
            default:
                r.strategy = v;
            }
            list.push_back(r);
        }
        EXPECT_EQ(numbers(GBushidanList::sortRows(list, column)), (std::vector<int>{3, 2, 1}));
    }
    // The landless rows go first, each part in its order.
    EXPECT_EQ(numbers(GBushidanList::sortMarkedFirst(
                  {row(1, 0, 0), row(2, 0, 0, 0, true), row(3, 0, 0), row(4, 0, 0, 0, true)})),
              (std::vector<int>{2, 4, 1, 3}));
}

TEST_F(BushidanListTest, HeadersSortAndLight)
{
    auto b1 = band(1, "甲", "一", 1, 1), b2 = band(2, "乙", "二", 1, 1), b3 = band(3, "丙", "三", 1, 1);
    // The values 2, 5 and 3 make the sorted order 2, 3, 1, which differs from both the table order
    // and its reverse.
    b1.martialPrestige = 2;
    b2.martialPrestige = 5;
    b3.martialPrestige = 3;
    setBands({b1, b2, b3});
    GBushidanList::initButtons(GBushidanList::kKindTouryou, nullptr);
    GBushidanList::setTouryouList(1);
    GBushidanList::setPageButtons();

    // Header 0 lights without sorting.
    clickButton(GBushidanList::headerButton[0]);
    EXPECT_EQ(numbers(GBushidanList::rows), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(GBushidanList::headerButton[0].state, BTN_HIGHLIGHT);

    // 武威 sorts, lights itself and puts the others back to normal.
    clickButton(GBushidanList::headerButton[5]);
    EXPECT_EQ(numbers(GBushidanList::rows), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(GBushidanList::page, 1);
    // Header 0 was lit by the click before, so this also shows that lighting one header puts out
    // the last.
    for (int i = 0; i < GBushidanList::kHeaderNum; ++i)
        EXPECT_EQ(GBushidanList::headerButton[i].state, i == 5 ? BTN_HIGHLIGHT : BTN_NORMAL) << "header " << i;
}

TEST_F(BushidanListTest, CloseHoverAndTheNextOpening)
{
    // Page 2 of 21 bands is a full page, so each of its ten lines has a row under it.
    open(21, 2);
    const int x = GBushidanList::listX + 100, top = GBushidanList::listY + 28;

    // The row under the pointer, also past the rows of a short page.
    struct Case {
        // The expected row counts from 1 within the page, not through the whole list; 0 means
        // none.
        int x, y, hovered;
    };
    // The edges are half-open: ten rows of 16 cover top to top + 159, so top + 160 is already
    // outside, as is listX + 456.
    const Case cases[] = {{x, top, 1},
                          {x, top + 15, 1},
                          {x, top + 16, 2},
                          {x, top + 159, 10},
                          {x, top + 160, 0},
                          {x, top - 1, 0},
                          {GBushidanList::listX + 7, top, 0},
                          {GBushidanList::listX + 456, top, 0},
                          {GBushidanList::listX + 455, top, 1}};
    for (const Case& k : cases) {
        EXPECT_FALSE(frameAt(k.x, k.y, false));
        EXPECT_EQ(GBushidanList::hoverRow, k.hovered) << k.x << "," << k.y;
    }
    // The page is set without setPageButtons, so the next button keeps the active state it had on
    // page 2.
    GBushidanList::page = 3; // one row on it
    frameAt(x, top + 16 * 6, false);
    EXPECT_EQ(GBushidanList::hoverRow, 7);

    // Esc closes before anything else of the frame: the click on "next" does nothing.
    GSceneBase::keyEsc = 1;
    EXPECT_TRUE(clickButton(GBushidanList::nextButton));
    GSceneBase::keyEsc = 0;
    // A working click on next would have wrapped from page 3 to page 1. hoverRow also stays at 7
    // though the pointer has moved to the button, so calc returned before updating it.
    EXPECT_EQ(GBushidanList::page, 3);
    EXPECT_EQ(GBushidanList::hoverRow, 7);

    // The close button closes on a click, not on the pointer alone.
    int cx, cy;
    centre(GBushidanList::closeButton, cx, cy);
    EXPECT_FALSE(frameAt(cx, cy, false));
    EXPECT_TRUE(frameAt(cx, cy, true));

    // The next opening starts with no row hovered and the counter cleared.
    GBushidanList::initButtons(GBushidanList::kKindCountry, nullptr);
    EXPECT_EQ(GBushidanList::hoverRow, 0);
    EXPECT_EQ(GBushidanList::frameCount, 0);
}

} // namespace
