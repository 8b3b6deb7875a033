// Physics layers: thirty-two numbered layers with names, and which pairs of layers meet.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace tessarel {

/// A set of layers as bits: bit n stands for layer n.
using LayerMask = std::uint32_t;
inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xffffffffu;

/// The layer table of a physics world: a name per layer number (filled by the game) and a symmetric collision
/// matrix. Every pair of layers meets until told otherwise. Layer numbers outside 0-31 name no layer: they meet
/// nothing, have no name and are in no mask.
class PhysicsLayers {
 public:
  PhysicsLayers();

  static bool IsLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
  static LayerMask Bit(int layer) { return IsLayer(layer) ? LayerMask{1} << layer : 0; }

  void SetName(int layer, std::string name);
  /// The layer's name; empty when it has none.
  const std::string& Name(int layer) const;
  /// The number of the layer with exactly this name.
  std::optional<int> Find(std::string_view name) const;
  /// The mask of the named layers; names that are not in the table add nothing.
  LayerMask MaskOf(std::initializer_list<std::string_view> names) const;

  /// Sets whether shapes of layers `a` and `b` meet (solid contacts and triggers alike), both ways round.
  void SetCollides(int a, int b, bool collides);
  bool Collides(int a, int b) const { return (CollisionMask(a) & Bit(b)) != 0; }
  /// The layers that `layer` meets.
  LayerMask CollisionMask(int layer) const { return IsLayer(layer) ? matrix_[layer] : 0; }

 private:
  std::array<std::string, kLayerCount> names_;
  std::array<LayerMask, kLayerCount> matrix_;
};

}  // namespace tessarel
