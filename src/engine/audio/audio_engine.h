// Engine-private: the state behind AudioDevice and AudioSource. The engine keeps every source's clock, so positions and
// playing states are the same with speakers, without them, and on the driver's virtual clock.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_library.h"
#include "engine/audio/spatial_settings.h"

namespace tessarel {

class OpenAlOutput;

/// Writes one line about sound to the log.
void ReportAudio(std::string_view message);

/// One sound being heard: a source's clip, or one of its one-shots.
struct Voice {
  std::shared_ptr<const AudioClip> clip;
  double position = 0.0;  // seconds into the clip
  float scale = 1.0f;     // a one-shot's volume scale
  std::uint32_t output = 0;
};

struct SourceState {
  std::string group = "Master";
  float volume = 1.0f;
  float pitch = 1.0f;
  bool mute = false;
  bool loop = false;
  bool enabled = true;
  bool paused = false;
  bool main_playing = false;
  Voice main;
  std::vector<Voice> one_shots;
  SpatialSettings spatial;
};

class AudioEngine {
 public:
  AudioEngine(AudioMode mode, std::filesystem::path soundFolder);
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  std::shared_ptr<SourceState> AddSource(std::string_view group);
  void RemoveSource(const std::shared_ptr<SourceState>& source);

  /// Starts the voice at its position and notes it in the record.
  void Start(SourceState& source, Voice& voice, bool oneShot);
  void Silence(Voice& voice);
  void Seek(SourceState& source, Voice& voice);
  void SetPaused(SourceState& source, bool paused);
  /// Passes the source's volume, pitch and loop, and the mixer's gain, on to the speakers.
  void Sync(SourceState& source);
  float Gain(const SourceState& source, const Voice& voice) const;

  void Advance(double seconds);

  bool HasOutput() const { return output_ != nullptr; }
  double now = 0.0;
  bool sound_enabled = true;
  Mixer mixer = Mixer::Standard();
  SoundLibrary sounds;
  std::deque<PlayedSound> played;

 private:
  void Advance(SourceState& source, double seconds);
  void Open(AudioMode mode);

  std::unique_ptr<OpenAlOutput> output_;
  std::vector<std::shared_ptr<SourceState>> sources_;
};

}  // namespace tessarel
