// The scene base's loaders of the scenario event files and the save loader's
// list setters.
#include "app/GSceneBase.h"
#include "data/EventTables.h"
#include "platform/Files.h"

#include <optional>

namespace {

void parseRecordsInto(std::span<const std::uint8_t> b, std::vector<MessData>& t) { parseEventMess(b, t); }
void parseRecordsInto(std::span<const std::uint8_t> b, std::vector<AcceptMessData>& t) { parseAcceptMess(b, t); }
void parseRecordsInto(std::span<const std::uint8_t> b, std::vector<ResConditionData>& t) { parseResCondition(b, t); }

// Loads a record file into table: false when it cannot be read (the table stays empty).
template <class Record>
bool loadRecordFile(const std::string& path, std::vector<Record>& table)
{
    table.clear();
    std::optional<std::vector<std::uint8_t>> bytes = plat::readFile(path);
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

bool GSceneBase::loadEventVariableFlag(int scenarioNo)
{
    eventVariableList.clear();
    eventFlagList.clear();
    // Variables first: without them the flags are not loaded either.
    std::optional<std::vector<std::uint8_t>> bytes = plat::readFile(eventVariableFileName(scenarioNo));
    if (!bytes) return false;
    parseEventVariable(*bytes, eventVariableList);
    bytes = plat::readFile(eventFlagFileName(scenarioNo));
    if (!bytes) return false;
    parseEventFlag(*bytes, eventFlagList);
    return true;
}

void GSceneBase::setEventMessList(std::vector<MessData> list) { eventMessList = std::move(list); }
void GSceneBase::setEventVariableList(std::vector<std::int16_t> list) { eventVariableList = std::move(list); }
void GSceneBase::setEventFlagList(std::vector<std::uint8_t> list) { eventFlagList = std::move(list); }
void GSceneBase::setAcceptMessList(std::vector<AcceptMessData> list) { acceptMessList = std::move(list); }
void GSceneBase::setResConditionList(std::vector<ResConditionData> list) { resConditionList = std::move(list); }
