/*
 * Turns control points written in a node's own units into a world-space spline, and sweeps a tube
 * mesh along it. Control is pulled from the drawing end: AddItems asks for the geometry, which
 * asks the curve for its spline, which samples again if something it compares has changed. The
 * curve's revision number links the two caches, so a tube can tell that its path moved without
 * comparing samples. Junctions stand apart from this path and just record which spline points
 * meet.
 */
#include "engine/spline/scene/spline_curve.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"

namespace tessarel {

// ---- SplineCurve ----

void SplineCurve::Describe(Type<SplineCurve>& type) {
  type.Field("points", &SplineCurve::points);
  type.Field("closed", &SplineCurve::closed);
  type.Field("linear", &SplineCurve::linear);
  type.Field("sampleRate", &SplineCurve::sampleRate);
  type.Field("up", &SplineCurve::up);
}

// Reads the control point directly, without sampling the spline. An index past the end gives the
// node's own world position.
glm::vec3 SplineCurve::PointPosition(std::size_t index) const {
  if (index >= points.size()) return node().WorldPosition();
  return node().LocalToWorld(points[index]);
}

// Samples lazily. Point values are not compared, just their count, so code that moves a point in
// place has to call Rebuild() to set the dirty flag.
const Spline& SplineCurve::spline() {
  const glm::mat4& world = node().WorldMatrix();
  if (dirty_ || world != sampledAt_ || spline_.PointCount() != points.size() || spline_.closed() != closed ||
      spline_.sampleRate() != sampleRate) {
    std::vector<glm::vec3> placed;
    placed.reserve(points.size());
    for (const glm::vec3& point : points) placed.push_back(node().LocalToWorld(point));
    // The w of 0 keeps the node's translation out of the direction. Any scale left in the result
    // goes away when Spline::Set normalises it.
    const glm::vec3 worldUp = glm::vec3(world * glm::vec4(up, 0));
    spline_.Set(std::move(placed), closed, linear, sampleRate, worldUp);
    sampledAt_ = world;
    dirty_ = false;
    // Raised after the new samples are in place; TubeMesh compares this number with the one it
    // last built from.
    ++revision_;
  }
  return spline_;
}

TESSAREL_REGISTER(SplineCurve);

// ---- SplineJunction ----

void SplineJunction::Describe(Type<SplineJunction>& type) {
  type.Field("movesNormals", &SplineJunction::movesNormals);
  type.Field("movesSizes", &SplineJunction::movesSizes);
  type.Field("movesTangents", &SplineJunction::movesTangents);
}

// Adding the same pair of spline and point index twice keeps the first entry, so the recorded
// order does not change.
void SplineJunction::AddConnection(SplineCurve& spline, int pointIndex) {
  if (!HasConnection(spline, pointIndex)) connections_.push_back({&spline, pointIndex});
}

bool SplineJunction::HasConnection(const SplineCurve& spline, int pointIndex) const {
  return std::any_of(connections_.begin(), connections_.end(),
                     [&](const Connection& c) { return c.spline.Get() == &spline && c.pointIndex == pointIndex; });
}

TESSAREL_REGISTER(SplineJunction);

// ---- TubeMesh ----

void TubeMesh::Describe(Type<TubeMesh>& type) {
  type.Base<ui::Graphic>();
  type.Field("spline", &TubeMesh::spline);
  type.Field("size", &TubeMesh::size);
  type.Field("sides", &TubeMesh::sides);
  type.Field("caps", &TubeMesh::caps);
  type.Field("clipFrom", &TubeMesh::clipFrom);
  type.Field("clipTo", &TubeMesh::clipTo);
  type.Field("lit", &TubeMesh::lit);
}

// One mesh object is created here and refilled in place by Build, so a holder of the shared
// pointer sees the new contents and can notice them by the mesh's revision.
TubeMesh::TubeMesh() : mesh_(std::make_shared<MeshGeometry>()) { raycastTarget = false; }

// Stores the values without building; geometry() notices the difference the next time it is asked.
// The two may come in either order, as Build sorts them.
void TubeMesh::SetClipRange(double from, double to) {
  clipFrom = from;
  clipTo = to;
}

// Builds without comparing anything, which is what an edit inside an existing offset key needs:
// geometry() looks at the number of keys, not at their contents.
void TubeMesh::RebuildImmediate() { Build(); }

const MeshGeometry& TubeMesh::geometry() {
  SplineCurve* curve = spline.Get();
  // The comma expression matters: spline() must run first, because it may sample again and raise
  // the revision that is read next. A tube without a curve uses 0, which differs from the initial
  // builtRevision_, so the first call builds.
  const std::uint64_t revision = curve ? (curve->spline(), curve->revision()) : 0;
  if (revision != builtRevision_ || clipFrom != builtFrom_ || clipTo != builtTo_ || size != builtSize_ ||
      sides != builtSides_ || caps != builtCaps_ || offsets.size() != builtOffsets_ ||
      node().WorldMatrix() != builtAt_) {
    Build();
  }
  return *mesh_;
}

// Sums the keys whose stretch contains the sample, both ends included, so overlapping keys add up.
// The result is in world space, along the sample's right and up.
glm::vec3 TubeMesh::OffsetAt(const SplineSample& sample) const {
  glm::vec3 moved(0);
  for (const TubeOffsetKey& key : offsets) {
    if (sample.percent < key.from || sample.percent > key.to) continue;
    const double span = key.to - key.from;
    // For a key from 0.2 to 0.6, a sample at 0.3 reads the weight curve at 0.25. A key of no
    // length reads it at 0, and a key without a weight curve applies its blend alone.
    const float along = span > 0 ? static_cast<float>((sample.percent - key.from) / span) : 0.0f;
    const float weight = key.blend * (key.weight.Keys().empty() ? 1.0f : key.weight.Evaluate(along));
    moved += (sample.right * key.offset.x + sample.up * key.offset.y) * weight;
  }
  return moved;
}

// Refills the mesh from the current settings. The built values are recorded before the early
// return, so a tube with nothing to show keeps its empty mesh instead of being built again on the
// next call with the same settings.
void TubeMesh::Build() {
  MeshGeometry& mesh = *mesh_;
  mesh.vertices.clear();
  mesh.indices.clear();
  ++mesh.revision;
  SplineCurve* curve = spline.Get();
  builtRevision_ = curve ? (curve->spline(), curve->revision()) : 0;
  builtFrom_ = clipFrom;
  builtTo_ = clipTo;
  builtSize_ = size;
  builtSides_ = sides;
  builtCaps_ = caps;
  builtOffsets_ = offsets.size();
  builtAt_ = node().WorldMatrix();
  const double from = std::clamp(std::min(clipFrom, clipTo), 0.0, 1.0);
  const double to = std::clamp(std::max(clipFrom, clipTo), 0.0, 1.0);
  // The NaN tests are needed because a comparison with NaN is false, so `to <= from` would let it
  // through.
  if (!curve || to <= from || size <= 0 || std::isnan(from) || std::isnan(to)) return;
  const Spline& path = curve->spline();

  // The centre line: the two ends of the clip and every sample strictly between them.
  std::vector<SplineSample> line;
  line.push_back(path.Evaluate(from));
  // The strict comparisons keep a sample that lies on a clip end from being added twice. With
  // samples at 0, 0.25, 0.5, 0.75 and 1, a clip from 0.25 to 0.8 gives 0.25, 0.5, 0.75 and 0.8.
  for (const SplineSample& sample : path.Samples())
    if (sample.percent > from && sample.percent < to) line.push_back(sample);
  line.push_back(path.Evaluate(to));

  const int corners = std::clamp(sides, 3, 64);
  // Samples are in world space but vertices are stored in the node's space, which is why
  // geometry() also compares the node's matrix.
  const glm::mat4 toLocal = glm::inverse(builtAt_);
  auto local = [&](glm::vec3 p) { return glm::vec3(toLocal * glm::vec4(p, 1)); };
  auto localDirection = [&](glm::vec3 d) {
    const glm::vec3 v = glm::vec3(toLocal * glm::vec4(d, 0));
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : glm::vec3(0);
  };
  const glm::vec4 white(1.0f);
  // A ring of `corners` vertices around `centre`, at `radius`, pushed `along` the tangent.
  auto ring = [&](const SplineSample& s, float radius, float along, glm::vec3 normalTilt) {
    const glm::vec3 centre = s.position + OffsetAt(s) + s.forward * along;
    // Runs to `corners` inclusive: the last vertex repeats the first one's place with u = 1
    // instead of 0, so the texture does not run backwards across the seam.
    for (int k = 0; k <= corners; ++k) {
      const float angle = glm::two_pi<float>() * float(k) / float(corners);
      const glm::vec3 out = s.right * std::cos(angle) + s.up * std::sin(angle);
      MeshVertex vertex;
      vertex.position = local(centre + out * radius);
      vertex.normal = localDirection(out * (radius / size) + normalTilt);
      vertex.colour = white;
      vertex.uv = {float(k) / float(corners), float(s.percent)};
      mesh.vertices.push_back(vertex);
    }
  };
  // Links the two newest rings, so it must be called right after a ring is added and with at least
  // two present. With 12 corners a ring has 13 vertices, and the join adds 12 quads, or 72
  // indices.
  auto joinLastRings = [&] {
    const auto count = static_cast<std::uint32_t>(corners + 1);
    const auto b = static_cast<std::uint32_t>(mesh.vertices.size()) - count;
    const auto a = b - count;
    for (std::uint32_t k = 0; k < count - 1; ++k) {
      mesh.indices.insert(mesh.indices.end(), {a + k, b + k, a + k + 1, a + k + 1, b + k, b + k + 1});
    }
  };
  constexpr int kCapRings = 4;
  // Builds a half ball from four rings. The first cap runs from the tip (step 4, 90 degrees,
  // radius about 0) towards the tube; the last one runs from step 1 (22.5 degrees, radius about
  // 0.92 of the size) out to the tip.
  auto cap = [&](const SplineSample& s, float sign, bool first) {
    for (int r = kCapRings; r >= 1; --r) {
      const int step = first ? r : kCapRings + 1 - r;
      const float angle = glm::half_pi<float>() * float(step) / float(kCapRings);
      const float radius = size * std::cos(angle);
      // The cosine of a rounded 90 degrees can come out slightly negative, hence the floor at 0.
      // The tilt adds the sine part along the tangent to the cosine part that `ring` takes from
      // radius / size, giving a ball's normal.
      ring(s, std::max(radius, 0.0f), sign * size * std::sin(angle), s.forward * (sign * std::sin(angle)));
      if (!first || r != kCapRings) joinLastRings();
    }
  };
  if (caps == TubeCaps::Round) cap(line.front(), -1, true);
  for (std::size_t i = 0; i < line.size(); ++i) {
    ring(line[i], size, 0, glm::vec3(0));
    // The first tube ring has a predecessor to join only if a cap was laid before it.
    if (i > 0 || caps == TubeCaps::Round) joinLastRings();
  }
  if (caps == TubeCaps::Round) cap(line.back(), 1, false);
  (void)white;
}

// Brings the mesh up to date before handing it over. Vertices are white, so the colour comes from
// the tint, multiplied channel by channel with the shared material's colour.
void TubeMesh::AddItems(ui::DrawSink& sink) {
  geometry();
  Color tint = color_;
  if (sharedMaterial) {
    const Color shared = sharedMaterial->color();
    tint = {tint.r * shared.r, tint.g * shared.g, tint.b * shared.b, tint.a * shared.a};
  }
  if (DrawItem* item = sink.Add(mesh_, tint)) item->shading = lit ? Shading::Lit : Shading::Unlit;
}

TESSAREL_REGISTER(TubeMesh);

}  // namespace tessarel
