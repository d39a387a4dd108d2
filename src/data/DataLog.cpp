/*
 * Keeps the newest 64 lines in memory, dropping the oldest before a 65th is added, and passes each
 * line to the debug log if there is one.
 */
#include "data/DataLog.h"

#include "app/GDebugLog.h"
#include "app/GSceneBase.h"

namespace {
constexpr std::size_t kKeptLines = 64;
std::vector<std::string> keptLines;
} // namespace

void dataLog(const std::string& line)
{
    if (keptLines.size() >= kKeptLines) keptLines.erase(keptLines.begin());
    keptLines.push_back(line);
    if (pDebugLog) pDebugLog->write(line.c_str());
}

const std::vector<std::string>& dataLogLines() { return keptLines; }

void clearDataLogLines() { keptLines.clear(); }
