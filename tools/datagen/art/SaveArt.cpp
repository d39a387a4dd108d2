// The pictures of the save, load and options screens.
#include "SaveArt.h"

#include "Image.h"
#include "Palette.h"
#include "UiArt.h"

namespace art {

namespace {

const Rgba kCream = rgb(252, 241, 215);
const Rgba kDarkOutline = rgb(30, 10, 6, 200);

// A 160 x 132 background tile that repeats without seams: a plain surface
// with grain whose noise is sampled on a torus of the tile's size.
void backgroundTile(Image& img, Rgba base, std::uint32_t seed)
{
    constexpr int W = 160, H = 132;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Mixing the noise at (x, y) and its wrapped neighbours makes opposite edges agree.
            const double u = x / double(W), v = y / double(H);
            const double n = valueNoise(seed, x / 3.0, y / 9.0) * (1 - u) * (1 - v) +
                             valueNoise(seed, (x - W) / 3.0, y / 9.0) * u * (1 - v) +
                             valueNoise(seed, x / 3.0, (y - H) / 9.0) * (1 - u) * v +
                             valueNoise(seed, (x - W) / 3.0, (y - H) / 9.0) * u * v;
            img.set(x, y, shade(base, 0.9 + n * 0.2));
        }
}

// The 800 x 56 title bar, cut into its left 512 and right 288 pixels at
// (0, 132) and (0, 188) of the sheet.
void titleBar(Image& img, const std::string& caption, bool pageLabels)
{
    Image bar(800, 56);
    bar.panel(0, 0, 800, 56, kLacquer, kGold);
    bar.text(24, 10, caption, style(32, kCream, Font::Mincho, true, kDarkOutline));
    if (pageLabels) {
        // Beside the page digits the screen draws at x 688 and 752.
        bar.textCentered(656, 8, 32, 32, "最終", style(14, kGold, Font::Mincho, true));
        bar.textCentered(720, 8, 32, 32, "現在", style(14, kGold, Font::Mincho, true));
    }
    for (int y = 0; y < 56; ++y) {
        for (int x = 0; x < 512; ++x) img.set(x, 132 + y, bar.get(x, y));
        for (int x = 0; x < 288; ++x) img.set(x, 188 + y, bar.get(512 + x, y));
    }
}

// "GRP\SaveParts.kds" and "GRP\LoadParts.kds".
Image slotParts(const std::string& caption)
{
    Image img(1024, 512);
    backgroundTile(img, rgb(58, 40, 30), 501);
    titleBar(img, caption, true);
    buttonRow(img, 0, 244, 128, 32, "前の頁", 4, 16);
    buttonRow(img, 0, 276, 128, 32, "次の頁", 4, 16);
    buttonRow(img, 0, 348, 192, 48, "閉じる", 4, 20);
    return img;
}

// "GRP\SaveSlot.kds": the 154 x 424 panel, light paper behind the vertical
// lines and the face, a dark band behind the save time at (12, 405).
Image saveSlot()
{
    Image img(256, 512);
    parchment(img, 0, 0, 154, 424, 503);
    // The face's frame.
    img.frameRect(10, 272, 132, 132, shade(kWood, 0.7), 2);
    img.blendRect(12, 274, 128, 128, rgb(120, 90, 60, 60));
    // The band of the save time.
    img.fillRect(6, 403, 142, 19, rgb(60, 28, 20));
    img.frameRect(6, 403, 142, 19, kGold, 1);
    return img;
}

// "GRP\NoSelectSaveSlot.kds": the dim laid over panels not under the pointer.
Image noSelectSlot()
{
    Image img(256, 512);
    img.fillRect(0, 0, 154, 420, rgb(16, 10, 8, 110));
    return img;
}

// "GRP\SaveSlotFrame.kds": the 24 x 24 frame of the house badge.
Image slotFrame()
{
    Image img(32, 32);
    img.fillRect(0, 0, 24, 24, rgb(40, 24, 16, 220));
    img.frameRect(0, 0, 24, 24, kGold, 2);
    img.fillRect(4, 0, 16, 24, rgb(0, 0, 0, 0));
    img.frameRect(0, 0, 24, 24, kGold, 2);
    return img;
}

// "GRP\SaveHistoryStamp.kds": the seal of a save that holds an ending, in
// the upper part of its 52 x 96 place, clear of the date line beneath it.
Image historyStamp()
{
    Image img(64, 128);
    img.fillRoundRect(4, 2, 44, 70, 6, rgb(196, 30, 24, 210));
    img.frameRect(7, 5, 38, 64, rgb(255, 236, 220, 230), 2);
    img.textCentered(4, 6, 44, 32, "完", style(28, rgb(255, 246, 236), Font::Mincho, true));
    img.textCentered(4, 36, 44, 32, "結", style(28, rgb(255, 246, 236), Font::Mincho, true));
    return img;
}

// "GRP\OptionParts01.kds": background tile, title bar and the close button
// with its four frames stacked downwards from (0, 244).
Image optionParts01()
{
    Image img(512, 512);
    backgroundTile(img, rgb(64, 44, 32), 505);
    titleBar(img, "オプション", false);
    for (int f = 0; f < 4; ++f) button(img, 0, 244 + 48 * f, 192, 48, "閉じる", f, 20);
    return img;
}

// One arrow button's four frames side by side.
void arrowRow(Image& img, int y, const std::string& label) { buttonRow(img, 0, y, 128, 48, label, 4, 18); }

// "GRP\OptionParts02.kds": arrows, gauge frames and segments, the labels.
Image optionParts02()
{
    Image img(512, 512);
    arrowRow(img, 0, "◀ 遅く");
    arrowRow(img, 48, "速く ▶");
    arrowRow(img, 96, "◀ 小さく");
    arrowRow(img, 144, "大きく ▶");
    // Gauge frames: the speed gauge (four wide segments) and the volume gauge (nine).
    for (int k = 0; k < 2; ++k) {
        const int y = 192 + 48 * k;
        img.fillRoundRect(0, y, 248, 48, 6, rgb(30, 18, 12));
        img.frameRect(2, y + 2, 244, 44, kGold, 2);
        img.fillRect(14, y + 6, 220, 36, rgb(16, 10, 8));
        const int cells = k == 0 ? 4 : 9, w = k == 0 ? 54 : 24;
        for (int i = 1; i < cells; ++i) img.fillRect(16 + w * i, y + 8, 1, 32, rgb(70, 50, 36));
    }
    // Segments.
    img.verticalGradient(2, 290, 50, 28, rgb(255, 214, 110), rgb(214, 140, 40));
    img.verticalGradient(2, 322, 20, 28, rgb(150, 230, 120), rgb(60, 160, 60));
    // Labels.
    const char* labels[3] = {"メッセージ速度", "BGM音量", "効果音音量"};
    for (int k = 0; k < 3; ++k) {
        const int y = 352 + 40 * k;
        img.panel(0, y, 176, 40, kLacquer, kGold);
        img.textCentered(0, y, 176, 40, labels[k], style(20, kCream, Font::Mincho, true, kDarkOutline));
    }
    return img;
}

// "GRP\OptionParts03.kds": the three descriptions, each a 704-pixel line cut
// into 512 pixels at y and 192 at y + 32.
Image optionParts03()
{
    Image img(512, 256);
    const char* texts[3] = {"会話の文字が表示される速さを変えます。右ほど速く表示されます。",
                            "背景に流れる音楽の音量を変えます。", "効果音の音量を変えます。"};
    for (int k = 0; k < 3; ++k) {
        Image line(704, 32);
        line.text(8, 8, texts[k], style(16, kCream, Font::Gothic, true, kDarkOutline));
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 512; ++x) img.set(x, 64 * k + y, line.get(x, y));
            for (int x = 0; x < 192; ++x) img.set(x, 64 * k + 32 + y, line.get(512 + x, y));
        }
    }
    return img;
}

} // namespace

bool writeSaveArt(const std::string& out, std::string& error)
{
    struct Picture {
        const char* name;
        Image image;
    };
    const Picture pictures[] = {
        {"GRP/SaveParts.kds", slotParts("セーブ")}, {"GRP/LoadParts.kds", slotParts("ロード")},
        {"GRP/SaveSlot.kds", saveSlot()},           {"GRP/NoSelectSaveSlot.kds", noSelectSlot()},
        {"GRP/SaveSlotFrame.kds", slotFrame()},     {"GRP/SaveHistoryStamp.kds", historyStamp()},
        {"GRP/OptionParts01.kds", optionParts01()}, {"GRP/OptionParts02.kds", optionParts02()},
        {"GRP/OptionParts03.kds", optionParts03()},
    };
    for (const Picture& p : pictures)
        if (!p.image.save(out + "/" + p.name, error)) return false;
    return true;
}

} // namespace art
