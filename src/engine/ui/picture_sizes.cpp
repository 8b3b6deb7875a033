/*
 * Picks the SVG reader or gdk-pixbuf by the file's extension and keeps each answer under the
 * file's path.
 */
#include "engine/ui/picture_sizes.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "engine/render/pictures.h"

namespace tessarel::ui {
namespace {

bool IsSvg(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  // std::tolower takes no negative values other than EOF, which a plain char may hold for a
  // non-ASCII letter, hence the cast.
  for (char& c : extension) c = char(std::tolower((unsigned char)c));
  return extension == ".svg";
}

std::optional<glm::vec2> BitmapSize(const std::filesystem::path& file) {
  int width = 0, height = 0;
  if (!gdk_pixbuf_get_file_info(file.c_str(), &width, &height) || width <= 0 || height <= 0) return std::nullopt;
  return glm::vec2(width, height);
}

}  // namespace

std::optional<glm::vec2> PictureSizes::SvgSize(const std::filesystem::path& file) {
  double width = 0;
  double height = 0;
  const bool found = pictures_ ? pictures_->SvgOwnSize(file, width, height) : SvgOwnSize(file, width, height);
  if (!found) return std::nullopt;
  return glm::vec2(width, height);
}

std::optional<glm::vec2> PictureSizes::Of(const std::filesystem::path& file) {
  const auto held = sizes_.find(file.native());
  if (held != sizes_.end()) return held->second;
  const std::optional<glm::vec2> size = IsSvg(file) ? SvgSize(file) : BitmapSize(file);
  // Failures are kept too, so an unreadable file is tried once, and a file that changes later
  // keeps its first answer for as long as this object lives.
  sizes_.emplace(file.native(), size);
  return size;
}

}  // namespace tessarel::ui
