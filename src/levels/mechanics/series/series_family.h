// The riddle series: small scenes that tell one running riddle, built from small components on the pieces of the
// template rather than one large level class. A member does one thing (a piece settles on its place, a picture is
// moved off its spot, a door hears a knock) and starts a transition set; the set, which belongs to the template,
// carries the rest of the level, its last step calling the level's NextStep.
#pragma once

#include <string_view>

#include "engine/motion/scene/transition.h"
#include "engine/physics/scene/trigger_listener_2d.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace tessarel {

class Collider2D;

namespace series {

/// Starts the whole set of the transition's node; nothing when the template gave none.
void StartSet(const Ref<Transition>& transition);

/// Whether the collider's node carries this name.
bool IsNamed(const Collider2D& collider, std::string_view name);

/// Which moment of the contact with its place a piece answers to.
enum class Contact { Begins, Ends };

/// What placing a piece takes away.
struct Settling {
  /// The place's node is deactivated.
  bool clearPlace = true;
  /// The piece no longer follows the finger.
  bool stopDrag = true;
  /// The piece's image no longer catches touches.
  bool stopTouches = true;
};

/// Everything goes: the place, the drag and the touches.
inline constexpr Settling kSettled{};
/// Nothing goes; the piece may be dragged on and touched.
inline constexpr Settling kKeepsAll{false, false, false};
/// The place stays and the piece stays draggable, but it catches no more touches.
inline constexpr Settling kUntouchable{false, false, true};

/// A piece that settles once its contact with `place` begins (or ends, for the scene objects that are moved off
/// their spot): what its Settling names is taken away and `transition` starts. Once for the life of the level;
/// contacts with anything else change nothing. Its members differ only in the contact and what settling takes.
class SettlingPiece : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<SettlingPiece>& type);

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

  Ref<Collider2D> place;
  Ref<Transition> transition;
  bool solved = false;

 protected:
  SettlingPiece(Contact contact, Settling settling) : contact_(contact), settling_(settling) {}

 private:
  void Settle(Collider2D& other);

  Contact contact_;
  Settling settling_;
};

}  // namespace series
}  // namespace tessarel
