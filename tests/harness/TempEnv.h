#pragma once
// A throw-away world for one test: a temporary folder holding a home folder
// (HOME points there, so the documents folder is <home>/Documents) and a
// program folder that becomes the current folder. Everything is removed and
// the current folder restored afterwards.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Cp932.h"
#include "platform/Paths.h"

namespace testenv {

using Bytes = std::vector<std::uint8_t>;

class TempEnv {
public:
    TempEnv()
    {
        char tmpl[] = "/tmp/kadrel-test-XXXXXX";
        root_ = mkdtemp(tmpl);
        home_ = root_ / "home";
        game_ = root_ / "game";
        std::filesystem::create_directories(home_);
        std::filesystem::create_directories(game_);
        oldCwd_ = std::filesystem::current_path();
        if (const char* h = std::getenv("HOME")) oldHome_ = h;
        setenv("HOME", home_.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DOCUMENTS_DIR");
        setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
        std::filesystem::current_path(game_);
        plat::clearPathCache();
    }
    ~TempEnv()
    {
        std::filesystem::current_path(oldCwd_);
        if (!oldHome_.empty()) setenv("HOME", oldHome_.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
        plat::clearPathCache();
    }
    TempEnv(const TempEnv&) = delete;
    TempEnv& operator=(const TempEnv&) = delete;

    const std::filesystem::path& root() const { return root_; }
    const std::filesystem::path& home() const { return home_; }
    // The program folder (the current folder).
    const std::filesystem::path& game() const { return game_; }
    // The environment folder the start-up makes.
    std::filesystem::path env() const { return home_ / "Documents" / "Mo-ralk" / "カドレル綺譚1.0環境ファイル"; }
    // The same as the game names it (a CP932 game path).
    std::string envGamePath() const { return plat::utf8ToSjis(env().string()); }

    static void write(const std::filesystem::path& p, const Bytes& bytes)
    {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static void writeText(const std::filesystem::path& p, const std::string& text)
    {
        write(p, Bytes(text.begin(), text.end()));
    }
    static Bytes read(const std::filesystem::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path root_, home_, game_, oldCwd_;
    std::string oldHome_;
};

// A byte pattern that differs at every offset, so a moved or lost byte shows.
inline Bytes pattern(std::size_t n, std::uint8_t seed)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7 + (i >> 8));
    return b;
}

inline void putLe(Bytes& b, std::size_t off, std::int64_t v, int n)
{
    for (int i = 0; i < n; ++i) b[off + i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * i));
}

inline std::int64_t getLe(const Bytes& b, std::size_t off, int n)
{
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= std::uint64_t(b[off + i]) << (8 * i);
    if (n < 8 && (v >> (8 * n - 1)) & 1) v |= ~std::uint64_t(0) << (8 * n);
    return static_cast<std::int64_t>(v);
}

} // namespace testenv
