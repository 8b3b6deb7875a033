/*
 * Turns the stored points into a mesh of quads, four vertices each, and keeps the drawn length as
 * points arrive. Setters and point changes only mark the mesh dirty; AddItems calls Geometry,
 * which calls Fill when the mesh is dirty or a value it watches has changed. Fill places the
 * points, lets BuildSegments lay out caps and segments in line order, passes neighbouring quads to
 * Join and appends the result. The measuring methods read the points and the length directly and
 * need no mesh.
 */
#include "core/ui/line_renderer.h"

#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "core/logging/extensions.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"

namespace tessarel {
namespace {

// Texture coordinates of a line without a sprite: the caps take the outer halves, the segments the centre column.
constexpr glm::vec2 UV_TOP_LEFT{0, 0};
constexpr glm::vec2 UV_BOTTOM_LEFT{0, 1};
constexpr glm::vec2 UV_TOP_CENTER_LEFT{0.5f, 0};
constexpr glm::vec2 UV_TOP_CENTER_RIGHT{0.5f, 0};
constexpr glm::vec2 UV_BOTTOM_CENTER_LEFT{0.5f, 1};
constexpr glm::vec2 UV_BOTTOM_CENTER_RIGHT{0.5f, 1};
constexpr glm::vec2 UV_TOP_RIGHT{1, 0};
constexpr glm::vec2 UV_BOTTOM_RIGHT{1, 1};

// Each table follows the corner order of Quad, so the left side of the line gets v = 1. Quads keep
// bare pointers to these tables, which works because the tables live as long as the program.
constexpr glm::vec2 startUvs[4] = {UV_TOP_LEFT, UV_BOTTOM_LEFT, UV_BOTTOM_CENTER_LEFT, UV_TOP_CENTER_LEFT};
constexpr glm::vec2 middleUvs[4] = {UV_TOP_CENTER_LEFT, UV_BOTTOM_CENTER_LEFT, UV_BOTTOM_CENTER_RIGHT,
                                    UV_TOP_CENTER_RIGHT};
constexpr glm::vec2 endUvs[4] = {UV_TOP_CENTER_RIGHT, UV_BOTTOM_CENTER_RIGHT, UV_BOTTOM_RIGHT, UV_TOP_RIGHT};

// Coincident points give a zero vector instead of a division by zero, so their segment collapses
// to a quad without area and no NaN reaches the mesh.
glm::vec2 Direction(glm::vec2 from, glm::vec2 to) {
  const glm::vec2 d = to - from;
  const float length = glm::length(d);
  return length > 0 ? d / length : glm::vec2(0);
}

glm::vec2 LeftNormal(glm::vec2 direction) { return {-direction.y, direction.x}; }

// Positive when b turns left of a: (1, 0) and (0, 1) give 1. Join finds the inner side of a turn
// this way.
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

// The fields point at the members, not the setters, so they bypass SetVerticesDirty. The first
// fill happens anyway, because dirty_ starts out true.
void AdditiveUILineRenderer::Describe(Type<AdditiveUILineRenderer>& type) {
  type.Base<ui::Graphic>();
  type.Field("lineThickness", &AdditiveUILineRenderer::lineThickness);
  type.Field("relativeSize", &AdditiveUILineRenderer::relativeSize_);
  type.Field("lineList", &AdditiveUILineRenderer::lineList_);
  type.Field("lineCaps", &AdditiveUILineRenderer::lineCaps_);
  type.Field("lineJoins", &AdditiveUILineRenderer::LineJoins);
}

void AdditiveUILineRenderer::SetLineList(bool lineList) {
  lineList_ = lineList;
  SetVerticesDirty();
}

void AdditiveUILineRenderer::SetLineCaps(bool lineCaps) {
  lineCaps_ = lineCaps;
  SetVerticesDirty();
}

void AdditiveUILineRenderer::SetRelativeSize(bool relativeSize) {
  relativeSize_ = relativeSize;
  SetVerticesDirty();
}

void AdditiveUILineRenderer::ResetPoints() {
  drawingLength_ = 0;
  m_points.emplace();
  SetVerticesDirty();
}

void AdditiveUILineRenderer::AddNewPoint(glm::vec2 point) {
  if (!m_points) m_points.emplace();
  m_points->push_back(point);
  // The new point is already in the list, so the one before it sits at size - 2. A first point
  // adds no length.
  if (m_points->size() >= 2) drawingLength_ += glm::distance((*m_points)[m_points->size() - 2], point);
  SetVerticesDirty();
}

bool AdditiveUILineRenderer::IsLineFormsCircle(float maxDistanceOfFinishingPoints) const {
  if (!m_points || m_points->empty()) return false;
  // The length test keeps a tap or a short stroke, whose ends are close anyway, from counting as
  // closed. With a limit of 50, the points (0, 0), (100, 0), (100, 100), (0, 10) pass: length
  // about 335, gap 10.
  return drawingLength_ > maxDistanceOfFinishingPoints &&
         glm::distance(m_points->front(), m_points->back()) <= maxDistanceOfFinishingPoints;
}

glm::vec2 AdditiveUILineRenderer::GetCenterOfPoints() const {
  if (!m_points || m_points->empty()) return glm::vec2(std::numeric_limits<float>::quiet_NaN());
  glm::vec2 sum(0);
  for (const glm::vec2& p : *m_points) sum += p;
  return sum / static_cast<float>(m_points->size());
}

float AdditiveUILineRenderer::GetRadius(glm::vec2 center) const {
  if (!m_points || m_points->empty()) return std::numeric_limits<float>::quiet_NaN();
  float sum = 0;
  for (const glm::vec2& p : *m_points) sum += glm::distance(p, center);
  return sum / static_cast<float>(m_points->size());
}

const MeshGeometry& AdditiveUILineRenderer::Geometry() {
  const Rect rect = node().LocalRect();
  // Without relativeSize_ the size stays (1, 1), so resizing the node causes no refill. LineJoins
  // is not among the values compared below; after changing it, call SetVerticesDirty.
  const glm::vec2 size = relativeSize_ ? rect.size : glm::vec2(1);
  if (dirty_ || size != filledSize_ || node().pivot() != filledPivot_ || lineThickness != filledThickness_) {
    filledSize_ = size;
    filledPivot_ = node().pivot();
    filledThickness_ = lineThickness;
    dirty_ = false;
    Fill();
  }
  return *mesh_;
}

void AdditiveUILineRenderer::AddItems(ui::DrawSink& sink) {
  Geometry();
  sink.Add(mesh_, color_);
}

void AdditiveUILineRenderer::Fill() {
  mesh_->vertices.clear();
  mesh_->indices.clear();
  // One increment covers every outcome, including no points and the clearing of an oversized mesh
  // below.
  ++mesh_->revision;
  if (!m_points) return;

  std::vector<glm::vec2> placed;
  placed.reserve(m_points->size());
  // With relativeSize_, a 200 x 100 rectangle and pivot (0.5, 0.5), the point (1, 1) lands at
  // (100, 50).
  for (const glm::vec2& p : *m_points) placed.push_back((p - filledPivot_) * filledSize_);

  std::vector<Quad> quads;
  BuildSegments(placed, quads);
  // The gap filler of a join goes before the segment that follows it; joins move corners of both neighbours, so
  // every join is made before anything is added.
  std::vector<std::optional<Quad>> gaps(quads.size());
  if (!lineList_) {
    for (std::size_t i = 1; i < quads.size(); ++i) gaps[i] = Join(quads[i - 1], quads[i]);
  }
  for (std::size_t i = 0; i < quads.size(); ++i) {
    if (gaps[i]) Append(*gaps[i]);
    Append(quads[i]);
  }

  // A connected bevel line of n points without caps has n - 1 segments and n - 2 gap fillers. So
  // 8001 points make 63996 vertices and are drawn, while 8002 make 64004 and are not.
  if (mesh_->vertices.size() > kMaxVertices) {
    Extensions::Info(*this, "Max Verticies size is 64000, current mesh vertcies count is [" +
                                std::to_string(mesh_->vertices.size()) + "] - Cannot Draw");
    mesh_->vertices.clear();
    mesh_->indices.clear();
    // The measures go with the points, so that nothing reads a length of a line that is no longer there.
    m_points.reset();
    drawingLength_ = 0;
  }
}

void AdditiveUILineRenderer::BuildSegments(const std::vector<glm::vec2>& points, std::vector<Quad>& quads) const {
  const std::size_t n = points.size();
  auto add = [&](std::optional<Quad> quad) {
    if (quad) quads.push_back(*quad);
  };
  if (lineList_) {
    // An odd last point has no partner and is left out: with 5 points, i takes 1 and 3.
    for (std::size_t i = 1; i < n; i += 2) {
      if (lineCaps_) add(Cap(points[i - 1], points[i], SegmentType::Start));
      quads.push_back(Segment(points[i - 1], points[i], middleUvs));
      if (lineCaps_) add(Cap(points[i - 1], points[i], SegmentType::End));
    }
    return;
  }
  // Caps go in next to their segment, so Fill joins them like any other neighbours. With two
  // points both cap tests hold at i = 1; a single point yields no quads.
  for (std::size_t i = 1; i < n; ++i) {
    if (lineCaps_ && i == 1) add(Cap(points[0], points[1], SegmentType::Start));
    quads.push_back(Segment(points[i - 1], points[i], middleUvs));
    if (lineCaps_ && i == n - 1) add(Cap(points[i - 1], points[i], SegmentType::End));
  }
}

AdditiveUILineRenderer::Quad AdditiveUILineRenderer::Segment(glm::vec2 a, glm::vec2 b, const glm::vec2* uvs) const {
  // From (0, 0) to (100, 0) with thickness 40, o is (0, 20) and the corners are (0, -20), (0, 20),
  // (100, 20), (100, -20).
  const glm::vec2 o = LeftNormal(Direction(a, b)) * (lineThickness / 2);
  return Quad{{a - o, a + o, b + o, b - o}, uvs};
}

std::optional<AdditiveUILineRenderer::Quad> AdditiveUILineRenderer::Cap(glm::vec2 a, glm::vec2 b,
                                                                        SegmentType type) const {
  const glm::vec2 along = Direction(a, b) * (lineThickness / 2);
  if (type == SegmentType::Start) return Segment(a - along, a, startUvs);
  if (type == SegmentType::End) return Segment(b, b + along, endUvs);
  Extensions::Error(*this, "A line cap is either the start or the end of a line");
  return std::nullopt;
}

std::optional<AdditiveUILineRenderer::Quad> AdditiveUILineRenderer::Join(Quad& previous, Quad& next) const {
  const glm::vec2 previousStart = (previous.corner[0] + previous.corner[1]) / 2.0f;
  const glm::vec2 joint = (previous.corner[2] + previous.corner[3]) / 2.0f;
  const glm::vec2 nextEnd = (next.corner[2] + next.corner[3]) / 2.0f;
  const glm::vec2 d1 = Direction(previousStart, joint);
  const glm::vec2 d2 = Direction(joint, nextEnd);
  // The angle between the two segments where they meet: pi for a straight line, 0 for a turn right back.
  const float angle = std::acos(std::clamp(glm::dot(-d1, d2), -1.0f, 1.0f));
  // How far the inner corner is pulled back along each segment: 20 for a right angle at thickness
  // 40.
  const float miterDistance = lineThickness / (2 * std::tan(angle / 2));
  // A segment can have a join at both ends, so each may use less than half of it. A segment of no
  // length, or a turn right back, is not roomy, so miterPoint never divides by zero.
  const bool roomy =
      miterDistance < glm::distance(previousStart, joint) / 2 && miterDistance < glm::distance(joint, nextEnd) / 2;
  // Where the offset edges of the two segments cross, on the left (+1) and the right (-1) side.
  const float along = 1 + glm::dot(d1, d2);
  // Turning from (1, 0) to (0, 1) at (100, 0) with thickness 40, along is 1, the left point is
  // (80, 20) and the right one (120, -20).
  auto miterPoint = [&](float side) {
    return joint + side * (lineThickness / 2) * (LeftNormal(d1) + LeftNormal(d2)) / along;
  };

  if (LineJoins == JoinType::Miter && roomy && angle > MIN_MITER_JOIN) {
    previous.corner[2] = next.corner[1] = miterPoint(1);
    previous.corner[3] = next.corner[0] = miterPoint(-1);
    return std::nullopt;
  }
  if (roomy && angle > MIN_BEVEL_NICE_JOIN) {
    // The inner corners meet; the outer side keeps its two corners, and the gap between them is filled below.
    if (Cross(d1, d2) > 0) {
      previous.corner[2] = next.corner[1] = miterPoint(1);
    } else {
      previous.corner[3] = next.corner[0] = miterPoint(-1);
    }
  }
  // After a moved inner corner two of these corners coincide and the filler is a triangle.
  // Otherwise it spans the unmoved ends of both segments.
  return Quad{{previous.corner[2], previous.corner[3], next.corner[0], next.corner[1]}, middleUvs};
}

void AdditiveUILineRenderer::Append(const Quad& quad) {
  const auto first = static_cast<std::uint32_t>(mesh_->vertices.size());
  for (int i = 0; i < 4; ++i) {
    MeshVertex vertex;
    vertex.position = glm::vec3(quad.corner[i], 0);
    vertex.uv = quad.uvs[i];
    mesh_->vertices.push_back(vertex);
  }
  // Two triangles share the diagonal from corner 0 to corner 2; the second quad gets 4, 5, 6, 4,
  // 6, 7.
  for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh_->indices.push_back(first + i);
}

TESSAREL_REGISTER(AdditiveUILineRenderer);

}  // namespace tessarel
