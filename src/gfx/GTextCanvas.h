#pragma once
// A texture into which text is rendered once and then drawn as a picture,
// possibly turned a quarter turn for vertical writing. Two renderers: glyph
// by glyph from 65-level grey glyph bitmaps (smooth edges in any ARGB colour),
// and whole lines hard-edged in one opaque colour. Everything written is
// clipped to the canvas.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gfx/GGraphics.h"
#include "platform/Font.h"

class GGame;

class GTextCanvas {
public:
    // An A8R8G8B8 canvas, every pixel 0 (transparent).
    GTextCanvas(GGame* root, int width, int height, std::uint32_t usage = GUSAGE_NONE,
                std::uint32_t pool = GPOOL_MANAGED);
    virtual ~GTextCanvas();
    GTextCanvas(const GTextCanvas&) = delete;
    GTextCanvas& operator=(const GTextCanvas&) = delete;

    // The source rectangle of the canvas at (x, y), turned by the angle about its top-left corner.
    bool draw(float x, float y, const GRect* src, float angle);
    // The character's 65-level bitmap; with size 0 only the size needed.
    static std::size_t getGlyph(plat::GlyphSource* font, unsigned code, plat::GlyphMetrics& gm, std::size_t size,
                                std::uint8_t* buffer);
    // Writes value into columns left..right-1 of rows top..bottom-1 (clipped).
    static void fillRect(GTexture* tex, std::uint32_t value, int left, int top, int right, int bottom);
    // Glyph renderer: clears (x, y)-(right, bottom), then draws the text from
    // (x, y) in square cells of the font's height; line feeds and the right
    // edge start a new line `pitch` lower when wrapping.
    void drawGlyphText(const char* text, plat::GlyphSource* font, std::uint32_t colour, int x, int y, int right,
                       int bottom, bool wrap, int pitch);
    // Whole-line renderer: the text drawn at (0, 0) of a scratch canvas, its
    // (right - x) by (bottom - y) corner copied to (x, y) opaque in the
    // colour 0x00BBGGRR, transparent elsewhere. Tight: 1 pixel less per character.
    void drawGdiText(const char* text, plat::GlyphSource* font, std::uint32_t gdiColour, int x, int y, int right,
                     int bottom, bool tight);

    GGame* root;
    GGraphics* graphics;
    GTexture* texture = nullptr;
    std::int32_t width;
    std::int32_t height;

private:
    std::vector<std::uint8_t> glyphBuf_;
};
