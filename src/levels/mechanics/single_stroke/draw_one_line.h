// The draw-one-line level: a figure in a small world seen from below through the level's mirror, its input surface,
// and the level that shows it, teaches it once and hints at it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"
#include "levels/mechanics/world/three_dim_world.h"

namespace tessarel::ui {
class Image;
class RenderTexture;
}  // namespace tessarel::ui

namespace tessarel::DrawOverShape {

class SingleStrokeDrawer;

/// The world controller of a draw-one-line figure. The figure lies in the world's horizontal plane: a finger's
/// mirror fraction f becomes (scale.x * f.x * 2 L.x, 0, scale.y * f.y * 2 L.y) with L = ViewportLimits =
/// cameraWidth / 2 on both axes, so a 2:3 mirror's edges are the camera's visible edges. A finger counts as inside
/// up to twice the visible half width to either side, 20 % above and 10 % below the visible area.
///
///   DrawOneLineGameController: {_drawer: Drawer, cameraWidth: 3, cam: Camera}
class DrawOneLineGameController final : public ThreeDimWorldControllerBase {
 public:
  static void Describe(Type<DrawOneLineGameController>& type);

  Ref<SingleStrokeDrawer> _drawer;
  float cameraWidth = 0;
  glm::vec2 scale{1.33f, 2};
  float upwardLimitTolerance = 1.2f;  // the four tolerances are fixed
  float downwardLimitTolerance = 1.1f;
  float leftLimitTolerance = 2;
  float rightLimitTolerance = 2;
  Event<glm::vec3, bool> BeginDrag;
  Event<glm::vec3, glm::vec3, bool> Drag;
  Event<glm::vec3, bool> EndDrag;

  void OnFingerDown(glm::vec2 fingerPosition) override;
  void OnFingerUp() override;
  void OnFingerDrag(glm::vec2 fingerPosition) override;
  void TranslateInput(glm::vec2 fingerPosition) override;
  bool IsObjectInsideLimits(glm::vec3 objectLocalPosition, float borderScale) override;

  void OnSuccess();
  void OnFailure();

 protected:
  void OnCreate() override;
};

/// The cell manager of every draw-one-line level. It gives the world a render texture of its own (1024 x 1536, with
/// depth and stencil) until the level is released, plays the two-move tutorial of the first figure until it is solved
/// once, and answers the game screen's hint with the hand tracing `hintPoints`. Every animation of the hand belongs
/// to the level and stops with it.
///
///   DrawOneLineBaseCellManager: {threeDimWorldObject: ./world, worldMirror: Mirror, setWorldParentToCell: false,
///                                hintPoints: [Hints/P0, Hints/P1], tutorialHand: Hand, _hintType: DrawOne}
class DrawOneLineBaseCellManager : public ThreeDimWorldBaseCellManager {
 public:
  static void Describe(Type<DrawOneLineBaseCellManager>& type);
  static constexpr const char* PlayerPrefKeyDrawOneLineTutorialPlayed = "PlayerPrefKeyDrawOneLineTutorialPlayed";

  std::vector<Ref<Node>> hintPoints;
  std::vector<Ref<Node>> hintPoints2;
  Ref<ui::Image> tutorialHand;
  bool isTutorialRound = false;
  Color transparentColor{1, 1, 1, 0};
  bool inCoroutineSequence = false;
  RoutineHandle hintHandle;
  RoutineHandle tutorialHandle;
  Ref<DrawOneLineGameController> drawOneLineController;

  void OnSuccess() override;
  void OnFailure() override;
  void ReleaseResources() override;

  void CreateRenderTextures();
  void ReleaseRenderTextures();
  void OnStartedDrawing(glm::vec3 point, bool isInsideLimits);
  void HintPressed(const std::string& hint);
  void GiveHint();
  void PlayTutorial();
  float TryKillPreviousRoutines();
  void Save() {}

  const std::shared_ptr<ui::RenderTexture>& renderTexture() const { return renderTexture_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  Routine HintSequenceCoroutine(std::vector<Ref<Node>> points, float delay);
  Routine TutorialSequenceCoroutine(std::vector<std::vector<Ref<Node>>> moves);
  Routine KillRoutineAndFadeAway(float duration);

 private:
  bool IsTutorialPlayed() const;
  void SetTutorialPlayed(bool played);
  void SetHandColor(const Color& colour);

  std::shared_ptr<ui::RenderTexture> renderTexture_;
  RoutineHandle fadeHandle_;
};

}  // namespace tessarel::DrawOverShape
