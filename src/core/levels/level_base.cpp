#include "core/levels/level_base.h"

namespace tessarel {

void LevelBase::Load(Action onLoaded, Action onLoading) {
  Loaded = std::move(onLoaded);
  if (onLoading) onLoading();
}

void LevelBase::Unload(Action unLoaded, Action unLoading) {
  UnLoaded = std::move(unLoaded);
  if (unLoading) unLoading();
}

}  // namespace tessarel
