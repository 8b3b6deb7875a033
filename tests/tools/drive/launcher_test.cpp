#include "launcher.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace tessarel::drive {
namespace {

/// What a forked run does, by its first argument after the program's name.
int Main(int argc, char** argv) {
  static int runs = 0;
  ++runs;
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "say") {
    for (int i = 2; i < argc; ++i) std::printf("[%s]", argv[i]);
    std::printf("\n");
    std::fprintf(stderr, "said\n");
    return 3;
  }
  if (what == "runs") return runs;
  if (what == "killed") raise(SIGKILL);
  return 0;
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// A forking process made from this one; `before` runs in it first.
template <class Before>
std::unique_ptr<Launcher> Serve(Before before, std::string program = {}, pid_t* server = nullptr) {
  int ends[2];
  EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(ends[0]);
    before();
    _exit(ServeRuns(ends[1], Main));
  }
  close(ends[1]);
  if (server) *server = pid;
  return std::make_unique<Launcher>(ends[0], pid, std::move(program));
}

std::unique_ptr<Launcher> Serve() {
  return Serve([] {});
}

class LauncherTest : public ::testing::Test {
 protected:
  // Named after the test: the tests run side by side.
  std::filesystem::path output =
      std::filesystem::path(::testing::TempDir()) /
      (std::string("launcher-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".out");
  void TearDown() override { std::filesystem::remove(output); }
};

TEST_F(LauncherTest, ARunGetsItsArgumentsAndItsOutputFileAndEndsAsItSays) {
  auto launcher = Serve();
  int status = 0;
  std::string error;
  ASSERT_TRUE(launcher->Run({"drive", "say", "two words", "", "ü"}, output, status, error)) << error;
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  // Both streams reach the file; standard output is buffered as in any process writing to a file, so it comes last.
  EXPECT_EQ(ReadText(output), "said\n[two words][][ü]\n");
  EXPECT_EQ(launcher->forked(), 1);
}

TEST_F(LauncherTest, EveryRunStartsFromTheStateNoRunHasTouched) {
  auto launcher = Serve();
  for (int n = 0; n < 3; ++n) {
    int status = 0;
    std::string error;
    ASSERT_TRUE(launcher->Run({"drive", "runs"}, output, status, error)) << error;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
  }
}

TEST_F(LauncherTest, ARunEndedByASignalIsToldSo) {
  auto launcher = Serve();
  int status = 0;
  std::string error;
  ASSERT_TRUE(launcher->Run({"drive", "killed"}, output, status, error)) << error;
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST_F(LauncherTest, AnOutputFileThatCannotBeMadeIsAnError) {
  auto launcher = Serve();
  int status = 0;
  std::string error;
  EXPECT_FALSE(launcher->Run({"drive", "say"}, "/dev/null/run.out", status, error));
  EXPECT_EQ(error, "Not a directory");
}

TEST_F(LauncherTest, RunsAreSpawnedWhereTheyCannotBeForked) {
  const std::vector<std::string> shell{"sh", "-c", "echo spawned; exit 4"};
  // A process that holds a thread of its own would fork a run without it; one that has gone cannot fork at all.
  auto threaded = Serve([] { std::thread([] { pause(); }).detach(); }, "/bin/sh");
  pid_t server = 0;
  auto gone = Serve([] { _exit(0); }, "/bin/sh", &server);
  siginfo_t ended{};
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(server), &ended, WEXITED | WNOWAIT), 0);
  for (Launcher* launcher : {threaded.get(), gone.get()}) {
    int status = 0;
    std::string error;
    ASSERT_TRUE(launcher->Run(shell, output, status, error)) << error;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 4);
    EXPECT_EQ(ReadText(output), "spawned\n");
    EXPECT_EQ(launcher->forked(), 0);
  }
}

TEST_F(LauncherTest, ARunWhoseEndCannotBeLearnedIsAnErrorNotAPass) {
  // With SIGCHLD ignored the system reaps children itself, so how a run ended is never known.
  auto forking = Serve([] { std::signal(SIGCHLD, SIG_IGN); });
  int status = 0;
  std::string error;
  EXPECT_FALSE(forking->Run({"drive", "killed"}, output, status, error));
  EXPECT_EQ(error, "No child processes");
  const auto previous = std::signal(SIGCHLD, SIG_IGN);
  EXPECT_FALSE(SpawnAndWait("/bin/sh", {"sh", "-c", "exit 4"}, output, status, error));
  std::signal(SIGCHLD, previous);
  EXPECT_NE(error.find("could not learn how the run ended"), std::string::npos) << error;
}

}  // namespace
}  // namespace tessarel::drive
