// Text sources: what answers a text by key in the loaded language, and how a source changes language.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "device/localization/language_file.h"

namespace tessarel {

/// A source of texts by key, kept on one language by the localization module.
class ILocalizeHelper {
 public:
  virtual ~ILocalizeHelper() = default;
  /// The code of the loaded language; empty before the first load.
  virtual const std::string& ActiveLanguage() const = 0;
  virtual void InitializeDefault() = 0;
  virtual void Change(const std::string& languageCode) = 0;
  virtual void ChangeBySystemLanguage(const std::string& systemLanguage) = 0;
  /// The text of `key`, or `fallback` when the loaded language has none.
  virtual std::string Get(std::string_view key, std::string_view fallback) = 0;
  virtual std::optional<std::string> TryGet(std::string_view key) = 0;
};

/// The module's main source, which also says when new texts are there to be read.
class ILocalizeService : public virtual ILocalizeHelper {
 public:
  virtual void InvokeLanguageChangeWhenReady() = 0;
};

/// The shared change logic of text sources. A source registers with the module when it is made and leaves its list
/// when it is destroyed.
///
/// Change(code) does nothing for the loaded language; a code that is not an active locale loads the default language
/// instead (with a warning); a change requested while a load runs is dropped. A completed load stores the code in
/// "PrefActiveLanguage" when it differs from the last one.
class BaseLocalizeHelper : public virtual ILocalizeHelper {
 public:
  BaseLocalizeHelper();
  ~BaseLocalizeHelper() override;
  BaseLocalizeHelper(const BaseLocalizeHelper&) = delete;
  BaseLocalizeHelper& operator=(const BaseLocalizeHelper&) = delete;

  const std::string& ActiveLanguage() const override { return activeLanguage_; }
  void SetActiveLanguage(const std::string& code);
  /// The stored language, else the device's language, passed to Change.
  void InitializeDefault() override;
  void Change(const std::string& languageCode) final;
  void ChangeBySystemLanguage(const std::string& systemLanguage) final;
  std::string Get(std::string_view key, std::string_view fallback) override;

  bool IsBusy() const { return isBusy_; }

 protected:
  /// Loads the language and clears IsBusy when done.
  virtual void LoadData(const std::string& targetLanguageCode) = 0;
  virtual void UnloadData() {}
  void ClearBusy() { isBusy_ = false; }

  std::string targetLanguage;

 private:
  std::string activeLanguage_;
  bool isBusy_ = false;
};

/// The plain main source: reads the working copy of a language file with the default reader.
///
/// Loading copies the packaged file to the working folder first when the copy is missing or its recorded digest is
/// not the configured one. The digest is recorded only once the copy is wholly written; when no working copy can be
/// read the packaged file is read, and when that fails too the language has no texts (lookups give their fallbacks).
class DefaultLocalizeService : public BaseLocalizeHelper, public ILocalizeService {
 public:
  std::optional<std::string> TryGet(std::string_view key) override;
  void InvokeLanguageChangeWhenReady() override;

 protected:
  void LoadData(const std::string& targetLanguageCode) override;
  /// The working copy's text, made current first when needed; falls back to the packaged text; none when neither
  /// can be read (logged).
  std::optional<std::string> ReadLanguageText(const std::string& code);

  Translations translations;
};

}  // namespace tessarel
