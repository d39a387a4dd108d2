#pragma once
// A row of a scenario's think-pattern file: a think type, a major condition
// and three filters over the think vocabulary, a command with two parameters
// and an occurrence rate. 64 bytes, little-endian signed 16-bit fields.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct ComPtnCondition {
    std::int16_t target;       // 1 own, 2 a specific house head, else the neutral forces (filters: 3; other values off)
    std::int16_t targetBossNo; // with target 2: the house head meant; 0 or below: any
    std::int16_t item;         // condition item
    std::int16_t compSign;     // comparison code
    std::int16_t baseVal;      // value compared with; a province, hop count or house head for some items
};
static_assert(sizeof(ComPtnCondition) == 10);

struct ComPtnData {
    std::int16_t thinkType; // rows with 0 or below are never used
    std::int16_t rowKind;   // only rows of kind 1 are used
    ComPtnCondition major;
    ComPtnCondition filter[3];
    std::int16_t command; // 0 or below: passed over; 19 or above: ends the search with no command
    std::int16_t param1;
    std::int16_t param2;
    std::int16_t rate; // percent
    std::uint8_t reserved[12];
};
static_assert(sizeof(ComPtnData) == 64);
static_assert(offsetof(ComPtnData, major) == 4);
static_assert(offsetof(ComPtnData, filter) == 14);
static_assert(offsetof(ComPtnData, command) == 44);
static_assert(offsetof(ComPtnData, param1) == 46);
static_assert(offsetof(ComPtnData, param2) == 48);
static_assert(offsetof(ComPtnData, rate) == 50);
static_assert(offsetof(ComPtnData, reserved) == 52);

#pragma pack(pop)

inline constexpr int kThinkTypeNum = 11;     // think types 0..10
inline constexpr int kComCommandNum = 19;    // commands 0..18
inline constexpr int kCompSignNum = 6;       // comparison codes 0..5
inline constexpr int kConditionItemNum = 44; // condition items 0..43
// The think file is cut past this many rows.
inline constexpr int kComPtnRowMax = 4096;
