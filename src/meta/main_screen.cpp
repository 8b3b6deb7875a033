/*
 * Connects the map, its hub buttons and the coin counter to the GUI states, the game manager and
 * the player's profile. AddHandlers routes button and map events to this controller, which answers
 * many of them by asking UIManager for another GUI state. Open refreshes the coins and both offer
 * buttons, and OnUpdate keeps the coin text in step with the profile. The map, the view and the
 * game manager may each be missing, so their uses are guarded, and inputLocked drops taps on
 * levels, characters and rewards.
 */
#include "meta/main_screen.h"

#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "app/game/game_manager.h"
#include "app/gui/ui_manager.h"
#include "app/levels/level_manager.h"
#include "app/levels/level_remote_config.h"
#include "app/screens/game/free_hint_skip.h"
#include "commerce/cross_promo_cards.h"
#include "core/runtime/game_runtime.h"
#include "engine/motion/scene/delayed_calls.h"
#include "engine/platform/log.h"
#include "engine/scene/fields.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "meta/map/prodigy_info_controller.h"
#include "meta/phase_helpers.h"
#include "meta/rewards/daily_bonus_screens.h"
#include "profile/profile_manager.h"
#include "services/game_analytics/analytics_manager.h"

namespace tessarel {

namespace {

/// The game manager of the main scene, when there is one; none is made for a map shown without it.
GameManager* RunningGame() {
  // Callers take null as having no offer: the reward buttons are hidden and taps on them open
  // nothing.
  if (!GameRuntime::IsAttached() || !GameManager::IsReady) return nullptr;
  return GameRuntime::scene().FindObjectOfType<GameManager>(false);
}

}  // namespace

TESSAREL_REGISTER(MainScreenView);
TESSAREL_REGISTER(MainScreenController);

void MainScreenView::Describe(Type<MainScreenView>& type) {
  type.Base<BaseView<>>();
  type.Field("settingsButton", &MainScreenView::settingsButton);
  type.Field("shopButton", &MainScreenView::shopButton);
  type.Field("specialLevelsButton", &MainScreenView::specialLevelsButton);
  type.Field("SpecialLevelsAccess", &MainScreenView::SpecialLevelsAccess);
  type.Field("coinText", &MainScreenView::coinText);
  type.Field("DailyMissedRewardButton", &MainScreenView::DailyMissedRewardButton);
  type.Field("FreeItemButton", &MainScreenView::FreeItemButton);
}

MainScreenView::MainScreenView() {
  RelayTaps(settingsButton, OnSettingsButtonClick);
  RelayTaps(DailyMissedRewardButton, OnDailyMissedRewardButtonClick);
  RelayTaps(shopButton, OnShopButtonClick);
  RelayTaps(specialLevelsButton, OnSpecialLevelButtonClick);
}

void MainScreenController::Describe(Type<MainScreenController>& type) {
  type.Base<Controller<MainScreenView>>();
  type.Field("map", &MainScreenController::map);
  type.Field("miniCrossPromo", &MainScreenController::miniCrossPromo);
}

void MainScreenController::Initialize() {
  // A missing map is logged but does not stop the screen; later uses of map test it again.
  if (!map) Log(LogSeverity::Error, "Map Object cannot be empty!");
  Controller::Initialize();
  if (map) map->ConfigureMap();
  if (miniCrossPromo) miniCrossPromo->Initialize();
  // The callback may run after this screen is gone, so it holds a Ref and tests it before the
  // call.
  RemoteConfigManager::NowAndWhenReady([self = Ref<MainScreenController>(this)] {
    if (self) self->UpdateRemoteParameters();
  });
}

void MainScreenController::UpdateRemoteParameters() {
  auto* view = View();
  const auto* table = LevelRemoteConfig::Instance();
  if (view && view->SpecialLevelsAccess) view->SpecialLevelsAccess->SetActive(table && table->riddleBonusLevelsEnabled);
  // The map's own switch decides over the card's; the promoted games may have come with the remote values.
  if (MiniCrossPromoController* card = miniCrossPromo.Get()) {
    // Initialize has already tried the card once. A card still without a game gets another try,
    // and one that has its game is not set up again.
    if (!card->HasGame()) card->Initialize();
    card->node().SetActive(card->HasGame() && RemoteConfigManager::FirebaseConfig().IsCrossPromoMapButtonEnabled);
  }
}

void MainScreenController::AddHandlers() {
  auto* view = View();
  if (!view) return;
  // Captures nothing, so the handlers below can keep their own copy after AddHandlers returns.
  const auto open = [](GuiState state) {
    if (auto* ui = UIManager::Instance()) ui->SetGuiState(state, HeadGuiState::None);
  };
  view->OnSettingsButtonClick.Add(LifeToken(), [open] { open(GuiState::Settings); });
  view->OnShopButtonClick.Add(LifeToken(), [open] {
    AnalyticsManager::OnShopButtonClick(ShopVariant::Map);
    open(GuiState::Shop);
  });
  view->OnSpecialLevelButtonClick.Add(LifeToken(), [open] { open(GuiState::SpecialLevelMain); });
  if (map) {
    map->OnMapButtonClick.Add(this, &MainScreenController::LevelTapped);
    map->OnCharacterButtonClick.Add(this, &MainScreenController::CharacterTapped);
  }
  view->OnDailyMissedRewardButtonClick.Add(this, &MainScreenController::DailyMissedRewardClicked);
  if (view->FreeItemButton) view->FreeItemButton->OnButtonClick.Add(this, &MainScreenController::FreeItemClicked);
}

// Its parameters are those of the map's character event, which it is added to as a member function.
void MainScreenController::CharacterTapped(ui::PictureSource sprite,  // NOLINT(performance-unnecessary-value-param)
                                           std::string infoKey) {     // NOLINT(performance-unnecessary-value-param)
  if (inputLocked) return;
  auto* ui = UIManager::Instance();
  // The state is opened first and the card filled afterwards; a null result ends the tap here.
  if (auto* card = ui ? ui->SetGuiStateAs<ProdigyInfoController>(GuiState::Prodigy, HeadGuiState::None) : nullptr)
    card->SetProdigy(false, sprite, infoKey);
}

void MainScreenController::Open() {
  // The node goes on before the controller opens, and Close undoes the two in reverse order. Both
  // switch the node even when there is no view.
  node().SetActive(true);
  if (View()) Controller::Open();
  if (map) map->FirstOpen();
  ShowCoins();
  // Every arrival on the map is a visit of its own for the free item.
  SetFreeMapButton();
  GameManager* game = RunningGame();
  SetDailyMissedRewardReady(game && game->DailyHelper().IsDailyMissedRewardAvailable());
}

void MainScreenController::Close() {
  if (View()) Controller::Close();
  node().SetActive(false);
}

void MainScreenController::OnUpdate() { ShowCoins(); }

// Runs on Open and on each update, so the label is rewritten only when the amount differs from
// shownCoins_. That starts at -1, so a balance of 0 counts as a change and is drawn. It is set
// only once the label and a ready profile exist, so an early call loses nothing.
void MainScreenController::ShowCoins() {
  auto* view = View();
  const auto* profile = ProfileManager::Instance();
  if (!view || !view->coinText || !profile || !profile->IsReady()) return;
  const auto coins = profile->Get<std::int32_t>("Coin");
  if (coins == shownCoins_) return;
  shownCoins_ = coins;
  view->coinText->SetText(std::to_string(coins));
}

void MainScreenController::LevelTapped(std::int32_t level) {
  if (inputLocked) return;
  // LevelIndex has to be stored before OnMapButtonClick below; the other way round, the start
  // panel could be that of the level stored earlier.
  if (auto* profile = ProfileManager::Instance(); profile && profile->IsReady()) {
    profile->Set("LevelIndex", ModelValue(level));
  }
  if (map) map->FocusOnLevel(level, 0);
  // The level-tap walk of the game manager ends with the start panel of the level just stored.
  if (auto* game = GameManager::Instance()) game->OnMapButtonClick(level);
}

void MainScreenController::InputLock(bool locked) {
  // The flag stops the level, character and reward handlers in this class. The settings, shop and
  // special-level handlers do not read it, so the view is locked as well.
  inputLocked = locked;
  if (auto* view = View()) view->InputLock(locked);
}

void MainScreenController::PassLevel(std::int32_t levelId, bool isSkipped) {
  if (map) {
    map->PassLevel(levelId, isSkipped);
  } else {
    // Without a map nothing would play the move, so the event is raised here and listeners waiting
    // for it can go on.
    MapController::AfterNewLevelOpened.Raise(false);
  }
}

void MainScreenController::PrepareLevelPass(std::int32_t levelId) {
  if (map) map->PrepareLevelPass(levelId);
}

void MainScreenController::RefreshButtonGift(std::int32_t levelId) {
  const auto* levels = LevelManager::Instance();
  // Without a LevelManager the badge is cleared, not left as it was. A level for which the map
  // gives no button is passed over.
  if (auto* button = map ? map->TryGetButton(levelId) : nullptr) button->SetGift(levels && levels->CheckGift(levelId));
}

void MainScreenController::RefreshButtonLuckyWheel(std::int32_t levelId) {
  const auto* levels = LevelManager::Instance();
  if (auto* button = map ? map->TryGetButton(levelId) : nullptr) {
    button->SetLuckyWheel(levels && levels->CheckLuckyWheel(levelId));
  }
}

void MainScreenController::SetFreeMapButton() {
  MainScreenView* view = View();
  GameManager* game = RunningGame();
  if (!view || !view->FreeItemButton) return;
  if (!game) {
    view->FreeItemButton->node().SetActive(false);
    return;
  }
  FreeMapRewardVersionHelper& offer = game->FreeMapRewardVersion();
  // Update comes before IsEnabled and ActiveReward are read, so the button and its reward both
  // reflect this visit.
  offer.Update();
  view->FreeItemButton->node().SetActive(offer.IsEnabled());
  if (offer.IsEnabled()) view->FreeItemButton->Initialize(offer.ActiveReward());
}

void MainScreenController::SetDailyMissedRewardReady(bool ready) {
  if (MainScreenView* view = View(); view && view->DailyMissedRewardButton) {
    view->DailyMissedRewardButton->node().SetActive(ready);
  }
}

void MainScreenController::DailyMissedRewardClicked() {
  if (inputLocked) return;
  GameManager* game = RunningGame();
  // Checked again at the tap, because the button keeps the state it was last given and the offer
  // may have lapsed since. In that case the button is hidden.
  if (game && game->DailyHelper().IsDailyMissedRewardAvailable()) {
    if (auto* ui = UIManager::Instance()) ui->SetGuiState(GuiState::DailyMissedBonus, HeadGuiState::None);
  } else {
    SetDailyMissedRewardReady(false);
  }
}

void MainScreenController::FreeItemClicked(RewardType reward) {
  if (inputLocked) return;
  GameManager* game = RunningGame();
  UIManager* ui = UIManager::Instance();
  if (!game || !ui) return;
  auto* popup = ui->SetGuiStateAs<FreeHintSkipController>(game->FreeMapRewardVersion().RequiredGuiState());
  if (!popup) return;
  popup->SetForReward(
      reward,
      [life = std::weak_ptr<const void>(LifeToken()), this, reward](bool watched) {
        // The popup may answer after this screen is gone, so life is tested before any member is
        // touched. When watched is false, the offer and its button stay as they were.
        if (!watched || life.expired()) return;
        // Looked up afresh, because the game manager found at the tap may be gone by the time the
        // popup answers.
        if (GameManager* manager = RunningGame()) manager->FreeMapRewardVersion().SetBought();
        if (View() && View()->FreeItemButton) View()->FreeItemButton->node().SetActive(false);
        // The coins fly in once the popup has given way to the map, whose return closes every idle popup.
        if (reward == RewardType::Zennet) {
          Later(*this, 0.1f, [] { FlyRewardCoins(FreeHintSkipController::ZennetAmount); });
        }
      },
      false);
}

void MainScreenController::UpdateMap() {
  if (map) map->UpdateMapPieces();
}

}  // namespace tessarel
