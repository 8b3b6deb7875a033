// The flat shapes of the look, rasterised on the CPU and shared: rounded boxes and soft shadows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/image.h"
#include "engine/text/lru_cache.h"

namespace tessarel::ui {

/// Rasterised shapes by their exact pixel measures; the same measures give the same shared image (pointer-equal)
/// until evicted. Shapes are drawn in white and grey so that a tint gives them their colour. Not thread-safe.
///
/// A panel's boxes are megabytes of pixels, and a buffer that large comes fresh from the system each time, so that
/// filling it is mostly the kernel's page faults (ten times the copy itself) and freeing it unmaps it again. The
/// pixels of an evicted shape that nothing else holds are therefore kept, up to a quarter of the budget more, and a
/// new shape of about their size is drawn into them.
class ShapePictures {
 public:
  explicit ShapePictures(std::size_t budgetBytes = std::size_t{32} << 20);

  /// A rounded rectangle `size` pixels big with corners of `radius`; with a `lip` the face is that much shorter
  /// and a grey copy shows below it (or, `pressed`, the face sits on the lip). All measures in pixels.
  std::shared_ptr<const tessarel::Image> RoundedBox(glm::ivec2 size, int radius, int lip, bool pressed);
  /// A white ellipse filling `size`, opaque at the centre and fading to nothing at its edge.
  std::shared_ptr<const tessarel::Image> SoftEllipse(glm::ivec2 size);

  std::size_t Count() const { return images_.Count(); }
  /// Bytes of pixels held, those kept for the next shapes included.
  std::size_t Bytes() const { return images_.Cost() + spareBytes_; }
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
  using Pixels = std::vector<std::uint8_t>;
  template <class Draw>
  std::shared_ptr<const tessarel::Image> Held(const Key& key, Draw&& draw);
  /// Evicts until `bytes` more fit the budget, keeping the pixels that nothing else holds.
  void MakeRoom(std::size_t bytes);
  void Spare(Pixels&& pixels);
  /// Kept pixels that hold `bytes` with at most a quarter to spare; empty when there are none.
  Pixels TakeSpare(std::size_t bytes);

  LruCache<Key, std::shared_ptr<tessarel::Image>, KeyHash> images_;
  std::vector<Pixels> spares_;  // oldest first
  std::size_t spareBytes_ = 0;
  std::size_t spareBudget_;
  std::size_t drawn_ = 0;
};

}  // namespace tessarel::ui
