// Scenario event files of any content: parsing, chains and effects stay in bounds.
#include "data/EventTables.h"
#include "military/EvVariableFlag.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The input is read as four tables and its second half as flags, so one input supplies both the
// messages and the state they change. Each message has its chain followed and its effects applied,
// and the variables and flags carry over from one message to the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::span<const std::uint8_t> bytes(data, size);
    std::vector<MessData> mess;
    std::vector<AcceptMessData> answers;
    std::vector<ResConditionData> conditions;
    std::vector<std::int16_t> vars;
    std::vector<std::uint8_t> flags;
    parseEventMess(bytes, mess);
    parseAcceptMess(bytes, answers);
    parseResCondition(bytes, conditions);
    parseEventVariable(bytes, vars);
    // Of nine bytes, the flags get the last five, from offset 4.
    parseEventFlag(bytes.subspan(size / 2), flags);

    std::size_t sum = 0;
    for (std::size_t i = 0; i < mess.size(); ++i) {
        const MessData m = mess[i];
        // The chain's numbers index mess unchecked, so each must lie within it.
        for (int k : getEventMessChain(mess, m.nextMessNo, static_cast<int>(i)))
            setEvVariableFlag(mess[k], vars, flags);
        setEvVariableFlag(m, vars, flags);
        for (const auto& line : m.text) sum += messLine(line).size();
    }
    for (const AcceptMessData& a : answers)
        for (const auto& line : a.text) sum += messLine(line).size();
    return sum == SIZE_MAX ? -1 : 0; // keeps the bounded reads from being optimised away
}
