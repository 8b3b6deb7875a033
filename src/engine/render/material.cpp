/*
 * Numbers property names and looks up colours by those numbers.
 */
#include "engine/render/material.h"

#include <string>

namespace tessarel {

int Material::PropertyToID(std::string_view name) {
  static std::unordered_map<std::string, int> ids;
  // A known name keeps its first number; a new one gets the count so far plus one, starting at 1.
  const auto [it, added] = ids.emplace(std::string(name), static_cast<int>(ids.size()) + 1);
  return it->second;
}

Color Material::GetColor(int property) const {
  const auto found = colours_.find(property);
  return found == colours_.end() ? Color::White() : found->second;
}

}  // namespace tessarel
