// Allegiance shifts of the warrior bands: neutral bands taking a side, bands
// leaving their house, latent bands coming out of hiding.
#include <cstdio>
#include <string>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "data/DataText.h"
#include "data/GCharacterData.h"
#include "data/GCountryTable.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"

namespace {

// A band this loyal never leaves its house.
constexpr int kNeverDefectGoodwill = 90;
// From this goodwill on, a band commanding an army stays with it.
constexpr int kStayInCommandGoodwill = 80;

// A band on stage with its names and a home, the common ground of the tests.
bool chkBandTakesPart(const BushidanData& b)
{
    return b.bushidanNo > 0 && b.status == 1 && !fieldEmpty(b.familyName) && !fieldEmpty(b.givenName) &&
           b.homeCountry > 0;
}

// For a non-negative random number this gives 1 to 100. A test of the form draw < value therefore
// succeeds for value - 1 draws out of 100, and never for a value of 1 or less.
int drawPercent() { return plat::randNext() % 100 + 1; }

bool outputBattleInfo() { return pGame && pGame->outputBattleInfo && pDebugLog; }

} // namespace

// Shared start of the three proc methods: empties the work list, settles the start province and
// builds the hop list that getBushidanHop reads. On false the callers return 0 and leave the bands
// unchanged.
bool GCharacterData::beginBushidanShift(int bossNo, int countryNo)
{
    workBushidanList.clear();
    GCountryTable* countries = countryTable();
    // A house outside 1..20 has no goodwill entry to read.
    if (bossNo < 1 || bossNo > kTouryouMax || !countries) return false;
    if (countryNo < 1) countryNo = countries->getYamashiroCountryNo();
    // The country table holds a single hop list, so another search before the candidate loop ends
    // would change the distances used in it.
    countries->makeHopNodeList(bossNo, countryNo, 0);
    return true;
}

// Second phase: the chk methods only collect copies, and the band table is written here after the
// last draw. Each band is thus judged against the same province shares; writing inside the loop
// would let an early shift change the standing that later bands see.
template <class Change> int GCharacterData::endBushidanShift(Change change)
{
    for (BushidanData b : workBushidanList) {
        change(b);
        setBushidanData(b.bushidanNo, b);
    }
    const int n = static_cast<int>(workBushidanList.size());
    workBushidanList.clear();
    return n;
}

int GCharacterData::getBushidanHop(const BushidanData& band) const
{
    // Provinces beyond the hop list count as 0 hops.
    const GCountryTable* countries = countryTable();
    return countries ? countries->getHopNodeByCountry(band.homeCountry).hopNum : 0;
}

// The tests run from the strongest hold to the weakest and the first hit decides, so a house with
// both majority and dominance gets 20, not 30.
int GCharacterData::getBushidanPlace(int bossNo, int countryNo) const
{
    const GCountryTable* countries = countryTable();
    if (!countries) return 0;
    if (countries->getCountryMajorityTouryou(countryNo) == bossNo) return 20;
    if (countries->getCountryDominantTouryou(countryNo) == bossNo) return 10;
    if (countries->chkCountryTouryouBushidan(countryNo, bossNo)) return 3;
    return 0;
}

bool GCharacterData::chkBushidanCommands(int bushidanNo) const
{
    for (const CorpsData& corps : corpsList_) {
        if (corps.ownerTouryou <= 0) continue;
        if (corps.commander == bushidanNo) return true;
        for (int k = 0; k < kCorpsUnitNum; ++k)
            if (corps.unit[k].commander == bushidanNo) return true;
    }
    return false;
}

// Draws whether one neutral band joins the house. The draw is reached only if the house dominates
// the band's home province or one of its first seven neighbours.
bool GCharacterData::chkNeutralBushidanSupport(int bossNo, BushidanData band, int halve)
{
    if (!chkBandTakesPart(band) || band.latent || band.supportTouryou != 0) return false;
    const GCountryTable* countries = countryTable();
    if (!countries) return false;
    const int p = band.homeCountry;
    bool near = countries->getCountryDominantTouryou(p) == bossNo;
    const CountryData home = countries->getCountryData(p);
    for (int k = 0; k < 7 && !near; ++k) {
        const int d = home.neighbor[k].countryNo;
        near = d > 0 && countries->getCountryDominantTouryou(d) == bossNo;
    }
    if (!near) return false;
    const int hop = getBushidanHop(band);
    // Place 10, prestige 80, goodwill 60 and 3 hops give 10 + 20 + 30 - 9 = 51, so draws 1 to 50
    // win the band. With halve set the value is 25 and draws 1 to 24 do.
    int value =
        getBushidanPlace(bossNo, p) + getTouryouPrestige(bossNo) / 4 + goodwillToward(band, bossNo) / 2 - hop * hop;
    if (halve) value /= 2;
    if (drawPercent() >= value) return false;
    workBushidanList.push_back(band);
    return true;
}

void GCharacterData::chkBushidanDefect(int bossNo, BushidanData band)
{
    if (!chkBandTakesPart(band) || band.latent || band.supportTouryou != bossNo) return;
    const int goodwill = goodwillToward(band, bossNo);
    if (goodwill >= kNeverDefectGoodwill || band.bushidanNo == getTouryouBushidanNo(bossNo)) return;
    const int hop = getBushidanHop(band);
    // Here distance is added, so a band far from the start province is more likely to stay. With 2
    // hops, place 20, prestige 60 and goodwill 50 the sum is 4 + 20 + 15 + 25 = 64, and draws 65
    // to 100 lose the band.
    const int keep = hop * hop + getBushidanPlace(bossNo, band.homeCountry) + (bossNo == heikeTouryouNo ? 20 : 0) +
                     getTouryouPrestige(bossNo) / 4 + goodwill / 2;
    if (drawPercent() > keep) workBushidanList.push_back(band);
}

void GCharacterData::chkLatentBushidanActivate(int bossNo, BushidanData band)
{
    if (!chkBandTakesPart(band) || !band.latent || band.supportTouryou != bossNo) return;
    const int goodwill = goodwillToward(band, bossNo);
    // Both conditions are needed: a band with goodwill 85 and an army stays hidden, while one with
    // 85 and no army, or 70 and an army, goes on to the draw.
    if (goodwill >= kStayInCommandGoodwill && chkBushidanCommands(band.bushidanNo)) return;
    const GCountryTable* countries = countryTable();
    if (!countries) return;
    const int p = band.homeCountry;
    // 20 with majority and dominance, 10 majority only, -10 dominance only,
    // -17 bands only, -20 nothing.
    int standing = getBushidanPlace(bossNo, p);
    if (countries->getCountryMajorityTouryou(p) != bossNo)
        standing -= 20;
    else if (countries->getCountryDominantTouryou(p) != bossNo)
        standing -= 10;
    const int hop = getBushidanHop(band);
    const int value = standing + getTouryouPrestige(bossNo) / 4 + goodwill / 2 - hop * hop;
    if (drawPercent() < value) workBushidanList.push_back(band);
}

int GCharacterData::procNeutralBushidanSupport(int bossNo, int countryNo, int halve)
{
    if (!beginBushidanShift(bossNo, countryNo)) return 0;
    for (std::size_t i = 0; i < bushidanList_.size(); ++i) chkNeutralBushidanSupport(bossNo, bushidanList_[i], halve);
    const bool trace = outputBattleInfo();
    if (trace) {
        char line[128];
        std::snprintf(line, sizeof line, "【中立から支持に変わる武士団】数=%d"_sj,
                      static_cast<int>(workBushidanList.size()));
        pDebugLog->write(line);
    }
    const GCountryTable* countries = countryTable();
    return endBushidanShift([&](BushidanData& b) {
        if (trace) {
            const std::string country = fieldString(countries->getCountryData(b.homeCountry).name);
            char line[256];
            std::snprintf(line, sizeof line, "　　≪%d:%s%s≫所在国：%s, 元の支持勢力番号=%d, 新しい勢力番号=%d"_sj,
                          static_cast<int>(b.bushidanNo), fieldString(b.familyName).c_str(),
                          fieldString(b.givenName).c_str(), country.c_str(), static_cast<int>(b.supportTouryou),
                          bossNo);
            pDebugLog->write(line);
        }
        // Set after the log line, which still prints the old support number.
        b.supportTouryou = static_cast<std::int16_t>(bossNo);
    });
}

int GCharacterData::procBushidanDefect(int bossNo, int countryNo)
{
    if (!beginBushidanShift(bossNo, countryNo)) return 0;
    for (std::size_t i = 0; i < bushidanList_.size(); ++i) chkBushidanDefect(bossNo, bushidanList_[i]);
    // Support 0 makes the band neutral, so a later procNeutralBushidanSupport can win it for a
    // house.
    return endBushidanShift([](BushidanData& b) { b.supportTouryou = 0; });
}

int GCharacterData::procLatentBushidanActivate(int bossNo, int countryNo)
{
    if (!beginBushidanShift(bossNo, countryNo)) return 0;
    for (std::size_t i = 0; i < bushidanList_.size(); ++i) chkLatentBushidanActivate(bossNo, bushidanList_[i]);
    // Support is left as it is: the band's shares stop counting as latent and count for its house.
    return endBushidanShift([](BushidanData& b) { b.latent = b.latentAux = 0; });
}
