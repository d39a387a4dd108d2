// The main scene's map view: the scroll position and its limits, picking
// the province under the mouse, scrolling by the mini-map, a right drag or
// the arrow keys, the mini-map and the army and target marks.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/GGame.h"
#include "data/GCharacterData.h"
#include "data/GameState.h"
#include "gfx/GGraphics.h"
#include "gfx/GSprite.h"
#include "military/GStrategyMarch.h"
#include "military/GStrategyRaise.h"
#include "platform/Window.h"
#include "strategy/GStrategyMain.h"
#include "ui/StrategyLayout.h"
#include "ui/DrawHelpers.h"
#include "ui/UiContext.h"

namespace {

constexpr int kMapW = GStrategyMain::kMapWidth, kMapH = GStrategyMain::kMapHeight;
static_assert(kMapW == 1024 + 864 && kMapH == 1024, "the map is the two tiles of strategyLayout rows 0 and 1");

// The part of a square of `side` at `pos` (view coordinates) that lies within
// 0..limit: its start on the screen, its start in the picture and its length.
struct Span {
    int screen, src, len;
};
Span visibleSpan(int pos, int side, int limit)
{
    Span s{pos, 0, side};
    if (s.screen < 0) {
        s.src = -s.screen;
        s.len -= s.src;
        s.screen = 0;
    }
    if (s.screen + s.len > limit) s.len = limit - s.screen;
    return s;
}

} // namespace

bool GStrategyMain::squareMeetsView(int x, int y, int side)
{
    // In 64 bits: a loaded scroll position may lie anywhere until the next clamp.
    const std::int64_t sx = gameState.mapScrollX, sy = gameState.mapScrollY;
    return std::int64_t{x} + side >= sx && x < sx + uiClientW() && std::int64_t{y} + side >= sy && y < sy + uiClientH();
}

void GStrategyMain::calcMapScrollLimit(int& x, int& y)
{
    // Below 0 becomes 0; reaching the far edge stops one view short of it
    // (compared without adding, so no position overflows); a map smaller
    // than the view stays at 0.
    const int w = uiClientW(), h = uiClientH();
    x = std::max<int>(gameState.mapScrollX, 0);
    y = std::max<int>(gameState.mapScrollY, 0);
    if (x >= kMapW - w) x = kMapW - w;
    if (y >= kMapH - h) y = kMapH - h;
    x = std::max(x, 0);
    y = std::max(y, 0);
    gameState.mapScrollX = x;
    gameState.mapScrollY = y;
}

void GStrategyMain::setMapCenterCountry(int& x, int& y, int countryNo)
{
    const CountryPictData p = pGame->getCountryPictData(countryNo);
    const int side = p.zoomPos[2];
    gameState.mapScrollX = p.zoomPos[0] - (uiClientW() - side) / 2;
    gameState.mapScrollY = p.zoomPos[1] - (uiClientH() - side) / 2;
    calcMapScrollLimit(x, y);
}

int GStrategyMain::findCountryInView(const std::function<bool(int, const CountryPictData&)>& f)
{
    const int n = pGame->getCountryPictNum();
    for (int idx = 1; idx < n; ++idx) {
        const CountryPictData p = pGame->getCountryPictDataByIndex(idx);
        if (p.countryNo > 0 && squareMeetsView(p.zoomPos[0], p.zoomPos[1], p.zoomPos[2]) && f(idx, p))
            return p.countryNo;
    }
    return 0;
}

int GStrategyMain::getMouseCountryNo()
{
    return findCountryInView([](int, const CountryPictData& p) {
        // Only the part of the square inside the view is tested.
        const int side = p.zoomPos[2];
        const Span h = visibleSpan(p.zoomPos[0] - gameState.mapScrollX, side, uiClientW());
        const Span v = visibleSpan(p.zoomPos[1] - gameState.mapScrollY, side, uiClientH());
        return chkPictureHit(pGame->getZoomCountryMaskImage(p.countryNo), mouseX, mouseY, h.screen, v.screen, h.src,
                             v.src, h.len, v.len);
    });
}

void GStrategyMain::calcHqMapViewRect()
{
    const int w = uiClientW(), h = uiClientH();
    const int sxScale = std::max(hqScaleX, 1), syScale = std::max(hqScaleY, 1);
    hqViewRect[0] = w - kHqPlateW + kHqAreaX + gameState.mapScrollX / sxScale;
    hqViewRect[1] = h - kHqPlateH + kHqAreaY + gameState.mapScrollY / syScale;
    hqViewRect[2] = hqViewRect[0] + w / sxScale;
    hqViewRect[3] = hqViewRect[1] + h / syScale;
}

void GStrategyMain::scrollMapBy(int dx, int dy)
{
    // Moved in 64 bits and held within the int range until the limits take it.
    const auto moved = [](std::int32_t v, int d) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{v} + d, INT32_MIN, INT32_MAX));
    };
    gameState.mapScrollX = moved(gameState.mapScrollX, dx);
    gameState.mapScrollY = moved(gameState.mapScrollY, dy);
    int x, y;
    calcMapScrollLimit(x, y);
    calcHqMapViewRect();
}

void GStrategyMain::startMapDrag()
{
    plat::setCursor(pGame->handCursor.get());
    mapDragFlag = 1;
}

void GStrategyMain::endMapDrag()
{
    plat::setCursor(pGame->arrowCursor.get());
    mapDragFlag = 0;
}

bool GStrategyMain::calcMapScroll()
{
    // The organisation view of a picked army holds the map still.
    if (corpsViewOpen) return false;
    calcHqMapViewRect();
    const int dx = mouseX - prevMouseX, dy = mouseY - prevMouseY;
    const bool leftReleased = prevLButton && !lButton, rightReleased = prevRButton && !rButton;

    // A drag lasts only while a button is down: a release wherever the
    // pointer is (over the mini-map too, or in a frame that did not scroll
    // the map) ends it, so the map can be pointed at again.
    if (mapDragFlag && !lButton && !rButton) endMapDrag();

    // The mini-map rectangle: a left drag moves the map eight times as far.
    if (mouseX >= hqViewRect[0] && mouseX < hqViewRect[2] && mouseY >= hqViewRect[1] && mouseY < hqViewRect[3]) {
        hoveredCountryNo = 0;
        if (lButton) startMapDrag();
        if (lButtonHold && mouseMove) scrollMapBy(dx * hqScaleX, dy * hqScaleY);
        if (leftReleased) endMapDrag();
        if (mapDragFlag) corpsCardShown = 0;
        return true;
    }

    if (mouseX >= 0 && mouseX < uiClientW() && mouseY >= 0 && mouseY < uiClientH()) {
        // A left drag of the rectangle that left it ends where the button comes up.
        if (mapDragFlag && leftReleased) endMapDrag();
        // A right drag moves the map with the mouse.
        if (rButton) startMapDrag();
        bool scrolled = false;
        if (rButtonHold && mouseMove) {
            scrollMapBy(-dx, -dy);
            scrolled = true;
        }
        if (rightReleased) endMapDrag();
        if (scrolled || rButton || mapDragFlag) {
            corpsCardShown = 0;
            return true;
        }
    } else if (mapDragFlag) {
        endMapDrag();
    }

    // The arrow keys: one step a press, stopping at the limits.
    int kx = 0, ky = 0;
    if (keyUp)
        ky = -kKeyScrollStep;
    else if (keyDown)
        ky = kKeyScrollStep;
    else if (keyLeft)
        kx = -kKeyScrollStep;
    else if (keyRight)
        kx = kKeyScrollStep;
    if (kx != 0 || ky != 0) {
        scrollMapBy(kx, ky);
        corpsCardShown = 0;
        return true;
    }

    hoveredCountryNo = 0;
    plat::setCursor(pGame->arrowCursor.get());
    return false;
}

void GStrategyMain::drawHqMap()
{
    const int px = uiClientW() - kHqPlateW, py = uiClientH() - kHqPlateH;
    const ButtonLayoutData& plate = strategyLayout[38];
    if (hqMapPicture) hqMapPicture->draw(float(px), float(py), plate.srcX, plate.srcY, plate.w, plate.h);

    // Provinces where an army of the player stands blink.
    std::vector<int> playerArmyAt;
    if ((hqBlinkFrame % 30) >= 15)
        for (const CorpsData& c : pGame->characterData->corpsList())
            if (c.ownerTouryou == gameState.playerBossNo && c.countryNo > 0)
                playerArmyAt.push_back(static_cast<int>(c.countryNo));

    const int n = std::min(pGame->getCountryPictNum(), pGame->getCountryNum());
    for (int idx = 1; idx < n; ++idx) {
        const CountryPictData p = pGame->getCountryPictDataByIndex(idx);
        const int no = p.countryNo;
        if (no <= 0) continue;
        if (std::find(playerArmyAt.begin(), playerArmyAt.end(), no) != playerArmyAt.end()) continue;
        // House heads past the sixteen colours, and provinces nobody dominates, have no picture.
        GSprite* pict = pGame->getHqCountryImage(pGame->getCountryDominantTouryou(no), no);
        if (pict)
            pict->draw(float(px + kHqAreaX + p.hqPos[0]), float(py + kHqAreaY + p.hqPos[1]), 0, 0, p.hqPos[2],
                       p.hqPos[2]);
    }

    if (!pGraphics) return;
    const float l = float(hqViewRect[0]), t = float(hqViewRect[1]), r = float(hqViewRect[2]), b = float(hqViewRect[3]);
    constexpr std::uint32_t kWhite = 0xFFFFFFFF;
    pGraphics->drawLine(l, t, r, t, 0, kWhite);
    pGraphics->drawLine(r, t, r, b, 0, kWhite);
    pGraphics->drawLine(r, b, l, b, 0, kWhite);
    pGraphics->drawLine(l, b, l, t, 0, kWhite);
}

void GStrategyMain::drawCorpsMarks(int player)
{
    switch (gameState.phaseNo) {
    case 0:
        strategyRaise->drawRaiseMark();
        if (strategyRaise->raiseTargetCountryNo > 0) drawCorpsTargetMark(strategyRaise->raiseTargetCountryNo, player);
        if (strategyRaise->raiseCountryNo > 0) drawCorpsMark(strategyRaise->raiseCountryNo, player, 0);
        return;
    case 2:
        strategyRaise->drawRaiseMark();
        return;
    case 1:
        strategyMarch->drawMarchMark();
        break;
    default:
        break;
    }
    for (const CorpsData& c : pGame->characterData->corpsList()) {
        if (c.ownerTouryou <= 0 || c.countryNo <= 0) continue;
        drawCorpsTargetMark(c.targetCountryNo, c.ownerTouryou);
        drawCorpsMark(c.countryNo, c.ownerTouryou, c.moved);
    }
}

void GStrategyMain::drawCorpsTargetMark(int countryNo, int owner)
{
    // A house past the sheet's sixteen rows has no mark.
    if (countryNo < 1 || !hasHouseCells(owner) || !battleMarkPicture) return;
    const CountryPictData p = pGame->getCountryPictData(countryNo);
    if (p.countryNo <= 0 || !squareMeetsView(p.zoomPos[0], p.zoomPos[1], p.zoomPos[2])) return;
    const ButtonLayoutData& cell = strategyLayout[30];
    battleMarkPicture->draw(float(p.zoomPos[0] - gameState.mapScrollX + p.markOfs[0]),
                            float(p.zoomPos[1] - gameState.mapScrollY + p.markOfs[1]), 0, cell.h * (owner - 1), cell.w,
                            cell.h);
}

void GStrategyMain::drawCorpsMark(int countryNo, int owner, int moved)
{
    if (countryNo <= 0 || !hasHouseCells(owner)) return;
    GSprite* sheet = moved == 1 ? raiseMark2Picture : raiseMarkPicture;
    if (!sheet) return;
    const CountryPictData p = pGame->getCountryPictData(countryNo);
    if (p.countryNo <= 0 || !squareMeetsView(p.zoomPos[0], p.zoomPos[1], p.zoomPos[2])) return;
    // Four animation frames per house: eight houses a column group.
    const ButtonLayoutData& cell = strategyLayout[29];
    const int frame = (animFrame / 7) % 4;
    const int col = 4 * ((owner - 1) / 8) + frame, row = (owner - 1) % 8;
    sheet->draw(float(p.zoomPos[0] - gameState.mapScrollX + p.markOfs[0]),
                float(p.zoomPos[1] - gameState.mapScrollY + p.markOfs[1]), cell.w * col, cell.h * row, cell.w, cell.h);
}
