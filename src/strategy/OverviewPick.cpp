/*
 * Finds the province under the mouse by walking the placement records, testing each hit mask and
 * then asking the caller's filter; the first to pass both wins.
 */
#include "strategy/OverviewPick.h"

#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "data/CountryData.h"
#include "ui/DrawHelpers.h"

int pickOverviewCountry(int dx, int dy, const std::function<bool(int countryNo)>& accept)
{
    if (!pGame || !pGame->countryTable) return 0;
    const int n = pGame->getCountryPictNum();
    for (int i = 1; i < n; ++i) {
        const CountryPictData p = pGame->getCountryPictDataByIndex(i);
        // The overview picture is square, so one side serves as width and height.
        const int no = p.countryNo, side = p.widePos[2];
        if (no <= 0) continue;
        if (!chkPictureHit(pGame->getWideCountryMaskImage(no), GSceneBase::mouseX, GSceneBase::mouseY,
                           dx + p.widePos[0], dy + p.widePos[1], 0, 0, side, side))
            continue;
        if (accept(no)) return no;
    }
    return 0;
}
