/*
 * Times launches by starting this same program again as a child process and stamping the marker
 * lines it prints. MeasureLaunches alternates bare and game launches through RunLaunch, which
 * reads the child's standard output over a pipe; the child's side is BareWindowLaunch or
 * GameLaunch, which announce their progress through Report. The two sides share only the text of
 * those lines, so a marker or the order of its numbers has to change in both printing and parsing.
 * Times come from the parent's clock, memory and game seconds from the child.
 */
#include "launch_timing.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/platform/clock.h"
#include "engine/platform/host.h"
#include "engine/platform/window.h"
#include "engine/scene/scene.h"
#include "runner.h"
#include "script.h"
#include "targets.h"

extern char** environ;

namespace tessarel::drive {

namespace {

using SteadyClock = std::chrono::steady_clock;

/// The lines a launch writes on standard output, which the measuring process reads as they come.
constexpr const char* kFirstFrame = "launch: first frame";
// Both markers begin with "launch: ", the prefix RunLaunch otherwise takes for a failure, so it
// has to test for them first.
constexpr const char* kUsableMap = "launch: usable map";

/// A launch's figures: milliseconds from its start to its first frame and to the usable map (0 when none), its
/// resident memory then in KiB, and the game seconds the map took.
struct Launched {
  double firstFrame = 0;
  double usableMap = 0;
  long firstFrameKiB = 0;
  long usableMapKiB = 0;
  double gameSeconds = 0;
  std::string failure;
};

/// Runs one launch of this driver with `args`, reading its report as it comes.
Launched RunLaunch(const std::vector<std::string>& arguments, const std::filesystem::path& log) {
  Launched launched;
  std::vector<std::string> args{"/proc/self/exe"};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    launched.failure = std::strerror(errno);
    return launched;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  // Taken before the spawn, so creating the process and loading its libraries count towards every
  // figure.
  const auto started = SteadyClock::now();
  const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to drop its own write end: while that stayed open, read would never see the end
  // of the pipe and the loop below would not finish.
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    launched.failure = std::strerror(spawned);
    return launched;
  }
  // Each line is timed when it has come whole (the last one also when the pipe ends without a line end).
  std::string pending;
  std::array<char, 4096> chunk{};
  bool ended = false;
  // Each pass either reads more or takes one line off the front. If a chunk brings a whole line
  // and the first letters of the next, the whole one is timed at once and the rest stays pending.
  while (!ended || !pending.empty()) {
    std::size_t end = pending.find('\n');
    if (end == std::string::npos && !ended) {
      const ssize_t got = read(pipeEnds[0], chunk.data(), chunk.size());
      if (got < 0 && errno == EINTR) continue;
      if (got > 0)
        pending.append(chunk.data(), static_cast<std::size_t>(got));
      else
        ended = true;
      continue;
    }
    if (end == std::string::npos) end = pending.size() - 1;
    const double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - started).count();
    const std::string text = pending.substr(0, end + 1);
    pending.erase(0, end + 1);
    if (text.rfind(kFirstFrame, 0) == 0) {
      launched.firstFrame = ms;
      std::sscanf(text.c_str() + std::strlen(kFirstFrame), "%ld", &launched.firstFrameKiB);
    } else if (text.rfind(kUsableMap, 0) == 0) {
      launched.usableMap = ms;
      std::sscanf(text.c_str() + std::strlen(kUsableMap), "%ld %lf", &launched.usableMapKiB, &launched.gameSeconds);
    } else if (text.rfind("launch: ", 0) == 0) {
      launched.failure = text.substr(8, text.find('\n') - 8);
    }
  }
  close(pipeEnds[0]);
  int status = 0;
  // Waited for only after the pipe has ended, since a child blocked on a full pipe could not exit.
  waitpid(pid, &status, 0);
  if (launched.failure.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
    launched.failure = fmt::format("the launch ended with status {} (its log: {})", status, log.string());
  return launched;
}

// Sorts its own copy. An even count averages the two middle values: 4, 1, 3, 2 gives (2 + 3) / 2 =
// 2.5.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t half = values.size() / 2;
  return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

/// The map level after the last one the campaign ledger beside `data` says was won.
int NextLevel(const std::filesystem::path& data) {
  // The ledger's name is the folder's with a suffix: saves/a has saves/a.campaign. Where it cannot
  // be opened, the loop reads nothing and the answer is level 1.
  std::ifstream ledger(data.string() + ".campaign");
  int won = 0;
  std::string word;
  while (ledger >> word)
    if (word == "won") ledger >> won;
  return won + 1;
}

// Flushes each line because standard output is a pipe in a measured launch and would be buffered
// until exit: the parent would stamp the line late, and the _Exit in GameLaunch would lose it.
void Report(const std::string& what) {
  std::printf("%s\n", what.c_str());
  std::fflush(stdout);
}

}  // namespace

// The first two fields of statm are the total and resident size in pages; with pages of 4096
// bytes, 12800 resident ones make 51200 KiB. An unreadable file gives 0.
long ResidentKiB() {
  long pages = 0, resident = 0;
  std::ifstream statm("/proc/self/statm");
  if (!(statm >> pages >> resident)) resident = 0;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long HeapInUseKiB() {
  const struct mallinfo2 info = mallinfo2();
  return long((info.uordblks + info.hblkhd) / 1024);
}

int BareWindowLaunch() {
  std::string error;
  WindowOptions options;
  // With vsync on, Present could wait for the display's refresh and add that to the time.
  options.vsync = false;
  auto window = Window::Open(options, error);
  if (!window) {
    Report("launch: " + error);
    return 1;
  }
  window->Present();
  Report(fmt::format("{} {}", kFirstFrame, ResidentKiB()));
  return 0;
}

int GameLaunch(const std::function<std::unique_ptr<Host>()>& launch, int level) {
  auto game = launch();
  if (!game) {
    Report("launch: the game did not start");
    return 1;
  }
  const Target button = ParseScript(fmt::format("tap Buttons/Level{}", level), "launch").commands.at(0).targets.at(0);
  constexpr double kPatience = 60;
  for (bool first = true; Clock().unscaledTime < kPatience; first = false) {
    game->Frame(1.0 / Runner::kFrameRate);
    if (first) Report(fmt::format("{} {}", kFirstFrame, ResidentKiB()));
    // A first launch has no map to wait for: the consent prompt comes first.
    if (level <= 0) std::_Exit(0);
    // Usable means two things at once: the last shown child under Canvas/Main is MainScreen, so no
    // other screen follows it, and the level's button is visible.
    const auto screens = ShownChildren(game->scene(), "Canvas/Main");
    if (!screens.empty() && screens.back() == "MainScreen" && IsVisible(game->scene(), button)) {
      Report(fmt::format("{} {} {:.3f}", kUsableMap, ResidentKiB(), Clock().unscaledTime));
      // _Exit skips destructors and exit handlers, so closing the game adds nothing to the run;
      // the report is already flushed.
      std::_Exit(0);
    }
  }
  const auto screens = ShownChildren(game->scene(), "Canvas/Main");
  Report(fmt::format("launch: no usable map with level {} after {:.0f} s of game time; on top: {}", level, kPatience,
                     screens.empty() ? "nothing" : DescribeShown(game->scene(), screens.back())));
  std::_Exit(1);
}

int MeasureLaunches(const LaunchTimingOptions& options, const std::vector<std::string>& arguments) {
  // Without a data folder the level is 0 whatever options.level says, and GameLaunch then stops
  // after the first frame.
  const int level = options.data.empty() ? 0 : options.level > 0 ? options.level : NextLevel(options.data);
  const auto folder =
      std::filesystem::temp_directory_path() / fmt::format("tessarel-launch-{}", static_cast<long>(getpid()));
  std::filesystem::create_directories(folder);
  std::vector<double> bare, bareKiB, first, map, firstKiB, mapKiB, gameSeconds;
  for (int i = 0; i < options.times; ++i) {
    std::vector<std::string> bareArgs = arguments;
    bareArgs.emplace_back("--bare");
    const Launched b = RunLaunch(bareArgs, folder / "bare.log");
    // A returning player's folder as it was, for every launch.
    const auto data = folder / "data";
    // The copy needs this too, as it throws on files that already exist.
    std::filesystem::remove_all(data);
    if (!options.data.empty())
      std::filesystem::copy(options.data, data, std::filesystem::copy_options::recursive);
    else
      std::filesystem::create_directories(data);
    std::vector<std::string> gameArgs = arguments;
    gameArgs.insert(gameArgs.end(), {"--game", "--data", data.string(), "--level", std::to_string(level)});
    const Launched g = RunLaunch(gameArgs, folder / "game.log");
    // One failed launch ends the measurement without medians; the folder is left in place, so the
    // log named in the message can still be read.
    for (const auto* failed : {&b, &g}) {
      if (failed->failure.empty()) continue;
      std::fprintf(stderr, "launch: FAILED: %s\n", failed->failure.c_str());
      return 1;
    }
    bare.push_back(b.firstFrame);
    bareKiB.push_back(double(b.firstFrameKiB));
    first.push_back(g.firstFrame);
    map.push_back(g.usableMap);
    firstKiB.push_back(double(g.firstFrameKiB));
    mapKiB.push_back(double(g.usableMapKiB));
    gameSeconds.push_back(g.gameSeconds);
  }
  std::filesystem::remove_all(folder);
  const double bareMs = Median(bare), firstMs = Median(first);
  std::printf(
      "launches: %d of each, medians\n"
      "bare window: first frame %.0f ms, resident %.1f MiB\n"
      "game: first frame %.0f ms (%.2f times the bare window), resident %.1f MiB\n",
      options.times, bareMs, Median(bareKiB) / 1024, firstMs, bareMs > 0 ? firstMs / bareMs : 0.0,
      Median(firstKiB) / 1024);
  // At level 0 the map figures are all zeros, since the child left after its first frame.
  if (level > 0)
    std::printf(
        "game: usable map (level %d) %.0f ms, after %.2f s of game time run on the virtual clock; resident %.1f MiB, "
        "%.1f MiB above the bare window\n",
        level, Median(map), Median(gameSeconds), Median(mapKiB) / 1024, (Median(mapKiB) - Median(bareKiB)) / 1024);
  return 0;
}

}  // namespace tessarel::drive
