// The glove that catches balls thrown from the right, and the bird that keeps out of a bullet's way.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/levels/base_cell_manager.h"
#include "engine/physics/scene/trigger_listener_2d.h"

namespace tessarel {

class Rigidbody2D;

/// Throws a ball every `createTime` seconds while `isActive`; once the throwing has stopped (the template ends it),
/// the level is won when enough base balls were caught.
class Level845CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level845CellManager>& type);

  std::vector<Ref<Node>> balls;
  Ref<Node> ballTransformUp, ballTransformDown;
  bool isActive = false;
  bool isCompleted = false;
  float timer = 0;
  float createTime = 0.5f;

  void CreateBall();
  /// End and resume the throwing, for the template (the whistle): the catches are judged only while it is stopped.
  void StopThrowing() { isActive = false; }
  void ResumeThrowing() { isActive = true; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

class Level845BallScript final : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<Level845BallScript>& type);
  static inline std::int32_t BallCount = 0;

  bool isBaseBall = false;
  float ballSpeed = 1500;
  Ref<Rigidbody2D> rb2D;

 protected:
  void OnStart() override;
  void OnTriggerEnter2D(Collider2D& other) override;
};

/// A bullet aimed at the bird from the left or the right; the bird must keep out of it for `flightTime` + 1.5 s.
class Level846CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level846CellManager>& type);

  Ref<Node> currentBullet;
  Ref<Node> bird;
  float flightTime = 0;
  Ref<Node> bulletTransformLeft, bulletTransformRight;
  /// Seconds from the level start to the first shot, so the player can read the question before anything flies.
  float firstShotDelay = 0;
  bool _isRight = false;
  float _lastTime = 0;
  glm::vec3 _movement{0};
  bool _isShoot = false;
  float _lastRotationAngle = 0;

  void CreateBullet();
  void Shoot();

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool won_ = false;
};

class BulletController final : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<BulletController>& type);
  static inline bool Bird = false;

 protected:
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace tessarel
