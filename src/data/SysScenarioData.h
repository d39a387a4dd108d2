#pragma once
// The scenario list "DAT\SysScenario.dat": a 112-byte header, kept but never
// interpreted, followed by 112-byte scenario records up to the end of the file.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#pragma pack(push, 1)
struct SysScenarioData {
    std::int16_t scenarioNo; // counts as a scenario only when above 0
    std::int16_t startYear;
    std::int16_t startMonth; // 1..12
    std::int16_t startDay;   // third date field at the start (copied to nowDay)
    char title[104];         // Shift-JIS; the terminator may be missing

    // The title up to its terminator, never past the field.
    std::string_view titleText() const;
};

struct SysScenarioHeader {
    std::uint8_t bytes[112];
};
#pragma pack(pop)

static_assert(sizeof(SysScenarioData) == 112);
static_assert(offsetof(SysScenarioData, startYear) == 2);
static_assert(offsetof(SysScenarioData, startMonth) == 4);
static_assert(offsetof(SysScenarioData, startDay) == 6);
static_assert(offsetof(SysScenarioData, title) == 8);
static_assert(sizeof(SysScenarioHeader) == 112);

// The scenario list as the root keeps it.
struct SysScenarioList {
    SysScenarioHeader header{};
    std::vector<SysScenarioData> records; // file order, whatever their numbers
    std::int32_t count = 0;               // records whose scenarioNo is above 0

    // Reads the file: a missing file gives an empty list and true; a file
    // shorter than its header, or one whose last record is cut short, gives
    // false (the whole records read before it stay).
    bool load(const std::string& gamePath);
    // The same over the file's bytes.
    bool parse(std::span<const std::uint8_t> bytes);
    // The first record with that number; all zero for a number of 0 or below
    // or one no record has.
    SysScenarioData byNumber(int scenarioNo) const;
    // The record at the index when 0 <= index < 7 and index < the list size;
    // else all zero.
    SysScenarioData byIndex(int index) const;
};

inline constexpr const char* kSysScenarioPath = "DAT\\SysScenario.dat";
