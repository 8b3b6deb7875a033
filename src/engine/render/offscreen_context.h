// A GL ES 3 context with no window, for drawing pictures when nothing is shown.
#pragma once

#include <memory>
#include <string>

namespace tessarel {

/// A context that draws only into render targets: no window, no display, no default framebuffer. Made current on
/// creation. Make it when a picture is first wanted and keep it; GPU objects made under it must go before it.
class OffscreenContext {
 public:
  /// Makes one, or returns none and says why in one line in `error`.
  static std::unique_ptr<OffscreenContext> Create(std::string& error);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  /// Makes this the calling thread's context; false when EGL refuses.
  bool MakeCurrent();

 private:
  struct Handles;
  explicit OffscreenContext(std::unique_ptr<Handles> handles);
  std::unique_ptr<Handles> handles_;
};

}  // namespace tessarel
