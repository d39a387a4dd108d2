// One province on the main map: its ruling house, the player's relation to
// it, the shares of its bands and the armies' marks; and the highlight of
// the province under the mouse.
#include <cstdint>

#include "app/GGame.h"
#include "data/CountryPictures.h"
#include "data/GCharacterData.h"
#include "data/GCountryTable.h"
#include "data/GameState.h"
#include "gfx/GSprite.h"
#include "ui/StrategyLayout.h"
#include "ui/DrawHelpers.h"
#include "ui/UiContext.h"

void GCountryTable::drawZoomCountry(int /*index*/, int x, int y, CountryPictData pict) const
{
    const int no = pict.countryNo;
    if (no < 1) return;
    GCharacterData* chara = characterData();
    if (mapLordSprite && chara) {
        // The capital's holder, or the province's dominant house.
        const int capital = yamashiroCountryNo_;
        const int h = no == capital ? chara->getCapitalHolder() : getCountryDominantTouryou(no);
        const int lx = x + pict.lordOfs[0], ly = y + pict.lordOfs[1];
        const ButtonLayoutData& cell = strategyLayout[27];
        if (hasHouseCells(h))
            mapLordSprite->draw(float(lx), float(ly), (h - 1) % 8 * cell.w, (h - 1) / 8 * cell.h, cell.w, cell.h);

        // The badge of a house allied to the player, or whose lord the player is.
        const int relation = h > 0 ? chara->getTouryouRelation(h, gameState.playerBossNo) : kRelationNone;
        if (relation == kRelationAlly || relation == kRelationLord) {
            const ButtonLayoutData& b = strategyLayout[relation == kRelationAlly ? 31 : 32];
            if (GSprite* badges = drawHelperPicture("GRP\\AllyMark.kds"))
                badges->draw(float(lx + b.x), float(ly + b.y), b.srcX, b.srcY, b.w, b.h);
        }

        // The shares in one row by house number, the neutral bands first; none in the capital.
        if (no != capital) {
            const CountryData country = getCountryData(no);
            int sums[kTouryouMax + 1] = {};
            for (const CountryBushidanSlotData& slot : country.bushidanSlot) {
                int support = 0;
                if (chkBushidanCounts(slot.bushidanNo, &support) && support >= 0 && support <= kTouryouMax)
                    sums[support] += slot.share;
            }
            const ButtonLayoutData& icon = strategyLayout[28];
            // The row ends at the view's right edge: a loaded share may be
            // tens of thousands, and icons past the edge show nothing.
            const int rowX = x + pict.shareOfs[0];
            int k = 0;
            for (int s = 0; s <= kTouryouMax; ++s) {
                // Only the neutral side and the sixteen houses of the sheet have icons.
                if (s > 0 && !hasHouseCells(s)) continue;
                for (int i = 0; i < sums[s] && rowX + k * icon.w / 2 < uiClientW(); ++i, ++k)
                    mapLordSprite->draw(float(rowX + k * icon.w / 2), float(y + pict.shareOfs[1]), icon.w * s,
                                        icon.srcY, icon.w, icon.h);
            }
        }
    }

    // The armies standing here and aiming here.
    if (!pGame || !chara) return;
    for (const CorpsData& c : chara->corpsList()) {
        if (c.countryNo == no) pGame->drawCorpsMark(no, c.ownerTouryou, c.moved);
        if (c.targetCountryNo == no) pGame->drawCorpsTargetMark(no, c.ownerTouryou);
    }
}

bool GCountryTable::getZoomCountryRect(int countryNo, int& x, int& y, int& srcX, int& srcY, int& w, int& h) const
{
    const CountryPictData p = getCountryPictData(countryNo);
    if (p.countryNo <= 0) return false;
    // In 64 bits: a loaded scroll position may lie anywhere until the next
    // clamp. A square with no pixel in the view has no rectangle.
    const int side = p.zoomPos[2];
    const std::int64_t vx = std::int64_t{p.zoomPos[0]} - gameState.mapScrollX;
    const std::int64_t vy = std::int64_t{p.zoomPos[1]} - gameState.mapScrollY;
    if (vx + side <= 0 || vx >= uiClientW() || vy + side <= 0 || vy >= uiClientH()) return false;
    x = static_cast<int>(vx);
    y = static_cast<int>(vy);
    srcX = srcY = 0;
    w = h = side;
    if (x + w > uiClientW()) w = uiClientW() - x;
    if (y + h > uiClientH()) h = uiClientH() - y;
    return true;
}

void GCountryTable::drawZoomCountryOverlay(int countryNo) const
{
    if (countryNo <= 0) return;
    int x, y, sx, sy, w, h;
    if (!getZoomCountryRect(countryNo, x, y, sx, sy, w, h) || w <= 0 || h <= 0) return;
    if (GSprite* lit = getCountryImage(kZoomMaskSet + 1, countryNo)) lit->draw(float(x), float(y), sx, sy, w, h);
}
