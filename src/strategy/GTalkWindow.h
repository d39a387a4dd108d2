#pragma once
// One of the two portrait windows of the talk service: the speaker's portrait
// over an effect picture, and a text box in which up to three lines crawl in
// character by character. Position 0 is the left window, 1 the right one.
#include <cstdint>

#include "app/GSceneBase.h"
#include "data/TalkMessData.h"

class GSprite;

class GTalkWindow : public GSceneBase {
public:
    GTalkWindow(GGame* game, int posNo);
    ~GTalkWindow() override;

    // Empty window: no speech, crawl delay from the message speed, laid out.
    void reset();
    // The 512 x 512 portrait area for the current client size.
    void setLayout();
    // Takes a speech part: the text starts crawling, the portrait is loaded.
    void setTalkMess(const TalkSpeechData& speech);
    // One frame of fade, crawl and clicks.
    void calc();
    void drawFace();
    void drawMessBox();
    // Empties the window (the borrowed pictures stay assigned).
    void close();

    // Frames per character for a message speed of the settings (0 shows the
    // whole text at once).
    static int crawlDelay(int msgSpeed);
    // Makes the lines of a speech safe to crawl and draw: each its bytes up to
    // the first zero, at most 32, cut on a character boundary (a lead byte
    // right before the terminator ends the line), the rest of the field zero.
    static void mendSpeech(TalkSpeechData& speech);
    // The alpha the window draws with (fades over five steps).
    int fadeAlpha() const;
    // The text box's top-left corner.
    int boxX() const;
    int boxY() const;

    std::int32_t x = 0, y = 0;
    bool finished = false;
    bool fadingIn = false, fadingOut = false;
    std::int32_t crawlDelayFrames = 5;
    std::int32_t countdown = -1;
    std::int32_t line = 0;     // lines being shown, 1..3 (0 after a reset)
    std::int32_t position = 0; // bytes of the current line shown so far
    std::int32_t fadeCounter = 0;
    std::int32_t faceNo = 0; // 0: the window shows nothing yet
    std::int32_t posNo = 0;
    TalkSpeechData speech{};
    GSprite* portrait = nullptr;      // owned
    GSprite* boxPicture = nullptr;    // borrowed from the talk service
    GSprite* effectPicture = nullptr; // borrowed from the talk service

private:
    // Bytes of the line before its terminator.
    int lineLength(int lineIndex) const;
};
