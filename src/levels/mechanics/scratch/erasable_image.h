// A scratch-off layer: the player rubs the picture away, with a finger or a dragged eraser, to uncover what is beneath.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/pointer.h"
#include "engine/physics/scene/trigger_listener_2d.h"
#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace tessarel {

class Collider2D;
class Transition;
struct Image;
namespace ui {
class Image;
}

/// Works on a private copy of its image's pixels. In every frame in which the first finger is pressed over the image
/// (or, with an `eraser`, while an object tagged "Eraser" touches it), the texels within `eraseSize` of the path from
/// the previous frame's texel to this one's become transparent. Once more than `thresholdPercent` of all texels have
/// been cleared the image counts as erased, stops taking rubs and starts `transition`'s set; it reports nothing
/// itself. Where the finger is comes from the image's own 2-D collider under it, through that collider's bounds, so the
/// template gives the image a collider covering it; a frame in which the finger is not over it rubs nothing.
///
///   ErasableImage: {thresholdPercent: 60, eraseSize: 40, transition: Found}
class ErasableImage final : public Component,
                            public PointerEnterHandler,
                            public PointerExitHandler,
                            public TriggerListener2D {
 public:
  static void Describe(Type<ErasableImage>& type);

  Ref<Node> eraser;
  float thresholdPercent = 50;
  int eraseSize = 30;
  Ref<Transition> transition;
  glm::ivec2 lastPos{0};
  /// The working copy, rows from the top, 4 bytes a texel (the picture's own layout).
  std::shared_ptr<tessarel::Image> m_Texture;
  /// Which texels have been cleared (index x + y * width, y from the bottom), and how many.
  std::vector<bool> m_ClearColors;
  std::size_t clearedCount = 0;
  Ref<ui::Image> spriteRend;
  Color zeroAlpha{0, 0, 0, 0};
  bool drawing = false;
  bool eraseDone = false;
  bool onPointer = false;
  bool eraserOnObject = false;

  /// One rubbing step at `point` (a world point inside `collider`).
  void UpdateTexture(glm::vec2 point, const Collider2D& collider);
  /// The share of the texels cleared so far, in percent.
  float ClearedPercent() const;

  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  /// Takes the copy once the image has pixels to copy (a picture is rasterised when it is first drawn).
  bool Prepare();
  void Show();
};

}  // namespace tessarel
