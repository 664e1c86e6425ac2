/*
 * Takes locks on real temporary directories through FileFolderLocker and checks the outcomes Held,
 * InUse and Unavailable. SetUp makes a new directory for each test and TearDown removes it. A
 * folder stays taken while the result's lock pointer lives, so resetting that pointer is how the
 * tests give it back.
 */
#include "platform/storage/FolderLock.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

extern char** environ;

namespace {

using Outcome = FolderLockResult::Outcome;

class FolderLockTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the six X's in place, so it needs this writable
        // buffer, which then holds the real path.
        std::string pattern = (fs::temp_directory_path() / "bp-folder-lock-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override
    {
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
    std::string m_folder;
    FileFolderLocker m_locker;
};

// Each lock is its own open file, so even two takers in one process meet.
TEST_F(FolderLockTest, OneHolderAtATimeAndTheFolderIsFreeWhenTheLockGoes)
{
    FolderLockResult first = m_locker.Lock(m_folder);
    ASSERT_EQ(first.outcome, Outcome::Held) << first.reason;
    ASSERT_NE(first.lock, nullptr);
    const FolderLockResult second = m_locker.Lock(m_folder);
    EXPECT_EQ(second.outcome, Outcome::InUse);
    EXPECT_EQ(second.lock, nullptr);
    first.lock.reset();
    EXPECT_EQ(m_locker.Lock(m_folder).outcome, Outcome::Held);
}

// A program the game starts (a browser for a link) lives on after the game;
// it must not take the lock with it.
TEST_F(FolderLockTest, AProgramStartedByTheHolderDoesNotKeepTheLock)
{
    FolderLockResult held = m_locker.Lock(m_folder);
    ASSERT_EQ(held.outcome, Outcome::Held) << held.reason;
    pid_t pid = 0;
    char sleepName[] = "sleep", seconds[] = "30";
    char* argv[] = { sleepName, seconds, nullptr };
    ASSERT_EQ(posix_spawnp(&pid, "sleep", nullptr, nullptr, argv, environ), 0);
    // The child sleeps for 30 seconds, so it is still running when the folder is locked again.
    held.lock.reset();
    const Outcome again = m_locker.Lock(m_folder).outcome;
    // The child is killed and reaped before the check, so a failure leaves no process behind.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_EQ(again, Outcome::Held);
}

TEST_F(FolderLockTest, AFolderThatCannotHoldALockFileSaysWhy)
{
    const FolderLockResult r = m_locker.Lock(m_folder + "/absent");
    EXPECT_EQ(r.outcome, Outcome::Unavailable);
    EXPECT_EQ(r.lock, nullptr);
    EXPECT_NE(r.reason.find(m_folder + "/absent/" + FileFolderLocker::kLockFileName), std::string::npos) << r.reason;
}

} // namespace
