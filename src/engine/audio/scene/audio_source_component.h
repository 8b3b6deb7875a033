// The sound source component: a clip by name with its settings, written in templates as `AudioSource`.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace tessarel {

class AudioSource;

/// The name of a sound of the game (a file stem in the sound folder). Templates check it when they are read.
struct SoundName {
  std::string name;
  bool operator==(const SoundName&) const = default;
};

/// Unknown names are an error with the nearest sound there is.
template <>
struct FieldReader<SoundName> {
  static void Read(const Data& data, SoundName& out, BuildContext*);
};

/// Plays one clip (looped or not) and one-shots over it, on the node's behalf.
///
///   AudioSource: {clip: Pop, group: Effects, volume: 0.8, playOnEnable: true}
///
/// With playOnEnable it starts whenever it is enabled or its node becomes active. Disabling it, or deactivating or
/// destroying its node, stops it. It is silent while its group is switched off (AudioSystem), and refuses to play
/// while disabled. An unknown clip is reported in the log and plays nothing.
class AudioSourceComponent final : public Component {
 public:
  static void Describe(Type<AudioSourceComponent>& type);
  AudioSourceComponent();
  ~AudioSourceComponent() override;

  const std::string& clip() const { return clip_.name; }
  /// Changing the clip stops it.
  void SetClip(std::string name);

  /// Starts the clip: from the start, from where it was paused, or from the time set while stopped. False when it
  /// cannot play (no clip, unknown clip, disabled).
  bool Play();
  /// Plays another sound over the clip.
  bool PlayOneShot(std::string_view name, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const;
  /// The gain its clip is heard at now: volume, mute, the switches and the mixer together.
  float heardGain() const;
  /// Seconds of the clip; 0 without one.
  double clipLength();
  /// Position in the clip, in seconds.
  double time() const;
  void SetTime(double seconds);

  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  float volume() const { return volume_; }
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  const std::string& group() const { return group_; }
  void SetGroup(std::string group);
  bool playOnEnable = false;

  /// Applies the switches again (AudioSystem calls this when they change).
  void ApplySwitches();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // What templates bind.
  void PlayOperation() { Play(); }
  void PlayOneShotOperation(const std::string& name) { PlayOneShot(name); }
  AudioSource* Source();
  void ApplySettings(AudioSource& source) const;

  SoundName clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool mute_ = false;
  std::string group_ = "Effects";
  std::unique_ptr<AudioSource> source_;
  int deviceGeneration_ = -1;  // which device the source was made on
};

/// Templates and logs know it as AudioSource.
template <>
const TypeInfo& TypeOf<AudioSourceComponent>();

}  // namespace tessarel
