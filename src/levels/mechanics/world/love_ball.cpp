/*
 * Turns finger strokes into physics shapes and runs the game in which two balls have to meet. A
 * finger down makes a line from a template, dragging extends it, and lifting the finger bakes its
 * triangles into a separate node with a body and collider, after which the line is destroyed.
 * Starting the game gives the balls colliders and dynamic bodies; from then on each update judges
 * them until they touch or one is lost. The state decides whether judging runs, and the collider
 * references decide whether a start must add new ones. The cell manager forwards start and reset
 * to the game and owns the texture that links camera and mirror.
 */
#include "levels/mechanics/world/love_ball.h"

#include <glm/geometric.hpp>

#include "core/ui/line_renderer.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/templates/template_library.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/world_camera.h"
#include "levels/mechanics/liquid/mesh_collider_utils.h"

namespace tessarel {

// ---- baked line ----

void BakedLineGraphic::Describe(Type<BakedLineGraphic>& type) { type.Base<ui::Graphic>(); }

void BakedLineGraphic::AddItems(ui::DrawSink& sink) { sink.Add(mesh, color_); }

TESSAREL_REGISTER(BakedLineGraphic);

Node& BakeLineIntoShape(AdditiveUILineRenderer& line, Node& parent, BodyType2D bodyType) {
  Node& shape = parent.AddChild("MeshControlObject");
  // Put together while inactive, so that the body first meets its finished outline.
  shape.SetActive(false);
  // Place and turn are copied in world terms after parenting, so the shape covers the line even
  // where the line's own parent chain differs from `parent`.
  shape.SetWorldPosition(line.node().WorldPosition());
  shape.SetWorldRotation(line.node().WorldRotation());
  shape.SetLayer(line.node().layer());
  auto& look = shape.Add<BakedLineGraphic>();
  look.SetColor(line.color());
  *look.mesh = line.Geometry();
  ++look.mesh->revision;
  // A line without area (a tap) is only a picture: nothing for a body to hold.
  if (!MeshColliderUtils::Outline(*look.mesh).empty()) {
    shape.Add<Rigidbody2D>().SetBodyType(bodyType);
    MeshColliderUtils::CreateColliderFromMesh(shape, *look.mesh);
  }
  shape.SetActive(true);
  return shape;
}

// ---- drawing lines that become shapes ----

void LineDrawingWorldController::Describe(Type<LineDrawingWorldController>& type) {
  type.Base<ThreeDimWorldControllerBase>();
  type.Field("linePrefab", &LineDrawingWorldController::linePrefab);
  type.Field("twoDimWorld", &LineDrawingWorldController::twoDimWorld);
  type.Field("minDrawDistance", &LineDrawingWorldController::minDrawDistance);
  type.Field("lineThickness", &LineDrawingWorldController::lineThickness);
}

void LineDrawingWorldController::StartDrawnLine(glm::vec2 d) {
  // The old line goes before the checks below, so when no new line can be made both references
  // stay null and the following drag and release do nothing.
  if (Node* old = currentLine.Get()) old->Destroy();
  currentLine = nullptr;
  lineRendererComp = nullptr;
  Node* parent = twoDimWorld.Get();
  if (!parent || linePrefab.Empty()) return;
  Node& line = parent->Adopt(TemplateLibrary::Instance().Instantiate(scene(), linePrefab.name));
  line.SetLocalPosition({0, 0, 0});
  auto* renderer = line.GetInChildren<AdditiveUILineRenderer>(true);
  if (!renderer) {
    line.Destroy();
    return;
  }
  currentLine = &line;
  lineRendererComp = renderer;
  // Both lists open with the same point twice, so a finger that never moves leaves a line of no
  // length, which is the tap case in the baking.
  fingerPoints.assign(2, d);
  // Points are drawing-plane positions as they stand, not offsets from a rectangle's pivot.
  renderer->node().SetPivot({0, 0});
  renderer->lineThickness = lineThickness;
  renderer->ResetPoints();
  renderer->AddNewPoint(d);
  renderer->AddNewPoint(d);
}

void LineDrawingWorldController::ExtendDrawnLine(glm::vec2 d) {
  auto* renderer = lineRendererComp.Get();
  if (!renderer || !currentLine || !IsInputInsideLimits || fingerPoints.empty()) return;
  // Measured from the last stored entry, which after an added point is the lower one of its pair:
  // after a point at (2, 3) the distance is taken from (2, 2.9).
  if (glm::distance(d, fingerPoints.back()) <= minDrawDistance) return;
  fingerPoints.emplace_back(d.x, d.y + 0.1f);
  fingerPoints.emplace_back(d.x, d.y - 0.1f);
  // The renderer gets the point itself; the pair 0.1 above and below it goes only into
  // `fingerPoints`.
  renderer->AddNewPoint(d);
}

void LineDrawingWorldController::BakeDrawnLine(BodyType2D bodyType) {
  Node* line = currentLine.Get();
  auto* renderer = lineRendererComp.Get();
  Node* parent = twoDimWorld.Get();
  if (line && renderer && parent) drawnMeshList.emplace_back(&BakeLineIntoShape(*renderer, *parent, bodyType));
  // Destroyed only after the baking, which reads the line's geometry, colour and place. The line
  // goes even when a missing renderer or parent meant that nothing was baked.
  if (line) line->Destroy();
  currentLine = nullptr;
  lineRendererComp = nullptr;
}

void LineDrawingWorldController::ClearDrawnShapes() {
  // A shape that has already gone gives a null reference and is skipped.
  for (auto& shape : drawnMeshList)
    if (Node* node = shape.Get()) node->Destroy();
  drawnMeshList.clear();
}

TESSAREL_REGISTER(LineDrawingWorldController);

// ---- controller ----

void LoveBallGameController::Describe(Type<LoveBallGameController>& type) {
  type.Base<LineDrawingWorldController>();
  type.Field("maleBall", &LoveBallGameController::maleBall);
  type.Field("femaleBall", &LoveBallGameController::femaleBall);
}

void LoveBallGameController::OnCreate() {
  currentGameState = LoveBallGameState::None;
  // Only x and y are remembered, as the places a reset returns the balls to; the reset sets z to
  // 0.
  if (Node* ball = maleBall.Get()) maleBallInitialLocation = glm::vec2(ball->localPosition());
  if (Node* ball = femaleBall.Get()) femaleBallInitialLocation = glm::vec2(ball->localPosition());
  drawnMeshList.clear();
  // The balls hang without colliders until the game starts.
  for (Node* ball : {maleBall.Get(), femaleBall.Get()}) {
    if (!ball) continue;
    for (auto* collider : ball->GetAll<CircleCollider2D>()) collider->Destroy();
  }
  currentGameState = LoveBallGameState::Drawing;
  ViewportLimits = {10, 10};
  TablePosition = {60, 0};
}

glm::vec3 LoveBallGameController::TranslateFromWorldSpaceToOurWorld(glm::vec2 point) const {
  // For example, (2, 3) becomes (2, -70.4, 60). The finger handlers use only x and y of the
  // result.
  return {point.x, point.y - kDrawingPlaneDrop, kDrawingPlaneDepth};
}

void LoveBallGameController::OnFingerDown(glm::vec2 fingerPosition) {
  ThreeDimWorldControllerBase::OnFingerDown(fingerPosition);
  // The point comes from `TranslatedTouchPosition`, read after the base handler has run, and not
  // from the raw finger position.
  StartDrawnLine(glm::vec2(TranslateFromWorldSpaceToOurWorld(glm::vec2(TranslatedTouchPosition))));
}

void LoveBallGameController::OnFingerDrag(glm::vec2 fingerPosition) {
  ThreeDimWorldControllerBase::OnFingerDrag(fingerPosition);
  ExtendDrawnLine(glm::vec2(TranslateFromWorldSpaceToOurWorld(glm::vec2(TranslatedTouchPosition))));
}

void LoveBallGameController::OnFingerUp() {
  ThreeDimWorldControllerBase::OnFingerUp();
  // Without a current line, as when the finger down could not make one, there is nothing to bake.
  if (currentLine) BakeDrawnLine(BodyType2D::Dynamic);
}

void LoveBallGameController::OnFingerTap(glm::vec2 /*fingerPosition*/) {}

void LoveBallGameController::StartGame() {
  // Each ball is paired with the address of its collider member, so that a collider added in the
  // loop is stored in the controller, where judging and resetting look for it.
  for (auto [ball, collider] :
       {std::pair{maleBall.Get(), &maleCollider}, std::pair{femaleBall.Get(), &femaleCollider}}) {
    if (!ball) continue;
    if (auto* body = ball->Get<Rigidbody2D>()) {
      body->SetBodyType(BodyType2D::Dynamic);
      body->WakeUp();
    }
    if (!collider->Get()) *collider = &ball->Add<CircleCollider2D>();
  }
  currentGameState = LoveBallGameState::BallsInMotion;
}

void LoveBallGameController::StopBall(Node& ball, Ref<CircleCollider2D>& collider, glm::vec2 start) {
  if (auto* body = ball.Get<Rigidbody2D>()) {
    body->SetBodyType(BodyType2D::Static);
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
  }
  if (auto* circle = collider.Get()) circle->Destroy();
  // Cleared so that the next start sees no collider and adds a new one.
  collider = nullptr;
  ball.SetLocalPosition({start, 0});
  // The quaternion's arguments are in the order w, x, y, z, so this is no rotation.
  ball.SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void LoveBallGameController::ResetGame() {
  // Leaving the moving state stops the judging until the next start.
  currentGameState = LoveBallGameState::Drawing;
  ClearDrawnShapes();
  if (Node* ball = maleBall.Get()) StopBall(*ball, maleCollider, maleBallInitialLocation);
  if (Node* ball = femaleBall.Get()) StopBall(*ball, femaleCollider, femaleBallInitialLocation);
}

void LoveBallGameController::OnUpdate() {
  if (currentGameState == LoveBallGameState::BallsInMotion) Judge();
}

void LoveBallGameController::Judge() {
  Node* male = maleBall.Get();
  Node* female = femaleBall.Get();
  if (!male || !female) return;
  // Loss is tested before touch, so a ball outside fails the attempt even if the two are touching
  // in the same frame. With limits of 10 the factor 1.1 puts the border at 11 units.
  if (!IsObjectInsideLimits(male->localPosition(), 1.1f) || !IsObjectInsideLimits(female->localPosition(), 1.1f)) {
    // Listeners hear of the failure before the reset, while the shapes and the balls are still
    // where they were.
    OnFailureDelegate.Raise();
    ResetGame();
    return;
  }
  auto* a = maleCollider.Get();
  auto* b = femaleCollider.Get();
  if (a && b && a->IsTouching(*b)) {
    OnSuccessDelegate.Raise();
    // Ends the judging, so balls that stay in contact do not raise success again on the next
    // frame.
    currentGameState = LoveBallGameState::Finalized;
  }
}

TESSAREL_REGISTER(LoveBallGameController);

// ---- cell manager ----

void LoveBallBaseCellManager::Describe(Type<LoveBallBaseCellManager>& type) {
  type.Base<ThreeDimWorldBaseCellManager>();
  type.Operation("StartGame", &LoveBallBaseCellManager::StartGame);
  type.Operation("ResetGame", &LoveBallBaseCellManager::ResetGame);
}

LoveBallGameController* LoveBallBaseCellManager::Game() const {
  // Gives null when the world's controller is of another type, and the start and reset buttons
  // then do nothing.
  return dynamic_cast<LoveBallGameController*>(worldController.Get());
}

void LoveBallBaseCellManager::OnCreate() {
  ThreeDimWorldBaseCellManager::OnCreate();
  // The world is filmed square, as its input plane is: 20 x 20 units across the mirror.
  renderTexture_ = std::make_shared<ui::RenderTexture>(1024, 1024, true);
  auto* mirror = mirrorController.Get();
  if (auto* image = mirror ? mirror->rawImage.Get() : nullptr) image->SetRenderTexture(renderTexture_);
  // The camera renders into the same texture that the mirror's image shows; if either is absent,
  // the other is still set up.
  if (auto* game = worldController.Get(); game && game->cam) game->cam.Get()->targetTexture = renderTexture_;
}

void LoveBallBaseCellManager::ReleaseResources() {
  if (renderTexture_) renderTexture_->Release();
}

void LoveBallBaseCellManager::OnDestroy() {
  // The texture is released before the base class tears down its part.
  ReleaseResources();
  ThreeDimWorldBaseCellManager::OnDestroy();
}

void LoveBallBaseCellManager::StartGame() {
  if (auto* game = Game()) game->StartGame();
}

void LoveBallBaseCellManager::ResetGame() {
  if (auto* game = Game()) game->ResetGame();
}

TESSAREL_REGISTER(LoveBallBaseCellManager);

}  // namespace tessarel
