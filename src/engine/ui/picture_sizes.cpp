#include "engine/ui/picture_sizes.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <librsvg/rsvg.h>

#include "engine/text/gobject_ptr.h"

namespace tessarel::ui {
namespace {

bool IsSvg(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  for (char& c : extension) c = char(std::tolower((unsigned char)c));
  return extension == ".svg";
}

std::optional<glm::vec2> SvgSize(const std::filesystem::path& file) {
  GError* error = nullptr;
  const GObjectPtr<RsvgHandle> handle(rsvg_handle_new_from_file(file.c_str(), &error));
  if (!handle) {
    g_clear_error(&error);
    return std::nullopt;
  }
  gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
  RsvgLength width, height;
  RsvgRectangle viewBox;
  rsvg_handle_get_intrinsic_dimensions(handle.get(), &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
  // The view box is what gets fitted into the canvas, so its aspect is the picture's.
  if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) return glm::vec2(viewBox.width, viewBox.height);
  double w = 0, h = 0;
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &w, &h) && w > 0 && h > 0) return glm::vec2(w, h);
  return std::nullopt;
}

std::optional<glm::vec2> BitmapSize(const std::filesystem::path& file) {
  int width = 0, height = 0;
  if (!gdk_pixbuf_get_file_info(file.c_str(), &width, &height) || width <= 0 || height <= 0) return std::nullopt;
  return glm::vec2(width, height);
}

}  // namespace

std::optional<glm::vec2> PictureSizes::Of(const std::filesystem::path& file) {
  const auto held = sizes_.find(file.native());
  if (held != sizes_.end()) return held->second;
  const std::optional<glm::vec2> size = IsSvg(file) ? SvgSize(file) : BitmapSize(file);
  sizes_.emplace(file.native(), size);
  return size;
}

}  // namespace tessarel::ui
