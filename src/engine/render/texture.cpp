/*
 * Owns one GL texture name and keeps its size, opacity and drawn area in step with what is
 * uploaded. A whole picture of a new size goes through Allocate, which sets up storage and
 * sampling; one of the same size goes through the patch update and reuses the storage. Both paths
 * bind the texture first and then rebuild the mipmaps of whatever is bound. A name of 0 means
 * empty, and moves and Release leave a texture in that state.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/render/gl.h"
#include "engine/render/image_file.h"

namespace tessarel {
namespace {

// Whether the pixels of the rows and columns given all have alpha 255.
bool AllOpaque(const Image& image, int left, int top, int right, int bottom) {
  const std::size_t rowBytes = static_cast<std::size_t>(right - left) * 4;
  for (int y = top; y < bottom; ++y) {
    // A row's pixels are ANDed eight bytes (two pixels) at a time and their alphas looked at once per row: a
    // full-screen picture is two million pixels.
    const std::uint8_t* row = image.Row(y) + static_cast<std::size_t>(left) * 4;
    // Starts with every bit set, so a bit survives only if it is set in each word of the row.
    // Copying the mask back to bytes puts the alphas at 3 and 7 on either byte order.
    std::uint64_t word = 0, mask = ~std::uint64_t{0};
    std::size_t at = 0;
    for (; at + 8 <= rowBytes; at += 8) {
      std::memcpy(&word, row + at, 8);
      mask &= word;
    }
    std::uint8_t all[8];
    std::memcpy(all, &mask, sizeof all);
    // With 3 pixels a row has 12 bytes: the loop takes 8, and the last alpha is row[11].
    if (at < rowBytes) all[3] &= row[at + 3];  // the last pixel of an odd width
    if ((all[3] & all[7]) != 255) return false;
  }
  return true;
}

}  // namespace

Texture::Texture(const Image& image, bool mipmaps) : mipmaps_(mipmaps) { Update(image); }

Texture::Texture(int width, int height, bool mipmaps) : mipmaps_(mipmaps) {
  // A size without area allocates nothing, so Valid() is then false.
  if (width > 0 && height > 0) Allocate(width, height, nullptr);
}

Texture::Texture(int width, int height, BottomUpTag) : rows_bottom_up_(true) { Allocate(width, height, nullptr); }

// The source gives up its name, so its destructor does not delete the texture that now belongs
// here.
Texture::Texture(Texture&& other) noexcept
    : name_(std::exchange(other.name_, 0)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      mipmaps_(other.mipmaps_),
      rows_bottom_up_(other.rows_bottom_up_),
      opaque_(std::exchange(other.opaque_, false)),
      drawn_(std::exchange(other.drawn_, std::nullopt)) {}

Texture& Texture::operator=(Texture&& other) noexcept {
  // Without this test, moving a texture onto itself would delete its own picture.
  if (this != &other) {
    Release();
    name_ = std::exchange(other.name_, 0);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    mipmaps_ = other.mipmaps_;
    rows_bottom_up_ = other.rows_bottom_up_;
    opaque_ = std::exchange(other.opaque_, false);
    drawn_ = std::exchange(other.drawn_, std::nullopt);
  }
  return *this;
}

Texture::~Texture() { Release(); }

void Texture::Release() {
  if (name_ != 0) {
    GLuint name = name_;
    glDeleteTextures(1, &name);
  }
  name_ = 0;
  width_ = height_ = 0;
  opaque_ = false;
  drawn_.reset();
}

// Reuses an existing name, so a resize keeps the same GL texture. It leaves opaque_ alone, for the
// caller to set from the pixels.
void Texture::Allocate(int width, int height, const void* pixels) {
  if (name_ == 0) {
    GLuint name = 0;
    glGenTextures(1, &name);
    name_ = name;
  }
  width_ = width;
  height_ = height;
  drawn_.reset();
  glBindTexture(GL_TEXTURE_2D, name_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Unpack settings belong to the context, not the texture, so they are set here for tightly
  // packed rows.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // The mipmapped filter needs a complete chain to sample from, even before any pixels have been
  // supplied.
  RebuildMipmaps();
}

// Works on the currently bound texture, so call it only while this one is bound.
void Texture::RebuildMipmaps() {
  if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
}

bool Texture::Update(const Image& image) {
  if (!IsWellFormed(image)) return false;
  if (name_ != 0 && image.width == width_ && image.height == height_) return Update(image, {0, 0});
  Allocate(image.width, image.height, image.pixels.data());
  opaque_ = AllOpaque(image, 0, 0, image.width, image.height);
  return true;
}

bool Texture::Update(const Image& patch, glm::ivec2 at) {
  if (!IsWellFormed(patch) || name_ == 0) return false;
  // Clip the patch to the texture, then upload only its inside part straight from the patch's rows.
  const int left = std::max(at.x, 0);
  const int top = std::max(at.y, 0);
  const int right = std::min(at.x + patch.width, width_);
  const int bottom = std::min(at.y + patch.height, height_);
  // A patch wholly outside the texture counts as success and uploads nothing.
  if (right <= left || bottom <= top) return true;
  glBindTexture(GL_TEXTURE_2D, name_);
  // GL steps by the patch's full row while reading only the clipped width. A 20-pixel-wide patch
  // at x = -5 has left = 0 and right = 15 in a wide enough texture, and reading starts 5 pixels
  // into each row.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, patch.width);
  const std::uint8_t* first = patch.Row(top - at.y) + static_cast<std::size_t>(left - at.x) * 4;
  glTexSubImage2D(GL_TEXTURE_2D, 0, left, top, right - left, bottom - top, GL_RGBA, GL_UNSIGNED_BYTE, first);
  // Put back so that later uploads in this context do not inherit the patch's stride.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  RebuildMipmaps();
  // The patch may have written outside the recorded area, so that area is no longer known.
  drawn_.reset();
  // The scan covers just the uploaded part, hence the shift from texture to patch coordinates.
  opaque_ = opaque_ && AllOpaque(patch, left - at.x, top - at.y, right - at.x, bottom - at.y);
  return true;
}

}  // namespace tessarel
