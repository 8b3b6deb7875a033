// Pop-up targets: each target rises from a hole picked at random, waits a moment and drops back, then comes up again
// elsewhere. The right ones must be tapped a number of times in a row; a wrong one sets the count back to nothing.
#pragma once

#include <mutex>
#include <vector>

#include <glm/vec3.hpp>

#include "app/levels/base_cell_manager.h"

namespace tessarel {

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

/// One target; its parent is the hole frame that is moved to the hole it comes up in.
class Level58Target final : public Component {
 public:
  static void Describe(Type<Level58Target>& type);

  Ref<Node> rect;
  Ref<ui::Image> image;
  int currentPositionIndex = -1;
  Ref<ui::Button> button;
  bool showing = false;

  void Show(int index);
  void Hide();
  /// Tapped: no more taps until its next rise, and it fades out where it is.
  void Tapped();

 protected:
  void OnStart() override;
};

class Level58CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level58CellManager>& type);

  Ref<ui::Label> stepText;
  std::vector<glm::vec3> positions;
  std::vector<Ref<Level58Target>> targets;
  std::mutex locker;

  void TrueTarget(Node* target);
  void FalseTarget(Node* target);
  void PlaceTarget(Level58Target* target);
  /// The first free hole from `candidate` on (a random one when below 0), or -1 when every hole is taken.
  int RandomPlaceIndex(int candidate);
  void UpdateStepText();

 protected:
  void OnStart() override;

 private:
  Routine StartPlacement(Ref<Level58Target> target, int index);
  /// Up out of the hole, a moment's wait, down again, the hole freed, and after `pause` the next rise elsewhere.
  Routine Rise(Ref<Level58Target> target, float pause);
};

}  // namespace tessarel
