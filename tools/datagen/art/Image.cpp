/*
 * Draws into a row-by-row RGBA buffer with straight (not premultiplied) alpha. Shapes work out for
 * a pixel centre how far it lies inside the outline and pass that as coverage to blend(), which
 * does the source-over mixing; set() replaces pixels outright. Both ignore positions outside the
 * picture, so shapes may run over the edges. Text takes its glyph coverage from two fonts held in
 * file-level pointers, so openFonts() has to succeed before text() can draw. The noise functions
 * depend only on seed and coordinates, which makes the generated pictures repeatable.
 */
#include "Image.h"

#include "platform/GenPng.h"
#include "platform/GenText.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace art {

namespace {

// Adding 0.5 before the cast rounds to nearest; at the top, 255.5 still truncates to 255, so
// nothing wraps.
std::uint8_t clamp8(double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0) + 0.5); }

// Both are null until openFonts() has opened the two fonts, and they are filled together.
std::unique_ptr<plat::GenFont> gGothic;
std::unique_ptr<plat::GenFont> gMincho;

} // namespace

// t is not limited to 0..1; values beyond it extrapolate and then clamp per channel. Alpha is
// mixed like the colours.
Rgba mix(Rgba a, Rgba b, double t)
{
    return {clamp8(a.r + (b.r - a.r) * t), clamp8(a.g + (b.g - a.g) * t), clamp8(a.b + (b.b - a.b) * t),
            clamp8(a.a + (b.a - a.a) * t)};
}

// Up to 1 the channels are multiplied; above 1 they move towards white by f - 1. With f 1.4 a
// channel of 100 becomes 100 + 155 * 0.4 = 162, and from f 2 on the result is white.
Rgba shade(Rgba c, double f)
{
    if (f <= 1.0) return {clamp8(c.r * f), clamp8(c.g * f), clamp8(c.b * f), c.a};
    const double t = std::min(1.0, f - 1.0);
    return {clamp8(c.r + (255 - c.r) * t), clamp8(c.g + (255 - c.g) * t), clamp8(c.b + (255 - c.b) * t), c.a};
}

Image::Image(int w, int h, Rgba c) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h * 4) { fill(c); }

// Outside the picture this gives transparent black, so copying from a window that overhangs the
// source yields clear pixels.
Rgba Image::get(int x, int y) const
{
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {};
    const std::uint8_t* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::set(int x, int y, Rgba c)
{
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    std::uint8_t* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

// Coverage may be negative or above 1, because the shapes pass raw distances. White with alpha 128
// over opaque black gives sa 0.502 and a channel of 128. Over a clear pixel da is 0, so the source
// colour stays undarkened and only its alpha is reduced.
void Image::blend(int x, int y, Rgba c, double coverage)
{
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const double sa = c.a / 255.0 * std::clamp(coverage, 0.0, 1.0);
    // Leaving here also keeps oa above 0 for the division below.
    if (sa <= 0.0) return;
    std::uint8_t* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
    const double da = p[3] / 255.0;
    const double oa = sa + da * (1.0 - sa);
    auto ch = [&](std::uint8_t s, std::uint8_t d) { return clamp8((s * sa + d * da * (1.0 - sa)) / oa); };
    p[0] = ch(c.r, p[0]);
    p[1] = ch(c.g, p[1]);
    p[2] = ch(c.b, p[2]);
    p[3] = clamp8(oa * 255.0);
}

void Image::blend(int x, int y, Rgba c) { blend(x, y, c, 1.0); }

void Image::fill(Rgba c)
{
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r;
        px_[i + 1] = c.g;
        px_[i + 2] = c.b;
        px_[i + 3] = c.a;
    }
}

void Image::fillRect(int x, int y, int w, int h, Rgba c)
{
    for (int j = std::max(0, y); j < std::min(h_, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(w_, x + w); ++i) set(i, j, c);
}

void Image::blendRect(int x, int y, int w, int h, Rgba c)
{
    for (int j = std::max(0, y); j < std::min(h_, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(w_, x + w); ++i) blend(i, j, c);
}

// The side bars start below the top bar and stop above the bottom one, so a translucent colour is
// not blended twice in the corners. An 80 x 18 frame of thickness 1 has sides 16 high.
void Image::frameRect(int x, int y, int w, int h, Rgba c, int t)
{
    blendRect(x, y, w, t, c);
    blendRect(x, y + h - t, w, t, c);
    blendRect(x, y + t, t, h - 2 * t, c);
    blendRect(x + w - t, y + t, t, h - 2 * t, c);
}

void Image::fillRoundRect(int x, int y, int w, int h, int r, Rgba c)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            // dx and dy measure how far the pixel centre lies outside the rectangle shrunk by r.
            // With r 4, a pixel on a straight edge has d 3.5 and coverage 1, while the corner
            // pixel has d 4.95 and stays empty.
            const double dx = std::max({0.0, (x + r) - (i + 0.5), (i + 0.5) - (x + w - r)});
            const double dy = std::max({0.0, (y + r) - (j + 0.5), (j + 0.5) - (y + h - r)});
            const double d = std::sqrt(dx * dx + dy * dy);
            blend(i, j, c, r + 0.5 - d);
        }
}

// The radii are divisors and must not be 0. The distance to the edge is scaled by the smaller
// radius, which is exact for circles and approximate for flat ellipses.
void Image::fillEllipse(double cx, double cy, double rx, double ry, Rgba c)
{
    const int x0 = static_cast<int>(std::floor(cx - rx - 1)), x1 = static_cast<int>(std::ceil(cx + rx + 1));
    const int y0 = static_cast<int>(std::floor(cy - ry - 1)), y1 = static_cast<int>(std::ceil(cy + ry + 1));
    const double rmin = std::min(rx, ry);
    for (int j = y0; j <= y1; ++j)
        for (int i = x0; i <= x1; ++i) {
            const double dx = (i + 0.5 - cx) / rx, dy = (j + 0.5 - cy) / ry;
            const double d = (std::sqrt(dx * dx + dy * dy) - 1.0) * rmin;
            blend(i, j, c, 0.5 - d);
        }
}

void Image::fillCircle(double cx, double cy, double r, Rgba c) { fillEllipse(cx, cy, r, r, c); }

void Image::line(double x0, double y0, double x1, double y1, double width, Rgba c)
{
    const int minX = static_cast<int>(std::floor(std::min(x0, x1) - width)),
              maxX = static_cast<int>(std::ceil(std::max(x0, x1) + width));
    const int minY = static_cast<int>(std::floor(std::min(y0, y1) - width)),
              maxY = static_cast<int>(std::ceil(std::max(y0, y1) + width));
    const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    for (int j = minY; j <= maxY; ++j)
        for (int i = minX; i <= maxX; ++i) {
            const double px = i + 0.5, py = j + 0.5;
            // t is the pixel's projection on the segment. Clamping it gives round ends, and a line
            // of zero length becomes a dot. With width 2 the coverage is full up to 0.5 from the
            // axis and gone at 1.5.
            double t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            const double ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
            const double d = std::sqrt(ex * ex + ey * ey);
            blend(i, j, c, width / 2 + 0.5 - d);
        }
}

void Image::verticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom)
{
    for (int j = 0; j < h; ++j) {
        // Dividing by h - 1 makes the last row exactly the bottom colour; a single row takes the
        // top colour.
        const Rgba c = mix(top, bottom, h > 1 ? static_cast<double>(j) / (h - 1) : 0.0);
        for (int i = 0; i < w; ++i) set(x + i, y + j, c);
    }
}

// The gradient replaces what was there, so it must come first. Three nested one-pixel frames
// follow, then a light line under the top edge and a dark one above the bottom.
void Image::panel(int x, int y, int w, int h, Rgba body, Rgba rim)
{
    verticalGradient(x, y, w, h, shade(body, 1.18), shade(body, 0.82));
    frameRect(x, y, w, h, shade(rim, 0.55), 1);
    frameRect(x + 1, y + 1, w - 2, h - 2, rim, 1);
    frameRect(x + 2, y + 2, w - 4, h - 4, shade(rim, 1.4), 1);
    blendRect(x + 3, y + 3, w - 6, 1, rgb(255, 255, 255, 60));
    blendRect(x + 3, y + h - 4, w - 6, 1, rgb(0, 0, 0, 70));
}

void Image::grain(int x, int y, int w, int h, int amount, std::uint32_t seed)
{
    for (int j = std::max(0, y); j < std::min(h_, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(w_, x + w); ++i) {
            Rgba c = get(i, j);
            // n lies between -amount and +amount. The different divisors stretch the noise into
            // streaks three times as tall as wide. Sampling by picture position lets neighbouring
            // rectangles join without a seam.
            const double n = (valueNoise(seed, i / 3.0, j / 9.0) - 0.5) * 2.0 * amount;
            c.r = clamp8(c.r + n);
            c.g = clamp8(c.g + n);
            c.b = clamp8(c.b + n * 0.8);
            set(i, j, c);
        }
}

// Clear source pixels are copied too and erase what lies beneath; blendImage() leaves it showing.
void Image::paste(const Image& src, int x, int y)
{
    for (int j = 0; j < src.h_; ++j)
        for (int i = 0; i < src.w_; ++i) set(x + i, y + j, src.get(i, j));
}

void Image::blendImage(const Image& src, int x, int y)
{
    for (int j = 0; j < src.h_; ++j)
        for (int i = 0; i < src.w_; ++i) blend(x + i, y + j, src.get(i, j));
}

int Image::text(int x, int y, std::string_view utf8, const TextStyle& style)
{
    const plat::GenFont* font = style.font == Font::Mincho ? gMincho.get() : gGothic.get();
    // Without fonts nothing is drawn, no error is reported, and the width is 0.
    if (!font) return 0;
    const plat::GenTextBitmap bm = font->render(utf8, style.size, style.bold);
    auto at = [&](int i, int j) -> int {
        if (i < 0 || j < 0 || i >= bm.width || j >= bm.height) return 0;
        return bm.coverage[static_cast<std::size_t>(j) * bm.width + i];
    };
    // The outline takes the strongest coverage in the 3 x 3 pixels around a point and reaches one
    // pixel beyond the bitmap. It goes down before the glyphs so that they cover its middle.
    if (style.outline.a > 0)
        for (int j = -1; j <= bm.height; ++j)
            for (int i = -1; i <= bm.width; ++i) {
                int m = 0;
                for (int dj = -1; dj <= 1; ++dj)
                    for (int di = -1; di <= 1; ++di) m = std::max(m, at(i + di, j + dj));
                if (m > 0) blend(x + i, y + j, style.outline, m / 255.0);
            }
    for (int j = 0; j < bm.height; ++j)
        for (int i = 0; i < bm.width; ++i)
            if (int a = at(i, j)) blend(x + i, y + j, style.color, a / 255.0);
    return bm.width;
}

void Image::textCentered(int x, int y, int w, int h, std::string_view utf8, const TextStyle& style)
{
    // Text wider than the box gives a negative offset and sticks out equally on both sides.
    const int tw = plat::GenFont::measure(utf8, style.size);
    // The IPA faces' line height is close to the size; centre on the size.
    text(x + (w - tw) / 2, y + (h - style.size) / 2 - style.size / 10, utf8, style);
}

bool Image::save(const std::string& path, std::string& error) const
{
    return plat::writePngRgba(path, w_, h_, px_.data(), error);
}

bool openFonts(std::string& error)
{
    if (gGothic && gMincho) return true;
    auto gothic = std::make_unique<plat::GenFont>();
    auto mincho = std::make_unique<plat::GenFont>();
    // The fonts stay local until both have opened, so a failed call leaves the shared pointers
    // alone and can be repeated.
    if (!gothic->open("IPAGothic", error) || !mincho->open("IPAMincho", error)) return false;
    gGothic = std::move(gothic);
    gMincho = std::move(mincho);
    return true;
}

int textWidth(std::string_view utf8, int size) { return plat::GenFont::measure(utf8, size); }

// Unsigned arithmetic wraps by definition, so negative coordinates work as well. The low 24 bits
// divided by 2^24 stay just below 1. Changing a constant changes every picture that uses the
// noise.
double hash01(std::uint32_t seed, int x, int y)
{
    std::uint32_t h =
        seed * 0x9E3779B1u ^ static_cast<std::uint32_t>(x) * 0x85EBCA77u ^ static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return (h & 0xFFFFFF) / static_cast<double>(0x1000000);
}

double valueNoise(std::uint32_t seed, double x, double y)
{
    // floor, unlike a plain cast, keeps cells even below zero: -0.25 falls in cell -1 with
    // fraction 0.75. The cubic weights flatten at the lattice points, which hides the grid.
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const double fx = x - xi, fy = y - yi;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = hash01(seed, xi, yi), b = hash01(seed, xi + 1, yi);
    const double c = hash01(seed, xi, yi + 1), d = hash01(seed, xi + 1, yi + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Needs at least one octave, as total is the divisor. Four octaves weigh 1, 0.5, 0.25 and 0.125;
// dividing by 1.875 brings the sum back to 0..1.
double fractalNoise(std::uint32_t seed, double x, double y, int octaves)
{
    double sum = 0, amp = 1, total = 0, f = 1;
    for (int o = 0; o < octaves; ++o) {
        sum += valueNoise(seed + static_cast<std::uint32_t>(o) * 7919u, x * f, y * f) * amp;
        total += amp;
        amp *= 0.5;
        f *= 2.0;
    }
    return sum / total;
}

// 100 gives 128, 128 stays 128, and 1 or less gives 1. v must not exceed 2^30, the largest power
// an int can hold.
int pow2(int v)
{
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

} // namespace art
