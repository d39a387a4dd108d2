#include "app/WinMain.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/GGame.h"
#include "app/MainLoop.h"
#include "app/WndProc.h"
#include "data/SysInfoData.h"
#include "input/GMouse.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/InstanceLock.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"
#include "platform/Window.h"

std::string envPath;
std::int32_t storedClientW = 800;
std::int32_t storedClientH = 528;
GGame* rootGame = nullptr;
bool terminateReq = false;

namespace {

const char* const kErrorCaption = "Error";

bool fail(const char* messageSjis)
{
    plat::showMessageBox(nullptr, messageSjis, kErrorCaption);
    return false;
}

// A folder that a search does not find is created.
bool ensureFolder(const std::string& path) { return plat::exists(path) || plat::createDirectory(path); }

// A settings file missing in the environment folder is copied from the
// current folder, never over an existing one.
bool ensureSettingsFile(const char* name)
{
    std::string dst = envPath + "\\" + name;
    return plat::exists(dst) || plat::copyNoOverwrite(name, dst);
}

int countAboveZero(const std::int32_t* entries)
{
    int n = 0;
    for (int i = 0; i < 20; ++i)
        if (entries[i] > 0) ++n;
    return n;
}

// The loop's view of the root and the window.
class GameLoopHost final : public LoopHost {
public:
    explicit GameLoopHost(plat::Window& window) : window_(window) { applySizeLimits(); }

    void pollInput() override
    {
        if (rootGame && rootGame->mouse) rootGame->mouse->poll();
    }
    bool dispatchEvent() override
    {
        plat::WindowEvent ev;
        if (!window_.pollEvent(ev)) return false;
        wndProc(rootGame, ev);
        applySizeLimits();
        return true;
    }
    void wait(plat::Clock&, std::uint32_t ms) override { window_.waitEvent(static_cast<int>(ms)); }
    void frame() override
    {
        if (!rootGame) return;
        rootGame->frameProc();
        applySizeLimits();
    }
    bool quitting() const override { return terminateReq || !rootGame || rootGame->quitFlag; }

    // The window's size limits follow the pinned flag and the stored size.
    void applySizeLimits()
    {
        SizeLimits limits = trackingLimits(rootGame);
        if (applied_ && limits == last_) return;
        window_.setSizeLimits(limits.minW, limits.minH, limits.maxW, limits.maxH);
        last_ = limits;
        applied_ = true;
    }

private:
    plat::Window& window_;
    SizeLimits last_{};
    bool applied_ = false;
};

} // namespace

bool prepareEnvironment()
{
    // The documents folder.
    std::string docs = plat::documentsDir();
    if (docs.empty()) return fail("マイドキュメントへのパスが見つかりませんでしたので、終了します。"_sj);

    // The folder chain.
    std::string maker = docs + "\\Mo-ralk";
    if (!ensureFolder(maker)) return fail("Mo-ralk フォルダの作成に失敗しましたので、終了します。"_sj);
    envPath = maker + "\\" + "カドレル綺譚1.0環境ファイル"_sj;
    if (!ensureFolder(envPath)) return fail("ゲームフォルダの作成に失敗しましたので、終了します。"_sj);
    if (!ensureFolder(envPath + "\\SAV")) return fail("SAV フォルダの作成に失敗しましたので、終了します。"_sj);
    if (!ensureFolder(envPath + "\\TXT")) return fail("TXT フォルダの作成に失敗しましたので、終了します。"_sj);

    // The settings files from their templates.
    if (!ensureSettingsFile(kSysInfoName)) return fail("sysInfo.dat の作成に失敗しましたので、終了します。"_sj);
    if (!ensureSettingsFile(kSysInfo02Name)) return fail("sysInfo02.dat の作成に失敗しましたので、終了します。"_sj);

    // The settings image, for the window size.
    storedClientW = 800;
    storedClientH = 528;
    SysInfoData info;
    switch (readSettingsFile(envPath + "\\" + kSysInfoName, &info, sizeof info)) {
    case SettingsReadResult::Missing:
        return fail("システム情報ファイルが存在していません！[error:101]"_sj);
    case SettingsReadResult::Short:
        return fail("システム情報ファイルの読み込みに失敗しました！[error:100]"_sj);
    case SettingsReadResult::Ok:
        break;
    }
    int w = info.clientWidth, h = info.clientHeight;
    clampClientSize(w, h);
    storedClientW = w;
    storedClientH = h;

    // The progress image.
    std::string info02Path = envPath + "\\" + kSysInfo02Name;
    SysInfo02Data info02;
    switch (readSettingsFile(info02Path, &info02, sizeof info02)) {
    case SettingsReadResult::Missing:
        return fail("棟梁選択情報ファイルが存在していません！[error:101]"_sj);
    case SettingsReadResult::Short:
        return fail("棟梁選択情報ファイルの読み込みに失敗しました！[error:100]"_sj);
    case SettingsReadResult::Ok:
        break;
    }

    // The older selectable table moves into scenario 1's row, once.
    std::int32_t oldTable[20];
    std::memcpy(oldTable, info.oldSelectTable, sizeof oldTable);
    std::int32_t row[20];
    std::memcpy(row, info02.selectTable[0], sizeof row);
    if (countAboveZero(oldTable) > 0 && countAboveZero(row) == 0) {
        std::memcpy(info02.selectTable[0], oldTable, sizeof oldTable);
        info02.endingCount[0] = info.oldEndingCount;
        {
            plat::File probe;
            if (!probe.open(info02Path, plat::File::Mode::WriteNoTrunc))
                return fail("棟梁選択情報ファイルのオープンに失敗しました！[error:110]"_sj);
        }
        if (!writeSettingsFile(info02Path, &info02, sizeof info02))
            return fail("棟梁選択情報ファイルの書き込みに失敗しました！[error:110]"_sj);
    }
    return true;
}

int winMain()
{
    // One instance only; a second one ends at once, silently.
    if (plat::acquireInstanceLock("kadrel") != plat::LockResult::Acquired) return 0;

    // The environment folder and the settings files.
    if (!prepareEnvironment()) return 0;

    // Without a display there is no window to make: end silently.
    if (!plat::initVideo()) return 0;

    // The window, centred for the stored size, its client area exactly that size.
    int screenW = 0, screenH = 0;
    plat::screenSize(screenW, screenH);
    int x = (screenW - storedClientW) / 2;
    int y = (screenH - storedClientH) / 2;
    std::unique_ptr<plat::Window> window = plat::Window::create("kadrel", x, y, storedClientW, storedClientH);
    if (!window) return 0;

    // The caption.
    const char* title = "カドレル綺譚"_sj;
    char caption[64];
    std::snprintf(caption, sizeof caption, "%s Ver%s", title, "1.20");
    window->setCaption(caption);
    window->show();

    // The random generator from the calendar time.
    plat::randSeed(static_cast<std::uint32_t>(plat::clock().calendarSeconds()));

    // The root.
    rootGame = new GGame(window.get(), storedClientW, storedClientH);
    if (!rootGame->startupOk) {
        delete rootGame;
        rootGame = nullptr;
        return 0;
    }

    // The loop, until scene 7 or a terminate signal; then the root is
    // released (settings written back), the window destroyed.
    GameLoopHost host(*window);
    int code = runMainLoop(plat::clock(), host);
    delete rootGame;
    rootGame = nullptr;
    window.reset();
    return code;
}
