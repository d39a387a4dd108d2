// The scene base's loaders of the scenario event files and the save loader's
// list setters.
#include "app/GDebugLog.h"
#include "app/GSceneBase.h"
#include "data/EventTables.h"
#include "platform/Files.h"
#include "platform/SjLiteral.h"

#include <cstdio>
#include <optional>

namespace {

void logLine(const char* line)
{
    if (pDebugLog) pDebugLog->write(line);
}

// Overloads on the record type let the one template below reach the right parser; a new record
// type needs its own overload here.
void parseRecordsInto(std::span<const std::uint8_t> b, std::vector<MessData>& t) { parseEventMess(b, t); }
void parseRecordsInto(std::span<const std::uint8_t> b, std::vector<AcceptMessData>& t) { parseAcceptMess(b, t); }
void parseRecordsInto(std::span<const std::uint8_t> b, std::vector<ResConditionData>& t) { parseResCondition(b, t); }

// Loads a record file into table: false when it cannot be read (the table stays empty).
template <class Record> bool loadRecordFile(const std::string& path, std::vector<Record>& table)
{
    // Cleared before the read, so a failed load cannot leave the records of an earlier scenario
    // behind.
    table.clear();
    std::optional<std::vector<std::uint8_t>> bytes = plat::readFile(path);
    // Only an unreadable file fails; one that is read but holds no records returns true with an
    // empty table.
    if (!bytes) return false;
    parseRecordsInto(*bytes, table);
    return true;
}

} // namespace

bool GSceneBase::loadEventMess(int scenarioNo) { return loadRecordFile(eventMessFileName(scenarioNo), eventMessList); }

bool GSceneBase::loadAcceptMess(int scenarioNo)
{
    return loadRecordFile(acceptMessFileName(scenarioNo), acceptMessList);
}

bool GSceneBase::loadResCondition(int scenarioNo)
{
    return loadRecordFile(resConditionFileName(scenarioNo), resConditionList);
}

// Fills the two lists in a fixed order and logs each step. Both are emptied first, so a false
// result means either that both are empty or that the variables are loaded and the flags are not.
bool GSceneBase::loadEventVariableFlag(int scenarioNo)
{
    eventVariableList.clear();
    eventFlagList.clear();
    char line[320];

    // Variables first: without them the flags are not loaded either.
    std::string path = eventVariableFileName(scenarioNo);
    std::snprintf(line, sizeof line, "▼イベント変数ファイル(%s)の読み込み"_sj, path.c_str());
    logLine(line);
    std::optional<std::vector<std::uint8_t>> bytes = plat::readFile(path);
    if (!bytes) {
        logLine("ファイルオープンエラー！"_sj);
        return false;
    }
    // Two bytes per variable, rounded down: a 7-byte file logs 3.
    std::snprintf(line, sizeof line, "▼イベント変数の個数 = %d"_sj, static_cast<int>(bytes->size() / 2));
    logLine(line);
    parseEventVariable(*bytes, eventVariableList);

    path = eventFlagFileName(scenarioNo);
    std::snprintf(line, sizeof line, "▼イベントフラグファイル(%s)の読み込み"_sj, path.c_str());
    logLine(line);
    bytes = plat::readFile(path);
    if (!bytes) {
        logLine("ファイルオープンエラー！"_sj);
        // The variables parsed above stay in their list here; a caller that needs both lists must
        // check the result.
        return false;
    }
    // A flag takes one byte, so the file size is the count.
    std::snprintf(line, sizeof line, "▼イベントフラグの個数 = %d"_sj, static_cast<int>(bytes->size()));
    logLine(line);
    parseEventFlag(*bytes, eventFlagList);
    return true;
}

// The setters replace the whole list. Each takes its argument by value and moves it on, so a
// caller that hands over a temporary or a moved vector causes no copy of the elements.
void GSceneBase::setEventMessList(std::vector<MessData> list) { eventMessList = std::move(list); }
void GSceneBase::setEventVariableList(std::vector<std::int16_t> list) { eventVariableList = std::move(list); }
void GSceneBase::setEventFlagList(std::vector<std::uint8_t> list) { eventFlagList = std::move(list); }
void GSceneBase::setAcceptMessList(std::vector<AcceptMessData> list) { acceptMessList = std::move(list); }
void GSceneBase::setResConditionList(std::vector<ResConditionData> list) { resConditionList = std::move(list); }
