#pragma once
// The raise phase of the player's turn (mobilisation and army organisation)
// and the organisation screen of an army. The raise names the army's target,
// the province where it gathers and the provinces called up; the bands answer
// province by province on the map and become a new army, which is handed to
// the organisation screen: a new army's commander-in-chief, the units of an
// army before its battle, or a look at an army of the map. The mobilisation,
// which the computer houses use too, lives here as well.
#include <cstdint>
#include <vector>

#include "app/GSceneBase.h"
#include "data/BushidanData.h"
#include "data/CorpsData.h"
#include "data/CountryData.h"
#include "data/MessData.h"
#include "data/OrganizeListData.h"
#include "ui/GButton.h"

class GSprite;

class GStrategyRaise : public GSceneBase {
public:
    // The state that reports the raise, or the organisation screen, done.
    static constexpr int kDone = 22;
    // The state in which the organisation screen runs.
    static constexpr int kOrganize = 21;
    static constexpr int kRowsPerPage = 10;
    static constexpr int kSortButtonNum = 8;
    static constexpr int kPageButtonNum = 4;
    // organizeMode
    static constexpr int kModeNone = 1, kModeCommander = 2, kModeUnit = 3;

    explicit GStrategyRaise(GGame* game);
    ~GStrategyRaise() override;

    // ---- the raise phase
    void init();
    void calc(bool click);
    void draw();
    // The bands called up on the map, and the marks of the raise.
    void drawCallUp();
    void drawCallUpBushidan(bool done);
    void drawRaiseMark();
    void drawSelectFrame();
    // Empties every list of the raise and of the organisation.
    void clearList();
    // The candidates of the raise province (mode 2), of the call-up (mode 4),
    // and the result screen (mode 5).
    void makeRaiseCountryList();
    void makeCallUpCountryList();
    void initSelectMode();
    // 1-based number of the first army in the province whose owner is
    // another house and no friend of bossNo; 0 none.
    int getEnemyCorpsNo(int bossNo, int countryNo);
    // Does the cloistered emperor ask the player to desist from this target?
    bool chkCourtRequest(CountryData country);
    // anyMessList: the answers for any band.
    void makeAnyMessList();
    // The answer of an answering band: one of its own, else one for any band,
    // else an empty one; its lines filled with the band's names, each
    // terminated within its field. Draws from the game's generator.
    AcceptMessData makeCallUpAnswer(int bushidanNo);


    // ---- mobilisation of one province for house head bossNo
    // Call-up mode (callUp true): the answering bands are written into table
    // from startPos on, support the caller's side from then on, and the
    // province keeps the call-up (with country's callUpOrder); returns the
    // entries written. Prediction mode: the troops to expect; nothing is
    // changed and table may be null. Both draw from the game's generator.
    int calcCallUp(int bossNo, CountryData country, CallUpData* table, int targetCountryNo, int raiseCountryNo,
                   int startPos, bool callUp);
    // The troops every band that could answer would bring; no draw, no change.
    int calcCallUpIdeal(int bossNo, CountryData country);
    // After a command: supporters of bossNo in its provinces who neither
    // answered nor serve one of his armies turn neutral.
    void procCallUpRelease(int bossNo, std::vector<CountryData> countries);

    // ---- the organisation screen
    // A new army (1-based number) right after its call-up.
    void initOrganize(int corpsNo);
    // An existing army (1-based number, a copy of its record): the arrangement
    // before a battle, or the view of an army when viewOnly is set.
    void initReorganize(int corpsNo, CorpsData corps);
    void calcOrganize(bool click);
    // Exchange sort of the rows: -1 generals first then by band number,
    // 0 unit, 1 supported house head (both ascending), 2..7 morale, troops
    // and the four abilities (descending). Equal keys never swap.
    void sortOrganizeList(int key);
    // The buttons' captions and every row's unit, after a change of the units.
    void setOrganizeLabel();
    // A commander-in-chief, at least one unit led, and troops in every led unit.
    bool chkOrganize();
    void drawOrganize();
    void drawOrganizeList();

    // ---- the raise
    std::int32_t panelX = 0, panelY = 0; // the choice panel
    std::int32_t raiseState = 0;         // 1..22; 22 the phase (or the organisation) is over
    std::int32_t returnState = 0;        // where a declined cancel question goes back to
    std::int32_t screenMode = 0;         // 1 target, 2 raise province, 4 call-up, 5 result, 6 organisation
    std::uint8_t boxOpen = 0;            // a message box is open: the map highlights nothing
    std::int32_t raiseTargetType = 0;    // 1 a province, 2 an army, 0 none
    std::int32_t raiseTargetCountryNo = 0;
    std::int32_t raiseTargetCorpsNo = 0; // 1-based, 0 none
    std::int32_t raiseCountryNo = 0;     // where the new army gathers, 0 none
    std::int32_t hoverCountryNo = 0;     // province under the mouse that may be chosen now
    std::vector<CountryData> callUpCountryList;
    CorpsData newCorps{};
    // The call-up counters of the command in progress.
    std::int32_t callUpStartPos = 0; // where the call-up in progress writes
    std::int32_t callUpCount = 0;    // entries written
    std::int32_t callUpAskedNum = 0; // bands asked, in both modes
    std::int32_t callUpTroops = 0;   // troops written
    std::int32_t provinceAnswerNum = 0, finishCount = 0, provinceIndex = 0;
    std::int32_t resultFrame = 0, resultShown = 0, resultHalf = 0, resultRate = 0;
    std::vector<AcceptMessData> answerMessList, bandMessList, anyMessList;
    std::int32_t organizeCorpsNo = 0; // the army handed to the organisation, 1-based
    std::vector<std::int32_t> corpsCountryList;
    GButton decideButton, cancelButton, provinceButton, armyButton, backButton;
    GSprite* panelPicture = nullptr; // "GRP\phasecommand04.kds", the main scene's
    std::vector<CountryData> candidateList;

    // ---- the organisation
    CorpsData workCorps{}; // stored back only when the organisation is finished
    std::int32_t generalNum = 0;
    std::vector<BushidanData> generalList;
    std::int32_t organizeMode = 0; // kModeNone, kModeCommander, kModeUnit
    std::int32_t workCorpsNo = 0;  // 1-based
    std::int32_t sortKey = -1;
    std::int32_t selectedUnit = 0; // 1..7, 0 none
    std::int32_t pageTop = 0;      // first row shown
    std::int32_t pageNo = 0;       // from 0
    std::int32_t pageNum = 0;      // pages of ten rows, a partial page counted
    std::int32_t hoverRow = 0;     // 1..10 on the page, 0 none
    std::int32_t hoverCorpsOrdinal = 0, hoverBushidanNo = 0, hoverMorale = 0, hoverUnit = 0;
    std::int32_t organizeX = 0, organizeY = 0; // the panel, 800 wide
    std::int32_t listX = 0, listY = 0;         // the list of rows
    std::int32_t memberX = 0, memberY = 0;     // the edited unit's members
    std::uint8_t finishAsked = 0;
    std::uint8_t reorganize = 0; // an existing army (1) or a new one (0)
    std::uint8_t viewOnly = 0;
    GButton commanderButton;
    GButton unitButton[kCorpsUnitNum];
    GButton finishButton, closeButton;
    GButton sortButton[kSortButtonNum];
    GButton pageButton[kPageButtonNum]; // previous, next, first, last

    // ---- the root's shared pictures
    GSprite* boardPicture = nullptr;      // "GRP\OrganizedBoard.kds"
    GSprite* buttonPicture = nullptr;     // "GRP\OrganizedButton.kds"
    GSprite* geneNamePicture = nullptr;   // "GRP\OrganizedGeneName01.kds"
    GSprite* corpsListPicture = nullptr;  // "GRP\OrganizedArmyCorpsList.kds"
    GSprite* selectListPicture = nullptr; // "GRP\OrganizedSelectList.kds"
    GSprite* armyNumberPicture = nullptr; // "GRP\OrganizedArmyNumber.kds"

private:
    void copyPictures();
    // The panel, its sub-panels and every button at the current client size.
    void layoutOrganize();
    void setUpOrganizeButtons(bool unitsActive);
    void setCommanderCaption();
    // The commander's and the seven unit buttons' captions.
    void setUnitCaptions();
    void buildGeneralList(bool reorganizing);
    void buildOrganizeList(bool reorganizing, int battlefield);
    void startOrganizeList();
    void setPageButtons();
    void turnPage(int delta);
    // The row under the pointer in the list, -1 none.
    int rowUnderPointer() const;
    bool validRow(const OrganizeListData& r) const;
    void chooseCommander(const OrganizeListData& r);
    bool editUnit(const OrganizeListData& r);
    void finishOrganize();
    void endOrganize();
    // The band card's place: clear of what the pointer is over.
    int cardY() const;
    // The raise's steps.
    void setUpTargetCandidates();
    void updateHover();
    // The cancel button or Esc, and in the call-up choice the decide button
    // or Enter; true when one acted.
    bool calcCancelOrDecide(bool click);
    void pickTarget(int countryNo);
    void askTargetQuestion();
    void answerTargetQuestion(bool click);
    void startCommand();
    void calcCallUpProvince();
    void calcResult();
    void openQuestion(const char* a, const char* b, const char* c);
    void openNotice(const char* a, const char* b);
    // The answer to the open question (-1 while unanswered), and whether the
    // open notice was closed; either clears boxOpen once answered.
    int answerQuestion(bool click);
    bool noticeClosed(bool click);
    // The choice panel's place, centred, and its buttons with it.
    void placeChoicePanel();
};
