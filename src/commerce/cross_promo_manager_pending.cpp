/*
 * Reports that no game is promoted, without consulting a manager or model.
 */
#include "commerce/cross_promo_manager.h"

namespace tessarel {

bool CrossPromoManager::IsCrossPromoValid() { return false; }

}  // namespace tessarel
