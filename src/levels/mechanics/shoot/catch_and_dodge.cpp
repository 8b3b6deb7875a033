/*
 * Runs two levels: in one, balls fly left towards a glove, and in the other, a single reused
 * bullet is fired at a bird again and again. The ball manager spawns copies on a timer while
 * `isActive` holds and judges the ball script's static count only when it does not. The bullet's
 * trigger merely raises a static flag, which its manager reads and clears in its update, so hits
 * and the survival time are weighed in one place.
 */
#include "levels/mechanics/shoot/catch_and_dodge.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/motion/scene/delayed_calls.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/platform/clock.h"
#include "engine/platform/random.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "levels/mechanics/shoot/balloon_range.h"

namespace tessarel {

// 845: the glove ----------------------------------------------------------------------------------------------------

void Level845CellManager::Describe(Type<Level845CellManager>& type) {
  type.Base<BaseCellManager>();
  type.Field("balls", &Level845CellManager::balls);
  type.Field("ballTransformUp", &Level845CellManager::ballTransformUp);
  type.Field("ballTransformDown", &Level845CellManager::ballTransformDown);
  type.Field("isActive", &Level845CellManager::isActive);
  type.Field("isCompleted", &Level845CellManager::isCompleted);
  type.Field("timer", &Level845CellManager::timer);
  type.Field("createTime", &Level845CellManager::createTime);
  type.Operation("CreateBall", &Level845CellManager::CreateBall);
  type.Operation("StopThrowing", &Level845CellManager::StopThrowing);
  type.Operation("ResumeThrowing", &Level845CellManager::ResumeThrowing);
}

void Level845CellManager::OnStart() {
  BaseCellManager::OnStart();
  isActive = true;
  // The count is static and would otherwise carry over from an earlier play.
  Level845BallScript::BallCount = 0;
}

void Level845CellManager::OnUpdate() {
  if (isActive) {
    timer += Clock().deltaTime;
    if (timer > createTime) {
      // The timer restarts from zero and drops any overshoot, so a frame throws at most one ball.
      // With a createTime of 1, a frame reaching 1.02 throws, and the next ball waits a full
      // second more.
      timer = 0;
      CreateBall();
    }
    // Success is not looked at while balls are being thrown, even when enough have been caught.
    return;
  }
  if (isCompleted || Level845BallScript::BallCount < questionStepSize) return;
  isActive = false;
  isCompleted = true;
  ReportSuccess();
}

void Level845CellManager::CreateBall() {
  if (balls.empty() || !ballTransformUp) return;
  const int i = GlobalRandom().Range(0, int(balls.size()));
  const Node* original = balls[std::size_t(i)].Get();
  if (!original) return;
  const glm::vec3 up = ballTransformUp->WorldPosition();
  // Without a lower mark every ball starts at the upper mark's height. Only y is drawn at random;
  // x and z come from the upper mark.
  const float down = ballTransformDown ? ballTransformDown->WorldPosition().y : up.y;
  SpawnCopy(*original, node(), {up.x, GlobalRandom().Range(up.y, down), up.z});
}
TESSAREL_REGISTER(Level845CellManager);

void Level845BallScript::Describe(Type<Level845BallScript>& type) {
  type.Field("isBaseBall", &Level845BallScript::isBaseBall);
  type.Field("ballSpeed", &Level845BallScript::ballSpeed);
  type.Field("rb2D", &Level845BallScript::rb2D);
}

void Level845BallScript::OnStart() {
  rb2D = node().Get<Rigidbody2D>();
  if (rb2D) rb2D->SetVelocity(glm::vec2(-1, 0) * ballSpeed);
}

void Level845BallScript::OnTriggerEnter2D(Collider2D& other) {
  const std::string& name = other.node().name();
  // Nodes are recognised by exact name, so renaming "Glove" or "KillBall" in the scene would stop
  // catching or removal. Contacts with other nodes change nothing.
  if (name == "Glove") {
    // Every ball that meets the glove is turned straight down at its own speed, but only a
    // baseball counts.
    if (rb2D) rb2D->SetVelocity(glm::vec2(0, -1) * ballSpeed);
    if (isBaseBall) ++BallCount;
  } else if (name == "KillBall") {
    node().Destroy();
  }
}
TESSAREL_REGISTER(Level845BallScript);

// 846: the bird and the bullet --------------------------------------------------------------------------------------

void Level846CellManager::Describe(Type<Level846CellManager>& type) {
  type.Base<BaseCellManager>();
  type.Field("currentBullet", &Level846CellManager::currentBullet);
  type.Field("bird", &Level846CellManager::bird);
  type.Field("flightTime", &Level846CellManager::flightTime);
  type.Field("bulletTransformLeft", &Level846CellManager::bulletTransformLeft);
  type.Field("bulletTransformRight", &Level846CellManager::bulletTransformRight);
  type.Field("firstShotDelay", &Level846CellManager::firstShotDelay);
  type.Field("_isRight", &Level846CellManager::_isRight);
  type.Field("_lastTime", &Level846CellManager::_lastTime);
  type.Field("_movement", &Level846CellManager::_movement);
  type.Field("_isShoot", &Level846CellManager::_isShoot);
  type.Field("_lastRotationAngle", &Level846CellManager::_lastRotationAngle);
  type.Operation("CreateBullet", &Level846CellManager::CreateBullet);
}

namespace {
void TurnAboutZ(Node& node, float degrees) {
  // The turn is added to the rotation the node already has, so turning by an angle and then by its
  // negative restores it.
  node.SetLocalRotation(node.localRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}
}  // namespace

void Level846CellManager::OnStart() {
  BaseCellManager::OnStart();
  // The flag is static; one left raised by an earlier play would count as a hit in the first
  // update.
  BulletController::Bird = false;
  _lastTime = float(Clock().time);
  if (firstShotDelay <= 0) {
    CreateBullet();
    return;
  }
  // A hit before the first shot (the bird flown onto the waiting bullet) has already thrown again.
  InvokeLater(*this, firstShotDelay, [this] {
    if (!_isShoot) CreateBullet();
  });
}

void Level846CellManager::CreateBullet() {
  Node* bullet = currentBullet.Get();
  if (!bullet || !bulletTransformLeft || !bulletTransformRight) return;
  const float r = GlobalRandom().Value();
  _isRight = r > 0.5f;
  bullet->SetWorldPosition((_isRight ? bulletTransformRight : bulletTransformLeft)->WorldPosition());
  // Takes back the turn of the previous shot before Shoot adds a new one. The same bullet is
  // reused, so without this the angles would add up.
  TurnAboutZ(*bullet, -_lastRotationAngle);
  Shoot();
}

void Level846CellManager::Shoot() {
  Node* bullet = currentBullet.Get();
  if (!bullet || !bird) return;
  const glm::vec3 d = bird->WorldPosition() - bullet->WorldPosition();
  // atan2 measures from the x axis, while an unturned bullet points up, hence the 90 degrees. A
  // bird straight above gives 90 - 90 = 0, and one directly to the right gives 0 - 90 = -90.
  const float a = glm::degrees(std::atan2(d.y, d.x)) - 90;
  TurnAboutZ(*bullet, a);
  _lastRotationAngle = a;
  // The aim is fixed at the moment of the shot, so the bird can move out of the way. The velocity
  // is 1.5 times the offset, so the bullet reaches the aimed spot in about 0.67 s from any
  // distance: an offset of (300, 600) gives (450, 900).
  _movement = {1.5f * d.x, 1.5f * d.y, 0};
  _isShoot = true;
}

void Level846CellManager::OnUpdate() {
  const float now = float(Clock().time);
  if (BulletController::Bird) {
    // Cleared at once so that one contact is handled once. A hit also restarts the survival time
    // and halts the bullet until the next throw. As this branch comes first, a hit in the frame
    // the time runs out prevents the win.
    BulletController::Bird = false;
    // Once the bird has won, a late hit no longer counts against it.
    if (!won_) Failure();
    _lastTime = now;
    _isShoot = false;
    InvokeLater(*this, 0.5f, [this] { CreateBullet(); });
  } else if (!won_ && now - _lastTime > flightTime + 1.5f) {
    won_ = true;
    ReportSuccess();
  }
  if (!_isShoot) return;
  Node* bullet = currentBullet.Get();
  if (!bullet) return;
  const glm::vec3 at = bullet->WorldPosition() + _movement * Clock().deltaTime;
  bullet->SetWorldPosition(at);
  if (at.x > 1300 || at.x < -1300 || at.y > 2800) {
    // Cleared first, so the bullet rests if CreateBullet finds a node missing; otherwise Shoot
    // sets it again and the next throw starts in this same frame.
    _isShoot = false;
    CreateBullet();
  }
}
TESSAREL_REGISTER(Level846CellManager);

void BulletController::Describe(Type<BulletController>&) {}
void BulletController::OnTriggerEnter2D(Collider2D& other) {
  if (other.node().tag() == "Player") Bird = true;
}
TESSAREL_REGISTER(BulletController);

}  // namespace tessarel
