// The settings cog of the game screen is the wheel the scene lacks: the level's wheel takes the cog's picture, place
// and size, so that it looks like the cog itself, and a tap on it plays the level's answer to that tap. Each wheel
// dropped in place turns and clicks; the level is won 3 s after the last.
#include "engine/audio/scene/audio_source_component.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/scene/type_of.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets/draggable.h"
#include "levels/riddles/drag/drag_family.h"
#include "levels/riddles/hud/hud_family.h"

namespace tessarel {

class Level70CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level70CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("wheel", &Level70CellManager::wheel);
    type.Field("targetWheel", &Level70CellManager::targetWheel);
    type.Field("wheelSfx", &Level70CellManager::wheelSfx);
    type.Field("useButtonToSolveTransitions", &Level70CellManager::useButtonToSolveTransitions);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(objects, [this](drag::Drop drop) {
      drag::PlayIfSet(wheelSfx);
      for (auto* body : drop.piece.GetAll<Rigidbody2D>()) body->Destroy();
      for (auto* collider : drop.piece.GetAll<Collider2D>()) collider->Destroy();
      if (auto* drag = drop.piece.Get<ui::Draggable>()) drag->Destroy();
      StartFirstChainUnder(&drop.piece);
    });
    if (IsCountFull()) WinAfter(3);
  }

  Ref<ui::Image> wheel;
  Ref<ui::Image> targetWheel;
  Ref<AudioSourceComponent> wheelSfx;
  Ref<Node> useButtonToSolveTransitions;
  Ref<ui::Image> settingsButton;

 protected:
  void OnStart() override {
    DropLevel::OnStart();
    Node* control = hud::FindControl(*this, "SettingsButton");
    if (!control) return;
    ui::Image* cog = hud::PictureOf(*control);
    settingsButton = cog;
    if (!cog) return;
    if (auto* shown = wheel.Get()) {
      hud::LayOver(shown->node(), cog->node());
      raised_.Raise(shown->node(), cog->node(), *this);
      shown->CopyPicture(*cog);
      hud::ListenForTaps(shown->node(), useButtonToSolveTransitions.Get());
    }
    if (auto* placed = targetWheel.Get()) placed->CopyPicture(*cog);
  }

  void OnDestroy() override {
    raised_.Remove(*this);
    DropLevel::OnDestroy();
  }

 private:
  hud::RaisedPieces raised_;
};
TESSAREL_REGISTER(Level70CellManager);

}  // namespace tessarel
