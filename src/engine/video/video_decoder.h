// Reading Ogg Theora clips, one picture at a time.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/image.h"

namespace tessarel {

/// Decodes the first Theora stream of an Ogg file into RGBA pictures, in order. Other streams (sound, subtitles)
/// are skipped: clips are shown, never heard.
///
/// Open reads the headers and fails, with a reason, when the file is missing, is not Ogg, or holds no Theora stream.
/// After that, Next hands out one picture per frame of the clip (a repeated frame hands out the picture before it
/// again) until the clip ends; Rewind starts again from the first frame.
class VideoDecoder {
 public:
  VideoDecoder();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  /// Opens a clip. On failure returns false and keeps the reason in `error()`; the decoder is then closed.
  bool Open(const std::filesystem::path& file);
  void Close();
  bool IsOpen() const;

  /// The next frame's picture, or none once the clip has ended (or on a damaged stream, which is logged).
  std::shared_ptr<const Image> Next();
  /// Goes back to the first frame.
  bool Rewind();

  int Width() const;
  int Height() const;
  /// Frames a second, as the clip's header gives it.
  double FrameRate() const;
  /// Frames handed out since opening or rewinding.
  int FramesRead() const;
  const std::string& error() const { return error_; }

 private:
  struct State;
  bool ReadHeaders();
  bool NextPacket(bool forHeaders);
  std::unique_ptr<State> state_;
  std::filesystem::path file_;
  std::string error_;
};

}  // namespace tessarel
