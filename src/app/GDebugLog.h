#pragma once
// Timestamped lines to the debug log and the ending judge's log, written only
// while the debug switch file exists. (Filled in by the drawing/log work.)
#include <cstddef>

class GGame;

class GDebugLog {
public:
    explicit GDebugLog(GGame* root);
    virtual ~GDebugLog();

    // Selector 0: debug log; 1: the ending judge's log.
    bool write(const char* line, int selector = 0);
    std::size_t getTimeStr(char* dest, std::size_t size);
};
