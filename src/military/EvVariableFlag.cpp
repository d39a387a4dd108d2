/*
 * Applies one fired message to a list of variables and a list of flags: the variable by one of
 * three operations, then, independently, the flag by plain assignment. The one-argument form
 * passes the process-wide lists.
 */
#include "military/EvVariableFlag.h"

#include "data/EventTables.h"

void setEvVariableFlag(const MessData& mess, std::vector<std::int16_t>& variables, std::vector<std::uint8_t>& flags)
{
    const int varIndex = mess.varIndex;
    if (varIndex > 0 && static_cast<std::size_t>(varIndex) < variables.size()) {
        const int value = mess.varValue;
        const int old = variables[varIndex];
        switch (mess.varOp) {
        case 0:
            variables[varIndex] = static_cast<std::int16_t>(value);
            break;
        case 1:
            // The sum is formed in int and then cut to 16 bits: 32767 + 1 is stored as -32768.
            variables[varIndex] = static_cast<std::int16_t>(old + value);
            break;
        case 2:
            variables[varIndex] = static_cast<std::int16_t>(old - value);
            break;
        default:
            break;
        }
    }
    const int flagIndex = mess.flagIndex;
    if (flagIndex > 0 && static_cast<std::size_t>(flagIndex) < flags.size()) flags[flagIndex] = mess.flagValue;
}

void setEvVariableFlag(const MessData& mess) { setEvVariableFlag(mess, eventVariableList, eventFlagList); }
