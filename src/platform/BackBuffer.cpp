#include "platform/BackBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {

namespace {

// x / 255 rounded, exact for x in 0..255*255.
inline std::uint32_t div255(std::uint32_t x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Source (its alpha in the top byte) over destination; the result is opaque.
inline std::uint32_t over(std::uint32_t s, std::uint32_t d)
{
    std::uint32_t a = s >> 24, ia = 255 - a;
    std::uint32_t rb = (s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t g = ((s >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * ia + 0x80u;
    g = (g + (g >> 8)) >> 8;
    return 0xFF000000u | rb | (g << 8);
}

// Texel modulated by a colour, channel by channel.
inline std::uint32_t modulate(std::uint32_t t, std::uint32_t c)
{
    std::uint32_t a = div255((t >> 24) * (c >> 24));
    std::uint32_t r = div255(((t >> 16) & 0xFF) * ((c >> 16) & 0xFF));
    std::uint32_t g = div255(((t >> 8) & 0xFF) * ((c >> 8) & 0xFF));
    std::uint32_t b = div255((t & 0xFF) * (c & 0xFF));
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// One row of texels over one row of the buffer.
void rowWhite(std::uint32_t* d, const std::uint32_t* s, int n)
{
    for (int i = 0; i < n; ++i) {
        std::uint32_t p = s[i];
        std::uint32_t a = p >> 24;
        if (a == 255)
            d[i] = p;
        else if (a != 0)
            d[i] = over(p, d[i]);
    }
}

void rowAlpha(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t ca, bool forceOpaque)
{
    for (int i = 0; i < n; ++i) {
        std::uint32_t p = s[i];
        std::uint32_t ta = forceOpaque ? 255u : p >> 24;
        std::uint32_t a = div255(ta * ca);
        if (a != 0) d[i] = over((p & 0x00FFFFFFu) | (a << 24), d[i]);
    }
}

void rowModulate(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t c, bool forceOpaque)
{
    for (int i = 0; i < n; ++i) {
        std::uint32_t p = s[i];
        if (forceOpaque) p |= 0xFF000000u;
        std::uint32_t m = modulate(p, c);
        if (m >> 24) d[i] = over(m, d[i]);
    }
}

bool clipSource(const Texture& tex, const Rect& src, Rect& s)
{
    s.left = std::max(src.left, 0);
    s.top = std::max(src.top, 0);
    s.right = std::min(src.right, tex.width());
    s.bottom = std::min(src.bottom, tex.height());
    return s.left < s.right && s.top < s.bottom;
}

} // namespace

BackBuffer::BackBuffer(int width, int height)
    : w_(std::max(width, 1)), h_(std::max(height, 1)), px_(static_cast<std::size_t>(w_) * h_, 0xFF000000u)
{
}

void BackBuffer::resize(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == w_ && height == h_) return;
    std::vector<std::uint32_t> next(static_cast<std::size_t>(width) * height, 0xFF000000u);
    int cw = std::min(width, w_), ch = std::min(height, h_);
    for (int y = 0; y < ch; ++y)
        std::memcpy(next.data() + static_cast<std::size_t>(y) * width, px_.data() + static_cast<std::size_t>(y) * w_,
                    static_cast<std::size_t>(cw) * 4);
    px_.swap(next);
    w_ = width;
    h_ = height;
}

bool BackBuffer::blit(const Texture& tex, const Rect& src, int x, int y, std::uint32_t colour)
{
    Rect s;
    if (!clipSource(tex, src, s)) return true;
    // The source rectangle's corner goes to (x, y) even when it was clipped.
    x += s.left - src.left;
    y += s.top - src.top;
    int w = s.right - s.left, h = s.bottom - s.top;
    if (x < 0) {
        s.left -= x;
        w += x;
        x = 0;
    }
    if (y < 0) {
        s.top -= y;
        h += y;
        y = 0;
    }
    w = std::min(w, w_ - x);
    h = std::min(h, h_ - y);
    if (w <= 0 || h <= 0) return true;

    const bool x8 = tex.format() == PixelFormat::X8R8G8B8;
    const std::uint32_t ca = colour >> 24;
    if (ca == 0) return true;
    for (int j = 0; j < h; ++j) {
        std::uint32_t* d = row(y + j) + x;
        const std::uint32_t* t = tex.row(s.top + j) + s.left;
        if (colour == 0xFFFFFFFFu) {
            if (tex.opaque()) {
                if (x8)
                    for (int i = 0; i < w; ++i) d[i] = t[i] | 0xFF000000u;
                else
                    std::memcpy(d, t, static_cast<std::size_t>(w) * 4);
            } else {
                rowWhite(d, t, w);
            }
        } else if ((colour & 0x00FFFFFFu) == 0x00FFFFFFu) {
            rowAlpha(d, t, w, ca, x8);
        } else {
            rowModulate(d, t, w, colour, x8);
        }
    }
    return true;
}

bool BackBuffer::blitRotated(const Texture& tex, const Rect& src, float x, float y, double radians,
                             std::uint32_t colour)
{
    Rect s;
    if (!clipSource(tex, src, s)) return true;
    double c = std::cos(radians), sn = std::sin(radians);
    // Whole quarter turns map texels exactly.
    auto snap = [](double v) {
        if (std::fabs(v) < 1e-9) return 0.0;
        if (std::fabs(v - 1) < 1e-9) return 1.0;
        if (std::fabs(v + 1) < 1e-9) return -1.0;
        return v;
    };
    c = snap(c);
    sn = snap(sn);
    // Offsets of the clipped rectangle inside the requested one.
    const double ox = s.left - src.left, oy = s.top - src.top;
    const double w = s.right - s.left, h = s.bottom - s.top;
    double cx[4], cy[4];
    const double us[4] = {ox, ox + w, ox, ox + w}, vs[4] = {oy, oy, oy + h, oy + h};
    for (int k = 0; k < 4; ++k) {
        cx[k] = x + us[k] * c - vs[k] * sn;
        cy[k] = y + us[k] * sn + vs[k] * c;
    }
    int x0 = std::max(0, static_cast<int>(std::floor(*std::min_element(cx, cx + 4))));
    int x1 = std::min(w_, static_cast<int>(std::ceil(*std::max_element(cx, cx + 4))));
    int y0 = std::max(0, static_cast<int>(std::floor(*std::min_element(cy, cy + 4))));
    int y1 = std::min(h_, static_cast<int>(std::ceil(*std::max_element(cy, cy + 4))));
    const bool x8 = tex.format() == PixelFormat::X8R8G8B8;
    for (int py = y0; py < y1; ++py) {
        double ry = py + 0.5 - y;
        double rx = x0 + 0.5 - x;
        // Texel coordinates relative to the requested rectangle's corner.
        double u = rx * c + ry * sn, v = -rx * sn + ry * c;
        std::uint32_t* d = row(py);
        for (int px = x0; px < x1; ++px, u += c, v -= sn) {
            double fu = std::floor(u), fv = std::floor(v);
            if (fu < ox || fv < oy || fu >= ox + w || fv >= oy + h) continue;
            int tu = src.left + static_cast<int>(fu), tv = src.top + static_cast<int>(fv);
            std::uint32_t p = tex.row(tv)[tu];
            if (x8) p |= 0xFF000000u;
            if (colour != 0xFFFFFFFFu) p = modulate(p, colour);
            std::uint32_t a = p >> 24;
            if (a == 255)
                d[px] = p;
            else if (a)
                d[px] = over(p, d[px]);
        }
    }
    return true;
}

void BackBuffer::fillRect(int left, int top, int right, int bottom, std::uint32_t colour)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, w_);
    bottom = std::min(bottom, h_);
    if (left >= right || top >= bottom) return;
    std::uint32_t a = colour >> 24;
    if (a == 0) return;
    const int n = right - left;
    if (a == 255) {
        for (int y = top; y < bottom; ++y) std::fill_n(row(y) + left, n, colour);
        return;
    }
    // Premultiplied source terms, added to the scaled destination.
    const std::uint32_t ia = 255 - a;
    const std::uint32_t srb = (colour & 0x00FF00FFu) * a + 0x00800080u;
    const std::uint32_t sg = ((colour >> 8) & 0xFFu) * a + 0x80u;
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* d = row(y) + left;
        for (int i = 0; i < n; ++i) {
            std::uint32_t p = d[i];
            std::uint32_t rb = (p & 0x00FF00FFu) * ia + srb;
            rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
            std::uint32_t g = ((p >> 8) & 0xFFu) * ia + sg;
            g = (g + (g >> 8)) >> 8;
            d[i] = 0xFF000000u | rb | (g << 8);
        }
    }
}

void BackBuffer::drawLine(float x1, float y1, float x2, float y2, float width, std::uint32_t colour)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0 || width <= 0 || (colour >> 24) == 0) return;
    const double ux = dx / len, uy = dy / len;
    const double half = width / 2.0;
    const double reach = half + 1.0;
    int bx0 = std::max(0, static_cast<int>(std::floor(std::min(x1, x2) - reach)));
    int bx1 = std::min(w_ - 1, static_cast<int>(std::ceil(std::max(x1, x2) + reach)));
    int by0 = std::max(0, static_cast<int>(std::floor(std::min(y1, y2) - reach)));
    int by1 = std::min(h_ - 1, static_cast<int>(std::ceil(std::max(y1, y2) + reach)));
    const std::uint32_t ca = colour >> 24;
    for (int py = by0; py <= by1; ++py) {
        std::uint32_t* d = row(py);
        for (int px = bx0; px <= bx1; ++px) {
            double rx = px - x1, ry = py - y1;
            double t = rx * ux + ry * uy;
            double dist = std::fabs(rx * uy - ry * ux);
            double across = std::clamp(half + 0.5 - dist, 0.0, 1.0);
            if (across <= 0) continue;
            double along = std::clamp(t + 1.0, 0.0, 1.0) * std::clamp(len - t + 1.0, 0.0, 1.0);
            double cov = across * along;
            if (cov <= 0) continue;
            auto a = static_cast<std::uint32_t>(cov * ca + 0.5);
            if (a) d[px] = over((colour & 0x00FFFFFFu) | (a << 24), d[px]);
        }
    }
}

void BackBuffer::drawCoverage(const std::uint8_t* mask, int w, int h, int pitch, int x, int y, std::uint32_t colour)
{
    int i0 = std::max(0, -x), j0 = std::max(0, -y);
    int i1 = std::min(w, w_ - x), j1 = std::min(h, h_ - y);
    const std::uint32_t ca = colour >> 24, rgb = colour & 0x00FFFFFFu;
    for (int j = j0; j < j1; ++j) {
        const std::uint8_t* m = mask + static_cast<std::size_t>(j) * pitch;
        std::uint32_t* d = row(y + j) + x;
        for (int i = i0; i < i1; ++i) {
            std::uint32_t cov = m[i];
            if (!cov) continue;
            std::uint32_t a = ca == 255 ? cov : div255(cov * ca);
            d[i] = a == 255 ? (0xFF000000u | rgb) : over(rgb | (a << 24), d[i]);
        }
    }
}

} // namespace plat
