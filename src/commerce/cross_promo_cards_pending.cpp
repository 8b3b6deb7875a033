// Until cross-promotion lands: no game list, so the small card hides; the big card follows the level test of the
// remote "crossPromoStartRangeFinish" (start, step, last level) while "crossPromoTestEnabled" is on.
#include <sstream>
#include <vector>

#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "commerce/cross_promo_cards.h"
#include "engine/scene/node.h"

namespace tessarel {

TESSAREL_REGISTER(MiniCrossPromoController);
TESSAREL_REGISTER(BigCrossPromoController);

void MiniCrossPromoController::Describe(Type<MiniCrossPromoController>&) {}
void BigCrossPromoController::Describe(Type<BigCrossPromoController>&) {}

void MiniCrossPromoController::Initialize() { node().SetActive(false); }

void BigCrossPromoController::InitializeWithLevel(int levelIndex) {
  const AdmostRemoteConfig& config = RemoteConfigManager::AdmostConfig();
  IsCrossPromoTime = false;
  if (!config.crossPromoTestEnabled) return;
  std::vector<int> range;
  std::stringstream in(config.crossPromoStartRangeFinish);
  for (std::string part; std::getline(in, part, ',');) {
    try {
      range.push_back(std::stoi(part));
    } catch (const std::exception&) {
      return;
    }
  }
  if (range.size() != 3 || range[1] <= 0) return;
  IsCrossPromoTime = levelIndex >= range[0] && levelIndex <= range[2] && (levelIndex - range[0]) % range[1] == 0;
}

}  // namespace tessarel
