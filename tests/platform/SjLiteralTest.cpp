/*
 * Checks that the _sj literals turn source text into CP932 bytes, part of it by static_assert, so
 * a wrong encoding can already stop the build.
 */
#include "platform/SjLiteral.h"
#include "platform/Cp932.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(SjLiteral, EncodesAsciiKanaAndKanjiAtCompileTime)
{
    // Four characters of two bytes each, plus the terminating zero.
    static_assert(sj::Encoded<"ソ表十能">::value.size() == 9);
    static_assert("ソ"_sj[1] == '\x5C' && "ソ"_sj[2] == '\0'); // usable in constant expressions
    EXPECT_EQ(std::strlen("A"_sj), 1u);
    const char* s = "ソ表十能"_sj; // each has 0x5C as its trail byte
    EXPECT_EQ(std::string(s), std::string("\x83\x5C\x95\x5C\x8F\x5C\x94\x5C"));
    EXPECT_EQ(std::string("Ver1.20 ｶﾄﾞ"_sj), std::string("Ver1.20 \xB6\xC4\xDE"));
    EXPECT_EQ(std::string("山城"_sj), std::string("\x8E\x52\x8F\xE9"));
    // The two brackets take two bytes each and the 14 ASCII characters one.
    EXPECT_EQ(std::strlen("【ErrorCode 702A】"_sj), 18u);
}

TEST(SjLiteral, BackslashStaysASingleByteSeparator)
{
    EXPECT_EQ(std::string("DAT\\SCEN_01"_sj), std::string("DAT\\SCEN_01"));
}
