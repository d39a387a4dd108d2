#pragma once
// The game's environment folder pointed at a fresh temporary folder for one
// test, the debug switch file taken as present: the debug logs are written
// there. Folder, switch and path are put back on destruction.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "app/GGame.h"
#include "app/WinMain.h"

namespace testenv {

class DebugLogFolder {
public:
    DebugLogFolder(GGame& game, const std::string& tag)
        : game_(game), keptEnv_(envPath), keptSwitch_(game.debugFileOn),
          dir_(std::filesystem::temp_directory_path() / ("kadrel-" + tag + "-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(dir_);
        envPath = dir_.string();
        game.debugFileOn = 1;
    }
    ~DebugLogFolder()
    {
        envPath = keptEnv_;
        game_.debugFileOn = keptSwitch_;
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    DebugLogFolder(const DebugLogFolder&) = delete;
    DebugLogFolder& operator=(const DebugLogFolder&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    // The whole text of one log file; empty when it was not written.
    std::string text(const char* file) const
    {
        std::ifstream in(dir_ / file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The lines of one log file without their timestamps ("YYYY/MM/DD hh:mm:ss ").
    std::vector<std::string> lines(const char* file) const
    {
        constexpr std::size_t kStamp = 20;
        std::vector<std::string> out;
        const std::string all = text(file);
        for (std::size_t at = 0; at < all.size();) {
            std::size_t end = all.find("\r\n", at);
            if (end == std::string::npos) end = all.size();
            const std::string line = all.substr(at, end - at);
            out.push_back(line.size() >= kStamp ? line.substr(kStamp) : line);
            at = end + 2;
        }
        return out;
    }
    void remove(const char* file) const
    {
        std::error_code ec;
        std::filesystem::remove(dir_ / file, ec);
    }

private:
    GGame& game_;
    std::string keptEnv_;
    std::uint8_t keptSwitch_;
    std::filesystem::path dir_;
};

} // namespace testenv
