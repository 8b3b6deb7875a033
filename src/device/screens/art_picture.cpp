/*
 * Turns a picture name into a picture source, resolving "art:" names to SVG files under the
 * template root.
 */
#include "device/screens/art_picture.h"

#include "engine/templates/template_library.h"

namespace tessarel {

ui::PictureSource NamedPicture(std::string_view name) {
  // Cuts off the four characters of the prefix: "art:ui/coin" becomes "ui/coin".
  if (name.starts_with("art:")) return ArtPicture(name.substr(4));
  return ui::PictureSource{std::string(name), {}};
}

ui::PictureSource ArtPicture(std::string_view name) {
  return ui::PictureSource{std::string(name) + ".svg", TemplateLibrary::Instance().root() / "art"};
}

}  // namespace tessarel
