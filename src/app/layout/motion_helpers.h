// Helpers that turn things: toward the finger, with a sideways drag, or on and on.
#pragma once

#include <glm/vec3.hpp>

#include "engine/input/pointer.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace tessarel {

/// While a finger is down, turns its node about z so that its x axis points from the finger toward the node.
class LookAtClick final : public Component {
 public:
  static void Describe(Type<LookAtClick>& /*type*/) {}

 protected:
  void OnUpdate() override;
};

/// Turns its node about z as a finger drags across it: the drag's sideways movement (a tenth of a degree a point, as a
/// pointer axis reads it) times `rotationSpeed` times the frame's duration, in degrees.
class RotateCanvasObject final : public Component, public DragHandler {
 public:
  static void Describe(Type<RotateCanvasObject>& type);
  void OnDrag(const PointerEvent& event) override;

  float rotationSpeed = 1000;
  /// Pointer-axis units per point of movement.
  static constexpr float kAxisPerPoint = 0.1f;
};

/// From its start, turns its node by `EulerAngles` every `duration` seconds on a linear curve, `loops` times (-1:
/// for ever). Loop type: restart 0, back and forth 1, incremental 2 (each loop goes on from where the last ended).
/// Rotation mode: shortest 0, beyond 360 degrees 1, about world axes 2, about local axes 3.
class Rotator final : public Component {
 public:
  static void Describe(Type<Rotator>& type);

  glm::vec3 EulerAngles{0};
  int loops = -1;
  int duration = 0;
  int loopType = 2;
  int rotateMode = 1;

 protected:
  void OnStart() override;
};

}  // namespace tessarel
