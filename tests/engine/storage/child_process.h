// Runs part of a test in a child process: for kills, locks held by another process and lost privileges.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace tessarel::testing {

/// Waits for `pid` and gives its raw wait status.
inline int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

/// Runs `body` in a child; the test fails when any expectation in the child failed. Failures are printed by the child.
inline void RunInChild(const std::function<void()>& body) {
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    body();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  const int status = WaitFor(pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child process failed, status " << status;
}

/// Makes `folder` read-only for this process. The super-user ignores permissions, so it becomes an ordinary user
/// first; call it in a child only. The folders above `folder` are opened for that user to pass through.
inline void MakeReadOnlyForThisProcess(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  if (::geteuid() != 0) return;
  fs::permissions(folder.parent_path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  constexpr uid_t kNobody = 65534;
  ASSERT_EQ(::setgid(kNobody), 0);
  ASSERT_EQ(::setuid(kNobody), 0);
}

}  // namespace tessarel::testing
