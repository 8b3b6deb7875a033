// When a picture drawn at one size may be shown at another without being drawn again.
#pragma once

#include <glm/vec2.hpp>

namespace tessarel {
class Node;
}

namespace tessarel::ui {

/// The pixel size a picture was last rasterised at, and the rule for re-using it.
///
/// A picture is drawn again when it would be shown more than 10 % larger than it was rasterised (it would look soft)
/// or at less than half that size (linear filtering would start to alias). Anything between re-uses the pixels, so
/// small pulses and jitter cost nothing. On a node shrinking away the pixels stand for any smaller size: it is gone
/// in a moment, and drawing it again at each halving on the way would cost a closing panel a frame or two.
class RasterSize {
 public:
  static constexpr float kGrowth = 1.1f;
  static constexpr float kShrink = 0.5f;

  bool Empty() const { return held_.x <= 0 || held_.y <= 0; }
  glm::ivec2 held() const { return held_; }
  void Set(glm::ivec2 size) { held_ = size; }
  void Reset() { held_ = {0, 0}; }

  /// Whether pixels rasterised at the held size may stand for `wanted`.
  bool Covers(glm::vec2 wanted) const {
    if (Empty()) return false;
    const glm::vec2 held(held_);
    return wanted.x <= held.x * kGrowth && wanted.y <= held.y * kGrowth && wanted.x >= held.x * kShrink &&
           wanted.y >= held.y * kShrink;
  }
  /// The same for a graphic on `node`: also any smaller size while the node is shrinking away (ShrinkingAway).
  bool Covers(glm::vec2 wanted, const Node& node) const;

 private:
  glm::ivec2 held_{0, 0};
};

/// A size in pixels fit to rasterise: rounded up, at least 1 and at most `largest` on each side.
glm::ivec2 PixelsFor(glm::vec2 size, int largest = 4096);

}  // namespace tessarel::ui
