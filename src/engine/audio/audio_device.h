// The game's sound output: the clock every sound source runs on, the mixer, the sounds by name and a record of what
// played.
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/mixer.h"
#include "engine/audio/sound_library.h"

namespace tessarel {

class AudioEngine;

enum class AudioMode {
  Auto,     ///< The default sound device, or silence with one line in the log when there is none.
  Virtual,  ///< Never opens a device: the driver and tests, on a clock the caller advances.
};

/// One sound that started, as kept in the record.
struct PlayedSound {
  std::string clip;   ///< the clip's name (its file stem)
  std::string group;  ///< the mixer group it played into
  double time = 0.0;  ///< the device clock when it started
  float gain = 0.0f;  ///< its gain at the start: 0 when muted or silenced by the mixer
  bool oneShot = false;
};

/// Opens the speakers through OpenAL Soft and runs every AudioSource made on it.
///
/// Sound never stops the game: with no device, or when ALSOFT_DRIVERS=null or SDL_AUDIODRIVER=dummy asks for none, it
/// plays silently and says so once in the log. Either way sources keep their clocks, which move only in Update(), so
/// playing, finished and positions read the same with and without speakers. Sources made on a device must not be used
/// after it is gone; they then do nothing.
class AudioDevice {
 public:
  struct Options {
    AudioMode mode = AudioMode::Auto;
    std::filesystem::path soundFolder = DefaultSoundFolder();
  };

  AudioDevice();
  explicit AudioDevice(Options options);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  /// True when sound reaches a device; false when playing silently.
  bool HasOutput() const;

  /// Advances every source by `seconds` of real (unscaled) time: positions move, loops wrap, finished sounds end.
  void Update(double seconds);
  /// Seconds of Update() since the device was made.
  double Now() const;

  Mixer& GetMixer();
  const Mixer& GetMixer() const;
  SoundLibrary& Sounds();

  /// The global sound switch. While it is off, Play and PlayOneShot start nothing; what already plays goes on.
  void SetSoundEnabled(bool enabled);
  bool SoundEnabled() const;

  /// The most recent sounds that started (the last kRecordLength), oldest first.
  const std::deque<PlayedSound>& Played() const;
  /// True when a clip of that name (ignoring ASCII case) started at or after `since` on the device clock.
  bool WasPlayed(std::string_view clip, double since = 0.0) const;
  void ClearPlayed();
  static constexpr std::size_t kRecordLength = 4096;

 private:
  friend class AudioSource;
  std::shared_ptr<AudioEngine> engine_;
};

}  // namespace tessarel
