/*
 * Finds clips by name and plays them by game time. Each update while playing adds the time passed
 * to `time_`, and `CatchUp` then takes pictures from the decoder until the one due is shown, so
 * the decoder's count of frames read is the playing position. `Play` goes through `Prepare`, which
 * opens the clip and remembers a failure until `SetClip` brings a different clip.
 */
#include "engine/video/video_player.h"

#include <fmt/format.h>

#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/scene/type_of.h"
#include "engine/storage/data_folder.h"
#include "engine/templates/template_library.h"
#include "engine/ui/raw_image.h"

namespace tessarel {
namespace {

constexpr const char* kExtension = ".ogv";

std::filesystem::path VideosFolder() { return PackagedContentFolder() / "videos"; }

std::filesystem::path WithExtension(const std::string& name) {
  std::filesystem::path file(name);
  // "speaking-face" becomes "speaking-face.ogv", while "face.ogv" stays as it is.
  if (file.extension().empty()) file += kExtension;
  return file;
}

std::vector<std::string> ClipNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // With the error code, a missing folder gives an empty list instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() == kExtension) names.push_back(entry.path().stem().string());
  }
  return names;
}

}  // namespace

VideoClip VideoClip::Find(const std::string& name, const std::filesystem::path& besides) {
  if (name.empty()) return {};
  const auto file = WithExtension(name);
  for (const auto& folder : {besides, VideosFolder()}) {
    // An empty folder would make the path relative to the working directory.
    if (folder.empty()) continue;
    std::error_code error;
    if (std::filesystem::is_regular_file(folder / file, error)) return {name, folder / file};
  }
  return {};
}

void FieldReader<VideoClip>::Read(const Data& data, VideoClip& out, BuildContext* context) {
  if (data.IsNull() || data.Text().empty()) {
    out = {};
    return;
  }
  const auto besides = context ? TemplateLibrary::Instance().root() / context->Folder() : std::filesystem::path();
  out = VideoClip::Find(data.Text(), besides);
  if (out.Empty()) {
    throw DataError(data.place(), "no video clip '" + data.Text() + "'",
                    NearestName(data.Text(), ClipNames(VideosFolder())));
  }
}

void VideoPlayer::Describe(Type<VideoPlayer>& type) {
  type.Field("clip", &VideoPlayer::clip_);
  type.Field("isLooping", &VideoPlayer::isLooping);
  type.Field("playOnEnable", &VideoPlayer::playOnEnable);
  type.Field("targetImage", &VideoPlayer::targetImage);
  type.Operation("Play", &VideoPlayer::Play);
  type.Operation("Pause", &VideoPlayer::Pause);
  type.Operation("Stop", &VideoPlayer::Stop);
}

void VideoPlayer::SetClip(VideoClip clip) {
  // Setting the same clip again neither interrupts it nor clears an earlier failure.
  if (clip == clip_) return;
  Stop();
  decoder_.Close();
  picture_.reset();
  failed_ = false;
  clip_ = std::move(clip);
}

bool VideoPlayer::Prepare() {
  if (decoder_.IsOpen()) return true;
  if (failed_) return false;
  if (clip_.Empty()) {
    Log(LogSeverity::Warning, fmt::format("video player on '{}' has no clip", node().Path()));
    failed_ = true;
    return false;
  }
  if (!decoder_.Open(clip_.file)) {
    Log(LogSeverity::Error, decoder_.error());
    failed_ = true;
    return false;
  }
  time_ = 0;
  Show(decoder_.Next());
  return true;
}

void VideoPlayer::Play() {
  if (!Prepare()) return;
  playing_ = true;
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
  playing_ = false;
  time_ = 0;
  // A count of 1 means the first picture is already the one shown, so the file need not be opened
  // again.
  if (decoder_.IsOpen() && decoder_.FramesRead() != 1) {
    decoder_.Rewind();
    Show(decoder_.Next());
  }
}

void VideoPlayer::OnEnable() {
  if (playOnEnable) Play();
}

void VideoPlayer::OnDisable() { Pause(); }

void VideoPlayer::OnUpdate() {
  if (!playing_) return;
  time_ += Clock().deltaTime;
  if (CatchUp()) return;
  if (!isLooping) {
    playing_ = false;
    return;
  }
  // The clip has just run out, so the count covers the whole loop: 50 frames at 25 a second make 2
  // seconds, and a `time_` of 2.03 carries on at 0.03. This must come before `Rewind`, which
  // resets the count.
  const double length = decoder_.FramesRead() / decoder_.FrameRate();
  time_ = length > 0 ? std::fmod(time_, length) : 0;
  if (!decoder_.Rewind()) {
    playing_ = false;
    return;
  }
  Show(decoder_.Next());
  // The time carried over may already lie past the first frame.
  CatchUp();
}

bool VideoPlayer::CatchUp() {
  const double rate = decoder_.FrameRate();
  // At 25 frames a second and a `time_` of 0.1, 2 is due, and reading goes on until 3 frames are
  // read, which shows index 2. Frames in between are decoded too, since Theora frames build on
  // earlier ones. With an unknown rate the first picture stays.
  const int due = rate > 0 ? static_cast<int>(time_ * rate) : 0;
  while (decoder_.FramesRead() <= due) {
    auto next = decoder_.Next();
    if (!next) return false;
    Show(std::move(next));
  }
  return true;
}

void VideoPlayer::Show(std::shared_ptr<const Image> picture) {
  picture_ = std::move(picture);
  // The picture is kept above even when no target image is set.
  if (auto* image = targetImage.Get()) image->SetPicture(picture_);
}

TESSAREL_REGISTER(VideoPlayer);

}  // namespace tessarel
