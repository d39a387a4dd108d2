#include "app/GDebugLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "app/WinMain.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/SjLiteral.h"

namespace {

// The file exists afterwards; an existing file keeps its contents.
void createEmpty(const std::string& path)
{
    plat::File f;
    if (f.open(path, plat::File::Mode::WriteNoTrunc)) f.close();
}

// The log in the current folder, or in the environment folder.
std::string logPathFor(bool here, const char* name) { return here ? std::string(name) : envPath + "\\" + name; }

} // namespace

GDebugLog::GDebugLog(GGame* root_) : root(root_)
{
    if (!root || !root->debugFileOn) return;
    const bool here = root->debugFileHere != 0;
    // Both paths are always set, so a write to the ending judge's log creates
    // it even when its switch is off; only the switch creates it at start.
    debugLogPath = logPathFor(here, "★debugLog.txt"_sj);
    endJudgeLogPath = logPathFor(here, "★debLogEndJudge.txt"_sj);
    createEmpty(debugLogPath);
    if (root->endGameJudgeInfoDispMode) createEmpty(endJudgeLogPath);
}

GDebugLog::~GDebugLog() = default;

std::size_t GDebugLog::getTimeStr(char* dest, std::size_t size)
{
    plat::LocalTime t = plat::clock().localTime();
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d ", t.year, t.month, t.day, t.hour, t.minute,
                          t.second);
    if (n < 0) return 0;
    std::size_t len = static_cast<std::size_t>(n);
    if (!dest || size < len + 1) return 0;
    std::memcpy(dest, buf, len + 1);
    return len;
}

bool GDebugLog::write(const char* line, int selector)
{
    if (!root || !root->debugFileOn) return true;
    const std::string& path = selector == 1 ? endJudgeLogPath : debugLogPath;
    plat::File f;
    if (!f.open(path, plat::File::Mode::Append)) return false;
    char stamp[50];
    std::size_t n = getTimeStr(stamp, sizeof stamp);
    bool ok = f.write(stamp, n) == static_cast<long>(n);
    if (line) {
        std::size_t len = std::strlen(line);
        ok = f.write(line, len) == static_cast<long>(len) && ok;
    }
    ok = f.write("\r\n", 2) == 2 && ok;
    f.close();
    (void)ok; // the original reports only a failure to open
    return true;
}

void debugTrace(bool on, const char* format, ...)
{
    if (!on || !pDebugLog) return;
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    pDebugLog->write(line);
}
