#pragma once
// The ending chronicle (scene 6): the ending's message file laid out as one
// long horizontal scroll of vertical text columns and pictures that unrolls
// from left to right across the screen. The chronicle's texts are written to
// a text file in the environment folder, and at the end the player may save
// the game before the start menu.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/GSceneBase.h"
#include "data/EndMsgData.h"
#include "gfx/GGraphics.h"

class GSprite;
class GTextCanvas;
namespace plat {
class Font;
}

class GChronicle : public GSceneBase {
public:
    // Bytes of a text line, and of a display item's text (a line may take
    // one more double-byte character; a picture name fills "GRP\" + 37 + ".kds").
    static constexpr int kLineWidth = 42;
    static constexpr int kDispTextSize = 46;
    // The text canvases: 512 x 512, at most four, reused as a ring.
    static constexpr int kCanvasSize = 512;
    static constexpr int kCanvasMax = 4;
    // Items stop moving here.
    static constexpr int kScrollStop = 2080;
    // Frames of the closing picture's fade-in, and of the fades.
    static constexpr int kEndFrames = 30;
    static constexpr int kFadeFrames = 60;
    // The ink of the text, as ARGB and as a GDI colour (0x00BBGGRR).
    static constexpr std::uint32_t kInkArgb = 0xFF361D0Bu;
    static constexpr std::uint32_t kInkGdi = 0x000B1D36u;

    enum State : std::int32_t {
        STATE_FADE_IN = 0,
        STATE_SCROLL = 1,
        STATE_END = 2,
        STATE_FADE_OUT = 3,
        STATE_SAVE_QUESTION = 4,
        STATE_SKIP_QUESTION = 5,
        STATE_LEAVE = 6,
    };

    // One record of the ending file; the text of kinds 2 and 3 becomes its
    // expanded form once the display list is built.
    struct Record {
        std::int32_t kind;
        std::string text;
    };
    // One thing on the scroll: a line of text or a picture's file name (empty:
    // no picture).
    struct DispItem {
        std::int32_t kind;
        char text[kDispTextSize];
    };
    // A placed item: for text, its strip in canvas `slot`; for a picture, its
    // index in the picture list (slot -1: nothing to draw).
    struct LayoutItem {
        std::int32_t kind;
        std::int32_t dispIndex;
        std::int32_t slot;
        std::int32_t x, y, w, h;
        GRect strip;
    };

    explicit GChronicle(GGame* game);
    ~GChronicle() override;

    void init();
    void calc();
    void draw();

    // Reads the ending's file, builds the display list and, unless the
    // chronicle is a replay from a save, writes the text export.
    void makeChronicle();
    // The records of an ending file's bytes. A file under 16 bytes, a count of
    // 0 or less: none. A record whose head or text would run past the end is
    // dropped and reading stops there (logged); a NUL ends a text.
    static void parseEndMsgDat(std::span<const std::uint8_t> bytes, std::vector<Record>& out);
    // The running scenario's file of endingFileNo into the record list
    // (empty when it is missing or cannot be read).
    void loadEndMsgDat();
    void makeDispList();

    // The line breaker. Copies into dest (destSize bytes, at least width + 3)
    // the line of text that starts at pos: at most width bytes, never half a
    // double-byte character, ended by a line feed (consumed) or the text's
    // end; a line of exactly width bytes takes one following kinsoku mark.
    // With crlf, a non-empty line ended by a line feed gets "\r\n" unless
    // "@p" follows. Returns the position after the line, or -1 when the line
    // is empty at the end of the text (and for pos -1); dest is always terminated.
    static int getLineText(char* dest, std::size_t destSize, std::string_view text, int pos, int width, bool crlf);
    // Is the character at pos one of 、。・」）ー』 (never a single-byte one)?
    static bool chkKinsoku(std::string_view text, int pos);
    // The text read as a decimal integer: leading blanks and a sign allowed,
    // reading stops at the first other character, 0 without digits;
    // saturates at the int range.
    static int parseNumber(std::string_view text);

    // Places the display items on the scroll (x decreasing from 0), their
    // strips in the canvases and their pictures.
    void makeLayout();
    // The strip of a text item (stripWidth x stripHeight) below the previous
    // one, or at the top of the next canvas; the item's slot is the canvas
    // index modulo 4.
    void allocCanvasRect(LayoutItem& item, int stripWidth, int stripHeight, int step);
    int loadPicture(const char* file);
    // One frame of the scroll: each text line is rendered into its strip just
    // before it enters the screen, then every item moves right by one pixel.
    void scroll();
    void renderText(const LayoutItem& item);

    void drawItems();
    void drawBack();
    void drawEndPicture();

    // The export: the expanded texts of the large and small text records in
    // file order, each followed by "\r\n\r\n".
    std::string makeChronicleText() const;
    // "%s\TXT\%02d%02d%02d%02d%02d%s%s.txt": the environment folder, the
    // local year % 100, month, day, hour and minute, and the names of the
    // player's own band (read bounded on a character boundary; single-byte
    // '\', '/' and control bytes become '_').
    std::string makeTextFileName() const;
    void saveChronicleText();

    void initFont();
    void loadImage();
    // Deletes the item pictures and the canvases, empties the layout list.
    void releaseItems();
    // Empties the display and record lists.
    void clearLists();
    void releaseImages();

    // The band the chronicle is about: the player's house head's own band.
    static int ownBushidanNo();

    std::int32_t nextScene = 0; // 0 start menu, 2 save screen
    std::int32_t state = STATE_FADE_IN;
    std::int32_t offsetY = 0;         // (client height - 528) / 2 once the size has changed
    GSprite* scrollPicture = nullptr; // "GRP\ChronoPicture.kds"
    GSprite* backPicture = nullptr;   // "GRP\chronological.kds": background tiles and rollers
    GSprite* endPicture = nullptr;    // "GRP\ChrEnd.kds"
    bool ended = false;               // the last item has left the screen
    bool built = false;               // the lists, canvases and item pictures exist
    std::int32_t endCount = 0;        // 0..30, frames since the end
    std::vector<Record> records;
    std::vector<DispItem> dispList;
    std::unique_ptr<plat::Font> largeFont; // "@ＭＳ 明朝" 26 px, weight 600
    std::unique_ptr<plat::Font> smallFont; // "@ＭＳ 明朝" 16 px, weight 700
    std::int32_t layoutCount = 0;
    std::int32_t canvasIndex = 0;
    std::vector<LayoutItem> layoutList;
    std::vector<std::unique_ptr<GTextCanvas>> canvasList;
    std::vector<std::unique_ptr<GSprite>> pictureList;

private:
    // The running strip top and the step to the next one.
    std::int32_t stripTop_ = 0, stripStep_ = 0;
};
