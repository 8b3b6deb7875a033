/*
 * Counts coloured drops of water falling into a basin, fills one rainbow band per colour and
 * decides whether the level is won or lost. A drop entering the basin's trigger goes to
 * CollectParticle, which checks the pouring order, updates the counters and passes the band's fill
 * on to the cell manager; the basin then draws the drop in and destroys it. Cell manager and world
 * controller refer to each other, so Reset on either one clears the counters, refills the water,
 * empties the rainbow and puts the key holders back. Drops count only while the state is None.
 */
#include "levels/mechanics/liquid/rainbow_level.h"

#include <string>

#include "core/logging/extensions.h"
#include "engine/audio/scene/audio_source_component.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/platform/clock.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_of.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/world_camera.h"
#include "levels/mechanics/liquid/liquid_particles.h"

namespace tessarel::liquid {

namespace {
constexpr float kSwallowSeconds = 0.5f;
constexpr float kRainbowEmptySeconds = 0.5f;
// Until this delay after a failure has passed, the state stays Failure, so drops still falling in
// are not counted.
constexpr float kResetDelay = 2;
}  // namespace

// The level
// -------------------------------------------------------------------------------------------------------------

void QzLevel5CellManager::Describe(Type<QzLevel5CellManager>& type) {
  type.Base<BaseCellManager>();
  type.Field("firstSfxSource", &QzLevel5CellManager::firstSfxSource);
  type.Field("threeDimWorldObject", &QzLevel5CellManager::threeDimWorldObject);
  type.Field("worldMirror", &QzLevel5CellManager::worldMirror);
  type.Field("rainbowParts", &QzLevel5CellManager::rainbowParts);
  type.Operation("Reset", &QzLevel5CellManager::Reset);
  type.Operation("ResetEverything", &QzLevel5CellManager::ResetEverything);
}

void QzLevel5CellManager::OnCreate() {
  BaseCellManager::OnCreate();
  mirrorController = HostWorldThroughMirror(*this, worldMirror.Get(), threeDimWorldObject, true, worldController,
                                            &QzLevel5CellManager::OnSuccess, &QzLevel5CellManager::OnFailure);
  // Gives the world its way back to the level; without it the game could neither fill the rainbow
  // nor reset the key holders. A null controller or a world of another type fails the cast and is
  // left alone.
  if (auto* game = dynamic_cast<QzLevel5GameController*>(worldController.Get())) game->cellManager = this;
}

void QzLevel5CellManager::OnStart() {
  BaseCellManager::OnStart();
  if (auto* sfx = firstSfxSource.Get()) sfx->Play();
  RecordKeyHolders();
}

// Stores one entry per reflection object in the same order, because ResetEverything pairs the two
// lists by index. A missing holder gets (0, 0) so that the later ones do not shift.
void QzLevel5CellManager::RecordKeyHolders() {
  keyHolderStartPositions.clear();
  auto* mirror = mirrorController.Get();
  if (!mirror) return;
  for (const Ref<Node>& holder : mirror->ReflectionObjects) {
    const Node* found = holder.Get();
    keyHolderStartPositions.emplace_back(found ? glm::vec2(found->localPosition()) : glm::vec2(0));
  }
}

void QzLevel5CellManager::OnSuccess() { ReportSuccess(); }
void QzLevel5CellManager::OnFailure() { ReportFailure(); }

void QzLevel5CellManager::SetRainbow(int rainbowPartIndex, float aFillAmount) {
  // An index without a band is ignored, so a level may show fewer bands than there are colours.
  if (rainbowPartIndex < 0 || rainbowPartIndex >= static_cast<int>(rainbowParts.size())) return;
  if (auto* band = rainbowParts[static_cast<std::size_t>(rainbowPartIndex)].Get()) band->SetFillAmount(aFillAmount);
}

// Goes through the game, which clears its counters and then calls ResetEverything here. Calling
// ResetEverything directly leaves counters and water as they are.
void QzLevel5CellManager::Reset() {
  if (auto* game = dynamic_cast<QzLevel5GameController*>(worldController.Get())) game->Reset();
}

void QzLevel5CellManager::ResetEverything() {
  // Started before the mirror is checked, so the rainbow empties even in a level without one.
  Run(ResetRainbow());
  auto* mirror = mirrorController.Get();
  if (!mirror) return;
  // The world's start hook may come before this level's: the positions are then recorded first, as they still are.
  if (keyHolderStartPositions.size() < mirror->ReflectionObjects.size()) RecordKeyHolders();
  for (std::size_t i = 0; i < mirror->ReflectionObjects.size() && i < keyHolderStartPositions.size(); ++i)
    if (Node* holder = mirror->ReflectionObjects[i].Get()) holder->SetLocalPosition({keyHolderStartPositions[i], 0});
  // Must follow the loop: the counterparts in the world take their places from the holders just
  // moved back.
  mirror->ReflectAllPositions();
}

// Scales each band down from its recorded fill, so all of them reach zero together. With frames of
// 0.1 s a band at 0.8 goes to 0.64, then 0.48.
Routine QzLevel5CellManager::ResetRainbow() {
  std::vector<float> recorded;
  for (const Ref<ui::Image>& band : rainbowParts) recorded.push_back(band.Get() ? band->fillAmount() : 0);
  float t = 0;
  while (t / kRainbowEmptySeconds < 1) {
    t += Clock().deltaTime;
    const float f = t / kRainbowEmptySeconds;
    for (std::size_t i = 0; i < rainbowParts.size(); ++i)
      if (auto* band = rainbowParts[i].Get()) band->SetFillAmount((1 - f) * recorded[i]);
    co_await NextFrame();
  }
  // The last step can carry f past 1, so the exact zero is written here.
  for (const Ref<ui::Image>& band : rainbowParts)
    if (auto* found = band.Get()) found->SetFillAmount(0);
}

// The world
// ---------------------------------------------------------------------------------------------------------------

void QzLevel5GameController::Describe(Type<QzLevel5GameController>& type) {
  type.Base<LiquidWorldController>();
  type.Field("_waterTextureMeshes", &QzLevel5GameController::_waterTextureMeshes);
  type.Field("_cameras", &QzLevel5GameController::_cameras);
  type.Operation("Reset", &QzLevel5GameController::Reset);
}

void QzLevel5GameController::OnCreate() {
  ViewportLimits = {10, 10};
  // Remembers the textures by camera index, with null for a missing camera, because OnDisable
  // clears targetTexture and OnEnable needs the original again. The shared pointers also keep the
  // textures alive meanwhile.
  _cameraRenderTextures.clear();
  for (const Ref<ui::WorldCamera>& camera : _cameras)
    _cameraRenderTextures.push_back(camera.Get() ? camera->targetTexture : nullptr);
}

void QzLevel5GameController::OnEnable() {
  for (std::size_t i = 0; i < _cameras.size() && i < _cameraRenderTextures.size(); ++i)
    if (auto* camera = _cameras[i].Get(); camera && !camera->targetTexture)
      camera->targetTexture = _cameraRenderTextures[i];
  Extensions::Info(*this, "Re-attached target textures in " + node().name());
}

void QzLevel5GameController::OnDisable() {
  for (const Ref<ui::WorldCamera>& camera : _cameras)
    if (auto* found = camera.Get()) found->targetTexture = nullptr;
  Extensions::Info(*this, "Disabled target textures in " + node().name());
}

void QzLevel5GameController::OnStart() {
  // The index here starts at 0, while the drops' layers are numbered from 1. Reset does not count
  // again, so these totals serve every round.
  for (std::size_t i = 0; i < kColours; ++i) totalWaterParticles[i] = ParticlesIn(i);
  if (auto* level = cellManager.Get()) level->ResetEverything();
}

void QzLevel5GameController::Dispose() {
  for (const Ref<Node>& mesh : _waterTextureMeshes)
    if (Node* found = mesh.Get()) {
      found->SetActive(false);
      if (auto* image = found->Get<ui::RawImage>()) image->ClearTexture();
    }
  for (const Ref<ui::WorldCamera>& camera : _cameras)
    if (auto* found = camera.Get()) {
      found->node().SetActive(false);
      found->targetTexture = nullptr;
    }
  Extensions::Info(*this, "Disposed everything in " + node().name());
}

void QzLevel5GameController::CollectParticle(int collisionLayerIndex) {
  if (currentState != QzLevel5States::None) return;
  const int k = collisionLayerIndex - 1;
  if (k < 0 || k >= kColours) return;
  ++collectedWaterParticles[static_cast<std::size_t>(k)];
  bool inOrder = true;
  // A colour is in order once each higher colour has delivered at least one drop; the higher ones
  // need not be finished. Layer 5 gives k = 4 and needs entries 5 and 6 set, while layer 7 gives k
  // = 6 and needs none.
  for (int j = kColours - 1; j > k; --j) inOrder = inOrder && firstInputGiven[static_cast<std::size_t>(j)];
  bool complete = true;
  for (int i = 0; i < kColours; ++i)
    complete = complete &&
               collectedWaterParticles[static_cast<std::size_t>(i)] >= totalWaterParticles[static_cast<std::size_t>(i)];
  // Tested before completion, so a drop out of order loses even if it fills the last count. Its
  // band is not updated.
  if (!inOrder) {
    currentState = QzLevel5States::Failure;
    OnFailure();
    return;
  }
  if (complete) {
    currentState = QzLevel5States::Success;
    RaiseSuccess();
  } else {
    firstInputGiven[static_cast<std::size_t>(k)] = true;
  }
  if (auto* level = cellManager.Get()) {
    const int total = totalWaterParticles[static_cast<std::size_t>(k)];
    // 10 drops of 40 fill the band to 0.25. A total of 0 would divide by zero, so it shows a full
    // band.
    level->SetRainbow(k, total > 0 ? static_cast<float>(collectedWaterParticles[static_cast<std::size_t>(k)]) /
                                         static_cast<float>(total)
                                   : 1.0f);
  }
}

void QzLevel5GameController::OnFailure() {
  RaiseFailure();
  Run(WaitAndReset(kResetDelay));
}

void QzLevel5GameController::OnSuccess() { RaiseSuccess(); }

Routine QzLevel5GameController::WaitAndReset(float waitTime) {
  co_await Seconds(waitTime);
  Reset();
}

void QzLevel5GameController::Reset() {
  firstInputGiven.fill(false);
  collectedWaterParticles.fill(0);
  RefillAreas();
  if (auto* level = cellManager.Get()) level->ResetEverything();
  // Set last, so after a win or a loss any drop reported during the refill is still ignored.
  currentState = QzLevel5States::None;
}

// The basin
// ---------------------------------------------------------------------------------------------------------------

void QzLevel5TargetController::Describe(Type<QzLevel5TargetController>& type) {
  type.Field("PinWorldGameController", &QzLevel5TargetController::PinWorldGameController);
}

void QzLevel5TargetController::OnCreate() {
  if (!PinWorldGameController) PinWorldGameController = node().GetInParent<QzLevel5GameController>();
}

void QzLevel5TargetController::OnTriggerEnter2D(Collider2D& other) {
  Node& particle = other.node();
  for (int n = 1; n <= QzLevel5GameController::kColours; ++n) {
    if (particle.layer() != Scene::LayerNamed(std::string(kWaterLayerName) + std::to_string(n))) continue;
    // Counted before the swallowing starts, so CollectCoroutine already sees Failure if this drop
    // lost the game.
    if (auto* game = PinWorldGameController.Get()) game->CollectParticle(n);
    Run(CollectCoroutine(&particle));
  }
}

// Pulls the drop to the basin's local origin by scaling its starting offset: after 0.1 s of the
// 0.5 it is at 0.8 of that offset. The drop may vanish during a frame's wait, hence the test on
// each pass. On a failure it stays where it is and is not destroyed here.
Routine QzLevel5TargetController::CollectCoroutine(Node* particle) {
  Ref<Node> drop = particle;
  drop->SetParent(&node(), true);
  const glm::vec3 start = drop->localPosition();
  float t = 0;
  while (true) {
    if (!drop) co_return;
    const float f = t / kSwallowSeconds;
    if (f >= 1) {
      drop->Destroy();
      co_return;
    }
    t += Clock().deltaTime;
    drop->SetLocalPosition(start * (1 - t / kSwallowSeconds));
    const auto* game = PinWorldGameController.Get();
    if (game && game->currentState == QzLevel5States::Failure) co_return;
    co_await NextFrame();
  }
}

TESSAREL_REGISTER(QzLevel5CellManager);
TESSAREL_REGISTER(QzLevel5GameController);
TESSAREL_REGISTER(QzLevel5TargetController);

}  // namespace tessarel::liquid
