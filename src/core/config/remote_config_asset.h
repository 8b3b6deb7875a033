// The base of the game's remote-configuration models.
#pragma once

#include "engine/scene/object.h"

namespace tessarel {

/// A configuration asset whose marked fields (RemoteField) are meant for the remote-value provider `TProvider`. The
/// remote-configuration module is handed the asset once, takes each marked field's value as the default of its key and
/// writes the remote value into the field when it arrives.
template <class TProvider>
class RemoteConfigAsset : public Object {
 public:
  using Provider = TProvider;
};

}  // namespace tessarel
