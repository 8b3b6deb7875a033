#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace tessarel {

Camera Camera::Screen() {
  Camera camera;
  camera.halfWidth = kScreenWidth / 2;
  camera.halfHeight = kScreenHeight / 2;
  return camera;
}

Camera Camera::Perspective(float fovYDegrees, float nearPlane, float farPlane) {
  Camera camera;
  camera.projection = Projection::Perspective;
  camera.fovYDegrees = fovYDegrees;
  camera.nearPlane = nearPlane;
  camera.farPlane = farPlane;
  return camera;
}

void Camera::LookFrom(const glm::vec3& position, const glm::quat& rotation) {
  // The inverse of a rotation is its conjugate, so the view is exact even where a general inverse would not be.
  const glm::mat4 unturn = glm::mat4_cast(glm::conjugate(rotation));
  view = glm::translate(unturn, -position);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  if (projection == Projection::Perspective) {
    return glm::perspective(glm::radians(fovYDegrees), aspect, nearPlane, farPlane);
  }
  const float width = halfWidth > 0 ? halfWidth : halfHeight * aspect;
  return glm::ortho(-width, width, -halfHeight, halfHeight, nearPlane, farPlane);
}

}  // namespace tessarel
