// The levels that judge answers: a typed number, taps in order, shakes, and an accusation backed by proofs.
#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "app/templates/level_rules.h"
#include "app/templates/number_input_cell_manager.h"
#include "app/templates/who_is_lying_cell_manager.h"
#include "core/logging/extensions.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_of.h"
#include "engine/templates/template_library.h"
#include "engine/ui/label.h"

namespace tessarel {

void NumberInputCellManager::Describe(Type<NumberInputCellManager>& type) {
  type.Base<BaseCellManager>();
  type.Field("answer", &NumberInputCellManager::answer);
}

// Counts one step per call until the count is full, and judges the number in the same call that
// fills it. With questionStepSize 1, the first call moves the count from 0 to 1 and compares at
// once. After a wrong number won_ stays false, so another can be judged; after a right one,
// further calls are ignored.
void NumberInputCellManager::NextStepWithValues(Values values) {
  if (won_) return;
  if (stepSize() < questionStepSize) SetStepSize(stepSize() + 1);
  int typed = -1;
  if (stepSize() != questionStepSize || !TryGetInputValue(typed, values)) return;
  won_ = typed == answer;
  if (won_) {
    ReportLevelWon(*this);
  } else {
    ReportLevelFailed(*this);
  }
}
TESSAREL_REGISTER(NumberInputCellManager);

namespace {

// Searches the node and its children depth first. Inactive branches and disabled labels do not
// count as text. A badge's own label makes its item count as showing text, which is why a second
// tap on the same item is ignored.
bool HoldsActiveText(const Node& node) {
  if (!node.IsActiveInHierarchy()) return false;
  if (auto* label = node.Get<ui::Label>(); label && label->enabled()) return true;
  bool found = false;
  node.ForEachChild([&](const Node& child) { found = found || HoldsActiveText(child); });
  return found;
}

// The whole name must be an integer that fits: "3" gives 3, while "3a", "+3", an empty name or an
// overflowing number gives nothing.
std::optional<int> NumberNamed(const std::string& name) {
  int value = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
  if (name.empty() || error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return value;
}

// The list is taken by value so that it lives in the coroutine across the wait. Each reference is
// checked afterwards, because a badge may have gone with its item in the meantime.
Routine DestroyLater(std::vector<Ref<Node>> badges) {
  co_await Seconds(1);
  for (auto& badge : badges)
    if (badge) badge->Destroy();
}

}  // namespace

/// Tap the items in the right order. Each tapped item gets a numbered badge; a tap out of order fails the level at once
/// and the badges go a second later; the whole sequence right closes the level. An item that already shows a text is
/// ignored, and so are taps once the sequence is complete.
class OrderedInputCellManager final : public BaseCellManager {
 public:
  static void Describe(Type<OrderedInputCellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("answer", &OrderedInputCellManager::answer);
    type.Field("numberBoxTemplate", &OrderedInputCellManager::numberBoxTemplate);
    type.Field("hideText", &OrderedInputCellManager::hideText);
    type.Field("finalTranstionStartTime", &OrderedInputCellManager::finalTranstionStartTime);
    type.Field("finalTranstionEndTime", &OrderedInputCellManager::finalTranstionEndTime);
    type.Field("finalTransitionObject", &OrderedInputCellManager::finalTransitionObject);
    type.Operation("SetNumberOnObject", &OrderedInputCellManager::SetNumberOnObject);
  }

  /// The item's node name is its number.
  void SetNumberOnObject(Node* item) {
    if (!item || finale_.Begun() || HoldsActiveText(*item)) return;
    const auto number = NumberNamed(item->name());
    if (!number) {
      Extensions::Error(*this, fmt::format("the item '{}' is not named by a number", item->Path()));
      return;
    }
    // The badge comes first, so a tap that cannot get one is not recorded and does not count as a
    // step.
    if (!PlaceBadge(*item)) return;
    orderList.push_back(*number);
    NextStep();
  }

  void NextStep() override {
    if (stepSize() < questionStepSize) {
      // The step count is also the position of the tap being judged. With answer {2, 1}, tapping 2
      // matches position 0 and moves the count to 1; tapping 3 next differs from the 1 at position
      // 1 and fails.
      const auto at = static_cast<std::size_t>(stepSize());
      if (at >= orderList.size() || at >= answer.size() || orderList[at] != answer[at]) {
        ResetAndFail();
        return;
      }
      SetStepSize(stepSize() + 1);
      if (hideText) hideText->SetActive(false);
    }
    if (stepSize() < questionStepSize) return;
    std::string judged;
    for (std::size_t i = 0; i < answer.size(); ++i)
      judged += fmt::format("{} == {}  ---", answer[i], i < orderList.size() ? std::to_string(orderList[i]) : "-");
    Extensions::Debug(*this, judged);
    // The full comparison also checks the length: questionStepSize has to equal the size of
    // answer, or even correct taps end in failure.
    if (orderList == answer) {
      finale_.Play(*this, finalTranstionStartTime, finalTransitionObject, finalTranstionEndTime);
    } else {
      ResetAndFail();
    }
  }

  std::vector<int> answer;
  TemplateName numberBoxTemplate;
  Ref<Node> hideText;
  float finalTranstionStartTime = 0.5f;
  float finalTranstionEndTime = 0.5f;
  Ref<Node> finalTransitionObject;
  std::vector<int> orderList;
  std::vector<Ref<Node>> numberBoxList;
  int order = 0;

 private:
  bool PlaceBadge(Node& item) {
    if (numberBoxTemplate.Empty()) {
      Extensions::Error(*this, fmt::format("'{}' has no numberBoxTemplate", node().Path()));
      return false;
    }
    Node& badge = item.Adopt(TemplateLibrary::Instance().Instantiate(scene(), numberBoxTemplate.name));
    if (auto* text = badge.GetInChildren<ui::Label>(true)) text->SetText(std::to_string(++order));
    numberBoxList.emplace_back(&badge);
    return true;
  }

  void ResetAndFail() {
    orderList.clear();
    // Emptying numberBoxList at once keeps the next attempt's badges apart from those waiting to
    // be destroyed.
    RunForLevel(*this, DestroyLater(std::exchange(numberBoxList, {})));
    order = 0;
    SetStepSize(0);
    ReportLevelFailed(*this);
    if (hideText) hideText->SetActive(true);
  }

  Finale finale_;
};
TESSAREL_REGISTER(OrderedInputCellManager);

/// Shake the phone: each shake from the shake listener counts a step and the full count wins. The first shake that
/// does not win reveals the hidden `effectedObjects`, each playing its own transitions.
class ShakeInputCellManager final : public BaseCellManager {
 public:
  static void Describe(Type<ShakeInputCellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("effectedObjects", &ShakeInputCellManager::effectedObjects);
  }

  void NextStep() override {
    if (won_) return;
    if (stepSize() < questionStepSize) SetStepSize(stepSize() + 1);
    // Checked before the reveal, so with questionStepSize 1 the first shake wins and reveals
    // nothing.
    if (stepSize() == questionStepSize) {
      won_ = true;
      ReportLevelWon(*this);
      return;
    }
    for (auto& object : effectedObjects) {
      // Objects already showing are skipped, so later shakes do not restart their transitions.
      if (!object || object->IsActiveInHierarchy()) continue;
      object->SetActive(true);
      StartChain(object.Get());
    }
  }

  std::vector<Ref<Node>> effectedObjects;

 private:
  bool won_ = false;
};
TESSAREL_REGISTER(ShakeInputCellManager);

void WhoIsLyingCellManager::Describe(Type<WhoIsLyingCellManager>& type) {
  type.Base<BaseCellManager>();
  type.Field("showYourProof", &WhoIsLyingCellManager::showYourProof);
  type.Field("proofCount", &WhoIsLyingCellManager::proofCount);
  type.Operation("CompleteProof", &WhoIsLyingCellManager::CompleteProof);
  type.Operation("CorrectAnswer", &WhoIsLyingCellManager::CorrectAnswer);
  type.Operation("WrongAnswer", &WhoIsLyingCellManager::WrongAnswer);
}

void WhoIsLyingCellManager::OnStart() {
  BaseCellManager::OnStart();
  // A negative proofCount is treated as 0, since the cast would otherwise turn it into a huge
  // size.
  proofCompletedList.assign(static_cast<std::size_t>(std::max(proofCount, 0)), Flag{});
}

// Marks one proof as shown. Repeating an index changes nothing, and an index outside the list is
// ignored.
void WhoIsLyingCellManager::CompleteProof(int index) {
  if (index >= 0 && index < proofCount && static_cast<std::size_t>(index) < proofCompletedList.size())
    proofCompletedList[static_cast<std::size_t>(index)].set = true;
}

bool WhoIsLyingCellManager::AllProofsShown() const {
  // True for an empty list, so a level with proofCount 0 accepts an accusation straight away.
  return std::all_of(proofCompletedList.begin(), proofCompletedList.end(), [](Flag proof) { return proof.set; });
}

void WhoIsLyingCellManager::CorrectAnswer() {
  if (!AllProofsShown()) {
    StartChain(showYourProof.Get());
  } else {
    NextStep();
  }
}

// Uses the same gate as CorrectAnswer: until all proofs are shown, a wrong accusation only plays
// the prompt and does not fail the level.
void WhoIsLyingCellManager::WrongAnswer() {
  if (!AllProofsShown()) {
    StartChain(showYourProof.Get());
  } else {
    Failure();
  }
}
TESSAREL_REGISTER(WhoIsLyingCellManager);

}  // namespace tessarel
