// The haptics module: haptics of a named strength, named patterns and timed sequences, behind one run switch.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/modules/module.h"
#include "core/modules/module_debugger.h"
#include "engine/scene/enum_names.h"

namespace tessarel {

enum class VibrationType : std::int32_t { Soft = 0, Selection = 1, Light = 2, Medium = 3, Rigid = 4, Heavy = 5 };
enum class VibrationPreset : std::int32_t { Warning = 0, Error = 1, Success = 2 };

/// One step of a sequence: a haptic and the gap before it, in seconds, counted from the step before.
struct VibrationSequence {
  tessarel::VibrationType VibrationType = tessarel::VibrationType::Light;
  float Delay = 0.0f;

  static void Describe(Record<VibrationSequence>& record);
};

/// Read from config/VibratorConfig.yaml. `PresetSequences` gives each pattern as a sequence of haptics (defaults: a
/// light and a heavy tap for Success, the other way round for Warning, three heavy taps for Error).
class VibratorConfig final : public ModuleConfig {
 public:
  static void Describe(Type<VibratorConfig>& type);

  bool Enabled() const override { return enabled; }
  void SetEnabled(bool on) override { enabled = on; }
  tessarel::LogFlags LogFlags() const override { return logFlags; }
  void SetLogFlags(tessarel::LogFlags flags) override { logFlags = flags; }
  bool InternetRequired() const override { return false; }

  bool enabled = true;
  tessarel::LogFlags logFlags = LogFlags::Error;
  std::vector<VibrationSequence> Success{{VibrationType::Light, 0.0f}, {VibrationType::Heavy, 0.15f}};
  std::vector<VibrationSequence> Warning{{VibrationType::Heavy, 0.0f}, {VibrationType::Light, 0.15f}};
  std::vector<VibrationSequence> Error{
      {VibrationType::Heavy, 0.0f}, {VibrationType::Heavy, 0.15f}, {VibrationType::Heavy, 0.15f}};

  const std::vector<VibrationSequence>& SequenceOf(VibrationPreset preset) const;
};

class Vibrator;

/// The debug page: whether the device can vibrate, and a button per haptic and pattern.
class VibratorDebugger final : public ModuleDebugger<VibratorDebugger, Vibrator, VibratorConfig> {
 protected:
  void InitializeOptionalParameters() override;
};

/// The haptics module. Requests go to the device's vibrator (sdk::Vibrator()) and are logged at debug level
/// ("Vibrated: Heavy"). `Enabled` is a switch for this run only, the configuration's value until set; while it is off
/// every request is dropped, also the delayed steps of a sequence, which test it again when they are due. Requests do
/// not wait for the start-up. Main thread only.
class Vibrator final : public Module<Vibrator, VibratorConfig, VibratorDebugger> {
 public:
  static bool Enabled();
  static void SetEnabled(bool enabled);
  static bool CanVibrate();

  static void Vibrate(VibrationType type);
  static void VibratePreset(VibrationPreset preset);
  /// Step i is felt at the sum of the delays of steps 0 to i (a negative sum counts as 0).
  static void VibrateSequence(const std::vector<VibrationSequence>& steps);

 protected:
  friend class LazyInstance<Vibrator>;
  Vibrator() = default;
  void OnInitialize(SetResult setResult) override { setResult(InitializationResult::Initialized); }

 private:
  static inline std::optional<bool> runSwitch_;
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::VibrationType, {tessarel::VibrationType::Soft, "Soft"},
                    {tessarel::VibrationType::Selection, "Selection"}, {tessarel::VibrationType::Light, "Light"},
                    {tessarel::VibrationType::Medium, "Medium"}, {tessarel::VibrationType::Rigid, "Rigid"},
                    {tessarel::VibrationType::Heavy, "Heavy"});
TESSAREL_ENUM_NAMES(tessarel::VibrationPreset, {tessarel::VibrationPreset::Warning, "Warning"},
                    {tessarel::VibrationPreset::Error, "Error"}, {tessarel::VibrationPreset::Success, "Success"});
