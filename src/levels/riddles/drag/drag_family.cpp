/*
 * Turns a contact report into a piece and a target, lets the level act on them while its count is
 * short, then moves the count. Other helpers strip a dropped piece of its physics and drag
 * components, so that it takes no further part. The endings start a transition set, wait and
 * report the win, bound to the level's life. The step count is the state they share: CountDrop
 * reads it before acting and moves it afterwards, so a level tests for a full count after that
 * call.
 */
#include "levels/riddles/drag/drag_family.h"
#include "levels/riddles/drag/identity_drops.h"

#include <charconv>

#include <fmt/format.h>

#include "app/input/collision_listeners.h"
#include "core/logging/extensions.h"
#include "engine/audio/scene/audio_source_component.h"
#include "engine/input/input_system.h"
#include "engine/motion/scene/transition.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/widgets/draggable.h"

namespace tessarel::drag {
namespace {

template <class T>
void DestroyIfThere(Node& node) {
  if (auto* component = node.Get<T>()) component->Destroy();
}

// The wait runs from the start of the chain, not its end: with 2 seconds and a chain of 3, the win
// comes while the chain still plays.
Routine PlayThenWin(const BaseCellManager& level, Ref<Node> finale, float seconds) {
  StartChain(finale.Get());
  co_await Seconds(seconds);
  ReportLevelWon(level);
}

Routine WaitPlayWin(const BaseCellManager& level, float before, Ref<Node> finale, float after) {
  co_await Seconds(before);
  StartChain(finale.Get());
  co_await Seconds(after);
  ReportLevelWon(level);
}

}  // namespace

std::optional<Drop> AsDrop(Nodes objects) {
  // Order matters: the first object becomes the piece, the second the target.
  if (objects.size() != 2 || !objects[0] || !objects[1]) return std::nullopt;
  return Drop{*objects[0], *objects[1]};
}

void LogDrop(const Component& level, const Drop& drop) {
  Extensions::Debug(level, fmt::format("Player: {} Target: {}", drop.piece.name(), drop.target.name()));
}

void StartFirstChildChain(Node* node) {
  if (node && node->ChildCount() > 0) StartChain(&node->Child(0));
}

void PlayIfSet(const Ref<AudioSourceComponent>& sound) {
  if (auto* source = sound.Get()) source->Play();
}

void Disarm(Node& piece) {
  DestroyIfThere<Rigidbody2D>(piece);
  DestroyIfThere<ui::Draggable>(piece);
  // Destruction waits for the end of the frame; switched off now, the seated piece reports no contact meanwhile.
  if (auto* listener = piece.Get<CollisionEnterListener>()) {
    listener->SetEnabled(false);
    listener->Destroy();
  }
  for (auto* collider : piece.GetAll<Collider2D>()) {
    collider->SetEnabled(false);
    collider->Destroy();
  }
}

void Seat(Node& piece, Node& target) {
  // Disarmed before it moves: at the target's origin it lies over the target, and a live collider
  // could report that contact.
  Disarm(piece);
  // Keeping the world transform here leaves just the position to overwrite. The position is local,
  // so it must be zeroed after the change of parent.
  piece.SetParent(&target, true);
  piece.SetLocalPosition({0, 0, 0});
}

// Unlike Disarm, this leaves a CollisionEnterListener on the node.
void Still(Node& node) {
  DestroyIfThere<Rigidbody2D>(node);
  for (auto* collider : node.GetAll<Collider2D>()) {
    collider->SetEnabled(false);
    collider->Destroy();
  }
  DestroyIfThere<ui::Draggable>(node);
}

void StillAndPlayFirstChild(Drop drop) {
  MakeInert(drop.piece);
  StartFirstChildChain(&drop.piece);
}

void LogNamedDrop(const Component& level, const Drop& drop) {
  Extensions::Debug(level, fmt::format("pplayer.name : {}   target name : {}", drop.piece.name(), drop.target.name()));
}

void SettleMatched(Node& piece) {
  MakeInert(piece);
  StartFirstChildChain(&piece);
}

std::optional<int> NumberOf(const Node& node) {
  const std::string& name = node.name();
  int number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  // The whole name must be used up: "12" gives 12 and "07" gives 7, while "3a", an empty name or a
  // number too large for int gives nothing.
  if (error != std::errc{} || end != name.data() + name.size()) return std::nullopt;
  return number;
}

std::optional<glm::vec2> HeldFinger(const Component& component) {
  for (const Finger& finger : component.scene().System<InputSystem>().fingers().all())
    if (finger.down) return finger.position;
  return std::nullopt;
}

std::optional<glm::vec2> PointerPosition(const Component& component) {
  const auto fingers = component.scene().System<InputSystem>().fingers().all();
  if (fingers.empty()) return std::nullopt;
  // Takes the last entry whether or not it is still down, where HeldFinger skips lifted fingers.
  return fingers.back().position;
}

float WorldX(const Ref<Node>& node) { return node ? node->WorldPosition().x : 0; }

void DropLevel::Describe(Type<DropLevel>& type) { type.Base<BaseCellManager>(); }

bool DropLevel::CountDrop(Nodes objects, const std::function<void(Drop)>& onPair, Counting counting) {
  if (IsCountFull()) return false;
  const std::optional<Drop> drop = AsDrop(objects);
  // Runs before the count moves: on the third of three drops, onPair still sees a count of 2.
  if (drop && onPair) onPair(*drop);
  if (counting == Counting::EveryDrop || (counting == Counting::PairsOnly && drop)) CountStep();
  // True means the count was short on entry, even if the drop held no pair or the count did not
  // move.
  return true;
}

void DropLevel::CountStep() {
  if (!IsCountFull()) AddStep();
}

void DropLevel::WinAfter(float seconds) {
  RunAfter(*this, seconds, [this] { ReportLevelWon(*this); });
}

void DropLevel::PlayAndWin(Node* finale, float seconds) { RunTimed(PlayThenWin(*this, Ref<Node>(finale), seconds)); }

void DropLevel::WaitPlayAndWin(float before, Node* finale, float after) {
  // The finale is used only after the first wait, so it is held as a Ref rather than a raw
  // pointer.
  RunTimed(WaitPlayWin(*this, before, Ref<Node>(finale), after));
}

void CheckCount(const BaseCellManager& level, int count, bool& done, const std::function<void()>& act) {
  // Tests for equality: a count that goes from 2 to 4 between two checks never triggers a check
  // for 3.
  if (done || level.stepSize() != count) return;
  // Latched before act runs, so a check made from within act does not run it again.
  done = true;
  act();
}

void ChainOnDropLevel::NextStepWithInteraction(Nodes objects) {
  // Since the count does not move here, each further pair starts the chain again until something
  // else fills the count.
  CountDrop(
      objects,
      [this](Drop drop) {
        LogNamedDrop(*this, drop);
        MakeInert(drop.piece);
        StartChain(Chain());
      },
      Counting::Never);
}

void ChainOnDropLevel::GameWin() { ReportLevelWon(*this); }

}  // namespace tessarel::drag
