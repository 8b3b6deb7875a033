// The series' pieces that settle on, or are moved off, their place; and the two scene objects that answer every
// contact (a door, an animal).
#include "engine/physics/scene/colliders_2d.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "levels/mechanics/series/series_family.h"

namespace tessarel {

using series::Contact;
using series::SettlingPiece;

/// Pieces dropped onto their place: the place goes, and the piece stays there untouchable.
class Level849PieceScript final : public SettlingPiece {
 public:
  Level849PieceScript() : SettlingPiece(Contact::Begins, series::kSettled) {}
};
TESSAREL_REGISTER(Level849PieceScript);

class Level850PieceScript final : public SettlingPiece {
 public:
  Level850PieceScript() : SettlingPiece(Contact::Begins, series::kSettled) {}
};
TESSAREL_REGISTER(Level850PieceScript);

class Riddle1053PieceScript final : public SettlingPiece {
 public:
  Riddle1053PieceScript() : SettlingPiece(Contact::Begins, series::kSettled) {}
};
TESSAREL_REGISTER(Riddle1053PieceScript);

class Riddle1056Script final : public SettlingPiece {
 public:
  Riddle1056Script() : SettlingPiece(Contact::Begins, series::kSettled) {}
};
TESSAREL_REGISTER(Riddle1056Script);

/// Scene objects moved off their spot: leaving it counts, arriving does not.
class Riddle1063Script final : public SettlingPiece {
 public:
  Riddle1063Script() : SettlingPiece(Contact::Ends, series::kSettled) {}
};
TESSAREL_REGISTER(Riddle1063Script);

class Riddle1070Script final : public SettlingPiece {
 public:
  Riddle1070Script() : SettlingPiece(Contact::Ends, series::kSettled) {}
};
TESSAREL_REGISTER(Riddle1070Script);

class Riddle1073Script final : public SettlingPiece {
 public:
  Riddle1073Script() : SettlingPiece(Contact::Ends, series::kSettled) {}
};
TESSAREL_REGISTER(Riddle1073Script);

class Riddle1075DragScript final : public SettlingPiece {
 public:
  Riddle1075DragScript() : SettlingPiece(Contact::Ends, series::kSettled) {}
};
TESSAREL_REGISTER(Riddle1075DragScript);

/// Moved off its spot, the object stays where it is put and may be moved on.
class Riddle1058Script final : public SettlingPiece {
 public:
  Riddle1058Script() : SettlingPiece(Contact::Ends, series::kKeepsAll) {}
};
TESSAREL_REGISTER(Riddle1058Script);

/// Moved off its spot, the object stays draggable but takes no more touches.
class Riddle1062Script final : public SettlingPiece {
 public:
  Riddle1062Script() : SettlingPiece(Contact::Ends, series::kUntouchable) {}
};
TESSAREL_REGISTER(Riddle1062Script);

/// Each time the object leaves `place`, `lastTransition` plays again.
class Riddle1086Script final : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<Riddle1086Script>& type) {
    type.Field("place", &Riddle1086Script::place);
    type.Field("lastTransition", &Riddle1086Script::lastTransition);
  }
  void OnTriggerExit2D(Collider2D& other) override {
    if (place.Get() == &other) series::StartSet(lastTransition);
  }

  Ref<Collider2D> place;
  Ref<Transition> lastTransition;
};
TESSAREL_REGISTER(Riddle1086Script);

/// Whatever touches the door, its transition plays, every time.
class Level1046DoorScript final : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<Level1046DoorScript>& type) { type.Field("transition", &Level1046DoorScript::transition); }
  void OnTriggerEnter2D(Collider2D&) override { series::StartSet(transition); }

  Ref<Transition> transition;
};
TESSAREL_REGISTER(Level1046DoorScript);

/// The animal answers the rope and the spear each with its own transition, every time; anything else it ignores.
class Level1039AnimalScript final : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<Level1039AnimalScript>& type) {
    type.Field("ropeTransition", &Level1039AnimalScript::ropeTransition);
    type.Field("spearTransition", &Level1039AnimalScript::spearTransition);
  }
  void OnTriggerEnter2D(Collider2D& other) override {
    if (series::IsNamed(other, "Rope"))
      series::StartSet(ropeTransition);
    else if (series::IsNamed(other, "Spear"))
      series::StartSet(spearTransition);
  }

  Ref<Transition> ropeTransition;
  Ref<Transition> spearTransition;
};
TESSAREL_REGISTER(Level1039AnimalScript);

}  // namespace tessarel
