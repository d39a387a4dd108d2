/*
 * Keeps the province records and answers who holds a province, how many steps away it lies and
 * which picture belongs to it. Records come from file bytes or ready lists; initCountryPlacement
 * then enters house heads and bands from the character table, which must be filled by that time.
 * The share sums take the shares stored in a province's band slots but read each band's support
 * and state from the character table during the call, so they follow a change of side without an
 * update here. The hop getters read the result of the last makeHopNodeList.
 */
#include "data/GCountryTable.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/GGame.h"
#include "data/DataLog.h"
#include "data/DataSprites.h"
#include "data/DataText.h"
#include "data/GCharacterData.h"
#include "data/GameState.h"
#include "data/RecordRules.h"
#include "platform/MemoryAccount.h"
#include "platform/SjLiteral.h"

GCountryTable::GCountryTable(GGame* game) : GSceneBase(game) {}

GCountryTable::~GCountryTable() { release(); }

void GCountryTable::release()
{
    countryList_.clear();
    countryPictList_.clear();
    for (auto& set : countryImage_)
        for (GSprite*& sprite : set) dataFreeSprite(sprite);
    dataFreeSprite(mapLordSprite);
}

GCharacterData* GCountryTable::characterData() const
{
    if (characterData_) return characterData_;
    return pGame ? pGame->characterData : nullptr;
}

// ---- loading

void GCountryTable::loadCountryFiles(const std::vector<std::uint8_t>* countryFile,
                                     const std::vector<std::uint8_t>* pictFile)
{
    // Emptied before the null tests, so a missing file leaves its list empty instead of keeping
    // the old records.
    countryList_.clear();
    countryPictList_.clear();
    // Province numbers index the per-province picture arrays.
    if (countryFile) {
        const std::size_t count = countryFile->size() / sizeof(CountryFileData);
        TableNumbers numbers(kCountryTableRule);
        for (std::size_t i = 0; i < count; ++i) {
            CountryData c;
            // The file record is copied over the front of CountryData; zeroing first gives
            // whatever lies behind it a defined value.
            std::memset(&c, 0, sizeof c);
            std::memcpy(&c, countryFile->data() + i * sizeof(CountryFileData), sizeof(CountryFileData));
            // A refused record is left out and later ones move up, so a position in the list is
            // not a province number.
            if (!takeRecordNo(numbers, "Country", "province", i, c.countryNo)) continue;
            c.fiefTouryou = c.initFiefTouryou;
            c.prevFiefTouryou = 0;
            c.value210 = 100;
            c.value378 = 0;
            for (CountryCallUpData& e : c.callUp) e.done = 0;
            countryList_.push_back(c);
            // The province is found by its name and its number kept, since dominance is decided
            // differently there. Without a match the earlier number stays.
            if (fieldEquals(c.name, "山城"_sj)) yamashiroCountryNo_ = c.countryNo;
        }
    }
    if (pictFile) {
        const std::size_t count = pictFile->size() / sizeof(CountryPictData);
        TableNumbers numbers(kCountryPictTableRule);
        for (std::size_t i = 0; i < count; ++i) {
            CountryPictData p;
            std::memcpy(&p, pictFile->data() + i * sizeof(CountryPictData), sizeof p);
            if (takeRecordNo(numbers, "CountryPict", "province", i, p.countryNo)) countryPictList_.push_back(p);
        }
    }
}

// Unlike loading, this does not look for the Yamashiro province; its number has to be set with
// setYamashiroCountryNo.
void GCountryTable::setCountryList(std::vector<CountryData> list) { countryList_ = std::move(list); }

void GCountryTable::setCountryPictList(std::vector<CountryPictData> list) { countryPictList_ = std::move(list); }

// Fills only free places and never empties one. It is meant for freshly loaded records: a second
// run would enter the bands again in the remaining slots.
void GCountryTable::initCountryPlacement()
{
    GCharacterData* chara = characterData();
    if (!chara) return;
    // Home provinces: the first house head in table order takes each.
    for (int i = 1; i < chara->getTouryouNum(); ++i) {
        TouryouData t = chara->getTouryouDataByIndex(i);
        if (t.touryouNo <= 0 || fieldEmpty(t.familyName) || fieldEmpty(t.givenName) || t.homeCountry <= 0) continue;
        int idx = findCountryIndex(t.homeCountry);
        if (idx < 0) continue;
        CountryData& c = countryList_[idx];
        if (c.homeTouryou <= 0) c.homeTouryou = t.touryouNo;
    }
    // Bands on stage go into the first free slot of their province.
    for (int i = 1; i < chara->getBushidanNum(); ++i) {
        BushidanData b = chara->getBushidanDataByIndex(i);
        if (b.bushidanNo <= 0 || b.status != 1 || fieldEmpty(b.familyName) || fieldEmpty(b.givenName) ||
            b.homeCountry <= 0)
            continue;
        int idx = findCountryIndex(b.homeCountry);
        if (idx < 0) continue;
        CountryData& c = countryList_[idx];
        // A band that finds no free slot is left out and counts in none of the share sums.
        for (CountryBushidanSlotData& slot : c.bushidanSlot) {
            if (slot.bushidanNo <= 0) {
                slot.bushidanNo = b.bushidanNo;
                // The share sums use this copy, not the share in the band's own record.
                slot.share = b.share;
                break;
            }
        }
    }
}

// ---- records

int GCountryTable::findCountryIndex(int countryNo) const
{
    if (countryNo <= 0) return -1;
    // Position 0 is passed over, so the record there can be reached only by index. Of two records
    // with the same number the first is found.
    for (std::size_t i = 1; i < countryList_.size(); ++i)
        if (countryList_[i].countryNo == countryNo) return static_cast<int>(i);
    return -1;
}

void GCountryTable::setCountryFiefTouryou(int countryNo, int bossNo)
{
    int idx = findCountryIndex(countryNo);
    if (idx < 0) return;
    CountryData& c = countryList_[idx];
    // The old holder must be saved before it is overwritten. With holder 3, setting 5 leaves 3 as
    // the previous one; setting 5 again makes the previous one 5.
    c.prevFiefTouryou = c.fiefTouryou;
    c.fiefTouryou = static_cast<std::int16_t>(bossNo);
}

// An unknown number gives a blank record, not an error. The result is a copy, so changes take
// effect only through setCountryData.
CountryData GCountryTable::getCountryData(int countryNo) const
{
    int idx = findCountryIndex(countryNo);
    return idx < 0 ? CountryData{} : countryList_[idx];
}

void GCountryTable::setCountryData(int countryNo, const CountryData& data)
{
    int idx = findCountryIndex(countryNo);
    if (idx >= 0) countryList_[idx] = data;
}

CountryData GCountryTable::getCountryDataByIndex(int index) const
{
    if (index < 0 || index >= getCountryNum()) return CountryData{};
    return countryList_[index];
}

void GCountryTable::setCountryDataByIndex(int index, const CountryData& data)
{
    if (index < 0 || index >= getCountryNum()) return;
    countryList_[index] = data;
}

CountryPictData GCountryTable::getCountryPictData(int countryNo) const
{
    if (countryNo <= 0) return CountryPictData{};
    for (std::size_t i = 1; i < countryPictList_.size(); ++i)
        if (countryPictList_[i].countryNo == countryNo) return countryPictList_[i];
    return CountryPictData{};
}

int GCountryTable::getCountryPictNoByIndex(int index) const
{
    if (index < 0 || index >= getCountryPictNum()) return 0;
    return countryPictList_[index].countryNo;
}

CountryPictData GCountryTable::getCountryPictDataByIndex(int index) const
{
    if (index < 0 || index >= getCountryPictNum()) return CountryPictData{};
    return countryPictList_[index];
}

int GCountryTable::getValidCountryNum() const
{
    int n = 0;
    for (const CountryData& c : countryList_)
        if (c.countryNo > 0 && !fieldEmpty(c.name)) ++n;
    return n;
}

// ---- who holds a province

bool GCountryTable::chkBushidanCounts(int bushidanNo, int* supportTouryou) const
{
    // supportTouryou is written only on true, so callers give it a start value. Neutral bands pass
    // too, with support 0.
    if (bushidanNo <= 0) return false;
    GCharacterData* chara = characterData();
    if (!chara) return false;
    BushidanData b = chara->getBushidanData(bushidanNo);
    if (b.bushidanNo <= 0 || fieldEmpty(b.familyName) || fieldEmpty(b.givenName) || b.status != 1 || b.latent)
        return false;
    if (supportTouryou) *supportTouryou = b.supportTouryou;
    return true;
}

void GCountryTable::sumTouryouShares(const CountryData& country, int (&sums)[21], int* latentShares) const
{
    for (int& s : sums) s = 0;
    if (latentShares) *latentShares = 0;
    GCharacterData* chara = characterData();
    if (!chara) return;
    for (const CountryBushidanSlotData& slot : country.bushidanSlot) {
        if (slot.bushidanNo <= 0) continue;
        BushidanData b = chara->getBushidanData(slot.bushidanNo);
        if (b.bushidanNo <= 0 || fieldEmpty(b.familyName) || fieldEmpty(b.givenName) || b.status != 1) continue;
        if (b.latent) {
            if (latentShares) *latentShares += slot.share;
            continue;
        }
        // Neutral bands count for nobody; a support outside 1..20 names no house.
        if (b.supportTouryou >= 1 && b.supportTouryou <= kTouryouMax) sums[b.supportTouryou] += slot.share;
    }
}

// -1 means there is no such province, 0 that no house dominates it.
int GCountryTable::getCountryDominantTouryou(int countryNo) const
{
    int idx = findCountryIndex(countryNo);
    return idx < 0 ? -1 : calcCountryDominantTouryou(countryList_[idx]);
}

int GCountryTable::calcCountryDominantTouryou(const CountryData& country) const
{
    if (country.countryNo < 1) return 0;
    // Here the holder kept in the game state decides, whatever the shares say.
    if (country.countryNo == yamashiroCountryNo_) return gameState.yamashiroHoldTouryou;
    int sums[21];
    sumTouryouShares(country, sums, nullptr);
    GCharacterData* chara = characterData();
    const int player = gameState.playerBossNo;
    const int heike = chara ? chara->heikeTouryouNo : 0;
    auto prestigeSum = [&](int bossNo) {
        TouryouData t = chara ? chara->getTouryouData(bossNo) : TouryouData{};
        return t.basePrestige + t.tempPrestige;
    };
    int best = 0, bestSum = 0;
    for (int k = 1; k <= kTouryouMax; ++k) {
        if (sums[k] > bestSum) {
            best = k;
            bestSum = sums[k];
        } else if (sums[k] == bestSum && best > 0 && bestSum > 0) {
            // Ties go first to the player, then to a house other than the Heike, then to the
            // higher prestige; equal prestige keeps the lower number. If 2, 5 and 7 hold 30 each,
            // 2 is the Heike and 7 the player, best goes from 2 to 5 to 7. If 7 were not the
            // player, 5 would stay unless 7 had more prestige.
            if (best == player) continue;
            if (k == player || best == heike) {
                best = k;
                continue;
            }
            if (k == heike) continue;
            if (prestigeSum(k) > prestigeSum(best)) best = k;
        }
    }
    return best;
}

int GCountryTable::getCountryMajorityTouryou(int countryNo) const
{
    int idx = findCountryIndex(countryNo);
    return idx < 0 ? -1 : calcCountryMajorityTouryou(countryList_[idx]);
}

int GCountryTable::calcCountryMajorityTouryou(const CountryData& country) const
{
    int sums[21];
    int latent = 0;
    sumTouryouShares(country, sums, &latent);
    // More than half of the shares that are not latent. With 10 shares and 3 latent this is 7 / 2
    // + 1 = 4; with none latent it is 6. The + 1 also keeps a house without shares from passing
    // when the total is 0. Shares of neutral bands stay in the total and make a majority harder to
    // reach.
    const int threshold = (country.divideNum - latent) / 2 + 1;
    for (int k = 1; k <= kTouryouMax; ++k)
        if (sums[k] >= threshold) return k;
    return 0;
}

bool GCountryTable::chkCountryTouryouBushidan(int countryNo, int bossNo) const
{
    int idx = findCountryIndex(countryNo);
    return idx >= 0 && chkCountryDataTouryouBushidan(countryList_[idx], bossNo);
}

bool GCountryTable::chkCountryDataTouryouBushidan(const CountryData& country, int bossNo) const
{
    return getCountryTouryouBushidanNum(country, bossNo) > 0;
}

int GCountryTable::getCountryTouryouBushidanNum(const CountryData& country, int bossNo) const
{
    int n = 0;
    for (const CountryBushidanSlotData& slot : country.bushidanSlot) {
        int support = 0;
        // House 0 gives the number of neutral bands, as their support is 0.
        if (chkBushidanCounts(slot.bushidanNo, &support) && support == bossNo) ++n;
    }
    return n;
}

int GCountryTable::getCountryTouryouShareSum(const CountryData& country, int bossNo) const
{
    int sum = 0;
    for (const CountryBushidanSlotData& slot : country.bushidanSlot) {
        int support = 0;
        if (chkBushidanCounts(slot.bushidanNo, &support) && support == bossNo) sum += slot.share;
    }
    return sum;
}

int GCountryTable::getCountryShareSum(const CountryData& country) const
{
    // Neutral bands are included in this sum, while latent ones and those off stage are not.
    if (country.countryNo <= 0) return 0;
    int sum = 0;
    for (const CountryBushidanSlotData& slot : country.bushidanSlot)
        if (chkBushidanCounts(slot.bushidanNo)) sum += slot.share;
    return sum;
}

// ---- hop list

int GCountryTable::findHopNodeIndex(int countryNo) const
{
    for (std::size_t i = 0; i < hopNodeList_.size(); ++i)
        if (hopNodeList_[i].countryNo == countryNo) return static_cast<int>(i);
    return -1;
}

// Lists the provinces reachable in at most kMaxHop steps, each with its fewest steps from the
// start. bossNo is only stored in the start node; no province is barred because of who holds it.
void GCountryTable::makeHopNodeList(int bossNo, int startCountryNo, int /*unused*/)
{
    // The search runs for every call-up prediction of the computer's
    // thinking, so records and nodes are found through tables of positions by
    // province number built here, not by a scan per neighbour. Numbers past
    // the tables (only in a spoiled file) are scanned for as before.
    constexpr int kDirect = 1024;
    std::array<int, kDirect> recordAt;
    std::array<int, kDirect> nodeAt;
    recordAt.fill(-1);
    nodeAt.fill(-1);
    for (std::size_t i = 1; i < countryList_.size(); ++i) {
        const int no = countryList_[i].countryNo;
        if (no > 0 && no < kDirect && recordAt[no] < 0) recordAt[no] = static_cast<int>(i);
    }
    auto recordIndex = [&](int no) {
        if (no <= 0) return -1;
        return no < kDirect ? recordAt[no] : findCountryIndex(no);
    };
    auto nodeIndex = [&](int no) { return no >= 0 && no < kDirect ? nodeAt[no] : findHopNodeIndex(no); };
    auto addNode = [&](const HopNodeData& node) {
        // The size before push_back is the new node's position, so this has to come first.
        if (node.countryNo >= 0 && node.countryNo < kDirect)
            nodeAt[node.countryNo] = static_cast<int>(hopNodeList_.size());
        hopNodeList_.push_back(node);
    };

    hopNodeList_.clear();
    addNode(HopNodeData{static_cast<std::int16_t>(startCountryNo), static_cast<std::int16_t>(bossNo), 0, 0});
    // First in, first out: every node is taken once, in the order it was added.
    for (std::size_t cur = 0; cur < hopNodeList_.size(); ++cur) {
        // A copy, because addNode may move the list's storage while this node is still in use.
        const HopNodeData node = hopNodeList_[cur];
        const int hop = node.hopNum + 1;
        // A node at 15 hops would give its neighbours 16, so it stays in the list but is not
        // expanded.
        if (hop > kMaxHop) continue;
        // A number without a record has no neighbours and no fief holder.
        const int ci = recordIndex(node.countryNo);
        if (ci < 0) continue;
        for (const CountryNeighborData& nb : countryList_[ci].neighbor) {
            const int d = nb.countryNo;
            if (d <= 0) continue;
            const int idx = nodeIndex(d);
            // The first visit fixes the shortest way: from start 4, neighbour 5 gets 1 hop and a
            // new neighbour of 5 gets 2, while 4 itself is already listed and keeps 0.
            if (idx < 0) {
                const int di = recordIndex(d);
                const std::int16_t fief = di < 0 ? std::int16_t{0} : countryList_[di].fiefTouryou;
                addNode(HopNodeData{static_cast<std::int16_t>(d), fief, static_cast<std::int16_t>(hop), 1});
            } else if (hopNodeList_[idx].hopNum > hop) {
                hopNodeList_[idx].hopNum = static_cast<std::int16_t>(hop);
            }
        }
    }
}

int GCountryTable::getHopNodeCountryNo(int index) const
{
    if (index < 0 || index >= getHopNodeNum()) return 0;
    return hopNodeList_[index].countryNo;
}

HopNodeData GCountryTable::getHopNodeByCountry(int countryNo) const
{
    int idx = findHopNodeIndex(countryNo);
    // A province the search did not reach gives a blank node, whose 0 hops look like the start's;
    // its province number tells the two apart.
    return idx < 0 ? HopNodeData{} : hopNodeList_[idx];
}

HopNodeData GCountryTable::getHopNodeByIndex(int index) const
{
    if (index < 0 || index >= getHopNodeNum()) return HopNodeData{};
    return hopNodeList_[index];
}

void GCountryTable::setHopNodeByCountry(int countryNo, const HopNodeData& node)
{
    int idx = findHopNodeIndex(countryNo);
    if (idx >= 0) hopNodeList_[idx] = node;
}

// ---- pictures

std::int64_t GCountryTable::heldBytes() const
{
    return plat::vectorBytes(countryList_) + plat::vectorBytes(countryPictList_) + plat::vectorBytes(hopNodeList_);
}

GSprite* GCountryTable::getCountryImage(int set, int countryNo) const
{
    if (set < 0 || set >= kPictureSetNum || countryNo < 0 || countryNo >= kCountryNoLimit) return nullptr;
    // The table stays the owner; the pointer is good until the place is set again or the table is
    // released.
    return countryImage_[set][countryNo];
}

void GCountryTable::setCountryImage(int set, int countryNo, GSprite* sprite)
{
    // The sprite passes to the table in either case: without a place for it, it is freed at once,
    // so the caller must not use it further.
    if (set < 0 || set >= kPictureSetNum || countryNo < 0 || countryNo >= kCountryNoLimit) {
        dataFreeSprite(sprite);
        return;
    }
    // The old picture is freed first, so the one passed in must not be the one already stored.
    dataFreeSprite(countryImage_[set][countryNo]);
    countryImage_[set][countryNo] = sprite;
}
