// Water and lava as heaps of small particles: a fill area makes them (all at once in rows, or as a flow from a faucet)
// and makes them again when its game refills it; a particle that touches the opposite liquid hardens into a cinder.
#pragma once

#include <cstdint>
#include <vector>

#include "app/templates/level_rules.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/scene/component.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/node.h"
#include "engine/scene/type.h"

namespace tessarel::liquid {

/// The project's liquid layers; the fill areas' particle templates choose theirs.
inline constexpr int kWaterLayer = 11;
inline constexpr int kLavaLayer = 12;
inline constexpr int kCinderLayer = 13;
inline constexpr const char* kWaterLayerName = "WaterEffectLayer";
inline constexpr const char* kLavaLayerName = "LavaEffectLayer";
inline constexpr const char* kCinderLayerName = "CinderLayer";
/// The coloured waters of the rainbow level, "WaterEffectLayer1" to "WaterEffectLayer7", on layers 14 to 20.
inline constexpr int kFirstColouredWaterLayer = 14;
inline constexpr int kColouredWaters = 7;

/// Names the liquid layers in the scene's layer table (done once at load; harmless to repeat).
void NameLiquidLayers();

enum class LiquidFillType { AllAtOnce = 0, Faucet = 1 };

/// A fill area: an object with a rectangle under which the particles are made.
class LiquidFiller : public Component {
 public:
  static void Describe(Type<LiquidFiller>& type);

  static constexpr float liquidVolume = 0.2f;
  static constexpr float foucetInterval = 0.3f;

  TemplateName liquidPrefab;
  int particleCount = 40;
  LiquidFillType FillType = LiquidFillType::AllAtOnce;
  std::vector<Ref<Node>> liquidParticles;
  int tryCount = 0;

  /// Destroys the particles made so far and fills the area again.
  void ResetParticles();

 protected:
  void OnStart() override;

 private:
  Node* CreateParticle(glm::vec3 at);
  void FillAllAtOnce();
  Routine Flow(int flowNumber);
};

enum class CinderType { StaticColliding = 0, StaticNotColliding = 1, DynamicColliding = 2 };

/// On each particle: hardens into a cinder at its first touch of the opposite liquid.
class LiquidController : public Component {
 public:
  static void Describe(Type<LiquidController>& type);

  Ref<Collider2D> liquidCollider;
  bool isCinder = false;
  LayerMask oppositeLayer = 0;
  CinderType cinderState = CinderType::StaticColliding;

 protected:
  void OnCreate() override;
  void OnFixedUpdate() override;
};

}  // namespace tessarel::liquid

TESSAREL_ENUM_NAMES(tessarel::liquid::LiquidFillType, {tessarel::liquid::LiquidFillType::AllAtOnce, "AllAtOnce"},
                    {tessarel::liquid::LiquidFillType::Faucet, "Faucet"});
TESSAREL_ENUM_NAMES(tessarel::liquid::CinderType, {tessarel::liquid::CinderType::StaticColliding, "StaticColliding"},
                    {tessarel::liquid::CinderType::StaticNotColliding, "StaticNotColliding"},
                    {tessarel::liquid::CinderType::DynamicColliding, "DynamicColliding"});
