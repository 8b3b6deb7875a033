/*
 * Builds a framebuffer, with optional depth-stencil storage, around a colour texture, and leaves
 * it cleared with the caller's framebuffer bound again. Moves put zero into the source's names, so
 * a single object deletes each GL name, through Release.
 */
#include "engine/render/render_target.h"

#include <algorithm>
#include <utility>

#include "engine/render/gl.h"

namespace tessarel {

RenderTarget::RenderTarget(int width, int height, bool depth_stencil)
    : colour_(std::max(width, 1), std::max(height, 1), Texture::BottomUpTag{}) {
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  framebuffer_ = framebuffer;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.GlName(), 0);
  if (depth_stencil) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    depth_stencil_ = buffer;
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    // Sized from the texture, not the arguments, which may have been raised to 1: a 0 x 64 request
    // gives 1 x 64 for both.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, colour_.Width(), colour_.Height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffer);
  }
  // A new target starts transparent, not with whatever the driver left in the memory.
  glClearColor(0, 0, 0, 0);
  glClearDepthf(1);
  glClearStencil(0);
  // glClear obeys the scissor and write masks, so state left by an earlier pass could keep some
  // pixels from being cleared.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClear(GL_COLOR_BUFFER_BIT | (depth_stencil ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
  // Empty means no pixel differs from transparent black, while nullopt would mean any might;
  // Renderer::Draw grows it from here.
  colour_.SetDrawn(PixelRect{});
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

RenderTarget::RenderTarget(RenderTarget&& other) noexcept
    : colour_(std::move(other.colour_)),
      framebuffer_(std::exchange(other.framebuffer_, 0)),
      depth_stencil_(std::exchange(other.depth_stencil_, 0)) {}

RenderTarget& RenderTarget::operator=(RenderTarget&& other) noexcept {
  if (this != &other) {
    Release();
    colour_ = std::move(other.colour_);
    framebuffer_ = std::exchange(other.framebuffer_, 0);
    depth_stencil_ = std::exchange(other.depth_stencil_, 0);
  }
  return *this;
}

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
  if (framebuffer_ != 0) {
    GLuint framebuffer = framebuffer_;
    glDeleteFramebuffers(1, &framebuffer);
  }
  if (depth_stencil_ != 0) {
    GLuint buffer = depth_stencil_;
    glDeleteRenderbuffers(1, &buffer);
  }
  // Zeroed names let a second call, such as the destructor's after an explicit Release, skip the
  // deletes.
  framebuffer_ = depth_stencil_ = 0;
  colour_.Release();
}

}  // namespace tessarel
