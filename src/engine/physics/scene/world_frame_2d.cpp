#include "engine/physics/scene/world_frame_2d.h"

#include <cmath>
#include <numbers>

#include "engine/scene/node.h"

namespace tessarel {
namespace {

glm::vec2 Rotate(glm::vec2 v, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

bool Near(glm::vec2 a, glm::vec2 b, float tolerance) {
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

bool NearAngle(float a, float b) { return std::abs(std::remainder(a - b, 2.0f * std::numbers::pi_v<float>)) <= 1e-5f; }

struct GeometryTransform {
  const Affine2D& placement;

  ShapeGeometry2D operator()(const CircleGeometry2D& circle) const {
    const float scale = std::max(glm::length(placement.linear[0]), glm::length(placement.linear[1]));
    return CircleGeometry2D{placement.Apply(circle.center), circle.radius * scale};
  }
  ShapeGeometry2D operator()(const BoxGeometry2D& box) const {
    // The box's own axes, rotated by its angle, carried over.
    const glm::vec2 ax = placement.linear * Rotate({1, 0}, box.angle);
    const glm::vec2 ay = placement.linear * Rotate({0, 1}, box.angle);
    const float lx = glm::length(ax), ly = glm::length(ay);
    float angle = 0.0f;
    if (lx > 0.0f) {
      angle = std::atan2(ax.y, ax.x);
    } else if (ly > 0.0f) {
      angle = std::atan2(-ay.x, ay.y);
    }
    return BoxGeometry2D{placement.Apply(box.center), {box.size.x * lx, box.size.y * ly}, angle};
  }
  ShapeGeometry2D operator()(const PolygonGeometry2D& polygon) const {
    PolygonGeometry2D out;
    out.paths.reserve(polygon.paths.size());
    for (const auto& path : polygon.paths) {
      auto& moved = out.paths.emplace_back();
      moved.reserve(path.size());
      for (const glm::vec2 point : path) moved.push_back(placement.Apply(point));
    }
    return out;
  }
};

struct GeometryNear {
  float tolerance;

  bool operator()(const CircleGeometry2D& a, const CircleGeometry2D& b) const {
    return Near(a.center, b.center, tolerance) && std::abs(a.radius - b.radius) <= tolerance;
  }
  bool operator()(const BoxGeometry2D& a, const BoxGeometry2D& b) const {
    return Near(a.center, b.center, tolerance) && Near(a.size, b.size, tolerance) && NearAngle(a.angle, b.angle);
  }
  bool operator()(const PolygonGeometry2D& a, const PolygonGeometry2D& b) const {
    if (a.paths.size() != b.paths.size()) return false;
    for (std::size_t i = 0; i < a.paths.size(); ++i) {
      if (a.paths[i].size() != b.paths[i].size()) return false;
      for (std::size_t j = 0; j < a.paths[i].size(); ++j)
        if (!Near(a.paths[i][j], b.paths[i][j], tolerance)) return false;
    }
    return true;
  }
  template <class A, class B>
  bool operator()(const A&, const B&) const {
    return false;
  }
};

}  // namespace

glm::mat4 WorldFrame2D::MatrixOf(const Node& node) const {
  if (!root_) return node.WorldMatrix();
  glm::mat4 m(1.0f);
  for (const Node* n = &node; n; n = n->parent()) {
    if (n == root_) return m;
    m = n->LocalMatrix() * m;
  }
  return node.WorldMatrix();  // not below the root: only between a re-parenting and the next step
}

namespace {

// A column of the product `a * b`, from that column of b, worked out as glm's product of two matrices works it out:
// each column of a product hangs on the same column of its right factor only, so a chain of products yields the
// columns asked for with the same bits as the whole product, at a fraction of its cost.
glm::vec4 Times(const glm::mat4& a, const glm::vec4& column) {
  return a[0] * column[0] + a[1] * column[1] + a[2] * column[2] + a[3] * column[3];
}

}  // namespace

Affine2D WorldFrame2D::PlacementOf(const Node& node) const {
  // Asked for every body and collider at every step: MatrixOf without the z column, which a plane does not need.
  if (root_) {
    glm::vec4 x(1, 0, 0, 0), y(0, 1, 0, 0), origin(0, 0, 0, 1);
    for (const Node* n = &node; n; n = n->parent()) {
      if (n == root_) return {glm::mat2(glm::vec2(x), glm::vec2(y)), glm::vec2(origin)};
      const glm::mat4 local = n->LocalMatrix();
      x = Times(local, x);
      y = Times(local, y);
      origin = Times(local, origin);
    }
  }
  const glm::mat4 m = MatrixOf(node);
  return {glm::mat2(glm::vec2(m[0]), glm::vec2(m[1])), glm::vec2(m[3])};
}

glm::vec3 WorldFrame2D::OriginOf(const Node& node) const {
  if (root_) {
    glm::vec4 origin(0, 0, 0, 1);
    for (const Node* n = &node; n; n = n->parent()) {
      if (n == root_) return glm::vec3(origin);
      origin = Times(n->LocalMatrix(), origin);
    }
  }
  return glm::vec3(MatrixOf(node)[3]);
}

glm::vec3 WorldFrame2D::ToScene(glm::vec3 point) const { return root_ ? root_->LocalToWorld(point) : point; }

Pose2D PoseOf(const Affine2D& placement) {
  const glm::vec2 x = placement.linear[0];
  const glm::vec2 y = placement.linear[1];
  float angle = 0.0f;
  if (x.x != 0.0f || x.y != 0.0f) {
    angle = std::atan2(x.y, x.x);
  } else if (y.x != 0.0f || y.y != 0.0f) {
    angle = std::atan2(-y.x, y.y);
  }
  return {placement.origin, angle};
}

Affine2D Relative(const Pose2D& pose, const Affine2D& placement) {
  const float c = std::cos(-pose.angle), s = std::sin(-pose.angle);
  const glm::mat2 unrotate(glm::vec2(c, s), glm::vec2(-s, c));
  return {unrotate * placement.linear, unrotate * (placement.origin - pose.position)};
}

ShapeGeometry2D Transformed(const ShapeGeometry2D& geometry, const Affine2D& placement) {
  return std::visit(GeometryTransform{placement}, geometry);
}

bool Near(const Pose2D& a, const Pose2D& b, float tolerance) {
  return Near(a.position, b.position, tolerance) && NearAngle(a.angle, b.angle);
}

bool Near(const ShapeGeometry2D& a, const ShapeGeometry2D& b, float tolerance) {
  return std::visit(GeometryNear{tolerance}, a, b);
}

}  // namespace tessarel
