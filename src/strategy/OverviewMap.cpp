/*
 * Supports windows that show the overview map: it centres the dialog, draws its frame and
 * provinces, and finds the province under the pointer. Drawing and picking take the same dialog
 * origin, so what is pointed at matches what is seen. Nothing is stored here; origin and mouse
 * position are statics of GSceneBase, and the callers' callbacks choose which provinces count.
 */
#include "strategy/OverviewMap.h"

#include <vector>

#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "data/CountryData.h"
#include "data/GCountryTable.h"
#include "frontend/GTouryouSelect.h"
#include "gfx/GSprite.h"
#include "ui/DrawHelpers.h"
#include "ui/GButton.h"

int pickOverviewCountry(int dx, int dy, const std::function<bool(int countryNo)>& accept)
{
    if (!pGame || !pGame->countryTable) return 0;
    const int n = pGame->getCountryPictNum();
    for (int i = 1; i < n; ++i) {
        const CountryPictData p = pGame->getCountryPictDataByIndex(i);
        const int no = p.countryNo, side = p.widePos[2];
        if (no <= 0) continue;
        if (!chkPictureHit(pGame->getWideCountryMaskImage(no), GSceneBase::mouseX, GSceneBase::mouseY,
                           dx + p.widePos[0], dy + p.widePos[1], 0, 0, side, side))
            continue;
        // A refusal does not end the search: a later province whose mask also covers the pointer
        // can still win.
        if (accept(no)) return no;
    }
    return 0;
}

void followDialogOrigin(std::initializer_list<GButton*> buttons)
{
    // Must run before the loop, which copies its result. The 768 x 512 frame in an 800 x 528
    // client area gives the origin (16, 8).
    GSceneBase::calcDialogPos();
    for (GButton* b : buttons) {
        // Assigned, not added, so calling this every frame does not make the buttons drift.
        b->offsetX = GSceneBase::dialogX;
        b->offsetY = GSceneBase::dialogY;
    }
}

void drawOverviewFrame(int dx, int dy, int captionSrcY)
{
    GSceneBase::drawDialogFrame(dx, dy);
    if (GSprite* caption = drawHelperPicture("GRP\\Selectmessage.kds"))
        caption->draw(float(dx + 182), float(dy + 40), 0, captionSrcY, 400, 32);
}

void drawOverviewCountries(int dx, int dy, bool heldOnly, const std::function<bool(int countryNo, int bossNo)>& lit,
                           const std::function<bool(int countryNo, int bossNo)>& dim)
{
    // By table index from 1; only the numbers are read, in place.
    const std::vector<CountryData>& countries = pGame->countryTable->countryList();
    // Needs pGame and its country table in place, and a callable `lit`; only `dim` may be empty.
    for (std::size_t i = 1; i < countries.size(); ++i) {
        const int no = countries[i].countryNo;
        if (no <= 0) continue;
        const int h = GTouryouSelect::getCountryTouryou(no);
        if (heldOnly && h <= 0) continue;
        // When both callbacks say yes the province appears dimmed, because drawCountryPict tests
        // that flag first.
        GSceneBase::drawCountryPict(dx, dy, no, h, dim && dim(no, h), lit(no, h));
    }
}
