// The emoji matching board: link every picture on the left with its partner on the right.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/levels/base_cell_manager.h"
#include "engine/scene/fields.h"

namespace tessarel {

class EmojiButtonController;
class EmojiTutorialController;
namespace ui {
class Image;
class Label;
}  // namespace ui

/// Two columns of four buttons, of which the first `maxStep` (3 or 4) play. The player presses a button and drags to
/// one of the other column, or taps one and then the other; a linked button, pressed, gives up its link. Once every
/// left button is linked the links are compared with `correctChoices` (the right index of each left button): all right
/// wins the level 1 s later; any wrong one covers the board with `levelLockOverlay`, turns the buttons red and fails
/// the level, and half a second later the board is empty again and uncovered, ready for a second try.
///
/// `sprite1` ... `sprite8` are the pictures in pairs (1 with 2, 3 with 4, ...), which the authoring operations place
/// into the buttons. The tutorial controller teaches the board the first time and plays the hint afterwards.
class EmojiLevelController final : public BaseCellManager {
 public:
  static void Describe(Type<EmojiLevelController>& type);

  static constexpr const char* QuestionLocalizedKey = "QuestionLocalizedKey";
  static constexpr int kWiredButtons = 4;

  std::vector<Ref<EmojiButtonController>> leftButtons;
  std::vector<Ref<EmojiButtonController>> rightButtons;
  std::vector<int> correctChoices;
  int maxStep = 4;
  Ref<Node> levelLockOverlay;
  Ref<EmojiTutorialController> _tutorialController;
  Ref<ui::Label> questionText;
  std::string sprite1, sprite2, sprite3, sprite4, sprite5, sprite6, sprite7, sprite8;
  bool isButtonActive = false;
  bool isHolding = false;
  bool isRightSide = false;
  int buttonIndex = 0;
  std::vector<int> currentChoices;
  double inputTimeStamp = 0;
  RoutineHandle handle;

  /// Links made among the pairs in play.
  int currentStep() const;
  void SetLevelLock(bool locked);

  void NextStep() override;
  void Failure() override;

  void OnButtonClick(EmojiButtonController& sender, int index);
  void OnSecondButtonSelected(EmojiButtonController& sender, int index, bool checkHolding, bool checkTime);
  void OnConnectionMade(int left, int right);
  void OnConnectionRemoved(int left, int right);
  void UpdateConnections();
  void CheckSuccess();
  void OnFingerUp();
  void InitializeTutorial();
  void PlayHint(const std::string& tag);

  // Authoring: what a board's template stores.
  /// Shows left emoji `leftListOrder[i]` in left button i and right emoji `rightListOrder[i]` in right button i, and
  /// derives the answer.
  void Set(const std::vector<int>& leftListOrder, const std::vector<int>& rightListOrder);
  /// The same from one text of digits: the first half the left order, the rest the right one.
  void Set(const std::string& order);
  /// Both columns in a random order.
  void Randomize();
  /// A random left order, with the right one placed so that the answer is `solution`.
  void Randomize(const std::vector<int>& solution);
  void Save() {}
  /// What the editor enforces: column sides, buttons beyond `maxStep` hidden, an answer as long as the left column,
  /// and the emoji hint type. False (with "Inconsistency.") when the columns differ in length.
  bool Validate();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnLocalizationChanged() override;

 private:
  /// One input a frame; true (and the stamp moved) when none was taken in this one.
  bool AcceptInputNow();
  bool IsSelected(const EmojiButtonController& button, int index) const;
  EmojiButtonController* Selected() const;
  EmojiButtonController* Button(bool right, int index) const;
  void ForEachButton(const std::function<void(EmojiButtonController&)>& visit) const;
  void ClearEmojis();
  std::vector<int> ShuffledOrder();
  Routine InitializeTutorialWithDelay(float delay);
  Routine DelayedFailRoutine(float delay);

  std::int64_t inputFrame_ = -1;
};

}  // namespace tessarel
