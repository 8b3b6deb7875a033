// Draw-one-line levels on the fixture's square with a tail (draw-one-line-world.yaml): the paths the figure gives,
// the stroke rule fed with points of the figure's plane, the finger mapping, and the level's tutorial and hints.
#include "app/templates/level_template_fixture.h"
#include "core/extensions/preferences_ext.h"
#include "core/runtime/app_storage.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/world_camera.h"
#include "levels/mechanics/single_stroke/draw_one_line.h"
#include "levels/mechanics/single_stroke/single_stroke_drawer.h"

namespace tessarel::testing {
namespace {

using namespace DrawOverShape;
using Results = std::vector<std::string>;

const glm::vec3 A{0, 0, 0}, B{2, 0, 0}, C{2, 0, 2}, D{0, 0, 2}, E{3, 0, -1};

class SingleStroke : public LevelTemplateTest {
 protected:
  SingleStroke() : level(Open<DrawOneLineBaseCellManager>("draw-one-line")) {}

  DrawOneLineGameController& surface() { return *level.drawOneLineController.Get(); }
  SingleStrokeDrawer& drawer() { return *surface()._drawer.Get(); }
  SplineShape& shape() { return *drawer().shape.Get(); }

  /// A finger on the figure's plane: down at the first point, then along the corners in steps of `step` units, one
  /// drag event each, and up at the last point unless `lift` is false.
  void Stroke(std::vector<glm::vec3> corners, bool lift = true, float step = 0.05f) {
    glm::vec3 at = corners.front();
    surface().BeginDrag.Raise(at, true);
    for (std::size_t i = 1; i < corners.size(); ++i) {
      const glm::vec3 leg = corners[i] - corners[i - 1];
      const int steps = std::max(1, static_cast<int>(glm::length(leg) / step));
      for (int k = 1; k <= steps; ++k) {
        const glm::vec3 next = corners[i - 1] + leg * (float(k) / float(steps));
        surface().Drag.Raise(next, next - at, true);
        at = next;
      }
    }
    if (lift) surface().EndDrag.Raise(at, true);
  }

  DrawOneLineBaseCellManager& level;
};

TEST_F(SingleStroke, TheFigureGivesEachStretchBetweenJunctionsOnceInExtractionOrder) {
  std::vector<std::string> ids;
  for (const auto& path : shape().Paths()) ids.push_back(path->Id);
  EXPECT_EQ(ids, (std::vector<std::string>{"A-B", "A-D", "B-C", "B-E", "C-D"}));
  const Path& closing = *shape().Paths()[1];  // A is point 0 of the closed square: its stretch to D ends at 1.0
  EXPECT_DOUBLE_EQ(closing.APercent, 1.0);
  EXPECT_NEAR(closing.BPercent, 0.75, 1e-6);
  EXPECT_EQ(closing.AToBDirection, -1);
  // Off the path, a point goes to the nearer end.
  EXPECT_NEAR(shape().Paths()[0]->Project({-1, 0, 0.5f}).position.x, 0, 1e-5);
  EXPECT_NEAR(shape().Paths()[0]->Project({1.2f, 0, 0.5f}).position.x, 1.2f, 1e-5);
}

TEST_F(SingleStroke, EveryPathOnceInOneStrokeWinsAtTheLastEndWithoutLifting) {
  Stroke({E, B, C, D, A, B}, false);
  EXPECT_EQ(reported, Results{"won"});
  EXPECT_FALSE(drawer().drawing());
  EXPECT_EQ(drawer().tubeMaterial()->color(), drawer().successColor);
  // Detached: nothing more is heard.
  Stroke({E, B});
  EXPECT_EQ(reported, Results{"won"});
}

TEST_F(SingleStroke, BrokenStrokesFailOnceEachAndTheNextTouchStartsAfresh) {
  const struct {
    const char* why;
    std::vector<glm::vec3> stroke;
  } cases[] = {
      {"lifted halfway", {E, B, C, {1, 0, 2}}},  {"a tap", {B}},
      {"a dead end with paths left", {B, E}},  // fails on reaching E, before the lift
      {"back over a traced path", {E, B, C, B}}, {"the wrong way round from an even junction", {A, B, C, D, A, B, E}},
  };
  std::size_t failures = 0;
  for (const auto& c : cases) {
    Stroke(c.stroke);
    EXPECT_EQ(reported.size(), ++failures) << c.why;
    EXPECT_TRUE(drawer().traversed().empty()) << c.why;
    EXPECT_EQ(drawer().currentDrawer(), nullptr) << c.why;
  }
  EXPECT_EQ(reported, Results(failures, "failed"));
  Wait(0.5);  // the shake is over and the draw colour is back
  EXPECT_EQ(drawer().tubeMaterial()->color(), drawer().drawColor);
  Stroke({B, C, D, A, B, E});
  EXPECT_EQ(reported.back(), "won");
}

TEST_F(SingleStroke, ASecondFingerDuringAStrokeDoesNotMoveItsStart) {
  Stroke({E, {2.5f, 0, -0.5f}}, false);
  ASSERT_EQ(drawer().sourceNode()->node().name(), "E");
  surface().BeginDrag.Raise(D, true);
  EXPECT_EQ(drawer().sourceNode()->node().name(), "E");
  Stroke({{2.5f, 0, -0.5f}, B, C, D, A, B}, false);
  EXPECT_EQ(reported, Results{"won"});
}

TEST_F(SingleStroke, ARestingFingerChoosesNothingAndATouchOutsideTheLimitsStartsNothing) {
  surface().BeginDrag.Raise(B, true);
  for (int i = 0; i < 5; ++i) surface().Drag.Raise(B, glm::vec3(0), true);
  EXPECT_EQ(drawer().currentDrawer(), nullptr);
  surface().EndDrag.Raise(B, true);
  EXPECT_EQ(reported, Results{"failed"});
  surface().BeginDrag.Raise(B, false);
  EXPECT_FALSE(drawer().drawing());
}

TEST_F(SingleStroke, FingersMapOntoTheFigurePlaneWithWiderLimitsAsideAndAbove) {
  // Half height 4: L = 2. The right edge of the mirror is x = 1.33 * 0.5 * 4, the top edge z = 4.
  surface().TranslateInput({0.5f, 0.5f});
  EXPECT_NEAR(surface().TranslatedTouchPosition.x, 2.66f, 1e-4);
  EXPECT_FLOAT_EQ(surface().TranslatedTouchPosition.y, 0);
  EXPECT_NEAR(surface().TranslatedTouchPosition.z, 4, 1e-4);
  EXPECT_TRUE(surface().IsInputInsideLimits);
  const struct {
    glm::vec3 point;
    bool inside;
  } cases[] = {{{0, 0, 4 * 1.15f}, true}, {{0, 0, -4 * 1.15f}, false}, {{5.3f, 0, 0}, true}, {{5.4f, 0, 0}, false}};
  for (const auto& c : cases) EXPECT_EQ(surface().IsObjectInsideLimits(c.point, 7), c.inside) << c.point.z;
  // Through the mirror: a finger at its centre is the world's origin and starts at the nearest junction, A.
  auto& input = host->scene().System<InputSystem>();
  input.Feed(FingerEvent{FingerPhase::Down, 1, {540, 960}});
  Wait(1 / drive::Runner::kFrameRate);
  EXPECT_TRUE(drawer().drawing());
  EXPECT_EQ(drawer().sourceNode()->node().name(), "A");
  input.Feed(FingerEvent{FingerPhase::Up, 1, {540, 960}});
  Wait(1 / drive::Runner::kFrameRate);
  EXPECT_EQ(reported, Results{"failed"});
}

TEST_F(SingleStroke, AHintTracesThePointsAndATouchFadesTheHandAway) {
  ui::Image& hand = *level.tutorialHand.Get();
  EXPECT_FLOAT_EQ(hand.color().a, 0);
  level.HintPressed("Hint");
  Wait(0.6);
  EXPECT_TRUE(level.inCoroutineSequence);
  EXPECT_GT(hand.color().a, 0.9f);
  Wait(0.5);
  EXPECT_NEAR(hand.node().WorldPosition().x, Node("Hints/P1").WorldPosition().x, 1);
  surface().BeginDrag.Raise(B, true);  // inside the limits
  EXPECT_FALSE(level.inCoroutineSequence);
  Wait(0.3);
  EXPECT_FLOAT_EQ(hand.color().a, 0);
  // A level released while its hand fades leaves nothing running.
  level.HintPressed("Hint");
  Wait(0.7);
  level.HintPressed("Hint");
  Node("").Destroy();
  Wait(0.5);
}

TEST_F(SingleStroke, TheWorldFilmsIntoItsOwnTextureUntilTheLevelIsReleased) {
  auto* camera = surface().cam.Get();
  ASSERT_NE(camera, nullptr);
  const auto texture = level.renderTexture();
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 1024);
  EXPECT_EQ(texture->height(), 1536);
  EXPECT_EQ(camera->targetTexture, texture);
  EXPECT_EQ(Node("Mirror").Get<ui::RawImage>()->renderTexture(), texture);
  level.ReleaseResources();
  EXPECT_TRUE(texture->released());
  EXPECT_EQ(camera->targetTexture, nullptr);
  level.ReleaseResources();  // a second release is harmless
}

TEST_F(SingleStroke, TheTutorialPlaysUntilSolvedOnceAndAgainAfterEachFailureOrHint) {
  if (!AppStorage::IsAttached()) AppStorage::Attach(host->preferences(), folder.path(), AppInfo{});
  level.isTutorialRound = true;
  level.PlayTutorial();
  ASSERT_TRUE(level.tutorialHandle.IsRunning());
  Wait(5);  // both moves shown once
  EXPECT_FALSE(level.tutorialHandle.IsRunning());
  Stroke({B});
  EXPECT_EQ(reported, Results{"failed"});
  EXPECT_TRUE(level.tutorialHandle.IsRunning());
  Wait(5);
  level.HintPressed("Hint");
  EXPECT_TRUE(level.tutorialHandle.IsRunning());
  Stroke({E, B, C, D, A, B}, false);
  EXPECT_EQ(reported, (Results{"failed", "won"}));
  EXPECT_FALSE(level.isTutorialRound);
  EXPECT_FALSE(level.tutorialHandle.IsRunning());
  EXPECT_TRUE(PreferencesExt::GetBool(AppStorage::preferences(),
                                      DrawOneLineBaseCellManager::PlayerPrefKeyDrawOneLineTutorialPlayed, false));
  AppStorage::Detach();
}

}  // namespace
}  // namespace tessarel::testing
