#include "core/levels/level_base.h"

namespace tessarel {

// The interface takes both callbacks by value, so that an override may keep them; this one only calls the second.
void LevelBase::Load(Action onLoaded, Action onLoading) {  // NOLINT(performance-unnecessary-value-param)
  Loaded = std::move(onLoaded);
  if (onLoading) onLoading();
}

void LevelBase::Unload(Action unLoaded, Action unLoading) {  // NOLINT(performance-unnecessary-value-param)
  UnLoaded = std::move(unLoaded);
  if (unLoading) unLoading();
}

}  // namespace tessarel
