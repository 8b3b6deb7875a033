// What a player expects to find again after the game is killed: what they won, bought, claimed and set, as the running
// game holds it. The kill and write-fault runs record it at the last moment and compare it with what the next launch
// starts with.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tessarel::drive {

/// Named values: "Coin", "OpenedLevel", "item it-noads", "pref PlayerPrefKeyMusic", "chapter Movie", ...
using SavedState = std::map<std::string, std::string>;

/// The running game's state; nothing when the profile is not loaded yet.
std::optional<SavedState> CaptureSavedState();

/// What a killed run leaves for the next launch: the state on its last frame and on the frame before, since a change
/// is saved on the frame after it is made, and where the game was.
struct KillRecord {
  SavedState last;
  SavedState before;
  std::string where;

  void Write(const std::filesystem::path& file) const;
  static std::optional<KillRecord> Read(const std::filesystem::path& file);
};

/// What of `record` the next launch lost, a sentence each. Counted goods and progress may only have grown (the next
/// launch may deliver or pay); what was bought stays owned; every other value is the one of either recorded frame.
/// A value that the frame before did not hold may be missing.
std::vector<std::string> LostSince(const KillRecord& record, const SavedState& now);

}  // namespace tessarel::drive
