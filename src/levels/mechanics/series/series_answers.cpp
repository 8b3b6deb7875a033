/*
 * Checks the answers of a run of puzzle levels: typed numbers, a picture turned over, dominos in
 * order, a swiped die and counted steps. Operations registered by name, or a check in each frame,
 * compare the current state with the expected answer, then start a transition set or report the
 * result. Typed answers are all read through TypedNumber, which turns unusable text into 0. The
 * checks made in each frame keep a solved flag, since their condition can stay true for many
 * frames.
 */
#include "levels/mechanics/series/series_answers.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include <glm/glm.hpp>

#include "app/templates/level_rules.h"
#include "core/logging/extensions.h"
#include "engine/platform/random.h"
#include "engine/scene/fields.h"
#include "engine/scene/type_of.h"
#include "engine/ui/widgets/text_field.h"
#include "levels/mechanics/series/series_family.h"

namespace tessarel {
namespace series {

// Blanks around the number and one leading sign are accepted: " 42 " gives 42, "+5" gives 5 and
// "-5" gives -5. Empty text, "12a" or a value too large for an int gives 0, so a caller cannot
// tell these from a typed 0.
int TypedNumber(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // from_chars accepts a minus but no plus, so the plus is removed by hand. Without the check for
  // a following minus, "+-5" would then be read as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return 0;
  }
  if (text.empty()) return 0;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reports success on "12a" after reading 12; comparing the end makes sure that the
  // whole text was used.
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

int TypedNumber(const Ref<ui::TextField>& field) { return field ? TypedNumber(field->text()) : 0; }

float WorldAngle(const Node& node) {
  // The world x axis of the node, whatever its scale: its angle is the node's turn about z.
  const glm::mat4& world = node.WorldMatrix();
  // GLM matrices are indexed by column, so world[0] is the x axis and the angle comes from its y
  // and x. atan2 gives -180 to 180, and negative angles are shifted up: -90 becomes 270.
  float degrees = glm::degrees(std::atan2(world[0][1], world[0][0]));
  if (degrees < 0) degrees += 360;
  // A tiny negative angle plus 360 can round to exactly 360 in float; it is folded back to 0.
  return degrees >= 360 ? degrees - 360 : degrees;
}

void UpsideDownPicture::Describe(Type<UpsideDownPicture>& type) {
  type.Base<WhoIsLyingCellManager>();
  type.Field("bgRectTransform", &UpsideDownPicture::bgRectTransform);
  type.Field("finalTransition", &UpsideDownPicture::finalTransition);
}

void UpsideDownPicture::OnUpdate() {
  if (solved || !bgRectTransform) return;
  const float angle = WorldAngle(*bgRectTransform);
  // Ten degrees either side of upside down are allowed, limits excluded: 175 solves, 170 does not.
  // A turn of -175 also solves, as WorldAngle gives it as 185.
  if (angle <= 170 || angle >= 190) return;
  solved = true;
  StartSet(finalTransition);
}

}  // namespace series

void Level1038CellManager::Describe(Type<Level1038CellManager>& type) {
  type.Base<BaseCellManager>();
  type.Field("finalTranstionStartTime", &Level1038CellManager::finalTranstionStartTime);
  type.Field("finalTranstionEndTime", &Level1038CellManager::finalTranstionEndTime);
  type.Field("effectedObject", &Level1038CellManager::effectedObject);
}

// The count stops at questionStepSize, and the call that reaches it also starts the ending: with a
// size of 3, the third step does both.
void Level1038CellManager::NextStep() {
  if (stepSize() < questionStepSize) SetStepSize(stepSize() + 1);
  if (stepSize() == questionStepSize) RunForLevel(*this, C_FinalTransition());
}

// The second wait begins when the chain is started, so times of 1 and 2 report success about 3
// seconds after the last step.
Routine Level1038CellManager::C_FinalTransition() {
  co_await Seconds(finalTranstionStartTime);
  StartChain(effectedObject.Get());
  co_await Seconds(finalTranstionEndTime);
  ReportSuccess();
}
TESSAREL_REGISTER(Level1038CellManager);

TESSAREL_REGISTER(Level1043CellManager);
TESSAREL_REGISTER(Level1044CellManager);

void Level1045CellManager::Describe(Type<Level1045CellManager>& type) {
  type.Base<BaseCellManager>();
  type.Field("dominos", &Level1045CellManager::dominos);
  type.Field("finalTransitions", &Level1045CellManager::finalTransitions);
  type.Operation("StartButton", &Level1045CellManager::StartButton);
}

// The list order is the answer: each domino must stand no further right than the next one in the
// list. Positions 1, 3, 2 fail at the second pair, while equal positions pass. A failure leaves
// solved false, so the button can be pressed again.
void Level1045CellManager::StartButton() {
  if (solved) return;
  correctOrder = true;
  // Written as i + 1 < size because size() - 1 would wrap around on an empty list.
  for (std::size_t i = 0; i + 1 < dominos.size(); ++i) {
    Node* left = dominos[i].Get();
    Node* right = dominos[i + 1].Get();
    if (left && right && left->WorldPosition().x > right->WorldPosition().x) {
      correctOrder = false;
      ReportFailure();
      return;
    }
  }
  solved = true;
  for (const auto& domino : dominos) {
    if (!domino) continue;
    // From here on the dominos' images no longer take pointer hits.
    if (auto* image = domino->Get<ui::Image>()) image->raycastTarget = false;
  }
  series::StartSet(finalTransitions);
}
TESSAREL_REGISTER(Level1045CellManager);

void Riddle1064Script::Describe(Type<Riddle1064Script>& type) {
  type.Field("dice", &Riddle1064Script::dice);
  type.Field("dice1", &Riddle1064Script::dice1);
  type.Field("dice2", &Riddle1064Script::dice2);
  type.Field("dice3", &Riddle1064Script::dice3);
  type.Field("dice4", &Riddle1064Script::dice4);
  type.Field("dice5", &Riddle1064Script::dice5);
  type.Field("dice6", &Riddle1064Script::dice6);
  type.Field("lastDiceArray", &Riddle1064Script::lastDiceArray);
  type.Field("lastDiceIndex", &Riddle1064Script::lastDiceIndex);
  type.Field("transition", &Riddle1064Script::transition);
  type.Operation("SwipeNextRandom", &Riddle1064Script::SwipeNextRandom);
  type.Operation("SwipeLeft", &Riddle1064Script::SwipeLeft);
  type.Operation("SwipeRight", &Riddle1064Script::SwipeRight);
  type.Operation("SwipeUp", &Riddle1064Script::SwipeUp);
  type.Operation("SwipeDown", &Riddle1064Script::SwipeDown);
}

// Faces count from 0, so face 5 is dice6. An unknown face falls back to the first sprite of dice1;
// a missing sprite returns an empty picture and leaves the die's image as it was.
ui::PictureSource Riddle1064Script::GetSpriteAt(int face, int turn) {
  std::vector<ui::PictureSource>* faces[] = {&dice1, &dice2, &dice3, &dice4, &dice5, &dice6};
  const bool known = face >= 0 && face < 6;
  std::vector<ui::PictureSource>& sprites = *faces[known ? face : 0];
  const int at = known ? turn : 0;
  // A face the template drew with fewer turns shows nothing new rather than reading past its sprites.
  const ui::PictureSource* sprite = Entry(sprites, at, *this, "the die's faces");
  if (!sprite) return {};
  if (dice) {
    if (auto* image = dice->Get<ui::Image>()) image->SetPicture(*sprite);
  }
  return *sprite;
}

void Riddle1064Script::SwipeNextRandom() {
  if (solved) return;
  // One number holds both face and turn: 14 gives face 3, turn 2. Values 0 to 19 cover faces 0 to
  // 4, so the sixth face is left to be reached by swiping.
  const int r = GlobalRandom().Range(0, 20);
  lastDiceArray = r / 4;
  lastDiceIndex = r % 4;
  Show();
}

void Riddle1064Script::SwipeLeft() {
  if (solved) return;
  // The four turns form a ring: left from 0 goes to 3, and SwipeRight goes from 3 back to 0.
  lastDiceIndex = lastDiceIndex == 0 ? 3 : lastDiceIndex - 1;
  Show();
}

void Riddle1064Script::SwipeRight() {
  if (solved) return;
  lastDiceIndex = lastDiceIndex == 3 ? 0 : lastDiceIndex + 1;
  Show();
}

// Up and down walk through faces 0 to 4 and keep the turn. Swiping past either end, up from 4 or
// down from 0, lands on the six.
void Riddle1064Script::SwipeUp() {
  if (solved) return;
  if (lastDiceArray == 4) {
    LandOnSix();
    return;
  }
  ++lastDiceArray;
  Show();
}

void Riddle1064Script::SwipeDown() {
  if (solved) return;
  if (lastDiceArray == 0) {
    LandOnSix();
    return;
  }
  --lastDiceArray;
  Show();
}

// Setting solved makes every later swipe return at once, so the die stays on this face.
void Riddle1064Script::LandOnSix() {
  solved = true;
  lastDiceArray = 5;
  Show();
  series::StartSet(transition);
}
TESSAREL_REGISTER(Riddle1064Script);

void Riddle1065Script::Describe(Type<Riddle1065Script>& type) {
  type.Base<BaseCellManager>();
  type.Field("fieldH", &Riddle1065Script::fieldH);
  type.Field("fieldM", &Riddle1065Script::fieldM);
  type.Operation("CheckTime", &Riddle1065Script::CheckTime);
}

void Riddle1065Script::OnStart() {
  BaseCellManager::OnStart();
  H = 0;
  M = 0;
}

// Both fields are read afresh on each call. A wrong time reports nothing, so the player can
// correct it and try again.
void Riddle1065Script::CheckTime() {
  H = series::TypedNumber(fieldH);
  M = series::TypedNumber(fieldM);
  if (H == 16 && M == 58) ReportSuccess();
}
TESSAREL_REGISTER(Riddle1065Script);

void Riddle1074Script::Describe(Type<Riddle1074Script>& type) {
  type.Field("transition", &Riddle1074Script::transition);
  type.Field("maxStepCount", &Riddle1074Script::maxStepCount);
  type.Operation("IncreaseStep", &Riddle1074Script::IncreaseStep);
}

void Riddle1074Script::IncreaseStep() {
  ++stepCount;
  Extensions::Info(*this, fmt::format("Stepcount: {}", stepCount));
  // With maxStepCount 3, the first two calls only count and log; the third starts the set, as does
  // any later call.
  if (stepCount >= maxStepCount) series::StartSet(transition);
}
TESSAREL_REGISTER(Riddle1074Script);

void Riddle1075Script::Describe(Type<Riddle1075Script>& type) {
  type.Field("field", &Riddle1075Script::field);
  type.Field("lastTransition", &Riddle1075Script::lastTransition);
  type.Field("failTransition", &Riddle1075Script::failTransition);
  type.Operation("CheckNumber", &Riddle1075Script::CheckNumber);
}

void Riddle1075Script::CheckNumber() {
  // Empty or unreadable text counts as 0 and so takes the failing branch.
  series::StartSet(series::TypedNumber(field) == 82 ? lastTransition : failTransition);
}
TESSAREL_REGISTER(Riddle1075Script);

void Riddle1084Script::Describe(Type<Riddle1084Script>& type) {
  type.Base<BaseCellManager>();
  type.Field("manTwoTransitionOne", &Riddle1084Script::manTwoTransitionOne);
  type.Field("manTwoTransitionTwo", &Riddle1084Script::manTwoTransitionTwo);
  type.Operation("OnHide", &Riddle1084Script::OnHide);
}

void Riddle1084Script::OnStart() {
  BaseCellManager::OnStart();
  series::StartSet(manTwoTransitionOne);
  series::StartSet(manTwoTransitionTwo);
}

// Each call starts its own routine, so two hides count as two steps, each after its own wait.
void Riddle1084Script::OnHide() { RunForLevel(*this, HideAndCount()); }

Routine Riddle1084Script::HideAndCount() {
  co_await Seconds(2);
  // The qualified name calls the base's own NextStep directly, past any override.
  BaseCellManager::NextStep();
}
TESSAREL_REGISTER(Riddle1084Script);

void Riddle1085Script::Describe(Type<Riddle1085Script>& type) {
  type.Base<BaseCellManager>();
  type.Field("lastTransition", &Riddle1085Script::lastTransition);
  type.Field("field", &Riddle1085Script::field);
  type.Operation("OnButtonClick", &Riddle1085Script::OnButtonClick);
}

void Riddle1085Script::OnStart() {
  BaseCellManager::OnStart();
  password = 0;
}

void Riddle1085Script::OnButtonClick() {
  password = series::TypedNumber(field);
  // The right code only starts the closing set; success is not reported from here.
  if (password == kCode)
    series::StartSet(lastTransition);
  else
    Failure();
}
TESSAREL_REGISTER(Riddle1085Script);

void Level1106CellManager::Describe(Type<Level1106CellManager>& type) {
  type.Base<BaseCellManager>();
  type.Field("finalTransition", &Level1106CellManager::finalTransition);
}

void Level1106CellManager::OnUpdate() {
  // The step count is polled, and exactly two steps solve the level. The count can stay at 2
  // afterwards, so solved keeps the set from starting again in each frame.
  if (solved || stepSize() != 2) return;
  solved = true;
  series::StartSet(finalTransition);
}
TESSAREL_REGISTER(Level1106CellManager);

}  // namespace tessarel
