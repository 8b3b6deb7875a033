// Numbered pieces go into numbered slots: each seated piece greys its slot and shows its take-back button. Once every
// slot is filled the answer is judged: the right one wins 0.5 s later; a wrong one is a failure, and the pieces glide
// back. ResetPosition, bound to a take-back button, returns one piece and frees its slot.
#include <algorithm>
#include <vector>

#include "engine/motion/tween.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets/draggable.h"
#include "levels/riddles/drag/numbered_slots.h"

namespace tessarel {

class Level268CellManager final : public drag::NumberedSlotsLevel {
 public:
  static void Describe(Type<Level268CellManager>& type) {
    type.Base<drag::NumberedSlotsLevel>();
    type.Field("buttonList", &Level268CellManager::buttonList);
    type.Field("imageList", &Level268CellManager::imageList);
    type.Field("answerList", &Level268CellManager::answerList);
    type.Operation("ResetPosition", &Level268CellManager::ResetPosition);
    type.Operation("GetIndex", &Level268CellManager::GetIndex);
  }

  void NextStepWithInteraction(Nodes objects) override {
    const auto placement = ReadPlacement(objects);
    // A piece or slot the lists do not know (a piece touching another piece) changes nothing.
    if (!placement || !Knows(*placement)) return;
    if (!IsCountFull()) Place(*placement);
    if (!IsCountFull()) return;
    if (tmpAnswers == answerList) {
      WinAfter(0.5f);
    } else {
      Failure();
      ReturnAllThenReset(kReturnSeconds);
    }
  }

  /// Takes piece `index` (from 1) back to where it started.
  void ResetPosition(int index) {
    if (!Entry(buttonList, index - 1, *this, "buttonList")) return;
    SetShown(buttonList[static_cast<std::size_t>(index - 1)], false);
    if (auto flight = ReturnPiece(index, kReturnSeconds)) flight->OnComplete([this, index] { TakenBack(index); });
  }

  /// Bound to the pieces' presses in templates that want one; it has nothing to do.
  void GetIndex() {}

  std::vector<Ref<Node>> buttonList;
  std::vector<Ref<ui::Graphic>> imageList;
  std::vector<int> answerList;
  /// The piece number in each slot, 0 for an empty one.
  std::vector<int> tmpAnswers;

 protected:
  void OnStart() override {
    NumberedSlotsLevel::OnStart();
    tmpAnswers.assign(playerTransforms.size(), 0);
    for (auto& button : buttonList) SetShown(button, false);
  }

  void Reset() override {
    NumberedSlotsLevel::Reset();
    std::fill(tmpAnswers.begin(), tmpAnswers.end(), 0);
    for (auto& button : buttonList) SetShown(button, false);
    for (auto& image : imageList) Tint(image, Color::White());
  }

 private:
  static constexpr float kReturnSeconds = 0.2f;
  static constexpr Color kTaken{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};

  bool Knows(const drag::Placement& placement) const {
    const auto inRange = [](int number, std::size_t size) { return number >= 1 && std::size_t(number) <= size; };
    return inRange(placement.pieceNumber, buttonList.size()) && inRange(placement.slotNumber, tmpAnswers.size()) &&
           inRange(placement.slotNumber, imageList.size());
  }

  void Place(const drag::Placement& placement) {
    Seat(placement);
    tmpAnswers[static_cast<std::size_t>(placement.slotNumber - 1)] = placement.pieceNumber;
    SetShown(buttonList[static_cast<std::size_t>(placement.pieceNumber - 1)], true);
    Tint(imageList[static_cast<std::size_t>(placement.slotNumber - 1)], kTaken);
    AddStep();
  }

  // The piece is home again: it can be dragged and touched again, and the slot that held it is free. The count only
  // falls for a slot that really held the piece, so a take-back after a failure (the count already 0) cannot leave
  // it below 0 and keep three placed pieces from ever being judged.
  void TakenBack(int index) {
    if (auto* collider = Entry(boxColliders, index + 2, *this, "boxColliders"); collider && collider->Get())
      (*collider)->SetEnabled(true);
    if (auto* drag = Entry(dragList, index - 1, *this, "dragList"); drag && drag->Get()) (*drag)->SetEnabled(true);
    for (std::size_t slot = 0; slot < tmpAnswers.size(); ++slot) {
      if (tmpAnswers[slot] != index) continue;
      tmpAnswers[slot] = 0;
      if (stepSize() > 0) SetStepSize(stepSize() - 1);
      if (slot < boxColliders.size() && boxColliders[slot]) boxColliders[slot]->SetEnabled(true);
      Tint(imageList[slot], Color::White());
      return;
    }
    ReturnAllThenReset(kReturnSeconds);
  }

  static void SetShown(Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
  }
  static void Tint(Ref<ui::Graphic>& image, const Color& colour) {
    if (image) image->SetColor(colour);
  }
};
TESSAREL_REGISTER(Level268CellManager);

}  // namespace tessarel
