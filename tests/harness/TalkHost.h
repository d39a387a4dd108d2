#pragma once
// A stand-in for the talk service's callers (the diplomacy and court windows,
// the turn events, the raise and march phases): it takes scene 5's frame and
// runs there what a caller does, the input snapshot, GTalk::calc and then, in
// the draw, the map plate with GTalk::draw between the scene blocks. A
// conversation is found and started through the root (GGame::findTalkMess,
// GGame::startTalk) and played out by clicks, as a player reads it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "data/GameState.h"
#include "gfx/GGraphics.h"
#include "gfx/GSprite.h"
#include "harness/GameHarness.h"
#include "strategy/GTalk.h"
#include "strategy/GTalkWindow.h"

namespace testenv {

class TalkHost {
public:
    // One speech as its window showed it.
    struct Speech {
        int index = 0;  // the record
        int window = 0; // 0 left, 1 right
        int face = 0, expression = 0;
        bool portrait = false; // the portrait file was loaded
        bool box = false;      // the text box picture was there
        std::string lines[3];  // after the placeholders were filled
    };
    struct Played {
        int index = 0; // the record the lookup gave
        bool ended = false;
        int frames = 0;
        std::vector<Speech> speeches;
    };

    explicit TalkHost(GameHarness& h) : h_(h)
    {
        GGame& g = h_.game();
        g.sceneTable[SCENE_STRATEGY] = {[] {}, [this] { calcFrame(); }, [this] { drawFrame(); }};
        g.sceneNo = SCENE_STRATEGY;
        g.reqSceneNo = -1;
        g.prevSceneNo = SCENE_TOURYOU_SELECT;
    }

    // The scenario's tables and its conversation file, as a new game loads them.
    bool loadScenario(int s)
    {
        GGame& g = h_.game();
        gameState.nowScenarioNo = s;
        g.loadCountryData(s);
        g.loadBushidanData(s);
        g.loadTouryouData(s);
        g.initCountryPlacement();
        char path[64];
        std::snprintf(path, sizeof path, "DAT\\SCEN_%02d\\TalkMessData01%02d.dat", s, s);
        return g.talk->loadTalkMessData(path);
    }

    // Finds and starts a conversation, then clicks through it (the button
    // goes down in one frame and up in the next) until it is over, and closes it.
    Played play(int key1, int key2, int kind, int variant, int maxFrames = 1000)
    {
        GGame& g = h_.game();
        start(key1, key2, kind, variant);
        for (int f = 0; f < maxFrames && !g.chkTalkEnd(); ++f) {
            h_.mouse(400, 300, f % 2 == 0);
            h_.frames();
            ++played_.frames;
        }
        h_.mouse(400, 300);
        played_.ended = g.chkTalkEnd();
        g.talk->closeTalk();
        return played_;
    }

    // Only the start, as a caller makes it; the frames are the test's.
    int start(int key1, int key2, int kind, int variant)
    {
        GGame& g = h_.game();
        g.talk->closeTalk();
        played_ = Played{};
        last_ = 0;
        played_.index = g.findTalkMess(key1, key2, kind, variant);
        g.startTalk(played_.index, key1, key2);
        g.setTalkLayout();
        note();
        return played_.index;
    }

private:
    void calcFrame()
    {
        GSceneBase::getInput();
        h_.game().calcTalk();
        note();
    }

    void drawFrame()
    {
        GGame& g = h_.game();
        GGraphics& gr = *g.graphics;
        gr.beginScene();
        gr.setRenderStates();
        gr.beginSprite();
        if (GSprite* plate = g.getPicture("MAP\\ZOOM\\BgMapPlate00.kds")) plate->draw(0, 0, 0, 0, g.clientW, g.clientH);
        gr.endSprite();
        gr.endScene();
        g.drawTalk();
        gr.beginScene();
        gr.setRenderStates();
        gr.beginSprite();
        gr.endSprite();
        gr.endScene();
        gr.present();
    }

    // Notes the speech a new record put up.
    void note()
    {
        const GTalk& talk = *h_.game().talk;
        const int index = talk.currentIndex;
        if (index <= 0 || index == last_) return;
        last_ = index;
        const TalkMessData& rec = talk.talkMessList[static_cast<std::size_t>(index)];
        const GTalkWindow& w = rec.window == 0 ? *talk.leftWindow : *talk.rightWindow;
        Speech s;
        s.index = index;
        s.window = rec.window == 0 ? 0 : 1;
        s.face = w.speech.faceNo;
        s.expression = w.speech.expressionNo;
        s.portrait = w.portrait && w.portrait->texture;
        s.box = w.boxPicture && w.boxPicture->texture;
        for (int i = 0; i < 3; ++i) s.lines[i] = std::string(w.speech.line[i], ::strnlen(w.speech.line[i], 33));
        played_.speeches.push_back(s);
    }

    GameHarness& h_;
    Played played_;
    int last_ = 0;
};

} // namespace testenv
