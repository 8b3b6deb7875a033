/*
 * Lists the available languages as rows, marks the active one and switches the game's language
 * when a row is tapped. A tapped row marks itself and raises its code; the controller's
 * SetLanguage then updates the marks on all rows and passes the code to LocalizationManager. The
 * controller's row list links the two steps: it is filled while the panel is built and read
 * whenever the marks change.
 */
#include "device/screens/language_screen.h"

#include "app/gui/screen_table.h"
#include "app/gui/ui_manager.h"
#include "core/extensions/utility_extensions.h"
#include "device/localization/localization_manager.h"
#include "device/screens/art_picture.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/templates/template_library.h"
#include "engine/text/right_to_left.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/scroll_list.h"

namespace tessarel {

TESSAREL_REGISTER(LanguageItemControls);
TESSAREL_REGISTER(LanguageView);
TESSAREL_REGISTER(LanguageController);
TESSAREL_SCREEN(GuiState::Language, LanguageController, GuiOpening::CloseTopPush);

namespace {

const Color kInk{0x2D / 255.0f, 0x2A / 255.0f, 0x4A / 255.0f, 1};
const Color kTeal{0x0E / 255.0f, 0x8A / 255.0f, 0x82 / 255.0f, 1};

// Upper-cases a leading Latin letter; other scripts have no case to change or keep theirs.
std::string FirstLetterUpper(std::string name) {
  // Looks at the first byte only and changes it just for a to z, so "français" becomes "Français"
  // and any other leading byte is kept.
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

}  // namespace

void LanguageItemControls::Describe(Type<LanguageItemControls>& type) {
  type.Field("flag", &LanguageItemControls::flag);
  type.Field("label", &LanguageItemControls::label);
  type.Field("tick", &LanguageItemControls::tick);
  type.Field("button", &LanguageItemControls::button);
}

void LanguageItemControls::OnCreate() {
  if (button) button->clicked.Add(this, &LanguageItemControls::Clicked);
}

void LanguageItemControls::SetLanguageItem(const std::string& code, const std::string& nativeName) {
  code_ = code;
  // The language code doubles as the file name: "fr" shows the picture flags/fr.svg of the shared
  // art.
  if (flag) flag->SetPicture(ArtPicture("flags/" + code));
  if (!label) return;
  // A right-to-left name is shaped and laid out from the right, whatever language the game is in.
  const bool rightToLeft = LocalizationManager::IsRtl(code);
  label->SetRightToLeft(rightToLeft);
  label->SetText(rightToLeft ? RightToLeftDisplayForm(LocalizationManager::FixRtl(nativeName))
                             : FirstLetterUpper(nativeName));
}

// Raises no event, so the controller can call it on every row without setting off another language
// change.
void LanguageItemControls::SetSelected(bool selected) {
  selected_ = selected;
  if (tick) tick->SetActive(selected);
  if (label) label->SetColor(selected ? kTeal : kInk);
}

// Marks itself before raising the event; the listening controller then clears the mark on the
// other rows.
void LanguageItemControls::Clicked() {
  SetSelected(true);
  OnLanguageChanged.Raise(code_);
}

void LanguageView::Describe(Type<LanguageView>& type) {
  type.Base<BaseView<>>();
  type.Field("exitButton", &LanguageView::exitButton);
  type.Field("scrollView", &LanguageView::scrollView);
  type.Field("scrollContent", &LanguageView::scrollContent);
  type.Field("languageScrollItem", &LanguageView::languageScrollItem);
  type.Field("rowHeight", &LanguageView::rowHeight);
}

LanguageView::LanguageView() { RelayTaps(exitButton, ExitButtonClick); }

void LanguageController::Describe(Type<LanguageController>& type) {
  type.Base<Controller<LanguageView>>();
  type.Operation("SetLanguage", &LanguageController::SetLanguage);
}

void LanguageController::Initialize() {
  Controller::Initialize();
  languageItemList_.clear();
  FetchLanguagePanel();
  if (View() && View()->scrollView) View()->scrollView->SetVerticalPosition(1.0f);
  // Must come after FetchLanguagePanel, because it marks the rows which that call puts in the
  // list.
  SetLanguageInDisplay(LocalizationManager::ActiveLanguageCode());
}

void LanguageController::AddHandlers() {
  if (View()) View()->ExitButtonClick.Add(LifeToken(), [this] { UIManager::Finish(*this); });
}

void LanguageController::FetchLanguagePanel() {
  const auto languages = LocalizationManager::GetLanguageList();
  int index = 0;
  for (const auto& [code, nativeName] : languages) {
    Log(LogSeverity::Info, std::string(code).append(" ").append(nativeName));
    // Guarded row by row, so one language that fails does not keep the later ones off the list.
    // The index has already advanced by then, so the next row keeps its own position.
    try {
      AddLanguageItem(code, nativeName, index++);
    } catch (const std::exception& error) {
      UtilityExtensions::Print(std::string("Ex2: ") + error.what(), "LanguageController");
    }
  }
}

void LanguageController::AddLanguageItem(const std::string& code, const std::string& nativeName, int index) {
  LanguageView* view = View();
  if (!view || !view->scrollContent) return;
  std::unique_ptr<Node> built = TemplateLibrary::Instance().Instantiate(scene(), view->languageScrollItem);
  Node& row = view->scrollContent->Adopt(std::move(built));
  // Places the row by its middle, downwards from the top. With a row height of 100, index 0 lies
  // at -50 and index 2 at -250.
  row.SetAnchoredPosition({0.0f, -view->rowHeight * (static_cast<float>(index) + 0.5f)});
  auto* controls = row.Get<LanguageItemControls>();
  if (!controls) throw std::runtime_error(view->languageScrollItem + " has no LanguageItemControls");
  controls->SetLanguageItem(code, nativeName);
  controls->OnLanguageChanged.Add(this, &LanguageController::SetLanguage);
  languageItemList_.emplace_back(controls);
  const glm::vec2 size = view->scrollContent->sizeDelta();
  // Grows the content to hold this row but never shrinks it. With a row height of 100 and a
  // content height of 500, index 4 leaves it at 500 and index 5 makes it 600.
  view->scrollContent->SetSizeDelta({size.x, std::max(size.y, view->rowHeight * static_cast<float>(index + 1))});
}

// Visits every row, so the earlier choice loses its mark as the new one gains it. A code that no
// row carries leaves all of them unmarked.
void LanguageController::SetLanguageInDisplay(const std::string& languageCode) {
  for (const auto& row : languageItemList_) {
    if (row) row->SetSelected(row->code() == languageCode);
  }
}

void LanguageController::SetLanguage(const std::string& languageCode) {
  // Marks the rows here too, since a call that does not come from a tapped row has marked nothing
  // yet.
  SetLanguageInDisplay(languageCode);
  LocalizationManager::SetLanguage(languageCode);
}

}  // namespace tessarel
