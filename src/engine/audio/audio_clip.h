// A sound: what sources play. Clips are immutable once made (an opened one decodes its samples once, when first asked)
// and shared by every source that plays them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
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
  /// Reads only an Ogg Vorbis file's header: the clip knows its format and length at once and decodes its samples the
  /// first time they are asked for, so that a clip nothing hears costs no decoding. Throws AudioError as Decode does
  /// for a missing file or a header that is not Ogg Vorbis of one or two channels; a fault further into the file is
  /// thrown by Samples(). The samples are exactly Frames() long.
  static std::shared_ptr<const AudioClip> Open(const std::filesystem::path& path);

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return sample_rate_; }
  std::int64_t Frames() const { return frames_; }
  /// Length in seconds at a pitch of 1.
  double Length() const { return static_cast<double>(Frames()) / sample_rate_; }
  /// The samples, decoded now if the clip was opened and this is the first time they are asked for.
  const std::vector<std::int16_t>& Samples() const;

 private:
  struct Opened {};
  AudioClip(Opened, std::filesystem::path file, int channels, int sample_rate, std::int64_t frames);

  std::string name_;
  int channels_;
  int sample_rate_;
  std::int64_t frames_;
  // Set for an opened clip, whose samples are read from it on first use.
  std::filesystem::path file_;
  mutable std::once_flag decoded_;
  mutable std::vector<std::int16_t> samples_;
};

}  // namespace tessarel
