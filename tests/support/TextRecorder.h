#pragma once
// A graphics wrapper without a window that records every drawText call
// (place, size, colour and the CP932 bytes) and then draws it as usual
// (without create() there are no fonts, so nothing shows).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/GGraphics.h"

namespace testenv {

struct TextCall {
    int x, y;
    std::string text;
    int align, size, red, green, blue;
};

class TextRecorder : public GGraphics {
public:
    explicit TextRecorder(int width = 800, int height = 528) : GGraphics(nullptr, width, height, true) {}

    void drawText(int x, int y, const char* text, int align, int size, int red, int green, int blue) override
    {
        if (text) calls.push_back({x, y, text, align, size, red, green, blue});
        GGraphics::drawText(x, y, text, align, size, red, green, blue);
    }

    // The texts written at (x, y), in order.
    std::vector<const TextCall*> at(int x, int y) const
    {
        std::vector<const TextCall*> found;
        for (const TextCall& c : calls)
            if (c.x == x && c.y == y) found.push_back(&c);
        return found;
    }
    // The first call that wrote exactly this text, or null.
    const TextCall* find(std::string_view text) const
    {
        for (const TextCall& c : calls)
            if (c.text == text) return &c;
        return nullptr;
    }

    std::vector<TextCall> calls;
};

} // namespace testenv
