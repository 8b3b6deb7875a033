/*
 * Counts the drops that enter trigger basins and turns the counts into a win or a loss for two
 * levels. Each game controller fills its areas and sets its basins back, and the basins report to
 * it: in 180 they raise the callbacks on the level themselves, while in 182 they call OnSuccess or
 * OnFailure, which fade sprites and, after a loss, delay the refill. A basin with no controller
 * assigned looks for one among its parents. The lifts make touching drops their children so that
 * these move with the platform.
 */
#include "levels/mechanics/liquid/liquid_world_levels.h"

#include <algorithm>

#include "core/logging/extensions.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/platform/clock.h"
#include "engine/scene/fields.h"
#include "engine/scene/type_of.h"
#include "engine/ui/graphic.h"

namespace tessarel::liquid {

namespace {
constexpr const char* kWater = "Water";
constexpr const char* kPoison = "Poison";

// A missing object, or one without a graphic, counts as opaque. SetAlpha passes over the same
// objects, so a fade on them runs its time without effect.
float AlphaOf(const Node* object) {
  const auto* graphic = object ? object->Get<ui::Graphic>() : nullptr;
  return graphic ? graphic->color().a : 1.0f;
}

void SetAlpha(Node* object, float alpha) {
  auto* graphic = object ? object->Get<ui::Graphic>() : nullptr;
  if (!graphic) return;
  Color colour = graphic->color();
  colour.a = alpha;
  graphic->SetColor(colour);
}
}  // namespace

// Question 180
// ----------------------------------------------------------------------------------------------------------

void Level180GameController::Describe(Type<Level180GameController>& type) {
  type.Base<LiquidWorldController>();
  type.Field("Target", &Level180GameController::Target);
  type.Field("FalseTarget", &Level180GameController::FalseTarget);
  type.Field("Lift", &Level180GameController::Lift);
  type.Operation("ResetTargets", &Level180GameController::ResetTargets);
  type.Operation("Reset", &Level180GameController::Reset);
  type.Operation("OnSuccess", &Level180GameController::OnSuccess);
  type.Operation("OnFailure", &Level180GameController::OnFailure);
}

void Level180GameController::OnCreate() { ViewportLimits = {10, 10}; }

// The particles are summed before ResetTargets, because both basins take their limits from the
// total.
void Level180GameController::OnStart() {
  totalParticles = 0;
  for (std::size_t i = 0; i < fillAreas.size(); ++i) totalParticles += ParticlesIn(i);
  ResetTargets();
  if (Node* lift = Lift.Get()) LiftStartPos = lift->localPosition();
}

void Level180GameController::ResetTargets() {
  // The share is cut to a whole number: 42 particles give 16.8, so 16 drops. Both basins get the
  // same limit.
  const int n = static_cast<int>(static_cast<float>(totalParticles) * kGoalShare);
  if (Node* target = Target.Get())
    if (auto* basin = target->Get<Level180TargetController>()) basin->ResetTarget(n);
  if (Node* target = FalseTarget.Get())
    if (auto* basin = target->Get<Level180FalseTargetController>()) basin->ResetTarget(n);
}

void Level180GameController::Reset() {
  RefillAreas();
  ResetTargets();
}

void Level180GameController::OnUpdate() {
  if (IsLiftElevated) return;
  const Node* lift = Lift.Get();
  // The travel is measured from the height stored in OnStart: a lift that began at y = 1 counts as
  // raised from y = 9.5.
  if (!lift || lift->localPosition().y - LiftStartPos.y < kLiftTravel) return;
  IsLiftElevated = true;
  // The slot is emptied rather than erased, so the other reflected objects keep their indices. The
  // flag above lets this happen once.
  if (ReflectionObjects.size() > 3) ReflectionObjects[3] = nullptr;
}

void Level180GameController::OnSuccess() { RaiseSuccess(); }

void Level180GameController::OnFailure() {
  RaiseFailure();
  Reset();
}

void Level180TargetController::Describe(Type<Level180TargetController>& type) {
  type.Field("Flower", &Level180TargetController::Flower);
  type.Field("LevelController", &Level180TargetController::LevelController);
  type.Field("timeToFinishEpisode", &Level180TargetController::timeToFinishEpisode);
}

void Level180TargetController::OnCreate() {
  if (!LevelController) LevelController = node().GetInParent<Level180GameController>();
  // The full scale has to be read before ResetTarget shrinks the flower to 0, or growth would
  // multiply a zero scale.
  if (const Node* flower = Flower.Get()) startScale = flower->localScale();
}

void Level180TargetController::ResetTarget(int numberOfWaterToEnter) {
  totalWaterEntered = 0;
  successLimit = numberOfWaterToEnter;
  isSuccess = false;
  if (Node* flower = Flower.Get()) flower->SetLocalScale(glm::vec3(0));
}

void Level180TargetController::OnTriggerEnter2D(Collider2D& /*other*/) {
  if (isSuccess) return;
  // Each entry restarts the allowed pause, so only a gap between drops runs the timer out, not the
  // length of the whole pour.
  finishTimer = static_cast<float>(timeToFinishEpisode);
  ++totalWaterEntered;
  // With a limit of 16, the fourth drop brings the flower to a quarter of its full scale. A limit
  // of 0 would divide by zero; it shows the full flower instead, and the first entry wins.
  if (Node* flower = Flower.Get())
    flower->SetLocalScale(successLimit > 0
                              ? startScale * (static_cast<float>(totalWaterEntered) / static_cast<float>(successLimit))
                              : startScale);
  if (totalWaterEntered >= successLimit) {
    // Set before the callback, so entries and the pause timer are ignored from here until
    // ResetTarget clears it.
    isSuccess = true;
    if (auto* level = LevelController.Get()) level->RaiseSuccess();
  }
}

void Level180TargetController::OnUpdate() {
  // The countdown waits for the first drop, so a player may take any time before the pour.
  if (totalWaterEntered <= 0 || isSuccess) return;
  finishTimer -= Clock().deltaTime;
  if (finishTimer >= 0) return;
  if (auto* level = LevelController.Get()) {
    level->RaiseFailure();
    // For the basin held in the level's Target, this leads back to ResetTarget, whose zero count
    // stops the countdown; otherwise the failure would be raised again on the next frame.
    level->Reset();
  }
}

void Level180FalseTargetController::Describe(Type<Level180FalseTargetController>& type) {
  type.Field("LevelController", &Level180FalseTargetController::LevelController);
}

void Level180FalseTargetController::ResetTarget(int numberOfWaterToEnter) {
  totalWaterEntered = 0;
  failLimit = numberOfWaterToEnter;
  isFailed = false;
}

void Level180FalseTargetController::OnTriggerEnter2D(Collider2D& /*other*/) {
  if (isFailed) return;
  if (!LevelController) LevelController = node().GetInParent<Level180GameController>();
  ++totalWaterEntered;
  if (totalWaterEntered < failLimit) return;
  // Must be set before Reset, which clears it again through ResetTarget; set afterwards, it would
  // leave the basin deaf to the new round.
  isFailed = true;
  Extensions::Info(*this, "FAIL!!!");
  if (auto* level = LevelController.Get()) {
    level->RaiseFailure();
    level->Reset();
  }
}

// Lifts ---------------------------------------------------------------------------------------------------------------

void LiquidLiftController::OnTriggerEnter2D(Collider2D& other) {
  Node& particle = other.node();
  if (!Carries(particle)) return;
  // Taken from the first carried drop unless assigned beforehand; all drops that leave the lift
  // are handed to this parent.
  if (!particleParent) particleParent = particle.parent();
  particle.SetParent(&node(), true);
}

void LiquidLiftController::OnTriggerExit2D(Collider2D& other) {
  Node& particle = other.node();
  // A drop that something else has already moved to another parent is left there, and one being
  // destroyed is not moved. Carries also asks for an active drop, so one switched off on the lift
  // remains its child.
  if (!Carries(particle) || particle.IsDestroying() || particle.parent() != &node()) return;
  // The drop goes back where it came from; a drop whose old parent is gone stays on the lift.
  if (Node* back = particleParent.Get()) particle.SetParent(back, true);
}

void Level180LiftController::Describe(Type<Level180LiftController>& type) {
  type.Field("particleParent", &Level180LiftController::particleParent);
}

bool Level180LiftController::Carries(const Node& particle) const {
  return particle.tag() == kWater && particle.IsActiveInHierarchy();
}

void Level182LiftController::Describe(Type<Level182LiftController>& type) {
  type.Field("particleParent", &Level182LiftController::particleParent);
}

bool Level182LiftController::Carries(const Node& particle) const {
  return (particle.tag() == kWater || particle.tag() == kPoison) && particle.IsActiveInHierarchy();
}

// Question 182
// ----------------------------------------------------------------------------------------------------------

void Level182GameController::Describe(Type<Level182GameController>& type) {
  type.Base<LiquidWorldController>();
  type.Field("Target", &Level182GameController::Target);
  type.Field("TargetSuccess", &Level182GameController::TargetSuccess);
  type.Field("TargetFail", &Level182GameController::TargetFail);
  type.Operation("ResetTargets", &Level182GameController::ResetTargets);
  type.Operation("Reset", &Level182GameController::Reset);
  type.Operation("OnSuccess", &Level182GameController::OnSuccess);
  type.Operation("OnFailure", &Level182GameController::OnFailure);
}

void Level182GameController::OnCreate() {
  ViewportLimits = {10, 10};
  // Read before any fade changes the sprites, since RestoreLooks writes back these values.
  startAlphas_[0] = AlphaOf(Target.Get());
  startAlphas_[1] = AlphaOf(TargetSuccess.Get());
  startAlphas_[2] = AlphaOf(TargetFail.Get());
}

void Level182GameController::OnStart() {
  // The order of fillAreas matters here: the first area is counted as water, the second as poison.
  if (!fillAreas.empty()) totalWaterParticles = ParticlesIn(0);
  if (fillAreas.size() > 1) totalPoisonParticles = ParticlesIn(1);
  ResetTargets();
}

// The pool keeps this level between plays: a game that was finished, or whose refill was cut short when the level
// was put away, starts afresh, with the basin's looks restored.
void Level182GameController::OnEnable() {
  const Level182TargetController* target = TargetController();
  // Both conditions are false on a fresh level, so its first enabling leaves the set-up to
  // OnStart.
  if (!resetPending_ && !(target && target->isFinalized)) return;
  resetPending_ = false;
  RestoreLooks();
  Reset();
}

Level182TargetController* Level182GameController::TargetController() const {
  if (Node* target = Target.Get())
    if (auto* found = target->Get<Level182TargetController>()) return found;
  return node().GetInChildren<Level182TargetController>(true);
}

void Level182GameController::RestoreLooks() {
  SetAlpha(Target.Get(), startAlphas_[0]);
  SetAlpha(TargetSuccess.Get(), startAlphas_[1]);
  SetAlpha(TargetFail.Get(), startAlphas_[2]);
}

void Level182GameController::ResetTargets() {
  if (auto* target = TargetController()) target->ResetTarget(0, 0);
}

void Level182GameController::Reset() {
  RefillAreas();
  ResetTargets();
}

// No refill is scheduled after a win: the basin stays finalized and ignores drops until a reset,
// which OnEnable makes when the level is shown again.
void Level182GameController::OnSuccess() {
  Run(FadeIn(Target.Get(), 0, false, 0.5f));
  Run(FadeIn(TargetSuccess.Get(), 1, false, 0.5f));
  RaiseSuccess();
}

void Level182GameController::OnFailure() {
  Run(FadeIn(Target.Get(), 0, true, 0.5f));
  Run(FadeIn(TargetFail.Get(), 1, true, 0.5f));
  RaiseFailure();
  // The refill comes at about 2 s, just as the sprites, after 0.5 s of fading and 1.5 s of
  // holding, begin their 0.5 s way back.
  Run(WaitAndReset(2));
}

// Moves the alpha evenly from its present value to the target: from 1 to 0 over 0.5 s, it stands
// at 0.75 after 0.125 s. The object is held as a Ref and looked up again after each wait, as it
// may be gone by then.
Routine Level182GameController::FadeIn(Node* spriteObject, float targetOpacity, bool turnBack, float duration) {
  Ref<Node> object = spriteObject;
  const float a0 = AlphaOf(spriteObject);
  float t = 0;
  float fraction = 0;
  while (fraction < 1) {
    t += Clock().deltaTime;
    // A duration of 0 or less finishes in a single pass instead of dividing by zero.
    fraction = duration > 0 ? t / duration : 1;
    SetAlpha(object.Get(), a0 + std::min(fraction, 1.0f) * (targetOpacity - a0));
    co_await NextFrame();
  }
  SetAlpha(object.Get(), targetOpacity);
  if (!turnBack) co_return;
  co_await Seconds(1.5);
  // Returns to the alpha found at the start; passing false for turnBack ends the recursion after
  // this one fade.
  co_await FadeIn(object.Get(), a0, false, 0.5f);
}

Routine Level182GameController::WaitAndReset(float waitTime) {
  // Raised before the wait, so a routine stopped halfway leaves it set and OnEnable knows that a
  // refill is owed.
  resetPending_ = true;
  co_await Seconds(waitTime);
  resetPending_ = false;
  Reset();
}

void Level182TargetController::Describe(Type<Level182TargetController>& type) {
  type.Field("LevelController", &Level182TargetController::LevelController);
}

void Level182TargetController::ResetTarget(int water, int poison) {
  isFinalized = false;
  totalWaterEntered = water;
  totalPoisonEntered = poison;
  // The limits are fixed here and do not follow the particle counts; each reset writes them again.
  successLimit = 50;
  failLimit = 2;
}

void Level182TargetController::OnTriggerEnter2D(Collider2D& other) {
  if (isFinalized) return;
  if (!LevelController) LevelController = node().GetInParent<Level182GameController>();
  Node& particle = other.node();
  if (particle.tag() == kWater) {
    ++totalWaterEntered;
    // A counted water drop is removed, so it cannot enter and count a second time.
    particle.Destroy();
  } else if (particle.tag() == kPoison) {
    ++totalPoisonEntered;
  }
  auto* level = LevelController.Get();
  // With 49 water drops and 1 poison drop in, the next one decides: water wins, poison fails.
  if (totalPoisonEntered >= failLimit) {
    // Stays set during the 2 s before the refill, so drops still falling in cannot start a second
    // failure.
    isFinalized = true;
    if (level) level->OnFailure();
  } else if (totalWaterEntered >= successLimit) {
    isFinalized = true;
    if (level) level->OnSuccess();
  }
}

TESSAREL_REGISTER(Level180GameController);
TESSAREL_REGISTER(Level180TargetController);
TESSAREL_REGISTER(Level180FalseTargetController);
TESSAREL_REGISTER(Level180LiftController);
TESSAREL_REGISTER(Level182GameController);
TESSAREL_REGISTER(Level182TargetController);
TESSAREL_REGISTER(Level182LiftController);

}  // namespace tessarel::liquid
