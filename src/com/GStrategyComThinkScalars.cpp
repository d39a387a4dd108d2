// The scalar values of the think conditions: province counts and shares of
// a house head, his prestige, armies and court standing. The major condition
// measures the whole map (the capital counted for its holder); the filters
// measure the candidate provinces when there are any.
#include <algorithm>
#include <vector>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "com/GStrategyComThink.h"
#include "data/DataText.h"
#include "data/GCharacterData.h"
#include "data/GameState.h"
#include "platform/SjLiteral.h"

namespace {

constexpr int kNeutralForces = 100; // the subject number of the neutral forces

enum class Evaluator { major, filter1, filter23 };

// What the walk over the provinces counts for one house head.
struct ProvinceCounts {
    int dominant = 0;
    int majority = 0;
    int fief = 0;
    int bands = 0;
    int base = 0; // the provinces the percentages are taken of
};

void countProvince(const CountryData& c, int bossNo, int dominant, int majority, bool bands, ProvinceCounts& n)
{
    if (dominant == bossNo) ++n.dominant;
    if (majority == bossNo) ++n.majority;
    if (c.fiefTouryou == bossNo) ++n.fief;
    if (bands) n.bands += pGame->getCountryTouryouBushidanNum(c, bossNo);
}

// The whole map: the capital is dominated and held in majority by its holder
// and adds no bands.
ProvinceCounts countAllProvinces(int bossNo)
{
    ProvinceCounts n;
    const int capital = pGame->getYamashiroCountryNo();
    const int num = pGame->getCountryNum();
    for (int i = 0; i < num; ++i) {
        const CountryData c = pGame->getCountryDataByIndex(i);
        if (c.countryNo <= 0) continue;
        if (c.countryNo == capital) {
            const int holder = pGame->getCapitalHolder();
            countProvince(c, bossNo, holder, holder, false, n);
        } else {
            countProvince(c, bossNo, pGame->calcCountryDominantTouryou(c), pGame->calcCountryMajorityTouryou(c), true,
                          n);
        }
    }
    n.base = pGame->getValidCountryNum();
    return n;
}

// The candidate provinces, or the whole map when there are none; the capital
// is taken like any province.
ProvinceCounts countFilterProvinces(const std::vector<CountryData>& list, int bossNo)
{
    ProvinceCounts n;
    auto count = [&](const CountryData& c) {
        if (c.countryNo > 0)
            countProvince(c, bossNo, pGame->calcCountryDominantTouryou(c), pGame->calcCountryMajorityTouryou(c), true,
                          n);
    };
    if (!list.empty()) {
        for (const CountryData& c : list) count(c);
        n.base = static_cast<int>(list.size());
    } else {
        const int num = pGame->getCountryNum();
        for (int i = 0; i < num; ++i) count(pGame->getCountryDataByIndex(i));
        n.base = pGame->getValidCountryNum();
    }
    return n;
}

int percentOf(int count, int base)
{
    if (count <= 0 || base <= 0) return 0;
    return std::clamp(static_cast<int>(static_cast<long long>(count) * 100 / base), 0, 100);
}

// The items counted by the walk over the provinces.
bool provinceItem(int itemCode)
{
    switch (itemCode) {
    case 1:
    case 2:
    case 6:
    case 7:
    case 8:
    case 11:
        return true;
    default:
        return false;
    }
}

int corpsOwnedBy(int bossNo)
{
    int n = 0;
    for (const CorpsData& c : pGame->characterData->corpsList())
        if (c.ownerTouryou == bossNo) ++n;
    return n;
}

int scalarValue(const std::vector<CountryData>& list, int bossNo, int itemCode, Evaluator ev)
{
    if (itemCode < 1) return 0;
    TouryouData subject{};
    if (bossNo == kNeutralForces) {
        switch (itemCode) {
        case 6:
        case 9:
        case 12:
        case 13:
        case 14:
        case 18:
            return 0;
        default:
            break;
        }
    } else {
        subject = pGame->getTouryouData(bossNo);
        if (subject.touryouNo <= 0) return 0;
    }
    ProvinceCounts n;
    if (provinceItem(itemCode))
        n = ev == Evaluator::major ? countAllProvinces(bossNo) : countFilterProvinces(list, bossNo);
    switch (itemCode) {
    case 1:
        return n.dominant;
    case 2:
        return n.majority;
    case 6:
        return n.fief;
    case 7:
        return percentOf(n.dominant, n.base);
    case 8:
        return percentOf(n.majority, n.base);
    case 11:
        return n.bands;
    case 9:
        return pGame->calcTouryouPrestige(subject);
    case 12:
        return corpsOwnedBy(bossNo);
    case 13:
        // The filter-1 evaluator has no court standing.
        if (ev == Evaluator::filter1) return 0;
        return subject.courtEnemy ? 2 : subject.recognised ? 1 : 0;
    case 41: {
        if (ev != Evaluator::major) return 0;
        int sum = 0;
        const int num = pGame->getCountryNum();
        for (int i = 0; i < num; ++i) {
            const CountryData c = pGame->getCountryDataByIndex(i);
            if (c.countryNo > 0) sum += pGame->calcCallUp(bossNo, c);
        }
        return sum;
    }
    default:
        return 0;
    }
}

} // namespace

int GStrategyComThink::chk1stConditionFallUnderDat(int bossNo, int itemCode)
{
    return scalarValue(countryList, bossNo, itemCode, Evaluator::major);
}

int GStrategyComThink::chk2ndConditionFallUnderDat(int bossNo, int itemCode)
{
    const bool trace = pGame->debugFileOn && pGame->AIDspBossThinkInfo;
    debugTrace(trace, "●●chk2ndConditionFallUnderDat(bossNo = %d, itemCode = %d)"_sj, bossNo, itemCode);
    const int value = scalarValue(countryList, bossNo, itemCode, Evaluator::filter1);
    const char* line = nullptr;
    switch (itemCode) {
    case 1:
        line = "　　【優勢国数 = %d】"_sj;
        break;
    case 2:
        line = "　　【過半数国数 = %d】"_sj;
        break;
    case 6:
        line = "　　【知行地数 = %d】"_sj;
        break;
    case 7:
        line = "　　【優勢国数割合(％) = %d%%】"_sj;
        break;
    case 8:
        line = "　　【過半数国数割合(％) = %d%%】"_sj;
        break;
    case 11:
        line = "　　【支持武士団数 = %d】"_sj;
        break;
    case 9:
        line = "　　【総威信(=基本＋臨時) = %d】"_sj;
        break;
    case 12:
        line = "　　【編成(挙兵)軍数 = %d】"_sj;
        break;
    default:
        break;
    }
    if (line) debugTrace(trace, line, value);
    return value;
}

int GStrategyComThink::chk3rdConditionFallUnderDat(int bossNo, int itemCode)
{
    return scalarValue(countryList, bossNo, itemCode, Evaluator::filter23);
}
