// The inventory module's configuration asset "Config/PelloryConfig" (config/PelloryConfig.yaml).
#pragma once

#include <vector>

#include "core/modules/module_config.h"
#include "profile/inventory/item.h"

namespace tessarel {

/// The catalogue of items and how the inventory saves. The catalogue is written as a list of items; an id names one
/// item (a later duplicate is ignored by lookups).
class PelloryConfig final : public ModuleConfig {
 public:
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  tessarel::LogFlags LogFlags() const override { return logFlags_; }
  void SetLogFlags(tessarel::LogFlags flags) override { logFlags_ = flags; }
  bool InternetRequired() const override { return false; }

  /// The catalogue, in authored order.
  std::vector<Item> itemDatabase;
  /// Save on every change; otherwise on the global save event.
  bool AutoSave = true;

  /// The catalogue item with `id`, or null.
  const Item* Find(std::string_view id) const;

  static void Describe(Type<PelloryConfig>& type);

 private:
  bool enabled_ = true;
  tessarel::LogFlags logFlags_ = tessarel::LogFlags::Error;
};

}  // namespace tessarel
