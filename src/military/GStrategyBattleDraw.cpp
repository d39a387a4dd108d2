// The battle screen: the province and turn track above it, the boards of both
// armies, the arrangement's slots and frames, the units with their figures,
// troops, morale gauges and message boards, and the decide button.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/GGame.h"
#include "data/DataText.h"
#include "data/GameState.h"
#include "data/TouryouData.h"
#include "gfx/GGraphics.h"
#include "gfx/GSprite.h"
#include "military/GStrategyBattleMain.h"
#include "platform/SjLiteral.h"
#include "ui/DrawHelpers.h"
#include "ui/GMessageBox.h"

namespace {

using B = GStrategyBattleMain;

// Above the screen: the province's name plate on the left, the ten turn
// marks on the right.
constexpr int kNameW = 160, kNameH = 40, kNameDy = -44;
constexpr int kMarkSide = 32, kTrackDx = B::kScreenW - 10 * kMarkSide - 8, kTrackDy = -38;

// The boards: army 0 top left, army 1 top right, the house's commander
// beside each on the inner side.
constexpr int kBoardW = 240, kBoardH = 64;
constexpr int kBoardX[2] = {8, B::kScreenW - 8 - kBoardW}, kBoardY = 8;
constexpr int kCommanderW = 64, kCommanderH = 48;
constexpr int kHouseCommanderX[2] = {8 + kBoardW + 4, B::kScreenW - 8 - kBoardW - 4 - kCommanderW};
constexpr int kPlateW = 160, kPlateH = 28;

// Army 1 faces army 0 across the front line, kept on the screen; its side
// and rear units stand in the lower right of the field.
constexpr int kOppFrontDx = 96, kOppFrontDy = 48;
constexpr int kOppMaxX = B::kScreenW - B::kSlotW, kOppMaxY = B::kScreenH - B::kSlotH;
constexpr int kOppSideX = 672, kOppSideY = 272, kOppRearX = 560, kOppRearY = 336;

// Inside a slot: the commander on the left, up to ten figures in two rows,
// the troops and the morale gauge beneath.
constexpr int kFigureSide = 40, kFigureStepX = 14, kFigureStepY = 12;
constexpr int kFigureX = 40, kFigureY = 0, kCommanderX = 4, kCommanderY = -6;
constexpr int kTroopsX = 30, kTroopsY = 44, kTextSize = 14;
constexpr int kGaugeX = 80, kGaugeY = 49, kGaugeStep = 7, kGaugeW = 6, kGaugeH = 8, kGaugeSteps = 5;
constexpr int kDamageSide = 32;
constexpr int kChargeSweep = 32;

// The message board above its unit, kept on the screen.
constexpr int kBoardMessW = 320, kBoardMessH = 64, kMessDx = -96, kMessDy = -60;
constexpr int kMessTextX = 12, kMessTextY = 6, kMessRowStep = 17, kMessTextSize = 14;
constexpr int kMessRed = 54, kMessGreen = 29, kMessBlue = 11;

// The figure frame of a slot: four frames, the first while the start delay runs.
int figureCell(int delay, int frame) { return delay < 0 ? 0 : (frame / 8) % 4; }

} // namespace

// The top left corner of a slot of an army on the screen.
static void slotCorner(const B& b, int army, int slotIndex, int& x, int& y)
{
    x = b.screenX + B::kSlotX[slotIndex];
    y = b.screenY + B::kSlotY[slotIndex];
    if (army == 0) return;
    if (slotIndex < B::kFrontSlotNum) {
        x = b.screenX + std::min(B::kSlotX[slotIndex] + kOppFrontDx, kOppMaxX);
        y = b.screenY + std::min(B::kSlotY[slotIndex] + kOppFrontDy, kOppMaxY);
    } else if (slotIndex == B::kSideSlot - 1) {
        x = b.screenX + kOppSideX;
        y = b.screenY + kOppSideY;
    } else {
        x = b.screenX + kOppRearX;
        y = b.screenY + kOppRearY;
    }
}

void GStrategyBattleMain::draw()
{
    if (noPlayerBtl || btlStage < 1) return;
    const BtlCorpsData& btl = gameState.btlCorps;

    drawPart(countryNameImage, screenX, screenY + kNameDy, 0, 0, kNameW, kNameH);
    for (int i = 1; i <= kTurnNum; ++i)
        drawPart(turnMarkImage, screenX + kTrackDx + kMarkSide * (i - 1), screenY + kTrackDy, kMarkSide * (i - 1),
                 i <= btlTurn ? kMarkSide : 0, kMarkSide, kMarkSide);
    drawPart(backImage, screenX, screenY, 0, 0, kScreenW, kScreenH);

    for (int a = 0; a < 2; ++a) {
        const CorpsData& c = btl.corps[a];
        const int bx = screenX + kBoardX[a], by = screenY + kBoardY;
        drawPart(paraBoardImage[a], bx, by, 0, 0, kBoardW, kBoardH);
        drawPart(commanderNameImage[a], bx + (kBoardW - kPlateW) / 2, by + 2, 0, 0, kPlateW, kPlateH);
        drawPart(houseCommanderImage[a], screenX + kHouseCommanderX[a], by + 8, kCommanderW * (animCount / 8 % 4),
                 kCommanderH, kCommanderW, kCommanderH);
        int troops = 0;
        for (const UnitData& u : c.unit)
            if (u.commander > 0) troops += u.troopTotal;
        char line[64];
        std::snprintf(line, sizeof line, "兵力 %6d人  士気 %3d"_sj, troops, c.avgMorale);
        drawPanelText(bx + 16, by + 37, line, 14, 240, 232, 210);
    }

    if (btlStage >= 1 && btlStage <= 3) {
        drawPart(selectPositionImage, screenX, screenY, 0, 0, kScreenW, kScreenH);
        // The hovered slot's outline, then the picked ones' over it.
        const int frames[3][2] = {{hoverSlot, 0}, {firstSlot, kSlotW}, {secondSlot, kSlotW}};
        for (const auto& [s, srcX] : frames) {
            if (s <= 0 || s > kSlotNum) continue;
            drawPart(selectFrameImage, screenX + kSlotX[s - 1], screenY + kSlotY[s - 1], srcX, 0, kSlotW, kSlotH);
        }
    }

    // Back to front: army 0's rear unit, army 1's slots, army 0's slots from
    // the side down to slot 1, army 1's rear unit. The message boards come
    // after every unit, in the same order, so that no figure hides a line.
    for (const bool figures : {true, false}) {
        drawUnitPart(0, kRearSlot - 1, figures);
        for (int s = 0; s < kSideSlot; ++s) drawUnitPart(1, s, figures);
        for (int s = kSideSlot - 1; s >= 0; --s) drawUnitPart(0, s, figures);
        drawUnitPart(1, kRearSlot - 1, figures);
    }

    if (btlStage < 4) decideButton.draw(true);
    if (msgBoxOpen) GMessageBox::draw();
}

void GStrategyBattleMain::drawUnit(int army, int slotIndex)
{
    drawUnitPart(army, slotIndex, true);
    drawUnitPart(army, slotIndex, false);
}

void GStrategyBattleMain::drawUnitPart(int army, int slotIndex, bool figures)
{
    if (army < 0 || army > 1 || slotIndex < 0 || slotIndex >= kSlotNum) return;
    const int u = arrangeSlot[army][slotIndex];
    if (u < 1 || u > kCorpsUnitNum) return;
    const UnitData& unit = gameState.btlCorps.corps[army].unit[u - 1];
    int x, y;
    slotCorner(*this, army, slotIndex, x, y);
    if (shiftFlag[army][slotIndex]) {
        x += kSlotW / 4;
        y -= kSlotH / 4;
    }
    // A broken unit leaves the field; what it last said stays until it ages.
    if (!figures)
        drawUnitMess(army, slotIndex, x, y);
    else if (unit.commander > 0)
        drawUnitFigures(army, slotIndex, unit, x, y);
}

void GStrategyBattleMain::drawUnitFigures(int army, int slotIndex, const UnitData& unit, int x, int y)
{
    const int cell = figureCell(startDelay[army][slotIndex], figureFrame[army][slotIndex]);
    GSprite* commander = navalBtl ? setCommanderSeaImage[army] : setCommanderLandImage[army];
    drawPart(commander, x + kCommanderX, y + kCommanderY, kCommanderW * cell, kCommanderH, kCommanderW, kCommanderH);

    // A charge carries the figures towards the enemy and back, twice.
    int charge = 0;
    if (chargeFlag[army][slotIndex]) {
        const int t = chargeCount[army][slotIndex] % kChargeSweep;
        charge = t < kChargeSweep / 2 ? t : kChargeSweep - t;
    }
    const int dir = army == 0 ? 1 : -1;
    int shown = 0;
    for (const UnitBushidanData& b : unit.bandSlot) {
        if (b.bushidanNo <= 0 || b.bandState >= 3) continue;
        const int fx = x + kFigureX + kFigureStepX * (shown % 5) + dir * charge;
        const int fy = y + kFigureY + kFigureStepY * (shown / 5) + dir * charge / 2;
        ++shown;
        // A wavering band blinks.
        if (b.morale <= 30 && animCount >= 15) continue;
        drawPart(getWarriorImage(navalBtl != 0, b.morale, army), fx, fy, kFigureSide * cell, kFigureSide, kFigureSide,
                 kFigureSide);
        if (b.hitByCritical) drawPart(damageMarkImage, fx + 4, fy + 4, 0, 0, kDamageSide, kDamageSide);
    }

    char troops[16];
    std::snprintf(troops, sizeof troops, "%4d人"_sj, unit.troopTotal);
    drawPanelText(x + kTroopsX, y + kTroopsY, troops, kTextSize, 255, 255, 255);

    const int lit = moraleGaugeSteps(unit);
    if (pGraphics)
        for (int i = 0; i < kGaugeSteps; ++i) {
            const int gx = x + kGaugeX + kGaugeStep * i, gy = y + kGaugeY;
            const std::uint32_t colour = i < lit ? 0xFFE8C040u : 0xFF403828u;
            pGraphics->fillRect(gx, gy, gx + kGaugeW, gy + kGaugeH, colour);
        }
}

// The bands that still fight decide the gauge; with none left (all routed)
// nothing is lit, and morale below 1 shows the lowest step.
int GStrategyBattleMain::moraleGaugeSteps(const UnitData& unit)
{
    long long sum = 0;
    int fighting = 0;
    for (const UnitBushidanData& b : unit.bandSlot)
        if (b.bushidanNo > 0 && b.bandState < 3) {
            sum += b.morale;
            ++fighting;
        }
    if (fighting == 0) return 0;
    return static_cast<int>(std::clamp<long long>((sum / fighting - 1) / 10, 0, 4)) + 1;
}

// The position a slot shows messages for: the unit number of a front slot,
// 7 for the side slot and 8 for the rear slot.
static int displayPosition(const B& b, int army, int slotIndex)
{
    return slotIndex < B::kFrontSlotNum ? b.arrangeSlot[army][slotIndex] : slotIndex;
}

void GStrategyBattleMain::drawUnitMess(int army, int slotIndex, int x, int y)
{
    const int pos = displayPosition(*this, army, slotIndex);
    const int bx = std::clamp(x + kMessDx, screenX, screenX + kScreenW - kBoardMessW);
    const int by = std::clamp(y + kMessDy, screenY, screenY + kScreenH - kBoardMessH);
    // A chain shows one link at a time: the link after a shown one waits.
    int awaited = -1;
    for (MessData& m : dispMessList) {
        if (m.armyIndex != army || m.unitPos != pos) continue;
        if (awaited >= 0 && m.chainMessNo == awaited) {
            awaited = m.nextMessNo > 0 ? m.nextMessNo : -1;
            continue;
        }
        drawPart(messBoardImage, bx, by, 0, 0, kBoardMessW, kBoardMessH);
        int lines = 0;
        for (int i = 0; i < 3; ++i)
            if (!messLine(m.text[i]).empty()) ++lines;
        for (int i = 0; i < 3; ++i) {
            const std::string_view text = messLine(m.text[i]);
            if (text.empty()) continue;
            const int row = lines == 1 ? 1 : i;
            const std::string s(text);
            drawPanelText(bx + kMessTextX, by + kMessTextY + kMessRowStep * row, s.c_str(), kMessTextSize, kMessRed,
                          kMessGreen, kMessBlue);
        }
        m.dispActive = 1;
        awaited = m.nextMessNo > 0 ? m.nextMessNo : -1;
    }
}

bool GStrategyBattleMain::messUnshowable(const MessData& m) const
{
    if (m.armyIndex > 1) return true;
    for (int s = 0; s < kSlotNum; ++s) {
        const int u = arrangeSlot[m.armyIndex][s];
        if (u < 1 || u > kCorpsUnitNum) continue;
        if (displayPosition(*this, m.armyIndex, s) == m.unitPos) return false;
    }
    return true;
}
