/*
 * Draws generals' portraits and writes them out with the doubled portraits of the house heads and
 * a name panel for each picture number. A portrait follows from its number, so it can be drawn
 * again wherever it is needed and comes out the same. writePeople saves the faces first, on
 * several threads, then the name panels one after another on the calling thread, and last passes
 * the picture conflicts on as notes. A failed save ends the run with its error.
 */
#include "UiArt.h"

#include "Image.h"
#include "Palette.h"
#include "Parallel.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// A general's portrait, 128 x 128, drawn from his picture number.
Image face(int no)
{
    const auto u = static_cast<std::uint32_t>(no);
    // Each trait has its own k, so adding one leaves the others as they were. 1 to 18 are taken;
    // reusing one would tie two traits together.
    auto pick = [&](int k) { return hash01(0xFACE, no, k); };
    Image img(128, 128);
    const Rgba bg = mix(rgb(70, 50, 40), rgb(150, 120, 80), pick(1));
    img.verticalGradient(0, 0, 128, 128, shade(bg, 1.2), shade(bg, 0.7));
    img.grain(0, 0, 128, 128, 8, u);
    // Armour or robe on the shoulders.
    static constexpr Rgba kRobe[] = {rgb(120, 30, 30), rgb(30, 50, 110), rgb(40, 80, 50),
                                     rgb(90, 60, 110), rgb(50, 50, 50),  rgb(150, 110, 40)};
    // The value must stay below 1 to keep the index in the table: 0.99 * 6 gives 5, the last robe.
    const Rgba robe = kRobe[static_cast<int>(pick(2) * 6)];
    img.fillEllipse(64, 134, 58, 34, shade(robe, 0.6));
    img.fillEllipse(64, 136, 52, 30, robe);
    // The collar lines shorten by 4 at both ends as they go down, from x 20..108 at y 112 to x
    // 32..96 at y 124.
    for (int k = 0; k < 4; ++k) img.line(20 + k * 4, 112 + k * 4, 108 - k * 4, 112 + k * 4, 1.5, shade(robe, 1.5));
    // The neck comes before the head, so that the chin covers its upper end.
    img.fillRect(56, 88, 16, 20, rgb(200, 160, 120));
    // Head.
    const Rgba skin = mix(rgb(236, 196, 156), rgb(196, 150, 110), pick(3));
    // These are half sizes. The darker ellipse below is 1.5 larger all round and stays visible as
    // the outline.
    const double headW = 24 + pick(4) * 6, headH = 30 + pick(5) * 5;
    img.fillEllipse(64, 66, headW + 1.5, headH + 1.5, shade(skin, 0.6));
    img.fillEllipse(64, 66, headW, headH, skin);
    // Eyes, brows, nose and mouth.
    const double eyeY = 62 + pick(6) * 4;
    for (int side : {-1, 1}) {
        // The offset from the middle is mirrored, but the other picks are the same for both eyes,
        // so both pupils shift the same way and the face looks to one side.
        const double ex = 64 + side * (10 + pick(7) * 3);
        // An almond eye with its pupil, the upper lid drawn darker.
        img.fillEllipse(ex, eyeY, 5.0, 2.3, rgb(246, 240, 228));
        img.fillCircle(ex + (pick(18) - 0.5) * 2.0, eyeY + 0.2, 1.9, rgb(30, 20, 14));
        img.line(ex - 5.5, eyeY - 1.6, ex + 5.5, eyeY - 1.6 + (pick(8) - 0.5) * 2, 1.6, rgb(30, 20, 14));
        img.line(ex - 7, eyeY - 7 - pick(9) * 2, ex + 6, eyeY - 9 + pick(10) * 3, 2.6, rgb(30, 20, 14));
    }
    img.line(64, eyeY + 4, 62, eyeY + 14, 1.4, shade(skin, 0.7));
    // The mouth hangs from the eye line, and moustache and beard from the mouth, so the features
    // move together: eyeY 64 puts the mouth at 86 and the beard's centre at 98.
    const double mouthY = eyeY + 22;
    img.line(57, mouthY, 71, mouthY + (pick(11) - 0.5) * 3, 1.8, rgb(120, 50, 40));
    // Moustache and beard for most.
    if (pick(12) > 0.35) {
        img.line(54, mouthY - 4, 63, mouthY - 3, 2.5, rgb(30, 24, 20));
        img.line(65, mouthY - 3, 74, mouthY - 4, 2.5, rgb(30, 24, 20));
    }
    if (pick(13) > 0.55) img.fillEllipse(64, mouthY + 12, 8 + pick(14) * 6, 6 + pick(15) * 6, rgb(36, 28, 22));
    // Headgear: the tall black cap, a helmet with horns, or a warrior's topknot.
    const double gear = pick(16);
    if (gear < 0.45) {
        // The tall lacquered cap, leaning back, with its cord.
        img.fillEllipse(64, 42, headW - 1, 11, rgb(20, 18, 18));
        // Each row down starts further right and is wider: the top row covers x 46..69, the last
        // one, at y 41, x 58..89. That slant makes the cap lean.
        for (int j = 0; j < 36; ++j)
            img.fillRect(static_cast<int>(46 + j * 0.35), 6 + j, static_cast<int>(24 + j * 0.25), 1, rgb(24, 22, 22));
        img.line(64 - headW + 4, 50, 64 + headW - 4, 50, 1.2, rgb(60, 50, 40));
    } else if (gear < 0.8) {
        const Rgba metal = mix(rgb(60, 60, 70), rgb(120, 90, 40), pick(17));
        img.fillEllipse(64, 42, headW + 10, 20, metal);
        img.fillRect(30, 42, 68, 10, shade(metal, 0.7));
        img.line(50, 34, 34, 8, 4, kGold);
        img.line(78, 34, 94, 8, 4, kGold);
        img.fillCircle(64, 36, 5, kGold);
    } else {
        img.fillEllipse(64, 40, headW + 1, 14, rgb(26, 22, 20));
        img.fillEllipse(64, 24, 6, 8, rgb(26, 22, 20));
    }
    // The border comes last because the robe and headgear may reach the edge.
    img.frameRect(0, 0, 128, 128, rgb(30, 20, 12), 2);
    return img;
}

// The house head's picture of the band list, 256 x 256: the portrait at twice the size on a frame.
Image infoPicture(int no)
{
    const Image f = face(no);
    Image img(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // Bilinear, so the doubled portrait stays smooth.
            const double sx = std::max(0.0, x / 2.0 - 0.25), sy = std::max(0.0, y / 2.0 - 0.25);
            // Capping at 126 keeps the right and lower neighbour inside the 128-pixel portrait.
            // For x = 101, sx is 50.25, so the pixel takes three quarters of column 50 and one
            // quarter of column 51.
            const int ix = std::min(126, static_cast<int>(sx)), iy = std::min(126, static_cast<int>(sy));
            const double fx = sx - ix, fy = sy - iy;
            auto ch = [&](int k) {
                auto v = [&](int a, int b) {
                    const Rgba c = f.get(a, b);
                    return static_cast<double>(k == 0 ? c.r : k == 1 ? c.g : c.b);
                };
                const double top = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * fx;
                const double bottom = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * fx;
                return static_cast<int>(top + (bottom - top) * fy + 0.5);
            };
            img.set(x, y, rgb(ch(0), ch(1), ch(2)));
        }
    // The two frames together cover the outer 5 pixels and so hide the portrait's own border,
    // which is 4 pixels wide after doubling.
    img.frameRect(0, 0, 256, 256, kGold, 3);
    img.frameRect(3, 3, 250, 250, rgb(40, 20, 10), 2);
    return img;
}

// A house head's name panel, 128 x 24 (in a 128 x 32 sheet).
Image namePanel(const PictureSrc& p)
{
    Image img(128, 32);
    img.panel(0, 0, 128, 24, kLacquer, kGold);
    const std::string name = p.family + "　" + p.given;
    // The limit of 120 leaves 4 pixels free at either side of the 128-pixel panel; a wider name
    // drops to size 14.
    const int size = textWidth(name, 18) <= 120 ? 18 : 14;
    TextStyle st;
    st.font = Font::Mincho;
    st.size = size;
    st.bold = true;
    st.color = rgb(252, 236, 200);
    img.textCentered(0, 0, 128, 24, name, st);
    return img;
}

} // namespace

Image generalFace(int pictureNo) { return face(pictureNo); }

bool writePeople(const ArtSources& src, const std::string& out, std::string& error, std::string& notes)
{
    // Faces carry no text, so they are drawn on several threads; the name panels use the fonts.
    std::vector<int> numbers;
    // parallelFor hands out indices from 0, so the picture numbers are copied into a vector that
    // can be indexed.
    for (const auto& entry : src.pictures) numbers.push_back(entry.first);
    if (!parallelFor(
            numbers.size(),
            [&](std::size_t k, std::string& e) {
                // The buffer belongs to the job, so threads never share it. Number 7 gives
                // "geneFace0007.kds".
                char name[64];
                std::snprintf(name, sizeof name, "/GRP/GFace/geneFace%04d.kds", numbers[k]);
                if (!face(numbers[k]).save(out + name, e)) return false;
                // Returning true here means the job is done: a number that is not a house head's
                // needs no large picture. False would stop the remaining jobs.
                if (!src.headPictures.count(numbers[k])) return true;
                std::snprintf(name, sizeof name, "/GRP/geneInfo%04d.kds", numbers[k]);
                return infoPicture(numbers[k]).save(out + name, e);
            },
            error))
        return false;
    for (const auto& [no, pic] : src.pictures) {
        char name[64];
        std::snprintf(name, sizeof name, "/GRP/LName/lordNamePanel%04d.kds", no);
        if (!namePanel(pic).save(out + name, error)) return false;
    }
    // Notes are added only once everything is saved; an earlier failure leaves them untouched.
    for (const auto& c : src.pictureConflicts) notes += c + "\n";
    return true;
}

} // namespace art
