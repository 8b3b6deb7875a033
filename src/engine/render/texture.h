// A picture on the GPU, drawn by meshes and quads.
#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/render/image.h"
#include "engine/render/screen_layout.h"

namespace tessarel {

/// An RGBA8 texture with premultiplied alpha, linear filtering and clamped edges. Texture coordinates run from the
/// picture's top-left corner (0, 0) to its bottom-right (1, 1), whatever the texture came from.
///
/// Needs the GL context current while it is made, changed and destroyed; destroy textures before their context.
class Texture {
 public:
  /// An empty texture: draws nothing.
  Texture() = default;
  /// Uploads a picture. With `mipmaps`, minification is smooth and every update rebuilds the chain.
  explicit Texture(const Image& image, bool mipmaps = false);
  /// A transparent texture of a size, to be filled by updates.
  Texture(int width, int height, bool mipmaps = false);
  Texture(Texture&& other) noexcept;
  Texture& operator=(Texture&& other) noexcept;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  /// Replaces the whole picture; the texture takes the picture's size. Returns false, changing nothing, when the
  /// image's pixel buffer is shorter than its size says.
  bool Update(const Image& image);
  /// Writes `patch` with its top-left corner at `at` (texture pixels from the top-left). The part that falls outside
  /// the texture is dropped. Returns false, changing nothing, for a malformed patch.
  bool Update(const Image& patch, glm::ivec2 at);
  /// Frees the GPU memory now; the texture is then empty.
  void Release();

  bool Valid() const { return name_ != 0; }
  /// Whether every pixel is fully opaque: known for pictures uploaded whole or patched with opaque pixels, and for a
  /// render target's picture while the renderer knows it so (`SetDrawnOpaque`); never assumed for one allocated empty.
  bool Opaque() const { return opaque_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Engine-private: the GL name, and whether rows are stored bottom-up (render targets) so sampling must flip.
  std::uint32_t GlName() const { return name_; }
  bool RowsBottomUp() const { return rows_bottom_up_; }
  /// Engine-private, for a render target's colour buffer: the part (in its pixels from the top-left of what was
  /// drawn) outside which every pixel is transparent black, as the renderer last left it; none when not known (any
  /// other texture). The renderer keeps it as it draws, so that what shows the texture can skip the pixels that would
  /// only blend in nothing.
  const std::optional<PixelRect>& Drawn() const { return drawn_; }
  void SetDrawn(const std::optional<PixelRect>& drawn) const { drawn_ = drawn; }
  /// Engine-private, for a render target's colour buffer: whether the renderer knows every pixel it left to be
  /// opaque (a clear to an opaque colour, then only blended or opaque items), which `Opaque` then says.
  void SetDrawnOpaque(bool opaque) const { opaque_ = opaque; }

 private:
  friend class RenderTarget;
  struct BottomUpTag {};
  Texture(int width, int height, BottomUpTag);
  void Allocate(int width, int height, const void* pixels);
  void RebuildMipmaps();

  std::uint32_t name_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool mipmaps_ = false;
  bool rows_bottom_up_ = false;
  mutable bool opaque_ = false;
  mutable std::optional<PixelRect> drawn_;
};

}  // namespace tessarel
