#pragma once
// The conversation record: one speech of a scripted conversation, as stored in
// "DAT\SCEN_nn\TalkMessData01nn.dat" (a headerless run of these records) and
// in block 9 of a save file. Byte-packed, little-endian; the bytes the game
// does not read are kept as they are read.
#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "records are read as stored, little-endian");

// One text line of a speech: 32 bytes and a terminator.
inline constexpr std::size_t kTalkLineSize = 33;
inline constexpr int kTalkLineNum = 3;

#pragma pack(push, 1)

// The speech part (128 bytes), handed whole to the talk window.
struct TalkSpeechData {
    std::int16_t boxNo;                     // above 0: the text box and the text are shown; else the picture only
    std::int16_t faceNo;                    // portrait face; 0 or below: the speaker's picture number; 2000 the court
    std::int16_t expressionNo;              // portrait expression 1..99; 0 or below: no portrait
    std::int16_t effectNo;                  // effect picture 1..3 under the portrait; 0 or below none
    char line[kTalkLineNum][kTalkLineSize]; // CP932 with message-variable placeholders (may lack a terminator)
    std::uint8_t reserved107[21];
};

struct TalkMessData {
    std::int16_t kind;         // chosen by the caller, compared on lookup
    std::int16_t speakerOrder; // 1: the first key speaks; any other value: the second key
    std::int16_t window;       // 0: the left window speaks; any other value: the right one
    std::int16_t key1;         // first speaker key to match (band number, 2000 the court); 0 or below any
    std::int16_t key2;         // second speaker key to match; 0 or below any
    std::int16_t variant;      // compared on lookup
    std::int16_t repeatCount;  // above 0: shown that many more times; 0 or below: without limit
    std::uint8_t exhausted;    // 1: the repeat count ran out, the lookup skips the record
    TalkSpeechData speech;
    std::int16_t nextIndex; // the record that follows when this one has been read; 0 ends the conversation
    std::uint8_t reserved145[31];
};

#pragma pack(pop)

static_assert(sizeof(TalkSpeechData) == 128);
static_assert(offsetof(TalkSpeechData, boxNo) == 0);
static_assert(offsetof(TalkSpeechData, faceNo) == 2);
static_assert(offsetof(TalkSpeechData, expressionNo) == 4);
static_assert(offsetof(TalkSpeechData, effectNo) == 6);
static_assert(offsetof(TalkSpeechData, line) == 8);
static_assert(offsetof(TalkSpeechData, reserved107) == 107);

static_assert(sizeof(TalkMessData) == 176);
static_assert(offsetof(TalkMessData, kind) == 0);
static_assert(offsetof(TalkMessData, speakerOrder) == 2);
static_assert(offsetof(TalkMessData, window) == 4);
static_assert(offsetof(TalkMessData, key1) == 6);
static_assert(offsetof(TalkMessData, key2) == 8);
static_assert(offsetof(TalkMessData, variant) == 10);
static_assert(offsetof(TalkMessData, repeatCount) == 12);
static_assert(offsetof(TalkMessData, exhausted) == 14);
static_assert(offsetof(TalkMessData, speech) == 15);
static_assert(offsetof(TalkMessData, nextIndex) == 143);
static_assert(offsetof(TalkMessData, reserved145) == 145);

// The court's speaker key and face number.
inline constexpr int kTalkCourtKey = 2000;
