// Stand-in until the shop lands.
#include "commerce/hint_skip_shop.h"

namespace tessarel {

void HintSkipShopController::Initialize(bool, std::function<void(bool)>) {}

}  // namespace tessarel
