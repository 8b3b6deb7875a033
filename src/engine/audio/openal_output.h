// Engine-private: the speakers, through OpenAL Soft. Each playing voice is one OpenAL source; each clip one buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace tessarel {

/// An open output device. Voice ids are never 0; 0 stands for "no voice could be had", which callers treat as silence.
class OpenAlOutput {
 public:
  /// Opens the default device, or gives nothing and says why in `why_not`.
  static std::unique_ptr<OpenAlOutput> Open(std::string& why_not);
  ~OpenAlOutput();
  OpenAlOutput(const OpenAlOutput&) = delete;
  OpenAlOutput& operator=(const OpenAlOutput&) = delete;

  const std::string& DeviceName() const;

  std::uint32_t Start(const std::shared_ptr<const AudioClip>& clip, double offset, bool loop);
  void Set(std::uint32_t voice, float gain, float pitch, bool loop);
  void Seek(std::uint32_t voice, const AudioClip& clip, double offset);
  void Pause(std::uint32_t voice);
  void Resume(std::uint32_t voice);
  void Stop(std::uint32_t voice);

 private:
  struct Impl;
  explicit OpenAlOutput(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tessarel
