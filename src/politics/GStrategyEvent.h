#pragma once
// The turn events of the main scene. At every turn start the turn machine
// calls calc once a frame until done is set: the first call builds the turn's
// queue (pre-events, random events, court events; computer houses answer
// at once), then the dialogue shows the entries one by one, asks the player
// where an event concerns him and applies the outcome.
//
// The work is spread over two files:
//  - GStrategyEvent.cpp: the manager, the queue and every trigger;
//  - GStrategyEventShow.cpp: the dialogue and the consequences.
#include <cstdint>
#include <vector>

#include "app/GSceneBase.h"
#include "data/BushidanData.h"

class GTalk;

#pragma pack(push, 1)
// One event of this turn (a run-time record, never saved). Every field its
// maker does not set is zero.
struct EventQueueData {
    std::int32_t type;   // event kind 0..12
    std::int32_t leader; // house concerned
    std::int32_t otherLeader;
    std::int32_t amount; // prestige change shown to the player
    std::int32_t rankNo;
    std::int32_t countryNo;
    std::int32_t deadBushidanNo;
    std::int32_t successorBushidanNo;
    std::int32_t geneBushidanNo;
    std::int32_t movedCount; // bands that changed side
    std::uint8_t playerConcerned;
    std::uint8_t accepted;
    std::uint8_t revoltSuccess;
    std::uint8_t becomesHead;
};
#pragma pack(pop)

class GStrategyEvent : public GSceneBase {
public:
    // Event kinds.
    enum EventType : int {
        kPursuitOverdue = 0,
        kSummonsOverdue = 1,
        kPursuitOrder = 2,
        kSummons = 3,
        kOfficialRank = 4,
        kKumano = 5,
        kEscort = 6,
        kEscape = 7,
        kGeneAppear = 8,
        kTouryouDeath = 9,
        kRevolt = 10,
        kRevoltSpread = 11,
        kTakamaruRevolt = 12,
    };

    explicit GStrategyEvent(GGame* game);
    ~GStrategyEvent() override;

    // ---- the manager and the triggers
    // Takes the talk service the events speak through; state 1, queue empty.
    void init(GTalk* talkService);
    // One step a frame of the event phase of a turn start.
    std::uint8_t calc();
    void draw();
    void clearEventList();
    void makeEventList();
    std::uint8_t procEventEnd();
    void chkPreEvent();
    void chkRandomEvent();
    void chkCourtEvent();
    bool chkCourtEventTouryou(int bossNo);
    bool chkEvPursuitOrder(int bossNo, int target);
    bool chkEvSummons(int& candidate);
    bool chkEvOfficialRank(int bossNo);
    int getNewOfficialRank(int bossNo);
    bool chkEvKumano(int bossNo);
    bool chkEvEscort(int bossNo);
    bool chkEvEscape();
    bool chkComPursuitOrder(int bossNo);
    bool chkComSummons(int bossNo);
    bool chkComOfficialRank(int bossNo);
    bool chkComKumano(int bossNo);
    bool chkComEscort(int bossNo);
    bool chkEvGeneAppear(BushidanData band);
    bool chkEvTouryouDeath(int bossNo);
    int getHeikePrestigeDrop();
    bool chkEvRevolt(int countryNo, int base);
    void getRevoltSpreadCountry(int countryNo, std::vector<int>& added, std::vector<int>& considered);
    int chkEvRevoltOfTakamaru();

    // ---- the dialogue and the consequences
    int procEventShow(int queueIndex);
    std::uint8_t procEventDialogue();
    void drawDialogue();
    void setEventResult();
    void setSuccessionOfTakamaru(int bossNo);

private:
    // ---- the dialogue and the consequences: helpers
    // The entry shown now is over: the next one is shown.
    void showNextEntry();
    // The court's conversation of this kind with the own band of the house
    // concerned (kind 115 with no speakers).
    void startEventTalk(int kind);
    // The talk windows drawn in scene blocks of their own.
    void drawTalkApart();
    // The player's outcome after the answer's conversation (substates 4, 5).
    void showPlayerOutcome();
    // A question of the revolt of 鷹丸 answered (substates 31, 34, 35).
    void answerTakamaru(int answer);
    void setSuccession();
    void setRevolt();
    void setRevoltOfTakamaru();

public:
    // ---- state
    std::int32_t state = 1;    // 1 build the list, 2 dialogue, 3 end of the event phase
    std::int32_t substate = 0; // dialogue step, 0 idle
    std::int32_t index = 0;    // queue index of the next entry to show
    std::uint8_t done = 1;     // the event phase of this turn start is over
    EventQueueData current = {};
    std::vector<EventQueueData> queue;
    GTalk* talk = nullptr; // borrowed
};
