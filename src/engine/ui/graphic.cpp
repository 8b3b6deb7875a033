/*
 * Turns graphics into draw items and works out how many pixels they cover. Each Add that appends
 * an item to the render system's list also appends one entry to its sources, which tells what the
 * item shows. The sink's world matrix, layer, order and clip are copied into the item, so they
 * must be set for the node before a graphic adds anything. The pixel measures read that same
 * matrix.
 */
#include "engine/ui/graphic.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "engine/render/mesh.h"
#include "engine/scene/fields.h"
#include "engine/scene/scale_heading.h"
#include "engine/ui/raster_size.h"
#include "engine/ui/render_system.h"
#include "engine/ui/shadow.h"
#include "engine/ui/world_camera.h"

namespace tessarel::ui {

void Graphic::Describe(Type<Graphic>& type) {
  type.Base<RaycastTarget>();
  type.Field("color", &Graphic::color_);
}

bool Graphic::Covers(glm::vec2 localPoint) const {
  // Masks let through pixels of alpha 1/255 and more; the same here.
  return node().LocalRect().Contains(localPoint) && AlphaAt(localPoint) >= 1.0f / 255;
}

Graphic* MainGraphic(const Node& node) {
  for (const auto& component : node.components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (graphic && !graphic->IsDestroying() && !dynamic_cast<Shadow*>(graphic)) return graphic;
  }
  return nullptr;
}

// Pixels that are too small by the plain test still count while the node is shrinking away, up to
// kGrowth times the held size on both axes.
bool RasterSize::Covers(glm::vec2 wanted, const Node& node) const {
  if (Covers(wanted)) return true;
  const glm::vec2 held(held_);
  return !Empty() && wanted.x <= held.x * kGrowth && wanted.y <= held.y * kGrowth && ShrinkingAway(node);
}

glm::ivec2 PixelsFor(glm::vec2 size, int largest) {
  // The 0.01 absorbs rounding noise: 64.005 stays 64, while 64.02 becomes 65. A zero size still
  // gives 1, and `largest` must be at least 1 for the clamp to be valid.
  auto side = [largest](float v) { return std::clamp(static_cast<int>(std::ceil(v - 0.01f)), 1, largest); };
  return {side(size.x), side(size.y)};
}

DrawItem& DrawSink::AddItem(const Rect& area, const Color& colour) {
  DrawItem& item = system_.list_.items.emplace_back();
  const glm::vec2 centre = area.center();
  // Scaling applies first, to a unit quad centred on the origin: an area from x 10 to 50 has
  // centre 30, so the quad's 0.5 edge lands at 30 + 20 = 50.
  item.world = glm::scale(glm::translate(*world_, glm::vec3(centre, 0.0f)), glm::vec3(area.size, 1.0f));
  item.colour = Tint(colour);
  item.layer = layer_;
  item.order = order_;
  item.clip = clip_;
  return item;
}

DrawItem& DrawSink::Add(const Rect& area, const Color& colour) {
  DrawItem& item = AddItem(area, colour);
  system_.sources_.emplace_back();
  return item;
}

DrawItem& DrawSink::Add(const Rect& area, const Color& colour, const std::shared_ptr<const tessarel::Image>& picture) {
  DrawItem& item = AddItem(area, colour);
  system_.sources_.push_back({.picture = picture});
  return item;
}

DrawItem& DrawSink::Add(const Rect& area, const Color& colour, const std::shared_ptr<const tessarel::Image>& picture,
                        const std::shared_ptr<const MeshGeometry>& geometry) {
  DrawItem& item = AddItem(area, colour);
  system_.sources_.push_back({.picture = picture, .geometry = geometry});
  return item;
}

DrawItem& DrawSink::Add(const Rect& area, const Color& colour, const std::shared_ptr<const Texture>& texture) {
  DrawItem& item = AddItem(area, colour);
  system_.sources_.push_back({.texture = texture, .external = true});
  return item;
}

DrawItem* DrawSink::Add(const std::shared_ptr<const MeshGeometry>& geometry, const Color& colour) {
  // Returns before either list grows, so no source is left without an item.
  if (!geometry || geometry->indices.empty()) return nullptr;
  DrawItem& item = system_.list_.items.emplace_back();
  item.world = *world_;
  item.colour = Tint(colour);
  item.layer = layer_;
  item.order = order_;
  item.clip = clip_;
  system_.sources_.push_back({.geometry = geometry});
  return &item;
}

namespace {

// Texture pixels per world unit where a camera shows `point`: the camera's picture height over the height it sees
// there (its orthographic height, or the width of its view cone at the point's depth).
float FilmedPixelsPerUnit(const WorldCamera& camera, glm::vec3 point) {
  const float height = camera.targetTexture ? static_cast<float>(camera.targetTexture->height()) : 1.0f;
  if (camera.orthographic) return height / std::max(2.0f * camera.orthographicSize, 1e-6f);
  const glm::vec3 forward = camera.node().WorldRotation() * glm::vec3(0.0f, 0.0f, -1.0f);
  // Points nearer than the near plane, or behind the camera, are measured at that plane, which
  // keeps the depth from turning negative.
  const float depth = std::max(glm::dot(point - camera.node().WorldPosition(), forward), camera.nearClipPlane);
  // At depth 10 and a 90 degree view, 20 units are seen; a 1000 pixel high target then gives 50
  // pixels per unit.
  const float seen = 2.0f * depth * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  return height / std::max(seen, 1e-6f);
}

}  // namespace

glm::vec2 DrawSink::PixelSize(glm::vec2 localSize) const {
  // The lengths of the matrix's first two columns are the node's axis scales, whatever its
  // rotation.
  const glm::vec2 axes(glm::length(glm::vec3((*world_)[0])), glm::length(glm::vec3((*world_)[1])));
  if (const WorldCamera* camera = system_.filmingCamera()) {
    return glm::abs(localSize) * axes * FilmedPixelsPerUnit(*camera, glm::vec3((*world_)[3]));
  }
  return glm::abs(localSize) * axes * system_.pixelsPerPoint();
}

float DrawSink::PixelScale() const {
  const glm::vec2 axes = PixelSize({1.0f, 1.0f});
  return std::max(axes.x, axes.y);
}

}  // namespace tessarel::ui
