/*
 * Runs the popup shown before a level: it sets up the title, portrait and free-item offer, and
 * starts the level on Play. Initialize stores the level number, which the title, its redraw on a
 * language change and Play all read. The state of the offer lives in the game manager's helper,
 * which decides whether the button shows and is told when the offer has been used. Play and Exit
 * taps travel from the view's buttons through its events to the controller.
 */
#include "app/screens/game/level_start_panel.h"

#include "app/game/game_manager.h"
#include "app/gui/screen_table.h"
#include "app/gui/ui_manager.h"
#include "app/screens/game/free_hint_skip.h"
#include "app/screens/game/play_context.h"
#include "device/localization/localization_manager.h"
#include "device/localization/right_to_left_text.h"
#include "device/screens/art_picture.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "meta/phase_helpers.h"

namespace tessarel {

namespace {
/// The game manager's free map reward helper; none without a running game.
FreeMapRewardVersionHelper* FreeMapReward() {
  // The runtime is asked first, so the manager is not looked up without a running game; callers
  // take null as no offer.
  GameManager* game = GameRuntime::IsAttached() ? GameManager::Instance() : nullptr;
  return game ? &game->FreeMapRewardVersion() : nullptr;
}
}  // namespace

TESSAREL_REGISTER(LevelStartPanelView);
TESSAREL_REGISTER(LevelStartPanelController);
TESSAREL_SCREEN(GuiState::LevelStart, LevelStartPanelController, GuiOpening::Push);

void LevelStartPanelView::Describe(Type<LevelStartPanelView>& type) {
  type.Base<BaseView<>>();
  type.Field("LevelText", &LevelStartPanelView::LevelText);
  type.Field("ProdigyImage", &LevelStartPanelView::ProdigyImage);
  type.Field("playButton", &LevelStartPanelView::playButton);
  type.Field("exitButton", &LevelStartPanelView::exitButton);
  type.Field("FreeItemButton", &LevelStartPanelView::FreeItemButton);
}

LevelStartPanelView::LevelStartPanelView() {
  RelayTaps(playButton, OnPlayClick);
  RelayTaps(exitButton, OnExitClick);
}

void LevelStartPanelController::Describe(Type<LevelStartPanelController>& type) {
  type.Base<Controller<LevelStartPanelView>>();
}

void LevelStartPanelController::AddHandlers() {
  LevelStartPanelView* view = View();
  if (!view) return;
  view->OnPlayClick.Add(this, &LevelStartPanelController::Play);
  view->OnExitClick.Add(this, &LevelStartPanelController::Exit);
  // This button is a controller with its own event, which carries the reward, so it is hooked up
  // directly and not relayed through the view.
  if (view->FreeItemButton) view->FreeItemButton->OnButtonClick.Add(this, &LevelStartPanelController::FreeItemClicked);
}

void LevelStartPanelController::Initialize(const ui::PictureSource& prodigySprite, int levelIndex) {
  LevelStartPanelView* view = View();
  // A picture without a name leaves the portrait already in place.
  if (view && view->ProdigyImage && !prodigySprite.name.empty()) view->ProdigyImage->SetPicture(prodigySprite);
  // Stored before RefreshTitle, which reads it; the other way round the title would show the
  // previous level, or 0 on a fresh panel.
  level_ = levelIndex;
  RefreshTitle();
  if (!view || !view->FreeItemButton) return;
  FreeMapRewardVersionHelper* helper = FreeMapReward();
  // The helper is updated before it is asked, and its reward is read only for an enabled offer.
  // Without a helper the button is hidden.
  if (helper) helper->Update();
  const bool offered = helper && helper->IsEnabled();
  view->FreeItemButton->node().SetActive(offered);
  if (offered) view->FreeItemButton->Initialize(helper->ActiveReward());
}

void LevelStartPanelController::OnEnable() {
  // Paired with the removal in OnDisable, which names the same object and method; a change to one
  // must be made to the other.
  LocalizationManager::OnLanguageChange().Add(Callback<>(this, &LevelStartPanelController::RefreshTitle));
}

void LevelStartPanelController::OnDisable() {
  LocalizationManager::OnLanguageChange().Remove(Callback<>(this, &LevelStartPanelController::RefreshTitle));
}

void LevelStartPanelController::RefreshTitle() {
  if (View() && View()->LevelText) {
    UtilityExtensions::CheckAndFixRTL(*View()->LevelText, LocalizationManager::LocalizedLevelText(level_));
  }
}

void LevelStartPanelController::Play() {
  // The switch to level play closes and unmounts the map's screens, this panel among them.
  if (LevelManager* levels = play::Levels()) levels->PlayLevel(level_);
}

void LevelStartPanelController::Exit() { UIManager::Finish(*this); }

void LevelStartPanelController::FreeItemClicked(RewardType reward) {
  FreeMapRewardVersionHelper* helper = FreeMapReward();
  UIManager* ui = UIManager::Instance();
  if (!helper || !ui) return;
  auto* popup = ui->SetGuiStateAs<FreeHintSkipController>(helper->RequiredGuiState());
  // Without a popup the click ends here and the offer stays unused.
  if (!popup) return;
  popup->SetForReward(
      reward,
      [life = std::weak_ptr<const void>(LifeToken()), this](bool watched) {
        // Only a watched video uses up the offer. The life token is checked because the panel may
        // be gone by the time the popup answers.
        if (!watched || life.expired()) return;
        // Fetched again, since the helper taken at the click may no longer exist when the answer
        // comes.
        if (FreeMapRewardVersionHelper* offer = FreeMapReward()) offer->SetBought();
        if (View() && View()->FreeItemButton) View()->FreeItemButton->node().SetActive(false);
      },
      false);
}

}  // namespace tessarel
