#include "app/GDebugLog.h"

#include <cstdio>
#include <cstring>

#include "app/GGame.h"
#include "app/WinMain.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/SjLiteral.h"

namespace {

// The file exists afterwards; an existing file keeps its contents.
void createEmpty(const char* path)
{
    plat::File f;
    if (f.open(path, plat::File::Mode::WriteNoTrunc)) f.close();
}

void setPath(char (&dest)[260], bool here, const char* name)
{
    int n = here ? std::snprintf(dest, sizeof dest, "%s", name)
                 : std::snprintf(dest, sizeof dest, "%s\\%s", envPath.c_str(), name);
    // A path that does not fit is no path: nothing is written to a cut name.
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof dest) dest[0] = 0;
}

} // namespace

GDebugLog::GDebugLog(GGame* root_) : root(root_)
{
    if (!root || !root->debugFileOn) return;
    const bool here = root->debugFileHere != 0;
    // Both paths are always set, so a write to the ending judge's log creates
    // it even when its switch is off; only the switch creates it at start.
    setPath(debugLogPath, here, "★debugLog.txt"_sj);
    setPath(endJudgeLogPath, here, "★debLogEndJudge.txt"_sj);
    if (debugLogPath[0]) createEmpty(debugLogPath);
    if (root->endGameJudgeInfoDispMode && endJudgeLogPath[0]) createEmpty(endJudgeLogPath);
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
    const char* path = selector == 1 ? endJudgeLogPath : debugLogPath;
    if (!path[0]) return false;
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
