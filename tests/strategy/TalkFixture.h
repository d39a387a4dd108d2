#pragma once
// The talk service on a headless root: conversation records built in the
// test, frames stepped by hand with the input snapshot set directly, and the
// debug log and message boxes open for inspection.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "data/GameState.h"
#include "harness/GameHarness.h"
#include "platform/MessageBox.h"
#include "platform/SjLiteral.h"
#include "strategy/GTalk.h"
#include "strategy/GTalkWindow.h"

namespace talktest {

// One speech: kind, variant, keys, who speaks and where, the next record.
struct Rec {
    int kind = 1, variant = 0;
    int key1 = 0, key2 = 0;
    int order = 1, window = 0;
    int next = 0;
    int repeat = 0;
    int box = 1, face = 0, expression = 1, effect = 0;
    const char* lines[3] = {"", "", ""};
};

inline TalkMessData record(const Rec& r)
{
    TalkMessData d{};
    d.kind = static_cast<std::int16_t>(r.kind);
    d.variant = static_cast<std::int16_t>(r.variant);
    d.key1 = static_cast<std::int16_t>(r.key1);
    d.key2 = static_cast<std::int16_t>(r.key2);
    d.speakerOrder = static_cast<std::int16_t>(r.order);
    d.window = static_cast<std::int16_t>(r.window);
    d.nextIndex = static_cast<std::int16_t>(r.next);
    d.repeatCount = static_cast<std::int16_t>(r.repeat);
    d.speech.boxNo = static_cast<std::int16_t>(r.box);
    d.speech.faceNo = static_cast<std::int16_t>(r.face);
    d.speech.expressionNo = static_cast<std::int16_t>(r.expression);
    d.speech.effectNo = static_cast<std::int16_t>(r.effect);
    for (int i = 0; i < 3; ++i) std::strncpy(d.speech.line[i], r.lines[i], kTalkLineSize - 1);
    return d;
}

class TalkTest : public ::testing::Test {
protected:
    // withGameData: the generated game folder (pictures, scenario 1's bands).
    explicit TalkTest(bool withGameData = false)
    {
        if (withGameData && testenv::generatedGameDir().empty()) return;
        harness = withGameData ? std::make_unique<testenv::GameHarness>(800, 528, testenv::generatedGameDir())
                               : std::make_unique<testenv::GameHarness>();
        talk = harness->game().talk;
        if (withGameData) {
            harness->game().loadBushidanData(1);
            harness->game().loadTouryouData(1);
            harness->game().loadCountryData(1);
        }
        GSceneBase::prevLButton = GSceneBase::lButton = GSceneBase::keyEnter = 0;
        plat::clearRecordedMessages();
    }

    bool ready() const { return talk != nullptr; }
    GGame& game() { return harness->game(); }

    // The table: the placeholder, then the records (index n is the n-th).
    void setTable(const std::vector<Rec>& recs)
    {
        std::vector<TalkMessData> list{TalkMessData{}};
        for (const Rec& r : recs) list.push_back(record(r));
        talk->setTalkMessList(std::move(list));
        talk->closeTalk();
    }

    // One frame with the left button down or up (a click is down, then up).
    bool frame(bool down = false, bool enter = false)
    {
        GSceneBase::prevLButton = GSceneBase::lButton;
        GSceneBase::lButton = down ? 1 : 0;
        GSceneBase::keyEnter = enter ? 1 : 0;
        return talk->calc();
    }
    void click()
    {
        frame(true);
        frame(false);
    }
    // Clicks until the conversation is over; the frames it took (-1: never).
    int playOut(int maxFrames = 2000)
    {
        for (int f = 0; f < maxFrames; ++f)
            if (frame(f % 2 == 0)) return f + 1;
        return -1;
    }
    void runFade()
    {
        for (int i = 0; i < 6; ++i) frame();
    }

    // The debug log from here on (the debug switch file's effect).
    void debugLogOn()
    {
        GGame& g = game();
        g.debugFileOn = 1;
        g.debugFileHere = 0;
        delete g.debugLog;
        g.debugLog = new GDebugLog(&g);
        pDebugLog = g.debugLog;
    }
    std::string debugLog() const
    {
        auto bytes = testenv::TempEnv::read(harness->env().env() / "★debugLog.txt");
        return std::string(bytes.begin(), bytes.end());
    }

    std::unique_ptr<testenv::GameHarness> harness;
    GTalk* talk = nullptr;
};

} // namespace talktest
