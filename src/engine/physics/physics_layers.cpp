/*
 * Keeps a name and a collision mask for each layer, with pairs meeting until SetCollides parts
 * them. Masks are built by looking names up one at a time from layer 0, and layer numbers out of
 * range change nothing.
 */
#include "engine/physics/physics_layers.h"

namespace tessarel {

PhysicsLayers::PhysicsLayers() { matrix_.fill(kAllLayers); }

void PhysicsLayers::SetName(int layer, std::string name) {
  if (IsLayer(layer)) names_[layer] = std::move(name);
}

const std::string& PhysicsLayers::Name(int layer) const {
  static const std::string none;
  return IsLayer(layer) ? names_[layer] : none;
}

std::optional<int> PhysicsLayers::Find(std::string_view name) const {
  // Layers without a name hold an empty string, so an empty search would match the first of them.
  if (name.empty()) return std::nullopt;
  for (int layer = 0; layer < kLayerCount; ++layer)
    if (names_[layer] == name) return layer;
  return std::nullopt;
}

LayerMask PhysicsLayers::MaskOf(std::initializer_list<std::string_view> names) const {
  LayerMask mask = 0;
  for (std::string_view name : names)
    if (auto layer = Find(name)) mask |= Bit(*layer);
  return mask;
}

void PhysicsLayers::SetCollides(int a, int b, bool collides) {
  if (!IsLayer(a) || !IsLayer(b)) return;
  // Both rows change together to keep the matrix symmetric: for layers 1 and 3, row 1 changes bit
  // 3 and row 3 changes bit 1.
  if (collides) {
    matrix_[a] |= Bit(b);
    matrix_[b] |= Bit(a);
  } else {
    matrix_[a] &= ~Bit(b);
    matrix_[b] &= ~Bit(a);
  }
}

}  // namespace tessarel
