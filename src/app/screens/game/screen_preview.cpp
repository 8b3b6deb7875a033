/*
 * Opens the controller on its node and feeds it the field values. Each cast asks whether the
 * controller is of a known kind and sets it up to match; one of another kind is just opened. For
 * the game screen it also prepares the level, overrides the counters and places a level template.
 */
#include "app/screens/game/screen_preview.h"

#include <filesystem>
#include "app/screens/game/free_hint_skip.h"
#include "app/screens/game/game_screen.h"
#include "app/screens/game/level_start_panel.h"
#include "commerce/conditional_iap_offer.h"

#include "device/screens/art_picture.h"
#include "engine/templates/data.h"
#include "engine/templates/template_library.h"

namespace tessarel {

TESSAREL_REGISTER(ScreenPreview);

void ScreenPreview::Describe(Type<ScreenPreview>& type) {
  type.Field("level", &ScreenPreview::level);
  type.Field("levelTemplate", &ScreenPreview::levelTemplate);
  type.Field("reward", &ScreenPreview::reward);
  type.Field("special", &ScreenPreview::special);
  type.Field("portrait", &ScreenPreview::portrait);
  type.Field("offer", &ScreenPreview::offer);
  type.Field("hints", &ScreenPreview::hints);
  type.Field("skips", &ScreenPreview::skips);
}

void ScreenPreview::OnStart() {
  auto* controller = node().Get<Controller<>>();
  if (!controller) return;
  controller->Open();
  if (auto* popup = dynamic_cast<FreeHintSkipController*>(controller)) {
    popup->SetForReward(static_cast<RewardType>(reward), {}, special);
  }
  if (auto* popup = dynamic_cast<ConditionalIapOfferController*>(controller))
    popup->Initialize(static_cast<OfferType>(offer), {});
  if (auto* panel = dynamic_cast<LevelStartPanelController*>(controller))
    panel->Initialize(NamedPicture(portrait), level);
  auto* game = dynamic_cast<GameScreenController*>(controller);
  if (!game) return;
  game->PrepareForLevel(level);
  // Set after PrepareForLevel so that the preview's numbers have the last word. Zero is a real
  // count here; only a negative value leaves the model alone.
  if (hints >= 0) game->Model().Set(GameScreenModel::Hint, hints);
  if (skips >= 0) game->Model().Set(GameScreenModel::Skip, skips);
  if (Node* root = game->LevelRoot(); root && !levelTemplate.empty()) {
    const std::filesystem::path path(levelTemplate);
    // Only the exact extension .yaml means a file on disk; any other value, one ending in .yml
    // included, is taken as a template name.
    if (path.extension() == ".yaml") {
      const Data body = LoadYamlFile(path.string(), path.filename().string());
      // The path is made absolute first because a bare file name has an empty parent path.
      root->Adopt(TemplateLibrary::Instance().Instantiate(scene(), body,
                                                          std::filesystem::absolute(path).parent_path().string()));
    } else {
      root->Adopt(TemplateLibrary::Instance().Instantiate(scene(), levelTemplate));
    }
  }
}

}  // namespace tessarel
