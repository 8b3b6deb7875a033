/*
 * Holds the table of mounted screens and the mounting steps that do not depend on a controller
 * type; the header's templates load and copy a screen, then enter it through Register. The table
 * is searched linearly and keeps its keys in first-use order. A copy destroyed elsewhere leaves a
 * null entry until CleanNullified removes it.
 */
#include "core/screens/brenholt.h"

#include <algorithm>

#include "core/logging/extensions.h"
#include "engine/scene/fields.h"

namespace tessarel {

TESSAREL_REGISTER(Brenholt);

void Brenholt::Describe(Type<Brenholt>& type) { type.Field("defaultRoot", &Brenholt::defaultRoot); }

Node& Brenholt::UiRoot() {
  // The node found is stored, so the tag search repeats only once it is gone.
  if (!defaultRoot) defaultRoot = scene().FindWithTag(UIRootTag);
  if (!defaultRoot)
    throw MissingReferenceError(
        "Default root is not assigned in Brenholt and cannot find an object with \"UIRoot\" tag.");
  return *defaultRoot;
}

IUiLoader& Brenholt::Loader() {
  if (!loader_) loader_ = std::make_unique<ResourcesUiLoader>();
  return *loader_;
}

IObjectManager& Brenholt::Manager() {
  if (!manager_) manager_ = std::make_unique<SimpleObjectManager>();
  return *manager_;
}

void Brenholt::Register(const Key& key, Controller<>* controller) {
  if (Entries* list = FindList(key)) {
    list->push_back(controller);
    return;
  }
  table_.emplace_back(key, Entries{controller});
}

// The argument must not be an element of the table itself, because the erase would shift or
// destroy it before Dispose reads it; Unmount<T> therefore walks a copied list.
void Brenholt::Unmount(const Ref<Controller<>>& instance) {
  for (auto it = table_.begin(); it != table_.end(); ++it) {
    auto& list = it->second;
    const auto found = std::find(list.begin(), list.end(), instance);
    if (found == list.end()) continue;
    list.erase(found);
    if (list.empty()) table_.erase(it);
    break;
  }
  Manager().Dispose(instance.Get());
}

void Brenholt::CleanNullified() {
  // Names are copied first because cleaning a key may erase its pair from the table.
  std::vector<Key> keys;
  for (const auto& [key, list] : table_) keys.push_back(key);
  for (const auto& key : keys) CleanNullified(key);
}

void Brenholt::CleanNullified(std::string_view key) {
  const auto it = std::find_if(table_.begin(), table_.end(), [&](const auto& entry) { return entry.first == key; });
  if (it == table_.end()) return;
  auto& list = it->second;
  // Runs backwards so an erase shifts only entries already checked: from live, null, null, index 2
  // goes, then 1, and 0 stays.
  for (auto entry = list.size(); entry-- > 0;)
    if (!list[entry]) list.erase(list.begin() + std::ptrdiff_t(entry));
  if (list.empty()) table_.erase(it);
}

const Brenholt::Entries* Brenholt::FindList(std::string_view key) const {
  for (const auto& [name, list] : table_)
    if (name == key) return &list;
  return nullptr;
}

Brenholt::Entries* Brenholt::FindList(std::string_view key) {
  return const_cast<Entries*>(std::as_const(*this).FindList(key));
}

void Brenholt::ReportNotLoaded(std::string_view typeName) {
  Extensions::Error(*this, std::string(typeName) + " cannot not be loaded.");
}

void Brenholt::ReportNotSpawned(std::string_view typeName) {
  Extensions::Error(*this, std::string(typeName) + " cannot not be spawned.");
}

namespace Extensions {

void Unmount(Controller<>& controller) {
  if (Brenholt* manager = Brenholt::Instance()) manager->Unmount(&controller);
}

}  // namespace Extensions

}  // namespace tessarel
