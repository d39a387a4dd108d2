#pragma once
// The five process-wide tables of the scenario event files. They live for the
// whole process; only their loaders (GSceneBase::loadEventMess and the like)
// and the save loader's list setters (GSceneBase::setEventMessList ...)
// replace them. The file loaders read whole files and hand the bytes to the
// parsers below, which tests and fuzzers call directly.
#include "data/MessData.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

extern std::vector<MessData> eventMessList;            // battle event messages, file order
extern std::vector<std::int16_t> eventVariableList;    // event variables, indexed from 0
extern std::vector<std::uint8_t> eventFlagList;        // event flags, indexed from 0
extern std::vector<AcceptMessData> acceptMessList;     // call-up answers
extern std::vector<ResConditionData> resConditionList; // ending conditions, file order

// Bytes the five tables hold.
std::int64_t eventTablesHeldBytes();

// Record files: out becomes the whole records of bytes (a partial last record is ignored).
void parseEventMess(std::span<const std::uint8_t> bytes, std::vector<MessData>& out);
void parseAcceptMess(std::span<const std::uint8_t> bytes, std::vector<AcceptMessData>& out);
void parseResCondition(std::span<const std::uint8_t> bytes, std::vector<ResConditionData>& out);
// Variables: size / 2 little-endian 16-bit values. Flags: one byte each.
void parseEventVariable(std::span<const std::uint8_t> bytes, std::vector<std::int16_t>& out);
void parseEventFlag(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& out);

// The scenario's file names; the scenario number fills both placeholders.
std::string eventMessFileName(int scenarioNo);
std::string eventVariableFileName(int scenarioNo);
std::string eventFlagFileName(int scenarioNo);
std::string acceptMessFileName(int scenarioNo);
std::string resConditionFileName(int scenarioNo);

// The table indexes of the messages chained after a message whose nextMessNo is
// given (1-based positions in table; 0 or below ends the chain), in firing
// order. A number past the table ends the chain, and so does a record that is
// already in it (headIndex, when not -1, counts as in it): chains that loop
// fire each of their records once.
std::vector<int> getEventMessChain(const std::vector<MessData>& table, int nextMessNo, int headIndex = -1);
