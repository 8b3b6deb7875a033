/*
 * Turns the calls of game code into changes of a SourceState that the engine also holds. Setters
 * write the state first and then ask the engine to pass it on, since Sync reads it from there. The
 * engine is held weakly and locked for each call, so once the device is gone the setters still
 * store values but nothing sounds. state_ is never null, not even after a move, which is why the
 * getters read it unchecked.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_engine.h"

namespace tessarel {
namespace {

/// Clamps, reading NaN as the low end so that no gain or pitch handed on can be NaN.
float Clamped(float value, float low, float high) { return std::isnan(value) ? low : std::clamp(value, low, high); }

}  // namespace

AudioSource::AudioSource(AudioDevice& device, std::string_view group)
    : engine_(device.engine_), state_(device.engine_->AddSource(group)) {}

AudioSource::~AudioSource() { Release(); }

// The moved-from source gets a fresh state that no engine knows, so its getters still work and its
// destructor has nothing to remove.
AudioSource::AudioSource(AudioSource&& other) noexcept
    : engine_(std::move(other.engine_)), state_(std::exchange(other.state_, std::make_shared<SourceState>())) {
  other.engine_.reset();
}

AudioSource& AudioSource::operator=(AudioSource&& other) noexcept {
  if (this != &other) {
    // The state being replaced must leave the engine first; the engine's own reference would
    // otherwise keep it playing with no one to stop it. The self-check guards against removing the
    // state that is to be kept.
    Release();
    engine_ = std::exchange(other.engine_, {});
    state_ = std::exchange(other.state_, std::make_shared<SourceState>());
  }
  return *this;
}

void AudioSource::Release() {
  if (const auto engine = engine_.lock()) engine->RemoveSource(state_);
  engine_.reset();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  // Setting the same clip again neither stops nor rewinds it.
  if (clip == state_->main.clip) return;
  // Must come before the new Voice is assigned, which resets the output id to 0 and with it the
  // only handle on the old sound.
  if (const auto engine = engine_.lock()) engine->Silence(state_->main);
  state_->main_playing = false;
  state_->main = Voice{std::move(clip)};
}

const std::shared_ptr<const AudioClip>& AudioSource::Clip() const { return state_->main.clip; }

double AudioSource::ClipLength() const { return state_->main.clip ? state_->main.clip->Length() : 0.0; }

bool AudioSource::Play() {
  const auto engine = engine_.lock();
  if (!engine || !state_->main.clip || !state_->enabled || !engine->sound_enabled) return false;
  // Lifting the pause also resumes paused one-shots. If the clip was under way, that is all; if
  // only the source was paused, the clip still has to be started below.
  if (state_->paused) {
    engine->SetPaused(*state_, false);
    if (state_->main_playing) return true;
  }
  // Only a clip that is already playing is rewound. A stopped one keeps its position, so
  // SetTime(1.5) followed by Play() starts at 1.5 s.
  if (state_->main_playing) state_->main.position = 0.0;
  state_->main_playing = true;
  engine->Start(*state_, state_->main, /*oneShot=*/false);
  return true;
}

bool AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume_scale) {
  const auto engine = engine_.lock();
  if (!engine || !clip || !state_->enabled || !engine->sound_enabled) return false;
  // The reference holds only until one_shots next grows or shrinks; Start does neither. Unlike
  // Play(), this leaves a pause in place, so the one-shot waits for it to be lifted.
  Voice& voice = state_->one_shots.emplace_back(Voice{std::move(clip), 0.0, Clamped(volume_scale, 0.0f, 1.0f)});
  engine->Start(*state_, voice, /*oneShot=*/true);
  return true;
}

void AudioSource::Stop() {
  const auto engine = engine_.lock();
  if (engine) {
    engine->SetPaused(*state_, false);
    engine->Silence(state_->main);
    for (Voice& voice : state_->one_shots) engine->Silence(voice);
  }
  // Repeated outside the engine check so that a source without its device is reset too.
  state_->paused = false;
  state_->main_playing = false;
  state_->main.position = 0.0;
  state_->one_shots.clear();
}

void AudioSource::Pause() {
  if (const auto engine = engine_.lock()) engine->SetPaused(*state_, true);
}

void AudioSource::UnPause() {
  if (const auto engine = engine_.lock()) engine->SetPaused(*state_, false);
}

bool AudioSource::IsPlaying() const { return !state_->paused && (state_->main_playing || !state_->one_shots.empty()); }

bool AudioSource::IsPaused() const { return state_->paused; }

void AudioSource::SetLoop(bool loop) {
  state_->loop = loop;
  if (const auto engine = engine_.lock()) engine->Sync(*state_);
}

bool AudioSource::Loop() const { return state_->loop; }

void AudioSource::SetPitch(float pitch) {
  // The lower bound is above 0, so the clock keeps moving forward: 0 and NaN both become 0.01, and
  // 5 becomes 3.
  state_->pitch = Clamped(pitch, kMinPitch, kMaxPitch);
  if (const auto engine = engine_.lock()) engine->Sync(*state_);
}

float AudioSource::Pitch() const { return state_->pitch; }

void AudioSource::SetVolume(float volume) {
  state_->volume = Clamped(volume, 0.0f, 1.0f);
  if (const auto engine = engine_.lock()) engine->Sync(*state_);
}

float AudioSource::Volume() const { return state_->volume; }

void AudioSource::SetMute(bool mute) {
  state_->mute = mute;
  if (const auto engine = engine_.lock()) engine->Sync(*state_);
}

bool AudioSource::Mute() const { return state_->mute; }

void AudioSource::SetTime(double seconds) {
  // NaN is caught first because clamp would let it through. Without a clip the length is 0, so the
  // position is 0.
  state_->main.position = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, ClipLength());
  if (const auto engine = engine_.lock()) engine->Seek(*state_, state_->main);
}

double AudioSource::Time() const { return state_->main.position; }

void AudioSource::SetEnabled(bool enabled) {
  // Stop also clears the pause, so a source enabled again starts out stopped, rewound and
  // unpaused.
  if (!enabled) Stop();
  state_->enabled = enabled;
}

bool AudioSource::Enabled() const { return state_->enabled; }

bool AudioSource::SetGroup(std::string_view group) {
  const auto engine = engine_.lock();
  if (!engine || !engine->mixer.HasGroup(group)) return false;
  state_->group = group;
  engine->Sync(*state_);
  return true;
}

const std::string& AudioSource::Group() const { return state_->group; }

float AudioSource::Gain() const {
  const auto engine = engine_.lock();
  // The main voice keeps the default scale of 1, so the scales of one-shots play no part in this
  // value.
  return engine ? engine->Gain(*state_, state_->main) : 0.0f;
}

SpatialSettings& AudioSource::Spatial() { return state_->spatial; }
const SpatialSettings& AudioSource::Spatial() const { return state_->spatial; }

}  // namespace tessarel
