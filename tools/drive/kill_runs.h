// The kill runs: the game played, with purchases, and killed at random moments of game time, again and again on the
// same data folder; each launch checks that the game starts and that nothing it held at the kill was lost.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tessarel::drive {

struct KillRunOptions {
  /// Kills in all, shared among the chains.
  int kills = 1000;
  /// Data folders played side by side, each by a chain of legs.
  int jobs = 3;
  std::uint64_t seed = 1;
  /// The latest moment of a kill, in game seconds after launch (the earliest is at once).
  double longest = 90;
};

/// Runs the chains of legs under `folder`, which must be empty or missing (a fresh one when not given, removed when
/// the run held). Each leg is `self`
/// with `arguments` and the leg's own options. Prints a line per failure and the figures; 0 when every launch
/// started and lost nothing, else 1.
int RunKills(const KillRunOptions& options, const std::string& self, const std::vector<std::string>& arguments,
             std::filesystem::path folder);

}  // namespace tessarel::drive
