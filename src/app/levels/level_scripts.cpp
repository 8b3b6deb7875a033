#include "app/levels/level_scripts.h"

#include <fstream>
#include <sstream>

#include "engine/templates/data.h"

namespace tessarel {

namespace {

/// The tables of levels under `levels`: files with `template` and `rows`, read as they are.
std::vector<std::pair<std::string, Data>> Tables(const std::filesystem::path& levels) {
  std::vector<std::pair<std::string, Data>> tables;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(levels, error)) {
    if (entry.path().extension() != ".yaml") continue;
    const std::string name = "levels/" + entry.path().filename().string();
    Data table = LoadYamlFile(entry.path().string(), name);
    if (!table.IsMap() || !table.Find("template") || !table.Find("rows") || !table.Find("rows")->IsMap()) continue;
    tables.emplace_back(name, std::move(table));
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
    const Data* row = table.Find("rows")->Find(key);
    if (!row || !row->IsMap()) continue;
    const Data* script = row->Find(kind);
    if (!script || script->Text().empty()) return std::nullopt;
    return LevelScript{name + " row " + key + " " + std::string(kind), script->Text()};
  }
  return std::nullopt;
}

std::vector<std::string> TableLevelIds(const std::filesystem::path& levels) {
  std::vector<std::string> ids;
  for (const auto& [name, table] : Tables(levels))
    for (const auto& [id, row] : table.Find("rows")->Entries()) ids.push_back(id);
  return ids;
}

}  // namespace tessarel
