// Runs of this driver started by forking them from a process that has already loaded the libraries and read the
// font configuration, so that each run pays only for its own game. The forking process runs no game and starts no
// thread: every run starts from the state a fresh process has when it enters main, with its own arguments, and ends
// as a process does. Where that process cannot be had, or has come to hold a thread, each run is a fresh process.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tessarel::drive {

/// Starts `program` with `arguments` (its name first) as a fresh process, standard output and error to `output`, and
/// waits for it: true with the wait status as waitpid gives it, or false with why it could not start.
bool SpawnAndWait(const std::string& program, const std::vector<std::string>& arguments,
                  const std::filesystem::path& output, int& status, std::string& error);

/// The hidden command that makes this driver the forking process, its channel on file descriptor 3.
inline constexpr const char* kServeRunsCommand = "--serve-runs";

/// What a forked run enters, as a fresh process enters main.
using RunMain = int (*)(int argc, char** argv);

/// The forking process: loads what every run would (the fonts' configuration), then for each run read from `channel`
/// forks, runs `runMain` with the run's arguments in the child and writes back how the child ended. Returns when the
/// channel closes.
int ServeRuns(int channel, RunMain runMain);

class Launcher {
 public:
  /// Starts `program` (this driver) as the forking process; if it cannot be started, every run is spawned.
  explicit Launcher(std::string program);
  /// Takes a forking process already started on `channel` (for tests); `program` is spawned where it cannot fork.
  Launcher(int channel, pid_t server, std::string program = {});
  ~Launcher();
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;

  /// Runs `arguments` (the program's name first) with standard output and error to `output`, and waits for it: true
  /// with the wait status as waitpid gives it, or false with why it could not run.
  bool Run(const std::vector<std::string>& arguments, const std::filesystem::path& output, int& status,
           std::string& error);

  /// Runs forked so far (the rest were spawned).
  int forked() const { return forked_; }

 private:
  bool Spawn(const std::vector<std::string>& arguments, const std::filesystem::path& output, int& status,
             std::string& error);
  void Stop();

  std::string program_;
  int channel_ = -1;
  pid_t server_ = -1;
  int forked_ = 0;
};

}  // namespace tessarel::drive
