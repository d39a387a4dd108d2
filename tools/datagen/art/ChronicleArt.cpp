#include "ChronicleArt.h"

#include "Image.h"
#include "Palette.h"
#include "UiArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <vector>

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

constexpr Rgba kPaper = rgb(244, 236, 217);
constexpr Rgba kLacquerDark = rgb(52, 18, 14);
constexpr Rgba kMist = rgb(228, 192, 108);
constexpr Rgba kVermilion = rgb(196, 56, 34);
constexpr Rgba kSumi = rgb(30, 22, 16);

// The scroll of the paper: 1888 wide, drawn as its right 1024 and its left 864.
constexpr int kScrollW = 1888, kScrollH = 390;

struct Pt {
    double x, y;
};

bool insidePolygon(const std::vector<Pt>& p, double x, double y)
{
    bool in = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x) in = !in;
    return in;
}

// A polygon, its edges smoothed by 4 x 4 samples a pixel.
void fillPolygon(Image& img, const std::vector<Pt>& p, Rgba c)
{
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Pt& q : p) {
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    for (int j = std::max(0, static_cast<int>(y0)); j <= std::min(img.height() - 1, static_cast<int>(y1)); ++j)
        for (int i = std::max(0, static_cast<int>(x0)); i <= std::min(img.width() - 1, static_cast<int>(x1)); ++i) {
            int n = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) n += insidePolygon(p, i + (sx + 0.5) / 4, j + (sy + 0.5) / 4);
            if (n) img.blend(i, j, c, n / 16.0);
        }
}

// Land below a ridge line y = base - amp * noise, from x0 to x1, down to bottom.
void ridge(Image& img, double base, double amp, double scale, std::uint32_t seed, int bottom, Rgba top, Rgba low)
{
    for (int x = 0; x < img.width(); ++x) {
        const double h = base - amp * fractalNoise(seed, x / scale, 0.5, 4);
        for (int y = std::max(0, static_cast<int>(h)); y < std::min(bottom, img.height()); ++y) {
            const double t = std::clamp((y - h) / std::max(1.0, bottom - h), 0.0, 1.0);
            img.blend(x, y, mix(top, low, t), std::min(1.0, y + 1 - h));
        }
    }
}

// A band of golden mist (suyari-gasumi): long and rounded, a lighter rim.
void mist(Image& img, double x, double y, double w, double h, std::uint32_t seed)
{
    for (int j = static_cast<int>(y - h); j <= static_cast<int>(y + h); ++j)
        for (int i = static_cast<int>(x); i <= static_cast<int>(x + w); ++i) {
            const double u = (i - x) / w, wobble = (fractalNoise(seed, i / 30.0, 0.3, 2) - 0.5) * h * 0.8;
            const double half = h * std::sqrt(std::max(0.0, 1.0 - std::pow(2 * u - 1, 8))) + wobble;
            const double d = std::fabs(j - y) - half;
            if (d > 1) continue;
            const Rgba c = d > -2 ? shade(kMist, 1.25) : mix(kMist, shade(kMist, 1.1), hash01(seed, i, j) * 0.4);
            img.blend(i, j, rgb(c.r, c.g, c.b, 236), std::clamp(0.5 - d, 0.0, 1.0));
        }
}

// A cluster of blossoms or leaves: small overlapping dots.
void foliage(Image& img, double cx, double cy, double r, Rgba c, std::uint32_t seed)
{
    for (int k = 0; k < static_cast<int>(r * r / 3); ++k) {
        const double a = hash01(seed, k, 1) * 2 * kPi, d = std::sqrt(hash01(seed, k, 2)) * r;
        const double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * 0.8;
        img.fillCircle(x, y, 2.2 + hash01(seed, k, 3) * 1.6, shade(c, 0.8 + hash01(seed, k, 4) * 0.45));
    }
}

// A small tree: trunk and crown.
void tree(Image& img, double x, double base, double height, Rgba crown, std::uint32_t seed)
{
    img.line(x, base, x + (hash01(seed, 0, 0) - 0.5) * 6, base - height * 0.6, 2.6, rgb(70, 46, 30));
    foliage(img, x, base - height * 0.7, height * 0.4, crown, seed);
}

// A pine on its own: a leaning trunk, needle pads on its branches.
void pine(Image& img, double x, double base, double height, bool leftward, std::uint32_t seed)
{
    const double dir = leftward ? -1 : 1;
    const Rgba bark = rgb(64, 42, 28), needles = rgb(40, 70, 44);
    Pt prev{x, base};
    for (int k = 1; k <= 6; ++k) {
        const double t = k / 6.0;
        const Pt p{x + dir * std::sin(t * 2.2) * height * 0.3, base - t * height};
        img.line(prev.x, prev.y, p.x, p.y, 6.0 - k * 0.6, bark);
        if (k >= 2) {
            const double side = (k % 2 ? 1 : -1) * dir, len = height * (0.32 - t * 0.12);
            const Pt tip{p.x + side * len, p.y - len * 0.15};
            img.line(p.x, p.y, tip.x, tip.y, 2.0, bark);
            img.fillEllipse(tip.x, tip.y - 3, len * 0.55, 7, needles);
            img.fillEllipse(tip.x, tip.y - 6, len * 0.45, 3.5, shade(needles, 1.3));
            for (int n = 0; n < 6; ++n)
                img.line(tip.x - len * 0.5 + n * len * 0.2, tip.y - 1, tip.x - len * 0.45 + n * len * 0.2, tip.y - 8,
                         0.8, shade(needles, 0.7 + hash01(seed, k, n) * 0.3));
        }
        prev = p;
    }
    img.fillEllipse(prev.x, prev.y - 4, height * 0.16, 8, needles);
    img.fillEllipse(prev.x, prev.y - 7, height * 0.12, 4, shade(needles, 1.3));
}

// The season of a scenario's scenes: spring blossom, or autumn leaves and ripe fields.
struct Season {
    Rgba sky, horizon, crown, field;
    bool spring;
};
Season season(int scenarioNo)
{
    if (scenarioNo % 2 == 1)
        return {rgb(226, 232, 226), rgb(246, 236, 210), rgb(242, 184, 196), rgb(132, 176, 110), true};
    return {rgb(240, 220, 186), rgb(248, 232, 200), rgb(210, 80, 44), rgb(214, 176, 84), false};
}

// The capital won: the great gate under golden mist, banners before it.
void capitalScene(Image& s, const Season& ss, std::uint32_t seed)
{
    const int W = s.width(), H = s.height();
    const double cx = W / 2.0;
    s.verticalGradient(0, 0, W, H, ss.sky, ss.horizon);
    ridge(s, 120, 40, 70, seed + 1, H, rgb(150, 168, 170), rgb(172, 186, 180));
    ridge(s, 142, 26, 50, seed + 2, H, rgb(112, 134, 136), rgb(150, 164, 156));
    mist(s, -20, 24, W * 0.8, 12, seed + 3);
    mist(s, W * 0.45, 56, W * 0.7, 9, seed + 4);
    // The ground and the road to the gate.
    s.verticalGradient(0, 232, W, H - 232, rgb(204, 180, 130), rgb(178, 150, 104));
    fillPolygon(s, {{cx - 14, 236}, {cx + 14, 236}, {cx + 50, double(H)}, {cx - 50, double(H)}}, rgb(222, 206, 166));
    mist(s, -30, 150, W * 0.55, 10, seed + 5);
    // The gate: stone base, two storeys of vermilion pillars, tiled roofs with curved eaves.
    s.fillRect(static_cast<int>(cx - 74), 226, 148, 10, rgb(168, 160, 150));
    s.frameRect(static_cast<int>(cx - 74), 226, 148, 10, rgb(110, 104, 98));
    s.fillRect(static_cast<int>(cx - 64), 184, 128, 12, rgb(236, 228, 210));
    for (int k = 0; k < 5; ++k) {
        const double x = cx - 60 + k * 30;
        s.fillRect(static_cast<int>(x - 3), 184, 6, 42, kVermilion);
        s.fillRect(static_cast<int>(x - 3), 184, 2, 42, shade(kVermilion, 1.25));
    }
    s.fillRect(static_cast<int>(cx - 64), 196, 128, 3, shade(kVermilion, 0.8));
    const Rgba roof = rgb(56, 60, 62), roofLight = rgb(96, 104, 106);
    fillPolygon(s, {{cx - 92, 182}, {cx - 84, 185}, {cx + 84, 185}, {cx + 92, 182}, {cx + 62, 166}, {cx - 62, 166}},
                roof);
    for (int k = 0; k < 12; ++k) s.line(cx - 70 + k * 13, 168, cx - 80 + k * 14.5, 183, 0.8, roofLight);
    s.fillRect(static_cast<int>(cx - 46), 150, 92, 16, rgb(236, 228, 210));
    for (int k = 0; k < 4; ++k) s.fillRect(static_cast<int>(cx - 44 + k * 29), 150, 5, 16, kVermilion);
    fillPolygon(s, {{cx - 80, 152}, {cx - 72, 155}, {cx + 72, 155}, {cx + 80, 152}, {cx + 42, 126}, {cx - 42, 126}},
                roof);
    for (int k = 0; k < 10; ++k) s.line(cx - 48 + k * 10.7, 129, cx - 66 + k * 14.6, 153, 0.8, roofLight);
    s.fillRect(static_cast<int>(cx - 44), 122, 88, 5, shade(roof, 0.8));
    for (double side : {-1.0, 1.0}) {
        s.fillEllipse(cx + side * 44, 119, 4, 6, kGold);
        s.fillEllipse(cx + side * 44, 116, 2, 3, shade(kGold, 1.3));
    }
    // Banners of the victors on both sides of the road.
    for (int k = 0; k < 4; ++k) {
        const double x = k < 2 ? cx - 100 + k * 16 : cx + 76 + (k - 2) * 16, base = 262 + (k % 2) * 6;
        s.line(x, base, x, base - 92, 1.6, rgb(60, 40, 26));
        s.fillRect(static_cast<int>(x + 1), static_cast<int>(base - 90), 12, 44, rgb(248, 246, 238));
        s.frameRect(static_cast<int>(x + 1), static_cast<int>(base - 90), 12, 44, rgb(170, 166, 156));
        s.fillCircle(x + 7, base - 78, 3.6, kSumi);
        s.fillCircle(x + 7, base - 78, 1.6, rgb(248, 246, 238));
    }
    tree(s, 18, 300, 70, ss.crown, seed + 6);
    tree(s, W - 16, 296, 64, ss.crown, seed + 7);
    mist(s, W * 0.3, H - 14, W * 0.9, 11, seed + 8);
}

// The narrow picture of the victory: the sun rising over the ranges, a pine.
void sunriseScene(Image& s, const Season& ss, std::uint32_t seed)
{
    const int W = s.width(), H = s.height();
    s.verticalGradient(0, 0, W, H, rgb(236, 196, 120), ss.horizon);
    s.fillCircle(W * 0.62, 96, 34, rgb(226, 96, 60, 70));
    s.fillCircle(W * 0.62, 96, 28, rgb(212, 48, 30));
    mist(s, -10, 46, W * 0.7, 9, seed + 1);
    mist(s, W * 0.4, 132, W * 0.8, 8, seed + 2);
    ridge(s, 176, 34, 40, seed + 3, H, rgb(96, 104, 138), rgb(130, 136, 160));
    ridge(s, 214, 30, 34, seed + 4, H, rgb(64, 72, 104), rgb(92, 98, 126));
    mist(s, -20, 232, W * 0.9, 8, seed + 5);
    ridge(s, 262, 24, 28, seed + 6, H, rgb(40, 46, 70), rgb(56, 60, 84));
    // A banner on the nearest ridge.
    s.line(W * 0.7, 252, W * 0.7, 214, 1.4, kSumi);
    s.fillRect(static_cast<int>(W * 0.7) + 1, 215, 8, 22, rgb(248, 246, 238));
    pine(s, 18, H + 4, 150, false, seed + 7);
    mist(s, W * 0.2, H - 10, W, 9, seed + 8);
}

// The house that stood: fields and farmhouses in the valley, a river.
void villageScene(Image& s, const Season& ss, std::uint32_t seed)
{
    const int W = s.width(), H = s.height();
    s.verticalGradient(0, 0, W, H, ss.sky, ss.horizon);
    ridge(s, 104, 40, 60, seed + 1, H, rgb(140, 160, 150), rgb(166, 180, 166));
    mist(s, -10, 30, W * 0.7, 11, seed + 2);
    ridge(s, 150, 24, 44, seed + 3, H, rgb(96, 130, 102), rgb(120, 150, 110));
    mist(s, W * 0.35, 140, W * 0.8, 9, seed + 4);
    // Terraced fields, one above the other.
    for (int k = 0; k < 6; ++k) {
        const double top = 170 + k * 22;
        const Rgba f = shade(ss.field, 0.9 + 0.06 * (k % 2) + k * 0.03);
        for (int x = 0; x < W; ++x) {
            const double h = top + std::sin(x / 24.0 + k) * 4;
            for (int y = static_cast<int>(h); y < std::min(H, static_cast<int>(top) + 26); ++y)
                s.blend(x, y, y < h + 1.5 ? shade(f, 0.7) : f);
        }
    }
    // The river from the hills to the front.
    Pt prev{W * 0.8, 160};
    for (int k = 1; k <= 40; ++k) {
        const double t = k / 40.0;
        const Pt p{W * (0.8 - 0.55 * t) + std::sin(t * 7) * 18, 160 + t * (H - 150)};
        s.line(prev.x, prev.y, p.x, p.y, 6 + t * 16, rgb(120, 160, 186));
        prev = p;
    }
    for (int k = 0; k < 30; ++k) {
        const double t = hash01(seed, k, 0), y = 170 + t * (H - 170);
        const double x = W * (0.8 - 0.55 * (y - 160) / (H - 150)) + std::sin((y - 160) / (H - 150) * 7) * 18;
        s.line(x - 4, y, x + 4, y, 0.8, rgb(220, 234, 240));
    }
    // Farmhouses with thatched roofs.
    const double houses[][2] = {{54, 196}, {158, 214}, {96, 250}, {190, 262}};
    for (const auto& hp : houses) {
        const double x = hp[0], y = hp[1];
        s.fillRect(static_cast<int>(x - 14), static_cast<int>(y), 28, 12, rgb(226, 214, 186));
        s.fillRect(static_cast<int>(x - 3), static_cast<int>(y + 4), 6, 8, rgb(70, 50, 34));
        fillPolygon(s, {{x - 20, y + 1}, {x + 20, y + 1}, {x + 9, y - 16}, {x - 9, y - 16}}, rgb(136, 104, 64));
        s.line(x - 9, y - 16, x + 9, y - 16, 2, rgb(96, 70, 42));
    }
    tree(s, 22, 236, 50, ss.crown, seed + 5);
    tree(s, 132, 190, 40, ss.spring ? rgb(100, 150, 90) : ss.crown, seed + 6);
    tree(s, W - 20, 300, 56, ss.crown, seed + 7);
    mist(s, -30, H - 12, W * 0.8, 10, seed + 8);
}

// The narrow picture of the house that stood: the full moon over the lake.
void moonScene(Image& s, const Season& ss, std::uint32_t seed)
{
    const int W = s.width(), H = s.height();
    s.verticalGradient(0, 0, W, 220, rgb(22, 28, 58), rgb(64, 72, 104));
    for (int r = 40; r > 26; r -= 2) s.fillCircle(W * 0.58, 92, r, rgb(250, 236, 190, 10));
    s.fillCircle(W * 0.58, 92, 25, rgb(250, 242, 210));
    s.fillCircle(W * 0.55, 88, 5, rgb(236, 226, 190));
    s.fillCircle(W * 0.64, 100, 3.5, rgb(236, 226, 190));
    ridge(s, 212, 22, 30, seed + 1, 222, rgb(30, 34, 50), rgb(36, 40, 58));
    s.verticalGradient(0, 220, W, H - 220, rgb(40, 50, 84), rgb(18, 22, 44));
    for (int k = 0; k < 16; ++k) {
        const double y = 226 + k * 5.5, half = 18 - k * 0.6 + hash01(seed, k, 0) * 8;
        s.line(W * 0.58 - half, y, W * 0.58 + half, y, 1.2, rgb(236, 226, 180, 150 - k * 6));
    }
    if (ss.spring) {
        for (int k = 0; k < 14; ++k)
            s.fillEllipse(hash01(seed, k, 1) * W, 30 + hash01(seed, k, 2) * 180, 1.6, 1.1, rgb(246, 204, 214));
    } else {
        for (int k = 0; k < 4; ++k) {
            const double x = W * 0.3 + k * 14, y = 140 + k * 8;
            s.line(x - 5, y - 3, x, y, 1.1, rgb(16, 18, 30));
            s.line(x, y, x + 5, y - 3, 1.1, rgb(16, 18, 30));
        }
    }
    pine(s, 12, 240, 150, false, seed + 3);
}

// A scene in its mount: a dark rim, a gold line, a silk margin, an ink line.
Image framedScene(int w, int h, const std::function<void(Image&)>& paint, std::uint32_t seed)
{
    Image pic(pow2(w), pow2(h));
    Image body(w, h, rgb(228, 216, 190));
    body.grain(0, 0, w, h, 6, seed);
    body.frameRect(0, 0, w, h, rgb(56, 36, 24), 3);
    body.frameRect(3, 3, w - 6, h - 6, kGold, 1);
    Image scene(w - 22, h - 22);
    paint(scene);
    body.paste(scene, 11, 11);
    body.frameRect(10, 10, w - 20, h - 20, rgb(70, 50, 34), 1);
    pic.paste(body, 0, 0);
    return pic;
}

// The paper: light washi with faint fibres and the joints of its sheets,
// plain where the text stands (rows 3..380), its edges below and above.
Image scrollPaper()
{
    Image p(kScrollW, kScrollH, kPaper);
    for (int y = 0; y < kScrollH; ++y)
        for (int x = 0; x < kScrollW; ++x) {
            const int sheet = x / 472;
            const double n = (fractalNoise(61, x / 26.0, y / 4.0, 3) - 0.5) * 5 + (hash01(62, x, y) - 0.5) * 2.5 +
                             (hash01(63, sheet, 0) - 0.5) * 3;
            p.set(x, y,
                  rgb(kPaper.r + static_cast<int>(n), kPaper.g + static_cast<int>(n),
                      kPaper.b + static_cast<int>(n * 0.8)));
        }
    for (int k = 0; k < 900; ++k) {
        const double x = hash01(64, k, 0) * kScrollW, y = 4 + hash01(64, k, 1) * (kScrollH - 12);
        const double len = 8 + hash01(64, k, 2) * 26, a = (hash01(64, k, 3) - 0.5) * 0.8;
        p.line(x, y, x + std::cos(a) * len, y + std::sin(a) * len, 0.6,
               hash01(64, k, 4) < 0.5 ? rgb(214, 202, 176, 40) : rgb(255, 252, 242, 60));
    }
    for (int x = 472; x < kScrollW; x += 472)
        for (int y = 3; y < 381; ++y) p.blend(x, y, rgb(200, 186, 156, 50));
    // The edges: a dark line and a tinted rim above, the rim, the line and a shadow below.
    for (int x = 0; x < kScrollW; ++x) {
        p.set(x, 0, rgb(120, 92, 56));
        p.set(x, 1, rgb(214, 198, 164));
        p.set(x, 2, rgb(232, 222, 198));
        p.set(x, 381, rgb(226, 214, 188));
        p.set(x, 382, rgb(206, 190, 156));
        p.set(x, 383, rgb(120, 92, 56));
        for (int y = 384; y < kScrollH; ++y) p.set(x, y, rgb(0, 0, 0, 110 - (y - 384) * 18));
    }
    return p;
}

// The scroll's paper as the chronicle draws it: the right 1024 columns in
// rows 0..389, the left 864 in rows 390..779.
Image chronoPicture()
{
    const Image paper = scrollPaper();
    Image sheet(1024, 1024);
    for (int y = 0; y < kScrollH; ++y) {
        for (int x = 0; x < 1024; ++x) sheet.set(x, y, paper.get(kScrollW - 1024 + x, y));
        for (int x = 0; x < kScrollW - 1024; ++x) sheet.set(x, kScrollH + y, paper.get(x, y));
    }
    return sheet;
}

// Black-red lacquer, the same in every 64-pixel column.
Rgba lacquer(int x, int y, Rgba base)
{
    const double n = (hash01(71, x & 63, y) - 0.5) * 4 + (valueNoise(72, (x & 63) / 16.0, y / 40.0) - 0.5) * 4;
    return rgb(base.r + static_cast<int>(n), base.g + static_cast<int>(n * 0.5), base.b + static_cast<int>(n * 0.5));
}

// A lacquer band of 64 x 64 with a faint gold lattice and a gold trim on the scroll's side.
void band(Image& img, int ox, int oy, bool trimBelow)
{
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            img.set(ox + x, oy + y, lacquer(x, y, kLacquer));
            const int a = (x + y) % 16, b = (x - y + 64) % 16;
            if (a == 0 || b == 0) img.blend(ox + x, oy + y, rgb(214, 172, 82, 46));
            if (a == 0 && b == 0) img.blend(ox + x, oy + y, rgb(236, 200, 110, 140));
        }
    const int t = trimBelow ? 56 : 3;
    for (int x = 0; x < 64; ++x) {
        img.set(ox + x, oy + t, kGold);
        img.set(ox + x, oy + t + 1, shade(kGold, 1.3));
        img.set(ox + x, oy + t + 3, shade(kGold, 0.8));
        img.set(ox + x, oy + (trimBelow ? 63 : 0), rgb(24, 8, 6));
    }
}

// A roller of the scroll, 64 x 400: the rolled paper as a shaded cylinder on
// its axis, the flat paper leaving it on the inner side (right for the left roller).
void roller(Image& img, int ox, int oy, bool left)
{
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 64; ++x) img.set(ox + x, oy + y, lacquer(x, y, kLacquerDark));
    for (int y = 5; y < 395; ++y)
        for (int i = 0; i < 64; ++i) {
            const int x = left ? i : 63 - i; // i runs from the outer edge inwards
            if (i >= 50) {
                // The flat paper, shadowed by the roll.
                const double shadow = std::exp(-(i - 50) / 4.0) * 0.22;
                img.set(ox + x, oy + y, shade(kPaper, 1.0 - shadow));
            } else if (i >= 8) {
                const double t = (i - 8) / 42.0;
                const double light = 0.62 + 0.42 * std::sin(kPi * std::pow(t, 0.8)) + 0.08 * std::cos(t * 40);
                img.set(ox + x, oy + y, shade(kPaper, std::min(light, 1.08)));
            }
        }
    // The axis knobs at both ends.
    for (int y0 : {0, 395}) {
        for (int y = y0; y < y0 + 5; ++y)
            for (int i = 14; i < 44; ++i) {
                const int x = left ? i : 63 - i;
                const double t = (i - 14) / 30.0;
                img.set(ox + x, oy + y, shade(kGold, 0.7 + 0.5 * std::sin(kPi * t)));
            }
    }
    for (int y = 5; y < 395; ++y) {
        img.set(ox + (left ? 8 : 55), oy + y, rgb(150, 130, 100));
        img.set(ox + (left ? 49 : 14), oy + y, rgb(196, 180, 150));
    }
}

// The background strip: the upper band at (0, 0), the lacquer behind the
// scroll at (0, 64), the lower band at (64, 0); the rollers at (64, 64) and (128, 64).
Image chronological()
{
    Image img(256, 512);
    band(img, 0, 0, true);
    band(img, 64, 0, false);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 64; ++x) img.set(x, 64 + y, lacquer(x, y, kLacquerDark));
    roller(img, 64, 64, true);
    roller(img, 128, 64, false);
    return img;
}

// One stroke of the brush through its knots (x, y, width), the width
// changing smoothly between them; the ink's coverage into cov (alpha only).
struct Knot {
    double x, y, w;
};
void brushStroke(Image& cov, const std::vector<Knot>& knots)
{
    for (std::size_t k = 0; k + 1 < knots.size(); ++k) {
        // Catmull-Rom through the knots, so a stroke bends without corners.
        const Knot& p0 = knots[k == 0 ? 0 : k - 1];
        const Knot& p1 = knots[k];
        const Knot& p2 = knots[k + 1];
        const Knot& p3 = knots[std::min(knots.size() - 1, k + 2)];
        const int steps = static_cast<int>(std::hypot(p2.x - p1.x, p2.y - p1.y) * 2) + 1;
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps, t2 = t * t, t3 = t2 * t;
            auto cr = [&](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (3 * b - a - 3 * c + d) * t3);
            };
            const double x = cr(p0.x, p1.x, p2.x, p3.x), y = cr(p0.y, p1.y, p2.y, p3.y);
            const double w = p1.w + (p2.w - p1.w) * (3 * t2 - 2 * t3);
            cov.fillCircle(x, y, std::max(0.6, w / 2), rgb(0, 0, 0));
        }
    }
}

// The closing picture: the character 完 written with a dry brush, and a red seal.
Image chrEnd()
{
    Image pic(256, 512);
    Image cov(252, 336);
    // The strokes of 完 in a 200 x 200 square from (26, 24): the roof's dot,
    // its left drop and its top with the hook, then 元's two lines and legs.
    const double ox = 26, oy = 24;
    const std::vector<std::vector<Knot>> strokes = {
        {{94, 4, 6}, {100, 14, 16}, {106, 26, 22}, {108, 34, 14}},
        {{34, 46, 10}, {36, 52, 16}, {34, 66, 12}, {28, 80, 6}},
        {{38, 50, 8}, {80, 47, 12}, {130, 44, 12}, {164, 42, 16}, {168, 48, 14}, {156, 66, 8}, {146, 76, 3}},
        {{62, 88, 6}, {80, 86, 11}, {118, 83, 11}, {140, 82, 14}, {142, 86, 8}},
        {{22, 122, 6}, {50, 119, 13}, {110, 115, 13}, {166, 112, 15}, {178, 116, 10}},
        {{80, 122, 18}, {80, 144, 16}, {72, 168, 12}, {52, 188, 7}, {30, 200, 2}},
        {{122, 122, 18},
         {122, 150, 16},
         {124, 178, 14},
         {140, 190, 12},
         {168, 190, 12},
         {182, 178, 12},
         {184, 160, 6}}};
    for (const auto& stroke : strokes) {
        std::vector<Knot> placed;
        for (const Knot& k : stroke) placed.push_back({ox + k.x, oy + k.y, k.w});
        brushStroke(cov, placed);
    }
    Image ink(252, 336);
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x) {
            const int a = cov.get(x, y).a;
            if (!a) continue;
            // Streaks of the dry brush, and a paler ink towards the edges of a stroke.
            const double streak = fractalNoise(81, x / 2.2 + y / 7.0, y / 16.0 - x / 30.0, 3);
            const double keep = std::clamp(0.62 + streak * 0.8, 0.0, 1.0);
            Rgba c = kSumi;
            c.a = static_cast<std::uint8_t>(a * keep);
            ink.set(x, y, c);
        }
    pic.blendImage(ink, 0, 0);
    // The seal below on the right, its edge a little worn.
    Image seal(56, 56);
    seal.fillRoundRect(0, 0, 56, 56, 4, rgb(200, 36, 28));
    TextStyle sst;
    sst.font = Font::Mincho;
    sst.size = 22;
    sst.bold = true;
    sst.color = rgb(252, 240, 230);
    seal.textCentered(0, 4, 56, 24, "綺", sst);
    seal.textCentered(0, 28, 56, 24, "譚", sst);
    seal.frameRect(3, 3, 50, 50, rgb(252, 240, 230), 2);
    for (int y = 0; y < 56; ++y)
        for (int x = 0; x < 56; ++x)
            if (hash01(82, x, y) < 0.06) {
                Rgba c = seal.get(x, y);
                c.a = static_cast<std::uint8_t>(c.a / 3);
                seal.set(x, y, c);
            }
    pic.blendImage(seal, 178, 264);
    return pic;
}

// The characters of a UTF-8 text.
std::vector<std::string> characters(const std::string& s)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// A face of the chronicle, 112 x 256: the portrait in a thin ink frame, the
// name written downwards below it.
Image chrFace(int no, const PictureSrc& name)
{
    Image pic(128, 256);
    const Image f = generalFace(no);
    for (int y = 0; y < 104; ++y)
        for (int x = 0; x < 104; ++x) {
            const double sx = (x + 0.5) * 128 / 104.0 - 0.5, sy = (y + 0.5) * 128 / 104.0 - 0.5;
            const int ix = std::clamp(static_cast<int>(sx), 0, 126), iy = std::clamp(static_cast<int>(sy), 0, 126);
            const double fx = sx - ix, fy = sy - iy;
            const Rgba top = mix(f.get(ix, iy), f.get(ix + 1, iy), fx);
            const Rgba bottom = mix(f.get(ix, iy + 1), f.get(ix + 1, iy + 1), fx);
            pic.set(4 + x, 4 + y, mix(top, bottom, fy));
        }
    pic.frameRect(2, 2, 108, 108, kSumi, 2);
    const auto family = characters(name.family), given = characters(name.given);
    const int n = static_cast<int>(family.size() + given.size());
    const int size = std::clamp(132 / std::max(1, n), 12, 24), gap = size / 3;
    TextStyle st;
    st.font = Font::Mincho;
    st.size = size;
    st.bold = true;
    st.color = kInk;
    int y = 118 + (132 - n * size - gap) / 2;
    for (const auto* part : {&family, &given}) {
        for (const auto& c : *part) {
            pic.textCentered(0, y, 112, size, c, st);
            y += size;
        }
        y += gap;
    }
    return pic;
}

} // namespace

bool writeChronicle(const ArtSources& src, const std::string& out, std::string& error)
{
    if (!chronoPicture().save(out + "/GRP/ChronoPicture.kds", error) ||
        !chronological().save(out + "/GRP/chronological.kds", error) || !chrEnd().save(out + "/GRP/ChrEnd.kds", error))
        return false;

    // A face for every band that heads a house or may come to, 源 鷹丸 among them.
    std::set<int> faces = src.headPictures;
    for (const auto& [no, pic] : src.pictures)
        if (pic.family == "源" && pic.given == "鷹丸") faces.insert(no);
    for (int no : faces) {
        auto it = src.pictures.find(no);
        if (it == src.pictures.end()) continue;
        char name[64];
        std::snprintf(name, sizeof name, "/GRP/ChrFc%04d.kds", no);
        if (!chrFace(no, it->second).save(out + name, error)) return false;
    }

    // The scenes of each scenario's two endings: the victory and the house that stood.
    for (const auto& sc : src.scenarios) {
        const Season ss = season(sc.no);
        const std::uint32_t seed = 900 + static_cast<std::uint32_t>(sc.no) * 17;
        struct Scene {
            int ending;
            char part;
            int w;
            void (*paint)(Image&, const Season&, std::uint32_t);
        };
        const Scene scenes[] = {{1, 'a', 252, capitalScene},
                                {1, 'b', 168, sunriseScene},
                                {2, 'a', 252, villageScene},
                                {2, 'b', 168, moonScene}};
        for (const auto& s : scenes) {
            char name[64];
            std::snprintf(name, sizeof name, "/GRP/ChrPic%02d%02d%c.kds", sc.no, s.ending, s.part);
            const Image pic = framedScene(
                s.w, 336, [&](Image& img) { s.paint(img, ss, seed + static_cast<std::uint32_t>(s.ending)); }, seed);
            if (!pic.save(out + name, error)) return false;
        }
    }
    return true;
}

} // namespace art
