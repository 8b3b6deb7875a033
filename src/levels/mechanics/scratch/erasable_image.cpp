/*
 * Rubs transparent strokes into a copy of an image and starts a transition once enough of it is
 * gone. Pointer and trigger callbacks only set flags; the frame update reads them, finds the
 * finger on this image's collider and passes the point to UpdateTexture. That step clears the
 * texels along the path since the last step, counts the newly cleared ones and shows the result.
 * The copy must exist before any rubbing, so each update goes through Prepare first.
 */
#include "levels/mechanics/scratch/erasable_image.h"

#include <algorithm>

#include "engine/input/input_system.h"
#include "engine/motion/scene/transition.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/physics_system_2d.h"
#include "engine/render/image.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/image.h"

namespace tessarel {

void ErasableImage::Describe(Type<ErasableImage>& type) {
  type.Field("eraser", &ErasableImage::eraser);
  type.Field("thresholdPercent", &ErasableImage::thresholdPercent);
  type.Field("eraseSize", &ErasableImage::eraseSize);
  type.Field("transition", &ErasableImage::transition);
}

void ErasableImage::OnStart() {
  spriteRend = node().Get<ui::Image>();
  Prepare();
}

// Tried at start and again in each update until the image has pixels; after that the existing copy
// makes it return at once.
bool ErasableImage::Prepare() {
  if (m_Texture) return true;
  if (!spriteRend || !spriteRend->pixels() || spriteRend->pixels()->Empty()) return false;
  m_Texture = std::make_shared<tessarel::Image>(*spriteRend->pixels());
  // Both sides are widened before multiplying, so the product is not computed in int.
  m_ClearColors.assign(std::size_t(m_Texture->width) * std::size_t(m_Texture->height), false);
  clearedCount = 0;
  Show();
  return true;
}

void ErasableImage::Show() {
  // Each change goes out as a buffer of its own: the renderer keeps one texture per buffer.
  spriteRend->SetPaintedPixels(std::make_shared<const tessarel::Image>(*m_Texture));
}

void ErasableImage::OnUpdate() {
  if (!Prepare()) return;
  const auto fingers = scene().System<InputSystem>().fingers().all();
  const auto first = std::find_if(fingers.begin(), fingers.end(), [](const Finger& f) { return f.down; });
  // Lifting the finger ends the stroke: with drawing false, the next press starts at its own texel
  // instead of being joined to lastPos.
  if (first == fingers.end() || !(onPointer || eraserOnObject) || eraseDone) {
    drawing = false;
    return;
  }
  // Only this image's own collider maps the finger onto its texels: where covers lie side by side, an eraser touching
  // one while the finger is over another must not rub the first through the second's bounds.
  const Collider2D* hit = nullptr;
  for (const auto& found : scene().System<PhysicsSystem2D>().OverlapPointAll(first->position))
    if (found.collider && &found.collider->node() == &node()) hit = found.collider;
  if (!hit) return;
  UpdateTexture(first->position, *hit);
  // Set only after the step, because UpdateTexture reads the old value to tell the first touch of
  // a stroke from its continuation.
  drawing = true;
}

void ErasableImage::UpdateTexture(glm::vec2 point, const Collider2D& collider) {
  if (!m_Texture) return;
  const int w = m_Texture->width;
  const int h = m_Texture->height;
  const Bounds2D bounds = collider.bounds();
  const glm::vec2 size = bounds.Size();
  // A flat collider would make the mapping below divide by zero.
  if (size.x <= 0 || size.y <= 0) return;
  // Maps the world point to a texel by its share of the bounds: 0.5 into a width of 2, on an image
  // 400 wide, gives x = 100.
  const int x = int((point.x - bounds.min.x) * float(w) / size.x);
  const int y = int((point.y - bounds.min.y) * float(h) / size.y);
  if (!drawing) lastPos = {x, y};
  const glm::ivec2 a = lastPos;
  // The box around the path, grown by eraseSize and held inside the image. For x = 10, a.x = 50,
  // eraseSize 30 and w = 400, columns 0 to 79 are visited.
  const int x0 = std::max(0, std::min(std::min(x, a.x) - eraseSize, w));
  const int x1 = std::min(w, std::max(std::max(x, a.x) + eraseSize, 0));
  const int y0 = std::max(0, std::min(std::min(y, a.y) - eraseSize, h));
  const int y1 = std::min(h, std::max(std::max(y, a.y) + eraseSize, 0));
  const glm::vec2 from(a);
  const glm::vec2 along = glm::vec2(x, y) - from;
  const float lengthSquared = along.x * along.x + along.y * along.y;
  const long long radiusSquared = (long long)eraseSize * eraseSize;
  // A step that stayed on its texel clears nothing new: that circle went in the step before.
  if (lengthSquared > 0 || !drawing) {
    for (int i = x0; i < x1; ++i) {
      for (int j = y0; j < y1; ++j) {
        glm::vec2 q(x, y);
        if (lengthSquared > 0) {
          // Projects the texel onto the path and clamps to its ends. On a path from (0, 0) to (10,
          // 0), texel (4, 3) gives t = 0.4, nearest point (4, 0) and distance 3.
          const float t =
              std::clamp(((float(i) - from.x) * along.x + (float(j) - from.y) * along.y) / lengthSquared, 0.0f, 1.0f);
          q = from + along * t;
        }
        // The nearest point of the path lies between texels; its distance is measured from there, not rounded.
        const float dx = float(i) - q.x;
        const float dy = float(j) - q.y;
        if (dx * dx + dy * dy > float(radiusSquared)) continue;
        // j counts from the bottom but rows are stored from the top: in an image 100 high, j = 0
        // is row 99.
        std::uint8_t* texel = m_Texture->Row(h - 1 - j) + std::size_t(i) * 4;
        texel[0] = std::uint8_t(zeroAlpha.r * 255);
        texel[1] = std::uint8_t(zeroAlpha.g * 255);
        texel[2] = std::uint8_t(zeroAlpha.b * 255);
        texel[3] = std::uint8_t(zeroAlpha.a * 255);
        const std::size_t index = std::size_t(i) + std::size_t(j) * std::size_t(w);
        // Strokes overlap, so a texel is counted only the first time; otherwise rubbing one spot
        // would raise the percentage.
        if (!m_ClearColors[index]) {
          m_ClearColors[index] = true;
          ++clearedCount;
        }
      }
    }
  }
  lastPos = {x, y};
  Show();
  // The threshold must be passed, not just met: at 50, clearing 5000 of 10000 texels is not
  // enough, but 5001 is.
  if (ClearedPercent() > thresholdPercent) {
    eraseDone = true;
    if (transition) StartTransitions(transition->node());
  }
}

float ErasableImage::ClearedPercent() const {
  // Before the copy is taken there are no texels, and the division would be 0 by 0.
  return m_ClearColors.empty() ? 0.0f : float(clearedCount) / float(m_ClearColors.size()) * 100.0f;
}

// With an eraser named, the pointer flags stay untouched and only the trigger callbacks below
// decide.
void ErasableImage::OnPointerEnter(const PointerEvent&) {
  if (!eraser) onPointer = true;
}

void ErasableImage::OnPointerExit(const PointerEvent&) {
  if (!eraser) onPointer = false;
}

void ErasableImage::OnTriggerEnter2D(Collider2D& other) {
  if (eraser && other.node().tag() == "Eraser") eraserOnObject = true;
}

void ErasableImage::OnTriggerExit2D(Collider2D& other) {
  if (eraser && other.node().tag() == "Eraser") eraserOnObject = false;
}

TESSAREL_REGISTER(ErasableImage);

}  // namespace tessarel
