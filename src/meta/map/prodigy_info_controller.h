// The character's info card, opened when a character is earned or its button is tapped.
#pragma once

#include <string>
#include <vector>

#include "core/screens/controller.h"
#include "device/screens/popup_view.h"
#include "engine/scene/event.h"
#include "engine/ui/image.h"

namespace tessarel {

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

/// The card: the character's portrait, name and line, and the titles and button text for a first meeting or a
/// later visit. Chinese, whose line runs longer in few characters, has a panel of its own.
class ProdigyInfoView final : public BasePopupView<> {
 public:
  static void Describe(Type<ProdigyInfoView>& type);
  ProdigyInfoView();

  Ref<ui::Image> CharacterImage;
  Ref<ui::Label> NameText;
  Ref<ui::Label> InfoText;
  Ref<ui::Label> LongInfoText;
  Ref<ui::Button> continueButton;
  Ref<Node> ShortTextPanel;
  Ref<Node> LongTextPanel;
  std::vector<Ref<Node>> FirstTimeTitleAndButtonText;
  std::vector<Ref<Node>> RegularTitleAndButtonText;

  Event<> OnContinueClick;
};

class ProdigyInfoController final : public Controller<ProdigyInfoView> {
 public:
  static void Describe(Type<ProdigyInfoController>& type);

  void AddHandlers() override;
  /// Shows the character's picture and card; the first-time texts when it was just earned.
  void SetProdigy(bool isFirstTime, const ui::PictureSource& characterIcon, const std::string& infoKey);

 private:
  void Continue();
};

}  // namespace tessarel
