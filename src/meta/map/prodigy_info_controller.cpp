/*
 * Fills a character's card from a text key and a portrait, then closes it on the continue tap. The
 * view relays its button's taps into OnContinueClick, which the controller subscribes to in
 * AddHandlers and answers in Continue. SetProdigy writes straight into the view and keeps no copy,
 * so a call made before the view exists is lost. It also sets BgLock, which Continue clears again.
 */
#include "meta/map/prodigy_info_controller.h"

#include "app/gui/screen_table.h"
#include "app/gui/ui_manager.h"
#include "device/localization/localization_manager.h"
#include "device/localization/right_to_left_text.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"

namespace tessarel {

TESSAREL_REGISTER(ProdigyInfoView);
TESSAREL_REGISTER(ProdigyInfoController);
TESSAREL_SCREEN(GuiState::Prodigy, ProdigyInfoController, GuiOpening::PushUnmount);

void ProdigyInfoView::Describe(Type<ProdigyInfoView>& type) {
  type.Base<BasePopupView<>>();
  type.Field("CharacterImage", &ProdigyInfoView::CharacterImage);
  type.Field("NameText", &ProdigyInfoView::NameText);
  type.Field("InfoText", &ProdigyInfoView::InfoText);
  type.Field("LongInfoText", &ProdigyInfoView::LongInfoText);
  type.Field("continueButton", &ProdigyInfoView::continueButton);
  type.Field("ShortTextPanel", &ProdigyInfoView::ShortTextPanel);
  type.Field("LongTextPanel", &ProdigyInfoView::LongTextPanel);
  type.Field("FirstTimeTitleAndButtonText", &ProdigyInfoView::FirstTimeTitleAndButtonText);
  type.Field("RegularTitleAndButtonText", &ProdigyInfoView::RegularTitleAndButtonText);
}

ProdigyInfoView::ProdigyInfoView() { RelayTaps(continueButton, OnContinueClick); }

void ProdigyInfoController::Describe(Type<ProdigyInfoController>& type) { type.Base<Controller<ProdigyInfoView>>(); }

void ProdigyInfoController::AddHandlers() {
  if (auto* view = View()) view->OnContinueClick.Add(this, &ProdigyInfoController::Continue);
}

// One key yields both texts: "Fox" reads the line from "Fox" and the name from "FoxName".
void ProdigyInfoController::SetProdigy(bool isFirstTime, const ui::PictureSource& characterIcon,
                                       const std::string& infoKey) {
  auto* view = View();
  if (!view) return;
  const std::string text = LocalizationManager::Get(infoKey, "");
  // An empty picture leaves the portrait that was there.
  if (view->CharacterImage && !characterIcon.Empty()) view->CharacterImage->SetPicture(characterIcon);
  if (view->NameText)
    UtilityExtensions::CheckAndFixRTL(*view->NameText, LocalizationManager::Get(infoKey + "Name", ""));
  if (view->InfoText) UtilityExtensions::CheckAndFixRTL(*view->InfoText, text);
  if (view->LongInfoText) UtilityExtensions::CheckAndFixRTL(*view->LongInfoText, text);
  // Both labels already hold the same line, so the language only decides which panel shows, never
  // both.
  const bool chinese = LocalizationManager::IsChinese();
  if (view->LongTextPanel) view->LongTextPanel->SetActive(chinese);
  if (view->ShortTextPanel) view->ShortTextPanel->SetActive(!chinese);
  // The two lists take opposite states; a node placed in both would follow the second loop.
  for (const auto& node : view->FirstTimeTitleAndButtonText) {
    if (node) node->SetActive(isFirstTime);
  }
  for (const auto& node : view->RegularTitleAndButtonText) {
    if (node) node->SetActive(!isFirstTime);
  }
  view->BgLock(true);
}

void ProdigyInfoController::Continue() {
  // Undoes the BgLock(true) of SetProdigy before the screen finishes; without a view the screen
  // still finishes.
  if (auto* view = View()) view->BgLock(false);
  UIManager::Finish(*this);
}

}  // namespace tessarel
