/*
 * Runs a puzzle in which the phone has to be held face up or face down, over a water world with a
 * wall the finger can punch. The host creates the world, draws the target orientation, hands it to
 * the controller and writes it on the screen at start. The controller compares the phone's pose
 * with that target on update and raises success, which reaches the host through the callbacks
 * given at creation. Touches go from the controller to the wall, which edits its own copy of the
 * mesh vertices and sends it back. The sand plane and the ring work independently on their own
 * nodes.
 */
#include "levels/mechanics/world/pinout_world.h"

#include <glm/geometric.hpp>

#include "app/input/gyro_utility.h"
#include "core/logging/extensions.h"
#include "device/localization/localization_manager.h"
#include "device/localization/right_to_left_text.h"
#include "engine/audio/scene/audio_source_component.h"
#include "engine/platform/clock.h"
#include "engine/platform/random.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_of.h"
#include "engine/templates/template_library.h"
#include "engine/ui/label.h"
#include "engine/ui/mesh_filter.h"

namespace tessarel {

namespace {

// Local z of a ring on the wall, between the untouched surface at 0 and a punched vertex at 1.
constexpr float kRingDepth = 0.4f;
constexpr const char* kRingBlockTag = "RingBlock";

}  // namespace

std::string OrientationName(int orientation) {
  // Codes count from 1 and the array from 0, so code 5 reads kNames[4], "Face Up"; 0 and 7 fail
  // the range check and give an empty string.
  static const char* const kNames[] = {"Roll Nowhere", "Roll Upside Down", "Roll Left",
                                       "Roll Right",   "Face Up",          "Face Down"};
  return orientation >= 1 && orientation <= 6 ? kNames[orientation - 1] : "";
}

std::string GyroTestText(int orientation) { return "Gyro test: Orientation - " + OrientationName(orientation); }

// Host ---------------------------------------------------------------------------------------------------------------

void PinoutCellManager::Describe(Type<PinoutCellManager>& type) {
  type.Base<BaseCellManager>();
  type.Field("firstSfxSource", &PinoutCellManager::firstSfxSource);
  type.Field("threeDimWorldObject", &PinoutCellManager::threeDimWorldObject);
  type.Field("worldMirror", &PinoutCellManager::worldMirror);
  type.Field("questionText", &PinoutCellManager::questionText);
}

void PinoutCellManager::OnCreate() {
  BaseCellManager::OnCreate();
  // Hosting comes first because this call fills worldController, which is read right below.
  // OnSuccess and OnFailure are virtual, so these member pointers reach a subclass's override.
  HostWorldThroughMirror(*this, worldMirror.Get(), threeDimWorldObject, true, worldController,
                         &PinoutCellManager::OnSuccess, &PinoutCellManager::OnFailure);
  auto* controller = worldController.Get();
  if (!controller) return;
  // The upper bound is left out, so this draws 5 (face up) or 6 (face down).
  targetOrientation = static_cast<DeviceOrientation>(GlobalRandom().Range(5, 7));
  // A controller of another type, such as Level185GameController, fails the cast and keeps its own
  // targetOrientation.
  if (auto* pinout = dynamic_cast<PinoutGameController*>(controller)) pinout->targetOrientation = targetOrientation;
}

void PinoutCellManager::OnStart() {
  BaseCellManager::OnStart();
  if (auto* sfx = firstSfxSource.Get()) sfx->Play();
  // Until this is set, a change of language writes nothing; the label gets its first text from the
  // call below.
  started_ = true;
  ShowTarget();
}

void PinoutCellManager::OnLocalizationChanged() {
  BaseCellManager::OnLocalizationChanged();
  // The target is picked at creation and shown from the start on; a change of language shows it again.
  if (started_) ShowTarget();
}

void PinoutCellManager::ShowTarget() {
  auto* text = questionText.Get();
  if (!text) return;
  const int code = static_cast<int>(targetOrientation);
  // For code 5 the key is "GyroTest5", and the English sentence "Gyro test: Orientation - Face Up"
  // goes along as the second argument.
  UtilityExtensions::CheckAndFixRTL(*text,
                                    LocalizationManager::Get("GyroTest" + std::to_string(code), GyroTestText(code)));
}

void PinoutCellManager::OnSuccess() { ReportSuccess(); }

void PinoutCellManager::OnFailure() { ReportFailure(); }

TESSAREL_REGISTER(PinoutCellManager);

void Level185CellManager::Describe(Type<Level185CellManager>& type) { type.Base<PinoutCellManager>(); }

TESSAREL_REGISTER(Level185CellManager);

// Face-up world ------------------------------------------------------------------------------------------------------

void Level185GameController::Describe(Type<Level185GameController>& type) {
  type.Base<liquid::LiquidWorldController>();
  type.Field("targetOrientation", &Level185GameController::targetOrientation);
  type.Field("timer", &Level185GameController::timer);
}

void Level185GameController::OnUpdate() {
  TickRefill(timer);
  // Facing down is not tested here, so a target of FaceDown raises nothing in this world.
  if (targetOrientation == DeviceOrientation::FaceUp && GyroUtility::IsFacedUpwards(0)) RaiseSuccess();
}

TESSAREL_REGISTER(Level185GameController);

// World controller ---------------------------------------------------------------------------------------------------

void PinoutGameController::Describe(Type<PinoutGameController>& type) {
  type.Base<liquid::LiquidWorldController>();
  type.Field("deformableWall", &PinoutGameController::deformableWall);
  type.Field("minDrawDistance", &PinoutGameController::minDrawDistance);
  type.Operation("Reset", &PinoutGameController::Reset);
}

void PinoutGameController::OnStart() {
  // Looked up once. With no wall, or no DeformablePlane on it, the reference stays empty and
  // touches punch nothing.
  if (Node* wall = deformableWall.Get()) deformController = wall->Get<DeformablePlane>();
  ViewportLimits = {10, 10};
  TablePosition = {40, 0};
  // Far off the wall, so that the first drag passes the distance test: from (-200, -200) to (0, 0)
  // is about 283, well over the default minimum of 10.
  lastDrawLocation = {-200, -200};
}

void PinoutGameController::Reset() { RefillAreas(); }

void PinoutGameController::OnUpdate() {
  TickRefill(timer);
  // Target and pose must agree, so lying face down while face up is asked for does nothing.
  // Success is raised again in each frame the pose holds; nothing here latches it.
  const bool held = (targetOrientation == DeviceOrientation::FaceUp && GyroUtility::IsFacedUpwards(0)) ||
                    (targetOrientation == DeviceOrientation::FaceDown && GyroUtility::IsFacedDownwards(0));
  if (held) RaiseSuccess();
}

void PinoutGameController::OnFingerDown(glm::vec2 p) {
  // The base call comes first because it works out TranslatedTouchPosition, which the lines below
  // read.
  ThreeDimWorldControllerBase::OnFingerDown(p);
  Extensions::Info(*this, "Touched the wall at " + std::to_string(TranslatedTouchPosition.x) + ", " +
                              std::to_string(TranslatedTouchPosition.y));
  if (auto* wall = deformController.Get()) wall->DeformPlane(TranslatedTouchPosition, 0);
}

void PinoutGameController::OnFingerDrag(glm::vec2 p) {
  ThreeDimWorldControllerBase::OnFingerDrag(p);
  const glm::vec2 at(TranslatedTouchPosition.x, TranslatedTouchPosition.y);
  // Measured from the last punch of a drag, not from the last finger position, so a slow drag
  // still adds up to a new hole. With a minimum of 10, a move from (0, 0) to (6, 8) is exactly 10
  // and is skipped, while (6, 9) punches.
  if (glm::distance(at, lastDrawLocation) <= minDrawDistance) return;
  if (auto* wall = deformController.Get()) wall->DeformPlane(TranslatedTouchPosition, 0);
  lastDrawLocation = at;
}

void PinoutGameController::OnFingerUp() { ThreeDimWorldControllerBase::OnFingerUp(); }

// The liquid worlds leave a tap untranslated; this one translates it as the worlds below them do.
void PinoutGameController::OnFingerTap(glm::vec2 p) {
  ThreeDimWorldControllerBase::OnFingerTap(p);  // NOLINT(bugprone-parent-virtual-call)
}

TESSAREL_REGISTER(PinoutGameController);

// Wall ---------------------------------------------------------------------------------------------------------------

void DeformablePlane::Describe(Type<DeformablePlane>& type) {
  type.Field("defaultThickness", &DeformablePlane::defaultThickness);
  type.Field("ringPrefab", &DeformablePlane::ringPrefab);
  type.Field("waterSphere", &DeformablePlane::waterSphere);
  type.Field("waterPipe", &DeformablePlane::waterPipe);
  type.Field("particleBulkCount", &DeformablePlane::particleBulkCount);
  type.Field("particleLifeTime", &DeformablePlane::particleLifeTime);
  type.Field("generateTime", &DeformablePlane::generateTime);
}

// Takes a working copy of the vertices. Calling it again replaces verts with what the filter
// holds; without a filter verts ends up empty, and loops over it do nothing.
void DeformablePlane::Fetch() {
  meshFilter = node().Get<ui::MeshFilter>();
  auto* filter = meshFilter.Get();
  planeMesh = filter ? filter->mesh() : nullptr;
  verts = filter ? filter->vertices() : std::vector<glm::vec3>{};
}

void DeformablePlane::OnStart() {
  Fetch();
  lifeTimer = particleLifeTime;
  waterParticles.clear();
}

// Two countdowns run side by side, one pouring a bulk of drops and one removing a bulk. With the
// defaults, five drops come about once a second and none is removed for the first ten seconds, so
// around 50 gather before the oldest five go.
void DeformablePlane::OnUpdate() {
  const float dt = Clock().deltaTime;
  generateParticleTimer -= dt;
  // The timer starts at 0, so the first frame in which time has passed pours at once.
  if (generateParticleTimer < 0) {
    Node* pipe = waterPipe.Get();
    if (pipe && !waterSphere.Empty()) {
      auto& random = GlobalRandom();
      for (int i = 0; i < particleBulkCount; ++i) {
        Node& drop = pipe->Adopt(TemplateLibrary::Instance().Instantiate(scene(), waterSphere.name));
        const auto x = static_cast<float>(random.Range(-1, 1));
        const auto y = static_cast<float>(random.Range(-1, 1));
        drop.SetLocalPosition({x, y, 0});
        drop.SetActive(true);
        waterParticles.emplace_back(&drop);
      }
    }
    generateParticleTimer = generateTime;
  }
  if (lifeTimer < 0) {
    // New drops join at the back, so the front is the oldest. A drop that is already gone still
    // gives up its entry, and an empty queue ends the loop early.
    for (int i = 0; i < particleBulkCount && !waterParticles.empty(); ++i) {
      if (Node* drop = waterParticles.front().Get()) drop->Destroy();
      waterParticles.pop_front();
    }
    lifeTimer = generateTime;
  } else {
    lifeTimer -= dt;
  }
}

void DeformablePlane::DeformPlane(glm::vec3 point, float radius) {
  // Covers a punch that arrives before OnStart has fetched the mesh.
  if (!meshFilter) Fetch();
  if (radius == 0) radius = defaultThickness;
  bool moved = false;
  for (glm::vec3& vertex : verts) {
    // The z test lets a vertex move once: afterwards it stands at 1 and is passed over. With a
    // radius of 1 and a punch at (2, 3, 0), the vertex (2.5, 3, 0) moves, while (3, 3, 0) stays
    // because its distance equals the radius.
    if (vertex.z != 0 || glm::distance(vertex, point) >= radius) continue;
    vertex.z += 1;
    moved = true;
  }
  // A punch into an existing hole ends here, so rings do not pile up and the mesh is not sent
  // again.
  if (!moved) return;
  if (auto* filter = meshFilter.Get()) filter->SetVertices(verts);
  if (ringPrefab.Empty()) return;
  Node& ring = node().Adopt(TemplateLibrary::Instance().Instantiate(scene(), ringPrefab.name));
  ring.SetLocalPosition({point.x, point.y, kRingDepth});
  ring.SetActive(true);
}

TESSAREL_REGISTER(DeformablePlane);

// Sand plane ---------------------------------------------------------------------------------------------------------

void SandPlaneGenerator::Describe(Type<SandPlaneGenerator>& type) {
  type.Field("generateNow", &SandPlaneGenerator::generateNow);
}

void SandPlaneGenerator::OnStart() {
  meshFilter = node().Get<ui::MeshFilter>();
  auto* filter = meshFilter.Get();
  planeMesh = filter ? filter->mesh() : nullptr;
  verts = filter ? filter->vertices() : std::vector<glm::vec3>{};
}

void SandPlaneGenerator::OnUpdate() {
  if (!generateNow) return;
  // Cleared at once, so one request flattens the plane one time.
  generateNow = false;
  for (glm::vec3& vertex : verts) vertex.z = 0;
  if (auto* filter = meshFilter.Get()) filter->SetVertices(verts);
}

TESSAREL_REGISTER(SandPlaneGenerator);

// Ring ---------------------------------------------------------------------------------------------------------------

void SandRingController::Describe(Type<SandRingController>& type) {
  type.Field("MeshColliders", &SandRingController::MeshColliders);
  type.Field("MeshRenderers", &SandRingController::MeshRenderers);
  type.Field("CylinderCount", &SandRingController::CylinderCount);
}

void SandRingController::OnStart() {
  // Colliders come on before the looks, so contacts in the frames between can clear blocks while
  // the ring is still unseen.
  for (const Ref<Rigidbody3D>& collider : MeshColliders)
    if (Rigidbody3D* found = collider.Get()) found->SetEnabled(true);
  Run(ShowLooks());
}

Routine SandRingController::ShowLooks() {
  co_await NextFrame{};
  co_await NextFrame{};
  for (const Ref<ui::Graphic>& look : MeshRenderers)
    if (ui::Graphic* found = look.Get()) found->SetEnabled(true);
}

void SandRingController::OnTriggerEnter3D(Rigidbody3D& other) {
  // Destroys the node of the touching body, not the ring; bodies with another tag are left alone.
  if (other.node().tag() == kRingBlockTag) other.node().Destroy();
}

TESSAREL_REGISTER(SandRingController);

}  // namespace tessarel
