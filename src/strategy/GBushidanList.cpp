/*
 * Builds, orders, pages and draws one shared list of bands. An opening runs in a fixed order:
 * initButtons, then setCountryList or setTouryouList, then setPageButtons, since a fill resets the
 * page but leaves the button states alone. After that, calc runs once a frame and changes the
 * page, the row order and the hovered row, and draw reads those same statics. The rows are a
 * snapshot taken at the fill; only the band's name is looked up again while drawing.
 */
#include "strategy/GBushidanList.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "data/BushidanData.h"
#include "data/CorpsData.h"
#include "data/CountryData.h"
#include "data/DataText.h"
#include "gfx/GGraphics.h"
#include "gfx/GSprite.h"
#include "platform/SjLiteral.h"
#include "ui/DrawHelpers.h"
#include "ui/ListColumns.h"
#include "ui/UiContext.h"

namespace {

// Records of the button layout table.
constexpr int kCloseLayout = 81;
constexpr int kHeaderLayout = 82; // 82..89
constexpr int kPrevLayout = 90, kNextLayout = 91, kFirstLayout = 92, kLastLayout = 93;

// The rows area, from the list origin.
constexpr int kRowsLeft = 8, kRowsRight = 456, kRowsTop = 28, kRowsBottom = 188, kRowHeight = 16;

constexpr int kTextSize = 16;
struct Colour {
    int r, g, b;
};
constexpr Colour kCream{250, 240, 220};
constexpr Colour kGrey{115, 115, 115};
constexpr Colour kOrange{242, 101, 34};
constexpr Colour kPlateInk{0, 54, 99};

void drawListText(int x, int y, const std::string& text, Colour c)
{
    if (!text.empty()) drawPanelText(x, y, text.c_str(), kTextSize, c.r, c.g, c.b);
}

// The width in the format is only a minimum, so a larger value is printed in full and pushes past
// its column. The longest 32-bit number takes 11 characters, so the buffer holds it with its
// terminator.
std::string formatNumber(const char* format, int value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

// The key of a sort column, and whether it puts the smaller value first.
std::int32_t sortKey(const BushidanListData& r, int column)
{
    // Column 1 takes the house number straight from the row; the other columns go through the
    // shared list-column lookup.
    return column == 1 ? r.supportTouryou : listColumnValue(r, column);
}

// Pages wrap round: below 1 to the last page, past the last to page 1.
std::int32_t wrapPage(std::int32_t p)
{
    // With pageNum 3, page 0 becomes 3 and page 4 becomes 1. With a single page both directions
    // lead back to page 1.
    if (p < 1) return GBushidanList::pageNum;
    if (p > GBushidanList::pageNum) return 1;
    return p;
}

// The button's calc runs on every call, click or not, so the button sees the pointer each frame;
// only the result depends on the click.
bool clickedOn(GButton& b, bool click)
{
    const bool on = b.calc(GSceneBase::mouseX, GSceneBase::mouseY, GSceneBase::mouseMove != 0, click);
    return on && click;
}

} // namespace

// ---- opening and filling

void GBushidanList::initButtons(int kind, GSprite* picture)
{
    // Only the picture of the given kind is replaced, the other pointer stays as it was. The list
    // never deletes either one, so the owner has to keep it alive while the list is drawn.
    if (kind == kKindCountry)
        mapPlate = picture;
    else if (kind == kKindTouryou)
        touryouPicture = picture;
    // The sheets are taken afresh at every opening: the root's pictures may
    // have been made again since the last list.
    GSprite* dialogSheet = drawHelperPicture("GRP\\DialogWin.kds");
    GSprite* listSheet = drawHelperPicture("GRP\\OrganizedSelectList.kds");
    GSceneBase::setButton(&closeButton, dialogSheet, kCloseLayout, true);
    for (int i = 0; i < kHeaderNum; ++i) GSceneBase::setButton(&headerButton[i], listSheet, kHeaderLayout + i, true);
    GSceneBase::setButton(&prevButton, listSheet, kPrevLayout, true);
    GSceneBase::setButton(&nextButton, listSheet, kNextLayout, true);
    GSceneBase::setButton(&firstButton, listSheet, kFirstLayout, true);
    GSceneBase::setButton(&lastButton, listSheet, kLastLayout, true);
    setLayout();
    frameCount = 0;
    // A row hovered when the last list closed would show its card on the
    // first frame of this one.
    hoverRow = 0;
}

// For a single band: asks for the army list itself. The fills fetch that list once and use the
// other overload for all their rows.
BushidanListData GBushidanList::makeRow(BushidanData band)
{
    const std::vector<CorpsData> corps = pGame ? pGame->getCorpsList() : std::vector<CorpsData>{};
    return makeRow(band, corps);
}

BushidanListData GBushidanList::makeRow(const BushidanData& band, const std::vector<CorpsData>& corps)
{
    // Zeroed first, so a band without an army returns with inCorps, troops and morale all 0.
    BushidanListData row{};
    row.bushidanNo = band.bushidanNo;
    row.supportTouryou = band.supportTouryou;
    row.latent = band.latent;
    row.landless = band.homeCountry == 0 ? 1 : 0;
    row.grade = band.grade;
    row.martialPrestige = band.martialPrestige;
    row.leadership = band.leadership;
    row.strategy = band.strategy;

    // The band's army: the last one whose call-up table holds it.
    const CorpsData* army = nullptr;
    // The break leaves only the call-up loop; the search goes on through the later armies, and
    // that is what makes the last match win.
    for (const CorpsData& c : corps) {
        if (c.ownerTouryou <= 0) continue;
        for (const CallUpData& e : c.callUp)
            if (e.bushidanNo == band.bushidanNo) {
                army = &c;
                break;
            }
    }
    if (!army) return row;
    // Set before the slots are searched: a band that is called up but sits in no unit slot still
    // counts as in an army, with troops and morale 0.
    row.inCorps = 1;
    // Troops and morale of the first unit slot that holds it.
    for (const UnitData& u : army->unit)
        for (const UnitBushidanData& s : u.bandSlot)
            if (s.bushidanNo == band.bushidanNo) {
                row.troops = s.troops;
                row.morale = s.morale;
                return row;
            }
    return row;
}

void GBushidanList::setCountryList(int countryNo)
{
    // Cleared before the checks, so a refused number can't leave the previous list's rows behind.
    rows.clear();
    if (countryNo < 1 || !pGame) return;
    const CountryData country = pGame->getCountryData(countryNo);
    if (country.countryNo < 1) return;
    const std::vector<CorpsData> corps = pGame->getCorpsList();
    std::vector<BushidanListData> list;
    for (const CountryBushidanSlotData& slot : country.bushidanSlot) {
        if (slot.bushidanNo <= 0) continue;
        const BushidanData b = pGame->getBushidanData(slot.bushidanNo);
        if (b.bushidanNo > 0 && b.status == 1) list.push_back(makeRow(b, corps));
    }
    finishFill(std::move(list));
}

void GBushidanList::setTouryouList(int bossNo)
{
    rows.clear();
    if (bossNo < 1 || !pGame) return;
    const std::vector<CorpsData> corps = pGame->getCorpsList();
    std::vector<BushidanListData> list;
    const int n = pGame->getBushidanNum();
    // Starts at 1, so the record at index 0 is never listed.
    for (int i = 1; i < n; ++i) {
        const BushidanData b = pGame->getBushidanDataByIndex(i);
        if (b.bushidanNo > 0 && b.status == 1 && b.supportTouryou == bossNo) list.push_back(makeRow(b, corps));
    }
    finishFill(std::move(list));
}

void GBushidanList::finishFill(std::vector<BushidanListData> list)
{
    rows = sortMarkedFirst(std::move(list));
    page = 1;
    const std::int32_t n = static_cast<std::int32_t>(rows.size());
    // Division truncates toward zero: 0 rows give -1 / 10 + 1 = 1, 10 rows give 9 / 10 + 1 = 1,
    // and 11 rows give 10 / 10 + 1 = 2.
    pageNum = (n - 1) / kRowsPerPage + 1; // no rows: one page
}

// ---- ordering

std::vector<BushidanListData> GBushidanList::sortRows(std::vector<BushidanListData> list, int column)
{
    if (column < 1 || column > 7) return list;
    const std::int32_t n = static_cast<std::int32_t>(list.size());
    // Each pass brings the best remaining row to place i. The sort isn't stable, as a swap can
    // carry a row past its equals: keys 5a, 5b, 9c, larger first, swap 5a with 9c and end as 9c,
    // 5b, 5a. Landless rows get no precedence here, so the first sort by a header mixes them with
    // the rest.
    for (std::int32_t i = 0; i < n - 1; ++i)
        for (std::int32_t j = n - 1; j > i; --j) {
            // Both keys are read again on each step because a swap changes the row at i.
            const std::int32_t a = sortKey(list[i], column), b = sortKey(list[j], column);
            if (column == 1 ? b < a : b > a) std::swap(list[i], list[j]);
        }
    return list;
}

std::vector<BushidanListData> GBushidanList::sortMarkedFirst(std::vector<BushidanListData> list)
{
    std::vector<BushidanListData> out;
    out.reserve(list.size());
    for (const BushidanListData& r : list)
        if (r.landless) out.push_back(r);
    for (const BushidanListData& r : list)
        if (!r.landless) out.push_back(r);
    return out;
}

// ---- layout and pages

void GBushidanList::setLayout()
{
    // Centres the 800-pixel board: a client width of 1024 gives panelX 112 and listX 420.
    panelX = (uiClientW() - 800) / 2;
    panelY = 128;
    listX = panelX + 308;
    listY = panelY + 192;
    closeButton.offsetX = panelX;
    closeButton.offsetY = panelY;
    for (GButton* b :
         {&headerButton[0], &headerButton[1], &headerButton[2], &headerButton[3], &headerButton[4], &headerButton[5],
          &headerButton[6], &headerButton[7], &prevButton, &nextButton, &firstButton, &lastButton}) {
        b->offsetX = listX;
        b->offsetY = listY;
    }
}

void GBushidanList::setPageButtons()
{
    GButton* const all[4] = {&prevButton, &nextButton, &firstButton, &lastButton};
    // With a single page there is nowhere to go, so previous and next are switched off as well.
    if (pageNum == 1) {
        for (GButton* b : all) b->setState(BTN_INACTIVE);
        return;
    }
    for (GButton* b : all) {
        // Previous and next stay usable on the edge pages because paging wraps. Below, only an
        // inactive button is put back to normal; one in another state keeps it.
        const bool off = (b == &firstButton && page == 1) || (b == &lastButton && page == pageNum);
        if (off)
            b->setState(BTN_INACTIVE);
        else if (b->state == BTN_INACTIVE)
            b->setState(BTN_NORMAL);
    }
}

// Meant for steps of one: wrapPage goes to an edge page, not round by the remainder, so page 3 of
// 3 plus 2 would give 1, not 2.
void GBushidanList::turnPage(int delta)
{
    page = wrapPage(page + delta);
    setPageButtons();
}

// ---- one frame

bool GBushidanList::calc(bool click)
{
    ++frameCount;
    // Repeated each frame, before the hit tests, so that the buttons and the rows area follow a
    // change of the client width.
    setLayout();

    // Closing returns at once, so the same click reaches no other button or row.
    if (clickedOn(closeButton, click) || GSceneBase::keyEsc) {
        GSceneBase::playSe02();
        return true;
    }

    // The page buttons, all four in this order.
    if (clickedOn(prevButton, click)) turnPage(-1);
    if (clickedOn(nextButton, click)) turnPage(+1);
    if (clickedOn(firstButton, click)) {
        page = 1;
        setPageButtons();
    }
    if (clickedOn(lastButton, click)) {
        page = pageNum;
        setPageButtons();
    }

    // The column headers: the clicked one sorts (header 0 only lights).
    for (int i = 0; i < kHeaderNum; ++i) {
        if (!clickedOn(headerButton[i], click)) continue;
        // The page number is kept, so the player sees the same page of the new order.
        if (i > 0) rows = sortRows(std::move(rows), i);
        // All headers are reset first, so the highlight of the previously clicked one goes out.
        for (GButton& h : headerButton) h.setState(BTN_NORMAL);
        headerButton[i].setState(BTN_HIGHLIGHT);
    }

    // The wheel and the hovered row, inside the rows area only; a row past
    // the last one is hovered too (the draw finds nothing there).
    hoverRow = 0;
    const int mx = GSceneBase::mouseX, my = GSceneBase::mouseY;
    if (mx >= listX + kRowsLeft && mx < listX + kRowsRight && my >= listY + kRowsTop && my < listY + kRowsBottom) {
        // The wheel turns the page before the row is worked out, and hoverRow is a place on the
        // page, so it then means the band at that place on the new page.
        if (GSceneBase::wheelUp) turnPage(-1);
        if (GSceneBase::wheelDown) turnPage(+1);
        // With listY 320 the rows start at 348: a pointer at 380 gives 32 / 16 + 1 = 3, and the
        // last line inside, 507, gives 159 / 16 + 1 = 10.
        hoverRow = (my - (listY + kRowsTop)) / kRowHeight + 1;
    }
    return false;
}

// ---- drawing

void GBushidanList::draw(int kind, int number)
{
    GSprite* listSheet = drawHelperPicture("GRP\\OrganizedSelectList.kds");
    drawPart(drawHelperPicture("GRP\\OrganizedBoard.kds"), panelX, panelY, 0, 0, 800, 400);
    drawPart(listSheet, listX, listY, 0, 0, 476, 192);

    // The rows of the page.
    GSprite* plates = drawHelperPicture("GRP\\LoadPlateOrganize.kds");
    GSprite* marks = drawHelperPicture("GRP\\SectionMark.kds");
    const std::int64_t count = static_cast<std::int64_t>(rows.size());
    for (int i = 0; i < kRowsPerPage; ++i) {
        // Page 2 with i = 3 gives index 13. The sum is done in 64 bits and checked at both ends
        // before it is used as an index.
        const std::int64_t index = (std::int64_t(page) - 1) * kRowsPerPage + i;
        if (index >= count) break;
        if (index < 0) continue;
        const BushidanListData& r = rows[static_cast<std::size_t>(index)];
        const int y = listY + kRowsTop + kRowHeight * i;
        // Drawn before the plate and the texts, so the strip lies under them.
        if (hoverRow == i + 1) drawPart(listSheet, listX + 8, y, 0, 384, 448, 16);
        // The supported house head's plate; the "none" plate for a neutral
        // band, no plate for a house head past the sheet's sixteen.
        const int h = r.supportTouryou;
        // House cells are 16 pixels high, so house 3 starts at 32 and house 16 at 240; the neutral
        // plate follows at 256.
        if (h <= 0)
            drawPart(plates, listX + 52, y, 0, 256, 32, 16);
        else if (hasHouseCells(h))
            drawPart(plates, listX + 52, y, 0, 16 * (h - 1), 32, 16);

        const BushidanData b = pGame ? pGame->getBushidanData(r.bushidanNo) : BushidanData{};
        // The latent flag outranks army service: a latent band in an army is grey, yet its morale
        // is still shown.
        const Colour nameColour = r.latent ? kGrey : r.inCorps ? kOrange : kCream;
        drawListText(listX + 88, y, fieldFullName(b), nameColour);
        if (r.inCorps) drawListText(listX + 216, y, formatNumber("%2d", r.morale), kCream);
        // Both share one column, and the landless mark wins: a landless band in an army shows no
        // troop count.
        if (r.landless)
            drawListText(listX + 256, y, "無領"_sj, kCream);
        else if (r.inCorps)
            drawListText(listX + 256, y, formatNumber("%4d", r.troops), kCream);

        const std::int32_t abilities[4] = {r.grade, r.martialPrestige, r.leadership, r.strategy};
        for (int k = 0; k < 4; ++k) {
            const int v = abilities[k];
            // Value 3 takes the cell at x 32. Zero and negative values fall back to the first
            // cell, the same as value 1.
            drawPart(marks, listX + 308 + 40 * k, y, v > 0 ? 16 * (v - 1) : 0, 32, 16, 16);
        }
    }

    if (kind == kKindCountry) {
        // The mini-map on its plate, the listed province blinking.
        drawPart(mapPlate, panelX + 34, panelY + 226, 4, 4, 252, 128);
        if (pGame && pGame->countryTable) {
            const int n = std::min(pGame->getCountryNum(), pGame->getCountryPictNum());
            for (int i = 0; i < n; ++i) {
                const CountryPictData p = pGame->getCountryPictDataByIndex(i);
                if (p.countryNo <= 0) continue;
                // A cycle of 30 frames: the listed province is drawn while the remainder is 0 to
                // 14 and left out from 15 to 29.
                if (p.countryNo == number && frameCount % 30 >= 15) continue;
                const int colour = pGame->getCountryDominantTouryou(p.countryNo);
                drawPart(pGame->getHqCountryImage(colour, p.countryNo), panelX + 40 + p.hqPos[0],
                         panelY + 226 + p.hqPos[1], 0, 0, p.hqPos[2], p.hqPos[2]);
            }
            const std::string name = fieldString(pGame->getCountryData(number).name);
            // Centres the name on the 252-pixel plate, counting 8 pixels for each byte, not each
            // character: 6 bytes start 24 pixels left of the middle.
            const int len = static_cast<int>(name.size());
            drawListText(panelX + 34 + 126 - (len / 2) * 8, panelY + 234, name, kPlateInk);
        }
    } else if (kind == kKindTouryou) {
        drawPart(touryouPicture, panelX + 8, panelY + 136, 0, 0, 256, 256);
    }

    drawListText(listX + 456, listY + 88, formatNumber("%2d", page), kCream);
    drawListText(listX + 456, listY + 112, formatNumber("%2d", pageNum), kCream);

    // The hovered band's card, else the card's empty background.
    const std::int64_t hovered = (std::int64_t(page) - 1) * kRowsPerPage + hoverRow - 1;
    // hoverRow may point below the last band: on page 2, row 3 is index 12, which a list of 12
    // bands doesn't have, so the empty card is drawn.
    if (hoverRow > 0 && hovered >= 0 && hovered < count) {
        const BushidanListData& r = rows[static_cast<std::size_t>(hovered)];
        GSceneBase::drawBushidanCard(panelX, panelY - 240, r.bushidanNo, 0, 1, 2, 1, r.morale);
    } else {
        GSceneBase::drawBushidanCard(panelX, panelY - 240, 0, 0, 1, 2, 1, 0);
    }

    for (GButton& h : headerButton) h.draw(true);
    prevButton.draw(true);
    nextButton.draw(true);
    firstButton.draw(true);
    lastButton.draw(true);
    closeButton.draw(true);
}
