// The stars are the answer: any rating counts the level's step at once and shows the number chosen; five stars first
// open the rate prompt (unless the player has rated before) and count when it is dismissed. A prompt dismissed after
// the level was left reaches nothing.
#include <string>

#include "app/levels/base_cell_manager.h"
#include "core/extensions/utility_extensions.h"
#include "device/rating/rate_manager.h"
#include "engine/scene/type_of.h"
#include "engine/ui/label.h"

namespace tessarel {

class Level5CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level5CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("targetText", &Level5CellManager::targetText);
    type.Operation("RateButton", &Level5CellManager::RateButton);
  }

  void RateButton(int rate) {
    RateManager::OnRateClickInGame(rate);
    bool prompted = false;
    if (rate == 5) {
      UtilityExtensions::Print(*this, "Requesting rate..");
      if (!RateManager::IsRateUsClicked()) {
        RateManager::CallNativePopup([level = Ref<Level5CellManager>(this)] {
          if (auto* self = level.Get()) self->NextStep();
        });
        prompted = true;
      }
    }
    if (auto* text = targetText.Get()) text->SetText(std::to_string(rate));
    if (!prompted) NextStep();
  }

  Ref<ui::Label> targetText;
};
TESSAREL_REGISTER(Level5CellManager);

}  // namespace tessarel
