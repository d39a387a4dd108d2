// The main map's own screens: the system-menu buttons, the phase-command
// buttons with their keys, and the commander figures of the army and unit
// cards (the raise and march panels' buttons are RaiseArt's).
#include "UiArt.h"

#include "Image.h"
#include "Palette.h"

#include <cmath>
#include <cstdio>

namespace art {

namespace {

// Seven rows of 128 x 28, four frames each.
Image systemMenuButtons()
{
    Image img(512, 256);
    static const char* kLabels[] = {"棟梁情報", "全国地図", "セーブ", "ロード", "設定", "タイトルへ", "閉じる"};
    for (int r = 0; r < 7; ++r)
        for (int f = 0; f < 4; ++f) drawButton(img, f * 128, r * 28, 128, 28, kLabels[r], f, 16);
    return img;
}

// Six rows of 96 x 32, four frames each; the command with its function key.
Image phaseCommandButtons()
{
    Image img(512, 256);
    static const char* kLabels[] = {"動員", "進軍", "外交", "朝廷", "ターン終了", "システム"};
    for (int r = 0; r < 6; ++r)
        for (int f = 0; f < 4; ++f) {
            const int x = f * 96, y = r * 32;
            drawButton(img, x, y, 96, 32, "", f, 16);
            const Rgba ink = f == 3 ? rgb(168, 162, 156) : rgb(252, 236, 200);
            const int dy = f == 2 ? 1 : 0;
            const std::string label = kLabels[r];
            const int size = label.size() > 9 ? 14 : 16;
            img.textCentered(
                x + 4, y + dy, 66, 32, label,
                {.font = Font::Mincho, .size = size, .color = ink, .bold = true, .outline = rgb(30, 10, 6, 200)});
            char key[4];
            std::snprintf(key, sizeof key, "F%d", r + 1);
            img.textCentered(x + 68, y + dy, 24, 32, key,
                             {.font = Font::Gothic, .size = 11, .color = f == 3 ? ink : kGold, .bold = true});
        }
    return img;
}

// A mounted commander under his house's banner, four frames of the banner
// waving, 64 x 48 each at y 48 (the row the cards read).
Image commanderFigures(int house)
{
    Image img(256, 128);
    const Rgba colour = kHouseColor[house];
    for (int f = 0; f < 4; ++f) {
        const int x = f * 64, y = 48;
        const double wave = std::sin(f * 1.57);
        img.fillEllipse(x + 30, y + 44, 22, 3, rgb(0, 0, 0, 80));
        // The horse.
        img.fillEllipse(x + 30, y + 30, 15, 7, rgb(92, 60, 36));
        img.fillEllipse(x + 45, y + 23, 5, 4, rgb(92, 60, 36));
        for (int leg : {19, 25, 35, 41})
            img.line(x + leg, y + 34, x + leg + (f % 2 ? 1 : -1), y + 44, 2.2, rgb(70, 44, 26));
        img.line(x + 15, y + 28, x + 9, y + 36, 2.0, rgb(40, 26, 16));
        // The rider in armour of his house's colour.
        img.fillEllipse(x + 30, y + 19, 6, 8, shade(colour, 0.8));
        img.fillCircle(x + 31, y + 9, 4.2, rgb(226, 190, 150));
        img.fillEllipse(x + 31, y + 6, 5.5, 2.8, rgb(30, 26, 24));
        // The banner on its pole.
        img.line(x + 24, y + 26, x + 22, y + 0, 1.6, rgb(40, 24, 12));
        for (int j = 0; j < 14; ++j)
            for (int i = 0; i < 10; ++i) {
                const int dy = static_cast<int>(std::sin(i / 3.0 + f * 1.57) * 1.5 * (i / 10.0) + wave * 0.3);
                img.set(x + 12 + i, y + 1 + j + dy, i == 0 || j == 0 || j == 13 ? shade(colour, 0.5) : colour);
            }
    }
    return img;
}

} // namespace

bool writeMainScene(const std::string& out, std::string& error)
{
    if (!systemMenuButtons().save(out + "/GRP/SystemMenuButton.kds", error) ||
        !phaseCommandButtons().save(out + "/GRP/phasecommand01.kds", error))
        return false;
    for (int h = 1; h <= 16; ++h) {
        char name[64];
        std::snprintf(name, sizeof name, "/GRP/BattleComanderLand%02d.kds", h);
        if (!commanderFigures(h).save(out + name, error)) return false;
    }
    return true;
}

} // namespace art
