// The cards that show the maker's other games: the small card on the map and the win page, the big card on the win
// page of chosen levels and in the end-of-game popup, and the top card above the map's last level. A click reports
// the card's origin, opens the game's page and requests its impression link, both labelled with the card and the
// artwork that was clicked.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "commerce/crosspromo/cross_promo.h"
#include "core/screens/controller.h"
#include "core/screens/lerp_view.h"
#include "device/screens/popup_view.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/fields.h"
#include "engine/scene/type.h"
#include "services/game_analytics/analytics_manager.h"

namespace tessarel {

namespace ui {
class Button;
class Label;
}  // namespace ui

/// Opens a promoted game's page and sends its impression request. Only plain http and https addresses leave the
/// game; anything else is logged and dropped. The opened address is logged as "Opening Cross Promo URL: ...".
namespace CrossPromoLinks {
/// False (logged against `sender`) when the link is not a web address; the impression is then not sent either.
bool Open(const Component& sender, const std::string& link, const std::string& impression);
}  // namespace CrossPromoLinks

/// A card's own tracker token for a game, in place of the game's links.
struct OverriddenToken {
  std::string Game;
  std::string Token;
  static void Describe(Record<OverriddenToken>& record);
};

/// The small card: the default game with one random mini artwork.
class MiniCrossPromoController final : public Component {
 public:
  static void Describe(Type<MiniCrossPromoController>& type);

  /// Shows the default game (the artwork of an earlier set-up is replaced); hides the card when cross-promotion is
  /// switched off, no game is promoted or the set-up fails.
  void Initialize();
  void OpenPromoGame();
  /// Whether the card has a game to send the player to.
  bool HasGame() const { return !crossPromoGame.IsEmpty(); }

  Ref<Node> promoRoot;
  CrossPromoVariant variant = CrossPromoVariant::none;
  Ref<ui::Button> promoButton;
  Ref<Node> instantiatedPromo;
  const CrossPromoInfo* currentPromo = nullptr;
  OtherGame crossPromoGame;

 private:
  bool clickConnected_ = false;
};

/// The big card: as many distinct medium artworks of one game as it has slots.
class BigCrossPromoController final : public Component {
 public:
  static void Describe(Type<BigCrossPromoController>& type);

  /// Whether the level shows the big card (the model's rows, or the remote test rule), and if so fills it.
  void InitializeWithLevel(int levelIndex);
  /// Shows a game; an index outside the model's games shows the default one; with no games the card stays as it was.
  void Initialize(int gameIndex);
  void OpenPromoGame();

  std::vector<Ref<Node>> crossPromoRoots;
  CrossPromoVariant variant = CrossPromoVariant::none;
  Ref<ui::Button> promoButton;
  std::vector<OverriddenToken> overriddenTokensByGames;
  std::vector<Ref<Node>> bigCrossPromoInstances;
  std::vector<const CrossPromoInfo*> bigCrossPromoInfos;
  const CrossPromoGameConfig* crossPromoGameConfig = nullptr;
  int _levelIndex = 0;
  bool useLevelInTag = false;
  OtherGame CrossPromoGame;
  bool IsCrossPromoTime = false;

 protected:
  void OnStart() override;

 private:
  bool clickConnected_ = false;
};

/// The label of a card's button: "Get the game" rather than "Let's play".
class CrossPromoPlayButtonController final : public Component {
 public:
  static void Describe(Type<CrossPromoPlayButtonController>& type);

  Ref<Node> letsPlayText;
  Ref<Node> getTheGameText;

 protected:
  void OnCreate() override;
};

/// The top card's look: fades in and out, its texts with it.
class TopCrossPromoView final : public FadedView<> {
 public:
  static void Describe(Type<TopCrossPromoView>& type);
  TopCrossPromoView();

  std::vector<Ref<ui::Label>> proTexts;
  Ref<ui::Button> button;
  Event<> OnClick;

 protected:
  void SetOpen(float lerp) override;
};

/// The card above the map's last level: the map opens it as the player scrolls up to the end of the road and closes
/// it again below. Its links are its own, without a label.
class TopCrossPromoController final : public Controller<TopCrossPromoView> {
 public:
  static void Describe(Type<TopCrossPromoController>& type);
  static constexpr const char* PlayerPrefKeyImpressionTrack = "PlayerPrefKeyImpressionTrack";
  /// Set once the first top card has been made.
  static inline bool IsReady = false;

  void AddHandlers() override;
  void Open() override;
  void Close() override;
  void OnButtonClick();
  const std::string& Link() const { return nextAppAndroidLink; }
  const std::string& Impression() const { return nextAppAndroidImpression; }

  bool IsOpen = false;
  float ActiveHeight = 0;
  float Spacing = 500;
  std::string nextAppAndroidLink;
  std::string nextAppAndroidImpression;
  std::string nextAppIOSLink;
  std::string nextAppIOSImpression;

 protected:
  void OnCreate() override;
  /// A fade cut short when the map goes away starts again from closed: the map opens the card anew when it is back.
  void OnDisable() override;
};

class EndGameCrossPromoView final : public BasePopupView<> {
 public:
  static void Describe(Type<EndGameCrossPromoView>& type);
  EndGameCrossPromoView();

  Ref<BigCrossPromoController> BigCrossPromoPanel;
  Ref<ui::Label> MessageText;
  Ref<ui::Button> exitButton;
  Event<> OnExitButtonClick;
};

/// The popup after the last level: one promoted game, drawn by the remote weights, with a word of thanks.
class EndGameCrossPromoController final : public Controller<EndGameCrossPromoView> {
 public:
  static void Describe(Type<EndGameCrossPromoController>& type);

  void Initialize() override;
  void AddHandlers() override;
  void UpdateDescription();

  /// "index,weight,index,weight...": pairs of a promoted game and its positive weight, the first weight of a game
  /// kept; nothing usable gives the default game weight 1.
  std::string CrossPromoRateSettings() const;
  void SetCrossPromoRateSettings(const std::string& value);
  /// The game for a draw r in [0, total]: the first whose running total reaches r (the last one for r = 0).
  int ChooseGame(float r) const;
  int TotalWeight() const;

  std::vector<std::pair<int, int>> CrossPromoRates;

 private:
  void Exit();
};

}  // namespace tessarel
