#pragma once
// SDL's own software renderer drawing into a memory surface: the yardstick
// the frame benchmark measures the back buffer against. Not used by the game.
#include <cstdint>
#include <memory>

#include "platform/BackBuffer.h"

namespace plat {

class Font;
class Texture;

class SdlSoftwareCanvas {
public:
    static std::unique_ptr<SdlSoftwareCanvas> create(int width, int height);
    ~SdlSoftwareCanvas();

    // Uploads a texture once; returns its handle (-1 on failure).
    int addTexture(const Texture& tex);
    // The source rectangle at (x, y), blended, with an alpha and colour modulation.
    void copy(int handle, const Rect& src, int x, int y, std::uint32_t colour = 0xFFFFFFFFu);
    // A line `width` pixels wide (parallel one-pixel lines; SDL has no wide or smooth lines).
    void line(int x1, int y1, int x2, int y2, int width, std::uint32_t colour);
    // CP932 text, one cached glyph texture per character, with the font's advances.
    void text(Font& font, const char* sjis, int x, int y, std::uint32_t colour);
    // Carries out everything queued.
    void flush();

private:
    SdlSoftwareCanvas() = default;
    struct Impl;
    Impl* impl_ = nullptr;
};

} // namespace plat
