// The pinout world: a mirrored world that asks for the phone to be held face up or face down. Water pours from a pipe
// and its fill areas fill again every 10 s, while the finger punches holes into a deformable wall, each marked by a
// ring. The level is won when the phone is held the way the level picked; it has no failure of its own. Beside it,
// a sand plane that flattens on request and a ring that clears away the blocks it touches.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "engine/input/device_motion.h"
#include "engine/physics/scene/physics_3d.h"
#include "engine/render/mesh.h"
#include "levels/mechanics/liquid/liquid_world.h"
#include "levels/mechanics/world/three_dim_world.h"

namespace tessarel {

class AudioSourceComponent;
namespace ui {
class Graphic;
class Label;
class MeshFilter;
}  // namespace ui

class DeformablePlane;

/// The question's ending for an orientation code: "Roll Nowhere" .. "Face Down" for 1 .. 6, empty otherwise.
std::string OrientationName(int orientation);
/// "Gyro test: Orientation - " and that ending.
std::string GyroTestText(int orientation);

/// The host: creates the world under its mirror, picks face up or face down, and shows it in `questionText`.
///
///   PinoutCellManager: {threeDimWorldObject: ./world, worldMirror: Stage/Mirror, questionText: Stage/Screen}
class PinoutCellManager : public BaseCellManager {
 public:
  static void Describe(Type<PinoutCellManager>& type);

  Ref<AudioSourceComponent> firstSfxSource;
  TemplateName threeDimWorldObject;
  Ref<Node> worldMirror;
  Ref<ui::Label> questionText;
  DeviceOrientation targetOrientation = DeviceOrientation::Portrait;
  Ref<ThreeDimWorldControllerBase> worldController;

  virtual void OnSuccess();
  virtual void OnFailure();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnLocalizationChanged() override;

 private:
  /// The test the screen asks for, in the player's language (the language files hold "GyroTest5" and "GyroTest6").
  void ShowTarget();
  bool started_ = false;
};

/// Question 185's host, which behaves as the pinout host.
class Level185CellManager final : public PinoutCellManager {
 public:
  static void Describe(Type<Level185CellManager>& type);
};

/// A world with the pinout world's refill timer and a face-up test, without a wall: its fill areas fill again every
/// `timer` seconds, and it reports success in every frame the phone lies face up while `targetOrientation` is face
/// up (5). Nothing sets `targetOrientation` but its template: with the default, portrait, it never reports.
///
///   Level185GameController: {fillAreas: [Water/Tub/Fill], targetOrientation: FaceUp}
class Level185GameController : public liquid::LiquidWorldController {
 public:
  static void Describe(Type<Level185GameController>& type);

  DeviceOrientation targetOrientation = DeviceOrientation::Portrait;
  float timer = 10;

 protected:
  void OnUpdate() override;
};

/// The world's controller: refills, punches holes where the finger goes and reports the wanted orientation. Unlike
/// the other liquid worlds it translates a tap.
class PinoutGameController : public liquid::LiquidWorldController {
 public:
  static void Describe(Type<PinoutGameController>& type);

  Ref<Node> deformableWall;
  float minDrawDistance = 10;
  glm::vec2 lastDrawLocation{-200, -200};
  Ref<DeformablePlane> deformController;
  DeviceOrientation targetOrientation = DeviceOrientation::Portrait;
  float timer = 10;

  void OnFingerDown(glm::vec2 fingerPosition) override;
  void OnFingerUp() override;
  void OnFingerDrag(glm::vec2 fingerPosition) override;
  void OnFingerTap(glm::vec2 fingerPosition) override;
  void Reset();

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

/// The wall: a plane mesh whose vertices a punch pushes back by 1, a ring at every hole, and the pipe's water.
class DeformablePlane : public Component {
 public:
  static void Describe(Type<DeformablePlane>& type);

  float defaultThickness = 1;
  TemplateName ringPrefab;
  TemplateName waterSphere;
  Ref<Node> waterPipe;
  int particleBulkCount = 5;
  float particleLifeTime = 10;
  float generateTime = 1;
  float generateParticleTimer = 0;
  float lifeTimer = 0;
  Ref<ui::MeshFilter> meshFilter;
  std::shared_ptr<MeshGeometry> planeMesh;
  std::vector<glm::vec3> verts;
  std::deque<Ref<Node>> waterParticles;

  /// Pushes back every vertex still at z 0 within `radius` (0: `defaultThickness`) of the point, once; places a ring
  /// when any moved.
  void DeformPlane(glm::vec3 localPositionToDeform, float radius);

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Fetch();
};

/// Flattens its plane mesh (every vertex to z 0) in the frame after `generateNow` is set.
class SandPlaneGenerator : public Component {
 public:
  static void Describe(Type<SandPlaneGenerator>& type);

  bool generateNow = false;
  Ref<ui::MeshFilter> meshFilter;
  std::shared_ptr<MeshGeometry> planeMesh;
  std::vector<glm::vec3> verts;

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

/// A ring of cylinders: its colliders come on at once and its looks two frames later; what it touches that is tagged
/// "RingBlock" is destroyed.
class SandRingController : public Component, public TriggerListener3D {
 public:
  static void Describe(Type<SandRingController>& type);

  std::vector<Ref<Rigidbody3D>> MeshColliders;
  std::vector<Ref<ui::Graphic>> MeshRenderers;
  int CylinderCount = 32;

  void OnTriggerEnter3D(Rigidbody3D& other) override;

 protected:
  void OnStart() override;

 private:
  Routine ShowLooks();
};

}  // namespace tessarel
