#pragma once
// Text rasterising for the data set generator: captions and labels are drawn
// into the pictures at generation time with the IPA fonts, found through
// fontconfig by family name. Fixed pitch as the game's own text: a half-width
// character advances by half the size, a full-width one by the size.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct GenTextBitmap {
    int width = 0;
    int height = 0;                     // ascent + descent at the requested size
    int baseline = 0;                   // rows from the top to the baseline
    std::vector<std::uint8_t> coverage; // width x height, 0..255
};

class GenFont {
public:
    GenFont();
    ~GenFont();
    GenFont(const GenFont&) = delete;
    GenFont& operator=(const GenFont&) = delete;

    // family: "IPAGothic" or "IPAMincho". Fails when fontconfig returns another family.
    bool open(const std::string& family, std::string& error);
    // Renders UTF-8 text in one line at a pixel size; bold is synthetic emboldening.
    GenTextBitmap render(std::string_view utf8, int pixelSize, bool bold = false) const;
    // Width in pixels that render() gives the text at that size.
    static int measure(std::string_view utf8, int pixelSize);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
