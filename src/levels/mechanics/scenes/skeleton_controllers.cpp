// The animation controllers of the animated-scene levels: which animation each situation sets, on which track.
#include "levels/mechanics/scenes/skeleton_controllers.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"

namespace tessarel {

// The four values are the idle name, whether it loops, the success name and whether that loops.
// The names are kept as string views, so they must outlive the controller, as these literals do.
Level1211SkeletonController::Level1211SkeletonController()
    : IdleSuccessController({"01_IDLE", true, "06_ANIMATION", false}) {}
// Both animations loop here, so the answer goes on repeating.
Level1213SkeletonController::Level1213SkeletonController()
    : IdleSuccessController({"01_IDLE", true, "02_ANIMATION", true}) {}
// Neither animation loops: each plays through once.
Level1215SkeletonController::Level1215SkeletonController()
    : IdleSuccessController({"01_IDLE", false, "02_ANIMATION", false}) {}
Level1224SkeletonController::Level1224SkeletonController()
    : IdleSuccessController({"01_IDLE", true, "02_ANIMATION", false}) {}

void Level1216SkeletonController::Describe(Type<Level1216SkeletonController>& type) {
  type.Field("skeletonGraphic", &Level1216SkeletonController::skeletonGraphic);
  type.Operation("SetSuccess", &Level1216SkeletonController::SetSuccess);
}

// Uses the same lookup as the idle and success controllers, so with no skeletonGraphic named the
// node's own skeleton answers.
void Level1216SkeletonController::SetSuccess() {
  scenes::Play(scenes::SkeletonOf(skeletonGraphic, *this), 1, "02_ANIMATION", false);
}

void Level1214SkeletonController::Describe(Type<Level1214SkeletonController>& type) {
  type.Field("flagGraphic", &Level1214SkeletonController::flagGraphic);
  type.Field("clockGraphic", &Level1214SkeletonController::clockGraphic);
  type.Field("characterGraphic", &Level1214SkeletonController::characterGraphic);
  type.Operation("StartSkeletons", &Level1214SkeletonController::StartSkeletons);
  type.Operation("StartClock", &Level1214SkeletonController::StartClock);
  type.Operation("StartCharacter", &Level1214SkeletonController::StartCharacter);
  type.Operation("FreezeClock", &Level1214SkeletonController::FreezeClock);
}

// The three skeletons here are read straight from their references, with no fallback to the
// controller's own node: an empty reference means that Play does nothing.
void Level1214SkeletonController::StartSkeletons() { scenes::Play(flagGraphic.Get(), 3, "01_FLAG", true); }
void Level1214SkeletonController::StartClock() { scenes::Play(clockGraphic.Get(), 2, "01_CLOCK_IDLE", false); }
void Level1214SkeletonController::StartCharacter() { scenes::Play(characterGraphic.Get(), 1, "01_IDLE", false); }
// A time scale of 0 holds the current pose without replacing the animation. This goes past Play,
// so it needs its own null check. StartClock does not touch the time scale.
void Level1214SkeletonController::FreezeClock() {
  if (auto* clock = clockGraphic.Get()) clock->SetTimeScale(0);
}

void Level1225SkeletonController::Describe(Type<Level1225SkeletonController>& type) {
  type.Field("characterGraphic", &Level1225SkeletonController::characterGraphic);
  type.Field("chickenGraphic", &Level1225SkeletonController::chickenGraphic);
  type.Operation("SetIdle", &Level1225SkeletonController::SetIdle);
  type.Operation("SetSuccess", &Level1225SkeletonController::SetSuccess);
  type.Operation("SetChickenGraphic", &Level1225SkeletonController::SetChickenGraphic);
}

void Level1225SkeletonController::SetIdle() { scenes::Play(characterGraphic.Get(), 1, "01_IDLE", true); }
// The character's animation is set at once, and the chicken's is queued for kChickenSeconds later,
// so this returns before the chicken moves.
void Level1225SkeletonController::SetSuccess() {
  scenes::Play(characterGraphic.Get(), 1, "02_ANIMATION", false);
  InvokeLater(*this, kChickenSeconds, [this] { SetChickenGraphic(); });
}
// Also registered as an operation, so it can be called by name without the delay in SetSuccess.
void Level1225SkeletonController::SetChickenGraphic() { scenes::Play(chickenGraphic.Get(), 2, "02_ANIMATION", false); }

TESSAREL_REGISTER(Level1211SkeletonController);
TESSAREL_REGISTER(Level1213SkeletonController);
TESSAREL_REGISTER(Level1214SkeletonController);
TESSAREL_REGISTER(Level1215SkeletonController);
TESSAREL_REGISTER(Level1216SkeletonController);
TESSAREL_REGISTER(Level1224SkeletonController);
TESSAREL_REGISTER(Level1225SkeletonController);

}  // namespace tessarel
