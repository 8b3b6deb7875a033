// The riddle series' levels that are answered by more than a contact: a die turned by swipes, a picture turned upside
// down, dominoes put in order, a time or a number typed in, counters fed by the template, and levels that close with
// a timed routine. Like the placed pieces, most of them only start a transition set of the template, which ends the
// level.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/levels/base_cell_manager.h"
#include "app/templates/who_is_lying_cell_manager.h"
#include "engine/motion/scene/transition.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/scene/type.h"
#include "engine/ui/image.h"

namespace tessarel {

namespace ui {
class TextField;
}  // namespace ui

namespace series {

/// A typed number as the series reads it: decimal, with an optional sign and leading zeros ("016", "+58"); any text
/// that is not a whole number (empty, letters, too large) reads as 0.
int TypedNumber(std::string_view text);
/// The field's text read as TypedNumber; 0 when the template gave no field.
int TypedNumber(const Ref<ui::TextField>& field);

/// The z angle of the node's world rotation in degrees, in [0, 360).
float WorldAngle(const Node& node);

/// A background picture that is solved, once, when it is turned upside down (strictly between 170 and 190 degrees);
/// its proofs and accusations work as the detective level's. Questions 1043 and 1044 are this rule.
class UpsideDownPicture : public WhoIsLyingCellManager {
 public:
  static void Describe(Type<UpsideDownPicture>& type);

  Ref<Node> bgRectTransform;
  Ref<Transition> finalTransition;
  bool solved = false;

 protected:
  void OnUpdate() override;
};

}  // namespace series

/// The step counter closes the level with a routine: wait, play the effected object, wait, win. No latch: a step after
/// the count is full runs the routine again.
class Level1038CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level1038CellManager>& type);

  void NextStep() override;

  float finalTranstionStartTime = 1;
  float finalTranstionEndTime = 1;
  Ref<Node> effectedObject;

 private:
  Routine C_FinalTransition();
};

class Level1043CellManager final : public series::UpsideDownPicture {};
class Level1044CellManager final : public series::UpsideDownPicture {};

/// The dominoes must stand left to right in the order `dominos` lists them when the start button is pressed.
class Level1045CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level1045CellManager>& type);

  void StartButton();

  std::vector<Ref<Node>> dominos;
  Ref<Transition> finalTransitions;
  bool solved = false;
  bool correctOrder = false;
};

/// The die: six faces, each drawn in four quarter turns. Left and right swipes turn the face; up and down roll to the
/// next face, and reaching the sixth (up from the fifth, or down from the first) solves it.
class Riddle1064Script final : public Component {
 public:
  static void Describe(Type<Riddle1064Script>& type);

  void SwipeNextRandom();
  void SwipeLeft();
  void SwipeRight();
  void SwipeUp();
  void SwipeDown();
  /// The sprite of a face (0-5) at a quarter turn (0-3), shown on the die as well; another face shows face 0's first.
  ui::PictureSource GetSpriteAt(int face, int turn);

  Ref<Node> dice;
  std::vector<ui::PictureSource> dice1, dice2, dice3, dice4, dice5, dice6;
  int lastDiceArray = 0;
  int lastDiceIndex = 0;
  bool solved = false;
  Ref<Transition> transition;

 private:
  void Show() { GetSpriteAt(lastDiceArray, lastDiceIndex); }
  void LandOnSix();
};

/// Solved when the hour field reads 16 and the minute field 58; any other time does nothing.
class Riddle1065Script final : public BaseCellManager {
 public:
  static void Describe(Type<Riddle1065Script>& type);

  void CheckTime();

  Ref<ui::TextField> fieldH;
  Ref<ui::TextField> fieldM;
  int H = 0;
  int M = 0;

 protected:
  void OnStart() override;
};

/// Counts the template's calls of IncreaseStep; from `maxStepCount` on, each call starts `transition`.
class Riddle1074Script final : public Component {
 public:
  static void Describe(Type<Riddle1074Script>& type);

  void IncreaseStep();

  Ref<Transition> transition;
  int maxStepCount = 4;
  int stepCount = 0;
};

/// The typed number 82 starts `lastTransition`; any other number `failTransition`.
class Riddle1075Script final : public Component {
 public:
  static void Describe(Type<Riddle1075Script>& type);

  void CheckNumber();

  Ref<ui::TextField> field;
  Ref<Transition> lastTransition;
  Ref<Transition> failTransition;
};

/// Starts both of the second man's transitions at start; each OnHide counts one step 2 s later.
class Riddle1084Script final : public BaseCellManager {
 public:
  static void Describe(Type<Riddle1084Script>& type);

  void OnHide();

  Ref<Transition> manTwoTransitionOne;
  Ref<Transition> manTwoTransitionTwo;

 protected:
  void OnStart() override;

 private:
  Routine HideAndCount();
};

/// The code number 9713 starts `lastTransition`; any other number is a failure.
class Riddle1085Script final : public BaseCellManager {
 public:
  static void Describe(Type<Riddle1085Script>& type);

  static constexpr int kCode = 9713;

  void OnButtonClick();

  Ref<Transition> lastTransition;
  Ref<ui::TextField> field;
  int password = 0;

 protected:
  void OnStart() override;
};

/// Starts `finalTransition`, once, the first frame the count stands at exactly 2.
class Level1106CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level1106CellManager>& type);

  Ref<Transition> finalTransition;
  bool solved = false;

 protected:
  void OnUpdate() override;
};

}  // namespace tessarel
