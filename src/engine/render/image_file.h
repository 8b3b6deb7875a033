// Reading pictures from PNG and JPEG files, and writing PNG files.
#pragma once

#include <optional>
#include <string>

#include "engine/render/image.h"

namespace tessarel {

/// Whether an image has a size and its buffer holds all the pixels that size claims.
bool IsWellFormed(const Image& image);

/// Loads a PNG or JPEG file as a premultiplied RGBA image. On failure returns none and says why in `error`.
std::optional<Image> LoadImageFile(const std::string& path, std::string& error);

/// Writes an image (premultiplied, as Images are) to a PNG file with straight alpha. On failure returns false and
/// says why in `error`.
bool WritePng(const Image& image, const std::string& path, std::string& error);

}  // namespace tessarel
