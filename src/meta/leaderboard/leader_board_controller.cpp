/*
 * Places the player on a simulated leaderboard and slides the list from the last rank shown to the
 * current one. The two-rank Initialize sets the player's data and then focuses BoardView, whose
 * row events come back to OnItemDisplayed, which fills a row from the config or with the player.
 * CenteredPlayerItem is a pinned copy of the player's row that is hidden while the real row is
 * displayed. The end of a slide opens the name editor until a name is stored, and OnSaveName puts
 * the name in the preferences and both player rows.
 */
#include "meta/leaderboard/leader_board_controller.h"

#include <algorithm>

#include "app/gui/screen_table.h"
#include "app/gui/ui_manager.h"
#include "core/config/config_assets.h"
#include "core/logging/extensions.h"
#include "core/runtime/app_storage.h"
#include "device/localization/localization_manager.h"
#include "device/localization/right_to_left_text.h"
#include "device/screens/art_picture.h"
#include "engine/platform/log.h"
#include "engine/storage/preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/text_field.h"
#include "meta/leaderboard/board_view_controller.h"

namespace tessarel {

TESSAREL_REGISTER(BoardItemController);
TESSAREL_REGISTER(LeaderBoardView);
TESSAREL_REGISTER(LeaderBoardController);
TESSAREL_REGISTER(LeaderBoardPreview);
TESSAREL_SCREEN(GuiState::LeaderBoard, LeaderBoardController, GuiOpening::PushUnmount);

namespace {

/// The flag pictures of the resource folder "Textures/Flags" are the art's flags.
std::string FlagPicture(const std::string& photoId) { return "art:flags/" + photoId; }

// Null while AppStorage is not attached; callers then use the name "You" and store nothing.
Preferences* Prefs() { return AppStorage::IsAttached() ? &AppStorage::preferences() : nullptr; }

}  // namespace

// --- a row
// ------------------------------------------------------------------------------------------------------------

void BoardItemController::Describe(Type<BoardItemController>& type) {
  type.Field("rankText", &BoardItemController::rankText);
  type.Field("nameText", &BoardItemController::nameText);
  type.Field("panelImage", &BoardItemController::panelImage);
  type.Field("medalImage", &BoardItemController::medalImage);
  type.Field("avatarImage", &BoardItemController::avatarImage);
  type.Field("rankPanel", &BoardItemController::rankPanel);
  type.Field("medals", &BoardItemController::medals);
  type.Field("panelSprites", &BoardItemController::panelSprites);
  type.Field("minRankPanelWidth", &BoardItemController::minRankPanelWidth);
  type.Field("rankPanelWidthIncreaseForeachDecimalAfterTwo",
             &BoardItemController::rankPanelWidthIncreaseForeachDecimalAfterTwo);
}

void BoardItemController::Initialize(bool isPlayer, int rank, const BoardItemInfo& info) {
  if (nameText) UtilityExtensions::CheckAndFixRTL(*nameText, info.Name);
  if (avatarImage) avatarImage->SetPicture(NamedPicture(FlagPicture(info.PhotoId)));
  SetRank(rank);
  // The panel changes only when the row switches between player and non-player. IsPlayer starts
  // false, so a fresh ordinary row keeps the panel it was built with, and one reused for the
  // player gets panelSprites[1].
  if (isPlayer != IsPlayer) {
    IsPlayer = isPlayer;
    const std::size_t sprite = isPlayer ? 1 : 0;
    if (panelImage && sprite < panelSprites.size()) panelImage->SetPicture(NamedPicture(panelSprites[sprite]));
  }
  ActiveItemInfo = info;
}

// With the default widths, rank 7 would come to 120 - 23 = 97 and is held at 120; rank 100 gives
// 143 and rank 1000 gives 166.
float BoardItemController::RankPanelWidth(int rank) const {
  // Converted to float before 2 is subtracted; on the unsigned size a one-digit rank would wrap
  // round to a huge width.
  const auto digits = static_cast<float>(std::to_string(rank).size());
  return std::max(minRankPanelWidth, minRankPanelWidth + rankPanelWidthIncreaseForeachDecimalAfterTwo * (digits - 2));
}

// Leaves ActiveItemInfo and the panel alone, so the pinned row can count through ranks and still
// keep the player's name.
void BoardItemController::SetRank(int rank) {
  if (rankText) rankText->SetText("#" + std::to_string(rank));
  if (medalImage) {
    // Ranks start at 1, indexes at 0: with three medals, rank 3 shows medals[2] and rank 4 hides
    // the picture left by an earlier rank.
    const bool medal = rank >= 1 && rank <= static_cast<int>(medals.size());
    medalImage->node().SetActive(medal);
    if (medal) medalImage->SetPicture(NamedPicture(medals[static_cast<std::size_t>(rank - 1)]));
  }
  if (rankPanel) rankPanel->SetSize(glm::vec2(RankPanelWidth(rank), rankPanel->Size().y));
}

// --- the view
// ---------------------------------------------------------------------------------------------------------

void LeaderBoardView::Describe(Type<LeaderBoardView>& type) {
  type.Base<BaseView<>>();
  type.Field("BoardView", &LeaderBoardView::BoardView);
  type.Field("CenteredPlayerItem", &LeaderBoardView::CenteredPlayerItem);
  type.Field("NameEditorView", &LeaderBoardView::NameEditorView);
  type.Field("NamePlaceHolderText", &LeaderBoardView::NamePlaceHolderText);
  type.Field("NameText", &LeaderBoardView::NameText);
  type.Field("NameInputField", &LeaderBoardView::NameInputField);
  type.Field("saveNameButton", &LeaderBoardView::saveNameButton);
  type.Field("changeNameButton", &LeaderBoardView::changeNameButton);
  type.Field("exitButton", &LeaderBoardView::exitButton);
  type.Operation("FocusNameInput", &LeaderBoardView::FocusNameInput);
}

LeaderBoardView::LeaderBoardView() {
  RelayTaps(saveNameButton, OnSaveNameClick);
  RelayTaps(changeNameButton, OnChangeNameClick);
  RelayTaps(exitButton, OnExitClick);
}

void LeaderBoardView::FocusNameInput() {
  if (NameInputField) NameInputField->Focus();
}

// --- the controller
// ---------------------------------------------------------------------------------------------------

void LeaderBoardController::Describe(Type<LeaderBoardController>& type) {
  type.Base<Controller<LeaderBoardView>>();
  type.Field("_maxAnimationLength", &LeaderBoardController::_maxAnimationLength);
}

// Loads on first use and keeps the pointer. A null result is tried again on the next call, so
// callers test for it.
LeaderBoardConfig* LeaderBoardController::Config() {
  if (!_config) _config = XwUtility::LoadConfig<LeaderBoardConfig>();
  return _config;
}

void LeaderBoardController::AddHandlers() {
  LeaderBoardView* view = View();
  if (!view) return;
  view->OnSaveNameClick.Add(this, &LeaderBoardController::OnSaveName);
  view->OnChangeNameClick.Add(this, &LeaderBoardController::OnChangeName);
  view->OnExitClick.Add(this, &LeaderBoardController::OnExit);
  if (view->BoardView) {
    view->BoardView->OnItemDisplayedInSlider.Add(this, &LeaderBoardController::OnItemDisplayed);
    view->BoardView->OnSlidingComplete.Add(this, &LeaderBoardController::OnSlidingComplete);
  }
}

// Limits the slide to maxAnimationLength rows on either side of the player. With a limit of 20 and
// the player at 100, a last rank of 150 becomes 120, 60 becomes 80, and 110 stays as it is.
std::int32_t LeaderBoardController::StartingRank(std::int32_t playerRank, std::int32_t lastRank,
                                                 std::int32_t maxAnimationLength) {
  std::int32_t start = lastRank;
  if (lastRank - playerRank > maxAnimationLength) start = playerRank + maxAnimationLength;
  if (playerRank - start > maxAnimationLength) start = playerRank - maxAnimationLength;
  return start;
}

void LeaderBoardController::Initialize(std::int32_t playerRank, std::int32_t lastRank) {
  LeaderBoardConfig* config = Config();
  const auto rows = config ? static_cast<std::int32_t>(config->Board.size()) : 0;
  _playerRank = playerRank;
  // A last rank of zero or below, or past the end of the board, counts as the bottom row: with 500
  // rows, 0 and 600 both become 500.
  _lastRank = lastRank <= 0 || lastRank > rows ? rows : lastRank;

  Preferences* prefs = Prefs();
  const std::string name = prefs ? prefs->GetText(PlayerPrefUserName, "You") : std::string("You");
  // _playerRank and playerInfo have to be set before BoardView is focused below, because
  // OnItemDisplayed reads them to fill rows.
  playerInfo = BoardItemInfo(name, LocalizationManager::ActiveLanguageCode(), _playerScore);
  LeaderBoardView* view = View();
  if (!view) return;
  if (view->NamePlaceHolderText) UtilityExtensions::CheckAndFixRTL(*view->NamePlaceHolderText, name);
  if (view->CenteredPlayerItem) {
    view->CenteredPlayerItem->node().SetActive(true);
    view->CenteredPlayerItem->Initialize(true, _playerRank, playerInfo);
  }
  Extensions::Info(*this, "Last Rank " + std::to_string(_lastRank) + " Player Rank " + std::to_string(_playerRank));

  const std::int32_t start = StartingRank(_playerRank, _lastRank, _maxAnimationLength);
  if (start != _lastRank) _lastRank = start;
  if (!view->BoardView) return;
  view->BoardView->Focus(start, false, 0);
  // Equal ranks leave no movement to show, so the list stays where the jump put it and the stored
  // rank is not touched.
  if (_playerRank != _lastRank) {
    view->BoardView->Focus(_playerRank, true, SlideDuration);
    if (prefs) prefs->SetInt(PlayerPrefRank, _playerRank);
  }
}

void LeaderBoardController::OnItemDisplayed(Node* row, int rank, bool shown) {
  LeaderBoardView* view = View();
  LeaderBoardConfig* config = Config();
  if (!view || !row) return;
  BoardItemController* item = row->Get<BoardItemController>();
  BoardItemController* pinned = view->CenteredPlayerItem.Get();
  if (!shown) {
    // The player's own row has gone out of sight, so the pinned copy takes over again.
    if (rank == _playerRank && pinned) pinned->node().SetActive(true);
    return;
  }
  if (!item) return;
  if (rank == _playerRank) {
    item->Initialize(true, rank, pinned ? pinned->ActiveItemInfo : playerInfo);
    playerBoardItem = item;
    if (pinned) pinned->node().SetActive(false);
  } else if (rank > _playerRank) {
    // Rows below the player drive the counter: the pinned row takes the rank of the row just
    // displayed.
    if (pinned) pinned->SetRank(rank);
    // The player takes up a rank but no config entry, so the index shifts by one below the player.
    // With the player at 100, rank 99 asks for entry 99 and rank 101 for entry 100, with no gap
    // between them.
    if (config) item->Initialize(false, rank, config->GetItemAt(rank - 1));
  } else if (config) {
    item->Initialize(false, rank, config->GetItemAt(rank));
  }
}

void LeaderBoardController::OnSlidingComplete() {
  Preferences* prefs = Prefs();
  // A stored name means the player has already been asked. Without preferences nothing can be
  // remembered, and the editor opens after a slide.
  if (prefs && prefs->Has(PlayerPrefUserName)) return;
  Extensions::Info(*this, "Sliding complete.");
  if (LeaderBoardView* view = View(); view && view->NameEditorView) {
    view->NameEditorView->node().SetActive(true);
    view->NameEditorView->Open();
  }
}

void LeaderBoardController::OnChangeName() {
  if (LeaderBoardView* view = View(); view && view->NameEditorView) {
    view->NameEditorView->node().SetActive(true);
    view->NameEditorView->Open();
  }
}

void LeaderBoardController::OnSaveName() {
  LeaderBoardView* view = View();
  if (!view) return;
  if (view->NameEditorView) view->NameEditorView->Close();
  // The first non-empty text wins: the typed one, then NameText, then the placeholder. The field
  // has to be read before it is cleared further down.
  std::string name = view->NameInputField ? view->NameInputField->text() : std::string();
  if (name.empty() && view->NameText) name = view->NameText->text();
  if (name.empty() && view->NamePlaceHolderText) name = view->NamePlaceHolderText->text();
  if (Preferences* prefs = Prefs()) prefs->SetText(PlayerPrefUserName, name);
  playerInfo.Name = name;
  if (view->NamePlaceHolderText) UtilityExtensions::CheckAndFixRTL(*view->NamePlaceHolderText, name);
  if (view->NameInputField) view->NameInputField->Clear();
  // Empty until the player's row has been displayed. The pinned row is refreshed too, so whichever
  // of the two is visible shows the new name.
  if (playerBoardItem) playerBoardItem->Initialize(true, _playerRank, playerInfo);
  if (view->CenteredPlayerItem) view->CenteredPlayerItem->Initialize(true, _playerRank, playerInfo);
}

void LeaderBoardController::OnExit() { UIManager::Finish(*this); }

// --- a look at the popup alone
// ----------------------------------------------------------------------------------------

void LeaderBoardPreview::Describe(Type<LeaderBoardPreview>& type) {
  type.Field("playerRank", &LeaderBoardPreview::playerRank);
  type.Field("lastRank", &LeaderBoardPreview::lastRank);
}

// Needs the controller on the same node. With ranks 100 and 150, a limit of 20 and at least 150
// rows, the list starts at 120 and slides to 100.
void LeaderBoardPreview::OnStart() {
  auto* controller = node().Get<LeaderBoardController>();
  if (!controller) return;
  controller->Open();
  controller->Initialize(playerRank, lastRank);
}

}  // namespace tessarel
