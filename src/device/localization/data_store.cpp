/*
 * Turns tab-separated sheets into one table of texts by key and language, and answers lookups from
 * it. Import hands each named sheet to Parse, which cuts it into lines and cells, learns from the
 * header which column holds which language, then files each later row under its key. Sheets share
 * one table, so their order matters: the first sheet to bring a key keeps it. Which titles count
 * as languages, and which language lookups fall back to, comes from Polylo's configuration.
 */
#include "device/localization/data_store.h"

#include <vector>

#include "device/localization/polylo.h"
#include "engine/platform/log.h"
#include "engine/storage/data_folder.h"

namespace tessarel {

namespace {

// Blank lines vanish and a trailing carriage return is cut, so "a\r\n\r\nb" gives "a" and "b".
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(at, end - at));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
    at = end + 1;
  }
  return lines;
}

// Empty cells are kept, since a cell's index must match its header column: "Play\t\tJouer" gives
// three cells, the middle one empty. Even an empty line gives one cell, so cells[0] exists for
// every row.
std::vector<std::string> SplitCells(const std::string& line, char separator) {
  std::vector<std::string> cells;
  std::size_t at = 0;
  while (true) {
    const std::size_t end = line.find(separator, at);
    cells.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) return cells;
    at = end + 1;
  }
}

/// The language of each column (index 0, the key column, stays empty), from one header row.
std::map<std::size_t, std::string> ReadHeader(const std::vector<std::string>& cells, bool onlyActiveLanguages) {
  std::map<std::size_t, std::string> columns;
  const LanguageConfig* config = Polylo::Config();
  for (std::size_t column = 1; column < cells.size(); ++column) {
    const std::string& title = cells[column];
    const auto locale = config ? config->GetLocaleByName(title) : std::nullopt;
    // Without a configuration no title is accepted. The null check on `config` also guards
    // IsActive, which is reached only when a locale was found.
    if (!locale || (onlyActiveLanguages && !config->IsActive(locale->code))) {
      Log(LogSeverity::Error, title + " title is not a valid language.");
      continue;
    }
    bool taken = false;
    for (const auto& [_, code] : columns) taken = taken || code == locale->code;
    if (taken) {
      Log(LogSeverity::Error, title + " title not unique.");
      continue;
    }
    columns[column] = locale->code;
  }
  return columns;
}

}  // namespace

void DataUtility::Parse(const std::filesystem::path& path, char separator, bool onlyActiveLanguages,
                        std::optional<LanguageTable>& output) {
  // Made before the file is read, so an unreadable sheet still leaves an empty table instead of
  // none.
  if (!output) output.emplace();
  const auto text = ReadTextFile(path);
  if (!text) {
    Log(LogSeverity::Error, "Cannot read the sheet " + path.string() + ".");
    return;
  }
  std::map<std::size_t, std::string> columns;
  for (const std::string& line : SplitLines(*text)) {
    const std::vector<std::string> cells = SplitCells(line, separator);
    // Until a row yields at least one language column, each row is tried as a header and its
    // refused titles are logged.
    if (columns.empty()) {
      columns = ReadHeader(cells, onlyActiveLanguages);
      continue;
    }
    const std::string& key = cells[0];
    // The table may already hold rows of earlier sheets, so a repeat across sheets is refused too,
    // with its whole row.
    if (output->contains(key)) {
      Log(LogSeverity::Error, key + " key not unique.");
      continue;
    }
    auto& texts = (*output)[key];
    // A row shorter than the header gets no text for the missing columns, whereas an empty cell is
    // stored as an empty text and counts as found in TryGet.
    for (const auto& [column, code] : columns)
      if (column < cells.size()) texts[code] = cells[column];
  }
}

void RawDataStore::Import() {
  std::vector<std::string> paths;
  std::size_t at = 0;
  while (at <= importPaths.size()) {
    std::size_t end = importPaths.find(',', at);
    if (end == std::string::npos) end = importPaths.size();
    // Empty names are passed over, so "a.tsv,,b.tsv" gives two paths; spaces around a comma stay
    // part of the name.
    if (end > at) paths.push_back(importPaths.substr(at, end - at));
    at = end + 1;
  }
  if (paths.empty()) return;
  Data.emplace();
  for (const std::string& path : paths) DataUtility::Parse(PackagedContentFolder() / path, '\t', false, Data);
}

std::optional<std::string> BasicLocalizeHelper::TryGet(std::string_view key) {
  if (!dataStore_ || !dataStore_->Data) return std::nullopt;
  const auto row = dataStore_->Data->find(key);
  if (row == dataStore_->Data->end()) return std::nullopt;
  if (const auto text = row->second.find(ActiveLanguage()); text != row->second.end()) return text->second;
  const LanguageConfig* config = Polylo::Config();
  const std::string defaultCode = config ? config->DefaultLanguageCode : "en";
  // The default language's text was already looked for above, so a second search could not find
  // it.
  if (ActiveLanguage() == defaultCode) return std::nullopt;
  if (const auto text = row->second.find(defaultCode); text != row->second.end()) return text->second;
  return std::nullopt;
}

}  // namespace tessarel
