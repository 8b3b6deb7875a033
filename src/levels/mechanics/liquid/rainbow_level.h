// Story chapter 5: seven colours of water poured into one basin, highest colour first, fill a rainbow band by band.
// The player drags key holders in the mirror, which move their counterparts in the world and let the water flow.
#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <memory>
#include <vector>

#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "engine/physics/scene/trigger_listener_2d.h"
#include "engine/scene/component.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/node.h"
#include "engine/scene/type.h"
#include "levels/mechanics/liquid/liquid_world.h"

namespace tessarel {
class AudioSourceComponent;
namespace ui {
class Image;
class RenderTexture;
class WorldCamera;
}  // namespace ui
}  // namespace tessarel

namespace tessarel::liquid {

class QzLevel5GameController;

class QzLevel5CellManager : public BaseCellManager {
 public:
  static void Describe(Type<QzLevel5CellManager>& type);

  Ref<AudioSourceComponent> firstSfxSource;
  TemplateName threeDimWorldObject;
  Ref<Node> worldMirror;
  std::vector<Ref<ui::Image>> rainbowParts;
  std::vector<glm::vec2> keyHolderStartPositions;
  Ref<ThreeDimWorldControllerBase> worldController;
  Ref<MirrorSelectAndDragController> mirrorController;

  virtual void OnSuccess();
  virtual void OnFailure();
  void SetRainbow(int rainbowPartIndex, float aFillAmount);
  void Reset();
  void ResetEverything();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void RecordKeyHolders();
  Routine ResetRainbow();
};

enum class QzLevel5States { None = 0, Success = 1, Failure = 2 };

class QzLevel5GameController : public LiquidWorldController {
 public:
  static void Describe(Type<QzLevel5GameController>& type);

  static constexpr int kColours = 7;

  std::vector<Ref<Node>> _waterTextureMeshes;
  std::vector<Ref<ui::WorldCamera>> _cameras;
  std::vector<std::shared_ptr<ui::RenderTexture>> _cameraRenderTextures;
  Ref<QzLevel5CellManager> cellManager;
  std::array<int, kColours> totalWaterParticles{};
  std::array<int, kColours> collectedWaterParticles{};
  std::array<bool, kColours> firstInputGiven{};
  QzLevel5States currentState = QzLevel5States::None;

  void Dispose() override;

  /// A drop of colour 1 to 7 reached the basin.
  void CollectParticle(int collisionLayerIndex);
  void OnFailure();
  void OnSuccess();
  void Reset();
  Routine WaitAndReset(float waitTime);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
};

/// The basin: swallows the coloured drops that reach it and tells the game of each.
class QzLevel5TargetController : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<QzLevel5TargetController>& type);

  Ref<QzLevel5GameController> PinWorldGameController;

  void OnTriggerEnter2D(Collider2D& other) override;

 protected:
  void OnCreate() override;

 private:
  Routine CollectCoroutine(Node* particle);
};

}  // namespace tessarel::liquid

TESSAREL_ENUM_NAMES(tessarel::liquid::QzLevel5States, {tessarel::liquid::QzLevel5States::None, "None"},
                    {tessarel::liquid::QzLevel5States::Success, "Success"},
                    {tessarel::liquid::QzLevel5States::Failure, "Failure"});
