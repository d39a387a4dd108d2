#include "app/GGame.h"

#include <cstdio>

#include "app/GDebugLog.h"
#include "app/GSceneBase.h"
#include "app/WinMain.h"
#include "audio/GSoundPlayer.h"
#include "data/GCharacterData.h"
#include "data/GCountryTable.h"
#include "frontend/GChronicle.h"
#include "frontend/GLoadMenu.h"
#include "frontend/GOption.h"
#include "frontend/GSaveMenu.h"
#include "frontend/GStartMenu.h"
#include "frontend/GTouryouSelect.h"
#include "gfx/GGraphics.h"
#include "input/GMouse.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"
#include "strategy/GStrategyMain.h"
#include "strategy/GTalk.h"

namespace {

const char* const kDebugFileName = "★debugFile707.txt"_sj;
const char* const kTestEnvFileName = "■カドレルテスト環境.txt"_sj;
const char* const kErrorCaption = "Error";

bool canOpen(const std::string& path)
{
    plat::File f;
    return f.open(path, plat::File::Mode::Read);
}

std::string envFile(const char* name) { return envPath + "\\" + name; }

} // namespace

GGame::GGame(plat::Window* window, int clientWidth, int clientHeight)
    : hwnd(window), clientW(clientWidth), clientH(clientHeight)
{
    // Fresh state: no component, no picture, no close request.
    sysScenario = SysScenarioList{};
    sizeChanged = 0;
    closeReq = 0;
    closeReqState = 0;

    // Cursors.
    arrowCursor = plat::Cursor::systemArrow();
    waitCursor = plat::Cursor::systemWait();
    handCursor = plat::Cursor::fromCurFile("GRP\\HandCursor.cur");
    plat::setCursor(arrowCursor.get());

    // The debug switch file: the current folder first, then the
    // environment folder. The keys are read from the file that was found.
    if (canOpen(kDebugFileName)) {
        debugFileOn = 1;
        debugFileHere = 1;
        debugFilePath = kDebugFileName;
    } else if (canOpen(envFile(kDebugFileName))) {
        debugFileOn = 1;
        debugFilePath = envFile(kDebugFileName);
    }

    // The switch keys.
    fkeyHook = 0;
    fkeyNo = 0;
    revoltKeyHit = 0;
    if (debugFileOn) readDebugSwitchKeys(debugFilePath);

    // The test-environment file.
    std::string testEnv = envFile(kTestEnvFileName);
    if (canOpen(testEnv)) {
        testEnvOn = 1;
        BattleSeasonFix = plat::getProfileInt("System", "BattleSeasonFix", 0, testEnv);
        BtlBackCountryFix = plat::getProfileInt("System", "BtlBackCountryFix", 0, testEnv);
    }

    // Both settings images (both are attempted).
    startupOk = 0;
    bool infoOk = readSysInfo(sysInfo);
    bool info02Ok = readSysInfo02(sysInfo02);

    // Without a way to draw, the game would run on nothing: it says why and
    // ends like a failed start-up (nothing else is created, no settings are written).
    bool graphicsOk = false;
    if (infoOk && info02Ok) {
        graphics = new GGraphics(hwnd, clientW, clientH, true);
        graphicsOk = graphics->create() == 0;
        if (!graphicsOk) {
            plat::showMessageBox(hwnd, plat::utf8ToSjis(graphics->errorText()).c_str(), kErrorCaption);
            delete graphics;
            graphics = nullptr;
        }
    }

    if (graphicsOk) {
        // The components, in this order, then the shared pictures.
        startupOk = 1;
        mouse = new GMouse(hwnd, this);
        mouse->init();
        soundPlayer = new GSoundPlayer(hwnd, this);
        // The volume levels are the settings image's.
        soundPlayer->bgmLevelSetting = [this] { return static_cast<int>(sysInfo.bgmVolume); };
        soundPlayer->seLevelSetting = [this] { return static_cast<int>(sysInfo.seVolume); };
        soundPlayer->init();
        startMenu = new GStartMenu(this);
        touryouSelect = new GTouryouSelect(this);
        strategyMain = new GStrategyMain(this);
        debugLog = new GDebugLog(this);
        loadMenu = new GLoadMenu(this);
        saveMenu = new GSaveMenu(this);
        option = new GOption(this);
        talk = new GTalk(this);
        countryTable = new GCountryTable(this);
        characterData = new GCharacterData(this);
        officialRankTable = new GOfficialRankTable(this);
        chronicle = new GChronicle(this);
        loadSharedPictures();

        sceneTable[SCENE_START_MENU] = {[this] { startMenu->init(); }, [this] { startMenu->calc(); },
                                        [this] { startMenu->draw(); }};
        // The load screen is the save screen in its load form.
        sceneTable[SCENE_LOAD] = {[this] { loadMenu->GSaveMenu::init(); }, [this] { loadMenu->GSaveMenu::calc(); },
                                  [this] { loadMenu->GSaveMenu::draw(); }};
        sceneTable[SCENE_SAVE] = {[this] { saveMenu->init(); }, [this] { saveMenu->calc(); },
                                  [this] { saveMenu->draw(); }};
        sceneTable[SCENE_OPTION] = {[this] { option->init(); }, [this] { option->calc(); }, [this] { option->draw(); }};
        sceneTable[SCENE_TOURYOU_SELECT] = {[this] { touryouSelect->init(); }, [this] { touryouSelect->calc(); },
                                            [this] { touryouSelect->draw(); }};
        sceneTable[SCENE_STRATEGY] = {[this] { strategyMain->init(); }, [this] { strategyMain->calc(); },
                                      [this] { strategyMain->draw(); }};
        sceneTable[SCENE_CHRONICLE] = {[this] { chronicle->init(); }, [this] { chronicle->calc(); },
                                       [this] { chronicle->draw(); }};
        entryBgm = [this](int track) {
            if (soundPlayer) soundPlayer->playBgm(track);
        };
        sceneNo = SCENE_START_MENU;
        reqSceneNo = SCENE_START_MENU;
        prevSceneNo = -1;
    } else if (!(infoOk && info02Ok)) {
        // A settings image could not be read: nothing of the above is created.
        plat::showMessageBox(hwnd, "システム情報ファイルの読み込みに失敗しました！[error:102]"_sj, kErrorCaption);
    }

    // The scenario list, in both cases.
    if (!loadSysScenario())
        plat::showMessageBox(hwnd, "シナリオ情報ファイルの読み込みに失敗しました！"_sj, kErrorCaption);

    // The talk pictures and windows.
    if (talk) talk->init();

    // The emblem and the fade texture.
    if (startupOk) {
        loadPicture(sharedPictures.back());
        makeFadeTexture();
    }

    // The window size is free until the main scene pins it.
    sizePinned = 0;
    GSceneBase::emptyProc();
}

GGame::~GGame()
{
    release();
    sysScenario = SysScenarioList{};
}

void GGame::readDebugSwitchKeys(const std::string& path)
{
    auto num = [&](const char* key) { return plat::getProfileInt("System", key, 0, path); };
    // A byte switch keeps its value; one that does not fit a byte still counts as on.
    auto flag = [&](const char* key) {
        int v = num(key);
        return static_cast<std::uint8_t>(v == 0 ? 0 : (v > 0 && v < 256 ? v : 1));
    };

    AIDspBossThinkInfo = flag("AIDspBossThinkInfo");
    AIDspThinkOverRunInfo = flag("AIDspThinkOverRunInfo");
    AIDspThinkMy2ElseFriendlyLevel = flag("AIDspThinkMy2ElseFriendlyLevel");
    AIDspThinkPredictionRatio = flag("AIDspThinkPredictionRatio");
    outputBattleInfo = flag("outputBattleInfo");
    targetLostCorpsMessAll = flag("targetLostCorpsMessAll");
    outputEventInfo = flag("outputEventInfo");
    EndingCheckMode = flag("EndingCheckMode");
    eventControlMode = flag("eventControlMode");
    if (eventControlMode) {
        for (int i = 0; i < 9; ++i) {
            char key[32];
            std::snprintf(key, sizeof key, "endingFileNoFunc%d", i + 1);
            endingFileNoFunc[i] = num(key);
        }
    }
    outbreakRevoltOfTakamaru = flag("outbreakRevoltOfTakamaru");
    if (eventControlMode) {
        evControlYamashiroHold = num("evControlYamashiroHold");
        evControlSaidaiTouryou = num("evControlSaidaiTouryou");
    }
    ErrorCheckDivideNumInCountry = flag("ErrorCheckDivideNumInCountry");
    allTouryouSelectMode = flag("allTouryouSelectMode");
    fixRandSeedValue = num("fixRandSeedValue");
    if (fixRandSeedValue != 0) {
        fixRandSeed = 1;
        plat::randSeed(static_cast<std::uint32_t>(fixRandSeedValue));
    }
    endGameJudgeInfoDispMode = flag("endGameJudgeInfoDispMode");
}

int GGame::frameProc()
{
    if (mouse) mouse->poll(true);

    // The current scene: its entry on its first frame, then calc and draw.
    if (sceneNo == SCENE_QUIT) {
        // The loop releases the root and destroys the window after this frame.
        quitFlag = 1;
        return 0;
    }
    if (sceneNo >= 0 && sceneNo < SCENE_QUIT) {
        SceneEntry& scene = sceneTable[sceneNo];
        if (reqSceneNo >= 0 && reqSceneNo == sceneNo) {
            if (scene.init) scene.init();
            if (sceneNo == SCENE_START_MENU) {
                // Coming back from the load screen or the options keeps the music.
                if (prevSceneNo == -1 || prevSceneNo == SCENE_SAVE || prevSceneNo == SCENE_TOURYOU_SELECT ||
                    prevSceneNo == SCENE_STRATEGY || prevSceneNo == SCENE_CHRONICLE) {
                    if (entryBgm) entryBgm(0);
                }
            } else if (sceneNo == SCENE_CHRONICLE) {
                if (entryBgm) entryBgm(6);
            }
        }
        if (scene.calc) scene.calc();
        if (scene.draw) scene.draw();
    }

    // A request takes effect at the end of the frame.
    if (reqSceneNo >= 0) {
        if (reqSceneNo == sceneNo) {
            reqSceneNo = -1;
        } else {
            prevSceneNo = sceneNo;
            sceneNo = reqSceneNo;
        }
    }
    return 0;
}

void GGame::release()
{
    // The settings files, only when both were read at start-up.
    if (startupOk) {
        if (!writeSysInfo(sysInfo))
            plat::showMessageBox(hwnd, "システム情報ファイルの保存に失敗しました！[error:104]"_sj, kErrorCaption);
        if (!writeSysInfo02(sysInfo02))
            plat::showMessageBox(hwnd, "選択可能棟梁情報ファイルの保存に失敗しました！[error:104]"_sj, kErrorCaption);
        startupOk = 0;
    }

    // Graphics resources go before the device.
    if (graphics) graphics->onLostDevice();

    // The fade texture and the pictures.
    releaseFadeTexture();
    deletePicture(commanderImage);
    for (SharedPicture& pic : sharedPictures) deletePicture(pic.sprite);

    // The components, in the reverse order of creation.
    auto drop = [](auto*& p) {
        delete p;
        p = nullptr;
    };
    drop(talk);
    drop(option);
    drop(saveMenu);
    drop(loadMenu);
    drop(debugLog);
    drop(chronicle);
    drop(officialRankTable);
    drop(characterData);
    drop(countryTable);
    drop(strategyMain);
    drop(touryouSelect);
    drop(startMenu);
    drop(soundPlayer);
    drop(mouse);
    drop(graphics);
    for (SceneEntry& scene : sceneTable) scene = SceneEntry{};
    entryBgm = nullptr;

    // The cursors last.
    plat::setCursor(nullptr);
    handCursor.reset();
}

bool GGame::getWindowed() const { return graphics ? graphics->getWindowed() : true; }

void GGame::getMousePos(std::int32_t& x, std::int32_t& y) const
{
    x = mouse ? mouse->clientX : 0;
    y = mouse ? mouse->clientY : 0;
}

bool GGame::getLButton() const { return mouse && mouse->lButton; }

bool GGame::getRButton() const { return mouse && !mouse->lButton && mouse->rButton; }

std::int32_t GGame::getWheel() const { return mouse ? mouse->wheel : 0; }

// ---- settings, progress and scenario list

bool GGame::readSysInfo(SysInfoData& dst) const
{
    SysInfoData img;
    if (readSettingsFile(envFile(kSysInfoName), &img, sizeof img) != SettingsReadResult::Ok) return false;
    int w = img.clientWidth, h = img.clientHeight;
    clampClientSize(w, h);
    img.clientWidth = static_cast<std::int16_t>(w);
    img.clientHeight = static_cast<std::int16_t>(h);
    dst = img;
    return true;
}

bool GGame::writeSysInfo(const SysInfoData& src) const
{
    return writeSettingsFile(envFile(kSysInfoName), &src, sizeof src);
}

bool GGame::readSysInfo02(SysInfo02Data& dst) const
{
    SysInfo02Data img;
    if (readSettingsFile(envFile(kSysInfo02Name), &img, sizeof img) != SettingsReadResult::Ok) return false;
    dst = img;
    return true;
}

bool GGame::writeSysInfo02(const SysInfo02Data& src) const
{
    return writeSettingsFile(envFile(kSysInfo02Name), &src, sizeof src);
}

bool GGame::loadSysScenario() { return sysScenario.load(kSysScenarioPath); }

SysScenarioData GGame::getSysScenarioData(int scenarioNo) const { return sysScenario.byNumber(scenarioNo); }

SysScenarioData GGame::getSysScenarioDataByIndex(int index) const { return sysScenario.byIndex(index); }

OfficialRankData GGame::getOfficialRankData(int rankNo) const
{
    return officialRankTable ? officialRankTable->getOfficialRankData(rankNo) : OfficialRankData{};
}

// ---- shared pictures

// Only the sheets some screen draws: "GRP\TEX_white_512.kds", phasePanel,
// DialogParts, genelistParts, the three MapcolorComment sheets,
// geneTerritoryPanel, SubSupportMess01, the two simplegenelist sheets,
// supportmess01, Cost and Mapsupportmess01 to 09 are drawn by nothing and
// are not held.
std::vector<std::string> GGame::sharedPictureNames()
{
    std::vector<std::string> names = {"GRP\\numberParts.kds", "GRP\\captionPanel.kds", "GRP\\DateText.kds"};
    char buf[64];
    for (int i = 0; i <= 1; ++i) {
        std::snprintf(buf, sizeof buf, "MAP\\ZOOM\\BgMapPlate%02d.kds", i);
        names.push_back(buf);
    }
    for (int i = 0; i <= 1; ++i) {
        std::snprintf(buf, sizeof buf, "MAP\\WIDE\\BgAllMapPlate%02d.kds", i);
        names.push_back(buf);
    }
    for (const char* n : {"GRP\\genePanel01.kds",      "GRP\\genePanel02.kds",         "GRP\\countryPanel.kds",
                          "GRP\\armyPanel.kds",        "GRP\\MilitaryPanel.kds",       "GRP\\DialogWin.kds",
                          "GRP\\Selectmessage.kds",    "GRP\\SectionMark.kds",         "GRP\\AnchorMark.kds",
                          "GRP\\LicenseMark.kds",      "GRP\\WantedMark.kds",          "GRP\\OrganizedMessBoard01.kds",
                          "GRP\\GetCounterBoard.kds",  "GRP\\SubSupportMessBoard.kds", "GRP\\PopWin01.kds",
                          "GRP\\SubCommandBottan.kds", "GRP\\Loadmess01.kds",          "GRP\\LoadPlateOrganize.kds",
                          "GRP\\LoadPlateSmall.kds",   "GRP\\LoadPlateMiddle.kds",     "GRP\\BrokenShade.kds",
                          "GRP\\AllyMark.kds"})
        names.push_back(n);
    for (const char* n :
         {"GRP\\OrganizedBoard.kds", "GRP\\OrganizedButton.kds", "GRP\\OrganizedGeneName01.kds",
          "GRP\\OrganizedArmyCorpsList.kds", "GRP\\OrganizedSelectList.kds", "GRP\\OrganizedArmyNumber.kds"})
        names.push_back(n);
    // The emblem comes last; it is loaded after the talk service.
    names.push_back(kGeneEmblemName);
    return names;
}

GSprite* GGame::getPicture(std::string_view name) const
{
    for (const SharedPicture& pic : sharedPictures)
        if (pic.name == name) return pic.sprite;
    return nullptr;
}
