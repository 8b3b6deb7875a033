/*
 * Turns a premultiplied picture into a straight-alpha copy and has gdk-pixbuf encode that copy as
 * PNG, after checking that the buffer covers the stated size.
 */
#include "engine/render/image_file.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <vector>

#include "engine/text/gobject_ptr.h"

namespace tessarel {
namespace {

// Divides with rounding to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128. The
// clamp catches a channel larger than its alpha, which would not fit in a byte.
std::uint8_t Unpremultiply(std::uint8_t channel, std::uint8_t alpha) {
  if (alpha == 0) return 0;
  return static_cast<std::uint8_t>(std::min(255, (channel * 255 + alpha / 2) / alpha));
}

}  // namespace

bool IsWellFormed(const Image& image) {
  if (image.Empty()) return false;
  // Widened before multiplying, so that large sizes do not overflow int.
  const auto needed = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
  return image.pixels.size() >= needed;
}

bool WritePng(const Image& image, const std::string& path, std::string& error) {
  if (!IsWellFormed(image)) {
    error = "cannot write " + path + ": the picture is empty or its pixels are missing";
    return false;
  }
  std::vector<std::uint8_t> straight(static_cast<std::size_t>(image.width) * image.height * 4);
  for (std::size_t i = 0; i < straight.size(); i += 4) {
    const std::uint8_t a = image.pixels[i + 3];
    for (std::size_t c = 0; c < 3; ++c) straight[i + c] = Unpremultiply(image.pixels[i + c], a);
    straight[i + 3] = a;
  }
  // The pixbuf borrows these pixels without copying them, so `straight` must stay alive and
  // unresized until the save is done.
  GObjectPtr<GdkPixbuf> pixbuf(gdk_pixbuf_new_from_data(straight.data(), GDK_COLORSPACE_RGB, TRUE, 8, image.width,
                                                        image.height, image.width * 4, nullptr, nullptr));
  GError* raw = nullptr;
  if (!gdk_pixbuf_save(pixbuf.get(), path.c_str(), "png", &raw, nullptr)) {
    const GErrorPtr failure(raw);
    error = "cannot write " + path + ": " + (failure ? failure->message : "unknown error");
    return false;
  }
  return true;
}

}  // namespace tessarel
