/*
 * Keeps the clock of every source and mirrors it to the speakers when an output is open. Advance
 * moves the positions in SourceState by the time it is given, ends or wraps voices, then lets Sync
 * send gain, pitch and loop on. Every output call hangs on output_, so without speakers the same
 * clock code runs and only the sound is missing. A Voice's output id ties it to a playing OpenAL
 * source; 0 means it has none, and Silence puts it back to 0.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/audio/openal_output.h"
#include "engine/platform/log.h"

namespace tessarel {
namespace {

bool EnvironmentIs(const char* name, std::string_view value) {
  const char* set = std::getenv(name);
  return set && std::string_view(set) == value;
}

}  // namespace

void ReportAudio(std::string_view message) { Log(LogSeverity::Warning, fmt::format("Audio: {}", message)); }

AudioEngine::AudioEngine(AudioMode mode, std::filesystem::path soundFolder) : sounds(std::move(soundFolder)) {
  Open(mode);
  // Only speakers read the samples; without them a clip's header gives all that its clock needs.
  sounds.SetHeadersOnly(!output_);
}

AudioEngine::~AudioEngine() {
  for (const auto& source : sources_) {
    // Each AudioSource shares its SourceState and may outlive the engine, so the voices are
    // stopped here, while output_ still exists, and left with id 0.
    Silence(source->main);
    for (Voice& voice : source->one_shots) Silence(voice);
  }
}

void AudioEngine::Open(AudioMode mode) {
  // A virtual engine has no speakers by choice, so it returns before the warning below.
  if (mode == AudioMode::Virtual) return;
  std::string why_not;
  if (EnvironmentIs("ALSOFT_DRIVERS", "null")) {
    why_not = "ALSOFT_DRIVERS=null";
  } else if (EnvironmentIs("SDL_AUDIODRIVER", "dummy")) {
    why_not = "SDL_AUDIODRIVER=dummy";
  } else {
    output_ = OpenAlOutput::Open(why_not);
  }
  if (!output_) ReportAudio(fmt::format("no sound ({}); playing silently", why_not));
}

std::shared_ptr<SourceState> AudioEngine::AddSource(std::string_view group) {
  auto source = std::make_shared<SourceState>();
  if (mixer.HasGroup(group)) {
    source->group = group;
  } else {
    ReportAudio(fmt::format("no mixer group \"{}\"; the source plays into \"Master\"", group));
  }
  sources_.push_back(source);
  return source;
}

void AudioEngine::RemoveSource(const std::shared_ptr<SourceState>& source) {
  // A Voice does not stop its output when destroyed, so the ids must be released before the state
  // is dropped.
  Silence(source->main);
  for (Voice& voice : source->one_shots) Silence(voice);
  std::erase(sources_, source);
}

void AudioEngine::Start(SourceState& source, Voice& voice, bool oneShot) {
  // Frees the output of a voice that is being restarted; its id would otherwise be overwritten and
  // the old sound could not be stopped.
  Silence(voice);
  if (output_) {
    voice.output = output_->Start(voice.clip, voice.position, !oneShot && source.loop);
    // Gain and pitch are set before Resume so that the first samples are already right. A voice
    // started on a paused source stays unstarted until SetPaused(source, false).
    output_->Set(voice.output, Gain(source, voice), source.pitch, !oneShot && source.loop);
    if (!source.paused) output_->Resume(voice.output);
  }
  played.push_back({voice.clip->Name(), source.group, now, Gain(source, voice), oneShot});
  if (played.size() > AudioDevice::kRecordLength) played.pop_front();
}

void AudioEngine::Silence(Voice& voice) {
  if (output_ && voice.output != 0) output_->Stop(voice.output);
  voice.output = 0;
}

void AudioEngine::Seek(SourceState& source, Voice& voice) {
  if (output_ && source.main_playing) output_->Seek(voice.output, *voice.clip, voice.position);
}

void AudioEngine::SetPaused(SourceState& source, bool paused) {
  // The flag is set even without an output, because Advance reads it to hold the clock still.
  source.paused = paused;
  if (!output_) return;
  auto apply = [&](Voice& voice) { paused ? output_->Pause(voice.output) : output_->Resume(voice.output); };
  if (source.main_playing) apply(source.main);
  for (Voice& voice : source.one_shots) apply(voice);
}

void AudioEngine::Sync(SourceState& source) {
  if (!output_) return;
  if (source.main_playing) output_->Set(source.main.output, Gain(source, source.main), source.pitch, source.loop);
  for (Voice& voice : source.one_shots) output_->Set(voice.output, Gain(source, voice), source.pitch, false);
}

float AudioEngine::Gain(const SourceState& source, const Voice& voice) const {
  // Mute only zeroes the gain; the clock runs on, so unmuting picks the sound up further along.
  if (source.mute || !source.enabled) return 0.0f;
  return source.volume * voice.scale * mixer.GroupGain(source.group);
}

void AudioEngine::Advance(double seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(seconds > 0.0)) return;
  now += seconds;
  for (const auto& source : sources_) {
    Advance(*source, seconds);
    // Changes to the mixer do not call Sync themselves; this call carries them to voices already
    // playing.
    Sync(*source);
  }
}

void AudioEngine::Advance(SourceState& source, double seconds) {
  if (source.paused) return;
  const double step = seconds * source.pitch;
  if (source.main_playing) {
    Voice& main = source.main;
    const double length = main.clip->Length();
    main.position += step;
    if (main.position >= length) {
      if (source.loop && length > 0.0) {
        // The remainder keeps the loop in time: with a 2 s clip, 1.9 plus a step of 0.5 gives 2.4
        // and wraps to 0.4. It also covers steps longer than the clip. An empty clip takes the
        // other branch, as fmod by 0 gives NaN.
        main.position = std::fmod(main.position, length);
      } else {
        Silence(main);
        main.position = 0.0;
        source.main_playing = false;
      }
    }
  }
  for (Voice& voice : source.one_shots) {
    voice.position += step;
    if (voice.position >= voice.clip->Length()) Silence(voice);
  }
  // Uses the same test as the loop above, so exactly the voices just silenced are removed.
  std::erase_if(source.one_shots, [](const Voice& voice) { return voice.position >= voice.clip->Length(); });
}

}  // namespace tessarel
