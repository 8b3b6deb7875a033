// The map: a scrolling column of pieces with numbered level buttons, the level cursor, and the moves between levels.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"
#include "engine/ui/image.h"
#include "meta/map/map_characters.h"
#include "meta/map/map_config.h"

namespace tessarel {

struct MapCharacterInfo;
class MapCharactersConfig;

namespace ui {
class Label;
class Button;
class ScrollList;
}  // namespace ui

/// How a level button looks: locked ahead, open (the newest level), passed, or completed by a skip.
enum class MapButtonState { Locked, Open, Passed, Skipped };

/// One numbered level button. A locked button answers a tap with a dull sound and a short pulse and raises nothing;
/// any other raises OnButtonClick and bounces.
class MapButtonController final : public Component {
 public:
  static void Describe(Type<MapButtonController>& type);

  Ref<Node> face;
  Ref<ui::Label> number;
  Ref<ui::Button> button;
  Ref<Node> giftBadge;
  Ref<Node> wheelBadge;
  Ref<Node> glow;
  /// The face of a story level, hidden on ordinary levels: its open picture while the level can be played, its
  /// passive one while it is locked or was skipped.
  Ref<ui::Image> special;
  /// The number as a story face shows it, below the picture.
  Ref<ui::Label> specialNumber;
  /// The effect played round the button as its level opens; it is removed after a second.
  std::string nextLevelVFX;

  Event<std::int32_t> OnButtonClick;
  std::int32_t LevelId = 0;

  void Initialize(std::int32_t level);
  void SetState(MapButtonState state);
  MapButtonState State() const { return state_; }
  /// Opens a locked button; false (and nothing changes) when it was open already.
  bool OpenLevel();
  /// Passed (or skipped) once the level is left behind.
  void SetActive(bool passed, bool isSkipped);
  /// For an open button: draws its number ahead in the colour it takes once passed.
  void PreparePassed();
  void SetGift(bool shown);
  void SetLuckyWheel(bool shown);
  void SetGlow(bool shown);
  /// Gives the button a story level's face; an empty picture keeps the one it had.
  void SetSpecialSprite(const ui::PictureSource& activeSprite, const ui::PictureSource& passiveSprite);

 protected:
  void OnCreate() override;

 private:
  void Clicked();
  void ShowSpecialFace();
  void PlayOpeningEffect();
  float RestingScale() const { return state_ == MapButtonState::Open ? 1.2f : 1.0f; }
  MapButtonState state_ = MapButtonState::Locked;
  ui::PictureSource specialActive_;
  ui::PictureSource specialPassive_;
};

/// One piece of the map: numbers its buttons from its first level, hides those above the map's last level, places
/// its characters in their buttons, and shows each button's state from the profile.
class MapPieceController final : public Component {
 public:
  static void Describe(Type<MapPieceController>& type);

  std::vector<Ref<MapButtonController>> buttons;
  /// The piece's character buttons, one for every five of its levels, in map order.
  std::vector<Ref<MapCharacterButtonController>> characterButtons;

  Event<std::int32_t> OnMapButtonClick;
  /// A lit character was tapped: its portrait and card key.
  Event<ui::PictureSource, std::string> OnCharacterButtonClick;

  /// `characters` go into the character buttons in order; buttons beyond them stay empty.
  void InitializeSubElements(std::int32_t minLevelIndex, std::int32_t maxLevelIndex, float pieceBottom,
                             const std::vector<const MapCharacterInfo*>& characters = {});
  /// Shows the states of the current profile again; the glows go.
  void UpdateSubElements();
  MapButtonController* FindButton(std::int32_t level) const;
  /// Sets every button's gift badge again: whether a past gift is offered is a remote value that may arrive late.
  void RefreshGifts() const;
  /// The character button holding the character of that index, or null.
  MapCharacterButtonController* FindCharacterButton(int characterIndex) const;
  const std::vector<MapButtonInfo>& ButtonCache() const { return cache_; }

 private:
  void RefreshButton(MapButtonController& button) const;
  void RefreshCharacters() const;
  std::vector<MapButtonInfo> cache_;
};

/// The cursor over the current level; it bobs while no move runs.
class LevelCursorController final : public Component {
 public:
  static void Describe(Type<LevelCursorController>& type);

  float bobHeight = 24;
  float bobSpeed = 2.5f;
  /// The pointer at the window's edge that shows where the current level lies while it is scrolled away.
  Ref<Node> missingPointer;
  Ref<ui::Button> missingPointerButton;
  /// The pointer's arrow, turned to point down at the bottom edge; the rest of the pointer stays upright.
  Ref<Node> missingPointerArrow;
  float topPadding = 260;
  float bottomPadding = 130;

  /// The portrait of the character being walked towards, on the cursor and on the pointer.
  Ref<ui::Image> activeCharacterImage;
  Ref<ui::Image> missingCharacterIcon;

  /// A tap on the pointer.
  Event<> OnMissingLevelCursorClick;

  void SetCharacter(const ui::PictureSource& sprite);

  /// Opens the pointer at the top or bottom edge, or closes it.
  void SetMissingState(bool isMissing, bool isMissingAtTop);

  void SetPosition(glm::vec2 p);
  void RunLevelTransition(glm::vec2 first, glm::vec2 second, float duration);
  bool IsInTransition() const { return inTransition_; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void MissingPointerClicked();
  Routine Transition(glm::vec2 first, glm::vec2 second, float duration);
  glm::vec2 base_{0, 0};
  float phase_ = 0;
  bool inTransition_ = false;
};

/// The map: lays the pieces out for the screen width, builds and shows only the pieces near the visible window,
/// scrolls to a level and plays the move from a won level to the next one.
class TopCrossPromoController;

class MapController final : public Component {
 public:
  static void Describe(Type<MapController>& type);

  static inline Event<bool> AfterNewLevelOpened;

  Ref<ui::ScrollList> scrollRect;
  Ref<Node> ScrollContentRect;
  Ref<LevelCursorController> LevelCursor;
  /// Units kept built below and above the visible window.
  float padding = 200;

  Event<std::int32_t> OnMapButtonClick;
  /// A lit character was tapped: its portrait and card key.
  Event<ui::PictureSource, std::string> OnCharacterButtonClick;

  void ConfigureMap();
  /// The cursor shows the character of the highest opened level.
  void UpdateNextCharacter();
  void RefreshMapPieces();
  void FocusOnLevel(std::int32_t levelId, float duration);
  void ScrollToLastOpenedLevel(float duration);
  /// The map's first opening focuses the player's level (once the profile is ready); later openings leave the map
  /// where the player left it.
  void FirstOpen();
  void PassLevel(std::int32_t levelId, bool isSkipped);
  /// Draws ahead what a level's button shows once the level is passed (MapButtonController::PreparePassed).
  void PrepareLevelPass(std::int32_t levelId) const;
  void RunLevelTransition(std::int32_t previousLevel, std::int32_t lastLevel, bool isSkipped, float duration);
  void UpdateMapPieces();
  MapButtonController* TryGetButton(std::int32_t levelId) const;
  MapPieceController* InitializeMapPiece(std::int32_t index);
  /// The pieces built so far, by index.
  const std::map<std::int32_t, Ref<MapPieceController>>& Pieces() const { return pieces_; }
  std::int32_t MinVisibleMapIndex() const { return minVisible_; }
  std::int32_t MaxVisibleMapIndex() const { return maxVisible_; }

 protected:
  void OnStart() override;

 private:
  void Scrolled(glm::vec2);
  void RefreshCursorVisibility();
  /// Makes the end-of-map card once the last level's button exists, and opens it while that button is in the window.
  void RefreshTopCrossPromo();
  const MapButtonInfo* FindInfo(std::int32_t level) const;
  void SetContentY(float y);
  float ViewHeight() const;
  Routine LevelFocusRoutine(glm::vec2 p, float duration);
  Routine TransitionRoutine(MapButtonController* second, glm::vec2 first, glm::vec2 secondPosition, float duration);
  /// Has the level's template parsed while the map moves to it, from the move's second frame: the first already
  /// draws the level's new state and starts the move.
  Routine ReadAheadDuringMove(std::int32_t level);
  void ProdigyUnlocked(MapCharacterInfo character);
  MapCharacterButtonController* FindCharacterButton(int characterIndex) const;
  std::vector<const MapCharacterInfo*> CharactersOfPiece(std::int32_t minLevel, std::size_t buttonCount) const;

  MapConfig* config_ = nullptr;
  MapCharactersConfig* characters_ = nullptr;
  /// A character earned by the last win, lit when the move to the next level ends.
  bool isProdigyUnlocked_ = false;
  int unlockedProdigyIndex_ = 0;
  Ref<TopCrossPromoController> topCrossPromo_;
  std::map<std::int32_t, Ref<MapPieceController>> pieces_;
  std::vector<std::int32_t> instantiationOrder_;
  std::int32_t minVisible_ = -1;
  std::int32_t maxVisible_ = -1;
  bool configured_ = false;
  bool isFirstOpened_ = false;
  bool isActiveLevelVisible_ = true;
  /// Once the end-of-map card exists, the lowest the content may go: the card in the middle of the window.
  std::optional<float> minPossibleScrollHeight_;
};

}  // namespace tessarel
