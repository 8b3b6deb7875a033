// Launch timing: how long the game takes from the start of its process to its first frame and to a map the player can
// use, beside a bare window's first frame measured in the same run, and the memory each holds then.
//
// Each launch is a process of its own (this driver again, in a window): a bare one opens the window and its GL context
// and shows one frame; a game one launches the game in the same window, runs its frames on the virtual clock, each
// drawn and shown, and says when the first is shown and when the map is usable. The waits the game prescribes (the
// splash's least time, the map's phases) pass in game time and cost only their frames' work.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessarel {
class Host;
}

namespace tessarel::drive {

struct LaunchTimingOptions {
  /// Launches of each kind; the figures are their medians.
  int times = 5;
  /// A returning player's data folder, copied afresh for each launch; empty for a first launch on an empty one, which
  /// is timed to its first frame only (a new player meets the consent prompt before the map).
  std::filesystem::path data;
  /// The map level whose button shows once the map is usable; 0 reads it from the campaign ledger beside `data` (the
  /// level after the last won), or takes level 1.
  int level = 0;
};

/// This process's resident memory, in KiB.
long ResidentKiB();
/// The KiB of this process's heap that is allocated and not yet freed: resident memory less this is the libraries,
/// the stacks and freed memory the allocator keeps.
long HeapInUseKiB();

/// Launches the bare window and the game in turn, `options.times` each, with `arguments` (this driver's own command,
/// given back to each launch with its kind and data folder added); prints the medians. Returns 0 when every launch
/// got there.
int MeasureLaunches(const LaunchTimingOptions& options, const std::vector<std::string>& arguments);

/// A bare launch: the window and its GL context, one frame shown. Reports it on standard output and returns.
int BareWindowLaunch();

/// A game launch: `launch` makes the game in its window; its frames run until the map shows `level`'s button (at most
/// a minute of game time), or only the first when `level` is 0. Reports the first frame and the usable map on
/// standard output.
int GameLaunch(const std::function<std::unique_ptr<Host>()>& launch, int level);

}  // namespace tessarel::drive
