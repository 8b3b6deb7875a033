// Localized views: components that keep a screen's labels on the active language.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/reactive/subject.h"
#include "engine/scene/event.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"

namespace tessarel {

namespace ui {
class Label;
}
class ILocalizeHelper;

/// The shared life of a localized view: bound once at the first enable, refreshed at every enable and after every
/// language change while enabled. Disabled views catch up at their next enable.
class LocalizedViewBase : public Component {
 public:
  static void Describe(Type<LocalizedViewBase>& type);

  /// Sets the code and refreshes the texts.
  void CheckLanguageChange(const std::string& newLanguage);
  const std::string& activeLanguage() const { return activeLanguage_; }

 protected:
  virtual void Initialize() = 0;
  virtual void OnLanguageChange() = 0;

  void OnEnable() override;
  void OnDisable() override;

  ILocalizeHelper* localizer = nullptr;

 private:
  bool isInitialized_ = false;
  std::string activeLanguage_;
};

/// One bound label: a key and the label that shows its text.
struct LocalizedItem {
  std::string Key;
  Ref<ui::Label> Value;

  static void Describe(Record<LocalizedItem>& record) {
    record.Field("Key", &LocalizedItem::Key).Field("Value", &LocalizedItem::Value);
  }
};

/// Binds a list of labels to keys, written in templates:
///
///   AutoLocalizedView: {LocalizedTexts: [{Key: Settings_Title, Value: Root/Panel/Title}]}
///
/// Each key's text (the empty text when the language has none) is written with the right-to-left check; a language
/// that lacks a key leaves its previous text. Several items may share a key (with a warning). Items added after the
/// first enable are not bound. OnLanguageChangeEvent follows every refresh.
class AutoLocalizedView final : public LocalizedViewBase {
 public:
  static void Describe(Type<AutoLocalizedView>& type);

  std::vector<LocalizedItem> LocalizedTexts;
  Event<> OnLanguageChangeEvent;

 protected:
  void Initialize() override;
  void OnLanguageChange() override;

 private:
  void Set(const std::string& key, const Ref<ui::Label>& label);

  std::map<std::string, std::unique_ptr<Subject<std::string>>, std::less<>> subjects_;
  std::vector<Subscription> subscriptions_;
};

/// One label's text by key, written in templates as `LocalizedText: {key: Settings_Title}`: the text of the active
/// language (the empty text when it has none), written with the right-to-left check whenever the node is enabled and
/// after every language change.
class LocalizedText final : public Component {
 public:
  static void Describe(Type<LocalizedText>& type);

  std::string key;
  /// Writes the text again.
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLanguage(const std::string& code);
};

}  // namespace tessarel
