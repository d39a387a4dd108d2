// The raise and organisation screens' own pictures: the command buttons of
// the raise and march panels, the choice panel's buttons, the speech frame of
// an answering band, the call-up counter, the result panel, the organisation's
// commander and unit buttons and the member panel of a unit.
#include "RaiseArt.h"

#include "Palette.h"
#include "UiArt.h"

#include <initializer_list>

namespace art {

namespace {

constexpr Rgba kCream = rgb(250, 240, 220);

// Fixes the typeface for this file's captions. The default is bold with a dark, partly transparent
// outline; callers that pass {} replace that outline.
TextStyle mincho(int size, Rgba color, bool bold = true, Rgba outline = rgb(30, 10, 6, 200))
{
    return style(size, color, Font::Mincho, bold, outline);
}

// A sheet of button rows, four frames rightwards.
struct ButtonRow {
    // Top of the row in the sheet. It is given for each row rather than counted, so a sheet can
    // leave gaps, as the march sheet does at y 32.
    int y;
    const char* label;
};
// Each row repeats its label in four frames, and the frame number passed to drawButton chooses the
// look. The sheet must be at least 4 * w wide: buttons of 128 fill a 512 sheet exactly.
Image buttonSheet(int sheetW, int sheetH, int w, int h, std::initializer_list<ButtonRow> rows, int size)
{
    Image img(sheetW, sheetH);
    for (const ButtonRow& r : rows)
        for (int f = 0; f < 4; ++f) drawButton(img, f * w, r.y, w, h, r.label, f, size);
    return img;
}

// The speech frame of an answer: 192 x 64 of light paper at (0, 0), room for
// three lines of 24 bytes in size 14, written in the cards' dark brown.
Image speechFrame()
{
    Image img(256, 64);
    // The lighter shape, set in by 1 pixel, leaves this darker one showing as a rim. The grain
    // stays 3 pixels inside so that it does not roughen that rim, and the thin rule goes over the
    // grain.
    img.fillRoundRect(0, 0, 192, 64, 8, shade(kWood, 0.7));
    img.fillRoundRect(1, 1, 190, 62, 7, rgb(252, 246, 228));
    img.grain(3, 3, 186, 58, 4, 91);
    img.frameRect(4, 4, 184, 56, rgb(214, 172, 82, 150), 1);
    return img;
}

// The march's result panel below the buttons: light paper for dark text.
Image marchSheet()
{
    // The last button row ends at y 96 + 32 = 128, exactly where the result panel begins, so a
    // further row below it would be painted over. The free place is the gap at y 32.
    Image img = buttonSheet(1024, 256, 96, 32, {{0, "決定"}, {64, "中止"}, {96, "解散"}}, 18);
    img.fillRoundRect(kMarchPanelX, kMarchPanelY, kMarchPanelW, kMarchPanelH, 8, shade(kWood, 0.7));
    img.fillRoundRect(kMarchPanelX + 2, kMarchPanelY + 2, kMarchPanelW - 4, kMarchPanelH - 4, 7, rgb(252, 246, 228));
    img.grain(kMarchPanelX + 4, kMarchPanelY + 4, kMarchPanelW - 8, kMarchPanelH - 8, 4, 92);
    img.frameRect(kMarchPanelX + 6, kMarchPanelY + 6, kMarchPanelW - 12, kMarchPanelH - 12, rgb(214, 172, 82, 170), 1);
    return img;
}

} // namespace

Image callUpCounter()
{
    Image img(256, 128);
    img.panel(0, 0, kCounterW, kCounterH, rgb(44, 24, 18), kGold);
    // The well of the warrior figure.
    img.fillRect(kFigureX - 4, 8, 48, 80, rgb(24, 14, 10));
    img.frameRect(kFigureX - 4, 8, 48, 80, shade(kGold, 0.6), 1);
    struct Row {
        const char* label;
        // Sets only the width of the well; no digits are drawn into the picture.
        int digits;
    };
    const Row rows[3] = {{"応召", 3}, {"動員", 3}, {"兵数", 5}};
    for (int r = 0; r < 3; ++r) {
        const int y = kCounterRowY + kCounterRowStep * r;
        img.textCentered(kCounterLabelX, y, 40, 24, rows[r].label, mincho(18, kGold));
        // Wells are aligned on the right, so numbers of different length end in the same column.
        // Three digits start at 188 - 36 = 152 and five at 188 - 60 = 128. The well reaches 4
        // pixels beyond them on both sides, so the widest one starts at x 124, still right of the
        // 40-pixel labels.
        const int x = kCounterDigitsRight - kDigitW * rows[r].digits;
        img.fillRect(x - 4, y, kDigitW * rows[r].digits + 8, 24, rgb(20, 12, 8));
        img.frameRect(x - 4, y, kDigitW * rows[r].digits + 8, 24, shade(kGold, 0.5), 1);
    }
    return img;
}

Image callUpResultPanel()
{
    Image img(512, 64);
    img.panel(0, 0, 512, 64, rgb(40, 22, 16), kGold);
    img.panel(8, 8, 144, 48, kLacquer, kGold);
    img.textCentered(8, 8, 144, 48, "動員結果", mincho(25, rgb(255, 236, 190)));
    // The sentence is centred in what the title plaque leaves: x 160 to 504, with the same 8-pixel
    // margin at the right edge as the plaque has at the left.
    img.textCentered(160, 8, 344, 48, "召集に応じた武士団が集まります", mincho(18, kCream, false, {}));
    return img;
}

Image organizeButtons()
{
    // Four frames of 64 fill the sheet's height exactly, while the two buttons take 384 of its 512
    // pixels in width.
    Image img(512, 256);
    struct Look {
        Rgba top, bottom, rim;
    };
    // Indexed by frame: plain, brighter with a light rim, sunken, and grey. In the sunken look the
    // gradient runs from dark to light, the reverse of the others.
    const Look looks[4] = {{rgb(62, 40, 30), rgb(30, 18, 14), kGold},
                           {rgb(92, 56, 40), rgb(46, 28, 20), rgb(255, 222, 130)},
                           {rgb(24, 14, 10), rgb(48, 30, 22), shade(kGold, 0.75)},
                           {rgb(66, 62, 60), rgb(50, 47, 45), rgb(128, 122, 116)}};
    for (int b = 0; b < 2; ++b)
        for (int f = 0; f < 4; ++f) {
            const int x = b * kOrganizeButtonW, y = f * kOrganizeButtonH;
            const Look& l = looks[f];
            img.fillRoundRect(x + 1, y + 1, kOrganizeButtonW - 2, kOrganizeButtonH - 2, 6, shade(l.rim, 0.45));
            img.verticalGradient(x + 3, y + 3, kOrganizeButtonW - 6, kOrganizeButtonH - 6, l.top, l.bottom);
            img.frameRect(x + 3, y + 3, kOrganizeButtonW - 6, kOrganizeButtonH - 6, l.rim, 1);
            // A second, fainter rule in the rim's own colour; the last value is its opacity, so it
            // follows any change of the rim.
            img.frameRect(x + 6, y + 6, kOrganizeButtonW - 12, kOrganizeButtonH - 12,
                          rgb(l.rim.r, l.rim.g, l.rim.b, 90), 1);
            // Only the bright frame gets this extra outer line, which covers the edge of the dark
            // plate.
            if (f == 1) img.frameRect(x + 1, y + 1, kOrganizeButtonW - 2, kOrganizeButtonH - 2, l.rim, 1);
            // Only the left button carries the fixed tag. In the sunken frame (f == 2) adds 1,
            // which moves the text from y 7 to y 8 along with the pressed look, and the grey frame
            // gets a grey tag.
            if (b == 0)
                img.text(x + 10, y + 7 + (f == 2), "総大将",
                         mincho(10, f == 3 ? rgb(150, 144, 138) : shade(kGold, 1.1), true, {}));
        }
    return img;
}

Image memberPanel()
{
    Image img(256, 256);
    img.fillRect(0, 0, kMemberPanelW, kMemberPanelH, rgb(30, 20, 16));
    img.frameRect(0, 0, kMemberPanelW, kMemberPanelH, shade(kWood, 0.6), 1);
    img.frameRect(1, 1, kMemberPanelW - 2, kMemberPanelH - 2, kGold, 2);
    img.fillRect(8, 8, kMemberPanelW - 16, 16, rgb(64, 26, 20));
    const TextStyle head = style(12, shade(kGold, 0.9), Font::Gothic, true);
    // Each heading is centred between its column's start and the next one: names from 8 to 144,
    // morale to 184, troops to 224, which leaves the right margin of 8.
    img.textCentered(8, 8, kMemberMoraleX - 8, 16, "武士団", head);
    img.textCentered(kMemberMoraleX, 8, kMemberTroopsX - kMemberMoraleX, 16, "士気", head);
    img.textCentered(kMemberTroopsX, 8, kMemberPanelW - 8 - kMemberTroopsX, 16, "兵数", head);
    // Ten rows of 16 from y 28 end at y 188, 4 pixels above the panel's foot and clear of the
    // 3-pixel frame. An eleventh would not fit without a taller panel.
    for (int r = 0; r < 10; ++r)
        img.fillRect(8, kMemberRowY + 16 * r, kMemberPanelW - 16, 16, r % 2 ? rgb(44, 31, 23) : rgb(36, 25, 19));
    const Rgba rule = rgb(96, 74, 50);
    img.fillRect(8, kMemberRowY - 2, kMemberPanelW - 16, 1, rule);
    // The column rules come after the striped rows, which would otherwise cover them. They run
    // from y 8 for 180 pixels, ending level with the last row at y 188.
    for (int x : {kMemberMoraleX, kMemberTroopsX}) img.fillRect(x, 8, 1, kMemberPanelH - 12, rule);
    return img;
}

bool writeRaise(const std::string& out, std::string& error)
{
    struct File {
        const char* name;
        Image img;
    };
    // The raise and march panels' 決定, 中止 and 解散 and the march's result
    // panel; the rows of the diplomacy and court menus, their 戻る, and the
    // choice panel's two targets.
    const File files[] = {{"GRP/phasecommand04.kds", marchSheet()},
                          {"GRP/SubCommandBottan.kds", buttonSheet(512, 512, 128, 28,
                                                                   {{0, "同盟"},
                                                                    {28, "臣従"},
                                                                    {56, "戻る"},
                                                                    {84, "知行"},
                                                                    {112, "公認"},
                                                                    {140, "追討"},
                                                                    {168, "幽閉"},
                                                                    {196, "解放"},
                                                                    {224, "同盟破棄"},
                                                                    {252, "国を攻める"},
                                                                    {280, "軍を迎え撃つ"}},
                                                                   16)},
                          {"GRP/PopWin01.kds", speechFrame()},
                          {"GRP/GetCounterBoard.kds", callUpCounter()},
                          {"GRP/OrganizedMessBoard01.kds", callUpResultPanel()},
                          {"GRP/OrganizedButton.kds", organizeButtons()},
                          {"GRP/OrganizedArmyCorpsList.kds", memberPanel()}};
    // All pictures are already drawn when the first is saved. Saving stops at the first failure
    // with the error set by save, and files written before it stay on disk.
    for (const File& f : files)
        if (!f.img.save(out + "/" + f.name, error)) return false;
    return true;
}

} // namespace art
