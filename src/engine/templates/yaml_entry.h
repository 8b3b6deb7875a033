// Reading one entry of a YAML file's top-level map without reading the rest of the file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/templates/data.h"

namespace tessarel {

/// Parses YAML text only as far as the entry `key` of its top-level map: that entry's value, or nothing when the
/// text does not give it plainly (the top level is no map, the key is absent, or a problem comes first). What follows
/// the entry is not read, so a problem there goes unseen: ParseYaml tells what the whole text holds.
std::optional<Data> ParseYamlEntry(std::string_view text, std::string fileName, std::string_view key);

}  // namespace tessarel
