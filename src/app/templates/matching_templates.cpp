// The tap-to-match levels: pick items in order, find the pairs, send a couple to their boxes, pick the pair.
#include <algorithm>
#include <array>

#include <fmt/format.h>
#include <glm/vec2.hpp>

#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "core/logging/extensions.h"
#include "engine/motion/scene/chain.h"
#include "engine/scene/type_of.h"
#include "engine/ui/widgets/button.h"

namespace tessarel {
namespace {

void SetAllInteractable(std::vector<Ref<ui::Button>>& buttons, bool interactable) {
  for (auto& button : buttons)
    if (button) button->SetInteractable(interactable);
}

Node* MarkOf(Node* node) { return node && node->ChildCount() > 0 ? &node->Child(0) : nullptr; }

}  // namespace

/// Pick four items in the right order. Each pick places the next marker on the picked item; after the fourth the
/// picks are judged against `answers` (only as many as it holds). Right: the step counts half a second later. Wrong:
/// the level fails and the markers clear 0.2 s later. An item already picked is ignored.
class MatchWaysCellManager final : public BaseCellManager {
 public:
  static void Describe(Type<MatchWaysCellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("numbers", &MatchWaysCellManager::numbers);
    type.Field("numbersPositions", &MatchWaysCellManager::numbersPositions);
    type.Field("answers", &MatchWaysCellManager::answers);
    type.Operation("Click", &MatchWaysCellManager::Click);
    type.Operation("Clear", &MatchWaysCellManager::Clear);
  }

  void Click(int order) {
    if (counter > 3 || std::find(tmpOrderList.begin(), tmpOrderList.end(), order) != tmpOrderList.end()) return;
    Ref<Node>* marker = Entry(numbers, counter, *this, "numbers");
    Ref<Node>* place = Entry(numbersPositions, order - 1, *this, "numbersPositions");
    if (!marker || !place || !*marker || !*place) return;
    (*marker)->SetActive(true);
    (*marker)->SetWorldPosition((*place)->WorldPosition());
    tmpOrderList.push_back(order);
    if (++counter == 4) Judge();
  }

  /// Hides every marker and forgets the picks.
  void Clear() {
    for (auto& marker : numbers)
      if (marker) marker->SetActive(false);
    counter = 0;
    tmpOrderList.clear();
  }

  void Failure() override {
    BaseCellManager::Failure();
    RunAfter(*this, 0.2f, [this] { Clear(); });
  }

  std::vector<Ref<Node>> numbers;
  std::vector<Ref<Node>> numbersPositions;
  std::vector<int> answers;
  int counter = 0;
  std::vector<int> tmpOrderList;

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    tmpOrderList.clear();
  }

 private:
  void Judge() {
    for (std::size_t i = 0; i < answers.size(); ++i) {
      if (i >= tmpOrderList.size() || answers[i] != tmpOrderList[i]) {
        Failure();
        return;
      }
    }
    RunAfter(*this, 0.5f, [this] { NextStep(); });
  }
};
TESSAREL_REGISTER(MatchWaysCellManager);

/// Find the pairs among the pieces. A pick shows the piece's mark; the second pick of an attempt is judged: the first
/// pair of `answers` with both pieces among the picks is found (its line shows, its two buttons stop taking
/// clicks), and when `matchStep` pairs are found the step counts half a second later. No such pair fails. Either way
/// the marks clear. Picking the same piece again clears the attempt without a failure.
class MatchThePiecesCellManager final : public BaseCellManager {
 public:
  /// One matching pair, as button numbers from 1.
  struct Answer {
    int answer1 = 0;
    int answer2 = 0;
    static void Describe(Record<Answer>& record) {
      record.Field("answer1", &Answer::answer1).Field("answer2", &Answer::answer2);
    }
  };

  static void Describe(Type<MatchThePiecesCellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("answers", &MatchThePiecesCellManager::answers);
    type.Field("buttons", &MatchThePiecesCellManager::buttons);
    type.Field("lineTransitions", &MatchThePiecesCellManager::lineTransitions);
    type.Field("matchStep", &MatchThePiecesCellManager::matchStep);
    type.Operation("Click", &MatchThePiecesCellManager::Click);
  }

  void Click(int index) {
    if (tmpCorrectAnswer >= matchStep) return;  // every pair is found: the level is closing
    if (index == currentIndex) {
      Reset();
      return;
    }
    if (counter > 1) return;
    Ref<ui::Button>* button = Entry(buttons, index - 1, *this, "buttons");
    if (!button || !*button) return;
    currentIndex = index;
    if (Node* mark = MarkOf(&(*button)->node())) mark->SetActive(true);
    tmpAnswers.push_back(index);
    if (++counter == 2) {
      Judge();
      Reset();
    }
  }

  std::vector<Answer> answers;
  std::vector<Ref<ui::Button>> buttons;
  std::vector<Ref<Node>> lineTransitions;
  int matchStep = 1;
  int counter = 0;
  int tmpCorrectAnswer = 0;
  int currentIndex = -1;
  std::vector<int> tmpAnswers;

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    currentIndex = -1;
    tmpAnswers.clear();
  }

 private:
  bool Picked(int number) const { return std::find(tmpAnswers.begin(), tmpAnswers.end(), number) != tmpAnswers.end(); }

  void Judge() {
    const auto found = std::find_if(answers.begin(), answers.end(),
                                    [this](const Answer& a) { return Picked(a.answer1) && Picked(a.answer2); });
    if (found == answers.end()) {
      Failure();
      return;
    }
    const int pair = static_cast<int>(found - answers.begin());
    if (Ref<Node>* line = Entry(lineTransitions, pair, *this, "lineTransitions")) StartChain(line->Get());
    for (int number : {found->answer1, found->answer2})
      if (Ref<ui::Button>* button = Entry(buttons, number - 1, *this, "buttons"); button && *button)
        (*button)->SetInteractable(false);
    if (++tmpCorrectAnswer == matchStep) RunAfter(*this, 0.5f, [this] { NextStep(); });
  }

  void Reset() {
    counter = 0;
    currentIndex = -1;
    tmpAnswers.clear();
    for (auto& button : buttons)
      if (Node* mark = button ? MarkOf(&button->node()) : nullptr) mark->SetActive(false);
  }
};
TESSAREL_REGISTER(MatchThePiecesCellManager);

/// Send one piece to the left box and one to the right box. The first pick glides to the left box, the second to the
/// right one, and then the couple is judged against `answers`: right counts the step half a second later and the
/// couple stays; wrong fails, and the pieces glide back. Picking the first piece again sends it back.
class MatchCoupleCellManager final : public BaseCellManager {
 public:
  static void Describe(Type<MatchCoupleCellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("leftBox", &MatchCoupleCellManager::leftBox);
    type.Field("rightBox", &MatchCoupleCellManager::rightBox);
    type.Field("answers", &MatchCoupleCellManager::answers);
    type.Field("rectTransforms", &MatchCoupleCellManager::rectTransforms);
    type.Operation("MoveToTarget", &MatchCoupleCellManager::MoveToTarget);
  }

  void MoveToTarget(int index) {
    if (counter > 1) return;
    Ref<Node>* found = Entry(rectTransforms, index - 1, *this, "rectTransforms");
    if (!found || !*found || !leftBox || !rightBox) return;
    Node& piece = **found;
    const int pick = counter++;
    tempPositions[pick] = glm::vec2(piece.WorldPosition());
    tempIndex[pick] = index;
    if (pick == 0) {
      Chain(*this).MoveTo(piece, *leftBox, 0.1f).Play();
    } else if (tempIndex[0] != index) {
      Chain(*this).MoveTo(piece, *rightBox, 0.1f).Call([this] { Judge(); }).Play();
    } else {
      Chain(*this).Move(piece, {tempPositions[0], 0}, 0.1f).Play();
      counter = 0;
    }
  }

  Ref<Node> leftBox;
  Ref<Node> rightBox;
  std::vector<int> answers;
  std::vector<Ref<Node>> rectTransforms;
  int counter = 0;
  std::array<glm::vec2, 2> tempPositions{};
  std::array<int, 2> tempIndex{};

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    tempPositions = {};
    tempIndex = {};
  }

 private:
  void Judge() {
    if (counter != 2) return;
    for (std::size_t i = 0; i < answers.size() && i < tempIndex.size(); ++i) {
      if (tempIndex[i] != answers[i]) {
        Failure();
        RunAfter(*this, 0.2f, [this] { SendBack(); });
        return;
      }
    }
    RunAfter(*this, 0.5f, [this] { NextStep(); });
  }

  void SendBack() {
    for (int pick = 0; pick < 2; ++pick) {
      Ref<Node>* found = Entry(rectTransforms, tempIndex[pick] - 1, *this, "rectTransforms");
      if (found && *found) Chain(*this).Move(**found, {tempPositions[pick], 0}, 0.2f).Play();
    }
    counter = 0;
  }
};
TESSAREL_REGISTER(MatchCoupleCellManager);

/// Pick the two objects that belong together. Each pick plays the object's "picked" transitions; the second pick is
/// judged while every button is off: the pair `answers1`, `answers2` (either way round) counts the step half a
/// second later, anything else fails, and the picks play their "released" transitions before the buttons return.
class MatchPairsCellManager final : public BaseCellManager {
 public:
  static void Describe(Type<MatchPairsCellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("answers1", &MatchPairsCellManager::answers1);
    type.Field("answers2", &MatchPairsCellManager::answers2);
    type.Field("rectTransforms", &MatchPairsCellManager::rectTransforms);
    type.Field("buttons", &MatchPairsCellManager::buttons);
    type.Operation("SelectPairObject", &MatchPairsCellManager::SelectPairObject);
  }

  void SelectPairObject(int index) {
    if (cantClickNow || clickCounter > 1) return;
    Ref<Node>* object = Entry(rectTransforms, index, *this, "rectTransforms");
    if (!object || !*object) return;
    tempIndex[clickCounter++] = index;
    StartChain(MarkOf(object->Get()));
    if (clickCounter == 2) Judge();
  }

  void Failure() override {
    BaseCellManager::Failure();
    RunForLevel(*this, Release());
  }

  int answers1 = 0;
  int answers2 = 0;
  std::vector<Ref<Node>> rectTransforms;
  std::vector<Ref<ui::Button>> buttons;
  bool cantClickNow = false;
  int clickCounter = 0;
  std::array<int, 2> tempIndex{};

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    tempIndex = {};
  }

 private:
  void Judge() {
    SetAllInteractable(buttons, false);
    cantClickNow = true;
    const bool right = (tempIndex[0] == answers1 && tempIndex[1] == answers2) ||
                       (tempIndex[0] == answers2 && tempIndex[1] == answers1);
    if (right) {
      RunAfter(*this, 0.5f, [this] { NextStep(); });
    } else {
      Failure();
    }
  }

  Routine Release() {
    co_await Seconds(0.7f);
    for (int pick : tempIndex) {
      Extensions::Info(*this, fmt::format("tempIndex[i] : {}", pick));
      Ref<Node>* object = Entry(rectTransforms, pick, *this, "rectTransforms");
      if (object && *object && (*object)->ChildCount() > 1) StartChain(&(*object)->Child(1));
    }
    co_await Seconds(0.7f);
    clickCounter = 0;
    cantClickNow = false;
    SetAllInteractable(buttons, true);
  }
};
TESSAREL_REGISTER(MatchPairsCellManager);

}  // namespace tessarel
