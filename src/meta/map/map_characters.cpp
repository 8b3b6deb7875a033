/*
 * Places character figures on the map and reports taps on them. The button controller builds a
 * figure from its template in InitializeCharacter, and SetActive then switches that figure between
 * its passive and active pictures; before a figure exists, SetActive and taps do nothing. A tap on
 * an active figure raises OnButtonClick with the picture and key for its info card.
 */
#include "meta/map/map_characters.h"

#include "core/logging/extensions.h"
#include "engine/platform/clock.h"
#include "engine/render/color.h"
#include "engine/scene/fields.h"
#include "engine/scene/routine.h"
#include "engine/templates/template_library.h"
#include "engine/ui/widgets/button.h"
#include "meta/map/map_characters_config.h"

namespace tessarel {

TESSAREL_REGISTER(MapCharacterController);
TESSAREL_REGISTER(MapCharacterButtonController);

namespace {

void SetAlpha(ui::Image* image, float alpha) {
  if (!image) return;
  Color color{1, 1, 1, alpha};
  image->SetColor(color);
}

Routine FadeIn(Ref<ui::Image> image, float seconds) {
  // Runs on unscaled time and ends before alpha reaches 1; Activate sets the final value.
  for (float t = 0; t < seconds; t += Clock().unscaledDeltaTime) {
    if (!image) co_return;
    SetAlpha(image.Get(), t / seconds);
    co_await NextFrame();
  }
}

/// A short hop with a squash on landing: the figure greets the player when it is earned.
Routine Hop(Ref<Node> figure) {
  constexpr float kSeconds = 0.6f;
  for (float t = 0; t < kSeconds; t += Clock().unscaledDeltaTime) {
    if (!figure) co_return;
    const float u = t / kSeconds;
    // A parabola from 0 up to 1 at u = 0.5 and back: after 0.3 s the figure is at its largest,
    // scale 1.12. The sign keeps a mirrored figure mirrored.
    const float lift = 4 * u * (1 - u);
    const glm::vec3 scale = figure->localScale();
    const float sign = scale.x < 0 ? -1.0f : 1.0f;
    figure->SetLocalScale({sign * (1 + 0.12f * lift), 1 + 0.12f * lift, 1});
    co_await NextFrame();
  }
  // The loop stops short of u = 1, so the exact size is restored here.
  if (figure) figure->SetLocalScale({figure->localScale().x < 0 ? -1.0f : 1.0f, 1, 1});
}

}  // namespace

// --- figure ---

void MapCharacterController::Describe(Type<MapCharacterController>& type) {
  type.Field("InfoCardKeys", &MapCharacterController::InfoCardKeys);
  type.Field("passive", &MapCharacterController::passive);
  type.Field("active", &MapCharacterController::active);
}

void MapCharacterController::SetActive(bool isActive) {
  isActive_ = isActive;
  SetAlpha(passive.Get(), isActive ? 0.0f : 1.0f);
  SetAlpha(active.Get(), isActive ? 1.0f : 0.0f);
}

void MapCharacterController::Activate() {
  // self is a parameter, not a capture: a coroutine copies its parameters into its own frame,
  // while captures would go with the temporary lambda.
  Run([](MapCharacterController* self) -> Routine {
    // The passive picture is left alone during the fade; SetActive hides it afterwards.
    co_await FadeIn(self->active, 1.0f);
    self->SetActive(true);
  }(this));
}

ui::PictureSource MapCharacterController::InfoImage() const { return active ? active->picture() : ui::PictureSource{}; }

// --- button ---

void MapCharacterButtonController::Describe(Type<MapCharacterButtonController>& type) {
  type.Field("isLeftButton", &MapCharacterButtonController::isLeftButton);
  type.Field("button", &MapCharacterButtonController::button);
}

void MapCharacterButtonController::OnCreate() {
  if (!button) return;
  button->clicked.Add(this, &MapCharacterButtonController::Clicked);
  // Until a figure stands in it, the button is only a place on the map.
  button->SetInteractable(static_cast<bool>(character_));
}

void MapCharacterButtonController::InitializeCharacter(const MapCharacterInfo& info) {
  // Once a figure stands here, later calls change nothing.
  if (character_) return;
  std::unique_ptr<Node> built;
  try {
    built = TemplateLibrary::Instance().Instantiate(scene(), info.CharacterPath);
  } catch (const std::exception& error) {
    Extensions::Error(*this, "Character " + info.CharacterPath + ": " + error.what());
    return;
  }
  Node& figure = node().Adopt(std::move(built));
  auto* controller = figure.Get<MapCharacterController>();
  if (!controller) {
    Extensions::Error(*this, info.CharacterPath + " has no MapCharacterController");
    return;
  }
  character_ = controller;
  infoCardKey_ = info.InfoCardKey;
  index_ = info.CharacterIndex;
  sprite_ = info.CharacterSprite;
  figure.SetAnchoredPosition({0, 0});
  // A figure on the right of the road turns to face it.
  if (!isLeftButton) figure.SetLocalScale({-1, 1, 1});
  if (button) button->SetInteractable(true);
  controller->SetActive(isCharacterActive_);
}

void MapCharacterButtonController::SetActive(bool isActive, bool firstActivation) {
  if (!character_) return;
  // Worked out before isCharacterActive_ is overwritten; afterwards it would always be false and
  // the hop would never play.
  const bool lit = isActive && !isCharacterActive_;
  isCharacterActive_ = isActive;
  character_->SetActive(isActive);
  if (firstActivation && lit) Run(Hop(Ref<Node>(&character_->node())));
}

void MapCharacterButtonController::Clicked() {
  if (!character_ || !isCharacterActive_) return;
  // The configured picture goes first; without one, the figure's active picture is used.
  OnButtonClick.Raise(sprite_.Empty() ? character_->InfoImage() : sprite_, infoCardKey_);
}

}  // namespace tessarel
