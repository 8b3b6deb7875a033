#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace tessarel {

Camera Camera::Screen() {
  Camera camera;
  camera.half_width = kScreenWidth / 2;
  camera.half_height = kScreenHeight / 2;
  return camera;
}

Camera Camera::Perspective(float fov_y_degrees, float near_plane, float far_plane) {
  Camera camera;
  camera.projection = Projection::kPerspective;
  camera.fov_y_degrees = fov_y_degrees;
  camera.near_plane = near_plane;
  camera.far_plane = far_plane;
  return camera;
}

void Camera::LookFrom(const glm::vec3& position, const glm::quat& rotation) {
  // The inverse of a rotation is its conjugate, so the view is exact even where a general inverse would not be.
  const glm::mat4 unturn = glm::mat4_cast(glm::conjugate(rotation));
  view = glm::translate(unturn, -position);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  if (projection == Projection::kPerspective) {
    return glm::perspective(glm::radians(fov_y_degrees), aspect, near_plane, far_plane);
  }
  const float width = half_width > 0 ? half_width : half_height * aspect;
  return glm::ortho(-width, width, -half_height, half_height, near_plane, far_plane);
}

}  // namespace tessarel
