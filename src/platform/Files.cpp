/*
 * Opens, reads, writes, copies and replaces files through POSIX calls, turning game paths into
 * native ones with nativePath() first. File owns one descriptor, with -1 meaning closed. Copying
 * and replacing write a temporary file in the target's folder, flush it, give it the final name
 * and then flush the folder, so the target name does not show a half-written file.
 */
#include "platform/Files.h"

#include "platform/Paths.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

// write() may take fewer bytes than asked, so p and size move on by what was taken; an interrupted
// call is repeated, and a zero return fails rather than looping forever.
bool writeAll(int fd, const void* data, std::size_t size)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The folder part of a native path ("." for a bare name).
std::string folderOf(const std::string& native)
{
    std::size_t slash = native.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : native.substr(0, slash);
}

// Makes a new name in the folder durable, which flushing the file alone does not ensure. Errors
// are not reported.
void syncFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A new, empty temporary file beside `native`; -1 on failure.
int createTemp(const std::string& native, std::string& tempPath, mode_t mode)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The process id and the shared counter keep names apart between processes and threads; if
        // a leftover file has the name, O_EXCL refuses it and the next counter value is tried.
        tempPath = native + ".tmp" + std::to_string(getpid()) + "_" + std::to_string(counter++);
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Writes data into a temporary file beside `native`, flushed to the disk.
bool writeTemp(const std::string& native, const void* data, std::size_t size, std::string& tempPath, mode_t mode)
{
    int fd = createTemp(native, tempPath, mode);
    if (fd < 0) return false;
    bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
    // close() stands on the left so that it runs even after a failed write; its own error also
    // fails the whole.
    ok = (::close(fd) == 0) && ok;
    if (!ok) ::unlink(tempPath.c_str());
    return ok;
}

} // namespace

File::~File() { close(); }

// The source is left at -1, so only one of the two objects closes the descriptor.
File::File(File&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

File& File::operator=(File&& other) noexcept
{
    if (this != &other) {
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

namespace {
std::string& writeFailurePath()
{
    static std::string path;
    return path;
}
} // namespace

// Makes File::open refuse this one path in the writing modes until another call replaces it; an
// empty path lifts the refusal. Reading is unaffected.
void failOpenForWriting(std::string_view gamePath)
{
    writeFailurePath() = gamePath.empty() ? std::string() : nativePath(gamePath);
}

bool File::open(std::string_view gamePath, Mode mode)
{
    close();
    std::string native = nativePath(gamePath);
    if (mode != Mode::Read && !writeFailurePath().empty() && native == writeFailurePath()) return false;
    int flags = O_CLOEXEC;
    switch (mode) {
    case Mode::Read:
        flags |= O_RDONLY;
        break;
    // Without O_TRUNC the old contents stay: writing 10 bytes at the start of a 100-byte file
    // leaves the last 90.
    case Mode::WriteNoTrunc:
        flags |= O_WRONLY | O_CREAT;
        break;
    case Mode::Append:
        flags |= O_WRONLY | O_CREAT | O_APPEND;
        break;
    }
    fd_ = ::open(native.c_str(), flags, 0644);
    if (fd_ >= 0) {
        struct stat st;
        // A directory can be opened read-only, so it is turned away here and open() returns false.
        if (fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) close();
    }
    return fd_ >= 0;
}

void File::close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// A count below n means the file ended; an error gives -1 even if some bytes already reached buf.
long File::read(void* buf, std::size_t n)
{
    if (fd_ < 0) return -1;
    auto* p = static_cast<std::uint8_t*>(buf);
    std::size_t got = 0;
    // Fill the request unless the file ends, as a disk file read does.
    while (got < n) {
        ssize_t r = ::read(fd_, p + got, n - got);
        if (r < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    return static_cast<long>(got);
}

long File::write(const void* buf, std::size_t n)
{
    if (fd_ < 0) return -1;
    return writeAll(fd_, buf, n) ? static_cast<long>(n) : -1;
}

bool File::seek(std::int64_t pos)
{
    return fd_ >= 0 && pos >= 0 && ::lseek(fd_, static_cast<off_t>(pos), SEEK_SET) == static_cast<off_t>(pos);
}

std::int64_t File::size() const
{
    struct stat st;
    if (fd_ < 0 || fstat(fd_, &st) != 0) return -1;
    return st.st_size;
}

std::optional<std::vector<std::uint8_t>> readFile(std::string_view gamePath, std::size_t maxBytes)
{
    File f;
    if (!f.open(gamePath, File::Mode::Read)) return std::nullopt;
    std::int64_t size = f.size();
    // The limit is checked before the buffer is allocated, so an oversized file costs no memory.
    if (size < 0 || static_cast<std::uint64_t>(size) > maxBytes) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    long n = f.read(bytes.data(), bytes.size());
    if (n < 0) return std::nullopt;
    // Drops the unfilled tail if the file shrank after its size was taken.
    bytes.resize(static_cast<std::size_t>(n));
    return bytes;
}

bool exists(std::string_view gamePath)
{
    struct stat st;
    return stat(nativePath(gamePath).c_str(), &st) == 0;
}

bool isDirectory(std::string_view gamePath)
{
    struct stat st;
    return stat(nativePath(gamePath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool createDirectory(std::string_view gamePath)
{
    std::string native = nativePath(gamePath);
    if (::mkdir(native.c_str(), 0755) == 0) return true;
    struct stat st;
    // An existing directory counts as success, an existing plain file does not. errno is tested
    // first because stat() may change it.
    return errno == EEXIST && stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool copyNoOverwrite(std::string_view from, std::string_view to)
{
    std::string dest = nativePath(to);
    struct stat st;
    // lstat() does not follow links, so even a dangling symbolic link counts as a taken name.
    if (lstat(dest.c_str(), &st) == 0) return false;
    auto bytes = readFile(from);
    if (!bytes) return false;
    // The copy is written beside the target and linked into place, which fails
    // when the target appeared meanwhile; a cut copy never takes the name.
    std::string temp;
    if (!writeTemp(dest, bytes->data(), bytes->size(), temp, 0644)) return false;
    bool ok = ::link(temp.c_str(), dest.c_str()) == 0;
    // Where hard links are not possible, a rename that refuses an existing target does the same
    // job; the temporary name is then gone and the unlink below finds nothing.
    if (!ok && errno != EEXIST) ok = ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, dest.c_str(), RENAME_NOREPLACE) == 0;
    ::unlink(temp.c_str());
    if (ok) syncFolder(folderOf(dest));
    return ok;
}

bool atomicReplace(std::string_view gamePath, const void* data, std::size_t size)
{
    std::string dest = nativePath(gamePath);
    mode_t mode = 0644;
    struct stat st;
    if (stat(dest.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return false;
        // The new file takes over the old one's permission bits, less the umask: 0600 stays 0600
        // instead of widening to 0644.
        mode = st.st_mode & 07777;
    }
    std::string temp;
    if (!writeTemp(dest, data, size, temp, mode)) return false;
    // rename() swaps the name in one step, so a reader opening it gets either the old contents or
    // the new.
    if (::rename(temp.c_str(), dest.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(folderOf(dest));
    return true;
}

bool removeFile(std::string_view gamePath) { return ::unlink(nativePath(gamePath).c_str()) == 0; }

} // namespace plat
