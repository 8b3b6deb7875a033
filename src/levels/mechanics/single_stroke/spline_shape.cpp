/*
 * Turns splines into a traceable figure and shows how much of it is traced. The builder puts
 * junctions where control points meet and a tube on each spline, then has the shape collect both.
 * The shape later cuts each spline into paths between neighbouring junctions, and a drawer lays a
 * second tube over one path and moves its clip range. Percent along the spline, from 0 to 1, is
 * the measure they all share. Junctions must be collected before the paths are extracted, and a
 * drawer needs its direction set before it is cleared or drawn.
 */
#include "levels/mechanics/single_stroke/spline_shape.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/render/material.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"

namespace tessarel::DrawOverShape {
namespace {

/// The components of type T on and below `root` whose nodes are switched on, in hierarchy order. The nodes' own
/// switches are read rather than the hierarchy's state, because a world is built (and this asked) in its creation
/// hooks, before every node below its root counts as active.
template <class T>
void CollectSwitchedOn(const Node& root, std::vector<T*>& out) {
  // A switched-off node hides its whole subtree, even children whose own switch is on.
  if (!root.activeSelf()) return;
  for (auto* component : root.GetAll<T>()) out.push_back(component);
  root.ForEachChild([&](const Node& child) { CollectSwitchedOn(child, out); });
}

}  // namespace

// ---- Path ----

Path::Path(SplineJunction& a, SplineJunction& b, SplineCurve& spline, double aPercent, double bPercent)
    : A(&a),
      B(&b),
      Spline(&spline),
      APercent(aPercent),
      BPercent(bPercent),
      StartPercent(std::min(aPercent, bPercent)),
      FinishPercent(std::max(aPercent, bPercent)),
      AToBDirection(bPercent > aPercent ? 1 : (bPercent < aPercent ? -1 : 0)),
      Id(a.node().name() + "-" + b.node().name()) {}

// Ignoring the order of the ends matters because extraction meets a stretch from both sides, once
// as A-B and once as B-A.
bool Path::Match(const Path& other) const {
  if (&other == this) return true;
  return (A.Get() == other.A.Get() && B.Get() == other.B.Get()) ||
         (A.Get() == other.B.Get() && B.Get() == other.A.Get());
}

SplineJunction* Path::GetEndPoint(const SplineJunction* source) const {
  if (source == A.Get()) return B.Get();
  if (source == B.Get()) return A.Get();
  return nullptr;
}

SplineSample Path::Project(glm::vec3 worldPoint) const {
  SplineCurve* curve = Spline.Get();
  if (!curve) return {};
  // The search covers the whole spline, not just this path. For a path from 0.25 to 0.5, a point
  // nearest to the curve at 0.9 therefore gives one of the path's ends, even if some place inside
  // the path is closer than that end.
  const SplineSample nearest = curve->Project(worldPoint, 0, 1);
  if (nearest.percent >= StartPercent && nearest.percent <= FinishPercent) return nearest;
  const SplineSample start = curve->Evaluate(StartPercent);
  const SplineSample finish = curve->Evaluate(FinishPercent);
  return glm::length(finish.position - worldPoint) < glm::length(start.position - worldPoint) ? finish : start;
}

// ---- PathDrawer ----

PathDrawer::PathDrawer(Node& parent, std::shared_ptr<const DrawOverShape::Path> path, const TubeMesh& model,
                       std::shared_ptr<Material> material)
    : Path(std::move(path)) {
  // The member is read here because the parameter has already been moved from and is null.
  Node& holder = parent.AddChild(Path->Id);
  holder.SetLayer(parent.layer());
  auto& tube = holder.Add<TubeMesh>();
  tube.size = model.size * 1.3f;
  tube.SetColor(model.color());
  tube.sides = model.sides;
  tube.caps = TubeCaps::Round;
  tube.spline = Path->Spline;
  tube.lit = model.lit;
  tube.SetClipRange(0, 0);
  TubeOffsetKey raised;
  // The key spans the full length and its weight stays at 1, so the lift is even from end to end,
  // with no taper.
  raised.offset = {0, 0.15f};
  raised.from = 0;
  raised.to = 1;
  raised.blend = 1;
  raised.weight = motion::Curve({{0, 1, 0, 0}, {1, 1, 0, 0}});
  tube.offsets.push_back(raised);
  // The material is shared, not copied: recolouring it changes every drawer that was given the
  // same one.
  tube.sharedMaterial = std::move(material);
  Generator = &tube;
  Renderer = &tube;
}

// Turns the starting junction into a direction along the spline. With A at 0.6 and B at 0.2,
// AToBDirection is -1, so setting off from A gives -1 and from B gives 1. Any node other than A,
// null included, counts as B.
void PathDrawer::SetDirectionUsingStartNode(const SplineJunction* node) {
  _direction = node == Path->A.Get() ? Path->AToBDirection : -Path->AToBDirection;
}

void PathDrawer::Clear() {
  if (auto* tube = Generator.Get()) {
    // Collapses the tube to zero length at the end it grows from, so the next Draw extends it from
    // the right junction. The direction itself is kept.
    const double end = _direction >= 1 ? Path->StartPercent : Path->FinishPercent;
    tube->SetClipRange(end, end);
  }
}

void PathDrawer::Fill() {
  if (auto* tube = Generator.Get()) tube->SetClipRange(Path->StartPercent, Path->FinishPercent);
}

glm::vec3 PathDrawer::Project(glm::vec3 worldPoint) const { return Path->Project(worldPoint).position; }

void PathDrawer::Draw(glm::vec3 worldPoint) {
  auto* tube = Generator.Get();
  if (!tube) return;
  // The clamp keeps the clip range in order even when the spline is gone and Project returns a
  // default sample.
  const double q = std::clamp(Path->Project(worldPoint).percent, Path->StartPercent, Path->FinishPercent);
  // One end stays fixed and the other follows the finger. On a path from 0.2 to 0.6 with the
  // finger at 0.3, direction 1 shows 0.2 to 0.3 and direction -1 shows 0.3 to 0.6. Nothing
  // remembers the furthest point, so moving back shortens the tube.
  if (_direction >= 1) {
    tube->SetClipRange(Path->StartPercent, q);
  } else {
    tube->SetClipRange(q, Path->FinishPercent);
  }
}

void PathDrawer::SetRendererEnabled(bool enabled) {
  if (auto* tube = Renderer.Get()) tube->SetEnabled(enabled);
}

// ---- SplineShape ----

void SplineShape::Describe(Type<SplineShape>& type) {
  type.Field("nodes", &SplineShape::nodes);
  type.Field("tubeGenerators", &SplineShape::tubeGenerators);
}

void SplineShape::OnStart() {
  // Skipped when someone has already asked for the paths, so that path objects handed out earlier
  // stay the current ones.
  if (!_generated) GenerateConnections();
}

// When several junctions hold the same control point, the order of `nodes` decides. Null means the
// point has no junction, and the caller then makes no path there.
SplineJunction* SplineShape::FirstWith(const SplineCurve& spline, int pointIndex) const {
  for (const auto& node : nodes)
    if (auto* junction = node.Get(); junction && junction->HasConnection(spline, pointIndex)) return junction;
  return nullptr;
}

void SplineShape::Append(SplineJunction& from, SplineJunction& to, SplineCurve& spline, double fromPercent,
                         double toPercent) {
  auto path = std::make_shared<const Path>(from, to, spline, fromPercent, toPercent);
  // The first path between two junctions wins and fixes which end is A, and with it the Id. A
  // later one is dropped even if it runs along another spline.
  for (const auto& known : _paths)
    if (known->Match(*path)) return;
  _paths.push_back(std::move(path));
}

// Looks from every connection to the control points just before and after it on the same spline.
// Each call starts over, while drawers keep their old paths alive through their own shared
// pointers.
void SplineShape::GenerateConnections() {
  _generated = true;
  _paths.clear();
  auto percentOf = [](SplineCurve& spline, const SplineJunction& junction) {
    return spline.Project(junction.node().WorldPosition(), 0, 1).percent;
  };
  for (const auto& node : nodes) {
    SplineJunction* n = node.Get();
    if (!n) continue;
    // A copy: appending paths never changes connections, but a junction may be destroyed by the caller meanwhile.
    const auto connections = n->connections();
    for (const auto& connection : connections) {
      SplineCurve* s = connection.spline.Get();
      if (!s) continue;
      const int i = connection.pointIndex;
      const int last = static_cast<int>(s->PointCount()) - 1;
      // Forward.
      if (i == last && s->closed) {
        // The closing stretch ends at 1.0 instead of at the projection of point 0, which lies on
        // the seam and may come out as 0. With the last point at 0.75 the path must be 0.75 to 1;
        // an end at 0 would make it 0 to 0.75, the rest of the loop. A neighbour bundled into the
        // same junction gives no path.
        if (SplineJunction* m = FirstWith(*s, 0); m && m != n) Append(*n, *m, *s, percentOf(*s, *n), 1.0);
      } else if (SplineJunction* m = FirstWith(*s, i + 1); m && m != n) {
        Append(*n, *m, *s, percentOf(*s, *n), percentOf(*s, *m));
      }
      // Backward.
      if (i == 0 && s->closed) {
        // The same closing stretch seen from point 0, so here it is the A end that is put at 1.0.
        if (SplineJunction* m = FirstWith(*s, last); m && m != n) Append(*n, *m, *s, 1.0, percentOf(*s, *m));
      } else if (i > 0) {
        if (SplineJunction* m = FirstWith(*s, i - 1); m && m != n)
          Append(*n, *m, *s, percentOf(*s, *n), percentOf(*s, *m));
      }
    }
  }
}

void SplineShape::CaptureReferences() {
  std::vector<SplineJunction*> junctions;
  CollectSwitchedOn(node(), junctions);
  nodes.assign(junctions.begin(), junctions.end());
  std::vector<TubeMesh*> tubes;
  CollectSwitchedOn(node(), tubes);
  tubeGenerators.assign(tubes.begin(), tubes.end());
}

TESSAREL_REGISTER(SplineShape);

// ---- ShapeBuilder ----

void ShapeBuilder::Describe(Type<ShapeBuilder>& type) {
  type.Field("splineShape", &ShapeBuilder::splineShape);
  type.Field("nodeParent", &ShapeBuilder::nodeParent);
  type.Field("splineParent", &ShapeBuilder::splineParent);
  type.Field("nodeBundlingDistanceThreshold", &ShapeBuilder::nodeBundlingDistanceThreshold);
  type.Field("sampleRate", &ShapeBuilder::sampleRate);
  type.Field("thickness", &ShapeBuilder::thickness);
  type.Field("shapeMaterial", &ShapeBuilder::shapeMaterial);
  type.Field("extrudeSideCount", &ShapeBuilder::extrudeSideCount);
  type.Operation("Build", &ShapeBuilder::Build);
  type.Operation("ResetList", &ShapeBuilder::ResetList);
}

void ShapeBuilder::BuildIfEmpty() {
  // A shape that already lists junctions is left as it is, so a figure laid out in the template is
  // not built over.
  if (SplineShape* shape = splineShape.Get(); shape && shape->nodes.empty()) Build();
}

void ShapeBuilder::Build() {
  Node& splines = splineParent.Get() ? *splineParent.Get() : node();
  std::vector<SplineCurve*> found;
  CollectSwitchedOn(splines, found);
  for (SplineCurve* spline : found) {
    spline->sampleRate = sampleRate;
    spline->Rebuild();
  }
  CreateNodes(found);
  AddRenderersOnSplines(found);
  // This comes last so that the new junctions and tubes are found. The shape searches from its own
  // node, so `nodeParent` and the splines have to lie on or below that node.
  if (SplineShape* shape = splineShape.Get()) shape->CaptureReferences();
}

void ShapeBuilder::CreateNodes(const std::vector<SplineCurve*>& splines) {
  std::vector<SplineJunction*> existing;
  CollectSwitchedOn(node(), existing);
  // Junctions already present are offered first, so control points near them join them instead of
  // getting new ones.
  _createdNodes.assign(existing.begin(), existing.end());
  for (SplineCurve* spline : splines) {
    for (int i = 0; i < static_cast<int>(spline->PointCount()); ++i) {
      const glm::vec3 point = spline->PointPosition(static_cast<std::size_t>(i));
      if (!TryAddingPointOnNode(*spline, i, point)) CreateNodeAtPosition(*spline, i, point);
    }
  }
}

bool ShapeBuilder::TryAddingPointOnNode(SplineCurve& spline, int index, glm::vec3 point) {
  for (const auto& created : _createdNodes) {
    SplineJunction* junction = created.Get();
    // The first junction within the threshold takes the point, not the nearest one. Distance is
    // measured to the junction's own position, which stays that of the point it was made for, so a
    // row of close points cannot drag it along.
    if (junction && glm::length(junction->node().WorldPosition() - point) < nodeBundlingDistanceThreshold) {
      junction->AddConnection(spline, index);
      return true;
    }
  }
  return false;
}

void ShapeBuilder::CreateNodeAtPosition(SplineCurve& spline, int index, glm::vec3 point) {
  Node& parent = nodeParent.Get() ? *nodeParent.Get() : node();
  // Existing junctions count too: a count of 0 gives "A", and two present make the next one "C".
  // Path ids are built from these names.
  const std::string name(1, static_cast<char>(65 + _createdNodes.size()));
  Node& made = parent.AddChild(name);
  made.SetLayer(parent.layer());
  made.SetWorldPosition(point);
  made.SetWorldRotation(glm::quat(1, 0, 0, 0));
  auto& junction = made.Add<SplineJunction>();
  junction.movesNormals = false;
  junction.movesSizes = true;
  junction.movesTangents = false;
  junction.AddConnection(spline, index);
  _createdNodes.push_back(&junction);
}

void ShapeBuilder::AddRenderersOnSplines(const std::vector<SplineCurve*>& splines) {
  // All the figure's tubes share this one material, so changing its colour recolours the whole
  // figure.
  auto material = std::make_shared<Material>();
  material->SetColor(Material::MainColor(), shapeMaterial);
  for (SplineCurve* spline : splines) GenerateTubeRenderer(*spline, material);
}

void ShapeBuilder::GenerateTubeRenderer(SplineCurve& spline, const std::shared_ptr<Material>& material) {
  // An existing tube is reused, so building again does not stack a second one on the spline, but
  // its settings are overwritten.
  TubeMesh* tube = spline.node().Get<TubeMesh>();
  if (!tube) tube = &spline.node().Add<TubeMesh>();
  tube->size = thickness;
  tube->sides = extrudeSideCount;
  tube->spline = &spline;
  tube->caps = TubeCaps::Round;
  tube->SetClipRange(0, 1);
  tube->sharedMaterial = material;
  tube->RebuildImmediate();
}

void ShapeBuilder::ResetList() {
  std::vector<SplineJunction*> existing;
  node().GetAllInChildren(existing);
  for (SplineJunction* junction : existing) junction->node().Destroy();
  _createdNodes.clear();
  if (SplineShape* shape = splineShape.Get()) {
    // Run for the tube list, which stays filled. It also picks up the junctions just marked for
    // destruction, so the clearing of `nodes` has to follow it.
    shape->CaptureReferences();
    // The junctions go at the end of the frame; the shape lets go of them now.
    shape->nodes.clear();
  }
}

TESSAREL_REGISTER(ShapeBuilder);

}  // namespace tessarel::DrawOverShape
