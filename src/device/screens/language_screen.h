// The language screen: one row per offered language, the active one ticked; a tap switches the game's language.
#pragma once

#include <string>
#include <vector>

#include "core/screens/controller.h"
#include "core/screens/empty_view.h"
#include "engine/scene/event.h"

namespace tessarel {

namespace ui {
class Button;
class Image;
class Label;
class ScrollList;
}  // namespace ui

/// One language row: its flag, its name in its own language (first letter upper case, right-to-left names shaped)
/// and a tick. Selected, the tick shows and the name turns teal; a tap reports the row's code.
class LanguageItemControls final : public Component {
 public:
  static void Describe(Type<LanguageItemControls>& type);

  void SetLanguageItem(const std::string& code, const std::string& nativeName);
  void SetSelected(bool selected);
  const std::string& code() const { return code_; }
  bool selected() const { return selected_; }

  Event<const std::string&> OnLanguageChanged;

  Ref<ui::Image> flag;
  Ref<ui::Label> label;
  Ref<Node> tick;
  Ref<ui::Button> button;

 protected:
  void OnCreate() override;

 private:
  void Clicked();
  std::string code_;
  bool selected_ = false;
};

class LanguageView final : public EmptyView<> {
 public:
  static void Describe(Type<LanguageView>& type);
  LanguageView();

  Ref<ui::Button> exitButton;
  Ref<ui::ScrollList> scrollView;
  Ref<Node> scrollContent;
  /// The row template's content name.
  std::string languageScrollItem = "screens/LanguageRow";
  float rowHeight = 170.0f;
  Event<> ExitButtonClick;
};

/// Builds the rows when first made, marks the active language, and switches the language on a tap; the screen stays
/// open and every text follows the change. The exit button closes it.
class LanguageController final : public Controller<LanguageView> {
 public:
  static void Describe(Type<LanguageController>& type);

  void Initialize() override;
  void AddHandlers() override;
  void SetLanguageInDisplay(const std::string& languageCode);
  void SetLanguage(const std::string& languageCode);
  const std::vector<Ref<LanguageItemControls>>& rows() const { return languageItemList_; }

 private:
  void FetchLanguagePanel();
  void AddLanguageItem(const std::string& code, const std::string& nativeName, int index);

  std::vector<Ref<LanguageItemControls>> languageItemList_;
};

}  // namespace tessarel
