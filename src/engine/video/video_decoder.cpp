/*
 * Turns an Ogg file into RGBA pictures in steps: file bytes go into libogg's sync buffer, pages
 * come out of it and feed one Theora stream, and that stream's packets go to the decoder, whose
 * planes become an Image. What belongs to an open clip lives in `State`, so closing means dropping
 * it, and rewinding opens the file afresh. The headers must be read before a picture can be
 * decoded, and the packet that ends them already carries the first frame, which waits in `primed`
 * for the first `Next`.
 */
#include "engine/video/video_decoder.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <fstream>

#include <fmt/format.h>

#include "engine/platform/log.h"

namespace tessarel {
namespace {

constexpr std::size_t kReadChunk = 8192;

std::uint8_t Clamp8(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// Studio-range BT.601, as Theora stores its pictures, in fixed point (x 1024).
void ToRgba(const th_ycbcr_buffer planes, const th_info& info, Image& out) {
  // A shift of 1 halves the coordinate for a colour plane smaller than the luma plane: both shifts
  // are 1 for 4:2:0, just `xShift` for 4:2:2, neither for 4:4:4.
  const int xShift = planes[0].width > planes[1].width ? 1 : 0;
  const int yShift = planes[0].height > planes[1].height ? 1 : 0;
  const int width = static_cast<int>(info.pic_width);
  const int height = static_cast<int>(info.pic_height);
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    // The visible picture is a window in a larger coded frame. Its offset is added before the
    // colour shift: with `pic_y` 3, output row 0 reads luma row 3 and, in 4:2:0, colour row 1.
    const int sourceY = y + static_cast<int>(info.pic_y);
    const unsigned char* lumaRow = planes[0].data + static_cast<std::ptrdiff_t>(sourceY) * planes[0].stride;
    const unsigned char* blueRow = planes[1].data + static_cast<std::ptrdiff_t>(sourceY >> yShift) * planes[1].stride;
    const unsigned char* redRow = planes[2].data + static_cast<std::ptrdiff_t>(sourceY >> yShift) * planes[2].stride;
    std::uint8_t* pixel = out.Row(y);
    for (int x = 0; x < width; ++x, pixel += 4) {
      const int sourceX = x + static_cast<int>(info.pic_x);
      // Luma 16 is black and 235 white: 1192 * 219 >> 10 is 254. Luma 255 would give 278, hence
      // the clamping below.
      const int luma = 1192 * (lumaRow[sourceX] - 16);
      const int blue = blueRow[sourceX >> xShift] - 128;
      const int red = redRow[sourceX >> xShift] - 128;
      pixel[0] = Clamp8((luma + 1634 * red) >> 10);
      pixel[1] = Clamp8((luma - 833 * red - 400 * blue) >> 10);
      pixel[2] = Clamp8((luma + 2066 * blue) >> 10);
      pixel[3] = 255;
    }
  }
}

}  // namespace

struct VideoDecoder::State {
  std::ifstream in;
  ogg_sync_state sync{};
  ogg_stream_state stream{};
  bool hasStream = false;
  th_info info{};
  th_comment comment{};
  th_setup_info* setup = nullptr;
  th_dec_ctx* decoder = nullptr;
  std::shared_ptr<const Image> last;
  std::shared_ptr<const Image> primed;  // the first frame, decoded while the headers were read
  int frames = 0;

  State() {
    ogg_sync_init(&sync);
    th_info_init(&info);
    th_comment_init(&comment);
  }
  // Also cleans up after an opening that failed halfway, when the decoder and setup may still be
  // null and no stream has been adopted.
  ~State() {
    if (decoder) th_decode_free(decoder);
    if (setup) th_setup_free(setup);
    th_comment_clear(&comment);
    th_info_clear(&info);
    if (hasStream) ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
  }

  // Takes a page from the buffered bytes first and reads the file when they do not complete one; a
  // page may need several chunks, and a chunk may hold several pages. The page points into the
  // sync buffer, so it must be used before the next call.
  bool ReadPage(ogg_page& page) {
    while (ogg_sync_pageout(&sync, &page) != 1) {
      char* buffer = ogg_sync_buffer(&sync, kReadChunk);
      in.read(buffer, kReadChunk);
      const auto got = in.gcount();
      if (got <= 0) return false;
      ogg_sync_wrote(&sync, static_cast<long>(got));
    }
    return true;
  }

  /// The Theora stream's next packet; false at the end of the file.
  bool PacketOut(ogg_packet& packet) {
    for (;;) {
      const int result = ogg_stream_packetout(&stream, &packet);
      if (result == 1) return true;
      if (result < 0) continue;  // a gap in the stream: go on with what follows
      ogg_page page;
      if (!ReadPage(page)) return false;
      // Pages with another serial number are dropped here, which is how sound is skipped. The
      // stream copies the page's data, so the local page may go.
      if (ogg_page_serialno(&page) == stream.serialno) ogg_stream_pagein(&stream, &page);
    }
  }

  std::shared_ptr<const Image> Picture() {
    th_ycbcr_buffer planes;
    if (th_decode_ycbcr_out(decoder, planes) != 0) return last;
    auto image = std::make_shared<Image>();
    ToRgba(planes, info, *image);
    return image;
  }

  /// Decodes one packet: a new picture, the one before again (a repeated frame), or none for a bad packet.
  std::shared_ptr<const Image> Decode(ogg_packet& packet) {
    // `last` is set by `Next`, so a repeated frame gives the picture handed out before it; ahead
    // of the first picture that is null.
    const int result = th_decode_packetin(decoder, &packet, nullptr);
    if (result == 0) return Picture();
    if (result == TH_DUPFRAME) return last;
    return nullptr;
  }
};

// Defined here, where `State` is complete, because the unique_ptr has to be able to delete it.
VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Open(const std::filesystem::path& file) {
  Close();
  file_ = file;
  error_.clear();
  state_ = std::make_unique<State>();
  state_->in.open(file, std::ios::binary);
  if (!state_->in) {
    error_ = fmt::format("cannot open video '{}'", file.string());
  } else if (ReadHeaders()) {
    return true;
  }
  state_.reset();
  return false;
}

bool VideoDecoder::ReadHeaders() {
  State& s = *state_;
  ogg_page page;
  // The first pages begin the streams; the first whose first packet is a Theora header is the picture.
  while (!s.hasStream) {
    // In an Ogg file the beginning pages of all streams come before any other page, so a page
    // without that mark means no Theora stream was among them.
    if (!s.ReadPage(page) || !ogg_page_bos(&page)) {
      error_ = fmt::format("'{}' holds no Theora video", file_.string());
      return false;
    }
    ogg_stream_state candidate;
    ogg_stream_init(&candidate, ogg_page_serialno(&page));
    ogg_stream_pagein(&candidate, &page);
    ogg_packet packet;
    if (ogg_stream_packetout(&candidate, &packet) == 1 &&
        th_decode_headerin(&s.info, &s.comment, &s.setup, &packet) > 0) {
      // This plain struct copy hands the candidate's buffers to `State`, so an adopted candidate
      // must not be cleared; a rejected one must be.
      s.stream = candidate;
      s.hasStream = true;
    } else {
      ogg_stream_clear(&candidate);
    }
  }
  ogg_packet packet;
  bool hasData = false;
  while (s.PacketOut(packet)) {
    // Above 0 is one more header, 0 is the first packet of picture data, and below 0 is an error.
    const int result = th_decode_headerin(&s.info, &s.comment, &s.setup, &packet);
    if (result > 0) continue;
    if (result < 0) {
      error_ = fmt::format("'{}' has a damaged video header", file_.string());
      return false;
    }
    hasData = true;
    break;
  }
  // The setup is filled by the last of the headers, so it is still null when the file stops before
  // that one.
  if (!s.setup || !(s.decoder = th_decode_alloc(&s.info, s.setup))) {
    error_ = fmt::format("'{}' ends before its video headers do", file_.string());
    return false;
  }
  // The packet that ended the headers is the first frame.
  if (hasData) s.primed = s.Decode(packet);
  return true;
}

void VideoDecoder::Close() { state_.reset(); }
bool VideoDecoder::IsOpen() const { return state_ != nullptr; }

// Hands out the primed picture first, without reading a packet. A packet that yields no picture is
// passed over and not counted in `frames`, so on an open clip null means that the packets have run
// out.
std::shared_ptr<const Image> VideoDecoder::Next() {
  if (!state_) return nullptr;
  State& s = *state_;
  std::shared_ptr<const Image> picture = std::exchange(s.primed, nullptr);
  ogg_packet packet;
  while (!picture && s.PacketOut(packet)) {
    picture = s.Decode(packet);
    if (!picture) Log(LogSeverity::Warning, fmt::format("skipped a damaged frame in '{}'", file_.string()));
  }
  if (picture) {
    s.last = picture;
    ++s.frames;
  }
  return picture;
}

bool VideoDecoder::Rewind() {
  if (!state_) return false;
  // Passes a copy of the path, so that the argument does not alias `file_`, which `Open` assigns.
  // The frame count starts again at 0, and a failed reopening leaves the decoder closed.
  return Open(std::filesystem::path(file_));
}

int VideoDecoder::Width() const { return state_ ? static_cast<int>(state_->info.pic_width) : 0; }
int VideoDecoder::Height() const { return state_ ? static_cast<int>(state_->info.pic_height) : 0; }
double VideoDecoder::FrameRate() const {
  // 0 stands for an unknown rate, which callers must test before dividing by it. A header of 30000
  // over 1001 gives about 29.97.
  if (!state_ || state_->info.fps_denominator == 0) return 0;
  return static_cast<double>(state_->info.fps_numerator) / state_->info.fps_denominator;
}
int VideoDecoder::FramesRead() const { return state_ ? state_->frames : 0; }

}  // namespace tessarel
