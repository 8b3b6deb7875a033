// Small worlds inside a level: a world template with its own camera, seen through a mirror rectangle of the level.
//
// The mirror (a UI rectangle showing the world camera's picture) creates the world, turns every finger into mirror
// coordinates and hands it to the world's controller, and copies the places of UI objects it carries onto objects of
// the world. The controller runs the game and ends it by raising its success or failure callbacks, which the level's
// world-hosting cell manager reports to the game manager.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <type_traits>
#include <vector>

#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "core/ui/single_touch_controller.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"

namespace tessarel {

class AudioSourceComponent;
namespace ui {
class RawImage;
class WorldCamera;
}  // namespace ui

/// The compass letter of a swipe (y up), as the world games read it: 'N', 'E', 'S' or 'W' for the first heading in
/// that order within 45 degrees either side (both ends included), so the up diagonals are 'N', down-right 'E' and
/// down-left 'S'; a zero swipe is 'N'. 'U' only for a vector that is not a number; callers ignore it.
char WorldSwipeLetter(glm::vec2 swipe);

using OnWorldGameSuccess = Event<>;
using OnWorldGameFailure = Event<>;

/// The root component of a world template and the base of every world game. The base keeps the last finger as it
/// falls on the world's input plane: mirror coordinates p (-0.5..0.5 across the mirror) become
/// (p.x * 2 * ViewportLimits.x, p.y * 2 * ViewportLimits.y, 0). Games override the finger operations, calling the
/// base first when they need the translated position, and end by raising OnSuccessDelegate or OnFailureDelegate.
class ThreeDimWorldControllerBase : public Component {
 public:
  static void Describe(Type<ThreeDimWorldControllerBase>& type);

  Ref<ui::WorldCamera> cam;
  std::vector<Ref<Node>> ReflectionObjects;
  glm::vec2 ViewportLimits{5, 5};
  glm::vec2 TablePosition{-20, 0};
  glm::vec2 ViewportTouchPosition{0};
  glm::vec3 TranslatedTouchPosition{0};
  bool IsTouchOn = false;
  bool IsInputInsideLimits = false;
  OnWorldGameSuccess OnSuccessDelegate;
  OnWorldGameFailure OnFailureDelegate;

  virtual void OnFingerDown(glm::vec2 fingerPosition);
  virtual void OnFingerUp();
  virtual void OnFingerDrag(glm::vec2 fingerPosition);
  virtual void OnFingerTap(glm::vec2 fingerPosition);
  virtual void OnFingerSwipe(char swipeDirection);
  virtual void TranslateInput(glm::vec2 fingerPosition);
  /// Inside the limits scaled by borderScale, bounds included; z is not looked at.
  virtual bool IsObjectInsideLimits(glm::vec3 objectLocalPosition, float borderScale);
  virtual void Dispose();

  /// Translates the mirror position as a finger would (the touch state is overwritten), then moves world object i
  /// there, keeping its z, when it exists and the position is finite and within half the float range.
  void ReflectPosition(int reflectionObjectIndex, glm::vec2 newPosition);
  /// World object i's local place back in mirror coordinates, shifted by -0.5 on both axes; (0, 0) without one.
  glm::vec2 GetReflectedPosition(int reflectionObjectIndex) const;
};

/// The mirror: a UI rectangle that shows the world and hands it the fingers. Every finger put down or lifted anywhere
/// on the screen reaches the controller; only the first one held drags. Destroying the mirror disposes the controller
/// and destroys the world.
///
///   MirrorSelectAndDragController: {rawImage: Mirror, ReflectionObjects: [Mirror/Ball]}
class MirrorSelectAndDragController : public SingleTouchController {
 public:
  static void Describe(Type<MirrorSelectAndDragController>& type);

  Ref<ui::RawImage> rawImage;
  std::vector<Ref<Node>> ReflectionObjects;
  int pickedReflectionObjectIndex = -1;
  float height = 0;
  float width = 0;
  float scaledHeight = 0;
  float scaledWidth = 0;
  Ref<Node> worldInstance;

  ThreeDimWorldControllerBase* worldController() const { return worldController_.Get(); }
  void setWorldController(ThreeDimWorldControllerBase* controller) { worldController_ = controller; }

  /// Copies the template at its own stored place, as a scene root; with `setParentItself` under the mirror, keeping
  /// its world place. The world controller's creation hook runs inside this call. When the world's camera (`cam`)
  /// comes with a texture of its own, the raw image shows what it films.
  void InitializeTheWorld(const TemplateName& threeDimensionalWorldGo, bool setParentItself);
  /// A screen point in mirror coordinates: its offset from the mirror's pivot over the scaled size.
  glm::vec2 RescaleFingerPosition(glm::vec2 screenPosition) const;
  void ReflectAllPositions();
  void ReflectPosition(int index);
  void PickReflectionObject(int objectIndex);
  void DropReflectionObject(int objectIndex);
  void ApplyReflectedPositionOfWorldObject(int reflectionIndex);

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void HandleFingerUp(const Finger& finger) override;
  void HandleFingerDown(const Finger& finger) override;

 private:
  Ref<ThreeDimWorldControllerBase> worldController_;
};

/// How a level hosts a world through its mirror: the mirror on `mirrorNode` creates the world from `world` (as its
/// own child when `parentToMirror`), `controller` becomes the world's controller, and the level's `onSuccess` and
/// `onFailure` (overridable operations, so that an override is what runs) hear the controller's results. Returns the
/// mirror, or null when the node carries none; then nothing is created.
template <class Level, class Handler>
MirrorSelectAndDragController* HostWorldThroughMirror(Level& level, Node* mirrorNode, const TemplateName& world,
                                                      bool parentToMirror, Ref<ThreeDimWorldControllerBase>& controller,
                                                      void (Handler::*onSuccess)(), void (Handler::*onFailure)()) {
  static_assert(std::is_base_of_v<Handler, Level>);
  auto* mirror = mirrorNode ? mirrorNode->Get<MirrorSelectAndDragController>() : nullptr;
  if (!mirror) return nullptr;
  mirror->InitializeTheWorld(world, parentToMirror);
  controller = mirror->worldController();
  if (auto* game = controller.Get()) {
    game->OnSuccessDelegate.Add(static_cast<Handler*>(&level), onSuccess);
    game->OnFailureDelegate.Add(static_cast<Handler*>(&level), onFailure);
  }
  return mirror;
}

/// The cell manager of a level with a world: it creates the world through its mirror when the level is created and
/// reports the world's results. With `setWorldParentToCell` false the world stays a scene root and is shown and hidden
/// with the level.
///
///   ThreeDimWorldBaseCellManager: {threeDimWorldObject: ./world, worldMirror: Stage/Mirror}
class ThreeDimWorldBaseCellManager : public BaseCellManager {
 public:
  static void Describe(Type<ThreeDimWorldBaseCellManager>& type);

  Ref<AudioSourceComponent> firstSfxSource;
  TemplateName threeDimWorldObject;
  Ref<Node> worldMirror;
  bool setWorldParentToCell = true;
  Ref<Node> worldInstance;
  Ref<ThreeDimWorldControllerBase> worldController;
  Ref<MirrorSelectAndDragController> mirrorController;

  virtual void OnSuccess();
  virtual void OnFailure();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tessarel
