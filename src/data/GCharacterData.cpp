/*
 * Keeps the records of warrior bands, house heads and armies and applies the rules that change
 * them: relations, court standing, prestige, the fall of a house and lost targets. Two loaders
 * turn raw file records into working ones, and the house loader links the houses to each other
 * once its list is complete. Bands and houses are found by number, bands through an index rebuilt
 * on demand, while an army's number is its position plus one, so removing one renumbers those
 * after it. The record getters hand out copies, so a change counts only once it is stored, and
 * rules that call one another store their copy first. Province ownership is read from the country
 * table, with the capital's holder taken from the game state.
 */
#include "data/GCharacterData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/GGame.h"
#include "data/DataLog.h"
#include "data/DataSprites.h"
#include "data/DataText.h"
#include "data/GCountryTable.h"
#include "data/GameState.h"
#include "data/RecordRules.h"
#include "platform/MemoryAccount.h"
#include "platform/SjLiteral.h"

namespace {

// The setters' rule by number: the record at idx (the one with that number),
// else the first record whose number is 0 or below (the placeholder at index 0
// too), else a new record at the end.
template <class Record, class NumberOf>
void upsertRecord(std::vector<Record>& list, int idx, const Record& data, NumberOf numberOf)
{
    // A negative idx means the lookup found nothing. With numbers 0, 5 and 7 in the list, storing
    // a new 9 overwrites element 0; with 4, 5 and 7 it is appended. The number only picks the
    // place: the record's own number is stored as it comes.
    if (idx < 0)
        for (std::size_t i = 0; i < list.size(); ++i)
            if (numberOf(list[i]) <= 0) {
                idx = static_cast<int>(i);
                break;
            }
    if (idx < 0)
        list.push_back(data);
    else
        list[static_cast<std::size_t>(idx)] = data;
}

// Guards the arrays with one entry per house, which are read at number minus one: a 0 would read
// before the first entry and 21 past the last of 20.
bool validTouryouNo(int bossNo) { return bossNo >= 1 && bossNo <= kTouryouMax; }

} // namespace

GCharacterData::GCharacterData(GGame* game) : GSceneBase(game) {}

GCharacterData::~GCharacterData() { release(); }

// Empties the three tables and frees the three pictures. The notable numbers and the scratch band
// table keep their contents. The band index must be marked stale here, or lookups would return
// positions in a list that is now empty.
void GCharacterData::release()
{
    bushidanList_.clear();
    bushidanIndexDirty_ = true;
    touryouList_.clear();
    corpsList_.clear();
    dataFreeSprite(playerFace);
    dataFreeSprite(playerNamePanel);
    dataFreeSprite(cachedFace);
}

// A table set by hand wins over the root's. The answer can be null, when there is no root or the
// root has no table, so the rules below test it before use.
GCountryTable* GCharacterData::countryTable() const
{
    if (countryTable_) return countryTable_;
    return pGame ? pGame->countryTable : nullptr;
}

// Counts the derived band index and the scratch table too, not just the three record lists.
std::int64_t GCharacterData::heldBytes() const
{
    return plat::vectorBytes(corpsList_) + plat::vectorBytes(bushidanList_) + plat::vectorBytes(bushidanIndex_) +
           plat::vectorBytes(touryouList_) + plat::vectorBytes(workBushidanList);
}

// The province counts and the lost-target check ask here about the capital instead of working out
// its holder from the province record.
int GCharacterData::getCapitalHolder() const
{
    // The debug switches force a holder only with a house number above 0.
    if (pGame && pGame->eventControlMode && pGame->evControlYamashiroHold > 0) return pGame->evControlYamashiroHold;
    return gameState.yamashiroHoldTouryou;
}

// ---- bands

bool GCharacterData::loadBushidanFile(std::span<const std::uint8_t> bytes)
{
    bushidanList_.clear();
    bushidanIndexDirty_ = true;
    // The division drops an incomplete last record. It shows up only in the return value: with
    // 100-byte records, 250 bytes would load two bands and answer false.
    const std::size_t count = bytes.size() / sizeof(BushidanFileData);
    TableNumbers numbers(kBushidanTableRule);
    for (std::size_t i = 0; i < count; ++i) {
        BushidanData b;
        // The file record is the leading part of the working record, so the copy fills just that
        // part. Zeroing first gives the fields behind it a defined start.
        std::memset(&b, 0, sizeof b);
        std::memcpy(&b, bytes.data() + i * sizeof(BushidanFileData), sizeof(BushidanFileData));
        // A refused record is skipped before it reaches the list, so list positions can differ
        // from positions in the file.
        if (!takeRecordNo(numbers, "Character", "band", i, b.bushidanNo)) continue;
        // The init fields keep the scenario's starting values; the running copies made here are
        // the ones the rules change.
        b.status = b.initStatus;
        b.supportTouryou = b.initSupport;
        // A supported house outside 1..20 would index the per-house tables.
        if (b.supportTouryou != 0 && !validTouryouNo(b.supportTouryou)) {
            dataLog("Character: band " + std::to_string(b.bushidanNo) + " supports house " +
                    std::to_string(b.supportTouryou) + " (1..20), made neutral");
            b.supportTouryou = 0;
        }
        std::memcpy(b.goodwill, b.initGoodwill, sizeof b.goodwill);
        b.value190 = b.fileValue106;
        b.latent = 0;
        // A starting share counts only for a band that begins at status 1; one that begins in
        // another status gets 0.
        b.share = b.initStatus == 1 ? b.initShare : 0;
        bushidanList_.push_back(b);
        if (fieldEquals(b.familyName, "源"_sj) && fieldEquals(b.givenName, "鷹丸"_sj))
            takamaruBushidanNo = b.bushidanNo;
    }
    return bytes.size() % sizeof(BushidanFileData) == 0;
}

int GCharacterData::findBushidanIndex(int bushidanNo) const
{
    // Answers the position in the list, or -1. The method is const but may rebuild the mutable
    // index, which happens on the first lookup after a change of numbers.
    if (bushidanNo <= 0) return -1;
    // The rules look bands up by number for every province slot: keep an index.
    if (bushidanIndexDirty_) {
        int maxNo = 0;
        for (const BushidanData& b : bushidanList_) maxNo = std::max<int>(maxNo, b.bushidanNo);
        // One entry more than the highest number lets a band number be used directly as the index.
        // An empty list leaves the single entry 0, so no number is found.
        bushidanIndex_.assign(static_cast<std::size_t>(maxNo) + 1, -1);
        // Walks from the end so that the lowest position is written last and wins. If positions 1
        // and 4 both hold number 3, entry 3 becomes 4 first and then 1.
        for (std::size_t i = bushidanList_.size(); i-- > 0;) {
            const int no = bushidanList_[i].bushidanNo;
            if (no > 0) bushidanIndex_[no] = static_cast<int>(i);
        }
        bushidanIndexDirty_ = false;
    }
    // The table ends at the highest number in use, so a larger one must be caught here and not
    // read.
    return static_cast<std::size_t>(bushidanNo) < bushidanIndex_.size() ? bushidanIndex_[bushidanNo] : -1;
}

BushidanData GCharacterData::getBushidanData(int bushidanNo) const
{
    int idx = findBushidanIndex(bushidanNo);
    // An unknown number yields an empty record, so callers tell a hit by a band number above 0.
    return idx < 0 ? BushidanData{} : bushidanList_[idx];
}

void GCharacterData::setBushidanData(int bushidanNo, const BushidanData& data)
{
    if (bushidanNo <= 0) return;
    upsertRecord(bushidanList_, findBushidanIndex(bushidanNo), data,
                 [](const BushidanData& b) { return b.bushidanNo; });
    // Has to come after the store: the lookup above may rebuild the index and clear the mark, and
    // the record written may have brought a new number into the list.
    bushidanIndexDirty_ = true;
}

BushidanData GCharacterData::usableSuccessor(const BushidanData& band) const
{
    const int no = band.successorBushidanNo;
    // A band that names itself as successor has no heir; without this test a band with status 0
    // could be its own.
    if (no <= 0 || no == band.bushidanNo) return BushidanData{};
    const BushidanData heir = getBushidanData(no);
    return heir.bushidanNo > 0 && heir.status == 0 ? heir : BushidanData{};
}

BushidanData GCharacterData::getBushidanDataByIndex(int index) const
{
    if (index < 0 || index >= getBushidanNum()) return BushidanData{};
    return bushidanList_[index];
}

void GCharacterData::setBushidanDataByIndex(int index, const BushidanData& data)
{
    if (index < 0 || index >= getBushidanNum()) return;
    // Storing other fields under the same number leaves the index valid. Loops that rewrite many
    // bands, as the fall of a house does, therefore cause no rebuild.
    if (bushidanList_[index].bushidanNo != data.bushidanNo) bushidanIndexDirty_ = true;
    bushidanList_[index] = data;
}

void GCharacterData::setBushidanList(std::vector<BushidanData> list)
{
    bushidanList_ = std::move(list);
    bushidanIndexDirty_ = true;
}

int GCharacterData::getTouryouBushidanNum(int bossNo) const
{
    // Both name fields must be filled, the status must be 1 and navy above 0, so the result can be
    // smaller than the number of bands supporting the house. House 0 counts the neutral ones.
    int n = 0;
    for (const BushidanData& b : bushidanList_)
        if (b.bushidanNo > 0 && !fieldEmpty(b.familyName) && !fieldEmpty(b.givenName) && b.status == 1 &&
            b.supportTouryou == bossNo && b.navy > 0)
            ++n;
    return n;
}

// ---- pictures

GSprite* GCharacterData::getGeneFaceSprite(int pictureNo)
{
    // One picture is kept. Asking for another number frees the one handed out before, so a caller
    // must not hold the pointer across calls. A null slot is loaded again even when the number
    // matches.
    if (pictureNo != cachedFaceNo || !cachedFace) {
        char path[64];
        std::snprintf(path, sizeof path, "GRP\\GFace\\geneFace%04d.kds", pictureNo);
        dataFreeSprite(cachedFace);
        cachedFace = dataLoadSprite(path);
        cachedFaceNo = pictureNo;
    }
    return cachedFace;
}

void GCharacterData::loadPlayerTouryouImages()
{
    // Goes from the player's house to its head's band to that band's picture number; if either
    // record is missing the number is 0.
    const int q = getTouryouBushidanData(gameState.playerBossNo).pictureNo;
    dataFreeSprite(playerFace);
    dataFreeSprite(playerNamePanel);
    char path[64];
    if (q > 0) {
        std::snprintf(path, sizeof path, "GRP\\GFace\\geneFace%04d.kds", q);
        playerFace = dataLoadSprite(path);
    }
    // The name panel is loaded even for number 0, as lordNamePanel0000.kds, whereas the face needs
    // a number above 0.
    std::snprintf(path, sizeof path, "GRP\\LName\\lordNamePanel%04d.kds", q);
    playerNamePanel = dataLoadSprite(path);
}

// ---- house heads

void GCharacterData::noteNotableTouryou(const TouryouData& t)
{
    // Called for each house as it is loaded, so when two records match the same test the later
    // one's number stays. The houses named 源 are told apart by the given name as well, because two
    // of these fields look for that family name.
    const int no = t.touryouNo;
    if (fieldEquals(t.familyName, "源"_sj) && fieldEquals(t.givenName, "冬継"_sj)) fuyutsuguTouryouNo = no;
    if (fieldEquals(t.familyName, "平"_sj)) heikeTouryouNo = no;
    if (fieldEquals(t.familyName, "藤原"_sj)) fujiwaraTouryouNo = no;
    if (fieldEquals(t.familyName, "木曽"_sj) && fieldEquals(t.givenName, "秋連"_sj)) akitsuraTouryouNo = no;
    if (fieldEquals(t.familyName, "武田"_sj)) takedaTouryouNo = no;
    if (fieldEquals(t.familyName, "新田"_sj)) nittaTouryouNo = no;
    if (fieldEquals(t.familyName, "佐竹"_sj)) satakeTouryouNo = no;
    if (fieldEquals(t.familyName, "源"_sj) && fieldEquals(t.givenName, "霞綱"_sj)) kasumitsunaTouryouNo = no;
    if (fieldEquals(t.familyName, "新宮"_sj)) shinguTouryouNo = no;
    if (fieldEquals(t.familyName, "山本"_sj)) yamamotoTouryouNo = no;
    if (fieldEquals(t.familyName, "志太"_sj)) shidaTouryouNo = no;
    if (fieldEquals(t.familyName, "多田"_sj)) tadaTouryouNo = no;
    if (fieldEquals(t.familyName, "城"_sj)) joTouryouNo = no;
    if (fieldEquals(t.familyName, "緒方"_sj)) ogataTouryouNo = no;
}

bool GCharacterData::loadTouryouFile(std::span<const std::uint8_t> bytes, std::int32_t* selectRow)
{
    touryouList_.clear();
    const std::size_t count = bytes.size() / sizeof(TouryouFileData);
    TableNumbers numbers(kTouryouTableRule);
    for (std::size_t i = 0; i < count; ++i) {
        TouryouData t;
        // As with the bands, the file record fills only the front of the working one. The zeros
        // also leave every relation entry blank until the relations are built after the loop.
        std::memset(&t, 0, sizeof t);
        std::memcpy(&t, bytes.data() + i * sizeof(TouryouFileData), sizeof(TouryouFileData));
        // House numbers index the relation entries and the per-house tables.
        if (!takeRecordNo(numbers, "Master", "house", i, t.touryouNo)) continue;
        // Allies and vassals outside 1..20 name no house: they are ignored.
        for (int a = 0; a < 3; ++a)
            if (t.initAlly[a] < 0 || t.initAlly[a] > kTouryouMax)
                dataLog("Master: house " + std::to_string(t.touryouNo) + " names ally " +
                        std::to_string(t.initAlly[a]) + " (1..20), ignored");
        if (t.initVassal < 0 || t.initVassal > kTouryouMax)
            dataLog("Master: house " + std::to_string(t.touryouNo) + " names vassal " + std::to_string(t.initVassal) +
                    " (1..20), ignored");
        t.ownBushidanNo = t.initBushidanNo;
        // A house with no unlock count can be chosen from the start; for the others the progress
        // row may still open the choice below.
        t.selectable = t.unlockCount == 0 ? 1 : 0;
        t.basePrestige = t.initPrestige;
        if (t.touryouNo > 0 && !prestigeInRange(t)) {
            // Only the running value is brought into range. initPrestige keeps what the file said,
            // which lets the log line show both numbers.
            t.basePrestige = std::clamp(int{t.initPrestige}, kBasePrestigeMin, kBasePrestigeMax);
            dataLog("Master: house " + std::to_string(t.touryouNo) + " starts with prestige " +
                    std::to_string(t.initPrestige) + " (1..100), made " + std::to_string(t.basePrestige));
        }
        t.homeCountry = t.initHomeCountry;
        t.thinkType = t.initThinkType;
        t.officialRank = t.initRank;
        t.unlocked = 0;
        t.status = 0;
        t.courtEnemy = 0;
        t.recognised = 0;
        std::memset(t.goalFlag, 0, sizeof t.goalFlag);
        t.fallMessage = 0;
        touryouList_.push_back(t);
        noteNotableTouryou(t);
    }
    // This number is fixed and not searched by name, unlike the other notable houses.
    takamaruTouryouNo = 16;
    // Has to wait for the whole list, since a house may name an ally or vassal whose record comes
    // later in the file.
    buildInitialRelations();
    applySelectTable(selectRow);
    return bytes.size() % sizeof(TouryouFileData) == 0;
}

void GCharacterData::buildInitialRelations()
{
    const std::size_t n = touryouList_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Works on a copy that already holds whatever earlier rounds wrote into this house as the
        // other side. It is stored only after the inner loop, which stores the partners and skips
        // this house itself.
        TouryouData ti = touryouList_[i];
        if (ti.touryouNo <= 0) continue;
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i) continue;
            TouryouData tj = touryouList_[j];
            const int nj = tj.touryouNo;
            if (nj <= 0) continue;
            for (int a = 0; a < 3; ++a) {
                // An alliance named by one side is entered on both: if house 3 names house 5,
                // entry 4 of house 3 and entry 2 of house 5 both become ally. Empty ally slots
                // hold 0 and match no house.
                if (ti.initAlly[a] > 0 && ti.initAlly[a] == nj) {
                    ti.relation[nj - 1].relation = kRelationAlly;
                    tj.relation[ti.touryouNo - 1].relation = kRelationAlly;
                }
            }
            // Comes after the allies, so a house named as both ally and vassal ends as a vassal.
            // The entry describes the other house: the lord's side says vassal and the vassal's
            // side says lord.
            if (ti.initVassal > 0 && ti.initVassal == nj) {
                ti.relation[nj - 1].relation = kRelationVassal;
                tj.relation[ti.touryouNo - 1].relation = kRelationLord;
            }
            touryouList_[j] = tj;
        }
        for (int k = 0; k < kTouryouMax; ++k) ti.relation[k].friendly = ti.initFriendly[k];
        touryouList_[i] = ti;
    }
}

void GCharacterData::applySelectTable(std::int32_t* selectRow)
{
    // Without a row the houses keep what the file gave them.
    if (!selectRow) return;
    // Whether the row holds anything above 0 decides the direction. A used row is applied to the
    // houses, an untouched one is filled from them.
    int used = 0;
    for (int k = 0; k < kTouryouMax; ++k)
        if (selectRow[k] > 0) ++used;
    for (TouryouData& t : touryouList_) {
        const int no = t.touryouNo;
        if (!validTouryouNo(no)) continue;
        if (used > 0) {
            // The row only adds rights. With 0 for house 1 and 2 for house 2, house 2 becomes
            // unlocked, and house 1 stays selectable if its record made it so.
            if (selectRow[no - 1] == 1) t.selectable = 1;
            if (selectRow[no - 1] == 2) t.unlocked = 1;
        } else if (t.selectable) {
            selectRow[no - 1] = 1;
        } else if (t.unlocked) {
            selectRow[no - 1] = 2;
        }
    }
}

int GCharacterData::findTouryouIndex(int bossNo) const
{
    // A plain scan that answers the first match, or -1. No index is kept for houses, so replacing
    // the list needs no mark as it does for bands.
    if (bossNo <= 0) return -1;
    for (std::size_t i = 0; i < touryouList_.size(); ++i)
        if (touryouList_[i].touryouNo == bossNo) return static_cast<int>(i);
    return -1;
}

TouryouData GCharacterData::getTouryouData(int bossNo) const
{
    int idx = findTouryouIndex(bossNo);
    return idx < 0 ? TouryouData{} : touryouList_[idx];
}

void GCharacterData::setTouryouData(int bossNo, const TouryouData& data)
{
    if (bossNo <= 0) return;
    // Follows the same placing rule as the bands: an unknown house first takes over a record
    // numbered 0 or below.
    upsertRecord(touryouList_, findTouryouIndex(bossNo), data, [](const TouryouData& t) { return t.touryouNo; });
}

int GCharacterData::getTouryouNoByIndex(int index) const
{
    if (index < 0 || index >= getTouryouNum()) return 0;
    return touryouList_[index].touryouNo;
}

TouryouData GCharacterData::getTouryouDataByIndex(int index) const
{
    if (index < 0 || index >= getTouryouNum()) return TouryouData{};
    return touryouList_[index];
}

void GCharacterData::setTouryouDataByIndex(int index, const TouryouData& data)
{
    if (index < 0 || index >= getTouryouNum()) return;
    touryouList_[index] = data;
}

void GCharacterData::setTouryouList(std::vector<TouryouData> list) { touryouList_ = std::move(list); }

int GCharacterData::getTouryouBushidanNo(int bossNo) const { return getTouryouData(bossNo).ownBushidanNo; }

BushidanData GCharacterData::getTouryouBushidanData(int bossNo) const
{
    // A missing house gives band number 0, which the band lookup refuses, so the result is then an
    // empty record.
    return getBushidanData(getTouryouBushidanNo(bossNo));
}

int GCharacterData::getTouryouCorpsNum(int bossNo, bool onlyUnmoved) const
{
    int n = 0;
    // Armies whose province number is 0 or below are left out, whether or not they have moved.
    for (const CorpsData& c : corpsList_)
        if (c.ownerTouryou == bossNo && c.countryNo > 0 && (!onlyUnmoved || !c.moved)) ++n;
    return n;
}

// ---- relations

int GCharacterData::getTouryouRelation(int a, int b) const
{
    // The answer says what b is to a, so kRelationLord means b is the lord of a. b must lie in
    // 1..20 because it picks the entry, while for a it is enough to have a record; otherwise the
    // answer is 0.
    if (a <= 0 || !validTouryouNo(b)) return 0;
    int idx = findTouryouIndex(a);
    return idx < 0 ? 0 : touryouList_[idx].relation[b - 1].relation;
}

void GCharacterData::setTouryouRelation(int a, int b, int code)
{
    if (!validTouryouNo(a) || !validTouryouNo(b)) return;
    int ia = findTouryouIndex(a);
    int ib = findTouryouIndex(b);
    // Both records must exist before either is written, otherwise one house would hold a relation
    // the other knows nothing of.
    if (ia < 0 || ib < 0) return;
    int codeA, codeB;
    switch (code) {
    case kRelationNone:
    case kRelationAlly:
        codeA = codeB = code;
        break;
    case kRelationLord:
        codeA = kRelationLord;
        codeB = kRelationVassal;
        break;
    case kRelationVassal:
        // Calling with 3, 5 and kRelationVassal makes 5 the vassal of 3: house 3 stores vassal in
        // its entry for 5, and house 5 stores lord in its entry for 3.
        codeA = kRelationVassal;
        codeB = kRelationLord;
        break;
    default:
        // An unknown code leaves both sides as they were.
        return;
    }
    touryouList_[ia].relation[b - 1].relation = static_cast<std::int16_t>(codeA);
    touryouList_[ib].relation[a - 1].relation = static_cast<std::int16_t>(codeB);
}

bool GCharacterData::chkTouryouIsVassal(int a) const
{
    int idx = findTouryouIndex(a);
    if (idx < 0) return false;
    const TouryouData& t = touryouList_[idx];
    // One entry saying that another house is its lord is enough. The house's own entry is skipped.
    for (int k = 1; k <= kTouryouMax; ++k)
        if (k != a && t.relation[k - 1].relation == kRelationLord) return true;
    return false;
}

// ---- court and turn state

int GCharacterData::getTouryouPursuitTarget(int bossNo) const { return getTouryouData(bossNo).pursuitTarget; }
int GCharacterData::getTouryouPursuitTurn(int bossNo) const { return getTouryouData(bossNo).pursuitTurns; }
int GCharacterData::getTouryouSummonsTurn(int bossNo) const { return getTouryouData(bossNo).summonsTurns; }
int GCharacterData::getTouryouRestFlag(int bossNo) const { return getTouryouData(bossNo).restFlag; }

void GCharacterData::setTouryouPursuitTarget(int bossNo, int target)
{
    // The setters by number ignore a house without a record, and those by index ignore a position
    // outside the list.
    int idx = findTouryouIndex(bossNo);
    if (idx >= 0) touryouList_[idx].pursuitTarget = target;
}

void GCharacterData::setTouryouPursuitTargetByIndex(int index, int target)
{
    if (index >= 0 && index < getTouryouNum()) touryouList_[index].pursuitTarget = target;
}

void GCharacterData::setTouryouPursuitTurn(int bossNo, int turns)
{
    int idx = findTouryouIndex(bossNo);
    if (idx >= 0) touryouList_[idx].pursuitTurns = turns;
}

void GCharacterData::setTouryouPursuitTurnByIndex(int index, int turns)
{
    if (index >= 0 && index < getTouryouNum()) touryouList_[index].pursuitTurns = turns;
}

void GCharacterData::setTouryouSummonsTurn(int bossNo, int turns)
{
    int idx = findTouryouIndex(bossNo);
    if (idx >= 0) touryouList_[idx].summonsTurns = turns;
}

void GCharacterData::setTouryouSummonsTurnByIndex(int index, int turns)
{
    if (index >= 0 && index < getTouryouNum()) touryouList_[index].summonsTurns = turns;
}

void GCharacterData::setTouryouRestFlag(int bossNo, int value)
{
    int idx = findTouryouIndex(bossNo);
    // The flag is kept in 8 bits, so a value of 256 would be stored as 0.
    if (idx >= 0) touryouList_[idx].restFlag = static_cast<std::uint8_t>(value);
}

void GCharacterData::setTouryouCourtEnemy(int bossNo, bool on)
{
    int idx = findTouryouIndex(bossNo);
    if (idx < 0) return;
    TouryouData t = touryouList_[idx];
    if (!chkTouryouDataAlive(t)) return;
    GCountryTable* countries = countryTable();
    // Acts only on a change of state, so repeating the call neither raises the count again nor
    // touches the fiefs.
    if (on && !t.courtEnemy) {
        t.courtEnemyCount = static_cast<std::int16_t>(t.courtEnemyCount + 1);
        t.courtEnemy = 1;
        // Its fiefs are held in abeyance.
        if (countries) {
            for (int i = 0; i < countries->getCountryNum(); ++i) {
                CountryData c = countries->getCountryDataByIndex(i);
                if (c.countryNo > 0 && c.fiefTouryou == bossNo) {
                    // The house is remembered in the province itself, which is how the fief finds
                    // its way back when the state ends.
                    c.prevFiefTouryou = static_cast<std::int16_t>(bossNo);
                    c.fiefTouryou = 0;
                    countries->setCountryDataByIndex(i, c);
                }
            }
        }
        // The copy must be in the list before the next call, which reads the house afresh and may
        // clear recognition and lower prestige. Storing it afterwards would undo both.
        touryouList_[idx] = t;
        setTouryouRecognition(bossNo, false);
    } else if (!on && t.courtEnemy) {
        t.courtEnemy = 0;
        if (countries) {
            for (int i = 0; i < countries->getCountryNum(); ++i) {
                CountryData c = countries->getCountryDataByIndex(i);
                // A fief returns only if nobody holds it now. If house 4 lost provinces 7 and 9
                // and 9 has since gone to house 2, only 7 comes back.
                if (c.countryNo > 0 && c.fiefTouryou == 0 && c.prevFiefTouryou == bossNo) {
                    c.fiefTouryou = static_cast<std::int16_t>(bossNo);
                    c.prevFiefTouryou = 0;
                    countries->setCountryDataByIndex(i, c);
                }
            }
        }
        touryouList_[idx] = t;
    }
}

void GCharacterData::setTouryouRecognition(int bossNo, bool on)
{
    int idx = findTouryouIndex(bossNo);
    if (idx < 0) return;
    TouryouData t = touryouList_[idx];
    if (!chkTouryouDataAlive(t)) return;
    if (on && !t.recognised) {
        t.recognised = 1;
        // The goal is marked on the first recognition only; later ones just raise the count.
        if (t.recognitionCount <= 0) t.goalFlag[0] = 1;
        t.recognitionCount = static_cast<std::int16_t>(t.recognitionCount + 1);
        // Stored before the prestige calls, because they change the list directly and a later
        // store of this copy would wipe out their result.
        touryouList_[idx] = t;
        addTouryouBasePrestige(bossNo, 10);
        addTouryouTempPrestige(bossNo, 20);
        // Recognition and being an enemy of the court exclude each other, so each ends the other
        // when switched on. Switching off calls nothing back, so the two methods do not chase each
        // other.
        setTouryouCourtEnemy(bossNo, false);
    } else if (!on && t.recognised) {
        t.recognised = 0;
        touryouList_[idx] = t;
        // Takes back the base gain only; the 20 temporary points are left to the decay. As both
        // steps are clamped, gain and loss need not cancel exactly.
        addTouryouBasePrestige(bossNo, -10);
    }
}

// ---- prestige, life and provinces

int GCharacterData::getTouryouPrestige(int bossNo) const { return calcTouryouPrestige(getTouryouData(bossNo)); }

int GCharacterData::calcTouryouPrestige(const TouryouData& data)
{
    // An empty record answers 0, while a numbered house has at least 1. Base 90 with 20 temporary
    // gives 100, and base 5 with -30 gives 1.
    if (data.touryouNo <= 0) return 0;
    return static_cast<int>(
        std::clamp<long long>(static_cast<long long>(data.basePrestige) + data.tempPrestige, 1, 100));
}

void GCharacterData::addTouryouBasePrestige(int bossNo, int delta)
{
    int idx = findTouryouIndex(bossNo);
    if (idx < 0 || !chkTouryouDataAlive(touryouList_[idx])) return;
    // Adds in 64 bits so that a large delta cannot overflow before the clamp.
    touryouList_[idx].basePrestige = static_cast<std::int32_t>(std::clamp<long long>(
        static_cast<long long>(touryouList_[idx].basePrestige) + delta, kBasePrestigeMin, kBasePrestigeMax));
}

void GCharacterData::addTouryouTempPrestige(int bossNo, int delta)
{
    int idx = findTouryouIndex(bossNo);
    if (idx < 0 || !chkTouryouDataAlive(touryouList_[idx])) return;
    touryouList_[idx].tempPrestige = static_cast<std::int32_t>(std::clamp<long long>(
        static_cast<long long>(touryouList_[idx].tempPrestige) + delta, kTempPrestigeMin, kTempPrestigeMax));
}

void GCharacterData::calcTempPrestigeDecay()
{
    // Starts at element 1, leaving out the placeholder at the front. Each house is handed over as
    // a copy, and the change goes back by number.
    for (int i = 1; i < getTouryouNum(); ++i) calcTouryouTempPrestigeDecay(getTouryouDataByIndex(i));
}

void GCharacterData::calcTouryouTempPrestigeDecay(const TouryouData& data)
{
    if (data.touryouNo <= 0 || !chkTouryouAlive(data.touryouNo)) return;
    const long long t = data.tempPrestige;
    if (t == 0) return;
    // A fifth of the size, rounded, and at least 1, so the value reaches 0 and does not cross it.
    // From 20 the step is (40 + 5) / 10 = 4, leaving 16; from 3 it is (10 + 5) / 10 = 1, leaving
    // 2.
    const long long step = (std::max(2 * (t < 0 ? -t : t), 10LL) + 5) / 10;
    // The sign pulls toward 0 from either side. The limit of 200 matters only for values beyond
    // about 1000.
    addTouryouTempPrestige(data.touryouNo, static_cast<int>(std::clamp(t > 0 ? -step : step, -200LL, 200LL)));
}

bool GCharacterData::chkTouryouAlive(int bossNo) const { return chkTouryouDataAlive(getTouryouData(bossNo)); }

int GCharacterData::getTouryouDominantCountryNum(int bossNo) const
{
    GCountryTable* countries = countryTable();
    if (!countries) return 0;
    const int capital = countries->getYamashiroCountryNo();
    int n = 0;
    for (const CountryData& c : countries->countryList()) {
        if (c.countryNo <= 0) continue;
        // For the capital the holder kept in the game state decides, not the province record.
        const int h = c.countryNo == capital ? getCapitalHolder() : countries->calcCountryDominantTouryou(c);
        if (h == bossNo) ++n;
    }
    return n;
}

int GCharacterData::getTouryouVassalDominantCountryNum(int bossNo) const
{
    GCountryTable* countries = countryTable();
    if (!countries) return 0;
    const int capital = countries->getYamashiroCountryNo();
    int n = 0;
    for (const CountryData& c : countries->countryList()) {
        if (c.countryNo <= 0) continue;
        const int h = c.countryNo == capital ? getCapitalHolder() : countries->calcCountryDominantTouryou(c);
        // Adds the provinces of direct vassals: h counts when its own entry names this house as
        // lord. If house 2 is the lord of 7, the provinces of 7 count for 2, but those of a vassal
        // of 7 do not.
        if (h == bossNo || (h > 0 && getTouryouRelation(h, bossNo) == kRelationLord)) ++n;
    }
    return n;
}

int GCharacterData::getTouryouMajorityCountryNum(int bossNo) const
{
    GCountryTable* countries = countryTable();
    if (!countries) return 0;
    const int capital = countries->getYamashiroCountryNo();
    int n = 0;
    for (const CountryData& c : countries->countryList()) {
        if (c.countryNo <= 0) continue;
        // The capital goes to its holder here, unlike the province majority itself.
        const int h = c.countryNo == capital ? getCapitalHolder() : countries->calcCountryMajorityTouryou(c);
        if (h == bossNo) ++n;
    }
    return n;
}

void GCharacterData::chkTouryouFall(int bossNo)
{
    int idx = findTouryouIndex(bossNo);
    if (idx < 0) return;
    // A house falls when it dominates no province at all, and only once. The province table has to
    // be in place first, since without one the count is 0.
    if (getTouryouDominantCountryNum(bossNo) > 0 || touryouList_[idx].status == 2) return;
    // Relations toward the fallen house end on both sides.
    for (const TouryouData& other : std::vector<TouryouData>(touryouList_)) {
        // The loop runs over a snapshot of the houses, while the relations are read from and
        // cleared in the real list.
        const int h = other.touryouNo;
        if (h <= 0 || h == bossNo || !chkTouryouDataAlive(other)) continue;
        if (getTouryouRelation(h, bossNo) != kRelationNone) clearTouryouRelation(h, bossNo);
    }
    // Copied only now, after the relations are cleared. A copy taken earlier would bring the old
    // entries back when it is stored below.
    TouryouData t = touryouList_[idx];
    t.status = 2;
    t.fallMessage = 1;
    touryouList_[idx] = t;
    // Its bands become neutral.
    for (int i = 0; i < getBushidanNum(); ++i) {
        BushidanData b = bushidanList_[i];
        if (b.bushidanNo > 0 && !fieldEmpty(b.familyName) && !fieldEmpty(b.givenName) && b.status == 1 &&
            b.supportTouryou == bossNo) {
            // Only bands at status 1 with both names filled are released. A hidden one also loses
            // its latent state, which belonged to its ties with this house.
            b.supportTouryou = 0;
            if (b.latent) {
                b.latent = 0;
                b.latentAux = 0;
            }
            setBushidanDataByIndex(i, b);
        }
    }
    // Its armies vanish, from the last number down.
    for (int n = getCorpsNum(); n >= 1; --n)
        if (corpsList_[n - 1].ownerTouryou == bossNo) removeCorps(n);
    // A pursuit order against an enemy of the court ends with him.
    if (t.courtEnemy) {
        // Changes the houses in place, so these orders end without a store. Orders whose turns
        // have already run out keep their target.
        for (TouryouData& other : touryouList_) {
            if (other.touryouNo <= 0 || other.touryouNo == bossNo || !chkTouryouDataAlive(other)) continue;
            if (other.pursuitTarget == bossNo && other.pursuitTurns > 0) {
                other.pursuitTarget = 0;
                other.pursuitTurns = 0;
            }
        }
    }
    touryouList_[idx].summonsTurns = 0;
}

// ---- armies

CorpsData GCharacterData::getCorpsDataByIndex(int index) const
{
    if (index < 0 || index >= getCorpsNum()) return CorpsData{};
    return corpsList_[index];
}

void GCharacterData::setCorpsDataByIndex(int index, const CorpsData& data)
{
    if (index < 0 || index >= getCorpsNum()) return;
    corpsList_[index] = data;
}

void GCharacterData::setCorpsList(std::vector<CorpsData> list) { corpsList_ = std::move(list); }

void GCharacterData::setCorpsCountryNo(int index, int countryNo)
{
    if (index < 0 || index >= getCorpsNum()) return;
    // The index counts from 0, unlike the army numbers used by removeCorps. Only the province
    // changes; the target stays.
    corpsList_[index].countryNo = countryNo;
}

void GCharacterData::addCorps(const CorpsData& data) { corpsList_.push_back(data); }

void GCharacterData::removeCorps(int corpsNo)
{
    // Takes the army number, which is the position plus one.
    if (corpsNo < 1 || corpsNo > getCorpsNum()) return;
    // Armies refer to each other by number, and erasing shifts the later ones down, so the targets
    // are corrected before the erase.
    for (CorpsData& c : corpsList_) {
        const int type = c.targetType;
        if (type != kTargetCorps && type != kTargetCorpsShortest && type != kTargetCorpsBySea) continue;
        const int target = c.targetCorpsNo;
        // With five armies and number 3 removed, one that targets 3 is marked as having lost its
        // target, one that targets 5 now targets 4, and one that targets 2 is unchanged.
        if (target <= 0 || target == corpsNo)
            c.targetLost = 1;
        else if (target > corpsNo)
            c.targetCorpsNo = target - 1;
    }
    corpsList_.erase(corpsList_.begin() + (corpsNo - 1));
}

bool GCharacterData::chkSlotHostile(int bushidanNo, int owner) const
{
    GCountryTable* countries = countryTable();
    int s = 0;
    // The call fills s, used below as the band's house. When it answers false, or there is no
    // province table, the slot does not count as hostile.
    if (!countries || !countries->chkBushidanCounts(bushidanNo, &s)) return false;
    if (s <= 0 || s == owner) return false;
    // Asked from the side of s: lord here means that the owner is the lord of s, so the owner's
    // own vassals are friends just like its allies.
    const int rel = getTouryouRelation(s, owner);
    if (rel == kRelationAlly || rel == kRelationLord) return false;
    // The vassal of a living ally of the owner is a friend too.
    for (const TouryouData& t : touryouList_) {
        const int no = t.touryouNo;
        if (no <= 0 || no == owner || no == s || !chkTouryouDataAlive(t)) continue;
        // With owner 2 allied to house 6 and s = 9 a vassal of 6, the band is friendly. Only this
        // one step through a living ally is followed.
        if (getTouryouRelation(no, owner) == kRelationAlly && getTouryouRelation(s, no) == kRelationLord) return false;
    }
    return true;
}

void GCharacterData::chkTargetLostCorps()
{
    GCountryTable* countries = countryTable();
    if (!countries) return;
    // Goes from the last army down, because removing number n shifts only the armies above it,
    // which have been checked already.
    for (int n = getCorpsNum(); n >= 1; --n) {
        const CorpsData& corps = corpsList_[n - 1];
        const int owner = corps.ownerTouryou;
        const int type = corps.targetType;
        // Only armies heading for a province are judged here. Those chasing another army are
        // marked by removeCorps when it disappears.
        if (owner <= 0 || (type != kTargetCountry && type != kTargetCountryShortest)) continue;
        const int p = corps.targetCountryNo;
        // The test for p above 0 keeps an unset target from being taken for the capital.
        const int h = p == countries->getYamashiroCountryNo() && p > 0 ? getCapitalHolder()
                                                                       : countries->getCountryDominantTouryou(p);
        bool lost = false;
        if (h <= 0) {
            // Nobody holds the province, so there is no one left to march against.
            lost = true;
        } else if (h == owner) {
            const CountryData c = countries->getCountryData(p);
            // A province that already belongs to the army's house remains a target only while at
            // least one slot holds a hostile band.
            lost = true;
            for (const CountryBushidanSlotData& slot : c.bushidanSlot)
                if (chkSlotHostile(slot.bushidanNo, owner)) {
                    lost = false;
                    break;
                }
        } else {
            // A province that has passed to an ally, or to a vassal of the army's house, is no
            // longer attacked.
            const int rel = getTouryouRelation(h, owner);
            lost = rel == kRelationAlly || rel == kRelationLord;
        }
        if (lost) {
            // The army is copied out before the removal, since the erase destroys the element and
            // moves those behind it.
            gameState.lostCorpsList.push_back(corpsList_[n - 1]);
            removeCorps(n);
        }
    }
}
