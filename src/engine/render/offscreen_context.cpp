/*
 * Opens an EGL display, makes an OpenGL ES 3 context on it and binds that context with no surface.
 * Create takes these steps in order, and the first that fails fills in the error and returns null.
 * The display and context go into Handles as soon as each is obtained, so an early return releases
 * whatever was already made.
 */
#include "engine/render/offscreen_context.h"

#include <epoxy/egl.h>

#include <fmt/format.h>

#include <utility>

namespace tessarel {
namespace {

// A display that needs no window system: Mesa's surfaceless platform, else whatever EGL offers by default.
EGLDisplay OpenDisplay() {
  // Asked with EGL_NO_DISPLAY, this lists client extensions, which can be queried before a display
  // is open.
  if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
  }
  EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
  return EGL_NO_DISPLAY;
}

// EGL_SURFACE_TYPE left out would default to window support, so the explicit 0 lets configs
// without it match.
EGLContext MakeContext(EGLDisplay display) {
  // No surface kind is asked for: this context only ever draws into framebuffer objects.
  const EGLint config_attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // A search that matches nothing still succeeds, with a count of 0, so both are tested.
  if (!eglChooseConfig(display, config_attributes, &config, 1, &count) || count == 0) return EGL_NO_CONTEXT;
  const EGLint context_attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  return eglCreateContext(display, config, EGL_NO_CONTEXT, context_attributes);
}

}  // namespace

// Owns the EGL display connection and the context made on it.
struct OffscreenContext::Handles {
  Handles() = default;
  Handles(const Handles&) = delete;
  Handles& operator=(const Handles&) = delete;
  ~Handles() {
    if (display == EGL_NO_DISPLAY) return;
    if (context != EGL_NO_CONTEXT) {
      // A context that is still current outlives eglDestroyContext until it is released, so it is
      // unbound first.
      eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      eglDestroyContext(display, context);
    }
    eglTerminate(display);
  }

  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
};

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string& error) {
  auto handles = std::make_unique<Handles>();
  handles->display = OpenDisplay();
  if (handles->display == EGL_NO_DISPLAY) {
    error = "no EGL display for off-screen drawing";
    return nullptr;
  }
  // MakeCurrent passes EGL_NO_SURFACE, which needs this extension. The API bound here decides what
  // kind of context eglCreateContext makes, so it comes before MakeContext.
  if (!epoxy_has_egl_extension(handles->display, "EGL_KHR_surfaceless_context") || !eglBindAPI(EGL_OPENGL_ES_API)) {
    error = "EGL cannot make a context without a surface here";
    return nullptr;
  }
  handles->context = MakeContext(handles->display);
  if (handles->context == EGL_NO_CONTEXT) {
    error = fmt::format("no OpenGL ES 3 context for off-screen drawing (EGL error 0x{:x})", eglGetError());
    return nullptr;
  }
  // The constructor is private, which rules out std::make_unique.
  auto context = std::unique_ptr<OffscreenContext>(new OffscreenContext(std::move(handles)));
  if (!context->MakeCurrent()) {
    error = fmt::format("cannot use the off-screen context (EGL error 0x{:x})", eglGetError());
    return nullptr;
  }
  return context;
}

OffscreenContext::OffscreenContext(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

// Defined here because deleting Handles needs its full type, which the header only declares.
OffscreenContext::~OffscreenContext() = default;

bool OffscreenContext::MakeCurrent() {
  return eglMakeCurrent(handles_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, handles_->context) == EGL_TRUE;
}

}  // namespace tessarel
