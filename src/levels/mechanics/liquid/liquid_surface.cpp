#include "levels/mechanics/liquid/liquid_surface.h"

#include <algorithm>
#include <cmath>

#include "engine/render/metaballs.h"
#include "engine/scene/fields.h"
#include "engine/scene/type_of.h"
#include "engine/ui/raw_image.h"

namespace tessarel::liquid {

void LiquidSurface::Describe(Type<LiquidSurface>& type) {
  type.Field("fillers", &LiquidSurface::fillers);
  type.Field("dropParents", &LiquidSurface::dropParents);
  type.Field("colour", &LiquidSurface::colour);
  type.Field("dropRadius", &LiquidSurface::dropRadius);
  type.Field("cellSize", &LiquidSurface::cellSize);
  type.Field("softness", &LiquidSurface::softness);
  type.Field("skipCinders", &LiquidSurface::skipCinders);
}

bool LiquidSurface::Drawn::operator==(const Drawn& other) const {
  return min == other.min && max == other.max && width == other.width && height == other.height &&
         style.radius == other.style.radius && style.colour == other.style.colour &&
         style.softness == other.style.softness;
}

void LiquidSurface::OnLateUpdate() { Redraw(); }

void LiquidSurface::OnDisable() {
  if (auto* image = node().Get<ui::RawImage>()) image->ClearTexture();
  lastPicture_.reset();
}

void LiquidSurface::Redraw() {
  auto* shown = node().Get<ui::RawImage>();
  if (!shown) return;
  const Rect rect = node().LocalRect();
  const glm::vec2 min = rect.min;
  const glm::vec2 max = rect.max();
  centres_.clear();
  const auto take = [&](const Node* drop) {
    if (!drop || drop->IsDestroying() || !drop->IsActiveInHierarchy()) return;
    if (skipCinders) {
      // A drop hardened by its game rather than by its own controller is told by its layer.
      if (drop->layer() == kCinderLayer) return;
      if (const auto* liquid = drop->Get<LiquidController>(); liquid && liquid->isCinder) return;
    }
    const glm::vec3 local = node().WorldToLocal(drop->WorldPosition());
    if (local.x < min.x - dropRadius * 2 || local.x > max.x + dropRadius * 2 || local.y < min.y - dropRadius * 2 ||
        local.y > max.y + dropRadius * 2)
      return;
    centres_.emplace_back(local.x, local.y);
  };
  for (const Ref<LiquidFiller>& filler : fillers) {
    const LiquidFiller* area = filler.Get();
    if (!area) continue;
    for (const Ref<Node>& particle : area->liquidParticles) take(particle.Get());
  }
  for (const Ref<Node>& parent : dropParents)
    if (const Node* found = parent.Get()) found->ForEachChild([&](const Node& drop) { take(&drop); });
  const float cell = std::max(cellSize, 0.5f);
  Drawn now;
  now.min = min;
  now.max = max;
  now.width = std::clamp(static_cast<int>(std::ceil(rect.size.x / cell)), 1, 2048);
  now.height = std::clamp(static_cast<int>(std::ceil(rect.size.y / cell)), 1, 2048);
  now.style = MetaballStyle{dropRadius, {colour.r, colour.g, colour.b, colour.a}, softness};
  // Still water (and an empty surface) would be drawn pixel for pixel as it is shown.
  const bool showing = lastPicture_ && shown->picture() == lastPicture_;
  if (showing && now == last_ && centres_ == lastCentres_) return;
  if (showing && lastPicture_->width == now.width && lastPicture_->height == now.height) {
    // A fresh picture of this size would be a fresh block of memory (the page faults of clearing it cost as much as
    // the drawing) and a fresh texture; the one shown is drawn over, and its texture takes the new pixels.
    DrawMetaballs(centres_, min, max, now.style, *lastPicture_, field_);
    ++lastPicture_->revision;
  } else {
    auto picture = std::make_shared<Image>();
    picture->width = now.width;
    picture->height = now.height;
    DrawMetaballs(centres_, min, max, now.style, *picture, field_);
    shown->SetPicture(picture);
    lastPicture_ = std::move(picture);
  }
  last_ = now;
  lastCentres_ = centres_;
}

TESSAREL_REGISTER(LiquidSurface);

}  // namespace tessarel::liquid
