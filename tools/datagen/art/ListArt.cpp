#include "ListArt.h"

#include "Palette.h"

namespace art {

namespace {

TextStyle caption(int size, Rgba color)
{
    TextStyle s;
    s.font = Font::Gothic;
    s.size = size;
    s.color = color;
    s.bold = true;
    return s;
}

// The list frame's colours: a dark field, so that the cream, orange and
// grey names of the rows read well.
constexpr Rgba kField = rgb(30, 20, 16);
constexpr Rgba kRowA = rgb(36, 25, 19);
constexpr Rgba kRowB = rgb(44, 31, 23);
constexpr Rgba kRule = rgb(96, 74, 50);
constexpr Rgba kHeaderBand = rgb(64, 26, 20);
constexpr Rgba kCream = rgb(250, 240, 220);

// One frame of a small button: 0 normal, 1 pointer over, 2 pressed (a
// header's sorted column), 3 inactive.
struct FrameLook {
    Rgba body, rim, text;
};
FrameLook frameLook(int frame)
{
    switch (frame) {
    case 1:
        return {shade(kLacquer, 1.5), rgb(255, 222, 130), rgb(255, 255, 240)};
    case 2:
        return {kGold, rgb(255, 236, 170), kInk};
    case 3:
        return {rgb(70, 64, 60), rgb(100, 96, 90), rgb(130, 124, 118)};
    default:
        return {kLacquer, kGold, kCream};
    }
}

void smallButton(Image& img, int x, int y, int w, int h, int frame)
{
    const FrameLook look = frameLook(frame);
    img.verticalGradient(x, y, w, h, shade(look.body, 1.2), shade(look.body, 0.8));
    img.frameRect(x, y, w, h, look.rim, 1);
}

// A triangle pointing up or down in a 16 x 16 cell, with a bar at its tip
// for the first and last page.
void arrow(Image& img, int x, int y, bool up, bool bar, Rgba c)
{
    const int top = bar ? 6 : 5, rows = 5;
    for (int r = 0; r < rows; ++r) {
        const int half = up ? r : rows - 1 - r;
        for (int i = -half; i <= half; ++i) img.set(x + 8 + i, y + top + r, c);
        if (half > 0) {
            img.blend(x + 8 - half - 1, y + top + r, c, 0.4);
            img.blend(x + 8 + half + 1, y + top + r, c, 0.4);
        }
    }
    if (bar) {
        const int by = up ? y + 3 : y + 12;
        for (int i = -4; i <= 4; ++i) img.set(x + 8 + i, by, c);
    }
}

} // namespace

Image organizedSelectList()
{
    Image img(512, 512);

    // The frame: 476 x 192, a gold border round a dark field.
    img.fillRect(0, 0, 476, 192, kField);
    img.frameRect(0, 0, 476, 192, shade(kWood, 0.6), 1);
    img.frameRect(1, 1, 474, 190, kGold, 2);
    // The header band and, over the name column that no header covers, its caption.
    img.fillRect(8, 8, 448, 16, kHeaderBand);
    img.textCentered(88, 8, 112, 16, "名", caption(12, shade(kGold, 0.9)));
    // Ten rows of 16 pixels from y 28.
    for (int r = 0; r < 10; ++r) img.fillRect(8, 28 + 16 * r, 448, 16, r % 2 ? kRowB : kRowA);
    // The column rules.
    for (int x : {48, 88, 200, 248, 296, 336, 376, 416, 456}) img.fillRect(x, 8, 1, 180, kRule);
    img.fillRect(8, 26, 448, 1, kRule);
    // The page strip: the page number at y 88 over the page count at y 112.
    img.fillRect(457, 8, 15, 180, rgb(24, 16, 12));
    for (int y : {88, 112}) img.frameRect(456, y - 1, 16, 18, kRule, 1);
    img.line(466, 104, 462, 110, 1.2, shade(kGold, 0.9));

    // The column headers: 16 high at y 208..320, four frames rightwards.
    struct Header {
        int w;
        const char* text;
        int size;
    };
    const Header headers[8] = {{40, "武士団", 12}, {40, "棟梁", 14}, {48, "士気", 14}, {48, "兵数", 14},
                               {40, "格", 14},     {40, "武威", 14}, {40, "統率", 14}, {40, "機略", 14}};
    for (int k = 0; k < 8; ++k) {
        const int y = 208 + 16 * k, w = headers[k].w;
        for (int f = 0; f < 4; ++f) {
            smallButton(img, f * w, y, w, 16, f);
            img.textCentered(f * w, y + (f == 2 ? 1 : 0), w, 16, headers[k].text,
                             caption(headers[k].size, frameLook(f).text));
        }
    }

    // The page buttons: 16 x 16, four frames rightwards.
    struct PageButton {
        int y;
        bool up, bar;
    };
    const PageButton pages[4] = {{336, true, false}, {352, false, false}, {400, true, true}, {416, false, true}};
    for (const PageButton& p : pages)
        for (int f = 0; f < 4; ++f) {
            smallButton(img, f * 16, p.y, 16, 16, f);
            arrow(img, f * 16, p.y, p.up, p.bar, frameLook(f).text);
        }

    // The hovered row's bar: a translucent mid-tone with light edges.
    img.fillRect(0, 384, 448, 16, rgb(150, 120, 80, 84));
    img.fillRect(0, 384, 448, 1, rgb(236, 196, 120, 200));
    img.fillRect(0, 399, 448, 1, rgb(236, 196, 120, 200));
    return img;
}

bool writeLists(const std::string& outDir, std::string& error)
{
    return organizedSelectList().save(outDir + "/GRP/OrganizedSelectList.kds", error);
}

} // namespace art
