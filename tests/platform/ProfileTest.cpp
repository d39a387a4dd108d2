#include "platform/Profile.h"
#include "platform/SjLiteral.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

struct ProfileCase {
    const char* text;
    const char* section;
    const char* key;
    int expect; // with default -7
};

TEST(Profile, ReadsIntegersByThePlatformRules)
{
    const ProfileCase cases[] = {
        {"[System]\nAIDspBossThinkInfo=1\n", "System", "AIDspBossThinkInfo", 1},
        {"[system]\r\naidspbossthinkinfo=1\r\n", "System", "AIDspBossThinkInfo", 1}, // case-insensitive, CR LF
        {"  [System]  \n  key  =   42   \n", "System", "key", 42},                   // trimmed
        {"[System]\nkey=-15\n", "System", "key", -15},
        {"[System]\nkey=+15\n", "System", "key", 15},
        {"[System]\nkey=12abc\n", "System", "key", 12}, // up to the first non-digit
        {"[System]\nkey=1 2\n", "System", "key", 1},
        {"[System]\nkey=abc\n", "System", "key", 0}, // present but no digits
        {"[System]\nkey=-\n", "System", "key", 0},
        {"[System]\nkey=0x10\n", "System", "key", 0},    // decimal only
        {"[System]\nkey=\"12\"\n", "System", "key", 12}, // quotes around the value
        {"[System]\nkey=\n", "System", "key", -7},       // empty value: default
        {"[System]\nkey=   \n", "System", "key", -7},
        {"[System]\nkey\n", "System", "key", -7},     // no '=': no value
        {"[System]\nother=1\n", "System", "key", -7}, // missing key
        {"[Other]\nkey=1\n", "System", "key", -7},    // key in another section
        {"key=1\n[System]\n", "System", "key", -7},   // key before any section
        {"[System]\nkey=1\n[Next]\nkey=2\n", "Next", "key", 2},
        {"[System]\nkey=1\nkey=2\n", "System", "key", 1}, // first key wins
        {"", "System", "key", -7},
        {"[System", "System", "key", -7},                    // unterminated section header
        {"\xEF\xBB\xBF[System]\nkey=5", "System", "key", 5}, // UTF-8 mark, no final newline
        {"[System]\nkey=4294967297\n", "System", "key", 1},  // wraps at 32 bits
        {"[System]\nkey=-2147483648\n", "System", "key", -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::getProfileIntFromText(c.section, c.key, -7, c.text), c.expect) << c.text;
}

TEST(Profile, FoldsOnlySingleByteLetters)
{
    // The trail bytes of ア (0x83 0x41) and ヂ (0x83 0x61) differ only by ASCII case.
    std::string text = std::string("[System]\n") + "ア"_sj + "=3\n";
    EXPECT_EQ(plat::getProfileIntFromText("System", "ア"_sj, 0, text), 3);
    EXPECT_EQ(plat::getProfileIntFromText("System", "ヂ"_sj, 0, text), 0);
}

TEST(Profile, ReadsFromAFileByGamePath)
{
    testutil::TempDir t;
    testutil::writeText(t / "★debugFile707.txt", "[System]\nfixRandSeedValue=1234\n");
    std::string path = t.path() + "\\" + "★debugFile707.txt"_sj;
    EXPECT_EQ(plat::getProfileInt("System", "fixRandSeedValue", 0, path), 1234);
    EXPECT_EQ(plat::getProfileInt("System", "fixRandSeedValue", 9, t.path() + "\\missing.txt"), 9);
}

} // namespace
