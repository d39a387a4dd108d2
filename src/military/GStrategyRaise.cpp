#include "military/GStrategyRaise.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "app/GGame.h"
#include "data/DataText.h"
#include "data/GameState.h"
#include "data/TouryouData.h"
#include "gfx/GGraphics.h"
#include "gfx/GSprite.h"
#include "platform/SjLiteral.h"
#include "ui/DrawHelpers.h"
#include "ui/GMessageBox.h"
#include "ui/ListColumns.h"
#include "ui/UiContext.h"

namespace {

// Records of the button layout table.
constexpr int kCommanderLayout = 58;
constexpr int kUnitLayout = 59; // 59..65
constexpr int kFinishLayout = 66, kCloseLayout = 67;
constexpr int kSortLayout = 69; // 69..76
constexpr int kPageLayout = 77; // 77..80: previous, next, first, last
enum PageButton : int { kPagePrev = 0, kPageNext = 1, kPageFirst = 2, kPageLast = 3 };

// The panel and its sub-panels.
constexpr int kPanelW = 800, kPanelTop = 128;
constexpr int kListDx = 308, kListDy = 192, kListW = 476, kListH = 192;
constexpr int kMemberDx = 16, kMemberDy = 192, kMemberW = 232, kMemberH = 192;
// Rows of the list and of the member panel, from their sub-panel's origin.
constexpr int kRowsTop = 28, kRowHeight = 16;
constexpr int kRowsLeft = 8, kRowsRight = 456;
constexpr int kMemberRowsRight = 224;

constexpr int kBattlefieldTroops = 360; // what a battlefield band that is never called up brings
constexpr int kGeneralGoodwill = 80;    // a latent band commands from this goodwill on

// The counter panel over the help bar's right end.
constexpr int kCounterDx = 640, kCounterY = 64, kCounterW = 160, kCounterH = 64;

struct Colour {
    int r, g, b;
};
constexpr Colour kCream{250, 240, 220};
constexpr Colour kOrange{242, 101, 34};

void drawRowText(int x, int y, const std::string& text, Colour c = kCream)
{
    if (!text.empty()) drawPanelText(x, y, text.c_str(), 16, c.r, c.g, c.b);
}

std::string formatNumber(const char* format, int value)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

std::string bandName(int bushidanNo)
{
    if (bushidanNo <= 0 || !pGame) return {};
    return fieldFullName(pGame->getBushidanData(bushidanNo));
}

bool hasNames(const BushidanData& b) { return b.familyName[0] != 0 && b.givenName[0] != 0; }

// A band's goodwill toward a house head as the scenario began.
int initGoodwillToward(const BushidanData& b, int bossNo)
{
    return bossNo >= 1 && bossNo <= kTouryouMax ? b.initGoodwill[bossNo - 1] : 0;
}

OrganizeListData makeRow(const BushidanData& b, bool general, int countryNo, int unitNo, int troops, int morale)
{
    OrganizeListData r{};
    r.bushidanNo = b.bushidanNo;
    r.generalFlag = general ? 1 : 0;
    r.countryNo = countryNo;
    r.unitNo = unitNo;
    r.troops = troops;
    r.morale = morale;
    r.grade = b.grade;
    r.martialPrestige = b.martialPrestige;
    r.leadership = b.leadership;
    r.strategy = b.strategy;
    return r;
}

// The band is the army's commander-in-chief or leads one of its units.
bool holdsPost(const CorpsData& c, int band)
{
    if (c.commander == band) return true;
    for (const UnitData& u : c.unit)
        if (u.commander == band) return true;
    return false;
}

bool inUnitSlot(const CorpsData& c, int band)
{
    for (const UnitData& u : c.unit)
        for (const UnitBushidanData& s : u.bandSlot)
            if (s.bushidanNo == band) return true;
    return false;
}

void fillSlot(UnitBushidanData& s, const OrganizeListData& r)
{
    s.bushidanNo = r.bushidanNo;
    s.orgTroops = s.troops = s.turnTroops = r.troops;
    s.callUpCountry = r.countryNo;
    s.baseMorale = s.morale = s.turnMorale = r.morale;
}

void freeSlot(UnitData& u, int slot)
{
    u.bandSlot[slot].bushidanNo = 0;
    if (slot == 0) u.commander = 0;
}

int firstFreeSlot(const UnitData& u, int from)
{
    for (int s = from; s < kUnitBushidanNum; ++s)
        if (u.bandSlot[s].bushidanNo <= 0) return s;
    return -1;
}

// Bands in the unit's slots and the troops they were organised with.
void unitTotals(const UnitData& u, int& bands, int& troops)
{
    bands = troops = 0;
    for (const UnitBushidanData& s : u.bandSlot)
        if (s.bushidanNo > 0) {
            ++bands;
            troops += s.orgTroops;
        }
}

std::string kanjiNumeral(int n)
{
    if (n < 1 || n > kCorpsUnitNum) return {};
    char buf[GSceneBase::kKanjiNumStrSize] = {};
    GSceneBase::makeKanjiNumStr(n, 1, buf, false);
    return buf;
}

bool pointIn(int x, int y, int left, int top, int right, int bottom)
{
    return x >= left && x < right && y >= top && y < bottom;
}

} // namespace

// The army table starts empty, unless the game was just loaded from the
// start menu's load screen: then it holds the saved armies.
GStrategyRaise::GStrategyRaise(GGame* game) : GSceneBase(game)
{
    if (pGame && pGame->characterData && pGame->prevSceneNo != SCENE_LOAD) pGame->clearCorpsList();
}

GStrategyRaise::~GStrategyRaise() { clearList(); }

void GStrategyRaise::clearList()
{
    answerMessList.clear();
    bandMessList.clear();
    anyMessList.clear();
    candidateList.clear();
    gameState.organizeList.clear();
    generalList.clear();
    corpsCountryList.clear();
}

// ---- setting up

void GStrategyRaise::copyPictures()
{
    boardPicture = drawHelperPicture("GRP\\OrganizedBoard.kds");
    buttonPicture = drawHelperPicture("GRP\\OrganizedButton.kds");
    geneNamePicture = drawHelperPicture("GRP\\OrganizedGeneName01.kds");
    corpsListPicture = drawHelperPicture("GRP\\OrganizedArmyCorpsList.kds");
    selectListPicture = drawHelperPicture("GRP\\OrganizedSelectList.kds");
    armyNumberPicture = drawHelperPicture("GRP\\OrganizedArmyNumber.kds");
}

void GStrategyRaise::layoutOrganize()
{
    organizeX = (uiClientW() - kPanelW) / 2;
    organizeY = kPanelTop;
    listX = organizeX + kListDx;
    listY = organizeY + kListDy;
    memberX = organizeX + kMemberDx;
    memberY = organizeY + kMemberDy;
    for (GButton* b : {&commanderButton, &finishButton, &closeButton}) {
        b->offsetX = organizeX;
        b->offsetY = organizeY;
    }
    for (GButton& b : unitButton) {
        b.offsetX = organizeX;
        b.offsetY = organizeY;
    }
    for (GButton& b : sortButton) {
        b.offsetX = listX;
        b.offsetY = listY;
    }
    for (GButton& b : pageButton) {
        b.offsetX = listX;
        b.offsetY = listY;
    }
}

void GStrategyRaise::setUpOrganizeButtons(bool unitsActive)
{
    GSprite* dialogSheet = drawHelperPicture("GRP\\DialogWin.kds");
    // The commander and unit buttons keep their frames one under another.
    setButton(&commanderButton, buttonPicture, kCommanderLayout, true);
    commanderButton.vertical = 1;
    commanderButton.captionGraphics = pGraphics;
    for (int i = 0; i < kCorpsUnitNum; ++i) {
        GButton& b = unitButton[i];
        setButton(&b, buttonPicture, kUnitLayout + i, true);
        b.vertical = 1;
        b.captionGraphics = pGraphics;
        if (!unitsActive) b.setState(BTN_INACTIVE);
    }
    if (!viewOnly) {
        setButton(&finishButton, dialogSheet, kFinishLayout, true);
        if (!chkOrganize()) finishButton.setState(BTN_INACTIVE);
    } else {
        setButton(&closeButton, dialogSheet, kCloseLayout, true);
    }
    for (int k = 0; k < kSortButtonNum; ++k) setButton(&sortButton[k], selectListPicture, kSortLayout + k, true);
    for (int k = 0; k < kPageButtonNum; ++k) setButton(&pageButton[k], selectListPicture, kPageLayout + k, true);
    layoutOrganize();
    setUnitCaptions();
}

void GStrategyRaise::setCommanderCaption()
{
    const std::string name = bandName(workCorps.commander);
    const int w = commanderButton.layout ? commanderButton.layout->w : 0;
    const int x = (w - static_cast<int>(name.size()) * 7) / 2;
    commanderButton.setCaption(0, name.c_str(), std::max(x, 0), 8);
}

void GStrategyRaise::buildGeneralList(bool reorganizing)
{
    generalList.clear();
    const int player = gameState.playerBossNo;
    const std::vector<CorpsData> corps = pGame->getCorpsList();
    const int own = workCorpsNo - 1;
    const int n = pGame->getBushidanNum();
    for (int i = 1; i < n; ++i) {
        const BushidanData b = pGame->getBushidanDataByIndex(i);
        if (b.bushidanNo <= 0 || !hasNames(b) || b.status != 1) continue;
        const bool landless = b.homeCountry <= 0;
        if (!landless && !(b.latent && goodwillToward(b, player) >= kGeneralGoodwill)) continue;
        if (b.noCommand != 0) continue;
        const int s = b.supportTouryou;
        if (s <= 0 || (s != player && pGame->getTouryouRelation(s, player) != kRelationLord)) continue;
        // Not in command elsewhere.
        bool taken = false;
        for (std::size_t k = 0; k < corps.size() && !taken; ++k) {
            const CorpsData& c = corps[k];
            if (c.ownerTouryou != player) continue;
            if (!reorganizing)
                taken = holdsPost(c, b.bushidanNo);
            else if (landless)
                taken = static_cast<int>(k) != own && holdsPost(c, b.bushidanNo);
            else
                taken = holdsPost(c, b.bushidanNo) || inUnitSlot(c, b.bushidanNo);
        }
        if (!taken) generalList.push_back(b);
    }
    generalNum = static_cast<std::int32_t>(generalList.size());
}

void GStrategyRaise::buildOrganizeList(bool reorganizing, int battlefield)
{
    std::vector<OrganizeListData>& rows = gameState.organizeList;
    rows.clear();
    const int player = gameState.playerBossNo;
    for (const BushidanData& b : generalList) {
        OrganizeListData r = makeRow(b, true, 0, 0, 0, initGoodwillToward(b, player));
        if (reorganizing) {
            for (int u = 0; u < kCorpsUnitNum; ++u) {
                if (workCorps.unit[u].commander != b.bushidanNo) continue;
                r.unitNo = u + 1;
                if (workCorps.unit[u].unitMorale > 0) r.morale = workCorps.unit[u].unitMorale;
                break;
            }
            if (workCorps.commander == b.bushidanNo) {
                r.morale = workCorps.commanderSlot.morale;
                if (r.unitNo > 0) workCorps.unit[r.unitNo - 1].unitMorale = workCorps.commanderSlot.morale;
            }
        }
        rows.push_back(r);
    }
    for (const CallUpData& e : workCorps.callUp) {
        if (e.bushidanNo <= 0) continue;
        const BushidanData b = pGame->getBushidanData(e.bushidanNo);
        if (b.bushidanNo <= 0) continue;
        // A unit number that no unit has puts the band in none.
        const int unit = e.unitNo >= 1 && e.unitNo <= kCorpsUnitNum ? e.unitNo : 0;
        rows.push_back(makeRow(b, false, e.countryNo, unit, e.troops, e.goodwill));
    }
    if (!reorganizing || viewOnly || battlefield <= 0) return;
    // The battlefield's own bands that are never called up join its owner's army.
    const CountryData field = pGame->getCountryData(battlefield);
    if (field.countryNo <= 0) return;
    for (const CountryBushidanSlotData& slot : field.bushidanSlot) {
        if (slot.bushidanNo <= 0) continue;
        const BushidanData b = pGame->getBushidanData(slot.bushidanNo);
        if (b.bushidanNo <= 0 || !hasNames(b) || b.status != 1 || b.latent) continue;
        if (b.noCallUp != 1 || b.supportTouryou != workCorps.ownerTouryou) continue;
        rows.push_back(makeRow(b, false, b.homeCountry, 0, kBattlefieldTroops, initGoodwillToward(b, player)));
    }
}

// What both set-ups do once the rows stand.
void GStrategyRaise::startOrganizeList()
{
    gameState.menuMode = 12;
    sortKey = -1;
    selectedUnit = pageTop = pageNo = 0;
    const int n = static_cast<int>(gameState.organizeList.size());
    pageNum = n / kRowsPerPage + (n % kRowsPerPage ? 1 : 0);
    hoverRow = hoverCorpsOrdinal = hoverBushidanNo = hoverMorale = hoverUnit = 0;
    finishAsked = 0;
}

void GStrategyRaise::initOrganize(int corpsNo)
{
    workCorpsNo = corpsNo;
    hoverCountryNo = 0;
    workCorps = pGame->getCorpsDataByIndex(corpsNo - 1);
    if (workCorps.organised == 0) {
        for (UnitData& u : workCorps.unit) u.inUse = u.commander = u.brokenCommander = 0;
        std::copy(std::begin(gameState.callUpTable), std::end(gameState.callUpTable), std::begin(workCorps.callUp));
        pGame->setCorpsDataByIndex(corpsNo - 1, workCorps);
    } else {
        raiseState = kOrganize;
    }
    setUpOrganizeButtons(workCorps.organised != 0);
    buildGeneralList(false);
    buildOrganizeList(false, 0);
    startOrganizeList();
    reorganize = 0;
    sortOrganizeList(-1);
}

void GStrategyRaise::initReorganize(int corpsNo, CorpsData corps)
{
    const int battlefield = viewOnly ? 0 : pGame->getBtlCountryNo();
    workCorpsNo = corpsNo;
    workCorps = corps;
    raiseState = kOrganize;
    copyPictures();
    setUpOrganizeButtons(workCorps.organised != 0 || viewOnly);
    if (viewOnly) {
        generalList.clear();
        generalNum = 0;
    } else {
        buildGeneralList(true);
    }
    buildOrganizeList(true, battlefield);
    startOrganizeList();
    callUpCount = workCorps.callUpCount;
    callUpAskedNum = workCorps.bushidanNum;
    callUpTroops = 0;
    for (const CallUpData& e : workCorps.callUp)
        if (e.bushidanNo > 0) callUpTroops += e.troops;
    reorganize = 1;
    organizeMode = kModeCommander;
    sortOrganizeList(-1);
}

// ---- the rows

void GStrategyRaise::sortOrganizeList(int key)
{
    std::vector<OrganizeListData>& rows = gameState.organizeList;
    const std::size_t n = rows.size();
    // Each row's supported house head, read from the band table once and
    // exchanged along with its row.
    std::vector<int> support(key == 1 ? n : 0);
    for (std::size_t i = 0; i < support.size(); ++i)
        support[i] = pGame->getBushidanData(rows[i].bushidanNo).supportTouryou;
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            const OrganizeListData &a = rows[i], &b = rows[j];
            bool before = false; // must row j come before row i?
            switch (key) {
            case -1:
                before = (b.generalFlag && !a.generalFlag) ||
                         (b.generalFlag == a.generalFlag && a.bushidanNo > b.bushidanNo);
                break;
            case 0:
                before = a.unitNo > b.unitNo;
                break;
            case 1:
                before = support[i] > support[j];
                break;
            default:
                if (key >= 2 && key <= 7) before = listColumnValue(a, key) < listColumnValue(b, key);
                break;
            }
            if (!before) continue;
            std::swap(rows[i], rows[j]);
            if (key == 1) std::swap(support[i], support[j]);
        }
}

void GStrategyRaise::setOrganizeLabel()
{
    setUnitCaptions();
    for (OrganizeListData& r : gameState.organizeList) {
        r.unitNo = 0;
        for (int i = 0; i < kCorpsUnitNum && r.unitNo == 0; ++i)
            for (const UnitBushidanData& s : workCorps.unit[i].bandSlot)
                if (s.bushidanNo == r.bushidanNo) {
                    r.unitNo = i + 1;
                    break;
                }
    }
}

void GStrategyRaise::setUnitCaptions()
{
    setCommanderCaption();
    for (int i = 0; i < kCorpsUnitNum; ++i) {
        const UnitData& u = workCorps.unit[i];
        int bands = 0, troops = 0;
        unitTotals(u, bands, troops);
        GButton& b = unitButton[i];
        b.setCaption(0, bandName(u.commander).c_str(), 8, 4);
        b.setCaption(1, formatNumber("武士団数%2d"_sj, bands).c_str(), 8, 24);
        b.setCaption(2, formatNumber("兵数%4d"_sj, troops).c_str(), 8, 44);
    }
}

bool GStrategyRaise::chkOrganize()
{
    if (workCorps.commander <= 0) return false;
    bool led = false;
    for (const UnitData& u : workCorps.unit) {
        if (u.commander <= 0) continue;
        led = true;
        int bands = 0, troops = 0;
        unitTotals(u, bands, troops);
        if (troops < 1) return false;
    }
    return led;
}

// ---- paging

void GStrategyRaise::setPageButtons()
{
    for (GButton& b : pageButton) b.setState(pageNum > 1 ? BTN_NORMAL : BTN_INACTIVE);
}

void GStrategyRaise::turnPage(int delta)
{
    // Without rows there are no pages to turn to.
    if (pageNum <= 0) return;
    pageNo += delta;
    if (pageNo < 0) pageNo = pageNum - 1;
    if (pageNo >= pageNum) pageNo = 0;
    pageTop = pageNo * kRowsPerPage;
}

int GStrategyRaise::rowUnderPointer() const
{
    if (hoverRow <= 0) return -1;
    const long long index = static_cast<long long>(pageTop) + hoverRow - 1;
    if (index < 0 || index >= static_cast<long long>(gameState.organizeList.size())) return -1;
    return static_cast<int>(index);
}

bool GStrategyRaise::validRow(const OrganizeListData& r) const
{
    return r.bushidanNo > 0 && (r.generalFlag || r.countryNo > 0);
}

// ---- one frame

void GStrategyRaise::chooseCommander(const OrganizeListData& r)
{
    if (workCorps.commander != r.bushidanNo) {
        workCorps.commander = r.bushidanNo;
        workCorps.commanderSlot = UnitBushidanData{};
        fillSlot(workCorps.commanderSlot, r);
    } else {
        workCorps.commander = 0;
    }
    setCommanderCaption();
    if (workCorps.commander > 0) finishButton.setState(!reorganize || chkOrganize() ? BTN_NORMAL : BTN_INACTIVE);
}

// A band of the list put into the edited unit, moved there or taken out;
// false when nothing changed.
bool GStrategyRaise::editUnit(const OrganizeListData& r)
{
    if (selectedUnit < 1 || selectedUnit > kCorpsUnitNum) return false;
    UnitData& u = workCorps.unit[selectedUnit - 1];
    const int b = r.bushidanNo;
    const bool neverLeads = pGame->getBushidanData(b).noCallUp == 1;
    int inUnit = -1, inSlot = -1;
    for (int i = 0; i < kCorpsUnitNum && inUnit < 0; ++i)
        for (int s = 0; s < kUnitBushidanNum; ++s)
            if (workCorps.unit[i].bandSlot[s].bushidanNo == b) {
                inUnit = i;
                inSlot = s;
                break;
            }

    if (inUnit == selectedUnit - 1) {
        freeSlot(u, inSlot);
        return true;
    }
    if (inUnit >= 0) {
        UnitData& v = workCorps.unit[inUnit];
        if (!r.generalFlag) {
            const int f = firstFreeSlot(u, neverLeads ? 1 : 0);
            if (f < 0) return false;
            u.bandSlot[f] = v.bandSlot[inSlot];
            if (f == 0) u.commander = b;
        } else if (u.bandSlot[0].bushidanNo <= 0) {
            u.bandSlot[0] = v.bandSlot[inSlot];
            u.commander = b;
            u.unitMorale = v.unitMorale;
            v.unitMorale = 0;
        }
        freeSlot(v, inSlot);
        return true;
    }
    int f = -1;
    if (r.generalFlag)
        f = u.bandSlot[0].bushidanNo <= 0 ? 0 : -1;
    else
        f = firstFreeSlot(u, neverLeads ? 1 : 0);
    if (f < 0) return false;
    fillSlot(u.bandSlot[f], r);
    if (f == 0) {
        u.commander = b;
        u.unitMorale = r.generalFlag ? r.morale : 0;
    }
    return true;
}

void GStrategyRaise::endOrganize()
{
    raiseState = kDone;
    gameState.menuMode = 0;
    gameState.organizeList.clear();
}

void GStrategyRaise::finishOrganize()
{
    for (CallUpData& e : workCorps.callUp) {
        if (e.bushidanNo <= 0) continue;
        for (const OrganizeListData& r : gameState.organizeList) {
            if (r.generalFlag || r.bushidanNo != e.bushidanNo) continue;
            e.unitNo = static_cast<std::int16_t>(r.unitNo);
            e.troops = static_cast<std::int16_t>(r.troops);
            e.goodwill = static_cast<std::int16_t>(r.morale);
            break;
        }
    }
    workCorps.organised = 1;
    pGame->setCorpsDataByIndex(workCorpsNo - 1, workCorps);
    boxOpen = 0;
    endOrganize();
    if (!reorganize) gameState.actionDone = 1;
    finishAsked = 0;
}

void GStrategyRaise::calcOrganize(bool click)
{
    if (uiSizeChanged()) layoutOrganize();

    // While the finish question is open nothing else runs.
    if (finishAsked) {
        const int answer = GMessageBox::calc(click);
        if (answer == 0)
            finishOrganize();
        else if (answer == 1)
            finishAsked = 0;
        return;
    }

    hoverCorpsOrdinal = hoverBushidanNo = hoverMorale = hoverUnit = 0;
    const bool moved = mouseMove != 0;

    const bool onCommander = commanderButton.calc(mouseX, mouseY, moved, click);
    if (commanderButton.getState() == BTN_CLICKED) {
        organizeMode = kModeCommander;
        setPageButtons();
        return;
    }
    if (onCommander && workCorps.commander > 0) {
        // This army's place among the player's armies, for the army card.
        int seen = 0;
        const int n = pGame->getCorpsNum();
        for (int i = 0; i < n; ++i) {
            if (pGame->getCorpsDataByIndex(i).ownerTouryou != gameState.playerBossNo) continue;
            ++seen;
            if (i == workCorpsNo - 1) {
                hoverCorpsOrdinal = seen;
                break;
            }
        }
    }

    for (int i = 0; i < kCorpsUnitNum; ++i) {
        GButton& b = unitButton[i];
        const bool on = b.calc(mouseX, mouseY, moved, click);
        if (b.getState() == BTN_CLICKED) {
            organizeMode = kModeUnit;
            selectedUnit = i + 1;
            return;
        }
        if (on && workCorps.unit[i].commander > 0) hoverUnit = i + 1;
    }

    const bool listShown = organizeMode == kModeCommander || organizeMode == kModeUnit;
    const bool overList = listShown && pointIn(mouseX, mouseY, listX + kRowsLeft, listY + kRowsTop, listX + kRowsRight,
                                               listY + kRowsTop + kRowHeight * kRowsPerPage);
    // While the commander is chosen the wheel turns the pages, before the row is read.
    if (organizeMode == kModeCommander && overList) {
        if (wheelUp) turnPage(-1);
        if (wheelDown) turnPage(+1);
    }
    hoverRow = overList ? (mouseY - (listY + kRowsTop)) / kRowHeight + 1 : 0;
    const int row = rowUnderPointer();
    if (row >= 0) {
        const OrganizeListData& r = gameState.organizeList[static_cast<std::size_t>(row)];
        hoverBushidanNo = r.bushidanNo;
        hoverMorale = r.morale;
    }
    if (organizeMode == kModeCommander) {
        if (click && !viewOnly && row >= 0) {
            const OrganizeListData r = gameState.organizeList[static_cast<std::size_t>(row)];
            if (validRow(r) && pGame->getBushidanData(r.bushidanNo).noCallUp != 1) chooseCommander(r);
        }
        if (onCommander && workCorps.commander > 0) {
            hoverBushidanNo = workCorps.commander;
            hoverMorale = workCorps.commanderSlot.morale;
        }
    } else if (organizeMode == kModeUnit && selectedUnit >= 1 && selectedUnit <= kCorpsUnitNum) {
        if (click && !viewOnly && row >= 0) {
            const OrganizeListData r = gameState.organizeList[static_cast<std::size_t>(row)];
            if (validRow(r) && editUnit(r)) {
                setOrganizeLabel();
                finishButton.setState(chkOrganize() ? BTN_NORMAL : BTN_INACTIVE);
            }
        }
        if (pointIn(mouseX, mouseY, memberX + kRowsLeft, memberY + kRowsTop, memberX + kMemberRowsRight,
                    memberY + kRowsTop + kRowHeight * kUnitBushidanNum)) {
            const UnitBushidanData& s =
                workCorps.unit[selectedUnit - 1].bandSlot[(mouseY - (memberY + kRowsTop)) / kRowHeight];
            if (s.bushidanNo > 0) {
                hoverBushidanNo = s.bushidanNo;
                hoverMorale = s.morale;
            }
        }
    }

    if (listShown) {
        for (int k = 0; k < kSortButtonNum; ++k) {
            GButton& b = sortButton[k];
            if (!(b.calc(mouseX, mouseY, moved, click) && click) || k == sortKey) continue;
            sortOrganizeList(k);
            if (sortKey >= 0 && sortKey < kSortButtonNum) sortButton[sortKey].setState(BTN_NORMAL);
            b.setState(BTN_HIGHLIGHT);
            sortKey = k;
        }
        for (int k = 0; k < kPageButtonNum; ++k) {
            if (!(pageButton[k].calc(mouseX, mouseY, moved, click) && click) || pageNum <= 0) continue;
            switch (k) {
            case kPagePrev:
                turnPage(-1);
                break;
            case kPageNext:
                turnPage(+1);
                break;
            case kPageFirst:
                pageNo = 0;
                break;
            case kPageLast:
                pageNo = pageNum - 1;
                break;
            }
            pageTop = pageNo * kRowsPerPage;
        }
    }

    if (!viewOnly) {
        const bool clicked = finishButton.calc(mouseX, mouseY, moved, click) && finishButton.getState() == BTN_CLICKED;
        if (clicked || (keyEnter && finishButton.getState() != BTN_INACTIVE)) {
            GMessageBox::open("軍編成を終了します。"_sj, "よろしいですか？"_sj, "", MSGBOX_TWO_BUTTONS);
            finishAsked = 1;
        }
    } else {
        const bool clicked = closeButton.calc(mouseX, mouseY, moved, click) && closeButton.getState() == BTN_CLICKED;
        if (clicked || keyEsc) endOrganize();
    }
}

// ---- drawing

int GStrategyRaise::cardY() const
{
    // Over the buttons while the pointer is down in the lists, else over the lists.
    const bool low = mouseY >= listY && organizeMode != kModeNone;
    return low ? organizeY + 8 - 232 : organizeY;
}

void GStrategyRaise::drawOrganize()
{
    drawCallUpBushidan(true);
    drawPart(boardPicture, organizeX, organizeY, 0, 0, kPanelW, 400);

    commanderButton.draw(true);
    if (workCorps.commander > 0) {
        const int x = commanderButton.baseX + commanderButton.offsetX,
                  y = commanderButton.baseY + commanderButton.offsetY;
        drawRowText(x + 40, y + 36,
                    viewOnly ? std::string("---") : formatNumber("%3d", workCorps.commanderSlot.morale));
        drawRowText(x + 112, y + 36,
                    workCorps.commanderSlot.callUpCountry <= 0
                        ? std::string("無領"_sj)
                        : formatNumber("%4d", workCorps.commanderSlot.orgTroops));
    }
    for (GButton& b : unitButton) b.draw(true);

    if (organizeMode == kModeCommander || organizeMode == kModeUnit) {
        drawOrganizeList();
        for (GButton& b : sortButton) b.draw(true);
        for (GButton& b : pageButton) b.draw(true);
    }
    if (organizeMode == kModeUnit && selectedUnit >= 1 && selectedUnit <= kCorpsUnitNum) {
        // The members of the edited unit, slot 0 its leader.
        drawPart(corpsListPicture, memberX, memberY, 0, 0, kMemberW, kMemberH);
        drawRowText(memberX + 12, memberY + 8, "勢"_sj + kanjiNumeral(selectedUnit));
        const UnitData& u = workCorps.unit[selectedUnit - 1];
        for (int s = 0; s < kUnitBushidanNum; ++s) {
            const UnitBushidanData& slot = u.bandSlot[s];
            if (slot.bushidanNo <= 0) continue;
            const int y = memberY + kRowsTop + kRowHeight * s;
            if (s == 0) drawRowText(memberX + 8, y, "◎"_sj, kOrange);
            drawRowText(memberX + 28, y, bandName(slot.bushidanNo));
            drawRowText(memberX + 144, y, formatNumber("%3d", slot.morale));
            drawRowText(memberX + 184, y,
                        slot.callUpCountry <= 0 ? std::string("無領"_sj) : formatNumber("%4d", slot.orgTroops));
        }
    }

    // One card: the band under the pointer, else the army, else the unit,
    // else (nothing chosen yet) the player's house head.
    const int x = organizeX, y = cardY();
    if (hoverBushidanNo > 0)
        drawBushidanCard(x, y, hoverBushidanNo, 0, 1, 2, 1, hoverMorale);
    else if (hoverCorpsOrdinal > 0)
        drawCorpsCard(x, y, workCorps, hoverCorpsOrdinal);
    else if (hoverUnit >= 1 && hoverUnit <= kCorpsUnitNum)
        drawCorpsUnitCard(x, y, workCorps, hoverUnit - 1);
    else if (organizeMode == kModeNone)
        drawBushidanCard(x, organizeY, gameState.playerBossNo, gameState.playerBossNo, 0, 2, 1, 0);

    if (!viewOnly)
        finishButton.draw(true);
    else
        closeButton.draw(true);
    if (finishAsked) GMessageBox::draw();
}

void GStrategyRaise::drawOrganizeList()
{
    drawPart(selectListPicture, listX, listY, 0, 0, kListW, kListH);
    GSprite* plates = drawHelperPicture("GRP\\LoadPlateOrganize.kds");
    GSprite* marks = drawHelperPicture("GRP\\SectionMark.kds");
    const std::vector<OrganizeListData>& rows = gameState.organizeList;
    for (int i = 0; i < kRowsPerPage; ++i) {
        const long long index = static_cast<long long>(pageTop) + i;
        if (index < 0) continue;
        if (index >= static_cast<long long>(rows.size())) break;
        const OrganizeListData& r = rows[static_cast<std::size_t>(index)];
        const int y = listY + kRowsTop + kRowHeight * i;
        if (hoverRow == i + 1) drawPart(selectListPicture, listX + 8, y, 0, 384, 448, 16);
        // Its post in the working army: commander-in-chief, unit leader, unit member.
        const char* mark = nullptr;
        if (r.bushidanNo == workCorps.commander)
            mark = "◎"_sj;
        else if (holdsPost(workCorps, r.bushidanNo))
            mark = "○"_sj;
        else if (inUnitSlot(workCorps, r.bushidanNo))
            mark = "・"_sj;
        if (mark) drawRowText(listX + 10, y, mark, kOrange);
        drawRowText(listX + 28, y, kanjiNumeral(r.unitNo));
        const BushidanData b = pGame->getBushidanData(r.bushidanNo);
        const int h = b.supportTouryou;
        if (h == 0)
            drawPart(plates, listX + 52, y, 0, 256, 32, 16);
        else if (hasHouseCells(h))
            drawPart(plates, listX + 52, y, 0, 16 * (h - 1), 32, 16);
        drawRowText(listX + 88, y, fieldFullName(b));
        drawRowText(listX + 208, y, formatNumber("%3d", r.morale));
        drawRowText(listX + 256, y, r.generalFlag ? std::string("無領"_sj) : formatNumber("%4d", r.troops));
        const std::int32_t abilities[4] = {r.grade, r.martialPrestige, r.leadership, r.strategy};
        for (int k = 0; k < 4; ++k) {
            const int v = abilities[k];
            drawPart(marks, listX + 308 + 40 * k, y, v > 0 ? 16 * (v - 1) : 0, 32, 16, 16);
        }
    }
    drawRowText(listX + 456, listY + 88, formatNumber("%2d", pageNo + 1));
    drawRowText(listX + 456, listY + 112, formatNumber("%2d", pageNum));
}
