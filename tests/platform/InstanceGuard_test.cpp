/*
 * Exercises CInstanceGuard, which takes a per-program lock file in a given folder so that only one
 * guard for a program path wins at a time. The cases cover a second guard in the same process and
 * in a forked child, release when a guard is destroyed, and the static IsHeld probe that creates
 * no file. They also cover the one-shot raise request that a losing copy leaves for the winner,
 * and the lock file's name, permissions and refusal to follow a planted symbolic link. Each test
 * uses its own TempDir, so no lock carries over from one test to the next.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/InstanceGuard.h"
#include "tests/support/TempDir.h"

namespace {

// The guards are keyed on this path; the tests never touch a file at it.
const std::string kProgram = "/opt/games/hobunz/hobunz";

TEST(InstanceGuard, SecondGuardOfTheSameProgramIsNotAlone)
{
    TempDir folder;
    CInstanceGuard first(kProgram, folder.Path().string());
    EXPECT_TRUE(first.IsOnlyInstance());
    {
        // This guard uses the same program and folder while first is still alive, so it finds the
        // lock taken.
        CInstanceGuard second(kProgram, folder.Path().string());
        EXPECT_FALSE(second.IsOnlyInstance());
    }
    // Another program file has its own guard.
    CInstanceGuard other("/home/someone/hobunz", folder.Path().string());
    // By now second is destroyed but first still holds its lock; a different path gets a different
    // lock file, so this guard wins.
    EXPECT_TRUE(other.IsOnlyInstance());
}

TEST(InstanceGuard, OthersCanAskWhetherTheProgramRunsWithoutDisturbingIt)
{
    TempDir folder;
    EXPECT_FALSE(CInstanceGuard::IsHeld(kProgram, folder.Path().string()));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path())); // asking leaves no lock file
    {
        CInstanceGuard running(kProgram, folder.Path().string());
        ASSERT_TRUE(running.IsOnlyInstance());
        // IsHeld sees a lock taken by a guard in this same process, and probing it, before and
        // after probing another path, leaves the holder in place.
        EXPECT_TRUE(CInstanceGuard::IsHeld(kProgram, folder.Path().string()));
        EXPECT_FALSE(CInstanceGuard::IsHeld("/home/someone/hobunz", folder.Path().string()));
        EXPECT_TRUE(CInstanceGuard::IsHeld(kProgram, folder.Path().string()));
    }
    // The file stays behind a finished game; nobody holds it.
    EXPECT_FALSE(CInstanceGuard::IsHeld(kProgram, folder.Path().string()));
    // The leftover file does not block a new guard once nobody holds it.
    CInstanceGuard next(kProgram, folder.Path().string());
    EXPECT_TRUE(next.IsOnlyInstance());
}

TEST(InstanceGuard, AnotherProcessIsTurnedAwayToo)
{
    TempDir folder;
    CInstanceGuard first(kProgram, folder.Path().string());
    ASSERT_TRUE(first.IsOnlyInstance());
    // The child builds its own guard, so the lock must exclude another process, not just a second
    // object in this one.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CInstanceGuard second(kProgram, folder.Path().string());
        // _exit skips the test framework's teardown in the child; code 0 means the child was
        // turned away, and 1 means it wrongly got the lock.
        _exit(second.IsOnlyInstance() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(InstanceGuard, GuardIsFreeAgainOnceTheFirstEnds)
{
    TempDir folder;
    {
        // The scope ends here, so first's destructor must release the lock.
        CInstanceGuard first(kProgram, folder.Path().string());
        ASSERT_TRUE(first.IsOnlyInstance());
    }
    CInstanceGuard next(kProgram, folder.Path().string());
    EXPECT_TRUE(next.IsOnlyInstance());
}

TEST(InstanceGuard, LaterCopyAsksTheRunningOneOnceToComeForward)
{
    TempDir folder;
    CInstanceGuard first(kProgram, folder.Path().string());
    ASSERT_TRUE(first.IsOnlyInstance());
    // No later copy has started yet, so there is no request to take.
    EXPECT_FALSE(CInstanceGuard::TakeRaiseRequest());
    {
        // Constructing and destroying a losing guard is enough to leave a request behind.
        CInstanceGuard second(kProgram, folder.Path().string());
    }
    // The first take consumes the request, so the second take finds none.
    EXPECT_TRUE(CInstanceGuard::TakeRaiseRequest());
    EXPECT_FALSE(CInstanceGuard::TakeRaiseRequest());
}

TEST(InstanceGuard, LockFileIsPrivateAndNamedAfterThePath)
{
    TempDir folder;
    CInstanceGuard guard(kProgram, folder.Path().string());
    struct stat info {};
    ASSERT_EQ(stat(guard.LockPath().c_str(), &info), 0);
    // Only the owner may read or write the lock file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The name is derived deterministically from the path, differs for another path, and starts
    // with a fixed program prefix.
    EXPECT_EQ(CInstanceGuard::LockFileName(kProgram), CInstanceGuard::LockFileName(kProgram));
    EXPECT_NE(CInstanceGuard::LockFileName(kProgram), CInstanceGuard::LockFileName(kProgram + "2"));
    EXPECT_EQ(CInstanceGuard::LockFileName(kProgram).rfind("hobunz-", 0), 0u);
    // ProgramPath must yield some path.
    EXPECT_FALSE(CInstanceGuard::ProgramPath().empty());
}

TEST(InstanceGuard, PlantedLinkIsNotFollowedAndTheGameStillStarts)
{
    TempDir folder;
    // This is the exact path the guard will use for kProgram, and a symlink to another file is
    // placed there before any guard runs.
    const std::string lockPath = folder.File(CInstanceGuard::LockFileName(kProgram));
    const std::string victim = folder.Write("victim.txt", "keep me");
    std::filesystem::create_symlink(victim, lockPath);
    CInstanceGuard guard(kProgram, folder.Path().string());
    EXPECT_TRUE(guard.IsOnlyInstance());
    // 7 is the length of "keep me", so the linked file was neither truncated nor written.
    EXPECT_EQ(std::filesystem::file_size(victim), 7u);
}

} // namespace
