// The lift's display has gone blank and its buttons show pictures, not floors: the level it stands on is written in
// the game screen's own title. The template's LevelNumberPosition lays a clear tap area over that title; the level
// raises it above the header so that a finger reaches it, and a tap there writes the level's number on the lift's
// display and plays the doors opening before the level is won.
#include <string>

#include "app/layout/layout_helpers.h"
#include "app/levels/base_cell_manager.h"
#include "app/levels/level_manager.h"
#include "app/templates/level_rules.h"
#include "engine/scene/type_of.h"
#include "engine/ui/label.h"
#include "levels/riddles/hud/hud_family.h"

namespace tessarel {

class Level827CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level827CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("display", &Level827CellManager::display);
    type.Field("finalTransition", &Level827CellManager::finalTransition);
    type.Field("finalTransitionWaitTime", &Level827CellManager::finalTransitionWaitTime);
    type.Operation("NumberTapped", &Level827CellManager::NumberTapped);
  }

  /// The title was tapped: the lift shows the level's number, its doors open, and the level is won.
  void NumberTapped() {
    if (finale_.Begun()) return;
    if (auto* text = display.Get()) {
      const auto* levels = LevelManager::Instance();
      const int number = levels && IsCurrentLevel() ? levels->CurrentLevelNo() : 0;
      if (number > 0) text->SetText(std::to_string(number));
    }
    finale_.Play(*this, 0, finalTransition, finalTransitionWaitTime);
  }

  /// A picture button pressed once the lift is on its way fails nothing.
  void Failure() override {
    if (!finale_.Begun()) BaseCellManager::Failure();
  }

  Ref<ui::Label> display;
  Ref<Node> finalTransition;
  float finalTransitionWaitTime = 1.5f;

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    // The header is drawn and touched above the level: the tap area over its title goes up there with it.
    const Node* title = hud::FindControl(*this, "LevelNumberButton");
    const auto* placer = node().Get<LevelNumberPosition>();
    if (title && placer && placer->levelT) raised_.Raise(*placer->levelT, *title, *this);
  }

  void OnDestroy() override {
    raised_.Remove(*this);
    BaseCellManager::OnDestroy();
  }

 private:
  hud::RaisedPieces raised_;
  Finale finale_;
};
TESSAREL_REGISTER(Level827CellManager);

}  // namespace tessarel
