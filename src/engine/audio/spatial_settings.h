// The 3-D settings a sound source carries. They are stored and copied with the source but do not change what is heard:
// every sound in the game plays flat, on the listener.
#pragma once

namespace tessarel {

struct SpatialSettings {
  float spatial_blend = 0.0f;  // 0 = flat, 1 = fully placed in space
  float doppler_level = 1.0f;
  float spread = 0.0f;  // degrees
  float min_distance = 1.0f;
  float max_distance = 500.0f;
};

}  // namespace tessarel
