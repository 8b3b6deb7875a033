// The base of every module's configuration asset.
#pragma once

#include "core/config/log_flags_field.h"
#include "core/logging/logger.h"
#include "engine/scene/object.h"
#include "engine/scene/type.h"

namespace tessarel {

/// A module's configuration, loaded from "config/<TypeName>.yaml" (XwUtility::LoadConfig). A concrete configuration
/// keeps `Enabled` and `LogFlags` in fields of its own (described for the file) and answers InternetRequired() with a
/// constant.
class ModuleConfig : public Object {
 public:
  /// Nothing in the game reads it.
  bool OverrideLogFlagsToAllOnDebugMode = true;
  /// Start the module when the program loads.
  bool AutoInitialize = false;

  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual tessarel::LogFlags LogFlags() const = 0;
  virtual void SetLogFlags(tessarel::LogFlags flags) = 0;
  virtual bool InternetRequired() const = 0;

  static void Describe(Type<ModuleConfig>& type) {
    type.Field("OverrideLogFlagsToAllOnDebugMode", &ModuleConfig::OverrideLogFlagsToAllOnDebugMode);
    type.Field("AutoInitialize", &ModuleConfig::AutoInitialize);
  }
};

}  // namespace tessarel
