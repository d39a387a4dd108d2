/*
 * Defines the five event tables, the parsers that turn file bytes into records, and the names of
 * the scenario files. The parsers fill the vector the caller passes and replace what it held, so
 * they do not touch the tables unless given one. The chain walk at the end likewise works on any
 * message table passed to it and leaves it unchanged.
 */
#include "data/EventTables.h"

#include "platform/ByteReader.h"
#include "platform/MemoryAccount.h"

#include <cstdio>

std::vector<MessData> eventMessList;
std::vector<std::int16_t> eventVariableList;
std::vector<std::uint8_t> eventFlagList;
std::vector<AcceptMessData> acceptMessList;
std::vector<ResConditionData> resConditionList;

std::int64_t eventTablesHeldBytes()
{
    return plat::vectorBytes(eventMessList) + plat::vectorBytes(eventVariableList) + plat::vectorBytes(eventFlagList) +
           plat::vectorBytes(acceptMessList) + plat::vectorBytes(resConditionList);
}

namespace {

// Copies the file bytes straight over each record, so Record must be trivially copyable and have
// exactly the layout of the file.
template <class Record> void parseRecords(std::span<const std::uint8_t> bytes, std::vector<Record>& out)
{
    out.clear();
    plat::ByteReader reader(bytes);
    std::size_t n = reader.wholeRecords(sizeof(Record));
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        Record rec;
        // A short read ends the loop before the push, so a partly filled record never enters the
        // list.
        if (!reader.bytes(&rec, sizeof rec)) break;
        out.push_back(rec);
    }
}

std::string scenarioFileName(const char* format, int scenarioNo)
{
    char name[64];
    // The number is passed twice because each format has two %02d fields, folder and file:
    // scenario 3 gives "DAT\SCEN_03\EventMess0103.dat".
    std::snprintf(name, sizeof name, format, scenarioNo, scenarioNo);
    return name;
}

} // namespace

void parseEventMess(std::span<const std::uint8_t> bytes, std::vector<MessData>& out) { parseRecords(bytes, out); }

void parseAcceptMess(std::span<const std::uint8_t> bytes, std::vector<AcceptMessData>& out)
{
    parseRecords(bytes, out);
}

void parseResCondition(std::span<const std::uint8_t> bytes, std::vector<ResConditionData>& out)
{
    parseRecords(bytes, out);
}

void parseEventVariable(std::span<const std::uint8_t> bytes, std::vector<std::int16_t>& out)
{
    out.clear();
    plat::ByteReader reader(bytes);
    std::size_t n = reader.wholeRecords(2);
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out.push_back(reader.s16());
}

void parseEventFlag(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& out)
{
    out.assign(bytes.begin(), bytes.end());
}

std::string eventMessFileName(int scenarioNo)
{
    return scenarioFileName("DAT\\SCEN_%02d\\EventMess01%02d.dat", scenarioNo);
}

std::string eventVariableFileName(int scenarioNo)
{
    return scenarioFileName("DAT\\SCEN_%02d\\EventVariable01%02d.dat", scenarioNo);
}

std::string eventFlagFileName(int scenarioNo)
{
    return scenarioFileName("DAT\\SCEN_%02d\\EventFlag01%02d.dat", scenarioNo);
}

std::string acceptMessFileName(int scenarioNo)
{
    return scenarioFileName("DAT\\SCEN_%02d\\AcceptMess%02d.dat", scenarioNo);
}

std::string resConditionFileName(int scenarioNo)
{
    return scenarioFileName("DAT\\SCEN_%02d\\resCondition%02d.dat", scenarioNo);
}

// Follows the links from nextMessNo and returns table indices in order, without the head. Message
// numbers count from 1 and indices from 0. With three records, head index 0, nextMessNo 2 and
// links 2 to 3 and 3 to 1, the result is {1, 2}: the walk stops on coming back to the head.
std::vector<int> getEventMessChain(const std::vector<MessData>& table, int nextMessNo, int headIndex)
{
    std::vector<int> chain;
    std::vector<bool> seen(table.size(), false);
    // A head index outside the table is simply not marked.
    if (headIndex >= 0 && static_cast<std::size_t>(headIndex) < table.size()) seen[headIndex] = true;
    int n = nextMessNo;
    // The range tests must come before the lookup in seen; marking visited records is what ends a
    // looping chain.
    while (n > 0 && static_cast<std::size_t>(n) <= table.size() && !seen[n - 1]) {
        seen[n - 1] = true;
        chain.push_back(n - 1);
        n = table[n - 1].nextMessNo;
    }
    return chain;
}
