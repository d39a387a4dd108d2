#pragma once
// What the data set's tests share: a temporary folder, whole files as text,
// and editing one record of a generated file in place.
#include "GameFiles.h"
#include "Sjis.h"
#include "Tsv.h"
#include "Validate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace datagentest {

struct TempDir {
    std::filesystem::path path;
    TempDir()
    {
        std::string t = (std::filesystem::temp_directory_path() / "kadrel-datagen-XXXXXX").string();
        path = ::mkdtemp(t.data());
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

inline std::string slurp(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeText(const std::filesystem::path& p, const std::string& text)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// Record `index` of a file (records of T from its first byte), changed in place.
template <class T>
void edit(datagen::FileSet& files, const std::string& path, std::size_t index, const std::function<void(T&)>& change)
{
    datagen::Bytes& b = files.at(path);
    ASSERT_LE((index + 1) * sizeof(T), b.size()) << path;
    T r;
    std::memcpy(&r, b.data() + index * sizeof(T), sizeof r);
    change(r);
    std::memcpy(b.data() + index * sizeof(T), &r, sizeof r);
}

// The little-endian 16-bit value at a byte offset.
inline std::int16_t s16At(const datagen::Bytes& b, std::size_t at)
{
    return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8));
}

// Validation of the data files alone (no pictures, sounds or placements).
inline datagen::ValidateOptions dataFilesOnly()
{
    datagen::ValidateOptions o;
    o.requireArt = false;
    o.requirePlacement = false;
    return o;
}

// A text field set to the CP932 form of utf8, cut to the field, the rest zero.
template <std::size_t N> void setText(char (&field)[N], const std::string& utf8)
{
    std::memset(field, 0, N);
    const std::string sj = *datagen::toCp932(utf8);
    std::memcpy(field, sj.data(), std::min(sj.size(), N));
}

// The position of the first element that pick takes; a failure naming what when none does.
template <class T>
std::size_t firstIndex(const std::vector<T>& v, const std::function<bool(const T&)>& pick, const char* what)
{
    for (std::size_t i = 0; i < v.size(); ++i)
        if (pick(v[i])) return i;
    ADD_FAILURE() << "no such " << what << " in scenario 1";
    return 0;
}

// Whether issues hold one in file at record (-2: any) with the field and a
// message containing part; all receives every issue, a line each, to tell
// what was found instead.
inline bool hasIssue(const std::vector<datagen::Issue>& issues, const std::string& file, int record,
                     const std::string& field, const std::string& part, std::string& all)
{
    bool found = false;
    for (const auto& i : issues) {
        found = found || (i.file == file && (record == -2 || i.record == record) && i.field == field &&
                          i.message.find(part) != std::string::npos);
        all += "\n  " + i.text();
    }
    return found;
}

// A copy of the sources dataSrc in dir/src with the first `from` of the table
// (a path below it) replaced by `to`; its folder.
inline std::filesystem::path editedSources(const TempDir& dir, const std::string& dataSrc, const std::string& table,
                                           const std::string& from, const std::string& to)
{
    const std::filesystem::path src = dir.path / "src";
    std::filesystem::copy(dataSrc, src, std::filesystem::copy_options::recursive);
    std::string text = slurp(src / table);
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << table << ": " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    writeText(src / table, text);
    return src;
}

// The message with which f refuses its sources; "accepted" when it does not.
inline std::string refusalOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const datagen::SourceError& e) {
        return e.what();
    }
    return "accepted";
}

} // namespace datagentest
