#include "engine/audio/audio_clip.h"

#include <vorbis/vorbisfile.h>

#include <fmt/format.h>

#include <optional>

namespace tessarel {
namespace {

/// Owns an open vorbisfile stream.
class VorbisFile {
 public:
  explicit VorbisFile(const std::filesystem::path& path) : path_(path) {
    const int result = ov_fopen(path.c_str(), &file_);
    if (result != 0) throw AudioError(fmt::format("{}: {}", path.string(), Describe(result)));
  }
  ~VorbisFile() { ov_clear(&file_); }
  VorbisFile(const VorbisFile&) = delete;
  VorbisFile& operator=(const VorbisFile&) = delete;

  /// The channel count and rate, which every link of a chained stream must share.
  std::pair<int, int> Format() {
    const vorbis_info* first = ov_info(&file_, 0);
    for (int link = 1; link < ov_streams(&file_); ++link) {
      const vorbis_info* info = ov_info(&file_, link);
      if (info->channels != first->channels || info->rate != first->rate)
        throw AudioError(fmt::format("{}: its parts differ in channels or rate", path_.string()));
    }
    return {first->channels, static_cast<int>(first->rate)};
  }

  /// The frames in the whole stream, as its header and last page tell; 0 when they do not.
  std::int64_t FrameCount() {
    const ogg_int64_t frames = ov_pcm_total(&file_, -1);
    return frames > 0 ? frames : 0;
  }

  std::vector<std::int16_t> ReadAll(int channels) {
    std::vector<std::int16_t> samples;
    if (const ogg_int64_t frames = ov_pcm_total(&file_, -1); frames > 0) samples.reserve(frames * channels);
    char buffer[16384];
    int section = 0;
    for (;;) {
      const long got = ov_read(&file_, buffer, sizeof buffer, /*bigendianp=*/0, /*word=*/2, /*sgned=*/1, &section);
      if (got == 0) break;
      // A hole is a gap in the data that the decoder has stepped over; what follows still decodes.
      if (got == OV_HOLE) continue;
      if (got < 0) throw AudioError(fmt::format("{}: {}", path_.string(), Describe(static_cast<int>(got))));
      const auto* first = reinterpret_cast<const std::int16_t*>(buffer);
      samples.insert(samples.end(), first, first + got / 2);
    }
    return samples;
  }

 private:
  static std::string Describe(int code) {
    switch (code) {
      case OV_EREAD:
        return "cannot be read";
      case OV_ENOTVORBIS:
        return "is not Ogg Vorbis";
      case OV_EVERSION:
        return "uses an unknown Vorbis version";
      case OV_EBADHEADER:
        return "has a broken Vorbis header";
      case OV_EBADLINK:
        return "is corrupt";
      default:
        return fmt::format("cannot be decoded (error {})", code);
    }
  }

  std::filesystem::path path_;
  OggVorbis_File file_{};
};

}  // namespace

namespace {

/// The file's stream and its channel count and rate, checked as every clip needs them.
std::pair<int, int> OpenChecked(const std::filesystem::path& path, std::optional<VorbisFile>& file) {
  if (!std::filesystem::is_regular_file(path)) throw AudioError(fmt::format("{}: no such sound file", path.string()));
  file.emplace(path);
  const auto [channels, rate] = file->Format();
  if (channels != 1 && channels != 2)
    throw AudioError(fmt::format("{}: has {} channels; only mono and stereo are played", path.string(), channels));
  return {channels, rate};
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sample_rate, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(channels), sample_rate_(sample_rate), frames_(0), samples_(std::move(samples)) {
  if (channels_ != 1 && channels_ != 2)
    throw AudioError(fmt::format("sound \"{}\" has {} channels; only mono and stereo are played", name_, channels_));
  if (sample_rate_ <= 0) throw AudioError(fmt::format("sound \"{}\" has no sample rate", name_));
  // A torn last frame would make stereo channels swap on every loop.
  samples_.resize(samples_.size() - samples_.size() % channels_);
  frames_ = static_cast<std::int64_t>(samples_.size()) / channels_;
}

AudioClip::AudioClip(Opened, std::filesystem::path file, int channels, int sample_rate, std::int64_t frames)
    : name_(file.stem().string()),
      channels_(channels),
      sample_rate_(sample_rate),
      frames_(frames),
      file_(std::move(file)) {
  if (sample_rate_ <= 0) throw AudioError(fmt::format("{}: has no sample rate", file_.string()));
}

std::shared_ptr<const AudioClip> AudioClip::Decode(const std::filesystem::path& path) {
  std::optional<VorbisFile> file;
  const auto [channels, rate] = OpenChecked(path, file);
  return std::make_shared<const AudioClip>(path.stem().string(), channels, rate, file->ReadAll(channels));
}

std::shared_ptr<const AudioClip> AudioClip::Open(const std::filesystem::path& path) {
  std::optional<VorbisFile> file;
  const auto [channels, rate] = OpenChecked(path, file);
  const std::int64_t frames = file->FrameCount();
  // A stream that does not tell its length is decoded now, which measures it.
  if (frames == 0)
    return std::make_shared<const AudioClip>(path.stem().string(), channels, rate, file->ReadAll(channels));
  return std::shared_ptr<const AudioClip>(new AudioClip(Opened{}, path, channels, rate, frames));
}

const std::vector<std::int16_t>& AudioClip::Samples() const {
  if (file_.empty()) return samples_;
  std::call_once(decoded_, [this] {
    VorbisFile file(file_);
    std::vector<std::int16_t> samples = file.ReadAll(channels_);
    // The length was promised from the header, and positions were counted against it.
    samples.resize(static_cast<std::size_t>(frames_) * channels_);
    samples_ = std::move(samples);
  });
  return samples_;
}

}  // namespace tessarel
