// The lawn mower: the canvas roller's road game on a lawn of horizontal strips. There is one mower and no choice to
// make; it faces the way it mows by turning round the upright axis (mirrored on strips mown to the right), shows its
// cut grass only while it mows, and the last strip brings out the sun before the win.
#include "engine/motion/scene/transition.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/image.h"
#include "levels/mechanics/roller/canvas_roller_splat.h"

namespace tessarel {

class LawnMoverController final : public RollerController {
 public:
  static void Describe(Type<LawnMoverController>& type) {
    type.Base<RollerController>();
    type.Field("effect", &LawnMoverController::effect);
  }

  Ref<Node> effect;

  void TakePosition(const SegmentProperties& segment, float duration) override {
    if (effect) effect->SetActive(false);
    RollerController::TakePosition(segment, duration);
  }
  void Roll(const SegmentProperties& segment, float duration) override {
    if (effect) effect->SetActive(true);
    RollerController::Roll(segment, duration);
  }

 protected:
  void Place(glm::vec2 position, float angle, bool turn) override {
    node().SetLocalPosition({position, 0});
    if (turn) node().SetLocalEulerAngles({0, angle, 0});
  }
};
TESSAREL_REGISTER(LawnMoverController);

class Level803CellManager final : public CanvasRollerSplatCellManager {
 public:
  static void Describe(Type<Level803CellManager>& type) {
    type.Base<CanvasRollerSplatCellManager>();
    type.Field("mainsky", &Level803CellManager::mainsky);
    type.Field("finalsky", &Level803CellManager::finalsky);
    type.Field("mainsun", &Level803CellManager::mainsun);
    type.Field("finalsun", &Level803CellManager::finalsun);
  }

  Ref<Transition> mainsky;
  Ref<Transition> finalsky;
  Ref<Transition> mainsun;
  Ref<Transition> finalsun;

  /// Only the mower at `correctRollerId` ever sets off; any other pick leaves the level waiting for good.
  void SelectRoller(int index) override {
    if (selectedRoller || currentCanvasRollGameState != CanvasRollGameState::None) return;
    if (index < 0 || index >= int(randomizedRollerIds.size())) return;
    const int id = randomizedRollerIds[std::size_t(index)];
    if (id < 0 || id >= int(rollerList.size()) || !rollerList[std::size_t(id)]) return;
    selectedRoller = rollerList[std::size_t(id)];
    selectedRollPainterController = selectedRoller->Get<RollerController>();
    if (!selectedRollPainterController || id != correctRollerId) return;
    currentCanvasRollGameState = CanvasRollGameState::CorrectSelection;
    selectedRollPainterController->TakePosition(currentSegmentProperties, 0.5f);
  }

  /// Lawn strips run from side to side only; the mower faces left as drawn and right mirrored.
  SegmentProperties ExtractRoadProperties(int index, float parentHeight) const override {
    SegmentProperties segment;
    segment.segmentId = index;
    if (index < 0 || index >= int(segmentImages.size()) || !segmentImages[std::size_t(index)]) return segment;
    ui::Image& image = *segmentImages[std::size_t(index)];
    const glm::vec2 size = image.node().Size();
    const glm::vec2 at(image.node().localPosition());
    const float w = size.x;
    const float H = parentHeight != 0 ? parentHeight : 1.0f;
    segment = {index, &image, size.y, w, 0, {0, 0}, {0, 0}, 0, 0};
    if (image.fillMethod() != ui::ImageFillMethod::Horizontal) return segment;
    if (image.fillOrigin() == FillOrigin::Left)
      segment = {index, &image, size.y, w, 'W', {at.x + w / 2, at.y}, {at.x - w / 2, at.y}, 0, w / H};
    else if (image.fillOrigin() == FillOrigin::Right)
      segment = {index, &image, size.y, w, 'E', {at.x - w / 2, at.y}, {at.x + w / 2, at.y}, 180, w / H};
    return segment;
  }

 protected:
  bool ShufflesRollers() const override { return false; }

  void FinishRoad() override {
    for (const auto& transition : methodTransitions)
      if (transition) transition->Start();
    for (const auto& transition : {mainsky, mainsun, finalsky, finalsun})
      if (transition) transition->Start();
    ReportSuccess();
  }
};
TESSAREL_REGISTER(Level803CellManager);

}  // namespace tessarel
