// Cross-promotion, as far as the map asks it.
#pragma once

namespace tessarel {

class CrossPromoManager {
 public:
  /// At least one cross-promotion game is configured.
  static bool IsCrossPromoValid();
};

}  // namespace tessarel
