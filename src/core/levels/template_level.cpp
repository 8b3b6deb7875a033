#include "core/levels/template_level.h"

#include "core/levels/level_utility.h"
#include "core/runtime/game_runtime.h"
#include "engine/scene/scene.h"
#include "engine/templates/template_library.h"

namespace tessarel {
namespace {

TemplateLevelBase* CurrentTemplateLevel() { return dynamic_cast<TemplateLevelBase*>(LevelUtility::CurrentLevel()); }

// A built template can only be attached under a node, so it is brought to life under a holder root and then made a
// root of its own.
void InstantiateAsRoot(Scene& scene, const std::string& name) {
  std::unique_ptr<Node> built = TemplateLibrary::Instance().Instantiate(scene, name);
  Node& holder = scene.CreateRoot("Level Holder");
  Node& instance = holder.Adopt(std::move(built));
  instance.SetParent(nullptr, false);
  holder.Destroy();
}

}  // namespace

void TemplateLevelBase::Load(Action onLoaded, Action onLoading) {
  LevelBase::Load(std::move(onLoaded), std::move(onLoading));
  InstantiateAsRoot(GameRuntime::scene(), levelTemplate);
}

void TemplateLevelBase::Unload(Action unLoaded, Action unLoading) {
  LevelBase::Unload(std::move(unLoaded), std::move(unLoading));
  if (LevelBehaviourBase* behaviour = behaviour_.Get()) behaviour->node().Destroy();
}

void TemplateLevelBase::SetBehaviourBase(LevelBehaviourBase* behaviour) {
  behaviour_ = behaviour;
  // A copy: the call may start another load or unload, which replaces these callbacks.
  const Action report = behaviour_ ? Loaded : UnLoaded;
  if (report) report();
}

void LevelBehaviourBase::OnCreate() {
  if (TemplateLevelBase* level = CurrentTemplateLevel()) level->SetBehaviourBase(this);
  Initialize();
}

void LevelBehaviourBase::OnDestroy() {
  Dispose();
  if (TemplateLevelBase* level = CurrentTemplateLevel()) level->SetBehaviourBase(nullptr);
}

}  // namespace tessarel
