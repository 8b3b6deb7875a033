// The video player component: plays an Ogg Theora clip onto a raw image.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/video/video_decoder.h"

namespace tessarel {

namespace ui {
class RawImage;
}

/// A clip by name, as templates write it: "speaking-face" is a file "speaking-face.ogv" beside the template or, failing
/// that, in the content's "videos" folder. The file is found when the template is read.
struct VideoClip {
  std::string name;
  std::filesystem::path file;

  bool Empty() const { return file.empty(); }
  bool operator==(const VideoClip&) const = default;
  /// Finds a clip by name, as templates do; empty when there is none.
  static VideoClip Find(const std::string& name, const std::filesystem::path& besides = {});
};

/// A name that matches no file is an error with the nearest clip there is.
template <>
struct FieldReader<VideoClip> {
  static void Read(const Data& data, VideoClip& out, BuildContext* context);
};

/// Plays a clip in game time, so it keeps pace with the driver's virtual clock as with the window's:
///
///   VideoPlayer: {clip: speaking-face, isLooping: true, targetImage: Screen, playOnEnable: true}
///
/// Prepare opens the clip and decodes its first picture; Play prepares it when that has not been done. While it
/// plays, the picture of the current frame is shown in `targetImage` (when set). A clip that is not looping stops on
/// its last picture. Deactivating the node or disabling the player pauses it where it is; playOnEnable starts it
/// again. A clip that cannot be opened is reported in the log once and shows nothing; `HasFailed` then tells so.
///
/// Clips are pictures only: any sound stream in the file is skipped.
class VideoPlayer final : public Component {
 public:
  static void Describe(Type<VideoPlayer>& type);

  const VideoClip& clip() const { return clip_; }
  /// Changing the clip stops the one before.
  void SetClip(VideoClip clip);

  bool isLooping = false;
  bool playOnEnable = false;
  Ref<ui::RawImage> targetImage;

  /// Opens the clip; true once it is ready to show its first picture.
  bool Prepare();
  bool IsPrepared() const { return decoder_.IsOpen(); }
  bool HasFailed() const { return failed_; }
  void Play();
  void Pause();
  /// Stops and goes back to the first frame.
  void Stop();
  bool IsPlaying() const { return playing_; }

  /// Seconds of the clip played since its first frame (within the current loop).
  double time() const { return time_; }
  /// The picture now shown; none before the clip is prepared.
  const std::shared_ptr<const Image>& picture() const { return picture_; }
  /// The index of the frame now shown within the current loop; -1 before the first.
  int frame() const { return decoder_.FramesRead() - 1; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void Show(std::shared_ptr<const Image> picture);
  /// Decodes up to the frame due at `time_`; false when the clip ended first.
  bool CatchUp();

  VideoClip clip_;
  VideoDecoder decoder_;
  std::shared_ptr<const Image> picture_;
  double time_ = 0;
  bool playing_ = false;
  bool failed_ = false;
};

}  // namespace tessarel
