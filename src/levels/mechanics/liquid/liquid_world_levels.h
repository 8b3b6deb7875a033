// Questions 180 and 182: water led through a small physics world to a basin. In 180 a lift carries the drops that lie
// on it and a flower grows with every drop that reaches its basin; in 182 poison flows with the water and two poison
// drops spoil the basin. The world base's cell manager hosts both.
#pragma once

#include <glm/vec3.hpp>

#include <vector>

#include "engine/physics/scene/trigger_listener_2d.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/type.h"
#include "levels/mechanics/liquid/liquid_world.h"

namespace tessarel::liquid {

class Level180TargetController;
class Level180FalseTargetController;

class Level180GameController : public LiquidWorldController {
 public:
  static void Describe(Type<Level180GameController>& type);

  Ref<Node> Target;
  Ref<Node> FalseTarget;
  Ref<Node> Lift;
  glm::vec3 LiftStartPos{0};
  bool IsLiftElevated = false;
  int totalParticles = 0;

  static constexpr float kLiftTravel = 8.5f;
  static constexpr float kGoalShare = 0.4f;

  void ResetTargets();
  void Reset();
  void OnSuccess();
  void OnFailure();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
};

/// The flower's basin: every drop that enters grows the flower; enough drops win, a pause in the flow fails.
class Level180TargetController : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<Level180TargetController>& type);

  Ref<Node> Flower;
  Ref<Level180GameController> LevelController;
  int totalWaterEntered = 0;
  int successLimit = 0;
  bool isSuccess = false;
  glm::vec3 startScale{1};
  int timeToFinishEpisode = 1;
  float finishTimer = 0;

  void ResetTarget(int numberOfWaterToEnter);
  void OnTriggerEnter2D(Collider2D& other) override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
};

/// The wrong basin: as many drops as the flower needs fail the level.
class Level180FalseTargetController : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<Level180FalseTargetController>& type);

  Ref<Level180GameController> LevelController;
  int totalWaterEntered = 0;
  int failLimit = 0;
  bool isFailed = false;

  void ResetTarget(int numberOfWaterToEnter);
  void OnTriggerEnter2D(Collider2D& other) override;
};

/// The lift's platform: drops of the accepted tags that touch it ride with it until they leave it.
class LiquidLiftController : public Component, public TriggerListener2D {
 public:
  Ref<Node> particleParent;

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 protected:
  virtual bool Carries(const Node& particle) const = 0;
};

class Level180LiftController : public LiquidLiftController {
 public:
  static void Describe(Type<Level180LiftController>& type);

 protected:
  bool Carries(const Node& particle) const override;
};

class Level182TargetController;

class Level182GameController : public LiquidWorldController {
 public:
  static void Describe(Type<Level182GameController>& type);

  Ref<Node> Target;
  Ref<Node> TargetSuccess;
  Ref<Node> TargetFail;
  int totalWaterParticles = 0;
  int totalPoisonParticles = 0;

  void ResetTargets();
  void Reset();
  void OnSuccess();
  void OnFailure();
  Routine FadeIn(Node* spriteObject, float targetOpacity, bool turnBack, float duration);
  Routine WaitAndReset(float waitTime);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;

 private:
  Level182TargetController* TargetController() const;
  void RestoreLooks();
  // The alphas of Target, TargetSuccess and TargetFail as the template made them.
  float startAlphas_[3] = {1, 0, 0};
  bool resetPending_ = false;
};

class Level182TargetController : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<Level182TargetController>& type);

  Ref<Level182GameController> LevelController;
  int totalWaterEntered = 0;
  int totalPoisonEntered = 0;
  int successLimit = 50;
  int failLimit = 2;
  bool isFinalized = false;

  void ResetTarget(int water, int poison);
  void OnTriggerEnter2D(Collider2D& other) override;
};

class Level182LiftController : public LiquidLiftController {
 public:
  static void Describe(Type<Level182LiftController>& type);

 protected:
  bool Carries(const Node& particle) const override;
};

}  // namespace tessarel::liquid
