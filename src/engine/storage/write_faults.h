// A test seam of the storage layer: every write the game makes to its data folder is counted here, and a test may
// make one of them fail, so that it can check that each failure is reported and leaves what was saved before whole.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/enum_names.h"

namespace tessarel {

/// How the planned write goes wrong.
enum class WriteFault {
  /// It works.
  None,
  /// It is refused before anything reaches the disk, as a full disk or a read-only folder refuses it.
  Error,
  /// Part of it reaches the disk, then the disk refuses the rest.
  Short,
  /// It reaches the disk in full and the process ends at once, with no goodbye.
  Crash,
};

/// Counts the writes of the run and acts out the planned fault. Any thread may write; a sweep counts on the main
/// thread's writes coming in the same order each time.
class WriteFaults {
 public:
  /// Makes write number `n` (from 1) go wrong as `fault`; 0 plans nothing.
  static void Plan(int n, WriteFault fault);
  /// Called by a writer before each write to the data folder; `what` names it for the log. Gives the fault to act out
  /// for this write: Error and Short the writer acts out itself; after a Crash write the writer calls Crashed().
  static WriteFault Next(std::string_view what);
  /// Ends the process at once after a Crash write, once the hook set with OnCrash has run.
  [[noreturn]] static void Crashed();
  /// What runs just before a planned crash (a driver records what the game held).
  static void OnCrash(std::function<void()> hook);
  /// Writes counted so far.
  static int Count();
  /// "error", "short" or "crash"; nothing else parses.
  static bool Parse(std::string_view text, WriteFault& fault);
  /// For a run whose data folder is thrown away after it (a level check): writes still reach the files in full and
  /// in the same order, but nothing waits for the disk to hold them. A kill still finds every write that returned;
  /// only a power cut could lose them. Off unless a driver turns it on.
  static void SkipSyncs(bool skip);
  /// Whether writers leave out their syncs (fsync, SQLite's synchronous mode).
  static bool SyncsSkipped();
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::WriteFault, {tessarel::WriteFault::None, "none"}, {tessarel::WriteFault::Error, "error"},
                    {tessarel::WriteFault::Short, "short"}, {tessarel::WriteFault::Crash, "crash"});
