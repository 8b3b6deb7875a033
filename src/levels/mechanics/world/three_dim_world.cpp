/*
 * Runs a world behind a mirror rectangle and carries positions between the two. When the cell
 * manager is created, the mirror instantiates the world and the manager's handlers are bound to
 * the controller's results. From then on a mirror update first sends the held finger to the
 * controller, then the place of the carried UI object. Both pass through TranslateInput, so they
 * share one touch state and the later call wins. The mirror's conversions use sizes that its
 * OnStart sets, so they mean nothing before it has run. On destruction the mirror lets go of the
 * picture, the controller and the world, in that order.
 */
#include "levels/mechanics/world/three_dim_world.h"

#include <cmath>

#include "engine/audio/scene/audio_source_component.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/templates/template_library.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/world_camera.h"

namespace tessarel {
namespace {

constexpr float kHalfFloatRange = 1.7014117e38f;

// Rejects NaN and the infinities as well as very large values. A mirror of zero width produces
// them, because its ReflectPosition divides by the width: 0 / 0 is NaN and 200 / 0 is infinite.
bool Reachable(float value) { return std::isfinite(value) && std::abs(value) <= kHalfFloatRange; }

}  // namespace

char WorldSwipeLetter(glm::vec2 swipe) {
  // The arguments are x, then y, so the angle is 0 for up and grows clockwise: right is 90, left
  // is -90.
  const float theta = std::atan2(swipe.x, swipe.y) * 57.29578f;
  constexpr std::pair<float, char> kHeadings[] = {{0, 'N'}, {90, 'E'}, {180, 'S'}, {270, 'W'}};
  for (const auto& [heading, letter] : kHeadings) {
    // fmod keeps the sign of its dividend, so the next two lines are needed to bring the
    // difference into -180..180. For theta = -170, a swipe almost straight down, heading 180 gives
    // 350, then -10, and the letter is 'S'.
    float delta = std::fmod(heading - theta, 360.0f);
    if (delta < 0) delta += 360;
    if (delta > 180) delta -= 360;
    if (delta >= -45 && delta <= 45) return letter;
  }
  // A NaN angle fails every comparison above and ends here.
  return 'U';
}

// ---- controller ----

void ThreeDimWorldControllerBase::Describe(Type<ThreeDimWorldControllerBase>& type) {
  type.Field("cam", &ThreeDimWorldControllerBase::cam);
  type.Field("ReflectionObjects", &ThreeDimWorldControllerBase::ReflectionObjects);
  type.Field("ViewportLimits", &ThreeDimWorldControllerBase::ViewportLimits);
  type.Field("TablePosition", &ThreeDimWorldControllerBase::TablePosition);
}

void ThreeDimWorldControllerBase::OnFingerDown(glm::vec2 fingerPosition) {
  IsTouchOn = true;
  TranslateInput(fingerPosition);
}

void ThreeDimWorldControllerBase::OnFingerUp() { IsTouchOn = false; }

void ThreeDimWorldControllerBase::OnFingerDrag(glm::vec2 fingerPosition) { TranslateInput(fingerPosition); }

void ThreeDimWorldControllerBase::OnFingerTap(glm::vec2 fingerPosition) { TranslateInput(fingerPosition); }

void ThreeDimWorldControllerBase::OnFingerSwipe(char /*swipeDirection*/) {}

void ThreeDimWorldControllerBase::TranslateInput(glm::vec2 fingerPosition) {
  // With limits (5, 5), the mirror point (0.25, -0.5) becomes (2.5, -5, 0) on the input plane and
  // (0.75, 0) in ViewportTouchPosition, which counts from 0 to 1. It is still inside the limits,
  // since the bounds are included.
  TranslatedTouchPosition = {fingerPosition.x * 2 * ViewportLimits.x, fingerPosition.y * 2 * ViewportLimits.y, 0};
  ViewportTouchPosition = fingerPosition + glm::vec2(0.5f);
  IsInputInsideLimits = IsObjectInsideLimits(TranslatedTouchPosition, 1);
}

bool ThreeDimWorldControllerBase::IsObjectInsideLimits(glm::vec3 objectLocalPosition, float borderScale) {
  const glm::vec2 limit = ViewportLimits * borderScale;
  return -limit.x <= objectLocalPosition.x && objectLocalPosition.x <= limit.x && -limit.y <= objectLocalPosition.y &&
         objectLocalPosition.y <= limit.y;
}

// The mirror calls this just before it destroys the world, so an override can still use the
// world's nodes. The base holds nothing to release.
void ThreeDimWorldControllerBase::Dispose() {}

void ThreeDimWorldControllerBase::ReflectPosition(int reflectionObjectIndex, glm::vec2 newPosition) {
  // This comes before the index check, so the touch position changes even when no object is moved.
  // IsTouchOn is left as it was.
  TranslateInput(newPosition);
  if (reflectionObjectIndex < 0 || reflectionObjectIndex >= static_cast<int>(ReflectionObjects.size())) return;
  Node* object = ReflectionObjects[static_cast<std::size_t>(reflectionObjectIndex)].Get();
  if (!object || !Reachable(TranslatedTouchPosition.x) || !Reachable(TranslatedTouchPosition.y)) return;
  object->SetLocalPosition({TranslatedTouchPosition.x, TranslatedTouchPosition.y, object->localPosition().z});
}

glm::vec2 ThreeDimWorldControllerBase::GetReflectedPosition(int reflectionObjectIndex) const {
  if (reflectionObjectIndex < 0 || reflectionObjectIndex >= static_cast<int>(ReflectionObjects.size())) return {0, 0};
  const Node* object = ReflectionObjects[static_cast<std::size_t>(reflectionObjectIndex)].Get();
  if (!object) return {0, 0};
  const glm::vec3 local = object->localPosition();
  return {local.x / (2 * ViewportLimits.x) - 0.5f, local.y / (2 * ViewportLimits.y) - 0.5f};
}

TESSAREL_REGISTER(ThreeDimWorldControllerBase);

// ---- mirror ----

void MirrorSelectAndDragController::Describe(Type<MirrorSelectAndDragController>& type) {
  type.Base<SingleTouchController>();
  type.Field("rawImage", &MirrorSelectAndDragController::rawImage);
  type.Field("ReflectionObjects", &MirrorSelectAndDragController::ReflectionObjects);
  type.Field("pickedReflectionObjectIndex", &MirrorSelectAndDragController::pickedReflectionObjectIndex);
  type.Operation("PickReflectionObject", &MirrorSelectAndDragController::PickReflectionObject);
  type.Operation("DropReflectionObject", &MirrorSelectAndDragController::DropReflectionObject);
  type.Operation("ReflectPosition", &MirrorSelectAndDragController::ReflectPosition);
  type.Operation("ApplyReflectedPositionOfWorldObject",
                 &MirrorSelectAndDragController::ApplyReflectedPositionOfWorldObject);
}

// Expects one call per mirror: a second call would replace worldInstance, and OnDestroy destroys
// only the world stored last.
void MirrorSelectAndDragController::InitializeTheWorld(const TemplateName& threeDimensionalWorldGo,
                                                       bool setParentItself) {
  Node* world = &node().Adopt(TemplateLibrary::Instance().Instantiate(scene(), threeDimensionalWorldGo.name));
  // A scene root at its own stored placement.
  world->SetParent(nullptr, false);
  worldInstance = world;
  // The controller is looked up on the world's root node. Without one the world still appears, but
  // fingers and reflected positions go nowhere.
  worldController_ = world->Get<ThreeDimWorldControllerBase>();
  if (setParentItself) world->SetParent(&node(), true);
  // A world whose template gives its camera a texture is shown through the mirror from the start.
  auto* controller = worldController_.Get();
  auto* camera = controller ? controller->cam.Get() : nullptr;
  // A camera without a texture leaves the image untouched here; WorldMirrorTexture can supply both
  // later.
  if (auto* image = rawImage.Get(); image && camera && camera->targetTexture) image->camera = camera;
}

glm::vec2 MirrorSelectAndDragController::RescaleFingerPosition(glm::vec2 screenPosition) const {
  const glm::vec3 pivot = node().WorldPosition();
  // With the pivot at (400, 600) and a scaled size of 800 x 1200, the screen point (600, 300)
  // becomes (0.25, -0.25).
  return {(screenPosition.x - pivot.x) / scaledWidth, (screenPosition.y - pivot.y) / scaledHeight};
}

void MirrorSelectAndDragController::OnStart() {
  SingleTouchController::OnStart();
  // The size is read once, so a later resize of the mirror is not followed. Fingers are divided by
  // the scaled pair and the local places of UI objects by the plain pair. Both must be set before
  // ReflectAllPositions, which divides by them.
  const glm::vec2 size = node().Size();
  height = size.y;
  width = size.x;
  scaledHeight = height * ScaleAdjustment.y;
  scaledWidth = width * ScaleAdjustment.x;
  ReflectAllPositions();
}

void MirrorSelectAndDragController::ReflectAllPositions() {
  for (int i = 0; i < static_cast<int>(ReflectionObjects.size()); ++i) ReflectPosition(i);
}

void MirrorSelectAndDragController::ReflectPosition(int index) {
  if (index < 0 || index >= static_cast<int>(ReflectionObjects.size())) return;
  const Node* object = ReflectionObjects[static_cast<std::size_t>(index)].Get();
  auto* controller = worldController_.Get();
  if (!object || !controller) return;
  const glm::vec3 local = object->localPosition();
  // One index serves both lists, so the mirror's ReflectionObjects and the controller's must be in
  // the same order. At a width of 800, a local x of 200 becomes 0.25, which limits of 5 turn into
  // 2.5 in the world.
  controller->ReflectPosition(index, {local.x / width, local.y / height});
}

void MirrorSelectAndDragController::OnUpdate() {
  auto* controller = worldController_.Get();
  if (const Finger* finger = currentFinger(); finger && controller) {
    controller->OnFingerDrag(RescaleFingerPosition(finger->position));
  }
  // Runs after the drag, so while an object is carried the controller's touch position ends the
  // frame at that object, not at the finger. The index is -1 when nothing is carried, and the call
  // then returns at once.
  ReflectPosition(pickedReflectionObjectIndex);
}

void MirrorSelectAndDragController::HandleFingerDown(const Finger& finger) {
  SingleTouchController::HandleFingerDown(finger);
  if (auto* controller = worldController_.Get()) controller->OnFingerDown(RescaleFingerPosition(finger.position));
}

void MirrorSelectAndDragController::HandleFingerUp(const Finger& finger) {
  SingleTouchController::HandleFingerUp(finger);
  if (auto* controller = worldController_.Get()) controller->OnFingerUp();
}

void MirrorSelectAndDragController::PickReflectionObject(int objectIndex) { pickedReflectionObjectIndex = objectIndex; }

// The index is ignored: whichever object is named, carrying stops, and the world object stays
// where it was last reflected.
void MirrorSelectAndDragController::DropReflectionObject(int /*objectIndex*/) { pickedReflectionObjectIndex = -1; }

void MirrorSelectAndDragController::ApplyReflectedPositionOfWorldObject(int reflectionIndex) {
  if (reflectionIndex < 0 || reflectionIndex >= static_cast<int>(ReflectionObjects.size())) return;
  Node* object = ReflectionObjects[static_cast<std::size_t>(reflectionIndex)].Get();
  auto* controller = worldController_.Get();
  if (!object || !controller) return;
  const glm::vec2 r = controller->GetReflectedPosition(reflectionIndex);
  // Turns mirror fractions back into the mirror's own units: -0.25 at a width of 800 gives x =
  // -200. The object's former z is replaced by 0.
  object->SetLocalPosition({r.x * width, r.y * height, 0});
}

void MirrorSelectAndDragController::OnDestroy() {
  // The image drops its picture while the world that films it still exists. Dispose must also
  // precede Destroy, because the controller sits on the world's root.
  if (auto* image = rawImage.Get()) image->ClearTexture();
  if (auto* controller = worldController_.Get()) controller->Dispose();
  if (Node* world = worldInstance.Get()) world->Destroy();
}

TESSAREL_REGISTER(MirrorSelectAndDragController);

// ---- cell manager ----

void ThreeDimWorldBaseCellManager::Describe(Type<ThreeDimWorldBaseCellManager>& type) {
  type.Base<BaseCellManager>();
  type.Field("firstSfxSource", &ThreeDimWorldBaseCellManager::firstSfxSource);
  type.Field("threeDimWorldObject", &ThreeDimWorldBaseCellManager::threeDimWorldObject);
  type.Field("worldMirror", &ThreeDimWorldBaseCellManager::worldMirror);
  type.Field("setWorldParentToCell", &ThreeDimWorldBaseCellManager::setWorldParentToCell);
}

void ThreeDimWorldBaseCellManager::OnCreate() {
  // The base's creation hook is not run: the enable hook lays the texts out.
  mirrorController =
      HostWorldThroughMirror(*this, worldMirror.Get(), threeDimWorldObject, setWorldParentToCell, worldController,
                             &ThreeDimWorldBaseCellManager::OnSuccess, &ThreeDimWorldBaseCellManager::OnFailure);
  // Kept for the enable and disable hooks. Without a mirror it stays null and they leave the world
  // alone.
  if (auto* mirror = mirrorController.Get()) worldInstance = mirror->worldInstance;
}

void ThreeDimWorldBaseCellManager::OnStart() {
  BaseCellManager::OnStart();
  if (auto* sfx = firstSfxSource.Get()) sfx->Play();
}

void ThreeDimWorldBaseCellManager::OnEnable() {
  BaseCellManager::OnEnable();
  // A world parented to the mirror is shown and hidden with its parent. A scene root has no such
  // parent, so it is switched here and in OnDisable.
  if (Node* world = worldInstance.Get(); world && !setWorldParentToCell) world->SetActive(true);
}

void ThreeDimWorldBaseCellManager::OnDisable() {
  BaseCellManager::OnDisable();
  if (Node* world = worldInstance.Get(); world && !setWorldParentToCell) world->SetActive(false);
}

void ThreeDimWorldBaseCellManager::OnSuccess() { ReportSuccess(); }

void ThreeDimWorldBaseCellManager::OnFailure() { ReportFailure(); }

TESSAREL_REGISTER(ThreeDimWorldBaseCellManager);

}  // namespace tessarel
