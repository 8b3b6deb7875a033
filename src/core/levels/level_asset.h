// Configuration assets that hold one level of the kit.
#pragma once

#include "core/levels/scene_level.h"
#include "core/levels/template_level.h"
#include "engine/scene/object.h"
#include "engine/scene/type.h"

namespace tessarel {

/// A configuration asset whose one field `Level` is the level (config/<TypeName>.yaml, "Level: {...}").
template <class T>
class LevelAsset : public Object {
 public:
  T Level;
};

class TemplateLevelAsset final : public LevelAsset<TemplateLevelBase> {
 public:
  static void Describe(Type<TemplateLevelAsset>& type) { type.Field("Level", &TemplateLevelAsset::Level); }
};

class SceneLevelAsset final : public LevelAsset<SceneLevelBase> {
 public:
  static void Describe(Type<SceneLevelAsset>& type) { type.Field("Level", &SceneLevelAsset::Level); }
};

}  // namespace tessarel
