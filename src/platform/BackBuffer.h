#pragma once
// The ARGB8888 back buffer and its compositor. Every draw lands at once, in
// the order submitted, blended "over" (source alpha, inverse source alpha),
// clipped to the buffer. The buffer is never cleared; its alpha stays 255.
#include <cstdint>
#include <vector>

#include "platform/Texture.h"

namespace plat {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class BackBuffer {
public:
    BackBuffer(int width, int height);

    int width() const { return w_; }
    int height() const { return h_; }
    // Pitch in pixels equals the width.
    const std::uint32_t* pixels() const { return px_.data(); }
    std::uint32_t* pixels() { return px_.data(); }
    std::uint32_t pixel(int x, int y) const { return px_[static_cast<std::size_t>(y) * w_ + x]; }
    std::uint32_t* row(int y) { return px_.data() + static_cast<std::size_t>(y) * w_; }

    // New size; the pixels that fit stay where they are, the rest is black.
    void resize(int width, int height);

    // The source rectangle of the texture (clipped to it) with its top-left
    // corner at (x, y), each texel modulated by colour (ARGB, white leaves it
    // as it is). False when nothing could be drawn from the texture.
    bool blit(const Texture& tex, const Rect& src, int x, int y, std::uint32_t colour = 0xFFFFFFFFu);
    // The same turned by `radians` (clockwise on the screen) about the
    // picture's own top-left corner, which lands at (x, y). Nearest texel.
    bool blitRotated(const Texture& tex, const Rect& src, float x, float y, double radians,
                     std::uint32_t colour = 0xFFFFFFFFu);
    // Columns left..right-1 of rows top..bottom-1, blended with colour's alpha.
    void fillRect(int left, int top, int right, int bottom, std::uint32_t colour);
    // An antialiased line `width` pixels wide between two points whose pixel
    // centres lie on whole coordinates; square ends at the points.
    void drawLine(float x1, float y1, float x2, float y2, float width, std::uint32_t colour);
    // A coverage mask (0..255 per pixel) in colour (its alpha scales the coverage).
    void drawCoverage(const std::uint8_t* mask, int w, int h, int pitch, int x, int y, std::uint32_t colour);

private:
    int w_, h_;
    std::vector<std::uint32_t> px_;
};

} // namespace plat
