// A new game of each generated scenario reads the call-up answers of its
// folder whole.
#include "TurnFixture.h"

#include <fstream>
#include <iterator>

namespace turntest {
namespace {

TEST_F(TurnGame, ANewGameReadsItsScenariosCallUpAnswersWhole)
{
    for (int index : {0, 1}) {
        SCOPED_TRACE("scenario index " + std::to_string(index));
        start(index);
        const int s = gameState.nowScenarioNo;
        char path[64];
        std::snprintf(path, sizeof path, "DAT/SCEN_%02d/AcceptMess%02d.dat", s, s);
        std::ifstream in(path, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 20 * sizeof(AcceptMessData));
        ASSERT_EQ(acceptMessList.size() * sizeof(AcceptMessData), bytes.size());
        EXPECT_EQ(std::memcmp(acceptMessList.data(), bytes.data(), bytes.size()), 0);
    }
}

} // namespace
} // namespace turntest
