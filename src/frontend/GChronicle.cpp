/*
 * Plays an ending chronicle as a scroll of vertical text and pictures moving from left to right,
 * then fades in a closing picture. init reads the ending file into records, expands and breaks
 * them into dispList, and gives the shown entries a place in layoutList, which points back to
 * dispList and on to a canvas or sprite slot. calc then runs a state machine one step per call,
 * and draw paints from the same state. The expanded text is also written to a file, except on a
 * replay.
 */
#include "frontend/GChronicle.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "app/GGame.h"
#include "app/WinMain.h"
#include "data/DataLog.h"
#include "data/GameState.h"
#include "frontend/ScreenParts.h"
#include "gfx/GSprite.h"
#include "gfx/GTextCanvas.h"
#include "platform/ByteReader.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "platform/Font.h"
#include "platform/SjLiteral.h"
#include "ui/GMessageBox.h"

namespace {

const char* const kScrollPictureName = "GRP\\ChronoPicture.kds";
const char* const kBackPictureName = "GRP\\chronological.kds";
const char* const kEndPictureName = "GRP\\ChrEnd.kds";
// The leading @ asks for the vertical form of the font, with glyphs lying on their side; drawItems
// turns the finished strip upright.
const char* const kFontFace = "@ＭＳ 明朝"_sj;

// The characters that may not start a line.
const char* const kKinsokuChars[] = {"、"_sj, "。"_sj, "・"_sj, "」"_sj, "）"_sj, "ー"_sj, "』"_sj};

int clientW() { return pGame ? pGame->clientW : 800; }
int clientH() { return pGame ? pGame->clientH : 528; }

bool isTextKind(int kind) { return kind == END_MSG_LARGE_TEXT || kind == END_MSG_SMALL_TEXT; }

bool isPictureKind(int kind)
{
    return kind == END_MSG_PICTURE || kind == END_MSG_PICTURE_ALT || kind == END_MSG_FACE ||
           kind == END_MSG_PICTURE_NARROW;
}

bool isBlank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A name field of the own band for the export's file name: read bounded on a
// character boundary; a single-byte separator or control byte becomes '_'.
template <std::size_t N> std::string exportName(const char (&field)[N])
{
    const std::size_t n = plat::sjisCutLength(field, N);
    std::string out;
    for (std::size_t i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(field[i]);
        // A double-byte character is copied whole because its second byte can be 0x5C, the code of
        // the backslash, and must not be replaced.
        if (plat::isSjisLead(c) && i + 1 < n) {
            out.append(field + i, 2);
            i += 2;
            continue;
        }
        out += (c == '\\' || c == '/' || c < 0x20 || c == 0x7F) ? '_' : static_cast<char>(c);
        ++i;
    }
    return out;
}

void deleteSprite(GSprite*& sprite)
{
    delete sprite;
    sprite = nullptr;
}

} // namespace

GChronicle::GChronicle(GGame* game) : GSceneBase(game) {}

GChronicle::~GChronicle() { releaseImages(); }

int GChronicle::ownBushidanNo()
{
    return pGame && pGame->characterData ? pGame->getTouryouBushidanNo(gameState.playerBossNo) : 0;
}

void GChronicle::init()
{
    nextScene = SCENE_START_MENU;
    state = STATE_FADE_IN;
    fadeCount = kFadeFrames;
    offsetY = 0;

    // The message variables of the chronicle: the player's own band.
    clearMessVar();
    // Has to come before makeChronicle, where expandMessVar puts these values into the text.
    setMessVarAll(2, ownBushidanNo(), 0);

    loadImage();
    initFont();
    makeChronicle();

    // The scroll laid out afresh.
    layoutCount = 0;
    // Reset together with the canvas list: allocCanvasRect counts this index up and makeLayout
    // does not set it back.
    canvasIndex = 0;
    releaseItems();
    makeLayout();
    endCount = 0;
    ended = false;
    built = true;
}

void GChronicle::calc()
{
    // Comes first because a click is a release, the button down in the previous frame and up in
    // this one, and needs fresh input.
    getInput();
    // A taller window centres the 528-pixel picture: a height of 1024 gives (1024 - 528) / 2 =
    // 248.
    offsetY = pGame && pGame->sizeChanged ? (clientH() - 528) / 2 : 0;
    const bool click = prevLButton && !lButton;

    // After the skip or the end: the save question, or the fade-out on a replay.
    auto askSave = [this] {
        if (gameState.chronicleReplay) {
            state = STATE_FADE_OUT;
            return;
        }
        GMessageBox::open(nullptr, "セーブしますか？"_sj, nullptr, MSGBOX_TWO_BUTTONS);
        state = STATE_SAVE_QUESTION;
    };

    switch (state) {
    case STATE_FADE_IN:
        // Counts down to 0, the value from which STATE_FADE_OUT later counts up.
        if (--fadeCount <= 0) state = STATE_SCROLL;
        break;
    case STATE_SCROLL:
        // scroll can itself switch to STATE_END, so the state is tested again; a click in that
        // same frame then opens no skip question.
        scroll();
        if (state == STATE_SCROLL && click) {
            GMessageBox::open(nullptr, "スキップしますか？"_sj, nullptr, MSGBOX_TWO_BUTTONS);
            state = STATE_SKIP_QUESTION;
        }
        break;
    case STATE_END:
        if (endCount < kEndFrames) ++endCount;
        if (endCount >= kEndFrames && click) askSave();
        break;
    case STATE_SKIP_QUESTION: {
        // Yes leaves the scroll where it stands.
        const int answer = GMessageBox::calc(click);
        if (answer == 0)
            askSave();
        else if (answer == 1)
            state = STATE_SCROLL;
        break;
    }
    case STATE_SAVE_QUESTION: {
        // Yes goes straight to the save screen, without the fade-out.
        const int answer = GMessageBox::calc(click);
        if (answer == 0) {
            nextScene = SCENE_SAVE;
            state = STATE_LEAVE;
        } else if (answer == 1) {
            state = STATE_FADE_OUT;
        }
        break;
    }
    case STATE_FADE_OUT:
        if (++fadeCount >= kFadeFrames) {
            nextScene = SCENE_START_MENU;
            // Cleared on the way out, so that a later chronicle exports its text and offers the
            // save unless the flag is set again.
            gameState.chronicleReplay = 0;
            state = STATE_LEAVE;
        }
        break;
    case STATE_LEAVE:
        releaseItems();
        clearLists();
        built = false;
        if (pGame) pGame->reqSceneNo = nextScene;
        break;
    default:
        break;
    }
}

void GChronicle::draw()
{
    if (state == STATE_LEAVE || !beginScreenFrame()) return;
    drawBack();
    if (ended) drawEndPicture();
    if (state == STATE_FADE_IN || state == STATE_FADE_OUT)
        drawFadeOverlay();
    else if (state == STATE_SAVE_QUESTION || state == STATE_SKIP_QUESTION)
        GMessageBox::draw();
    endScreenFrame();
}

// ---- the ending file and the display list

void GChronicle::makeChronicle()
{
    dispList.clear();
    records.clear();
    loadEndMsgDat();
    // Has to run before the export, because it writes the expanded text back into records.
    makeDispList();
    if (!gameState.chronicleReplay) saveChronicleText();
}

void GChronicle::parseEndMsgDat(std::span<const std::uint8_t> bytes, std::vector<Record>& out)
{
    out.clear();
    if (bytes.size() < sizeof(EndMsgFileHeader)) {
        dataLog("endMsgDat: " + std::to_string(bytes.size()) + " bytes, shorter than its header");
        return;
    }
    plat::ByteReader r(bytes);
    const int count = r.s16();
    r.seek(sizeof(EndMsgFileHeader));
    for (int i = 0; i < count; ++i) {
        // A record that does not fit whole ends the file there.
        if (r.remaining() < sizeof(EndMsgData)) {
            dataLog("endMsgDat: " + std::to_string(count) + " records counted, " + std::to_string(i) + " present");
            return;
        }
        const std::int16_t kind = r.s16();
        const std::int16_t length = r.s16();
        r.skip(4);
        std::string text;
        // A length of 0 or below means that no text bytes follow; the record is kept with an empty
        // text.
        if (length > 0) {
            if (r.remaining() < static_cast<std::size_t>(length)) {
                dataLog("endMsgDat: record " + std::to_string(i) + " has " + std::to_string(length) + " text bytes, " +
                        std::to_string(r.remaining()) + " present");
                return;
            }
            // The text ends at its first NUL, yet the full length is skipped: a length of 8
            // holding "abc" and a NUL gives three characters and moves on 8 bytes, to the next
            // record.
            const auto* p = bytes.data() + r.pos();
            const void* nul = std::memchr(p, 0, static_cast<std::size_t>(length));
            const std::size_t n = nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - p)
                                      : static_cast<std::size_t>(length);
            text.assign(reinterpret_cast<const char*>(p), n);
            r.skip(static_cast<std::size_t>(length));
        }
        out.push_back({kind, std::move(text)});
    }
}

void GChronicle::loadEndMsgDat()
{
    records.clear();
    char name[64];
    makeEndMsgFileName(name, gameState.nowScenarioNo, gameState.endingFileNo);
    // The whole file in one read; a missing or unreadable file leaves no records.
    if (auto bytes = plat::readFile(name)) parseEndMsgDat(*bytes, records);
}

void GChronicle::makeDispList()
{
    dispList.clear();
    auto push = [this](int kind, std::string_view text) {
        DispItem item{};
        item.kind = kind;
        plat::sjisCopy(item.text, sizeof item.text, text.data(), text.size());
        dispList.push_back(item);
    };
    for (std::size_t i = 0; i < records.size(); ++i) {
        Record& rec = records[i];
        switch (rec.kind) {
        case END_MSG_BLANK:
        case END_MSG_GAP:
            push(rec.kind, "");
            break;
        case END_MSG_LARGE_TEXT:
        case END_MSG_SMALL_TEXT: {
            // The expanded text replaces the record's (the export writes it).
            std::string expanded;
            expandMessVar(rec.text, expanded);
            rec.text = std::move(expanded);
            char line[kDispTextSize];
            int pos = 0;
            // Each call returns where the next line starts, and -1 once nothing is left. "A\n\nB"
            // gives "A", an empty line and "B"; the empty one is dropped, so vertical space
            // between lines comes from blank and gap records instead.
            while ((pos = getLineText(line, sizeof line, rec.text, pos, kLineWidth, false)) != -1)
                if (line[0] != '\0' && std::strcmp(line, "NULL") != 0) push(rec.kind, line);
            break;
        }
        case END_MSG_PICTURE:
        case END_MSG_PICTURE_ALT:
        case END_MSG_PICTURE_NARROW:
            if (rec.text == "NULL") break;
            // A name that could leave the picture folder keeps its place on the scroll, without a picture.
            if (chkEndMsgPictureName(rec.text)) {
                push(rec.kind, "GRP\\" + rec.text + ".kds");
            } else {
                dataLog("endMsgDat: record " + std::to_string(i) + ": picture name refused");
                // makeLayout loads nothing for an empty text but still reserves the width.
                push(rec.kind, "");
            }
            break;
        case END_MSG_FACE: {
            int no = 0;
            if (rec.text.empty()) {
                no =
                    pGame && pGame->characterData ? pGame->getTouryouBushidanData(gameState.playerBossNo).pictureNo : 0;
            } else {
                no = parseNumber(rec.text);
                // The limit keeps the number to the four digits of the file name: 37 becomes
                // ChrFc0037.
                if (no < 0 || no > 9999) {
                    dataLog("endMsgDat: record " + std::to_string(i) + ": face number " + std::to_string(no) +
                            " outside 0..9999");
                    push(rec.kind, "");
                    break;
                }
            }
            char name[kDispTextSize];
            std::snprintf(name, sizeof name, "GRP\\ChrFc%04d.kds", no);
            push(rec.kind, name);
            break;
        }
        default:
            break; // kind 4 and unknown kinds show nothing
        }
    }
}

// ---- the line breaker

bool GChronicle::chkKinsoku(std::string_view text, int pos)
{
    if (pos < 0 || static_cast<std::size_t>(pos) + 1 >= text.size()) return false;
    for (const char* k : kKinsokuChars)
        if (text[static_cast<std::size_t>(pos)] == k[0] && text[static_cast<std::size_t>(pos) + 1] == k[1]) return true;
    return false;
}

// Copies one line into dest and returns the position behind it, to be passed back as pos for the
// next line; -1 means that nothing was left. The line ends at a newline, at the end of the text or
// when width bytes are full.
int GChronicle::getLineText(char* dest, std::size_t destSize, std::string_view text, int pos, int width, bool crlf)
{
    if (!dest || destSize == 0) return -1;
    dest[0] = '\0';
    // The destination holds the line, a kinsoku mark or "\r\n" and the terminator.
    if (pos < 0 || destSize < 5) return -1;
    // The upper limit leaves 3 bytes for a two-byte mark and the terminator. The lower limit of 2
    // lets a double-byte character fit; without it the position might not advance and a caller's
    // loop would not end. A destSize of 5, the least allowed above, gives exactly 2.
    width = std::clamp(width, 2, static_cast<int>(std::min<std::size_t>(destSize, INT_MAX)) - 3);
    // Reads past the end give 0, so the end of the text and a NUL look alike and looking one byte
    // ahead needs no check.
    auto at = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    std::size_t p = static_cast<std::size_t>(pos);
    int b = 0;
    while (b < width) {
        const unsigned c = at(p);
        if (c == 0) {
            dest[b] = '\0';
            return b > 0 ? static_cast<int>(p) : -1;
        }
        if (c == '\n') {
            ++p;
            if (crlf && b > 0 && !(at(p) == '@' && at(p + 1) == 'p')) {
                dest[b++] = '\r';
                dest[b++] = '\n';
            }
            dest[b] = '\0';
            return static_cast<int>(p);
        }
        if (plat::isSjisLead(static_cast<unsigned char>(c))) {
            // A lead byte without its trail ends the text.
            if (at(p + 1) == 0) {
                dest[b] = '\0';
                return b > 0 ? static_cast<int>(p + 1) : -1;
            }
            // With a width of 5 and two double-byte characters placed, b is 4 and a third would
            // need 6, so it is left for the next line.
            if (b + 2 > width) break;
            dest[b++] = static_cast<char>(c);
            dest[b++] = static_cast<char>(at(p + 1));
            p += 2;
            continue;
        }
        dest[b++] = static_cast<char>(c);
        ++p;
    }
    // A full line takes the mark that may not start the next one.
    if (b == width && chkKinsoku(text, static_cast<int>(p))) {
        dest[b++] = text[p];
        dest[b++] = text[p + 1];
        p += 2;
    }
    dest[b] = '\0';
    // A newline right after a full line is not consumed, so the next call returns an empty line,
    // which makeDispList drops.
    return static_cast<int>(p);
}

int GChronicle::parseNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long v = 0;
    // Capping at INT_MAX + 1 keeps long digit strings from overflowing and still lets a minus sign
    // reach INT_MIN; a positive value is held to INT_MAX at the end.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        v = std::min(v * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    if (negative) v = -v;
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// ---- the scroll

void GChronicle::makeLayout()
{
    // x is the free edge and moves left, so later items enter the screen later. Each text is
    // placed at least its own width left of x, and so starts at or before the -w at which scroll
    // renders it.
    int x = 0;
    stripTop_ = 0;
    stripStep_ = 0;
    for (std::size_t i = 0; i < dispList.size(); ++i) {
        const DispItem& d = dispList[i];
        LayoutItem item{};
        item.kind = d.kind;
        item.dispIndex = static_cast<std::int32_t>(i);
        // -1 means nothing to draw; otherwise the slot indexes canvasList for text and pictureList
        // for pictures.
        item.slot = -1;
        auto place = [&item](int ix, int iy, int iw, int ih) {
            item.x = ix;
            item.y = iy;
            item.w = iw;
            item.h = ih;
        };
        // Pictures stand centred on row 264.
        switch (d.kind) {
        case END_MSG_BLANK:
            x -= 26;
            continue;
        case END_MSG_GAP:
            x -= 16;
            continue;
        case END_MSG_LARGE_TEXT:
            // Columns are 26 wide and 34 apart, which leaves 8 pixels between them. On the canvas
            // the strip lies flat, 235 long and 26 high, with 28 to the next strip.
            place(x - 26, 72, 26, 235);
            allocCanvasRect(item, 235, 26, 28);
            x -= 34;
            break;
        case END_MSG_SMALL_TEXT:
            place(x - 24, 96, 16, 353);
            allocCanvasRect(item, 353, 16, 18);
            x -= 24;
            break;
        case END_MSG_PICTURE:
        case END_MSG_PICTURE_ALT:
            place(x - 268, 96, 252, 336);
            x -= 244;
            break;
        case END_MSG_FACE:
            place(x - 128, 136, 112, 256);
            x -= 100;
            break;
        case END_MSG_PICTURE_NARROW:
            place(x - 184, 96, 168, 336);
            x -= 184;
            break;
        default:
            continue;
        }
        if (isPictureKind(d.kind) && d.text[0] != '\0') item.slot = loadPicture(d.text);
        layoutList.push_back(item);
    }
    layoutCount = static_cast<std::int32_t>(layoutList.size());
}

// Finds room for a text strip below the last one, or at the top of the next canvas when it would
// not fit. Two large strips followed by small ones start at 0, 28, 56 and 74, because the step
// belongs to the strip before.
void GChronicle::allocCanvasRect(LayoutItem& item, int stripWidth, int stripHeight, int step)
{
    int top = stripTop_ + stripStep_;
    if (top + stripHeight > kCanvasSize) {
        ++canvasIndex;
        top = 0;
    }
    stripTop_ = top;
    stripStep_ = step;
    while (static_cast<int>(canvasList.size()) < canvasIndex + 1 && static_cast<int>(canvasList.size()) < kCanvasMax)
        canvasList.push_back(std::make_unique<GTextCanvas>(pGame, kCanvasSize, kCanvasSize));
    // canvasIndex keeps counting while at most kCanvasMax canvases exist, so index kCanvasMax
    // comes back to slot 0. Rendering all texts up front would overwrite earlier strips before
    // they were shown.
    item.slot = canvasIndex % kCanvasMax;
    item.strip = {0, top, stripWidth, top + stripHeight};
}

int GChronicle::loadPicture(const char* file)
{
    pictureList.push_back(std::make_unique<GSprite>(pGame, file));
    return static_cast<int>(pictureList.size()) - 1;
}

void GChronicle::scroll()
{
    // Items move one pixel per call, so each text meets the -w test once. The test comes before
    // the step because a large text at the head of the scroll already stands at -26.
    for (LayoutItem& item : layoutList) {
        // Rendered just before it enters the screen, so the canvases can be reused.
        if (isTextKind(item.kind) && item.x == -item.w) renderText(item);
        if (item.x < kScrollStop) ++item.x;
    }
    // The last item decides the end: when it is 20 pixels past the right edge, the ones before it
    // have passed it too. The count test keeps an empty list from being indexed.
    if (layoutCount > 0 && layoutList[static_cast<std::size_t>(layoutCount) - 1].x >= clientW() + 20) {
        ended = true;
        state = STATE_END;
    }
}

void GChronicle::renderText(const LayoutItem& item)
{
    if (item.slot < 0 || item.slot >= static_cast<int>(canvasList.size()) || item.dispIndex < 0 ||
        item.dispIndex >= static_cast<int>(dispList.size()))
        return;
    GTextCanvas& canvas = *canvasList[static_cast<std::size_t>(item.slot)];
    const char* text = dispList[static_cast<std::size_t>(item.dispIndex)].text;
    const GRect& r = item.strip;
    if (item.kind == END_MSG_LARGE_TEXT)
        canvas.drawGlyphText(text, largeFont.get(), kInkArgb, r.left, r.top, r.right, r.bottom, false, 0);
    else
        canvas.drawGdiText(text, smallFont.get(), kInkGdi, r.left, r.top, r.right, r.bottom, false);
}

void GChronicle::drawItems()
{
    const int w = clientW();
    for (const LayoutItem& item : layoutList) {
        // Text lies left of x, so a large column at w + 13 still reaches back to w - 13; the
        // roller drawn later covers the outer 64 pixels there.
        if (item.x > w + 12 || item.x + item.w < 0 || item.slot == -1) continue;
        const auto slot = static_cast<std::size_t>(item.slot);
        const float x = static_cast<float>(item.x), y = static_cast<float>(item.y + offsetY);
        if (isTextKind(item.kind)) {
            // The strip turned a quarter turn about (x, y): a column reading downwards left of x.
            if (slot < canvasList.size()) canvasList[slot]->draw(x, y, &item.strip, 90.0f);
        } else if (slot < pictureList.size()) {
            pictureList[slot]->draw(x, y, 0, 0, item.w, item.h);
        }
    }
}

void GChronicle::drawBack()
{
    const int w = clientW();
    const float oy = static_cast<float>(offsetY);
    if (backPicture) {
        // The lacquer background in 64-pixel columns across the whole width.
        const int cols = w / 64 + (w % 64 ? 1 : 0);
        // 800 pixels give 12 full columns and a 13th for the remaining 32; the heights 64, 400 and
        // 64 add up to 528.
        for (int i = 0; i < cols; ++i) {
            const float x = static_cast<float>(i * 64);
            backPicture->draw(x, oy, 0, 0, 64, 64);
            backPicture->draw(x, 64 + oy, 0, 64, 64, 400);
            backPicture->draw(x, 464 + oy, 64, 0, 64, 64);
        }
    }
    // The paper of the scroll, anchored to the right edge.
    if (scrollPicture) {
        // Together the two pieces are 1024 + 864 = 1888 pixels wide, as much as the widest client
        // area. At a width of 800 they start at -224 and -1088, so the second lies wholly off the
        // screen.
        scrollPicture->draw(static_cast<float>(w - 1024), 69 + oy, 0, 0, 1024, 390);
        scrollPicture->draw(static_cast<float>(w - 1888), 69 + oy, 0, 390, 864, 390);
    }
    // Drawn between paper and rollers, so that items slide out from under one roller and vanish
    // beneath the other.
    if (!ended) drawItems();
    // The rollers over the ends of the paper.
    if (backPicture) {
        backPicture->draw(0, 64 + oy, 64, 64, 64, 400);
        backPicture->draw(static_cast<float>(w - 64), 64 + oy, 128, 64, 64, 400);
    }
}

void GChronicle::drawEndPicture()
{
    // endCount runs from 0 to kEndFrames, so the last argument rises from 0 to 100. Half the
    // picture's width of 252 is 126, which centres it.
    if (endPicture)
        endPicture->drawAlpha(static_cast<float>(clientW() / 2 - 126), static_cast<float>(96 + offsetY), 0, 0, 252, 336,
                              endCount * 100 / kEndFrames);
}

// ---- the text export

std::string GChronicle::makeChronicleText() const
{
    std::string out;
    // The records hold the expanded text unbroken, so the file keeps its own newlines rather than
    // the line breaks of the scroll.
    for (const Record& rec : records) {
        if (!isTextKind(rec.kind)) continue;
        out += rec.text;
        out += "\r\n\r\n";
    }
    return out;
}

std::string GChronicle::makeTextFileName() const
{
    const plat::LocalTime t = plat::clock().localTime();
    BushidanData band{};
    if (pGame && pGame->characterData) band = pGame->getTouryouBushidanData(gameState.playerBossNo);
    char stamp[64];
    // Two digits each for year, month, day, hour and minute. Two exports of one band within the
    // same minute get the same name, and the later replaces the earlier.
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d%02d%02d", t.year % 100, t.month, t.day, t.hour, t.minute);
    return envPath + "\\TXT\\" + stamp + exportName(band.familyName) + exportName(band.givenName) + ".txt";
}

void GChronicle::saveChronicleText()
{
    // Created or replaced in one write; a failure is not reported.
    const std::string text = makeChronicleText();
    plat::atomicReplace(makeTextFileName(), text.data(), text.size());
}

// ---- resources

void GChronicle::initFont()
{
    // The vertical form of the Mincho face, made once and kept. The font
    // request's character set, precision, pitch, family and quality have no
    // counterpart here: the face, the cell height and the weight choose it.
    if (!largeFont) largeFont = plat::Font::create(kFontFace, 26, 600);
    // The cell heights 26 and 16 match the strip heights that makeLayout reserves.
    if (!smallFont) smallFont = plat::Font::create(kFontFace, 16, 700);
}

void GChronicle::loadImage()
{
    loadOrReload(scrollPicture, kScrollPictureName);
    loadOrReload(backPicture, kBackPictureName);
    loadOrReload(endPicture, kEndPictureName);
}

void GChronicle::releaseItems()
{
    pictureList.clear();
    canvasList.clear();
    layoutList.clear();
}

void GChronicle::clearLists()
{
    dispList.clear();
    records.clear();
}

void GChronicle::releaseImages()
{
    // built is true from the end of init until STATE_LEAVE, so a chronicle destroyed in mid-scroll
    // still frees its lists here.
    if (built) {
        releaseItems();
        clearLists();
        built = false;
    }
    largeFont.reset();
    smallFont.reset();
    deleteSprite(scrollPicture);
    deleteSprite(backPicture);
    deleteSprite(endPicture);
}
