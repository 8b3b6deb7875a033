/*
 * Runs the board from a table of links, `currentChoices`, which holds the right index for each
 * left button or -1. Pointer callbacks from the buttons change the selection and that table;
 * UpdateConnections then derives lines and highlights from both, so a link edit has to be followed
 * by it to show. When the last pair in play is linked, CheckSuccess either wins or starts the
 * failing routine that empties the table. The update methods only handle the line being dragged.
 * The authoring methods place pictures and compute `correctChoices`.
 */
#include "levels/mechanics/emoji/emoji_level_controller.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "app/levels/level_manager.h"
#include "app/screens/game/game_screen.h"
#include "app/templates/level_rules.h"
#include "core/logging/extensions.h"
#include "device/localization/localization_manager.h"
#include "engine/input/input_system.h"
#include "engine/platform/clock.h"
#include "engine/platform/random.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_of.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "levels/mechanics/emoji/emoji_button_controller.h"
#include "levels/mechanics/emoji/emoji_tutorial_controller.h"

namespace tessarel {

namespace {

// The first finger that is down wins, so further fingers do not move the line; nullopt when none
// touches.
std::optional<glm::vec2> HeldPointer(const Component& component) {
  for (const Finger& finger : component.scene().System<InputSystem>().fingers().all())
    if (finger.down) return finger.position;
  return std::nullopt;
}

bool PointerReleasedThisFrame(const Component& component) {
  const auto fingers = component.scene().System<InputSystem>().fingers().all();
  return std::any_of(fingers.begin(), fingers.end(), [](const Finger& finger) { return finger.wentUp; });
}

}  // namespace

void EmojiLevelController::Describe(Type<EmojiLevelController>& type) {
  using C = EmojiLevelController;
  type.Base<BaseCellManager>();
  type.Field("leftButtons", &C::leftButtons);
  type.Field("rightButtons", &C::rightButtons);
  type.Field("correctChoices", &C::correctChoices);
  type.Field("maxStep", &C::maxStep);
  type.Field("levelLockOverlay", &C::levelLockOverlay);
  type.Field("_tutorialController", &C::_tutorialController);
  type.Field("questionText", &C::questionText);
  type.Field("sprite1", &C::sprite1);
  type.Field("sprite2", &C::sprite2);
  type.Field("sprite3", &C::sprite3);
  type.Field("sprite4", &C::sprite4);
  type.Field("sprite5", &C::sprite5);
  type.Field("sprite6", &C::sprite6);
  type.Field("sprite7", &C::sprite7);
  type.Field("sprite8", &C::sprite8);
}

int EmojiLevelController::currentStep() const {
  // Entries past `maxStep` are not counted, and the smaller bound keeps the range inside the
  // table. {2, -1, 0, -1} gives 2 links.
  const auto end = currentChoices.begin() + std::min<std::ptrdiff_t>(maxStep, std::ssize(currentChoices));
  return static_cast<int>(std::count_if(currentChoices.begin(), end, [](int choice) { return choice >= 0; }));
}

void EmojiLevelController::SetLevelLock(bool locked) {
  if (levelLockOverlay) levelLockOverlay->SetActive(locked);
}

// Life cycle ---------------------------------------------------------------------------------------------------------

void EmojiLevelController::OnCreate() {
  BaseCellManager::OnCreate();
  currentChoices.assign(static_cast<std::size_t>(std::max(maxStep, 0)), -1);
  for (int index = 0; index < kWiredButtons; ++index) {
    for (auto* column : {&leftButtons, &rightButtons}) {
      if (index >= std::ssize(*column)) continue;
      EmojiButtonController* button = (*column)[static_cast<std::size_t>(index)].Get();
      if (!button) continue;
      // The index is the place within the column, so left 0 and right 0 both send 0 and the
      // handlers tell them apart by `IsRightAligned`.
      button->OnPointerDownEvent = [this, button, index] { OnButtonClick(*button, index); };
      button->OnPointerEnterEvent = [this, button, index] { OnSecondButtonSelected(*button, index, false, true); };
    }
  }
  handle = RunForLevel(*this, InitializeTutorialWithDelay(1));
  inputTimeStamp = Clock().time;
  // Counts the creation frame as used, so AcceptInputNow turns down a press that comes in it.
  inputFrame_ = Clock().frame;
}

void EmojiLevelController::OnEnable() {
  BaseCellManager::OnEnable();
  GameScreenController::OnCustomHint().Add(this, &EmojiLevelController::PlayHint);
}

void EmojiLevelController::OnDisable() {
  BaseCellManager::OnDisable();
  GameScreenController::OnCustomHint().Remove(this, &EmojiLevelController::PlayHint);
}

void EmojiLevelController::OnDestroy() {
  // The delayed tutorial start resumes into this object, so it is stopped before teardown.
  handle.Stop();
  BaseCellManager::OnDestroy();
}

void EmojiLevelController::OnLocalizationChanged() {
  BaseCellManager::OnLocalizationChanged();
  if (questionText) questionText->SetText(LocalizationManager::Get(QuestionLocalizedKey, "Match them!"));
}

void EmojiLevelController::OnUpdate() {
  if (!PointerReleasedThisFrame(*this)) return;
  // Only the hold ends here. The selection stays, which lets a tap be completed by a second tap,
  // and clearing `isHolding` keeps OnLateUpdate from stretching the line that OnFingerUp hides.
  isHolding = false;
  OnFingerUp();
}

void EmojiLevelController::OnLateUpdate() {
  if (!isButtonActive || !isHolding) return;
  EmojiButtonController* selected = Selected();
  const auto pointer = HeldPointer(*this);
  // World units are screen points, so the finger's screen point is where the line ends.
  if (selected && pointer) selected->SetLine(*pointer, false);
}

// Results ------------------------------------------------------------------------------------------------------------

void EmojiLevelController::NextStep() {
  if (IsBeingRemoved(*this) || !IsCurrentLevel()) return;
  if (auto* levels = LevelManager::Instance()) levels->WinLevel(1);
}

void EmojiLevelController::Failure() {
  if (IsBeingRemoved(*this) || !IsCurrentLevel()) return;
  if (auto* levels = LevelManager::Instance()) levels->DelayedFailLevel(0.5f);
}

// Buttons ------------------------------------------------------------------------------------------------------------

EmojiButtonController* EmojiLevelController::Button(bool right, int index) const {
  const auto& column = right ? rightButtons : leftButtons;
  if (index < 0 || index >= std::ssize(column)) return nullptr;
  return column[static_cast<std::size_t>(index)].Get();
}

EmojiButtonController* EmojiLevelController::Selected() const {
  return isButtonActive ? Button(isRightSide, buttonIndex) : nullptr;
}

bool EmojiLevelController::IsSelected(const EmojiButtonController& button, int index) const {
  return isButtonActive && index == buttonIndex && button.IsRightAligned == isRightSide;
}

void EmojiLevelController::ForEachButton(const std::function<void(EmojiButtonController&)>& visit) const {
  for (const auto* column : {&leftButtons, &rightButtons})
    for (const auto& button : *column)
      if (button) visit(*button);
}

bool EmojiLevelController::AcceptInputNow() {
  // One input a frame: a tap's pointer-enter and pointer-down come in the same frame. Frames are counted rather than
  // times compared, so that a press in the very next frame is never lost to rounding.
  if (Clock().frame == inputFrame_) return false;
  inputFrame_ = Clock().frame;
  inputTimeStamp = Clock().time;
  return true;
}

void EmojiLevelController::OnButtonClick(EmojiButtonController& sender, int index) {
  // When a tap's pointer-enter has just made the link, this refuses the pointer-down of the same
  // frame, which would find the button highlighted and remove the link again.
  if (!AcceptInputNow()) return;
  if (IsSelected(sender, index)) {
    sender.SetIsActive(false);
    isButtonActive = false;
    return;
  }
  if (!sender.IsActive()) {
    if (isButtonActive && isRightSide != sender.IsRightAligned) {
      // checkTime is false because this press has already used up the frame: a second
      // AcceptInputNow would return false and the link would be lost.
      OnSecondButtonSelected(sender, index, false, false);
      return;
    }
    // A first press, or a press in the same column as the selection, moves the selection here;
    // UpdateConnections then un-highlights the former button.
    isRightSide = sender.IsRightAligned;
    isButtonActive = true;
    isHolding = true;
    buttonIndex = index;
  } else if (sender.IsRightAligned) {
    // The table is indexed by left button, so a right button's link is found by searching: with
    // {2, -1, 0, -1}, right 2 belongs to left 0.
    const auto left = std::find(currentChoices.begin(), currentChoices.end(), index);
    if (left != currentChoices.end()) OnConnectionRemoved(static_cast<int>(left - currentChoices.begin()), index);
  } else if (index < std::ssize(currentChoices) && currentChoices[static_cast<std::size_t>(index)] != -1) {
    OnConnectionRemoved(index, currentChoices[static_cast<std::size_t>(index)]);
  }
  UpdateConnections();
}

void EmojiLevelController::OnSecondButtonSelected(EmojiButtonController& sender, int index, bool checkHolding,
                                                  bool checkTime) {
  if (!isButtonActive || sender.IsActive() || (checkHolding && !isHolding)) return;
  if (sender.IsRightAligned == isRightSide) return;
  // Checked last because success uses up the frame. An enter with nothing selected, or over the
  // same column, must leave the frame free for the press of that tap.
  if (checkTime && !AcceptInputNow()) return;
  isButtonActive = false;
  // The table wants left before right whichever end was chosen first: right 2 followed by left 0
  // becomes OnConnectionMade(0, 2).
  if (sender.IsRightAligned)
    OnConnectionMade(buttonIndex, index);
  else
    OnConnectionMade(index, buttonIndex);
  if (currentStep() >= maxStep) CheckSuccess();
}

// Links --------------------------------------------------------------------------------------------------------------

void EmojiLevelController::OnConnectionMade(int left, int right) {
  if (left < 0 || left >= std::ssize(currentChoices)) return;
  const std::size_t l = static_cast<std::size_t>(left);
  // The tutorial hears only of correct pairs, while the table takes wrong ones too; they come to
  // light in CheckSuccess.
  if (_tutorialController && l < correctChoices.size() && right == correctChoices[l])
    _tutorialController->SetCompleted(left, right, true);
  currentChoices[l] = right;
  UpdateConnections();
}

void EmojiLevelController::OnConnectionRemoved(int left, int right) {
  if (_tutorialController) _tutorialController->SetCompleted(left, right, false);
  if (left >= 0 && left < std::ssize(currentChoices)) currentChoices[static_cast<std::size_t>(left)] = -1;
}

void EmojiLevelController::UpdateConnections() {
  const int pairs = std::min<int>(maxStep, static_cast<int>(currentChoices.size()));
  for (int a = 0; a < pairs; ++a) {
    for (int b = a + 1; b < pairs; ++b) {
      const int linked = currentChoices[static_cast<std::size_t>(a)];
      // Two left buttons may not share a right one: {1, 1, -1, -1} becomes {1, -1, -1, -1}.
      // Testing `linked >= 0` keeps unlinked entries from counting as duplicates.
      if (linked >= 0 && currentChoices[static_cast<std::size_t>(b)] == linked) {
        Extensions::Error(*this, "The same connection detected, reseting the second one");
        currentChoices[static_cast<std::size_t>(b)] = -1;
      }
    }
  }
  std::array<bool, 16> leftMarks{};
  std::array<bool, 16> rightMarks{};
  const auto mark = [](std::array<bool, 16>& marks, int index) {
    if (index >= 0 && index < static_cast<int>(marks.size())) marks[static_cast<std::size_t>(index)] = true;
  };
  for (int i = 0; i < pairs; ++i) {
    const int r = currentChoices[static_cast<std::size_t>(i)];
    EmojiButtonController* left = Button(false, i);
    EmojiButtonController* right = Button(true, r);
    if (r < 0 || !left || !right) continue;
    if (const Node* pivot = right->LinePivot()) left->SetLine(glm::vec2(pivot->WorldPosition()), true);
    // A linked pair shows one line, drawn by the left button; this hides the one left over when
    // the drag began on the right.
    right->ResetLine();
    mark(leftMarks, i);
    mark(rightMarks, r);
  }
  if (isButtonActive) mark(isRightSide ? rightMarks : leftMarks, buttonIndex);
  // Marks are gathered first and applied once, so a button whose state stays the same sees no
  // change and replays neither its pulse nor its sound.
  for (int i = 0; i < maxStep && i < static_cast<int>(leftMarks.size()); ++i) {
    if (auto* left = Button(false, i)) left->SetIsActive(leftMarks[static_cast<std::size_t>(i)]);
    if (auto* right = Button(true, i)) right->SetIsActive(rightMarks[static_cast<std::size_t>(i)]);
  }
}

void EmojiLevelController::OnFingerUp() {
  if (EmojiButtonController* selected = Selected()) selected->ResetLine();
}

void EmojiLevelController::CheckSuccess() {
  // An answer shorter than `maxStep` fails at once, and `right` in the loop condition stops at the
  // first mismatch. With the answer {2, 0, 1, 3}, links {2, 0, 3, 1} stop at i = 2.
  bool right = static_cast<int>(correctChoices.size()) >= maxStep;
  for (int i = 0; right && i < maxStep; ++i)
    right = i < std::ssize(currentChoices) &&
            currentChoices[static_cast<std::size_t>(i)] == correctChoices[static_cast<std::size_t>(i)];
  if (right)
    NextStep();
  else
    RunForLevel(*this, DelayedFailRoutine(0.5f));
}

Routine EmojiLevelController::DelayedFailRoutine(float delay) {
  SetLevelLock(true);
  Failure();
  // Half the delay, so the 0.25 s blend is over before the colours are reset at 0.5 s; a blend
  // still running would paint over the reset.
  ForEachButton([delay](EmojiButtonController& button) { button.Fail(delay * 0.5f); });
  co_await Seconds(delay);
  isButtonActive = false;
  for (int i = 0; i < maxStep && i < std::ssize(currentChoices); ++i) currentChoices[static_cast<std::size_t>(i)] = -1;
  ForEachButton([](EmojiButtonController& button) {
    button.SetIsActive(false);
    button.SetIsInWarningState(false);
  });
  // The emptied board is played again (after the fail page, or the chapter's second chance): it is uncovered, and
  // the hand shows every pair once more.
  SetLevelLock(false);
  if (_tutorialController) _tutorialController->SetAllIncomplete();
}

// Tutorial and hint --------------------------------------------------------------------------------------------------

Routine EmojiLevelController::InitializeTutorialWithDelay(float delay) {
  co_await Seconds(delay);
  InitializeTutorial();
}

void EmojiLevelController::InitializeTutorial() {
  if (_tutorialController) _tutorialController->Initialize(leftButtons, correctChoices, maxStep);
}

void EmojiLevelController::PlayHint(const std::string&) {
  if (_tutorialController) _tutorialController->TryStartHint(true);
}

// Authoring ----------------------------------------------------------------------------------------------------------

void EmojiLevelController::Set(const std::vector<int>& leftListOrder, const std::vector<int>& rightListOrder) {
  // Index k in both arrays names one pair: `sprite1` with `sprite2` for 0, `sprite5` with
  // `sprite6` for 2.
  const std::array<const std::string*, 4> lefts{&sprite1, &sprite3, &sprite5, &sprite7};
  const std::array<const std::string*, 4> rights{&sprite2, &sprite4, &sprite6, &sprite8};
  const auto show = [](EmojiButtonController* button, const std::vector<int>& order, int i, const auto& pictures) {
    if (!button || !button->emojiIcon || i >= std::ssize(order)) return;
    const int picture = order[static_cast<std::size_t>(i)];
    if (picture >= 0 && picture < static_cast<int>(pictures.size()))
      button->emojiIcon->SetPicture(*pictures[static_cast<std::size_t>(picture)]);
  };
  for (int i = 0; i < maxStep; ++i) {
    show(Button(false, i), leftListOrder, i, lefts);
    show(Button(true, i), rightListOrder, i, rights);
  }
  if (correctChoices.size() < leftListOrder.size()) correctChoices.resize(leftListOrder.size(), -1);
  for (int i = 0; i < std::ssize(leftListOrder); ++i) {
    // Left order {2, 0, 1, 3} against right order {0, 1, 2, 3} gives {2, 0, 1, 3}: left 0 shows
    // picture 2, whose partner sits in right 2. An entry with no partner, or past `maxStep`, gets
    // -1.
    int answer = -1;
    if (i < maxStep)
      for (int j = 0; j < maxStep && j < std::ssize(rightListOrder); ++j)
        if (rightListOrder[static_cast<std::size_t>(j)] == leftListOrder[static_cast<std::size_t>(i)]) {
          answer = j;
          break;
        }
    correctChoices[static_cast<std::size_t>(i)] = answer;
  }
}

void EmojiLevelController::Set(const std::string& order) {
  std::vector<int> left;
  std::vector<int> right;
  // "20130123" splits into 2, 0, 1, 3 and 0, 1, 2, 3. With an odd length the extra digit goes to
  // the right order.
  for (std::size_t i = 0; i < order.size(); ++i) (i < order.size() / 2 ? left : right).push_back(order[i] - '0');
  Set(left, right);
}

void EmojiLevelController::ClearEmojis() {
  ForEachButton([](EmojiButtonController& button) {
    if (button.emojiIcon) button.emojiIcon->ClearPicture();
  });
}

// Returns 0 to maxStep - 1 in ascending order; the mixing is done by the swaps in both Randomize
// methods.
std::vector<int> EmojiLevelController::ShuffledOrder() {
  std::vector<int> order;
  order.reserve(static_cast<std::size_t>(std::max(maxStep, 0)));
  for (int i = 0; i < maxStep; ++i) order.push_back(i);
  return order;
}

void EmojiLevelController::Randomize() {
  // Set fills only the first `maxStep` buttons, so the pictures of the others are removed here.
  ClearEmojis();
  std::vector<int> left = ShuffledOrder();
  std::vector<int> right = ShuffledOrder();
  if (maxStep > 1) {
    for (int n = 0; n < 20; ++n) {
      const int a = GlobalRandom().Range(0, maxStep);
      // Starting at 1 makes the swap partner differ from `a`: with `maxStep` 4, a = 3 and b = 2
      // swap slots 3 and 1. The guard above is needed because a single button leaves no other
      // slot.
      const int b = GlobalRandom().Range(1, maxStep);
      const int c = GlobalRandom().Range(0, maxStep);
      const int d = GlobalRandom().Range(1, maxStep);
      std::swap(left[static_cast<std::size_t>(a)], left[static_cast<std::size_t>((a + b) % maxStep)]);
      std::swap(right[static_cast<std::size_t>(c)], right[static_cast<std::size_t>((c + d) % maxStep)]);
    }
  }
  Set(left, right);
}

void EmojiLevelController::Randomize(const std::vector<int>& solution) {
  ClearEmojis();
  std::vector<int> left = ShuffledOrder();
  if (maxStep > 1) {
    for (int n = 0; n < 20; ++n) {
      const int a = GlobalRandom().Range(0, maxStep);
      const int b = GlobalRandom().Range(1, maxStep);
      std::swap(left[static_cast<std::size_t>(a)], left[static_cast<std::size_t>((a + b) % maxStep)]);
    }
  }
  std::vector<int> right(left.size(), 0);
  for (int i = 0; i < maxStep && i < std::ssize(solution); ++i) {
    const int at = solution[static_cast<std::size_t>(i)];
    // Puts each left picture where `solution` says. Solution {1, 0, 2} and left {2, 0, 1} give
    // right {0, 2, 1}, from which Set derives {1, 0, 2} again. This needs a permutation: a
    // repeated index would overwrite an earlier picture.
    if (at >= 0 && at < std::ssize(right)) right[static_cast<std::size_t>(at)] = left[static_cast<std::size_t>(i)];
  }
  Set(left, right);
}

bool EmojiLevelController::Validate() {
  for (int i = 0; i < std::ssize(leftButtons); ++i)
    if (auto* button = Button(false, i)) {
      button->IsRightAligned = false;
      button->node().SetActive(i < maxStep);
    }
  for (int i = 0; i < std::ssize(rightButtons); ++i)
    if (auto* button = Button(true, i)) {
      button->IsRightAligned = true;
      button->node().SetActive(i < maxStep);
    }
  // A length mismatch throws the old answer away: all entries become 0 until Set computes them.
  if (correctChoices.size() != leftButtons.size()) correctChoices.assign(leftButtons.size(), 0);
  SetLevelHintType(HintType::Emoji);
  // The steps above have already changed sides, visibility and hint type, so a false result does
  // not mean the board was left as it was.
  if (leftButtons.size() == rightButtons.size()) return true;
  Extensions::Error(*this, "Inconsistency.");
  return false;
}

TESSAREL_REGISTER(EmojiLevelController);

}  // namespace tessarel
