// Story chapter 12, the old mural: patches of soot hide the mountain path, and each comes off with one swipe of a
// finger across it. The clean mural shows a button that opens the second panel, which opens the third, which ends the
// level.
#include <algorithm>
#include <vector>

#include "app/input/swipe_listener.h"
#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "engine/motion/scene/transition.h"
#include "engine/platform/clock.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets/button.h"

namespace tessarel {

/// The swipe listener's areas lie over the soot patches (`dirts`), in the same order. A swipe that starts in an area
/// wipes that patch once: the patch shrinks in half a second towards the edge the finger moved to. When every patch
/// is clean, half a second later (real time) the level's first transition component plays and the button for the
/// second panel appears.
class Qzlevel12CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Qzlevel12CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("swipeController", &Qzlevel12CellManager::swipeController);
    type.Field("dirts", &Qzlevel12CellManager::dirts);
    type.Field("buttonForSecondPanel", &Qzlevel12CellManager::buttonForSecondPanel);
    type.Field("secondPanel", &Qzlevel12CellManager::secondPanel);
    type.Field("thirdPanel", &Qzlevel12CellManager::thirdPanel);
    type.Operation("DisplaySecondPanel", &Qzlevel12CellManager::DisplaySecondPanel);
    type.Operation("DisplayThirdPanel", &Qzlevel12CellManager::DisplayThirdPanel);
  }

  static constexpr float kCleanSeconds = 0.5f;

  void OnFingerSwipe(char swipeDirection, int areaIndex) {
    Flag* clean = Entry(isClean, areaIndex, *this, "isClean");
    if (!clean || clean->set) return;
    clean->set = true;
    if (Ref<ui::Image>* dirt = Entry(dirts, areaIndex, *this, "dirts"); dirt && *dirt)
      Run(CleanDirtCoroutine(*dirt, swipeDirection));
    if (std::all_of(isClean.begin(), isClean.end(), [](const Flag& flag) { return flag.set; }))
      RunForLevel(*this, ShowButtonSoon());
  }

  void DisplaySecondPanel() {
    if (secondPanel) StartFirstSet(*secondPanel);
  }

  void DisplayThirdPanel() {
    if (thirdPanel) StartFirstSet(*thirdPanel);
    RunForLevel(*this, SucceedSoon());
  }

  Ref<SwipeListener> swipeController;
  std::vector<Ref<ui::Image>> dirts;
  Ref<ui::Button> buttonForSecondPanel;
  Ref<Node> secondPanel;
  Ref<Node> thirdPanel;
  std::vector<Flag> isClean;

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    isClean.assign(dirts.size(), Flag{});
    if (swipeController) swipeController->OnFingerSwipeEvent.Add(this, &Qzlevel12CellManager::OnFingerSwipe);
  }

 private:
  /// The set of the node's first transition component.
  static void StartFirstSet(Node& node) {
    if (auto* transition = node.Get<Transition>()) transition->StartTransition();
  }

  /// Picks the fill's direction so that what is left of the patch lies at the edge the finger moved to.
  static void AimFill(ui::Image& dirt, char direction) {
    using Method = ui::ImageFillMethod;
    switch (direction) {
      case 'E':
        return Aim(dirt, Method::Horizontal, FillOrigin::Right);
      case 'W':
        return Aim(dirt, Method::Horizontal, FillOrigin::Left);
      case 'N':
        return Aim(dirt, Method::Vertical, FillOrigin::Top);
      case 'S':
        return Aim(dirt, Method::Vertical, FillOrigin::Bottom);
      default:
        return;  // a swipe with no direction keeps the fill as it was
    }
  }
  static void Aim(ui::Image& dirt, ui::ImageFillMethod method, FillOrigin origin) {
    dirt.SetFillMethod(method);
    dirt.SetFillOrigin(origin);
  }

  Routine CleanDirtCoroutine(Ref<ui::Image> dirt, char direction) {
    AimFill(*dirt, direction);
    float t = 0;
    while (dirt) {
      t += Clock().deltaTime;
      if (t / kCleanSeconds >= 1) {
        dirt->SetFillAmount(0);
        co_return;
      }
      dirt->SetFillAmount(1 - t / kCleanSeconds);
      co_await NextFrame{};
    }
  }

  Routine ShowButtonSoon() {
    co_await RealSeconds(0.5);
    if (auto* transition = node().Get<Transition>()) transition->Start();
    if (buttonForSecondPanel) buttonForSecondPanel->node().SetActive(true);
  }

  Routine SucceedSoon() {
    co_await RealSeconds(2);
    ReportSuccess();
  }
};
TESSAREL_REGISTER(Qzlevel12CellManager);

}  // namespace tessarel
