// The figure of a draw-one-line level: splines joined at junctions, cut into the paths the player traces, and the
// tubes that grow along those paths while the finger traces them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/spline/scene/spline_curve.h"

namespace tessarel {
class Material;
}

namespace tessarel::DrawOverShape {

/// One traceable stretch: the part of `Spline` between two neighbouring junctions. `Id` ("A-B", from the junctions'
/// names) keys it everywhere.
class Path {
 public:
  Path(SplineJunction& a, SplineJunction& b, SplineCurve& spline, double aPercent, double bPercent);

  Ref<SplineJunction> A;
  Ref<SplineJunction> B;
  Ref<SplineCurve> Spline;
  double APercent = 0;
  double BPercent = 0;
  double StartPercent = 0;
  double FinishPercent = 0;
  int AToBDirection = 0;
  std::string Id;

  /// The same path, or one between the same two junctions either way round (the spline is not compared).
  bool Match(const Path& other) const;
  /// The other end of the path from `source`; null when `source` is no end of it.
  SplineJunction* GetEndPoint(const SplineJunction* source) const;
  /// The place of this path nearest to a world point: the spline's nearest place when it lies on the path, else the
  /// nearer of the path's two ends (the start one when both are equally near).
  SplineSample Project(glm::vec3 worldPoint) const;
  const std::string& ToString() const { return Id; }
};

/// The tube that shows how much of one path has been traced. It grows out of the junction the player set off from.
class PathDrawer {
 public:
  /// Makes the tube as a child of `parent`: 30 % thicker than `model`, 0.15 above it, in `material`, hidden.
  PathDrawer(Node& parent, std::shared_ptr<const DrawOverShape::Path> path, const TubeMesh& model,
             std::shared_ptr<Material> material);

  std::shared_ptr<const DrawOverShape::Path> Path;
  Ref<TubeMesh> Generator;
  /// The tube draws itself, so its renderer is the tube.
  Ref<TubeMesh> Renderer;
  int _direction = 1;

  void SetDirectionUsingStartNode(const SplineJunction* node);
  void Clear();
  void Fill();
  glm::vec3 Project(glm::vec3 worldPoint) const;
  void Draw(glm::vec3 worldPoint);
  void SetRendererEnabled(bool enabled);
};

/// The figure: its junctions and its own tubes (the first tube is the model of the traced ones), and the paths
/// extracted from them once.
///
///   SplineShape: {}   # filled by ShapeBuilder when the template gives only the splines
class SplineShape final : public Component {
 public:
  static void Describe(Type<SplineShape>& type);

  std::vector<Ref<SplineJunction>> nodes;
  std::vector<Ref<TubeMesh>> tubeGenerators;
  bool _generated = false;
  std::vector<std::shared_ptr<const Path>> _paths;

  const std::vector<std::shared_ptr<const Path>>& Paths() const { return _paths; }
  const std::vector<Ref<SplineJunction>>& Nodes() const { return nodes; }
  const std::vector<Ref<TubeMesh>>& TubeGenerators() const { return tubeGenerators; }

  /// Extracts the paths from the junctions' connections, in junction and connection order, each pair of junctions
  /// once.
  void GenerateConnections();
  /// Every junction and tube on and below the shape's node (active ones, in hierarchy order).
  void CaptureReferences();

 protected:
  void OnStart() override;

 private:
  SplineJunction* FirstWith(const SplineCurve& spline, int pointIndex) const;
  void Append(SplineJunction& from, SplineJunction& to, SplineCurve& spline, double fromPercent, double toPercent);
};

/// Builds a figure from its splines: a junction (named "A", "B", ...) wherever control points meet, closer together
/// than `nodeBundlingDistanceThreshold`, and a tube on every spline. A template that gives only the splines is built
/// when it is created.
///
///   ShapeBuilder: {splineShape: /, nodeParent: Nodes, splineParent: Splines, thickness: 0.12}
class ShapeBuilder final : public Component {
 public:
  static void Describe(Type<ShapeBuilder>& type);

  Ref<SplineShape> splineShape;
  Ref<Node> nodeParent;
  Ref<Node> splineParent;
  float nodeBundlingDistanceThreshold = 0.1f;
  int sampleRate = 10;
  float thickness = 0.1f;
  /// The colour of the figure's tubes' material.
  Color shapeMaterial = Color::White();
  int extrudeSideCount = 12;
  std::vector<Ref<SplineJunction>> _createdNodes;

  void Build();
  void ResetList();
  bool ShowShapeProps() const { return splineShape.Get() != nullptr; }
  /// Builds when the shape has no junctions yet.
  void BuildIfEmpty();

 protected:
  void OnCreate() override { BuildIfEmpty(); }

 private:
  void CreateNodes(const std::vector<SplineCurve*>& splines);
  bool TryAddingPointOnNode(SplineCurve& spline, int index, glm::vec3 point);
  void CreateNodeAtPosition(SplineCurve& spline, int index, glm::vec3 point);
  void AddRenderersOnSplines(const std::vector<SplineCurve*>& splines);
  void GenerateTubeRenderer(SplineCurve& spline, const std::shared_ptr<Material>& material);
};

}  // namespace tessarel::DrawOverShape
