/*
 * Runs the scrolling level map: it builds pieces of road as they come near the window, colours
 * their buttons from the profile and moves the cursor when a level is passed. MapController takes
 * the layout from MapConfig, which it initialises before it places a piece. Scrolling by hand or
 * by code ends in RefreshMapPieces, which builds and hides pieces and updates the cursor pointer
 * and the end-of-map card. Taps travel as events from button to piece to map. PassLevel starts the
 * move to the next level, and AfterNewLevelOpened reports its end, also when no move is possible.
 */
#include "meta/map/map_screen.h"

#include "meta/map/map_characters_config.h"

#include <algorithm>
#include <cmath>

#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "app/levels/level_manager.h"
#include "commerce/cross_promo_cards.h"
#include "core/config/config_assets.h"
#include "core/logging/extensions.h"
#include "core/ui/sub_content_fitter.h"
#include "device/audio/audio_manager.h"
#include "engine/platform/clock.h"
#include "engine/render/color.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/templates/template_library.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/scroll_list.h"
#include "profile/profile_manager.h"

namespace tessarel {

TESSAREL_REGISTER(MapButtonController);
TESSAREL_REGISTER(MapPieceController);
TESSAREL_REGISTER(LevelCursorController);
TESSAREL_REGISTER(MapController);

namespace {

// kTeal, kSun, kLocked and kSkipped colour the faces of passed, open, locked and skipped buttons;
// the two inks and white colour the numbers on them.
constexpr Color kTeal{0x0E / 255.0f, 0x8A / 255.0f, 0x82 / 255.0f, 1};
constexpr Color kSun{0xFF / 255.0f, 0xC9 / 255.0f, 0x3C / 255.0f, 1};
constexpr Color kLocked{0xEE / 255.0f, 0xEC / 255.0f, 0xF6 / 255.0f, 1};
constexpr Color kSkipped{0x9A / 255.0f, 0xC9 / 255.0f, 0xC4 / 255.0f, 1};
constexpr Color kInk{0x2D / 255.0f, 0x2A / 255.0f, 0x4A / 255.0f, 1};
constexpr Color kMutedInk{0x6B / 255.0f, 0x67 / 255.0f, 0x85 / 255.0f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// Until the profile is ready the fallback stands in. With the fallback 1 used for "OpenedLevel",
// the map then looks like a new player's: level 1 open, the rest locked.
std::int32_t ProfileInt(const char* key, std::int32_t fallback) {
  const auto* profile = ProfileManager::Instance();
  return profile && profile->IsReady() ? profile->Get<std::int32_t>(key) : fallback;
}

bool IsSkipped(std::int32_t level) {
  const auto* profile = ProfileManager::Instance();
  if (!profile || !profile->IsReady()) return false;
  // A linear search through the user's records; LN is compared with the level number.
  for (const auto& record : *profile->CurrentUser()->SkippedLevels) {
    if (record.LN == level) return true;
  }
  return false;
}

/// Fits a button to its piece as drawn; a button without a fitter keeps its stored size.
void RefreshFitter(const Component& owner, Node& button, std::string_view message) {
  if (auto* fitter = button.Get<SubContentFitter>()) {
    fitter->Refresh();
  } else {
    Extensions::Error(owner, std::string(message));
  }
}

// A missing node, or one without a graphic, is passed over, so templates may leave the part out.
void SetGraphicColor(Node* node, const Color& color) {
  if (!node) return;
  if (auto* graphic = node->Get<ui::Graphic>()) graphic->SetColor(color);
}

Color NumberColor(MapButtonState state) {
  switch (state) {
    case MapButtonState::Locked:
      return kMutedInk;
    case MapButtonState::Open:
    case MapButtonState::Skipped:
      return kInk;
    // Passed is the state that lands here: white digits on the teal face.
    default:
      return kWhite;
  }
}

}  // namespace

// --- level button ---

void MapButtonController::Describe(Type<MapButtonController>& type) {
  type.Field("face", &MapButtonController::face);
  type.Field("number", &MapButtonController::number);
  type.Field("button", &MapButtonController::button);
  type.Field("giftBadge", &MapButtonController::giftBadge);
  type.Field("wheelBadge", &MapButtonController::wheelBadge);
  type.Field("glow", &MapButtonController::glow);
  type.Field("special", &MapButtonController::special);
  type.Field("specialNumber", &MapButtonController::specialNumber);
  type.Field("nextLevelVFX", &MapButtonController::nextLevelVFX);
}

void MapButtonController::OnCreate() {
  if (button) button->clicked.Add(this, &MapButtonController::Clicked);
}

// Gives the button its number. Both labels get the text, because ShowSpecialFace later chooses
// which one is seen.
void MapButtonController::Initialize(std::int32_t level) {
  LevelId = level;
  if (number) number->SetText(std::to_string(level));
  if (specialNumber) specialNumber->SetText(std::to_string(level));
  node().SetName("Level" + std::to_string(level));
}

void MapButtonController::SetState(MapButtonState state) {
  // Stored first, since RestingScale and ShowSpecialFace below are to follow the new state.
  state_ = state;
  const bool open = state == MapButtonState::Open;
  const Color faceColor = state == MapButtonState::Locked    ? kLocked
                          : open                             ? kSun
                          : state == MapButtonState::Skipped ? kSkipped
                                                             : kTeal;
  // A button without a separate face colours its own node instead.
  SetGraphicColor(face ? face.Get() : &node(), faceColor);
  if (number) number->SetColor(NumberColor(state));
  // The newest level stands raised above the road.
  node().SetLocalScale(glm::vec3(RestingScale()));
  ShowSpecialFace();
}

void MapButtonController::SetSpecialSprite(const ui::PictureSource& activeSprite,
                                           const ui::PictureSource& passiveSprite) {
  // An empty picture keeps the one set before, so this method can replace a special picture but
  // not remove it.
  if (!activeSprite.Empty()) specialActive_ = activeSprite;
  if (!passiveSprite.Empty()) specialPassive_ = passiveSprite;
  ShowSpecialFace();
}

void MapButtonController::ShowSpecialFace() {
  if (!special) return;
  // Skipped levels share the passive picture with locked ones; open and passed levels show the
  // active one.
  const bool playable = state_ == MapButtonState::Open || state_ == MapButtonState::Passed;
  const ui::PictureSource& picture = playable ? specialActive_ : specialPassive_;
  special->node().SetActive(!picture.Empty());
  if (!picture.Empty()) special->SetPicture(picture);
  // The plain number gives way to specialNumber while a picture is shown. Without a specialNumber
  // it stays visible, so the level can still be read.
  if (number && specialNumber) number->node().SetActive(picture.Empty());
}

void MapButtonController::PreparePassed() {
  // Only the open button is about to change from ink to white digits, so the other states need no
  // preparation.
  if (number && state_ == MapButtonState::Open) number->PrepareColor(NumberColor(MapButtonState::Passed));
}

// Opens a locked level and plays the effect. The result is true only for a real change from locked
// to open; TransitionRoutine uses it to decide on its pause and on what it reports.
bool MapButtonController::OpenLevel() {
  if (state_ != MapButtonState::Locked) return false;
  SetState(MapButtonState::Open);
  PlayOpeningEffect();
  return true;
}

void MapButtonController::PlayOpeningEffect() {
  // The effect is optional: with no template named, or one that fails to build, the level is
  // already open and stays so.
  if (nextLevelVFX.empty()) return;
  std::unique_ptr<Node> made;
  try {
    made = TemplateLibrary::Instance().Instantiate(scene(), nextLevelVFX);
  } catch (const std::exception& error) {
    Extensions::Error(*this, "The level opening effect " + nextLevelVFX + ": " + error.what());
    return;
  }
  Node& effect = node().Adopt(std::move(made));
  // Under the number and the badges, over the face.
  effect.SetAsFirstSibling();
  // Owned by the scene, not the button: a piece closed by a scroll must not leave the effect behind.
  scene().routines().Start([](Ref<Node> shown) -> Routine {
    // The reference is a parameter, not a capture: parameters live in the coroutine's frame across
    // the wait, while the temporary lambda is gone by then.
    co_await RealSeconds(1);
    // The effect is a child of the button and may have been destroyed with it during the second.
    if (shown) shown->Destroy();
  }(Ref<Node>(&effect)));
}

void MapButtonController::SetActive(bool passed, bool isSkipped) {
  // Never takes a level back: false leaves the present state as it is.
  if (!passed) return;
  SetState(isSkipped ? MapButtonState::Skipped : MapButtonState::Passed);
}

void MapButtonController::SetGift(bool shown) {
  if (giftBadge) giftBadge->SetActive(shown);
}

void MapButtonController::SetLuckyWheel(bool shown) {
  if (wheelBadge) wheelBadge->SetActive(shown);
}

void MapButtonController::SetGlow(bool shown) {
  if (glow) glow->SetActive(shown);
}

void MapButtonController::Clicked() {
  // Taken before the event is raised, so a listener that changes the button's state does not alter
  // the scale given to the effect.
  const glm::vec2 resting(RestingScale());
  if (state_ == MapButtonState::Locked) {
    ButtonSfxController::PlayInactiveEffect(node(), resting, true, 1.1f);
    return;
  }
  // Open, passed and skipped levels all report the tap; only a locked one returns above without
  // raising the event.
  OnButtonClick.Raise(LevelId);
  ButtonSfxController::PlayEffect(node(), resting, true, 1.1f);
}

// --- piece ---

void MapPieceController::Describe(Type<MapPieceController>& type) {
  type.Field("buttons", &MapPieceController::buttons);
  type.Field("characterButtons", &MapPieceController::characterButtons);
}

void MapPieceController::InitializeSubElements(std::int32_t minLevelIndex, std::int32_t maxLevelIndex,
                                               float pieceBottom,
                                               const std::vector<const MapCharacterInfo*>& characters) {
  // Numbers the buttons in list order, fills the cache and connects the taps. It is meant to run
  // once for a piece, as InitializeMapPiece does: a second run would add the tap listeners again.
  cache_.clear();
  const auto* levels = LevelManager::Instance();
  std::int32_t level = minLevelIndex;
  for (auto& ref : buttons) {
    auto* button = ref.Get();
    // An empty reference uses up no level number, unlike a button hidden for lying above the last
    // level.
    if (!button) continue;
    // With levels starting at 21 and a maximum of 23, the fourth button is hidden. It is not
    // cached either, so FindButton and the refreshes never meet it.
    if (level > maxLevelIndex) {
      button->node().SetActive(false);
      ++level;
      continue;
    }
    button->Initialize(level);
    // LifeToken ties the listener to this piece, whose pointer the lambda holds.
    button->OnButtonClick.Add(LifeToken(), [this](std::int32_t tapped) { OnMapButtonClick.Raise(tapped); });
    RefreshButton(*button);
    // Every fifth level glows when the piece is built: a character waits there.
    button->SetGlow(level % 5 == 0);
    ui::PictureSource active;
    ui::PictureSource passive;
    if (levels && levels->TryGetSpecialMapButtonSprite(level, active, passive))
      button->SetSpecialSprite(active, passive);
    // Fitted before the position is read, so that the cache holds the place after fitting.
    RefreshFitter(*this, button->node(), "SubContentFitter is needed in MapButtons.");
    const auto p = button->node().anchoredPosition();
    // Turns a height within the piece into one within the scroll content: a button at 150 on a
    // piece whose bottom is at 1000 is cached at 1150. The x is kept as it is because the piece is
    // centred.
    cache_.emplace_back(button, p.x, pieceBottom + p.y);
    ++level;
  }
  // Place i takes character i of the list, so the order of characterButtons decides who stands
  // where.
  for (std::size_t i = 0; i < characterButtons.size(); ++i) {
    auto* holder = characterButtons[i].Get();
    if (!holder) continue;
    RefreshFitter(*this, holder->node(), "SubContentFitter is needed in MapCharacters.");
    if (i >= characters.size() || !characters[i]) {
      // No character is met here (past the last level): the place stays empty.
      holder->node().SetActive(false);
      continue;
    }
    holder->InitializeCharacter(*characters[i]);
    holder->OnButtonClick.Add(LifeToken(), [this](const ui::PictureSource& sprite, const std::string& key) {
      OnCharacterButtonClick.Raise(sprite, key);
    });
  }
  // Comes after the figures are placed, because places without a character are skipped.
  RefreshCharacters();
  // Gift badges set before the remote configuration arrived are worked out again when it does. The
  // captured reference is checked because the piece may be gone by then.
  if (!RemoteConfigManager::IsReady()) {
    RemoteConfigManager::WhenReady([piece = Ref<MapPieceController>(this)](GameConfig&) {
      if (piece) piece->RefreshGifts();
    });
  }
}

void MapPieceController::RefreshGifts() const {
  const auto* levels = LevelManager::Instance();
  // Touches the gift badges alone; button states, glows and characters keep what they show.
  for (const auto& info : cache_) {
    if (info.Controller) info.Controller->SetGift(levels && levels->CheckGift(info.Controller->LevelId));
  }
}

// Lights the figures by whole groups of five: with level 5 opened, (5 - 1) / 5 = 0 characters are
// lit, with level 6 character 0 is, and with level 11 characters 0 and 1 are.
void MapPieceController::RefreshCharacters() const {
  // A character is lit once the level after its fifth one is open.
  const auto earned = (ProfileInt("OpenedLevel", 1) - 1) / 5;
  for (const auto& ref : characterButtons) {
    // The second argument is false, so a refresh lights a figure without the hop kept for the
    // moment it is earned.
    if (auto* holder = ref.Get(); holder && holder->HasCharacter()) holder->SetActive(holder->Index() < earned, false);
  }
}

MapCharacterButtonController* MapPieceController::FindCharacterButton(int characterIndex) const {
  for (const auto& ref : characterButtons) {
    if (auto* holder = ref.Get(); holder && holder->HasCharacter() && holder->Index() == characterIndex) return holder;
  }
  return nullptr;
}

void MapPieceController::RefreshButton(MapButtonController& button) const {
  // With level 12 opened, 13 is locked, 12 is open, and 11 is skipped or passed depending on the
  // user's skip records.
  const auto opened = ProfileInt("OpenedLevel", 1);
  const auto level = button.LevelId;
  button.SetState(level > opened     ? MapButtonState::Locked
                  : level == opened  ? MapButtonState::Open
                  : IsSkipped(level) ? MapButtonState::Skipped
                                     : MapButtonState::Passed);
  const auto* levels = LevelManager::Instance();
  button.SetGift(levels && levels->CheckGift(level));
  button.SetLuckyWheel(levels && levels->CheckLuckyWheel(level));
}

void MapPieceController::UpdateSubElements() {
  for (const auto& info : cache_) {
    if (!info.Controller) continue;
    RefreshButton(*info.Controller);
    // The glow given when the piece was built ends with the first update; nothing here turns it on
    // again.
    info.Controller->SetGlow(false);
  }
  RefreshCharacters();
}

// Finds a button of this piece by its level; null for a level on another piece or above the map's
// maximum.
MapButtonController* MapPieceController::FindButton(std::int32_t level) const {
  for (const auto& info : cache_) {
    if (info.Controller && info.Controller->LevelId == level) return info.Controller;
  }
  return nullptr;
}

// --- cursor ---

void LevelCursorController::Describe(Type<LevelCursorController>& type) {
  type.Field("bobHeight", &LevelCursorController::bobHeight);
  type.Field("bobSpeed", &LevelCursorController::bobSpeed);
  type.Field("missingPointer", &LevelCursorController::missingPointer);
  type.Field("missingPointerButton", &LevelCursorController::missingPointerButton);
  type.Field("missingPointerArrow", &LevelCursorController::missingPointerArrow);
  type.Field("topPadding", &LevelCursorController::topPadding);
  type.Field("bottomPadding", &LevelCursorController::bottomPadding);
  type.Field("activeCharacterImage", &LevelCursorController::activeCharacterImage);
  type.Field("missingCharacterIcon", &LevelCursorController::missingCharacterIcon);
}

void LevelCursorController::SetCharacter(const ui::PictureSource& sprite) {
  // An empty picture keeps the portrait shown before instead of blanking the cursor.
  if (sprite.Empty()) return;
  if (activeCharacterImage) activeCharacterImage->SetPicture(sprite);
  if (missingCharacterIcon) missingCharacterIcon->SetPicture(sprite);
}

void LevelCursorController::OnCreate() {
  if (missingPointerButton) missingPointerButton->clicked.Add(this, &LevelCursorController::MissingPointerClicked);
  // Hidden until RefreshCursorVisibility finds the cursor outside the window.
  if (missingPointer) missingPointer->SetActive(false);
}

void LevelCursorController::MissingPointerClicked() {
  // MapController answers this by scrolling back to the cursor's level in half a second.
  OnMissingLevelCursorClick.Raise();
  if (missingPointer) ButtonSfxController::PlayEffect(*missingPointer, {1, 1}, true, 1.1f);
}

void LevelCursorController::SetMissingState(bool isMissing, bool isMissingAtTop) {
  if (!missingPointer) return;
  missingPointer->SetActive(isMissing);
  if (!isMissing) return;
  // Above the window the pointer hangs topPadding below the upper edge; otherwise it stands
  // bottomPadding over the lower edge with its arrow turned by 180 degrees.
  const float y = isMissingAtTop ? 1.0f : 0.0f;
  missingPointer->SetAnchors({0.5f, y}, {0.5f, y});
  missingPointer->SetAnchoredPosition({0.0f, isMissingAtTop ? -topPadding : bottomPadding});
  if (missingPointerArrow) missingPointerArrow->SetLocalEulerAngles({0, 0, isMissingAtTop ? 0.0f : 180.0f});
}

void LevelCursorController::SetPosition(glm::vec2 p) {
  // Kept apart from the node's position, which OnUpdate rewrites each frame as this base plus the
  // bob.
  base_ = p;
  node().SetAnchoredPosition(p);
}

void LevelCursorController::OnUpdate() {
  // The transition writes the same position, so the bob pauses until it has finished.
  if (inTransition_) return;
  phase_ += Clock().deltaTime * bobSpeed;
  // The sine is shifted to run from 0 to 2, so the cursor rises between 0 and bobHeight and never
  // dips below its base: with a height of 10, phase 0 gives 5.
  node().SetAnchoredPosition(base_ + glm::vec2(0, bobHeight * 0.5f * (1 + std::sin(phase_))));
}

void LevelCursorController::RunLevelTransition(glm::vec2 first, glm::vec2 second, float duration) {
  Run(Transition(first, second, duration));
}

Routine LevelCursorController::Transition(glm::vec2 first, glm::vec2 second, float duration) {
  inTransition_ = true;
  phase_ = 0;
  float t = 0;
  // A duration of zero or less skips the loop, and the division with it, and puts the cursor
  // straight at its destination.
  while (t < duration) {
    node().SetAnchoredPosition(first + (second - first) * (t / duration));
    co_await NextFrame();
    t += Clock().unscaledDeltaTime;
  }
  // The base moves before the flag is cleared, or the next bob would throw the cursor back to the
  // old level.
  base_ = second;
  node().SetAnchoredPosition(second);
  inTransition_ = false;
}

// --- map ---

void MapController::Describe(Type<MapController>& type) {
  type.Field("scrollRect", &MapController::scrollRect);
  type.Field("ScrollContentRect", &MapController::ScrollContentRect);
  type.Field("LevelCursor", &MapController::LevelCursor);
  type.Field("padding", &MapController::padding);
}

void MapController::OnStart() {
  ConfigureMap();
  // Shows a first position at once. Before the profile is ready this is level 1, which FirstOpen
  // can later correct.
  ScrollToLastOpenedLevel(0);
}

float MapController::ViewHeight() const { return node().Size().y; }

void MapController::ConfigureMap() {
  if (configured_) return;
  config_ = ConfigAssets::Load<MapConfig>();
  if (!config_ || !ScrollContentRect) {
    Extensions::Error(*this, "The map has no configuration or no scroll content.");
    return;
  }
  // Set only when the configuration and the content exist, so a failed attempt can be repeated;
  // after it, the listeners below are added just once.
  configured_ = true;
  const auto geometry = config_->Initialize(node().Size().x, ViewHeight());
  // The content takes the full height of all pieces now, although the pieces themselves are built
  // later, as they are needed.
  ScrollContentRect->SetSizeDelta({geometry.width, geometry.height});
  if (scrollRect) scrollRect->valueChanged.Add(this, &MapController::Scrolled);
  if (LevelCursor) LevelCursor->OnMissingLevelCursorClick.Add(LifeToken(), [this] { ScrollToLastOpenedLevel(0.5f); });
  characters_ = ConfigAssets::Load<MapCharactersConfig>();
  // Portraits must be resolved before UpdateNextCharacter hands one to the cursor.
  if (characters_) characters_->ResolvePictures();
  LevelManager::OnProdigyUnlocked.Add(this, &MapController::ProdigyUnlocked);
  UpdateNextCharacter();
}

// Its parameter is that of the level manager's event, which it is added to as a member function.
void MapController::ProdigyUnlocked(MapCharacterInfo character) {  // NOLINT(performance-unnecessary-value-param)
  // Only remembered here. TransitionRoutine lights the figure when the cursor arrives and then
  // clears the flag.
  isProdigyUnlocked_ = true;
  unlockedProdigyIndex_ = character.CharacterIndex;
}

void MapController::UpdateNextCharacter() {
  if (!LevelCursor) return;
  const MapCharacterInfo* next = nullptr;
  // The level manager's choice comes first. The fallback goes by the opened level: 12 gives index
  // 2, and an index past the list gives the last character.
  if (const auto* levels = LevelManager::Instance()) next = levels->NextProdigy();
  if (!next && characters_)
    next = characters_->GetByIndex(MapCharactersConfig::CharacterIndexOfLevel(ProfileInt("OpenedLevel", 1)));
  if (next) LevelCursor->SetCharacter(next->CharacterSprite);
}

std::vector<const MapCharacterInfo*> MapController::CharactersOfPiece(std::int32_t minLevel,
                                                                      std::size_t buttonCount) const {
  std::vector<const MapCharacterInfo*> found;
  if (!characters_) return found;
  const auto count = static_cast<int>(characters_->Characters.size());
  // Begins with the character of the piece's lowest level: level 21 gives (21 - 1) / 5 = 4, so
  // three places get characters 4, 5 and 6. Near the end of the list fewer come back, and the
  // piece hides the places left over.
  for (int index = MapCharactersConfig::CharacterIndexOfLevel(minLevel); index < count && found.size() < buttonCount;
       ++index) {
    // Points into the configuration's own list, which must not grow or shrink while these pointers
    // are in use.
    found.push_back(&characters_->Characters[static_cast<std::size_t>(index)]);
  }
  return found;
}

MapCharacterButtonController* MapController::FindCharacterButton(int characterIndex) const {
  MapCharacterButtonController* found = nullptr;
  for (const auto& [index, ref] : pieces_) {
    if (!ref) continue;
    // The search goes on after a hit, so if two pieces hold the same character, the one visited
    // last is returned.
    if (auto* holder = ref->FindCharacterButton(characterIndex)) found = holder;
  }
  return found;
}

void MapController::Scrolled(glm::vec2) { RefreshMapPieces(); }

// Moves the content from code and brings the pieces up to date at once, so callers can rely on the
// window being filled.
void MapController::SetContentY(float y) {
  if (!ScrollContentRect) return;
  ScrollContentRect->SetAnchoredPosition({ScrollContentRect->anchoredPosition().x, y});
  RefreshMapPieces();
}

MapPieceController* MapController::InitializeMapPiece(std::int32_t index) {
  // A piece is built once and afterwards only hidden or shown, so its listeners and cached
  // positions stay valid.
  if (const auto it = pieces_.find(index); it != pieces_.end()) return it->second.Get();
  if (!config_ || index < 0 || static_cast<std::size_t>(index) >= config_->mapPaths.size()) return nullptr;
  const auto i = static_cast<std::size_t>(index);
  std::unique_ptr<Node> built;
  try {
    built = TemplateLibrary::Instance().Instantiate(scene(), config_->mapPaths[i]);
  } catch (const std::exception& error) {
    // A template that fails leaves no entry in pieces_, so the next call for this index tries
    // again.
    Extensions::Error(*this, std::string("Map piece ") + config_->mapPaths[i] + ": " + error.what());
    return nullptr;
  }
  Node& piece = ScrollContentRect->Adopt(std::move(built));
  piece.SetName("Map" + std::to_string(index));
  // The cumulative height is the piece's top edge: with heights 1000 and 800, piece 1 starts at
  // 1800 - 800 = 1000.
  const float bottom = config_->CumulativeMapHeights[i] - config_->MapHeights[i];
  piece.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  piece.SetPivot({0.5f, 0.0f});
  piece.SetSizeDelta({config_->viewRectSize[0], config_->MapHeights[i]});
  piece.SetAnchoredPosition({0.0f, bottom});
  auto* controller = piece.Get<MapPieceController>();
  if (!controller) {
    Extensions::Error(*this, config_->mapPaths[i] + " has no MapPieceController");
    return nullptr;
  }
  // The piece needs its final size and place first, because its buttons are fitted to it and
  // cached relative to its bottom.
  controller->InitializeSubElements(config_->MapMinLevels[i], config_->MaxLevelIndex, bottom,
                                    CharactersOfPiece(config_->MapMinLevels[i], controller->characterButtons.size()));
  controller->OnMapButtonClick.Add(LifeToken(), [this](std::int32_t level) { OnMapButtonClick.Raise(level); });
  controller->OnCharacterButtonClick.Add(LifeToken(), [this](const ui::PictureSource& sprite, const std::string& key) {
    OnCharacterButtonClick.Raise(sprite, key);
  });
  pieces_[index] = controller;
  instantiationOrder_.push_back(index);
  // Higher pieces lie behind lower ones; the cursor stays in front of every piece.
  for (const auto& [pieceIndex, ref] : pieces_) {
    if (ref) ref->node().SetAsFirstSibling();
  }
  if (LevelCursor) LevelCursor->node().SetAsLastSibling();
  return controller;
}

void MapController::RefreshMapPieces() {
  if (!config_ || !ScrollContentRect || config_->CumulativeMapHeights.empty()) return;
  // The content moves down as the player climbs, so its negated y is the height of the window's
  // lower edge.
  const float scrolled = -ScrollContentRect->anchoredPosition().y;
  const float low = scrolled - padding;
  const float high = scrolled + ViewHeight() + padding;
  const auto& tops = config_->CumulativeMapHeights;
  const auto count = static_cast<std::int32_t>(tops.size());
  std::int32_t lowest = -1;
  std::int32_t highest = -1;
  for (std::int32_t i = 0; i < count; ++i) {
    // Each bound takes the first piece whose top lies above it. With y at -500, a view of 800 and
    // a padding of 100, the window runs from 400 to 1400; tops of 1000 and 1800 then give pieces 0
    // to 1.
    if (lowest < 0 && tops[static_cast<std::size_t>(i)] > low) lowest = i;
    if (highest < 0 && tops[static_cast<std::size_t>(i)] > high) highest = i;
  }
  // A window reaching past the map's top still shows the last piece.
  if (highest < 0) highest = count - 1;
  if (lowest < 0) lowest = count - 1;
  // The cursor pointer and the card depend on the exact scroll position, so they are updated
  // before the return for an unchanged range of pieces.
  RefreshCursorVisibility();
  RefreshTopCrossPromo();
  if (lowest == minVisible_ && highest == maxVisible_) return;
  for (const auto& [index, ref] : pieces_) {
    // Hidden pieces are kept, and their buttons can still be found and updated.
    if (ref && (index < lowest || index > highest)) ref->node().SetActive(false);
  }
  for (std::int32_t i = lowest; i <= highest; ++i) {
    if (auto* piece = InitializeMapPiece(i)) piece->node().SetActive(true);
  }
  // Stored before the card is refreshed, because that may move the content and enter this method
  // again.
  minVisible_ = lowest;
  maxVisible_ = highest;
  // Repeated because the piece with the last level may have been built just above, and the card
  // cannot be placed without that level's button.
  RefreshTopCrossPromo();
}

void MapController::RefreshTopCrossPromo() {
  if (!config_ || !ScrollContentRect) return;
  if (!topCrossPromo_ && !TopCrossPromoController::IsReady) {
    const MapButtonInfo* last = FindInfo(config_->MaxLevelIndex);
    // The last level's piece is not built yet; a later scroll tries again.
    if (!last) return;
    topCrossPromo_ = config_->InstantiateTopCrossPromo(*ScrollContentRect, last->PositionToViewRect[1]);
    if (LevelCursor) LevelCursor->node().SetAsLastSibling();
    // The content y that centres the card: with a view of 800 and the card at 5200 it is 400 -
    // 5200 = -4800, and lower values are pulled back to it.
    if (topCrossPromo_) minPossibleScrollHeight_ = ViewHeight() * 0.5f - topCrossPromo_->node().anchoredPosition().y;
  }
  TopCrossPromoController* card = topCrossPromo_.Get();
  if (!card) return;
  // The road above the card leads nowhere yet: the map stops with the card in the middle of the window.
  if (minPossibleScrollHeight_ && ScrollContentRect->anchoredPosition().y < *minPossibleScrollHeight_) {
    if (scrollRect) scrollRect->Stop();
    // This comes back here through RefreshMapPieces, but only once: the content then stands
    // exactly at the limit and no longer below it.
    SetContentY(*minPossibleScrollHeight_);
    return;
  }
  // Open while the last level's button is in the window, that is, once the player has scrolled to the end of the road.
  const float windowTop = -ScrollContentRect->anchoredPosition().y + ViewHeight();
  const bool due = windowTop > card->ActiveHeight;
  if (due && !card->IsOpen) {
    card->Open();
  } else if (!due && card->IsOpen) {
    card->Close();
  }
}

void MapController::RefreshCursorVisibility() {
  // During a transition the cursor and the content move together, so the pointer is left alone
  // until the cursor has arrived.
  if (!LevelCursor || LevelCursor->IsInTransition()) return;
  // The cursor's height over the middle of the window.
  const float scrolled = -ScrollContentRect->anchoredPosition().y;
  // A cursor at 3000 with the content at -500 and a view of 800 gives 3000 - 500 - 400 = 2100: far
  // above the middle, so the pointer goes to the top.
  const float c = LevelCursor->node().anchoredPosition().y - scrolled - ViewHeight() * 0.5f;
  const bool visible = std::abs(c) < ViewHeight() * 0.5f;
  // The pointer is changed only when the cursor enters or leaves the window, not on every scroll
  // step.
  if (visible == isActiveLevelVisible_) return;
  isActiveLevelVisible_ = visible;
  LevelCursor->SetMissingState(!visible, c > 0);
}

// Looks a level up in the pieces built so far; null means its piece is not built or its button was
// hidden. The result points into the piece's cache and holds only while that cache is left
// unchanged.
const MapButtonInfo* MapController::FindInfo(std::int32_t level) const {
  for (const auto index : instantiationOrder_) {
    const auto it = pieces_.find(index);
    if (it == pieces_.end() || !it->second) continue;
    for (const auto& info : it->second->ButtonCache()) {
      if (info.Controller && info.Controller->LevelId == level) return &info;
    }
  }
  return nullptr;
}

MapButtonController* MapController::TryGetButton(std::int32_t levelId) const {
  const auto* info = FindInfo(levelId);
  return info ? info->Controller : nullptr;
}

void MapController::FocusOnLevel(std::int32_t levelId, float duration) {
  if (!config_) return;
  // The button's position is known only once its piece exists, so the piece is built before the
  // lookup, even far outside the window.
  InitializeMapPiece(config_->PieceOfLevel(levelId));
  // Keeps the level on the map: with a maximum of 374, 0 becomes 1 and 400 becomes 374.
  const auto level = std::min(config_->MaxLevelIndex, std::max(1, levelId));
  const auto* info = FindInfo(level);
  if (!info) return;
  const glm::vec2 p{info->PositionToViewRect[0], info->PositionToViewRect[1]};
  if (duration > 0) {
    Run(LevelFocusRoutine(p, duration));
  } else {
    // Puts the button in the middle of the window: for a button at 1150 and a view of 800 the
    // content goes to -750, and the window's middle is then 750 + 400 = 1150.
    SetContentY(ViewHeight() * 0.5f - p.y);
  }
  // The cursor is placed at once, even when the content is still scrolling towards it.
  if (LevelCursor) LevelCursor->SetPosition(p);
}

Routine MapController::LevelFocusRoutine(glm::vec2 p, float duration) {
  const float start = ScrollContentRect->anchoredPosition().y;
  const float target = ViewHeight() * 0.5f - p.y;
  float t = 0;
  while (true) {
    t += Clock().deltaTime;
    // The duration is a divisor and must be above zero. The clamp makes the last step land exactly
    // on the target, however long the frame was.
    const float lerp = std::clamp(t / duration, 0.0f, 1.0f);
    // Going through SetContentY builds the pieces that the scroll passes on its way.
    SetContentY(start + (target - start) * lerp);
    if (lerp >= 1.0f) break;
    co_await NextFrame();
  }
}

void MapController::ScrollToLastOpenedLevel(float duration) {
  // Centres on the profile's "LevelIndex", which the transition moves forward, and not on
  // "OpenedLevel", which decides what is locked.
  FocusOnLevel(ProfileInt("LevelIndex", 1), duration);
  RefreshMapPieces();
  // The profile may have arrived since the map was configured.
  UpdateNextCharacter();
}

void MapController::FirstOpen() {
  if (isFirstOpened_) return;
  isFirstOpened_ = true;
  auto* profile = ProfileManager::Instance();
  // With no profile at all there is nothing to wait for, so the map opens at the fallback level 1.
  if (!profile || profile->IsReady()) {
    ScrollToLastOpenedLevel(0);
    return;
  }
  profile->WhenReady([map = Ref<MapController>(this)](InitializationResult) {
    if (map) map->ScrollToLastOpenedLevel(0);
  });
}

void MapController::PrepareLevelPass(std::int32_t levelId) const {
  // A level whose piece is not built is passed over.
  if (auto* button = TryGetButton(levelId)) button->PreparePassed();
}

void MapController::PassLevel(std::int32_t levelId, bool isSkipped) {
  // Level 373 with a maximum of 374 still moves on to 374; level 374 goes to the other branch.
  if (config_ && levelId < config_->MaxLevelIndex) {
    RunLevelTransition(levelId, levelId + 1, isSkipped, 1.0f);
  } else {
    // Nothing to move to: the walk must still go on.
    AfterNewLevelOpened.Raise(false);
  }
}

void MapController::RunLevelTransition(std::int32_t previousLevel, std::int32_t lastLevel, bool isSkipped,
                                       float duration) {
  // Puts the content and cursor at the starting level without animation; this also builds the
  // piece that level stands on.
  FocusOnLevel(previousLevel, 0);
  // The destination may lie on a piece that is not built yet; build it, or the move could never end.
  if (config_) InitializeMapPiece(config_->PieceOfLevel(lastLevel));
  const auto* first = FindInfo(previousLevel);
  const auto* second = FindInfo(lastLevel);
  if (!first || !second) {
    // Raised here too, since a caller waiting for the event would otherwise never continue.
    AfterNewLevelOpened.Raise(false);
    return;
  }
  first->Controller->SetActive(true, isSkipped);
  if (auto* profile = ProfileManager::Instance(); profile && profile->IsReady()) {
    // Set before the animation starts, so the new level is recorded even if the move does not
    // finish.
    profile->Set("LevelIndex", ModelValue(lastLevel));
  }
  Run(ReadAheadDuringMove(lastLevel));
  Run(TransitionRoutine(second->Controller, {first->PositionToViewRect[0], first->PositionToViewRect[1]},
                        {second->PositionToViewRect[0], second->PositionToViewRect[1]}, duration));
}

Routine MapController::TransitionRoutine(MapButtonController* second, glm::vec2 first, glm::vec2 secondPosition,
                                         float duration) {
  // The cursor runs in a routine of its own while this one waits for the scroll; both get the same
  // duration so that they travel side by side.
  if (LevelCursor) LevelCursor->RunLevelTransition(first, secondPosition, duration);
  co_await LevelFocusRoutine(secondPosition, duration);
  // False when the level was already open, for example when an older level is passed again; the
  // pause below is then left out.
  const bool isFirstOpen = second && second->OpenLevel();
  if (isProdigyUnlocked_) {
    // The character earned by this win comes to life as the cursor arrives.
    isProdigyUnlocked_ = false;
    // The second true asks for the hop of a first activation. If no built piece holds the
    // character, nothing is lit here.
    if (auto* holder = FindCharacterButton(unlockedProdigyIndex_)) holder->SetActive(true, true);
    UpdateNextCharacter();
  }
  // Gives the opening effect time to be seen before listeners go on.
  if (isFirstOpen) co_await RealSeconds(0.75);
  AfterNewLevelOpened.Raise(isFirstOpen);
}

Routine MapController::ReadAheadDuringMove(std::int32_t level) {
  // Waits a frame so that the reading does not fall into the one that starts the move.
  co_await NextFrame();
  if (auto* levels = LevelManager::Instance()) levels->ReadAheadMapLevel(level);
}

void MapController::UpdateMapPieces() {
  // Includes hidden pieces, so they are already up to date when a scroll shows them again.
  for (const auto& [index, ref] : pieces_) {
    if (ref) ref->UpdateSubElements();
  }
  UpdateNextCharacter();
}

}  // namespace tessarel
