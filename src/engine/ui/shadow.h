// The soft ellipse under whatever stands.
#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/raster_size.h"

namespace tessarel::ui {

/// A soft ellipse centred on the bottom edge of its node's rectangle, drawn under the node's other graphics. It is
/// `width` times the rectangle's width across and `height` times that deep. Ink at low alpha by default; it
/// catches no touches unless told to.
///
/// Templates add it with the `shadow` attribute (`shadow: true`, or a map of its fields), not by its type name, so
/// that "Shadow" stays free as a node name.
class Shadow final : public Graphic {
 public:
  Shadow();
  static void Describe(Type<Shadow>& type);

  float width() const { return width_; }
  void SetWidth(float width) { width_ = width; }
  float height() const { return height_; }
  void SetHeight(float height) { height_ = height; }

  void AddItems(DrawSink& sink) override;

 protected:
  void OnDisable() override { pixels_.reset(); }

 private:
  Rect Area(const Rect& rect) const;

  float width_ = 0.9f;
  float height_ = 0.2f;
  std::shared_ptr<const tessarel::Image> pixels_;
  RasterSize raster_;
};

}  // namespace tessarel::ui
