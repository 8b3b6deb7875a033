// A sound source: plays one clip at a time (looped or not) and any number of overlapping one-shots, into a mixer group.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/spatial_settings.h"

namespace tessarel {

class AudioDevice;
class AudioEngine;
struct SourceState;

/// Volume, pitch and mute apply at once to the clip and to every one-shot of the source. Positions move only when the
/// device is updated. A disabled source is silent and refuses to play. A source outliving its device does nothing.
class AudioSource {
 public:
  static constexpr float kMinPitch = 0.01f;
  static constexpr float kMaxPitch = 3.0f;

  /// A source playing into `group`; an unknown group is reported in the log and "Master" is used.
  explicit AudioSource(AudioDevice& device, std::string_view group = "Master");
  ~AudioSource();
  AudioSource(AudioSource&&) noexcept;
  AudioSource& operator=(AudioSource&&) noexcept;
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  /// Changing the clip stops it (not the one-shots) and rewinds to the start.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& Clip() const;
  /// Length of the clip in seconds, 0 without one.
  double ClipLength() const;

  /// Starts the clip: from the start when it was playing, from where it was paused, or from the time set while stopped.
  /// False (and nothing plays) without a clip, when disabled, or while the device's sound switch is off.
  bool Play();
  /// Plays `clip` over whatever else plays, at volume times `volume_scale`. Same refusals as Play().
  bool PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume_scale = 1.0f);
  /// Stops the clip and every one-shot and rewinds.
  void Stop();
  void Pause();
  void UnPause();
  /// True while the clip or any one-shot plays and the source is not paused.
  bool IsPlaying() const;
  bool IsPaused() const;

  void SetLoop(bool loop);
  bool Loop() const;
  /// Clamped to [kMinPitch, kMaxPitch]; a pitch of 2 plays twice as fast and an octave up.
  void SetPitch(float pitch);
  float Pitch() const;
  /// Clamped to [0, 1].
  void SetVolume(float volume);
  float Volume() const;
  void SetMute(bool mute);
  bool Mute() const;
  /// Position of the clip in seconds, clamped to [0, length].
  void SetTime(double seconds);
  double Time() const;

  /// Disabling stops everything.
  void SetEnabled(bool enabled);
  bool Enabled() const;

  /// Moves the source to another mixer group; false (and no change) for an unknown group.
  bool SetGroup(std::string_view group);
  const std::string& Group() const;
  /// The gain the clip is heard at now: volume, mute and the mixer together.
  float Gain() const;

  SpatialSettings& Spatial();
  const SpatialSettings& Spatial() const;

 private:
  void Release();

  std::weak_ptr<AudioEngine> engine_;
  std::shared_ptr<SourceState> state_;
};

}  // namespace tessarel
