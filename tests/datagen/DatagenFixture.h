#pragma once
// What the data set's tests share: a temporary folder, whole files as text,
// and editing one record of a generated file in place.
#include "GameFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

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

} // namespace datagentest
