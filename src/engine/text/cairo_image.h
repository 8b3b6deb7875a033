// Engine-private: cairo surfaces that text and pictures are drawn on, and their conversion to Image.
#pragma once

#include <memory>

#include <cairo.h>

#include "engine/render/image.h"

namespace tessarel {

struct CairoSurfaceDestroy {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoDestroy {
  void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
};

using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceDestroy>;
using CairoPtr = std::unique_ptr<cairo_t, CairoDestroy>;

/// A transparent ARGB32 surface of the given size and a context drawing on it.
struct CairoCanvas {
  CairoSurfacePtr surface;
  CairoPtr cairo;
};
CairoCanvas MakeCairoCanvas(int width, int height);

/// A transparent image and a context drawing straight into its pixels: nothing else is cleared, and nothing is
/// copied when it is done. For a picture or a text drawn once; a canvas of its own (MakeCairoCanvas) is for drawing
/// that reads cairo's pixels back.
class ImageCanvas {
 public:
  ImageCanvas(int width, int height);
  ImageCanvas(const ImageCanvas&) = delete;
  ImageCanvas& operator=(const ImageCanvas&) = delete;

  cairo_t* cairo() const { return cairo_.get(); }
  /// The image as drawn, its pixels turned from cairo's words into RGBA bytes in place; empty when the size was
  /// none or the surface failed. Call once, after the drawing.
  Image Finish();

 private:
  Image image_;
  CairoSurfacePtr surface_;
  CairoPtr cairo_;
};

/// Copies a finished ARGB32 surface (premultiplied, native-endian words) into RGBA bytes.
Image ImageFromSurface(cairo_surface_t* surface);

}  // namespace tessarel
