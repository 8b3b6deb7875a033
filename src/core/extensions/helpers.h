// Small numeric and geometric helpers, and calls of optional callbacks.
#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <utility>

namespace tessarel::Helpers {

/// Runs `action` if it is set.
template <class... Args>
void Callback(const std::function<void(Args...)>& action, Args... values) {
  if (action) action(std::move(values)...);
}

/// `value` cut toward zero after `digits` decimals: 2.789 to 2 digits is 2.78, -2.789 to 1 digit is -2.7.
float Truncate(float value, int digits);

/// `point` turned about `pivot` by the Euler angles `angles` in degrees (about z, then x, then y, on fixed axes).
glm::vec3 RotatePointAroundPivot(const glm::vec3& point, const glm::vec3& pivot, const glm::vec3& angles);

/// `point` turned by `angle` degrees about the line through the origin along `axis` (a zero axis turns nothing).
glm::vec3 rotatePointAroundAxis(const glm::vec3& point, float angle, const glm::vec3& axis);

}  // namespace tessarel::Helpers
