#pragma once
// Records of the scenario event files: battle event messages, call-up answers
// and ending conditions. Byte-packed, little-endian, exactly as stored; the
// bytes the game gives no meaning are kept as they are read.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

static_assert(std::endian::native == std::endian::little, "records are read as stored, little-endian");

// Length of one text line of a message record (40 bytes and a terminator).
inline constexpr std::size_t kMessLineSize = 41;

#pragma pack(push, 1)

// One battle event message ("EventMess01" file), 176 bytes.
struct MessData {
    std::int16_t messNo;              // message number; 2 puts a name header in the first line
    std::int16_t kind;                // trigger kind; 999 in chained copies
    std::int16_t bushidanNo;          // band filter: >= 1 a band, -1 army 0, -2 army 1
    std::int16_t bushidanNo2;         // second band filter, band of the second name placeholders
    std::int16_t callUpCountryFilter; // > 0: a band called up from this province must take part
    std::int16_t btlCountryFilter;    // > 0: the battlefield must be this province
    std::int16_t turn;                // -1 before the first battle turn, >= 1 that turn, else any
    std::int16_t threshold;           // strength comparison, or morale / troop threshold
    std::uint8_t reserved16[2];
    std::int16_t percent;    // 1..99: chance in percent; other values: no draw
    std::int16_t varIndex;   // event variable to change; 0 or below none
    std::int16_t varOp;      // 0 set, 1 add, 2 subtract; other codes leave it
    std::int16_t varValue;   //
    std::int16_t flagIndex;  // event flag to set; 0 or below none
    std::uint8_t flagValue;  //
    std::int16_t once;       // 1: fires only once
    std::uint8_t fired;      // the message has fired
    std::int16_t nextMessNo; // chained message (1-based position in the table); 0 or below none
    char text[3][kMessLineSize];
    std::uint8_t reserved157[2];
    std::int16_t touryouFilter; // > 0: one of the two armies must be owned by this house head
    std::int16_t moraleDelta;   // morale change for the message's army
    std::uint8_t reserved163[6];
    std::uint8_t armyIndex;   // army (0 or 1) of the fired message
    std::uint8_t unitPos;     // display position: front unit 1..7, 7 side, 8 rear
    std::int16_t dispFrames;  // frames shown
    std::int16_t chainMessNo; // in a chained copy the number it was chained under; 0 in a head
    std::uint8_t dispActive;  // drawn at least once
};

// One call-up answer of a band ("AcceptMess" file), 176 bytes.
struct AcceptMessData {
    std::int16_t kind; // above 0 usable; 2 puts the band's name header in the first line
    std::uint8_t reserved2[2];
    std::int16_t bushidanNo; // the band it belongs to; 0 or below any band
    std::uint8_t reserved6[22];
    char text[3][kMessLineSize];
    std::uint8_t reserved151[25];
};

// One ending condition ("resCondition" file): 32 signed 16-bit values, field k at offset 2k.
struct ResConditionData {
    std::int16_t value[32];
};

// Fields of an ending condition record: its number (0 or below: not used)
// and the number of the ending file it gives.
inline constexpr int kResConditionNoField = 0, kResConditionEndingField = 26;

#pragma pack(pop)

static_assert(sizeof(MessData) == 176);
static_assert(offsetof(MessData, kind) == 2);
static_assert(offsetof(MessData, bushidanNo) == 4);
static_assert(offsetof(MessData, bushidanNo2) == 6);
static_assert(offsetof(MessData, callUpCountryFilter) == 8);
static_assert(offsetof(MessData, btlCountryFilter) == 10);
static_assert(offsetof(MessData, turn) == 12);
static_assert(offsetof(MessData, threshold) == 14);
static_assert(offsetof(MessData, percent) == 18);
static_assert(offsetof(MessData, varIndex) == 20);
static_assert(offsetof(MessData, varOp) == 22);
static_assert(offsetof(MessData, varValue) == 24);
static_assert(offsetof(MessData, flagIndex) == 26);
static_assert(offsetof(MessData, flagValue) == 28);
static_assert(offsetof(MessData, once) == 29);
static_assert(offsetof(MessData, fired) == 31);
static_assert(offsetof(MessData, nextMessNo) == 32);
static_assert(offsetof(MessData, text) == 34);
static_assert(offsetof(MessData, reserved157) == 157);
static_assert(offsetof(MessData, touryouFilter) == 159);
static_assert(offsetof(MessData, moraleDelta) == 161);
static_assert(offsetof(MessData, reserved163) == 163);
static_assert(offsetof(MessData, armyIndex) == 169);
static_assert(offsetof(MessData, unitPos) == 170);
static_assert(offsetof(MessData, dispFrames) == 171);
static_assert(offsetof(MessData, chainMessNo) == 173);
static_assert(offsetof(MessData, dispActive) == 175);

static_assert(sizeof(AcceptMessData) == 176);
static_assert(offsetof(AcceptMessData, bushidanNo) == 4);
static_assert(offsetof(AcceptMessData, text) == 28);
static_assert(offsetof(AcceptMessData, reserved151) == 151);

static_assert(sizeof(ResConditionData) == 64);

// A text line of a record, read bounded: the stored bytes may lack a terminator.
inline std::string_view messLine(const char (&line)[kMessLineSize])
{
    std::size_t n = 0;
    while (n < kMessLineSize && line[n] != '\0') ++n;
    return std::string_view(line, n);
}
