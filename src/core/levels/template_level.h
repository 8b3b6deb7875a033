// Levels made from a stored object template, and the component that such a template carries.
#pragma once

#include <string>

#include "core/levels/level_base.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"

namespace tessarel {

class LevelBehaviourBase;

/// A level that is an instance of a template (TemplateLibrary::Instance()) whose root carries a LevelBehaviourBase. The
/// instance is placed as a root of the running game's scene. It counts as loaded when its behaviour announces itself
/// (its creation hook) and as unloaded when that behaviour goes (its destruction).
class TemplateLevelBase : public LevelBase {
 public:
  /// The template's name ("levels/warmup/level"), set by the level asset.
  std::string levelTemplate;

  /// As LevelBase, then instantiates the template. Throws DataError when it is missing or broken.
  void Load(Action onLoaded, Action onLoading) override;
  /// As LevelBase, then destroys the live instance's object; its destruction calls UnLoaded.
  void Unload(Action unLoaded, Action unLoading) override;

  LevelBehaviourBase* BehaviourBase() const { return behaviour_.Get(); }
  /// Setting a live behaviour calls Loaded, setting none calls UnLoaded (each when set).
  void SetBehaviourBase(LevelBehaviourBase* behaviour);

  static void Describe(Record<TemplateLevelBase>& record) {
    record.Field("_levelTemplate", &TemplateLevelBase::levelTemplate);
  }

 private:
  Ref<LevelBehaviourBase> behaviour_;
};

/// The component at the root of a level template. While the current level (LevelUtility) is a TemplateLevelBase, the
/// behaviour becomes its live instance when created and stops being it when destroyed. Derive a level's logic from it.
class LevelBehaviourBase : public Component {
 public:
  /// Runs after the behaviour has announced itself.
  virtual void Initialize() {}
  /// Runs before the behaviour withdraws.
  virtual void Dispose() {}

 protected:
  LevelBehaviourBase() = default;
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace tessarel
