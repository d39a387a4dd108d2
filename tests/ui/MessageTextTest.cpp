#include "app/GSceneBase.h"
#include "platform/SjLiteral.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string expand(const std::string& text)
{
    std::string out = "stale";
    GSceneBase::expandMessVar(text, out);
    return out;
}

std::string str(const char* s) { return std::string(s); }

} // namespace

TEST(MessageText, KanjiNumerals)
{
    struct Case {
        int value, digits;
        bool pad;
        const char* expected;
    };
    const Case cases[] = {
        {1185, 4, false, "一一八五"_sj},
        {1185, 4, true, "一一八五"_sj},
        {5, 4, true, "　　　五"_sj},
        {5, 4, false, "〇〇〇五"_sj},
        {105, 3, true, "一〇五"_sj},
        {0, 4, true, "　　　〇"_sj},
        {0, 1, false, "〇"_sj},
        {10, 4, true, "　　一〇"_sj},
        {10, 2, false, "一〇"_sj},
        {12, 4, true, "　　一二"_sj},
        {1005, 4, true, "一〇〇五"_sj},
        {9999, 4, false, "九九九九"_sj},
        {1185, 2, false, "八五"_sj},      // only the positions asked for
        {7, 9, true, "　　　七"_sj},      // never more than four positions
        {10000, 4, false, "九九九九"_sj}, // clamped
        {-3, 4, true, "　　　〇"_sj},     // clamped
        {2147483647, 4, false, "九九九九"_sj},
    };
    for (const Case& c : cases) {
        char dest[GSceneBase::kKanjiNumStrSize];
        std::memset(dest, 'x', sizeof dest);
        int len = GSceneBase::makeKanjiNumStr(c.value, c.digits, dest, c.pad);
        EXPECT_EQ(std::string(dest), std::string(c.expected)) << c.value << "/" << c.digits << "/" << c.pad;
        EXPECT_EQ(len, static_cast<int>(std::strlen(c.expected)));
    }
}

TEST(MessageText, ExpandsKnownUnknownAndUnterminatedPlaceholders)
{
    GSceneBase::clearMessVar();
    GSceneBase::setMessVar(1, "源太郎"_sj);
    GSceneBase::setMessVar(9, "平次郎"_sj);

    // kind 1, は, kind 9, に
    EXPECT_EQ(expand(str("@v武士氏名#は@v相手棟梁氏名#に"_sj)), str("源太郎は平次郎に"_sj));
    // A name of no slot, and a known name whose slot is not used, vanish.
    EXPECT_EQ(expand(str("[@v謎#][@v武士氏のみ#]"_sj)), "[][]");
    // No closing "#": the rest is dropped.
    EXPECT_EQ(expand(str("前@v武士氏名#後@v武士氏名"_sj)), str("前源太郎後"_sj));
    // Plain text and an empty text pass through; "@v#" is kind 0 and empty when unused.
    EXPECT_EQ(expand(str("そのまま"_sj)), str("そのまま"_sj));
    EXPECT_EQ(expand(""), "");
    EXPECT_EQ(expand("a@v#b"), "ab");
    // An "@" that is the trail byte of a double-byte character (ァ = 83 40) starts no placeholder.
    EXPECT_EQ(expand("\x83\x40v#x"), "\x83\x40v#x");

    GSceneBase::clearMessVar();
    EXPECT_EQ(expand(str("@v武士氏名#は"_sj)), str("は"_sj));
}

TEST(MessageText, SlotTextIsCutToTwentyBytesOnACharacterBoundary)
{
    GSceneBase::clearMessVar();
    // 19 single bytes then a double-byte character: the character does not fit.
    std::string name = std::string(19, 'a').append("源"_sj).append("b");
    GSceneBase::setMessVar(2, name.c_str());
    EXPECT_EQ(expand(str("@v武士氏のみ#"_sj)), std::string(19, 'a'));
    // Eleven double-byte characters: ten fill all 20 bytes, no terminator left in the slot.
    std::string ten;
    for (int i = 0; i < 11; ++i) ten += "一"_sj;
    GSceneBase::setMessVar(3, ten.c_str());
    EXPECT_EQ(expand(str("<@v武士名のみ#>"_sj)), std::string("<").append(ten, 0, 20).append(">"));
    // A short text clears what an earlier, longer one left behind.
    GSceneBase::setMessVar(3, "ab");
    EXPECT_EQ(expand(str("@v武士名のみ#"_sj)), "ab");
    // Kinds outside the slots are ignored; a null text leaves the slot used and empty.
    GSceneBase::setMessVar(19, "x");
    GSceneBase::setMessVar(-1, "x");
    GSceneBase::setMessVar(2, nullptr);
    EXPECT_EQ(expand(str("[@v武士氏のみ#]"_sj)), "[]");
}

TEST(MessageText, KindOfTheNthRecognisedPlaceholder)
{
    const std::string text = str("@v謎#@v武士名のみ#と@v終了年#@v#@v最終官位#"_sj);
    EXPECT_EQ(GSceneBase::getMessVarKind(text, 1), 3); // unknown names are not counted
    EXPECT_EQ(GSceneBase::getMessVarKind(text, 2), 17);
    EXPECT_EQ(GSceneBase::getMessVarKind(text, 3), 0); // "@v#" is kind 0: a fill loop stops here
    EXPECT_EQ(GSceneBase::getMessVarKind(text, 4), 16);
    EXPECT_EQ(GSceneBase::getMessVarKind(text, 5), 0);
    EXPECT_EQ(GSceneBase::getMessVarKind(str("@v武士氏名"_sj), 1), 0); // unterminated
    EXPECT_EQ(GSceneBase::getMessVarKind("", 1), 0);
}

TEST(MessageText, ReplaceCutsToTheLimitOnACharacterBoundary)
{
    GSceneBase::clearMessVar();
    // The expansion: 38 single bytes, then one double-byte character (bytes 39 and 40), then 5 more bytes = 45.
    GSceneBase::setMessVar(1, std::string(18, 'a').c_str());
    GSceneBase::setMessVar(2, (std::string(20, 'b')).c_str());
    {
        char line[41] = {};
        std::string text = str("@v武士氏名#@v武士氏のみ#"_sj).append("源"_sj).append("ddddd");
        std::strcpy(line, text.c_str());
        ASSERT_EQ(expand(text).size(), 45u);
        EXPECT_TRUE(GSceneBase::replaceMessVar(line, 40));
        EXPECT_EQ(std::string(line), std::string(18, 'a') + std::string(20, 'b'));
        EXPECT_EQ(std::strlen(line), 38u);
    }
    {
        // A cut that lands between single bytes keeps limit - 1 bytes.
        char line[41] = {};
        std::strcpy(line, (str("@v武士氏名#@v武士氏のみ#"_sj) + "ccc").c_str());
        EXPECT_TRUE(GSceneBase::replaceMessVar(line, 40));
        EXPECT_EQ(std::strlen(line), 39u);
    }
    {
        // Shorter than the limit: copied whole, not cut.
        char line[41] = {};
        std::strcpy(line, (str("@v武士氏名#"_sj) + "x").c_str());
        EXPECT_FALSE(GSceneBase::replaceMessVar(line, 40));
        EXPECT_EQ(std::string(line), std::string(18, 'a') + "x");
    }
    {
        // Exactly the limit counts as too long: room must remain for the terminator.
        char line[41] = {};
        std::strcpy(line, (str("@v武士氏のみ#"_sj) + std::string(20, 'e')).c_str());
        EXPECT_TRUE(GSceneBase::replaceMessVar(line, 40));
        EXPECT_EQ(std::strlen(line), 39u);
    }
    {
        // An unterminated 41-byte line is read bounded and the limit never passes the buffer.
        char line[41];
        std::memset(line, 'z', sizeof line);
        EXPECT_TRUE(GSceneBase::replaceMessVar(line, 100));
        EXPECT_EQ(std::strlen(line), 40u);
    }
}
