// As 290, in silence: the level holds the music back from its start and lets it go when it is won, or when the player
// leaves it by any other way (skip, home), so the music never stays off for the rest of the run.
#include "app/levels/level_manager.h"
#include "device/audio/audio_manager.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level292CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level292CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("finalTransition", &Level292CellManager::finalTransition);
    type.Field("finalTransitionWaitTime", &Level292CellManager::finalTransitionWaitTime);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(objects, [](drag::Drop drop) {
      MakeInert(drop.piece);
      StartChain(&drop.piece);
    });
    if (IsCountFull()) FinalTransition();
  }

  void NextStep() override { CountStep(); }

  Ref<Node> finalTransition;
  float finalTransitionWaitTime = 1;

 protected:
  void OnStart() override {
    DropLevel::OnStart();
    if (auto* audio = AudioManager::Instance()) {
      audio->SetMusicBlock();
      blocking_ = true;
    }
  }
  void OnDestroy() override {
    LiftMusicBlock();
    DropLevel::OnDestroy();
  }

 private:
  void FinalTransition() {
    LiftMusicBlock();
    StartChain(finalTransition.Get());
    if (IsBeingRemoved(*this) || !IsCurrentLevel()) return;
    if (auto* levels = LevelManager::Instance())
      levels->WinLevel(finalTransitionWaitTime);
    else
      WinAfter(finalTransitionWaitTime);
  }

  void LiftMusicBlock() {
    if (!std::exchange(blocking_, false)) return;
    if (auto* audio = AudioManager::Instance()) audio->RemoveMusicBlock();
  }

  bool blocking_ = false;
};
TESSAREL_REGISTER(Level292CellManager);

}  // namespace tessarel
