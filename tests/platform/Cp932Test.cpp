#include "platform/Cp932.h"
#include "platform/SjLiteral.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct CutCase {
    const char* bytes;
    std::size_t size; // bytes available (no terminator needed)
    std::size_t max;
    std::size_t cut;
};

TEST(Cp932, CutLengthNeverSplitsADoubleByteCharacter)
{
    const CutCase cases[] = {
        {"ABCD", 4, 3, 3},             // ASCII cuts anywhere
        {"\x83\x5C\x83\x5C", 4, 3, 2}, // ソソ: the second lead would be alone
        {"\x83\x5C\x83\x5C", 4, 4, 4},
        {"A\x83\x5C", 3, 2, 1},    // lead at the limit is dropped
        {"\xB6\xC4\xDE", 3, 2, 2}, // half-width kana are single bytes
        {"\x83\0\x41", 3, 3, 0},   // a lead before the terminator is dropped
        {"\x81\x40", 2, 1, 0},     // full-width space cut in half
        {"", 0, 5, 0},
        {"\x83", 1, 10, 0}, // lone lead at the end of the buffer
    };
    for (const auto& c : cases) {
        std::string buf(c.bytes, c.size); // exactly c.size bytes, no terminator read beyond
        EXPECT_EQ(plat::sjisCutLength(buf.data(), std::min(c.max, c.size)), c.cut) << "case max=" << c.max;
    }
}

TEST(Cp932, BoundedLengthAndCopyStayInsideUnterminatedFields)
{
    const char field[6] = {'a', 'b', 'c', 'd', 'e', 'f'}; // no terminator
    EXPECT_EQ(plat::sjisBoundedLength(field, sizeof field), 6u);
    EXPECT_EQ(plat::sjisBoundedLength("ab\0cd", 5), 2u);

    char dst[4];
    plat::sjisCopy(dst, sizeof dst, field, sizeof field);
    EXPECT_STREQ(dst, "abc");

    // 'A' + ソ + ソ into 4 bytes: the second ソ does not fit whole.
    std::memset(dst, 'x', sizeof dst);
    plat::sjisCopy(dst, sizeof dst, "A\x83\x5C\x83\x5C", 5);
    EXPECT_EQ(std::string(dst), std::string("A\x83\x5C"));

    plat::sjisCopy(dst, 1, "abc", 3);
    EXPECT_EQ(dst[0], '\0');
}

TEST(Cp932, ConvertsWithCp932NotShiftJis)
{
    // The trail byte 0x5C of ソ and 表 stays inside the character; a real
    // 0x5C is a backslash and 0x7E a tilde (SHIFT_JIS would give yen and overline).
    EXPECT_EQ(plat::sjisToUtf8("\x83\x5C\\\x95\x5C~"), "ソ\\表~");
    EXPECT_EQ(plat::utf8ToSjis("カドレル綺譚1.0環境ファイル"), std::string("カドレル綺譚1.0環境ファイル"_sj));
    EXPECT_EQ(plat::sjisToUtf8("カドレル綺譚1.0環境ファイル"_sj), "カドレル綺譚1.0環境ファイル");
    // CP932's own extensions: NEC special characters and IBM kanji.
    EXPECT_EQ(plat::sjisToUtf8("\x87\x40\xFA\x40"), "①ⅰ");
}

TEST(Cp932, InvalidInputBecomesAVisibleReplacement)
{
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string sjis, utf8;
    } cases[] = {
        {"A\x85\x40"
         "B",
         "A" + fffd + "B"}, // unassigned pair: one replacement for both bytes
        {"A\xA0"
         "B",
         "A" + fffd + "B"},      // unassigned single byte
        {"AB\x83", "AB" + fffd}, // lead byte cut at the end
        {"\x83"
         "A",
         "ア"}, // 'A' is a trail byte: the pair is valid
        {"\xFD\xFE\xFF", fffd + fffd + fffd},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::sjisToUtf8(c.sjis), c.utf8);

    std::string out;
    EXPECT_TRUE(plat::utf8ToSjisExact("ソ\\", out));
    EXPECT_EQ(out, "\x83\x5C\\");
    EXPECT_FALSE(plat::utf8ToSjisExact("café", out));
    EXPECT_EQ(out, "caf?");
    EXPECT_EQ(plat::utf8ToSjis("a\xC3(b"), "a?(b");         // cut sequence keeps the next byte
    EXPECT_EQ(plat::utf8ToSjis("\xF0\x9F\x98\x80!"), "?!"); // outside CP932: one '?'
    EXPECT_EQ(plat::utf8ToSjis("\xFF"), "?");
}

} // namespace
