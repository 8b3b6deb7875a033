/*
 * Refills a world's liquid by asking the filler on each fill area to remake its particles, either
 * on request or when a countdown kept by the caller runs out. Areas without a node or filler are
 * passed over.
 */
#include "levels/mechanics/liquid/liquid_world.h"

#include "engine/platform/clock.h"
#include "engine/scene/fields.h"
#include "levels/mechanics/liquid/liquid_particles.h"

namespace tessarel::liquid {

namespace {
constexpr float kRefillSeconds = 10;
}  // namespace

void LiquidWorldController::Describe(Type<LiquidWorldController>& type) {
  type.Base<ThreeDimWorldControllerBase>();
  type.Field("fillAreas", &LiquidWorldController::fillAreas);
}

void LiquidWorldController::OnFingerTap(glm::vec2 /*fingerPosition*/) {}

void LiquidWorldController::RefillAreas() {
  for (const Ref<Node>& area : fillAreas)
    if (Node* found = area.Get())
      if (auto* filler = found->Get<LiquidFiller>()) filler->ResetParticles();
}

int LiquidWorldController::ParticlesIn(std::size_t index) const {
  const Node* area = index < fillAreas.size() ? fillAreas[index].Get() : nullptr;
  const LiquidFiller* filler = area ? area->Get<LiquidFiller>() : nullptr;
  return filler ? filler->particleCount : 0;
}

// A timer that starts at 0 refills on the first tick with time passed; the overshoot is dropped,
// not taken off the next 10 s.
void LiquidWorldController::TickRefill(float& timer) {
  timer -= Clock().deltaTime;
  if (timer >= 0) return;
  RefillAreas();
  timer = kRefillSeconds;
}

}  // namespace tessarel::liquid
