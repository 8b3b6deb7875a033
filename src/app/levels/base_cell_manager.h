// The level-result contract: the component at the root of every level template.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "app/levels/hint_type.h"
#include "app/levels/question.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace tessarel {

/// The objects a contact listener hands over: its own object first, the one it touched second.
using Nodes = std::span<Node* const>;
/// The values the answer widgets hand over, one per widget field.
using Values = std::span<const std::string>;

/// Base of every level's logic. It counts solved steps and reports the level as won once `questionStepSize` steps are
/// solved, reports failures, keeps the level's texts tagged "Translate" laid out for the active language, and mutes
/// the level's sounds while the player's sound-effect switch is off.
///
/// A level reports only through NextStep and Failure (or the game manager's Success and Failure, or the level
/// manager's WinLevel(delay) and DelayedFailLevel(delay) where a closing animation must play first). Results of an
/// instance that is no longer the level being played (one that was skipped, left or released while a routine of it
/// ran on) are dropped, so a stale routine never ends the next level. Hiding a level does not drop its results.
///
///   BaseCellManager: {questionStepSize: 3, _hintType: Default}
class BaseCellManager : public Component, public ILevelInfo {
 public:
  static void Describe(Type<BaseCellManager>& type);

  /// Steps that complete the level; 0 reports success on the first NextStep.
  std::int32_t questionStepSize = 1;
  HintType _hintType = HintType::Default;
  /// Handed to the text re-layout on each language change and kept from its result.
  bool IsThaiFontEnabled = false;
  Question question;

  HintType LevelHintType() const override { return _hintType; }
  void SetLevelHintType(HintType type) override { _hintType = type; }

  /// Counts one solved step (up to questionStepSize) and reports success whenever the count is full, also again on
  /// later calls.
  virtual void NextStep();
  /// Two objects met (a contact listener's own object and the one it touched). The base ignores it.
  virtual void NextStepWithInteraction(Nodes objects);
  /// The typed or chosen values of the answer widgets. The base ignores them.
  virtual void NextStepWithValues(Values values);
  /// A wrong move that ends the attempt: clears the count and reports failure. The level stays playable.
  virtual void Failure();

  /// Frees what the level made for itself (render targets and the like) just before the pool releases its instance.
  /// The base has nothing to free.
  virtual void ReleaseResources() {}

  /// Mutes (false) or unmutes (true) every sound source of the level, those on inactive objects too.
  void SoundFxActions(bool enabled);

  std::int32_t stepSize() const { return stepSize_; }
  /// The count has reached questionStepSize: input that would count again is refused by the level kinds that must
  /// not win twice.
  bool IsCountFull() const { return stepSize_ >= questionStepSize; }
  /// The language the level's texts were last laid out for.
  const std::string& activeLanguage() const { return activeLanguage_; }

  /// Whether this level's results still count: its node is (inside) the instance the level manager plays now. True
  /// when no level manager runs (a level opened on its own by a test or a tool).
  bool IsCurrentLevel() const;

  /// One whole number: true with it when `values` holds exactly one value that parses as a 32-bit decimal integer
  /// (sign and surrounding white space allowed); otherwise false, `result` -1 and, for text that does not parse, a
  /// logged line.
  static bool TryGetInputValue(std::int32_t& result, Values values);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Lays the level's texts out again for the active language.
  virtual void OnLocalizationChanged();

  /// Reports the level as won (GameManager::Success) or failed (GameManager::Failure), unless its results no longer
  /// count (IsCurrentLevel). Level kinds with their own final routines report through these.
  void ReportSuccess();
  void ReportFailure();

  /// Sets the count without reporting anything, for level kinds that judge their steps themselves (a final routine
  /// after the last step, a sequence that starts again after a wrong one).
  void SetStepSize(std::int32_t count) { stepSize_ = count; }

 private:
  void OnSoundFxEvent(bool enabled) { SoundFxActions(enabled); }
  void OnLanguageEvent(const std::string&) { OnLocalizationChanged(); }

  std::int32_t stepSize_ = 0;
  std::string activeLanguage_;
  bool subscribed_ = false;
};

}  // namespace tessarel
