// Draws the game's short video clips frame by frame and encodes them as Ogg Theora. Run by tools/make-clips.sh.
//
// Usage: make_clip NAME OUT.ogv   (names: speaking-face, ice-cream-kid, thank-you-kid)
#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Rgb {
  float r, g, b;
};

constexpr Rgb kPaper{0xFF, 0xF8, 0xEC};
constexpr Rgb kSkin{0xE8, 0xB0, 0x8A};
constexpr Rgb kInk{0x2D, 0x2A, 0x4A};
constexpr Rgb kLips{0xC8, 0x5A, 0x5E};
constexpr Rgb kMouth{0x5A, 0x1E, 0x2A};
constexpr Rgb kSky{0xCD, 0xEB, 0xFA};
constexpr Rgb kHair{0x6B, 0x3E, 0x26};
constexpr Rgb kSun{0xFF, 0xC9, 0x3C};
constexpr Rgb kTongue{0xF2, 0x8A, 0x96};

/// An RGB canvas with soft-edged ellipses, enough for a flat cartoon face.
struct Canvas {
  int width, height;
  std::vector<Rgb> pixels;
  Canvas(int w, int h, Rgb fill) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}

  void Ellipse(float cx, float cy, float rx, float ry, Rgb colour) {
    if (rx <= 0 || ry <= 0) return;
    for (int y = std::max(0, int(cy - ry - 2)); y < std::min(height, int(cy + ry + 2)); ++y) {
      for (int x = std::max(0, int(cx - rx - 2)); x < std::min(width, int(cx + rx + 2)); ++x) {
        const float dx = (static_cast<float>(x) + 0.5f - cx) / rx, dy = (static_cast<float>(y) + 0.5f - cy) / ry;
        const float edge = (1.0f - std::sqrt(dx * dx + dy * dy)) * std::min(rx, ry);
        const float cover = std::clamp(edge + 0.5f, 0.0f, 1.0f);
        Rgb& p = pixels[std::size_t(y) * width + x];
        p = {p.r + (colour.r - p.r) * cover, p.g + (colour.g - p.g) * cover, p.b + (colour.b - p.b) * cover};
      }
    }
  }
};

/// Mouth shapes of the speaking face: how wide and how open, in shares of the face.
struct MouthShape {
  float width, open;
};

// "Hello, friend" spoken slowly: each shape holds for a few frames; the last closes the mouth before the loop.
const std::vector<std::pair<MouthShape, int>> kSpeech = {
    {{0.30f, 0.02f}, 4}, {{0.34f, 0.16f}, 3}, {{0.40f, 0.10f}, 3}, {{0.22f, 0.20f}, 4}, {{0.30f, 0.02f}, 3},
    {{0.26f, 0.06f}, 3}, {{0.42f, 0.08f}, 3}, {{0.36f, 0.14f}, 3}, {{0.30f, 0.04f}, 4}, {{0.30f, 0.02f}, 6},
};

// "More ice cream", slowly and with big lips: pressed for the M, pushed far round for the O; wide, then narrow for
// "ice"; then pursed and stretched wide for "cream", pressed again for its M; a rest before the loop.
const std::vector<std::pair<MouthShape, int>> kMoreIceCream = {
    {{0.34f, 0.01f}, 6}, {{0.13f, 0.24f}, 6}, {{0.16f, 0.14f}, 2}, {{0.48f, 0.26f}, 5}, {{0.34f, 0.05f}, 3},
    {{0.12f, 0.10f}, 4}, {{0.54f, 0.08f}, 6}, {{0.34f, 0.01f}, 5}, {{0.30f, 0.02f}, 8},
};

// "Thank you": the tongue between the teeth for the TH, held long so that the clip opens on it; a wide open A, a
// closed N-K, then the lips pushed round for "you"; a short rest before the loop. A shape with a negative width shows
// the tongue.
const std::vector<std::pair<MouthShape, int>> kThankYou = {
    {{-0.34f, 0.09f}, 22}, {{0.36f, 0.18f}, 4}, {{0.32f, 0.04f}, 3},
    {{0.16f, 0.12f}, 5},   {{0.14f, 0.10f}, 3}, {{0.30f, 0.02f}, 5},
};

struct Clip {
  const std::vector<std::pair<MouthShape, int>>* speech;
  bool child;
};

Clip ClipNamed(const std::string& name) {
  if (name == "speaking-face") return {&kSpeech, false};
  if (name == "ice-cream-kid") return {&kMoreIceCream, true};
  if (name == "thank-you-kid") return {&kThankYou, true};
  return {nullptr, false};
}

Canvas SpeakingFace(const Clip& clip, int frame, int size) {
  const auto& speech = *clip.speech;
  Canvas canvas(size, size, kSky);
  const float s = float(size);
  if (clip.child) canvas.Ellipse(s * 0.86f, s * 0.14f, s * 0.10f, s * 0.10f, kSun);
  canvas.Ellipse(s * 0.5f, s * 1.05f, s * 0.42f, s * 0.30f, clip.child ? kSun : kPaper);  // shoulders
  if (clip.child) canvas.Ellipse(s * 0.5f, s * 0.30f, s * 0.36f, s * 0.26f, kHair);
  canvas.Ellipse(s * 0.5f, s * 0.48f, s * 0.33f, s * 0.38f, kSkin);
  if (clip.child) canvas.Ellipse(s * 0.5f, s * 0.17f, s * 0.28f, s * 0.10f, kHair);  // fringe
  canvas.Ellipse(s * 0.38f, s * 0.40f, s * 0.035f, s * 0.045f, kInk);
  canvas.Ellipse(s * 0.62f, s * 0.40f, s * 0.035f, s * 0.045f, kInk);
  int at = frame;
  MouthShape shape = speech.back().first;
  for (const auto& [mouth, frames] : speech) {
    if (at < frames) {
      shape = mouth;
      break;
    }
    at -= frames;
  }
  const bool tongue = shape.width < 0;
  const float width = tongue ? -shape.width : shape.width;
  canvas.Ellipse(s * 0.5f, s * 0.66f, s * width * 0.5f + 3, s * shape.open * 0.5f + 4, kLips);
  canvas.Ellipse(s * 0.5f, s * 0.66f, s * width * 0.5f - 2, s * shape.open * 0.5f, kMouth);
  if (tongue) canvas.Ellipse(s * 0.5f, s * 0.67f, s * width * 0.22f, s * shape.open * 0.42f, kTongue);
  return canvas;
}

int FrameCount(const Clip& clip) {
  int total = 0;
  for (const auto& step : *clip.speech) total += step.second;
  return total;
}

std::uint8_t Byte(float v) { return std::uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

void WritePages(ogg_stream_state& stream, std::ostream& out, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Clip clip = argc == 3 ? ClipNamed(argv[1]) : Clip{nullptr, false};
  if (!clip.speech) {
    std::fprintf(stderr, "usage: make_clip speaking-face|ice-cream-kid|thank-you-kid OUT.ogv\n");
    return 2;
  }
  constexpr int kSize = 240;
  th_info info;
  th_info_init(&info);
  info.frame_width = info.pic_width = kSize;
  info.frame_height = info.pic_height = kSize;
  info.fps_numerator = 12;
  info.fps_denominator = 1;
  info.aspect_numerator = info.aspect_denominator = 1;
  info.pixel_fmt = TH_PF_420;
  info.colorspace = TH_CS_UNSPECIFIED;
  info.quality = 40;
  info.keyframe_granule_shift = 6;
  th_enc_ctx* encoder = th_encode_alloc(&info);
  std::ofstream out(argv[2], std::ios::binary);
  if (!encoder || !out) return 1;
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x7e55);  // a fixed serial, so the file is the same every time
  th_comment comment;
  th_comment_init(&comment);
  ogg_packet packet;
  while (th_encode_flushheader(encoder, &comment, &packet) > 0) ogg_stream_packetin(&stream, &packet);
  WritePages(stream, out, true);

  constexpr std::size_t kPixels = std::size_t(kSize) * kSize;
  std::vector<std::uint8_t> luma(kPixels), blue(kPixels / 4), red(kPixels / 4);
  const int frames = FrameCount(clip);
  for (int frame = 0; frame < frames; ++frame) {
    const Canvas canvas = SpeakingFace(clip, frame, kSize);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const Rgb& p = canvas.pixels[std::size_t(y) * kSize + x];
        luma[std::size_t(y) * kSize + x] = Byte(16 + 0.257f * p.r + 0.504f * p.g + 0.098f * p.b);
      }
    }
    for (int y = 0; y < kSize / 2; ++y) {
      for (int x = 0; x < kSize / 2; ++x) {
        Rgb sum{0, 0, 0};
        for (int k = 0; k < 4; ++k) {
          const Rgb& p = canvas.pixels[std::size_t(y * 2 + k / 2) * kSize + std::size_t(x) * 2 + k % 2];
          sum = {sum.r + p.r / 4, sum.g + p.g / 4, sum.b + p.b / 4};
        }
        blue[std::size_t(y) * kSize / 2 + x] = Byte(128 - 0.148f * sum.r - 0.291f * sum.g + 0.439f * sum.b);
        red[std::size_t(y) * kSize / 2 + x] = Byte(128 + 0.439f * sum.r - 0.368f * sum.g - 0.071f * sum.b);
      }
    }
    th_ycbcr_buffer planes = {{kSize, kSize, kSize, luma.data()},
                              {kSize / 2, kSize / 2, kSize / 2, blue.data()},
                              {kSize / 2, kSize / 2, kSize / 2, red.data()}};
    if (th_encode_ycbcr_in(encoder, planes) != 0) return 1;
    const bool last = frame == frames - 1;
    while (th_encode_packetout(encoder, last ? 1 : 0, &packet) > 0) ogg_stream_packetin(&stream, &packet);
    WritePages(stream, out, last);
  }
  th_comment_clear(&comment);
  th_encode_free(encoder);
  ogg_stream_clear(&stream);
  return 0;
}
