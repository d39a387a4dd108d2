#include "TalkArt.h"

#include "Image.h"
#include "Palette.h"
#include "Parallel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace art {

namespace {

// The 512 x 512 portrait area of a talk window lies half off the screen at
// 800 x 528: only columns 152..511 of the left window's pictures and 0..359 of
// the right one's are seen, rows 0..463, and the text boxes cover columns
// 312..511 (left) and 0..216 (right) in rows 56..200 and 264..408. So the
// speaker stands in the strip beside the boxes, his name at the foot.
constexpr int kSide = 512;
constexpr int kLeftCentre = 232, kRightCentre = 288;
constexpr int kNameTop = 418, kNameH = 36, kNameW = 136;

int centreOf(bool left) { return left ? kLeftCentre : kRightCentre; }

// The same person's traits as his small face (PeopleArt's face()).
double trait(int no, int k) { return hash01(0xFACE, no, k); }

void arc(Image& img, double cx, double cy, double rx, double ry, double from, double to, double width, Rgba c)
{
    const int steps = 12;
    for (int k = 0; k < steps; ++k) {
        const double a0 = from + (to - from) * k / steps, a1 = from + (to - from) * (k + 1) / steps;
        img.line(cx + rx * std::cos(a0), cy + ry * std::sin(a0), cx + rx * std::cos(a1), cy + ry * std::sin(a1), width,
                 c);
    }
}

// Eyes, brows and mouth in one of the three expressions: 1 calm, 2 stern, 3 smiling.
// dir is +1 when the speaker looks to the right, -1 to the left.
void faceFeatures(Image& img, double cx, double eyeY, double spread, int expression, int dir, Rgba skin)
{
    const Rgba ink = rgb(30, 20, 14);
    for (int side : {-1, 1}) {
        const double ex = cx + side * spread;
        if (expression == 3) {
            // Smiling eyes: closed arcs.
            arc(img, ex, eyeY + 2, 8, 5, M_PI * 1.1, M_PI * 1.9, 2.4, ink);
        } else {
            img.fillEllipse(ex, eyeY, 8.0, 3.8, rgb(246, 240, 228));
            img.fillCircle(ex + dir * 2.5, eyeY + 0.3, 3.1, ink);
            img.line(ex - 9, eyeY - 2.8, ex + 9, eyeY - 2.8, 2.2, ink);
        }
        // Brows: level when calm, drawn down toward the nose when stern, raised when smiling.
        const double inner = expression == 2 ? 7.0 : expression == 3 ? -3.0 : 0.0;
        img.line(ex - side * 12, eyeY - 13, ex + side * 9, eyeY - 14 + inner, 4.0, ink);
    }
    if (expression == 2) img.line(cx, eyeY - 12, cx, eyeY - 6, 1.4, shade(skin, 0.7));
    img.line(cx + dir * 1.5, eyeY + 6, cx - dir * 2, eyeY + 22, 2.0, shade(skin, 0.7));
    const double mouthY = eyeY + 36;
    if (expression == 1) {
        img.line(cx - 11, mouthY, cx + 11, mouthY, 2.6, rgb(120, 50, 40));
    } else if (expression == 2) {
        arc(img, cx, mouthY + 6, 12, 6, M_PI * 1.15, M_PI * 1.85, 2.6, rgb(120, 50, 40));
    } else {
        arc(img, cx, mouthY - 5, 13, 8, M_PI * 0.15, M_PI * 0.85, 2.8, rgb(120, 50, 40));
        for (int side : {-1, 1}) img.fillEllipse(cx + side * 26, eyeY + 20, 9, 5, rgb(230, 120, 110, 70));
    }
}

// Shoulders and robe down to the foot of the picture, the sleeves' seams.
void robeBody(Image& img, double cx, Rgba robe)
{
    const int x = static_cast<int>(cx);
    img.fillRoundRect(x - 70, 292, 140, 240, 46, shade(robe, 0.55));
    img.fillRoundRect(x - 66, 296, 132, 236, 42, robe);
    for (int side : {-1, 1}) img.line(cx + side * 44, 330, cx + side * 47, 512, 2.0, shade(robe, 0.7));
}

// A warrior from the waist up; the same robe, skin and headgear as his face.
void warrior(Image& img, int no, int expression, bool left)
{
    const double cx = centreOf(left);
    const int dir = left ? 1 : -1;
    static constexpr Rgba kRobe[] = {rgb(120, 30, 30), rgb(30, 50, 110), rgb(40, 80, 50),
                                     rgb(90, 60, 110), rgb(50, 50, 50),  rgb(150, 110, 40)};
    const Rgba robe = kRobe[static_cast<int>(trait(no, 2) * 6)];
    const Rgba skin = mix(rgb(236, 196, 156), rgb(196, 150, 110), trait(no, 3));
    const double headW = 38 + trait(no, 4) * 8, headH = 48 + trait(no, 5) * 7;
    const double headY = 205;

    // Shoulders and robe, the white under-collar, the crossed collar.
    robeBody(img, cx, robe);
    // The house crest on the breast.
    img.fillCircle(cx + dir * 38, 350, 10, shade(robe, 1.5));
    img.fillCircle(cx + dir * 38, 350, 6, robe);
    img.fillRect(static_cast<int>(cx) - 15, 245, 30, 50, shade(skin, 0.9));
    img.line(cx - 34, 292, cx + 6, 356, 10, rgb(240, 236, 224));
    img.line(cx + 34, 292, cx - 6, 356, 10, rgb(240, 236, 224));
    img.line(cx - 40, 292, cx + 4, 362, 3, shade(robe, 0.5));
    img.line(cx + 40, 292, cx - 4, 362, 3, shade(robe, 0.5));

    // Head and ears.
    for (int side : {-1, 1}) img.fillEllipse(cx + side * headW, headY + 8, 7, 12, shade(skin, 0.85));
    img.fillEllipse(cx, headY, headW + 2, headH + 2, shade(skin, 0.6));
    img.fillEllipse(cx, headY, headW, headH, skin);
    const double eyeY = headY - 6 + trait(no, 6) * 5;
    faceFeatures(img, cx, eyeY, 16 + trait(no, 7) * 4, expression, dir, skin);
    const double mouthY = eyeY + 36;
    if (trait(no, 12) > 0.35)
        for (int side : {-1, 1}) img.line(cx + side * 3, mouthY - 6, cx + side * 16, mouthY - 8, 3.5, rgb(30, 24, 20));
    if (trait(no, 13) > 0.55)
        img.fillEllipse(cx, mouthY + 17, 11 + trait(no, 14) * 8, 8 + trait(no, 15) * 8, rgb(36, 28, 22));

    // Headgear: the tall black cap leaning back, a horned helmet, or a topknot.
    const double gear = trait(no, 16);
    const double crown = headY - headH;
    if (gear < 0.45) {
        img.fillEllipse(cx, crown + 14, headW - 2, 16, rgb(20, 18, 18));
        for (int j = 0; j < 70; ++j) {
            const double w = 60 - j * 0.25, mid = cx - dir * j * 0.45; // narrowing, leaning back
            img.fillRect(static_cast<int>(mid - w / 2), static_cast<int>(crown + 10 - j), static_cast<int>(w), 1,
                         rgb(24, 22, 22));
        }
        img.line(cx - headW + 6, crown + 26, cx + headW - 6, crown + 26, 1.8, rgb(60, 50, 40));
    } else if (gear < 0.8) {
        const Rgba metal = mix(rgb(60, 60, 70), rgb(120, 90, 40), trait(no, 17));
        img.fillEllipse(cx, crown + 18, headW + 14, 30, metal);
        img.fillRect(static_cast<int>(cx - headW - 14), static_cast<int>(crown + 18), static_cast<int>(2 * headW + 28),
                     14, shade(metal, 0.7));
        img.line(cx - 18, crown + 4, cx - 44, crown - 36, 6, kGold);
        img.line(cx + 18, crown + 4, cx + 44, crown - 36, 6, kGold);
        img.fillCircle(cx, crown + 8, 8, kGold);
    } else {
        img.fillEllipse(cx, crown + 16, headW + 1, 20, rgb(26, 22, 20));
        img.fillEllipse(cx, crown - 8, 9, 12, rgb(26, 22, 20));
    }
}

// The cloistered emperor: a monk's shaven head, a purple robe and a gold stole.
void cloisteredEmperor(Image& img, int expression, bool left)
{
    const double cx = centreOf(left);
    const int dir = left ? 1 : -1;
    const Rgba robe = rgb(96, 52, 120), skin = rgb(232, 200, 166);
    robeBody(img, cx, robe);
    img.line(cx - 52 * dir, 300, cx + 48 * dir, 464, 22, kGold);
    img.line(cx - 52 * dir, 300, cx + 48 * dir, 464, 2, shade(kGold, 0.6));
    img.fillRect(static_cast<int>(cx) - 15, 245, 30, 50, shade(skin, 0.9));
    img.line(cx - 30, 294, cx, 340, 8, rgb(240, 236, 224));
    img.line(cx + 30, 294, cx, 340, 8, rgb(240, 236, 224));
    // A string of prayer beads.
    for (int k = 0; k < 14; ++k) {
        const double a = M_PI * (0.15 + 0.7 * k / 13.0);
        img.fillCircle(cx + 40 * std::cos(a), 300 + 48 * std::sin(a), 4.2, rgb(60, 36, 24));
    }
    const double headY = 205, headW = 42, headH = 52;
    for (int side : {-1, 1}) img.fillEllipse(cx + side * headW, headY + 8, 7, 13, shade(skin, 0.85));
    img.fillEllipse(cx, headY, headW + 2, headH + 2, shade(skin, 0.6));
    img.fillEllipse(cx, headY, headW, headH, skin);
    // The shaven crown, a shade cooler.
    img.fillEllipse(cx, headY - 30, headW - 4, 22, rgb(196, 184, 176, 110));
    faceFeatures(img, cx, headY - 2, 17, expression, dir, skin);
    // White brows of age.
    for (int side : {-1, 1}) img.line(cx + side * 6, headY - 16, cx + side * 28, headY - 14, 2.0, rgb(235, 235, 230));
}

// A name plate at the foot of the portrait.
Image namePlate(const std::string& name)
{
    Image img(kNameW, kNameH);
    img.panel(0, 0, kNameW, kNameH, kLacquer, kGold);
    TextStyle st;
    st.font = Font::Mincho;
    st.bold = true;
    st.size = textWidth(name, 22) <= kNameW - 12 ? 22 : 18;
    st.color = rgb(252, 236, 200);
    img.textCentered(0, 0, kNameW, kNameH, name, st);
    return img;
}

Image portrait(int face, int expression, bool left, const Image& plate)
{
    Image img(kSide, kSide);
    if (face == kCourtFace)
        cloisteredEmperor(img, expression, left);
    else
        warrior(img, face, expression, left);
    img.blendImage(plate, centreOf(left) - kNameW / 2, kNameTop);
    return img;
}

// What lies under the portrait: 1 a golden halo, 2 red streaks of anger, 3 a
// blue haze of gloom.
Image effect(int kind, bool left)
{
    Image img(kSide, kSide);
    const double cx = centreOf(left);
    if (kind == 1) {
        // Brightest at the head, fading out at 150 pixels.
        for (int y = 50; y <= 350; ++y)
            for (int x = static_cast<int>(cx) - 150; x <= static_cast<int>(cx) + 150; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - 200) / 150;
                if (d < 1) img.blend(x, y, rgb(255, 220, 120, static_cast<int>(240 * std::pow(1 - d * d, 1.2))));
            }
        for (int k = 0; k < 16; ++k) {
            const double a = 2 * M_PI * k / 16;
            img.line(cx + 70 * std::cos(a), 200 + 70 * std::sin(a), cx + 150 * std::cos(a), 200 + 150 * std::sin(a), 3,
                     rgb(255, 230, 150, 90));
        }
    } else if (kind == 2) {
        for (int k = 0; k < 28; ++k) {
            const double a = 2 * M_PI * (k + hash01(0x7A1C, k, 1) * 0.5) / 28;
            const double r0 = 60 + hash01(0x7A1C, k, 2) * 30, r1 = 150 + hash01(0x7A1C, k, 3) * 60;
            img.line(cx + r0 * std::cos(a), 230 + r0 * std::sin(a), cx + r1 * std::cos(a), 230 + r1 * std::sin(a),
                     4 + hash01(0x7A1C, k, 4) * 4, rgb(210, 40, 30, 150));
        }
        img.fillCircle(cx, 230, 90, rgb(200, 30, 20, 50));
    } else {
        for (int j = 40; j < 470; ++j)
            for (int i = -100; i <= 100; ++i) {
                // Fading out toward the sides and the top and foot.
                const double edge = (1 - (i / 100.0) * (i / 100.0)) * std::min(1.0, std::min(j - 40, 470 - j) / 60.0);
                const double a = (40 + 30 * std::sin(j / 37.0 + i / 50.0)) * edge;
                img.blend(static_cast<int>(cx) + i, j, rgb(90, 110, 150, static_cast<int>(std::max(0.0, a))));
            }
        for (int k = 0; k < 40; ++k) {
            const double x = cx - 85 + hash01(0x3B1E, k, 1) * 170, y = 40 + hash01(0x3B1E, k, 2) * 380;
            img.line(x, y, x - 6, y + 50, 1.6, rgb(200, 215, 240, 140));
        }
    }
    return img;
}

// A text box of 496 x 144 at (0, 0) of a 512 x 256 sheet: light paper in a
// dark wooden frame, with a band of ornament where the text does not run
// (the left speaker's text sits high in its box, the right one's low).
Image textBox(bool left, int seed)
{
    Image img(512, 256);
    img.fillRoundRect(0, 0, 496, 144, 12, kWood);
    img.fillRoundRect(4, 4, 488, 136, 9, kGold);
    img.fillRoundRect(6, 6, 484, 132, 8, rgb(246, 238, 214));
    img.grain(6, 6, 484, 132, 6, static_cast<std::uint32_t>(seed));
    const int bandY = left ? 116 : 20;
    img.line(28, bandY, 468, bandY, 1.5, rgb(150, 110, 60, 180));
    for (int k = 0; k < 3; ++k) img.fillCircle(left ? 36 + k * 14 : 460 - k * 14, bandY, 3.5, rgb(150, 110, 60, 200));
    return img;
}

} // namespace

bool writeTalk(const ArtSources& src, const std::string& out, std::string& error)
{
    // Every band that heads or may come to head a house speaks with his house,
    // 鷹丸 among them; the court has a portrait of its own.
    std::set<int> faces = src.headPictures;
    for (const auto& [no, pic] : src.pictures)
        if (pic.family == "源" && pic.given == "鷹丸") faces.insert(no);
    faces.insert(kCourtFace);

    // The name plates need the fonts: made here, one thread.
    std::vector<int> list(faces.begin(), faces.end());
    std::vector<Image> plates;
    for (int face : list) {
        std::string name = "朧川法皇";
        if (face != kCourtFace) {
            auto it = src.pictures.find(face);
            name = it == src.pictures.end() ? std::string() : it->second.family + "　" + it->second.given;
        }
        plates.push_back(namePlate(name));
    }
    if (!parallelFor(
            list.size() * 2 * kTalkExpressions,
            [&](std::size_t job, std::string& e) {
                const std::size_t k = job / (2 * kTalkExpressions);
                const bool left = (job / kTalkExpressions) % 2 == 0;
                const int expression = static_cast<int>(job % kTalkExpressions) + 1;
                char name[64];
                std::snprintf(name, sizeof name, "/GRP/TChar/geneTalk%04d%c%02d.kds", list[k], left ? 'L' : 'R',
                              expression);
                return portrait(list[k], expression, left, plates[k]).save(out + name, e);
            },
            error))
        return false;

    for (int kind = 1; kind <= 3; ++kind)
        for (bool left : {true, false}) {
            char name[64];
            std::snprintf(name, sizeof name, "/GRP/TalkEfect%c%02d.kds", left ? 'L' : 'R', kind);
            if (!effect(kind, left).save(out + name, error)) return false;
        }
    return textBox(true, 0x7A11).save(out + "/GRP/TalkLWin.kds", error) &&
           textBox(false, 0x7A12).save(out + "/GRP/TalkRWin.kds", error);
}

} // namespace art
