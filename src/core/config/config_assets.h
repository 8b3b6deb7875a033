// Configuration assets: one object per type, read from "config/<TypeName>.yaml" in the packaged content.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene/node.h"

namespace tessarel {

/// The configuration assets of the running game.
///
/// An asset is a tessarel::Object whose type describes its fields (Type<T>::Field); its file is a map of field names to
/// values, and fields it leaves out keep the values the type gives them. Every load of a type gives the SAME mutable
/// object, because remote values are written into it; a type without a file gives nothing, and is looked for again on
/// the next load. A broken file (bad YAML, an unknown field, a wrong value) is logged with its place and the nearest
/// field name, and gives nothing as well. Main thread only.
class ConfigAssets {
 public:
  /// The folder of the asset files; the packaged content's "config" unless set.
  static std::filesystem::path Folder();
  /// Changes the folder and forgets the assets loaded so far (tests, the driver's content). The forgotten objects are
  /// destroyed: a reader that keeps an asset keeps it through a ConfigHandle, which loads it again.
  static void SetFolder(std::filesystem::path folder);
  /// Moves on at every SetFolder: an asset loaded under an earlier generation is gone.
  static std::uint64_t Generation();

  /// Sets `field` of asset `typeName` to `yamlValue` (a YAML scalar or flow value) whenever it is loaded, over its
  /// file; an asset with overrides and no file is made from its defaults, and one already loaded is changed in place
  /// (tools).
  static void SetOverride(const std::string& typeName, const std::string& field, const std::string& yamlValue);

  template <class T>
  static T* Load() {
    static_assert(std::is_base_of_v<Object, T> && std::is_default_constructible_v<T>,
                  "a configuration asset is a default-constructible tessarel::Object");
    return static_cast<T*>(Load(TypeOf<T>(), [] { return std::unique_ptr<Object>(new T()); }));
  }

  /// The asset of T for a reader of its field `field` alone, before anything wants the rest (a module's log flags,
  /// asked for by its first log line): the loaded asset when there is one; otherwise, when the file gives that field in
  /// its top-level map, a fresh object with the type's defaults, that field and the overrides, the rest of the file not
  /// read (a problem further on is told when the asset is loaded); otherwise what Load gives. It is not kept.
  template <class T>
  static std::shared_ptr<const T> LoadForField(std::string_view field) {
    return std::static_pointer_cast<const T>(LoadForField(
        TypeOf<T>(), [] { return std::unique_ptr<Object>(new T()); }, field));
  }

 private:
  static Object* Load(const TypeInfo& type, const std::function<std::unique_ptr<Object>()>& make);
  static std::shared_ptr<const Object> LoadForField(const TypeInfo& type,
                                                    const std::function<std::unique_ptr<Object>()>& make,
                                                    std::string_view field);
};

/// A reader's hold on the asset of type T, for readers that live longer than one folder of assets (single instances,
/// statics). It loads the asset on first use and again once SetFolder has forgotten the one it held; a missing asset is
/// looked for again on the next use.
template <class T>
class ConfigHandle {
 public:
  T* Get() {
    if (generation_ != ConfigAssets::Generation()) {
      asset_ = nullptr;
      generation_ = ConfigAssets::Generation();
    }
    if (!asset_) asset_ = ConfigAssets::Load<T>();
    return asset_;
  }
  /// The asset when it is loaded and still current; nothing (and no load) otherwise.
  T* Loaded() const { return generation_ == ConfigAssets::Generation() ? asset_ : nullptr; }

 private:
  T* asset_ = nullptr;
  std::uint64_t generation_ = 0;
};

/// The name the modules use for loading their configuration.
struct XwUtility {
  template <class T>
  static T* LoadConfig() {
    return ConfigAssets::Load<T>();
  }
};

}  // namespace tessarel
