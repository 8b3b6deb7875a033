/*
 * Keeps a set of targets popping up from randomly chosen holes until the step count is full. Each
 * target runs its own cycle: PlaceTarget claims a hole and starts Rise, and Rise frees the hole
 * and calls PlaceTarget again. A hole is taken while some target's currentPositionIndex names it,
 * and claiming and freeing both happen under locker. Taps run beside this cycle: they change the
 * count, the text and the target's look, but not its hole or its timing.
 */
#include "levels/mechanics/popup/level58_cell_manager.h"

#include <string>

#include "app/templates/level_rules.h"
#include "core/logging/extensions.h"
#include "engine/motion/ease.h"
#include "engine/motion/scene/tween_system.h"
#include "engine/platform/random.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/scene/type_of.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"

namespace tessarel {

namespace {
// Used for the displayed number only; the end of play is decided by IsCountFull.
constexpr int kShownCount = 6;

// Builds the tween without playing it. The setter reads x afresh at each step, so only the height
// is driven.
std::shared_ptr<motion::Tween> AnchoredY(Node& node, float y, float seconds) {
  Node* n = &node;
  auto tween = motion::To<float>([n] { return n->anchoredPosition().y; },
                                 [n](const float& v) {
                                   n->SetAnchoredPosition({n->anchoredPosition().x, v});
                                 },
                                 y, seconds);
  tween->SetEase(motion::Ease::InOutSine).SetTarget(n->LifeToken());
  return tween;
}
}  // namespace

// A target ---------------------------------------------------------------------------------------------------------

void Level58Target::Describe(Type<Level58Target>&) {}

void Level58Target::OnStart() {
  rect = &node();
  button = node().Get<ui::Button>();
  image = node().Get<ui::Image>();
  currentPositionIndex = -1;
}

// Undoes what Tapped did, so a target that was faded and disabled comes up visible and tappable
// again.
void Level58Target::Show(int index) {
  currentPositionIndex = index;
  showing = true;
  if (button) button->SetInteractable(true);
  if (image) image->SetColor(Color{1, 1, 1, 1});
}

void Level58Target::Hide() {
  currentPositionIndex = -1;
  showing = false;
}

// The hole stays claimed after a tap; Rise releases it through Hide when the target has dropped.
void Level58Target::Tapped() {
  if (button) button->SetInteractable(false);
  if (!image) return;
  ui::Image* picture = image.Get();
  auto fade = motion::To<float>([picture] { return picture->color().a; },
                                [picture](const float& a) {
                                  Color c = picture->color();
                                  c.a = a;
                                  picture->SetColor(c);
                                },
                                0.0f, 0.3f);
  fade->SetEase(motion::Ease::InOutSine).SetTarget(node().LifeToken()).SetKey(picture, "alpha");
  Tweens(scene()).Play(std::move(fade));
}

TESSAREL_REGISTER(Level58Target);

// The level --------------------------------------------------------------------------------------------------------

void Level58CellManager::Describe(Type<Level58CellManager>& type) {
  type.Base<BaseCellManager>();
  type.Field("stepText", &Level58CellManager::stepText);
  type.Field("positions", &Level58CellManager::positions);
  type.Field("targets", &Level58CellManager::targets);
  type.Operation("TrueTarget", &Level58CellManager::TrueTarget);
  type.Operation("FalseTarget", &Level58CellManager::FalseTarget);
}

void Level58CellManager::OnStart() {
  BaseCellManager::OnStart();
  for (std::size_t i = 0; i < targets.size(); ++i) RunForLevel(*this, StartPlacement(targets[i], int(i)));
}

Routine Level58CellManager::StartPlacement(Ref<Level58Target> target, int) {
  // A separate random delay for each target keeps them from all rising together at the start.
  co_await Seconds(GlobalRandom().Range(0.0f, 1.0f));
  PlaceTarget(target.Get());
  co_await NextFrame();
}

// The caller must hold locker, since the answer is only good until another target claims a hole.
// The search wraps round: with 4 holes and candidate 3 it tries 3, 0, 1, 2.
int Level58CellManager::RandomPlaceIndex(int candidate) {
  const int count = int(positions.size());
  if (count == 0) return -1;
  if (candidate < 0) candidate = GlobalRandom().Range(0, count);
  // One pass round the holes: with every hole taken there is none to give.
  for (int tried = 0; tried < count; ++tried, candidate = (candidate + 1) % count) {
    bool taken = false;
    for (const auto& target : targets)
      if (target && target->currentPositionIndex == candidate) taken = true;
    if (!taken) return candidate;
  }
  return -1;
}

void Level58CellManager::PlaceTarget(Level58Target* target) {
  if (IsCountFull() || !target || !target->rect || !target->rect->parent()) return;
  Node& rect = *target->rect;
  int index = -1;
  {
    // Choosing the hole and marking it through Show share one lock, so two targets cannot claim
    // the same one.
    std::lock_guard lock(locker);
    index = RandomPlaceIndex(-1);
    if (index >= 0) {
      rect.parent()->SetLocalPosition(positions[std::size_t(index)]);
      target->Show(index);
    }
  }
  // One random value serves two purposes: the rest after a drop, or, with 0.5 s added, the wait
  // before another try for a hole.
  const float pause = GlobalRandom().Range(0.0f, 1.5f);
  Extensions::Info(*this, rect.parent()->name() + " + " + std::to_string(pause));
  Ref<Level58Target> self(target);
  if (index < 0) {
    // Every hole is taken: it tries again once the others have had their turn.
    RunAfter(*this, pause + 0.5f, [this, self] {
      if (self && !IsCountFull()) PlaceTarget(self.Get());
    });
    return;
  }
  RunForLevel(*this, Rise(self, pause));
}

Routine Level58CellManager::Rise(Ref<Level58Target> target, float pause) {
  if (!target || !target->rect) co_return;
  Node& rect = *target->rect;
  Tweens(scene()).Play(AnchoredY(rect, -100, 0.5f));
  // The first 0.5 matches the length of the rise tween, and the random part is the time spent up.
  // With 1.0 s up and a pause of 0.7 s, a cycle lasts 0.5 + 1.0 + 0.3 + 0.7 = 2.5 s.
  co_await Seconds(0.5 + GlobalRandom().Range(0.5f, 1.5f));
  Tweens(scene()).Play(AnchoredY(rect, -450, 0.3f));
  co_await Seconds(0.3);
  {
    // The lock must be released before PlaceTarget below, which takes the same non-recursive
    // mutex. Once hidden, the target may draw the hole it has just left.
    std::lock_guard lock(locker);
    if (target) target->Hide();
  }
  co_await Seconds(pause);
  if (target && !IsCountFull()) PlaceTarget(target.Get());
}

void Level58CellManager::UpdateStepText() {
  if (stepText) stepText->SetText(std::to_string(kShownCount - stepSize()));
}

void Level58CellManager::TrueTarget(Node* target) {
  // The count moves before the text is written, so the third right tap shows 6 - 3 = 3.
  NextStep();
  UpdateStepText();
  if (auto* popped = target ? target->Get<Level58Target>() : nullptr) popped->Tapped();
}

void Level58CellManager::FalseTarget(Node* target) {
  SetStepSize(0);
  UpdateStepText();
  if (auto* popped = target ? target->Get<Level58Target>() : nullptr) popped->Tapped();
}

TESSAREL_REGISTER(Level58CellManager);

}  // namespace tessarel
