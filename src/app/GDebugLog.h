#pragma once
// Timestamped lines to the debug log and the ending judge's log, written only
// while the debug switch file exists. Each line opens and closes its file, so
// the log is complete even when the program stops abruptly.
#include <cstddef>
#include <string>

class GGame;

// One formatted line (at most 255 bytes) to the process's debug log, when on.
#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
void debugTrace(bool on, const char* format, ...);

class GDebugLog {
public:
    explicit GDebugLog(GGame* root);
    virtual ~GDebugLog();

    // Selector 0: debug log; 1: the ending judge's log. True without the
    // debug switch file (nothing written) and when the line was written.
    bool write(const char* line, int selector = 0);
    // The local time as "YYYY/MM/DD hh:mm:ss " into dest; its length, or 0
    // (nothing copied) when dest is too small.
    std::size_t getTimeStr(char* dest, std::size_t size);

    // The log's CP932 path (empty without the debug switch file).
    const std::string& logPath(int selector) const { return selector == 1 ? endJudgeLogPath : debugLogPath; }

private:
    GGame* root;
    std::string debugLogPath;
    std::string endJudgeLogPath;
};
