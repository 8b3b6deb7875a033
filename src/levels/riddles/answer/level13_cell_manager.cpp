// Question 13: two seven-segment digits laid out in sticks. Sliding sticks into the right pattern wins, and so does
// typing the number the pattern makes.
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "app/levels/base_cell_manager.h"
#include "engine/motion/scene/node_tweens.h"
#include "engine/motion/tween.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"

namespace tessarel {

/// The board: three rows of horizontal segments (one of each digit per row; slot k on the left, k + 3 on the right)
/// and four columns of vertical segments (two per digit; slot k in the upper half, k + 4 in the lower). A stick lies
/// in a row or column when it is nearer than `offsetPos` to it (the first in list order). Each drop snaps the stick
/// onto a free row or column, or slides it back to where its drag began when that slot is taken; the board is then
/// read again from the sticks' places, and the pattern of the final lists wins.
class Level13CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level13CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("answer", &Level13CellManager::answer);
    type.Field("horizontalLocations", &Level13CellManager::horizontalLocations);
    type.Field("verticalLocations", &Level13CellManager::verticalLocations);
    type.Field("horizontalObjects", &Level13CellManager::horizontalObjects);
    type.Field("verticalObjects", &Level13CellManager::verticalObjects);
    type.Field("offsetPos", &Level13CellManager::offsetPos);
    type.Operation("SaveStartPosition", &Level13CellManager::SaveStartPosition);
    type.Operation("HorizontalPick", &Level13CellManager::HorizontalPick);
    type.Operation("VerticalPick", &Level13CellManager::VerticalPick);
  }

  void SaveStartPosition(Node* rect) {
    if (rect) tmpPosition = rect->anchoredPosition();
  }

  void HorizontalPick(Node* rect) { Pick(rect, true); }
  void VerticalPick(Node* rect) { Pick(rect, false); }

  void ResetLists() {
    verticalList.fill(0);
    horizontalList.fill(0);
  }

  void RefreshLocations() {
    ResetLists();
    for (auto& piece : horizontalObjects) {
      if (auto slot = piece ? HorizontalSlot(*piece) : std::nullopt) horizontalList[*slot] = 1;
    }
    for (auto& piece : verticalObjects) {
      if (auto slot = piece ? VerticalSlot(*piece) : std::nullopt) verticalList[*slot] = 1;
    }
  }

  bool CheckFinalLists() const { return verticalList == finalVerticalList && horizontalList == finalHorizontalList; }
  bool CheckCorrectAnswer() const { return CheckFinalLists(); }

  void NextStep() override {
    if (isFinished) return;
    BaseCellManager::NextStep();
    if (stepSize() == questionStepSize) isFinished = true;
  }

  void NextStepWithValues(Values values) override {
    BaseCellManager::NextStepWithValues(values);
    int typed = -1;
    if (!TryGetInputValue(typed, values)) return;
    if (typed == answer) {
      NextStep();
    } else if (!isFinished) {
      // A wrong number after the win would fail a level that is already won.
      Failure();
    }
  }

  int answer = 0;
  std::vector<float> horizontalLocations;
  std::vector<float> verticalLocations;
  std::vector<Ref<Node>> horizontalObjects;
  std::vector<Ref<Node>> verticalObjects;
  std::array<int, 8> verticalList{};
  std::array<int, 6> horizontalList{};
  std::array<int, 8> finalVerticalList{1, 1, 1, 0, 0, 1, 0, 1};
  std::array<int, 6> finalHorizontalList{1, 1, 1, 1, 1, 1};
  float offsetPos = 100;
  glm::vec2 tmpPosition{0};
  bool isFinished = false;

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    RefreshLocations();
  }

 private:
  /// The first location within offsetPos of `value`, in list order.
  std::optional<std::size_t> Nearest(const std::vector<float>& locations, float value) const {
    for (std::size_t k = 0; k < locations.size(); ++k)
      if (std::abs(locations[k] - value) < offsetPos) return k;
    return std::nullopt;
  }

  std::optional<std::size_t> HorizontalSlot(const Node& piece) const {
    const auto at = piece.anchoredPosition();
    const auto row = Nearest(horizontalLocations, at.y);
    if (!row || *row > 2) return std::nullopt;
    return *row + (at.x > 0 ? 3 : 0);
  }

  std::optional<std::size_t> VerticalSlot(const Node& piece) const {
    const auto at = piece.anchoredPosition();
    const auto column = Nearest(verticalLocations, at.x);
    if (!column || *column > 3) return std::nullopt;
    return *column + (at.y > 0 ? 0 : 4);
  }

  void Pick(Node* rect, bool horizontal) {
    if (!rect) return;
    const auto& locations = horizontal ? horizontalLocations : verticalLocations;
    const auto at = rect->anchoredPosition();
    if (const auto line = Nearest(locations, horizontal ? at.y : at.x)) {
      const auto slot = horizontal ? HorizontalSlot(*rect) : VerticalSlot(*rect);
      const bool taken = slot && (horizontal ? horizontalList[*slot] : verticalList[*slot]) == 1;
      if (taken) {
        auto back = horizontal ? tween::MoveAnchoredY(*rect, tmpPosition.y, 0.5f)
                               : tween::MoveAnchoredX(*rect, tmpPosition.x, 0.5f);
        back->OnComplete([this] { RefreshLocations(); });
      } else if (horizontal) {
        tween::MoveAnchoredY(*rect, locations[*line], 0.5f);
      } else {
        tween::MoveAnchoredX(*rect, locations[*line], 0.5f);
      }
    }
    RefreshLocations();
    if (CheckFinalLists()) NextStep();
  }
};
TESSAREL_REGISTER(Level13CellManager);

}  // namespace tessarel
