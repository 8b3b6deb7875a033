// The flat shapes of the look, rasterised on the CPU and shared: rounded boxes and soft shadows.
#pragma once

#include <cstddef>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/render/image.h"
#include "engine/text/lru_cache.h"

namespace tessarel::ui {

/// A rounded box as rasterised. Between its corners a box is the same row over and over, and across, the same
/// column: a large box's picture has those stretches cut down to a few rows and columns, and is shown stretched back
/// over the box (the kept row and column repeated), which gives the pixels of the box drawn whole.
struct BoxPicture {
  std::shared_ptr<const tessarel::Image> pixels;
  /// The column (x) and row (y) of the picture that stand for the stretches cut out of it, and how many pixels each
  /// stretch was cut by (0 where nothing was: the column or row is then 0).
  glm::ivec2 kept{0};
  glm::ivec2 cut{0};

  bool Cut() const { return cut.x > 0 || cut.y > 0; }
  /// The box's measures in pixels, as shown: the picture's with the stretches put back.
  glm::ivec2 Size() const { return pixels ? glm::ivec2(pixels->width, pixels->height) + cut : glm::ivec2(0); }
};

/// Rasterised shapes by their exact pixel measures; the same measures give the same shared image (pointer-equal)
/// until evicted. Shapes are drawn in white and grey so that a tint gives them their colour. Not thread-safe.
class ShapePictures {
 public:
  explicit ShapePictures(std::size_t budgetBytes = std::size_t{32} << 20);

  /// A rounded rectangle `size` pixels big with corners of `radius`; with a `lip` the face is that much shorter
  /// and a grey copy shows below it (or, `pressed`, the face sits on the lip). All measures in pixels. A large box
  /// comes with its stretches cut (BoxPicture).
  BoxPicture RoundedBox(glm::ivec2 size, int radius, int lip, bool pressed);
  /// A white ellipse filling `size`, opaque at the centre and fading to nothing at its edge.
  std::shared_ptr<const tessarel::Image> SoftEllipse(glm::ivec2 size);

  std::size_t Count() const { return images_.Count(); }
  /// Bytes of pixels held.
  std::size_t Bytes() const { return images_.Cost(); }
  /// Shapes rasterised since the start.
  std::size_t Drawn() const { return drawn_; }

 private:
  struct Key {
    int kind = 0;
    int width = 0, height = 0, radius = 0, lip = 0;
    bool pressed = false;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  template <class Draw>
  std::shared_ptr<const tessarel::Image> Held(const Key& key, Draw&& draw);

  LruCache<Key, std::shared_ptr<const tessarel::Image>, KeyHash> images_;
  std::size_t drawn_ = 0;
};

}  // namespace tessarel::ui
