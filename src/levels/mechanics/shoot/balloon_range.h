// The balloon range: balloons keep coming, a bow is reloaded after each shot, and the level is won once enough of the
// right balloons have been hit. Three ranges share the rules and differ in where balloons come from, how fast the bow
// reloads and which balloon counts.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/levels/base_cell_manager.h"
#include "engine/physics/scene/trigger_listener_2d.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/routine.h"

namespace tessarel {

namespace ui {
class Image;
}
class Rigidbody2D;

/// Makes a copy of `original` under `parent` at a world position, upright and active.
Node& SpawnCopy(const Node& original, Node& parent, glm::vec3 worldPosition);

/// The range's bow, balloon spawning and success check. Concrete ranges name their own fields.
class BalloonRange : public BaseCellManager {
 public:
  Ref<Node> arrow;
  Ref<Node> arrowTransform;
  std::vector<Ref<Node>> balloons;
  Ref<Node> currentArrow;
  bool completed = false;

  /// Shoots the waiting arrow and reloads. A press before the first arrow exists does nothing; a press once the
  /// waiting arrow has met something (and is gone) only reloads.
  void ShootButton();
  void CreateBalloon();
  /// Waits the reload time, then sets a new arrow on the bow.
  Routine CreateArrow();

 protected:
  void OnStart() override;
  void OnUpdate() override;

  virtual glm::vec2 ArrowVelocity() const = 0;
  virtual glm::vec3 SpawnPoint() = 0;
  virtual float ReloadSeconds() const = 0;
  virtual std::int32_t& Hits() const = 0;

 private:
  bool hadArrow_ = false;
};

/// What a falling balloon of the first two ranges does: falls at a random speed, and once touched by anything that is
/// not a balloon goes clear, shows its burst and is gone half a second later.
class FallingBalloon : public Component, public TriggerListener2D {
 public:
  Ref<Node> burst;
  Ref<ui::Image> myImage;
  std::vector<float> balloonSpeedMinMax{750, 1500};
  Ref<Rigidbody2D> rb2D;

 protected:
  void OnStart() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  virtual bool IsBalloon(const Node& other) const = 0;

 private:
  Routine Burst();
};

/// The first two ranges: balloons fall from a random point between two marks and the bow reloads in half a second.
class FallingBalloonRange : public BalloonRange {
 public:
  glm::vec2 arrowSpeed{0, 0};
  Ref<Node> balloonTransformLeft, balloonTransformRight;

 protected:
  glm::vec2 ArrowVelocity() const override { return arrowSpeed; }
  glm::vec3 SpawnPoint() override;
  float ReloadSeconds() const override { return 0.5f; }
};

class Level847CellManager final : public FallingBalloonRange {
 public:
  static void Describe(Type<Level847CellManager>& type);

 protected:
  std::int32_t& Hits() const override;
};

class Level847ArrowScript final : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<Level847ArrowScript>& type);
  static inline std::int32_t BalloonCount = 0;

 protected:
  void OnTriggerEnter2D(Collider2D& other) override;
};

class Level847BalloonScript final : public FallingBalloon {
 public:
  static void Describe(Type<Level847BalloonScript>& type);

 protected:
  bool IsBalloon(const Node& other) const override;
};

class Level848CellManager final : public FallingBalloonRange {
 public:
  static void Describe(Type<Level848CellManager>& type);

 protected:
  std::int32_t& Hits() const override;
};

class Level848ArrowScript final : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<Level848ArrowScript>& type);
  static inline std::int32_t RedBalloonCount = 0;

 protected:
  void OnTriggerEnter2D(Collider2D& other) override;
};

class Level848BalloonScript final : public FallingBalloon {
 public:
  static void Describe(Type<Level848BalloonScript>& type);
  bool isRedBalloon = false;

 protected:
  bool IsBalloon(const Node& other) const override;
};

enum class Level851BalloonType : std::int32_t { RedBalloon = 0, GreenBalloon = 1, BlueBalloon = 2, YellowBalloon = 3 };

class Level851CellManager final : public BalloonRange {
 public:
  static void Describe(Type<Level851CellManager>& type);
  glm::vec3 arrowSpeed{0, 0, 0};
  Ref<Node> balloonTransform;

 protected:
  glm::vec2 ArrowVelocity() const override { return {arrowSpeed.x, arrowSpeed.y}; }
  glm::vec3 SpawnPoint() override;
  float ReloadSeconds() const override { return 0.25f; }
  std::int32_t& Hits() const override;
};

class Level851ArrowScript final : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<Level851ArrowScript>& type);
  static inline std::int32_t BlueBalloonCount = 0;

 protected:
  void OnTriggerEnter2D(Collider2D& other) override;
};

/// A balloon of the row flying left; it is gone at its first contact.
class Level851BalloonScript final : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<Level851BalloonScript>& type);
  Level851BalloonType BalloonType = Level851BalloonType::RedBalloon;
  Ref<Rigidbody2D> rb2D;

 protected:
  void OnStart() override;
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::Level851BalloonType, {tessarel::Level851BalloonType::RedBalloon, "RedBalloon"},
                    {tessarel::Level851BalloonType::GreenBalloon, "GreenBalloon"},
                    {tessarel::Level851BalloonType::BlueBalloon, "BlueBalloon"},
                    {tessarel::Level851BalloonType::YellowBalloon, "YellowBalloon"});
