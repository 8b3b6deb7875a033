#include "launcher.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <fontconfig/fontconfig.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern char** environ;

namespace tessarel::drive {

namespace {

// A run is asked for as its count of arguments, each argument, and its output file, every string after its length.
// The answer is what became of it and a value: how it ended (its wait status), that it could not be forked (errno), or
// that it must be spawned instead.
enum class Answer : std::int32_t { Ended = 0, NotForked = 1, SpawnIt = 2 };

/// Writes to the channel, a socket: a peer that has gone is an answer, not a signal that ends this process.
bool WriteAll(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = send(fd, bytes, size, MSG_NOSIGNAL);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool ReadAll(int fd, void* data, std::size_t size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t got = read(fd, bytes, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

bool WriteString(int fd, const std::string& text) {
  const auto size = static_cast<std::uint32_t>(text.size());
  return WriteAll(fd, &size, sizeof size) && WriteAll(fd, text.data(), text.size());
}

bool ReadString(int fd, std::string& text) {
  std::uint32_t size = 0;
  if (!ReadAll(fd, &size, sizeof size)) return false;
  text.resize(size);
  return ReadAll(fd, text.data(), size);
}

bool WriteAnswer(int fd, Answer answer, std::int32_t value) {
  const std::int32_t words[2]{static_cast<std::int32_t>(answer), value};
  return WriteAll(fd, words, sizeof words);
}

/// The threads this process has now; a fork takes only the calling one along.
int Threads() {
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return -1;
  int count = 0;
  while (const dirent* entry = readdir(tasks))
    if (entry->d_name[0] != '.') ++count;
  closedir(tasks);
  return count;
}

std::vector<char*> Argv(std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return argv;
}

/// This process's environment, with the allocator told to back its large blocks with huge pages where the system
/// allows them. A run's rasterised pictures and texts are large blocks of their own, each mapped fresh and touched
/// once, and faulting their pages in, one fault for each 4 KiB, was most of a run's time in the kernel; in huge pages
/// it is one fault for each 2 MiB. The setting is read as a process starts, so the forking process is started with it
/// and its runs inherit it.
std::vector<std::string> HugeBufferEnvironment() {
  constexpr std::string_view kName = "GLIBC_TUNABLES=";
  constexpr std::string_view kHugePages = "glibc.malloc.hugetlb=1";
  std::vector<std::string> environment;
  bool added = false;
  for (char** variable = environ; *variable; ++variable) {
    std::string entry = *variable;
    if (entry.rfind(kName, 0) == 0) {
      if (entry.size() > kName.size()) entry += ':';
      entry += kHugePages;
      added = true;
    }
    environment.push_back(std::move(entry));
  }
  if (!added) environment.push_back(std::string(kName) + std::string(kHugePages));
  return environment;
}

/// Waits for the child `pid` to end: 0 with its wait status, or the error that kept the wait from learning it (a
/// child reaped elsewhere, as where SIGCHLD is ignored, must not pass for one that ended well).
int WaitFor(pid_t pid, int& status) {
  for (;;) {
    if (waitpid(pid, &status, 0) == pid) return 0;
    if (errno != EINTR) return errno;
  }
}

}  // namespace

bool SpawnAndWait(const std::string& program, const std::vector<std::string>& arguments,
                  const std::filesystem::path& output, int& status, std::string& error) {
  std::vector<std::string> copy = arguments;
  auto argv = Argv(copy);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    error = std::strerror(spawned);
    return false;
  }
  if (const int waitError = WaitFor(pid, status)) {
    error = std::string("could not learn how the run ended: ") + std::strerror(waitError);
    return false;
  }
  return true;
}

int ServeRuns(int channel, RunMain runMain) {
  // The font configuration and the font lists' caches are what every run reads first; reading them starts no thread.
  FcInit();
  for (;;) {
    std::uint32_t count = 0;
    if (!ReadAll(channel, &count, sizeof count)) return 0;
    std::vector<std::string> arguments(count);
    std::string output;
    for (auto& argument : arguments)
      if (!ReadString(channel, argument)) return 1;
    if (!ReadString(channel, output)) return 1;
    if (Threads() != 1) {
      if (!WriteAnswer(channel, Answer::SpawnIt, 0)) return 1;
      continue;
    }
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
      if (!WriteAnswer(channel, Answer::NotForked, errno)) return 1;
      continue;
    }
    const pid_t pid = fork();
    if (pid == 0) {
      close(channel);
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
      close(out);
      auto argv = Argv(arguments);
      // As a return from main: the run's own exit handlers and destructors, and its output flushed.
      std::exit(runMain(static_cast<int>(arguments.size()), argv.data()));
    }
    const int forkError = errno;
    close(out);
    if (pid < 0) {
      if (!WriteAnswer(channel, Answer::NotForked, forkError)) return 1;
      continue;
    }
    int status = 0;
    if (const int waitError = WaitFor(pid, status)) {
      if (!WriteAnswer(channel, Answer::NotForked, waitError)) return 1;
      continue;
    }
    if (!WriteAnswer(channel, Answer::Ended, status)) return 1;
  }
}

Launcher::Launcher(std::string program) : program_(std::move(program)) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  // The sanitizers' runtimes keep threads and state of their own: every run is a fresh process.
  return;
#endif
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
  std::vector<std::string> arguments{program_, kServeRunsCommand};
  auto argv = Argv(arguments);
  auto environment = HugeBufferEnvironment();
  auto envp = Argv(environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 3);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program_.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  if (spawned != 0) {
    close(ends[0]);
    return;
  }
  channel_ = ends[0];
  server_ = pid;
}

Launcher::Launcher(int channel, pid_t server, std::string program)
    : program_(std::move(program)), channel_(channel), server_(server) {}

Launcher::~Launcher() { Stop(); }

void Launcher::Stop() {
  if (channel_ >= 0) close(channel_);
  channel_ = -1;
  if (server_ > 0) {
    int status = 0;
    WaitFor(server_, status);
  }
  server_ = -1;
}

bool Launcher::Run(const std::vector<std::string>& arguments, const std::filesystem::path& output, int& status,
                   std::string& error) {
  if (channel_ < 0) return Spawn(arguments, output, status, error);
  const auto count = static_cast<std::uint32_t>(arguments.size());
  bool sent = WriteAll(channel_, &count, sizeof count);
  for (const auto& argument : arguments) sent = sent && WriteString(channel_, argument);
  sent = sent && WriteString(channel_, output.string());
  if (!sent) {
    // The forking process is gone before the run was handed over: it runs as a fresh process.
    Stop();
    return Spawn(arguments, output, status, error);
  }
  std::int32_t answer[2]{};
  if (!ReadAll(channel_, answer, sizeof answer)) {
    Stop();
    error = "the process that starts the runs stopped during a run";
    return false;
  }
  switch (static_cast<Answer>(answer[0])) {
    case Answer::Ended:
      status = answer[1];
      ++forked_;
      return true;
    case Answer::NotForked:
      error = std::strerror(answer[1]);
      return false;
    case Answer::SpawnIt:
      break;
  }
  return Spawn(arguments, output, status, error);
}

bool Launcher::Spawn(const std::vector<std::string>& arguments, const std::filesystem::path& output, int& status,
                     std::string& error) {
  if (program_.empty()) {
    error = "no program to start";
    return false;
  }
  return SpawnAndWait(program_, arguments, output, status, error);
}

}  // namespace tessarel::drive
