#include "data/SaveFile.h"

#include <cstdio>
#include <cstring>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "app/WinMain.h"
#include "data/EventTables.h"
#include "data/GameState.h"
#include "platform/ByteReader.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"

SaveStaging saveStaging;

void SaveStaging::clear() { *this = SaveStaging{}; }

namespace {

// Limits of the tables a save may hold: house heads and provinces are
// numbered into fixed per-house and per-province arrays.
constexpr int kMaxTouryouRecords = kTouryouMax + 1;
constexpr int kMaxCountryRecords = kCountryNoLimit;
constexpr int kMaxBossOrder = kTouryouMax;

bool inRange(int v, int lo, int hi) { return v >= lo && v <= hi; }
bool houseOrNone(int v) { return inRange(v, 0, kTouryouMax); }

template <class T> void append(std::vector<std::uint8_t>& out, const T& value)
{
    const std::size_t at = out.size();
    out.resize(at + sizeof value);
    std::memcpy(out.data() + at, &value, sizeof value);
}

// Reads `count` records when they are all present and each passes `ok`.
template <class T, class Check> bool readBlock(plat::ByteReader& r, std::int32_t count, std::vector<T>& out, Check ok)
{
    if (count < 0 || static_cast<std::uint64_t>(count) > r.remaining() / sizeof(T)) return false;
    out.resize(static_cast<std::size_t>(count));
    for (T& rec : out)
        if (!r.bytes(&rec, sizeof rec) || !ok(rec)) return false;
    return true;
}

template <class T> bool readBlock(plat::ByteReader& r, std::int32_t count, std::vector<T>& out)
{
    return readBlock(r, count, out, [](const T&) { return true; });
}

// The header numbers that index tables, houses or the turn order.
bool headerSound(const SaveHeader& h, const SaveCountsData& c)
{
    const int houseFields[] = {h.emperorJailer,        h.fuyutsuguTouryouNo, h.heikeTouryouNo,    h.fujiwaraTouryouNo,
                               h.akitsuraTouryouNo,    h.takedaTouryouNo,    h.nittaTouryouNo,    h.satakeTouryouNo,
                               h.kasumitsunaTouryouNo, h.shinguTouryouNo,    h.yamamotoTouryouNo, h.shidaTouryouNo,
                               h.tadaTouryouNo,        h.joTouryouNo,        h.ogataTouryouNo,    h.takamaruTouryouNo,
                               h.yamashiroHoldTouryou, h.endingTouryouNo};
    for (int v : houseFields)
        if (!houseOrNone(v)) return false;
    return inRange(h.nowScenarioNo, 1, 7) && inRange(h.playerBossNo, 1, kTouryouMax) && houseOrNone(h.nowBossNo) &&
           inRange(h.bossOrderPos, 0, c.count[SAVE_BLOCK_BOSS_ORDER]) &&
           inRange(h.capitalCountryNo, 1, kCountryNoLimit - 1) && inRange(h.turnState, 0, 12) &&
           inRange(h.phaseNo, -1, 5) && inRange(h.turnInMonth, 0, 2) && inRange(h.nowMonth, 1, 12);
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

// The player's house-head record and his own band, or nothing.
bool findPlayer(const SaveStaging& s, const TouryouData*& house, const BushidanData*& band)
{
    house = findHouse(s.touryou, s.header.playerBossNo);
    band = nullptr;
    if (house && house->ownBushidanNo > 0) band = findBand(s.bushidan, house->ownBushidanNo);
    return house && band;
}

// Header, counts and blocks 0 .. lastBlock with every check that needs only
// them; out holds what was read (also on failure: the callers empty it).
bool stageThrough(plat::ByteReader& r, SaveStaging& out, int lastBlock)
{
    SaveHeader& h = out.header;
    if (!r.bytes(&h, sizeof h) || !r.bytes(&out.counts, sizeof out.counts) || !headerSound(h, out.counts)) return false;
    // The counts as plain values (the packed record is not aligned).
    std::int32_t n[SAVE_BLOCK_NUM];
    std::memcpy(n, &out.counts, sizeof n);

    if (!readBlock(r, n[SAVE_BLOCK_BUSHIDAN], out.bushidan)) return false;
    const int takamaru = h.takamaruBushidanNo;
    if (takamaru != 0 && !findBand(out.bushidan, takamaru)) return false;
    if (n[SAVE_BLOCK_TOURYOU] > kMaxTouryouRecords ||
        !readBlock(r, n[SAVE_BLOCK_TOURYOU], out.touryou,
                   [](const TouryouData& t) { return houseOrNone(t.touryouNo); }))
        return false;
    const TouryouData* house = nullptr;
    const BushidanData* band = nullptr;
    if (!findPlayer(out, house, band)) return false;
    if (lastBlock < SAVE_BLOCK_COUNTRY) return true;

    auto provinceNo = [](int no) { return inRange(no, 0, kCountryNoLimit - 1); };
    return n[SAVE_BLOCK_COUNTRY] <= kMaxCountryRecords &&
           readBlock(r, n[SAVE_BLOCK_COUNTRY], out.country,
                     [&](const CountryData& c) { return provinceNo(c.countryNo); }) &&
           readBlock(r, n[SAVE_BLOCK_COUNTRY_PICT], out.countryPict,
                     [&](const CountryPictData& p) { return provinceNo(p.countryNo); }) &&
           readBlock(r, n[SAVE_BLOCK_CORPS], out.corps) && readBlock(r, n[SAVE_BLOCK_EVENT_MESS], out.eventMess) &&
           readBlock(r, n[SAVE_BLOCK_EVENT_VARIABLE], out.eventVariable) &&
           readBlock(r, n[SAVE_BLOCK_EVENT_FLAG], out.eventFlag) &&
           readBlock(r, n[SAVE_BLOCK_ACCEPT_MESS], out.acceptMess) &&
           readBlock(r, n[SAVE_BLOCK_TALK_MESS], out.talkMess) &&
           readBlock(r, n[SAVE_BLOCK_RES_CONDITION], out.resCondition) && n[SAVE_BLOCK_BOSS_ORDER] <= kMaxBossOrder &&
           readBlock(r, n[SAVE_BLOCK_BOSS_ORDER], out.bossOrder,
                     [](std::int32_t no) { return inRange(no, 1, kTouryouMax); });
}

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
    if (stageThrough(r, out, SAVE_BLOCK_BOSS_ORDER)) return true;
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
    if (!stageThrough(r, s, SAVE_BLOCK_TOURYOU) || std::memcmp(s.header.version, kSaveVersion, 3) != 0) return false;
    const TouryouData* house = nullptr;
    const BushidanData* band = nullptr;
    findPlayer(s, house, band);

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
    if (bands < 0 || houses < 0 || houses > kMaxTouryouRecords) return false;
    const std::int64_t need = static_cast<std::int64_t>(kHead) +
                              bands * static_cast<std::int64_t>(sizeof(BushidanData)) +
                              houses * static_cast<std::int64_t>(sizeof(TouryouData));
    if (need > fileSize) return false;
    bytes.resize(static_cast<std::size_t>(need));
    if (!readExactly(f, bytes.data() + kHead, bytes.size() - kHead)) return false;
    return parseSaveSummary(bytes, out);
}
