// The path of an ending's message file.
#include <gtest/gtest.h>

#include <cstring>

#include "app/GSceneBase.h"

TEST(EndMsgFileName, ScenarioTwiceThenTheEndingAlwaysTerminated)
{
    struct Case {
        int scenario, ending;
        const char* want;
    };
    const Case cases[] = {{1, 2, "DAT\\SCEN_01\\MSG\\endMsgDat01_002.dat"},
                          {2, 1, "DAT\\SCEN_02\\MSG\\endMsgDat02_001.dat"},
                          {7, 123, "DAT\\SCEN_07\\MSG\\endMsgDat07_123.dat"}};
    for (const Case& c : cases) {
        char name[64];
        EXPECT_TRUE(GSceneBase::makeEndMsgFileName(name, c.scenario, c.ending));
        EXPECT_STREQ(name, c.want);
    }
    // A destination too small gets the start of the name, terminated.
    char small[12];
    std::memset(small, 'Z', sizeof small);
    EXPECT_FALSE(GSceneBase::makeEndMsgFileName(small, 1, 1));
    EXPECT_STREQ(small, "DAT\\SCEN_01");
}
