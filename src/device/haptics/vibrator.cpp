/*
 * Plays haptics by strength, by preset or as a timed sequence. A preset is turned into its
 * configured sequence, the sequence is spread over scene routines, and each step ends in Vibrate,
 * which tests the run switch and passes the haptic's name to the device. The debug page's buttons
 * take the same path.
 */
#include "device/haptics/vibrator.h"

#include <numeric>

#include "core/config/log_flags_field.h"
#include "core/runtime/app_storage.h"
#include "core/runtime/game_runtime.h"
#include "core/runtime/load_hooks.h"
#include "engine/scene/scene.h"
#include "sdk/local/local_vibrator.h"
#include "sdk/vibrator.h"

namespace tessarel {

namespace {
// The stand-in keeps its record in the data folder of the run.
void InstallVibrator() {
  if (AppStorage::IsAttached()) sdk::local::LocalVibrator::Instance().SetDataFolder(AppStorage::persistentFolder());
  Vibrator::LoadHook();
}
}  // namespace

TESSAREL_LOAD_HOOK(BeforeFirstScene, InstallVibrator);

void VibrationSequence::Describe(Record<VibrationSequence>& record) {
  record.Field("VibrationType", &VibrationSequence::VibrationType).Field("Delay", &VibrationSequence::Delay);
}

void VibratorConfig::Describe(Type<VibratorConfig>& type) {
  type.Base<ModuleConfig>();
  type.Field("Enabled", &VibratorConfig::enabled);
  type.Field("LogFlags", &VibratorConfig::logFlags);
  type.Field("Success", &VibratorConfig::Success);
  type.Field("Warning", &VibratorConfig::Warning);
  type.Field("Error", &VibratorConfig::Error);
}

const std::vector<VibrationSequence>& VibratorConfig::SequenceOf(VibrationPreset preset) const {
  switch (preset) {
    case VibrationPreset::Success:
      return Success;
    case VibrationPreset::Warning:
      return Warning;
    case VibrationPreset::Error:
      // Error shares the final return, so a value outside the enum also gets a sequence.
      break;
  }
  return Error;
}

bool Vibrator::Enabled() {
  // The first call settles the switch for the run: the configuration's value, or on when there is
  // no configuration, so later changes to the configuration are not seen here.
  if (!runSwitch_) {
    const VibratorConfig* config = Config();
    runSwitch_ = config ? config->Enabled() : true;
  }
  return *runSwitch_;
}

void Vibrator::SetEnabled(bool enabled) { runSwitch_ = enabled; }

bool Vibrator::CanVibrate() { return sdk::Vibrator().HasVibrator(); }

void Vibrator::Vibrate(VibrationType type) {
  if (!Enabled()) return;
  Instance().logger().Debug("Vibrated: " + std::string(EnumName(type)));
  sdk::Vibrator().Play(EnumName(type));
}

void Vibrator::VibratePreset(VibrationPreset preset) {
  if (!Enabled()) return;
  Instance().logger().Debug("Vibration preset: " + std::string(EnumName(preset)));
  if (const VibratorConfig* config = Config()) {
    VibrateSequence(config->SequenceOf(preset));
  } else {
    // The temporary configuration lives until this call returns, which is enough because delayed
    // steps carry a copy of their type and never refer back to the sequence.
    VibrateSequence(VibratorConfig().SequenceOf(preset));
  }
}

namespace {

Routine VibrateLater(float seconds, VibrationType type) {
  co_await Seconds(seconds);
  Vibrator::Vibrate(type);
}

}  // namespace

void Vibrator::VibrateSequence(const std::vector<VibrationSequence>& steps) {
  if (!Enabled() || steps.empty()) return;
  float at = 0.0f;
  for (const VibrationSequence& step : steps) {
    // The running sum keeps its sign and only the time used is clamped: delays of -0.2 and 0.3
    // play at 0 and 0.1 s. The default Error delays of 0, 0.15 and 0.15 play at 0, 0.15 and 0.3 s.
    at += step.Delay;
    const float when = std::max(at, 0.0f);
    // Without a game runtime there is no scene to wait in, so later steps play at once.
    if (when <= 0.0f || !GameRuntime::IsAttached()) {
      Vibrate(step.VibrationType);
    } else {
      GameRuntime::scene().routines().Start(VibrateLater(when, step.VibrationType));
    }
  }
}

void VibratorDebugger::InitializeOptionalParameters() {
  AddRequiredView<bool>(
      "CanVibrate", [] { return Vibrator::CanVibrate(); }, {}, 0);
  int priority = 1;
  for (VibrationType type : {VibrationType::Soft, VibrationType::Selection, VibrationType::Light, VibrationType::Medium,
                             VibrationType::Rigid, VibrationType::Heavy}) {
    AddOptionalButton(
        "Vibrate" + std::string(EnumName(type)), [type] { Vibrator::Vibrate(type); }, priority++);
  }
  // Haptics take priorities 1 to 6 and patterns 10 to 12.
  priority = 10;
  for (VibrationPreset preset : {VibrationPreset::Success, VibrationPreset::Warning, VibrationPreset::Error}) {
    AddOptionalButton(
        "VibratePreset" + std::string(EnumName(preset)), [preset] { Vibrator::VibratePreset(preset); }, priority++);
  }
}

}  // namespace tessarel
