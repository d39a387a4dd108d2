#include "platform/InstanceLock.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs this test program again in a child process that only takes the lock
// named `name` and exits with the result (0 acquired, 1 held elsewhere, 2 failed).
int lockInChild(const char* name)
{
    pid_t pid = fork();
    if (pid == 0) {
        setenv("KADREL_LOCK_CHILD", name, 1);
        execl("/proc/self/exe", "test_platform", "--gtest_filter=InstanceLockChild.*", static_cast<char*>(nullptr));
        _exit(99);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The child's side: does nothing in a normal run.
TEST(InstanceLockChild, TakeLock)
{
    const char* name = std::getenv("KADREL_LOCK_CHILD");
    if (!name) GTEST_SKIP() << "only run as a child of the lock test";
    plat::LockResult r = plat::acquireInstanceLock(name);
    _exit(r == plat::LockResult::Acquired ? 0 : r == plat::LockResult::HeldElsewhere ? 1 : 2);
}

TEST(InstanceLock, HeldAgainstASecondProcessUntilExit)
{
    testutil::TempDir t;
    testutil::ScopedEnv run("XDG_RUNTIME_DIR", t.path().c_str());

    ASSERT_EQ(plat::acquireInstanceLock("kadrel"), plat::LockResult::Acquired);
    EXPECT_EQ(plat::acquireInstanceLock("kadrel"), plat::LockResult::Acquired); // this process holds it
    EXPECT_EQ(lockInChild("kadrel"), 1);
    EXPECT_TRUE(std::filesystem::exists(t / "kadrel.lock"));

    // A lock another process took is free again once that process ended.
    EXPECT_EQ(lockInChild("other"), 0);
    EXPECT_EQ(plat::acquireInstanceLock("other"), plat::LockResult::Acquired);
}

TEST(InstanceLock, FallsBackToTmpAndReportsFailure)
{
    testutil::ScopedEnv none("XDG_RUNTIME_DIR", nullptr);
    std::string name = "kadrel-test-" + std::to_string(getpid());
    EXPECT_EQ(plat::acquireInstanceLock(name.c_str()), plat::LockResult::Acquired);
    std::string path = "/tmp/" + name + "-" + std::to_string(getuid()) + ".lock";
    EXPECT_TRUE(std::filesystem::exists(path));
    unlink(path.c_str());

    testutil::ScopedEnv bad("XDG_RUNTIME_DIR", "/nonexistent/run");
    EXPECT_EQ(plat::acquireInstanceLock("kadrel"), plat::LockResult::Failed);
}

} // namespace
