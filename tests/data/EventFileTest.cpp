#include "app/GSceneBase.h"
#include "data/EventTables.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A scenario folder in a temporary program folder that is the current folder
// while the test runs.
class EventFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/kadrel-event-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        fs::create_directories(root_ / "DAT" / "SCEN_02");
        old_ = fs::current_path();
        fs::current_path(root_);
        plat::clearPathCache();
    }
    void TearDown() override
    {
        fs::current_path(old_);
        plat::clearPathCache();
        fs::remove_all(root_);
    }
    void write(const char* name, std::size_t size, std::uint8_t fill = 0)
    {
        std::ofstream(root_ / "DAT" / "SCEN_02" / name, std::ios::binary) << std::string(size, static_cast<char>(fill));
    }

    fs::path root_, old_;
};

} // namespace

TEST_F(EventFileTest, RecordFilesLoadWholeRecordsAndMissingFilesLeaveTablesEmpty)
{
    write("EventMess0102.dat", 180, 1);
    write("AcceptMess02.dat", 176 * 3);
    write("resCondition02.dat", 63);
    EXPECT_TRUE(GSceneBase::loadEventMess(2));
    EXPECT_EQ(eventMessList.size(), 1u);
    EXPECT_TRUE(GSceneBase::loadAcceptMess(2));
    EXPECT_EQ(acceptMessList.size(), 3u);
    EXPECT_TRUE(GSceneBase::loadResCondition(2));
    EXPECT_TRUE(resConditionList.empty());

    // A scenario without files: false, and the earlier tables are emptied.
    EXPECT_FALSE(GSceneBase::loadEventMess(3));
    EXPECT_TRUE(eventMessList.empty());
    EXPECT_FALSE(GSceneBase::loadAcceptMess(3));
    EXPECT_TRUE(acceptMessList.empty());
}

TEST_F(EventFileTest, VariablesAndFlagsLoadTogether)
{
    write("EventVariable0102.dat", 7, 0xFF);
    write("EventFlag0102.dat", 5, 2);
    EXPECT_TRUE(GSceneBase::loadEventVariableFlag(2));
    EXPECT_EQ(eventVariableList, (std::vector<std::int16_t>{-1, -1, -1}));
    EXPECT_EQ(eventFlagList, (std::vector<std::uint8_t>(5, 2)));

    // Without the variables file the flags are not loaded, even though their file exists.
    fs::remove(root_ / "DAT" / "SCEN_02" / "EventVariable0102.dat");
    EXPECT_FALSE(GSceneBase::loadEventVariableFlag(2));
    EXPECT_TRUE(eventVariableList.empty());
    EXPECT_TRUE(eventFlagList.empty());

    // Without the flags file the variables stay loaded.
    write("EventVariable0102.dat", 4, 0);
    fs::remove(root_ / "DAT" / "SCEN_02" / "EventFlag0102.dat");
    EXPECT_FALSE(GSceneBase::loadEventVariableFlag(2));
    EXPECT_EQ(eventVariableList.size(), 2u);
    EXPECT_TRUE(eventFlagList.empty());
}
