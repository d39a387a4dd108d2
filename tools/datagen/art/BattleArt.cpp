// The battle screen's pictures: the battlefields by background and season,
// the arrangement slots, their mask and frames, the 出陣 button, the boats
// and commanders at sea, the army boards, name plates, turn marks, the
// damage mark and the message board.
#include "BattleArt.h"

#include "ArtSources.h"
#include "Palette.h"
#include "Parallel.h"
#include "UiArt.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace art {

bool inSlotDiamond(int x, int y)
{
    const double dx = std::abs(x + 0.5 - kSlotW / 2.0) / (kSlotW / 2.0);
    const double dy = std::abs(y + 0.5 - kSlotH / 2.0) / (kSlotH / 2.0);
    return dx + dy < 1.0;
}

namespace {

constexpr Rgba kPaper = rgb(252, 246, 228);

// The ground's colours by season: near and far grass, and the trees.
struct Season {
    Rgba nearGround, farGround, trees, sky;
};
constexpr Season kSeasons[4] = {
    {rgb(122, 160, 76), rgb(150, 180, 104), rgb(236, 176, 190), rgb(190, 214, 236)},  // spring: blossom
    {rgb(76, 128, 50), rgb(104, 150, 70), rgb(44, 92, 40), rgb(150, 196, 236)},       // summer
    {rgb(164, 136, 72), rgb(184, 156, 96), rgb(196, 92, 40), rgb(206, 200, 188)},     // autumn: red leaves
    {rgb(226, 230, 236), rgb(236, 238, 242), rgb(120, 128, 136), rgb(200, 206, 214)}, // winter: snow
};

// The horizon, sloping up to the right like the slot rows.
constexpr int kHorizon = 56;

// A cheap speckle: coarse hash cells, so the scenes stay small and quick.
double speckle(std::uint32_t seed, int x, int y) { return hash01(seed, x / 4, y / 2) - 0.5; }

void ground(Image& img, const Season& s, std::uint32_t seed)
{
    for (int y = kHorizon; y < kSceneH; ++y) {
        const Rgba base = mix(s.farGround, s.nearGround, double(y - kHorizon) / (kSceneH - kHorizon));
        for (int x = 0; x < kSceneW; ++x) {
            const double n = speckle(seed, x, y) * 14;
            img.set(x, y,
                    rgb(std::clamp(int(base.r + n), 0, 255), std::clamp(int(base.g + n), 0, 255),
                        std::clamp(int(base.b + n * 0.6), 0, 255)));
        }
    }
}

// Water over x0..x1, y0..y1; each row's left edge moves `slope` pixels to
// the right per row down (a slanting shore).
void water(Image& img, int x0, int y0, int x1, int y1, std::uint32_t seed, double slope = 0)
{
    for (int y = y0; y < y1; ++y) {
        const Rgba base = mix(rgb(90, 140, 176), rgb(36, 80, 126), double(y - y0) / std::max(1, y1 - y0));
        for (int x = x0 + int((y - y0) * slope); x < x1; ++x) {
            const double n = speckle(seed, x, y) * 10;
            img.set(x, y,
                    rgb(std::clamp(int(base.r + n), 0, 255), std::clamp(int(base.g + n), 0, 255),
                        std::clamp(int(base.b + n), 0, 255)));
        }
    }
    // Wave crests in rows.
    for (int y = y0 + 10; y < y1; y += 18)
        for (int x = x0 + int((y - y0) * slope + hash01(seed, y, 1) * 40); x < x1 - 12;
             x += 46 + int(hash01(seed, x, y) * 30))
            img.line(x, y, x + 12, y - 2, 1.2, rgb(220, 236, 246, 170));
}

void sky(Image& img, const Season& s) { img.verticalGradient(0, 0, kSceneW, kHorizon + 8, shade(s.sky, 1.08), s.sky); }

// A row of trees along the horizon, clear of the slots (the top slot starts at y 72).
void treeLine(Image& img, const Season& s, std::uint32_t seed, int from, int to)
{
    for (int x = from; x < to; x += 9) {
        const double h = 8 + hash01(seed, x, 7) * 10;
        img.fillEllipse(x, kHorizon + 2 - h / 2, 7, h / 2 + 2, shade(s.trees, 0.85 + hash01(seed, x, 9) * 0.3));
    }
}

// Far ridges above the horizon (drawn before the ground covers their feet).
void ridges(Image& img, const Season& s, std::uint32_t seed)
{
    for (int k = 0; k < 5; ++k) {
        const double cx = 80 + k * 170 + hash01(seed, k, 3) * 60;
        img.fillEllipse(cx, kHorizon + 4, 120, 40 + hash01(seed, k, 4) * 16, shade(s.farGround, 0.82));
    }
}

// Knolls in the corners no slot covers.
void knolls(Image& img, const Season& s)
{
    img.fillEllipse(40, 392, 120, 40, shade(s.nearGround, 0.85));
    img.fillEllipse(800, 110, 60, 50, shade(s.farGround, 0.8));
    img.fillEllipse(760, 380, 110, 44, shade(s.nearGround, 0.82));
}

Image sceneImage(int background, int season)
{
    Image img(1024, 512);
    const Season& s = kSeasons[std::clamp(season, 1, 4) - 1];
    const std::uint32_t seed = std::uint32_t(900 + background * 10 + season);
    sky(img, s);
    if (background == 4) {
        water(img, 0, kHorizon, kSceneW, kSceneH, seed);
        img.fillEllipse(700, kHorizon + 2, 140, 10, shade(s.farGround, 0.8)); // a far shore
        return img;
    }
    if (background == 2) ridges(img, s, seed);
    ground(img, s, seed);
    if (background == 2) knolls(img, s);
    if (background == 3) {
        // The sea in the upper right beyond a beach, above the slots' reach.
        constexpr int kShoreX = 440, kShoreY = 98;
        constexpr double kSlope = 4.0;
        water(img, kShoreX, kHorizon, kSceneW, kShoreY, seed, kSlope);
        for (int x = kShoreX; x < kSceneW; ++x) {
            const int shore = std::min(kShoreY, kHorizon + int((x - kShoreX) / kSlope)) + int(std::sin(x / 23.0) * 2);
            img.fillRect(x, shore - 3, 1, 7, rgb(226, 210, 164));
        }
        treeLine(img, s, seed, 0, kShoreX);
    } else {
        treeLine(img, s, seed, 0, kSceneW);
    }
    // A winding road across the field.
    for (int x = 0; x < kSceneW; x += 2) {
        const double y = 380 - x * 0.35 + std::sin(x / 60.0) * 8;
        img.line(x, y, x + 2, y - 0.7, 5, rgb(196, 170, 120, 90));
    }
    return img;
}

TextStyle mincho(int size, Rgba color, Rgba outline = rgb(30, 10, 6, 220))
{
    return style(size, color, Font::Mincho, true, outline);
}

void diamond(Image& img, int x, int y, Rgba c)
{
    for (int j = 0; j < kSlotH; ++j)
        for (int i = 0; i < kSlotW; ++i)
            if (inSlotDiamond(i, j)) img.blend(x + i, y + j, c);
}

// The rim of the diamond, `thickness` pixels wide on its inside.
void diamondRim(Image& img, int x, int y, int thickness, Rgba c)
{
    for (int j = 0; j < kSlotH; ++j)
        for (int i = 0; i < kSlotW; ++i) {
            if (!inSlotDiamond(i, j)) continue;
            bool edge = false;
            for (int t = 1; t <= thickness && !edge; ++t)
                edge = !inSlotDiamond(i - 2 * t, j) || !inSlotDiamond(i + 2 * t, j) || !inSlotDiamond(i, j - t) ||
                       !inSlotDiamond(i, j + t);
            if (edge) img.set(x + i, y + j, c);
        }
}

// A boat with two oarsmen and a banner of the set's colour.
Image boatSheet(int set)
{
    Image img(256, 128);
    const Rgba banner = set ? rgb(240, 236, 226) : rgb(214, 40, 34);
    const Rgba armour = set ? rgb(112, 40, 30) : rgb(52, 62, 96);
    for (int f = 0; f < 4; ++f) {
        const int x = 40 * f, y = 40;
        const double bob = std::sin(f * 1.5708) * 1.2;
        img.fillEllipse(x + 20, y + 36, 17, 2.5, rgb(220, 236, 246, 150)); // the wake
        for (int j = 0; j < 7; ++j) {
            const int half = 16 - j;
            img.fillRect(x + 20 - half, int(y + 27 + j + bob), 2 * half, 1, j == 0 ? rgb(150, 104, 60) : kWood);
        }
        for (int k = 0; k < 2; ++k) {
            const double mx = x + 13 + k * 13, my = y + 20 + bob;
            img.line(mx, my, mx, my + 7, 4.5, armour);
            img.fillCircle(mx, my - 2, 2.8, rgb(226, 184, 142));
            img.fillEllipse(mx, my - 4, 3.4, 1.8, rgb(24, 18, 16));
            const double oar = std::sin(f * 1.5708 + k) * 4;
            img.line(mx + 1, my + 4, mx + 8 + oar, y + 37, 1.2, rgb(110, 76, 40));
        }
        img.line(x + 33, y + 28 + bob, x + 33, y + 6 + bob, 1.4, rgb(40, 24, 12));
        img.fillRect(x + 34, int(y + 7 + bob), 5, 11, banner);
    }
    return img;
}

// The commander standing in the bow of his ship, under a banner of his house.
Image seaCommanders(int house)
{
    Image img(256, 128);
    const Rgba colour = kHouseColor[house];
    for (int f = 0; f < 4; ++f) {
        const int x = 64 * f, y = 48;
        const double bob = std::sin(f * 1.5708) * 1.5;
        img.fillEllipse(x + 32, y + 44, 28, 3, rgb(220, 236, 246, 150));
        for (int j = 0; j < 9; ++j) {
            const int half = 28 - j * 2;
            img.fillRect(x + 32 - half, int(y + 33 + j + bob), 2 * half, 1, j == 0 ? rgb(150, 104, 60) : kWood);
        }
        img.fillEllipse(x + 36, y + 24 + bob, 6, 9, shade(colour, 0.8));
        img.fillCircle(x + 37, y + 12 + bob, 4.2, rgb(226, 190, 150));
        img.fillEllipse(x + 37, y + 9 + bob, 5.5, 2.8, rgb(30, 26, 24));
        img.line(x + 24, y + 33 + bob, x + 22, y + 0, 1.6, rgb(40, 24, 12));
        for (int j = 0; j < 14; ++j)
            for (int i = 0; i < 10; ++i) {
                const int dy = int(std::sin(i / 3.0 + f * 1.57) * 1.5 * (i / 10.0));
                img.set(x + 12 + i, y + 1 + j + dy, i == 0 || j == 0 || j == 13 ? shade(colour, 0.5) : colour);
            }
    }
    return img;
}

Image paraBoard(int house)
{
    Image img(256, 64);
    const Rgba colour = kHouseColor[house];
    img.fillRoundRect(0, 0, 240, 64, 6, shade(colour, 0.45));
    img.fillRoundRect(2, 2, 236, 60, 5, colour);
    img.frameRect(3, 3, 234, 58, rgb(255, 255, 255, 110), 1);
    img.fillRect(8, 6, 224, 20, kPaper);
    img.frameRect(8, 6, 224, 20, shade(colour, 0.5), 1);
    img.fillRect(8, 32, 224, 26, rgb(30, 20, 16, 230));
    img.frameRect(8, 32, 224, 26, kGold, 1);
    return img;
}

Image namePlate(int w, int h, const std::string& name, int size)
{
    Image img(pow2(w), pow2(h));
    img.panel(0, 0, w, h, rgb(44, 24, 18), kGold);
    img.textCentered(0, 0, w, h, name, mincho(size, rgb(255, 240, 200)));
    return img;
}

Image turnMarks()
{
    static const char* kNumerals[10] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    Image img(512, 64);
    for (int i = 0; i < 10; ++i)
        for (int lit = 0; lit < 2; ++lit) {
            const int x = 32 * i, y = 32 * lit;
            img.fillCircle(x + 16, y + 16, 14.5, lit ? rgb(250, 206, 90) : rgb(60, 50, 44, 200));
            img.fillCircle(x + 16, y + 16, 12.5, lit ? rgb(176, 32, 24) : rgb(96, 86, 78, 200));
            img.textCentered(x, y, 32, 32, kNumerals[i],
                             mincho(18, lit ? rgb(255, 244, 210) : rgb(170, 162, 150), rgb(0, 0, 0, 0)));
        }
    return img;
}

Image damageMark()
{
    Image img(32, 32);
    for (int k = 0; k < 12; ++k) {
        const double a = k * 3.14159265 / 6, r = k % 2 ? 9 : 15;
        img.line(16, 16, 16 + std::cos(a) * r, 16 + std::sin(a) * r, 3.2, rgb(236, 60, 30, 230));
    }
    img.fillCircle(16, 16, 6, rgb(255, 220, 90));
    return img;
}

Image messBoard()
{
    Image img(512, 64);
    img.fillRoundRect(0, 0, 320, 64, 7, shade(kWood, 0.7));
    img.fillRoundRect(1, 1, 318, 62, 6, kPaper);
    img.grain(3, 3, 314, 58, 4, 93);
    img.frameRect(4, 4, 312, 56, rgb(214, 172, 82, 150), 1);
    return img;
}

bool save(const Image& img, const std::string& out, const std::string& name, std::string& error)
{
    return img.save(out + "/" + name, error);
}

} // namespace

Image battleScene(int background, int season) { return sceneImage(background, season); }

Image slotPicture(int slots)
{
    Image img(1024, 512);
    for (int s = 0; s < slots; ++s) {
        const int x = kSlotX[s], y = kSlotY[s];
        const bool front = s < 7;
        diamond(img, x, y, front ? rgb(255, 255, 255, 70) : rgb(255, 230, 150, 80));
        // A dark line inside the light rim, so the slots show on snow too.
        diamondRim(img, x, y, 2, rgb(40, 30, 20, 170));
        diamondRim(img, x, y, 1, rgb(255, 255, 255, 210));
        const std::string label = s == 7 ? "横" : s == 8 ? "後" : std::to_string(s + 1);
        img.textCentered(x, y, kSlotW, kSlotH, label, mincho(20, rgb(255, 250, 236)));
    }
    return img;
}

Image arrangeMask()
{
    Image img(128, 64);
    diamond(img, 0, 0, rgb(255, 255, 255));
    return img;
}

Image selectFrames()
{
    Image img(256, 64);
    diamondRim(img, 0, 0, 2, rgb(255, 246, 150));
    diamondRim(img, 128, 0, 3, rgb(230, 40, 30));
    return img;
}

Image decideButton()
{
    Image img(512, 128);
    for (int f = 0; f < 4; ++f) drawButton(img, f * kDecideW, 0, kDecideW, kDecideH, "出陣", f, 28);
    // Clear where slot 4's diamond lies under the button.
    const int ox = kSlotX[3] - kDecideX, oy = kSlotY[3] - kDecideY;
    for (int f = 0; f < 4; ++f)
        for (int y = 0; y < kDecideH; ++y)
            for (int x = 0; x < kDecideW; ++x)
                if (x >= ox && y >= oy && inSlotDiamond(x - ox, y - oy)) img.set(f * kDecideW + x, y, {});
    return img;
}

// The hit mask of the decide button: opaque white wherever the button is
// drawn, clear elsewhere (the game hits only pure white).
Image decideMask(const Image& decide)
{
    Image img(decide.width(), decide.height());
    for (int y = 0; y < decide.height(); ++y)
        for (int x = 0; x < decide.width(); ++x)
            if (decide.get(x, y).a > 0) img.set(x, y, rgb(255, 255, 255));
    return img;
}

bool writeBattle(const ArtSources& src, const std::string& out, std::string& error)
{
    // The scenes carry no text: several threads.
    if (!parallelFor(
            16,
            [&](std::size_t k, std::string& e) {
                const int background = int(k) / 4 + 1, season = int(k) % 4 + 1;
                char name[48];
                std::snprintf(name, sizeof name, "GRP/BattleBack%02d%02d.kds", background, season);
                return save(sceneImage(background, season), out, name, e);
            },
            error))
        return false;
    const Image decide = decideButton();
    if (!save(slotPicture(9), out, "GRP/BattleSelectPosition.kds", error) ||
        !save(slotPicture(7), out, "GRP/BattleSelectPosition2.kds", error) ||
        !save(arrangeMask(), out, "GRP/BattleArrangeMask.kds", error) ||
        !save(selectFrames(), out, "GRP/BattleSelectFrame.kds", error) ||
        !save(decide, out, "GRP/BattleDecide.kds", error) || !save(decideMask(decide), out, "GRP/BattleDecideMask.kds", error) ||
        !save(turnMarks(), out, "GRP/BattleTurnMark.kds", error) ||
        !save(damageMark(), out, "GRP/DamageMark.kds", error) ||
        !save(messBoard(), out, "GRP/BattleMessBoard01.kds", error))
        return false;
    char name[64];
    for (int set = 1; set <= 2; ++set) {
        std::snprintf(name, sizeof name, "GRP/BattleWarriorSeal%02d.kds", set);
        if (!save(boatSheet(set - 1), out, name, error)) return false;
    }
    for (int h = 1; h <= 16; ++h) {
        std::snprintf(name, sizeof name, "GRP/BattleComanderSeal%02d.kds", h);
        if (!save(seaCommanders(h), out, name, error)) return false;
        std::snprintf(name, sizeof name, "GRP/BattleCorpsParaBoard%02d.kds", h);
        if (!save(paraBoard(h), out, name, error)) return false;
    }
    // Every general's, as the name panels of the map: any band may come to head a house.
    for (const auto& [no, pic] : src.pictures) {
        std::snprintf(name, sizeof name, "GRP/BattleComanderName%04d.kds", no);
        if (!save(namePlate(160, 28, pic.family + pic.given, 16), out, name, error)) return false;
    }
    for (const ProvinceSrc& p : src.provinces) {
        std::snprintf(name, sizeof name, "GRP/PCName/PopCountryName%03d.kds", p.no);
        if (!save(namePlate(160, 40, p.name, 22), out, name, error)) return false;
    }
    return true;
}

} // namespace art
