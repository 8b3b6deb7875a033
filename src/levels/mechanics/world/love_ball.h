// The love ball game: two balls hang still in a small 2-D physics world; the player draws lines that turn into solid
// falling shapes, presses start, and the game is won when the two balls touch. A ball that leaves the scene fails
// the attempt and puts everything back so that the player can draw again.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/physics_world_2d.h"
#include "engine/render/mesh.h"
#include "engine/ui/graphic.h"
#include "levels/mechanics/world/three_dim_world.h"

namespace tessarel {

class AdditiveUILineRenderer;
class CircleCollider2D;
namespace ui {
class RenderTexture;
}

/// Draws the triangles it was given, in its colour, on its node: the look of a line once it has been baked into a
/// shape. It catches no touches.
class BakedLineGraphic final : public ui::Graphic {
 public:
  static void Describe(Type<BakedLineGraphic>& type);
  BakedLineGraphic() { raycastTarget = false; }

  std::shared_ptr<MeshGeometry> mesh = std::make_shared<MeshGeometry>();

  void AddItems(ui::DrawSink& sink) override;
};

/// Bakes a drawn line into an object "MeshControlObject" under `parent`, at the line's place: the line's triangles
/// drawn in its colour, a polygon collider along their outline and a 2-D body of `bodyType` (neither when the outline
/// encloses nothing, as after a tap). The line is left as it is.
Node& BakeLineIntoShape(AdditiveUILineRenderer& line, Node& parent, BodyType2D bodyType);

/// A world controller whose finger draws lines in `twoDimWorld` that are baked into solid shapes: the line drawing
/// that the love ball game and the rock on a drawn line share. A line is a copy of `linePrefab` (its renderer on it or
/// below it) `lineThickness` wide; it keeps its points as finger points, two for each point after its first (0.1 above
/// and below), and gains one only where the finger has moved more than `minDrawDistance` inside the limits.
class LineDrawingWorldController : public ThreeDimWorldControllerBase {
 public:
  static void Describe(Type<LineDrawingWorldController>& type);

  TemplateName linePrefab;
  Ref<Node> twoDimWorld;
  float minDrawDistance = 0.1f;
  float lineThickness = 1;
  Ref<Node> currentLine;
  Ref<AdditiveUILineRenderer> lineRendererComp;
  std::vector<glm::vec2> fingerPoints;
  std::vector<Ref<Node>> drawnMeshList;

 protected:
  /// A new line at the drawing point, dropping one left unfinished; none without a world, a template or a renderer.
  void StartDrawnLine(glm::vec2 drawingPoint);
  /// One more point, when a line is being drawn, the input lies inside the limits and the finger has moved far enough.
  void ExtendDrawnLine(glm::vec2 drawingPoint);
  /// Bakes the line into a shape with a body of `bodyType` (kept in `drawnMeshList`) and lets the line go.
  void BakeDrawnLine(BodyType2D bodyType);
  /// Destroys every baked shape.
  void ClearDrawnShapes();
};

/// The world controller of the love ball game. The input plane (the mirror's -0.5..0.5 across ViewportLimits =
/// (10, 10)) falls on the drawing plane at (x, y - 73.4, 60) in `twoDimWorld`; the balls are judged by their local
/// places against the limits (beyond 11 units they are lost). Drawing is allowed in every state: a finger down starts
/// a line (dropping one left unfinished), dragging adds a point each time the finger has moved more than
/// `minDrawDistance` inside the limits, and lifting it bakes the line into a falling shape.
///
///   LoveBallGameController: {linePrefab: ./line, twoDimWorld: TwoDimWorld, maleBall: TwoDimWorld/Scene/Boy,
///                            femaleBall: TwoDimWorld/Scene/Girl, cam: Camera}
class LoveBallGameController final : public LineDrawingWorldController {
 public:
  static void Describe(Type<LoveBallGameController>& type);
  enum class LoveBallGameState { None = 0, Drawing = 1, BallsInMotion = 2, Finalized = 3 };
  static constexpr float kDrawingPlaneDrop = 73.4f;
  static constexpr float kDrawingPlaneDepth = 60;

  Ref<Node> maleBall;
  Ref<Node> femaleBall;
  glm::vec2 maleBallInitialLocation{0};
  glm::vec2 femaleBallInitialLocation{0};
  Ref<CircleCollider2D> maleCollider;
  Ref<CircleCollider2D> femaleCollider;
  bool areBallsInMotion = false;  // carried; the state says whether they move
  LoveBallGameState currentGameState = LoveBallGameState::None;

  /// The balls fall, each with a circle collider (the one it already has is kept, so pressing start again adds none).
  void StartGame();
  /// Back to drawing: the shapes go, the balls hang still at their start places without colliders. An unfinished line
  /// stays until the next finger down.
  void ResetGame();
  glm::vec3 TranslateFromWorldSpaceToOurWorld(glm::vec2 point) const;

  void OnFingerDown(glm::vec2 fingerPosition) override;
  void OnFingerUp() override;
  void OnFingerDrag(glm::vec2 fingerPosition) override;
  void OnFingerTap(glm::vec2 fingerPosition) override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void StopBall(Node& ball, Ref<CircleCollider2D>& collider, glm::vec2 start);
  void Judge();
};

/// The cell manager of a love ball level: it hosts the world, films it into a square texture of its own for the
/// mirror (released with the level), and hands its start and reset buttons to the world.
///
///   LoveBallBaseCellManager: {threeDimWorldObject: ./world, worldMirror: Stage/Mirror, setWorldParentToCell: false}
class LoveBallBaseCellManager : public ThreeDimWorldBaseCellManager {
 public:
  static void Describe(Type<LoveBallBaseCellManager>& type);

  void StartGame();
  void ResetGame();
  void ReleaseResources() override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  LoveBallGameController* Game() const;

  std::shared_ptr<ui::RenderTexture> renderTexture_;
};

}  // namespace tessarel
