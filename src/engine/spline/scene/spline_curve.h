// Splines, the junctions that join their points, and tubes swept along them, as scene components.
#pragma once

#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/motion/curve.h"
#include "engine/scene/component.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/object.h"
#include "engine/scene/type.h"
#include "engine/spline/spline.h"
#include "engine/ui/graphic.h"

namespace tessarel {

class Material;

/// A spline whose control points are written in its node's own units and used in world space: it samples again
/// whenever the points, its settings or its node's placement change.
///
///   SplineCurve: {points: [[0, 0, 0], [2, 0, 1]], closed: false, linear: true, sampleRate: 10}
class SplineCurve final : public Component {
 public:
  static void Describe(Type<SplineCurve>& type);

  std::vector<glm::vec3> points;
  bool closed = false;
  /// Straight between the points; otherwise a smooth curve through them.
  bool linear = false;
  int sampleRate = 10;
  /// The up direction of its samples, in the node's units.
  glm::vec3 up{0, 1, 0};

  /// The spline in world space, sampled as it is now.
  const Spline& spline();
  std::size_t PointCount() const { return points.size(); }
  glm::vec3 PointPosition(std::size_t index) const;
  SplineSample Evaluate(double percent) { return spline().Evaluate(percent); }
  SplineSample Project(glm::vec3 worldPoint, double from = 0, double to = 1) {
    return spline().Project(worldPoint, from, to);
  }
  /// Counts changes of the sampled spline, for the tubes that follow it.
  std::uint64_t revision() const { return revision_; }
  /// Samples again at once (after points or settings were changed by code).
  void Rebuild() { dirty_ = true; }

 private:
  Spline spline_;
  glm::mat4 sampledAt_{0.0f};
  bool dirty_ = true;
  std::uint64_t revision_ = 0;
};

/// A joint of spline points: it records which point of which spline meets here, in the order they were added.
class SplineJunction final : public Component {
 public:
  struct Connection {
    Ref<SplineCurve> spline;
    int pointIndex = 0;
  };
  static void Describe(Type<SplineJunction>& type);

  bool movesNormals = false;
  bool movesSizes = true;
  bool movesTangents = false;

  void AddConnection(SplineCurve& spline, int pointIndex);
  bool HasConnection(const SplineCurve& spline, int pointIndex) const;
  const std::vector<Connection>& connections() const { return connections_; }

 private:
  std::vector<Connection> connections_;
};

/// A stretch of a tube's centre line moved sideways (x) and up (y) in each sample's own frame, between two percents.
/// `blend` x the weight curve (read at the fraction of the stretch) says how much of the offset applies.
struct TubeOffsetKey {
  glm::vec2 offset{0};
  double from = 0;
  double to = 1;
  float blend = 1;
  motion::Curve weight;
};

enum class TubeCaps { None, Round };

/// A lit (or flat) tube around a spline, showing only its clip range: `size` is the radius, `sides` the corners of
/// its cross-section, round caps close the ends with half balls. Its colour is the vertex colour; a shared material
/// tints it further. It is its own renderer: disabling it hides it. The mesh is made again only when the spline, the
/// clip range or a setting changes.
///
///   TubeMesh: {spline: ../Roof, size: 0.1, sides: 12, caps: Round, color: "#3A3F58"}
class TubeMesh final : public ui::Graphic {
 public:
  static void Describe(Type<TubeMesh>& type);
  TubeMesh();

  Ref<SplineCurve> spline;
  float size = 0.1f;
  int sides = 12;
  TubeCaps caps = TubeCaps::Round;
  double clipFrom = 0;
  double clipTo = 1;
  bool lit = true;
  std::vector<TubeOffsetKey> offsets;
  std::shared_ptr<Material> sharedMaterial;

  void SetClipRange(double from, double to);
  /// Makes the mesh now.
  void RebuildImmediate();
  const MeshGeometry& geometry();

  void AddItems(ui::DrawSink& sink) override;

 private:
  void Build();
  glm::vec3 OffsetAt(const SplineSample& sample) const;

  std::shared_ptr<MeshGeometry> mesh_;
  std::uint64_t builtRevision_ = ~0ull;
  glm::mat4 builtAt_{0.0f};
  double builtFrom_ = -1;
  double builtTo_ = -1;
  float builtSize_ = -1;
  int builtSides_ = -1;
  TubeCaps builtCaps_ = TubeCaps::None;
  std::size_t builtOffsets_ = 0;
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::TubeCaps, {tessarel::TubeCaps::None, "None"}, {tessarel::TubeCaps::Round, "Round"});
