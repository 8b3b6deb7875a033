// Text tables: texts by key and language kept in memory, read from tab-separated sheets, and the text source over
// them.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "device/localization/localize_helper.h"

namespace tessarel {

/// Key, then language code, then text.
using LanguageTable = std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>;

/// A table of every language's texts at once.
struct BaseDataStore {
  std::optional<LanguageTable> Data;
};

/// A table read from sheets: `importPaths` names them, comma-separated, relative to the packaged content.
struct RawDataStore : BaseDataStore {
  std::string importPaths;

  /// Reads every named sheet into a new table, tab-separated, with every configured language; no names, no change.
  void Import();
  /// Leaves an empty table.
  void Delete() { Data.emplace(); }
};

namespace DataUtility {

/// Adds the rows of a sheet to `output` (made when absent). The rows before the first accepted column title are
/// headers: each title after the first cell must be the English name of a configured locale (of an active one when
/// `onlyActiveLanguages`), once; a data row's first cell is its key, and a key met before is skipped. Every refusal
/// goes to the engine's error log.
void Parse(const std::filesystem::path& path, char separator, bool onlyActiveLanguages,
           std::optional<LanguageTable>& output);

}  // namespace DataUtility

/// A text source over a table: the text of the loaded language, else the default language's; loading only sets the
/// language, since the table holds them all.
class BasicLocalizeHelper final : public BaseLocalizeHelper {
 public:
  explicit BasicLocalizeHelper(const BaseDataStore* dataStore) : dataStore_(dataStore) {}

  const BaseDataStore* DataStore() const { return dataStore_; }
  std::optional<std::string> TryGet(std::string_view key) override;

 protected:
  void LoadData(const std::string&) override { ClearBusy(); }

 private:
  const BaseDataStore* dataStore_;
};

}  // namespace tessarel
