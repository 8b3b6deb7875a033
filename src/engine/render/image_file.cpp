#include "engine/render/image_file.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <memory>

namespace tessarel {
namespace {

struct PixbufUnref {
  void operator()(GdkPixbuf* pixbuf) const { g_object_unref(pixbuf); }
};
using PixbufPointer = std::unique_ptr<GdkPixbuf, PixbufUnref>;

std::string TakeMessage(GError* error) {
  std::string message = error ? error->message : "unknown error";
  if (error) g_error_free(error);
  return message;
}

std::uint8_t Premultiply(std::uint8_t channel, std::uint8_t alpha) {
  return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

std::uint8_t Unpremultiply(std::uint8_t channel, std::uint8_t alpha) {
  if (alpha == 0) return 0;
  return static_cast<std::uint8_t>(std::min(255, (channel * 255 + alpha / 2) / alpha));
}

Image FromPixbuf(const GdkPixbuf* pixbuf) {
  Image image;
  image.width = gdk_pixbuf_get_width(pixbuf);
  image.height = gdk_pixbuf_get_height(pixbuf);
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guint8* source = gdk_pixbuf_read_pixels(pixbuf);
  for (int y = 0; y < image.height; ++y) {
    const guint8* in = source + static_cast<std::size_t>(y) * stride;
    std::uint8_t* out = image.Row(y);
    for (int x = 0; x < image.width; ++x, in += channels, out += 4) {
      const std::uint8_t a = alpha ? in[3] : 255;
      out[0] = Premultiply(in[0], a);
      out[1] = Premultiply(in[1], a);
      out[2] = Premultiply(in[2], a);
      out[3] = a;
    }
  }
  return image;
}

}  // namespace

bool IsWellFormed(const Image& image) {
  if (image.Empty()) return false;
  const auto needed = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
  return image.pixels.size() >= needed;
}

std::optional<Image> LoadImageFile(const std::string& path, std::string& error) {
  GError* failure = nullptr;
  PixbufPointer loaded(gdk_pixbuf_new_from_file(path.c_str(), &failure));
  if (!loaded) {
    error = "cannot read picture " + path + ": " + TakeMessage(failure);
    return std::nullopt;
  }
  if (gdk_pixbuf_get_bits_per_sample(loaded.get()) != 8 || gdk_pixbuf_get_n_channels(loaded.get()) < 3) {
    error = "cannot read picture " + path + ": unsupported pixel format";
    return std::nullopt;
  }
  // Photos often store their turn in a tag rather than in the pixels.
  PixbufPointer upright(gdk_pixbuf_apply_embedded_orientation(loaded.get()));
  return FromPixbuf(upright ? upright.get() : loaded.get());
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
  PixbufPointer pixbuf(gdk_pixbuf_new_from_data(straight.data(), GDK_COLORSPACE_RGB, TRUE, 8, image.width, image.height,
                                                image.width * 4, nullptr, nullptr));
  GError* failure = nullptr;
  if (!gdk_pixbuf_save(pixbuf.get(), path.c_str(), "png", &failure, nullptr)) {
    error = "cannot write " + path + ": " + TakeMessage(failure);
    return false;
  }
  return true;
}

}  // namespace tessarel
