#pragma once
// Base of every scene and of every data or window object that needs the root.
// Its constructor publishes the four process-wide pointers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class GGame;
class GGraphics;
class GSoundPlayer;
class GDebugLog;
class GSprite;
struct MessData;
struct AcceptMessData;
struct ResConditionData;
struct CorpsData;

extern GGame* pGame;
extern GGraphics* pGraphics;
extern GSoundPlayer* pSound;
extern GDebugLog* pDebugLog;

class GSceneBase {
public:
    explicit GSceneBase(GGame* game);
    virtual ~GSceneBase();

    // ---- input snapshot and sound helpers (scene base)
    // The input snapshot: process-wide, written only by getInput (except
    // idleWait). A click is prevLButton set and lButton clear.
    static inline std::int32_t mouseX = 0, mouseY = 0;
    static inline std::int32_t prevMouseX = 0, prevMouseY = 0;
    static inline std::uint8_t mouseMove = 0;
    static inline std::uint8_t lButton = 0, rButton = 0; // the right counts only while the left is up
    static inline std::uint8_t prevLButton = 0, prevRButton = 0;
    static inline std::uint8_t lButtonHold = 0, rButtonHold = 0;
    static inline std::int32_t wheelPos = 0, prevWheelPos = 0; // the mouse's absolute wheel position
    static inline std::uint8_t wheelUp = 0, wheelDown = 0;
    static inline std::uint8_t keyLeft = 0, keyUp = 0, keyRight = 0, keyDown = 0;
    static inline std::uint8_t keyEnter = 0, keyEsc = 0;
    static inline std::uint8_t keyF[6] = {};  // F1..F6
    static inline std::int32_t idleCount = 0; // frames without mouse movement
    static inline std::int32_t idleWait = 0;  // while above 0, idleCount is frozen
    // The start menu's background picture (created by the start menu, deleted here).
    static inline GSprite* titlePicture = nullptr;

    // Takes the input snapshot; the first call of every scene's calc.
    static void getInput();
    // Does nothing; called at the start of every draw and at the end of the root's construction.
    static void emptyProc();
    // Main-game music: track 2 once the player dominates more than 3 provinces, else 1.
    static void playStrategyBgm();
    // Battle music: track 5 once the player has taken the capital, else 4.
    static void playBattleBgm();
    // The confirm, cancel and third effect.
    static void playSe01();
    static void playSe02();
    static void playSe03();
    // The save reader's twelve staging lists and the scenario event tables
    // are emptied when a scene object is made and destroyed.
    static void clearSaveStagingLists();
    static void clearEventTables();

    // ---- buttons (button layout table)
    // Prepares a button from a sheet (may be null) and a record of the button
    // layout table (negative: none); false for no button.
    static bool setButton(class GButton* button, GSprite* sheet, int layoutIndex, bool enabled);

    // ---- message box, help bar and fade
    // The help bar of the main map: up to three lines of guidance chosen by
    // command group, sub-command and kind.
    static void drawCommandHelp(int group, int subCommand, int kind);
    // The full-screen fade, as dark as fadeCount says.
    static void drawFadeOverlay();
    // The fade counter, 0 (clear) to 60 (black).
    static std::int32_t fadeCount;
    // The answer to the open box without buttons (a notice): a click or
    // Enter answers 0 and closes it, so the next caller does not find it
    // open; -1 while unanswered.
    static int answerBoxWithoutButtons(bool click);
    // A close request of the window (scenes 1 to 5): the question "ゲームを
    // 終了します。" / "よろしいですか？", then scene 7 or back. True while one
    // is pending (the scene does nothing else then). The question never
    // replaces another open box: the request waits until that box is
    // answered. answer, when given: -1 unanswered, 0 quit (scene 7
    // requested), 1 declined (the request cleared).
    static bool calcCloseRequest(int* answer = nullptr);
    // The close question is open (its box is to be drawn).
    static bool closeQuestionOpen();

    // ---- message texts
    // Nineteen process-wide message-variable slots (kinds 0..18), each a used
    // flag and up to 20 bytes of text, expanded into the "@v<name>#"
    // placeholders of scenario texts. Message types: 0 conversations, 1 battle
    // event messages and call-up answers, 2 the ending chronicle. Band numbers
    // 0 and 2000 mean no band.
    static constexpr int kMessVarNum = 19;
    static constexpr std::size_t kMessVarSize = 20;
    // Bytes a makeKanjiNumStr destination needs (four positions and a terminator).
    static constexpr std::size_t kKanjiNumStrSize = 9;
    // The value (clamped to 0..9999) positionally in kanji digits, at most four
    // positions; leading zero positions as full-width spaces when spacePad is
    // set. Returns the byte length written to dest.
    static int makeKanjiNumStr(int value, int digits, char* dest, bool spacePad);
    static void clearMessVar();
    // Marks the slot used and copies text up to its terminator, at most 20
    // bytes, cut on a character boundary. A kind outside 0..18 is ignored.
    static void setMessVar(int kind, const char* text);
    // The kind of the n-th (1-based) recognised placeholder of text; 0 when none.
    static int getMessVarKind(std::string_view text, int n);
    static void expandMessVar(std::string_view text, std::string& out);
    // Expands the text in buffer (read bounded by bufferSize) into itself, cut
    // to fit limit bytes with its terminator (limit is also bounded by
    // bufferSize) on a character boundary; true when it was cut.
    static bool replaceMessVar(char* buffer, std::size_t bufferSize, std::size_t limit);
    template <std::size_t N> static bool replaceMessVar(char (&buffer)[N], std::size_t limit)
    {
        return replaceMessVar(buffer, N, limit);
    }
    static void setMessVarByKind(int type, int kind, int bushidanA, int bushidanB);
    static void setMessVarAll(int type, int bushidanA, int bushidanB);

    // Scenario event files, loaded into the process-wide tables of
    // data/EventTables.h; false when a file cannot be read (its table stays empty).
    static bool loadEventMess(int scenarioNo);
    static bool loadEventVariableFlag(int scenarioNo);
    static bool loadAcceptMess(int scenarioNo);
    static bool loadResCondition(int scenarioNo);
    // Replace a whole table (the save loader).
    static void setEventMessList(std::vector<MessData> list);
    static void setEventVariableList(std::vector<std::int16_t> list);
    static void setEventFlagList(std::vector<std::uint8_t> list);
    static void setAcceptMessList(std::vector<AcceptMessData> list);
    static void setResConditionList(std::vector<ResConditionData> list);

    // ---- ending judge
    // The ending file number of the first ending condition that passes (0:
    // the game goes on); sets endingTouryouNo. Run once per turn start.
    static int chkEndGameJudge();
    // actual against reference under a comparison code: 1 ==, 2 >=, 3 <=,
    // 4 >, 5 <; any other code never passes.
    static bool chkCompSign(int actual, int code, int reference);
    // b is a, holds any relation toward a, or is the vassal of a living
    // third house allied with a; false when a has no record.
    static bool chkFriendTouryou(int a, int b);
    // The living house with the largest share sum, the lower number on a
    // tie; the size of the house table when none lives.
    static int getSaidaiTouryou();

    // ---- shared drawing helpers
    // Top-left corner of the centred 768 x 512 map dialog (calcDialogPos).
    static inline std::int32_t dialogX = 0, dialogY = 0;
    // ARGB tint of each house head's provinces, by house-head number 0..16.
    static constexpr int kHouseColorNum = 17;
    static const std::uint32_t houseColorTable[kHouseColorNum];
    // Digit styles of the root's digit sheet "GRP\numberParts.kds".
    static constexpr int kNumberStyleNum = 12;
    static void calcDialogPos();
    static std::int32_t getDialogWidth();
    static std::int32_t getDialogHeight();
    // The dialog's nine-slice frame at (x, y), then the overview-map background inside it.
    static void drawDialogFrame(int x, int y);
    // value in `digits` digit cells of a style (0..11): only its last digits
    // when it has more (then zero-filled); leading zeros blank unless zeroFill.
    static void drawNumber(int style, int x, int y, int value, int digits, bool zeroFill);
    // 0..99 as two digits of style 0..4: the units beside the tens, or below them.
    static void drawNumber2(int style, int x, int y, int value, bool sideBySide);
    // Tiles the picture's 256 x 256 corner over the whole client area once the
    // client size has differed from 800 x 528.
    static void drawMarginPattern(GSprite* picture);
    // The title picture centred on the margin pattern, in a sprite batch of its own.
    static void drawStartBack();
    // A province on the overview map at (x, y) plus its placement, tinted in
    // the colour of house head `colour` (0: no tint), then its "_c03" picture
    // when flagA is set, else its "_c01" picture when flagB is set.
    static void drawCountryPict(int x, int y, int countryNo, int colour, bool flagA, bool flagB);
    // The province information panel: under the map dialog, or at the
    // bottom of the client area.
    static void drawCountryInfo(int countryNo, bool bottom);

    // ---- information cards
    // The house-head card (isBand 0, number = house head; placement 0 or 2)
    // or the band card (isBand not 0, number = band); viewer is the house head
    // whose relation is shown, morale the band's morale in an army. flag has
    // no effect with these placements. Drawn inside the caller's open sprite
    // batch, which each card leaves open.
    static void drawBushidanCard(int x, int y, int number, int viewer, int isBand, int placement, int flag, int morale);
    // One unit (index 0..6) of an army, and the whole army numbered corpsNo.
    static void drawCorpsUnitCard(int x, int y, CorpsData corps, int unitIndex);
    static void drawCorpsCard(int x, int y, CorpsData corps, int corpsNo);
    // The animation counters of the band, unit and army cards: each 0..27,
    // one step per draw of its kind; the frame shown is the counter / 7.
    static inline std::int32_t bandCardAnimCount = 0, unitCardAnimCount = 0, corpsCardAnimCount = 0;
    // A house head's shares summed over all provinces, and the number of
    // provinces whose fief he holds.
    static int getTouryouShareSum(int bossNo);
    static int getFiefCountryNum(int bossNo);

    // ---- ending judge helpers
    // The ending's message file "DAT\SCEN_%02d\MSG\endMsgDat%02d_%03d.dat"
    // (the scenario number twice, then the ending file number) into out,
    // always terminated; false when it had to be cut to outSize.
    static bool makeEndMsgFileName(char* out, std::size_t outSize, int scenarioNo, int endingFileNo);
    template <std::size_t N> static bool makeEndMsgFileName(char (&out)[N], int scenarioNo, int endingFileNo)
    {
        return makeEndMsgFileName(out, N, scenarioNo, endingFileNo);
    }
};
