// How a heap of particles looks like liquid: the drops of some fill areas drawn as one merged surface over a
// rectangle, redrawn every frame from where the drops are.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/image.h"
#include "engine/render/metaballs.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/type.h"
#include "levels/mechanics/liquid/liquid_particles.h"

namespace tessarel::liquid {

/// On a rectangle with a RawImage: shows the particles of `fillers` as a merged surface of `colour`. The rectangle
/// should cover where the liquid can go; drops outside it are not shown. The particles themselves need no picture.
class LiquidSurface : public Component {
 public:
  static void Describe(Type<LiquidSurface>& type);

  std::vector<Ref<LiquidFiller>> fillers;
  /// Further drops: the active children of these nodes (a pipe's pour).
  std::vector<Ref<Node>> dropParents;
  Color colour{0.25f, 0.6f, 1.0f, 1.0f};
  /// A lone drop's radius on the surface, in the rectangle's units.
  float dropRadius = 12;
  /// Rectangle units per picture pixel: coarser is cheaper, finer is crisper.
  float cellSize = 4;
  float softness = 0.35f;
  /// Cinders are drawn too unless this is set.
  bool skipCinders = true;

  /// Draws the surface now (each late update does). Drops that lie as they did when it was last drawn, over the same
  /// rectangle in the same style, would draw the same picture: it is kept. Moving drops are drawn again into the
  /// picture shown, while it keeps its size, rather than into a fresh one each frame.
  void Redraw();
  /// The drops drawn last, in the rectangle's plane.
  const std::vector<glm::vec2>& drops() const { return centres_; }

 protected:
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  /// What the picture last drawn was drawn from.
  struct Drawn {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    int width = 0;
    int height = 0;
    MetaballStyle style;
    bool operator==(const Drawn&) const;
  };
  std::shared_ptr<Image> lastPicture_;
  Drawn last_;
  std::vector<glm::vec2> lastCentres_;
  std::vector<glm::vec2> centres_;
  std::vector<float> field_;
};

}  // namespace tessarel::liquid
