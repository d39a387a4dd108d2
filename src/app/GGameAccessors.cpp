// The root's accessors: one-line forwarders to the province and people tables.
#include "app/GGame.h"

#include "data/CountryPictures.h"
#include "data/GCharacterData.h"
#include "data/GCountryTable.h"
#include "data/GameState.h"
#include "data/RecordRules.h"

#include <utility>

// ---- provinces

GSprite* GGame::getMapLordSprite() { return ::getMapLordSprite(*countryTable); }
// countryTable must already point at a live table: these three loaders bind a reference through
// it, and the province forwarders below go through the same pointer.
void GGame::loadCountryZoomImagesOnce() { loadZoomImagesOnce(*countryTable); }
void GGame::loadCountryWideImagesOnce() { loadWideImagesOnce(*countryTable); }
void GGame::loadCountryHqImagesOnce() { loadHqImagesOnce(*countryTable); }
void GGame::loadCountryData(int scenarioNo) { countryTable->loadCountryData(scenarioNo); }
// The list arrives by value and is then moved on. A caller that passes a temporary or uses
// std::move pays for no copy of the elements, while one that passes a named vector keeps its own
// intact at the cost of one copy.
void GGame::setCountryList(std::vector<CountryData> list) { countryTable->setCountryList(std::move(list)); }
void GGame::setCountryPictList(std::vector<CountryPictData> list) { countryTable->setCountryPictList(std::move(list)); }
// The leading :: is needed. Without it, name lookup inside this member stops at
// GGame::dropDanglingReferences, which takes no arguments, and the call does not compile. This
// forwarder hands over both tables, so characterData and countryTable must both be set first.
void GGame::dropDanglingReferences() { ::dropDanglingReferences(*characterData, *countryTable); }
void GGame::initCountryPlacement() { countryTable->initCountryPlacement(); }
void GGame::setCountryFiefTouryou(int countryNo, int bossNo) { countryTable->setCountryFiefTouryou(countryNo, bossNo); }
// The record comes back by value, so assigning to a field of the result leaves the table as it
// was. To change a province, edit the returned copy and pass it to setCountryData.
CountryData GGame::getCountryData(int countryNo) { return countryTable->getCountryData(countryNo); }
void GGame::setCountryData(int countryNo, const CountryData& data) { countryTable->setCountryData(countryNo, data); }
CountryPictData GGame::getCountryPictData(int countryNo) { return countryTable->getCountryPictData(countryNo); }
CountryData GGame::getCountryDataByIndex(int index) { return countryTable->getCountryDataByIndex(index); }
// Takes an index where setCountryData takes a country number. Both are plain ints, so the compiler
// will not catch one passed for the other; write back with the same kind of key used to read.
void GGame::setCountryDataByIndex(int index, const CountryData& data)
{
    countryTable->setCountryDataByIndex(index, data);
}
int GGame::getCountryPictNoByIndex(int index) { return countryTable->getCountryPictNoByIndex(index); }
CountryPictData GGame::getCountryPictDataByIndex(int index) { return countryTable->getCountryPictDataByIndex(index); }
int GGame::getValidCountryNum() { return countryTable->getValidCountryNum(); }
int GGame::getCountryNum() { return countryTable->getCountryNum(); }
int GGame::getCountryPictNum() { return countryTable->getCountryPictNum(); }
// The image getters choose a picture set first and a province second. The zoom mask is the set at
// kZoomMaskSet itself, and the C-numbered getters add their number to it, so C04 asks for
// kZoomMaskSet + 4. Reordering the sets would make these getters return the wrong pictures without
// any compile error.
GSprite* GGame::getZoomCountryMaskImage(int countryNo)
{
    return countryTable->getCountryImage(kZoomMaskSet, countryNo);
}
GSprite* GGame::getZoomCountryImageC01(int countryNo)
{
    return countryTable->getCountryImage(kZoomMaskSet + 1, countryNo);
}
// The offset follows the number in the name, not the position in this run of getters: C03 comes
// straight after C01 here but still adds 3.
GSprite* GGame::getZoomCountryImageC03(int countryNo)
{
    return countryTable->getCountryImage(kZoomMaskSet + 3, countryNo);
}
GSprite* GGame::getZoomCountryImageC04(int countryNo)
{
    return countryTable->getCountryImage(kZoomMaskSet + 4, countryNo);
}
GSprite* GGame::getZoomCountryImageC05(int countryNo)
{
    return countryTable->getCountryImage(kZoomMaskSet + 5, countryNo);
}
// The wide pictures follow the same scheme from their own base, kWideMaskSet: the base is the
// mask, and offsets 1 to 4 are C01 to C04.
GSprite* GGame::getWideCountryMaskImage(int countryNo)
{
    return countryTable->getCountryImage(kWideMaskSet, countryNo);
}
GSprite* GGame::getWideCountryImageC01(int countryNo)
{
    return countryTable->getCountryImage(kWideMaskSet + 1, countryNo);
}
GSprite* GGame::getWideCountryImageC02(int countryNo)
{
    return countryTable->getCountryImage(kWideMaskSet + 2, countryNo);
}
GSprite* GGame::getWideCountryImageC03(int countryNo)
{
    return countryTable->getCountryImage(kWideMaskSet + 3, countryNo);
}
GSprite* GGame::getWideCountryImageC04(int countryNo)
{
    return countryTable->getCountryImage(kWideMaskSet + 4, countryNo);
}

// Colours count from 1, so colour 1 reads set kHqColourSetBase + 1 and colour 16 reads
// kHqColourSetBase + 16. The base set itself is never requested here.
GSprite* GGame::getHqCountryImage(int colour, int countryNo)
{
    // Colours such as 0 or 17 stop here with nullptr, before the sum could name a set outside the
    // sixteen. Callers must be ready for a null sprite.
    if (colour < 1 || colour > 16) return nullptr;
    return countryTable->getCountryImage(kHqColourSetBase + colour, countryNo);
}

// The third argument is still passed on despite its name, so the value a caller gives does reach
// the table.
void GGame::makeHopNodeList(int bossNo, int startCountryNo, int unused)
{
    countryTable->makeHopNodeList(bossNo, startCountryNo, unused);
}
HopNodeData GGame::getHopNodeByCountry(int countryNo) { return countryTable->getHopNodeByCountry(countryNo); }
HopNodeData GGame::getHopNodeByIndex(int index) { return countryTable->getHopNodeByIndex(index); }
int GGame::getHopNodeNum() { return countryTable->getHopNodeNum(); }
int GGame::getYamashiroCountryNo() { return countryTable->getYamashiroCountryNo(); }
void GGame::setYamashiroCountryNo(int countryNo) { countryTable->setYamashiroCountryNo(countryNo); }
int GGame::getCountryDominantTouryou(int countryNo) { return countryTable->getCountryDominantTouryou(countryNo); }
// Takes a whole record where getCountryDominantTouryou takes a country number, so a caller can ask
// about an edited copy before storing it.
int GGame::calcCountryDominantTouryou(const CountryData& country)
{
    return countryTable->calcCountryDominantTouryou(country);
}
int GGame::getCountryMajorityTouryou(int countryNo) { return countryTable->getCountryMajorityTouryou(countryNo); }
int GGame::calcCountryMajorityTouryou(const CountryData& country)
{
    return countryTable->calcCountryMajorityTouryou(country);
}
bool GGame::chkCountryTouryouBushidan(int countryNo, int bossNo)
{
    return countryTable->chkCountryTouryouBushidan(countryNo, bossNo);
}
// The record form of chkCountryTouryouBushidan, for a caller that already holds the province data,
// including changes not yet written back.
bool GGame::chkCountryDataTouryouBushidan(const CountryData& country, int bossNo)
{
    return countryTable->chkCountryDataTouryouBushidan(country, bossNo);
}
int GGame::getCountryTouryouBushidanNum(const CountryData& country, int bossNo)
{
    return countryTable->getCountryTouryouBushidanNum(country, bossNo);
}
int GGame::getCountryTouryouShareSum(const CountryData& country, int bossNo)
{
    return countryTable->getCountryTouryouShareSum(country, bossNo);
}
int GGame::getCountryShareSum(const CountryData& country) { return countryTable->getCountryShareSum(country); }
// This asks the table's own method, while getMapLordSprite runs a free function over the table.
// They are separate paths, so do not swap one for the other without checking both.
GSprite* GGame::getLoadedMapLordSprite() { return countryTable->getLoadedMapLordSprite(); }

// ---- bands and house heads

GSprite* GGame::getPlayerFaceSprite() { return characterData->getPlayerFaceSprite(); }
GSprite* GGame::getPlayerLordNamePanelSprite() { return characterData->getPlayerLordNamePanelSprite(); }
GSprite* GGame::getGeneFaceSprite(int pictureNo) { return characterData->getGeneFaceSprite(pictureNo); }
// The result is handed straight up, so the caller has to test it. loadCountryData, by contrast,
// returns nothing to test.
bool GGame::loadBushidanData(int scenarioNo) { return characterData->loadBushidanData(scenarioNo); }
bool GGame::loadTouryouData(int scenarioNo) { return characterData->loadTouryouData(scenarioNo); }
void GGame::loadPlayerTouryouImages() { characterData->loadPlayerTouryouImages(); }
void GGame::setBushidanList(std::vector<BushidanData> list) { characterData->setBushidanList(std::move(list)); }
void GGame::setTouryouList(std::vector<TouryouData> list) { characterData->setTouryouList(std::move(list)); }
int GGame::getTouryouRelation(int a, int b) { return characterData->getTouryouRelation(a, b); }
void GGame::setTouryouAlly(int a, int b) { characterData->setTouryouAlly(a, b); }
void GGame::clearTouryouRelation(int a, int b) { characterData->clearTouryouRelation(a, b); }
void GGame::setTouryouVassal(int a, int b) { characterData->setTouryouVassal(a, b); }
bool GGame::chkTouryouIsVassal(int a) { return characterData->chkTouryouIsVassal(a); }
// As with provinces, this is a returned value and not a reference into the table: changes take
// effect through setTouryouData.
TouryouData GGame::getTouryouData(int bossNo) { return characterData->getTouryouData(bossNo); }
void GGame::setTouryouData(int bossNo, const TouryouData& data) { characterData->setTouryouData(bossNo, data); }
int GGame::getTouryouNoByIndex(int index) { return characterData->getTouryouNoByIndex(index); }
TouryouData GGame::getTouryouDataByIndex(int index) { return characterData->getTouryouDataByIndex(index); }
void GGame::setTouryouDataByIndex(int index, const TouryouData& data)
{
    characterData->setTouryouDataByIndex(index, data);
}
int GGame::getTouryouCorpsNum(int bossNo, bool onlyUnmoved)
{
    return characterData->getTouryouCorpsNum(bossNo, onlyUnmoved);
}
int GGame::getTouryouBushidanNo(int bossNo) { return characterData->getTouryouBushidanNo(bossNo); }
BushidanData GGame::getTouryouBushidanData(int bossNo) { return characterData->getTouryouBushidanData(bossNo); }
int GGame::calcTouryouDominantCountryNum(int bossNo) { return characterData->calcTouryouDominantCountryNum(bossNo); }

// ---- court orders on the house-head record

bool GGame::chkTouryouPursuitOrder(int bossNo)
{
    // An order stands only while both the target and the turn count are above zero. Target 7 with
    // 0 turns left gives false, and so does target 0 with 18 turns left. The count is not read
    // when the target already fails.
    return characterData->getTouryouPursuitTarget(bossNo) > 0 && characterData->getTouryouPursuitTurn(bossNo) > 0;
}

// Writes both halves of the order, replacing any earlier one and starting the count again at 18.
// The target must be above zero, or chkTouryouPursuitOrder will not see an order at all.
void GGame::setTouryouPursuitOrder(int bossNo, int target)
{
    characterData->setTouryouPursuitTarget(bossNo, target);
    // Counted down by calcTouryouPursuitTurn, 18 gives 17 calls that return true; the 18th brings
    // it to 0 and returns false.
    characterData->setTouryouPursuitTurn(bossNo, 18);
}

// Zeroing either value would be enough to make chkTouryouPursuitOrder false, but both are cleared
// so that no old target is left for getTouryouPursuitTarget to return and no old count is left to
// run under a later target.
void GGame::clearTouryouPursuitOrder(int bossNo)
{
    characterData->setTouryouPursuitTarget(bossNo, 0);
    characterData->setTouryouPursuitTurn(bossNo, 0);
}

// The same clearing keyed by list position, for callers that walk the house heads by index and
// have no boss number at hand.
void GGame::clearTouryouPursuitOrderByIndex(int index)
{
    characterData->setTouryouPursuitTargetByIndex(index, 0);
    characterData->setTouryouPursuitTurnByIndex(index, 0);
}

// Every call with turns left uses one up, so call it once per house head for each turn that should
// pass. False covers both an order that has just run out and one that was not running.
bool GGame::calcTouryouPursuitTurn(int bossNo)
{
    int turns = characterData->getTouryouPursuitTurn(bossNo);
    // The decrement comes before the store, so the saved count and the local one agree: 2 stores 1
    // and returns true, 1 stores 0 and returns false. A count of 0 is left alone and cannot go
    // negative.
    if (turns > 0) characterData->setTouryouPursuitTurn(bossNo, --turns);
    return turns > 0;
}

// The target is returned whatever the turn count says. The countdown does not clear it on reaching
// zero, so check chkTouryouPursuitOrder before acting on it.
int GGame::getTouryouPursuitTarget(int bossNo) { return characterData->getTouryouPursuitTarget(bossNo); }
// A summons has no target, so its turn count alone decides whether it stands.
bool GGame::chkTouryouSummons(int bossNo) { return characterData->getTouryouSummonsTurn(bossNo) > 0; }
// Calling this again during a summons restarts the count at 36. With calcTouryouSummonsTurn, that
// means 35 calls returning true and a 36th returning false.
void GGame::setTouryouSummons(int bossNo) { characterData->setTouryouSummonsTurn(bossNo, 36); }
void GGame::clearTouryouSummons(int bossNo) { characterData->setTouryouSummonsTurn(bossNo, 0); }
void GGame::clearTouryouSummonsByIndex(int index) { characterData->setTouryouSummonsTurnByIndex(index, 0); }

// Works like calcTouryouPursuitTurn on the summons count: it takes one off if any remain, stores
// the result, and reports whether any are still left.
bool GGame::calcTouryouSummonsTurn(int bossNo)
{
    int turns = characterData->getTouryouSummonsTurn(bossNo);
    if (turns > 0) characterData->setTouryouSummonsTurn(bossNo, --turns);
    return turns > 0;
}

// Only a flag of exactly 0 lets the house head act; any other value counts as resting.
bool GGame::chkTouryouActionable(int bossNo) { return characterData->getTouryouRestFlag(bossNo) == 0; }
void GGame::clearTouryouRestFlag(int bossNo) { characterData->setTouryouRestFlag(bossNo, 0); }
void GGame::setTouryouRestFlag(int bossNo) { characterData->setTouryouRestFlag(bossNo, 1); }

// ---- prestige, bands, armies

int GGame::getTouryouPrestige(int bossNo) { return characterData->getTouryouPrestige(bossNo); }
// Called on the class and not through characterData, so the result is worked out for the record
// passed in, which need not be stored. getTouryouPrestige is the form that starts from a boss
// number.
int GGame::calcTouryouPrestige(const TouryouData& data) { return GCharacterData::calcTouryouPrestige(data); }
void GGame::addTouryouBasePrestige(int bossNo, int delta) { characterData->addTouryouBasePrestige(bossNo, delta); }
void GGame::addTouryouTempPrestige(int bossNo, int delta) { characterData->addTouryouTempPrestige(bossNo, delta); }
void GGame::calcTempPrestigeDecay() { characterData->calcTempPrestigeDecay(); }
void GGame::setTouryouCourtEnemy(int bossNo, bool on) { characterData->setTouryouCourtEnemy(bossNo, on); }
void GGame::setTouryouRecognition(int bossNo, bool on) { characterData->setTouryouRecognition(bossNo, on); }
bool GGame::chkTouryouAlive(int bossNo) { return characterData->chkTouryouAlive(bossNo); }
// Also a class-level call: it judges the given record, while chkTouryouAlive looks the house head
// up by number.
bool GGame::chkTouryouDataAlive(const TouryouData& data) { return GCharacterData::chkTouryouDataAlive(data); }
int GGame::getTouryouDominantCountryNum(int bossNo) { return characterData->getTouryouDominantCountryNum(bossNo); }
int GGame::getTouryouVassalDominantCountryNum(int bossNo)
{
    return characterData->getTouryouVassalDominantCountryNum(bossNo);
}
int GGame::getTouryouMajorityCountryNum(int bossNo) { return characterData->getTouryouMajorityCountryNum(bossNo); }
void GGame::chkTouryouFall(int bossNo) { characterData->chkTouryouFall(bossNo); }
BushidanData GGame::getBushidanData(int bushidanNo) { return characterData->getBushidanData(bushidanNo); }
BushidanData GGame::usableSuccessor(const BushidanData& band) { return characterData->usableSuccessor(band); }
void GGame::setBushidanData(int bushidanNo, const BushidanData& data)
{
    characterData->setBushidanData(bushidanNo, data);
}
BushidanData GGame::getBushidanDataByIndex(int index) { return characterData->getBushidanDataByIndex(index); }
void GGame::setBushidanDataByIndex(int index, const BushidanData& data)
{
    characterData->setBushidanDataByIndex(index, data);
}
int GGame::getTouryouNum() { return characterData->getTouryouNum(); }
int GGame::getBushidanNum() { return characterData->getBushidanNum(); }
int GGame::getCorpsNum() { return characterData->getCorpsNum(); }
CorpsData GGame::getCorpsDataByIndex(int index) { return characterData->getCorpsDataByIndex(index); }
void GGame::setCorpsDataByIndex(int index, const CorpsData& data) { characterData->setCorpsDataByIndex(index, data); }
// Returns a separate vector, so a loop over it stays valid while removeCorps or addCorps changes
// the stored armies. Changes to its elements are not seen by the table.
std::vector<CorpsData> GGame::getCorpsList() { return characterData->getCorpsList(); }
// Keyed by list index, unlike removeCorps, which takes an army number. Mixing the two would
// compile and act on the wrong army.
void GGame::setCorpsCountryNo(int index, int countryNo) { characterData->setCorpsCountryNo(index, countryNo); }
void GGame::setCorpsList(std::vector<CorpsData> list) { characterData->setCorpsList(std::move(list)); }
void GGame::removeCorps(int corpsNo) { characterData->removeCorps(corpsNo); }
void GGame::addCorps(const CorpsData& data) { characterData->addCorps(data); }
void GGame::clearCorpsList() { characterData->clearCorpsList(); }
void GGame::chkTargetLostCorps() { characterData->chkTargetLostCorps(); }
int GGame::getTouryouBushidanNum(int bossNo) { return characterData->getTouryouBushidanNum(bossNo); }

// ---- the notable numbers

int GGame::getFuyutsuguTouryouNo() { return characterData->fuyutsuguTouryouNo; }
// These pairs read and write plain fields of characterData directly. Nothing is checked or
// recalculated, and setting a number does not touch the house-head record it refers to.
void GGame::setFuyutsuguTouryouNo(int no) { characterData->fuyutsuguTouryouNo = no; }
int GGame::getHeikeTouryouNo() { return characterData->heikeTouryouNo; }
void GGame::setHeikeTouryouNo(int no) { characterData->heikeTouryouNo = no; }
int GGame::getFujiwaraTouryouNo() { return characterData->fujiwaraTouryouNo; }
void GGame::setFujiwaraTouryouNo(int no) { characterData->fujiwaraTouryouNo = no; }
int GGame::getAkitsuraTouryouNo() { return characterData->akitsuraTouryouNo; }
void GGame::setAkitsuraTouryouNo(int no) { characterData->akitsuraTouryouNo = no; }
int GGame::getTakedaTouryouNo() { return characterData->takedaTouryouNo; }
void GGame::setTakedaTouryouNo(int no) { characterData->takedaTouryouNo = no; }
int GGame::getNittaTouryouNo() { return characterData->nittaTouryouNo; }
void GGame::setNittaTouryouNo(int no) { characterData->nittaTouryouNo = no; }
int GGame::getSatakeTouryouNo() { return characterData->satakeTouryouNo; }
void GGame::setSatakeTouryouNo(int no) { characterData->satakeTouryouNo = no; }
int GGame::getKasumitsunaTouryouNo() { return characterData->kasumitsunaTouryouNo; }
void GGame::setKasumitsunaTouryouNo(int no) { characterData->kasumitsunaTouryouNo = no; }
int GGame::getShinguTouryouNo() { return characterData->shinguTouryouNo; }
void GGame::setShinguTouryouNo(int no) { characterData->shinguTouryouNo = no; }
int GGame::getYamamotoTouryouNo() { return characterData->yamamotoTouryouNo; }
void GGame::setYamamotoTouryouNo(int no) { characterData->yamamotoTouryouNo = no; }
int GGame::getShidaTouryouNo() { return characterData->shidaTouryouNo; }
void GGame::setShidaTouryouNo(int no) { characterData->shidaTouryouNo = no; }
int GGame::getTadaTouryouNo() { return characterData->tadaTouryouNo; }
void GGame::setTadaTouryouNo(int no) { characterData->tadaTouryouNo = no; }
int GGame::getJoTouryouNo() { return characterData->joTouryouNo; }
void GGame::setJoTouryouNo(int no) { characterData->joTouryouNo = no; }
int GGame::getOgataTouryouNo() { return characterData->ogataTouryouNo; }
void GGame::setOgataTouryouNo(int no) { characterData->ogataTouryouNo = no; }
int GGame::getTakamaruTouryouNo() { return characterData->takamaruTouryouNo; }
void GGame::setTakamaruTouryouNo(int no) { characterData->takamaruTouryouNo = no; }
// Unlike the pairs above, this holds a band number, not a house-head number, so look it up with
// getBushidanData. It is stored apart from takamaruTouryouNo, and setting one does not update the
// other.
int GGame::getTakamaruBushidanNo() { return characterData->takamaruBushidanNo; }
void GGame::setTakamaruBushidanNo(int no) { characterData->takamaruBushidanNo = no; }

// ---- the save and load screens

void GGame::setChronicleReplay(int on) { gameState.chronicleReplay = static_cast<std::uint8_t>(on); }
