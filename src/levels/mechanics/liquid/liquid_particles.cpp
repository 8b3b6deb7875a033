/*
 * Fills an area with liquid particles made from a template, and turns water or lava to cinder when
 * it touches the other. LiquidFiller owns the list of particles it made; ResetParticles destroys
 * them and fills again, either as a grid at once or in small bursts over time. LiquidController
 * reads its node's layer on creation to learn what it reacts to, then tests for contact on each
 * physics step until it has changed.
 */
#include "levels/mechanics/liquid/liquid_particles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/logging/extensions.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/platform/random.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_of.h"
#include "engine/templates/template_library.h"

namespace tessarel::liquid {

void NameLiquidLayers() {
  Scene::NameLayer(kWaterLayer, kWaterLayerName);
  Scene::NameLayer(kLavaLayer, kLavaLayerName);
  Scene::NameLayer(kCinderLayer, kCinderLayerName);
  // Colours count from 1 and layers from kFirstColouredWaterLayer, so colour 1 takes that layer
  // itself and the name suffix 1.
  for (int colour = 1; colour <= kColouredWaters; ++colour)
    Scene::NameLayer(kFirstColouredWaterLayer + colour - 1, std::string(kWaterLayerName) + std::to_string(colour));
}

namespace {
// The constant exists for its initialiser, which names the layers as a side effect;
// LiquidController later looks layers up by those names.
const bool kLayersNamed = (NameLiquidLayers(), true);
}

// Fill areas ----------------------------------------------------------------------------------------------------------

void LiquidFiller::Describe(Type<LiquidFiller>& type) {
  type.Field("liquidPrefab", &LiquidFiller::liquidPrefab);
  type.Field("particleCount", &LiquidFiller::particleCount);
  type.Field("FillType", &LiquidFiller::FillType);
  type.Operation("ResetParticles", &LiquidFiller::ResetParticles);
}

void LiquidFiller::OnStart() { ResetParticles(); }

void LiquidFiller::ResetParticles() {
  for (Ref<Node>& particle : liquidParticles)
    if (Node* made = particle.Get()) made->Destroy();
  liquidParticles.clear();
  switch (FillType) {
    case LiquidFillType::AllAtOnce:
      FillAllAtOnce();
      break;
    case LiquidFillType::Faucet:
      // The new number ends any flow still waiting: after a reset from 1 to 2, flow 1 wakes, finds
      // the numbers differ and adds nothing to the new fill.
      ++tryCount;
      Run(Flow(tryCount));
      break;
  }
}

Node* LiquidFiller::CreateParticle(glm::vec3 at) {
  if (liquidPrefab.Empty()) return nullptr;
  Node& particle = node().Adopt(TemplateLibrary::Instance().Instantiate(scene(), liquidPrefab.name));
  particle.SetLocalPosition(at);
  particle.SetActive(true);
  liquidParticles.emplace_back(&particle);
  return &particle;
}

void LiquidFiller::FillAllAtOnce() {
  const glm::vec2 size = node().Size();
  const float w = size.x;
  const float h = size.y;
  const float s = std::sqrt(static_cast<float>(particleCount));
  // An area without width makes nothing: its step would be zero (or its row empty) and the rows would never end.
  // A flat area still fills, its rows lying on one line.
  if (particleCount > 0 && w > 0 && !liquidPrefab.Empty()) {
    const float dx = w / s;
    const float dy = h / s;
    // The count is tested only between rows, so the last row can exceed it. For 100 particles in a
    // 200 by 100 area the steps are 20 and 10, each row holds 11 because both edges are included,
    // and ten rows make 110.
    for (float y = -h / 2; static_cast<int>(liquidParticles.size()) < particleCount; y += dy) {
      for (float x = -w / 2; x <= w / 2; x += dx) CreateParticle({x, y, 0});
    }
  }
  Extensions::Info(*this, std::to_string(liquidParticles.size()) + " liquid particles have been created.");
}

Routine LiquidFiller::Flow(int flowNumber) {
  int created = 0;
  while (created < particleCount && flowNumber == tryCount) {
    int k = GlobalRandom().Range(2, 4);
    // The last burst is cut to what is left, so a flow never makes more than particleCount.
    k = std::min(k, particleCount - created);
    for (int i = 0; i < k; ++i) {
      const float x = GlobalRandom().Range(-liquidVolume, liquidVolume);
      const float y = GlobalRandom().Range(-liquidVolume, liquidVolume);
      CreateParticle({x, y, 0});
    }
    created += k;
    // Without a template nothing is made; end rather than count forever.
    if (liquidPrefab.Empty()) co_return;
    co_await Seconds(foucetInterval);
  }
}

// Particles -----------------------------------------------------------------------------------------------------------

void LiquidController::Describe(Type<LiquidController>& type) {
  type.Field("isCinder", &LiquidController::isCinder);
  type.Field("cinderState", &LiquidController::cinderState);
}

void LiquidController::OnCreate() {
  liquidCollider = node().Get<Collider2D>();
  const int layer = node().layer();
  if (layer == kLavaLayer) {
    oppositeLayer = PhysicsLayers::Bit(Scene::LayerNamed(kWaterLayerName));
  } else if (layer == kWaterLayer) {
    oppositeLayer = PhysicsLayers::Bit(Scene::LayerNamed(kLavaLayerName));
  }
}

void LiquidController::OnFixedUpdate() {
  // The change happens once and is never undone. A mask of 0 means there is no opposite liquid to
  // look for.
  if (isCinder || oppositeLayer == 0) return;
  Collider2D* collider = liquidCollider.Get();
  if (!collider || !collider->IsTouchingLayers(oppositeLayer)) return;
  isCinder = true;
  node().SetLayer(kCinderLayer);
  auto* body = node().Get<Rigidbody2D>();
  switch (cinderState) {
    case CinderType::StaticColliding:
      if (body) body->SetBodyType(BodyType2D::Static);
      break;
    case CinderType::StaticNotColliding:
      if (body) body->SetBodyType(BodyType2D::Static);
      // With the collider gone the static body keeps the particle in place while other particles
      // pass through it.
      collider->Destroy();
      liquidCollider = nullptr;
      break;
    case CinderType::DynamicColliding:
      break;
  }
}

TESSAREL_REGISTER(LiquidFiller);
TESSAREL_REGISTER(LiquidController);

}  // namespace tessarel::liquid
