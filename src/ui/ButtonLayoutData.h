#pragma once
// One record of a layout table: where a button or panel lies and where its
// frame 0 is in the picture sheet.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct ButtonLayoutData {
    std::int16_t x, y;       // top-left corner in client pixels (800 by 528 area)
    std::int16_t w, h;       // size of the button and of one frame
    std::int16_t srcX, srcY; // frame 0 in the sheet
    std::int16_t scale;      // 100
    std::int16_t reserved;   // 0
};
#pragma pack(pop)
static_assert(sizeof(ButtonLayoutData) == 16);
static_assert(offsetof(ButtonLayoutData, srcX) == 8);
static_assert(offsetof(ButtonLayoutData, scale) == 12);
