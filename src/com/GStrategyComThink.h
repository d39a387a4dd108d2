#pragma once
// The computer house heads' thinking. A house head searches the scenario's
// think rows of his think type; the conditions of a row fill and narrow three
// candidate lists (provinces, house heads, armies), and the command of the
// first row whose conditions hold and whose rate roll succeeds is carried out
// on them by the computer turn.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/GSceneBase.h"
#include "data/BushidanData.h"
#include "data/ComPtnData.h"
#include "data/CorpsData.h"
#include "data/CountryData.h"
#include "data/TouryouData.h"

// A candidate army: its 1-based number in the army table and a copy of it
// taken when it was listed.
struct ComCorpsEntry {
    std::int32_t corpsNo;
    CorpsData corps;
};

// Reads think rows from a file's bytes: false for a partial last row or past
// kComPtnRowMax rows (the whole rows before are kept).
bool loadComPtnRows(std::span<const std::uint8_t> bytes, std::vector<ComPtnData>& rows);

class GStrategyComThink : public GSceneBase {
public:
    explicit GStrategyComThink(GGame* game);
    ~GStrategyComThink() override;

    // Empties the think rows, the three candidate lists, callUpCountries,
    // comGeneralList and comOrganizeTable.
    void initList();
    // Reads the think rows of the scenario; false when the file is missing,
    // ends in a partial row or is cut (the whole rows read are kept).
    bool loadComPtnData(int scenarioNo);
    // Searches the think rows from row *pos (0-based) for bossNo; *pos is left
    // one past the last row examined. The command of the row that fired (1..18),
    // or 0; param1, param2, rate and the candidate lists describe that row.
    int getThinkCommand(int bossNo, int* pos);
    // Scalar item values for the major condition, filter 1 and filters 2 and 3.
    int chk1stConditionFallUnderDat(int bossNo, int itemCode);
    int chk2ndConditionFallUnderDat(int bossNo, int itemCode);
    int chk3rdConditionFallUnderDat(int bossNo, int itemCode);

    // ---- candidate list builders. newList set: the list is emptied and every
    // record scanned; clear: the list held is narrowed, unless the builder
    // appends. Each returns the size of its list afterwards.
    int getRelationCountryList(int bossNo, int item, bool newList);
    int getFallUnderCountryList(int bossNo, int compSign, int baseVal, bool newList);
    int getFallUnderCountryRateList(int bossNo, int compSign, int baseVal, bool newList);
    int subFallUnderCountryRateList(int bossNo, int compSign, int baseVal);
    int getNearCountryList(int bossNo, int hops, bool newList);
    int getFriendlyBossCountryList(int bossNo, int compSign, int baseVal, bool newList);
    int getFallUnderBossCountryList(int bossNo, int item, int compSign, int baseVal, bool newList);
    int getFriendlyBossList(int bossNo, int item, int compSign, int baseVal, bool newList);
    int getFallUnderRaiseCorpsList(int bossNo, int itemCode, int compSign, int baseVal, bool newList);
    int getNearEnemyCorpsList(int bossNo, int hops, bool newList);
    int chkTargetCorpsDistance(int bossNo, int item, int compSign, int baseVal);
    int chkTargetCorpsValue(int bossNo, int item, int compSign, int baseVal);
    // Call-up tests over the provinces where bossNo has bands (no list).
    bool chkPredictionRatio(int bossNo, int compSign, int baseVal, int param1);
    bool chkExpectedTroops(int bossNo, int compSign, int baseVal, int param1);

    // One turn of a computer house head: searches the rows and carries out
    // commands until one ends the turn; the flags below report what followed.
    void procBossThink(int bossNo);
    // The think-information panel on the map (debug trace).
    void drawThinkInfo();
    // The debug switch file is present; its AIDspBossThinkInfo switch is on.
    bool chkDebugMode() const;
    bool chkThinkInfoMode() const;
    // Forwards a line to the debug log.
    bool outputLog(const char* text, int logNo = 0);

    // ---- computer armies
    // Raises an army of bossNo toward target (a province for types 1 and 3,
    // a 1-based army number for types 2, 5, 6); true when an army was added.
    bool procRaiseCorps(int bossNo, int target, int callUpBase, int targetType);
    // Gathers comOrganizeTable for the army (corpsNo 1-based, 0 a new army;
    // countryNo a battlefield whose home bands join, 0 none) and makes it.
    void makeOrganizeTable(int bossNo, CorpsData* army, int corpsNo, int countryNo);
    // Fills the army from comOrganizeTable and stores it at corpsNo - 1, or adds it.
    void makeCorps(int bossNo, CorpsData* army, int corpsNo);
    // One march step of a computer army (corpsNo 1-based): 0 moved, fought or
    // stayed; 1 failed to take its province and disbanded; 2 attacked the
    // player; -1 no such army or target; -2 a sea army already at sea.
    int procCorpsMarch(int bossNo, int corpsNo, CorpsData army);

    // What a think reports to the turn machine; cleared at the start of each
    // computer turn.
    std::uint8_t msgPending = 0;     // a message box is open, or bands lost their land
    std::uint8_t btlFlag = 0;        // a battle between computer houses was fought
    std::uint8_t playerAttacked = 0; // a computer army attacks the player (btlCorps)
    // The parameters and occurrence rate of the row that fired last.
    std::int32_t param1 = 0;
    std::int32_t param2 = 0;
    std::int32_t rate = 0;
    std::vector<ComPtnData> comPtnList; // think rows in file order
    // The candidate lists: snapshot copies, written back by number.
    std::vector<CountryData> countryList;
    std::vector<TouryouData> touryouList;
    std::vector<ComCorpsEntry> corpsList;
    // The work of one raise: the provinces called up, best first, and the
    // generals who may command the army.
    std::vector<CountryData> callUpCountries;
    std::int32_t answerCount = 0;
    std::int32_t comGeneralNum = 0;
    std::vector<BushidanData> comGeneralList;
    // The think-information panel waits on the map for the player (debug trace).
    std::uint8_t thinkInfoShown = 0;
    // The on-screen think information.
    char thinkBossLine[128] = {};
    char thinkCommandLine[128] = {};
    char thinkMoveLine[256] = {};
    char thinkCaptureLine[256] = {};
    std::int32_t thinkBossNo = 0;  // the house head now thinking
    std::int32_t thinkCommand = 0; // the command chosen last
    std::int32_t thinkRowPos = 0;  // 1-based row that fired last (written only with the think trace on)
    std::int32_t moveDestNo = 0;   // the province of the last computer march
    // How often each command 1..18 was carried out (entry 0 unused).
    std::array<int, 19> commandCount{};

private:
    // The computer turn's steps: each command true when it ends the turn.
    // Empties the candidate lists, callUpCountries, comGeneralList and comOrganizeTable.
    void clearTurnLists();
    bool thinkTraceOn() const;
    void thinkLog(const std::string& text);
    bool runCommand(int own, int cmd);
    bool raiseOnProvince(int own);
    bool marchArmy(int own);
    void disbandArmy(int own);
    bool negotiate(int own, int cmd);
    bool breakAlliance(int own);
    bool askFief(int own);
    bool askPursuit(int own);
    bool raiseOnArmy(int own, int cmd);
};
