/*
 * Lists the .ogg files of a folder once, at construction, under their lower-case stems, and loads
 * a clip when it is first asked for. Later requests in any ASCII case share that clip; a file
 * added to the folder afterwards is not found.
 */
#include "engine/audio/sound_library.h"

#include <fmt/format.h>

namespace tessarel {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

}  // namespace

std::filesystem::path DefaultSoundFolder() { return std::filesystem::path(TESSAREL_SOURCE_CONTENT_DIR) / "sounds"; }

SoundLibrary::SoundLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty library instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    if (entry.path().extension() == ".ogg") files_.emplace(Lower(entry.path().stem().string()), entry.path());
  }
}

std::shared_ptr<const AudioClip> SoundLibrary::Get(std::string_view name) {
  const std::string key = Lower(name);
  if (const auto cached = clips_.find(key); cached != clips_.end()) return cached->second;
  const auto file = files_.find(key);
  if (file == files_.end()) throw AudioError(fmt::format("no sound \"{}\" in {}", name, folder_.string()));
  // A failed load throws before the clip is cached, so the next request tries the file again.
  auto clip = headersOnly_ ? AudioClip::Open(file->second) : AudioClip::Decode(file->second);
  clips_.emplace(key, clip);
  return clip;
}

bool SoundLibrary::Has(std::string_view name) const { return files_.contains(Lower(name)); }

std::vector<std::string> SoundLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, path] : files_) names.push_back(path.stem().string());
  return names;
}

}  // namespace tessarel
