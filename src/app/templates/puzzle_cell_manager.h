// The jigsaw: drop each piece on the slot that shows the same picture.
#pragma once

#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "engine/audio/scene/audio_source_component.h"

namespace tessarel {

/// Driven by a collision listener with (piece, slot). Every drop glides the piece onto the slot, turns it to the
/// slot's angle with the turning sound and lifts it a little. A piece whose picture matches the slot's then settles
/// into it for good and counts a step; any other turns back, becomes draggable again 2 s later, plays its own
/// transitions and fails the level. When every step is counted the level closes with the effected object's
/// transitions; drops after that are refused. Hand-made levels derive from it to add what a fitted slot does.
class PuzzleCellManager : public BaseCellManager {
 public:
  static void Describe(Type<PuzzleCellManager>& type);

  void NextStepWithInteraction(Nodes objects) override;

  float finalTranstionStartTime = 1;
  float finalTranstionEndTime = 1;
  Ref<Node> effectedObject;
  SoundName rotationSfx;
  Ref<AudioSourceComponent> firstSfxSource;

 protected:
  void OnStart() override;
  /// A piece has just settled into `slot` (its fitting glide has begun), before the step is counted. The jigsaw
  /// itself does nothing more.
  virtual void OnFitted(Node& slot) { (void)slot; }

 private:
  Finale finale_;
};

}  // namespace tessarel
