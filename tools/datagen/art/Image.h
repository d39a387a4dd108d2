#pragma once
// A picture being generated: 8-bit RGBA pixels, drawing helpers and text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace art {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba rgb(int r, int g, int b, int a = 255)
{
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
            static_cast<std::uint8_t>(a)};
}
// From the game's 0xAARRGGBB colours.
constexpr Rgba argb(std::uint32_t v)
{
    return rgb(static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF),
               static_cast<int>(v >> 24));
}
Rgba mix(Rgba a, Rgba b, double t);
Rgba shade(Rgba c, double factor); // factor < 1 darker, > 1 lighter; alpha kept

enum class Font { Gothic, Mincho };

struct TextStyle {
    Font font = Font::Gothic;
    int size = 16;
    Rgba color = rgb(255, 255, 255);
    bool bold = false;
    Rgba outline = rgb(0, 0, 0, 0); // drawn one pixel around the glyphs when its alpha is above 0
};

class Image {
public:
    Image() = default;
    Image(int w, int h, Rgba fillColor = {});

    int width() const { return w_; }
    int height() const { return h_; }
    Rgba get(int x, int y) const;
    void set(int x, int y, Rgba c);
    // Source-over blend; colours outside the picture are ignored.
    void blend(int x, int y, Rgba c);
    void blend(int x, int y, Rgba c, double coverage);
    const std::vector<std::uint8_t>& bytes() const { return px_; }

    void fill(Rgba c);
    void fillRect(int x, int y, int w, int h, Rgba c);  // replaces
    void blendRect(int x, int y, int w, int h, Rgba c); // blends
    void frameRect(int x, int y, int w, int h, Rgba c, int thickness = 1);
    void fillRoundRect(int x, int y, int w, int h, int radius, Rgba c);
    void fillCircle(double cx, double cy, double r, Rgba c); // anti-aliased
    void fillEllipse(double cx, double cy, double rx, double ry, Rgba c);
    void line(double x0, double y0, double x1, double y1, double width, Rgba c);
    void verticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom);
    // A bevelled lacquer panel: gradient body, light and dark edges, a gold rim.
    void panel(int x, int y, int w, int h, Rgba body, Rgba rim);
    // Paper grain over a rectangle (deterministic from the seed).
    void grain(int x, int y, int w, int h, int amount, std::uint32_t seed);
    // Copies another picture (replacing pixels) to (x, y).
    void paste(const Image& src, int x, int y);
    void blendImage(const Image& src, int x, int y);

    // Text with its top-left corner at (x, y); returns its width.
    int text(int x, int y, std::string_view utf8, const TextStyle& style);
    // Text centred in a box.
    void textCentered(int x, int y, int w, int h, std::string_view utf8, const TextStyle& style);

    // PNG with alpha at the path (folders must exist).
    bool save(const std::string& path, std::string& error) const;

private:
    int w_ = 0, h_ = 0;
    std::vector<std::uint8_t> px_;
};

// Opens the two fonts once; false with a message when they are missing.
bool openFonts(std::string& error);
int textWidth(std::string_view utf8, int size);

// Deterministic hash noise: value in 0..1 for integer lattice points, and
// smooth value noise with octaves for real coordinates.
double hash01(std::uint32_t seed, int x, int y);
double valueNoise(std::uint32_t seed, double x, double y);
double fractalNoise(std::uint32_t seed, double x, double y, int octaves);

// Smallest power of two >= v.
int pow2(int v);

} // namespace art
