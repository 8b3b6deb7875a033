// The rounded panels and buttons of the look: flat, round-cornered, with a darker lip below for buttons.
#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/raster_size.h"
#include "engine/ui/shape_pictures.h"

namespace tessarel {
struct MeshGeometry;
}  // namespace tessarel

namespace tessarel::ui {

/// A rounded rectangle filling its node's rectangle, in its colour. With a `lip` (in node units) the face is that
/// much shorter and a darker copy of it shows below, as the edge of a raised button; `pressed` lowers the face onto
/// the lip. Rasterised at the size shown, like pictures; a large box's picture has the stretches between its
/// corners cut out, and is shown through nine patches that stretch its kept row and column back over them.
class RoundedBox : public Graphic {
 public:
  /// How much darker the lip is than the face.
  static constexpr float kLipShade = 0.78f;

  static void Describe(Type<RoundedBox>& type);

  float radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }
  float lip() const { return lip_; }
  void SetLip(float lip) { lip_ = lip; }
  bool pressed() const { return pressed_; }
  void SetPressed(bool pressed) { pressed_ = pressed; }

  void AddItems(DrawSink& sink) override;

 protected:
  void OnDisable() override { box_ = {}; }
  /// Opaque inside the rounded outline (the lip included), clear in the cut corners.
  float AlphaAt(glm::vec2 localPoint) const override;

 private:
  float radius_ = 32.0f;
  float lip_ = 0.0f;
  bool pressed_ = false;

  BoxPicture box_;
  std::shared_ptr<MeshGeometry> patches_;  // for a cut box: what shows its picture stretched back
  RasterSize raster_;
  float shownRadius_ = -1, shownLip_ = -1;
  bool shownPressed_ = false;
};

}  // namespace tessarel::ui
