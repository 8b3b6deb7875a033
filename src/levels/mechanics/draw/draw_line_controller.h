// The finger line drawing tool: one finger's stroke inside a rectangle becomes a line on the level's canvas.
#pragma once

#include <glm/vec2.hpp>

#include "core/ui/line_renderer.h"
#include "core/ui/single_touch_controller.h"
#include "engine/scene/routine.h"

namespace tessarel {

/// Records the held finger's path as points of the line renderer on `LineRendererGo`, one point each time the finger
/// has travelled `MinDrawThreshold` screen pixels, while the finger stays between the two limit markers. Leaving the
/// area ends the stroke as lifting the finger does. The finished stroke stays drawn until the next finger down in the
/// area, so that its judge can inspect it after the finger is gone.
///
/// Three kinds of coordinates meet here: screen positions (the finger's; the markers' and circles' world positions
/// are compared with them directly), adjusted positions (screen / ScaleAdjustment - PositionAdjustment: the canvas's
/// local units, in which the points are stored) and canvas distances (screen distance / ScaleAdjustment.y), which
/// every distance it returns is.
///
///   DrawLineController: {LineRendererGo: Line, UpRightLimit: Area/UpRight, DownLeftLimit: Area/DownLeft}
class DrawLineController final : public SingleTouchController {
 public:
  static void Describe(Type<DrawLineController>& type);

  Ref<Node> LineRendererGo;
  float MinDrawThreshold = 100;
  float LineThickness = 20;
  bool LineList = false;
  bool LineCaps = true;
  Ref<Node> UpRightLimit;
  Ref<Node> DownLeftLimit;
  /// Whether strokes are taken; set through SetEnabled, which also clears the line.
  bool IsEnabled = true;
  Ref<AdditiveUILineRenderer> LineRenderer;
  glm::vec2 LastKnownScreenPosition{0};

  /// The drawing switch (not the component's): takes the value, clears the line and, when enabling, shows it.
  void SetEnabled(bool isEnabled);
  /// The line at full alpha or hidden, its colour kept.
  void MakeDrawingVisible(bool setVisible);
  void ResetPoints();

  /// A finger is held and strokes are taken.
  bool IsInputOn() const { return currentFinger() && IsEnabled; }
  /// The line has more than one point.
  bool IsLineStarted() const;
  /// The held finger's adjusted position; only while a finger is held.
  glm::vec2 CurrentFingerAdjustedScreenPosition() const;
  glm::vec2 AdjustScreenPosition(glm::vec2 screenPosition) const;
  /// Strictly between the two markers' world positions, on both axes.
  bool CheckIfPointerInsideLimits(glm::vec2 aScreenPosition) const;
  /// The canvas distance from the held finger to the point; without one, from where the finger was last seen when
  /// `aGetLastKnownIfNull`, else infinity.
  float GetScreenDistance(glm::vec2 aScreenPosition, bool aGetLastKnownIfNull) const;
  /// Within `aRadius` (the rim included) of the point, as GetScreenDistance measures.
  bool IsInsideTarget(glm::vec2 aScreenPosition, float aRadius, bool aGetLastKnownIfNull) const;

  bool IsLineFormsCircle(float maxDistanceOfFinishingPoints) const;
  glm::vec2 GetCenterOfPoints() const;
  float GetRadius(glm::vec2 centerPosition) const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnUpdate() override;
  void HandleFingerDown(const Finger& finger) override;
  void HandleFingerUp(const Finger& finger) override;

 private:
  Routine CreateLine();
};

}  // namespace tessarel
