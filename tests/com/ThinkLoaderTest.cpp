// The think-pattern file: whole 64-byte rows, a partial last row, a missing
// file, and where each field of a row lies.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "SearchWorld.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace {

using searchworld::SearchWorld;

// Runs inside a fresh temporary folder: the program folder of the game paths.
class ThinkLoader : public SearchWorld {
protected:
    // The loader under test is given only a scenario number, and writeBytes uses relative DAT/...
    // names, so both meet in the working directory. The path cache is cleared after the move so
    // that nothing remembered from the previous folder is used.
    ThinkLoader()
    {
        char tmpl[] = "/tmp/kadrel-think-XXXXXX";
        // mkdtemp replaces the X characters in place, so tmpl has to be a writable array and not a
        // string literal.
        dir = mkdtemp(tmpl);
        old = fs::current_path();
        fs::current_path(dir);
        plat::clearPathCache();
    }
    ~ThinkLoader() override
    {
        // Leaves the temporary folder before deleting it, so that the process is never left with a
        // working directory that no longer exists.
        fs::current_path(old);
        fs::remove_all(dir);
        plat::clearPathCache();
    }
    static void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
    {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    fs::path dir, old;
};

// Byte i holds i modulo 256. For the sizes used here, at most 128, each byte equals its own index.
std::vector<std::uint8_t> fileBytes(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i);
    return bytes;
}

TEST_F(ThinkLoader, WholeRowsLoadAndAPartialOrMissingFileFails)
{
    struct Case {
        std::optional<std::size_t> size; // none: no file
        bool result;
        std::size_t rows;
    };
    // 100 bytes are one row of 64 and 36 left over: the load reports failure but keeps the whole
    // row. An empty file succeeds with no rows, while a missing one fails with none.
    const Case cases[] = {{0, true, 0}, {64, true, 1}, {128, true, 2}, {100, false, 1}, {std::nullopt, false, 0}};
    int scenario = 1;
    for (const Case& c : cases) {
        char path[64];
        std::snprintf(path, sizeof path, "DAT/SCEN_%02d/ComPtnData%02d.dat", scenario, scenario);
        if (c.size) writeBytes(path, fileBytes(*c.size));
        plat::clearPathCache();
        // Three rows match none of the expected counts, so a load that kept or appended to the old
        // list would show, even where it fails.
        think->comPtnList.assign(3, ComPtnData{});
        EXPECT_EQ(think->loadComPtnData(scenario), c.result) << scenario;
        EXPECT_EQ(think->comPtnList.size(), c.rows) << scenario;
        // Every search then reads only what was loaded.
        int pos = 0;
        EXPECT_EQ(think->getThinkCommand(searchworld::kOwn, &pos), 0);
        ++scenario;
    }
}

TEST_F(ThinkLoader, TheFileIsCutPastTheRowLimit)
{
    std::vector<ComPtnData> rows;
    // One row more than the limit: the call returns false but still delivers the rows up to the
    // limit.
    const std::vector<std::uint8_t> bytes((kComPtnRowMax + 1) * sizeof(ComPtnData), 0);
    EXPECT_FALSE(loadComPtnRows(bytes, rows));
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(kComPtnRowMax));
    const std::vector<std::uint8_t> full(kComPtnRowMax * sizeof(ComPtnData), 0);
    EXPECT_TRUE(loadComPtnRows(full, rows));
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(kComPtnRowMax));
}

TEST_F(ThinkLoader, FieldsLieAtTheirOffsetsLittleEndian)
{
    // Field at offset o holds 0x0100 * (o + 1) + o: low byte o, high byte o + 1.
    std::vector<std::uint8_t> bytes(64);
    for (int o = 0; o < 64; o += 2) {
        bytes[o] = static_cast<std::uint8_t>(o);
        bytes[o + 1] = static_cast<std::uint8_t>(o + 1);
    }
    std::vector<ComPtnData> rows;
    ASSERT_TRUE(loadComPtnRows(bytes, rows));
    ASSERT_EQ(rows.size(), 1u);
    const ComPtnData& r = rows[0];
    // Offset 4 holds the bytes 4 and 5, read as 0x0504 = 1284, which is (4 + 1) * 256 + 4. Swapped
    // bytes would give 0x0405 = 1029.
    auto at = [](int o) { return static_cast<std::int16_t>((o + 1) * 256 + o); };
    EXPECT_EQ(r.thinkType, at(0));
    EXPECT_EQ(r.rowKind, at(2));
    EXPECT_EQ(r.major.target, at(4));
    EXPECT_EQ(r.major.targetBossNo, at(6));
    EXPECT_EQ(r.major.item, at(8));
    EXPECT_EQ(r.major.compSign, at(10));
    EXPECT_EQ(r.major.baseVal, at(12));
    for (int f = 0; f < 3; ++f) {
        // Each filter is five 16-bit fields, 10 bytes, so they start at 14, 24 and 34. The last
        // ends at 44, where command begins.
        const int o = 14 + 10 * f;
        EXPECT_EQ(r.filter[f].target, at(o)) << f;
        EXPECT_EQ(r.filter[f].targetBossNo, at(o + 2)) << f;
        EXPECT_EQ(r.filter[f].item, at(o + 4)) << f;
        EXPECT_EQ(r.filter[f].compSign, at(o + 6)) << f;
        EXPECT_EQ(r.filter[f].baseVal, at(o + 8)) << f;
    }
    EXPECT_EQ(r.command, at(44));
    EXPECT_EQ(r.param1, at(46));
    EXPECT_EQ(r.param2, at(48));
    EXPECT_EQ(r.rate, at(50));
}

} // namespace
