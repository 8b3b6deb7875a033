/*
 * Connects a scene component to an AudioSource that is made only when first needed. The
 * component's own fields hold the wanted settings, and Source() builds the source from them, again
 * whenever the device generation has changed. Calls that need a source go through Source(); those
 * that only adjust or query one use source_ and do nothing, or give a neutral value, while there
 * is none. What is heard as mute combines the component's own flag with the switch of its group.
 */
#include "engine/audio/scene/audio_source_component.h"

#include <fmt/format.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/scene/audio_system.h"
#include "engine/platform/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace tessarel {

void FieldReader<SoundName>::Read(const Data& data, SoundName& out, BuildContext*) {
  const std::string& name = data.Text();
  SoundLibrary& sounds = AudioSystem::Sounds();
  // An empty name is allowed and means no clip. Any other must be in the library, so a misspelt
  // name fails while the data is read, with the nearest name as a hint.
  if (!name.empty() && !sounds.Has(name))
    throw DataError(data.place(), "no sound '" + name + "'", NearestName(name, sounds.Names()));
  out.name = name;
}

template <>
const TypeInfo& TypeOf<AudioSourceComponent>() {
  static const TypeInfo info = [] {
    TypeInfo built;
    built.name = "AudioSource";
    Type<AudioSourceComponent> builder(built);
    AudioSourceComponent::Describe(builder);
    built.create = [] { return std::unique_ptr<Component>(new AudioSourceComponent()); };
    return built;
  }();
  return info;
}

// The fields are bound to the members, not to the setters; ApplySettings hands their values on
// when a source is made.
void AudioSourceComponent::Describe(Type<AudioSourceComponent>& type) {
  type.Field("clip", &AudioSourceComponent::clip_);
  type.Field("loop", &AudioSourceComponent::loop_);
  type.Field("volume", &AudioSourceComponent::volume_);
  type.Field("pitch", &AudioSourceComponent::pitch_);
  type.Field("mute", &AudioSourceComponent::mute_);
  type.Field("group", &AudioSourceComponent::group_);
  type.Field("playOnEnable", &AudioSourceComponent::playOnEnable);
  type.Operation("Play", &AudioSourceComponent::PlayOperation);
  type.Operation("Stop", &AudioSourceComponent::Stop);
  type.Operation("Pause", &AudioSourceComponent::Pause);
  type.Operation("UnPause", &AudioSourceComponent::UnPause);
  type.Operation("PlayOneShot", &AudioSourceComponent::PlayOneShotOperation);
  type.Operation("SetMute", &AudioSourceComponent::SetMute);
}
TESSAREL_REGISTER(AudioSourceComponent);

// Registration spans the component's whole life, so a disabled component stays registered too.
AudioSourceComponent::AudioSourceComponent() { AudioSystem::Register(*this); }

AudioSourceComponent::~AudioSourceComponent() { AudioSystem::Unregister(*this); }

void AudioSourceComponent::OnEnable() {
  // The scene advances the virtual device only once it has the system.
  scene().System<AudioSystem>();
  // Source() returns an existing source as it is, and OnDisable may have left it disabled. It has
  // to be enabled before Play, which a disabled source refuses.
  if (AudioSource* source = Source()) source->SetEnabled(true);
  if (playOnEnable) Play();
}

void AudioSourceComponent::OnDisable() {
  // Uses source_ directly so that no source is made merely to be turned off.
  if (source_) source_->SetEnabled(false);
}

AudioSource* AudioSourceComponent::Source() {
  // A matching generation means the source belongs to the device in use. Otherwise a new one
  // replaces it, without the old position or one-shots.
  if (source_ && deviceGeneration_ == AudioSystem::DeviceGeneration()) return source_.get();
  // First use, or the host changed devices since: make the source anew on the device in use.
  source_ = std::make_unique<AudioSource>(AudioSystem::Device(), group_);
  deviceGeneration_ = AudioSystem::DeviceGeneration();
  ApplySettings(*source_);
  if (!clip_.name.empty()) {
    try {
      source_->SetClip(AudioSystem::Sounds().Get(clip_.name));
    } catch (const AudioError& error) {
      // A clip that fails to load is logged and the source is kept without one, so Play() returns
      // false. The load is not tried again until the source is next made anew.
      Log(LogSeverity::Error, fmt::format("AudioSource on '{}': {}", node().Path(), error.what()));
    }
  }
  return source_.get();
}

void AudioSourceComponent::ApplySettings(AudioSource& source) const {
  source.SetLoop(loop_);
  source.SetVolume(volume_);
  source.SetPitch(pitch_);
  // Asks the source for its group rather than using group_, since an unknown name there makes the
  // source play into "Master".
  source.SetMute(mute_ || !AudioSystem::GroupOn(source.Group()));
  source.SetEnabled(IsActiveAndEnabled());
}

void AudioSourceComponent::ApplySwitches() {
  // mute_ itself is left alone, so switching a group off and on again does not unmute a component
  // that was muted on its own.
  if (source_) source_->SetMute(mute_ || !AudioSystem::GroupOn(source_->Group()));
}

// Dropping the source silences its one-shots too, unlike AudioSource::SetClip. The name is not
// checked here; a bad one is logged when the source is made.
void AudioSourceComponent::SetClip(std::string name) {
  clip_.name = std::move(name);
  source_.reset();  // made again, with the new clip, on next use
}

bool AudioSourceComponent::Play() {
  AudioSource* source = Source();
  return source->Clip() && source->Play();
}

bool AudioSourceComponent::PlayOneShot(std::string_view name, float volumeScale) {
  try {
    return Source()->PlayOneShot(AudioSystem::Sounds().Get(name), volumeScale);
  } catch (const AudioError& error) {
    // The error ends here as a log line and a false result, so an unknown sound does not throw
    // into the caller.
    Log(LogSeverity::Error, fmt::format("AudioSource on '{}': {}", node().Path(), error.what()));
    return false;
  }
}

void AudioSourceComponent::Stop() {
  if (source_) source_->Stop();
}

void AudioSourceComponent::Pause() {
  if (source_) source_->Pause();
}

void AudioSourceComponent::UnPause() {
  if (source_) source_->UnPause();
}

bool AudioSourceComponent::IsPlaying() const { return source_ && source_->IsPlaying(); }

float AudioSourceComponent::heardGain() const { return source_ ? source_->Gain() : 0.0f; }

// Not const, because asking for the length may have to make the source and load the clip.
double AudioSourceComponent::clipLength() { return Source()->ClipLength(); }

double AudioSourceComponent::time() const { return source_ ? source_->Time() : 0.0; }

// Makes the source if need be, so that a time set before the first Play() is kept for it.
void AudioSourceComponent::SetTime(double seconds) { Source()->SetTime(seconds); }

void AudioSourceComponent::SetLoop(bool loop) {
  loop_ = loop;
  if (source_) source_->SetLoop(loop);
}

void AudioSourceComponent::SetVolume(float volume) {
  // The value is stored as given and clamped only in the source: 1.5 stays in volume_ but plays as
  // 1.
  volume_ = volume;
  if (source_) source_->SetVolume(volume);
}

void AudioSourceComponent::SetPitch(float pitch) {
  pitch_ = pitch;
  if (source_) source_->SetPitch(pitch);
}

void AudioSourceComponent::SetMute(bool mute) {
  mute_ = mute;
  ApplySwitches();
}

void AudioSourceComponent::SetGroup(std::string group) {
  group_ = std::move(group);
  // The new group may be switched differently from the old one, so the mute is worked out again
  // after the move.
  if (source_ && source_->SetGroup(group_)) ApplySwitches();
}

}  // namespace tessarel
