#pragma once
// The ending message file "DAT\SCEN_nn\MSG\endMsgDatnn_eee.dat": a 16-byte
// header, then records of a head and a text of the length the head gives.
// Byte-packed, little-endian.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/Cp932.h"

#pragma pack(push, 1)

struct EndMsgFileHeader {
    std::int16_t count; // number of records
    std::uint8_t reserved2[14];
};
static_assert(sizeof(EndMsgFileHeader) == 16);
static_assert(offsetof(EndMsgFileHeader, reserved2) == 2);

// The head of one record; `length` bytes of Shift-JIS text follow it (not
// terminated; a NUL inside ends the text).
struct EndMsgData {
    std::int16_t kind;   // EndMsgKind
    std::int16_t length; // 0 or less: no text
    std::uint8_t reserved4[4];
};
static_assert(sizeof(EndMsgData) == 8);
static_assert(offsetof(EndMsgData, length) == 2);
static_assert(offsetof(EndMsgData, reserved4) == 4);

#pragma pack(pop)

// What a record shows on the chronicle's scroll.
enum EndMsgKind : std::int32_t {
    END_MSG_BLANK = 0,          // advances 26 pixels
    END_MSG_GAP = 1,            // advances 16 pixels
    END_MSG_LARGE_TEXT = 2,     // columns of the 26-pixel font
    END_MSG_SMALL_TEXT = 3,     // columns of the 16-pixel font
    END_MSG_NONE = 4,           // nothing at all
    END_MSG_PICTURE = 5,        // "GRP\<text>.kds", 252 x 336
    END_MSG_PICTURE_ALT = 6,    // the same
    END_MSG_FACE = 7,           // "GRP\ChrFc<number>.kds", 112 x 256
    END_MSG_PICTURE_NARROW = 8, // "GRP\<text>.kds", 168 x 336
};

// Bytes a picture name of kinds 5, 6 and 8 may have: "GRP\" + name + ".kds"
// and its terminator fill the chronicle's 46-byte display item.
inline constexpr std::size_t kEndMsgPictureNameMax = 37;

// Can a picture name from an ending file be joined into "GRP\%s.kds"? At
// most 37 bytes, no control bytes, no leading separator and no ".."
// component (single-byte '\' and '/' separate components; a trail byte 0x5C
// does not), so the picture stays inside the picture folder.
inline bool chkEndMsgPictureName(std::string_view name)
{
    if (name.size() > kEndMsgPictureNameMax) return false;
    if (!name.empty() && (name[0] == '\\' || name[0] == '/')) return false;
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return false;
    }
    std::size_t start = 0, i = 0;
    while (i <= name.size()) {
        if (i == name.size() || name[i] == '\\' || name[i] == '/') {
            if (name.substr(start, i - start) == "..") return false;
            start = ++i;
            continue;
        }
        const std::size_t step = plat::isSjisLead(static_cast<unsigned char>(name[i])) ? 2 : 1;
        i = i + step < name.size() ? i + step : name.size();
    }
    return true;
}
