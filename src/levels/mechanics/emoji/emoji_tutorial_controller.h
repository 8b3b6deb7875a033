// The emoji board's teaching hand: the first-time tutorial and, afterwards, the level's hint.
#pragma once

#include <map>
#include <span>
#include <utility>
#include <vector>

#include "app/templates/level_rules.h"
#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace tessarel {

class EmojiButtonController;
namespace ui {
class Image;
}

/// A guide piece: the way the hand goes (first point to last) and the line it reveals while going. Made from one of
/// the tutorial's templates at the left end of the link it shows.
class EmojiTutorialPart final : public Component {
 public:
  static void Describe(Type<EmojiTutorialPart>& type);

  int Index = 0;
  std::vector<Ref<Node>> HandMovementTargets;
  Ref<ui::Image> LineImage;
  Ref<ui::Image> LineMask;
  Color LineColor = Color::White();

  bool IsCompleted() const { return _isCompleted; }
  void SetIsCompleted(bool completed) {
    if (completed != _isCompleted) _isCompleted = completed;
  }

 private:
  bool _isCompleted = false;
};

/// Shows the links of the level's answer with a hand that draws them, one pair at a time: the first pair whose link
/// the player has not yet made rightly. The first time a player meets an emoji board it does so on its own until every
/// pair is linked (and the played flag is set as it starts); after that only when the level's hint asks. A hint asked
/// for before the board has told it the answer waits, and plays then.
///
/// The template of a link (left i, right j) follows from j - i and the number of pairs: `part0_0` for a link on one
/// row, `part4_0_1` ... for one to three rows down on a four-pair board, `part4_1_0` ... for rows up; `part3_...` the
/// same on a three-pair board.
class EmojiTutorialController final : public Component {
 public:
  static void Describe(Type<EmojiTutorialController>& type);

  static constexpr const char* PlayerPrefKeyEmojiTutorialPlayed = "PlayerPrefKeyEmojiTutorialPlayed";
  using Link = std::pair<int, int>;

  TemplateName part0_0;
  TemplateName part3_0_1, part3_0_2, part3_1_0, part3_2_0;
  TemplateName part4_0_1, part4_0_2, part4_0_3, part4_1_0, part4_2_0, part4_3_0;
  Ref<ui::Image> tutorialHand;
  std::vector<int> correctChoices;
  std::map<Link, TemplateName> parts;
  /// The guide pieces made for the answer's links, in left-index order.
  std::vector<std::pair<Link, Ref<EmojiTutorialPart>>> activeParts;
  Color transparentColor{1, 1, 1, 0};
  RoutineHandle tutorialHandle;
  RoutineHandle hintHandle;
  bool isActive = false;
  bool isReady = false;
  bool isHintInQueue = false;

  static bool IsTutorialPlayed();
  static void SetIsTutorialPlayed(bool played);

  /// Takes the board's answer (the right index of each left button) and makes a guide piece for each of its links at
  /// that left button's line pivot; starts the tutorial when it has not been played. Three or four pairs only.
  void Initialize(std::span<const Ref<EmojiButtonController>> leftButtons, const std::vector<int>& choices,
                  int stepCount);
  void StartTutorial();
  void StopTutorial();
  /// The hint: refused while the tutorial runs (with `checkTutorial`); queued until the controller is ready.
  bool TryStartHint(bool checkTutorial);
  /// Draws the first link not yet made rightly; false when every one is.
  bool TryStartHint();
  /// A link was made rightly (true) or undone (false).
  void SetCompleted(int index, int endIndex, bool isCompleted);
  /// Marks every guide piece as not made (the board was emptied).
  void SetAllIncomplete();

  EmojiTutorialPart* ActivePart(Link link) const;

 protected:
  void OnDestroy() override;

 private:
  const TemplateName* PartFor(int d, int stepCount) const;
  Routine TutorialSequenceCoroutine();
  Routine HintSequenceCoroutine(Ref<EmojiTutorialPart> part, float delay);
  void PlaceHand(const Ref<Node>& target);
};

}  // namespace tessarel
