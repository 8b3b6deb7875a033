// The stand-in vibrator: a desk has no motor, so it keeps a record of what would have been felt.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sdk/vibrator.h"

namespace tessarel::sdk::local {

/// Counts as a phone without a vibrator unless told otherwise. Every haptic it is asked for is kept in order (the
/// last 64) and counted in `DIR/vibrator.txt` of the data folder it was pointed at, so a driver run can tell what the
/// player would have felt. Told to fail or stay silent, it keeps no record.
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
  void Save() const;

  std::filesystem::path file_;
  std::vector<std::string> played_;
  std::int64_t total_ = 0;
};

}  // namespace tessarel::sdk::local
