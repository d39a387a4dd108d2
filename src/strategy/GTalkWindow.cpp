/*
 * Runs one side of a conversation: fades it in or out, reveals the speech character by character
 * and draws it. setTalkMess takes a speech and restarts the crawl, calc advances either the fade
 * or the crawl by one frame, and the two draw methods show the state calc left. Progress is held
 * in line, counted from 1, and position, in bytes into that line. finished is set by a click or
 * Enter once the last line is out, and GTalk waits for it.
 */
#include "strategy/GTalkWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/GGame.h"
#include "app/WinMain.h"
#include "data/SysInfoData.h"
#include "gfx/GGraphics.h"
#include "gfx/GSprite.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/SjLiteral.h"
#include "ui/LoadOrReload.h"
#include "ui/UiContext.h"

namespace {

constexpr int kAreaSide = 512; // the portrait and effect pictures
constexpr int kBoxW = 496, kBoxH = 144;
constexpr int kFadeSteps = 5;
constexpr int kTextSize = 25;
constexpr int kTextRed = 54, kTextGreen = 29, kTextBlue = 11;
constexpr int kLineStep = 29;

// Frames per character, by message speed 0..4.
constexpr int kCrawlDelay[5] = {0, 5, 2, 1, 0};

// Without a root there is no switch state to ask, so the file itself is looked for.
bool debugFilePresent(const GGame* game)
{
    if (game) return game->debugFileOn != 0;
    const char* name = "★debugFile707.txt"_sj;
    return plat::exists(name) || (!envPath.empty() && plat::exists(envPath + "\\" + name));
}

int currentMsgSpeed() { return pGame ? pGame->sysInfo.msgSpeed : 0; }

} // namespace

GTalkWindow::GTalkWindow(GGame* game, int pos) : GSceneBase(game), posNo(pos)
{
    if (debugFilePresent(game)) {
        if (!game) plat::showMessageBox(nullptr, "pGame == NULL", "Error");
        if (pos < 0 || pos > 1) plat::showMessageBox(game ? game->hwnd : nullptr, "posNoの値が不正です"_sj, "Error");
    }
    // The position on screen isn't set here; reset does that through setLayout, so it has to run
    // before the first draw.
    std::memset(&speech, 0, sizeof speech);
    countdown = -1;
    crawlDelayFrames = 5;
    line = 0;
    position = 0;
}

GTalkWindow::~GTalkWindow() { delete portrait; }

int GTalkWindow::crawlDelay(int msgSpeed) { return kCrawlDelay[usableMsgSpeed(msgSpeed)]; }

void GTalkWindow::mendSpeech(TalkSpeechData& s)
{
    for (char(&l)[kTalkLineSize] : s.line) {
        const std::size_t n = plat::sjisCutLength(l, kTalkLineSize - 1);
        // Clears at least the last byte, so each line ends in a terminator. setTalkMess repeats
        // this because startRecord may have rewritten the lines since its own call.
        std::memset(l + n, 0, kTalkLineSize - n);
    }
}

void GTalkWindow::reset()
{
    std::memset(&speech, 0, sizeof speech);
    countdown = -1;
    line = 0;
    position = 0;
    fadeCounter = 0;
    faceNo = 0;
    fadingIn = fadingOut = false;
    crawlDelayFrames = crawlDelay(currentMsgSpeed());
    setLayout();
}

void GTalkWindow::setLayout()
{
    const int halfW = uiClientW() / 2, halfH = uiClientH() / 2;
    // With a client width of 1280 the left window starts at 640 - 552 = 88 and the right at 680.
    x = posNo == 0 ? halfW - 552 : halfW + 40;
    y = halfH - 200;
}

// Both sides come out in the same column: at that width 88 + 312 and 680 - 280 are both 400. The
// different offsets in boxY put the left box above the right one.
int GTalkWindow::boxX() const { return posNo == 0 ? x + 312 : x - 280; }

int GTalkWindow::boxY() const { return posNo == 0 ? y + 56 : y + 264; }

void GTalkWindow::setTalkMess(const TalkSpeechData& s)
{
    speech = s;
    mendSpeech(speech);
    // Read again every time, so a change in the options applies from the next speech.
    crawlDelayFrames = crawlDelay(currentMsgSpeed());
    countdown = crawlDelayFrames;
    line = 1;
    position = 0;
    // Without a face or expression number the old portrait stays loaded, but drawFace tests the
    // same two fields and doesn't show it.
    if (speech.faceNo > 0 && speech.expressionNo > 0) {
        char file[64];
        std::snprintf(file, sizeof file,
                      posNo == 0 ? "GRP\\TChar\\geneTalk%04dL%02d.kds" : "GRP\\TChar\\geneTalk%04dR%02d.kds",
                      speech.faceNo, speech.expressionNo);
        loadOrReload(portrait, file);
    }
    faceNo = speech.faceNo;
    finished = false;
    // The countdown is already 0 here, so calc only waits for input. The position may lie past the
    // end of the line; drawMessBox clamps it.
    if (crawlDelayFrames == 0) {
        line = 3;
        position = 33;
    }
}

int GTalkWindow::lineLength(int lineIndex) const
{
    return static_cast<int>(plat::sjisBoundedLength(speech.line[lineIndex], kTalkLineSize));
}

void GTalkWindow::calc()
{
    // Input and crawl wait for the fade. The counter goes 1 to 5 in five calls, and the sixth sets
    // it back to 0 for the next fade and clears the flags.
    if (fadingIn || fadingOut) {
        if (fadeCounter < kFadeSteps) {
            ++fadeCounter;
        } else {
            fadeCounter = 0;
            fadingIn = fadingOut = false;
        }
        return;
    }
    // A window that holds no speech (reset) has nothing to crawl.
    if (finished || line < 1 || line > kTalkLineNum) return;

    // A click counts on release: the button was down in the previous frame and is up now.
    const bool click = prevLButton && !lButton;
    if (click || keyEnter) {
        // The first click during the crawl jumps to the last line, and a further one finishes the
        // speech. An empty last line counts as shown as soon as it is reached.
        if (position >= lineLength(line - 1) && line == kTalkLineNum) {
            finished = true;
        } else {
            line = kTalkLineNum;
            position = 32;
            countdown = crawlDelayFrames;
        }
        return;
    }

    if (countdown <= 0) return;
    // With a delay of 5 the text moves on at every fifth call; the step to a new line costs one
    // such wait too.
    if (--countdown != 0) return;
    const char* text = speech.line[line - 1];
    if (position < lineLength(line - 1)) {
        // A two-byte character is passed in one step, so the crawl doesn't stop in the middle of
        // it.
        position += plat::isSjisLead(static_cast<unsigned char>(text[position])) ? 2 : 1;
        countdown = crawlDelayFrames;
    } else if (line < kTalkLineNum) {
        ++line;
        position = 0;
        countdown = crawlDelayFrames;
    }
    // Otherwise the crawl is complete and the countdown stays 0.
}

int GTalkWindow::fadeAlpha() const
{
    // At counter 2 a fade-in gives 255 * 2 / 5 = 102 and a fade-out 153.
    if (fadingIn) return 255 * fadeCounter / kFadeSteps;
    if (fadingOut) return 255 - 255 * fadeCounter / kFadeSteps;
    return 255;
}

namespace {

// Begins one scene block of the common 2D pattern.
void beginBlock()
{
    pGraphics->beginScene();
    pGraphics->setRenderStates();
    pGraphics->beginSprite();
}

std::uint32_t white(int alpha) { return (std::uint32_t(alpha & 0xFF) << 24) | 0x00FFFFFFu; }

} // namespace

void GTalkWindow::drawFace()
{
    if (!pGraphics) return;
    const std::uint32_t colour = white(fadeAlpha());
    beginBlock();
    // The effect is drawn first so that it lies behind the portrait.
    if (speech.effectNo > 0 && effectPicture)
        effectPicture->drawColor(float(x), float(y), 0, 0, kAreaSide, kAreaSide, colour);
    if (speech.faceNo > 0 && speech.expressionNo > 0 && portrait)
        portrait->drawColor(float(x), float(y), 0, 0, kAreaSide, kAreaSide, colour);
    pGraphics->endSprite();
    pGraphics->endScene();
}

void GTalkWindow::drawMessBox()
{
    if (!pGraphics) return;
    const int bx = boxX(), by = boxY();
    beginBlock();
    if (speech.boxNo > 0 && boxPicture)
        boxPicture->drawColor(float(bx), float(by), 0, 0, kBoxW, kBoxH, white(fadeAlpha()));
    pGraphics->endSprite();
    // The text is passed a colour without alpha, so it is dropped for the whole fade-out while the
    // box still fades.
    if (speech.boxNo > 0 && !fadingOut) {
        const int top = by + (posNo == 0 ? 16 : 40);
        const int lines = std::min(line, kTalkLineNum);
        for (int i = 0; i < lines; ++i) {
            char text[kTalkLineSize];
            int n = lineLength(i);
            // Only the line being crawled is cut at position; the lines above it are shown whole.
            // The copy is needed to end the text there, and n leaves room for the terminator
            // because mendSpeech keeps one in each line.
            if (i == lines - 1) n = std::clamp(position, 0, n);
            std::memcpy(text, speech.line[i], static_cast<std::size_t>(n));
            text[n] = '\0';
            if (n > 0)
                pGraphics->drawText(bx + 40, top + kLineStep * i, text, GTEXT_LEFT, kTextSize, kTextRed, kTextGreen,
                                    kTextBlue);
        }
    }
    pGraphics->beginSprite();
    pGraphics->endSprite();
    pGraphics->endScene();
}

void GTalkWindow::close()
{
    countdown = crawlDelayFrames;
    position = 0;
    line = 1;
    fadeCounter = 0;
    // Makes the next speech on this side fade in again. The portrait and picture pointers stay,
    // but the zeroed speech keeps them from being drawn.
    faceNo = 0;
    finished = fadingIn = fadingOut = false;
    std::memset(&speech, 0, sizeof speech);
}
