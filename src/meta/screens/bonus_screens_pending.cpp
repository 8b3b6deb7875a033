/*
 * Defines both two-argument Initialize overloads as no-ops that leave the controllers' fields
 * untouched.
 */
#include "meta/screens/bonus_screens.h"

namespace tessarel {

void OstrelsJourneyIntroController::Initialize(int, int) {}
void BonusFetchProgressController::Initialize(BonusCategory, int) {}

}  // namespace tessarel
