#include "military/BattleSettlement.h"

#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "data/GameState.h"

namespace {
constexpr int kGiveUpPrestige = -10;
}

bool settleBattleArmies(BattleReachedRule reached)
{
    const BtlCorpsData& btl = gameState.btlCorps;
    const int p = pGame->getBtlCountryNo();
    bool landLost = false;
    // From the highest number down: a flagged army is deleted in the clean-up
    // after the turn, so the numbers stay as the battle left them.
    for (int m = pGame->getCorpsNum(); m >= 1; --m) {
        for (int s = 0; s < 2; ++s) {
            if (btl.armyNo[s] != m) continue;
            const CorpsData& c = btl.corps[s];
            bool flag = c.failed != 0;
            if (!flag) {
                const bool done = reached(c, btl.armyNo[1 - s], p);
                if (c.attacker) {
                    pGame->procChangeSide(p, m, c.ownerTouryou);
                    gameState.lostBushidanList.clear();
                    if (pGame->procCountryCapture(p, m, c.ownerTouryou, 1) < 0) flag = true;
                    landLost = landLost || !gameState.lostBushidanList.empty();
                }
                flag = flag || done;
            }
            if (!flag) continue;
            CorpsData rec = pGame->getCorpsDataByIndex(m - 1);
            rec.targetLost = 1;
            pGame->setCorpsDataByIndex(m - 1, rec);
            // Given up on a march elsewhere: the house loses face.
            if ((c.targetType == kTargetCountry || c.targetType == kTargetCountryShortest) && c.targetCountryNo != p)
                pGame->addTouryouTempPrestige(c.ownerTouryou, kGiveUpPrestige);
        }
    }
    // One pursuit order is settled by the battle, whoever won.
    for (int s = 0; s < 2; ++s) {
        const int owner = btl.corps[s].ownerTouryou, other = btl.corps[1 - s].ownerTouryou;
        if (pGame->chkTouryouPursuitOrder(owner) && pGame->getTouryouPursuitTarget(owner) == other) {
            pGame->clearTouryouPursuitOrder(owner);
            pGame->setTouryouCourtEnemy(other, false);
            break;
        }
    }
    return landLost;
}

bool reachedOnMarch(const CorpsData& corps, int otherCorpsNo, int countryNo)
{
    if (corps.targetType == kTargetCorps) return corps.targetCorpsNo == otherCorpsNo;
    return corps.targetCountryNo == countryNo;
}
