/*
 * Keeps one configuration object per type name in a function-local static, beside the folder, the
 * overrides and a generation counter. A load makes the object with its defaults, reads the file's
 * fields over them and applies the overrides last, so that overrides win; the object is stored
 * only when all of that succeeded. Changing the folder drops the stored objects and raises the
 * counter but keeps the overrides. Reading for a single field takes the same order on a fresh
 * object that is not stored, and falls back to the full load when the short way gives nothing.
 */
#include "core/config/config_assets.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/log.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/file_io.h"
#include "engine/templates/data.h"
#include "engine/templates/yaml_entry.h"

namespace tessarel {

namespace {

struct Assets {
  std::optional<std::filesystem::path> folder;
  struct Loaded {
    std::unique_ptr<Object> asset;
    const TypeInfo* type = nullptr;
  };
  std::map<std::string, Loaded, std::less<>> loaded;
  /// Type name -> (field, YAML value), applied in the order set.
  std::map<std::string, std::vector<std::pair<std::string, std::string>>, std::less<>> overrides;
  // Starts above a fresh ConfigHandle's 0, so that a handle's first use always loads.
  std::uint64_t generation = 1;
};

Assets& Current() {
  static Assets assets;
  return assets;
}

// Throws at the first unknown name or unreadable value. Load then discards the partly filled
// object, so no reader sees it.
void ReadFields(const TypeInfo& type, const Data& file, Object& asset) {
  if (!file.IsMap()) throw DataError(file.place(), "a configuration file is a map of field names to values");
  for (const auto& [name, value] : file.Entries()) {
    const FieldInfo* field = type.FindField(name);
    if (!field)
      throw DataError(value.place(), "'" + type.name + "' has no field '" + name + "'",
                      NearestName(name, type.FieldNames()));
    field->read(asset, value, nullptr);
  }
}

// Entries run in the order they were set, so the later of two values for one field stands: 1 and
// then 2 leaves 2. The "--set" text becomes the place that a parse error names.
void ApplyOverrides(const TypeInfo& type, Object& asset) {
  const auto it = Current().overrides.find(type.name);
  if (it == Current().overrides.end()) return;
  for (const auto& [field, value] : it->second) {
    const FieldInfo* info = type.FindField(field);
    if (!info)
      throw DataError({}, "'" + type.name + "' has no field '" + field + "'", NearestName(field, type.FieldNames()));
    info->read(asset, ParseYaml(value, "--set " + type.name + "." + field), nullptr);
  }
}

}  // namespace

void ConfigAssets::SetOverride(const std::string& typeName, const std::string& field, const std::string& yamlValue) {
  // Kept even when the asset is not loaded yet. The entry also makes Load build an asset that has
  // no file.
  Current().overrides[typeName].emplace_back(field, yamlValue);
  // An asset already handed out is changed in place: its readers keep their pointer to it.
  const auto it = Current().loaded.find(typeName);
  if (it == Current().loaded.end()) return;
  try {
    // Writes the type's whole list again, not just the new entry, so an overridden field that was
    // changed since loading goes back to its override.
    ApplyOverrides(*it->second.type, *it->second.asset);
  } catch (const std::exception& error) {
    Log(LogSeverity::Error, "Configuration " + typeName + " cannot be used: " + error.what());
  }
}

std::filesystem::path ConfigAssets::Folder() {
  const auto& folder = Current().folder;
  return folder ? *folder : PackagedContentFolder() / "config";
}

void ConfigAssets::SetFolder(std::filesystem::path folder) {
  Current().folder = std::move(folder);
  // Destroys the loaded assets, which leaves raw pointers to them dangling. Raising the generation
  // is what makes a ConfigHandle drop its pointer on the next use.
  Current().loaded.clear();
  ++Current().generation;
}

std::uint64_t ConfigAssets::Generation() { return Current().generation; }

Object* ConfigAssets::Load(const TypeInfo& type, const std::function<std::unique_ptr<Object>()>& make) {
  auto& loaded = Current().loaded;
  if (const auto it = loaded.find(type.name); it != loaded.end()) return it->second.asset.get();

  const std::string fileName = type.name + ".yaml";
  const std::filesystem::path path = Folder() / fileName;
  // With an error code the check does not throw: a path that cannot be examined counts as having
  // no file.
  std::error_code ignored;
  const bool hasFile = std::filesystem::is_regular_file(path, ignored);
  if (!hasFile && !Current().overrides.contains(type.name)) return nullptr;
  try {
    auto asset = make();
    if (hasFile) {
      const Data file = LoadYamlFile(path.string(), "config/" + fileName);
      // A file that holds no value at all is accepted and leaves the defaults, while a list or a
      // scalar is refused by ReadFields.
      if (!file.IsNull()) ReadFields(type, file, *asset);
    }
    ApplyOverrides(type, *asset);
    // Reached only when nothing threw, so a broken asset is tried, and logged, again on the next
    // load. The type's address is stored for SetOverride and must stay valid as long as the entry.
    return loaded.emplace(type.name, Assets::Loaded{std::move(asset), &type}).first->second.asset.get();
  } catch (const std::exception& error) {
    Log(LogSeverity::Error, "Configuration " + type.name + " cannot be used: " + error.what());
  }
  return nullptr;
}

std::shared_ptr<const Object> ConfigAssets::LoadForField(const TypeInfo& type,
                                                         const std::function<std::unique_ptr<Object>()>& make,
                                                         std::string_view field) {
  const auto whole = [&]() -> std::shared_ptr<const Object> {
    const Object* asset = Load(type, make);
    // The loaded asset is the store's: the pointer only lends it.
    return asset ? std::shared_ptr<const Object>(asset, [](const Object*) {}) : nullptr;
  };
  // A loaded asset comes first because values may have been written into it since loading, which a
  // fresh object would lack.
  if (Current().loaded.contains(type.name)) return whole();
  const FieldInfo* info = type.FindField(field);
  const std::string fileName = type.name + ".yaml";
  const std::filesystem::path path = Folder() / fileName;
  std::error_code ignored;
  if (!info || !std::filesystem::is_regular_file(path, ignored)) return whole();
  try {
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) return whole();
    const std::optional<Data> value = ParseYamlEntry(*text, "config/" + fileName, field);
    if (!value) return whole();
    std::shared_ptr<Object> asset = make();
    info->read(*asset, *value, nullptr);
    ApplyOverrides(type, *asset);
    return asset;
  } catch (const std::exception&) {
    // Load reads the whole file and tells what is wrong with it.
    return whole();
  }
}

}  // namespace tessarel
