#include "app/levels/level_scripts.h"

#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

#include "engine/templates/data.h"

namespace tessarel {

namespace {

/// A table's file as last read: it is read again only when it changes.
struct ReadTable {
  std::filesystem::file_time_type written;
  std::string name;
  /// Empty when the file is not a table.
  std::optional<Data> table;
};

/// The tables of levels under `levels`: files with `template` and `rows`, read as they are. Scripts and ids are asked
/// for level after level, so each file is parsed once and again only when it changes.
std::vector<std::pair<std::string, const Data*>> Tables(const std::filesystem::path& levels) {
  static std::mutex guard;
  static std::map<std::filesystem::path, ReadTable> read;
  const std::lock_guard lock(guard);
  std::vector<std::pair<std::string, const Data*>> tables;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(levels, error)) {
    if (entry.path().extension() != ".yaml") continue;
    std::error_code timeError;
    const auto written = entry.last_write_time(timeError);
    auto it = read.find(entry.path());
    if (it == read.end() || timeError || it->second.written != written) {
      ReadTable fresh{written, "levels/" + entry.path().filename().string(), std::nullopt};
      Data table = LoadYamlFile(entry.path().string(), fresh.name);
      if (table.IsMap() && table.Find("template") && table.Find("rows") && table.Find("rows")->IsMap())
        fresh.table = std::move(table);
      it = read.insert_or_assign(entry.path(), std::move(fresh)).first;
    }
    if (it->second.table) tables.emplace_back(it->second.name, &*it->second.table);
  }
  return tables;
}

}  // namespace

std::optional<LevelScript> FindLevelScript(const std::filesystem::path& levels, const std::string& key,
                                           std::string_view kind) {
  const auto file = levels / key / (std::string(kind) + ".play");
  if (std::ifstream in{file}) {
    std::ostringstream text;
    text << in.rdbuf();
    return LevelScript{file.string(), text.str()};
  }
  for (const auto& [name, table] : Tables(levels)) {
    const Data* row = table->Find("rows")->Find(key);
    if (!row || !row->IsMap()) continue;
    const Data* script = row->Find(kind);
    if (!script || script->Text().empty()) return std::nullopt;
    return LevelScript{std::string(name).append(" row ").append(key).append(" ").append(kind), script->Text()};
  }
  return std::nullopt;
}

std::vector<std::string> TableLevelIds(const std::filesystem::path& levels) {
  std::vector<std::string> ids;
  for (const auto& [name, table] : Tables(levels))
    for (const auto& [id, row] : table->Find("rows")->Entries()) ids.push_back(id);
  return ids;
}

}  // namespace tessarel
