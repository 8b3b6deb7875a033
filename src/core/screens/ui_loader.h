// Where screen templates come from: the strategies the mount manager loads them with.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/node.h"
#include "engine/scene/type.h"

namespace tessarel {

class Scene;
class TemplateLibrary;

/// A stored screen template that a loader found: a template of the library whose root carries the component type it
/// was asked for.
class UiTemplate {
 public:
  UiTemplate(TemplateLibrary& library, std::string name) : library_(&library), name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  /// A detached copy, whose creation hooks run when it is adopted. Throws DataError when the template is broken.
  std::unique_ptr<Node> Instantiate(Scene& scene) const;
  /// Whether the template's root carries a component of `type` (written there or in a template it uses).
  bool RootCarries(const TypeInfo& type) const;

 private:
  TemplateLibrary* library_;
  std::string name_;
};

using UiTemplateCallback = std::function<void(std::optional<UiTemplate>)>;

/// Finds screen templates by name. Without a name, the name is the component type's simple name.
///
/// The answer is none when nothing is stored under the name or its root does not carry a T. A broken template is
/// reported to the log and also answers none.
class IUiLoader {
 public:
  virtual ~IUiLoader() = default;

  template <class T>
  std::optional<UiTemplate> Load() {
    return Load<T>(TypeOf<T>().name);
  }
  template <class T>
  std::optional<UiTemplate> Load(std::string_view name) {
    return LoadTemplate(name, TypeOf<T>());
  }
  /// Delivers the answer to `onLoad` (when given) on a later frame, on the main thread.
  template <class T>
  void LoadAsync(UiTemplateCallback onLoad) {
    LoadAsync<T>(TypeOf<T>().name, std::move(onLoad));
  }
  template <class T>
  void LoadAsync(std::string_view name, UiTemplateCallback onLoad) {
    const TypeInfo& type = TypeOf<T>();
    LoadTemplateAsync(std::string(name), type, std::move(onLoad));
  }

 protected:
  virtual std::optional<UiTemplate> LoadTemplate(std::string_view name, const TypeInfo& type) = 0;
  virtual void LoadTemplateAsync(std::string name, const TypeInfo& type, UiTemplateCallback onLoad) = 0;
};

/// Reads screens from the packaged templates: "Brenholt/<name>" is the template content/screens/<name>.yaml.
class ResourcesUiLoader final : public IUiLoader {
 public:
  static constexpr std::string_view DEFAULT_UI_FOLDER = "Brenholt";
  /// The folder of the template library that the resource folder "Brenholt" stands for.
  static constexpr std::string_view kTemplateFolder = "screens";

 protected:
  std::optional<UiTemplate> LoadTemplate(std::string_view name, const TypeInfo& type) override;
  void LoadTemplateAsync(std::string name, const TypeInfo& type, UiTemplateCallback onLoad) override;
};

/// Looks a stored template up by key, answering later on the main thread with the template or none.
using AssetLookup = std::function<void(const std::string& key, UiTemplateCallback onFound)>;

/// Reads screens from an asset store by key = name. The store only answers asynchronously, so Load throws
/// std::logic_error (not supported).
class AssetStoreUiLoader final : public IUiLoader {
 public:
  explicit AssetStoreUiLoader(AssetLookup lookup) : lookup_(std::move(lookup)) {}

 protected:
  std::optional<UiTemplate> LoadTemplate(std::string_view name, const TypeInfo& type) override;
  void LoadTemplateAsync(std::string name, const TypeInfo& type, UiTemplateCallback onLoad) override;

 private:
  AssetLookup lookup_;
};

}  // namespace tessarel
