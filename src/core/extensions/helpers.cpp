/*
 * Cuts decimals by scaling through double, and turns points with quaternions built from angles
 * that are converted from degrees to radians first.
 */
#include "core/extensions/helpers.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

namespace tessarel::Helpers {

float Truncate(float value, int digits) {
  // For 2.789 and 2 digits the product is about 278.9, cut to 278 and divided back to 2.78.
  const double p = std::pow(10.0, digits);
  return static_cast<float>(std::trunc(static_cast<double>(value) * p) / p);
}

glm::vec3 RotatePointAroundPivot(const glm::vec3& point, const glm::vec3& pivot, const glm::vec3& angles) {
  const glm::quat z = glm::angleAxis(glm::radians(angles.z), glm::vec3(0, 0, 1));
  const glm::quat x = glm::angleAxis(glm::radians(angles.x), glm::vec3(1, 0, 0));
  const glm::quat y = glm::angleAxis(glm::radians(angles.y), glm::vec3(0, 1, 0));
  // The rightmost factor acts first, so z turns the offset before x and y; reordering the product
  // changes the result.
  return y * x * z * (point - pivot) + pivot;
}

glm::vec3 rotatePointAroundAxis(const glm::vec3& point, float angle, const glm::vec3& axis) {
  const float length = glm::length(axis);
  if (length == 0.0f) return point;
  return glm::angleAxis(glm::radians(angle), axis / length) * point;
}

}  // namespace tessarel::Helpers
