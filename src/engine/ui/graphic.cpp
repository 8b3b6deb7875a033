#include "engine/ui/graphic.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh.h"
#include "engine/scene/fields.h"
#include "engine/ui/raster_size.h"
#include "engine/ui/render_system.h"
#include "engine/ui/shadow.h"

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

glm::ivec2 PixelsFor(glm::vec2 size, int largest) {
  auto side = [largest](float v) { return std::clamp(static_cast<int>(std::ceil(v - 0.01f)), 1, largest); };
  return {side(size.x), side(size.y)};
}

DrawItem& DrawSink::AddItem(const Rect& area, const Color& colour) {
  DrawItem& item = system_.list_.items.emplace_back();
  const glm::vec2 centre = area.center();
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

DrawItem& DrawSink::Add(const Rect& area, const Color& colour, const std::shared_ptr<const Texture>& texture) {
  DrawItem& item = AddItem(area, colour);
  system_.sources_.push_back({.texture = texture, .external = true});
  return item;
}

DrawItem* DrawSink::Add(const std::shared_ptr<const MeshGeometry>& geometry, const Color& colour) {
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

glm::vec2 DrawSink::PixelSize(glm::vec2 localSize) const {
  const glm::vec2 axes(glm::length(glm::vec3((*world_)[0])), glm::length(glm::vec3((*world_)[1])));
  return glm::abs(localSize) * axes * system_.pixelsPerPoint();
}

float DrawSink::PixelScale() const {
  const glm::vec2 axes = PixelSize({1.0f, 1.0f});
  return std::max(axes.x, axes.y);
}

}  // namespace tessarel::ui
