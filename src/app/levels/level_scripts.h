// Where a level's driver moves are kept: the solution that wins it and the mistake that fails it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessarel {

/// A level's script: the name it is reported under and its commands.
struct LevelScript {
  std::string name;
  std::string text;
};

/// The `kind` ("solution" or "mistake") of the level `key` under `levels`: the file `<key>/<kind>.play` of a level with
/// a folder of its own, else the `<kind>` value of its row in a table of levels (`levels/<table>.yaml`, rows keyed by
/// id). Nothing when the level has none.
std::optional<LevelScript> FindLevelScript(const std::filesystem::path& levels, const std::string& key,
                                           std::string_view kind);

/// The ids of the levels that are rows of a table under `levels`.
std::vector<std::string> TableLevelIds(const std::filesystem::path& levels);

}  // namespace tessarel
