/*
 * Draws the shared screen pictures in memory and writes them as files below an output directory.
 * Each painter returns a finished Image laid out on a fixed pixel grid, and writeUi calls the
 * painters one after another, passes each result to save and stops at the first failure. The
 * painters keep no state between calls; what they share is the text style helper, the button and
 * parchment painters and the palette colours. Only the start menu reads the source data, for its
 * scenario titles. The hand cursor is the exception to the image path: it is assembled byte by
 * byte and written through a stream.
 */
#include "UiArt.h"

#include "Image.h"
#include "Palette.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace art {

namespace {

// Joins the directory and the relative name with a slash, so names are given as "GRP/..." without
// a leading one. The result and the error text are those of Image::save.
bool save(const Image& img, const std::string& out, const char* name, std::string& error)
{
    return img.save(out + "/" + name, error);
}

} // namespace

// Members of TextStyle that are not passed here keep the defaults of that type.
TextStyle style(int size, Rgba color, Font font, bool bold, Rgba outline)
{
    TextStyle s;
    s.size = size;
    s.color = color;
    s.font = font;
    s.bold = bold;
    s.outline = outline;
    return s;
}

// Builds the button from the outside in: a dark rounded base, a gradient face inset by 2 pixels, a
// rim line inset by 4 and the label on top. Both w and h must be well above 8, since the face is w
// - 4 wide and the rim line w - 8.
void button(Image& img, int x, int y, int w, int h, const std::string& label, int frame, int size)
{
    // The colours start as the normal frame and one of the next three lines may replace them, so
    // any frame number outside 1..3 is drawn as normal.
    Rgba body = kLacquer, rim = kGold, text = rgb(252, 236, 200);
    if (frame == 1) body = shade(kLacquer, 1.25), rim = rgb(255, 220, 120), text = rgb(255, 255, 230);
    if (frame == 2) body = shade(kLacquer, 0.7), rim = shade(kGold, 0.8), text = rgb(255, 230, 150);
    if (frame == 3) body = rgb(88, 80, 76), rim = rgb(140, 134, 126), text = rgb(168, 162, 156);
    img.fillRoundRect(x + 1, y + 1, w - 2, h - 2, 6, shade(rim, 0.5));
    Image face(w - 4, h - 4);
    // The gradient runs from light to dark on a raised button. When pressed it is turned round,
    // 0.9 at the top and 1.1 at the bottom, so the face looks sunk.
    face.verticalGradient(0, 0, w - 4, h - 4, shade(body, frame == 2 ? 0.9 : 1.3), shade(body, frame == 2 ? 1.1 : 0.8));
    // Distances are taken from corner centres 5 pixels inside the face. With w = 128 the face has
    // columns 0..123, and i = 0 and i = 123 both give cx = 5, so the sides match. Pixel (0, 0)
    // gives 25 + 25 = 50 and is cut, while (1, 2) gives 16 + 9 = 25 and stays.
    for (int j = 0; j < h - 4; ++j)
        for (int i = 0; i < w - 4; ++i) {
            // Round the corners.
            const double cx = std::max({0.0, 5.0 - i, i - (w - 10.0)}), cy = std::max({0.0, 5.0 - j, j - (h - 10.0)});
            if (cx * cx + cy * cy > 25) face.set(i, j, {});
        }
    img.blendImage(face, x + 2, y + 2);
    img.frameRect(x + 4, y + 4, w - 8, h - 8, rgb(rim.r, rim.g, rim.b, 200), 1);
    // The glow fills insets 2 and 3, just outside the rim line at inset 4, so the two do not
    // overlap.
    if (frame == 1) img.frameRect(x + 2, y + 2, w - 4, h - 4, rgb(255, 236, 160, 160), 2);
    // A pressed label drops by one pixel. The scenario rows of startMenu draw their own text and
    // repeat this shift as (f == 2).
    const int dy = frame == 2 ? 1 : 0;
    img.textCentered(x, y + dy, w, h, label, style(size, text, Font::Mincho, size >= 20, rgb(30, 10, 6, 200)));
}

// Frame f starts at x + f * w, so the row takes frames * w pixels; four frames of 128 fill a
// 512-wide sheet exactly.
void buttonRow(Image& img, int x, int y, int w, int h, const std::string& label, int frames, int size)
{
    for (int f = 0; f < frames; ++f) button(img, x + f * w, y, w, h, label, f, size);
}

// The grain goes on before the borders, which keeps their lines even. The three frames start at
// insets 0, 2 and 4 with widths 2, 2 and 1, so they touch without overlapping and take 5 pixels
// from each side. The seed affects nothing but the grain.
void parchment(Image& img, int x, int y, int w, int h, std::uint32_t seed)
{
    img.fillRect(x, y, w, h, kParchment);
    img.grain(x, y, w, h, 10, seed);
    img.frameRect(x, y, w, h, shade(kWood, 0.6), 2);
    img.frameRect(x + 2, y + 2, w - 4, h - 4, kGold, 2);
    img.frameRect(x + 4, y + 4, w - 8, h - 8, rgb(120, 80, 40, 120), 1);
}

namespace {

// The frame of message boxes and dialogs: a nine-slice of 32-pixel tiles in row 0.
void dialogTiles(Image& img)
{
    // Drawn as one box of 448 x 160 whose edges repeat along their length, then cut.
    const int W = 448, H = 160;
    Image box(W, H);
    const Rgba fill = rgb(44, 22, 16, 248);
    box.fill(fill);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // d is the distance to the nearest edge, which makes every band run round the whole
            // box with mitred corners. Distances 2, 3 and 4 mix the gold by 0, 1/3 and 2/3; 7, 8
            // and everything from 10 inwards keep the fill.
            const int d = std::min({x, y, W - 1 - x, H - 1 - y});
            if (d < 2)
                box.set(x, y, rgb(20, 10, 6));
            else if (d < 5)
                box.set(x, y, mix(kGold, rgb(255, 236, 170), (d - 2) / 3.0));
            else if (d < 7)
                box.set(x, y, rgb(70, 34, 22, 240));
            else if (d == 9)
                box.set(x, y, rgb(214, 172, 82, 160));
        }
    // Corner ornaments and the crest of the centre pieces.
    for (int cx : {14, W - 15})
        for (int cy : {14, H - 15}) {
            // The ornaments reach from about 8 to 21 pixels off each edge, so they lie wholly
            // inside the 32-pixel corner tiles and never show in the repeating edge pieces.
            box.fillCircle(cx + 0.5, cy + 0.5, 6, kGold);
            box.fillCircle(cx + 0.5, cy + 0.5, 3, rgb(120, 30, 24));
        }
    for (int cy : {4, H - 5}) {
        // The crest is centred at x = 224 and reaches 20 pixels either way, inside the 64-wide
        // centre pieces cut from 192..255. Moving or widening it past that range would clip it.
        box.fillEllipse(224, cy + 0.5, 20, 7, kGold);
        box.fillEllipse(224, cy + 0.5, 14, 4, rgb(140, 36, 28));
    }
    struct Piece {
        int sx, sy, w, dx;
    };
    // Source x and y, width and target x. The order is top left, top edge, top centre, top right,
    // then left, middle and right, then the four bottom pieces. The right column starts at 448 -
    // 32 = 416 and the bottom row at 160 - 32 = 128. The targets follow each other without gaps
    // and end at 384 + 32 = 416.
    const Piece pieces[] = {{0, 0, 32, 0},      {32, 0, 32, 32},     {192, 0, 64, 64},   {416, 0, 32, 128},
                            {0, 32, 32, 160},   {32, 32, 32, 192},   {416, 32, 32, 224}, {0, 128, 32, 256},
                            {32, 128, 32, 288}, {192, 128, 64, 320}, {416, 128, 32, 384}};
    for (const auto& p : pieces)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < p.w; ++x) img.set(p.dx + x, y, box.get(p.sx + x, p.sy + y));
}

// Level faces: 0 hostile .. 4 devoted (goodwill), or low .. high (morale), 16 x 16 each.
void levelIcons(Image& img, int y, bool morale)
{
    static constexpr Rgba kLevel[5] = {rgb(200, 40, 40), rgb(230, 130, 40), rgb(220, 200, 60), rgb(120, 200, 70),
                                       rgb(60, 160, 230)};
    for (int l = 0; l < 5; ++l) {
        const int x = l * 16;
        if (morale) {
            // A bar that fills with the level.
            img.fillRect(x + 2, y + 3, 12, 10, rgb(40, 30, 20));
            // Each level adds 2 pixels of height while the lower edge stays at y + 12. Level 4
            // gives a full bar of 8, level 1 a bar of 2, and level 0 a height of 0, which leaves
            // the dark frame empty.
            img.fillRect(x + 3, y + 4 + (4 - l) * 2, 10, 8 - (4 - l) * 2, kLevel[l]);
            continue;
        }
        img.fillCircle(x + 8, y + 8, 7.2, rgb(40, 24, 12));
        img.fillCircle(x + 8, y + 8, 6.2, kLevel[l]);
        img.fillCircle(x + 5.5, y + 6.5, 1.1, rgb(30, 20, 10));
        img.fillCircle(x + 10.5, y + 6.5, 1.1, rgb(30, 20, 10));
        // Mouth: from a frown (0) to a broad smile (4).
        const double curve = (l - 2) * 1.2;
        // Nine dots trace a parabola that is zero at both ends of the mouth and equals curve in
        // the middle. Level 4 has curve 2.4, so the middle hangs 2.4 pixels lower and smiles;
        // level 0 has -2.4 and frowns; level 2 is a straight line.
        for (int k = 0; k <= 8; ++k) {
            const double t = k / 8.0 - 0.5;
            img.fillCircle(x + 8 + t * 7, y + 11 + curve * (0.25 - t * t) * 4, 0.7, rgb(30, 20, 10));
        }
    }
}

// The tiles take the first 32 rows and the button rows start below them. The morale icons at 440
// are 16 high and end exactly where the last button row begins at 456, so neither can grow without
// moving the other.
Image dialogWin()
{
    Image img(512, 512);
    dialogTiles(img);
    buttonRow(img, 0, 32, 128, 32, "決定", 4, 16);
    buttonRow(img, 0, 64, 128, 32, "戻る", 4, 16);
    buttonRow(img, 0, 96, 128, 32, "ＯＫ", 4, 16);
    buttonRow(img, 0, 128, 128, 32, "キャンセル", 4, 16);
    buttonRow(img, 0, 160, 128, 32, "実行", 4, 16);
    levelIcons(img, 272, false);
    buttonRow(img, 0, 352, 128, 32, "武士団一覧", 4, 16);
    buttonRow(img, 0, 384, 128, 32, "閉じる", 4, 16);
    levelIcons(img, 440, true);
    buttonRow(img, 0, 456, 128, 32, "閉じる", 4, 16);
    return img;
}

// Rows are 56 high with three frames of 320 side by side. The four main entries end at 224, the
// seven scenario rows run from there to 224 + 7 * 56 = 616, and the back button takes the row at
// 616.
Image startMenu(const ArtSources& src)
{
    Image img(1024, 1024);
    static const char* kMain[] = {"新しく始める", "続きから始める", "環境設定", "ゲーム終了"};
    for (int r = 0; r < 4; ++r) buttonRow(img, 0, r * 56, 320, 56, kMain[r], 3, 25);
    for (int k = 0; k < 7; ++k) {
        std::string title;
        // Scenarios are matched by number and not by position, so the list may be in any order or
        // have gaps. If a number occurs twice the later title wins, and a number without an entry
        // leaves the title empty.
        for (const auto& s : src.scenarios)
            if (s.no == k + 1) title = s.title;
        char head[32];
        std::snprintf(head, sizeof head, "シナリオ%d", k + 1);
        const int y = 224 + k * 56;
        for (int f = 0; f < 3; ++f) {
            // The button is drawn with an empty label because this row carries two lines of text,
            // the scenario number at the left and the title below it.
            button(img, f * 320, y, 320, 56, "", f, 16);
            const Rgba text = f == 1 ? rgb(255, 255, 230) : rgb(252, 236, 200);
            img.text(f * 320 + 16, y + 6 + (f == 2), head, style(16, kGold, Font::Mincho, true));
            // The title box is 304 wide and a title wider than 296 at size 20 drops to size 16,
            // which keeps a small margin. The placeholder is not measured: the empty title has no
            // width, so it gets size 20.
            img.textCentered(
                f * 320 + 8, y + 22 + (f == 2), 304, 30, title.empty() ? "（なし）" : title,
                style(textWidth(title, 20) > 296 ? 16 : 20, text, Font::Mincho, true, rgb(30, 10, 6, 200)));
        }
    }
    buttonRow(img, 0, 616, 320, 56, "戻る", 3, 25);
    return img;
}

// The picture covers 800 x 528 in the upper left of the sheet and the rest stays unpainted. Sky,
// sun, ridges, banners and text are painted from back to front, so their order matters.
Image title(const std::string& caption)
{
    Image img(1024, 1024);
    // Dusk sky, a low sun, mountain ridges and a castle-less plain.
    img.verticalGradient(0, 0, 800, 528, rgb(40, 22, 52), rgb(236, 132, 70));
    img.fillCircle(560, 300, 70, rgb(226, 52, 36, 235));
    // Ridges go from far to near: each later layer starts 60 pixels lower and is darker, and it is
    // filled down to row 527 over the one before. The layer number also changes the noise seed and
    // the sine phase, so the outlines differ.
    for (int layer = 0; layer < 3; ++layer) {
        const Rgba c = mix(rgb(84, 40, 60), rgb(24, 12, 18), layer / 2.0);
        for (int x = 0; x < 800; ++x) {
            const double h = 300 + layer * 60 +
                             fractalNoise(900 + static_cast<std::uint32_t>(layer), x / 140.0, layer * 3.0, 4) * 120 -
                             60 + std::sin(x / 90.0 + layer) * 18;
            for (int y = static_cast<int>(h); y < 528; ++y) img.set(x, y, c);
        }
    }
    // Banners on the ridge.
    for (int k = 0; k < 9; ++k) {
        const int x = 70 + k * 82, base = 470 - (k % 3) * 8;
        img.line(x, base, x, base - 70, 2.0, rgb(20, 10, 8));
        img.fillRect(x + 1, base - 70, 16, 40, k % 2 ? rgb(230, 230, 220) : rgb(190, 30, 30));
    }
    // The caption is centred by hand on x = 400, the middle of the 800-wide picture. The width
    // must be measured at 88, the size it is drawn in, or the text would sit off centre.
    img.text(400 - textWidth(caption, 88) / 2, 70, caption,
             style(88, rgb(250, 240, 220), Font::Mincho, true, rgb(40, 10, 10, 230)));
    img.textCentered(0, 180, 800, 40, "武家の棟梁たちの天下争い",
                     style(25, rgb(255, 236, 200), Font::Mincho, true, rgb(40, 10, 10, 200)));
    img.textCentered(0, 500, 800, 20, "kadrel", style(16, rgb(255, 230, 200)));
    return img;
}

// Digits of the digit sheet's twelve styles; the signs of styles 10 and 11 follow at digit 10.
Image numberParts()
{
    Image img(512, 512);
    struct Style {
        int w, y, h;
        Rgba color;
        Font font;
    };
    // Each y is the sum of the heights above it, for example 24 + 32 = 56 for style 2, so changing
    // one height means moving every later row.
    const Style styles[12] = {
        {24, 0, 24, rgb(250, 240, 220), Font::Gothic},  {32, 24, 32, rgb(255, 214, 100), Font::Mincho},
        {11, 56, 10, rgb(250, 240, 220), Font::Gothic}, {11, 66, 10, rgb(54, 29, 11), Font::Gothic},
        {32, 76, 32, rgb(250, 240, 220), Font::Mincho}, {12, 108, 24, rgb(250, 240, 220), Font::Gothic},
        {12, 132, 24, rgb(54, 29, 11), Font::Gothic},   {12, 156, 24, rgb(255, 236, 190), Font::Gothic},
        {12, 180, 24, rgb(255, 200, 90), Font::Gothic}, {24, 204, 32, rgb(255, 236, 190), Font::Mincho},
        {12, 236, 24, rgb(0, 142, 239), Font::Gothic},  {12, 260, 24, rgb(255, 96, 115), Font::Gothic}};
    for (int s = 0; s < 12; ++s) {
        const Style& st = styles[s];
        // The size is capped at twice the cell width, allowing for digits about half as wide as
        // they are high. All twelve rows stay within the cap, the narrowest being 12 x 24, so the
        // size equals the row height here.
        const int size = std::min(st.h, st.w * 2);
        for (int d = 0; d <= 10; ++d) {
            // Styles 0 to 9 stop after the digit 9. Style 10 puts a plus sign in the eleventh cell
            // and style 11 a minus sign.
            if (d == 10 && s < 10) break;
            const std::string t = d < 10 ? std::string(1, static_cast<char>('0' + d)) : (s == 10 ? "+" : "-");
            // The outline contrasts with the digit: a channel sum above 300 gets a dark one. The
            // brown (54, 29, 11) sums to 94 and gets a light one, while the blue (0, 142, 239)
            // sums to 381 and gets a dark one.
            const Rgba outline =
                st.color.r + st.color.g + st.color.b > 300 ? rgb(20, 10, 6, 200) : rgb(255, 250, 240, 160);
            img.textCentered(d * st.w, st.y, st.w, st.h, t, style(size, st.color, st.font, true, outline));
        }
    }
    return img;
}

// Labels of the date line: 年, 月, 威信 and the three thirds of the month.
Image dateText()
{
    Image img(128, 128);
    const TextStyle st = style(20, rgb(255, 236, 190), Font::Mincho, true, rgb(20, 10, 6, 220));
    img.textCentered(0, 0, 24, 24, "年", st);
    img.textCentered(24, 0, 24, 24, "月", st);
    img.textCentered(0, 24, 48, 24, "威信", st);
    img.textCentered(0, 48, 96, 24, "上旬", st);
    img.textCentered(0, 72, 96, 24, "中旬", st);
    img.textCentered(0, 96, 96, 24, "下旬", st);
    return img;
}

// The status bar of the main map: the plate behind the face, the left and the right part.
Image captionPanel()
{
    Image img(512, 512);
    img.panel(0, 0, 136, 128, kWood, kGold);
    img.fillRect(4, 4, 128, 120, rgb(40, 26, 16));
    // Left part (0, 128) 512 x 168, laid over the face: clear over the whole
    // face, the top bar beside it and a wooden strip under it round the name panel.
    img.panel(136, 128, 376, 32, kLacquer, kGold);
    img.panel(0, 128 + 128, 136, 32, kWood, kGold);
    img.fillRect(4, 128 + 130, 128, 26, rgb(40, 26, 16));
    // Right part (0, 296) 288 x 72.
    img.panel(0, 296, 288, 32, kLacquer, kGold);
    return img;
}

// Plates by house number: a colour swatch with the number, and the "none" plate after the last.
Image housePlates(int w, int h, int noneRow)
{
    Image img(pow2(w), pow2(noneRow + h));
    for (int n = 1; n <= 17; ++n) {
        const int y = n <= 16 ? (n - 1) * h : noneRow;
        // Number 17 stands for no house and takes a fixed grey, because the house colours are used
        // for 1 to 16 only.
        const Rgba c = n <= 16 ? kHouseColor[n] : rgb(150, 150, 150);
        img.fillRoundRect(0, y, w, h, 3, shade(c, 0.5));
        img.fillRoundRect(1, y + 1, w - 2, h - 2, 3, c);
        // Weighted brightness decides the label colour, since white digits would fade on a pale
        // swatch. The grey of 150 does not rise above the limit and so belongs to the dark side
        // with white text.
        const bool light = c.r * 0.3 + c.g * 0.59 + c.b * 0.11 > 150;
        const std::string label = n <= 16 ? std::to_string(n) : "無";
        img.textCentered(0, y, w, h, label,
                         style(h - 6, light ? rgb(30, 20, 10) : rgb(255, 255, 255), Font::Gothic, true));
    }
    return img;
}

// The lord markers (64 x 32, eight a row) and the share icons (16 x 24 at y 64, icon 0 neutral).
Image mapLord()
{
    Image img(512, 128);
    for (int h = 1; h <= 16; ++h) {
        // House 1 lands at (0, 0), house 8 at (448, 0) and house 9 at (0, 32). Two rows of 32 end
        // at y = 64, where the share icons begin.
        const int x = ((h - 1) % 8) * 64, y = ((h - 1) / 8) * 32;
        const Rgba c = kHouseColor[h];
        img.fillRoundRect(x + 2, y + 2, 60, 28, 6, rgb(20, 12, 8, 230));
        img.fillRoundRect(x + 4, y + 4, 56, 24, 5, c);
        img.fillCircle(x + 18, y + 16, 9, rgb(255, 255, 255));
        img.fillCircle(x + 18, y + 16, 7.5, shade(c, 0.55));
        img.textCentered(x + 9, y + 7, 18, 18, std::to_string(h),
                         style(h >= 10 ? 11 : 14, rgb(255, 255, 255), Font::Gothic, true));
        const bool light = c.r * 0.3 + c.g * 0.59 + c.b * 0.11 > 150;
        img.textCentered(x + 28, y + 4, 32, 24, "家",
                         style(18, light ? rgb(30, 20, 10) : rgb(255, 255, 255), Font::Mincho, true));
    }
    // The icon index is the house number itself, so house h is at x = h * 16. Index 0 takes grey
    // in place of a house colour and gets a diagonal stroke as a second sign that it is neutral.
    for (int i = 0; i <= 16; ++i) {
        const int x = i * 16, y = 64;
        const Rgba c = i == 0 ? rgb(200, 200, 200) : kHouseColor[i];
        img.fillRect(x + 3, y + 1, 2, 22, rgb(40, 26, 16));
        img.fillRect(x + 5, y + 2, 9, 14, rgb(20, 12, 8));
        img.fillRect(x + 6, y + 3, 7, 12, c);
        if (i == 0) img.line(x + 6, y + 3, x + 13, y + 15, 1.2, rgb(90, 90, 90));
    }
    return img;
}

// Army marks: 64 x 64 cells, four frames of a waving banner per house; greyed for armies that moved.
Image armyMarks(bool moved)
{
    Image img(512, 512);
    for (int h = 1; h <= 16; ++h)
        for (int f = 0; f < 4; ++f) {
            // Houses 1 to 8 fill the left half and 9 to 16 the right, each with four frames
            // across. House 9, frame 0 therefore lies at (256, 0), and the 512 x 512 sheet is used
            // completely.
            const int x = (4 * ((h - 1) / 8) + f) * 64, y = ((h - 1) % 8) * 64;
            Rgba c = kHouseColor[h];
            if (moved) c = mix(c, rgb(128, 128, 128), 0.55);
            img.fillEllipse(x + 32, y + 56, 20, 5, rgb(0, 0, 0, 90));
            img.line(x + 20, y + 56, x + 20, y + 8, 2.5, rgb(40, 24, 12));
            for (int j = 0; j < 30; ++j)
                for (int i = 0; i < 30; ++i) {
                    // The swing grows with i, so the cloth is still at the pole and moves by up to
                    // about 2.5 pixels at the free end. The phase steps by 1.57, about a quarter
                    // turn, so the four frames form a loop.
                    const double wave = std::sin(i / 6.0 + f * 1.57) * 2.5 * (i / 30.0);
                    img.set(x + 22 + i, y + 10 + j + static_cast<int>(wave),
                            i < 2 || j < 2 || j > 27 ? shade(c, 0.5) : c);
                }
            // The disc follows the cloth at its middle column: at i = 15 the swing is 2.5 * 15 /
            // 30 = 1.25, close to the 1.2 used here. A change to the wave needs the same change
            // here, or the disc slides on the banner.
            img.fillCircle(x + 37, y + 25 + std::sin(15 / 6.0 + f * 1.57) * 1.2, 6, rgb(255, 255, 255, 230));
        }
    return img;
}

// Target marks: 32 x 32, row h - 1 for house h.
Image targetMarks()
{
    Image img(32, 512);
    for (int h = 1; h <= 16; ++h) {
        const int y = (h - 1) * 32;
        const Rgba c = kHouseColor[h];
        img.fillCircle(16, y + 16, 14, rgb(20, 10, 6, 220));
        img.fillCircle(16, y + 16, 12, c);
        img.fillCircle(16, y + 16, 7, rgb(255, 255, 255));
        img.fillCircle(16, y + 16, 4, rgb(200, 20, 20));
    }
    return img;
}

// Ability grade icons: 16 x 16, value v at x = 16 (v - 1), at y 16 (cards) and y 32 (lists).
Image sectionMark()
{
    Image img(128, 64);
    // Both rows are drawn alike, and the first 16 pixel rows stay empty. The colour goes from blue
    // at 1 to red at 8, with (v - 1) / 7 as the mixing share.
    for (int row : {16, 32})
        for (int v = 1; v <= 8; ++v) {
            const int x = (v - 1) * 16;
            const Rgba c = mix(rgb(120, 170, 220), rgb(230, 70, 40), (v - 1) / 7.0);
            img.fillRoundRect(x + 1, row + 1, 14, 14, 3, rgb(30, 20, 10));
            img.fillRoundRect(x + 2, row + 2, 12, 12, 3, c);
            img.textCentered(x, row, 16, 16, std::to_string(v), style(12, rgb(255, 255, 255), Font::Gothic, true));
        }
    return img;
}

// Draws a two-character stamp, one character above the other, in the upper right part of the
// sheet.
Image seal(const std::string& text, Rgba color)
{
    Image img(128, 128);
    img.fillRoundRect(76, 4, 48, 48, 6, rgb(color.r, color.g, color.b, 220));
    img.fillRoundRect(80, 8, 40, 40, 4, rgb(255, 250, 240, 60));
    img.frameRect(80, 8, 40, 40, rgb(255, 240, 230, 230), 2);
    // The text is split by bytes, not characters: the first three bytes make the upper character
    // and the rest the lower one. This fits UTF-8 kanji, which take three bytes each. A text
    // shorter than three bytes would make substr(3) throw.
    img.textCentered(76, 4, 48, 24, text.substr(0, 3), style(18, rgb(255, 250, 240), Font::Mincho, true));
    img.textCentered(76, 28, 48, 24, text.substr(3), style(18, rgb(255, 250, 240), Font::Mincho, true));
    return img;
}

// A plain board for pictures whose parts the screens of later work define.
Image board(int w, int h, std::uint32_t seed)
{
    Image img(w, h);
    parchment(img, 0, 0, w, h, seed);
    return img;
}

// The tile repeats without a seam. Rows are 64 apart and every second one is shifted by 32, so the
// pattern has a height of 128 and fits twice into 256.
Image emblemTile()
{
    Image img(256, 256, rgb(60, 22, 18));
    img.grain(0, 0, 256, 256, 6, 77);
    // Repeating crest of three commas in a circle, every 64 pixels, offset rows.
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i) {
            const double cx = i * 64 + (j % 2) * 32, cy = j * 64;
            // Each crest is also drawn one tile width and height away in every direction. A crest
            // centred at (0, 0) thus leaves a quarter in all four corners, and the quarters join
            // when tiles are laid side by side.
            for (int dx : {-256, 0, 256})
                for (int dy : {-256, 0, 256}) {
                    img.fillCircle(cx + dx, cy + dy, 16, rgb(214, 172, 82, 70));
                    img.fillCircle(cx + dx, cy + dy, 12, rgb(60, 22, 18, 255));
                    for (int k = 0; k < 3; ++k) {
                        // The step 2.0944 is a third of a full turn in radians, which spaces the
                        // three dots evenly round the centre.
                        const double a = k * 2.0944;
                        img.fillCircle(cx + dx + std::cos(a) * 5, cy + dy + std::sin(a) * 5, 4, rgb(214, 172, 82, 70));
                    }
                }
        }
    return img;
}

} // namespace

// Forwards to button unchanged, so both names give the same picture.
void drawButton(Image& img, int x, int y, int w, int h, const std::string& label, int frame, int size)
{
    button(img, x, y, w, h, label, frame, size);
}

std::vector<std::uint8_t> handCursorFile()
{
    // '#' black, '.' white, ' ' transparent. An open hand, fingertip hotspot at (9, 1).
    static const char* kHand[32] = {
        "        ##                      ", "       #..#                     ", "       #..#                     ",
        "       #..#                     ", "       #..###                   ", "       #..#..###                ",
        "       #..#..#..##              ", "    ## #..#..#..#.#             ", "   #..##........#..#            ",
        "   #...#...........#            ", "    #..............#            ", "     #.............#            ",
        "     #............#             ", "      #...........#             ", "      #..........#              ",
        "       #.........#              ", "       #.........#              ", "       ###########              ",
        "                                ", "                                ", "                                ",
        "                                ", "                                ", "                                ",
        "                                ", "                                ", "                                ",
        "                                ", "                                ", "                                ",
        "                                ", "                                "};
    std::vector<std::uint8_t> f;
    // Multi-byte values are stored with the low byte first, as the cursor format requires; u32
    // relies on this by writing its low half before its high half.
    auto u16 = [&](unsigned v) {
        f.push_back(static_cast<std::uint8_t>(v));
        f.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto u32 = [&](unsigned v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    // The image block is a 40-byte header, two palette entries of 4 bytes and two bit planes of 32
    // rows with 4 bytes each: 40 + 8 + 128 + 128 = 304.
    const unsigned imageBytes = 40 + 8 + 32 * 4 + 32 * 4;
    u16(0), u16(2), u16(1); // header: cursor, one image
    f.push_back(32), f.push_back(32), f.push_back(2), f.push_back(0);
    u16(9), u16(1); // hotspot
    // The image starts at byte 22, right after the 6-byte file header and the single 16-byte
    // directory entry.
    u32(imageBytes), u32(22);
    // The height is given as 64 although the cursor is 32 high, because the format counts the
    // colour plane and the mask plane together. The 32 pixels of a row fill exactly 4 bytes, so no
    // padding is needed.
    u32(40), u32(32), u32(64), u16(1), u16(1), u32(0), u32(32 * 4 * 2), u32(0), u32(0), u32(2), u32(0);
    u32(0x00000000), u32(0x00FFFFFF);    // palette: black, white
    // Rows are stored from the bottom up. A white pixel has colour 1 and mask 0, a black one 0 and
    // 0, a transparent one 0 and 1. Colour 1 with mask 1 would invert the screen instead, and the
    // two tests on c never produce it.
    for (int pass = 0; pass < 2; ++pass) // colour bits, then the transparency mask
        for (int row = 31; row >= 0; --row)
            for (int byte = 0; byte < 4; ++byte) {
                std::uint8_t v = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const char c = kHand[row][byte * 8 + bit];
                    const bool set = pass == 0 ? c == '.' : c == ' ';
                    // The leftmost of eight pixels goes into the highest bit.
                    if (set) v |= static_cast<std::uint8_t>(0x80 >> bit);
                }
                f.push_back(v);
            }
    return f;
}

// Returns true when every file was written. On a failure the files saved before it stay on disk
// and the later ones are not attempted.
bool writeUi(const ArtSources& src, const std::string& out, std::string& error)
{
    // The || chain evaluates from left to right and stops at the first save that fails, so error
    // describes that file.
    if (!save(title("カドレル綺譚"), out, "GRP/Start00.kds", error) ||
        !save(startMenu(src), out, "GRP/StartMenu.kds", error) || !save(dialogWin(), out, "GRP/DialogWin.kds", error) ||
        !save(numberParts(), out, "GRP/numberParts.kds", error) || !save(dateText(), out, "GRP/DateText.kds", error) ||
        !save(captionPanel(), out, "GRP/captionPanel.kds", error) ||
        !save(Image(512, 512, rgb(255, 255, 255)), out, "GRP/TEX_white_512.kds", error) ||
        !save(mapLord(), out, "GRP/MapLord.kds", error) || !save(armyMarks(false), out, "GRP/raiseMark.kds", error) ||
        !save(armyMarks(true), out, "GRP/raiseMark2.kds", error) ||
        !save(targetMarks(), out, "GRP/BattleMark.kds", error) ||
        !save(sectionMark(), out, "GRP/SectionMark.kds", error) ||
        !save(emblemTile(), out, "GRP/geneEmblem.kds", error) ||
        !save(seal("公認", rgb(30, 110, 200)), out, "GRP/LicenseMark.kds", error) ||
        !save(seal("朝敵", rgb(190, 20, 20)), out, "GRP/WantedMark.kds", error) ||
        !save(housePlates(40, 20, 320), out, "GRP/LoadPlateSmall.kds", error) ||
        !save(housePlates(48, 24, 384), out, "GRP/LoadPlateMiddle.kds", error) ||
        !save(housePlates(32, 16, 256), out, "GRP/LoadPlateOrganize.kds", error))
        return false;
    // Small parts with a plain look.
    {
        // The anchor occupies the lower half only; the upper 32 rows stay unpainted.
        Image anchor(32, 64);
        anchor.fillCircle(12, 32 + 6, 3.5, rgb(40, 60, 110));
        anchor.line(12, 38, 12, 54, 2.2, rgb(40, 60, 110));
        anchor.line(5, 44, 19, 44, 2.0, rgb(40, 60, 110));
        anchor.line(4, 50, 12, 55, 2.2, rgb(40, 60, 110));
        anchor.line(20, 50, 12, 55, 2.2, rgb(40, 60, 110));
        if (!save(anchor, out, "GRP/AnchorMark.kds", error)) return false;
        // Two 24 x 24 marks stand one above the other, the blue one at y = 0 and the green one at
        // y = 24.
        Image ally(32, 64);
        ally.fillCircle(12, 12, 11, rgb(20, 10, 6));
        ally.fillCircle(12, 12, 9.5, rgb(40, 120, 220));
        ally.textCentered(0, 0, 24, 24, "同", style(16, rgb(255, 255, 255), Font::Mincho, true));
        ally.fillCircle(12, 36, 11, rgb(20, 10, 6));
        ally.fillCircle(12, 36, 9.5, rgb(60, 170, 80));
        ally.textCentered(0, 24, 24, 24, "臣", style(16, rgb(255, 255, 255), Font::Mincho, true));
        if (!save(ally, out, "GRP/AllyMark.kds", error)) return false;
        Image broken(128, 16);
        // Diagonal stripes with a period of 6: where (x + y) % 6 is 0 or 1 the pixel is dark, and
        // the other four are lighter and more transparent.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 128; ++x)
                broken.set(x, y, (x + y) % 6 < 2 ? rgb(30, 20, 20, 170) : rgb(60, 50, 50, 90));
        if (!save(broken, out, "GRP/BrokenShade.kds", error)) return false;
    }
    // The help board: 512 x 64 and the 160 x 64 end piece at (0, 64).
    {
        Image help(512, 128);
        // The board is painted once at its full width of 512 + 160 = 672 and then cut. The border
        // therefore runs on across the cut, with no frame line at the join.
        Image strip(672, 64);
        strip.panel(0, 0, 672, 64, rgb(40, 22, 16), kGold);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 512; ++x) help.set(x, y, strip.get(x, y));
            for (int x = 0; x < 160; ++x) help.set(x, 64 + y, strip.get(512 + x, y));
        }
        if (!save(help, out, "GRP/SubSupportMessBoard.kds", error)) return false;
    }
    // Caption strips of the overview windows, the diplomacy and court picks and
    // the house-head selection (400 x 32).
    {
        Image sel(512, 512);
        struct Strip {
            int y;
            const char* text;
        };
        const Strip strips[] = {
            {0, "家を率いる棟梁の国を選んでください"},      {32, "同盟を結ぶ相手の国を選んでください"},
            {64, "同盟を破棄する相手の国を選んでください"}, {96, "臣従させる相手の国を選んでください"},
            {128, "知行地に望む国を選んでください"},        {160, "追討する相手の国を選んでください"},
            {192, "国を指すと支配する棟梁が分かります"},    {224, "国を選ぶとその国の武士団が分かります"}};
        for (const auto& s : strips) {
            sel.panel(0, s.y, 400, 32, kLacquer, kGold);
            sel.textCentered(0, s.y, 400, 32, s.text,
                             style(20, rgb(252, 236, 200), Font::Mincho, true, rgb(30, 10, 6, 200)));
        }
        if (!save(sel, out, "GRP/Selectmessage.kds", error)) return false;
    }
    {
        // The notice covers 448 x 160 of the sheet, and the text is centred in that area, not in
        // the whole 512 x 256.
        Image load(512, 256);
        parchment(load, 0, 0, 448, 160, 31);
        load.textCentered(0, 0, 448, 160, "読み込んでいます", style(25, kInk, Font::Mincho, true));
        if (!save(load, out, "GRP/Loadmess01.kds", error)) return false;
    }
    if (!save(board(1024, 512, 42), out, "GRP/OrganizedBoard.kds", error)) return false;
    // Boards of screens that later work lays out, each with its own grain.
    struct Board {
        const char* name;
        std::uint32_t seed;
    };
    static const Board kBoards[] = {
        {"GRP/phasePanel.kds", 15},          {"GRP/DialogParts.kds", 16},        {"GRP/genelistParts.kds", 17},
        {"GRP/MapcolorComment.kds", 18},     {"GRP/MapcolorComment02.kds", 19},  {"GRP/MapcolorComment04.kds", 20},
        {"GRP/geneTerritoryPanel.kds", 21},  {"GRP/SubSupportMess01.kds", 24},   {"GRP/simplegenelistPopParts.kds", 27},
        {"GRP/simplegenelistParts.kds", 28}, {"GRP/supportmess01.kds", 29},      {"GRP/Cost.kds", 30},
        {"GRP/OrganizedGeneName01.kds", 32}, {"GRP/OrganizedArmyNumber.kds", 34}};
    for (const Board& b : kBoards)
        if (!save(board(256, 256, b.seed), out, b.name, error)) return false;
    for (int k = 1; k <= 9; ++k) {
        char name[48];
        // The number is padded to two digits, so k = 1 gives "GRP/Mapsupportmess01.kds", and its
        // grain seed is 34 + 1 = 35.
        std::snprintf(name, sizeof name, "GRP/Mapsupportmess%02d.kds", k);
        if (!save(board(256, 64, static_cast<std::uint32_t>(34 + k)), out, name, error)) return false;
    }
    const auto cur = handCursorFile();
    // The stream must be binary, or some platforms would alter bytes equal to a line feed. An
    // output stream creates no directories, so GRP has to exist by now.
    std::ofstream f(out + "/GRP/HandCursor.cur", std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(cur.data()), static_cast<std::streamsize>(cur.size()));
    // A failed open leaves the stream in a failed state through the write, so this one test covers
    // both. The message is set here because this file does not go through save.
    if (!f) {
        error = "cannot write " + out + "/GRP/HandCursor.cur";
        return false;
    }
    return true;
}

} // namespace art
