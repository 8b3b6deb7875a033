/*
 * Shows cards that advertise other games and opens a game's link when its card is tapped. The
 * small, big and end-of-game cards take their game and artwork from one shared model, reached
 * through helpers that also work while no manager runs; the top card uses links stored in its own
 * fields. Taps are reported to analytics and then go through one link opener, which also requests
 * the impression address. A big card must be initialized before a tap has a game to open, and the
 * end-of-game popup initializes its big card with a game drawn by weight before it writes the
 * message naming that game.
 */
#include "commerce/cross_promo_cards.h"

#include <exception>
#include <memory>
#include <optional>

#include <fmt/format.h>

#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "app/gui/screen_table.h"
#include "app/gui/ui_manager.h"
#include "core/extensions/utility_extensions.h"
#include "core/logging/extensions.h"
#include "core/runtime/game_runtime.h"
#include "core/services/routine_manager.h"
#include "device/localization/localization_manager.h"
#include "device/localization/right_to_left_text.h"
#include "engine/platform/random.h"
#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "sdk/links.h"

namespace tessarel {

TESSAREL_REGISTER(MiniCrossPromoController);
TESSAREL_REGISTER(BigCrossPromoController);
TESSAREL_REGISTER(CrossPromoPlayButtonController);
TESSAREL_REGISTER(TopCrossPromoView);
TESSAREL_REGISTER(TopCrossPromoController);
TESSAREL_REGISTER(EndGameCrossPromoView);
TESSAREL_REGISTER(EndGameCrossPromoController);
TESSAREL_SCREEN(GuiState::EndGameCrossPromo, EndGameCrossPromoController, GuiOpening::PushUnmount);

namespace {

// The runtime is checked first, so the manager is not asked for while none is attached. Callers
// must handle null.
CrossPromoManager* Manager() { return GameRuntime::IsAttached() ? CrossPromoManager::Instance() : nullptr; }

/// The model, or an empty one while no manager runs.
const CrossPromo& PromoModel() {
  // Static because the function returns a reference: a local object would be gone by the time the
  // caller read it.
  static const CrossPromo empty;
  CrossPromoManager* manager = Manager();
  return manager ? manager->GetCrossPromo() : empty;
}

// Null when no manager runs, so callers check the result before they instantiate artwork from it.
const CrossPromoGameConfig* GameConfigOf(int gameIndex) {
  CrossPromoManager* manager = Manager();
  return manager ? manager->GetCrossPromoGameConfig(gameIndex) : nullptr;
}

/// The remote test rule of big-card levels, over the model's games: the remote-configuration manager's rule, or a
/// rule of its own where no manager runs (a card shown by a tool).
bool TryGetCrossPromoIndex(int levelIndex, OtherGame& game, int& gameIndex) {
  if (RemoteConfigManager* remote = GameRuntime::IsAttached() ? RemoteConfigManager::Instance() : nullptr;
      remote && remote->crossPromoTestHelper)
    return remote->TryGetCrossPromoIndex(levelIndex, game, gameIndex);
  // Static, so cards that take this path share one rule object and whatever it keeps between
  // calls.
  static CrossPromoTest test;
  return test.TryGetCrossPromoIndex(levelIndex, PromoModel().Games, game, gameIndex);
}

// The flag belongs to the owner and is set only once a button has been connected. Repeated set-ups
// therefore never add a second click handler, while a call made with no button leaves a later call
// free to try again. The handler is tied to the owner's life token, since the click captures the
// owner.
void ConnectOnce(const Ref<ui::Button>& button, Component& owner, bool& connected, std::function<void()> click) {
  if (connected || !button) return;
  button->clicked.Add(owner.LifeToken(), std::move(click));
  connected = true;
}

}  // namespace

// The two addresses are treated differently. A bad link stops everything and returns false, before
// any impression is requested; a bad impression is only logged, and the game's link has already
// been opened by then. True therefore means the link was handed to the platform, not that the
// impression was counted.
bool CrossPromoLinks::Open(const Component& sender, const std::string& link, const std::string& impression) {
  if (!CrossPromo::IsWebLink(link)) {
    Extensions::Error(sender, "The cross promo link is not a web address: \"" + link + "\"");
    return false;
  }
  sdk::Links().OpenUrl(link);
  if (CrossPromo::IsWebLink(impression)) {
    // The request runs as a routine, so the tap does not wait for its answer.
    RoutineExtensions::Start(UtilityExtensions::GetRequest(impression));
  } else {
    Extensions::Error(sender, "The cross promo impression is not a web address: \"" + impression + "\"");
  }
  Extensions::Info(sender, "Opening Cross Promo URL: " + link);
  return true;
}

void OverriddenToken::Describe(Record<OverriddenToken>& record) {
  record.Field("Game", &OverriddenToken::Game).Field("Token", &OverriddenToken::Token);
}

// --- the small card
// ---------------------------------------------------------------------------------------------------

void MiniCrossPromoController::Describe(Type<MiniCrossPromoController>& type) {
  type.Field("promoRoot", &MiniCrossPromoController::promoRoot);
  type.Field("variant", &MiniCrossPromoController::variant);
  type.Field("promoButton", &MiniCrossPromoController::promoButton);
}

// Picks an available game, puts its small artwork under the root and remembers the design for the
// link label. Failing to make the artwork is only logged; the card is hidden when promotion is
// switched off remotely, when there is no game, or when anything here throws.
void MiniCrossPromoController::Initialize() {
  try {
    ConnectOnce(promoButton, *this, clickConnected_, [this] { OpenPromoGame(); });
    const CrossPromo& model = PromoModel();
    const int index = model.GetAvailableGameIndex(-1);
    crossPromoGame = model.GetGame(index);
    const CrossPromoGameConfig* config = GameConfigOf(index);
    const CrossPromoInfo* design = nullptr;
    if (config && promoRoot &&
        config->TryInstantiate(CrossPromoGameConfig::PromoSize::Mini, *promoRoot, instantiatedPromo, &design)) {
      currentPromo = design;
    } else {
      Extensions::Error(*this, "Could not instantiate new cross promo");
    }
    // With no game to promote (no remote list, or one that could not be read) the card has nowhere to go.
    if (!RemoteConfigManager::FirebaseConfig().IsCrossPromoEnabled || !HasGame()) node().SetActive(false);
  } catch (const std::exception& error) {
    Extensions::Error(*this, error.what());
    node().SetActive(false);
  }
}

void MiniCrossPromoController::OpenPromoGame() {
  // The tap is reported before the artwork check, so a tap that opens nothing is still counted.
  AnalyticsManager::OnCrossPromoClick(variant);
  if (!currentPromo) {
    Extensions::Error(*this, "No cross promo artwork is shown");
    return;
  }
  // The label joins the variant's name and the artwork's key with a dash, and goes into both
  // addresses, so a visit and its impression carry the same tag.
  const std::string label = EnumName(variant) + "-" + currentPromo->Key;
  CrossPromoLinks::Open(*this, CrossPromo::GetLink(crossPromoGame.Link, label),
                        CrossPromo::GetLink(crossPromoGame.Impression, label));
}

// --- the big card
// -----------------------------------------------------------------------------------------------------

void BigCrossPromoController::Describe(Type<BigCrossPromoController>& type) {
  type.Field("crossPromoRoots", &BigCrossPromoController::crossPromoRoots);
  type.Field("variant", &BigCrossPromoController::variant);
  type.Field("promoButton", &BigCrossPromoController::promoButton);
  type.Field("overriddenTokensByGames", &BigCrossPromoController::overriddenTokensByGames);
}

void BigCrossPromoController::OnStart() {
  ConnectOnce(promoButton, *this, clickConnected_, [this] { OpenPromoGame(); });
}

// Decides whether this level shows a big card and for which game, then sets the card up only if it
// does. On other levels Initialize is not called, so the existing artwork stays as it was and
// IsCrossPromoTime is false.
void BigCrossPromoController::InitializeWithLevel(int levelIndex) {
  _levelIndex = levelIndex;
  // Initialize does not reset this flag, so once a level has been given, later set-ups of the same
  // card keep the level in their tag.
  useLevelInTag = true;
  const CrossPromo& model = PromoModel();
  int gameIndex = model.DefaultGameIndex;
  if (RemoteConfigManager::AdmostConfig().crossPromoTestEnabled) {
    OtherGame game;
    int index = 0;
    IsCrossPromoTime = TryGetCrossPromoIndex(levelIndex, game, index);
    CrossPromoGame = game;
    if (IsCrossPromoTime) gameIndex = index;
  } else {
    IsCrossPromoTime = false;
    // Without the remote test the model's rows decide. The first row for the level wins: with rows
    // (level 10, game 2) and (level 10, game 0), level 10 shows game 2.
    for (const PromoRow& row : model.Row) {
      if (row.Level != levelIndex) continue;
      IsCrossPromoTime = true;
      gameIndex = row.GameIndex;
      break;
    }
  }
  if (IsCrossPromoTime) Initialize(gameIndex);
}

void BigCrossPromoController::Initialize(int gameIndex) {
  // The click is connected here too, so a card set up before its first frame still answers.
  ConnectOnce(promoButton, *this, clickConnected_, [this] { OpenPromoGame(); });
  const CrossPromo& model = PromoModel();
  // With no games the card is left untouched, including any artwork from an earlier set-up.
  if (model.Games.empty()) return;
  // An index outside the list is replaced before it is used. With three games, 0 to 2 are kept,
  // while -1 and 3 lead to a game the model reports as available.
  if (gameIndex < 0 || gameIndex >= static_cast<int>(model.Games.size())) gameIndex = model.GetAvailableGameIndex(-1);
  CrossPromoGame = model.GetGame(gameIndex);
  crossPromoGameConfig = GameConfigOf(gameIndex);
  // A token set on the card for this game's name replaces both addresses. Only the card's own copy
  // changes, so other cards keep the model's links. The first matching entry wins.
  for (const OverriddenToken& entry : overriddenTokensByGames) {
    if (entry.Game != CrossPromoGame.Name) continue;
    CrossPromoGame.Link = CrossPromo::GetLinkByToken(entry.Token, "");
    CrossPromoGame.Impression = CrossPromo::GetImpressionByToken(entry.Token, "");
    break;
  }
  // The artwork of an earlier set-up goes before the new one is made.
  for (Ref<Node>& instance : bigCrossPromoInstances)
    if (Node* old = instance.Get()) old->Destroy();
  // Assigned only after the old nodes are destroyed, because this drops the references to them.
  // There is one empty slot for each root, and a missing root still takes its place as null in the
  // list below.
  bigCrossPromoInstances.assign(crossPromoRoots.size(), Ref<Node>());
  // The keys of these designs make up the tap's label, so old ones must not mix with the new
  // artwork.
  bigCrossPromoInfos.clear();
  if (!crossPromoGameConfig) return;
  std::vector<Node*> roots;
  for (const Ref<Node>& root : crossPromoRoots) roots.push_back(root.Get());
  crossPromoGameConfig->TryInstantiate(CrossPromoGameConfig::PromoSize::Medium, roots, bigCrossPromoInstances,
                                       &bigCrossPromoInfos);
}

void BigCrossPromoController::OpenPromoGame() {
  AnalyticsManager::OnCrossPromoClick(variant);
  try {
    const std::string keys = CrossPromoInfo::SortKeysAndConcat(bigCrossPromoInfos);
    // A card set up by level is tagged with the level, any other with its variant's name. Level 12
    // with the keys "ab" gives "12-ab".
    const std::string label =
        useLevelInTag ? fmt::format("{0}-{1}", _levelIndex, keys) : EnumName(variant) + "-" + keys;
    CrossPromoLinks::Open(*this, CrossPromo::GetLink(CrossPromoGame.Link, label),
                          CrossPromo::GetLink(CrossPromoGame.Impression, label));
  } catch (const std::exception& error) {
    Extensions::Error(*this, error.what());
  }
}

// --- the button label
// -------------------------------------------------------------------------------------------------

void CrossPromoPlayButtonController::Describe(Type<CrossPromoPlayButtonController>& type) {
  type.Field("letsPlayText", &CrossPromoPlayButtonController::letsPlayText);
  type.Field("getTheGameText", &CrossPromoPlayButtonController::getTheGameText);
}

// Sets both texts explicitly, so the result does not depend on which one was active before. Either
// may be missing.
void CrossPromoPlayButtonController::OnCreate() {
  if (letsPlayText) letsPlayText->SetActive(false);
  if (getTheGameText) getTheGameText->SetActive(true);
}

// --- the top card
// -----------------------------------------------------------------------------------------------------

void TopCrossPromoView::Describe(Type<TopCrossPromoView>& type) {
  type.Base<LerpFadeView<>>();
  type.Field("proTexts", &TopCrossPromoView::proTexts);
  type.Field("button", &TopCrossPromoView::button);
}

TopCrossPromoView::TopCrossPromoView() { RelayTaps(button, OnClick); }

// The base class fades its own part first; the texts then get the same eased opacity. Only alpha
// is written, so each text keeps its own colour.
void TopCrossPromoView::SetOpen(float lerp) {
  FadedView<>::SetOpen(lerp);
  const float alpha = Evaluate(lerp);
  for (const Ref<ui::Label>& text : proTexts) {
    if (!text) continue;
    Color colour = text->color();
    colour.a = alpha;
    text->SetColor(colour);
  }
}

void TopCrossPromoController::Describe(Type<TopCrossPromoController>& type) {
  type.Base<Controller<TopCrossPromoView>>();
  type.Field("ActiveHeight", &TopCrossPromoController::ActiveHeight);
  type.Field("Spacing", &TopCrossPromoController::Spacing);
  type.Field("nextAppAndroidLink", &TopCrossPromoController::nextAppAndroidLink);
  type.Field("nextAppAndroidImpression", &TopCrossPromoController::nextAppAndroidImpression);
  type.Field("nextAppIOSLink", &TopCrossPromoController::nextAppIOSLink);
  type.Field("nextAppIOSImpression", &TopCrossPromoController::nextAppIOSImpression);
}

void TopCrossPromoController::OnCreate() {
  // Empty links are only reported; the set-up goes on and the card still becomes ready.
  if (nextAppAndroidLink.empty() || nextAppAndroidImpression.empty())
    Extensions::Error(*this, "Links are empty in " + node().name() + ": nextAppAndroidLink:" + nextAppAndroidLink +
                                 ", nextAppAndroidImpression:" + nextAppAndroidImpression + ".");
  Controller::OnCreate();
  IsReady = true;
  ResetController();
}

// Disabling the card counts as closing it: the open flag is cleared before the reset, without
// going through Close.
void TopCrossPromoController::OnDisable() {
  IsOpen = false;
  ResetController();
}

void TopCrossPromoController::AddHandlers() {
  if (TopCrossPromoView* view = View()) {
    view->OnClick.Add(this, &TopCrossPromoController::OnButtonClick);
    view->OnOpenBegin.Add(LifeToken(), [] {});
  }
}

void TopCrossPromoController::Open() {
  IsOpen = true;
  Controller::Open();
}

void TopCrossPromoController::Close() {
  IsOpen = false;
  Controller::Close();
}

void TopCrossPromoController::OnButtonClick() {
  AnalyticsManager::OnCrossPromoClick(CrossPromoVariant::endmap);
  // The stored links are used as they are, with no label added, unlike those of the small and big
  // cards.
  CrossPromoLinks::Open(*this, nextAppAndroidLink, nextAppAndroidImpression);
}

// --- the end-of-game popup
// --------------------------------------------------------------------------------------------

void EndGameCrossPromoView::Describe(Type<EndGameCrossPromoView>& type) {
  type.Base<BasePopupView<>>();
  type.Field("BigCrossPromoPanel", &EndGameCrossPromoView::BigCrossPromoPanel);
  type.Field("MessageText", &EndGameCrossPromoView::MessageText);
  type.Field("exitButton", &EndGameCrossPromoView::exitButton);
}

EndGameCrossPromoView::EndGameCrossPromoView() { RelayTaps(exitButton, OnExitButtonClick); }

void EndGameCrossPromoController::Describe(Type<EndGameCrossPromoController>& type) {
  type.Base<Controller<EndGameCrossPromoView>>();
}

// The order matters: the weights are read before a game is drawn, and the panel is set up before
// the description, which takes the game's name from it.
void EndGameCrossPromoController::Initialize() {
  Controller::Initialize();
  const CrossPromo& model = PromoModel();
  SetCrossPromoRateSettings(RemoteConfigManager::FirebaseConfig().CrossPromoRates);
  int chosen = model.DefaultGameIndex;
  // The list is empty only when the setting is empty and the model has no games; the default index
  // then stands. Otherwise the draw runs from 0 to the sum of the weights.
  if (!CrossPromoRates.empty()) chosen = ChooseGame(GlobalRandom().Range(0.0f, static_cast<float>(TotalWeight())));
  if (EndGameCrossPromoView* view = View(); view && view->BigCrossPromoPanel)
    view->BigCrossPromoPanel->Initialize(model.GetAvailableGameIndex(chosen));
  UpdateDescription();
}

void EndGameCrossPromoController::AddHandlers() {
  if (EndGameCrossPromoView* view = View()) view->OnExitButtonClick.Add(this, &EndGameCrossPromoController::Exit);
}

void EndGameCrossPromoController::Exit() { UIManager::Finish(*this); }

void EndGameCrossPromoController::UpdateDescription() {
  EndGameCrossPromoView* view = View();
  if (!view || !view->MessageText) return;
  // Without a panel the name is empty, and the message is still written.
  const std::string name = view->BigCrossPromoPanel ? view->BigCrossPromoPanel->CrossPromoGame.Name : "";
  UtilityExtensions::CheckAndFixRTL(
      *view->MessageText,
      LocalizationManager::GetFormatted("GameFinishPromo",
                                        "You have completed all the levels, congrats! New levels are on the way. In "
                                        "the meantime, you can play our other game: {0}!",
                                        name));
}

// Writes the weights back in the form the setter reads: game 0 with weight 3 and game 2 with
// weight 1 give "0,3,2,1". It shows the accepted pairs, not the original text.
std::string EndGameCrossPromoController::CrossPromoRateSettings() const {
  std::string text;
  for (const auto& [index, weight] : CrossPromoRates) {
    if (!text.empty()) text += ",";
    text += fmt::format("{0},{1}", index, weight);
  }
  return text;
}

// Reads a flat list of game index and weight pairs, replacing the earlier weights. With three
// games, "0,3,2,1" gives game 0 weight 3 and game 2 weight 1. Pairs with an unreadable number, a
// weight of zero or less, or an index outside the model's games are skipped silently.
void EndGameCrossPromoController::SetCrossPromoRateSettings(const std::string& value) {
  CrossPromoRates.clear();
  const CrossPromo& model = PromoModel();
  if (value.empty()) {
    if (!model.Games.empty()) CrossPromoRates.emplace_back(model.DefaultGameIndex, 1);
    return;
  }
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= value.size()) {
    const std::size_t comma = value.find(',', start);
    std::string part = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // Empty pieces are dropped before pairing, so "0,,3" reads the same as "0,3" and a trailing
    // comma does no harm.
    if (!part.empty()) parts.push_back(std::move(part));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  const auto parse = [](const std::string& text) -> std::optional<int> {
    try {
      std::size_t used = 0;
      const int number = std::stoi(text, &used);
      // The whole piece must be a number: stoi alone would accept "3x" as 3. Text that is no
      // number, or too large for an int, throws and is turned into no value below.
      if (used != text.size()) return std::nullopt;
      return number;
    } catch (const std::exception&) {
      return std::nullopt;
    }
  };
  const int games = static_cast<int>(model.Games.size());
  // Comparing i + 1 with the size leaves out a last index that has no weight: "0,3,1" yields only
  // the pair 0 and 3.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    const auto index = parse(parts[i]);
    const auto weight = parse(parts[i + 1]);
    if (!index || !weight || *weight <= 0 || *index < 0 || *index >= games) continue;
    bool repeated = false;
    for (const auto& entry : CrossPromoRates) repeated = repeated || entry.first == *index;
    // The first weight given for a game stays; a later one is logged and ignored.
    if (repeated) {
      Extensions::Error(*this, fmt::format("ArgumentException: the game index {} is weighted twice", *index));
      continue;
    }
    CrossPromoRates.emplace_back(*index, *weight);
  }
  // If no pair was accepted, the default game gets the only weight, so a non-empty setting always
  // leaves something to draw from.
  if (CrossPromoRates.empty()) CrossPromoRates.emplace_back(model.DefaultGameIndex, 1);
}

int EndGameCrossPromoController::TotalWeight() const {
  int total = 0;
  for (const auto& entry : CrossPromoRates) total += entry.second;
  return total;
}

// Lays the weights end to end and returns the game whose stretch holds r, upper end included. With
// weights 3 and 1, r = 2.5 falls in the first stretch (0 to 3) and r = 3.5 in the second (3 to 4).
// An empty list returns the default game.
int EndGameCrossPromoController::ChooseGame(float r) const {
  int chosen = PromoModel().DefaultGameIndex;
  int lower = 0;
  int running = 0;
  for (const auto& [index, weight] : CrossPromoRates) {
    running += weight;
    chosen = index;
    if (static_cast<float>(lower) < r && r <= static_cast<float>(running)) break;
    lower = running;
  }
  return chosen;
}

}  // namespace tessarel
