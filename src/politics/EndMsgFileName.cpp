// The path of an ending's message file, shared by the ending judge's callers and the chronicle.
#include "app/GSceneBase.h"

#include <cstdio>

bool GSceneBase::makeEndMsgFileName(char* out, std::size_t outSize, int scenarioNo, int endingFileNo)
{
    if (!out || outSize == 0) return false;
    const int n = std::snprintf(out, outSize, "DAT\\SCEN_%02d\\MSG\\endMsgDat%02d_%03d.dat", scenarioNo, scenarioNo,
                                endingFileNo);
    return n >= 0 && static_cast<std::size_t>(n) < outSize;
}
