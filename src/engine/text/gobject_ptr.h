// Engine-private: owning handles for the GObject-based text and picture libraries.
#pragma once

#include <memory>

#include <glib-object.h>

namespace tessarel {

struct GObjectUnref {
  void operator()(gpointer object) const {
    if (object != nullptr) g_object_unref(object);
  }
};

/// Owns one reference to a GObject.
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};

/// Owns a GError a library call filled in.
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

}  // namespace tessarel
