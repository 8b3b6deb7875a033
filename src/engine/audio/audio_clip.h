// A decoded sound: what sources play. Clips are immutable once made and shared by every source that plays them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tessarel {

/// A sound file could not be read or decoded. The message names the file and the reason.
class AudioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Mono or stereo 16-bit PCM held in memory, interleaved for stereo.
class AudioClip {
 public:
  /// Makes a clip from samples already in memory. `channels` must be 1 or 2 and `sample_rate` positive, else
  /// AudioError.
  AudioClip(std::string name, int channels, int sample_rate, std::vector<std::int16_t> samples);

  /// Decodes an Ogg Vorbis file; the clip is named for the file's stem. Throws AudioError with the path and the reason.
  static std::shared_ptr<const AudioClip> Decode(const std::filesystem::path& path);

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return sample_rate_; }
  std::int64_t Frames() const { return static_cast<std::int64_t>(samples_.size()) / channels_; }
  /// Length in seconds at a pitch of 1.
  double Length() const { return static_cast<double>(Frames()) / sample_rate_; }
  const std::vector<std::int16_t>& Samples() const { return samples_; }

 private:
  std::string name_;
  int channels_;
  int sample_rate_;
  std::vector<std::int16_t> samples_;
};

}  // namespace tessarel
