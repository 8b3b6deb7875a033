// The characters on the map: the figure of a character, and the button beside the road that holds it.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/ui/image.h"

namespace tessarel {

namespace ui {
class Button;
}  // namespace ui

struct MapCharacterInfo;

/// A character's figure: the greyed picture shown until the character is earned and the coloured one after.
class MapCharacterController final : public Component {
 public:
  static void Describe(Type<MapCharacterController>& type);

  /// The info-card keys the figure offers to the characters that share it.
  std::vector<std::string> InfoCardKeys;
  Ref<ui::Image> passive;
  Ref<ui::Image> active;

  /// Shows the coloured figure (the grey one fully hidden) or the grey one.
  void SetActive(bool isActive);
  bool IsActive() const { return isActive_; }
  /// Fades the coloured figure in over a second, then shows it for good.
  void Activate();
  /// The coloured figure's picture.
  ui::PictureSource InfoImage() const;

 private:
  bool isActive_ = false;
};

/// A character button beside the road. It holds the figure of one character (none until placed), which faces the road:
/// a right-hand button mirrors it. A tap on a lit character raises OnButtonClick with its picture and card key.
class MapCharacterButtonController final : public Component {
 public:
  static void Describe(Type<MapCharacterButtonController>& type);

  bool isLeftButton = true;
  Ref<ui::Button> button;

  Event<ui::PictureSource, std::string> OnButtonClick;

  /// Places the character's figure, once; a button that already holds one keeps it.
  void InitializeCharacter(const MapCharacterInfo& info);
  /// Lights or greys the figure; nothing without one. A first activation makes the figure hop.
  void SetActive(bool isActive, bool firstActivation);
  bool IsCharacterActive() const { return isCharacterActive_; }
  bool HasCharacter() const { return static_cast<bool>(character_); }
  MapCharacterController* Character() const { return character_.Get(); }
  int Index() const { return index_; }
  const std::string& InfoCardKey() const { return infoCardKey_; }

 protected:
  void OnCreate() override;

 private:
  void Clicked();

  Ref<MapCharacterController> character_;
  ui::PictureSource sprite_;
  std::string infoCardKey_;
  int index_ = -1;
  bool isCharacterActive_ = false;
};

}  // namespace tessarel
