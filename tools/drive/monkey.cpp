#include "monkey.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>

#include "campaign.h"
#include "core/time/utc_clock.h"
#include "engine/platform/clock.h"
#include "engine/platform/game_probe.h"
#include "engine/platform/host.h"
#include "engine/scene/scene.h"
#include "script.h"
#include "targets.h"

namespace tessarel::drive {

namespace {

constexpr glm::vec2 kScreen{1080, 1920};
constexpr int kDay = 24 * 60 * 60;
/// Fingers `hold` may leave resting at once.
constexpr int kMostHeld = 2;
/// Wall seconds one input may take (the longest, a phone left aside for five minutes, takes a few) before the game
/// counts as hung.
constexpr unsigned kHangSeconds = 600;
/// A leg notes how far it has played every so many game seconds, so that a crash can say when it came.
constexpr double kReportEvery = 30;
/// The inputs a failure report shows, the last ones played.
constexpr std::size_t kLastInputs = 15;

/// Texts a player types, into a field or into nothing: answers, numbers, other scripts, an emoji and a long line.
const std::array<const char*, 14> kTexts = {
    "1234",
    "{year}",
    "cat",
    "ELEPHANT",
    "12:30",
    "-7",
    "3.14",
    "0",
    "نعم",
    "sí señor",
    "\xF0\x9F\x99\x82",
    "a b c",
    "the quick brown fox jumps over the lazy dog and over the lazy dog again and once more over the lazy dog",
    "zzzz"};
const std::array<const char*, 5> kTilts = {"left", "right", "up", "down", "flat"};
const std::array<const char*, 4> kSwipes = {"up", "down", "left", "right"};
const std::array<float, 6> kPinches = {0.5f, 0.67f, 0.8f, 1.25f, 1.5f, 2.0f};

/// What the legs have written so far.
struct Ledger {
  double gameSeconds = 0;
  /// Game seconds that the last leg is known to have played, when it has yet to say how many in all (a crash).
  double reached = 0;
  std::int64_t clock = 0;
  int kills = 0;
  bool done = false;
  std::string failure;

  static Ledger Read(const std::filesystem::path& file) {
    Ledger ledger;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
      const auto space = line.find(' ');
      const std::string word = line.substr(0, space);
      const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
      // A figure cut short (a leg that crashed while writing it, a disk that filled up) counts as none.
      auto number = [&rest] { return std::strtod(rest.c_str(), nullptr); };
      if (word == "time") {
        ledger.gameSeconds += number();
        ledger.reached = 0;
      } else if (word == "reached")
        ledger.reached = number();
      else if (word == "clock")
        ledger.clock = std::strtoll(rest.c_str(), nullptr, 10);
      else if (word == "kill")
        ++ledger.kills;
      else if (word == "done")
        ledger.done = true;
      else if (word == "fail")
        ledger.failure = rest;
    }
    return ledger;
  }
};

void Append(const std::filesystem::path& file, const std::string& line) {
  std::ofstream out(file, std::ios::app);
  out << line << '\n';
}

/// The script's input lines (not its comments), the last `count` of them, and how many there are in all.
std::vector<std::string> Inputs(const std::filesystem::path& script, std::size_t count, std::size_t& all) {
  std::ifstream in(script);
  std::vector<std::string> lines;
  std::string line;
  all = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line.front() == '#') continue;
    ++all;
    lines.push_back(line);
    if (lines.size() > count) lines.erase(lines.begin());
  }
  return lines;
}

std::string Duration(double seconds) {
  const auto whole = static_cast<long>(seconds);
  if (whole >= 3600) return fmt::format("{}h {:02}m {:02}s", whole / 3600, whole / 60 % 60, whole % 60);
  if (whole >= 60) return fmt::format("{}m {:02}s", whole / 60, whole % 60);
  return fmt::format("{:.1f} s", seconds);
}

/// The first lines of a screen's summary, for a report.
std::string Head(const std::string& summary, int lines) {
  std::string head;
  std::size_t at = 0;
  for (int i = 0; i < lines && at < summary.size(); ++i) {
    const auto end = summary.find('\n', at);
    head += "  " + summary.substr(at, end == std::string::npos ? std::string::npos : end - at) + "\n";
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return head;
}

}  // namespace

void StuckWatch::Saw(const std::string& screen, double now) {
  if (screen == screen_) return;
  screen_ = screen;
  since_ = now;
  tried_.clear();
}

std::vector<std::string> StuckWatch::Untried(const std::vector<std::string>& ways) const {
  std::vector<std::string> untried;
  if (!tried_.count("back")) untried.emplace_back("back");
  for (const auto& way : ways)
    if (!tried_.count(way) && std::find(untried.begin(), untried.end(), way) == untried.end()) untried.push_back(way);
  return untried;
}

MonkeyLeg::MonkeyLeg(MonkeyOptions options, Host& host, Runner& runner)
    : options_(std::move(options)), host_(host), runner_(runner), stuck_(options_.stuckAfter) {
  // Each leg has choices of its own, the same for the same seed.
  std::seed_seq seed{std::uint32_t(options_.seed), std::uint32_t(options_.seed >> 32), std::uint32_t(options_.leg)};
  random_.seed(seed);
}

RunnerOptions MonkeyLeg::Watch(RunnerOptions options) {
  options.failOnError = true;
  options.expectedErrors.insert(options.expectedErrors.end(), ExpectedErrors().begin(), ExpectedErrors().end());
  return options;
}

double MonkeyLeg::Now() const { return Clock().unscaledTime; }

double MonkeyLeg::Between(double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random_);
}

bool MonkeyLeg::Chance(double p) { return Between(0, 1) < p; }

std::string MonkeyLeg::Point(glm::vec2 p) const { return fmt::format("{:.1f},{:.1f}", p.x, p.y); }

glm::vec2 MonkeyLeg::AnyPoint() {
  return {std::round(Between(1, kScreen.x - 1)), std::round(Between(1, kScreen.y - 1))};
}

bool MonkeyLeg::Do(const std::string& line) {
  // Written down before it is played, so that the script holds the input that brought a crash.
  script_ << line << '\n';
  script_.flush();
  Command command;
  try {
    command = ParseScript(line, "monkey").commands.at(0);
  } catch (const ScriptError& error) {
    failure_ = fmt::format("the monkey wrote a line it cannot read: {}: {}", line, error.what());
    return false;
  }
  if (command.kind == Command::Kind::Kill) {
    // The ledger first: the kill ends the process.
    Append(options_.ledger, fmt::format("time {:.6f}", Now()));
    Append(options_.ledger, fmt::format("clock {}", UtcNow().ticks));
    Append(options_.ledger, "kill");
    script_.close();
  }
  if (auto failure = runner_.Do(command)) {
    failure_ = fmt::format("{}: {}", line, failure->what);
    return false;
  }
  return true;
}

bool MonkeyLeg::TryWayOut(bool& tried) {
  tried = true;
  // The player lifts the fingers, holds the phone upright and brings the network back before looking for a way out.
  if (held_ > 0) {
    held_ = 0;
    return Do("release");
  }
  if (tilted_) {
    tilted_ = false;
    return Do("tilt flat") && Do("wait 1");
  }
  if (!online_) {
    online_ = true;
    return Do("online on") && Do("wait 1");
  }
  const auto touchables = Touchables(host_.scene());
  std::vector<std::string> ways;
  ways.reserve(touchables.size());
  for (const auto& touchable : touchables) ways.push_back(touchable.path);
  const auto untried = stuck_.Untried(ways);
  if (untried.empty()) {
    tried = false;
    return true;
  }
  const std::string& way = untried.front();
  stuck_.Tried(way, Now());
  if (way == "back") return Do("back") && Do("wait 1");
  const auto touchable =
      std::find_if(touchables.begin(), touchables.end(), [&](const auto& t) { return t.path == way; });
  const std::string screen = ScreenSummary(host_.scene());
  if (!Do(fmt::format("tap {}  # {}", Point(touchable->point), way))) return false;
  // A change that comes and goes at once (a passing note) still counts.
  if (ScreenSummary(host_.scene()) != screen) return true;
  return Do("wait 1");
}

bool MonkeyLeg::Act() {
  const std::string state = Probe().levelState ? Probe().levelState() : std::string();
  const std::string screen = ScreenSummary(host_.scene()) + (state.empty() ? "" : "the level: " + state + "\n");
  stuck_.Saw(screen, Now());
  if (stuck_.Still(Now())) {
    bool tried = false;
    if (!TryWayOut(tried)) return false;
    if (tried) return true;
    const auto touchables = Touchables(host_.scene());
    failure_ = fmt::format(
        "stuck: the screen stayed the same for {:.0f} s of game time, and Back and each of the {} things to touch on "
        "it changed nothing; it shows:\n{}",
        stuck_.StillFor(Now()), touchables.size(), Head(screen, 25));
    return false;
  }
  if (held_ > 0 && --releaseIn_ <= 0) {
    held_ = 0;
    return Do("release");
  }
  const auto touchables = Touchables(host_.scene());
  auto someTouchable = [&]() -> const Touchable& {
    return touchables[std::uniform_int_distribution<std::size_t>(0, touchables.size() - 1)(random_)];
  };
  auto somewhere = [&] { return !touchables.empty() && Chance(0.5) ? someTouchable().point : AnyPoint(); };
  const int roll = std::uniform_int_distribution<int>(0, 999)(random_);
  // Taps on what takes a touch, mostly.
  if (roll < 420) {
    if (touchables.empty()) return Do("tap " + Point(AnyPoint()));
    const Touchable& touchable = someTouchable();
    stuck_.Tried(touchable.path, Now());
    if (touchable.drags && Chance(0.6))
      return Do(fmt::format("drag {} {}  # {}", Point(touchable.point), Point(AnyPoint()), touchable.path));
    return Do(fmt::format("tap {}  # {}", Point(touchable.point), touchable.path));
  }
  if (roll < 480) return Do("tap " + Point(AnyPoint()));
  if (roll < 560) {
    std::string line = "drag " + Point(somewhere());
    const int through = Chance(0.3) ? 2 : 1;
    for (int i = 0; i < through; ++i) line += " " + Point(AnyPoint());
    return Do(line);
  }
  if (roll < 610) {
    const char* direction = kSwipes[std::uniform_int_distribution<std::size_t>(0, kSwipes.size() - 1)(random_)];
    return Do(fmt::format("swipe {} {} {}", direction, Point(somewhere()), Chance(0.2) ? 2 : 1));
  }
  if (roll < 630) {
    if (held_ >= kMostHeld) {
      held_ = 0;
      return Do("release");
    }
    ++held_;
    releaseIn_ = std::uniform_int_distribution<int>(1, 5)(random_);
    return Do("hold " + Point(somewhere()));
  }
  if (roll < 650) {
    const float factor = kPinches[std::uniform_int_distribution<std::size_t>(0, kPinches.size() - 1)(random_)];
    return Do(fmt::format("pinch {} {}", factor, Point(somewhere())));
  }
  if (roll < 670) return Do(fmt::format("twist {} {}", std::lround(Between(-180, 180)), Point(somewhere())));
  if (roll < 695) {
    const char* tilt = kTilts[std::uniform_int_distribution<std::size_t>(0, kTilts.size() - 1)(random_)];
    tilted_ = std::string(tilt) != "flat";
    return Do(std::string("tilt ") + tilt);
  }
  if (roll < 710) return Do("shake");
  if (roll < 740)
    return Do(std::string("type ") + kTexts[std::uniform_int_distribution<std::size_t>(0, kTexts.size() - 1)(random_)]);
  if (roll < 810) {
    stuck_.Tried("back", Now());
    return Do("back");
  }
  if (roll < 960) {
    // Mostly a moment, sometimes a pause, now and then the phone put down for a while.
    const double pick = Between(0, 1);
    const double seconds = pick < 0.7 ? Between(0.1, 2) : pick < 0.95 ? Between(2, 15) : Between(15, 90);
    return Do(fmt::format("wait {:.2f}", seconds));
  }
  if (roll < 975) {
    // Another app comes in front for a while: a call, a notification looked at.
    const double seconds = Chance(0.9) ? Between(0.2, 20) : Between(20, 300);
    return Do("focus off") && Do(fmt::format("wait {:.2f}", seconds)) && Do("focus on");
  }
  if (roll < 992) {
    online_ = !online_;
    return Do(online_ ? "online on" : "online off");
  }
  if (roll < 996) return Do(fmt::format("clock +{}", kDay));
  return Do("kill");
}

int MonkeyLeg::Stop(const std::string& what) {
  std::string line = what;
  // What the player saw when it went wrong.
  const std::string shot = options_.ledger.string() + ".png";
  if (runner_.Do(ParseScript("shot " + shot, "monkey").commands.at(0)))
    line += "\n(no picture of the screen)";
  else
    line += "\nthe screen: " + shot;
  std::replace(line.begin(), line.end(), '\n', '\x1f');
  Append(options_.ledger, fmt::format("time {:.6f}", Now()));
  Append(options_.ledger, "fail " + line);
  if (script_.is_open()) script_.close();
  return 1;
}

int MonkeyLeg::Play() {
  script_.open(options_.script, std::ios::app);
  if (!script_) {
    Append(options_.ledger, "fail cannot write the script " + options_.script.string());
    return 1;
  }
  double reported = 0;
  while (options_.elapsed + Now() < options_.seconds) {
    if (host_.lifecycle().IsQuitting()) return Stop("the game quit by itself");
    // A game that hangs inside an input is ended by the alarm, which the monkey reports.
    alarm(kHangSeconds);
    if (!Act()) return Stop(failure_);
    if (Now() - reported >= kReportEvery) {
      reported = Now();
      Append(options_.ledger, fmt::format("reached {:.6f}", reported));
    }
  }
  alarm(0);
  // The script ends on what the screen shows, so that playing it again checks that it came to the same place.
  const auto touchables = Touchables(host_.scene());
  if (!touchables.empty() && !Do("expect visible " + touchables.back().path)) return Stop(failure_);
  script_.close();
  Append(options_.ledger, fmt::format("time {:.6f}", Now()));
  Append(options_.ledger, fmt::format("clock {}", UtcNow().ticks));
  Append(options_.ledger, "done");
  return 0;
}

int RunMonkey(const MonkeyOptions& options, const std::string& self, const std::vector<std::string>& arguments,
              const std::filesystem::path& data, std::int64_t deviceTime, bool tidy) {
  const auto started = std::chrono::steady_clock::now();
  const std::filesystem::path ledgerFile = data.string() + ".monkey";
  std::error_code stale;
  std::filesystem::remove(ledgerFile, stale);
  {
    std::ofstream script(options.script, std::ios::trunc);
    if (!script) {
      std::fprintf(stderr, "monkey: cannot write the script %s\n", options.script.c_str());
      return 2;
    }
    script << fmt::format("# The monkey's inputs, seed {}, {} s of game time. Played again by:\n#   {}\n", options.seed,
                          options.seconds, options.replay);
  }
  Ledger ledger;
  std::vector<std::filesystem::path> logs;
  for (int leg = 0;; ++leg) {
    std::vector<std::string> legArgs = arguments;
    legArgs.insert(legArgs.end(),
                   {"--data", data.string(), "--ledger", ledgerFile.string(), "--leg", std::to_string(leg), "--elapsed",
                    fmt::format("{:.6f}", ledger.gameSeconds), "--device-time",
                    std::to_string(leg == 0 ? deviceTime : ledger.clock), "--script", options.script.string()});
    const auto log = std::filesystem::path(data.string() + fmt::format(".leg{}.log", leg));
    logs.push_back(log);
    const int status = RunLeg(self, legArgs, log);
    const int kills = ledger.kills;
    ledger = Ledger::Read(ledgerFile);
    if (status != 0 || !ledger.failure.empty()) {
      ledger.gameSeconds += ledger.reached;
      std::string what = ledger.failure;
      std::replace(what.begin(), what.end(), '\x1f', '\n');
      if (status == -SIGALRM)
        what = fmt::format("the game hung: an input took over {} s of wall time", kHangSeconds);
      else if (status < 0)
        what = fmt::format("the game crashed: {}", strsignal(-status));
      else if (what.empty())
        what = fmt::format("the leg ended with exit status {} without saying why", status);
      std::size_t all = 0;
      std::string last;
      for (const auto& input : Inputs(options.script, kLastInputs, all)) last += "  " + input + "\n";
      std::fprintf(stderr,
                   "monkey: FAILED with seed %llu after %s of game time (%.1f s, leg %d): %s\n"
                   "the last inputs (of %zu):\n%s"
                   "the inputs as a script: %s\nplayed again by: %s\nthe leg's last lines (%s):\n%s",
                   static_cast<unsigned long long>(options.seed), Duration(ledger.gameSeconds).c_str(),
                   ledger.gameSeconds, leg + 1, what.c_str(), all, last.c_str(), options.script.c_str(),
                   options.replay.c_str(), log.c_str(), Tail(log, 12).c_str());
      return 1;
    }
    if (ledger.done) break;
    if (ledger.kills == kills) {
      std::fprintf(stderr, "monkey: FAILED with seed %llu: leg %d ended neither killed nor done\n",
                   static_cast<unsigned long long>(options.seed), leg + 1);
      return 1;
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::size_t inputs = 0;
  Inputs(options.script, 0, inputs);
  std::printf(
      "monkey: seed %llu held: %s of game time (%.1f s), %zu inputs, %d kills; wall time %s: %.0f times real time\n",
      static_cast<unsigned long long>(options.seed), Duration(ledger.gameSeconds).c_str(), ledger.gameSeconds, inputs,
      ledger.kills, Duration(wall).c_str(), ledger.gameSeconds / wall);
  if (tidy) {
    std::error_code ignored;
    for (const auto& log : logs) std::filesystem::remove(log, ignored);
    std::filesystem::remove(ledgerFile, ignored);
    std::filesystem::remove_all(data, ignored);
  }
  return 0;
}

}  // namespace tessarel::drive
