// The driver's monkey: seeded random input from launch, as a player and a device give it, for a stretch of game time.
//
// It taps mostly on what is on screen and takes a touch, and also drags, swipes, holds, pinches, twists, tilts,
// shakes, types, presses Back, waits, loses and regains focus, drops and brings back the network, moves the device's
// clock a day and now and then kills the game and launches it again on the same data folder. Every input is a script
// line, written down before it is played, so that `run` plays the same run again from the file.
//
// Like the campaign it runs in legs, a process each, from one kill to the next; the legs keep a ledger beside the data
// folder. It fails on a crash, on an error logged, and on a screen the player cannot leave (see StuckWatch).
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "runner.h"

namespace tessarel {
class Host;
}

namespace tessarel::drive {

struct MonkeyOptions {
  /// Game seconds to play, over all legs.
  double seconds = 60;
  /// Game seconds a screen may stay the same before the player tries every way out of it.
  double stuckAfter = 120;
  /// The seed of the monkey's choices (the game's own random numbers take the launch's seed).
  std::uint64_t seed = 1;
  /// Where the inputs are written, as a script.
  std::filesystem::path script;
  /// The command that plays the script again, written at its top.
  std::string replay;

  // Set by the monkey for each leg.
  std::filesystem::path ledger;
  int leg = 0;
  /// Game seconds the legs before this one played.
  double elapsed = 0;
};

/// Plays the monkey in legs: each runs `self` with `arguments` and the leg's own options added, on `data`, launched
/// with the device's clock at `deviceTime` (ticks) and then where the last leg left it. Prints the report and returns 0
/// when the whole stretch was played with no fault, else 1, with the seed, the fault, where it came, the last inputs, a
/// picture of the screen and the leg's last lines. The ledger and the legs' logs lie beside `data`; with `tidy` they
/// go, and `data` and the script with them, once the run held.
int RunMonkey(const MonkeyOptions& options, const std::string& self, const std::vector<std::string>& arguments,
              const std::filesystem::path& data, std::int64_t deviceTime, bool tidy);

/// Watches for a screen the player cannot leave: one that stays the same (ScreenSummary) for a stretch of game time,
/// after which Back and every touchable thing on it are tried and change nothing. A screen whose texts keep changing
/// (a countdown, a loading figure) is never called stuck: it is still going somewhere.
class StuckWatch {
 public:
  explicit StuckWatch(double after) : after_(after) {}

  /// What the screen shows at game time `now`; a change starts the count again and forgets what was tried.
  void Saw(const std::string& screen, double now);
  /// A way out tried on the screen as it is at game time `now`: "back", or the path of a thing tapped. Only tries made
  /// once the screen has stood still for the stretch count: a tap while it was still settling (a popup popping in,
  /// its button on the move) may have missed.
  void Tried(const std::string& way, double now) {
    if (Still(now)) tried_.insert(way);
  }
  /// Whether the screen has stayed the same for the whole stretch: time to try each way out.
  bool Still(double now) const { return !screen_.empty() && now - since_ >= after_; }
  /// Those of `ways` (Back first) not tried since the screen stood still.
  std::vector<std::string> Untried(const std::vector<std::string>& ways) const;
  /// Still, with Back and each of `ways` tried since.
  bool Stuck(const std::vector<std::string>& ways, double now) const { return Still(now) && Untried(ways).empty(); }
  /// Game seconds the screen has stayed the same.
  double StillFor(double now) const { return now - since_; }

 private:
  double after_;
  std::string screen_;
  double since_ = 0;
  std::set<std::string> tried_;
};

/// One leg of the monkey, in the game launched for it.
class MonkeyLeg {
 public:
  MonkeyLeg(MonkeyOptions options, Host& host, Runner& runner);

  /// The runner options of a leg: any error logged fails it, bar the ones the game logs on a normal road.
  static RunnerOptions Watch(RunnerOptions options);

  /// Plays until the stretch is over (0), a kill (which ends the process), or a fault (1, in the ledger).
  int Play();

 private:
  /// Plays one script line, written down first; a failure is kept in `failure_`.
  bool Do(const std::string& line);
  /// Picks the next input and plays it.
  bool Act();
  /// Tries the next way out of a screen that has stayed still; false once none is left.
  bool TryWayOut(bool& tried);
  double Now() const;
  int Stop(const std::string& what);
  std::string Point(glm::vec2 p) const;
  glm::vec2 AnyPoint();
  double Between(double low, double high);
  bool Chance(double p);

  MonkeyOptions options_;
  Host& host_;
  Runner& runner_;
  std::mt19937_64 random_;
  std::ofstream script_;
  StuckWatch stuck_;
  std::string failure_;
  int held_ = 0;
  int releaseIn_ = 0;
  bool online_ = true;
  bool tilted_ = false;
};

}  // namespace tessarel::drive
