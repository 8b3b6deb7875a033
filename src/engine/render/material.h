// Named colour properties shared by the renderers that draw with them.
#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/render/color.h"

namespace tessarel {

/// A set of named colours ("_Color" is the main one) that tints every renderer sharing it: change it once and they
/// all change. Copies are independent.
class Material {
 public:
  /// A stable number for a property name, the same for every material.
  static int PropertyToID(std::string_view name);
  static int MainColor() { return PropertyToID("_Color"); }

  void SetColor(int property, const Color& colour) { colours_[property] = colour; }
  /// White when the property was never set.
  Color GetColor(int property) const;
  Color color() const { return GetColor(MainColor()); }

  std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }

 private:
  std::unordered_map<int, Color> colours_;
};

}  // namespace tessarel
