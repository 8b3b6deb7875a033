/*
 * Keeps one process-wide record of the attached preferences, folder and identity, which the
 * accessors read through a check that throws while nothing is attached.
 */
#include "core/runtime/app_storage.h"

#include <stdexcept>

namespace tessarel {
namespace {

struct Attached {
  Preferences* preferences = nullptr;
  std::filesystem::path persistentFolder;
  AppInfo app;
};

Attached& Current() {
  static Attached attached;
  return attached;
}

const Attached& Require() {
  const Attached& attached = Current();
  // The preferences pointer alone marks the attachment; the folder and identity are not checked.
  if (attached.preferences == nullptr) throw std::logic_error("The game's storage is not attached.");
  return attached;
}

}  // namespace

// Replaces the whole record, so nothing of an earlier attachment remains. Only the address of the
// preferences is kept.
void AppStorage::Attach(Preferences& preferences, std::filesystem::path persistentFolder, AppInfo app) {
  Current() = Attached{&preferences, std::move(persistentFolder), std::move(app)};
}

void AppStorage::Detach() { Current() = Attached{}; }

bool AppStorage::IsAttached() { return Current().preferences != nullptr; }

Preferences& AppStorage::preferences() { return *Require().preferences; }

const std::filesystem::path& AppStorage::persistentFolder() { return Require().persistentFolder; }

const AppInfo& AppStorage::app() { return Require().app; }

}  // namespace tessarel
