#pragma once
// The one root object of the process: owns every long-lived component, runs
// the scene machine and reaches the game data for everyone (through pGame).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/BushidanData.h"
#include "data/CorpsData.h"
#include "data/CountryData.h"
#include "data/GOfficialRankTable.h"
#include "data/SysInfoData.h"
#include "data/SysScenarioData.h"
#include "data/TalkMessData.h"
#include "data/TouryouData.h"
#include "platform/Window.h"

namespace plat {
class Texture;
}

class GGraphics;
class GMouse;
class GSoundPlayer;
class GDebugLog;
class GStartMenu;
class GTouryouSelect;
class GStrategyMain;
class GCountryTable;
class GCharacterData;
class GOfficialRankTable;
class GChronicle;
class GLoadMenu;
class GSaveMenu;
class GOption;
class GTalk;
class GSprite;

// Scene numbers.
enum SceneId : std::int32_t {
    SCENE_START_MENU = 0,
    SCENE_LOAD = 1,
    SCENE_SAVE = 2,
    SCENE_OPTION = 3,
    SCENE_TOURYOU_SELECT = 4,
    SCENE_STRATEGY = 5,
    SCENE_CHRONICLE = 6,
    SCENE_QUIT = 7,
};

class GGame {
public:
    GGame(plat::Window* window, int clientWidth, int clientHeight);
    virtual ~GGame();

    // ---- components (created in this order at start-up)
    GGraphics* graphics = nullptr;
    GMouse* mouse = nullptr;
    GSoundPlayer* soundPlayer = nullptr;
    GStartMenu* startMenu = nullptr;
    GTouryouSelect* touryouSelect = nullptr;
    GStrategyMain* strategyMain = nullptr;
    GDebugLog* debugLog = nullptr;
    GLoadMenu* loadMenu = nullptr;
    GSaveMenu* saveMenu = nullptr;
    GOption* option = nullptr;
    GTalk* talk = nullptr;
    GCountryTable* countryTable = nullptr;
    GCharacterData* characterData = nullptr;
    GOfficialRankTable* officialRankTable = nullptr;
    GChronicle* chronicle = nullptr;

    // ---- window, client size, keys
    plat::Window* hwnd = nullptr;
    std::int32_t clientW = 800;
    std::int32_t clientH = 528;
    std::uint8_t sizeChanged = 0;
    std::uint8_t sizePinned = 0;
    std::uint8_t keyFlag[12] = {};  // left, up, right, down, Enter, Escape, F1..F6

    // ---- debug switches ("★debugFile707.txt", section "System") and test environment
    std::uint8_t debugFileOn = 0;
    std::uint8_t debugFileHere = 0;
    std::uint8_t AIDspBossThinkInfo = 0;
    std::uint8_t AIDspThinkOverRunInfo = 0;
    std::uint8_t AIDspThinkMy2ElseFriendlyLevel = 0;
    std::uint8_t AIDspThinkPredictionRatio = 0;
    std::uint8_t outputBattleInfo = 0;
    std::uint8_t targetLostCorpsMessAll = 0;
    std::uint8_t outputEventInfo = 0;
    std::uint8_t EndingCheckMode = 0;
    std::uint8_t fkeyHook = 0;
    std::int32_t fkeyNo = 0;
    std::int32_t endingFileNoFunc[9] = {};  // endingFileNoFunc1 .. endingFileNoFunc9
    std::uint8_t outbreakRevoltOfTakamaru = 0;
    std::uint8_t revoltKeyHit = 0;
    std::uint8_t eventControlMode = 0;
    std::int32_t evControlYamashiroHold = 0;
    std::int32_t evControlSaidaiTouryou = 0;
    std::uint8_t ErrorCheckDivideNumInCountry = 0;
    std::uint8_t allTouryouSelectMode = 0;
    std::uint8_t endGameJudgeInfoDispMode = 0;
    std::uint8_t fixRandSeed = 0;
    std::int32_t fixRandSeedValue = 0;
    std::uint8_t testEnvOn = 0;
    std::int32_t BattleSeasonFix = 0;
    std::int32_t BtlBackCountryFix = 0;
    // The path of the debug switch file that was found (CP932).
    std::string debugFilePath;

    // ---- scene machine and start-up
    // Both settings images were read and the components exist.
    std::uint8_t startupOk = 0;
    // Scene 7 was reached: the main loop releases the root, destroys the
    // window and ends; nothing touches the root after that.
    std::uint8_t quitFlag = 0;
    // Close request: flag and state 1 by the close box (scenes 1..5 only);
    // state 2 while the scene's confirmation box is open; the scene clears both.
    std::uint8_t closeReq = 0;
    std::int32_t closeReqState = 0;
    // Current, requested (-1 none) and previous (-1 none) scene (SceneId).
    std::int32_t sceneNo = SCENE_START_MENU;
    std::int32_t reqSceneNo = SCENE_START_MENU;
    std::int32_t prevSceneNo = -1;
    std::unique_ptr<plat::Cursor> arrowCursor, handCursor, waitCursor;

    // One scene's operations; the table holds scenes 0..6.
    struct SceneEntry {
        std::function<void()> init, calc, draw;
    };
    std::array<SceneEntry, 7> sceneTable;
    // Starts a music track when a scene is entered (the sound player's playBgm).
    std::function<void(int)> entryBgm;

    // One frame of the scene machine; returns 0.
    int frameProc();
    // Writes both settings files back (when they were read) and releases
    // everything in the reverse order of creation. Runs once.
    void release();
    // Reads the keys of the debug switch table from that file.
    void readDebugSwitchKeys(const std::string& path);
    // Deletes the emblem picture and loads "GRP\geneEmblem.kds" again.
    void loadGeneEmblem();
    // Creates the 4 x 4 opaque black texture of the fade overlay once.
    void makeFadeTexture();
    // The graphics wrapper's windowed flag (the game always runs in a window).
    bool getWindowed() const;
    // The mouse's client position, buttons (the right only while the left is
    // up) and absolute wheel position; all 0 without a mouse.
    void getMousePos(std::int32_t& x, std::int32_t& y) const;
    bool getLButton() const;
    bool getRButton() const;
    std::int32_t getWheel() const;

    // ---- settings, progress and scenario list
    SysInfoData sysInfo{};            // the settings image ("sysInfo.dat")
    SysInfo02Data sysInfo02{};        // the progress image ("sysInfo02.dat")
    SysScenarioList sysScenario;      // the scenario list's header, records and count
    SysScenarioData nowSysScenario{}; // the chosen scenario (written by the start menu)

    // Settings and progress files in the environment folder: a read is true
    // only when the whole image came (the destination is untouched otherwise);
    // a write replaces the file atomically.
    bool readSysInfo(SysInfoData& dst) const;
    bool writeSysInfo(const SysInfoData& src) const;
    bool readSysInfo02(SysInfo02Data& dst) const;
    bool writeSysInfo02(const SysInfo02Data& src) const;
    // Reads "DAT\SysScenario.dat" into the list.
    bool loadSysScenario();
    SysScenarioData getSysScenarioData(int scenarioNo) const;
    SysScenarioData getSysScenarioDataByIndex(int index) const;
    // The court rank of that number (all zero when absent).
    OfficialRankData getOfficialRankData(int rankNo) const;

    // ---- talk service: the same operations of GTalk
    bool setTalkMessList(std::vector<TalkMessData> list);
    int getTalkMessCount();              // records, the placeholder included
    TalkMessData getTalkMess(int index); // a copy (all zero outside the table)
    bool calcTalk();
    void drawTalk();
    void setTalkLayout();
    int findTalkMess(int key1, int key2, int kind, int variant);
    void startTalk(int index, int key1, int key2);
    bool chkTalkEnd(); // the over flag
    void closeTalk();

    // ---- world tables (provinces, bands, house heads, armies)
    // Developer aid of a new game: compares the band file's shares with each
    // province's number of shares and writes the two division check files.
    void chkDivideNumInCountry();

    // ---- root accessors
    // One-line forwarders to the province and people tables; records travel
    // by value both ways. Counts include the placeholder record 0.
    GSprite* getMapLordSprite();
    void loadCountryZoomImagesOnce();
    void loadCountryWideImagesOnce();
    void loadCountryHqImagesOnce();
    void loadCountryData(int scenarioNo);
    void setCountryList(std::vector<CountryData> list);
    void setCountryPictList(std::vector<CountryPictData> list);
    void dropDanglingReferences();
    void initCountryPlacement();
    void setCountryFiefTouryou(int countryNo, int bossNo);
    CountryData getCountryData(int countryNo);
    void setCountryData(int countryNo, const CountryData& data);
    CountryPictData getCountryPictData(int countryNo);
    CountryData getCountryDataByIndex(int index);
    void setCountryDataByIndex(int index, const CountryData& data);
    int getCountryPictNoByIndex(int index);
    CountryPictData getCountryPictDataByIndex(int index);
    int getValidCountryNum();
    int getCountryNum();
    int getCountryPictNum();
    // Province pictures by province number (null outside the picture arrays).
    GSprite* getZoomCountryMaskImage(int countryNo);
    GSprite* getZoomCountryImageC01(int countryNo);
    GSprite* getZoomCountryImageC03(int countryNo);
    GSprite* getZoomCountryImageC04(int countryNo);
    GSprite* getZoomCountryImageC05(int countryNo);
    GSprite* getWideCountryMaskImage(int countryNo);
    GSprite* getWideCountryImageC01(int countryNo);
    GSprite* getWideCountryImageC02(int countryNo);
    GSprite* getWideCountryImageC03(int countryNo);
    GSprite* getWideCountryImageC04(int countryNo);
    // The mini-map picture in the colour of house head 1..16; null for any other colour.
    GSprite* getHqCountryImage(int colour, int countryNo);
    void makeHopNodeList(int bossNo, int startCountryNo, int unused = 0);
    HopNodeData getHopNodeByCountry(int countryNo);
    HopNodeData getHopNodeByIndex(int index);
    int getHopNodeNum();
    int getYamashiroCountryNo();
    void setYamashiroCountryNo(int countryNo);
    int getCountryDominantTouryou(int countryNo);
    int calcCountryDominantTouryou(const CountryData& country);
    int getCountryMajorityTouryou(int countryNo);
    int calcCountryMajorityTouryou(const CountryData& country);
    bool chkCountryTouryouBushidan(int countryNo, int bossNo);
    bool chkCountryDataTouryouBushidan(const CountryData& country, int bossNo);
    int getCountryTouryouBushidanNum(const CountryData& country, int bossNo);
    int getCountryTouryouShareSum(const CountryData& country, int bossNo);
    int getCountryShareSum(const CountryData& country);
    GSprite* getLoadedMapLordSprite();

    GSprite* getPlayerFaceSprite();
    GSprite* getPlayerLordNamePanelSprite();
    GSprite* getGeneFaceSprite(int pictureNo);
    bool loadBushidanData(int scenarioNo);
    bool loadTouryouData(int scenarioNo);
    void loadPlayerTouryouImages();
    void setBushidanList(std::vector<BushidanData> list);
    void setTouryouList(std::vector<TouryouData> list);
    int getTouryouRelation(int a, int b);
    void setTouryouAlly(int a, int b);
    void clearTouryouRelation(int a, int b);
    void setTouryouVassal(int a, int b);
    bool chkTouryouIsVassal(int a);
    TouryouData getTouryouData(int bossNo);
    void setTouryouData(int bossNo, const TouryouData& data);
    int getTouryouNoByIndex(int index);
    TouryouData getTouryouDataByIndex(int index);
    void setTouryouDataByIndex(int index, const TouryouData& data);
    int getTouryouCorpsNum(int bossNo, bool onlyUnmoved);
    int getTouryouBushidanNo(int bossNo);
    BushidanData getTouryouBushidanData(int bossNo);
    int calcTouryouDominantCountryNum(int bossNo);
    // Court orders on the house-head record: pursuit (18 turns), summons (36
    // turns), and the one-turn rest flag.
    bool chkTouryouPursuitOrder(int bossNo);
    void setTouryouPursuitOrder(int bossNo, int target);
    void clearTouryouPursuitOrder(int bossNo);
    void clearTouryouPursuitOrderByIndex(int index);
    bool calcTouryouPursuitTurn(int bossNo);
    int getTouryouPursuitTarget(int bossNo);
    bool chkTouryouSummons(int bossNo);
    void setTouryouSummons(int bossNo);
    void clearTouryouSummons(int bossNo);
    void clearTouryouSummonsByIndex(int index);
    bool calcTouryouSummonsTurn(int bossNo);
    bool chkTouryouActionable(int bossNo);
    void clearTouryouRestFlag(int bossNo);
    void setTouryouRestFlag(int bossNo);
    int getTouryouPrestige(int bossNo);
    int calcTouryouPrestige(const TouryouData& data);
    void addTouryouBasePrestige(int bossNo, int delta);
    void addTouryouTempPrestige(int bossNo, int delta);
    void calcTempPrestigeDecay();
    void setTouryouCourtEnemy(int bossNo, bool on);
    void setTouryouRecognition(int bossNo, bool on);
    bool chkTouryouAlive(int bossNo);
    bool chkTouryouDataAlive(const TouryouData& data);
    int getTouryouDominantCountryNum(int bossNo);
    int getTouryouVassalDominantCountryNum(int bossNo);
    int getTouryouMajorityCountryNum(int bossNo);
    void chkTouryouFall(int bossNo);
    BushidanData getBushidanData(int bushidanNo);
    // The successor who may take over the band (number 0: none).
    BushidanData usableSuccessor(const BushidanData& band);
    void setBushidanData(int bushidanNo, const BushidanData& data);
    BushidanData getBushidanDataByIndex(int index);
    void setBushidanDataByIndex(int index, const BushidanData& data);
    int getTouryouNum();
    int getBushidanNum();
    int getCorpsNum();
    // Army operations by index: 0 <= index < count; nothing (an all-zero
    // record) outside the table.
    CorpsData getCorpsDataByIndex(int index);
    void setCorpsDataByIndex(int index, const CorpsData& data);
    std::vector<CorpsData> getCorpsList();
    void setCorpsCountryNo(int index, int countryNo);
    void setCorpsList(std::vector<CorpsData> list);
    void removeCorps(int corpsNo);
    void addCorps(const CorpsData& data);
    void clearCorpsList();
    void chkTargetLostCorps();
    int getTouryouBushidanNum(int bossNo);
    // The notable numbers of the people tables (the save loader writes them).
    int getFuyutsuguTouryouNo();
    void setFuyutsuguTouryouNo(int no);
    int getHeikeTouryouNo();
    void setHeikeTouryouNo(int no);
    int getFujiwaraTouryouNo();
    void setFujiwaraTouryouNo(int no);
    int getAkitsuraTouryouNo();
    void setAkitsuraTouryouNo(int no);
    int getTakedaTouryouNo();
    void setTakedaTouryouNo(int no);
    int getNittaTouryouNo();
    void setNittaTouryouNo(int no);
    int getSatakeTouryouNo();
    void setSatakeTouryouNo(int no);
    int getKasumitsunaTouryouNo();
    void setKasumitsunaTouryouNo(int no);
    int getShinguTouryouNo();
    void setShinguTouryouNo(int no);
    int getYamamotoTouryouNo();
    void setYamamotoTouryouNo(int no);
    int getShidaTouryouNo();
    void setShidaTouryouNo(int no);
    int getTadaTouryouNo();
    void setTadaTouryouNo(int no);
    int getJoTouryouNo();
    void setJoTouryouNo(int no);
    int getOgataTouryouNo();
    void setOgataTouryouNo(int no);
    int getTakamaruTouryouNo();
    void setTakamaruTouryouNo(int no);
    int getTakamaruBushidanNo();
    void setTakamaruBushidanNo(int no);

    // ---- the save and load screens
    // Sets the flag of the ending chronicle shown again from a loaded save.
    void setChronicleReplay(int on);
    // ---- the house-head selection and the main scene
    // The house head chosen in the selection (0 before the first choice).
    std::int32_t chosenTouryouNo = 0;
    // The holder of the capital as the rules see it: yamashiroHoldTouryou,
    // unless the debug switches force a house above 0.
    int getCapitalHolder();
    void initNewGame();
    void calcHqMapViewRect();
    bool calcMapScroll();
    void drawCorpsMark(int countryNo, int owner, int moved);
    void drawCorpsTargetMark(int countryNo, int owner);
    void drawZoomCountry(int index, int x, int y, CountryPictData pict);
    void drawZoomCountryOverlay(int countryNo);
    // "GRP\BattleComanderLand%02d.kds" of that house head into commanderImage.
    void loadCommanderImage(int bossNo);
    // The aftermath of a won battle or an unopposed move (the main scene's battle object).
    void procChangeSide(int countryNo, int corpsNo, int owner);
    int procCountryCapture(int countryNo, int corpsNo, int owner, int mode);
    // The battle object's battlefield province (0 before the main scene's first entry).
    void setBtlCountryNo(int countryNo);
    int getBtlCountryNo();
    // The battle object's stage, its set-up and one step (nothing, or 0,
    // before the main scene's first entry).
    void setBtlStage(int stage);
    int getBtlStage();
    int initBtl();
    void calcBtl(bool click);
    // House head w takes the capital (holder, recognition, goals, summons,
    // pursuit orders, enemies of the court); the callers decide when.
    void procCapitalCapture(int w);
    // The court's success rule and appliers, for the computer houses too.
    int calcCourtResult(int a, int cmd, int b);
    void setImprisonment(int a);
    void setRecognition(int a);
    void setPursuitOrder(int a, int b);
    // The troop counts of the last capture: the attacker's, the defenders'
    // before and after.
    void initCaptureResult();
    int getCaptureAttackTroops();
    int getCaptureEnemyTroopsBefore();
    int getCaptureEnemyTroopsAfter();
    // One march move of an army: morale and goodwill worn down, moved set.
    void procMarchMove(CorpsData& corps);
    // Bands of the house in the province leave it after a disbanded march;
    // how many left.
    int procBushidanDefect(int bossNo, int countryNo);
    // The diplomacy rules the computer players share with the player's window:
    // the outcome of a command of a toward b, the armies of two new allies
    // aimed at each other disbanded, b made a's vassal.
    int calcDiplomacyResult(int a, int b, int cmd);
    void delCorpsBetweenAllies(int a, int b);
    void setVassal(int a, int b);
    // Neutral bands start supporting the house; latent bands of the house
    // come out. How many changed.
    int procNeutralBushidanSupport(int bossNo, int countryNo, int halve);
    int procLatentBushidanActivate(int bossNo, int countryNo);
    // Mobilisation (the main scene's raise object; nothing before its first entry).
    // calcCallUp in call-up mode writes into table from startPos and returns
    // the entries written; in prediction mode (table may be null) it returns
    // the troops to expect and changes nothing.
    int calcCallUp(int bossNo, CountryData country, CallUpData* table = nullptr, int targetCountryNo = 0,
                   int raiseCountryNo = 0, int startPos = 0, bool callUp = false);
    int calcCallUpIdeal(int bossNo, CountryData country);
    void procCallUpRelease(int bossNo, std::vector<CountryData> countries);
    // The raise object's call-up counters.
    void initCallUpPos();
    void addCallUpCount();
    void addCallUpBushidanCount(int n);
    void addCallUpTroops(int n);

    // ---- shared pictures
    // The pictures every scene shares, keyed by file name, in load order; the
    // emblem "GRP\geneEmblem.kds" is the last.
    struct SharedPicture {
        std::string name; // CP932 game path
        GSprite* sprite;
    };
    std::vector<SharedPicture> sharedPictures;
    GSprite* commanderImage = nullptr;
    // 4 x 4 opaque black, for the fade overlay.
    plat::Texture* fadeTexture = nullptr;
    // The shared picture of that file name (nullptr when it is not one).
    GSprite* getPicture(std::string_view name) const;
    // The file names of the shared pictures in load order.
    static std::vector<std::string> sharedPictureNames();
    static constexpr const char* kGeneEmblemName = "GRP\\geneEmblem.kds";

private:
    // Every shared picture but the emblem, each only when its slot is empty.
    void loadSharedPictures();
    // Loads one picture into its slot when the slot is empty.
    void loadPicture(SharedPicture& pic);
    static void deletePicture(GSprite*& sprite);
    void releaseFadeTexture();

public:
    // ---- battle pictures borrowed by the cards and the raise screen
    // The battle object's warrior figure: the sea picture of the set, or on
    // land one of four by morale (set 0 or 1).
    GSprite* getWarriorImage(bool sea, int morale, int set);
};
