// The liquid worlds: mirrored worlds whose water lies in fill areas, filled again whenever the game starts over.
#pragma once

#include <glm/vec2.hpp>

#include <cstddef>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/type.h"
#include "levels/mechanics/world/three_dim_world.h"

namespace tessarel::liquid {

/// A world game whose liquids come from `fillAreas` (objects with a LiquidFiller). The finger drags as in every world;
/// a tap is not translated.
class LiquidWorldController : public ThreeDimWorldControllerBase {
 public:
  static void Describe(Type<LiquidWorldController>& type);

  std::vector<Ref<Node>> fillAreas;

  void OnFingerTap(glm::vec2 fingerPosition) override;

  /// Raises the success or failure callback.
  void RaiseSuccess() { OnSuccessDelegate.Raise(); }
  void RaiseFailure() { OnFailureDelegate.Raise(); }

 protected:
  /// Destroys the particles every fill area has made and fills it again.
  void RefillAreas();
  /// How many particles fill area `index` makes: 0 for an area that is missing or has no filler.
  int ParticlesIn(std::size_t index) const;
  /// The refill timer of the worlds that fill again by themselves: counts `timer` down and, once it is below 0,
  /// refills every area and sets it to 10 s again.
  void TickRefill(float& timer);
};

}  // namespace tessarel::liquid
