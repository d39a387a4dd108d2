#include "platform/BackBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <immintrin.h>

namespace plat {

namespace {

// A coordinate as an int held to lo..hi: positions far off the buffer (or
// NaN, which goes to lo) never reach an undefined float-to-int conversion.
inline int clampToInt(double v, int lo, int hi)
{
    if (!(v > lo)) return lo;
    if (v > hi) return hi;
    return static_cast<int>(v);
}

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

// Four pixels at a time: channels widened to 16 bits, x / 255 rounded as
// (x + 128 + ((x + 128) >> 8)) >> 8, which is exact for products of bytes;
// computed as the high half of (x + 128) * 257, the same value in one multiply.
inline __m128i div255x16(__m128i x)
{
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Broadcast each pixel's alpha (16-bit lane 3 of 4) to its four lanes.
inline __m128i alphaLanes(__m128i px16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF); }

// Source over destination for two pixels widened to 16 bits, alpha given per lane.
inline __m128i over16(__m128i s, __m128i d, __m128i a)
{
    __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return div255x16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, ia)));
}

enum class RowMode { White, Alpha, Modulate };

// One row of texels over one row of the buffer. `c16` holds the modulation
// colour per 16-bit lane (Modulate), `ca` its alpha (Alpha).
template <RowMode mode>
void blendRow(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t colour, bool forceOpaque)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaqueBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i forceBits = forceOpaque ? opaqueBits : zero;
    const __m128i ca16 = _mm_set1_epi16(static_cast<short>(colour >> 24));
    const __m128i col = _mm_set1_epi32(static_cast<int>(colour));
    const __m128i c16 = _mm_unpacklo_epi8(col, zero);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i sp = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), forceBits);
        if constexpr (mode == RowMode::White) {
            __m128i alpha = _mm_and_si128(sp, opaqueBits);
            int allOpaque = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaqueBits));
            if (allOpaque == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sp);
                continue;
            }
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        }
        __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i slo = _mm_unpacklo_epi8(sp, zero), shi = _mm_unpackhi_epi8(sp, zero);
        __m128i dlo = _mm_unpacklo_epi8(dp, zero), dhi = _mm_unpackhi_epi8(dp, zero);
        if constexpr (mode == RowMode::Modulate) {
            slo = div255x16(_mm_mullo_epi16(slo, c16));
            shi = div255x16(_mm_mullo_epi16(shi, c16));
        }
        __m128i alo = alphaLanes(slo), ahi = alphaLanes(shi);
        if constexpr (mode == RowMode::Alpha) {
            alo = div255x16(_mm_mullo_epi16(alo, ca16));
            ahi = div255x16(_mm_mullo_epi16(ahi, ca16));
        }
        __m128i out = _mm_packus_epi16(over16(slo, dlo, alo), over16(shi, dhi, ahi));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_or_si128(out, opaqueBits));
    }
    for (; i < n; ++i) {
        std::uint32_t p = s[i];
        if (forceOpaque) p |= 0xFF000000u;
        if constexpr (mode == RowMode::Modulate) p = modulate(p, colour);
        if constexpr (mode == RowMode::Alpha) p = (p & 0x00FFFFFFu) | (div255((p >> 24) * (colour >> 24)) << 24);
        std::uint32_t a = p >> 24;
        if (a == 255)
            d[i] = p;
        else if (a != 0)
            d[i] = over(p, d[i]);
    }
}

// The same eight pixels at a time on processors with AVX2.
#define KADREL_AVX2 __attribute__((target("avx2")))

KADREL_AVX2 inline __m256i div255x16(__m256i x)
{
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

KADREL_AVX2 inline __m256i over16(__m256i s, __m256i d, __m256i a)
{
    __m256i ia = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    return div255x16(_mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, ia)));
}

template <RowMode mode>
KADREL_AVX2 void blendRowAvx2(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t colour, bool forceOpaque)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaqueBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i forceBits = forceOpaque ? opaqueBits : zero;
    const __m256i ca16 = _mm256_set1_epi16(static_cast<short>(colour >> 24));
    const __m256i c16 = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(colour)), zero);
    // Each pixel's alpha byte to the two low bytes of its 16-bit lanes.
    const __m256i alphaShuffle = _mm256_setr_epi8(6, -1, 6, -1, 6, -1, 6, -1, 14, -1, 14, -1, 14, -1, 14, -1, 6, -1, 6,
                                                  -1, 6, -1, 6, -1, 14, -1, 14, -1, 14, -1, 14, -1);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i sp = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)), forceBits);
        if constexpr (mode == RowMode::White) {
            __m256i alpha = _mm256_and_si256(sp, opaqueBits);
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, opaqueBits)) == -1) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), sp);
                continue;
            }
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;
        }
        __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        __m256i slo = _mm256_unpacklo_epi8(sp, zero), shi = _mm256_unpackhi_epi8(sp, zero);
        __m256i dlo = _mm256_unpacklo_epi8(dp, zero), dhi = _mm256_unpackhi_epi8(dp, zero);
        if constexpr (mode == RowMode::Modulate) {
            slo = div255x16(_mm256_mullo_epi16(slo, c16));
            shi = div255x16(_mm256_mullo_epi16(shi, c16));
        }
        __m256i alo = _mm256_shuffle_epi8(slo, alphaShuffle), ahi = _mm256_shuffle_epi8(shi, alphaShuffle);
        if constexpr (mode == RowMode::Alpha) {
            alo = div255x16(_mm256_mullo_epi16(alo, ca16));
            ahi = div255x16(_mm256_mullo_epi16(ahi, ca16));
        }
        __m256i out = _mm256_packus_epi16(over16(slo, dlo, alo), over16(shi, dhi, ahi));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_or_si256(out, opaqueBits));
    }
    if (i < n) blendRow<mode>(d + i, s + i, n - i, colour, forceOpaque);
}

KADREL_AVX2 void fillRowAvx2(std::uint32_t* d, int n, std::uint32_t colour)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c16 = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(colour)), zero);
    const __m256i a16 = _mm256_set1_epi16(static_cast<short>(colour >> 24));
    const __m256i opaqueBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        __m256i lo = over16(c16, _mm256_unpacklo_epi8(dp, zero), a16);
        __m256i hi = over16(c16, _mm256_unpackhi_epi8(dp, zero), a16);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i),
                            _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaqueBits));
    }
    for (; i < n; ++i) d[i] = over(colour, d[i]);
}

bool haveAvx2()
{
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}

template <RowMode mode>
inline void blendRowBest(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t colour, bool forceOpaque)
{
    if (haveAvx2())
        blendRowAvx2<mode>(d, s, n, colour, forceOpaque);
    else
        blendRow<mode>(d, s, n, colour, forceOpaque);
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
    // Rows of a wide buffer lie pages apart, beyond the hardware's prefetch:
    // ask for the destination rows a few rows ahead.
    constexpr int ahead = 3;
    const bool prefetch = w <= 256 && !(colour == 0xFFFFFFFFu && tex.opaque());
    for (int j = 0; j < h; ++j) {
        std::uint32_t* d = row(y + j) + x;
        const std::uint32_t* t = tex.row(s.top + j) + s.left;
        if (prefetch && j + ahead < h) {
            const char* next = reinterpret_cast<const char*>(row(y + j + ahead) + x);
            for (int b = 0; b < w * 4; b += 64) _mm_prefetch(next + b, _MM_HINT_T0);
            _mm_prefetch(next + w * 4 - 1, _MM_HINT_T0);
        }
        if (colour == 0xFFFFFFFFu) {
            if (x8) {
                for (int i = 0; i < w; ++i) d[i] = t[i] | 0xFF000000u;
            } else if (tex.rowOpaque(s.top + j, s.left, s.left + w)) {
                std::memcpy(d, t, static_cast<std::size_t>(w) * 4);
            } else {
                blendRowBest<RowMode::White>(d, t, w, colour, false);
            }
        } else if ((colour & 0x00FFFFFFu) == 0x00FFFFFFu) {
            blendRowBest<RowMode::Alpha>(d, t, w, colour, x8);
        } else {
            blendRowBest<RowMode::Modulate>(d, t, w, colour, x8);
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
    // Whole quarter turns (the degree factor leaves them a hair off) map texels exactly.
    auto snap = [](double v) {
        if (std::fabs(v) < 1e-6) return 0.0;
        if (std::fabs(v - 1) < 1e-6) return 1.0;
        if (std::fabs(v + 1) < 1e-6) return -1.0;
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
    int x0 = clampToInt(std::floor(*std::min_element(cx, cx + 4)), 0, w_);
    int x1 = clampToInt(std::ceil(*std::max_element(cx, cx + 4)), 0, w_);
    int y0 = clampToInt(std::floor(*std::min_element(cy, cy + 4)), 0, h_);
    int y1 = clampToInt(std::ceil(*std::max_element(cy, cy + 4)), 0, h_);
    // Nothing of it on the buffer (this also keeps x and y below within int range).
    if (x0 >= x1 || y0 >= y1) return true;
    const bool x8 = tex.format() == PixelFormat::X8R8G8B8;
    auto put = [&](std::uint32_t* d, std::uint32_t p) {
        if (x8) p |= 0xFF000000u;
        if (colour != 0xFFFFFFFFu) p = modulate(p, colour);
        std::uint32_t a = p >> 24;
        if (a == 255)
            *d = p;
        else if (a)
            *d = over(p, *d);
    };
    if ((c == 0 || c == 1 || c == -1) && (sn == 0 || sn == 1 || sn == -1) && x == std::floor(x) && y == std::floor(y)) {
        // Quarter turns at whole positions map each texel to one pixel: the
        // centre of texel (u, v) lands in pixel (x + floor((u + 0.5) c - (v + 0.5) s),
        // y + floor((u + 0.5) s + (v + 0.5) c)). Walked in 8 x 8 tiles, so neither
        // the texture's rows nor the buffer's are read across their whole height.
        const int ic = static_cast<int>(c), is = static_cast<int>(sn), ix = static_cast<int>(x),
                  iy = static_cast<int>(y);
        const int iox = s.left - src.left, ioy = s.top - src.top;
        const int iw = s.right - s.left, ih = s.bottom - s.top;
        auto fl = [](int twice) { return twice >= 0 ? twice / 2 : -((-twice + 1) / 2); };
        // Rows of the texture in bands of 64 texels, so the buffer lines a band
        // writes stay cached while the next texture row is laid beside them.
        const std::ptrdiff_t step = static_cast<std::ptrdiff_t>(is) * w_ + ic;
        for (int tu = 0; tu < iw; tu += 64) {
            const int uEnd = std::min(iw, tu + 64);
            for (int v = 0; v < ih; ++v) {
                const std::uint32_t* t = tex.row(s.top + v) + s.left;
                const int v2 = 2 * (v + ioy) + 1, u2 = 2 * (tu + iox) + 1;
                int px = ix + fl(u2 * ic - v2 * is), py = iy + fl(u2 * is + v2 * ic);
                // One texel further along the row is one pixel further by (c, s):
                // keep the texels whose pixels lie inside the buffer.
                int u0 = tu, u1 = uEnd;
                auto keep = [&](int start, int dir, int limit) {
                    if (dir == 0) {
                        if (start < 0 || start >= limit) u1 = u0;
                        return;
                    }
                    int first = dir > 0 ? -start : start - (limit - 1); // steps until inside
                    int count = dir > 0 ? limit - start : start + 1;    // steps until outside
                    u0 = std::max(u0, tu + std::max(first, 0));
                    u1 = std::min(u1, tu + std::max(count, 0));
                };
                keep(px, ic, w_);
                keep(py, is, h_);
                if (u0 >= u1) continue;
                std::uint32_t* d = px_.data() + static_cast<std::ptrdiff_t>(py) * w_ + px + (u0 - tu) * step;
                for (int u = u0; u < u1; ++u, d += step) put(d, t[u]);
            }
        }
        return true;
    }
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
            put(d + px, tex.row(tv)[tu]);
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
    const __m128i zero = _mm_setzero_si128();
    const __m128i c16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
    const __m128i a16 = _mm_set1_epi16(static_cast<short>(a));
    const __m128i opaqueBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const bool avx2 = haveAvx2();
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* d = row(y) + left;
        if (avx2) {
            fillRowAvx2(d, n, colour);
            continue;
        }
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
            __m128i lo = over16(c16, _mm_unpacklo_epi8(dp, zero), a16);
            __m128i hi = over16(c16, _mm_unpackhi_epi8(dp, zero), a16);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_or_si128(_mm_packus_epi16(lo, hi), opaqueBits));
        }
        for (; i < n; ++i) d[i] = over(colour, d[i]);
    }
}

void BackBuffer::drawLine(float x1, float y1, float x2, float y2, float width, std::uint32_t colour)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double len = std::sqrt(dx * dx + dy * dy);
    // NaN and infinite ends draw nothing.
    if (!(len > 0) || !std::isfinite(len) || !(width > 0) || !std::isfinite(width) || (colour >> 24) == 0) return;
    const double ux = dx / len, uy = dy / len;
    const double half = width / 2.0;
    const double reach = half + 1.0;
    int bx0 = clampToInt(std::floor(std::min(x1, x2) - reach), 0, w_);
    int bx1 = clampToInt(std::ceil(std::max(x1, x2) + reach), -1, w_ - 1);
    int by0 = clampToInt(std::floor(std::min(y1, y2) - reach), 0, h_);
    int by1 = clampToInt(std::ceil(std::max(y1, y2) + reach), -1, h_ - 1);
    const std::uint32_t ca = colour >> 24;
    for (int py = by0; py <= by1; ++py) {
        // Columns of this row within reach of the line: where the distance
        // across it can be at most half the width plus one.
        int cx0 = bx0, cx1 = bx1;
        if (std::fabs(uy) > 1e-6) {
            double ry = py - y1;
            // Distance across = |rx * uy - ry * ux| <= reach  =>  rx within [ (ry*ux - reach)/uy, (ry*ux + reach)/uy ].
            double e0 = (ry * ux - reach) / uy, e1 = (ry * ux + reach) / uy;
            if (e0 > e1) std::swap(e0, e1);
            cx0 = clampToInt(std::floor(x1 + e0), bx0, bx1 + 1);
            cx1 = clampToInt(std::ceil(x1 + e1), bx0 - 1, bx1);
        }
        std::uint32_t* d = row(py);
        for (int px = cx0; px <= cx1; ++px) {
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
    const __m128i zero = _mm_setzero_si128();
    const __m128i c16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(rgb)), zero);
    const __m128i ca16 = _mm_set1_epi16(static_cast<short>(ca));
    const __m128i opaqueBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (int j = j0; j < j1; ++j) {
        const std::uint8_t* m = mask + static_cast<std::size_t>(j) * pitch;
        std::uint32_t* d = row(y + j) + x;
        int i = i0;
        for (; i + 4 <= i1; i += 4) {
            std::uint32_t four;
            std::memcpy(&four, m + i, 4);
            if (!four) continue;
            // Coverage bytes to 16-bit lanes, each repeated for a pixel's four channels.
            __m128i cov = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
            __m128i lo = _mm_unpacklo_epi16(cov, cov);
            __m128i alo = _mm_unpacklo_epi32(lo, lo), ahi = _mm_unpackhi_epi32(lo, lo);
            if (ca != 255) {
                alo = div255x16(_mm_mullo_epi16(alo, ca16));
                ahi = div255x16(_mm_mullo_epi16(ahi, ca16));
            }
            __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
            __m128i out = _mm_packus_epi16(over16(c16, _mm_unpacklo_epi8(dp, zero), alo),
                                           over16(c16, _mm_unpackhi_epi8(dp, zero), ahi));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_or_si128(out, opaqueBits));
        }
        for (; i < i1; ++i) {
            std::uint32_t cov = m[i];
            if (!cov) continue;
            std::uint32_t a = ca == 255 ? cov : div255(cov * ca);
            d[i] = a == 255 ? (0xFF000000u | rgb) : over(rgb | (a << 24), d[i]);
        }
    }
}

} // namespace plat
