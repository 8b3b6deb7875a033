// The stand-in vibrator: a desk has no motor, so it keeps a record of what would have been felt.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/vibrator.h"

namespace tessarel::sdk::local {

/// Counts as a phone without a vibrator unless told otherwise. Every haptic it is asked for is kept in order (the
/// last 64) and counted in `DIR/vibrator.txt` of the data folder it was pointed at, so a driver run can tell what the
/// player would have felt: a first line with the count of the haptics before it ("12 and each line below"), then a
/// line for each haptic since. Told to fail or stay silent, it keeps no record.
class LocalVibrator final : public VibratorDevice {
 public:
  static LocalVibrator& Instance();

  bool HasVibrator() const override { return hasVibrator; }
  void Play(std::string_view strength) override;

  /// Where the count is kept; empty keeps it in memory only.
  void SetDataFolder(const std::filesystem::path& folder);

  bool hasVibrator = false;
  bool fail = false;
  bool silent = false;

  const std::vector<std::string>& played() const { return played_; }
  std::int64_t total() const { return total_; }

 private:
  /// The end of the record's first line, after the count.
  static constexpr std::string_view kEachLineBelow = " and each line below";
  /// Haptic lines past which the record is written whole again.
  static constexpr std::int64_t kLongestRecord = 4096;

  void Save(std::string_view strength);

  std::filesystem::path file_;
  bool appendable_ = false;  // the record has its count heading, and its last line is whole
  std::vector<std::string> played_;
  std::int64_t total_ = 0;
};

}  // namespace tessarel::sdk::local
