// The scene base's shared drawing helpers: the map dialog and its frame, the
// digit-sheet numbers, the margin pattern and the start background, a
// province on the overview map, and the province information panel.
#include "ui/DrawHelpers.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "data/GCharacterData.h"
#include "data/GameState.h"
#include "gfx/GGraphics.h"
#include "gfx/GSprite.h"
#include "platform/Cp932.h"
#include "platform/SjLiteral.h"
#include "ui/StrategyLayout.h"
#include "ui/UiContext.h"

namespace {

struct PictureOverride {
    std::string name;
    GSprite* sprite;
};

std::vector<PictureOverride>& overrides()
{
    static std::vector<PictureOverride> list;
    return list;
}

// Digit width, sheet row and height of each style of "GRP\numberParts.kds".
constexpr NumberStyleData kNumberStyles[GSceneBase::kNumberStyleNum] = {
    {24, 0, 24},   {32, 24, 32},  {11, 56, 10},  {11, 66, 10},  {32, 76, 32},  {12, 108, 24},
    {12, 132, 24}, {12, 156, 24}, {12, 180, 24}, {24, 204, 32}, {12, 236, 24}, {12, 260, 24},
};

// One piece of the dialog frame, repeated `across` times to the right and
// `down` times downwards by its own size.
struct FramePiece {
    int x, y, w, h, srcX, srcY, across, down;
};
constexpr FramePiece kDialogFrame[] = {
    {0, 0, 32, 32, 0, 0, 1, 1},       {32, 0, 32, 32, 32, 0, 10, 1},    {352, 0, 64, 32, 64, 0, 1, 1},
    {416, 0, 32, 32, 32, 0, 10, 1},   {736, 0, 32, 32, 128, 0, 1, 1},   {0, 32, 32, 32, 160, 0, 1, 14},
    {32, 32, 32, 32, 192, 0, 22, 14}, {736, 32, 32, 32, 224, 0, 1, 14}, {0, 480, 32, 32, 256, 0, 1, 1},
    {32, 480, 32, 32, 288, 0, 10, 1}, {352, 480, 64, 32, 320, 0, 1, 1}, {416, 480, 32, 32, 288, 0, 10, 1},
    {736, 480, 32, 32, 384, 0, 1, 1},
};

// Text colour of the province panel.
constexpr int kPanelRed = 54, kPanelGreen = 29, kPanelBlue = 11;

} // namespace

void drawPart(GSprite* sprite, int x, int y, int srcX, int srcY, int w, int h)
{
    if (sprite) sprite->draw(float(x), float(y), srcX, srcY, w, h);
}

void drawPanelText(int x, int y, const char* text, int size, int red, int green, int blue)
{
    if (!pGraphics) return;
    pGraphics->endSprite();
    pGraphics->drawText(x, y, text, GTEXT_LEFT, size, red, green, blue);
    pGraphics->beginSprite();
}

int goodwillLevel(int goodwill)
{
    if (goodwill < 30) return 0;
    if (goodwill < 50) return 1;
    if (goodwill < 70) return 2;
    if (goodwill < 90) return 3;
    return 4;
}

bool hasHouseCells(int bossNo) { return bossNo >= 1 && bossNo < GSceneBase::kHouseColorNum; }

GSprite* mapLordPicture()
{
    GSprite* sheet = drawHelperPicture("GRP\\MapLord.kds");
    return sheet || !pGame ? sheet : pGame->getLoadedMapLordSprite();
}

GSprite* drawHelperPicture(std::string_view name)
{
    for (const PictureOverride& o : overrides())
        if (o.name == name) return o.sprite;
    return pGame ? pGame->getPicture(name) : nullptr;
}

void setDrawHelperPicture(std::string_view name, GSprite* sprite)
{
    auto& list = overrides();
    std::erase_if(list, [&](const PictureOverride& o) { return o.name == name; });
    if (sprite) list.push_back({std::string(name), sprite});
}

void clearDrawHelperPictures() { overrides().clear(); }

bool chkPictureHit(const GSprite* sprite, int px, int py, int x, int y, int srcX, int srcY, int w, int h)
{
    if (!sprite || !sprite->texture || sprite->maskBits.empty()) return false;
    return sprite->chkHit(px, py, x, y, srcX, srcY, w, h);
}

void drawMenuFrame(int x, int y, int middleRows)
{
    GSprite* sheet = drawHelperPicture("GRP\\DialogWin.kds");
    if (!sheet) return;
    // Columns of the frame: x in the frame, width, and the sheet's x for the
    // top row, a middle row and the bottom row.
    struct Column {
        int x, w, top, middle, bottom;
    };
    static constexpr Column kColumns[] = {
        {0, 32, 0, 160, 256},    {32, 32, 32, 192, 288},   {64, 64, 64, 192, 320},
        {128, 32, 32, 192, 288}, {160, 32, 128, 224, 384},
    };
    const float x0 = float(x), y0 = float(y);
    const int bottom = 32 + 32 * middleRows;
    for (const Column& c : kColumns) {
        sheet->draw(x0 + c.x, y0, c.top, 0, c.w, 32);
        for (int r = 0; r < middleRows; ++r) {
            // The middle rows are of 32-pixel tiles: the wide column is two fill tiles.
            for (int dx = 0; dx < c.w; dx += 32) sheet->draw(x0 + c.x + dx, y0 + 32 + 32 * r, c.middle, 0, 32, 32);
        }
        sheet->draw(x0 + c.x, y0 + bottom, c.bottom, 0, c.w, 32);
    }
}

bool getNumberStyle(int style, NumberStyleData& out)
{
    if (style < 0 || style >= GSceneBase::kNumberStyleNum) return false;
    out = kNumberStyles[style];
    return true;
}

const std::uint32_t GSceneBase::houseColorTable[kHouseColorNum] = {
    0xFF000000, 0xFFFFFFFF, 0xFFE0302D, 0xFFABA000, 0xFF662D91, 0xFFFE8300, 0xFF00AEEF, 0xFFF5989D, 0xFF6EC300,
    0xFF0054A6, 0xFFFF5A8F, 0xFF605CA8, 0xFF00A99D, 0xFF00A651, 0xFFFFFA9F, 0xFFA864A8, 0xFFFAC800,
};

// ---- map dialog

void GSceneBase::calcDialogPos()
{
    dialogX = (uiClientW() - getDialogWidth()) / 2;
    dialogY = (uiClientH() - getDialogHeight()) / 2;
}

std::int32_t GSceneBase::getDialogWidth()
{
    int w = 0;
    for (const FramePiece& p : kDialogFrame) w = std::max(w, p.x + p.w * p.across);
    return w;
}

std::int32_t GSceneBase::getDialogHeight()
{
    int h = 0;
    for (const FramePiece& p : kDialogFrame) h = std::max(h, p.y + p.h * p.down);
    return h;
}

void GSceneBase::drawDialogFrame(int x, int y)
{
    GSprite* sheet = drawHelperPicture("GRP\\DialogWin.kds");
    for (const FramePiece& p : kDialogFrame)
        for (int row = 0; row < p.down; ++row)
            for (int col = 0; col < p.across; ++col)
                drawPart(sheet, x + p.x + col * p.w, y + p.y + row * p.h, p.srcX, p.srcY, p.w, p.h);
    // The overview map's background in its two halves.
    const char* const plates[2] = {"MAP\\WIDE\\BgAllMapPlate00.kds", "MAP\\WIDE\\BgAllMapPlate01.kds"};
    for (int i = 0; i < 2; ++i) {
        const ButtonLayoutData& r = strategyLayout[36 + i];
        drawPart(drawHelperPicture(plates[i]), x + r.x, y + r.y, r.srcX, r.srcY, r.w, r.h);
    }
}

// ---- digit-sheet numbers

void GSceneBase::drawNumber(int style, int x, int y, int value, int digits, bool zeroFill)
{
    NumberStyleData st;
    if (value < 0 || digits < 1 || !getNumberStyle(style, st)) return;
    GSprite* sheet = drawHelperPicture("GRP\\numberParts.kds");
    // The power of ten in 64 bits: an int has at most ten digits, so from ten
    // positions on every value fits and the leading positions are zeros.
    std::int64_t v = value;
    constexpr int kIntDigits = 10;
    if (digits < kIntDigits) {
        std::int64_t limit = 1;
        for (int i = 0; i < digits; ++i) limit *= 10;
        if (v >= limit) {
            v %= limit;
            zeroFill = true;
        }
    }
    bool started = zeroFill;
    for (int pos = digits - 1; pos >= 0; --pos, x += st.w) {
        int m = 0;
        if (pos < kIntDigits) {
            std::int64_t p = 1;
            for (int i = 0; i < pos; ++i) p *= 10;
            m = static_cast<int>(v / p % 10);
        }
        if (m > 0 || pos == 0) started = true;
        if (m == 0 && !started) continue;
        drawPart(sheet, x, y, m * st.w, st.srcY, st.w, st.h);
    }
}

void GSceneBase::drawNumber2(int style, int x, int y, int value, bool sideBySide)
{
    NumberStyleData st;
    if (value < 0 || value > 99 || style < 0 || style > 4 || !getNumberStyle(style, st)) return;
    GSprite* sheet = drawHelperPicture("GRP\\numberParts.kds");
    const int tens = value / 10, units = value % 10;
    if (tens > 0) drawPart(sheet, x, y, tens * st.w, st.srcY, st.w, st.h);
    if (sideBySide)
        drawPart(sheet, x + st.w, y, units * st.w, st.srcY, st.w, st.h);
    else
        drawPart(sheet, x, y + st.h, units * st.w, st.srcY, st.w, st.h);
}

// ---- margin pattern and start background

void GSceneBase::drawMarginPattern(GSprite* picture)
{
    if (!uiSizeChanged() || !picture) return;
    constexpr int kTile = 256;
    const int cols = (uiClientW() + kTile - 1) / kTile, rows = (uiClientH() + kTile - 1) / kTile;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) picture->draw(float(c * kTile), float(r * kTile), 0, 0, kTile, kTile);
}

void GSceneBase::drawStartBack()
{
    if (pGraphics) pGraphics->beginSprite();
    drawMarginPattern(drawHelperPicture(GGame::kGeneEmblemName));
    drawPart(titlePicture, (uiClientW() - 800) / 2, (uiClientH() - 528) / 2, 0, 0, 800, 528);
    if (pGraphics) pGraphics->endSprite();
}

// ---- provinces

void GSceneBase::drawCountryPict(int x, int y, int countryNo, int colour, bool flagA, bool flagB)
{
    if (!pGame || !pGame->countryTable) return;
    const CountryPictData pict = pGame->getCountryPictData(countryNo);
    const int px = x + pict.widePos[0], py = y + pict.widePos[1], size = pict.widePos[2];
    // House heads past the colour table have no tint of their own.
    if (colour > 0 && hasHouseCells(colour)) {
        const std::uint32_t tint = houseColorTable[colour];
        const bool whole =
            pGame->getCountryMajorityTouryou(countryNo) == colour || countryNo == pGame->getYamashiroCountryNo();
        if (GSprite* s = whole ? pGame->getWideCountryImageC02(countryNo) : pGame->getWideCountryImageC04(countryNo))
            s->drawColor(float(px), float(py), 0, 0, size, size, tint);
    }
    if (flagA)
        drawPart(pGame->getWideCountryImageC03(countryNo), px, py, 0, 0, size, size);
    else if (flagB)
        drawPart(pGame->getWideCountryImageC01(countryNo), px, py, 0, 0, size, size);
}

void GSceneBase::drawCountryInfo(int countryNo, bool bottom)
{
    if (!pGame || !pGame->countryTable || !pGame->characterData) return;
    // The armies, the capital and the panel picture.
    const std::vector<CorpsData>& corps = pGame->characterData->corpsList();
    const int capital = pGame->getYamashiroCountryNo();
    GSprite* panel = drawHelperPicture("GRP\\countryPanel.kds");

    // The background in two parts; the first one's corner is the origin.
    int ox, oy, ox2;
    if (bottom) {
        ox = 0;
        oy = uiClientH() - 160;
        ox2 = 512;
    } else {
        ox = dialogX + 8;
        oy = dialogY + 344;
        ox2 = dialogX + 520;
    }
    drawPart(panel, ox, oy, 0, 0, 512, 160);
    drawPart(panel, ox2, oy, 0, 160, 240, 160);

    // Only the background for no province.
    if (countryNo <= 0) return;
    const CountryData country = pGame->getCountryData(countryNo);
    if (country.countryNo <= 0) return;

    // The panel's own share sum: bands on stage and not latent.
    int shareSum = 0;
    for (const CountryBushidanSlotData& slot : country.bushidanSlot) {
        const int no = slot.bushidanNo;
        if (no <= 0) continue;
        const BushidanData b = pGame->getBushidanData(no);
        if (b.status == 1 && b.latent == 0) shareSum += slot.share;
    }

    // The capital's holder, or the province's dominant house head.
    int holder;
    if (countryNo == capital)
        holder = pGame->getCapitalHolder();
    else
        holder = pGame->getCountryDominantTouryou(countryNo);

    // The province name.
    char name[sizeof country.name + 1];
    plat::sjisCopy(name, sizeof name, country.name, sizeof country.name);
    drawPanelText(ox + 16, oy + 24, name, 25, kPanelRed, kPanelGreen, kPanelBlue);

    // The holder's emblem (none for no holder or one past the sheet's sixteen cells).
    GSprite* lordSheet = mapLordPicture();
    if (hasHouseCells(holder))
        drawPart(lordSheet, ox + 112, oy + 22, (holder - 1) % 8 * 64, (holder - 1) / 8 * 32, 64, 32);

    if (countryNo == capital) return;

    // The soldier count of a land province.
    if (country.seaArea == 0) {
        drawPanelText(ox + 192, oy + 34, "最大兵"_sj, 16, kPanelRed, kPanelGreen, kPanelBlue);
        char soldiers[32];
        std::snprintf(soldiers, sizeof soldiers, "%5d人"_sj, shareSum * 360);
        drawPanelText(ox + 256, oy + 34, soldiers, 16, kPanelRed, kPanelGreen, kPanelBlue);
    }

    // The bands on stage, one row each, five to a column.
    GSprite* dialogSheet = drawHelperPicture("GRP\\DialogWin.kds");
    GSprite* shade = drawHelperPicture("GRP\\BrokenShade.kds");
    GSprite* plates = drawHelperPicture("GRP\\LoadPlateSmall.kds");
    GSprite* anchor = drawHelperPicture("GRP\\AnchorMark.kds");
    const int player = gameState.playerBossNo;
    int r = 0;
    for (const CountryBushidanSlotData& slot : country.bushidanSlot) {
        const int no = slot.bushidanNo;
        if (no <= 0) continue;
        const BushidanData b = pGame->getBushidanData(no);
        if (b.bushidanNo <= 0 || b.status != 1) continue;
        const int cx = ox + (r < 5 ? 0 : 256), rowY = oy + 20 * (r % 5);

        // Is the band in any army's call-up table?
        bool inArmy = false;
        for (const CorpsData& c : corps) {
            for (const CallUpData& e : c.callUp)
                if (e.bushidanNo > 0 && e.bushidanNo == no) {
                    inArmy = true;
                    break;
                }
            if (inArmy) break;
        }
        // Family and given name, orange while in an army.
        char bandName[sizeof b.familyName + sizeof b.givenName + 1];
        plat::sjisCopy(bandName, sizeof b.familyName + 1, b.familyName, sizeof b.familyName);
        const std::size_t familyLen = plat::sjisBoundedLength(bandName, sizeof bandName);
        plat::sjisCopy(bandName + familyLen, sizeof bandName - familyLen, b.givenName, sizeof b.givenName);
        if (inArmy)
            drawPanelText(cx + 8, rowY + 60, bandName, 16, 242, 101, 34);
        else
            drawPanelText(cx + 8, rowY + 60, bandName, 16, kPanelRed, kPanelGreen, kPanelBlue);
        // A latent band's name is shaded.
        if (b.latent) drawPart(shade, cx + 8, rowY + 60, 0, 0, 128, 16);
        // The face of its goodwill toward the player.
        drawPart(dialogSheet, cx + 128, rowY + 60, goodwillLevel(goodwillToward(b, player)) * 16, 272, 16, 16);
        // The supported house head's plate and the share marks; none for a house head past the sheets' sixteen.
        const int s = b.supportTouryou;
        if (s <= 0 || hasHouseCells(s)) {
            drawPart(plates, cx + 144, rowY + 58, 0, s > 0 ? 20 * (s - 1) : 320, 40, 20);
            const int marks = std::min<int>(slot.share, 3);
            for (int i = 0; i < marks; ++i)
                drawPart(lordSheet, cx + 184 + 8 * i, rowY + 56, 16 * std::max(s, 0), 64, 16, 24);
        }
        // The anchor of a naval band.
        if (b.navy == 1) drawPart(anchor, cx + 216, rowY + 56, 0, 32, 24, 24);
        ++r;
    }
    // The sprite batch is left begun.
}
