/*
 * Lets the player trace a figure's paths in one stroke and judges the result. Initialize makes a
 * hidden PathDrawer for the paths and subscribes to the controller's events; BeginDrawing picks
 * the starting junction, Draw moves from path to path, and EndDrawing settles the stroke when the
 * finger lifts or leaves the limits. _sourceNode is the junction the current path is traced from,
 * _currentDrawer draws that path, and _traversed holds the ids of finished paths. A failure resets
 * this state but keeps the subscription, so the player can try again, while a success ends it.
 */
#include "levels/mechanics/single_stroke/single_stroke_drawer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/logging/extensions.h"
#include "core/ui/attention_animations.h"
#include "device/haptics/vibrator.h"
#include "engine/render/material.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "levels/mechanics/single_stroke/draw_one_line.h"

namespace tessarel::DrawOverShape {
namespace {

// Dividing by a length near zero would give unusable components. A finger that does not move thus
// gives a zero direction, which scores 0 and selects no path.
glm::vec3 UnitOrZero(glm::vec3 v) {
  const float length = glm::length(v);
  return length > 0.00001f ? v / length : glm::vec3(0);
}

}  // namespace

SingleStrokeDrawer::SingleStrokeDrawer() : _colorProperty(Material::PropertyToID("_Color")) {}

void SingleStrokeDrawer::Describe(Type<SingleStrokeDrawer>& type) {
  type.Field("shape", &SingleStrokeDrawer::shape);
  type.Field("allowSwitchThreshold", &SingleStrokeDrawer::allowSwitchThreshold);
  type.Field("endpointReachThreshold", &SingleStrokeDrawer::endpointReachThreshold);
  type.Field("shaker", &SingleStrokeDrawer::shaker);
  type.Field("drawColor", &SingleStrokeDrawer::drawColor);
  type.Field("successColor", &SingleStrokeDrawer::successColor);
  type.Field("failColor", &SingleStrokeDrawer::failColor);
}

void SingleStrokeDrawer::Initialize(DrawOneLineGameController& gameController) {
  SplineShape* figure = shape.Get();
  // Without a shape nothing is subscribed, so the drawer ignores input.
  if (!figure) return;
  // A template that gives only the splines is built here, before its builder's own creation hook may have run.
  if (auto* builder = figure->node().Get<ShapeBuilder>()) builder->BuildIfEmpty();
  figure->GenerateConnections();
  const TubeMesh* model = figure->TubeGenerators().empty() ? nullptr : figure->TubeGenerators().front().Get();
  // A copy, because the colour changes during play and must not spread to other users of the
  // shared material.
  _tubeMaterial = model && model->sharedMaterial ? model->sharedMaterial->Copy() : std::make_shared<Material>();
  Prepare();
  _traversed.clear();
  _drawers.clear();
  if (model) {
    for (const auto& path : figure->Paths()) {
      // Drawers are looked up by path id, so ids must be unique within a figure: emplace keeps the
      // first drawer and drops a second one with the same id.
      _drawers.emplace(path->Id, std::make_unique<PathDrawer>(node(), path, *model, _tubeMaterial));
      _drawers[path->Id]->SetRendererEnabled(false);
    }
  }
  // Set before Enable, which returns without subscribing when there is no surface.
  _surface = &gameController;
  Enable();
}

void SingleStrokeDrawer::Enable() {
  auto* surface = _surface.Get();
  // The flag prevents a second subscription, which would handle every drag twice.
  if (!surface || subscribed_) return;
  surface->BeginDrag.Add(this, &SingleStrokeDrawer::BeginDrawing);
  surface->Drag.Add(this, &SingleStrokeDrawer::Draw);
  surface->EndDrag.Add(this, &SingleStrokeDrawer::EndDrawing);
  subscribed_ = true;
}

void SingleStrokeDrawer::Disable() {
  auto* surface = _surface.Get();
  subscribed_ = false;
  if (!surface) return;
  surface->BeginDrag.Remove(this, &SingleStrokeDrawer::BeginDrawing);
  surface->Drag.Remove(this, &SingleStrokeDrawer::Draw);
  surface->EndDrag.Remove(this, &SingleStrokeDrawer::EndDrawing);
}

void SingleStrokeDrawer::Prepare() {
  if (_tubeMaterial) _tubeMaterial->SetColor(_colorProperty, drawColor);
}

void SingleStrokeDrawer::Dispose() { _tubeMaterial.reset(); }

void SingleStrokeDrawer::OnDestroy() {
  // Unsubscribing comes first, so that no drag arrives once the material is gone.
  Disable();
  Dispose();
}

const PathDrawer* SingleStrokeDrawer::drawer(const std::string& id) const {
  const auto found = _drawers.find(id);
  return found == _drawers.end() ? nullptr : found->second.get();
}

PathDrawer* SingleStrokeDrawer::DrawerOf(const Path& path) {
  const auto found = _drawers.find(path.Id);
  return found == _drawers.end() ? nullptr : found->second.get();
}

bool SingleStrokeDrawer::IsTraversed(const std::string& id) const {
  return std::find(_traversed.begin(), _traversed.end(), id) != _traversed.end();
}

// Null until a path is being traced. The answer depends on _sourceNode, so that must be an end of
// the current path.
SplineJunction* SingleStrokeDrawer::FarNode() const {
  return _currentDrawer ? _currentDrawer->Path->GetEndPoint(_sourceNode.Get()) : nullptr;
}

void SingleStrokeDrawer::BeginDrawing(glm::vec3 point, bool isPointInsideLimits) {
  // A second finger during a stroke would move its start away from the path being traced.
  if (_draw || !isPointInsideLimits) return;
  SplineShape* figure = shape.Get();
  if (!figure) return;
  SplineJunction* nearest = nullptr;
  float nearestDistance = 0;
  // There is no distance limit: a touch anywhere inside the limits starts at the nearest junction,
  // and the first one wins a tie. The path itself is chosen later, by the direction of the first
  // drags.
  for (const auto& node : figure->Nodes()) {
    SplineJunction* junction = node.Get();
    if (!junction) continue;
    const float distance = glm::length(junction->node().WorldPosition() - point);
    if (!nearest || distance < nearestDistance) nearest = junction, nearestDistance = distance;
  }
  if (!nearest) return;
  _sourceNode = nearest;
  _draw = true;
}

void SingleStrokeDrawer::Draw(glm::vec3 point, glm::vec3 inputDirection, bool isPointInsideLimits) {
  if (!_draw) return;
  if (!isPointInsideLimits) {
    EndDrawing(point, isPointInsideLimits);
    return;
  }
  const glm::vec3 d = UnitOrZero(inputDirection);
  // Keeps the stroke from turning straight back onto the path it has just finished.
  auto notPrevious = [this](const Path& path) { return !_previousDrawer || path.Id != _previousDrawer->Path->Id; };
  if (!_currentDrawer) {
    if (const Path* path = FindPathWithInputDirection(_sourceNode.Get(), point, d); path && notPrevious(*path)) {
      if (PathDrawer* target = DrawerOf(*path)) SwitchDrawer(*target);
    }
    return;
  }
  // Close to the source the player may still change their mind and take another path. The
  // abandoned one is wiped unless it was already finished.
  if (IsSourceInRange(point)) {
    PathDrawer* old = _currentDrawer;
    if (const Path* path = FindPathWithInputDirection(_sourceNode.Get(), point, d); path && notPrevious(*path)) {
      if (PathDrawer* target = DrawerOf(*path)) SwitchDrawer(*target);
    }
    if (_currentDrawer != old && !IsTraversed(old->Path->Id)) old->Clear();
  }
  // The order matters: a win is checked first, because the last path may end at a junction with
  // nothing left to take, which the next check would call a failure.
  if (IsEndNodeInRange(point) && !IsTraversed(_currentDrawer->Path->Id)) {
    if (CheckForAndCompleteWithSuccess(point)) return;
    SplineJunction* far = FarNode();
    if (!far) return;
    if (CheckForAvailablePathsAndCompleteWithFailure(*far)) return;
    // Moves the point 0.05 past the junction along the finger's direction, so that its projection
    // onto a following path shows which way that path leaves. The drawing below uses this point
    // too.
    point = far->node().WorldPosition() + 0.05f * d;
    const Path* next = FindPathWithInputDirection(far, point, d);
    if (next && next->Id != _currentDrawer->Path->Id && notPrevious(*next)) {
      if (PathDrawer* target = DrawerOf(*next)) {
        // The finished path is filled to its end and recorded before the junction becomes the new
        // source, and the source is set before SwitchDrawer, which reads it to choose the drawing
        // direction.
        _currentDrawer->Fill();
        _previousDrawer = _currentDrawer;
        _traversed.push_back(_currentDrawer->Path->Id);
        _sourceNode = far;
        SwitchDrawer(*target);
      }
    }
  }
  // A finished path stays filled. The finger may rest on it near the source, but going further
  // along it fails the stroke in the check below.
  if (!IsTraversed(_currentDrawer->Path->Id)) _currentDrawer->Draw(point);
  CheckForDrawnPathAndCompleteWithFailure(point);
}

void SingleStrokeDrawer::EndDrawing(glm::vec3 point, bool /*isPointInsideLimits*/) {
  // After a win or a failure in mid-stroke _draw is already false, so lifting the finger does
  // nothing more. A tap that traces no path counts as a failure.
  if (_draw && !CheckForAndCompleteWithSuccess(point)) CompleteWithFailure();
}

const Path* SingleStrokeDrawer::FindPathWithInputDirection(const SplineJunction* node, glm::vec3 worldPoint,
                                                           glm::vec3 inputDirection) {
  SplineShape* figure = shape.Get();
  if (!figure || !node) return nullptr;
  const glm::vec3 from = node->node().WorldPosition();
  const Path* best = nullptr;
  float bestScore = -1;
  for (const auto& candidate : figure->Paths()) {
    if (candidate->A.Get() != node && candidate->B.Get() != node) continue;
    const glm::vec3 s = candidate->Project(worldPoint).position;
    const glm::vec3 v = UnitOrZero(s - from);
    if (!ShouldQueryPath(*candidate, worldPoint, inputDirection)) {
      Extensions::Info(*this, "Skipping path: " + candidate->Id);
      continue;
    }
    // The score is the cosine between the path's direction and the finger's. A new path needs more
    // than 0.6, about 53 degrees either way; a finished one loses 0.35, so it needs more than
    // 0.95, about 18 degrees, and yields to a new path that scores higher.
    float score = glm::dot(v, inputDirection);
    if (IsTraversed(candidate->Id)) score -= 0.35f;
    if (score > 0.6f && score > bestScore) best = candidate.get(), bestScore = score;
  }
  return best;
}

bool SingleStrokeDrawer::ShouldQueryPath(const Path& path, glm::vec3 worldPoint, glm::vec3 /*inputDirection*/) const {
  const SplineJunction* far = FarNode();
  if (!_currentDrawer || !far || !_sourceNode) return true;
  const glm::vec3 s = _sourceNode.Get()->node().WorldPosition();
  const glm::vec3 e = far->node().WorldPosition();
  const glm::vec3 q = _currentDrawer->Project(worldPoint);
  const glm::vec3 u = UnitOrZero(e - s);
  const glm::vec3 w = UnitOrZero(path.Project(worldPoint).position - e);
  // A dot product above 0.8 means the candidate lies almost straight ahead, beyond the current
  // path's far end. It is then considered only when the finger's projection is within 0.1 of that
  // end, so the stroke cannot skip the rest of the current path.
  if (glm::dot(u, w) <= 0.8f) return true;
  return glm::length(q - e) < 0.1f;
}

// Measured from the finger's projection on the path, not from the finger, so straying sideways
// does not count as leaving the junction.
bool SingleStrokeDrawer::IsSourceInRange(glm::vec3 worldPoint) const {
  if (!_currentDrawer || !_sourceNode) return false;
  return glm::length(_sourceNode.Get()->node().WorldPosition() - _currentDrawer->Project(worldPoint)) <
         allowSwitchThreshold;
}

bool SingleStrokeDrawer::IsEndNodeInRange(glm::vec3 worldPoint) const {
  const SplineJunction* far = FarNode();
  if (!far) return false;
  // FarNode gives a junction only while there is a current drawer, so the pointer is set here.
  return glm::length(far->node().WorldPosition() - _currentDrawer->Project(worldPoint)) < endpointReachThreshold;
}

void SingleStrokeDrawer::SwitchDrawer(PathDrawer& target) {
  _currentDrawer = &target;
  // _sourceNode must already be the end of the target path where tracing begins.
  target.SetDirectionUsingStartNode(_sourceNode.Get());
  target.SetRendererEnabled(true);
}

bool SingleStrokeDrawer::CheckForAndCompleteWithSuccess(glm::vec3 worldPoint) {
  SplineShape* figure = shape.Get();
  if (!_currentDrawer || !figure) return false;
  // The current path is not yet in _traversed, hence the extra one: a figure of three paths is won
  // with two recorded and the far end of the third in range.
  if (figure->Paths().size() == _traversed.size() + 1 && IsEndNodeInRange(worldPoint)) {
    CompleteWithSuccess();
    return true;
  }
  return false;
}

bool SingleStrokeDrawer::CheckIfValidPathExists(const SplineJunction& node) const {
  const SplineShape* figure = shape.Get();
  if (!figure) return false;
  for (const auto& path : figure->Paths()) {
    if (path->A.Get() != &node && path->B.Get() != &node) continue;
    if (IsTraversed(path->Id)) continue;
    // The path being traced is not recorded yet, so it is left out by hand; otherwise a dead end
    // would seem to have a way on.
    if (_currentDrawer && path->Id == _currentDrawer->Path->Id) continue;
    return true;
  }
  return false;
}

bool SingleStrokeDrawer::CheckForAvailablePathsAndCompleteWithFailure(const SplineJunction& node) {
  if (CheckIfValidPathExists(node)) return false;
  // This clears _currentDrawer, so a caller that gets true must return without using it.
  CompleteWithFailure();
  return true;
}

bool SingleStrokeDrawer::CheckForDrawnPathAndCompleteWithFailure(glm::vec3 worldPoint) {
  if (_currentDrawer && IsTraversed(_currentDrawer->Path->Id) && !IsSourceInRange(worldPoint)) {
    CompleteWithFailure();
    return true;
  }
  return false;
}

void SingleStrokeDrawer::CompleteWithSuccess() {
  Disable();
  _draw = false;
  // The end counts as reached within a threshold, so the last path is filled to close the
  // remaining gap. Nothing is cleared, and the solved figure stays visible.
  if (_currentDrawer) _currentDrawer->Fill();
  if (_tubeMaterial) _tubeMaterial->SetColor(_colorProperty, successColor);
  if (auto* surface = _surface.Get()) surface->OnSuccessDelegate.Raise();
  Vibrator::Vibrate(VibrationType::Medium);
}

void SingleStrokeDrawer::CompleteWithFailure() {
  _draw = false;
  if (_tubeMaterial) _tubeMaterial->SetColor(_colorProperty, failColor);
  if (auto* surface = _surface.Get()) surface->OnFailureDelegate.Raise();
  if (auto* shake = shaker.Get()) {
    // The callback may run after the drawer is gone, so it holds a Ref and checks it before
    // restoring the drawing colour. Without a shaker the colour is restored at once.
    shake->ShakeTransform([self = Ref<SingleStrokeDrawer>(this)] {
      if (auto* drawer = self.Get()) drawer->Prepare();
    });
  } else {
    Prepare();
  }
  Clear();
}

// The drawers are emptied and hidden but kept for the next attempt, since only Initialize creates
// them.
void SingleStrokeDrawer::Clear() {
  _sourceNode = nullptr;
  _currentDrawer = nullptr;
  _previousDrawer = nullptr;
  _traversed.clear();
  for (auto& [id, drawer] : _drawers) {
    drawer->Clear();
    drawer->SetRendererEnabled(false);
  }
}

TESSAREL_REGISTER(SingleStrokeDrawer);

}  // namespace tessarel::DrawOverShape
