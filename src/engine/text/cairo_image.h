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

/// Copies a finished ARGB32 surface (premultiplied, native-endian words) into RGBA bytes.
Image ImageFromSurface(cairo_surface_t* surface);

}  // namespace tessarel
