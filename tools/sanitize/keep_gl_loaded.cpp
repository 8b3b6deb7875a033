// Linked into every program of the sanitized build only (see tessarel_link_game).
//
// The GL libraries keep blocks in their own statics that they do not free when they are unloaded: Mesa's DRI driver
// (unloaded by eglTerminate), its EGL vendor library and libglapi (unloaded with libEGL when SDL's video ends). The
// leak checker runs at exit, when those statics are gone: it finds the blocks unreferenced, and their callers in no
// module still loaded, and reports them as leaks of an unknown module. Here the GL libraries stay loaded until the
// process ends, as if they had been opened with RTLD_NODELETE, so that their blocks stay reachable from their statics
// as every other library's do. Every other library is closed as usual.

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace {

// Mesa's drivers (.../dri/NAME_dri.so) and the EGL and GL libraries with their dispatch (libEGL*, libGL*, libglapi).
bool IsGlLibrary(const char* path) {
  if (path == nullptr) return false;
  if (std::strstr(path, "/dri/") != nullptr) return true;
  const char* slash = std::strrchr(path, '/');
  const char* name = slash != nullptr ? slash + 1 : path;
  return std::strncmp(name, "libEGL", 6) == 0 || std::strncmp(name, "libGL", 5) == 0 ||
         std::strncmp(name, "libglapi", 8) == 0;
}

}  // namespace

// Exported from the program (LINKER:--export-dynamic-symbol=dlclose), so that the libraries loaded at run time call
// this one before the C library's.
extern "C" int dlclose(void* handle) {
  static const auto next = reinterpret_cast<int (*)(void*)>(dlsym(RTLD_NEXT, "dlclose"));
  link_map* library = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &library) == 0 && library != nullptr && IsGlLibrary(library->l_name)) return 0;
  return next(handle);
}
