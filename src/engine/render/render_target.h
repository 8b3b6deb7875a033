// A texture that cameras draw into, then shown like any other texture.
#pragma once

#include <cstdint>

#include "engine/render/texture.h"

namespace tessarel {

/// An off-screen colour buffer (RGBA8, premultiplied) with an optional 24-bit depth and 8-bit stencil buffer. Made
/// and freed explicitly: `Release` frees the GPU memory at once, after which cameras aimed at it draw nothing and
/// items showing its texture are skipped.
///
/// Needs the GL context current while it is made and destroyed; destroy targets before their context.
class RenderTarget {
 public:
  RenderTarget() = default;
  /// A target of `width` x `height` pixels (each at least 1); `depth_stencil` adds the depth and stencil buffer.
  RenderTarget(int width, int height, bool depth_stencil);
  RenderTarget(RenderTarget&& other) noexcept;
  RenderTarget& operator=(RenderTarget&& other) noexcept;
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;
  ~RenderTarget();

  void Release();

  bool Valid() const { return framebuffer_ != 0; }
  int Width() const { return colour_.Width(); }
  int Height() const { return colour_.Height(); }
  bool HasDepthStencil() const { return depth_stencil_ != 0; }
  /// The colour buffer, to draw with. Its texture coordinates run from the top-left of what was drawn.
  const Texture& ColourTexture() const { return colour_; }

  /// Engine-private: the GL framebuffer name.
  std::uint32_t GlFramebuffer() const { return framebuffer_; }

 private:
  Texture colour_;
  std::uint32_t framebuffer_ = 0;
  std::uint32_t depth_stencil_ = 0;
};

}  // namespace tessarel
