#include <stdexcept>

#include "core/logging/logger.h"
#include "core/runtime/game_runtime.h"
#include "core/screens/ui_loader.h"
#include "engine/scene/scene.h"
#include "engine/templates/template_library.h"

namespace tessarel {

namespace {

constexpr int kMaxUseDepth = 48;

bool BodyCarries(TemplateLibrary& library, const Data& body, const TypeInfo& type, int depth) {
  for (const auto& [key, value] : body.Entries()) {
    if (const TypeInfo* found = TypeRegistry::Instance().Find(key); found && found->IsA(type)) return true;
  }
  const Data* use = body.Find("use");
  // A parameter in the name of a used template is only known where it is used; such a root is not counted.
  if (!use || !use->IsScalar() || use->Text().starts_with('$') || depth >= kMaxUseDepth) return false;
  if (!library.Exists(use->Text())) return false;
  return BodyCarries(library, library.Load(use->Text()), type, depth + 1);
}

Logger& LoaderLog() { return Logging::GetLogger("ResourcesUiLoader"); }

Routine DeliverNextFrame(UiTemplateCallback onLoad, std::optional<UiTemplate> found) {
  co_await NextFrame();
  onLoad(std::move(found));
}

}  // namespace

std::unique_ptr<Node> UiTemplate::Instantiate(Scene& scene) const { return library_->Instantiate(scene, name_); }

bool UiTemplate::RootCarries(const TypeInfo& type) const {
  return BodyCarries(*library_, library_->Load(name_), type, 0);
}

std::optional<UiTemplate> ResourcesUiLoader::LoadTemplate(std::string_view name, const TypeInfo& type) {
  TemplateLibrary& library = TemplateLibrary::Instance();
  UiTemplate found(library, std::string(kTemplateFolder) + "/" + std::string(name));
  if (!library.Exists(found.name())) return std::nullopt;
  try {
    if (!found.RootCarries(type)) return std::nullopt;
  } catch (const DataError& error) {
    LoaderLog().Error(error.what());
    return std::nullopt;
  }
  return found;
}

void ResourcesUiLoader::LoadTemplateAsync(std::string name, const TypeInfo& type, UiTemplateCallback onLoad) {
  // Reading a template is quick; the answer still comes on a later frame, as the callers expect of a request.
  auto found = LoadTemplate(name, type);
  if (onLoad) GameRuntime::scene().routines().Start(DeliverNextFrame(std::move(onLoad), std::move(found)));
}

std::optional<UiTemplate> AssetStoreUiLoader::LoadTemplate(std::string_view, const TypeInfo&) {
  throw std::logic_error("The asset store loads templates only asynchronously.");
}

void AssetStoreUiLoader::LoadTemplateAsync(std::string name, const TypeInfo& type, UiTemplateCallback onLoad) {
  lookup_(name, [&type, onLoad = std::move(onLoad)](std::optional<UiTemplate> found) {
    if (!onLoad) return;
    try {
      if (found && !found->RootCarries(type)) found.reset();
    } catch (const DataError& error) {
      // A broken template is a missing one, as for the packaged loader: the caller hears "none" and logs it.
      LoaderLog().Error(error.what());
      found.reset();
    }
    onLoad(std::move(found));
  });
}

}  // namespace tessarel
