// Writing pictures to PNG files (screenshots, contact sheets), and the check that an image is whole.
#pragma once

#include <string>

#include "engine/render/image.h"

namespace tessarel {

/// Whether an image has a size and its buffer holds all the pixels that size claims.
bool IsWellFormed(const Image& image);

/// Writes an image (premultiplied, as Images are) to a PNG file with straight alpha. On failure returns false and
/// says why in `error`. Reading pictures is LoadBitmap's (pictures.h).
bool WritePng(const Image& image, const std::string& path, std::string& error);

}  // namespace tessarel
