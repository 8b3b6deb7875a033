// The drag-and-drop family: the player drags pieces (tagged "Player", with a drag, a 2-D body, a trigger collider and
// a CollisionEnterListener) onto targets (tagged "Target"); the piece's listener hands the level the pair, and the
// level counts the drops that come while its count is short.
//
// A member's class says only what a counted drop does, how the count moves and how the level ends:
//
//   void NextStepWithInteraction(Nodes objects) override {
//     CountDrop(objects, [](drag::Drop drop) { MakeInert(drop.piece); StartChain(&drop.piece); });
//     if (IsCountFull()) WinAfter(finalTranstionEndTime);
//   }
//
// Every timed step of the family runs for the level (RunForLevel): a routine or delayed call still waiting when the
// player leaves or skips the level ends with it, so it can never win the level played next.
#pragma once

#include <functional>
#include <optional>

#include <glm/vec2.hpp>

#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"

namespace tessarel {

class AudioSourceComponent;

namespace drag {

/// A drop that carried its two objects: the piece whose listener fired and the object it touched.
struct Drop {
  Node& piece;
  Node& target;
};

/// The pair of a listener's report; nothing unless it holds exactly two objects.
std::optional<Drop> AsDrop(Nodes objects);

/// The family's development line: "Player: <piece> Target: <target>".
void LogDrop(const Component& level, const Drop& drop);

/// Starts the transition set on the node's first child; nothing when it has no child or the child has none.
void StartFirstChildChain(Node* node);

/// Plays the sound when the template gave one.
void PlayIfSet(const Ref<AudioSourceComponent>& sound);

/// Lets a dropped piece lie where it is for good: its 2-D body, drag, contact listener and 2-D colliders (of any
/// shape) go, so that it can neither be dragged nor touch anything again.
void Disarm(Node& piece);

/// Seats a dropped piece on its target for good: its 2-D body, drag, contact listener and 2-D collider (of any shape)
/// go, and it becomes a child of the target, keeping its world rotation and scale, at the target's origin, so that it
/// moves with the target from then on.
void Seat(Node& piece, Node& target);

/// Stills a node for good: its 2-D body, every 2-D collider (of any shape) and its drag go.
void Still(Node& node);

/// The most common counted drop: the piece is made inert and the transitions on its first child play.
void StillAndPlayFirstChild(Drop drop);

/// The development line of the drops that only start transitions: "pplayer.name : <piece>   target name : <target>".
void LogNamedDrop(const Component& level, const Drop& drop);

/// The number that names a piece, slot or target of the numbered levels ("1", "2", ...); nothing for any other name.
std::optional<int> NumberOf(const Node& node);

/// Where the first finger on the glass is now (world units); nothing while no finger is down.
std::optional<glm::vec2> HeldFinger(const Component& component);

/// Where the finger that last touched is (down now, or lifted during this frame, as a tap's); nothing when none is.
std::optional<glm::vec2> PointerPosition(const Component& component);

/// The world x of a template's object; 0 for one the template left out, as for one at the origin.
float WorldX(const Ref<Node>& node);

/// How a counted drop moves the count.
enum class Counting {
  /// +1 on every counted drop, whether or not it carried two objects.
  EveryDrop,
  /// +1 only when the drop carried its two objects.
  PairsOnly,
  /// Never: the level's count moves some other way (its template's transitions call NextStep).
  Never,
};

/// Base of the family's levels: the counting rule and the endings they share.
class DropLevel : public BaseCellManager {
 public:
  static void Describe(Type<DropLevel>& type);

 protected:
  /// A drop counts while the count is short: then `onPair` acts on its two objects (when it carried them) and the
  /// count moves as `counting` says. Returns whether the drop was counted.
  bool CountDrop(Nodes objects, const std::function<void(Drop)>& onPair, Counting counting = Counting::EveryDrop);
  /// Adds one to the count while it is short, reporting nothing.
  void CountStep();
  /// Adds one to the count with no upper limit, reporting nothing.
  void AddStep() { SetStepSize(stepSize() + 1); }

  /// Wins the level `seconds` from now (game time); nothing reaches a level that was left meanwhile.
  void WinAfter(float seconds);
  /// The close most members use: start the node's transition set, wait `seconds`, win.
  void PlayAndWin(Node* finale, float seconds);
  /// Waits `before`, starts the node's transition set, waits `after`, wins (game time).
  void WaitPlayAndWin(float before, Node* finale, float after);
  /// Starts a routine for the level (see the top of this file).
  void RunTimed(Routine routine) { RunForLevel(*this, std::move(routine)); }
};

/// A drop stills the piece and plays the transitions of the level's chain; GameWin, bound in the template, ends the
/// level.
class ChainOnDropLevel : public DropLevel {
 public:
  void NextStepWithInteraction(Nodes objects) override;
  void GameWin();

 protected:
  virtual Node* Chain() const = 0;
};

/// The per-frame count check: the first frame the level's count equals `count`, `act` runs, once for the life of the
/// level. `done` is the level's own latch field.
void CheckCount(const BaseCellManager& level, int count, bool& done, const std::function<void()>& act);

}  // namespace drag
}  // namespace tessarel
