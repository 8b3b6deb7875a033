/*
 * Keeps a level's step count and passes its wins and failures on, while following two outside
 * settings: the language and the sound-effect switch. Both are watched between OnEnable and
 * OnDisable, and OnEnable catches up with a language change missed in between. Level kinds
 * override the step methods or set the count themselves, then report through ReportSuccess and
 * ReportFailure.
 */
#include "app/levels/base_cell_manager.h"

#include <cstdlib>
#include <limits>
#include <vector>

#include "app/levels/level_manager.h"
#include "app/levels/typed_number.h"
#include "app/templates/level_rules.h"
#include "core/extensions/utility_extensions.h"
#include "device/audio/audio_manager.h"
#include "device/localization/localization_manager.h"
#include "device/localization/polylo.h"
#include "device/localization/right_to_left_text.h"
#include "engine/audio/scene/audio_source_component.h"

namespace tessarel {

TESSAREL_REGISTER(BaseCellManager);

void BaseCellManager::Describe(Type<BaseCellManager>& type) {
  type.Field("questionStepSize", &BaseCellManager::questionStepSize,
             {.remoteKey = {}, .description = "Base Configurations: steps that complete the level"});
  type.Field("_hintType", &BaseCellManager::_hintType);
  type.Field("IsThaiFontEnabled", &BaseCellManager::IsThaiFontEnabled);
  type.Field("question", &BaseCellManager::question);
  type.Operation("NextStep", &BaseCellManager::NextStep);
  type.Operation("Failure", &BaseCellManager::Failure);
}

// The test is for equality, so a count that SetStepSize has put above questionStepSize reports
// nothing here.
void BaseCellManager::NextStep() {
  if (stepSize_ < questionStepSize) ++stepSize_;
  if (stepSize_ == questionStepSize) ReportSuccess();
}

void BaseCellManager::NextStepWithInteraction(Nodes) {}

void BaseCellManager::NextStepWithValues(Values) {}

void BaseCellManager::Failure() {
  // Cleared before the report, so code that the report runs already reads a count of 0.
  stepSize_ = 0;
  ReportFailure();
}

bool BaseCellManager::IsCurrentLevel() const {
  const LevelManager* levels = LevelManager::Instance();
  return !levels || levels->IsCurrentLevelInstance(node());
}

// One road for every level's results, the base's own and the templates', so that a test's sink hears them all.
void BaseCellManager::ReportSuccess() { ReportLevelWon(*this); }

void BaseCellManager::ReportFailure() { ReportLevelFailed(*this); }

void BaseCellManager::SoundFxActions(bool enabled) {
  // Inactive sources too: one that a level switches on later (a happy sound after the crying) must not be heard with
  // effects off.
  std::vector<AudioSourceComponent*> sources;
  node().GetAllInChildren(sources, true);
  for (auto* source : sources) source->SetMute(!enabled);
}

bool BaseCellManager::TryGetInputValue(std::int32_t& result, Values values) {
  // Set first, so that each early return leaves -1 behind.
  result = -1;
  if (values.size() != 1) return false;
  std::string reason;
  const auto typed = ReadTypedNumber(values[0], reason);
  if (!typed) {
    UtilityExtensions::Print("Parse error for given value: " + values[0] + "\n" + reason, "BaseCellManager");
    return false;
  }
  result = *typed;
  return true;
}

void BaseCellManager::OnCreate() { OnLocalizationChanged(); }

void BaseCellManager::OnStart() {
  const AudioManager* audio = AudioManager::Instance();
  // Without an audio manager the sounds stay on.
  SoundFxActions(!audio || audio->IsSfxOn());
}

void BaseCellManager::OnEnable() {
  // The flag keeps a repeated enable from subscribing the same handlers twice, which would run
  // them twice per event.
  if (!subscribed_) {
    Polylo::OnLanguageChange().Add(Callback<const std::string&>(this, &BaseCellManager::OnLanguageEvent));
    AudioManager::SoundFxEvent().Add(Callback<bool>(this, &BaseCellManager::OnSoundFxEvent));
    subscribed_ = true;
  }
  // A language event raised while the level was disabled did not reach it. Comparing the recorded
  // language with the active one finds that case and spares the re-layout otherwise.
  if (activeLanguage_ != LocalizationManager::ActiveLanguageCode()) OnLocalizationChanged();
}

void BaseCellManager::OnDisable() {
  Polylo::OnLanguageChange().Remove(Callback<const std::string&>(this, &BaseCellManager::OnLanguageEvent));
  AudioManager::SoundFxEvent().Remove(Callback<bool>(this, &BaseCellManager::OnSoundFxEvent));
  subscribed_ = false;
}

void BaseCellManager::OnLocalizationChanged() {
  // OnEnable compares against this record. An override that does not call the base leaves it
  // stale, and the texts are then laid out again at each enable while the two differ.
  activeLanguage_ = LocalizationManager::ActiveLanguageCode();
  IsThaiFontEnabled = UtilityExtensions::OrganiseTextViewByLang(IsThaiFontEnabled, node());
}

}  // namespace tessarel
