/*
 * Turns the scale of a pinched node into a one-time level event. The free functions check their
 * nodes and transitions for null, so the level classes call them without checks of their own. Each
 * frame an unsolved level updates its picture and then tests the scale; Solves sets solvedBool on
 * the first pass, and later frames return early. PinchThenDrop keeps a step count as well, which
 * both the pinch and the drop can advance, and the step that reaches questionStepSize starts the
 * ending.
 */
#include "levels/mechanics/pinch/pinch_family.h"

#include "engine/input/input_system.h"
#include "engine/motion/scene/transition.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_of.h"
#include "engine/ui/widgets/pinch_scale.h"
#include "engine/ui/widgets/selectable.h"

namespace tessarel::pinch {

float ScaleX(const Ref<Node>& shield) {
  const Node* node = shield.Get();
  // With no shield the scale reads 1, so Below with 0.4 and Above with 2 both stay false, while
  // Above with 0.9 would pass at once.
  return node ? node->localScale().x : 1.0f;
}

void Stop(const Ref<Node>& shield) {
  if (Node* node = shield.Get())
    if (auto* pinch = node->Get<ui::PinchScale>()) pinch->Destroy();
}

void Follow(const Ref<Node>& mirror, const Ref<Node>& shield, float factor) {
  Node* follower = mirror.Get();
  const Node* leader = shield.Get();
  if (follower && leader) follower->SetLocalScale(leader->localScale() * factor);
}

void Unscale(const Ref<Node>& shield) {
  if (Node* node = shield.Get()) node->SetLocalScale({1, 1, 1});
}

void StartSet(const Ref<Transition>& transition) {
  if (transition) StartChain(&transition->node());
}

bool StartSetOn(const Ref<Node>& node) {
  if (!node || !node->Get<Transition>()) return false;
  StartChain(node.Get());
  return true;
}

void AddSelectable(Node& node) {
  auto& selectable = node.Add<ui::Selectable>();
  // The handler holds a Ref and tests it before use, and the subscription is tied to the
  // selectable's life token.
  Ref<ui::Selectable> held = &selectable;
  node.scene().System<InputSystem>().onFingerUp.Add(selectable.LifeToken(), [held](const Finger&) {
    if (held && held->selected()) held->Deselect();
  });
}

void PinchLevel::Describe(Type<PinchLevel>& type) {
  type.Base<BaseCellManager>();
  type.Field("shield", &PinchLevel::shield);
  type.Field("solvedBool", &PinchLevel::solvedBool);
}

bool PinchLevel::Solves(bool passed) {
  if (solvedBool || !passed) return false;
  solvedBool = true;
  return true;
}

bool PinchLevel::CountStep() {
  if (IsCountFull()) return false;
  SetStepSize(stepSize() + 1);
  return IsCountFull();
}

void ThresholdLevel::OnUpdate() {
  if (solvedBool) return;
  // Mirroring comes before the test, so the picture also gets the scale of the frame that crosses
  // the threshold.
  Mirror();
  const bool passed = rule_.side == Side::Below ? Below(shield, rule_.threshold) : Above(shield, rule_.threshold);
  if (!Solves(passed)) return;
  if (rule_.stopsPinch) Stop(shield);
  Crossed();
}

void StopAndFinish::Describe(Type<StopAndFinish>& type) {
  type.Base<ThresholdLevel>();
  type.Field("finalTransitions", &StopAndFinish::finalTransitions);
}

void ScaleAndPlay::Describe(Type<ScaleAndPlay>& type) {
  type.Base<ThresholdLevel>();
  type.Field("scaleTransitions", &ScaleAndPlay::scaleTransitions);
}

void PinchThenDrop::Describe(Type<PinchThenDrop>& type) {
  type.Base<PinchLevel>();
  type.Field("finalTranstionEndTime", &PinchThenDrop::finalTranstionEndTime);
  type.Field("effectedObject", &PinchThenDrop::effectedObject);
  type.Field("scaleTransitions", &PinchThenDrop::scaleTransitions);
}

void PinchThenDrop::OnStart() {
  PinchLevel::OnStart();
  // Read once, before OnUpdate resizes the rectangle; reading it later would multiply an already
  // scaled size.
  if (Node* rect = Mirrored().Get()) defaultSize = rect->Size();
}

void PinchThenDrop::OnUpdate() {
  if (solvedBool) return;
  const Node* handle = shield.Get();
  Node* rect = Mirrored().Get();
  if (handle && rect) {
    const glm::vec3 scale = handle->localScale();
    // A template size of 200 by 100 under a scale of (1.5, 1.2) gives 300 by 120.
    rect->SetSize({scale.x * defaultSize.x, scale.y * defaultSize.y});
  }
  if (!Solves(Above(shield, threshold_))) return;
  Stop(shield);
  OnPinched();
  // Without scaleTransitions the crossing still stops the pinch but adds no step, so drops alone
  // must fill the count.
  if (!scaleTransitions) return;
  StartSet(scaleTransitions);
  SetStepSize(stepSize() + 1);
  if (stepSize() == questionStepSize) C_FinalTransition();
}

void PinchThenDrop::NextStepWithInteraction(Nodes objects) {
  // solvedBool is not consulted here, so a drop can be counted before or after the pinch.
  if (stepSize() >= questionStepSize || objects.size() != 2 || !objects[0] || !objects[1]) return;
  Node& player = *objects[0];
  Node& target = *objects[1];
  MakeInert(target);
  StartFirstChainUnder(&target);
  OnDropped(player, target);
  SetStepSize(stepSize() + 1);
  if (stepSize() == questionStepSize) C_FinalTransition();
}

void PinchThenDrop::C_FinalTransition() {
  StartSet(effectedObject);
  // The win waits on this delay alone, so it is reported even when effectedObject is unset.
  RunAfter(*this, finalTranstionEndTime, [this] { ReportLevelWon(*this); });
}

TESSAREL_REGISTER(PinchLevel);
TESSAREL_REGISTER(ThresholdLevel);
TESSAREL_REGISTER(StopAndFinish);
TESSAREL_REGISTER(ScaleAndPlay);
TESSAREL_REGISTER(PinchThenDrop);

}  // namespace tessarel::pinch
