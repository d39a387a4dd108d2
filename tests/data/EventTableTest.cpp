/*
 * Checks how event file bytes become record lists, how the file names are built, how follow-up
 * messages chain and how a fired message changes variables and flags. The parsers take a byte
 * vector and replace an output list, so the tests feed hand-built bytes and read the fields back.
 * The chain and the variable and flag changes are run from case tables on small lists. The
 * process-wide lists outlive a single test, so the tests that use them fill or clear them first.
 */
#include "app/GSceneBase.h"
#include "data/EventTables.h"
#include "military/EvVariableFlag.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::vector<std::uint8_t> bytesOf(std::size_t n)
{
    std::vector<std::uint8_t> b(n);
    // The bytes run 3, 10, 17 and so on, modulo 256. As 7 is odd, the pattern repeats only after
    // 256 bytes, so a record copied from a wrong nearby offset does not compare equal.
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return b;
}

MessData blankMess()
{
    MessData m;
    // With all fields at zero, each test sets just the ones it is about, and the text lines start
    // out empty.
    std::memset(&m, 0, sizeof m);
    return m;
}

} // namespace

TEST(EventTable, MessageFileKeepsWholeRecordsByteForByte)
{
    // 180 bytes: one record, the last 4 bytes ignored.
    std::vector<std::uint8_t> file = bytesOf(180);
    // The list starts with three records, so a size of 1 afterwards shows that the parser replaces
    // the contents and does not append.
    std::vector<MessData> out(3);
    parseEventMess(file, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(std::memcmp(&out[0], file.data(), sizeof(MessData)), 0);

    // Fields read little-endian at their places, the once flag as 16 bits over bytes 29-30.
    file.assign(176, 0);
    file[0] = 0x02;                     // messNo 2
    // Two 0xFF bytes make 0xFFFF, which is -1 as a signed 16-bit value.
    file[12] = 0xFF, file[13] = 0xFF;   // turn -1
    file[29] = 0x01, file[30] = 0x00;   // once 1
    file[32] = 0x05;                    // nextMessNo 5
    file[170] = 7;                      // unitPos
    // The low byte comes first: 0x34 then 0x12 reads as 0x1234. The field starts at the odd offset
    // 173.
    file[173] = 0x34, file[174] = 0x12; // chainMessNo
    parseEventMess(file, out);
    ASSERT_EQ(out.size(), 1u);
    // The casts pass copies, because the macros bind their arguments by reference and a field at
    // an odd offset does not suit that.
    EXPECT_EQ(int(out[0].messNo), 2);
    EXPECT_EQ(int(out[0].turn), -1);
    EXPECT_EQ(int(out[0].once), 1);
    EXPECT_EQ(int(out[0].nextMessNo), 5);
    EXPECT_EQ(int(out[0].unitPos), 7);
    EXPECT_EQ(int(out[0].chainMessNo), 0x1234);

    // One byte short of a record: nothing is kept, and the record from the parse before is gone as
    // well.
    parseEventMess(bytesOf(175), out);
    EXPECT_TRUE(out.empty());
}

TEST(EventTable, AnswerAndConditionFilesCutPartialRecords)
{
    std::vector<AcceptMessData> answers;
    // 527 bytes hold two whole records; the remaining 175 bytes are dropped.
    parseAcceptMess(bytesOf(176 * 2 + 175), answers);
    ASSERT_EQ(answers.size(), 2u);
    // A byte depends only on its position, so a shorter pattern can stand for the start of the
    // longer one. Record 1 begins at byte 176.
    EXPECT_EQ(std::memcmp(&answers[1], bytesOf(352).data() + 176, 176), 0);

    std::vector<ResConditionData> conditions;
    std::vector<std::uint8_t> file(64 * 3 + 10, 0);
    // Field 31 is the last of a 64-byte record, at offset 62, so in the file it sits at bytes 126
    // and 127. 0xFFFE is -2.
    file[64 + 2 * 31] = 0xFE, file[64 + 2 * 31 + 1] = 0xFF; // record 1, field 31 = -2
    parseResCondition(file, conditions);
    ASSERT_EQ(conditions.size(), 3u);
    EXPECT_EQ(int(conditions[1].value[31]), -2);
}

TEST(EventTable, VariablesAreSigned16BitAndFlagsBytes)
{
    // 7 bytes: 3 values, the odd byte ignored.
    const std::vector<std::uint8_t> file = {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0x2A};
    std::vector<std::int16_t> vars;
    parseEventVariable(file, vars);
    // The pairs read 0x0001, 0xFFFF and 0x8000, the last being the lowest 16-bit value.
    EXPECT_EQ(vars, (std::vector<std::int16_t>{1, -1, -32768}));

    std::vector<std::uint8_t> flags;
    parseEventFlag(file, flags);
    EXPECT_EQ(flags, file);
    // An empty file is valid input and clears the flags of the previous one.
    parseEventFlag({}, flags);
    EXPECT_TRUE(flags.empty());
}

TEST(EventTable, FileNamesCarryTheScenarioTwice)
{
    // The scenario number, padded to two digits, stands in the folder and at the end of the file
    // name. The three Event names have 01 in front of it, so scenario 12 ends in 0112.
    EXPECT_EQ(eventMessFileName(3), "DAT\\SCEN_03\\EventMess0103.dat");
    EXPECT_EQ(eventVariableFileName(12), "DAT\\SCEN_12\\EventVariable0112.dat");
    EXPECT_EQ(eventFlagFileName(1), "DAT\\SCEN_01\\EventFlag0101.dat");
    EXPECT_EQ(acceptMessFileName(7), "DAT\\SCEN_07\\AcceptMess07.dat");
    EXPECT_EQ(resConditionFileName(2), "DAT\\SCEN_02\\resCondition02.dat");
}

TEST(EventTable, ChainFollowsNumbersAndStopsOnLoopsAndOutOfRange)
{
    // next numbers are 1-based positions.
    auto table = [](std::vector<int> next) {
        std::vector<MessData> t;
        for (int n : next) {
            MessData m = blankMess();
            // The list position is the message's own place and the value is the 1-based place of
            // its follow-up, so {2, 3, 0} links the first record to the second and the second to
            // the third.
            m.nextMessNo = static_cast<std::int16_t>(n);
            t.push_back(m);
        }
        return t;
    };
    // The start number first is 1-based like nextMessNo, while head and the expected chain are
    // 0-based indexes. With {2, 3, 0}, first 2 and head 0, number 2 is index 1 and number 3 is
    // index 2, giving {1, 2}. A head of -1 means the firing message is unknown.
    struct Case {
        std::vector<int> next;
        int first;
        int head;
        std::vector<int> chain;
    };
    const Case cases[] = {
        {{2, 3, 0}, 2, 0, {1, 2}},  // 1 -> 2 -> 3, ends on 0
        {{0, 0, -4}, 3, 0, {2}},    // a negative number ends it
        {{2, 9, 0}, 2, 0, {1}},     // a number past the table ends it
        {{2, 3, 1}, 2, 0, {1, 2}},  // back to the head: each record fires once
        {{2, 3, 2}, 2, -1, {1, 2}}, // loop among the follow-ups
        {{1}, 1, 0, {}},            // a message chained to itself
        {{1}, 1, -1, {0}},          // the same without a known head
        {{0, 0}, 0, 0, {}},         // nothing chained
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getEventMessChain(table(c.next), c.first, c.head), c.chain) << "first " << c.first;
    }
}

TEST(EventTable, FiredMessageChangesVariableAndFlagWithinRange)
{
    // The expected lists are given whole, so a write to a wrong entry fails the case too.
    struct Case {
        int varIndex, varOp, varValue, flagIndex, flagValue;
        std::vector<std::int16_t> vars;
        std::vector<std::uint8_t> flags;
    };
    const std::vector<std::int16_t> v0 = {10, 3, 7};
    const std::vector<std::uint8_t> f0 = {0, 0, 0};
    // In the wrap case 3 + 32767 is 32770, which is stored in 16 bits as 32770 - 65536 = -32766.
    const Case cases[] = {
        {1, 2, 5, 0, 9, {10, -2, 7}, f0},         // subtract: 3 - 5 = -2
        {2, 1, 5, 0, 0, {10, 3, 12}, f0},         // add
        {2, 0, -4, 0, 0, {10, 3, -4}, f0},        // set
        {2, 3, 5, 0, 0, v0, f0},                  // unknown op leaves it
        {0, 0, 99, 0, 5, v0, f0},                 // index 0 is never written
        {3, 0, 99, 3, 5, v0, f0},                 // past the end: ignored
        {-1, 0, 99, -2, 5, v0, f0},               // negative: none
        {1, 1, 0, 2, 0xAB, v0, {0, 0, 0xAB}},     // flag set, variable + 0
        {1, 1, 32767, 0, 0, {10, -32766, 7}, f0}, // 16-bit wrap as stored
    };
    for (const Case& c : cases) {
        MessData m = blankMess();
        m.varIndex = static_cast<std::int16_t>(c.varIndex);
        m.varOp = static_cast<std::int16_t>(c.varOp);
        m.varValue = static_cast<std::int16_t>(c.varValue);
        m.flagIndex = static_cast<std::int16_t>(c.flagIndex);
        m.flagValue = static_cast<std::uint8_t>(c.flagValue);
        // Fresh copies keep one case's changes out of the next.
        std::vector<std::int16_t> vars = v0;
        std::vector<std::uint8_t> flags = f0;
        setEvVariableFlag(m, vars, flags);
        EXPECT_EQ(vars, c.vars) << "var " << c.varIndex << " op " << c.varOp;
        EXPECT_EQ(flags, c.flags) << "flag " << c.flagIndex;
    }

    // The process-wide lists; empty lists take nothing.
    eventVariableList.clear();
    eventFlagList.clear();
    MessData m = blankMess();
    m.varIndex = 1, m.varOp = 0, m.varValue = 4, m.flagIndex = 1, m.flagValue = 1;
    // Index 1 lies past the end of an empty list, so nothing is written and the list does not
    // grow.
    setEvVariableFlag(m);
    EXPECT_TRUE(eventVariableList.empty());
    eventVariableList = {0, 0};
    eventFlagList = {0, 0};
    setEvVariableFlag(m);
    EXPECT_EQ(eventVariableList, (std::vector<std::int16_t>{0, 4}));
    EXPECT_EQ(eventFlagList, (std::vector<std::uint8_t>{0, 1}));
}

TEST(EventTable, TextLinesAreReadBounded)
{
    MessData m = blankMess();
    // All 41 bytes of the line are filled, so the reader has to stop at the width of the field and
    // not at a zero byte.
    std::memset(m.text[0], 'A', sizeof m.text[0]); // no terminator
    m.text[1][0] = 'B';
    EXPECT_EQ(messLine(m.text[0]).size(), 41u);
    EXPECT_EQ(messLine(m.text[1]), "B");
    EXPECT_EQ(messLine(m.text[2]), "");
}

TEST(EventTable, TheSceneBaseDestructorEmptiesAllFive)
{
    // The setters are static and fill the process-wide lists, so no scene has to exist yet.
    GSceneBase::setEventMessList({blankMess(), blankMess()});
    GSceneBase::setEventVariableList({1, 2, 3});
    GSceneBase::setEventFlagList({1});
    GSceneBase::setAcceptMessList(std::vector<AcceptMessData>(2));
    GSceneBase::setResConditionList(std::vector<ResConditionData>(4));
    {
        // The inner block ends the scene's life before the checks below, which look at what its
        // destructor did.
        GSceneBase scene(nullptr);
        EXPECT_EQ(eventVariableList.size(), 3u) << "the constructor leaves them";
    }
    EXPECT_TRUE(eventMessList.empty());
    EXPECT_TRUE(eventVariableList.empty());
    EXPECT_TRUE(eventFlagList.empty());
    EXPECT_TRUE(acceptMessList.empty());
    EXPECT_TRUE(resConditionList.empty());
}
