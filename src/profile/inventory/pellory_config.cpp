/*
 * Registers the module's settings under text names and looks up catalogue items by id with a
 * linear scan.
 */
#include "profile/inventory/pellory_config.h"

#include <algorithm>

namespace tessarel {

const Item* PelloryConfig::Find(std::string_view id) const {
  const auto it =
      std::find_if(itemDatabase.begin(), itemDatabase.end(), [&](const Item& item) { return item.id == id; });
  // Points into itemDatabase itself, so growing or reordering that vector invalidates it.
  return it == itemDatabase.end() ? nullptr : &*it;
}

void PelloryConfig::Describe(Type<PelloryConfig>& type) {
  type.Base<ModuleConfig>();
  type.Field("Enabled", &PelloryConfig::enabled_);
  type.Field("LogFlags", &PelloryConfig::logFlags_);
  type.Field("itemDatabase", &PelloryConfig::itemDatabase);
  type.Field("AutoSave", &PelloryConfig::AutoSave);
}

}  // namespace tessarel
