/*
 * Keeps one process-wide state behind static calls: the device in use, the two switches, the
 * registered components and the sources for sounds played by name. A device change only raises a
 * generation number, and the one-shot sources are made anew at the next sound played by name. A
 * switch change mutes or unmutes the one-shot sources first, then has the registered components
 * apply it. PlaySound finds the clip, picks the group's source and plays over whatever is running
 * there.
 */
#include "engine/audio/scene/audio_system.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/scene/audio_source_component.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"

namespace tessarel {
namespace {

struct AudioState {
  AudioDevice* host = nullptr;
  std::unique_ptr<AudioDevice> virtualDevice;
  int generation = 0;
  bool effectsOn = true;
  bool musicOn = true;
  std::vector<AudioSourceComponent*> sources;
  // One-shots by name play on one source per group, made on the device in use.
  std::vector<std::unique_ptr<AudioSource>> oneShots;
  int oneShotGeneration = -1;
  std::int64_t advancedFrame = -1;
};

AudioState& State() {
  static AudioState state;
  return state;
}

AudioDevice& VirtualDevice() {
  auto& state = State();
  if (!state.virtualDevice) {
    AudioDevice::Options options;
    options.mode = AudioMode::Virtual;
    state.virtualDevice = std::make_unique<AudioDevice>(options);
  }
  return *state.virtualDevice;
}

void ApplySwitchesToAll() {
  // A snapshot: applying a switch never adds or removes sources, but stay safe if it ever does.
  const auto sources = State().sources;
  for (auto* source : sources) source->ApplySwitches();
}

AudioSource& OneShotSource(std::string_view group) {
  auto& state = State();
  // After a device change the sources of the earlier device are dropped here, at the next
  // one-shot, not in SetDevice. The first call also comes this way, since -1 differs from
  // generation 0.
  if (state.oneShotGeneration != state.generation) {
    state.oneShots.clear();
    state.oneShotGeneration = state.generation;
  }
  for (const auto& source : state.oneShots)
    if (source->Group() == group) return *source;
  return *state.oneShots.emplace_back(std::make_unique<AudioSource>(AudioSystem::Device(), group));
}

}  // namespace

AudioSystem::AudioSystem(Scene& /*scene*/) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetDevice(AudioDevice* device) {
  auto& state = State();
  if (state.host == device) return;
  state.host = device;
  ++state.generation;
}

void AudioSystem::ReleaseDevice(const AudioDevice& device) {
  if (State().host == &device) SetDevice(nullptr);
}

AudioDevice& AudioSystem::Device() {
  auto& state = State();
  return state.host ? *state.host : VirtualDevice();
}

SoundLibrary& AudioSystem::Sounds() { return Device().Sounds(); }

int AudioSystem::DeviceGeneration() { return State().generation; }

void AudioSystem::SetEffectsOn(bool on) {
  if (State().effectsOn == on) return;
  // Stored before any source is touched, so that GroupOn already gives the new answer while the
  // components apply it.
  State().effectsOn = on;
  for (const auto& source : State().oneShots)
    if (source->Group() != "Music") source->SetMute(!on);
  ApplySwitchesToAll();
}

bool AudioSystem::EffectsOn() { return State().effectsOn; }

void AudioSystem::SetMusicOn(bool on) {
  if (State().musicOn == on) return;
  State().musicOn = on;
  for (const auto& source : State().oneShots)
    if (source->Group() == "Music") source->SetMute(!on);
  ApplySwitchesToAll();
}

bool AudioSystem::MusicOn() { return State().musicOn; }

// The match is exact: "music" in lower case follows the effects switch.
bool AudioSystem::GroupOn(std::string_view group) { return group == "Music" ? State().musicOn : State().effectsOn; }

void AudioSystem::Update() {
  auto& state = State();
  // Every scene has this system; the shared virtual device moves once a frame however many there are.
  if (state.host || state.advancedFrame == Clock().frame) return;
  // Noted even when there is no virtual device yet; one made later in this frame first moves in
  // the next.
  state.advancedFrame = Clock().frame;
  if (state.virtualDevice) state.virtualDevice->Update(Clock().unscaledDeltaTime);
}

// Only the address is kept, so a component must unregister before it is destroyed.
void AudioSystem::Register(AudioSourceComponent& source) { State().sources.push_back(&source); }

void AudioSystem::Unregister(AudioSourceComponent& source) { std::erase(State().sources, &source); }

bool PlaySound(std::string_view name, float volume, std::string_view group) {
  std::shared_ptr<const AudioClip> clip;
  try {
    // Looked up before a source is chosen, so an unknown name makes no source.
    clip = AudioSystem::Sounds().Get(name);
  } catch (const AudioError& error) {
    Log(LogSeverity::Error, fmt::format("PlaySound: {}", error.what()));
    return false;
  }
  AudioSource& source = OneShotSource(group);
  // Set on every call, because a source made after the switch was turned off was not there for
  // SetEffectsOn or SetMusicOn to mute.
  source.SetMute(!AudioSystem::GroupOn(source.Group()));
  source.PlayOneShot(std::move(clip), volume);
  return true;
}

}  // namespace tessarel
