#pragma once
// The game's fonts: "ＭＳ ゴシック" is IPAGothic and "ＭＳ 明朝" IPAMincho, found
// through fontconfig by family name and drawn with FreeType. A face name
// starting with "@" is the vertical form: full-width characters take the
// font's own vertical forms (HarfBuzz 'vert') and lie turned a quarter turn
// anticlockwise, so a line drawn and then turned clockwise reads downwards.
//
// The faces are fixed-pitch: a half-width (single-byte) character advances
// exactly half the font's height and a full-width one the height. The text
// metrics follow the platform the game was written for: the height asked for
// is the cell height (ascent + descent of the face's own metrics).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace plat {

class BackBuffer;

struct TextMetrics {
    int height = 0, ascent = 0, descent = 0;
};

// A glyph's box as the platform's glyph outlines report it.
struct GlyphMetrics {
    int blackBoxX = 0, blackBoxY = 0; // bitmap size
    int originX = 0, originY = 0;     // top-left of the bitmap from the pen on the baseline (y upwards)
    int cellIncX = 0;                 // advance
};

// What a text canvas needs from a font (tests give their own).
class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    virtual TextMetrics textMetrics() = 0;
    // The character's 65-level bitmap (0..64), rows padded to 4 bytes. Returns
    // the size needed; writes only when buf is given and bufSize is enough. 0
    // for a character without ink (a blank).
    virtual std::size_t glyphGray(unsigned code, GlyphMetrics& gm, std::size_t bufSize, std::uint8_t* buf) = 0;
    // Space before the black box (the "A" width).
    virtual int abcA(unsigned code) = 0;
    // The whole line with its top-left corner at (0, 0) into a w x h mask: 1
    // where the text is drawn (hard-edged), 0 elsewhere. `extra` pixels are
    // added after every character.
    virtual void renderLine(const char* sjis, int extra, std::uint8_t* mask, int w, int h) = 0;
};

class Font : public GlyphSource {
public:
    // faceSjis: the CP932 face name; height: cell height in pixels; weight:
    // 400 regular, 600 and above drawn bold (synthetic emboldening). nullptr
    // when the font cannot be found; lastError() then says why.
    static std::unique_ptr<Font> create(const char* faceSjis, int height, int weight);
    static const std::string& lastError();
    ~Font() override;

    struct Glyph {
        int left = 0, top = 0; // bitmap corner from the pen on the baseline (top upwards)
        int width = 0, rows = 0;
        std::vector<std::uint8_t> coverage; // width * rows, 0..255
    };
    // code: a single byte, or lead << 8 | trail. Cached.
    const Glyph& glyph(unsigned code);
    // Advance in 1/64 pixel.
    int advance64(unsigned code) const { return code > 0xFF ? height_ * 64 : height_ * 32; }
    int height() const { return height_; }
    bool bold() const { return bold_; }
    bool vertical() const { return vertical_; }

    // Width in pixels of the text (up to n bytes or its terminator).
    int textWidth(const char* sjis, std::size_t n);
    // The text with its cell's top-left corner at (x, y), antialiased, colour ARGB.
    void drawText(BackBuffer& bb, const char* sjis, std::size_t n, int x, int y, std::uint32_t colour);

    TextMetrics textMetrics() override { return metrics_; }
    std::size_t glyphGray(unsigned code, GlyphMetrics& gm, std::size_t bufSize, std::uint8_t* buf) override;
    int abcA(unsigned code) override { return glyph(code).left; }
    void renderLine(const char* sjis, int extra, std::uint8_t* mask, int w, int h) override;

private:
    Font() = default;
    void renderGlyph(unsigned code, Glyph& g);
    struct Impl;
    Impl* impl_ = nullptr;
    int height_ = 0;
    bool bold_ = false, vertical_ = false;
    TextMetrics metrics_;
    std::unordered_map<unsigned, Glyph> cache_;
    std::int64_t cacheBytes_ = 0; // counted as MemoryKind::GlyphCaches
};

// Splits CP932 text into character codes: a lead byte takes the next byte
// with it (a lead byte at the end stands alone). Stops at n bytes or a 0.
template <class F> void forEachSjisChar(const char* s, std::size_t n, F&& f)
{
    for (std::size_t i = 0; i < n && s[i]; ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        if (lead && i + 1 < n && s[i + 1]) {
            f((unsigned(c) << 8) | static_cast<unsigned char>(s[i + 1]));
            ++i;
        } else {
            f(unsigned(c));
        }
    }
}

} // namespace plat
