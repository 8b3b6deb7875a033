/*
 * Passes the public calls on to one AudioEngine, which holds the clock, the mixer, the sounds, the
 * sound switch and the record of what played; the device itself keeps only the pointer to it.
 */
#include "engine/audio/audio_device.h"

#include <algorithm>

#include "engine/audio/audio_engine.h"

namespace tessarel {
namespace {

// Folds only A to Z, whatever the locale; other bytes must match exactly, and texts of different
// length are never equal.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

AudioDevice::AudioDevice() : AudioDevice(Options{}) {}
AudioDevice::AudioDevice(Options options)
    : engine_(std::make_shared<AudioEngine>(options.mode, std::move(options.soundFolder))) {}
AudioDevice::~AudioDevice() = default;

bool AudioDevice::HasOutput() const { return engine_->HasOutput(); }
void AudioDevice::Update(double seconds) { engine_->Advance(seconds); }
double AudioDevice::Now() const { return engine_->now; }

Mixer& AudioDevice::GetMixer() { return engine_->mixer; }
const Mixer& AudioDevice::GetMixer() const { return engine_->mixer; }
SoundLibrary& AudioDevice::Sounds() { return engine_->sounds; }

void AudioDevice::SetSoundEnabled(bool enabled) { engine_->sound_enabled = enabled; }
bool AudioDevice::SoundEnabled() const { return engine_->sound_enabled; }

const std::deque<PlayedSound>& AudioDevice::Played() const { return engine_->played; }

bool AudioDevice::WasPlayed(std::string_view clip, double since) const {
  return std::ranges::any_of(engine_->played, [&](const PlayedSound& sound) {
    // The bound is inclusive: with `since` 2.0, a sound started at 2.0 counts and one at 1.9 does
    // not. Sounds dropped by ClearPlayed are no longer found.
    return sound.time >= since && SameIgnoringCase(sound.clip, clip);
  });
}

void AudioDevice::ClearPlayed() { engine_->played.clear(); }

}  // namespace tessarel
