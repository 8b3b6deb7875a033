#include "device/screens/art_picture.h"

#include "engine/templates/template_library.h"

namespace tessarel {

ui::PictureSource ArtPicture(std::string_view name) {
  return ui::PictureSource{std::string(name) + ".svg", TemplateLibrary::Instance().root() / "art"};
}

}  // namespace tessarel
