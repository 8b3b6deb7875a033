// A thick user-interface line whose points are appended while the player draws, and the measures of what was drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/mesh.h"
#include "engine/scene/enum_names.h"
#include "engine/ui/graphic.h"

namespace tessarel {

/// Draws a polyline of `lineThickness` through its points in the graphic's colour, with square caps and bevel or
/// miter joins, and measures it: its length as drawn, whether it closes, its centre and mean radius.
///
/// Points are in the node's own plane (or, with RelativeSize, fractions of its rectangle). The mesh is filled again
/// when the graphic is next drawn after a change; when it would hold more than 64000 vertices it is not drawn at all,
/// and the points and the drawn length are dropped, so nothing is drawn (or measured) until new points arrive. After
/// changing `m_points` or `lineThickness` directly, call SetVerticesDirty().
class AdditiveUILineRenderer final : public ui::Graphic {
 public:
  enum class SegmentType { Start = 0, Middle = 1, End = 2, Full = 3 };
  enum class JoinType { Bevel = 0, Miter = 1 };
  enum class BezierType { None = 0, Quick = 1, Basic = 2, Improved = 3, Catenary = 4 };

  /// Joins sharper than these angles (between the two segments, in radians) fall back to plainer ones.
  static constexpr float MIN_MITER_JOIN = 0.2617994f;
  static constexpr float MIN_BEVEL_NICE_JOIN = 0.5235988f;
  static constexpr std::size_t kMaxVertices = 64000;

  static void Describe(Type<AdditiveUILineRenderer>& type);

  /// The points in drawing order; none until the first point or reset.
  std::optional<std::vector<glm::vec2>> m_points;
  /// Width of the line in local units.
  float lineThickness = 40;
  JoinType LineJoins = JoinType::Bevel;
  /// Carried, not used for drawing.
  BezierType BezierMode = BezierType::None;
  bool drivenExternally = false;

  /// Each pair of points is a segment of its own, rather than one connected line.
  bool LineList() const { return lineList_; }
  void SetLineList(bool lineList);
  /// Square caps at the ends.
  bool LineCaps() const { return lineCaps_; }
  void SetLineCaps(bool lineCaps);
  /// Points are fractions of the rectangle rather than local positions.
  bool RelativeSize() const { return relativeSize_; }
  void SetRelativeSize(bool relativeSize);
  int BezierSegmentsPerCurve() const { return bezierSegmentsPerCurve_; }
  void SetBezierSegmentsPerCurve(int segments) { bezierSegmentsPerCurve_ = segments; }
  /// The sum of the distances between consecutive points added since the last reset.
  float DrawingLength() const { return drawingLength_; }

  /// No points, length 0.
  void ResetPoints();
  /// Appends a point (making the list when there is none) and adds its distance from the one before to the length.
  void AddNewPoint(glm::vec2 point);
  /// The line is longer than `maxDistanceOfFinishingPoints` and ends no farther than that from where it began. False
  /// without points.
  bool IsLineFormsCircle(float maxDistanceOfFinishingPoints) const;
  /// The mean of the points; not a number without points.
  glm::vec2 GetCenterOfPoints() const;
  /// The mean distance of the points from `center`; not a number without points.
  float GetRadius(glm::vec2 center) const;

  /// Asks for the mesh to be filled again before it is next drawn.
  void SetVerticesDirty() { dirty_ = true; }
  /// Fills the mesh now when something changed (drawing does this by itself), and gives it: triangles in the node's
  /// plane.
  const MeshGeometry& Geometry();

  void AddItems(ui::DrawSink& sink) override;

 private:
  struct Quad {
    glm::vec2 corner[4];  // a - o, a + o, b + o, b - o for a segment from a to b with o its left normal
    const glm::vec2* uvs;
  };

  void Fill();
  void BuildSegments(const std::vector<glm::vec2>& points, std::vector<Quad>& quads) const;
  Quad Segment(glm::vec2 a, glm::vec2 b, const glm::vec2* uvs) const;
  std::optional<Quad> Cap(glm::vec2 a, glm::vec2 b, SegmentType type) const;
  std::optional<Quad> Join(Quad& previous, Quad& next) const;
  void Append(const Quad& quad);

  bool relativeSize_ = false;
  bool lineList_ = false;
  bool lineCaps_ = false;
  int bezierSegmentsPerCurve_ = 10;
  float drawingLength_ = 0;
  bool dirty_ = true;
  glm::vec2 filledSize_{0};
  glm::vec2 filledPivot_{0};
  float filledThickness_ = 0;
  std::shared_ptr<MeshGeometry> mesh_ = std::make_shared<MeshGeometry>();
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::AdditiveUILineRenderer::JoinType,
                    {tessarel::AdditiveUILineRenderer::JoinType::Bevel, "Bevel"},
                    {tessarel::AdditiveUILineRenderer::JoinType::Miter, "Miter"});
