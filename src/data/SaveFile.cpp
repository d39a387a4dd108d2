#include "data/SaveFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "app/WinMain.h"
#include "data/EventTables.h"
#include "data/GameState.h"
#include "data/RecordRules.h"
#include "platform/ByteReader.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"
#include "ui/StrategyLayout.h"

SaveStaging saveStaging;

void SaveStaging::clear() { *this = SaveStaging{}; }

namespace {

// The turn machine at the two places a save is made: the turn start, and a
// house head's turn with the command panel up; the ending of the time limit.
constexpr int kSaveTurnStart = 0, kSaveTurnPlayer = 4, kSavePhasePanel = -1;
constexpr int kTimeLimitEndingNo = 999;
// The start menu offers the first seven records of the scenario list, numbered 1..7.
constexpr int kOfferedScenarios = 7;

bool inRange(std::int64_t v, std::int64_t lo, std::int64_t hi) { return v >= lo && v <= hi; }
bool houseOrNone(int v) { return inRange(v, 0, kTouryouMax); }
bool yearOk(int year) { return inRange(year, 1, 9999); }

template <class T> void append(std::vector<std::uint8_t>& out, const T& value)
{
    const std::size_t at = out.size();
    out.resize(at + sizeof value);
    std::memcpy(out.data() + at, &value, sizeof value);
}

// ---- reading: the bytes

// Reads `count` records when they are all present.
template <class T> bool readBlock(plat::ByteReader& r, std::int32_t count, std::vector<T>& out)
{
    if (count < 0 || static_cast<std::uint64_t>(count) > r.remaining() / sizeof(T)) return false;
    out.resize(static_cast<std::size_t>(count));
    for (T& rec : out)
        if (!r.bytes(&rec, sizeof rec)) return false;
    return true;
}

// No table holds more records than its numbering allows.
bool countsWithinLimits(const SaveCountsData& c)
{
    return c.count[SAVE_BLOCK_TOURYOU] <= static_cast<std::int64_t>(kTouryouTableRule.maxRecords) &&
           c.count[SAVE_BLOCK_COUNTRY] <= static_cast<std::int64_t>(kCountryTableRule.maxRecords) &&
           c.count[SAVE_BLOCK_COUNTRY_PICT] <= static_cast<std::int64_t>(kCountryPictTableRule.maxRecords) &&
           c.count[SAVE_BLOCK_BOSS_ORDER] <= kTouryouMax;
}

// The header, the counts and blocks 0 .. lastBlock, each exactly as counted.
bool readThrough(plat::ByteReader& r, SaveStaging& out, int lastBlock)
{
    if (!r.bytes(&out.header, sizeof out.header) || !r.bytes(&out.counts, sizeof out.counts) ||
        !countsWithinLimits(out.counts))
        return false;
    // The counts as plain values (the packed record is not aligned).
    std::int32_t n[SAVE_BLOCK_NUM];
    std::memcpy(n, &out.counts, sizeof n);
    if (!readBlock(r, n[SAVE_BLOCK_BUSHIDAN], out.bushidan) || !readBlock(r, n[SAVE_BLOCK_TOURYOU], out.touryou))
        return false;
    if (lastBlock < SAVE_BLOCK_COUNTRY) return true;
    return readBlock(r, n[SAVE_BLOCK_COUNTRY], out.country) &&
           readBlock(r, n[SAVE_BLOCK_COUNTRY_PICT], out.countryPict) && readBlock(r, n[SAVE_BLOCK_CORPS], out.corps) &&
           readBlock(r, n[SAVE_BLOCK_EVENT_MESS], out.eventMess) &&
           readBlock(r, n[SAVE_BLOCK_EVENT_VARIABLE], out.eventVariable) &&
           readBlock(r, n[SAVE_BLOCK_EVENT_FLAG], out.eventFlag) &&
           readBlock(r, n[SAVE_BLOCK_ACCEPT_MESS], out.acceptMess) &&
           readBlock(r, n[SAVE_BLOCK_TALK_MESS], out.talkMess) &&
           readBlock(r, n[SAVE_BLOCK_RES_CONDITION], out.resCondition) &&
           readBlock(r, n[SAVE_BLOCK_BOSS_ORDER], out.bossOrder);
}

// ---- reading: what the game holds whenever it saves
// A save that breaks one of these rules was damaged or made elsewhere: it is
// refused whole. Each rule must hold for every save the game can write.

// The calendar: years of four digits at most; an ending's date only once
// one is reached (0 before).
bool datesSound(const SaveHeader& h)
{
    return yearOk(h.nowYear) && inRange(h.nowMonth, 1, 12) && inRange(h.turnInMonth, 0, 2) && yearOk(h.startDate[0]) &&
           (h.endDate[0] == 0 || yearOk(h.endDate[0]));
}

// The map is kept scrolled within its own pixels, whatever the window's size.
bool scrollWithinMap(const SaveHeader& h)
{
    return inRange(h.mapScrollX, 0, kStrategyMapWidth) && inRange(h.mapScrollY, 0, kStrategyMapHeight);
}

// A game is always one of the scenarios the start menu offers from its list.
bool scenarioOfTheList(const SaveHeader& h, const SysScenarioList* list)
{
    if (!list || !inRange(h.nowScenarioNo, 1, kOfferedScenarios)) return false;
    for (int i = 0; i < kOfferedScenarios; ++i)
        if (list->byIndex(i).scenarioNo == h.nowScenarioNo) return true;
    return false;
}

// The player saves on his command panel, where no ending has been reached,
// or from the chronicle of an ending, reached at a turn start before the
// turn order was begun.
bool savedWhereTheGameSaves(const SaveHeader& h)
{
    const bool playersPanel = h.turnState == kSaveTurnPlayer && h.nowBossNo == h.playerBossNo && h.endingFileNo == 0;
    const bool ending = h.turnState == kSaveTurnStart && h.nowBossNo == 0 && h.bossOrderPos == 0 &&
                        h.endingFileNo > 0 && h.endingFileNo != kTimeLimitEndingNo;
    return h.phaseNo == kSavePhasePanel && (playersPanel || ending);
}

// Header numbers the game keeps across scenarios (a notable house, the
// capital's holder, the capital and 鷹丸's band keep their value when the next
// scenario lacks them) may name no record; they stay within their numbering.
bool headerNumbersInRange(const SaveHeader& h)
{
    const int houseFields[] = {h.emperorJailer,        h.fuyutsuguTouryouNo, h.heikeTouryouNo,    h.fujiwaraTouryouNo,
                               h.akitsuraTouryouNo,    h.takedaTouryouNo,    h.nittaTouryouNo,    h.satakeTouryouNo,
                               h.kasumitsunaTouryouNo, h.shinguTouryouNo,    h.yamamotoTouryouNo, h.shidaTouryouNo,
                               h.tadaTouryouNo,        h.joTouryouNo,        h.ogataTouryouNo,    h.takamaruTouryouNo,
                               h.yamashiroHoldTouryou, h.endingTouryouNo};
    for (int v : houseFields)
        if (!houseOrNone(v)) return false;
    return inRange(h.playerBossNo, 1, kTouryouMax) && houseOrNone(h.nowBossNo) &&
           inRange(h.capitalCountryNo, 0, kCountryTableRule.highestNo) &&
           inRange(h.takamaruBushidanNo, 0, kBushidanTableRule.highestNo);
}

bool headerSound(const SaveHeader& h, const SysScenarioList* scenarios)
{
    return datesSound(h) && scrollWithinMap(h) && scenarioOfTheList(h, scenarios) && savedWhereTheGameSaves(h) &&
           headerNumbersInRange(h);
}

// Record numbers within the table's numbering, each once (0 excepted).
template <class T, class NumberOf>
bool numbersUnique(const std::vector<T>& records, const TableRule& rule, NumberOf numberOf)
{
    TableNumbers numbers(rule);
    for (const T& rec : records)
        if (numbers.add(numberOf(rec)) != RecordFault::None) return false;
    return true;
}

bool allPrestigeInRange(const std::vector<TouryouData>& houses)
{
    return std::all_of(houses.begin(), houses.end(), prestigeInRange);
}

const BushidanData* findBand(const std::vector<BushidanData>& bands, int no)
{
    for (const BushidanData& b : bands)
        if (b.bushidanNo == no) return &b;
    return nullptr;
}

const TouryouData* findHouse(const std::vector<TouryouData>& houses, int no)
{
    for (const TouryouData& t : houses)
        if (t.touryouNo == no) return &t;
    return nullptr;
}

// The player's own band: his house-head record names one that exists.
const BushidanData* findPlayersBand(const SaveStaging& s)
{
    const TouryouData* house = findHouse(s.touryou, s.header.playerBossNo);
    return house && house->ownBushidanNo > 0 ? findBand(s.bushidan, house->ownBushidanNo) : nullptr;
}

// What blocks 0 and 1 (bands and house heads) must hold.
bool peopleSound(const SaveStaging& s)
{
    return numbersUnique(s.bushidan, kBushidanTableRule, [](const BushidanData& b) { return b.bushidanNo; }) &&
           numbersUnique(s.touryou, kTouryouTableRule, [](const TouryouData& t) { return t.touryouNo; }) &&
           allPrestigeInRange(s.touryou) && findPlayersBand(s) != nullptr;
}

// A game always has provinces.
bool provincesPresent(const SaveStaging& s)
{
    return std::any_of(s.country.begin(), s.country.end(), [](const CountryData& c) { return c.countryNo > 0; });
}

// Every field that names a house, band or province names none (0) or a
// record of the saved tables.
bool referencesExist(const SaveStaging& s)
{
    const RecordNumbers numbers = recordNumbers(s.bushidan, s.touryou, s.country);
    bool ok = true;
    auto check = [&](auto record) {
        visitReferences(record, [&](RecordKind kind, int value, const char*) {
            ok = ok && numbers.named(kind, value);
            return value;
        });
    };
    for (const BushidanData& b : s.bushidan) check(b);
    for (const TouryouData& t : s.touryou) check(t);
    for (const CountryData& c : s.country) check(c);
    for (const CorpsData& c : s.corps) check(c);
    return ok;
}

// The turn order names houses of the table, each once, every living house
// among them (a house that fell during the turn keeps its place), and the
// order position names the house whose turn it is.
bool turnOrderSound(const SaveStaging& s)
{
    TableNumbers named(kTouryouTableRule);
    for (std::int32_t no : s.bossOrder)
        if (no <= 0 || !findHouse(s.touryou, no) || named.add(no) != RecordFault::None) return false;
    for (const TouryouData& t : s.touryou)
        if (t.touryouNo > 0 && t.status < 2 && !named.has(t.touryouNo)) return false;
    const int pos = s.header.bossOrderPos, size = static_cast<int>(s.bossOrder.size());
    if (pos == 0) return s.header.nowBossNo == 0;
    return inRange(pos, 1, size) && s.bossOrder[static_cast<std::size_t>(pos - 1)] == s.header.nowBossNo;
}

// A reached ending is one a saved ending condition gives, or, with the
// ending check switch on, one of the function keys' endings.
bool endingOfACondition(const SaveStaging& s)
{
    const int no = s.header.endingFileNo;
    if (no == 0) return true;
    for (const ResConditionData& r : s.resCondition)
        if (r.value[kResConditionNoField] > 0 && r.value[kResConditionEndingField] == no) return true;
    if (pGame && pGame->EndingCheckMode)
        for (std::int32_t forced : pGame->endingFileNoFunc)
            if (forced > 0 && forced == no) return true;
    return false;
}

// What blocks 2 to 11 must hold.
bool worldSound(const SaveStaging& s)
{
    return numbersUnique(s.country, kCountryTableRule, [](const CountryData& c) { return c.countryNo; }) &&
           numbersUnique(s.countryPict, kCountryPictTableRule, [](const CountryPictData& p) { return p.countryNo; }) &&
           provincesPresent(s) && referencesExist(s) && turnOrderSound(s) && endingOfACondition(s);
}

const SysScenarioList* rootScenarioList() { return pGame ? &pGame->sysScenario : nullptr; }

// Saves are taken from and put into a root that holds every saved table.
bool holdsTables() { return pGame && pGame->countryTable && pGame->characterData && pGame->talk; }

void logLine(const char* line)
{
    if (pDebugLog) pDebugLog->write(line);
}

// Reads exactly n bytes from the file's current position (a read fills its
// request unless the file ends or fails).
bool readExactly(plat::File& f, void* dst, std::size_t n) { return f.read(dst, n) == static_cast<long>(n); }

} // namespace

std::string saveFilePath(int slotNo)
{
    char name[32];
    std::snprintf(name, sizeof name, "\\SAV\\saveDat%03d.sav", slotNo);
    return envPath + name;
}

// ---- writing

std::vector<std::uint8_t> makeSaveBytes()
{
    GGame& g = *pGame;
    const GameState& s = gameState;

    SaveHeader h{};
    std::memcpy(h.version, kSaveVersion, std::strlen(kSaveVersion));
    h.capitalCountryNo = g.getYamashiroCountryNo();
    h.playerShareTotal = s.playerShareTotal;
    h.nowScenarioNo = s.nowScenarioNo;
    const plat::LocalTime t = plat::clock().localTime();
    const int saveTime[6] = {t.year, t.month, t.day, t.hour, t.minute, t.second};
    for (int i = 0; i < 6; ++i) h.saveTime[i] = static_cast<std::int16_t>(saveTime[i]);
    h.nowYear = s.nowYear;
    h.nowMonth = s.nowMonth;
    h.nowDay = s.nowDay;
    for (int i = 0; i < 3; ++i) h.startDate[i] = s.startDate[i];
    h.mapScrollX = s.mapScrollX;
    h.mapScrollY = s.mapScrollY;
    h.menuMode = 0; // a load never opens an overlay
    h.turnState = s.turnState;
    h.phaseNo = s.phaseNo;
    h.turnInMonth = s.turnInMonth;
    h.playerBossNo = s.playerBossNo;
    h.nowBossNo = s.nowBossNo;
    h.bossOrderPos = s.bossOrderPos;
    h.emperorImprisoned = s.emperorImprisoned;
    h.emperorJailer = s.emperorJailer;
    h.fuyutsuguAttackedFujiwara = s.fuyutsuguAttackedFujiwara;
    h.fuyutsuguTouryouNo = g.getFuyutsuguTouryouNo();
    h.heikeTouryouNo = g.getHeikeTouryouNo();
    h.fujiwaraTouryouNo = g.getFujiwaraTouryouNo();
    h.akitsuraTouryouNo = g.getAkitsuraTouryouNo();
    h.takedaTouryouNo = g.getTakedaTouryouNo();
    h.nittaTouryouNo = g.getNittaTouryouNo();
    h.satakeTouryouNo = g.getSatakeTouryouNo();
    h.kasumitsunaTouryouNo = g.getKasumitsunaTouryouNo();
    h.shinguTouryouNo = g.getShinguTouryouNo();
    h.yamamotoTouryouNo = g.getYamamotoTouryouNo();
    h.shidaTouryouNo = g.getShidaTouryouNo();
    h.tadaTouryouNo = g.getTadaTouryouNo();
    h.joTouryouNo = g.getJoTouryouNo();
    h.ogataTouryouNo = g.getOgataTouryouNo();
    h.takamaruTouryouNo = g.getTakamaruTouryouNo();
    h.takamaruBushidanNo = g.getTakamaruBushidanNo();
    h.yamashiroHoldTouryou = s.yamashiroHoldTouryou;
    h.endingFileNo = s.endingFileNo;
    h.endingTouryouNo = s.endingTouryouNo;
    for (int i = 0; i < 3; ++i) h.endDate[i] = s.endDate[i];
    h.randSeed = s.randSeed;

    std::int32_t n[SAVE_BLOCK_NUM] = {};
    n[SAVE_BLOCK_BUSHIDAN] = g.getBushidanNum();
    n[SAVE_BLOCK_TOURYOU] = g.getTouryouNum();
    n[SAVE_BLOCK_COUNTRY] = g.getCountryNum();
    n[SAVE_BLOCK_COUNTRY_PICT] = g.getCountryPictNum();
    n[SAVE_BLOCK_CORPS] = g.getCorpsNum();
    n[SAVE_BLOCK_EVENT_MESS] = static_cast<std::int32_t>(eventMessList.size());
    n[SAVE_BLOCK_EVENT_VARIABLE] = static_cast<std::int32_t>(eventVariableList.size());
    n[SAVE_BLOCK_EVENT_FLAG] = static_cast<std::int32_t>(eventFlagList.size());
    n[SAVE_BLOCK_ACCEPT_MESS] = static_cast<std::int32_t>(acceptMessList.size());
    n[SAVE_BLOCK_TALK_MESS] = g.getTalkMessCount();
    n[SAVE_BLOCK_RES_CONDITION] = static_cast<std::int32_t>(resConditionList.size());
    n[SAVE_BLOCK_BOSS_ORDER] = static_cast<std::int32_t>(s.bossOrder.size());

    std::vector<std::uint8_t> out;
    std::size_t size = sizeof h + sizeof(SaveCountsData);
    const std::size_t recordSize[SAVE_BLOCK_NUM] = {sizeof(BushidanData),
                                                    sizeof(TouryouData),
                                                    sizeof(CountryData),
                                                    sizeof(CountryPictData),
                                                    sizeof(CorpsData),
                                                    sizeof(MessData),
                                                    2,
                                                    1,
                                                    sizeof(AcceptMessData),
                                                    sizeof(TalkMessData),
                                                    sizeof(ResConditionData),
                                                    4};
    for (int b = 0; b < SAVE_BLOCK_NUM; ++b) size += static_cast<std::size_t>(n[b]) * recordSize[b];
    out.reserve(size);
    SaveCountsData c;
    std::memcpy(&c, n, sizeof c);
    append(out, h);
    append(out, c);
    for (int i = 0; i < n[SAVE_BLOCK_BUSHIDAN]; ++i) append(out, g.getBushidanDataByIndex(i));
    for (int i = 0; i < n[SAVE_BLOCK_TOURYOU]; ++i) append(out, g.getTouryouDataByIndex(i));
    for (int i = 0; i < n[SAVE_BLOCK_COUNTRY]; ++i) append(out, g.getCountryDataByIndex(i));
    for (int i = 0; i < n[SAVE_BLOCK_COUNTRY_PICT]; ++i) append(out, g.getCountryPictDataByIndex(i));
    for (int i = 0; i < n[SAVE_BLOCK_CORPS]; ++i) append(out, g.getCorpsDataByIndex(i));
    for (const MessData& m : eventMessList) append(out, m);
    for (std::int16_t v : eventVariableList) append(out, v);
    for (std::uint8_t f : eventFlagList) append(out, f);
    for (const AcceptMessData& a : acceptMessList) append(out, a);
    for (int i = 0; i < n[SAVE_BLOCK_TALK_MESS]; ++i) append(out, g.getTalkMess(i));
    for (const ResConditionData& r : resConditionList) append(out, r);
    for (std::int32_t no : s.bossOrder) append(out, no);
    return out;
}

bool writeSaveGame(const std::string& path)
{
    if (!holdsTables()) return false;
    const std::vector<std::uint8_t> bytes = makeSaveBytes();
    return plat::atomicReplace(path, bytes.data(), bytes.size());
}

// ---- reading

bool stageSave(std::span<const std::uint8_t> bytes, SaveStaging& out)
{
    out.clear();
    plat::ByteReader r(bytes);
    if (readThrough(r, out, SAVE_BLOCK_BOSS_ORDER) && headerSound(out.header, rootScenarioList()) && peopleSound(out) &&
        worldSound(out))
        return true;
    out.clear();
    return false;
}

void applySave(SaveStaging& staged)
{
    GGame& g = *pGame;
    GameState& s = gameState;
    const SaveHeader& h = staged.header;

    g.setYamashiroCountryNo(h.capitalCountryNo);
    for (int i = 0; i < 3; ++i) s.startDate[i] = h.startDate[i];
    s.nowScenarioNo = h.nowScenarioNo;
    s.nowYear = h.nowYear;
    s.nowMonth = h.nowMonth;
    s.nowDay = h.nowDay;
    s.mapScrollX = h.mapScrollX;
    s.mapScrollY = h.mapScrollY;
    s.menuMode = 0;
    s.turnState = h.turnState;
    s.phaseNo = h.phaseNo;
    s.turnInMonth = h.turnInMonth;
    s.playerBossNo = h.playerBossNo;
    s.nowBossNo = h.nowBossNo;
    s.bossOrderPos = h.bossOrderPos;
    s.emperorImprisoned = h.emperorImprisoned;
    s.emperorJailer = h.emperorJailer;
    s.fuyutsuguAttackedFujiwara = h.fuyutsuguAttackedFujiwara;
    s.saveReserved104 = h.reserved104;
    s.saveReserved108 = h.reserved108;
    s.saveReserved110 = h.reserved110;
    g.setFuyutsuguTouryouNo(h.fuyutsuguTouryouNo);
    g.setHeikeTouryouNo(h.heikeTouryouNo);
    g.setFujiwaraTouryouNo(h.fujiwaraTouryouNo);
    g.setAkitsuraTouryouNo(h.akitsuraTouryouNo);
    g.setTakedaTouryouNo(h.takedaTouryouNo);
    g.setNittaTouryouNo(h.nittaTouryouNo);
    g.setSatakeTouryouNo(h.satakeTouryouNo);
    g.setKasumitsunaTouryouNo(h.kasumitsunaTouryouNo);
    g.setShinguTouryouNo(h.shinguTouryouNo);
    g.setYamamotoTouryouNo(h.yamamotoTouryouNo);
    g.setShidaTouryouNo(h.shidaTouryouNo);
    g.setTadaTouryouNo(h.tadaTouryouNo);
    g.setJoTouryouNo(h.joTouryouNo);
    g.setOgataTouryouNo(h.ogataTouryouNo);
    g.setTakamaruTouryouNo(h.takamaruTouryouNo);
    g.setTakamaruBushidanNo(h.takamaruBushidanNo);
    s.yamashiroHoldTouryou = h.yamashiroHoldTouryou;
    s.endingFileNo = h.endingFileNo;
    s.endingTouryouNo = h.endingTouryouNo;
    for (int i = 0; i < 3; ++i) s.endDate[i] = h.endDate[i];
    s.randSeed = h.randSeed;

    g.setBushidanList(std::move(staged.bushidan));
    g.setTouryouList(std::move(staged.touryou));
    g.setCountryList(std::move(staged.country));
    g.setCountryPictList(std::move(staged.countryPict));
    g.setCorpsList(std::move(staged.corps));
    GSceneBase::setEventMessList(std::move(staged.eventMess));
    GSceneBase::setEventVariableList(std::move(staged.eventVariable));
    GSceneBase::setEventFlagList(std::move(staged.eventFlag));
    GSceneBase::setAcceptMessList(std::move(staged.acceptMess));
    g.setTalkMessList(std::move(staged.talkMess));
    GSceneBase::setResConditionList(std::move(staged.resCondition));
    s.bossOrder = std::move(staged.bossOrder);
    staged.clear();

    // The generator starts again from the seed of the player's turn.
    plat::randSeed(static_cast<std::uint32_t>(s.randSeed));
    char line[48];
    std::snprintf(line, sizeof line, "Seed Value = %d", static_cast<int>(s.randSeed));
    logLine(line);
}

bool readSaveGame(const std::string& path)
{
    saveStaging.clear();
    bool ok = false;
    if (holdsTables()) {
        if (auto bytes = plat::readFile(path)) ok = stageSave(*bytes, saveStaging);
        if (ok) applySave(saveStaging);
    }
    saveStaging.clear();
    logLine("\r\n");
    std::string line = "【ロードファイルパス】"_sj;
    line += path;
    line += "↓↓↓↓↓\r\n"_sj;
    logLine(line.c_str());
    return ok;
}

// ---- the slot summary

bool parseSaveSummary(std::span<const std::uint8_t> bytes, SaveSummaryData& out)
{
    out = SaveSummaryData{};
    SaveStaging s;
    plat::ByteReader r(bytes);
    if (!readThrough(r, s, SAVE_BLOCK_TOURYOU) || !headerSound(s.header, rootScenarioList()) || !peopleSound(s) ||
        std::memcmp(s.header.version, kSaveVersion, 3) != 0)
        return false;
    const BushidanData* band = findPlayersBand(s);

    const SaveHeader& h = s.header;
    std::memcpy(out.headBytes, &h, sizeof out.headBytes);
    for (int i = 0; i < 6; ++i) out.saveTime[i] = h.saveTime[i];
    out.nowYear = h.nowYear;
    out.nowMonth = h.nowMonth;
    out.nowDay = h.nowDay;
    out.turnInMonth = h.turnInMonth;
    out.endingFileNo = h.endingFileNo;
    out.playerBossNo = h.playerBossNo;
    out.playerShareTotal = h.playerShareTotal;
    out.noFace = 0;
    out.pictureNo = band->pictureNo;
    // The names are fixed fields that may lack their terminator: cut on a
    // character boundary, so the panel never joins half a character to the next.
    plat::sjisCopy(out.familyName, sizeof out.familyName, band->familyName, sizeof band->familyName);
    plat::sjisCopy(out.givenName, sizeof out.givenName, band->givenName, sizeof band->givenName);
    out.nowScenarioNo = h.nowScenarioNo;
    return true;
}

bool readSaveSummary(const std::string& path, SaveSummaryData& out)
{
    out = SaveSummaryData{};
    plat::File f;
    if (!f.open(path, plat::File::Mode::Read)) return false;
    const std::int64_t fileSize = f.size();
    constexpr std::size_t kHead = sizeof(SaveHeader) + sizeof(SaveCountsData);
    if (fileSize < static_cast<std::int64_t>(kHead)) return false;

    // Only as far as the house heads, and never more than the file holds.
    std::vector<std::uint8_t> bytes(kHead);
    if (!readExactly(f, bytes.data(), kHead)) return false;
    SaveCountsData c;
    std::memcpy(&c, bytes.data() + sizeof(SaveHeader), sizeof c);
    const std::int64_t bands = c.count[SAVE_BLOCK_BUSHIDAN], houses = c.count[SAVE_BLOCK_TOURYOU];
    if (bands < 0 || houses < 0 || !countsWithinLimits(c)) return false;
    const std::int64_t need = static_cast<std::int64_t>(kHead) +
                              bands * static_cast<std::int64_t>(sizeof(BushidanData)) +
                              houses * static_cast<std::int64_t>(sizeof(TouryouData));
    if (need > fileSize) return false;
    bytes.resize(static_cast<std::size_t>(need));
    if (!readExactly(f, bytes.data() + kHead, bytes.size() - kHead)) return false;
    return parseSaveSummary(bytes, out);
}
