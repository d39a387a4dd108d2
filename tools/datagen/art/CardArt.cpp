// The information cards' backgrounds and the warrior figures the cards and
// the battle screen show.
#include "CardArt.h"

#include "Image.h"
#include "Palette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace art {

namespace {

// A card background: a 752 x 160 panel kept as 512 x 160 at (0, 0) and
// 240 x 160 at (0, 160). Plain parchment wherever a card draws: the cards
// write dark brown text and lay figures, faces and plates over it. With a
// face frame, a dark frame lies under the 128 x 128 face at (0, 32).
Image cardSheet(std::uint32_t seed, bool faceFrame)
{
    Image panel(752, 160);
    panel.fillRect(0, 0, 752, 160, kParchment);
    panel.grain(0, 0, 752, 160, 10, seed);
    panel.frameRect(0, 0, 752, 160, shade(kWood, 0.6), 2);
    panel.frameRect(2, 2, 748, 156, kGold, 2);
    panel.frameRect(4, 4, 744, 152, rgb(120, 80, 40, 120), 1);
    if (faceFrame) {
        panel.fillRect(0, 30, 130, 130, rgb(60, 40, 24));
        panel.frameRect(0, 30, 130, 130, kGold, 1);
    }
    // A faint crest at the right end, clear of every card's texts.
    for (int k = 0; k < 3; ++k) {
        const double a = k * 2.0944;
        panel.fillCircle(706 + std::cos(a) * 12, 80 + std::sin(a) * 12, 11, rgb(150, 110, 60, 40));
    }
    panel.fillCircle(706, 80, 30, rgb(150, 110, 60, 24));
    Image img(512, 512);
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 512; ++x) img.set(x, y, panel.get(x, y));
        for (int x = 0; x < 240; ++x) img.set(x, 160 + y, panel.get(512 + x, y));
    }
    return img;
}

// One foot soldier in the 40 x 40 cell at (x, y): helmet, armour, a spear and
// the banner on his back. Morale level 0 (above 80) stands tall with his
// spear raised, 3 (30 or less) kneels with a torn, greyed banner; the frame
// 0..3 steps his feet and waves the banner. Set 0 wears dark blue under a
// red banner, set 1 dark red under a white one.
void warrior(Image& img, int x, int y, int level, int frame, int set)
{
    const double lean = level * 1.6;                  // forward lean of the upper body
    const double drop = level == 3 ? 7.0 : level;     // how far the body sinks
    const double step = std::sin(frame * 1.5708) * 3; // the walk
    const double wave = std::sin(frame * 1.5708 + 0.8);
    const Rgba armour = mix(set ? rgb(112, 40, 30) : rgb(52, 62, 96), rgb(70, 66, 70), level / 3.0);
    const Rgba banner = mix(set ? rgb(240, 236, 226) : rgb(214, 40, 34), rgb(128, 110, 104), level / 3.0);
    const Rgba skin = rgb(226, 184, 142), dark = rgb(24, 18, 16);
    const double hipX = x + 19, hipY = y + 27 + drop * 0.5;
    const double neckX = hipX + lean, neckY = y + 15 + drop;

    // Shadow.
    img.fillEllipse(x + 20, y + 37.5, 12, 2.2, rgb(0, 0, 0, 70));
    // Banner pole and banner behind the body.
    const double poleTop = neckY - 12 + level * 1.5;
    img.line(neckX - 4, neckY + 4, neckX - 5, poleTop, 1.2, dark);
    for (int j = 0; j < 10; ++j) {
        const double w = 8 - (level == 3 ? (j % 3) * 1.5 : 0); // a torn edge at the lowest morale
        const double dx = wave * (j / 10.0) * 1.5;
        img.fillRect(static_cast<int>(neckX - 5 - w + dx), static_cast<int>(poleTop + 1 + j), static_cast<int>(w), 1,
                     banner);
    }
    if (level < 2) img.fillCircle(neckX - 9 + wave, poleTop + 5, 2, rgb(250, 246, 236));
    // Legs: kneeling at the lowest morale, else a step.
    if (level == 3) {
        img.line(hipX, hipY, hipX + 6, hipY + 4, 2.4, armour);
        img.line(hipX + 6, hipY + 4, hipX + 6, y + 37, 2.2, dark);
        img.line(hipX, hipY, hipX - 5, y + 37, 2.4, dark);
    } else {
        img.line(hipX, hipY, hipX - 4 + step, y + 37, 2.4, dark);
        img.line(hipX, hipY, hipX + 4 - step, y + 37, 2.4, dark);
    }
    // Body: armour with a lighter lacing band.
    img.line(hipX, hipY, neckX, neckY + 3, 7.0, shade(armour, 0.7));
    img.line(hipX, hipY, neckX, neckY + 3, 5.4, armour);
    img.line(hipX - 3 + lean * 0.5, (hipY + neckY) / 2 + 1, hipX + 3 + lean * 0.5, (hipY + neckY) / 2 + 1, 1.0,
             rgb(214, 172, 82, 200));
    // Head and helmet.
    const double headX = neckX + 1 + lean * 0.3, headY = neckY - 2.5;
    img.fillCircle(headX, headY, 3.6, skin);
    img.fillEllipse(headX, headY - 2.2, 4.6, 2.6, dark);
    img.line(headX - 5, headY - 1, headX + 5, headY - 1, 1.0, shade(armour, 1.4));
    if (level == 0) img.line(headX, headY - 4.5, headX + 2, headY - 8, 1.2, kGold);
    // Arm and spear: raised high, held forward, lowered, dragged.
    static constexpr double kSpearAngle[4] = {-1.25, -0.55, 0.15, 0.55};
    const double handX = neckX + 5, handY = neckY + 6 + level;
    const double a = kSpearAngle[level] + (level == 0 ? wave * 0.05 : 0.0);
    const double ux = std::cos(a), uy = std::sin(a);
    img.line(neckX + 1, neckY + 3, handX, handY, 2.0, armour);
    // As long as the cell allows: the point stays two pixels inside its right and lower edges.
    const double reach = std::min({16.0, (x + 34 - handX) / std::max(ux, 0.01), uy > 0 ? (y + 34 - handY) / uy : 16.0});
    img.line(handX - ux * 10, handY - uy * 10, handX + ux * reach, handY + uy * reach, 1.1, rgb(110, 76, 40));
    img.line(handX + ux * reach, handY + uy * reach, handX + ux * (reach + 4), handY + uy * (reach + 4), 1.4,
             rgb(220, 224, 232));
    img.fillCircle(handX, handY, 1.6, skin);
    if (level == 3) img.fillCircle(headX + 4, headY - 2, 1.2, rgb(150, 200, 255, 220)); // a bead of sweat
}

// "GRP\BattleWarriorLand%02d%02d.kds": four frames of one morale level in
// 40 x 40 cells at (40 x frame, 40).
Image warriorSheet(int level, int set)
{
    Image img(256, 128);
    for (int f = 0; f < 4; ++f) {
        // Each frame in a cell of its own, so a spear never reaches the next frame.
        Image cell(40, 40);
        warrior(cell, 0, 0, level, f, set);
        img.paste(cell, 40 * f, 40);
    }
    return img;
}

bool save(const Image& img, const std::string& out, const std::string& name, std::string& error)
{
    return img.save(out + "/" + name, error);
}

} // namespace

bool writeCards(const std::string& out, std::string& error)
{
    struct Card {
        const char* name;
        bool face;
    };
    // The house-head card of placement 0 shows his face on genePanel01; genePanel02
    // serves both the band card (texts from x 8) and the house-head card of placement 2.
    const Card cards[] = {{"GRP/genePanel01.kds", true},
                          {"GRP/genePanel02.kds", false},
                          {"GRP/armyPanel.kds", false},
                          {"GRP/MilitaryPanel.kds", false},
                          {"GRP/countryPanel.kds", false}};
    std::uint32_t seed = 10;
    for (const Card& c : cards)
        if (!save(cardSheet(seed++, c.face), out, c.name, error)) return false;
    for (int set = 0; set < 2; ++set)
        for (int level = 0; level < 4; ++level) {
            char name[48];
            std::snprintf(name, sizeof name, "GRP/BattleWarriorLand%02d%02d.kds", set + 1, level + 1);
            if (!save(warriorSheet(level, set), out, name, error)) return false;
        }
    return true;
}

} // namespace art
