/*
 * Checks two platform services that tests can observe without waiting or clicking. A fake clock is
 * installed behind plat::clock() and later removed, which brings back the system clock. Message
 * boxes go to a shared record and, unless quiet, to standard error, so each test clears that
 * record first.
 */
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/SjLiteral.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, FakeClockReplacesTheSystemClockUntilRemoved)
{
    plat::FakeClock fake;
    // The fake starts 16 ms before the wrap, so sleeping 33 ms brings it to 17. Unsigned, 17 -
    // 0xFFFFFFF0 is still 33.
    fake.ms = 0xFFFFFFF0u;
    plat::setClock(&fake);
    std::uint32_t start = plat::clock().milliseconds();
    plat::clock().sleepMs(33);
    // The difference of two readings is right across the 32-bit wrap.
    EXPECT_EQ(plat::clock().milliseconds() - start, 33u);
    EXPECT_EQ(fake.sleeps, 1u);
    plat::setClock(nullptr);
    EXPECT_NE(&plat::clock(), &fake);

    plat::LocalTime now = plat::clock().localTime();
    EXPECT_GE(now.year, 2024);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12);
    EXPECT_GT(plat::clock().calendarSeconds(), 1700000000);
}

TEST(MessageBox, RecordsAndWritesToStandardErrorWithoutBlocking)
{
    plat::clearRecordedMessages();
    testing::internal::CaptureStderr();
    plat::showMessageBox(nullptr, "システム情報ファイルの読み込みに失敗しました！[error:102]"_sj, "Error");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Error"), std::string::npos);
    EXPECT_NE(err.find("システム情報ファイルの読み込みに失敗しました！[error:102]"), std::string::npos); // as UTF-8
    ASSERT_EQ(plat::recordedMessages().size(), 1u);
    EXPECT_EQ(plat::recordedMessages()[0].text, "システム情報ファイルの読み込みに失敗しました！[error:102]"_sj);
    EXPECT_EQ(plat::recordedMessages()[0].caption, "Error");
    plat::clearRecordedMessages();
    EXPECT_TRUE(plat::recordedMessages().empty());
}

TEST(MessageBox, QuietBoxesAreOnlyRecorded)
{
    plat::clearRecordedMessages();
    plat::setMessageBoxQuiet(true);
    testing::internal::CaptureStderr();
    plat::showMessageBox(nullptr, "シナリオ情報ファイルの読み込みに失敗しました！"_sj, "Error");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The quiet setting is shared, so it is restored before the ASSERT, which could leave the test
    // early.
    plat::setMessageBoxQuiet(false);
    ASSERT_EQ(plat::recordedMessages().size(), 1u);
    EXPECT_EQ(plat::recordedMessages()[0].text, "シナリオ情報ファイルの読み込みに失敗しました！"_sj);
    plat::clearRecordedMessages();
}

} // namespace
