// The leaderboard popup: the simulated board with the player placed on it, sliding from the last rank shown to the
// new one, and the name editor the first time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/screens/controller.h"
#include "device/screens/popup_view.h"
#include "engine/scene/event.h"
#include "meta/leaderboard/leader_board_config.h"

namespace tessarel {

namespace ui {
class Button;
class Image;
class Label;
class TextField;
}  // namespace ui

class BoardViewController;

/// One row: the rank (with a medal for the first places), the flag and the name; the player's row has its own panel.
class BoardItemController final : public Component {
 public:
  static void Describe(Type<BoardItemController>& type);
  static constexpr std::string_view LanguageIconFolder = "Textures/Flags";

  void Initialize(bool isPlayer, int rank, const BoardItemInfo& info);
  void SetRank(int rank);
  /// The width of the rank panel for a rank: 120 up to two digits, 23 more for each further digit.
  float RankPanelWidth(int rank) const;

  Ref<ui::Label> rankText;
  Ref<ui::Label> nameText;
  Ref<ui::Image> panelImage;
  Ref<ui::Image> medalImage;
  Ref<ui::Image> avatarImage;
  Ref<Node> rankPanel;
  std::vector<std::string> medals;
  std::vector<std::string> panelSprites;
  BoardItemInfo ActiveItemInfo;
  bool IsPlayer = false;
  float minRankPanelWidth = 120;
  float rankPanelWidthIncreaseForeachDecimalAfterTwo = 23;
};

class LeaderBoardView final : public BasePopupView<> {
 public:
  static void Describe(Type<LeaderBoardView>& type);
  LeaderBoardView();

  Ref<BoardViewController> BoardView;
  Ref<BoardItemController> CenteredPlayerItem;
  Ref<View<>> NameEditorView;
  Ref<ui::Label> NamePlaceHolderText;
  Ref<ui::Label> NameText;
  Ref<ui::TextField> NameInputField;
  Ref<ui::Button> saveNameButton;
  Ref<ui::Button> changeNameButton;
  Ref<ui::Button> exitButton;
  Event<> OnSaveNameClick;
  Event<> OnChangeNameClick;
  Event<> OnExitClick;

  /// Selects the name field and starts typing in it.
  void FocusNameInput();
};

/// The popup: jumps to the starting rank and slides to the player's rank in 1.5 s, the pinned player row counting
/// through the ranks passed; after the first slide it asks for a display name.
class LeaderBoardController final : public Controller<LeaderBoardView> {
 public:
  static void Describe(Type<LeaderBoardController>& type);
  static constexpr std::string_view PlayerPrefRank = "PlayerPrefRank";
  static constexpr std::string_view PlayerPrefUserName = "PlayerPrefUserName";
  static constexpr float SlideDuration = 1.5f;

  void Initialize() override { Controller::Initialize(); }
  void AddHandlers() override;
  void Initialize(std::int32_t playerRank, std::int32_t lastRank);

  /// The rank the list jumps to before it slides.
  static std::int32_t StartingRank(std::int32_t playerRank, std::int32_t lastRank, std::int32_t maxAnimationLength);

  Ref<BoardItemController> playerBoardItem;
  LeaderBoardConfig* _config = nullptr;
  BoardItemInfo playerInfo;
  std::int32_t _lastRank = 0;
  std::int32_t _playerRank = 0;
  std::int32_t _playerScore = 0;
  std::int32_t _maxAnimationLength = 20;

 private:
  LeaderBoardConfig* Config();
  void OnItemDisplayed(Node* row, int rank, bool shown);
  void OnSlidingComplete();
  void OnSaveName();
  void OnChangeName();
  void OnExit();
};

/// Opens the leaderboard popup by itself for a look at it (`--template`): the player's rank and the last one shown.
class LeaderBoardPreview final : public Component {
 public:
  static void Describe(Type<LeaderBoardPreview>& type);
  int playerRank = 100;
  int lastRank = 150;

 protected:
  void OnStart() override;
};

}  // namespace tessarel
