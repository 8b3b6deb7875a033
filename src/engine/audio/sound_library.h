// The game's sounds by name: every .ogg file in one folder, loaded on first use and kept.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace tessarel {

/// The folder the shipped sounds are read from (content/sounds).
std::filesystem::path DefaultSoundFolder();

/// Loads clips by name (the file stem, ignoring ASCII case: "Pop" finds pop.ogg) and caches them, so that every load of
/// a name gives the same clip.
class SoundLibrary {
 public:
  explicit SoundLibrary(std::filesystem::path folder = DefaultSoundFolder());

  /// The named clip. Throws AudioError when there is no such sound or it cannot be decoded (with headers only, when
  /// its header cannot be read).
  std::shared_ptr<const AudioClip> Get(std::string_view name);
  /// With headers only, clips loaded from now on read their header and decode their samples when first asked for
  /// them (AudioClip::Open): for a device that only keeps the sounds' clock, which never needs them.
  void SetHeadersOnly(bool headersOnly) { headersOnly_ = headersOnly; }
  /// True when a file of that name is in the folder (it may still fail to decode).
  bool Has(std::string_view name) const;
  /// Every sound name in the folder, sorted, for error messages that suggest the nearest one.
  std::vector<std::string> Names() const;

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::filesystem::path, std::less<>> files_;  // by lower-case name
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  bool headersOnly_ = false;
};

}  // namespace tessarel
