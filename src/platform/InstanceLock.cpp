/*
 * Takes a whole-process lock by opening a lock file and putting a non-blocking flock on it. The
 * descriptor is kept in a map and not closed, because closing it would release the lock.
 */
#include "platform/InstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace plat {
namespace {

std::string lockPath(const char* name)
{
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run == '/')
        return std::string(run) + "/" + name + ".lock";
    return "/tmp/" + std::string(name) + "-" + std::to_string(getuid()) + ".lock";
}

// Locks this process holds: their files stay open (and locked) until exit.
std::map<std::string, int>& heldLocks()
{
    static std::map<std::string, int> held;
    return held;
}

} // namespace

LockResult acquireInstanceLock(const char* name)
{
    std::string path = lockPath(name);
    // A second open of the same file would conflict with our own flock and look like another
    // holder, so a repeated request is answered from the map.
    if (heldLocks().count(path)) return LockResult::Acquired;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return LockResult::Failed;
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? LockResult::HeldElsewhere : LockResult::Failed;
    }
    heldLocks()[path] = fd;
    return LockResult::Acquired;
}

} // namespace plat
