#pragma once
// Files and folders by CP932 game path (see Paths.h).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class File {
public:
    enum class Mode {
        Read,         // existing file only
        WriteNoTrunc, // open or create for writing, from the start, not truncated
        Append,       // open or create, every write at the end
    };
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool open(std::string_view gamePath, Mode mode);
    bool isOpen() const { return fd_ >= 0; }
    void close();
    // Bytes read (0 at the end), or -1 on error.
    long read(void* buf, std::size_t n);
    // Bytes written, or -1 on error.
    long write(const void* buf, std::size_t n);
    bool seek(std::int64_t pos);
    std::int64_t size() const;

private:
    int fd_ = -1;
};

// The whole file, or nothing when it cannot be opened or read. A file larger
// than maxBytes is refused.
std::optional<std::vector<std::uint8_t>> readFile(std::string_view gamePath, std::size_t maxBytes = 256u << 20);
// Does a file or folder of that name exist?
bool exists(std::string_view gamePath);
bool isDirectory(std::string_view gamePath);
// Creates one folder (its parent must exist); true when it exists afterwards.
bool createDirectory(std::string_view gamePath);
// Copies from -> to only when `to` does not exist; false when it exists or the copy fails.
bool copyNoOverwrite(std::string_view from, std::string_view to);
// Replaces the file with these bytes atomically: a temporary file beside it is
// written, flushed and renamed over it, so a failed write leaves the old file whole.
bool atomicReplace(std::string_view gamePath, const void* data, std::size_t size);
bool removeFile(std::string_view gamePath);

// Tests: File::open for writing this game path fails from now on, as on a
// read-only medium, whoever runs the test (an empty path ends that).
void failOpenForWriting(std::string_view gamePath);

} // namespace plat
