// Pictures of the shared art named from code, as templates name them with "art:".
#pragma once

#include <string_view>

#include "engine/ui/image.h"

namespace tessarel {

/// The picture "art:<name>" of templates: content/art/<name>.svg.
ui::PictureSource ArtPicture(std::string_view name);
/// A picture named as templates name them: "emoji:bell" (a stock picture) or "art:ui/coin".
ui::PictureSource NamedPicture(std::string_view name);

}  // namespace tessarel
