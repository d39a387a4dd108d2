// The information cards: house head, band, army and one unit of an army.
// Each is a 752 x 160 panel drawn inside the caller's open sprite batch; the
// texts end the batch around themselves and the batch is left open.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "data/BushidanData.h"
#include "data/CorpsData.h"
#include "data/CountryData.h"
#include "data/DataText.h"
#include "data/GCharacterData.h"
#include "data/GOfficialRankTable.h"
#include "data/TouryouData.h"
#include "gfx/GSprite.h"
#include "platform/SjLiteral.h"
#include "ui/DrawHelpers.h"

namespace {

// Every card text is this dark brown.
constexpr int kInkRed = 54, kInkGreen = 29, kInkBlue = 11;

void cardText(int x, int y, const char* text, int size = 16)
{
    drawPanelText(x, y, text, size, kInkRed, kInkGreen, kInkBlue);
}

void cardText(int x, int y, const std::string& text, int size = 16) { cardText(x, y, text.c_str(), size); }

// "%d"-style texts of the cards.
template <class... Args> std::string format(const char* fmt, Args... args)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

// The panel in its two pieces: 512 x 160 at the origin, the 240 x 160 rest beside it.
void drawCardBackground(const char* sheetName, int ox, int oy)
{
    GSprite* sheet = drawHelperPicture(sheetName);
    drawPart(sheet, ox, oy, 0, 0, 512, 160);
    drawPart(sheet, ox + 512, oy, 0, 160, 240, 160);
}

// One step of a card kind's animation counter (0..27); the frame shown, 0..3.
int stepAnimation(std::int32_t& counter)
{
    if (++counter >= 28) counter = 0;
    return counter / 7;
}

// The 40 x 20 plate of a house head; house head 0 has the plate for nobody.
void drawSmallPlate(int x, int y, int bossNo)
{
    if (bossNo != 0 && !hasHouseCells(bossNo)) return;
    drawPart(drawHelperPicture("GRP\\LoadPlateSmall.kds"), x, y, 0, bossNo > 0 ? 20 * (bossNo - 1) : 320, 40, 20);
}

// The 48 x 24 plate of a house head.
void drawMiddlePlate(int x, int y, int bossNo)
{
    if (hasHouseCells(bossNo))
        drawPart(drawHelperPicture("GRP\\LoadPlateMiddle.kds"), x, y, 0, 24 * (bossNo - 1), 48, 24);
}

// The 16 x 24 marker of a house head, 0 the neutral side's.
void drawLordMarker(int x, int y, int bossNo)
{
    if (bossNo == 0 || hasHouseCells(bossNo)) drawPart(mapLordPicture(), x, y, 16 * bossNo, 64, 16, 24);
}

void drawGoodwillIcon(int x, int y, int goodwill)
{
    drawPart(drawHelperPicture("GRP\\DialogWin.kds"), x, y, 16 * goodwillLevel(goodwill), 272, 16, 16);
}

// A band holds a goodwill entry toward house heads 1..20 only: no icon for others.
bool hasGoodwillEntry(int bossNo) { return bossNo >= 1 && bossNo <= kTouryouMax; }

// Morale level: (m - 1) / 20, truncated toward zero, at most 4 (in 64 bits:
// a loaded morale may be any int).
void drawMoraleIcon(int x, int y, int morale)
{
    const int level = static_cast<int>(std::clamp<std::int64_t>((std::int64_t{morale} - 1) / 20, 0, 4));
    drawPart(drawHelperPicture("GRP\\DialogWin.kds"), x, y, 16 * level, 440, 16, 16);
}

// The labels of the four abilities: the grade at gradeX, the other three at otherX.
void drawAbilityLabels(int ox, int oy, int gradeX, int otherX)
{
    cardText(ox + gradeX, oy + 80, "格"_sj);
    cardText(ox + otherX, oy + 100, "武威"_sj);
    cardText(ox + otherX, oy + 120, "統率"_sj);
    cardText(ox + otherX, oy + 140, "機略"_sj);
}

// The grade icons of a band's four abilities in a column at x, from y 80; a
// value below 1 takes the first cell.
void drawAbilityIcons(int x, int oy, const BushidanData& band)
{
    GSprite* marks = drawHelperPicture("GRP\\SectionMark.kds");
    const int values[4] = {band.grade, band.martialPrestige, band.leadership, band.strategy};
    for (int i = 0; i < 4; ++i) drawPart(marks, x, oy + 80 + 20 * i, 16 * (std::max(values[i], 1) - 1), 16, 16, 16);
}

// The root's commander picture at (8, 16), 64 x 48 from (64 x frame, 48).
void drawCommanderPicture(int ox, int oy, int frame)
{
    if (pGame) drawPart(pGame->commanderImage, ox + 8, oy + 16, 64 * frame, 48, 64, 48);
}

// A warrior figure for a morale, 40 x 40 from (40 x frame, 40).
void drawWarrior(int x, int y, int morale, int frame)
{
    if (pGame) drawPart(pGame->getWarriorImage(false, morale, 0), x, y, 40 * frame, 40, 40, 40);
}

// A number in kanji numerals, one position per decimal digit, as long as it needs.
std::string kanjiNumber(int value)
{
    int digits = 1;
    for (int v = value; v >= 10 && digits < 4; v /= 10) ++digits;
    char buf[GSceneBase::kKanjiNumStrSize];
    GSceneBase::makeKanjiNumStr(value, digits, buf, false);
    return buf;
}

// The house-head card of h at the origin.
void drawTouryouCard(int ox, int oy, int h, int viewer)
{
    const TouryouData head = pGame->getTouryouData(h);
    const BushidanData own = pGame->getTouryouBushidanData(h);
    const OfficialRankData rank = pGame->getOfficialRankData(head.officialRank);

    if (own.pictureNo > 0) drawPart(pGame->getGeneFaceSprite(own.pictureNo), ox, oy + 32, 0, 0, 128, 128);
    if (head.touryouNo > 0) {
        const char* mark = head.courtEnemy ? "GRP\\WantedMark.kds" : head.recognised ? "GRP\\LicenseMark.kds" : nullptr;
        if (mark) drawPart(drawHelperPicture(mark), ox, oy + 32, 0, 0, 128, 128);
    }
    drawLordMarker(ox + 272, oy + 32, h);
    cardText(ox + 288, oy + 42, format("%d", GSceneBase::getTouryouShareSum(h)));
    if (own.bushidanNo > 0) cardText(ox + 136, oy + 32, fieldFullName(own), 25);
    if (rank.rankNo > 0) cardText(ox + 304, oy + 64, std::string(rank.nameText()));
    cardText(ox + 136, oy + 88, "支配国数"_sj);
    cardText(ox + 208, oy + 88, format("%2d", pGame->getTouryouMajorityCountryNum(h)));
    cardText(ox + 136, oy + 112, "優勢国数"_sj);
    cardText(ox + 208, oy + 112, format("%2d", pGame->getTouryouDominantCountryNum(h)));
    cardText(ox + 136, oy + 136, "知行国数"_sj);
    cardText(ox + 208, oy + 136, format("%2d", GSceneBase::getFiefCountryNum(h)));
    cardText(ox + 136, oy + 64, "威信"_sj);
    if (head.touryouNo > 0) {
        cardText(ox + 200, oy + 64, format("%3d", head.basePrestige));
        if (head.tempPrestige > 0)
            drawPanelText(ox + 228, oy + 64, format("+%d", head.tempPrestige).c_str(), 16, 0, 142, 239);
        else if (head.tempPrestige < 0)
            drawPanelText(ox + 228, oy + 64, format("%d", head.tempPrestige).c_str(), 16, 255, 96, 115);
    }

    // His relation to the viewer, except in the house-head selection.
    if (pGame->sceneNo != SCENE_TOURYOU_SELECT && viewer != h) {
        cardText(ox + 352, oy + 88, "との関係"_sj);
        drawMiddlePlate(ox + 304, oy + 84, viewer);
        if (own.bushidanNo > 0 && hasGoodwillEntry(viewer))
            drawGoodwillIcon(ox + 424, oy + 88, goodwillToward(own, viewer));
    }

    // His first three allies, in house-head order, and a note of any further one.
    int allies = 0;
    for (int k = 1; k <= kTouryouMax; ++k) {
        if (head.relation[k - 1].relation != kRelationAlly) continue;
        if (allies == 3) {
            cardText(ox + 498, oy + 112, "ほか"_sj);
            break;
        }
        drawMiddlePlate(ox + 344 + 48 * allies, oy + 108, k);
        ++allies;
    }
    if (allies > 0) cardText(ox + 304, oy + 112, "同盟"_sj);

    // One row for his lord and his vassals: a vassal past the three places
    // ends the row with a note; a lord past them is left out.
    int places = 0;
    bool lordPlaced = false;
    for (int k = 1; k <= kTouryouMax; ++k) {
        const int code = head.relation[k - 1].relation;
        if (code != kRelationLord && code != kRelationVassal) continue;
        if (places == 3) {
            if (code == kRelationVassal) {
                cardText(ox + 498, oy + 136, "ほか"_sj);
                break;
            }
            continue;
        }
        drawMiddlePlate(ox + 344 + 48 * places, oy + 132, k);
        lordPlaced = lordPlaced || code == kRelationLord;
        ++places;
    }
    if (places > 0) cardText(ox + 304, oy + 136, lordPlaced ? "主家"_sj : "臣従"_sj);
}

// The band card of b at the origin.
void drawBandCard(int ox, int oy, int b, int morale, int frame)
{
    const BushidanData band = pGame->getBushidanData(b);
    const CountryData home = pGame->getCountryDataByIndex(band.homeCountry);

    // Its troops in the last army that called it up, else all it could raise.
    bool inArmy = false;
    int troops = band.share * 360;
    for (const CorpsData& c : pGame->characterData->corpsList()) {
        if (c.ownerTouryou <= 0) continue;
        for (const CallUpData& e : c.callUp)
            if (e.bushidanNo == b) {
                inArmy = true;
                troops = e.troops;
                break;
            }
    }

    drawWarrior(ox + 8, oy + 16, morale, frame);
    if (band.bushidanNo > 0) cardText(ox + 56, oy + 24, fieldFullName(band), 25);
    cardText(ox + 8, oy + 60, inArmy ? "兵数"_sj : "最大兵"_sj);
    if (home.countryNo > 0) {
        cardText(ox + 64, oy + 60, format("%4d人"_sj, troops));
        cardText(ox + 296, oy + 50, fieldString(home.name), 25);
    }
    drawAbilityLabels(ox, oy, 64, 48);
    if (band.bushidanNo > 0) drawAbilityIcons(ox + 88, oy, band);
    cardText(ox + 128, oy + 60, "士気"_sj);
    if (inArmy) cardText(ox + 168, oy + 60, format("%3d", morale));

    // The supported house head's plate and up to three share markers.
    const int support = band.supportTouryou;
    if (support > 0) drawMiddlePlate(ox + 370, oy + 52, support);
    for (int i = 0; i < std::min<int>(band.share, 3); ++i)
        drawLordMarker(ox + 418 + 16 * i, oy + 52, std::max(support, 0));

    // Goodwill toward every house head, in table order; the grid has 16 cells.
    constexpr int kGoodwillCells = 16;
    int cell = 0;
    for (int i = 1; i < pGame->getTouryouNum() && cell < kGoodwillCells; ++i) {
        const int n = pGame->getTouryouNoByIndex(i);
        if (n <= 0) continue;
        const int col = cell / 4, row = cell % 4;
        if (hasHouseCells(n))
            drawPart(drawHelperPicture("GRP\\LoadPlateSmall.kds"), ox + 200 + 72 * col, oy + 78 + 20 * row, 0,
                     20 * (n - 1), 40, 20);
        if (band.bushidanNo > 0 && hasGoodwillEntry(n))
            drawGoodwillIcon(ox + 240 + 72 * col, oy + 80 + 20 * row, goodwillToward(band, n));
        ++cell;
    }
}

} // namespace

void GSceneBase::drawBushidanCard(int x, int y, int number, int viewer, int isBand, int placement, int /*flag*/,
                                  int morale)
{
    // Placement 0 (the house-head card only) lies lower, under the map dialog's picture.
    const bool low = !isBand && placement == 0;
    const int ox = x + 8, oy = y + (low ? 344 : 232);
    drawCardBackground(low ? "GRP\\genePanel01.kds" : "GRP\\genePanel02.kds", ox, oy);
    const int frame = isBand ? stepAnimation(bandCardAnimCount) : 0;
    if (number <= 0 || !pGame || !pGame->characterData) return;
    if (isBand)
        drawBandCard(ox, oy, number, morale, frame);
    else
        drawTouryouCard(ox, oy, number, viewer);
}

void GSceneBase::drawCorpsUnitCard(int x, int y, CorpsData corps, int unitIndex)
{
    const int ox = x + 8, oy = y + 232;
    drawCardBackground("GRP\\armyPanel.kds", ox, oy);
    const int frame = stepAnimation(unitCardAnimCount);
    if (unitIndex < 0 || unitIndex >= kCorpsUnitNum || !pGame || !pGame->characterData) return;
    const UnitData& unit = corps.unit[unitIndex];
    const BushidanData commander = pGame->getBushidanData(unit.commander);

    if (unit.commander > 0) drawCommanderPicture(ox, oy, frame);
    cardText(ox + 72, oy + 24, "勢"_sj + kanjiNumber(unitIndex + 1), 25);
    if (unit.commander > 0) cardText(ox + 140, oy + 24, fieldFullName(commander), 25);
    drawAbilityLabels(ox, oy, 64, 48);

    // The members on stage, five to a column; the empty places stay empty.
    // The sum in 64 bits: loaded troops may be any int.
    std::int64_t sum = 0;
    for (int s = 0; s < kUnitBushidanNum; ++s) {
        const UnitBushidanData& slot = unit.bandSlot[s];
        if (slot.bushidanNo <= 0) continue;
        const BushidanData band = pGame->getBushidanData(slot.bushidanNo);
        if (band.bushidanNo <= 0 || band.status != 1 || band.latent != 0) continue;
        const int cx = ox + 232 * (s / 5), ry = 20 * (s % 5);
        drawWarrior(cx + 152, oy + 40 + ry, slot.morale, frame);
        cardText(cx + 192, oy + 60 + ry, fieldFullName(band));
        cardText(cx + 312, oy + 60 + ry, format("%4d", slot.orgTroops));
        sum += slot.troops;
    }
    cardText(ox + 48, oy + 60, "総兵"_sj);
    cardText(ox + 82, oy + 60,
             format("%5d人"_sj, static_cast<int>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX))));
    if (unit.commander > 0) drawAbilityIcons(ox + 88, oy, commander);
    if (corps.ownerTouryou > 0) drawSmallPlate(ox + 8, oy + 58, corps.ownerTouryou);
}

void GSceneBase::drawCorpsCard(int x, int y, CorpsData corps, int corpsNo)
{
    const int ox = x + 8, oy = y + 232;
    drawCardBackground("GRP\\MilitaryPanel.kds", ox, oy);
    const int frame = stepAnimation(corpsCardAnimCount);
    if (!pGame || !pGame->characterData || !pGame->countryTable) return;
    const BushidanData chief = pGame->getBushidanData(corps.commander);

    // Troops and troop-weighted goodwill of the whole call-up table.
    std::int64_t troops = 0, weighted = 0;
    for (const CallUpData& e : corps.callUp)
        if (e.bushidanNo > 0) {
            troops += e.troops;
            weighted += std::int64_t(e.troops) * e.goodwill;
        }
    const int average = troops != 0 && weighted != 0 ? static_cast<int>(weighted / troops) : 0;

    if (corps.commander > 0) drawCommanderPicture(ox, oy, frame);
    cardText(ox + 72, oy + 24, "軍"_sj + kanjiNumber(corpsNo), 25);
    if (corps.commander > 0) cardText(ox + 140, oy + 24, fieldFullName(chief), 25);
    drawAbilityLabels(ox, oy, 32, 16);
    cardText(ox + 48, oy + 60, "総兵"_sj);
    cardText(ox + 82, oy + 60, format("%6d人"_sj, static_cast<int>(troops)));
    cardText(ox + 168, oy + 60, "士気"_sj);
    drawMoraleIcon(ox + 210, oy + 60, average);
    cardText(ox + 242, oy + 60, "目標："_sj);

    // The target: a province, or an army by its 1-based number (none outside the table).
    if (corps.targetType == kTargetCountry) {
        const CountryData target =
            corps.targetCountryNo > 0 ? pGame->getCountryData(corps.targetCountryNo) : CountryData{};
        if (target.countryNo > 0) {
            cardText(ox + 328, oy + 60, fieldString(target.name) + "国"_sj);
            drawSmallPlate(ox + 288, oy + 58, pGame->getCountryDominantTouryou(target.countryNo));
        }
    } else if (corps.targetCorpsNo >= 1 && corps.targetCorpsNo <= pGame->getCorpsNum()) {
        const int owner = pGame->getCorpsDataByIndex(corps.targetCorpsNo - 1).ownerTouryou;
        const BushidanData ownBand = owner > 0 ? pGame->getTouryouBushidanData(owner) : BushidanData{};
        if (ownBand.bushidanNo > 0) cardText(ox + 328, oy + 60, fieldFullName(ownBand) + "軍"_sj);
        if (owner >= 0) drawSmallPlate(ox + 288, oy + 58, owner);
    }

    // Each unit on stage: its commander, troops and average morale.
    static constexpr int kUnitPlace[kCorpsUnitNum][2] = {{104, 80}, {104, 100}, {104, 120}, {104, 140},
                                                         {316, 80}, {316, 100}, {316, 120}};
    for (int i = 0; i < kCorpsUnitNum; ++i) {
        const UnitData& unit = corps.unit[i];
        if (unit.commander <= 0) continue;
        const BushidanData commander = pGame->getBushidanData(unit.commander);
        if (commander.bushidanNo <= 0 || commander.status != 1) continue;
        std::int64_t t = 0, moraleSum = 0;
        for (const UnitBushidanData& slot : unit.bandSlot) {
            if (slot.bushidanNo <= 0) continue;
            const BushidanData band = pGame->getBushidanData(slot.bushidanNo);
            if (band.bushidanNo <= 0 || band.status != 1) continue;
            t += slot.troops;
            moraleSum += std::int64_t(slot.morale) * slot.troops;
        }
        const int morale = t != 0 && moraleSum != 0 ? static_cast<int>(moraleSum / t) : 0;
        const int px = ox + kUnitPlace[i][0], py = oy + kUnitPlace[i][1];
        cardText(px, py, fieldFullName(commander));
        cardText(px + 120, py, format("%4d", static_cast<int>(t)));
        drawMoraleIcon(px + 165, py, morale);
    }
    if (corps.commander > 0) drawAbilityIcons(ox + 56, oy, chief);
    if (corps.ownerTouryou > 0) drawSmallPlate(ox + 8, oy + 58, corps.ownerTouryou);
}
