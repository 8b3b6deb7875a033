/*
 * Turns the path of one held finger into points on a line renderer and answers distance and shape
 * questions about the stroke. A finger down inside the area clears the old line and starts
 * CreateLine, which samples the finger once a frame until it is lifted or drawing is switched off.
 * Each sample also refreshes LastKnownScreenPosition, from which the distance queries can still
 * answer once the finger is gone. Without a line renderer the shape queries return false or zero.
 */
#include "levels/mechanics/draw/draw_line_controller.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"

namespace tessarel {

void DrawLineController::Describe(Type<DrawLineController>& type) {
  type.Base<SingleTouchController>();
  type.Field("LineRendererGo", &DrawLineController::LineRendererGo);
  type.Field("MinDrawThreshold", &DrawLineController::MinDrawThreshold);
  type.Field("LineThickness", &DrawLineController::LineThickness);
  type.Field("LineList", &DrawLineController::LineList);
  type.Field("LineCaps", &DrawLineController::LineCaps);
  type.Field("UpRightLimit", &DrawLineController::UpRightLimit);
  type.Field("DownLeftLimit", &DrawLineController::DownLeftLimit);
  type.Operation("SetEnabled", &DrawLineController::SetEnabled);
  type.Operation("MakeDrawingVisible", &DrawLineController::MakeDrawingVisible);
  type.Operation("ResetPoints", &DrawLineController::ResetPoints);
}

void DrawLineController::OnCreate() {
  // Looked up before SetEnabled, which clears and shows the line through this reference.
  LineRenderer = LineRendererGo ? LineRendererGo->Get<AdditiveUILineRenderer>() : nullptr;
  SetEnabled(true);
}

// The style is copied to the renderer once, here; nothing else in this class passes on a later
// change to these fields.
void DrawLineController::OnStart() {
  if (LineRenderer) {
    LineRenderer->lineThickness = LineThickness;
    LineRenderer->SetLineList(LineList);
    LineRenderer->SetLineCaps(LineCaps);
    LineRenderer->SetVerticesDirty();
  }
  SingleTouchController::OnStart();
}

void DrawLineController::OnDisable() {
  SingleTouchController::OnDisable();
  ResetPoints();
}

// The base handler is called by name because this class's own HandleFingerUp ignores positions
// outside the area and would leave the stroke running.
void DrawLineController::OnUpdate() {
  // Leaving the area ends the stroke, whatever the switch says.
  if (const Finger* finger = currentFinger(); finger && !CheckIfPointerInsideLimits(finger->position))
    SingleTouchController::HandleFingerUp(*finger);
}

// The order matters: CreateLine reads currentFinger(), so the base takes the finger first, and the
// old points are cleared before the new stroke adds its own. A refused finger leaves the previous
// line as it was.
void DrawLineController::HandleFingerDown(const Finger& finger) {
  if (!IsEnabled || !CheckIfPointerInsideLimits(finger.position)) return;
  SingleTouchController::HandleFingerDown(finger);
  ResetPoints();
  Run(CreateLine());
}

// A lift outside the area is ignored here, since OnUpdate ends such a stroke.
void DrawLineController::HandleFingerUp(const Finger& finger) {
  if (IsEnabled && CheckIfPointerInsideLimits(finger.position)) SingleTouchController::HandleFingerUp(finger);
}

Routine DrawLineController::CreateLine() {
  const Finger* finger = currentFinger();
  if (!finger || !LineRenderer) co_return;
  glm::vec2 lastPosition = finger->position;
  LastKnownScreenPosition = finger->position;
  LineRenderer->AddNewPoint(CurrentFingerAdjustedScreenPosition());
  // The finger is fetched again after every wait, because it may have been lifted in between.
  while ((finger = currentFinger()) && IsEnabled) {
    LastKnownScreenPosition = finger->position;
    // Measured in a straight line from the last stored point, in screen pixels. With a threshold
    // of 100, moving 60 adds nothing and 50 more the same way adds a point at 110; a jump of 350
    // within one frame adds one point, not three.
    if (glm::distance(lastPosition, finger->position) >= MinDrawThreshold) {
      LineRenderer->AddNewPoint(CurrentFingerAdjustedScreenPosition());
      lastPosition = finger->position;
    }
    co_await NextFrame();
  }
}

// Switching off also ends a running CreateLine, which tests IsEnabled each time it resumes.
void DrawLineController::SetEnabled(bool isEnabled) {
  IsEnabled = isEnabled;
  ResetPoints();
  if (isEnabled) MakeDrawingVisible(true);
}

void DrawLineController::MakeDrawingVisible(bool setVisible) {
  if (!LineRenderer) return;
  Color colour = LineRenderer->color();
  colour.a = setVisible ? 1.0f : 0.0f;
  LineRenderer->SetColor(colour);
}

void DrawLineController::ResetPoints() {
  if (LineRenderer) LineRenderer->ResetPoints();
}

bool DrawLineController::IsLineStarted() const {
  return LineRenderer && LineRenderer->m_points && LineRenderer->m_points->size() > 1;
}

// The zero returned without a finger is also a possible real position, so it cannot serve as a
// sign that no finger is held.
glm::vec2 DrawLineController::CurrentFingerAdjustedScreenPosition() const {
  const Finger* finger = currentFinger();
  return finger ? AdjustScreenPosition(finger->position) : glm::vec2(0);
}

// Scales first, then shifts. With scale 2 and adjustment (100, 50), screen (400, 300) becomes (200
// - 100, 150 - 50) = (100, 100).
glm::vec2 DrawLineController::AdjustScreenPosition(glm::vec2 screenPosition) const {
  return screenPosition / ScaleAdjustment - PositionAdjustment;
}

bool DrawLineController::CheckIfPointerInsideLimits(glm::vec2 p) const {
  // With a marker missing no point counts as inside, so no stroke can start.
  if (!UpRightLimit || !DownLeftLimit) return false;
  const glm::vec3 upRight = UpRightLimit->WorldPosition();
  const glm::vec3 downLeft = DownLeftLimit->WorldPosition();
  return p.x < upRight.x && p.x > downLeft.x && p.y < upRight.y && p.y > downLeft.y;
}

// The y scale alone converts the distance, whatever its direction: at a y scale of 2, 100 pixels
// count as 50.
float DrawLineController::GetScreenDistance(glm::vec2 aScreenPosition, bool aGetLastKnownIfNull) const {
  if (const Finger* finger = currentFinger())
    return glm::distance(finger->position, aScreenPosition) / ScaleAdjustment.y;
  // Infinity exceeds every finite radius, so IsInsideTarget then answers false without a special
  // case.
  if (!aGetLastKnownIfNull) return std::numeric_limits<float>::infinity();
  return glm::distance(LastKnownScreenPosition, aScreenPosition) / ScaleAdjustment.y;
}

bool DrawLineController::IsInsideTarget(glm::vec2 aScreenPosition, float aRadius, bool aGetLastKnownIfNull) const {
  return aRadius >= GetScreenDistance(aScreenPosition, aGetLastKnownIfNull);
}

bool DrawLineController::IsLineFormsCircle(float maxDistanceOfFinishingPoints) const {
  return LineRenderer && LineRenderer->IsLineFormsCircle(maxDistanceOfFinishingPoints);
}

// The result is in the points' adjusted coordinates, so compare it with local positions on the
// canvas, not with finger positions.
glm::vec2 DrawLineController::GetCenterOfPoints() const {
  return LineRenderer ? LineRenderer->GetCenterOfPoints() : glm::vec2(0);
}

float DrawLineController::GetRadius(glm::vec2 centerPosition) const {
  return LineRenderer ? LineRenderer->GetRadius(centerPosition) : 0.0f;
}

TESSAREL_REGISTER(DrawLineController);

}  // namespace tessarel
