#include "engine/audio/openal_output.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <AL/al.h>
#include <AL/alc.h>

#include <unordered_map>

namespace tessarel {

struct OpenAlOutput::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::string name;
  struct Buffer {
    std::shared_ptr<const AudioClip> clip;  // keeps the key's address from being reused
    ALuint id = 0;
  };
  std::unordered_map<const AudioClip*, Buffer> buffers;

  ~Impl() {
    for (auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
  }

  /// The clip's buffer, made on first use; 0 when OpenAL refuses it.
  ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (const auto found = buffers.find(clip.get()); found != buffers.end()) return found->second.id;
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    const auto& samples = clip->Samples();
    alBufferData(id, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof samples[0]), clip->SampleRate());
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &id);
      return 0;
    }
    buffers.emplace(clip.get(), Buffer{clip, id});
    return id;
  }
};

OpenAlOutput::OpenAlOutput(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OpenAlOutput::~OpenAlOutput() = default;

namespace {

// The sound library prints every failed probe of a device to standard error; with no sound card that is a screenful
// for a game that simply plays silently. Its error handler is reached by name, since it is loaded at run time.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaProbes() {
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&QuietAlsa);
}

}  // namespace

std::unique_ptr<OpenAlOutput> OpenAlOutput::Open(std::string& why_not) {
  auto impl = std::make_unique<Impl>();
  SilenceAlsaProbes();
  impl->device = alcOpenDevice(nullptr);
  if (!impl->device) {
    why_not = "no sound device could be opened";
    return nullptr;
  }
  impl->context = alcCreateContext(impl->device, nullptr);
  if (!impl->context || !alcMakeContextCurrent(impl->context)) {
    why_not = "the sound device refused a context";
    return nullptr;
  }
  if (const ALCchar* name = alcGetString(impl->device, ALC_DEVICE_SPECIFIER)) impl->name = name;
  // Sounds are not placed in space: every source sits on the listener.
  alDistanceModel(AL_NONE);
  return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::move(impl)));
}

const std::string& OpenAlOutput::DeviceName() const { return impl_->name; }

std::uint32_t OpenAlOutput::Start(const std::shared_ptr<const AudioClip>& clip, double offset, bool loop) {
  const ALuint buffer = impl_->BufferFor(clip);
  if (buffer == 0 || clip->Frames() == 0) return 0;
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  // Running out of sources leaves this sound silent; its clock still runs.
  if (alGetError() != AL_NO_ERROR) return 0;
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  Seek(source, *clip, offset);
  return source;
}

void OpenAlOutput::Set(std::uint32_t voice, float gain, float pitch, bool loop) {
  if (voice == 0) return;
  alSourcef(voice, AL_GAIN, gain);
  alSourcef(voice, AL_PITCH, pitch);
  alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlOutput::Seek(std::uint32_t voice, const AudioClip& clip, double offset) {
  if (voice == 0) return;
  // OpenAL rejects an offset at or past the end of the buffer.
  const double last = static_cast<double>(clip.Frames() - 1) / clip.SampleRate();
  alSourcef(voice, AL_SEC_OFFSET, static_cast<ALfloat>(std::clamp(offset, 0.0, std::max(0.0, last))));
}

void OpenAlOutput::Pause(std::uint32_t voice) {
  if (voice != 0) alSourcePause(voice);
}

void OpenAlOutput::Resume(std::uint32_t voice) {
  if (voice != 0) alSourcePlay(voice);
}

void OpenAlOutput::Stop(std::uint32_t voice) {
  if (voice == 0) return;
  alSourceStop(voice);
  ALuint source = voice;
  alDeleteSources(1, &source);
}

}  // namespace tessarel
