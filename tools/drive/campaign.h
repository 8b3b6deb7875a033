// The driver's campaign: a fresh install played through the real map to its last level and through every bonus
// chapter, as a player would, with the game killed and launched again on the same data folder on the way.
//
// The campaign is a small state machine that looks at what is on screen (the open screens, the level's state) and
// acts through the runner's script commands. It runs in legs, a process each: a leg launches the game on the data
// folder, plays until its restart point and is killed there; the next leg goes on from what the screen shows. The legs
// keep a ledger in a file beside the data folder, from which the campaign reports.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "runner.h"

namespace tessarel {
class Host;
}

namespace tessarel::drive {

/// The map levels of the road, the last of which ends it.
constexpr int kMapLevels = 374;

struct CampaignOptions {
  /// The last map level to win.
  int to = kMapLevels;
  /// Whether the bonus chapters are played as they unlock.
  bool chapters = true;
  /// Times the game is killed and launched again on the way.
  int restarts = 4;
  /// Game seconds with nothing changing on screen after which the campaign counts itself stuck.
  double stuckAfter = 300;
  /// Where every regular frame slower than a millisecond is listed, with what it did; "" for nowhere.
  std::filesystem::path slowFrames;

  // Set by the campaign for each leg.
  /// The ledger the legs share.
  std::filesystem::path ledger;
  /// Where this leg is killed ("" plays to the end): chapter, mid-level, win-page or map.
  std::string restartAt;
  /// The leg is killed at its restart point once this many map levels are won.
  int restartAfter = 0;

  // The kill runs' legs (see kill_runs.h).
  /// Game seconds after launch at which the leg is killed, wherever it is; 0 for none.
  double killAt = 0;
  /// The record of what the game held when the last leg was killed: checked at launch, written at the kill.
  std::filesystem::path killRecord;
  /// Seeds the player's own choices: what to buy, when to take a hint.
  std::uint64_t choices = 0;
};

/// Plays the campaign in legs: each runs `self` with `arguments` and the leg's own options added, on `data`. Prints
/// the report and returns 0 when every level and chapter was finished with no error, else 1 (with what failed). The
/// ledger and the legs' logs lie beside `data`; with `tidy` they go, and `data` with them, once the campaign held.
int RunCampaign(const CampaignOptions& options, const std::string& self, const std::vector<std::string>& arguments,
                const std::filesystem::path& data, bool tidy);

/// The errors the game logs on a normal road, which fail no run that watches for errors.
const std::vector<std::string>& ExpectedErrors();

/// Runs `self` with `arguments` as a process of its own, its output (both streams) into `log`. Returns its exit
/// status, or minus the signal that ended it.
int RunLeg(const std::string& self, const std::vector<std::string>& arguments, const std::filesystem::path& log);

/// The last `count` lines of a leg's log that say something (blank lines and the game's own bracketed lines left out),
/// each indented, for a failure report.
std::string Tail(const std::filesystem::path& log, std::size_t count);

/// One leg of the campaign, in the game launched for it.
class CampaignLeg {
 public:
  explicit CampaignLeg(CampaignOptions options);
  ~CampaignLeg();
  CampaignLeg(const CampaignLeg&) = delete;
  CampaignLeg& operator=(const CampaignLeg&) = delete;

  /// The runner options of the leg: errors fail it (bar the ones the game logs as it should), and frames are timed.
  RunnerOptions Watch(RunnerOptions options);

  /// Plays from launch to the leg's restart point (where it kills the game) or to the campaign's end. Returns 0 when
  /// it got there, else 1, with the failure in the ledger and on standard error.
  int Play(Host& host, Runner& runner);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tessarel::drive
